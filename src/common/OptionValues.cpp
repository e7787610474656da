/*
 * Copies the program's global options into an OptionValues set and back, so a whole set can be
 * held, compared and tidied without touching the globals until applyToGlobals stores it.
 * fromGlobals and applyToGlobals mirror each other field for field, and defaults borrows
 * ResetOptions between them, then restores the previous state. Numbers typed as text become option
 * values here. ParseOptionNumber clamps them or falls back, while the controller number and the
 * baud rate go through the Check functions, which refuse instead of adjusting. PortChoices merges
 * the classic COM names with the ports the system reports.
 */
#include "common/OptionValues.h"

#include "common/EditUnit.h"
#include "common/Options.h"

#include <algorithm>
#include <limits>

OptionValues OptionValues::fromGlobals()
{
    OptionValues v;
    v.demoOperation = DemoOperation;
    v.portName = PortName;
    v.baudRate = BaudRate;
    v.controllerAddress = ControllerAddress;
    v.lineWatch = LineWatch;

    v.autoLoad = AutoLoad;
    v.autoLoadCurve = AutoLoadCurve;
    v.autoTransfer = AutoTransfer;
    v.autoRefresh = AutoRefresh;
    v.refreshMinutes = RefreshMinutes;
    v.idleTransfer = IdleTransfer;
    v.idleMinutes = IdleMinutes;

    v.markChanged = MarkChanged;
    v.markDependent = MarkDependent;
    v.markErrors = MarkErrors;
    v.normalColor = NormalColor;
    v.changedColor = ChangedColor;
    v.dependentColor = DependentColor;
    v.errorColor = ErrorColor;

    v.boldFont = BoldFont;
    v.sectionMarking = SectionMarking;
    v.sectionMarkColor = SectionMarkColor;
    v.graphGrid = GraphGrid;

    v.keepDays = KeepDays;
    v.longTermRecording = LongTermRecording;
    v.historyServer = HistoryServer;
    v.historyPort = HistoryPort;
    v.historyDatabase = HistoryDatabase;
    v.historyUser = HistoryUser;
    v.historyCollectHours = HistoryCollectHours;
    v.alarmWatchMinutes = AlarmWatchMinutes;

    v.smsActive = SmsActive;
    v.smsDelay = SmsDelay;
    v.smsOwnNumber = SmsOwnNumber;
    v.smsIntro = SmsIntro;
    v.smsTargets = SmsTargets;
    v.smsServices = SmsServices;
    v.smsProgram = SmsProgram;
    return v;
}

OptionValues OptionValues::defaults()
{
    // ResetOptions() is the one place that knows the defaults; borrow it and
    // put the options back afterwards.
    const OptionValues current = fromGlobals();
    // HeatUnit is no field of OptionValues, so applyToGlobals cannot put it back; it is saved by
    // hand before ResetOptions sets it to 0.
    const int heatUnit = HeatUnit;
    ResetOptions();
    const OptionValues result = fromGlobals();
    current.applyToGlobals();
    // applyToGlobals stores AutoLoadCurve only together with AutoLoad, so a saved state of
    // AutoLoad off with AutoLoadCurve on would come back as off; writing the saved flag directly
    // keeps it.
    AutoLoadCurve = current.autoLoadCurve; // exactly as it was
    HeatUnit = heatUnit;
    return result;
}

void OptionValues::applyToGlobals() const
{
    DemoOperation = demoOperation;
    PortName = portName;
    BaudRate = baudRate;
    ControllerAddress = controllerAddress;
    LineWatch = lineWatch;

    AutoLoad = autoLoad;
    AutoLoadCurve = autoLoad && autoLoadCurve;
    AutoTransfer = autoTransfer;
    AutoRefresh = autoRefresh;
    RefreshMinutes = refreshMinutes;
    IdleTransfer = idleTransfer;
    IdleMinutes = idleMinutes;

    MarkChanged = markChanged;
    MarkDependent = markDependent;
    MarkErrors = markErrors;
    NormalColor = normalColor;
    ChangedColor = changedColor;
    DependentColor = dependentColor;
    ErrorColor = errorColor;

    BoldFont = boldFont;
    SectionMarking = sectionMarking;
    SectionMarkColor = sectionMarkColor;
    GraphGrid = graphGrid;

    KeepDays = keepDays;
    LongTermRecording = longTermRecording;
    HistoryServer = historyServer;
    HistoryPort = historyPort;
    HistoryDatabase = historyDatabase;
    HistoryUser = historyUser;
    HistoryCollectHours = historyCollectHours;
    AlarmWatchMinutes = alarmWatchMinutes;

    SmsActive = smsActive;
    SmsDelay = smsDelay;
    SmsOwnNumber = smsOwnNumber;
    SmsIntro = smsIntro;
    SmsTargets = smsTargets;
    SmsServices = smsServices;
    SmsProgram = smsProgram;
}

OptionValues OptionValues::withinLimits() const
{
    OptionValues v = *this;
    v.portName = v.portName.trimmed();
    // A name of blanks only is empty after trimming, so "  " is replaced by "COM1", the first
    // standard name.
    if (v.portName.isEmpty())
        v.portName = StandardPortNames().first();
    // With the range 1 … 1440, 0 becomes 1, 5000 becomes 1440 and 30 stays 30. Colours, flags and
    // SMS texts pass through unchanged.
    v.refreshMinutes = OptionLimits::RefreshMinutes.clamp(v.refreshMinutes);
    v.idleMinutes = OptionLimits::IdleMinutes.clamp(v.idleMinutes);
    v.keepDays = OptionLimits::KeepDays.clamp(v.keepDays);
    v.historyServer = v.historyServer.trimmed();
    v.historyPort = OptionLimits::HistoryPort.clamp(v.historyPort);
    v.historyDatabase = v.historyDatabase.trimmed();
    v.historyUser = v.historyUser.trimmed();
    v.historyCollectHours = OptionLimits::HistoryCollectHours.clamp(v.historyCollectHours);
    v.alarmWatchMinutes = OptionLimits::AlarmWatchMinutes.clamp(v.alarmWatchMinutes);
    v.smsDelay = OptionLimits::SmsDelay.clamp(v.smsDelay);
    v.sectionMarking = std::clamp(v.sectionMarking, 0, 2);
    return v;
}

bool SameController(const OptionValues &a, const OptionValues &b)
{
    // When either side is in demo operation, port and controller number do not count: two demo
    // sets match whatever their ports, and a demo set never matches a serial one.
    if (a.demoOperation || b.demoOperation)
        return a.demoOperation == b.demoOperation;
    return a.portName == b.portName && a.controllerAddress == b.controllerAddress;
}

int ParseOptionNumber(const QString &text, int fallback, OptionRange range)
{
    const std::optional<qint64> value = ParseWholeNumber(text);
    // A number beyond the int range gets the fallback, not the nearest limit: with the KeepDays
    // range and fallback 14, "5000" gives 365 but "99999999999" gives 14.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return fallback;
    return range.clamp(int(*value));
}

const QList<int> &OfferedBaudRates()
{
    // Built on the first call and shared by every caller; StandardBaudRates and CheckBaudRate read
    // this same list, so what is offered and what is accepted stay alike.
    static const QList<int> rates = {1200, 2400, 4800, 5200, 9600, 10400};
    return rates;
}

bool IsOfferedBaudRate(int rate)
{
    return OfferedBaudRates().contains(rate);
}

namespace {

// "<what> „<text>“ ist ungültig (erlaubt: <allowed>)."
CheckedOption refused(const QString &what, const QString &text, const QString &allowed)
{
    return {std::nullopt, QStringLiteral("%1 „%2“ ist ungültig (erlaubt: %3).").arg(what, text, allowed)};
}

} // namespace

CheckedOption CheckControllerAddress(const QString &text)
{
    constexpr OptionRange range = OptionLimits::ControllerAddress;
    const std::optional<qint64> value = ParseWholeNumber(text);
    // Out-of-range numbers are refused, not clamped: "300" and "0" both fail, with "1 … 255" as
    // the allowed text.
    if (value && *value >= range.minimum && *value <= range.maximum)
        return {int(*value), QString()};
    return refused(QStringLiteral("Klimacomputer-ID"), text,
                   QStringLiteral("%1 … %2").arg(range.minimum).arg(range.maximum));
}

CheckedOption CheckBaudRate(const QString &text)
{
    const std::optional<qint64> value = ParseWholeNumber(text);
    // The int limit is checked before the cast, so a larger qint64 cannot wrap into a value that
    // happens to be in the list.
    if (value && *value <= std::numeric_limits<int>::max() && IsOfferedBaudRate(int(*value)))
        return {int(*value), QString()};
    return refused(QStringLiteral("Baudrate"), text, StandardBaudRates().join(QStringLiteral(", ")));
}

QString SerialPortChoice::label() const
{
    return description.isEmpty() ? name : QStringLiteral("%1 – %2").arg(name, description);
}

QList<SerialPortChoice> PortChoices(const QList<SerialPortChoice> &systemPorts,
                                    const std::function<QString(const QString &)> &locationOf)
{
    QList<SerialPortChoice> choices;
    for (const QString &name : StandardPortNames())
        choices.append({name, QString()});
    // Only the first `standard` entries are classic names; the pointer difference in the lambda
    // gives an entry's index, so locationOf is asked only for those, and appended system ports
    // match by name alone.
    const qsizetype standard = choices.size();
    for (const SerialPortChoice &port : systemPorts) {
        // Nameless ports are skipped; a name reported twice finds its first copy by name and
        // changes nothing, so it is listed once.
        if (port.name.isEmpty())
            continue;
        const auto known = std::find_if(choices.begin(), choices.end(), [&](const SerialPortChoice &c) {
            return c.name == port.name
                   || (locationOf && &c - choices.data() < standard && locationOf(c.name) == port.name);
        });
        if (known == choices.end()) {
            choices.append(port);
        } else if (known->name != port.name && known->description.isEmpty()) {
            known->description = port.description.isEmpty()
                                         ? port.name
                                         : QStringLiteral("%1 (%2)").arg(port.name, port.description);
        }
    }
    return choices;
}

QStringList StandardPortNames()
{
    QStringList names;
    for (int i = 1; i <= 10; ++i)
        names.append(QStringLiteral("COM%1").arg(i));
    return names;
}

QStringList StandardBaudRates()
{
    QStringList texts;
    for (int rate : OfferedBaudRates())
        texts.append(QString::number(rate));
    return texts;
}

QStringList SmsServiceNames()
{
    return {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("E+"),
            QStringLiteral("O2"), QStringLiteral("NatelD(CH)"), QStringLiteral("A1(A)")};
}
