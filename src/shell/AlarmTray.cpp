/*
 * Puts the program in the system tray with a context menu for the alarm window, the alarm log, the
 * main window and ending the program, and shows the number of unacknowledged alarms as a red badge
 * on the icon and in the tool tip. The menu is built even where no tray exists, but the icon only
 * where one does, so setCount and available must cope with a null icon. Each menu action first
 * calls ShowFromTray on the main window.
 */
#include "shell/AlarmTray.h"

#include "common/widgets/ToolIcons.h"
#include "link/CommUnit.h"
#include "pages/Views.h"
#include "shell/AlarmProtokollUnit.h"
#include "shell/GC7MainUnit.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

// The program's picture with the count in a red badge (none for 0).
QIcon AlarmCountIcon(int count)
{
    const QIcon program = ProgramIcon();
    if (count <= 0)
        return program;
    QIcon icon;
    // One pixmap per common tray size, so the icon can offer a sharp one; e.g. at 32 the badge is
    // 19.84 wide and spans 12.16 to 32 in the lower right corner.
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap = program.pixmap(size, size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal badge = size * 0.62;
        const QRectF circle(size - badge, size - badge, badge, badge);
        painter.setPen(QPen(Qt::white, qMax(1.0, size / 32.0)));
        painter.setBrush(QColor(200, 0, 0));
        // Moving the edge half a pixel inward keeps the white outline inside the pixmap.
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        QFont font = painter.font();
        font.setBold(true);
        // Two characters get a smaller type: at size 32 a single digit is 13 pixels high and "9+"
        // is 9 pixels.
        font.setPixelSize(int(badge * (count > 9 ? 0.5 : 0.7)));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(circle, Qt::AlignCenter, count > 9 ? QStringLiteral("9+") : QString::number(count));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

namespace {

QAction *NamedAction(QMenu *menu, const QString &text, const char *name)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

AlarmTray::AlarmTray(TGC7MainForm &main, QObject *parent)
    : QObject(parent), m_main(main), m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("TrayMenu1"));
    m_menu->setAccessibleName(QStringLiteral("GC7comm"));
    connect(NamedAction(m_menu.get(), QStringLiteral("&Alarm"), "TrayAlarm1"), &QAction::triggered, this,
            &AlarmTray::openAlarm);
    connect(NamedAction(m_menu.get(), QStringLiteral("Alarm&protokoll"), "TrayAlarmprotokoll1"), &QAction::triggered,
            this, [this] {
                m_main.ShowFromTray();
                ShowAlarmLogCommand(&m_main);
            });
    connect(NamedAction(m_menu.get(), QStringLiteral("&Hauptfenster"), "TrayHauptfenster1"), &QAction::triggered,
            &m_main, &TGC7MainForm::ShowFromTray);
    m_menu->addSeparator();
    // Ending from the tray asks as closing the window does.
    connect(NamedAction(m_menu.get(), QStringLiteral("&Beenden"), "TrayBeenden1"), &QAction::triggered, this, [this] {
        m_main.ShowFromTray();
        m_main.close();
    });
    // Without a tray, m_icon stays null; the menu still exists, but nothing shows it.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = new QSystemTrayIcon(AlarmCountIcon(0), this);
    m_icon->setObjectName(QStringLiteral("TrayIcon1"));
    m_icon->setContextMenu(m_menu.get());
    m_icon->setToolTip(toolTip());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A context click opens the menu instead; other activations do nothing.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            m_main.ShowFromTray();
    });
    m_icon->show();
}

AlarmTray::~AlarmTray() = default;

bool AlarmTray::available() const
{
    // False both when there is no tray and while the icon is hidden.
    return m_icon && m_icon->isVisible();
}

QString AlarmTray::toolTip() const
{
    if (m_count <= 0)
        return QStringLiteral("GC7comm: keine unbestätigten Alarmmeldungen");
    return m_count == 1 ? QStringLiteral("GC7comm: 1 unbestätigte Alarmmeldung")
                        : QStringLiteral("GC7comm: %1 unbestätigte Alarmmeldungen").arg(m_count);
}

void AlarmTray::setCount(int unacknowledged)
{
    // Negative counts are treated as 0; an unchanged count skips redrawing all six pixmaps.
    const int count = std::max(0, unacknowledged);
    if (count == m_count)
        return;
    m_count = count;
    // Without an icon the count is still kept, so toolTip() stays current.
    if (m_icon) {
        m_icon->setIcon(AlarmCountIcon(m_count));
        m_icon->setToolTip(toolTip());
    }
}

void AlarmTray::openAlarm()
{
    m_main.ShowFromTray();
    // A dialog of the user's or a transfer first: the window is in front, the
    // user opens "Alarm" when done.
    if (QApplication::activeModalWidget() || TransferActive())
        return;
    m_main.OpenView(View::Alarm);
}
