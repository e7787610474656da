#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// How the units of a settings page stand on its tab rows. Normally every
// unit has a tab of its own on one row. Valves may be named by a section and
// a valve joined with a separator (the no-break space: "Nord" + U+00A0 +
// "V1"); such a page shows two rows, the sections above and the valves of
// the selected section below. A name without the separator is a section of
// its own with no tabs below. Sections appear once each, in the order of
// their first valve; the valves of a section in unit order.
class UnitTabs
{
public:
    // One tab per unit when `separator` is null.
    void build(const QStringList &names, QChar separator);

    int sectionCount() const { return int(m_sections.size()); }
    QString sectionText(int section) const;
    // The units under section tab `section`, in unit order (a lone name's
    // section holds just its unit); empty for a tab that does not exist.
    QList<int> unitsOf(int section) const;
    // The section has valve tabs on the lower row (its names were split).
    bool grouped(int section) const;
    // The section tab of a unit, and its place on the lower row (-1 for a
    // unit without a section part).
    int sectionOf(int unit) const;
    int indexInSection(int unit) const;
    // The unit at a lower tab of a section, -1 where there is none.
    int unitAt(int section, int lowerIndex) const;
    // The text of a unit's lower tab (the part after the separator).
    QString unitText(int unit) const;
    // A unit's name has a section part.
    bool hasSection(int unit) const { return grouped(sectionOf(unit)); }
    // Some name has a section part: the page shows the lower row.
    bool anySplit() const { return m_anySplit; }

    // Splits a name at the first separator: section before, valve after.
    // False (and nothing set) for a name without it or a null separator.
    static bool split(const QString &name, QChar separator, QString *section, QString *unit);

private:
    struct Section
    {
        QString text;
        bool grouped = false;
        QList<int> units;
    };
    QList<Section> m_sections;
    QList<int> m_sectionOfUnit;
    QStringList m_unitText;
    bool m_anySplit = false;
};
