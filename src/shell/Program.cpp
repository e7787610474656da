#include "shell/Program.h"

#include "common/MessageService.h"
#include "common/OptionStore.h"
#include "common/Options.h"
#include "common/widgets/ToolIcons.h"
#include "common/widgets/WidgetMessageService.h"
#include "link/CommUnit.h"
#include "link/RunningDemoClock.h"
#include "link/widgets/CommForm.h"
#include "shell/CommandLine.h"
#include "shell/GC7MainUnit.h"
#include "shell/AlarmTray.h"
#include "shell/AlarmWatch.h"
#include "shell/ChangeRecording.h"
#include "shell/DesktopNotifications.h"
#include "shell/HistoryCollection.h"
#include "shell/HistoryCollector.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

// The command line before Qt has taken its own options (-platform …) out.
bool answersOnTheTerminal(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = ParseCommandLine(arguments);
    return !commandLine.answer.isEmpty() || commandLine.terminal;
}

} // namespace

int RunProgram(int &argc, char **argv, const std::function<void(TGC7MainForm &)> &started)
{
    // --help, --version and the history's export and listing answer on the
    // terminal, also where there is no display to open windows on.
    const std::unique_ptr<QCoreApplication> app = answersOnTheTerminal(argc, argv)
                                                          ? std::make_unique<QCoreApplication>(argc, argv)
                                                          : std::make_unique<QApplication>(argc, argv);
    // The options are kept under these names (QSettings).
    QCoreApplication::setOrganizationName(QStringLiteral("GC7comm"));
    QCoreApplication::setApplicationName(QStringLiteral("Klimacomputer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GC7_VERSION));

    // Qt's own dialogs, buttons and command-line help speak German, like the
    // rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);

    const CommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
    if (!commandLine.answer.isEmpty()) {
        std::fputs(qPrintable(commandLine.answer), stdout);
        return 0;
    }
    if (commandLine.terminal) {
        QString error = commandLine.error;
        QString output;
        if (error.isEmpty())
            error = RunHistoryCommand(commandLine.history, output);
        std::fputs(output.toLocal8Bit().constData(), stdout);
        if (error.isEmpty())
            return 0;
        std::fprintf(stderr, "gc7comm: %s\n", qPrintable(error));
        return commandLine.error.isEmpty() ? 1 : 2;
    }

    WidgetMessageService messageBoxes;
    SetMessageService(&messageBoxes);

    // Every window shows the program's picture; the desktop finds the
    // program's entry (and so its name and picture) by this name.
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("gc7comm"));

    if (!commandLine.error.isEmpty()) {
        // Started from a shortcut nobody reads the terminal: say it in a box too.
        std::fprintf(stderr, "gc7comm: %s\n", qPrintable(commandLine.error));
        ShowMessage(MessageKind::Error, commandLine.error, MessageButtons::Ok);
        return 2;
    }

    // The defaults (the system colours are known now), what was stored, then
    // what the command line asks for this start.
    ResetOptions();
    UseSystemOptionStore();
    QStringList refused;
    LoadStoredOptions(OptionValues::fromGlobals(), &refused).applyToGlobals();
    ApplyStartOptions(commandLine.options);
    // A stored line setting that is not taken is said, not swapped silently.
    if (!refused.isEmpty()) {
        const QString text = refused.join(u'\n');
        std::fprintf(stderr, "gc7comm: %s\n", qPrintable(text));
        ShowMessage(MessageKind::Warning, text, MessageButtons::Ok);
    }

    // The main window and the transfer dialog, which stays hidden until a
    // transfer shows it.
    TGC7MainForm mainForm;
    TCommForm commForm;
    SetTransferUi(&commForm);
    InstallLink();
    // Every curve the windows read goes into the history. A history that
    // fails is said once, after the window's routine that found it, and the
    // program works on without it.
    const auto sayLater = [&mainForm](const QString &text) {
        QTimer::singleShot(0, &mainForm, [text] {
            std::fprintf(stderr, "gc7comm: %s\n", qPrintable(text));
            ShowMessage(MessageKind::Warning, text, MessageButtons::Ok);
        });
    };
    HistoryCollection history{HistoryCollection::LocationSource(OptionsHistoryLocation)};
    history.setFaultReport(sayLater);
    // Every setting a transfer changes goes into the change log, kept in the
    // same database.
    ChangeRecording changes{std::function<HistoryLocation()>(OptionsHistoryLocation)};
    changes.setFaultReport(sayLater);
    // The history's own collection: a minute after the start, then as the
    // options say; what it did stands in the status bar for a while.
    HistoryCollector collector(history);
    collector.onState = [&mainForm](const QString &text) {
        if (!text.isEmpty())
            mainForm.statusBar()->showMessage(text, 30 * 1000);
    };
    // The alarm watch: a new message on the desktop and in the tray, every
    // message in the alarm log (the change log's database). Its first look
    // comes soon after the start, then as the options say.
    DesktopNotifications desktop;
    AlarmTray tray(mainForm);
    AlarmWatch watch(ProgramLogStore, &desktop);
    desktop.activated = [&tray] { tray.openAlarm(); };
    watch.onState = collector.onState;
    QObject::connect(&watch, &AlarmWatch::alarmsRead, &tray, &AlarmTray::setCount);
    mainForm.SetTrayKeeping([&tray] { return tray.available() && AlarmWatchMinutes > 0; });
    watch.setIntervalMinutes(AlarmWatchMinutes);
    QTimer::singleShot(10 * 1000, &watch, [&watch] {
        if (AlarmWatchMinutes > 0)
            watch.start();
    });
    QTimer followOptions;
    // A history server is asked beside the windows whether it answers, so
    // that a silent one never holds them (HistoryStore.h).
    AskHistoryServer(OptionsHistoryLocation());
    QObject::connect(&followOptions, &QTimer::timeout, &collector, [&collector, &watch] {
        AskHistoryServer(OptionsHistoryLocation());
        collector.setIntervalHours(HistoryCollectHours);
        watch.setIntervalMinutes(AlarmWatchMinutes);
    });
    followOptions.start(60 * 1000);
    collector.setIntervalHours(HistoryCollectHours);
    QTimer::singleShot(60 * 1000, &collector, [&collector] {
        if (HistoryCollectHours > 0)
            collector.collectNow();
    });
    // gc7comm --speed N: the demo controller's time passes.
    std::unique_ptr<RunningDemoClock> demoClock;
    if (commandLine.options.demoClockSpeed)
        demoClock = std::make_unique<RunningDemoClock>(*commandLine.options.demoClockSpeed);
    mainForm.showMaximized();
    // The startup routine runs once the frame has been painted.
    QTimer::singleShot(0, &mainForm, &TGC7MainForm::Startup);
    if (started)
        started(mainForm);
    const int result = QCoreApplication::exec();
    SetTransferUi(nullptr);
    ClosePort();
    SetMessageService(nullptr);
    return result;
}
