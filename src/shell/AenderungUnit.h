#pragma once

#include "pages/history/HistoryStore.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "Änderungsprotokoll": the settings the transfers changed, the newest
// first, from the change log of the present operation (the database, or the
// demo controller's of this run), filtered by window and stretch of time.
// It follows the log while open: a transfer's changes appear when it ends.
class TAenderungForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAenderungForm(QWidget *parent = nullptr);

    QLabel *StaticText1 = nullptr;   // how many are listed, or why none can be
    QComboBox *ComboBox1 = nullptr;  // "Fenster": all windows, or one
    QComboBox *ComboBox2 = nullptr;  // "Zeitraum"
    QTableWidget *Grid1 = nullptr;
    QPushButton *Button4 = nullptr;  // "Drucken…"
    QPushButton *Button5 = nullptr;  // "Als CSV speichern…"

    // The changes listed now.
    const QList<ChangeRecord> &listed() const { return m_listed; }

    // Reads the log again with the filters as they stand.
    void Refresh();
    // "Drucken…": the listed changes in the print preview.
    void Button4Click();
    // "Als CSV speichern…": the listed changes into a file the user chooses;
    // true when written.
    bool Button5Click();

private:
    ChangeFilter filter() const;
    QString selection() const;
    void fillWindowList();

    QList<ChangeRecord> m_listed;
};

// "Änderungsprotokoll" of the menu "Klimacomputer": the window, opened or
// brought to the front; nullptr without a change log.
TAenderungForm *ShowChangeLogCommand(QWidget *parent);
