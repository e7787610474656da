/*
 * Supplies one sample OptionValues filled field by field with fixed values, returned by value so
 * each test gets its own copy to store, copy or compare.
 */
#pragma once

#include "common/OptionValues.h"

// Every option away from its default, so a reset, a copy or a store shows.
inline OptionValues UnusualOptionValues()
{
    OptionValues v;
    v.demoOperation = false;
    v.portName = QStringLiteral("COM3");
    v.baudRate = 9600;
    v.controllerAddress = 7;
    v.lineWatch = true;
    v.autoLoad = false;
    v.autoLoadCurve = false;
    v.autoTransfer = false;
    v.autoRefresh = false;
    v.refreshMinutes = 5;
    v.idleTransfer = false;
    v.idleMinutes = 30;
    v.markChanged = false;
    v.markDependent = false;
    v.markErrors = false;
    // The four colours use distinct component values, so a swap between two of them shows in a
    // comparison.
    v.normalColor = QColor(10, 20, 30);
    v.changedColor = QColor(40, 50, 60);
    v.dependentColor = QColor(70, 80, 90);
    v.errorColor = QColor(100, 110, 120);
    v.boldFont = false;
    v.sectionMarking = 2;
    v.sectionMarkColor = QColor(200, 0, 0);
    v.graphGrid = false;
    v.keepDays = 3;
    v.longTermRecording = true;
    // Text fields hold non-empty values, so a store that drops one or reads back an empty string
    // shows as a difference.
    v.historyServer = QStringLiteral("verlauf.gaertnerei.lan");
    v.historyPort = 5433;
    v.historyDatabase = QStringLiteral("glashaus");
    v.historyUser = QStringLiteral("gaertner");
    v.historyCollectHours = 12;
    v.alarmWatchMinutes = 7;
    v.smsActive = true;
    v.smsDelay = 99;
    v.smsOwnNumber = QStringLiteral("0171 1234567");
    v.smsIntro = QStringLiteral("Hallo");
    // Both lists hold four distinct entries, so a lost, duplicated or reordered element changes
    // the comparison.
    v.smsTargets = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    v.smsServices = {QStringLiteral("D1"), QStringLiteral("E+"), QStringLiteral("O2"), QStringLiteral("A1(A)")};
    v.smsProgram = QStringLiteral("/opt/sms/send");
    return v;
}
