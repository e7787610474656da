/*
 * Defines the option globals and ResetOptions, which writes every one of them, HeatUnit included.
 * A namespace-scope initializer runs ResetOptions during static initialization, so the values
 * already hold their defaults when main starts. OptionValues::defaults calls ResetOptions again to
 * read the defaults and then restores the options.
 */
#include "common/Options.h"

#include <QGuiApplication>
#include <QPalette>

bool DemoOperation;
QString PortName;
int BaudRate;
int ControllerAddress;
bool LineWatch;
bool AutoLoad;
bool AutoLoadCurve;
bool AutoTransfer;
bool AutoRefresh;
int RefreshMinutes;
bool IdleTransfer;
int IdleMinutes;
bool MarkChanged;
bool MarkDependent;
bool MarkErrors;
QColor NormalColor;
QColor ChangedColor;
QColor DependentColor;
QColor ErrorColor;
bool BoldFont;
int SectionMarking;
QColor SectionMarkColor;
bool GraphGrid;
int KeepDays;
QString HistoryServer;
int HistoryPort;
QString HistoryDatabase;
QString HistoryUser;
int HistoryCollectHours;
int AlarmWatchMinutes;
bool LongTermRecording;
bool SmsActive;
int SmsDelay;
QString SmsOwnNumber;
QString SmsIntro;
std::array<QString, 4> SmsTargets;
std::array<QString, 4> SmsServices;
QString SmsProgram;
int HeatUnit;

namespace {
// Defaults are in place before main() runs; ResetOptions() repeats them.
const bool defaultsSet = (ResetOptions(), true);
}

// Only a running QGuiApplication has a palette. Before one exists, as during the static
// initialization above or in a test without a GUI, the field colour is white, so NormalColor
// depends on when ResetOptions last ran.
QColor SystemWindowColor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Base);
    return QColor(Qt::white);
}

void ResetOptions()
{
    DemoOperation = true;
    PortName = QStringLiteral("COM1");
    BaudRate = 2400;
    ControllerAddress = 1;
    LineWatch = false;

    AutoLoad = true;
    AutoLoadCurve = true;
    AutoTransfer = true;
    AutoRefresh = true;
    RefreshMinutes = 2;
    IdleTransfer = true;
    IdleMinutes = 15;

    MarkChanged = true;
    MarkDependent = true;
    MarkErrors = true;
    NormalColor = SystemWindowColor();
    ChangedColor = QColor(255, 255, 128);
    DependentColor = QColor(128, 255, 128);
    ErrorColor = QColor(255, 128, 128);

    BoldFont = true;
    SectionMarking = 0;
    SectionMarkColor = QColor(Qt::blue);
    GraphGrid = true;

    KeepDays = 14;
    HistoryServer.clear();
    HistoryPort = 5432;
    HistoryDatabase = QStringLiteral("gc7verlauf");
    HistoryUser.clear();
    HistoryCollectHours = 6;
    AlarmWatchMinutes = 2;
    LongTermRecording = false;

    SmsActive = false;
    SmsDelay = 10;
    SmsOwnNumber.clear();
    SmsIntro = QStringLiteral("Alarm in der Gärtnerei");
    SmsTargets.fill(QString());
    // All four SMS targets start with an empty number and the service "D2".
    SmsServices.fill(QStringLiteral("D2"));
    SmsProgram.clear();

    HeatUnit = 0;
}
