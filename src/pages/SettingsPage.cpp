/*
 * Runs the life cycle shared by every settings window: the constructor stacks a tab row, a hidden
 * heading panel and a scroll area for the fields, and InitPage builds one tab per unit (or per
 * section, with a second row for the units) and watches every form field. Loading, status refresh
 * and transfer go through walkRuns, which cuts the window's table into runs of rows that share a
 * place and a record and hands each run to the count, read or write routines. BindFields sets
 * EditMode around BindUnit, so fields filled by the program do not count as user edits.
 * Uebertragen1Click refuses units never loaded, reads the fields back, checks them and writes
 * inside BeginTransfer/EndTransfer. CloseQuery walks every changed unit and transfers it or asks
 * first.
 */
#include "pages/SettingsPage.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/PrintUnit.h"
#include "common/widgets/SectionTabBar.h"
#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/FieldBinding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

SettingsPage::SettingsPage(View view, QWidget *parent)
    : ControllerPage(view, parent)
    , Form(this)
{
    // No margins or spacing: the tab rows, the panel and the scroll area stack edge to edge.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TabControl1 = new SectionTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setAccessibleName(QStringLiteral("Abteilungen"));
    TabControl1->setExpanding(false);
    TabControl1->setDrawBase(true);
    layout->addWidget(TabControl1);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    QFont headingFont(QStringLiteral("Arial"), 16, QFont::Bold);
    Panel1->setFont(headingFont);
    // Stays hidden unless InitPage finds SectionMarking equal to 2.
    Panel1->hide();
    layout->addWidget(Panel1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("Einstellungen"));
    // The field widget follows the scroll area's width, and its layout packs the fields top-left
    // instead of spreading a short form over the whole height.
    ScrollBox1->setWidgetResizable(true);
    auto *fields = new QWidget;
    fields->setObjectName(QStringLiteral("FieldArea"));
    m_fieldLayout = new QVBoxLayout(fields);
    m_fieldLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ScrollBox1->setWidget(fields);
    layout->addWidget(ScrollBox1, 1);

    // Removing and adding tabs also emits currentChanged, so InitPage raises m_selectingQuietly
    // while it rebuilds the rows.
    connect(TabControl1, &QTabBar::currentChanged, this, &SettingsPage::tabChanged);
}

void SettingsPage::InitPage()
{
    // 1., 2. Log, font, menus (the page state of every unit starts empty).
    ControllerPage::InitPage();
    // SectionMarking 1 highlights the tab rows and 2 shows the coloured panel instead; any other
    // value does neither.
    static_cast<SectionTabBar *>(TabControl1)->setHighlighted(SectionMarking == 1);
    Panel1->setVisible(SectionMarking == 2);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::WindowText, SectionMarkColor);
    Panel1->setPalette(pal);

    // Every field of the form marks its unit changed when edited.
    for (QWidget *field : Form.fields())
        watchField(field);
    for (const QString &line : PrintTemplates())
        Form.checkTemplate(line);

    // 3. One tab per unit (or per section, with the section's units on a
    // second row), the first one selected.
    m_selectingQuietly = true;
    // Old tabs go first, so a second InitPage does not duplicate them.
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    const int units = UnitTotal();
    QStringList names;
    for (int u = 0; u < units; ++u)
        names << UnitName(u);
    // With a null separator each name is its own section, so this loop adds one TabControl1 tab
    // per unit.
    m_tabs.build(names, SectionSeparator());
    for (int s = 0; s < m_tabs.sectionCount(); ++s)
        TabControl1->addTab(m_tabs.sectionText(s));
    // The second row is made only once and goes directly under TabControl1; a repeated InitPage
    // reuses it.
    if (!SectionSeparator().isNull() && !TabControl2) {
        auto *row = new SectionTabBar(this);
        row->setObjectName(QStringLiteral("TabControl2"));
        row->setAccessibleName(QStringLiteral("Ventile"));
        row->setExpanding(false);
        row->setDrawBase(true);
        row->setHighlighted(SectionMarking == 1);
        static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(TabControl1) + 1, row);
        connect(row, &QTabBar::currentChanged, this, &SettingsPage::unitTabChanged);
        TabControl2 = row;
    }
    if (TabControl2) {
        // The lower row (and the line it draws under the sections) only
        // where some name has a section part.
        TabControl2->setVisible(m_tabs.anySplit());
        // Reset so the lower row counts as showing no section yet and is filled for the section of
        // unit 0.
        m_unitRowSection = -1;
        fillUnitRow(m_tabs.sectionOf(0));
    }
    TabControl1->setCurrentIndex(0);
    m_selectingQuietly = false;
}

const SettingsPage::UnitTable &SettingsPage::table() const
{
    // Every table-driven routine comes through here, so a window without Table() that does not
    // override them throws std::logic_error.
    const UnitTable *t = Table();
    if (!t)
        throw std::logic_error("settings page without a table must read, write and bind its units itself");
    return *t;
}

namespace {

// Walks the rows of a table for one unit in runs of consecutive rows that
// share a place and a record, leaving out the rows the unit lacks.
template<typename Walk>
void walkRuns(const SettingsPage::UnitTable &table, int unit, Walk walk,
              const std::function<bool(const VarRow &)> &takes = {})
{
    std::vector<VarRow> run;
    Place runPlace;
    UnitRecord *runRecord = nullptr;
    // Hands the collected run to walk and empties it; an empty run calls nothing.
    auto flush = [&] {
        if (!run.empty())
            walk(std::span<const VarRow>(run), runPlace, *runRecord);
        run.clear();
    };
    for (const PageRow &row : table.rows) {
        const std::optional<Place> place = table.place(row.var, unit);
        // A row without a place, or one the filter refuses, closes the current run, so the rows on
        // either side never join even when they share place and record.
        if (!place || (takes && !takes(row.var))) {
            flush();
            continue;
        }
        UnitRecord *record = &table.record(row.var, unit);
        // A new run starts when the record or the place changes: rows a, b with the same place and
        // record and then c with another record give walk(a, b) and then walk(c).
        if (!run.empty() && (record != runRecord || !(*place == runPlace)))
            flush();
        runPlace = *place;
        runRecord = record;
        run.push_back(row.var);
    }
    // The rows after the last break still form a run of their own.
    flush();
}

} // namespace

int SettingsPage::LoadSteps(int unit)
{
    // The extra step is the controller clock, read after the rows.
    int steps = 1; // and the clock
    walkRuns(
            table(), unit,
            [&steps](std::span<const VarRow> rows, const Place &place, UnitRecord &record) {
                // Uses the same LoadsRow filter as ReadUnit, so the step count matches the reads
                // actually made.
                steps += CountReads(rows, place, record);
            },
            [this, unit](const VarRow &row) { return LoadsRow(row, unit); });
    return steps;
}

void SettingsPage::ReadUnit(int unit)
{
    walkRuns(
            table(), unit,
            [](std::span<const VarRow> rows, const Place &place, UnitRecord &record) {
                ReadRows(rows, place, record);
            },
            [this, unit](const VarRow &row) { return LoadsRow(row, unit); });
}

int SettingsPage::TransferSteps(int unit)
{
    int steps = 1; // and the clock
    // No filter here: every row the unit has a place for is written, including rows LoadsRow
    // leaves out of a load.
    walkRuns(table(), unit, [&steps](std::span<const VarRow> rows, const Place &place, UnitRecord &) {
        steps += CountWrites(rows, place);
    });
    return steps;
}

void SettingsPage::WriteUnit(int unit)
{
    walkRuns(table(), unit, [](std::span<const VarRow> rows, const Place &place, UnitRecord &record) {
        WriteRows(rows, place, record);
    });
}

void SettingsPage::KeepTextPerUnit(QLineEdit *field, std::function<QString(int unit)> get,
                                   std::function<void(int unit, const QString &text)> set)
{
    // BindUnit handles these texts before the table rows, in the order they were kept.
    m_keptTexts.push_back({field, std::move(get), std::move(set)});
}

void SettingsPage::BindUnit(int unit)
{
    for (const KeptText &kept : m_keptTexts) {
        // Read-back stores the trimmed text; every other mode, EditClear included, puts the unit's
        // kept text into the field.
        if (EditMode == EditReadBack)
            kept.set(unit, kept.field->text().trimmed());
        else
            kept.field->setText(kept.get(unit));
    }
    const UnitTable &t = table();
    for (const PageRow &row : t.rows) {
        // Rows whose field is not shown are skipped in every mode, read-back included.
        if (!row.field.isShown())
            continue;
        const QString name = QLatin1String(row.field.name);
        // ItemPresent tells BindField whether this unit has the field: it needs both a place and
        // FieldPresent.
        ItemPresent = t.place(row.var, unit).has_value() && FieldPresent(row, unit);
        BindField(row, t.record(row.var, unit), Form.field(name), Form.companion(name));
    }
    // Back to true so binds outside this loop treat every field as present.
    ItemPresent = true;
}

bool SettingsPage::HasStatus() const
{
    const UnitTable *t = Table();
    // Without a table this is false, so a table-less window must override it to get status
    // refreshes.
    return t && std::any_of(t->rows.begin(), t->rows.end(), [](const PageRow &row) { return row.var.isStatus(); });
}

void SettingsPage::ReadStatus(int unit)
{
    walkRuns(table(), unit, [](std::span<const VarRow> rows, const Place &place, UnitRecord &record) {
        // Status refresh reads only the status rows and skips the LoadsRow filter.
        ReadRows(rows, place, record, RowFilter::StatusOnly);
    });
}

QStringList SettingsPage::TemplateLines(std::initializer_list<std::span<const char *const>> templates)
{
    QStringList lines;
    // The lines of all arrays come in order, one after another, each decoded from UTF-8.
    for (std::span<const char *const> lines8 : templates) {
        for (const char *line : lines8)
            lines << QString::fromUtf8(line);
    }
    return lines;
}

QStringList SettingsPage::PrintLines() const
{
    QStringList lines;
    for (const QString &line : PrintTemplates())
        lines << Form.renderTemplate(line);
    return lines;
}

void SettingsPage::FillPrintJob(PrintJob &job, int unit)
{
    job.Title = PrintTitle(unit);
    job.FooterText = PrintDate(QDate::currentDate());
    job.HeaderLine.clear();
    job.Alignment = PrintJob::AlignLeft;
    // Only the first PrintColumns() stops are set, at most four; the default of 2 sets 20 and 65
    // mm and leaves the rest as the job had them.
    const int stops[] = {20, 65, 110, 155};
    for (int c = 0; c < PrintColumns() && c < 4; ++c)
        job.ColumnStops[size_t(c)] = stops[c];
    job.Lines = PrintLines();
}

void SettingsPage::ShowUnit(int unit)
{
    ShowCaption();
    // With MarkChanged on, fields are bound with EditShowAgain instead of EditShow.
    BindFields(MarkChanged ? EditShowAgain : EditShow);
    ShowUnitStatus(unit);
}

void SettingsPage::DependTogether(std::initializer_list<const char *> names)
{
    // Names are resolved now, so a wrong name shows up while the window is built; a field may
    // belong to several sets.
    m_dependentSets.push_back(Form.resolve(names));
}

QList<QWidget *> SettingsPage::DependentFields(QWidget *edited) const
{
    QList<QWidget *> partners;
    // Collects partners from every set holding the edited field, without duplicates: sets {a, b}
    // and {a, c, b} give b and c for an edit of a.
    for (const std::vector<QWidget *> &set : m_dependentSets) {
        if (std::find(set.begin(), set.end(), edited) == set.end())
            continue;
        for (QWidget *w : set) {
            if (w != edited && !partners.contains(w))
                partners.append(w);
        }
    }
    return partners;
}

QString SettingsPage::TransferText(int unit) const
{
    return QStringLiteral("Daten %1 übertragen").arg(UnitName(unit));
}

void SettingsPage::ShowCaption()
{
    setWindowTitle(Caption(currentUnit()));
    Panel1->setText(PanelText(currentUnit()));
}

QString ChangedSettingsQuestion(const QString &unitName)
{
    return QStringLiteral("Einstellungen %1 geändert.\nzum Klimacomputer übertragen ?").arg(unitName);
}

QString SettingsPage::ChangedQuestion(int unit) const
{
    return ChangedSettingsQuestion(UnitName(unit));
}

void SettingsPage::BindFields(int mode)
{
    const int u = currentUnit();
    InputError = false;
    // A unit neither loaded nor changed is bound with EditClear, whatever mode was asked for.
    EditMode = (isLoaded(u) || isChanged(u)) ? mode : EditClear;
    BindUnit(u);
    // Back to idle, so the field handlers, which ignore signals while EditMode is not EditIdle,
    // count the user's later typing as edits.
    EditMode = EditIdle;
    if (InputError)
        reportInputError();
}

void SettingsPage::reportInputError()
{
    Frame()->BringToFront(this);
    if (QWidget *focused = focusWidget())
        ScrollBox1->ensureWidgetVisible(focused);
    TransferLog(InputErrorText, false);
    // OK leaves InputError set, so the caller stops; Ignore rebinds with EditShow, and the field
    // shows the kept value again instead of the refused text.
    if (ShowMessage(MessageKind::Error, InputErrorText, MessageButtons::OkIgnore) != MessageAnswer::Ignore)
        return;
    // Going on with the value that was kept: the refused text gives way to it.
    InputError = false;
    EditMode = EditShow;
    BindUnit(currentUnit());
    EditMode = EditIdle;
}

SettingsPage::TransferResult SettingsPage::Uebertragen1Click()
{
    const int u = currentUnit();
    // No valid unit shown: nothing to transfer.
    if (u < 0 || u >= unitCount())
        return TransferResult::Aborted;

    // Never write values that were not read from this controller first: the
    // page copies of a unit that was not loaded hold zeros or stale values.
    if (!isLoaded(u)) {
        Frame()->BringToFront(this);
        ShowMessage(MessageKind::Warning,
                    QStringLiteral("Die Einstellungen %1 wurden noch nicht vom Klimacomputer geladen "
                                   "und werden nicht übertragen.\nBitte zuerst laden.")
                            .arg(UnitName(u)));
        return TransferResult::NotLoaded;
    }

    TransferLog(TransferText(u), true);
    // An error found during read-back was already reported inside BindFields; it is still set only
    // when the user answered OK.
    BindFields(EditReadBack);
    if (InputError)
        return TransferResult::Aborted;

    if (MarkErrors) {
        // Cleared so only errors that the plausibility checks raise count below.
        InputError = false;
        if (!CheckPlausibility(u))
            return TransferResult::Aborted;
        if (InputError) {
            Frame()->BringToFront(this);
            if (QWidget *focused = focusWidget())
                ScrollBox1->ensureWidgetVisible(focused);
            TransferLog(InputErrorText, false);
            if (ShowMessage(MessageKind::Warning, QStringLiteral("Eingaben nicht plausibel"),
                            MessageButtons::OkIgnore)
                == MessageAnswer::Ignore)
                InputError = false;
        }
        if (InputError)
            return TransferResult::Aborted;
    }

    // The step count drives the transfer's progress; nothing is written if the link has already
    // failed.
    BeginTransfer(ControllerAddress, TransferSteps(u), TransferText(u) + QStringLiteral("..."));
    if (!LinkFailed()) {
        WriteUnit(u);
        // The unit's load time becomes the controller clock read right after the write.
        setLoadTime(u, ReadControllerClock());
    }
    EndTransfer();

    TransferResult result = TransferResult::Done;
    // Judged after EndTransfer, so a failure at any step of the write counts.
    const bool ok = !LinkFailed();
    if (ok)
        ForgetSharedValues();
    TransferFinished(u, ok);
    if (!ok) {
        Frame()->BringToFront(this);
        // ConfirmLinkError false means the user chose OK and the command ends; otherwise the
        // result stays Done while the unit stays marked changed.
        if (!ConfirmLinkError())
            result = TransferResult::Aborted;
    } else {
        setChanged(u, false);
    }
    ShowPageState();
    return result;
}

void SettingsPage::watchField(QWidget *field)
{
    // Text fields and combo boxes also clear the error colour and mark dependent fields; buttons
    // only report the change.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            if (EditMode != EditIdle)
                return;
            // The user corrects the field: it loses the error colour.
            if (FieldColor(edit) == ErrorColor)
                SetFieldColor(edit, NormalColor);
            if (MarkDependent) {
                for (QWidget *partner : DependentFields(edit)) {
                    if (partner->isEnabled())
                        SetFieldColor(partner, DependentColor);
                }
            }
            EditChange();
        });
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
            if (EditMode != EditIdle)
                return;
            if (FieldColor(combo) == ErrorColor)
                SetFieldColor(combo, NormalColor);
            if (MarkDependent) {
                for (QWidget *partner : DependentFields(combo)) {
                    if (partner->isEnabled())
                        SetFieldColor(partner, DependentColor);
                }
            }
            EditChange();
        });
    else if (auto *button = qobject_cast<QAbstractButton *>(field))
        connect(button, &QAbstractButton::toggled, this, &SettingsPage::EditChange);
}

void SettingsPage::EditChange()
{
    // Program-driven binds run with a non-idle EditMode and so never mark a unit changed.
    if (EditMode != EditIdle)
        return;
    setChanged(currentUnit(), true);
    ShowPageState();
}

bool SettingsPage::CloseQuery()
{
    // 2. The shown unit's fields read back first (a unit never loaded cannot
    // be transferred, so its half-filled fields are not checked).
    if (isLoaded(currentUnit())) {
        // A read-back error keeps the window open.
        BindFields(EditReadBack);
        if (InputError)
            return false;
    }

    // 3. Every changed unit, in tab order: transfer, or ask.
    const int shownBefore = currentUnit();
    for (int u = 0; u < unitCount(); ++u) {
        if (!isChanged(u))
            continue;
        // The tab moves without the change handlers, and BindFields then shows the unit that is
        // about to be asked about or transferred.
        showSelectedUnit(u);
        BindFields(EditShow);
        // AutoTransfer writes without asking; Cancel keeps the window open and leaves the
        // remaining units unvisited.
        bool transfer = AutoTransfer;
        if (!transfer) {
            const MessageAnswer answer =
                    ShowMessage(MessageKind::Question, ChangedQuestion(u), MessageButtons::YesNoCancel);
            if (answer == MessageAnswer::Cancel)
                return false;
            transfer = answer == MessageAnswer::Yes;
        }
        // A unit that cannot be transferred because it was never loaded
        // counts as "No": the other units still get their turn.
        if (transfer && Uebertragen1Click() == TransferResult::Aborted)
            return false;
    }

    // 4. Back to the unit shown before.
    showSelectedUnit(shownBefore);
    // The loop may have shown other units, so the earlier unit is bound again before the window
    // closes.
    BindFields(EditShow);
    ShowPageState();
    return true;
}
