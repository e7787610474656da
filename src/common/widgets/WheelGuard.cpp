#include "common/widgets/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

namespace {

// Remembers the last control the user gave the keyboard to. A click and a
// label's shortcut are the user's (a click also on a control that had the
// keyboard already); Tab is the user's only while a Tab key is being
// delivered (the toolkit moves the keyboard "as by Tab" on its own too, when
// the control that had it is hidden or disabled). Everything else - the
// program's setFocus, a window or popup giving the keyboard back - leaves the
// choice as it was.
class KeyboardChoice : public QObject
{
public:
    static KeyboardChoice &instance()
    {
        static QPointer<KeyboardChoice> choice;
        if (!choice) {
            choice = new KeyboardChoice(qApp);
            qApp->installEventFilter(choice);
        }
        return *choice;
    }

    const QWidget *chosen() const { return m_chosen.data(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !m_tabbing) {
                m_tabbing = true;
                // Over once the key press has been delivered.
                QTimer::singleShot(0, this, [this] { m_tabbing = false; });
            }
        } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            // A click on the control that has the keyboard already (the
            // program put it there) makes it the user's choice as well.
            if (auto *widget = static_cast<QWidget *>(watched); widget->hasFocus())
                m_chosen = widget;
        } else if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::ShortcutFocusReason:
                m_chosen = static_cast<QWidget *>(watched);
                break;
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
                if (m_tabbing)
                    m_chosen = static_cast<QWidget *>(watched);
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    using QObject::QObject;

    QPointer<QWidget> m_chosen;
    bool m_tabbing = false;
};

bool guarded(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    // A scroll bar belongs to its scroll area and scrolls it: leave it be.
    return qobject_cast<const QAbstractSlider *>(w) && !qobject_cast<const QScrollBar *>(w);
}

class WheelGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        if (control->hasFocus() && UserChoseKeyboard(control))
            return false;
        // Hand the turn to the nearest scrolling area around the control.
        for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                QCoreApplication::sendEvent(area->viewport(), event);
                break;
            }
        }
        return true;
    }
};

} // namespace

bool UserChoseKeyboard(const QWidget *control)
{
    return control && KeyboardChoice::instance().chosen() == control;
}

void GuardWheelTurns(QWidget *root)
{
    KeyboardChoice::instance(); // watches from now on
    const QString name = QStringLiteral("WheelGuard");
    QObject *guard = root->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new WheelGuard(root);
        guard->setObjectName(name);
    }
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!guarded(w))
            continue;
        w->removeEventFilter(guard);
        w->installEventFilter(guard);
        // The wheel must not give it the keyboard either.
        if (w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    }
}
