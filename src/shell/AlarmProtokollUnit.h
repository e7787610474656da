#pragma once

#include "pages/history/HistoryStore.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Alarmprotokoll": every alarm message the console has seen, the newest
// first, from the alarm log of the present operation (the database, or the
// demo controller's of this run), filtered by controller, source, text and
// stretch of time; with the log's own lines where messages were lost. It
// follows the watch while open.
class TAlarmProtokollForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAlarmProtokollForm(QWidget *parent = nullptr);

    QLabel *StaticText1 = nullptr;   // how many are listed, or why none can be
    QComboBox *ComboBox1 = nullptr;  // "Klimacomputer": all, or one number
    QComboBox *ComboBox2 = nullptr;  // "Zeitraum"
    QComboBox *ComboBox3 = nullptr;  // "Quelle": all, or one
    QLineEdit *Edit1 = nullptr;      // "Text": what the message contains
    QTableWidget *Grid1 = nullptr;
    QPushButton *Button4 = nullptr;  // "Drucken…"
    QPushButton *Button5 = nullptr;  // "Als CSV speichern…"

    const QList<AlarmLogEntry> &listed() const { return m_listed; }

    // Reads the log again with the filters as they stand.
    void Refresh();
    // "Drucken…": the listed messages in the print preview.
    void Button4Click();
    // "Als CSV speichern…": the listed messages into a file the user
    // chooses; true when written.
    bool Button5Click();

private:
    AlarmFilter filter() const;
    QString selection() const;
    void fillChoices();

    QList<AlarmLogEntry> m_listed;
};

// "Alarmprotokoll" of the menu "Klimacomputer" and the tray: the window,
// opened or brought to the front.
TAlarmProtokollForm *ShowAlarmLogCommand(QWidget *parent);
