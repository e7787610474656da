#include "common/MessageService.h"
#include "common/OptionStore.h"
#include "common/Options.h"
#include "common/widgets/WidgetMessageService.h"
#include "link/CommUnit.h"
#include "link/widgets/CommForm.h"
#include "shell/CommandLine.h"
#include "shell/GC7MainUnit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The options are kept under these names (QSettings).
    QApplication::setOrganizationName(QStringLiteral("GC7comm"));
    QApplication::setApplicationName(QStringLiteral("Klimacomputer"));

    // Qt's own dialogs and buttons speak German, like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    WidgetMessageService messageBoxes;
    SetMessageService(&messageBoxes);

    const CommandLine commandLine = ParseCommandLine(QApplication::arguments());
    if (commandLine.helpRequested) {
        std::fputs(qPrintable(commandLine.helpText), stdout);
        return 0;
    }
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
    LoadStoredOptions(OptionValues::fromGlobals()).applyToGlobals();
    ApplyStartOptions(commandLine.options);

    // The main window and the transfer dialog, which stays hidden until a
    // transfer shows it.
    TGC7MainForm mainForm;
    TCommForm commForm;
    SetTransferUi(&commForm);
    InstallLink();
    mainForm.showMaximized();
    // The startup routine runs once the frame has been painted.
    QTimer::singleShot(0, &mainForm, &TGC7MainForm::Startup);
    const int result = app.exec();
    SetTransferUi(nullptr);
    ClosePort();
    return result;
}
