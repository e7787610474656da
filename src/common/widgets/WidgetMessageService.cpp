/*
 * Shows the program's messages as real message boxes. show() maps the message kind to a box icon
 * and the button set to standard buttons with a default, beeps, and runs the box modally over the
 * active window. Before the box opens, FitBoxToTitle() widens it to the width TitleBarWidth()
 * works out, and the clicked button is mapped back to an answer.
 */
#include "common/widgets/WidgetMessageService.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

int TitleBarWidth(const QString &caption)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(caption);
    // A title bar lower than 24 pixels still counts 24 per button. For a 120-pixel caption and a
    // 20-pixel bar, the result is 120 + 4 * 24 + 32 = 248.
    const int button = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The window icon on the left, close, maximise and minimise on the right,
    // and some air on both ends of the caption.
    return text + 4 * qMax(button, 24) + 2 * 16;
}

void FitBoxToTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    // The spacer can only be added to a grid layout; with any other layout the box stays as it is.
    if (!grid)
        return;
    // A spacer of zero height in a new row across all columns raises the grid's minimum width to
    // the title's width without adding any height.
    grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

MessageAnswer WidgetMessageService::show(MessageKind kind, const QString &text, MessageButtons buttons)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case MessageKind::Error: icon = QMessageBox::Critical; break;
    case MessageKind::Warning: icon = QMessageBox::Warning; break;
    case MessageKind::Information: icon = QMessageBox::Information; break;
    case MessageKind::Question: icon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons standard;
    // Ok stays the default for the sets with Ok; each set with Yes makes Yes the default.
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    switch (buttons) {
    case MessageButtons::Ok: standard = QMessageBox::Ok; break;
    case MessageButtons::OkIgnore: standard = QMessageBox::Ok | QMessageBox::Ignore; break;
    case MessageButtons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        defaultButton = QMessageBox::Yes;
        break;
    case MessageButtons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        defaultButton = QMessageBox::Yes;
        break;
    case MessageButtons::YesCancel:
        standard = QMessageBox::Yes | QMessageBox::Cancel;
        defaultButton = QMessageBox::Yes;
        break;
    }

    QApplication::beep();
    QMessageBox box(icon, QApplication::applicationName(), text, standard, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    box.setObjectName(QStringLiteral("MessageBox"));
    // The message text is also the box's accessible name, so a screen reader reads the message
    // itself.
    box.setAccessibleName(text);
    FitBoxToTitle(box);
    switch (box.exec()) {
    case QMessageBox::Ignore: return MessageAnswer::Ignore;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default:
        // Escape on a box without Cancel counts as its first button.
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
}
