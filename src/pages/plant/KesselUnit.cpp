/*
 * Builds and drives the boiler settings window, one tab per boiler. The constructor lays out the
 * temperature group (status lines, day graph with legend, measuring texts) and the settings and
 * protection groups from the boiler rows, then wires the program combo, the graph's pointer and
 * selection signals, and the graph menu action. Tab u is boiler u + 1, and rows marked global are
 * read from and written to the plant record instead of that boiler's record. BindUnit refreshes
 * the program list and the "Heiztemp." display around the base binding, then ComboBox1Change
 * enables each field only where both the presence rules and the program rules allow it.
 */
#include "pages/plant/KesselUnit.h"

#include "common/EditUnit.h"
#include "common/widgets/EditBindings.h"
#include "controller/VarUnit.h"
#include "link/LinkErrors.h"
#include "pages/Records.h"
#include "pages/plant/KesselData.h"
#include "pages/plant/PlantData.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// Legend colours of the supply and return curves.
const QColor SupplyRed(255, 0, 0);
const QColor ReturnNavy(0, 0, 128);

// The printout: "|NCaption|B{Field}" (the unit from the field's row), four
// columns.
const char *const BoilerPrintTemplate[] = {
    "-",
    "|BEinstellungen",
    "|NProgramm|B{ComboBox1}",
    "|NAb Außentemperatur|B{Edit1}|NSockeltemperatur|B{Edit5}",
    "|NStufe 1 ab|B{Edit2}|NMinimum|B{Edit6}",
    "|NStufe 2 ab|B{Edit3}|NMaximum|B{Edit7}",
    "|NStufe 3 ab|B{Edit4}|NReserve|B{Edit8}",
    "|NAufheizzeit|B{Edit9}",
    "|NMindestlaufzeit|B{Edit10}",
    "|NAbsperrschieber Laufzeit|B{Edit20}",
    "|NPufferspeicher vorrangig|B{CheckBox5}",
    "-",
    "|BSchutzfunktionen",
    "|NBeimischpumpe ein ab|B{Edit11}|NRücklaufschutz ab|B{Edit13}",
    "|NBeimischpumpe Leerlauf|B{Edit12}|NVorlaufschutz ab|B{Edit14}",
    "|NRücklauf Alarm bei|B{Edit16}|NFolgekessel zuschalten ab|B{Edit15}",
    "|NVorlauf Alarm bei|B{Edit17}|NAbwärme abführen ab|B{Edit18}",
    "|NHeiztemperaturen absenken|B{CheckBox1}",
    "|NEnergieschirme anhalten|B{CheckBox2}",
    "|NRingl. Mischer schließen|B{CheckBox3}",
    "|NPufferspeicher entladen|B{CheckBox4}",
};

// The font is taken by value, so making it bold leaves the window's own font unchanged; the
// metrics size columns for bold text.
QFontMetrics metricsOfBold(QFont font)
{
    font.setBold(true);
    return QFontMetrics(font);
}

// Callers store the label in m_texts at the same number, which is the index ShowStatus and the
// measuring code write through.
QLabel *textLabel(QWidget *parent, int number)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("StaticText%1").arg(number));
    return label;
}

} // namespace

TKesselForm::TKesselForm(QWidget *parent)
    : SettingsPage(View::Heizkessel, parent)
    , m_rows(BoilerRows(ControllerConfig.ControllerVersion))
{
    setObjectName(QStringLiteral("KesselForm"));
    setAccessibleName(QStringLiteral("Heizkessel"));

    // The boiler variables are arrays, so a row of tab u sits at array index u + 1, the boiler
    // number; global rows go to the single plant record.
    m_table.rows = m_rows;
    m_table.place = [](const VarRow &, int unit) -> std::optional<Place> { return Place::array(unit + 1); };
    m_table.record = [](const VarRow &row, int unit) -> UnitRecord & {
        return row.isGlobal() ? PlantRecord() : BoilerRecord(unit + 1);
    };

    buildTemperatures();

    QGroupBox *settings = Form.addGroup(fieldLayout(), "GroupBox2", QStringLiteral("Einstellungen"));
    Form.addFields(settings, m_rows, {"ComboBox1", "CheckBox5", "Edit1", "Edit5", "Edit2", "Edit6", "Edit3", "Edit7",
                                "Edit4", "Edit8", "Edit9", "Edit21", "Edit10", "Edit20"});
    // The button fills Edit1 with the word that stands for the outside limit -30 °C.
    Form.addFillButton("Button1", u"Heiztemp.", "Edit1", {{"Edit1", u"Heiztemp."}});
    // Wide enough for its word in bold type; both groups' fields line up.
    QLineEdit *outside = edit(QStringLiteral("Edit1"));
    // Edit1 is made at least as wide as "Heiztemp." in bold plus 12 pixels, so the word fits when
    // BindUnit shows it.
    outside->setFixedWidth(std::max(outside->width(), metricsOfBold(font()).horizontalAdvance(HeatingOutsideWord) + 12));
    QGroupBox *protection = Form.addGroup(fieldLayout(), "GroupBox3", QStringLiteral("Schutzfunktionen"));
    Form.addFields(protection, m_rows, {"Edit11", "Edit13", "Edit12", "Edit14", "Edit16", "Edit15", "Edit17", "Edit18",
                                  "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"});
    // Column 1 of both groups gets Edit1's width, so the fields of settings and protection line
    // up.
    for (QGroupBox *box : {settings, protection})
        static_cast<QGridLayout *>(box->layout())->setColumnMinimumWidth(1, outside->width());
    fieldLayout()->addStretch();

    // Every field of the table has its place in a group.
    for (const PageRow &row : m_rows) {
        if (row.field.isShown())
            Form.field(QLatin1String(row.field.name));
    }
    // Both rule sets are built only now, after every field they refer to exists in the form.
    m_presence = FieldRules(Form, BoilerPresenceRules());
    m_program = FieldRules(Form, BoilerProgramRules());

    connect(combo(QStringLiteral("ComboBox1")), &QComboBox::currentIndexChanged, this,
            &TKesselForm::ComboBox1Change);
    DependTogether({"Edit2", "Edit3", "Edit4"});
    DependTogether({"Edit13", "Edit14"});

    // A new window: no boiler's curves count as loaded.
    for (int k = 1; k <= UnitTotal(); ++k)
        BoilerCurves(k).forget();

    InitPage();

    // F5 in the controller menu loads the shown boiler's day curves.
    Grafik1 = KlimacomputerMenu()->addAction(QStringLiteral("&Grafik laden"));
    Grafik1->setObjectName(QStringLiteral("Grafik1"));
    Grafik1->setShortcut(Qt::Key_F5);
    connect(Grafik1, &QAction::triggered, this, &TKesselForm::Grafik1Click);
}

void TKesselForm::buildTemperatures()
{
    QGroupBox *box = Form.addGroup(fieldLayout(), "GroupBox1", QStringLiteral("Temperaturen"));
    auto *grid = static_cast<QGridLayout *>(box->layout());
    Edit19 = Form.addTextField(box, "Edit19", QStringLiteral("Eigene Bezeichnung"));
    // The grower's own name stays in the program.
    KeepTextPerUnit(
            Edit19, [](int unit) { return BoilerOwnName(unit + 1); },
            [](int unit, const QString &name) { SetBoilerOwnName(unit + 1, name); });

    // Status lines: set temperature, supply, return; stage, valve, heating
    // system, in columns wide enough for the longest of them (in bold type).
    const QFontMetrics metrics = metricsOfBold(font());
    auto *lines = new QGridLayout;
    lines->setHorizontalSpacing(12);
    // Row 0 holds StaticText1..3 (set, supply, return) and row 1 holds 4, 16, 15 (stage, valve,
    // heating system), the numbers ShowStatus writes to; the third column spans two grid columns.
    const int numbers[2][3] = {{1, 2, 3}, {4, 16, 15}};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i) {
            QLabel *label = textLabel(box, numbers[row][i]);
            m_texts[size_t(numbers[row][i])] = label;
            lines->addWidget(label, row, i, 1, i == 2 ? 2 : 1);
        }
    }
    // Each of the first three columns is at least as wide as the longest fault text, in bold and
    // with trailing spaces.
    for (int i = 0; i < 3; ++i)
        lines->setColumnMinimumWidth(i, metrics.horizontalAdvance(QStringLiteral("Rückl.Fühler defekt    ")));
    // Column 3 takes the spare width, so the status columns stay packed to the left.
    lines->setColumnStretch(3, 1);
    // takeRow yields the group's next free grid row; the status block spans all eight columns.
    grid->addLayout(lines, Form.takeRow(box).second, 0, 1, 8);

    // The day graph with its legend, and the measuring texts under it.
    auto *graphRow = new QHBoxLayout;
    Image1 = new DayCurveView(box);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Vorlauf und Rücklauf"));
    // The graph has a fixed size.
    Image1->setFixedSize(505, 113);
    graphRow->addWidget(Image1);
    auto *legend = new QVBoxLayout;
    const struct
    {
        const char *name;
        const char16_t *text;
        QColor colour;
    } legendLines[] = {{"Label23", u"Vorlauf", SupplyRed}, {"Label24", u"Rücklauf", ReturnNavy}};
    for (const auto &line : legendLines) {
        auto *label = new QLabel(QString::fromUtf16(line.text), box);
        label->setObjectName(QLatin1String(line.name));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, line.colour);
        label->setPalette(pal);
        legend->addWidget(label);
    }
    legend->addStretch();
    graphRow->addLayout(legend);
    graphRow->addStretch();
    grid->addLayout(graphRow, Form.takeRow(box).second, 0, 1, 8);

    auto *measuring = new QGridLayout;
    measuring->setHorizontalSpacing(12);
    for (int i = 0; i < 5; ++i) {
        for (int curve = 0; curve < 2; ++curve) {
            // The supply curve (curve 0) gets StaticText5..9 and the return curve (curve 1) gets
            // 10..14; for example i = 2, curve = 1 gives 12. Column 0 is sized for the pointed
            // text, the others for the range texts.
            const int number = 5 + 5 * curve + i;
            QLabel *label = textLabel(box, number);
            m_texts[size_t(number)] = label;
            measuring->addWidget(label, curve, i);
        }
        measuring->setColumnMinimumWidth(
                i, metrics.horizontalAdvance(i == 0 ? QStringLiteral("100,0 °C  um  00:00  ")
                                                    : QStringLiteral("Schwankung 100,0 °C  ")));
    }
    measuring->setColumnStretch(5, 1);
    grid->addLayout(measuring, Form.takeRow(box).second, 0, 1, 8);

    // Pointing shows the values at one slot; a new selection first clears the old texts, and a
    // finished one shows its statistics.
    connect(Image1, &DayCurveView::pointed, this, &TKesselForm::showPointed);
    connect(Image1, &DayCurveView::selectionStarted, this, &TKesselForm::clearMeasuring);
    connect(Image1, &DayCurveView::selectionFinished, this, &TKesselForm::showSelection);
}

QLabel *TKesselForm::staticText(int number) const
{
    // Slot 0 is never filled and numbers outside 1..16 are rejected, so a bad number throws
    // instead of returning null.
    QLabel *label = number >= 1 && number < int(m_texts.size()) ? m_texts[size_t(number)] : nullptr;
    if (!label)
        throw std::out_of_range("boiler window: no StaticText" + std::to_string(number));
    return label;
}

int TKesselForm::UnitTotal() const
{
    return BoilerUnits();
}

QString TKesselForm::UnitName(int unit) const
{
    return BoilerName(boiler(unit));
}

bool TKesselForm::LoadsRow(const VarRow &row, int unit) const
{
    // OptimisationStart and PlantFlags are the window's shared values; the
    // heating system's status is read with every load.
    const bool plantSetting = row.isGlobal() && !row.isStatus();
    // Global settings (global rows that are not status) load only when ReadsSharedValues(unit)
    // holds; boiler rows and the global heating-system status rows load on every load.
    return !plantSetting || ReadsSharedValues(unit);
}

bool TKesselForm::FieldPresent(const PageRow &row, int unit) const
{
    // Presence is decided per boiler number: sensors, valve, pump, type and controller version.
    return m_presence.allows(Form.field(QLatin1String(row.field.name)), boiler(unit));
}

void TKesselForm::BindUnit(int unit)
{
    const int k = boiler(unit);
    // The programs this boiler offers; read-back keeps the list it shows.
    QComboBox *programs = combo(QStringLiteral("ComboBox1"));
    // Outside read-back the list is replaced only when it differs, so switching between boilers of
    // the same type keeps the selection and does not clear the combo.
    if (EditMode != EditReadBack) {
        const QStringList items = BoilerPrograms(BoilerType(k));
        QStringList shown;
        for (int i = 0; i < programs->count(); ++i)
            shown << programs->itemText(i);
        if (shown != items) {
            programs->clear();
            programs->addItems(items);
        }
    }
    // "Auto" stands for a base temperature of 0 only with the limits.
    Form.companion(QStringLiteral("Edit5"))->setVisible(BoilerHasLimits(k));

    // The outside limit -30 °C shows as "Heiztemp."; typed so, it means -30.
    QLineEdit *outside = edit(QStringLiteral("Edit1"));
    // During read-back a typed "Heiztemp." is first turned back into the formatted -30 so the base
    // binding reads a number. Afterwards, a field showing exactly that formatted value displays
    // the word again.
    const QString heatingValue = FormatReal(HeatingOutsideLimit, 1);
    if (EditMode == EditReadBack && outside->text().trimmed() == HeatingOutsideWord)
        outside->setText(heatingValue);
    SettingsPage::BindUnit(unit);
    if (outside->text() == heatingValue)
        outside->setText(HeatingOutsideWord);

    // Recomputes which fields are enabled for this boiler and its program.
    ComboBox1Change();
}

void TKesselForm::ComboBox1Change()
{
    const int k = shownBoiler();
    QComboBox *programs = combo(QStringLiteral("ComboBox1"));
    // One rule input, the combo's index and text for boiler k, serves both rule sets.
    const RuleInput in = FieldRules::StateOf(Form, programs, k);
    for (QWidget *w : m_presence.fields()) {
        // The combo itself is skipped so the program can always be changed.
        if (w == programs)
            continue;
        const bool enabled = m_presence.allows(w, in) && m_program.allows(w, in);
        // Check boxes are enabled directly; edits go through EnableEdit together with their
        // companion.
        if (qobject_cast<QCheckBox *>(w))
            w->setEnabled(enabled);
        else
            EnableEdit(w, Form.companion(w->objectName()), enabled);
    }
    // The fill button is usable exactly when Edit1 is.
    button(QStringLiteral("Button1"))->setEnabled(edit(QStringLiteral("Edit1"))->isEnabled());
    EditChange();
}

void TKesselForm::ShowStatus(int unit)
{
    const int k = boiler(unit);
    // A unit not yet loaded shows empty status lines.
    const BoilerStatusLines lines = isLoaded(unit) ? BoilerStatus(k) : BoilerStatusLines{};
    m_texts[1]->setText(lines.set);
    m_texts[2]->setText(lines.supply);
    m_texts[3]->setText(lines.ret);
    m_texts[4]->setText(lines.stage);
    // 15 is the heating system and 16 the valve, as laid out in buildTemperatures.
    m_texts[15]->setText(lines.heatingSystem);
    m_texts[16]->setText(lines.valve);

    const DayCurveSet &curves = BoilerCurves(k);
    Image1->setCurves(&curves);
    // The curve style depends on which of the two sensors the boiler has.
    Image1->setCurveStyle(DayCurveStyles::Boiler(BoilerHasSupplySensor(k), BoilerHasReturnSensor(k)));
    // The graph stays hidden until curves have been loaded for this boiler.
    Image1->setVisible(curves.loaded());
    Image1->redraw();
    // Measuring texts belong to the boiler shown before, so they are cleared.
    clearMeasuring();
}

void TKesselForm::clearMeasuring()
{
    // StaticText5..14 are the measuring texts of both curves.
    for (int number = 5; number <= 14; ++number)
        m_texts[size_t(number)]->clear();
}

void TKesselForm::showPointed(int slot)
{
    const int k = shownBoiler();
    const DayCurveSet &curves = BoilerCurves(k);
    // Only sensors the boiler has fill their text: 5 for supply, 10 for return.
    if (BoilerHasSupplySensor(k))
        m_texts[5]->setText(
                DayCurveTexts::TemperatureAt(curves.value(DayCurveLayouts::BoilerSupply, slot), slot));
    if (BoilerHasReturnSensor(k))
        m_texts[10]->setText(
                DayCurveTexts::TemperatureAt(curves.value(DayCurveLayouts::BoilerReturn, slot), slot));
}

void TKesselForm::showSelection(const DayCurveView::Selection &selection)
{
    for (qsizetype i = 0; i < selection.series.size(); ++i) {
        // Supply statistics go to 6..9, any other series to 11..14, as minimum, maximum, mean and
        // last; 5 and 10 stay for the pointed value.
        const int first = selection.series[i] == DayCurveLayouts::BoilerSupply ? 6 : 11;
        const DayCurveTexts::RangeTexts texts = DayCurveTexts::TemperatureRange(selection.stats[i]);
        m_texts[size_t(first)]->setText(texts.minimum);
        m_texts[size_t(first + 1)]->setText(texts.maximum);
        m_texts[size_t(first + 2)]->setText(texts.mean);
        m_texts[size_t(first + 3)]->setText(texts.last);
    }
}

void TKesselForm::Grafik1Click()
{
    const int u = currentUnit();
    const int k = boiler(u);
    // Nothing is loaded for an invalid tab or a boiler with neither sensor.
    if (u < 0 || u >= unitCount() || (!BoilerHasSupplySensor(k) && !BoilerHasReturnSensor(k)))
        return;
    // On a failed load the window comes to the front before the link error is reported; status and
    // page state are refreshed in either case.
    if (!LoadDayCurves(BoilerCurves(k), DayCurveLayouts::Boiler(k), QStringLiteral("Grafik %1 laden").arg(UnitName(u)))) {
        Frame()->BringToFront(this);
        ReportLinkError();
    }
    ShowStatus(u);
    ShowPageState();
}

bool TKesselForm::CurveLoaded(int unit) const
{
    return BoilerCurves(boiler(unit)).loaded();
}

ControllerPage::RefreshedCurves TKesselForm::CurvesOf(int unit)
{
    const int k = boiler(unit);
    // Refreshed curves use the boiler's layout and the Refresh catch-up clock.
    return {&BoilerCurves(k), DayCurveLayouts::Boiler(k), CatchUpClock::Refresh};
}

QStringList TKesselForm::PrintTemplates() const
{
    return TemplateLines({BoilerPrintTemplate});
}
