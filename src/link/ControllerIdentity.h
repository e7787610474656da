#pragma once

#include <QString>

// The controller program on the other end of the line, as it names itself.
// The address table of this program fits exactly one controller program: the
// configuration's ProgramName with its VersionDate. Settings written to a
// controller that runs another program (or another version of it) would land
// on wrong addresses, so the link refuses every write to such a controller.
struct ControllerIdentity
{
    QString programName;
    QString versionDate;

    bool operator==(const ControllerIdentity &) const = default;
};

// Reads the program name and version date with two ReadString primitives
// (ProgramNameAddress, VersionDateAddress), inside a running transfer. The
// texts are kept to IdentityTextLength characters without trailing blanks;
// they mean something only when the transfer did not fail.
ControllerIdentity ReadControllerIdentity();

// The program and version this program's address table is made for.
ControllerIdentity EditionIdentity();

// True when `identity` is exactly the program and version of EditionIdentity().
bool FitsThisProgram(const ControllerIdentity &identity);

// The information window's lines: "Programmname: " and "Versionsdatum: "
// followed by the text.
QString ProgramNameLine(const QString &programName);
QString VersionDateLine(const QString &versionDate);

// What the user reads when controller `controllerNumber` reports `found`
// instead of this program's controller program: which program it runs,
// which one this program is made for, and that nothing will be written to it.
QString ForeignControllerText(int controllerNumber, const ControllerIdentity &found);
