#include "shell/BackupCommands.h"

#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"
#include "common/widgets/WindowSetup.h"
#include "link/CommUnit.h"
#include "pages/SettingsPage.h"
#include "common/widgets/PrintUnit.h"
#include "common/widgets/ReportTable.h"
#include "pages/backup/BackupFile.h"
#include "pages/backup/ChangeLog.h"
#include "pages/backup/SettingsRestore.h"
#include "pages/water/DuengerUnit.h"
#include "shell/AllViews.h"
#include "shell/GC7MainUnit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString FileFilter = QStringLiteral("Sicherungen (*.json);;Alle Dateien (*)");
const QString AllWindows = QStringLiteral("Alle Fenster");

// The view whose window has the title `window`, or nothing.
std::optional<View> ViewOfWindow(const QString &window)
{
    for (const ViewEntry &entry : AllViews()) {
        if (entry.createChild && QString::fromUtf16(entry.caption) == window)
            return entry.view;
    }
    return std::nullopt;
}

// The settings window `window` in the main window, opened or brought to the
// front as by its view command; nullptr without one.
SettingsPage *OpenSettingsWindow(const QString &window)
{
    const std::optional<View> view = ViewOfWindow(window);
    if (!GC7MainForm || !view)
        return nullptr;
    const bool opened = GC7MainForm->childWindow(*view);
    GC7MainForm->OpenView(*view);
    auto *page = qobject_cast<SettingsPage *>(GC7MainForm->childWindow(*view));
    // A new window's automatic load runs now, not later over the fields the
    // restore fills.
    if (page && !opened)
        QCoreApplication::sendPostedEvents(page, QEvent::MetaCall);
    return page;
}

// A backup entry's shown text in its field as if typed (a check box: its
// bit); false when the field cannot take it now: disabled, or in a part of
// the window its mode hides (a transfer reads back only what is shown).
bool TakeText(QWidget *field, const BackupEntry &entry)
{
    if (!field->isEnabled() || !field->isVisibleTo(field->window()))
        return false;
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->setText(entry.text);
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(field)) {
        const int index = combo->findText(entry.text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        return index >= 0;
    }
    if (auto *check = qobject_cast<QAbstractButton *>(field)) {
        check->setChecked(std::any_of(entry.raw.begin(), entry.raw.end(), [](char byte) { return byte != 0; }));
        return true;
    }
    return false;
}

// Whether a window's settings can be written back: a settings window of a
// view, or the fertiliser dialog.
bool HasRestoreWindow(const QString &window)
{
    return ViewOfWindow(window) || window == FertiliserWindowTitle();
}

// The group's texts in the fields `fieldNamed` finds by component name.
bool TakeTexts(const RestoreGroup &group, const std::vector<SettingsTable> &tables,
               const std::function<QWidget *(const QString &name)> &fieldNamed)
{
    for (const BackupEntry &entry : group.entries) {
        const PageRow *row = BackupRowOf(tables, entry);
        QWidget *field = row ? fieldNamed(QString::fromLatin1(row->field.name)) : nullptr;
        if (!field || !TakeText(field, entry))
            return false;
    }
    return true;
}

bool AskToWrite(const QString &question)
{
    return ShowMessage(MessageKind::Question, question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

// The fertiliser settings through their dialog, as the irrigation window's
// "Dünger bearbeiten" goes: loaded, the texts in the dialog's fields, the
// question, its "Übernehmen" with its checks, written.
bool WriteFertiliser(const RestoreGroup &group, const std::vector<SettingsTable> &tables)
{
    if (!LoadFertiliserSettings())
        return false; // the link's box has said why
    TDuengerForm dialog(GC7MainForm);
    dialog.FormShow();
    if (!TakeTexts(group, tables, [&dialog](const QString &name) { return dialog.findChild<QWidget *>(name); })
        || !AskToWrite(ChangedSettingsQuestion(group.unit)))
        return false;
    return dialog.BitBtn1Click() && TransferFertiliserSettings();
}

// One window's unit of a restore, through the window: the unit loaded
// afresh, the backup's texts in its fields, the window's question, then its
// own transfer with its checks. True when the unit was written.
bool WriteGroup(const RestoreGroup &group, const std::vector<SettingsTable> &tables)
{
    if (group.window == FertiliserWindowTitle())
        return WriteFertiliser(group, tables);
    SettingsPage *page = OpenSettingsWindow(group.window);
    if (!page)
        return false;
    page->selectUnit(group.unitIndex);
    if (page->currentUnit() != group.unitIndex)
        return false;
    // Edits of the user's own in this unit are not overwritten.
    if (page->isChanged(group.unitIndex)) {
        ShowMessage(MessageKind::Warning,
                    QStringLiteral("Die Einstellungen %1 im Fenster %2 sind geändert und noch nicht übertragen.")
                            .arg(group.unit, group.window));
        return false;
    }
    page->Laden1Click();
    if (!page->isLoaded(group.unitIndex))
        return false; // the link's box has said why
    const PageForm &form = page->form();
    const bool taken = TakeTexts(group, tables, [&form](const QString &name) {
        return form.has(name) ? form.field(name) : nullptr;
    });
    if (!taken || !AskToWrite(page->changedQuestion())) {
        page->Laden1Click(); // the window shows the controller's values again
        return false;
    }
    // A line that failed and was ignored wrote nothing either.
    return page->Uebertragen1Click() == SettingsPage::TransferResult::Done && !LinkFailed();
}

// A backup file the user chooses, read and checked; a refused file says why.
// Nothing when no file is chosen or it is refused.
struct ChosenBackup
{
    SettingsBackup backup;
    QString path;
};
std::optional<ChosenBackup> ChooseBackup(QWidget *parent, const QString &caption,
                                         const std::vector<SettingsTable> &tables)
{
    const QString path = Dialogs().chooseOpenFile(parent, caption, QString(), FileFilter);
    if (path.isEmpty())
        return std::nullopt;
    const BackupLoad load = LoadSettingsBackup(path, tables);
    if (!load.backup) {
        ShowMessage(MessageKind::Error, load.error);
        return std::nullopt;
    }
    return ChosenBackup{*load.backup, path};
}

QString BackupDate(const SettingsBackup &backup)
{
    return backup.date.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

bool SaveSettingsCommand(QWidget *parent)
{
    const std::optional<SettingsBackup> backup = BackupSettings(SettingsTables());
    if (!backup)
        return false; // the link's error box has said why
    const QString start = QStringLiteral("Einstellungen %1.json").arg(backup->date.toString(QStringLiteral("yyyy-MM-dd")));
    const QString path = Dialogs().chooseSaveFile(parent, QStringLiteral("Einstellungen sichern"), start, FileFilter);
    if (path.isEmpty())
        return false;
    const QString error = SaveSettingsBackup(*backup, path);
    if (!error.isEmpty()) {
        ShowMessage(MessageKind::Error, error);
        return false;
    }
    return true;
}

TVergleichForm *CompareSettingsCommand(QWidget *parent)
{
    const std::vector<SettingsTable> tables = SettingsTables();
    const std::optional<ChosenBackup> file = ChooseBackup(parent, QStringLiteral("Einstellungen vergleichen"), tables);
    if (!file)
        return nullptr;
    const std::optional<SettingsBackup> now = BackupSettings(tables);
    if (!now)
        return nullptr;
    auto *form = new TVergleichForm(CompareSettings(file->backup, *now),
                                    QStringLiteral("Sicherung vom\n%1").arg(BackupDate(file->backup)),
                                    QStringLiteral("Klimacomputer\njetzt"), parent);
    form->offerRestore(file->backup, *now, QFileInfo(file->path).fileName());
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

TVergleichForm *CompareTwoBackupsCommand(QWidget *parent)
{
    const std::vector<SettingsTable> tables = SettingsTables();
    const QString captions[] = {QStringLiteral("Erste Sicherung wählen"), QStringLiteral("Zweite Sicherung wählen")};
    std::vector<SettingsBackup> backups;
    QStringList titles;
    for (const QString &caption : captions) {
        const std::optional<ChosenBackup> file = ChooseBackup(parent, caption, tables);
        if (!file)
            return nullptr;
        backups.push_back(file->backup);
        titles << QStringLiteral("%1\n%2").arg(QFileInfo(file->path).completeBaseName(), BackupDate(file->backup));
    }
    auto *form = new TVergleichForm(CompareSettings(backups[0], backups[1]), titles[0], titles[1], parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

TVergleichForm::TVergleichForm(const SettingsComparison &comparison, const QString &leftTitle,
                               const QString &rightTitle, QWidget *parent)
    : QDialog(parent)
    , m_comparison(comparison)
    , m_leftTitle(leftTitle)
    , m_rightTitle(rightTitle)
{
    SetUpWindow(this, "VergleichForm", QStringLiteral("Einstellungen vergleichen"));
    auto *layout = new QVBoxLayout(this);

    const ReportHead head = MakeReportHead(this, layout);
    StaticText1 = head.text;
    ComboBox1 = head.windows;
    fillWindowList();

    Grid1 = MakeReportTable(this,
                            {QStringLiteral("Fenster"), QStringLiteral("Einheit"), QStringLiteral("Einstellung"),
                             leftTitle, rightTitle},
                            QStringLiteral("Unterschiede"));
    layout->addWidget(Grid1, 1);

    Button3 = new QPushButton(QStringLiteral("Ausgewählte übertragen"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAccessibleName(QStringLiteral("Ausgewählte übertragen"));
    Button3->hide(); // offered only against the controller
    connect(Button3, &QPushButton::clicked, this, &TVergleichForm::Button3Click);
    const ReportButtons buttons = MakeReportButtons(this, {Button3});
    Button4 = buttons.print;
    Button5 = buttons.csv;
    connect(Button4, &QPushButton::clicked, this, &TVergleichForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TVergleichForm::Button5Click);
    layout->addLayout(buttons.row);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TVergleichForm::applyFilter);
    connect(Grid1, &QTableWidget::itemChanged, this, &TVergleichForm::itemChanged);
    applyFilter();
    // Every column in view where the screen allows.
    int width = 2 * Grid1->frameWidth() + layout->contentsMargins().left() + layout->contentsMargins().right();
    for (int column = 0; column < Grid1->columnCount(); ++column)
        width += Grid1->columnWidth(column);
    SizeReportDialog(this, QSize(std::max(800, width + 24), 500));
    Grid1->horizontalHeader()->setStretchLastSection(true);
}

int TVergleichForm::shownRows() const
{
    return Grid1->rowCount();
}

int TVergleichForm::chosenCount() const
{
    return int(std::count(m_chosen.begin(), m_chosen.end(), true));
}

void TVergleichForm::offerRestore(const SettingsBackup &file, const SettingsBackup &controller,
                                  const QString &fileName)
{
    m_restore = Restore{file, controller, SettingsTables(), fileName};
    Button3->show();
    applyFilter();
}

QString TVergleichForm::whyNotChoosable(const SettingsDifference &difference) const
{
    // Only what both sides have, of the same program, in a settings window.
    if (!m_restore)
        return QStringLiteral("Zwei Sicherungen werden nur verglichen.");
    if (m_comparison.identitiesDiffer)
        return ForeignProgramNotWritten();
    if (difference.rightEntry < 0)
        return QStringLiteral("Diese Einstellung hat der Klimacomputer nicht.");
    if (difference.leftEntry < 0)
        return QStringLiteral("Diese Einstellung fehlt in der Sicherung.");
    const BackupEntry &entry = m_restore->file.entries[size_t(difference.leftEntry)];
    if (!HasRestoreWindow(entry.window) || !RestorePlaceOf(m_restore->tables, entry))
        return QStringLiteral("Kein Feld eines Einstellungsfensters nimmt diesen Wert auf; er wird nicht übertragen.");
    return QString();
}

bool TVergleichForm::choosable(const SettingsDifference &difference) const
{
    return whyNotChoosable(difference).isEmpty();
}

ComparisonReport TVergleichForm::report() const
{
    return {m_comparison, ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString(), m_leftTitle,
            m_rightTitle};
}

void TVergleichForm::Button4Click()
{
    PrintJob job = ComparisonPrintJob(report());
    ShowPrintPreview(job, this);
}

bool TVergleichForm::Button5Click()
{
    return SaveFileAs(this, QStringLiteral("Als CSV speichern"), QStringLiteral("Einstellungen vergleichen.csv"),
                      CsvFileFilter(), [this](const QString &path) { return SaveComparisonCsv(report(), path); });
}

void TVergleichForm::fillWindowList()
{
    // The windows that differ, in the comparison's order; the chosen one
    // stays chosen while it still differs.
    const QString chosen = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItem(AllWindows);
    for (const SettingsDifference &d : m_comparison.differences) {
        if (ComboBox1->findText(d.window, Qt::MatchExactly) < 0)
            ComboBox1->addItem(d.window);
    }
    ComboBox1->setCurrentIndex(chosen.isEmpty() ? 0 : std::max(0, ComboBox1->findText(chosen, Qt::MatchExactly)));
}

void TVergleichForm::applyFilter()
{
    const QString window = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    m_chosen.resize(m_comparison.differences.size(), false);
    m_filling = true;
    Grid1->setRowCount(0);
    for (size_t i = 0; i < m_comparison.differences.size(); ++i) {
        const SettingsDifference &d = m_comparison.differences[i];
        if (!window.isEmpty() && d.window != window)
            continue;
        const int row = Grid1->rowCount();
        Grid1->insertRow(row);
        const QString cells[] = {d.window, d.unit, d.caption, d.leftText, d.rightText};
        for (int column = 0; column < 5; ++column)
            Grid1->setItem(row, column, new QTableWidgetItem(cells[column]));
        QTableWidgetItem *first = Grid1->item(row, 0);
        first->setData(Qt::UserRole, int(i));
        const QString why = whyNotChoosable(d);
        if (why.isEmpty()) {
            first->setCheckState(m_chosen[i] ? Qt::Checked : Qt::Unchecked);
        } else if (m_restore) {
            // Why this one has no check box, on every cell of its row.
            for (int column = 0; column < 5; ++column) {
                Grid1->item(row, column)->setToolTip(why);
                Grid1->item(row, column)->setData(Qt::AccessibleDescriptionRole, why);
            }
        }
    }
    m_filling = false;
    Grid1->resizeColumnsToContents();
    QString text = m_comparison.differences.empty()
                           ? QStringLiteral("Keine Unterschiede.")
                           : m_comparison.differences.size() == 1
                           ? QStringLiteral("1 Unterschied.")
                           : QStringLiteral("%1 Unterschiede.").arg(m_comparison.differences.size());
    if (!m_comparison.message.isEmpty())
        text = m_comparison.message + u'\n' + text;
    if (m_restore && m_comparison.identitiesDiffer)
        text += u'\n' + ForeignProgramNotWritten();
    StaticText1->setText(text);
    showRestoreState();
}

void TVergleichForm::itemChanged(QTableWidgetItem *item)
{
    if (m_filling || item->column() != 0)
        return;
    const size_t difference = size_t(item->data(Qt::UserRole).toInt());
    if (difference < m_chosen.size())
        m_chosen[difference] = item->checkState() == Qt::Checked;
    showRestoreState();
}

void TVergleichForm::showRestoreState()
{
    Button3->setEnabled(m_restore && !m_comparison.identitiesDiffer && chosenCount() > 0);
}

void TVergleichForm::Button3Click()
{
    if (!m_restore || m_restoring)
        return;
    const QString refusal = RestoreRefusal(m_restore->file.identity, m_restore->controller.identity);
    if (!refusal.isEmpty()) {
        ShowMessage(MessageKind::Error, refusal);
        return;
    }
    std::vector<BackupEntry> chosen;
    for (size_t i = 0; i < m_comparison.differences.size(); ++i) {
        const SettingsDifference &d = m_comparison.differences[i];
        if (m_chosen[i] && choosable(d))
            chosen.push_back(m_restore->file.entries[size_t(d.leftEntry)]);
    }
    const std::vector<RestoreGroup> groups = PlanRestore(m_restore->tables, chosen);
    if (groups.empty())
        return;
    const std::vector<SettingsTable> &tables = m_restore->tables;
    // One restore at a time (a transfer lets messages through).
    m_restoring = true;
    Button3->setEnabled(false);
    RestoreOutcome outcome;
    {
        const ChangeCause cause(QStringLiteral("Wiederherstellung aus „%1“").arg(m_restore->fileName));
        outcome = RunRestore(groups, [&tables](const RestoreGroup &group) { return WriteGroup(group, tables); });
    }
    ShowMessage(outcome.stoppedAt < 0 ? MessageKind::Information : MessageKind::Warning, outcome.message);

    // What differs now.
    if (const std::optional<SettingsBackup> now = BackupSettings(tables)) {
        m_restore->controller = *now;
        m_comparison = CompareSettings(m_restore->file, *now);
        m_chosen.assign(m_comparison.differences.size(), false);
    }
    m_restoring = false;
    fillWindowList();
    applyFilter();
    raise();
    activateWindow();
}
