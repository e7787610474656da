/*
 * Builds, compares and words the controller's identity. ReadControllerIdentity uses ReadString, so
 * it needs a running transfer; the other functions use only the configuration.
 */
#include "link/ControllerIdentity.h"

#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"

ControllerIdentity ReadControllerIdentity()
{
    ControllerIdentity identity;
    // Trimming keeps padding spaces from spoiling the comparison with the configured names.
    identity.computerName = ReadString(VarAddress(ComputerNameEntry)).trimmed();
    identity.programName = ReadString(VarAddress(ProgramNameEntry)).trimmed();
    return identity;
}

ControllerIdentity EditionIdentity()
{
    return {ControllerConfig.ComputerName, ControllerConfig.ProgramName};
}

bool FitsThisProgram(const ControllerIdentity &identity)
{
    const ControllerIdentity edition = EditionIdentity();
    // An empty configured program name fits no controller, not even one that reports an empty
    // name.
    return !edition.programName.isEmpty() && identity == edition;
}

QString ProgramNameLine(const QString &programName)
{
    return QStringLiteral("Programmname: ") + programName;
}

QString VersionDateLine(const QString &versionDate)
{
    return QStringLiteral("Versionsdatum: ") + versionDate;
}

QString EditionDateLine(const QString &versionDate)
{
    return QStringLiteral("Bedienprogramm eingerichtet für die Version vom %1").arg(versionDate);
}

QString ForeignControllerText(int controllerNumber, const ControllerIdentity &found)
{
    const ControllerIdentity edition = EditionIdentity();
    // The computer type is named only where it is another one.
    auto named = [&edition](const ControllerIdentity &id) {
        const QString name = id.programName.isEmpty() ? QStringLiteral("(ohne Namen)")
                                                      : QStringLiteral("„%1“").arg(id.programName);
        return id.computerName == edition.computerName
                ? name
                : QStringLiteral("%1 auf „%2“").arg(name, id.computerName);
    };
    return QStringLiteral("Klimacomputer %1 meldet das Programm %2.\n"
                          "Dieses Bedienprogramm ist nur für das Programm %3 eingerichtet.\n"
                          "Einstellungen werden deshalb nicht zum Klimacomputer übertragen; "
                          "Laden ist weiterhin möglich.")
            .arg(controllerNumber)
            .arg(named(found), named(edition));
}
