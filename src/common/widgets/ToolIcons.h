#pragma once

#include <QIcon>
#include <QString>

// The pictures of the tool bar and of the windows' picture buttons, drawn by
// the program itself: small, flat, one consistent style. Named by the tool
// button's component name ("Laden2", …) or by what the picture shows
// ("Stromverbrauch", "Sondertemperaturen", "KlingelAus").
QIcon ToolIcon(const QString &buttonName);
