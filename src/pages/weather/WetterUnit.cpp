/*
 * The weather station window: it builds three status groups (temperature and light each with a day
 * graph, plus wind) and an alarm group, then reads, shows, checks and prints the station's values.
 * ReadUnit and ReadStatus fill the shared WeatherStatus record through ReadWeatherStatus.
 * ShowStatus turns that record into label texts via MakeWeatherTexts and draws the graphs from the
 * shared WeatherCurves set, which is cleared when the window is built and when the controller
 * changes. The alarm fields are bound to block 0 of WeatherStatus, enabled by the presence rules.
 * Groups whose sensor is not fitted are hidden and skipped when showing and printing.
 */
#include "pages/weather/WetterUnit.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "link/LinkErrors.h"
#include "pages/DayCurveView.h"
#include "pages/FieldBinding.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "common/widgets/StatusLabel.h"
#include "pages/StatusTexts.h"
#include "pages/alarms/AlarmStopUnit.h"
#include "pages/houses/HouseData.h"
#include "pages/weather/WeatherData.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// The status texts of a group: component name and caption, in the layout's
// order (column by column).
struct StatusSpec
{
    // Object name of the label; setText and statusText later find the label by this name, so it
    // must match the names used there.
    const char *component;
    // UTF-16 so captions with umlauts stay intact; turned into a QString with QString::fromUtf16.
    const char16_t *caption;
};

// "Temperaturen": the values beside the graph in two columns, the read-outs
// of the graph under it.
const StatusSpec TemperatureTexts[] = {
    {"StaticText1", u"Temperatur"},      {"StaticText2", u"Oben"},
    {"StaticText3", u"Boden"},           {"StaticText4", u"Luftfeuchte"},
    {"StaticText5", u"Taupunkt"},        {"StaticText8", u"Temperatursumme"},
    {"StaticText10", u"Minimum"},        {"StaticText11", u"Maximum"},
    {"StaticText12", u"TMT"},            {"StaticText6", u"Erwartet"},
    {"StaticText7", u"Abweichung"},      {"StaticText9", u"Heizenergie"},
};
// Read-outs of the temperature graph: StaticText13 takes the value under the pointer, 14 to 17
// take the selection's minimum, maximum, mean and last text, in the order connectGraphs writes
// them.
const StatusSpec TemperatureReadOuts[] = {
    {"StaticText13", u"°C um 0:00"}, {"StaticText14", u"Minimum"},    {"StaticText15", u"Maximum"},
    {"StaticText16", u"Mittel"},     {"StaticText17", u"Schwankung"},
};
// "Licht".
const StatusSpec LightTexts[] = {
    {"StaticText18", u"Licht"},       {"StaticText19", u"Sonnenaufgang"}, {"StaticText20", u"Sonnenuntergang"},
    {"StaticText21", u"Tageslänge"},  {"StaticText22", u"24h-Maximum"},   {"StaticText23", u"24h_Lichtsumme"},
};
// Read-outs of the light graph: StaticText24 takes the value under the pointer, 25 to 28 the
// selection's range texts.
const StatusSpec LightReadOuts[] = {
    {"StaticText24", u"Lux um 0:00"}, {"StaticText25", u"Minimum"}, {"StaticText26", u"Maximum"},
    {"StaticText27", u"Mittel"},      {"StaticText28", u"Summe"},
};
// "Wind", in rows of three.
const StatusSpec WindTexts[] = {
    {"StaticText29", u"Windstärke"},     {"StaticText31", u"Maximum heute"},  {"StaticText33", u"Sturm Stufe"},
    {"StaticText30", u"Windrichtung"},   {"StaticText32", u"Maximum gestern"}, {"StaticText34", u"Regen"},
    {"StaticText35", u"Dachtemperatur"}, {"StaticText36", u"Frostablüftung"},
};

// The printout of each group: its status texts in this order.
const char *const TemperaturePrint[] = {"StaticText1", "StaticText2", "StaticText3", "StaticText10",
                                        "StaticText11", "StaticText12", "StaticText8", "StaticText9"};
// The print order differs from the layout order: the 24-hour values come before sunrise, sunset
// and day length.
const char *const LightPrint[] = {"StaticText18", "StaticText22", "StaticText23",
                                  "StaticText19", "StaticText20", "StaticText21"};
// Rows of three in WindTexts, so this is the first two columns, row by row, while the roof
// temperature and frost ventilation are left out.
const char *const WindPrint[] = {"StaticText29", "StaticText30", "StaticText31",
                                 "StaticText32", "StaticText33", "StaticText34"};
// Print templates rendered by Form.renderTemplate; Edit3 comes last here, unlike the write order
// of the alarm rows.
const char *const AlarmPrint[] = {
    "|NUntertemperatur|B{Edit1}",       "|NÜbertemperatur|B{Edit2}",
    "|NUntertemperatur Oben|B{Edit4}",  "|NUntertemperatur Boden|B{Edit5}",
    "|NFrost- Vorwarnung|B{Edit3}",
};

// Graph sizes in pixels, passed to setFixedSize in makeGraph; the light graph is lower than the
// temperature graph.
constexpr int TemperatureGraphHeight = 137;
constexpr int LightGraphHeight = 113;
constexpr int GraphWidth = 505;

// The temperature sum and its start of the controller-wide block, handed together to
// ResetTemperatureSum by the "Löschen" command.
const VarRow &sumRow()
{
    return HouseVariable(TemperatureSum);
}

const VarRow &sumStartRow()
{
    return HouseVariable(TemperatureSumStart);
}

} // namespace

// The alarm table places every alarm row at Place(0) and reads it from WeatherStatus, whatever the
// row, matching block 0 of the station.
TWetterForm::TWetterForm(QWidget *parent)
    : SettingsPage(View::Wetterstation, parent)
    , m_table{WeatherAlarmRows(), [](const VarRow &, int) -> std::optional<Place> { return Place(0); },
              [](const VarRow &, int) -> UnitRecord & { return WeatherStatus(); }}
{
    setObjectName(QStringLiteral("WetterForm"));
    setAccessibleName(QStringLiteral("Wetterstation"));
    // A new window has no graph yet; the curves' values stay in the record.
    WeatherCurves().forget();

    // The groups come first: the presence rules, the commands and the graph connections below look
    // up fields, labels and Image1/Image2 that exist only once these have run.
    buildStatusGroups();
    buildAlarmGroup();
    fieldLayout()->addStretch();
    // Kept for BindUnit, which asks it per alarm field whether the field is enabled.
    m_alarmPresence = FieldRules(Form, WeatherAlarmPresenceRules());
    // A change of one lower limit colours the other two.
    DependTogether({"Edit1", "Edit4", "Edit5"});
    connectCommands();
    connectGraphs();

    InitPage();
    // One station: no tabs, no heading panel.
    TabControl1->hide();
    Panel1->hide();
    // Sets each group's visibility from the fitted sensors and fixes the group heights.
    layoutBoxes();

    // F5 loads the day curves, the same as the command returned by CurveCommand.
    QAction *curves = KlimacomputerMenu()->addAction(QStringLiteral("&Grafik laden"));
    curves->setObjectName(QStringLiteral("GrafikLaden1"));
    curves->setShortcut(Qt::Key_F5);
    connect(curves, &QAction::triggered, this, &TWetterForm::GrafikLaden1Click);
}

namespace {

// The widest texts a row of read-outs can show: the value under the pointer
// and the range's texts, at the ends of the range a sensor reports.
QStringList readOutSamples(QString (*at)(double, int),
                           DayCurveTexts::RangeTexts (*range)(const CurveStats &), double low, double high)
{
    // Two ends, five texts each, ten in all: the pointer text at the last slot, then the four
    // range texts of a CurveStats built from low, high, the end value times DaySlots and DaySlots.
    QStringList samples;
    for (const double value : {low, high}) {
        samples.append(at(value, DaySlots - 1));
        const DayCurveTexts::RangeTexts texts = range({low, high, value * DaySlots, DaySlots});
        samples << texts.minimum << texts.maximum << texts.mean << texts.last;
    }
    return samples;
}

} // namespace

// The label gets the bold advance of the widest text plus both frame widths plus 12 pixels.
// Read-outs pass fixed so their width does not jump as their text changes; the others only get a
// minimum and may grow with the grid.
StatusLabel *TWetterForm::addStatus(const char *component, const QString &caption, const QString &widest, bool fixed)
{
    StatusLabel *label = Form.makeStatus(nullptr, component, caption);
    label->setBoxed();
    // As wide as the longest text it shows, in bold type.
    QFont bold = font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(widest) + 2 * label->frameWidth() + 12;
    if (fixed)
        label->setFixedWidth(width);
    else
        label->setMinimumWidth(width);
    return label;
}

StatusLabel *TWetterForm::statusText(const QString &component) const
{
    return Form.status(component);
}

void TWetterForm::buildStatusGroups()
{
    // A group of a graph: the graph with the status texts beside it in two
    // columns, the read-outs of the graph in a row under both.
    auto graphGroup = [this](const char *component, const QString &caption, DayCurveView *graph,
                             std::span<const StatusSpec> texts, const QString &widest,
                             std::span<const StatusSpec> readOuts, const QStringList &samples) {
        QGroupBox *box = Form.addGroup(fieldLayout(), component, caption, 1);
        auto *inner = new QGridLayout;
        inner->setVerticalSpacing(2);
        inner->addWidget(graph, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        auto *grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        // Half the texts, rounded up, per column; with i % perColumn as row and i / perColumn as
        // column they fill column by column: 12 temperature texts give 6 rows of 2, 6 light texts
        // 3 rows of 2.
        const int perColumn = int((texts.size() + 1) / 2);
        for (int i = 0; i < int(texts.size()); ++i) {
            const StatusSpec &spec = texts[size_t(i)];
            grid->addWidget(addStatus(spec.component, QString::fromUtf16(spec.caption), widest), i % perColumn,
                            i / perColumn);
        }
        // The stretch row below the last text keeps the texts at the top beside a taller graph.
        grid->setRowStretch(perColumn, 1);
        inner->addLayout(grid, 0, 1);
        // The read-outs change as the pointer moves over the graph: all of
        // them as wide as the widest text any of them can show.
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // Every read-out of the row gets the width of the widest sample; readOutSamples returns
        // ten texts, so there is a maximum to dereference.
        const QString widestReadOut = *std::max_element(
                samples.cbegin(), samples.cend(),
                [&fm](const QString &a, const QString &b) { return fm.horizontalAdvance(a) < fm.horizontalAdvance(b); });
        auto *readOutRow = new QHBoxLayout;
        readOutRow->setSpacing(4);
        for (const StatusSpec &spec : readOuts)
            readOutRow->addWidget(addStatus(spec.component, QString::fromUtf16(spec.caption), widestReadOut, true));
        readOutRow->addStretch();
        inner->addLayout(readOutRow, 1, 0, 1, 2);
        // The empty third column takes the spare width, so graph and texts stay at the left.
        inner->setColumnStretch(2, 1);
        static_cast<QGridLayout *>(box->layout())->addLayout(inner, 0, 0, 1, 4);
        return box;
    };

    auto makeGraph = [this](const char *name, const QString &accessibleName, int height,
                            const DayCurveStyle &style) {
        auto *graph = new DayCurveView;
        graph->setObjectName(QLatin1String(name));
        graph->setAccessibleName(accessibleName);
        graph->setFixedSize(GraphWidth, height);
        graph->setCurves(&WeatherCurves());
        graph->setCurveStyle(style);
        // A hidden graph keeps its room, the texts beside it stay in place.
        QSizePolicy policy = graph->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        graph->setSizePolicy(policy);
        // Graphs start hidden; showGraphs shows one only when its group is shown, its sensor
        // fitted and the curves loaded.
        graph->hide();
        return graph;
    };
    Image1 = makeGraph("Image1", QStringLiteral("Temperaturkurve"), TemperatureGraphHeight,
                       DayCurveStyles::WeatherTemperature());
    Image2 = makeGraph("Image2", QStringLiteral("Lichtkurve"), LightGraphHeight, DayCurveStyles::WeatherLight());

    // The widest temperature text takes 31 December in the locale's short date format, so the
    // sum's start date is measured at two-digit day and month.
    m_boxes[TemperaturenBox] =
            graphGroup("GroupBox1", QStringLiteral("Temperaturen"), Image1, TemperatureTexts,
                       QStringLiteral("Temperatursumme 9999 °C    ab %1  ")
                               .arg(QLocale().toString(QDate(2000, 12, 31), QLocale::ShortFormat)),
                       TemperatureReadOuts,
                       readOutSamples(DayCurveTexts::TemperatureAt, DayCurveTexts::TemperatureRange, -99.9, 199.9));
    // Light read-outs are measured between 0 and 99999 lux.
    m_boxes[LichtBox] = graphGroup("GroupBox2", QStringLiteral("Licht"), Image2, LightTexts,
                                   QStringLiteral("Sonnenuntergang um 00:00  "), LightReadOuts,
                                   readOutSamples(DayCurveTexts::LightAt, DayCurveTexts::LightRange, 0, 99999));

    QGroupBox *wind = Form.addGroup(fieldLayout(), "GroupBox3", QStringLiteral("Wind"), 1);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    // Row i / 3, column i % 3: the eight wind texts fill two full rows and two places of a third.
    for (int i = 0; i < int(std::size(WindTexts)); ++i)
        grid->addWidget(addStatus(WindTexts[i].component, QString::fromUtf16(WindTexts[i].caption),
                                  QStringLiteral("Maximum gestern NNO 99,9 m/s  um 00:00  ")),
                        i / 3, i % 3);
    grid->setColumnStretch(3, 1);
    static_cast<QGridLayout *>(wind->layout())->addLayout(grid, 0, 0, 1, 4);
    m_boxes[WindBox] = wind;
}

void TWetterForm::buildAlarmGroup()
{
    QGroupBox *box = Form.addGroup(fieldLayout(), "GroupBox4", QStringLiteral("Alarm"), 3);
    Form.addFields(box, WeatherAlarmRows(), WeatherAlarmGroup);
    // The bell stands in the free third place of the second row.
    QPushButton *bell = Form.addPictureButton(box, "BitBtn3", QStringLiteral("Klingel ausschalten"), "KlingelAus");
    auto *grid = static_cast<QGridLayout *>(box->layout());
    grid->removeWidget(bell);
    // The bell is taken out of the place addPictureButton gave it and put at row 1, column 8 of
    // the group's grid.
    grid->addWidget(bell, 1, 8);
    connect(bell, &QPushButton::clicked, this, [this] {
        // The alarm stop dialog is modal and lives only for the exec call.
        TAlarmStopForm dialog(this);
        dialog.exec();
    });
    m_boxes[AlarmBox] = box;
}

void TWetterForm::layoutBoxes()
{
    // The groups whose sensor is missing are hidden and take no room; the
    // others keep their heights, stacked from the top.
    m_boxes[TemperaturenBox]->setVisible(SensorFitted(OutsideTempSensor));
    m_boxes[LichtBox]->setVisible(SensorFitted(LightSensor));
    m_boxes[WindBox]->setVisible(SensorFitted(WindSpeedSensor));
    for (int b = 0; b < BoxCount; ++b) {
        QGroupBox *box = m_boxes[size_t(b)];
        // Each group gets its preset height unless its contents need more.
        box->setFixedHeight(std::max(BoxHeights[size_t(b)], box->minimumSizeHint().height()));
    }
}

bool TWetterForm::shown(Box box) const
{
    // isHidden rather than isVisible: it reflects only the explicit hide of layoutBoxes, so it
    // answers correctly also while the window itself is not on screen yet.
    return !m_boxes[size_t(box)]->isHidden();
}

void TWetterForm::connectCommands()
{
    // Each command does nothing until the station is loaded and its sensor or function is there;
    // otherwise it steps its unit with NextUnit and remakes all texts in the new unit.
    statusText(QStringLiteral("StaticText29"))->setCommand(QStringLiteral("Einheit ändern"), [this] {
        if (!SensorFitted(WindSpeedSensor) || !isLoaded(0))
            return;
        WindUnit = NextUnit(WindUnit, 3);
        showTexts();
    });
    statusText(QStringLiteral("StaticText9"))->setCommand(QStringLiteral("Einheit ändern"), [this] {
        if (!FunctionPresent[Heizung] || !isLoaded(0))
            return;
        HeatUnit = NextUnit(HeatUnit, 2);
        showTexts();
    });
    statusText(QStringLiteral("StaticText5"))->setCommand(QStringLiteral("Einheit ändern"), [this] {
        if (!SensorFitted(OutsideTempSensor) || !SensorFitted(HumiditySensor) || !isLoaded(0))
            return;
        HumidityUnit = NextUnit(HumidityUnit, 2);
        showTexts();
    });
    statusText(QStringLiteral("StaticText8"))->setCommand(QStringLiteral("Löschen"), [this] {
        if (!isLoaded(0))
            return;
        // Texts are redrawn only when ResetTemperatureSum reports that it reset the sum, dated
        // with the page's current date.
        if (ResetTemperatureSum(sumRow(), sumStartRow(), 0, WeatherStatus(), PageNow().date()))
            showTexts();
    });
}

void TWetterForm::connectGraphs()
{
    using namespace DayCurveTexts;
    // Moving over a graph puts the value of the pointed slot of that graph's curve into the first
    // read-out.
    connect(Image1, &DayCurveView::pointed, this, [this](int slot) {
        setText("StaticText13", TemperatureAt(WeatherCurves().value(DayCurveLayouts::WeatherTemperature, slot), slot));
    });
    connect(Image2, &DayCurveView::pointed, this, [this](int slot) {
        setText("StaticText24", LightAt(WeatherCurves().value(DayCurveLayouts::WeatherLight, slot), slot));
    });
    auto clearRange = [this](std::initializer_list<const char *> components) {
        for (const char *c : components)
            setText(c, QString());
    };
    // A new selection empties the four range read-outs until it is finished.
    connect(Image1, &DayCurveView::selectionStarted, this,
            [clearRange] { clearRange({"StaticText14", "StaticText15", "StaticText16", "StaticText17"}); });
    connect(Image2, &DayCurveView::selectionStarted, this,
            [clearRange] { clearRange({"StaticText25", "StaticText26", "StaticText27", "StaticText28"}); });
    connect(Image1, &DayCurveView::selectionFinished, this, [this](const DayCurveView::Selection &selection) {
        // Only the first statistics record of the selection is shown; value(0) returns a default
        // record if there is none.
        const RangeTexts texts = TemperatureRange(selection.stats.value(0));
        setText("StaticText14", texts.minimum);
        setText("StaticText15", texts.maximum);
        setText("StaticText16", texts.mean);
        setText("StaticText17", texts.last);
    });
    connect(Image2, &DayCurveView::selectionFinished, this, [this](const DayCurveView::Selection &selection) {
        const RangeTexts texts = LightRange(selection.stats.value(0));
        setText("StaticText25", texts.minimum);
        setText("StaticText26", texts.maximum);
        setText("StaticText27", texts.mean);
        setText("StaticText28", texts.last);
    });
}

void TWetterForm::setText(const char *component, const QString &text)
{
    // Looks the label up by name on each call; a name without a status label in the form has no
    // label to set.
    statusText(QLatin1String(component))->setStatus(text);
}

// ---- Loading, refreshing, transferring ---------------------------------------

int TWetterForm::LoadSteps(int)
{
    return WeatherLoadSteps();
}

void TWetterForm::ReadUnit(int)
{
    // The full read, areas and alarm limits included.
    ReadWeatherStatus(RowFilter::All);
}

void TWetterForm::ReadStatus(int)
{
    // The refresh: status values only.
    ReadWeatherStatus(RowFilter::StatusOnly);
}

int TWetterForm::TransferSteps(int)
{
    return WeatherTransferSteps;
}

void TWetterForm::BindUnit(int)
{
    // ItemPresent is set from the presence rules before each BindField so that call sees whether
    // its field is enabled.
    for (const PageRow &row : WeatherAlarmRows()) {
        const QString name = QLatin1String(row.field.name);
        ItemPresent = m_alarmPresence.allows(Form.field(name), 0);
        BindField(row, WeatherStatus(), Form.field(name), Form.companion(name));
    }
    // Reset afterwards so the flag does not keep the last alarm field's answer.
    ItemPresent = true;
}

bool TWetterForm::CheckPlausibility(int)
{
    // Each lower limit at least 5 °C below the upper one; a disabled field
    // (no sensor) is never marked.
    const UnitRecord &r = WeatherStatus();
    // All three lower limits are compared with the one upper limit in Edit2.
    const double over = r.at(AlarmOverTemperature);
    const struct
    {
        int entry;
        const char *field;
    } lowerLimits[] = {{AlarmUnderTemperature, "Edit1"}, {AlarmUnderTop, "Edit4"}, {AlarmUnderFloor, "Edit5"}};
    for (const auto &limit : lowerLimits) {
        // A failing pair marks both fields, but the method returns true in every case, so a mark
        // does not change its result.
        if (!LimitsPlausible(r.at(limit.entry), over))
            MarkPairError(Form.field(QLatin1String(limit.field)), Form.field(QStringLiteral("Edit2")));
    }
    return true;
}

void TWetterForm::ShowUnit(int unit)
{
    // The status texts and graphs of a loaded unit are left to the base class.
    SettingsPage::ShowUnit(unit);
    // The status texts are emptied and the graphs drawn also before a load.
    if (!isLoaded(unit))
        ShowStatus(unit);
}

void TWetterForm::ShowStatus(int)
{
    showTexts();
    showGraphs();
}

ControllerPage::RefreshedCurves TWetterForm::CurvesOf(int)
{
    // Weather curves are refreshed with the weather layout and CatchUpClock::ReadAgain.
    return {&WeatherCurves(), DayCurveLayouts::Weather(), CatchUpClock::ReadAgain};
}

std::function<void()> TWetterForm::CurveCommand()
{
    return [this] { GrafikLaden1Click(); };
}

void TWetterForm::ControllerChanged()
{
    // The curves came from the controller before, like everything else.
    WeatherCurves().forget();
    // Cleared before the base class runs, so nothing it shows can draw the old controller's
    // curves.
    SettingsPage::ControllerChanged();
}

void TWetterForm::GrafikLaden1Click()
{
    // Without an outside temperature or light sensor there is no graph to load.
    if (!SensorFitted(OutsideTempSensor) && !SensorFitted(LightSensor))
        return;
    const bool ok = LoadDayCurves(WeatherCurves(), DayCurveLayouts::Weather(), QStringLiteral("Grafik Wetterstation laden"));
    if (!ok) {
        // On a failed load the window comes to the front before the link error is reported.
        Frame()->BringToFront(this);
        ReportLinkError();
    }
    // Shown whether or not the load succeeded, so texts and graphs match what the curve set now
    // holds.
    ShowStatus(0);
    ShowPageState();
}

// ---- Showing -----------------------------------------------------------------

void TWetterForm::showTexts()
{
    // With nothing loaded every text is empty, so this also clears the labels; hidden groups are
    // skipped.
    const WeatherTexts t = MakeWeatherTexts(isLoaded(0));
    if (shown(TemperaturenBox)) {
        setText("StaticText1", t.temperature);
        setText("StaticText2", t.top);
        setText("StaticText3", t.floor);
        setText("StaticText4", t.humidity);
        setText("StaticText5", t.humidityQuantity);
        setText("StaticText6", t.expected);
        setText("StaticText7", t.deviation);
        setText("StaticText8", t.temperatureSum);
        setText("StaticText9", t.heatEnergy);
    }
    if (shown(LichtBox)) {
        setText("StaticText18", t.light);
        setText("StaticText19", t.sunrise);
        setText("StaticText20", t.sunset);
        setText("StaticText21", t.dayLength);
    }
    if (shown(WindBox)) {
        setText("StaticText29", t.windSpeed);
        setText("StaticText30", t.windDirection);
        setText("StaticText31", t.maximumToday);
        setText("StaticText32", t.maximumYesterday);
        setText("StaticText33", t.stormLevel);
        setText("StaticText34", t.rain);
        setText("StaticText35", t.roofTemperature);
        setText("StaticText36", t.frostVentilation);
    }
}

void TWetterForm::showGraphs()
{
    using namespace DayCurveTexts;
    const DayCurveSet &curves = WeatherCurves();

    // The graphs need no status load, only their own.
    const bool temperature = shown(TemperaturenBox) && SensorFitted(OutsideTempSensor) && curves.loaded();
    if (temperature) {
        // The day minimum and maximum are taken from the start slots the graph's style gives.
        const DayTexts day = TemperatureDay(curves.dayStats({DayCurveLayouts::WeatherTemperature},
                                                            Image1->curveStyle().dayMinimumStart,
                                                            Image1->curveStyle().dayMaximumStart));
        setText("StaticText10", day.minimum);
        setText("StaticText11", day.maximum);
        setText("StaticText12", day.mean);
        Image1->redraw();
    } else {
        for (const char *c : {"StaticText10", "StaticText11", "StaticText12"})
            setText(c, QString());
    }
    Image1->setVisible(temperature);

    const bool light = shown(LichtBox) && SensorFitted(LightSensor) && curves.loaded();
    if (light) {
        const LightDayTexts day = LightDay(curves.dayStats({DayCurveLayouts::WeatherLight},
                                                           Image2->curveStyle().dayMinimumStart,
                                                           Image2->curveStyle().dayMaximumStart));
        setText("StaticText22", day.maximum);
        setText("StaticText23", day.sum);
        Image2->redraw();
    } else {
        for (const char *c : {"StaticText22", "StaticText23"})
            setText(c, QString());
    }
    Image2->setVisible(light);

    // The read-outs start empty, with no selection (redraw() forgot it).
    if (shown(TemperaturenBox)) {
        for (const StatusSpec &spec : TemperatureReadOuts)
            setText(spec.component, QString());
    }
    if (shown(LichtBox)) {
        for (const StatusSpec &spec : LightReadOuts)
            setText(spec.component, QString());
    }
}

// ---- Printing ------------------------------------------------------------------

QStringList TWetterForm::PrintLines() const
{
    QStringList lines;
    // A hidden group prints nothing; each printed line is the label's current text, so the
    // printout shows what the window shows.
    auto group = [&](Box box, const QString &caption, std::span<const char *const> texts) {
        if (!shown(box))
            return;
        lines << QStringLiteral("-") << QStringLiteral("|B") + caption;
        for (const char *component : texts)
            lines << QStringLiteral("|N") + statusText(QLatin1String(component))->status();
    };
    group(TemperaturenBox, QStringLiteral("Temperaturen"), TemperaturePrint);
    group(LichtBox, QStringLiteral("Licht"), LightPrint);
    group(WindBox, QStringLiteral("Wind"), WindPrint);
    // The alarm group is printed in every case, from the rendered templates.
    lines << QStringLiteral("-") << QStringLiteral("|BAlarm");
    for (const QString &line : PrintTemplates())
        lines << Form.renderTemplate(line);
    return lines;
}

QStringList TWetterForm::PrintTemplates() const
{
    // The alarm templates are the only print templates of this window.
    return TemplateLines({AlarmPrint});
}
