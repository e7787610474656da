#pragma once

#include "pages/backup/SettingsBackup.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QTableWidget;
class QWidget;

// "Einstellungen sichern…" of the menu "Klimacomputer": backs up every
// setting of the controller (one transfer), then asks for the file and
// writes it. Nothing is written when the transfer fails or the file is not
// chosen. True when the backup was saved.
bool SaveSettingsCommand(QWidget *parent);

// "Einstellungen vergleichen…": asks for a backup file, backs up the
// controller's settings now and shows where they differ (left the file,
// right the controller). A file that is refused says why, and nothing
// else happens. The window, or nullptr.
class TVergleichForm;
TVergleichForm *CompareSettingsCommand(QWidget *parent);

// "Einstellungen vergleichen": the differences of two backups as a table
// (window, unit, caption, left, right), filtered by window.
class TVergleichForm : public QDialog
{
    Q_OBJECT

public:
    TVergleichForm(const SettingsComparison &comparison, const QString &leftTitle, const QString &rightTitle,
                   QWidget *parent = nullptr);

    QComboBox *ComboBox1 = nullptr;  // "Fenster": all windows, or one
    QLabel *StaticText1 = nullptr;   // what was compared, and how many differ
    QTableWidget *Grid1 = nullptr;

    // Rows shown now (the filter applied).
    int shownRows() const;

private:
    void applyFilter();

    SettingsComparison m_comparison;
};
