/*
 * Chooses where options live between runs and reads or writes them there through QSettings under
 * fixed keys. The choice is a function-local static, and each load or store opens a fresh
 * QSettings for it, so a later UseOptionStoreFile or CloseOptionStore takes effect on the next
 * call. ReadOptions starts from the defaults and lets a key overwrite its field only when the
 * stored text parses, then applies the limits once at the end. WriteOptions writes every field
 * back under the same keys, with colours as hex names.
 */
#include "common/OptionStore.h"

#include "common/Options.h"

#include <QSettings>

#include <memory>
#include <optional>

namespace {

// None means options live in memory only: openStore then returns null, and loading and storing do
// nothing.
enum class Store { None, System, File };

struct StoreChoice
{
    Store store = Store::None;
    QString path;
};

StoreChoice &choice()
{
    static StoreChoice c;
    return c;
}

std::unique_ptr<QSettings> openStore()
{
    const StoreChoice &c = choice();
    switch (c.store) {
    // The default QSettings constructor uses the organisation and application names set on
    // QCoreApplication.
    case Store::System: return std::make_unique<QSettings>();
    // A test's file is read and written as an INI file at the given path.
    case Store::File: return std::make_unique<QSettings>(c.path, QSettings::IniFormat);
    case Store::None: break;
    }
    return nullptr;
}

// Keys, grouped by the dialog's pages.
namespace key {
// Keys are "group/name" pairs, so each dialog page becomes one settings group.
const QString DemoOperation = QStringLiteral("Schnittstelle/DemoBetrieb");
const QString PortName = QStringLiteral("Schnittstelle/Name");
const QString BaudRate = QStringLiteral("Schnittstelle/Baudrate");
const QString ControllerAddress = QStringLiteral("Schnittstelle/KlimacomputerId");
const QString LineWatch = QStringLiteral("Schnittstelle/Mehrplatzbetrieb");
const QString AutoLoad = QStringLiteral("Uebertragung/AutomatischLaden");
const QString AutoLoadCurve = QStringLiteral("Uebertragung/TemperaturkurveLaden");
const QString AutoTransfer = QStringLiteral("Uebertragung/AutomatischUebertragen");
const QString AutoRefresh = QStringLiteral("Uebertragung/AnzeigeAktualisieren");
const QString RefreshMinutes = QStringLiteral("Uebertragung/AktualisierenMinuten");
const QString IdleTransfer = QStringLiteral("Uebertragung/UebertragenNachInaktivitaet");
const QString IdleMinutes = QStringLiteral("Uebertragung/InaktivitaetMinuten");
const QString MarkChanged = QStringLiteral("Eingabefelder/VeraenderteMarkieren");
const QString MarkDependent = QStringLiteral("Eingabefelder/AbhaengigeMarkieren");
const QString MarkErrors = QStringLiteral("Eingabefelder/FehlerMarkieren");
const QString NormalColor = QStringLiteral("Eingabefelder/FarbeNormal");
const QString ChangedColor = QStringLiteral("Eingabefelder/FarbeVeraendert");
const QString DependentColor = QStringLiteral("Eingabefelder/FarbeAbhaengig");
const QString ErrorColor = QStringLiteral("Eingabefelder/FarbeFehler");
const QString BoldFont = QStringLiteral("Darstellung/SchriftFett");
const QString SectionMarking = QStringLiteral("Darstellung/AbteilungsKennzeichnung");
const QString SectionMarkColor = QStringLiteral("Darstellung/FarbeAbteilung");
const QString GraphGrid = QStringLiteral("Darstellung/RasterInGrafiken");
const QString KeepDays = QStringLiteral("Aufzeichnung/Tage");
const QString LongTermRecording = QStringLiteral("Aufzeichnung/Langfristig");
const QString HistoryServer = QStringLiteral("Verlauf/Server");
const QString HistoryPort = QStringLiteral("Verlauf/Port");
const QString HistoryDatabase = QStringLiteral("Verlauf/Datenbank");
const QString HistoryUser = QStringLiteral("Verlauf/Benutzer");
const QString HistoryCollectHours = QStringLiteral("Verlauf/SammelnStunden");
const QString AlarmWatchMinutes = QStringLiteral("Alarme/UeberwachenMinuten");
const QString SmsActive = QStringLiteral("SMS/Aktiviert");
const QString SmsDelay = QStringLiteral("SMS/VerzoegerungMinuten");
const QString SmsOwnNumber = QStringLiteral("SMS/EigeneRufnummer");
const QString SmsIntro = QStringLiteral("SMS/Einleitungstext");
const QString SmsProgram = QStringLiteral("SMS/Programm");
// The four SMS slots are numbered from 1 in the keys: index 0 is Zielnummer1.
QString smsTarget(int i) { return QStringLiteral("SMS/Zielnummer%1").arg(i + 1); }
QString smsService(int i) { return QStringLiteral("SMS/Dienst%1").arg(i + 1); }
} // namespace key

// The system's colour for plain edit fields is stored as this word, so a
// changed desktop colour scheme reaches the fields.
const QString SystemColorWord = QStringLiteral("System");

// Only true, false, 1 and 0 (any case, blanks trimmed) change the value; "yes" or a missing key
// keeps what was there.
void readBool(const QSettings &s, const QString &key, bool &value)
{
    const QVariant v = s.value(key);
    if (!v.isValid())
        return;
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        value = true;
    else if (text == QLatin1String("false") || text == QLatin1String("0"))
        value = false;
}

void readInt(const QSettings &s, const QString &key, int &value)
{
    bool ok = false;
    // A missing key reads as empty text, which fails toInt and keeps the default; any int is taken
    // here, and the limits come later.
    const int read = s.value(key).toString().trimmed().toInt(&ok);
    if (ok)
        value = read;
}

// A controller number or baud rate is taken only as stored: one the dialog
// would refuse keeps `value` (the default), and `refused` says so.
void readChecked(const QSettings &s, const QString &key, int &value,
                 CheckedOption (*check)(const QString &), QStringList *refused)
{
    const QVariant v = s.value(key);
    if (!v.isValid())
        return;
    // The check gets the same trimmed text the dialog would parse; on failure its error message
    // becomes one line in `refused`.
    const CheckedOption checked = check(v.toString().trimmed());
    if (checked.ok()) {
        value = *checked.value;
        return;
    }
    if (refused)
        refused->append(QStringLiteral("Gespeicherte Optionen: %1 Sie wird nicht verwendet.").arg(checked.error));
}

void readText(const QSettings &s, const QString &key, QString &value)
{
    const QVariant v = s.value(key);
    // A stored empty string overwrites the default; only a missing key keeps it.
    if (v.isValid())
        value = v.toString();
}

void readColor(const QSettings &s, const QString &key, QColor &value, bool systemAllowed)
{
    const QString text = s.value(key).toString().trimmed();
    // Only the normal colour may be stored as the system word, and it is resolved to the current
    // system colour on every load.
    if (systemAllowed && text == SystemColorWord) {
        value = SystemWindowColor();
        return;
    }
    // A missing key gives empty text and an invalid colour, so the value stays as it was.
    const QColor color = QColor::fromString(text);
    if (color.isValid())
        value = color;
}

} // namespace

void UseSystemOptionStore()
{
    // Nothing is opened yet; the next load or store opens the chosen store.
    choice() = {Store::System, QString()};
}

void UseOptionStoreFile(const QString &path)
{
    choice() = {Store::File, path};
}

void CloseOptionStore()
{
    choice() = {};
}

bool OptionStoreActive()
{
    return choice().store != Store::None;
}

OptionValues LoadStoredOptions(const OptionValues &defaults, QStringList *refused)
{
    // Without a store the defaults come back untouched, not even passed through withinLimits.
    const std::unique_ptr<QSettings> settings = openStore();
    return settings ? ReadOptions(*settings, defaults, refused) : defaults;
}

void StoreOptions(const OptionValues &values)
{
    if (const std::unique_ptr<QSettings> settings = openStore()) {
        WriteOptions(*settings, values);
        // sync() pushes the written values to the file or system store before the QSettings object
        // is released.
        settings->sync();
    }
}

OptionValues ReadOptions(const QSettings &s, const OptionValues &defaults, QStringList *refused)
{
    // Every field starts at its default, so a key the store lacks changes nothing.
    OptionValues v = defaults;
    readBool(s, key::DemoOperation, v.demoOperation);
    readText(s, key::PortName, v.portName);
    // The baud rate and controller address go through the dialog's checks, so a bad stored value
    // is reported and not used.
    readChecked(s, key::BaudRate, v.baudRate, CheckBaudRate, refused);
    readChecked(s, key::ControllerAddress, v.controllerAddress, CheckControllerAddress, refused);
    readBool(s, key::LineWatch, v.lineWatch);

    readBool(s, key::AutoLoad, v.autoLoad);
    readBool(s, key::AutoLoadCurve, v.autoLoadCurve);
    readBool(s, key::AutoTransfer, v.autoTransfer);
    readBool(s, key::AutoRefresh, v.autoRefresh);
    readInt(s, key::RefreshMinutes, v.refreshMinutes);
    readBool(s, key::IdleTransfer, v.idleTransfer);
    readInt(s, key::IdleMinutes, v.idleMinutes);

    readBool(s, key::MarkChanged, v.markChanged);
    readBool(s, key::MarkDependent, v.markDependent);
    readBool(s, key::MarkErrors, v.markErrors);
    readColor(s, key::NormalColor, v.normalColor, true);
    readColor(s, key::ChangedColor, v.changedColor, false);
    readColor(s, key::DependentColor, v.dependentColor, false);
    readColor(s, key::ErrorColor, v.errorColor, false);

    readBool(s, key::BoldFont, v.boldFont);
    readInt(s, key::SectionMarking, v.sectionMarking);
    readColor(s, key::SectionMarkColor, v.sectionMarkColor, false);
    readBool(s, key::GraphGrid, v.graphGrid);

    readInt(s, key::KeepDays, v.keepDays);
    readBool(s, key::LongTermRecording, v.longTermRecording);
    readText(s, key::HistoryServer, v.historyServer);
    readInt(s, key::HistoryPort, v.historyPort);
    readText(s, key::HistoryDatabase, v.historyDatabase);
    readText(s, key::HistoryUser, v.historyUser);
    readInt(s, key::HistoryCollectHours, v.historyCollectHours);
    readInt(s, key::AlarmWatchMinutes, v.alarmWatchMinutes);

    readBool(s, key::SmsActive, v.smsActive);
    readInt(s, key::SmsDelay, v.smsDelay);
    readText(s, key::SmsOwnNumber, v.smsOwnNumber);
    readText(s, key::SmsIntro, v.smsIntro);
    for (int i = 0; i < 4; ++i) {
        readText(s, key::smsTarget(i), v.smsTargets[size_t(i)]);
        readText(s, key::smsService(i), v.smsServices[size_t(i)]);
    }
    readText(s, key::SmsProgram, v.smsProgram);
    // readInt takes any integer, so the limits are applied here, in one step, to the whole set.
    return v.withinLimits();
}

void WriteOptions(QSettings &s, const OptionValues &v)
{
    // Colours are written as #rrggbb without alpha, a form readColor reads back.
    auto color = [](const QColor &c) { return c.name(QColor::HexRgb); };
    s.setValue(key::DemoOperation, v.demoOperation);
    s.setValue(key::PortName, v.portName);
    s.setValue(key::BaudRate, v.baudRate);
    s.setValue(key::ControllerAddress, v.controllerAddress);
    s.setValue(key::LineWatch, v.lineWatch);

    s.setValue(key::AutoLoad, v.autoLoad);
    s.setValue(key::AutoLoadCurve, v.autoLoadCurve);
    s.setValue(key::AutoTransfer, v.autoTransfer);
    s.setValue(key::AutoRefresh, v.autoRefresh);
    s.setValue(key::RefreshMinutes, v.refreshMinutes);
    s.setValue(key::IdleTransfer, v.idleTransfer);
    s.setValue(key::IdleMinutes, v.idleMinutes);

    s.setValue(key::MarkChanged, v.markChanged);
    s.setValue(key::MarkDependent, v.markDependent);
    s.setValue(key::MarkErrors, v.markErrors);
    // A normal colour equal to the current system colour is written as the word, so a later change
    // of the desktop scheme reaches the fields; a chosen colour that happens to match is stored
    // the same way.
    s.setValue(key::NormalColor, v.normalColor == SystemWindowColor() ? SystemColorWord : color(v.normalColor));
    s.setValue(key::ChangedColor, color(v.changedColor));
    s.setValue(key::DependentColor, color(v.dependentColor));
    s.setValue(key::ErrorColor, color(v.errorColor));

    s.setValue(key::BoldFont, v.boldFont);
    s.setValue(key::SectionMarking, v.sectionMarking);
    s.setValue(key::SectionMarkColor, color(v.sectionMarkColor));
    s.setValue(key::GraphGrid, v.graphGrid);

    s.setValue(key::KeepDays, v.keepDays);
    s.setValue(key::LongTermRecording, v.longTermRecording);
    s.setValue(key::HistoryServer, v.historyServer);
    s.setValue(key::HistoryPort, v.historyPort);
    s.setValue(key::HistoryDatabase, v.historyDatabase);
    s.setValue(key::HistoryUser, v.historyUser);
    s.setValue(key::HistoryCollectHours, v.historyCollectHours);
    s.setValue(key::AlarmWatchMinutes, v.alarmWatchMinutes);

    s.setValue(key::SmsActive, v.smsActive);
    s.setValue(key::SmsDelay, v.smsDelay);
    s.setValue(key::SmsOwnNumber, v.smsOwnNumber);
    s.setValue(key::SmsIntro, v.smsIntro);
    // Same four slots and numbering as in ReadOptions.
    for (int i = 0; i < 4; ++i) {
        s.setValue(key::smsTarget(i), v.smsTargets[size_t(i)]);
        s.setValue(key::smsService(i), v.smsServices[size_t(i)]);
    }
    s.setValue(key::SmsProgram, v.smsProgram);
}
