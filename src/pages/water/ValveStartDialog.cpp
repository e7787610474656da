/*
 * Builds the dialog shared by the manual starts: a check list over a row of four buttons, with
 * room for a subclass's own rows between them. exec() calls the subclass's FormShow(), which fills
 * the list through setLines(). Only enabled lines can be checked, and checkedValves() reports
 * their 1-based row numbers. m_filling holds back ChecksChanged() during bulk changes, so it runs
 * once after each fill or "mark all". The start button reads the checked valves, closes the dialog
 * and only then calls the subclass's Start().
 */
#include "pages/water/ValveStartDialog.h"

#include "common/HelpMessage.h"
#include "common/Options.h"
#include "common/widgets/ToolIcons.h"
#include "common/widgets/WindowSetup.h"
#include "link/TransferLog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ValveStartDialog::ValveStartDialog(QWidget *parent, const char *objectName, const QString &title,
                                   const QString &startCaption, const char *startPicture,
                                   const QString &startHint)
    : QDialog(parent)
{
    TransferLog(QStringLiteral("Formular \"%1\" erzeugen").arg(title), true);
    SetUpWindow(this, objectName, title);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(QStringLiteral("Ventile"));
    CheckListBox1->setSelectionMode(QAbstractItemView::NoSelection);
    // A fill or "mark all" changes many items, and each change emits itemChanged; the flag drops
    // those signals, and both paths call ChecksChanged() once at the end.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            ChecksChanged();
    });

    BitBtn1 = PictureButton(this, "BitBtn1", QStringLiteral("&Alles markieren"), "AllesMarkieren",
                            QStringLiteral("Alle Ventile markieren"));
    BitBtn2 = PictureButton(this, "BitBtn2", startCaption, startPicture, startHint);
    BitBtn3 = PictureButton(this, "BitBtn3", QStringLiteral("Abbrechen"), "Abbrechen", QStringLiteral("Abbrechen"));
    BitBtn4 = PictureButton(this, "BitBtn4", QStringLiteral("&Hilfe"), "Hilfe", QStringLiteral("Hilfe"));
    connect(BitBtn1, &QPushButton::clicked, this, &ValveStartDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ValveStartDialog::BitBtn2Click);
    // Cancel only rejects the dialog, so Start() is never called.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, [] { ShowHelpMessage(); });
    // Enter in the dialog presses the start button.
    BitBtn2->setDefault(true);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        buttons->addWidget(b);
    m_extra = new QVBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(m_extra);
    layout->addLayout(buttons);
}

int ValveStartDialog::exec()
{
    // The list is refilled before every showing, so it reflects the records as they stand each
    // time the dialog opens.
    FormShow();
    return QDialog::exec();
}

void ValveStartDialog::setLines(const QList<Line> &lines)
{
    m_filling = true;
    CheckListBox1->clear();
    bool any = false;
    for (const Line &line : lines) {
        auto *item = new QListWidgetItem(line.text, CheckListBox1);
        // A line without ItemIsEnabled is greyed and cannot be toggled by the user; BitBtn1Click,
        // setValveChecked and checkedValves all test this same flag.
        Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
        if (line.enabled)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(Qt::Unchecked);
        if (line.color.isValid())
            item->setForeground(line.color);
        any = any || line.enabled;
    }
    m_filling = false;
    // With no enabled line, for example every misting duration 0, both "mark all" and the start
    // are disabled.
    BitBtn1->setEnabled(any);
    BitBtn2->setEnabled(any);
    ChecksChanged();
}

void ValveStartDialog::BitBtn1Click()
{
    m_filling = true;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem *item = CheckListBox1->item(i);
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(Qt::Checked);
    }
    m_filling = false;
    ChecksChanged();
}

void ValveStartDialog::setValveChecked(int valve, bool checked)
{
    // Row valve-1 holds the valve, so valve 3 is row 2; item() gives null for a row outside the
    // list, so such a valve is ignored.
    QListWidgetItem *item = CheckListBox1->item(valve - 1);
    if (item && (item->flags() & Qt::ItemIsEnabled))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QList<int> ValveStartDialog::checkedValves() const
{
    QList<int> valves;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem *item = CheckListBox1->item(i);
        // A disabled line counts as not checked even if its state says checked.
        if ((item->flags() & Qt::ItemIsEnabled) && item->checkState() == Qt::Checked)
            valves << i + 1;
    }
    return valves;
}

void ValveStartDialog::BitBtn2Click()
{
    // The checked valves are taken before accept(), so Start() gets them after the dialog has
    // closed.
    const QList<int> valves = checkedValves();
    accept();
    Start(valves);
}
