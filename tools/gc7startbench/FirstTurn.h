#pragma once

#include <QCoreApplication>

#include <cstdio>

// Tells the measuring process that the event loop has turned once (the window
// is up and its startup done), then ends the run.
inline void ReportFirstTurn()
{
    std::puts("first-turn");
    std::fflush(stdout);
    QCoreApplication::exit(0);
}
