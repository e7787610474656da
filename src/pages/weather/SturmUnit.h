#pragma once

#include "pages/FieldRules.h"
#include "pages/HouseSettingsPage.h"

#include <span>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The storm ventilation: the controller-wide settings (mode, the wind
// speeds of the storm levels, hold time, windward/leeward delay, the
// temperatures that end storm ventilation and start frost ventilation) in
// the controller-wide block, and the vent positions of each storm level in
// the block of a house's ventilation link.

// The entry of the storm mode: 0 "Normal", 1 "Erweitert".
constexpr int StormModeEntry = 194;

// The window's table in read and write order: the controller-wide rows (no
// link), then the vent positions in the block of a house's ventilation link.
std::span<const PageRow> StormRows();
// Where a row of the table lives for house h: the controller-wide block, or
// the block of the house's ventilation link (nothing without ventilation).
std::optional<Place> StormPlace(const VarRow &row, int house);

// "Sturmablüftung": the wind speeds at which the controller closes the roof
// vents in steps when a storm comes up, and what it does then. Most values
// belong to the whole controller; in the extended mode ("Erweitert") each
// house tab also shows the vent positions of its storm levels. In the normal
// mode the window shows one layout for all houses and stays on its tab.
class TSturmForm : public HouseSettingsPage
{
    Q_OBJECT

public:
    explicit TSturmForm(QWidget *parent = nullptr);

    QLineEdit *edit(const QString &name) const { return Form.edit(name); }
    QLabel *label(const QString &name) const { return Form.label(name); }
    QGroupBox *group(const QString &name) const { return Form.group(name); }

    bool extended() const;
    // The storm mode as the user clicks it in "Modus": what was typed is read
    // back first; a wrong input that is not ignored keeps the mode.
    void ModusClick(int mode);
    // Opens the manual ventilation dialog.
    void HandablueftungClick();
    QStringList PrintLines() const override;
    QStringList PrintTemplates() const override;

    QRadioButton *RadioButton1 = nullptr; // "Normal"
    QRadioButton *RadioButton2 = nullptr; // "Erweitert"
    QPushButton *BitBtn1 = nullptr;       // "Handablüftung"

protected:
    QString FormName() const override { return QStringLiteral("Sturmablüftung erweitert"); }
    QString PageTitle() const override { return QStringLiteral("Sturmablüftung"); }
    QString Caption(int unit) const override;
    QString PanelText(int unit) const override;
    QString ChangedQuestion(int unit) const override;
    QString LoadText(int unit) const override;
    QString TransferText(int unit) const override;
    QString PrintTitle(int unit) const override;
    int PrintColumns() const override { return 4; }
    bool UnitsSelectable() const override { return extended(); }
    const UnitTable *Table() const override { return &m_table; }

    int LoadSteps(int unit) override;
    void ReadUnit(int unit) override;
    void BindUnit(int unit) override;

private:
    void showMode();
    // The block that holds house unit's vent positions, 0 without storm vents.
    int ventBlock(int unit) const;
    // The vent positions a load of `unit` reads, unless another loaded tab
    // has edits in the same block (the controller-wide values are the
    // window's shared values).
    int ventBlockToRead(int unit) const;

    UnitTable m_table;
    FieldRules m_enable;
    // A load reads into these first; the page copies take the values over
    // only when the link held.
};
