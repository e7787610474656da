#pragma once

#include <QColor>
#include <QString>

#include <array>

// A snapshot of every option of the options dialog, independent of any
// widget: the dialog shows a snapshot in its controls, reads its controls
// back into one and applies it. The rules for text that is not a number
// live here too, so they can be checked without a dialog.

struct OptionValues
{
    // Schnittstelle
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

    bool operator==(const OptionValues &) const = default;
};

// What a number field stores when its text is not a whole number (letters,
// fractions, empty, beyond the int range).
namespace OptionFallback {
constexpr int BaudRate = 5200;
constexpr int ControllerAddress = 1;
constexpr int RefreshMinutes = 2;
constexpr int IdleMinutes = 15;
constexpr int KeepDays = 14;
constexpr int SmsDelay = 0;
} // namespace OptionFallback

// The whole number in `text` (locale format), else `fallback`.
int ParseOptionNumber(const QString &text, int fallback);

// Like ParseOptionNumber, for a number of minutes that must be at least 1:
// 0 or less becomes 1.
int ParseOptionMinutes(const QString &text, int fallback);

// The serial ports offered in the dialog: "COM1" … "COM10".
QStringList StandardPortNames();

// The baud rates offered in the dialog.
QStringList StandardBaudRates();

// The SMS services offered in the dialog.
QStringList SmsServiceNames();
