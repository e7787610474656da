/*
 * Gathers the current measurements of the weather station or of one house and turns them into the
 * text lines of the information window. ShowInformation picks the subject, which g_subject keeps
 * between calls. showStation or showHouse then opens a transfer, runs ReadStationInfo or
 * ReadHouseInfo while the link holds, closes the transfer, and only then fills Memo1 from
 * StationInfoLines or HouseInfoLines. Station values land in the shared WeatherStatus record and
 * house status values in the house records, while house settings go to g_settingsSeen so that the
 * house record is not overwritten. The line builders only read those records and never use the
 * link.
 */
#include "pages/weather/TemperaturUnit2.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/WetterFormeln.h"
#include "common/widgets/ToolIcons.h"
#include "common/widgets/WindowSetup.h"
#include "link/CommUnit.h"
#include "link/TransferLog.h"
#include "pages/HouseLinks.h"
#include "pages/Records.h"
#include "pages/StatusTexts.h"
#include "pages/houses/HouseData.h"
#include "pages/weather/WeatherData.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <array>
#include <vector>

namespace {

// The subject of the last interactive call, which a refresh reuses. It starts at 0, so a refresh
// before any tile click shows the station.
int g_subject = 0;

// The ventilation's set point: shown only here, a status value of the
// ventilation's block.
const VarRow VentilationSetPoint = vars::Linked(vars::Marked(vars::Tenths(VentSetpoint), Status), Lueftung);

// Looks up a house-table row, except that the ventilation set point resolves to the status row
// above. Because that row is a status row, recordOf sends it to the house record rather than to
// g_settingsSeen.
const VarRow &TemperatureRow(int entry)
{
    return entry == VentilationSetPoint.entry ? VentilationSetPoint : HouseVariable(entry);
}

// ---- The station --------------------------------------------------------------

struct StationGroup
{
    // The sensor whose channel must be fitted for the rows below to be read; the rows of an
    // unfitted sensor are not read and keep what the record already holds.
    SensorChannel sensor;
    std::vector<VarRow> rows;
};

// The station's readable rows, grouped by sensor in read order. The wind speed sensor has two
// groups, so its maxima and the storm levels are read after the wind direction. Storm level 1
// comes from the house table, while levels 2 to 4 are station rows.
const std::vector<StationGroup> &stationGroups()
{
    static const std::vector<StationGroup> groups = {
        {OutsideTempSensor, {TemperatureRow(OutsideTemperature), TemperatureRow(OutsideSensorDefect)}},
        {TopTempSensor, {TemperatureRow(TopTemperature), TemperatureRow(TopSensorDefect)}},
        {FloorTempSensor, {TemperatureRow(FloorTemperature), TemperatureRow(FloorSensorDefect)}},
        {HumiditySensor, {TemperatureRow(OutsideHumidity)}},
        {LightSensor, {WeatherVariable(LightLevel), WeatherVariable(LightSensorDefect), WeatherVariable(Sunrise), WeatherVariable(Sunset)}},
        {WindSpeedSensor, {WeatherVariable(WindSpeed)}},
        {WindDirectionSensor, {WeatherVariable(WindDirection)}},
        {WindSpeedSensor,
         {WeatherVariable(WindMaxToday, WindMaxDirection), WeatherVariable(WindMaxToday, WindMaxSpeed),
          WeatherVariable(WindMaxToday, WindMaxTime), WeatherVariable(WindMaxYesterday, WindMaxDirection),
          WeatherVariable(WindMaxYesterday, WindMaxSpeed), WeatherVariable(WindMaxYesterday, WindMaxTime),
          TemperatureRow(StormLevel1Active), WeatherVariable(StormLevel2Active), WeatherVariable(StormLevel3Active), WeatherVariable(StormLevel4Active)}},
        {RainSensor, {TemperatureRow(RainActive)}},
    };
    return groups;
}

// Joins a label, the value formatted with one decimal and a unit, which is degrees Celsius by
// default.
QString oneDecimal(QStringView before, double value, QStringView after = u" °C")
{
    return before.toString() + FormatReal(value, 1) + after.toString();
}

// ---- A house ------------------------------------------------------------------

// One group of a house: read from the house's own block when its
// HouseMatrix row is set (sensorRow), else from the block its function's
// link gives.
struct InfoGroup
{
    int sensorRow; // -1: by the function's link
    int function;
    std::vector<int> entries;
};

// Every house value the window may show, grouped by where it lives. The first three groups use
// NoLink because their block is the house itself. HouseModeLetter appears in both heating groups,
// so a house with both circuits reads it from each linked block.
const std::vector<InfoGroup> &infoGroups()
{
    static const std::vector<InfoGroup> groups = {
        {RoomSensorRow, NoLink, {RoomTemperature, RoomSensorDefect}},
        {TopSensorRow, NoLink, {TopTemperature, TopSensorDefect}},
        {FloorSensorRow, NoLink, {FloorTemperature, FloorSensorDefect}},
        {-1, Luftfeuchteregelung, {RelativeHumidity}},
        {-1, Heizung, {HeatingSetpoint, HouseModeLetter, HeatingFlow, HeatingReturn, HeatingFlowDefect, HeatingReturnDefect, HeatingMixerPosition, HeatingMixerRunTime}},
        {-1, Oberheizung, {TopHeatingSetpoint, HouseModeLetter, TopHeatingFlow, TopHeatingReturn, TopHeatingFlowDefect, TopHeatingReturnDefect, TopHeatingMixerPosition, TopHeatingMixerRunTime}},
        {-1, Bodenheizung, {FloorHeatingTemperature, FloorHeatingFlow, FloorHeatingReturn, FloorHeatingFlowDefect, FloorHeatingReturnDefect, FloorHeatingMixerPosition, FloorHeatingMixerRunTime}},
        {-1, Lueftung, {VentSetpoint, VentPosition1, VentPosition2, VentRunTime1, VentRunTime2}},
        {-1, Seitenlueftung, {SideVentTemperature, SideVentPosition, SideVentRunTime}},
        {-1, Energieschirm, {ScreenPosition, ScreenRunTime}},
        {-1, Zusatzschirm, {Screen2Position, Screen2RunTime}},
        {-1, Belichtung, {LampState}},
        {-1, Verdunklung, {DarkeningPosition, DarkeningRunTime}},
    };
    return groups;
}

// Block 0 means the group is skipped: either the house lacks the sensor row, or FunctionBlock
// gives no linked block for the function. For example, a house whose top sensor row is unset
// yields 0 for the top group.
int groupBlock(const InfoGroup &group, int house)
{
    if (group.sensorRow >= 0)
        return HouseHas(group.sensorRow, house) ? house : 0;
    return FunctionBlock(group.function, house);
}

// Settings the window shows, as it last read them, apart from the house
// record (which may hold the house window's unsaved edits).
std::array<UnitRecord, 5> g_settingsSeen;
// Hands the array to RegisterRecords during static initialisation; the constant exists only so
// that this call happens.
[[maybe_unused]] const bool g_settingsKept = RegisterRecords(g_settingsSeen);

// Status rows and once-read rows go to the shared house record, and any other row goes to
// g_settingsSeen. Its at() throws for a block outside 0 to 4.
UnitRecord &recordOf(const VarRow &row, int block)
{
    return row.isStatus() || row.isOnce() ? HouseRecord(block) : g_settingsSeen.at(size_t(block));
}

// Reads an entry from the same record that ReadHouseInfo filled for it, so the lines show exactly
// what was read.
double value(int entry, int block)
{
    const VarRow &row = TemperatureRow(entry);
    return recordOf(row, block)[row];
}

int percent(double a, double b)
{
    return Percent(int(a), int(b));
}

QString percentText(QStringView before, int value, QStringView after = u" %")
{
    return before.toString() + QString::number(value) + after.toString();
}

} // namespace

int InformationSubject()
{
    return g_subject;
}

// Reads each group whose sensor is fitted into WeatherStatus at block 0; it must run inside an
// open transfer.
void ReadStationInfo()
{
    for (const StationGroup &group : stationGroups()) {
        if (SensorFitted(group.sensor))
            ReadRows(group.rows, 0, WeatherStatus());
    }
}

// Builds the lines only from WeatherStatus, so it shows what the last ReadStationInfo left there.
// Each sensor's lines appear only when its channel is fitted, and a nonzero defect flag replaces a
// temperature or light value with a fault line. Dew point and saturation deficit are computed from
// the outside humidity and the outside temperature.
QStringList StationInfoLines()
{
    const UnitRecord &r = WeatherStatus();
    const double t = r.at(OutsideTemperature);
    const double rh = r.at(OutsideHumidity);
    QStringList lines;
    if (SensorFitted(OutsideTempSensor))
        lines << (r.at(OutsideSensorDefect) != 0 ? QStringLiteral("Temperaturfühler defekt") : oneDecimal(u"Temperatur ", t));
    if (SensorFitted(TopTempSensor))
        lines << (r.at(TopSensorDefect) != 0 ? QStringLiteral("Temperaturfühler Oben defekt")
                                 : oneDecimal(u"Temperatur Oben ", r.at(TopTemperature)));
    if (SensorFitted(FloorTempSensor))
        lines << (r.at(FloorSensorDefect) != 0 ? QStringLiteral("Temperaturfühler Boden defekt")
                                 : oneDecimal(u"Temperatur Boden ", r.at(FloorTemperature)));
    if (SensorFitted(HumiditySensor)) {
        lines << QStringLiteral("Luftfeuchte %1 %").arg(FormatReal(rh, 0));
        lines << oneDecimal(u"Taupunkt ", DewPoint(rh, t));
        lines << oneDecimal(u"Sättigungddefizit ", SaturationDeficit(rh, t), u" g/m³");
    }
    if (SensorFitted(LightSensor)) {
        lines << (r.at(LightSensorDefect) != 0 ? QStringLiteral("Lichtfühler defekt")
                                 : QStringLiteral("Licht %1 Lux").arg(FormatReal(r.at(LightLevel), 0)));
        lines << QStringLiteral("Sonnenaufgang um ") + TimeOfDayText(r.at(Sunrise));
        lines << QStringLiteral("Sonnenuntergang um ") + TimeOfDayText(r.at(Sunset));
        // The day length line is left out when DayLengthText returns an empty string.
        const QString length = DayLengthText(r.at(Sunrise), r.at(Sunset));
        if (!length.isEmpty())
            lines << QStringLiteral("Tageslänge %1 h").arg(length);
    }
    if (SensorFitted(WindSpeedSensor))
        lines << QStringLiteral("Wind ") + WindSpeedText(r.at(WindSpeed));
    if (SensorFitted(WindDirectionSensor))
        lines << QStringLiteral("Windrichtung ") + DirectionName(int(r.at(WindDirection)));
    if (SensorFitted(WindSpeedSensor)) {
        // The maxima name their direction also without a direction sensor.
        lines << WindMaximumText(QStringLiteral("Maximum heute"), WindMaxToday,
                                 DirectionName(int(r.at(WindMaxToday, WindMaxDirection))));
        lines << WindMaximumText(QStringLiteral("Maximum gestern"), WindMaxYesterday,
                                 DirectionName(int(r.at(WindMaxYesterday, WindMaxDirection))));
        const QString storm = StormLevelText();
        if (!storm.isEmpty())
            lines << storm;
    }
    // Rain adds a line only while it is active, so no line means either no rain or no rain sensor.
    if (SensorFitted(RainSensor) && r.at(RainActive) != 0)
        lines << QStringLiteral("Regen");
    return lines;
}

// For each group with a nonzero block, reads its entries into the record that recordOf chooses.
// The isOnce check skips rows whose record already holds a nonzero value, so later refreshes do
// not read them again.
void ReadHouseInfo(int house)
{
    for (const InfoGroup &group : infoGroups()) {
        const int block = groupBlock(group, house);
        if (block == 0)
            continue;
        for (int entry : group.entries) {
            const VarRow &row = TemperatureRow(entry);
            UnitRecord &record = recordOf(row, block);
            if (row.isOnce() && record[row] != 0)
                continue;
            ReadRow(row, block, record);
        }
    }
}

// Reads the house's own block h for its sensors and the linked block p of each function for
// everything else. All values go through value(), which picks the same record ReadHouseInfo wrote
// to.
QStringList HouseInfoLines(int h)
{
    QStringList lines;
    // Adds a sensor line only when the house has that HouseMatrix row; a nonzero fault entry
    // replaces the temperature with the fault text.
    auto sensorLine = [&](int row, int faultEntry, int valueEntry, const QString &fault, QStringView label) {
        if (HouseHas(row, h))
            lines << (value(faultEntry, h) != 0 ? fault : oneDecimal(label, value(valueEntry, h)));
    };
    sensorLine(RoomSensorRow, RoomSensorDefect, RoomTemperature, QStringLiteral("Temperaturfühler defekt"), u"Temperatur ");
    sensorLine(TopSensorRow, TopSensorDefect, TopTemperature, QStringLiteral("Temperaturfühler Oben defekt"), u"Temperatur Oben ");
    sensorLine(FloorSensorRow, FloorSensorDefect, FloorTemperature, QStringLiteral("Temperaturfühler Boden defekt"), u"Temperatur Boden ");

    // The dew point combines the humidity from the humidity control's linked block with the room
    // temperature of the house itself.
    if (const int own = FunctionBlock(Luftfeuchteregelung, h)) {
        const double rh = value(RelativeHumidity, own);
        lines << QStringLiteral("Luftfeuchte %1 %  ").arg(FormatReal(rh, 0));
        lines << oneDecimal(u"Taupunkt ", DewPoint(rh, value(RoomTemperature, h)), u" °C  ");
    }

    // A heating circuit: set point (with the state letter's name), flow and
    // return where the linked house has their sensors, the mixer.
    struct Circuit
    {
        int function;
        const char16_t *name;
        int setPoint;
        bool withState;
        int flowRow, flowFault, flow;
        int returnRow, returnFault, returnValue;
        int position, runTime;
    };
    const Circuit circuits[] = {
        {Heizung, u"Heizung", HeatingSetpoint, true, HeatingFlowSensorRow, HeatingFlowDefect, HeatingFlow, HeatingReturnSensorRow, HeatingReturnDefect, HeatingReturn, HeatingMixerPosition, HeatingMixerRunTime},
        {Oberheizung, u"Oberheizung", TopHeatingSetpoint, true, TopHeatingFlowSensorRow, TopHeatingFlowDefect, TopHeatingFlow, TopHeatingReturnSensorRow, TopHeatingReturnDefect,
         TopHeatingReturn, TopHeatingMixerPosition, TopHeatingMixerRunTime},
        {Bodenheizung, u"Bodenheizung", FloorHeatingTemperature, false, FloorHeatingFlowSensorRow, FloorHeatingFlowDefect, FloorHeatingFlow,
         FloorHeatingReturnSensorRow, FloorHeatingReturnDefect, FloorHeatingReturn, FloorHeatingMixerPosition, FloorHeatingMixerRunTime},
    };
    // Circuits without a linked block are skipped. HouseHas is checked on p rather than on h, so a
    // circuit linked to another house shows that house's flow and return sensors.
    for (const Circuit &c : circuits) {
        const int p = FunctionBlock(c.function, h);
        if (p == 0)
            continue;
        const QString name = QString::fromUtf16(c.name);
        QString setPoint = QStringLiteral("Solltemperatur %1 %2 °C").arg(name, FormatReal(value(c.setPoint, p), 1));
        // Only Heizung and Oberheizung set withState, so the floor heating's line carries no mode
        // name.
        if (c.withState)
            setPoint += QStringLiteral("  ") + ModeName(int(value(HouseModeLetter, p)));
        lines << setPoint;
        if (HouseHas(c.flowRow, p))
            lines << (value(c.flowFault, p) != 0
                              ? QStringLiteral("Vorlauffühler %1 defekt").arg(name)
                              : QStringLiteral("Vorlauf %1 %2 °C").arg(name, FormatReal(value(c.flow, p), 1)));
        if (HouseHas(c.returnRow, p))
            lines << (value(c.returnFault, p) != 0
                              ? QStringLiteral("Rücklauffühler %1 defekt").arg(name)
                              : QStringLiteral("Rücklauf %1 %2 °C").arg(name, FormatReal(value(c.returnValue, p), 1)));
        // The mixer line is added for every linked circuit without any sensor check.
        lines << QStringLiteral("Mischer %1 %2 %  ").arg(name).arg(percent(value(c.position, p), value(c.runTime, p)));
    }

    if (const int p = FunctionBlock(Lueftung, h)) {
        // The orientation gives the side name of vent 1, and vent 2 is labelled with the opposite
        // side.
        const int orientation = VentOrientationOf(p);
        lines << oneDecimal(u"Solltemperatur Lüftung ", value(VentSetpoint, p));
        lines << QStringLiteral("Lüftung %1  %2 %").arg(VentSideName(orientation)).arg(percent(value(VentPosition1, p), value(VentRunTime1, p)));
        lines << QStringLiteral("Lüftung %1  %2 %")
                         .arg(OppositeVentSideName(orientation))
                         .arg(percent(value(VentPosition2, p), value(VentRunTime2, p)));
    }
    if (const int p = FunctionBlock(Seitenlueftung, h)) {
        lines << oneDecimal(u"Solltemperatur Seitenlüftung ", value(SideVentTemperature, p));
        lines << percentText(u"Seitenlüftung ", percent(value(SideVentPosition, p), value(SideVentRunTime, p)));
    }
    // Screens and darkening: the position counts from fully closed.
    const struct
    {
        int function;
        const char16_t *name;
        int runTime, position;
    } closings[] = {
        {Energieschirm, u"Energieschirm ", ScreenRunTime, ScreenPosition},
        {Zusatzschirm, u"Zusatzschirm ", Screen2RunTime, Screen2Position},
    };
    // Example: a run time of 120 and a position of 30 give Percent(90, 120).
    for (const auto &c : closings) {
        if (const int p = FunctionBlock(c.function, h))
            lines << percentText(c.name, percent(value(c.runTime, p) - value(c.position, p), value(c.runTime, p)));
    }
    if (const int p = FunctionBlock(Belichtung, h)) {
        static const char16_t *const states[] = {u"Belichtung aus", u"Belichtung Assimilation",
                                                 u"Belichtung Fotoperiodisch", u"Belichtung ein"};
        // The lamp state is masked to its low two bits, so any value indexes one of the four
        // texts: 5 becomes 1, which is Assimilation.
        lines << QString::fromUtf16(states[int(value(LampState, p)) & 3]);
    }
    if (const int p = FunctionBlock(Verdunklung, h))
        lines << percentText(u"Verdunklung ", percent(value(DarkeningRunTime, p) - value(DarkeningPosition, p), value(DarkeningRunTime, p)));
    return lines;
}

// ---- The window -----------------------------------------------------------------

TTemperaturForm2::TTemperaturForm2(QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    SetUpWindow(this, "TemperaturForm2", QStringLiteral("Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    TransferLog(QStringLiteral("Formular \"Hausinformationen\" erzeugen"), true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("Titel"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont title = font();
    title.setPointSize(14);
    title.setBold(true);
    Label1->setFont(title);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("Informationen"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    BitBtn1 = PictureButton(this, "BitBtn1", QStringLiteral("&Schließen"), "Tuer", QStringLiteral("Schließen"));
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    // This is only the initial size; showEvent centres the window on its first show.
    resize(400, 540);
}

void TTemperaturForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centring happens only once, so later shows keep the window wherever it was moved.
    if (m_placed)
        return;
    m_placed = true;
    // Centred on the screen, the first time it shows.
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool TTemperaturForm2::event(QEvent *event)
{
    // The callback runs before the base handler, and only when it is set.
    if (event->type() == QEvent::WindowActivate && onActivated)
        onActivated();
    return QWidget::event(event);
}

bool TTemperaturForm2::ShowInformation(int subject, bool interactive)
{
    if (interactive) {
        TransferLog(QStringLiteral("Haus-Informationen laden"), true);
        show();
        raise();
        activateWindow();
        g_subject = subject;
    }
    bool ok = true;
    // A subject outside 0 to HouseUnits() loads nothing and still returns true, leaving Memo1 as
    // it was.
    if (g_subject == 0)
        ok = showStation(interactive);
    else if (g_subject >= 1 && g_subject <= HouseUnits())
        ok = showHouse(g_subject, interactive);
    if (interactive) {
        // The load's transfer gives the activation back to the window that
        // had it when the transfer began - the main window, where the window
        // manager has not yet activated this one: in front again.
        raise();
        activateWindow();
    }
    return ok;
}

bool TTemperaturForm2::showStation(bool interactive)
{
    Label1->setText(QStringLiteral("Wetterstation"));
    Memo1->clear();
    // A non-interactive refresh announces no steps and no text. EndTransfer is called whether or
    // not the link failed, and the lines are set only after a successful read, so on failure Memo1
    // stays cleared.
    BeginTransfer(ControllerAddress, interactive ? StationInfoSteps : 0,
                  interactive ? QStringLiteral("Informationen Wetterstation laden...") : QString());
    if (!LinkFailed())
        ReadStationInfo();
    EndTransfer();
    if (LinkFailed())
        return false;
    Memo1->setPlainText(StationInfoLines().join(u'\n'));
    return true;
}

bool TTemperaturForm2::showHouse(int house, bool interactive)
{
    // The title is set before loading, so a failed load leaves the house name above an empty list.
    const QString name = ControllerConfig.UnitName(house);
    Label1->setText(name);
    Memo1->clear();
    BeginTransfer(ControllerAddress, interactive ? HouseInfoSteps : 0,
                  interactive ? QStringLiteral("Informationen %1 laden...").arg(name) : QString());
    if (!LinkFailed())
        ReadHouseInfo(house);
    EndTransfer();
    if (LinkFailed())
        return false;
    Memo1->setPlainText(HouseInfoLines(house).join(u'\n'));
    return true;
}
