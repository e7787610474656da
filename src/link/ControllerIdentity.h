#pragma once

#include <QString>

// The controller on the other end of the line, as it names itself: its
// computer type and the controller program it runs, two texts at the
// addresses the address table's header gives (entries 2 and 4). The address
// table of this program fits exactly one controller program, the
// configuration's ComputerName and ProgramName. Settings written to a
// controller that runs another program would land on wrong addresses, so the
// link refuses every write to such a controller. (The controller does not
// report its program's version date; the information window shows the
// configuration's.)
struct ControllerIdentity
{
    QString computerName;
    QString programName;

    bool operator==(const ControllerIdentity &) const = default;
};

// Reads both names with two ReadString primitives inside a running transfer;
// they mean something only when the transfer did not fail.
ControllerIdentity ReadControllerIdentity();

// The controller this program's address table is made for.
ControllerIdentity EditionIdentity();

// True when `identity` names exactly the controller of EditionIdentity().
bool FitsThisProgram(const ControllerIdentity &identity);

// The information window's lines: "Programmname: " and "Versionsdatum: "
// followed by the text.
QString ProgramNameLine(const QString &programName);
QString VersionDateLine(const QString &versionDate);

// What this program's address table was made for, for the line under the
// controller's program name: "Bedienprogramm eingerichtet für die Version vom " + date.
QString EditionDateLine(const QString &versionDate);

// What the user reads when controller `controllerNumber` reports `found`
// instead of this program's controller: which program it runs, which one
// this program is made for, and that nothing will be written to it.
QString ForeignControllerText(int controllerNumber, const ControllerIdentity &found);
