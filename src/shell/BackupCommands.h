#pragma once

#include "pages/backup/ComparisonReport.h"
#include "pages/backup/SettingsBackup.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// "Einstellungen sichern…" of the menu "Klimacomputer": backs up every
// setting of the controller (one transfer), then asks for the file and
// writes it. Nothing is written when the transfer fails or the file is not
// chosen. True when the backup was saved.
bool SaveSettingsCommand(QWidget *parent);

// "Einstellungen vergleichen…": asks for a backup file, backs up the
// controller's settings now and shows where they differ (left the file,
// right the controller). A file that is refused says why, and nothing
// else happens. The window, or nullptr. Its "Ausgewählte übertragen"
// writes chosen differences back (TVergleichForm::Button3Click).
class TVergleichForm;
TVergleichForm *CompareSettingsCommand(QWidget *parent);

// "Zwei Sicherungen vergleichen…": asks for two backup files and shows where
// they differ (left the first, right the second); only reads files. A file
// that is refused says why, and nothing else happens. The window, or nullptr.
TVergleichForm *CompareTwoBackupsCommand(QWidget *parent);

// "Einstellungen vergleichen": the differences of two backups as a table
// (window, unit, caption, left, right), filtered by window.
//
// Comparing a backup file (left) with the controller (right, offerRestore),
// each difference the settings windows can write has a check box, and
// "Ausgewählte übertragen" writes the chosen ones back through the windows.
class TVergleichForm : public QDialog
{
    Q_OBJECT

public:
    TVergleichForm(const SettingsComparison &comparison, const QString &leftTitle, const QString &rightTitle,
                   QWidget *parent = nullptr);

    // The left side is `file`, the right `controller`, read just now: the
    // differences may be written back. The button is disabled while nothing
    // is chosen, and for good when the programs differ (the text says why).
    // `fileName` names the file in the change log's reason of what the restore writes.
    void offerRestore(const SettingsBackup &file, const SettingsBackup &controller, const QString &fileName);

    QComboBox *ComboBox1 = nullptr;  // "Fenster": all windows, or one
    QLabel *StaticText1 = nullptr;   // what was compared, and how many differ
    QTableWidget *Grid1 = nullptr;   // a row's check box (column 0) chooses it
    QPushButton *Button3 = nullptr;  // "Ausgewählte übertragen"
    QPushButton *Button4 = nullptr;  // "Drucken…"
    QPushButton *Button5 = nullptr;  // "Als CSV speichern…"

    // Rows shown now (the filter applied).
    int shownRows() const;
    // The differences chosen (in any filter).
    int chosenCount() const;

    // "Ausgewählte übertragen": nothing when the backup's program is not the
    // controller's (the message says so); otherwise window by window, unit
    // by unit in the menu's order, the window's unit loaded afresh, the
    // backup's texts in its fields, the window's question, check and
    // transfer. The first unit not written stops it; the message says how
    // far it got. Then the controller is read again and the table shows what
    // differs still.
    void Button3Click();
    // "Drucken…": the differences shown (the filter applied) in the print
    // preview, printed from there.
    void Button4Click();
    // "Als CSV speichern…": the differences shown into a CSV file the user
    // chooses. True when written.
    bool Button5Click();

private:
    // What the window shows now (the filter applied), for paper and a file.
    ComparisonReport report() const;
    void fillWindowList();
    void applyFilter();
    void itemChanged(QTableWidgetItem *item);
    void showRestoreState();
    bool choosable(const SettingsDifference &difference) const;
    // Why a difference cannot be written back; empty when it can.
    QString whyNotChoosable(const SettingsDifference &difference) const;

    SettingsComparison m_comparison;
    QString m_leftTitle;
    QString m_rightTitle;
    struct Restore
    {
        SettingsBackup file;
        SettingsBackup controller;
        std::vector<SettingsTable> tables;
        QString fileName;
    };
    std::optional<Restore> m_restore;
    std::vector<bool> m_chosen; // by difference
    bool m_filling = false;
    bool m_restoring = false;
};
