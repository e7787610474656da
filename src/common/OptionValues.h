#pragma once

#include <functional>

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// A snapshot of every option of the options dialog, independent of any
// widget: the dialog shows a snapshot in its controls, reads its controls
// back into one and applies it. The rules for text that is not a number
// live here too, so they can be checked without a dialog.

struct OptionValues
{
    // Schnittstelle
    bool demoOperation = false;
    QString portName;
    int baudRate = 0;
    int controllerAddress = 0;
    bool lineWatch = false;

    // Übertragung
    bool autoLoad = false;
    bool autoLoadCurve = false;
    bool autoTransfer = false;
    bool autoRefresh = false;
    int refreshMinutes = 0;
    bool idleTransfer = false;
    int idleMinutes = 0;

    // Eingabefelder
    bool markChanged = false;
    bool markDependent = false;
    bool markErrors = false;
    QColor normalColor;
    QColor changedColor;
    QColor dependentColor;
    QColor errorColor;

    // Darstellung
    bool boldFont = false;
    int sectionMarking = 0;
    QColor sectionMarkColor;
    bool graphGrid = false;

    // Aufzeichnung
    int keepDays = 0;
    bool longTermRecording = false;
    QString historyServer;
    int historyPort = 0;
    QString historyDatabase;
    QString historyUser;
    int historyCollectHours = 0;
    int alarmWatchMinutes = 0;

    // SMS (stored and shown only)
    bool smsActive = false;
    int smsDelay = 0;
    QString smsOwnNumber;
    QString smsIntro;
    std::array<QString, 4> smsTargets;
    std::array<QString, 4> smsServices;
    QString smsProgram;

    // The options as they are now.
    static OptionValues fromGlobals();
    // The built-in defaults (what a program start begins with); the options
    // themselves are left as they are.
    static OptionValues defaults();

    // Stores every value into its option. The curve is loaded on opening
    // only together with the window's values, so AutoLoadCurve is stored
    // ticked only when AutoLoad is.
    void applyToGlobals() const;

    // The same values with every number clamped into its limits, an empty
    // port name replaced by the default one and the heading marking kept to
    // 0 … 2 (what the options dialog and a stored set may hold). The
    // controller number and the baud rate are not clamped: another value than
    // the one given would select another controller or none, so they are
    // checked instead (CheckControllerAddress, CheckBaudRate).
    OptionValues withinLimits() const;

    bool operator==(const OptionValues &) const = default;
};

// True when both name the same controller: both demo operation, or the same
// port and controller number on the serial line (the rate may differ).
bool SameController(const OptionValues &a, const OptionValues &b);

// What a number field stores when its text is not a whole number (letters,
// fractions, empty, beyond the int range). The controller number and the baud
// rate have none: such a text is refused (CheckControllerAddress,
// CheckBaudRate).
namespace OptionFallback {
constexpr int RefreshMinutes = 2;
constexpr int IdleMinutes = 15;
constexpr int KeepDays = 14;
constexpr int HistoryPort = 5432;
constexpr int HistoryCollectHours = 6;
constexpr int AlarmWatchMinutes = 2;
constexpr int SmsDelay = 0;
} // namespace OptionFallback

// The range of a number option; a number outside it is clamped into it, like
// a number in a settings field.
struct OptionRange
{
    int minimum;
    int maximum;
    int clamp(int value) const { return value < minimum ? minimum : value > maximum ? maximum : value; }
};

namespace OptionLimits {
constexpr OptionRange ControllerAddress{1, 255};  // the open exchange's byte; 0 deselects
constexpr OptionRange RefreshMinutes{1, 1440};    // at least every minute, at most once a day
constexpr OptionRange IdleMinutes{1, 1440};
constexpr OptionRange KeepDays{0, 365};           // 0: nothing kept
constexpr OptionRange HistoryPort{1, 65535};
constexpr OptionRange HistoryCollectHours{0, 168}; // 0: never on its own; at most once a week
constexpr OptionRange AlarmWatchMinutes{0, 1440};  // 0: no watch; at least once a day
constexpr OptionRange SmsDelay{0, 1440};          // minutes; 0: at once
} // namespace OptionLimits

// The whole number in `text` (locale format) clamped into `range`; `fallback`
// when the text is not a whole number.
int ParseOptionNumber(const QString &text, int fallback, OptionRange range);

// The baud rates the controller offers, slowest first. The line runs at one of
// them or not at all.
const QList<int> &OfferedBaudRates();
bool IsOfferedBaudRate(int rate);

// A controller number or baud rate as typed (options dialog, command line) or
// stored: the number when it is allowed, else the message that refuses it,
// the same wherever it is given:
//     Klimacomputer-ID „300“ ist ungültig (erlaubt: 1 … 255).
//     Baudrate „3000“ ist ungültig (erlaubt: 1200, 2400, 4800, 5200, 9600, 10400).
// Nothing is ever replaced by a neighbouring value: on a line shared by
// several controllers that would address another one.
struct CheckedOption
{
    std::optional<int> value;
    QString error; // empty when `value` holds the number

    bool ok() const { return value.has_value(); }
};
CheckedOption CheckControllerAddress(const QString &text);
CheckedOption CheckBaudRate(const QString &text);

// A serial port the system reports: its device name and what it is.
struct SerialPortChoice
{
    QString name;
    QString description;

    // The text the port list shows: the name, then the description.
    QString label() const;
};

// The ports offered in the dialog: "COM1" … "COM10", then every port of
// `systemPorts` whose name is not among them, in the system's order. Each
// device is offered once: a system port that one of the classic names stands
// for (`locationOf` gives the device a name opens) is not listed again, the
// classic name shows it as its description instead.
QList<SerialPortChoice> PortChoices(const QList<SerialPortChoice> &systemPorts,
                                    const std::function<QString(const QString &)> &locationOf = {});

// The serial ports offered in the dialog: "COM1" … "COM10".
QStringList StandardPortNames();

// The baud rates offered in the dialog (OfferedBaudRates as texts).
QStringList StandardBaudRates();

// The SMS services offered in the dialog.
QStringList SmsServiceNames();
