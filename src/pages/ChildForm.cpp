#include "pages/ChildForm.h"

#include "common/Options.h"
#include "common/widgets/WheelGuard.h"
#include "common/widgets/WindowSetup.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

ChildForm::ChildForm(View view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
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

bool ChildForm::isActiveChild() const
{
    auto *window = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!window)
        return true;
    return window->mdiArea() && window->mdiArea()->currentSubWindow() == window;
}
