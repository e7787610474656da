/*
 * Gives a window its object name, its caption as both title and accessible name, and the program
 * font, set bold or not by the BoldFont option.
 */
#include "common/widgets/WindowSetup.h"

#include "common/Options.h"
#include "common/widgets/ScreenReader.h"

#include <QWidget>

void SetUpWindow(QWidget *window, const char *name, const QString &caption)
{
    InstallScreenReaderRules(); // before anything asks for the window's interface
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(caption);
    window->setAccessibleName(caption);
    ApplyProgramFont(window);
}

void ApplyProgramFont(QWidget *widget)
{
    QFont f = widget->font();
    f.setBold(BoldFont);
    widget->setFont(f);
}
