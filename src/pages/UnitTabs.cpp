/*
 * Lays out units on one or two tab rows from their names. split cuts each name at its first
 * separator. build collects the sections in order of first appearance and records each unit's
 * section and lower-row text. The query methods translate between unit numbers, section tabs and
 * lower tab indexes. Every query checks its index and answers -1, empty or false outside the built
 * range, so a -1 from another lookup can be passed straight through. build clears all state first,
 * so it must run again whenever the names change.
 */
#include "pages/UnitTabs.h"

bool UnitTabs::split(const QString &name, QChar separator, QString *section, QString *unit)
{
    if (separator.isNull())
        return false;
    // Only the first separator splits. Any later separator stays in the unit part that mid
    // returns.
    const qsizetype at = name.indexOf(separator);
    if (at < 0)
        return false;
    *section = name.left(at);
    *unit = name.mid(at + 1);
    return true;
}

void UnitTabs::build(const QStringList &names, QChar separator)
{
    m_sections.clear();
    m_sectionOfUnit.clear();
    m_unitText.clear();
    m_anySplit = false;
    for (int u = 0; u < names.size(); ++u) {
        QString section;
        QString unit;
        // Example: the names Nord·V1, Süd·V1, Nord·V2 give section 0 Nord with units {0, 2} and
        // section 1 Süd with {1}. Unit 2's lower text is V2.
        if (split(names[u], separator, &section, &unit)) {
            m_anySplit = true;
            // A section tab once, however many valves it holds. A lone name
            // that happens to equal a section's text keeps a tab of its own.
            int s = -1;
            for (int i = 0; i < m_sections.size(); ++i) {
                if (m_sections[i].grouped && m_sections[i].text == section) {
                    s = i;
                    break;
                }
            }
            if (s < 0) {
                m_sections.append({section, true, {}});
                s = int(m_sections.size()) - 1;
            }
            // Units are appended in loop order, which keeps each section's list in unit order.
            m_sections[s].units.append(u);
            m_sectionOfUnit.append(s);
            m_unitText.append(unit);
        } else {
            // A lone name becomes an ungrouped section holding only its own unit, with an empty
            // lower text. grouped() is false for it, so indexInSection and unitAt answer -1.
            m_sections.append({names[u], false, {u}});
            m_sectionOfUnit.append(int(m_sections.size()) - 1);
            m_unitText.append(QString());
        }
    }
}

QString UnitTabs::sectionText(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].text : QString();
}

QList<int> UnitTabs::unitsOf(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].units : QList<int>();
}

bool UnitTabs::grouped(int section) const
{
    return section >= 0 && section < m_sections.size() && m_sections[section].grouped;
}

int UnitTabs::sectionOf(int unit) const
{
    return unit >= 0 && unit < m_sectionOfUnit.size() ? m_sectionOfUnit[unit] : -1;
}

int UnitTabs::indexInSection(int unit) const
{
    const int s = sectionOf(unit);
    // In the example above, unit 2 stands at lower index 1 of Nord. A unit that is -1 or out of
    // range gets -1 through grouped(-1).
    return grouped(s) ? int(m_sections[s].units.indexOf(unit)) : -1;
}

int UnitTabs::unitAt(int section, int lowerIndex) const
{
    if (!grouped(section))
        return -1;
    const QList<int> &units = m_sections[section].units;
    // A lower index outside the section's list, including -1 from a cleared tab bar, gives -1.
    return lowerIndex >= 0 && lowerIndex < units.size() ? units[lowerIndex] : -1;
}

QString UnitTabs::unitText(int unit) const
{
    return unit >= 0 && unit < m_unitText.size() ? m_unitText[unit] : QString();
}
