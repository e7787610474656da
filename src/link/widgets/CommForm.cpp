#include "link/widgets/CommForm.h"

#include "link/CommUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TCommForm::TCommForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Image1(new QLabel(this))
    , Label1(new QLabel(this))
    , ProgressBar1(new QProgressBar(this))
    , BitBtn1(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setObjectName(QStringLiteral("CommForm"));
    setWindowTitle(QStringLiteral("Datenübertragung"));
    setAccessibleName(windowTitle());
    setModal(false);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Datenübertragung"));
    Image1->setPixmap(TransferPicture());
    Image1->setAlignment(Qt::AlignCenter);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("Übertragung"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumWidth(260);

    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setAccessibleName(QStringLiteral("Fortschritt"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);

    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAccessibleName(BitBtn1->text());
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TCommForm::BitBtn1Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPixmap TCommForm::TransferPicture()
{
    QPixmap picture(128, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The PC: screen with a blue picture, on a foot.
    p.setPen(Qt::black);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(2, 2, 26, 16);
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(5, 5, 20, 10);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(10, 19, 10, 3);

    // The controller: grey box with a display and three lamps.
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(98, 1, 27, 21);
    p.setBrush(QColor(0, 128, 0));
    p.drawRect(102, 4, 19, 7);
    const QColor lamps[] = {Qt::red, Qt::yellow, Qt::green};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lamps[i]);
        p.drawEllipse(QPoint(105 + i * 7, 16), 2, 2);
    }

    // The line between them with data going both ways.
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(30, 10, 96, 10);
    p.drawLine(30, 14, 96, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    p.drawPolygon(QPolygon({QPoint(66, 6), QPoint(72, 10), QPoint(66, 14)}));
    p.setBrush(QColor(160, 0, 0));
    p.drawPolygon(QPolygon({QPoint(60, 10), QPoint(54, 14), QPoint(60, 18)}));
    return picture;
}

void TCommForm::BitBtn1Click()
{
    CancelTransfer();
}

void TCommForm::reject()
{
    // Only EndTransfer hides the dialog: Escape does nothing.
}

void TCommForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void TCommForm::lockOtherWindows()
{
    // Two transfers in a row: the activation the first one gave back may
    // still be on its way (or this dialog still holds it); the window of the
    // first is the one to come back to.
    if (QWidget *active = QApplication::activeWindow(); active && active != this)
        m_activeWindow = active;
    if (QWidget *focus = QApplication::focusWidget(); focus && focus->window() != this)
        m_focusWidget = focus;
    m_activeChildren.clear();
    m_disabled.clear();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window == this || !window->isEnabled())
            continue;
        for (QMdiArea *area : window->findChildren<QMdiArea *>()) {
            QMdiSubWindow *child = area->currentSubWindow();
            QWidget *field = child ? child->focusWidget() : nullptr;
            if (field && !child->isAncestorOf(field))
                field = nullptr;
            m_activeChildren.append({area, child, field});
        }
        m_disabled.append(qMakePair(QPointer<QWidget>(window), QPointer<QWidget>(window->focusWidget())));
        window->setEnabled(false);
    }
}

void TCommForm::unlockOtherWindows()
{
    const auto disabled = std::exchange(m_disabled, {});
    for (const auto &[window, focus] : disabled) {
        if (window)
            window->setEnabled(true);
    }

    // The child windows that were active, and the field that had the
    // keyboard, get them back before their window is activated again.
    const auto activeChildren = std::exchange(m_activeChildren, {});
    for (const ActiveChild &active : activeChildren) {
        if (active.area && active.child && active.area->subWindowList().contains(active.child.data()))
            active.area->setActiveSubWindow(active.child);
    }
    // Only a field of a child window that is still the active one: a window
    // that became active with no field of its own (opened, then loaded)
    // keeps its place in front instead of handing it back to the field
    // another window had.
    auto giveBack = [](QWidget *focus) {
        if (!focus || !focus->isVisible() || !focus->isEnabled())
            return;
        for (QWidget *w = focus; w; w = w->parentWidget()) {
            if (auto *child = qobject_cast<QMdiSubWindow *>(w)) {
                if (child->mdiArea() && child->mdiArea()->currentSubWindow() != child)
                    return;
                break;
            }
        }
        focus->setFocus(Qt::OtherFocusReason);
    };
    for (const auto &[window, focus] : disabled) {
        if (window && focus != m_focusWidget)
            giveBack(focus);
    }
    giveBack(m_focusWidget.data());
    // Whatever else happened, the keyboard of a frame is inside its active
    // child: in the field it had there, or on the child's own window.
    for (const ActiveChild &active : activeChildren) {
        if (!active.area || !active.child || active.area->currentSubWindow() != active.child)
            continue;
        QWidget *frame = active.area->window();
        if (frame->focusWidget() && active.child->isAncestorOf(frame->focusWidget()))
            continue;
        QWidget *holder = active.field.data();
        if (!holder || !holder->isVisible() || !holder->isEnabled() || !active.child->isAncestorOf(holder))
            holder = active.child->widget() ? active.child->widget() : active.child.data();
        holder->setFocus(Qt::OtherFocusReason);
    }

    // A modal dialog that opened meanwhile (one that loads while it is being
    // shown) stays in front; otherwise the window that was active.
    QWidget *active = QApplication::activeModalWidget();
    if (!active || active == this || !active->isVisible())
        active = m_activeWindow.data();
    if (active && active->isVisible()) {
        active->activateWindow();
        active->raise();
    }
}

void TCommForm::enableMainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<QMainWindow *>(window))
            window->setEnabled(true);
    }
}

void TCommForm::showProgress(int maximum, bool cancelVisible)
{
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(0);
    BitBtn1->setVisible(cancelVisible);
    adjustSize();
    centreOnScreen();
    show();
    raise();
    repaint();
}

bool TCommForm::progressVisible() const
{
    return isVisible();
}

void TCommForm::setText(const QString &text)
{
    Label1->setText(text);
    Label1->repaint();
}

void TCommForm::step()
{
    ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
}

void TCommForm::hideProgress()
{
    hide();
}

void TCommForm::processEvents()
{
    QApplication::processEvents();
}

void TCommForm::centreOnScreen()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
