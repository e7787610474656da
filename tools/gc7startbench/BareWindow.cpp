// gc7startbench-bare: the reference for the program's start, a bare Qt main
// window shown maximised, linked against Qt Widgets only.
#include "FirstTurn.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.showMaximized();
    QTimer::singleShot(0, &window, ReportFirstTurn);
    return app.exec();
}
