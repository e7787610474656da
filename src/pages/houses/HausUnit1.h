#pragma once

#include "pages/houses/HouseData.h"
#include "pages/HouseSettingsPage.h"

#include <QHash>
#include <QSet>

#include <array>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Häuser": the settings of the houses, one tab per house and one group per
// climate function. The fields are built from the house tables and bound to
// the house record; a function linked with another house shows, loads and
// transfers that house's values.
class THausForm1 : public HouseSettingsPage
{
    Q_OBJECT

public:
    explicit THausForm1(QWidget *parent = nullptr);

    QWidget *field(const QString &name) const { return m_fields.value(name); }
    QLineEdit *edit(const QString &name) const;
    QComboBox *combo(const QString &name) const;
    QAbstractButton *button(const QString &name) const { return m_buttons.value(name); }
    QGroupBox *group(int g) const { return m_groups[size_t(g)]; }
    bool allLightingLoaded() const { return m_allLightingLoaded; }

    // The printout lines of the shown house.
    QStringList PrintLines() const;
    void FillPrintJob(PrintJob &job, int unit) override;

protected:
    QString FormName() const override { return QStringLiteral("Häuser"); }
    QString PageTitle() const override { return QStringLiteral("Häuser"); }
    int LoadSteps(int unit) override;
    void ReadUnit(int unit) override;
    void LoadFinished(int unit, bool ok) override;
    int TransferSteps(int unit) override;
    void WriteUnit(int unit) override;
    void BindUnit(int unit) override;
    bool CheckPlausibility(int unit) override;
    QList<QWidget *> DependentFields(QWidget *edited) const override;

private:
    void buildGroups();
    void addField(QGroupBox *box, const HouseVar &var, int index);
    void addActionButton(const QString &name, const QString &caption, const QString &beside,
                         const QStringList &texts);
    bool fieldPresent(const QString &name, int house) const;
    QString groupCaption(int group, int house) const;
    void bindGroup(int group, int house);

    // The rules that enable fields by the heating program, the screen modes,
    // the lighting mode and the floor heating temperature.
    void applyDependencies();
    void heatingRule();
    void screenRule();
    void lightingRule();
    void floorRule();
    void setFieldEnabled(const QString &name, bool enabled);
    bool present(const QString &name) const { return m_present.contains(name); }

    int house() const { return currentUnit() + 1; }

    QHash<QString, QWidget *> m_fields;
    QHash<QString, QAbstractButton *> m_buttons;
    QHash<QString, QAbstractButton *> m_companions; // field name -> zero-word button
    std::array<QGroupBox *, HouseGroupCount> m_groups{};
    QSet<QString> m_present; // fields present for the shown house
    bool m_allLightingLoaded = false;
};
