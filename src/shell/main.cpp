#include "common/MessageService.h"
#include "common/Options.h"
#include "common/widgets/WidgetMessageService.h"
#include "link/CommUnit.h"
#include "link/widgets/CommForm.h"
#include "shell/GC7MainUnit.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Klimacomputer"));

    // Qt's own dialogs and buttons speak German, like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    ResetOptions(); // the system colours are known now
    WidgetMessageService messageBoxes;
    SetMessageService(&messageBoxes);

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
