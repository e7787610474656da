// gc7startbench-bare: the reference for the program's start, a bare Qt main
// window shown maximised, linked against Qt Widgets only. With --text it
// shows a menu and a status line: it then reads the system's fonts, as every
// window with text does, and the bare window never does.
#include "StartMarks.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        window.menuBar()->addMenu(QStringLiteral("Datei"));
        window.statusBar()->showMessage(QStringLiteral("Bereit"));
    }
    window.showMaximized();
    new StartMarks(window);
    return app.exec();
}
