#pragma once

#include <QObject>

#include <memory>

class QIcon;
class QMenu;
class QSystemTrayIcon;
class TGC7MainForm;

// The program's picture with `count` in a red badge (the plain picture for 0).
QIcon AlarmCountIcon(int count);

// The program in the system tray, where the desktop has one: its icon with
// the number of unacknowledged alarm messages (a red badge while there are
// any), and a menu that opens "Alarm", "Alarmprotokoll" and the main window,
// or ends the program (asking as closing the main window does).
// A click on the icon brings the main window back.
class AlarmTray : public QObject
{
    Q_OBJECT

public:
    explicit AlarmTray(TGC7MainForm &main, QObject *parent = nullptr);
    ~AlarmTray() override;

    // Whether the icon is shown (the desktop has a tray).
    bool available() const;
    // The unacknowledged messages the watch found.
    void setCount(int unacknowledged);
    int count() const { return m_count; }
    QString toolTip() const;
    QMenu *menu() const { return m_menu.get(); }

    // The main window to the front with "Alarm" open (a notice clicked, the
    // menu's "Alarm"); not over another dialog or a running transfer.
    void openAlarm();

private:
    TGC7MainForm &m_main;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    int m_count = 0;
};
