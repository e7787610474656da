#include "pages/ChildForm.h"

#include "common/Options.h"
#include "common/widgets/WheelGuard.h"
#include "common/widgets/WindowSetup.h"

#include <QApplication>
#include <QCloseEvent>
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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepInView(now); });
}

ChildForm::~ChildForm()
{
    qDeleteAll(m_menus);
}

void ChildForm::Activated()
{
    Frame()->BindCommands(m_view, Commands());
    ShowPageState();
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

// Scrolls `area` so the whole of `field` is in sight, with a little room
// around it; where it is larger than the area, its top left part.
void scrollIntoView(QScrollArea *area, QWidget *field)
{
    const QRect place(field->mapTo(area->widget(), QPoint(0, 0)), field->size());
    auto along = [](QScrollBar *bar, int start, int length, int view) {
        const int room = std::clamp((view - length) / 2, 0, RoomAroundField);
        int value = bar->value();
        if (start + length + room > value + view)
            value = start + length + room - view;
        if (start - room < value)
            value = start - room;
        bar->setValue(value); // within the bar's range
    };
    along(area->horizontalScrollBar(), place.x(), place.width(), area->viewport()->width());
    along(area->verticalScrollBar(), place.y(), place.height(), area->viewport()->height());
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
