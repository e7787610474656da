#pragma once

#include <functional>

class TGC7MainForm;

// A whole run of the program, as main() makes it: the application with its
// names, icon and German Qt texts, the message boxes, the command line, the
// options, the main window and the transfer dialog, the event loop, and what
// is released after it. Returns the program's exit code.
//
// `started`, when given, is called once the main window is shown and its
// startup routine is waiting for the event loop's first turn: what it queues
// there runs after the startup routine (the start benchmark uses it).
int RunProgram(int &argc, char **argv, const std::function<void(TGC7MainForm &)> &started = {});
