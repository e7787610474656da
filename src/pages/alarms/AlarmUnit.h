#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// The controller's alarm messages: a ring of 16 records, the newest and the
// acknowledged position, and a command byte. Headless: each call is one
// transfer and returns the lines to list.
class AlarmMessages
{
public:
    // On opening: reset the command byte and list the new messages
    // ("Klingel ausgeschaltet", "Keine Meldungen" where they apply).
    QStringList Open();
    // Acknowledge what was new at opening; lists what arrived meanwhile.
    QStringList Acknowledge();
    // Triggers a test alarm in the controller.
    void Test();
    // All sixteen records, newest first, with their time stamps.
    QStringList List();

    // A record's text as listed: control characters (the carriage return
    // after the source name) shown as blanks.
    static QString ListText(const QString &record);

private:
    QStringList newMessages(int acknowledged, int newest);
    int m_newest = 0; // the newest position as read when the dialog opened
};

// "Alarm": the alarm dialog, created, shown modally and destroyed each time.
class TAlarmForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAlarmForm(QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QPushButton *BitBtn1; // OK: acknowledge
    QPushButton *BitBtn2; // "Test"
    QPushButton *BitBtn3; // "Liste"
    QPushButton *BitBtn4; // Abbrechen

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showLines(const QStringList &lines);
    AlarmMessages m_messages;
    bool m_shown = false;
};
