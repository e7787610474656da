/*
 * Provides the real dialogs behind ModalDialogs and a replaceable global: Dialogs() returns the
 * installed choosers, or the built-in widget set when none is installed.
 */
#include "common/widgets/ModalDialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
// The fallback that Dialogs() returns whenever no replacement is installed; it lives as long as
// the program.
WidgetModalDialogs g_widgetDialogs;
ModalDialogs *g_dialogs = nullptr;
} // namespace

std::optional<QColor> WidgetModalDialogs::chooseColor(const QColor &initial, QWidget *parent)
{
    const QColor color = QColorDialog::getColor(initial, parent);
    // QColorDialog returns an invalid colour on Cancel, and that becomes nullopt.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

QString WidgetModalDialogs::chooseOpenFile(QWidget *parent, const QString &caption, const QString &start,
                                           const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString WidgetModalDialogs::chooseSaveFile(QWidget *parent, const QString &caption, const QString &start,
                                           const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

bool WidgetModalDialogs::setUpPrinter(QPrinter &printer, QWidget *parent)
{
    // The toolkit's print dialog chooses printer, paper and orientation; here
    // it only sets up, so its confirm button must not promise to print.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Only the dialog's own direct button box is searched. If there is none, or it has no Ok
    // button, the toolkit's caption stays.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

void SetModalDialogs(ModalDialogs *dialogs)
{
    g_dialogs = dialogs;
}

ModalDialogs &Dialogs()
{
    return g_dialogs ? *g_dialogs : g_widgetDialogs;
}
