#pragma once

#include <QString>

// This edition has no online help: the help command of the main window and
// the help button of the dialogs show one information box instead.
QString HelpMessageText();
void ShowHelpMessage();
