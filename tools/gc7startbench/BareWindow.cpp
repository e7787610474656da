// gc7startbench-bare: the reference for the program's start, a bare Qt main
// window shown maximised, linked against Qt Widgets only.
#include "StartMarks.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.showMaximized();
    new StartMarks(window);
    return app.exec();
}
