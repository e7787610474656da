#pragma once

#include "pages/FieldTable.h"
#include "pages/PageForm.h"

#include <QDialog>

#include <array>
#include <span>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The plant-wide fertiliser settings of the controller: how long the line is
// flushed, when fertiliser may be drawn by hand and which. The fertiliser
// names and whether they may be mixed are the program's own.

enum FertiliserEntry {
    FertiliserFlushTime = 365,
    ManualWithdrawalPeriod = 366,     // two bytes: from, to, in quarter hours
    ManualWithdrawalFertiliser = 367, // bit 0 = A … bit 3 = D
};

// Reads them into FertiliserRecord() ("Daten Dünger laden"); takes over
// nothing and reports when the link fails.
bool LoadFertiliserSettings();
// Writes them ("Daten Dünger übertragen"); reports a link failure.
bool TransferFertiliserSettings();
// Their table, in load and transfer order (global rows).
std::span<const PageRow> FertiliserRows();

// The dialog's title, "Dünger eingeben".
QString FertiliserWindowTitle();

// The fertiliser boxes A to D (a valve's in the irrigation window, those of
// manual withdrawal here) after box `clicked` was clicked: fertilisers that
// may not be mixed are dosed one at a time, so ticking one clears the
// others unless `mixing`.
void KeepOneFertiliser(const std::array<QCheckBox *, 4> &boxes, int clicked, bool mixing);

// "Dünger eingeben": names the fertilisers A to D, says whether they may be
// mixed, and edits the controller's fertiliser settings (load before, write
// after: the irrigation window's "Dünger bearbeiten" does both).
class TDuengerForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDuengerForm(QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QCheckBox *CheckBox1; // "Dünger können gemischt werden"
    QLineEdit *Edit5;     // "Leitung spülen Minuten"
    QLineEdit *Edit6;     // "Handentnahme möglich von"
    QLineEdit *Edit7;     // "bis"
    QPushButton *Button5; // "nein"
    QPushButton *Button6; // "nie"
    QPushButton *Button7; // "immer"
    QCheckBox *CheckBox2; // withdrawal A … D
    QCheckBox *CheckBox3;
    QCheckBox *CheckBox4;
    QCheckBox *CheckBox5;
    QPushButton *BitBtn1; // "Übernehmen"
    QPushButton *BitBtn2; // cancel

    // Shows the names, the mixing switch and the settings as loaded.
    void FormShow();
    // "Übernehmen": reads everything back; closes the dialog with OK, or
    // shows the input error and stays open (false).
    bool BitBtn1Click();

    int exec() override;

private:
    QCheckBox *withdrawalBox(int i) const;
    void withdrawalClicked(int i);
    void bindSettings();

    PageForm Form;
};
