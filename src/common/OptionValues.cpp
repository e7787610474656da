#include "common/OptionValues.h"

#include "common/EditUnit.h"
#include "common/Options.h"

#include <limits>

OptionValues OptionValues::fromGlobals()
{
    OptionValues v;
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
    const int heatUnit = HeatUnit;
    ResetOptions();
    const OptionValues result = fromGlobals();
    current.applyToGlobals();
    AutoLoadCurve = current.autoLoadCurve; // exactly as it was
    HeatUnit = heatUnit;
    return result;
}

void OptionValues::applyToGlobals() const
{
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

    SmsActive = smsActive;
    SmsDelay = smsDelay;
    SmsOwnNumber = smsOwnNumber;
    SmsIntro = smsIntro;
    SmsTargets = smsTargets;
    SmsServices = smsServices;
    SmsProgram = smsProgram;
}

int ParseOptionNumber(const QString &text, int fallback)
{
    const std::optional<qint64> value = ParseWholeNumber(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return fallback;
    return int(*value);
}

int ParseOptionMinutes(const QString &text, int fallback)
{
    const int minutes = ParseOptionNumber(text, fallback);
    return minutes <= 0 ? 1 : minutes;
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
    return {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
            QStringLiteral("5200"), QStringLiteral("9600"), QStringLiteral("10400")};
}

QStringList SmsServiceNames()
{
    return {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("E+"),
            QStringLiteral("O2"), QStringLiteral("NatelD(CH)"), QStringLiteral("A1(A)")};
}
