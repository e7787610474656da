#pragma once

#include <QIcon>
#include <QString>

// The tool-bar pictures, drawn by the program itself: small, flat, one
// consistent style. Named by the button's component name ("Laden2", …).
QIcon ToolIcon(const QString &buttonName);
