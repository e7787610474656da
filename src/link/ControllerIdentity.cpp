#include "link/ControllerIdentity.h"

#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"

namespace {

QString identityText(const QString &text)
{
    return text.left(IdentityTextLength).trimmed();
}

} // namespace

ControllerIdentity ReadControllerIdentity()
{
    ControllerIdentity identity;
    identity.programName = identityText(ReadString(ProgramNameAddress));
    identity.versionDate = identityText(ReadString(VersionDateAddress));
    return identity;
}

ControllerIdentity EditionIdentity()
{
    return {ControllerConfig.ProgramName, ControllerConfig.VersionDate};
}

bool FitsThisProgram(const ControllerIdentity &identity)
{
    const ControllerIdentity edition = EditionIdentity();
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

QString ForeignControllerText(int controllerNumber, const ControllerIdentity &found)
{
    const ControllerIdentity edition = EditionIdentity();
    auto named = [](const ControllerIdentity &id) {
        const QString name = id.programName.isEmpty() ? QStringLiteral("(ohne Namen)")
                                                      : QStringLiteral("„%1“").arg(id.programName);
        return id.versionDate.isEmpty() ? name : QStringLiteral("%1 vom %2").arg(name, id.versionDate);
    };
    return QStringLiteral("Klimacomputer %1 meldet das Programm %2.\n"
                          "Dieses Bedienprogramm ist nur für das Programm %3 eingerichtet.\n"
                          "Einstellungen werden deshalb nicht zum Klimacomputer übertragen; "
                          "Laden ist weiterhin möglich.")
            .arg(controllerNumber)
            .arg(named(found), named(edition));
}
