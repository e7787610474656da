#include "pages/ChildForm.h"

#include "common/Options.h"
#include "common/widgets/WheelGuard.h"
#include "common/widgets/WindowSetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

ChildForm::ChildForm(View view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The window itself may hold the keyboard (TakeKeyboard), but Tab never
    // stops on it.
    setFocusPolicy(Qt::ClickFocus);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { keepInView(now); });
}

ChildForm::~ChildForm()
{
    // The focus leaves the fields while QWidget takes them down, after this
    // class is gone.
    disconnect(m_focusWatch);
    qDeleteAll(m_menus);
}

void ChildForm::Activated()
{
    Frame()->BindCommands(m_view, Commands());
    ShowPageState();
}

void ChildForm::TakeKeyboard()
{
    QWidget *field = focusWidget();
    const bool keep = field && field != this && isAncestorOf(field) && field->isVisible() && field->isEnabled()
            && field->focusPolicy() != Qt::NoFocus
            && (!qobject_cast<QComboBox *>(field) || UserChoseKeyboard(field));
    QWidget *holder = keep ? field : this;
    if (!holder->hasFocus())
        holder->setFocus(Qt::OtherFocusReason);
}

void ChildForm::ApplyBoldFont()
{
    ApplyProgramFont(this);
}

QMenu *ChildForm::addMergedMenu(const QString &title, const QString &objectName)
{
    auto *menu = new QMenu(title);
    menu->setObjectName(objectName);
    menu->setAccessibleName(QString(title).remove(u'&'));
    m_menus.append(menu);
    return menu;
}

void ChildForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Scrolling a page over a combo box must not change its setting.
    GuardWheelTurns(this);
}

void ChildForm::closeEvent(QCloseEvent *event)
{
    if (!m_skipCloseQuery && !CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    Frame()->ReleaseViewButton(m_view);
    // Only the active window's going leaves the tool bar without a page; a
    // window closed behind it leaves the active one bound.
    if (isActiveChild())
        Frame()->ActivationHandler();
}

namespace {

// Room kept around a field scrolled into view, where the area has it.
constexpr int RoomAroundField = 8;

QRect placeIn(QWidget *content, QWidget *w)
{
    return QRect(w->mapTo(content, QPoint(0, 0)), w->size());
}

// Scrolls `area` so the whole of `field` is in sight, with its label where
// both fit and a little room around; where the field is larger than the
// area, its top left part. It moves no further than it must, and back to
// the page's start where that shows the field.
void scrollIntoView(QScrollArea *area, QWidget *field)
{
    QWidget *content = area->widget();
    const QSize view = area->viewport()->size();
    QRect place = placeIn(content, field);
    for (QLabel *label : content->findChildren<QLabel *>()) {
        if (label->buddy() != field || !label->isVisibleTo(content))
            continue;
        const QRect both = place.united(placeIn(content, label));
        if (both.width() <= view.width() && both.height() <= view.height())
            place = both;
        break;
    }
    auto along = [](QScrollBar *bar, int start, int length, int view) {
        const int room = std::clamp((view - length) / 2, 0, RoomAroundField);
        const int showsFarEdge = start + length + room - view; // the least value that does
        const int showsNearEdge = start - room;                // the greatest value that does
        int value = std::max(bar->value(), showsFarEdge);
        if (value > showsNearEdge)
            value = showsFarEdge <= 0 ? 0 : showsNearEdge;
        bar->setValue(value); // within the bar's range
    };
    along(area->horizontalScrollBar(), place.x(), place.width(), view.width());
    along(area->verticalScrollBar(), place.y(), place.height(), view.height());
}

} // namespace

void ChildForm::keepInView(QWidget *field)
{
    if (!field || !isAncestorOf(field))
        return;
    // The innermost area first: an outer one then shows the part of the
    // inner one that holds the field.
    for (QWidget *w = field->parentWidget(); w && w != this; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget() && area->widget()->isAncestorOf(field))
            scrollIntoView(area, field);
    }
}

bool ChildForm::isActiveChild() const
{
    auto *window = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!window)
        return true;
    return window->mdiArea() && window->mdiArea()->currentSubWindow() == window;
}
