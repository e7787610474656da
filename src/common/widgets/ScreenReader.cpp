#include "common/widgets/ScreenReader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusFrame>
#include <QMenu>
#include <QWidget>

namespace {

const char *const HiddenProperty = "gc7ScreenReaderHidden";

bool hidden(const QWidget *w)
{
    return w->property(HiddenProperty).toBool();
}

// A widget of the program's own on a plain QWidget: a window when it is
// one, and its children as Qt lists them, without the decoration.
class FilteredWidget : public QAccessibleWidget
{
public:
    explicit FilteredWidget(QWidget *w) : QAccessibleWidget(w) {}

    // Asked each time: the interface may be made before the widget is put
    // into a window or becomes one.
    QAccessible::Role role() const override
    {
        return widget()->isWindow() ? QAccessible::Window : QAccessibleWidget::role();
    }

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> list = shown();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(shown().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> shown() const
    {
        QList<QWidget *> list;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && !hidden(w) && !qobject_cast<QFocusFrame *>(w) && !qobject_cast<QMenu *>(w)
                && w->objectName() != QLatin1String("qt_rubberband"))
                list.append(w);
        }
        return list;
    }
};

// The nearest class of Qt's own a widget's class derives from.
const char *qtBase(const QObject *object)
{
    const QMetaObject *mo = object->metaObject();
    while (mo && mo->className()[0] != 'Q')
        mo = mo->superClass();
    return mo ? mo->className() : "";
}

QAccessibleInterface *screenReaderRules(const QString &className, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    // Only for the program's own classes of a plain widget: Qt's controls
    // keep their own interfaces. The interface may be made (and kept) as
    // soon as the widget is, so it decides nothing then.
    if (!w || className.startsWith(u'Q') || qstrcmp(qtBase(object), "QWidget") != 0)
        return nullptr;
    return new FilteredWidget(w);
}

} // namespace

void InstallScreenReaderRules()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(screenReaderRules);
        installed = true;
    }
}

// Before the first widget: an interface, once made, is kept for the widget's life.
Q_COREAPP_STARTUP_FUNCTION(InstallScreenReaderRules)

void HideFromScreenReader(QWidget *decoration)
{
    InstallScreenReaderRules();
    decoration->setProperty(HiddenProperty, true);
}
