/*
 * Turns the link's error state and connection results into transfer-log lines, message boxes and
 * dialog text. Each box first writes the code's text to the log. The message adds, below the
 * code's text, either which foreign program refused a write or why the port did not open.
 */
#include "link/LinkErrors.h"

#include "controller/VarUnit.h"

#include "common/MessageService.h"
#include "common/Options.h"
#include "link/CommUnit.h"
#include "link/ControllerIdentity.h"
#include "link/TransferLog.h"

QString LinkErrorMessage()
{
    // Code 10 without a Foreign check falls through to the port failure or the plain text.
    if (LinkError == ConfigurationError && LinkControllerCheck() == ControllerCheck::Foreign)
        return LinkErrorText() + QStringLiteral("\n\n") + ForeignControllerText(ControllerAddress, LinkControllerIdentity());
    const QString portFailure = LinkPortFailure();
    if (!portFailure.isEmpty())
        return LinkErrorText() + QStringLiteral("\n\n") + portFailure;
    return LinkErrorText();
}

void ReportLinkError()
{
    TransferLog(LinkErrorText(), false);
    ShowMessage(MessageKind::Error, LinkErrorMessage(), MessageButtons::Ok);
}

bool EndTransferReported()
{
    // The transfer is ended first, so the windows are unlocked and LinkError is final before any
    // box shows.
    EndTransfer();
    if (!LinkFailed())
        return true;
    ReportLinkError();
    return false;
}

bool ConfirmLinkError()
{
    TransferLog(LinkErrorText(), false);
    // Only Ignore gives true; OK or any other answer gives false.
    return ShowMessage(MessageKind::Error, LinkErrorMessage(), MessageButtons::OkIgnore)
           == MessageAnswer::Ignore;
}

bool ReportConnection(int controllerNumber, const ConnectionResult &result)
{
    if (result.linkError != LinkOk) {
        ReportLinkError();
        return false;
    }
    // A controller that answers but runs another program is logged and warned about, and the
    // caller treats it as failure.
    if (!result.fits) {
        const QString text = ForeignControllerText(controllerNumber, result.identity);
        TransferLog(text, false);
        ShowMessage(MessageKind::Warning, text, MessageButtons::Ok);
        return false;
    }
    return true;
}

QString ConnectionCheckText(int controllerNumber, const ConnectionResult &result)
{
    // This works from the result's own code, not the current LinkError.
    if (result.linkError != LinkOk) {
        if (!result.portFailure.isEmpty())
            return LinkErrorTextOf(result.linkError) + QStringLiteral("\n") + result.portFailure;
        return LinkErrorTextOf(result.linkError);
    }
    // The controller reports its program's name, not its version date: the
    // date is the one this program's address table was made for.
    QString text = QStringLiteral("Klimacomputer %1 hat geantwortet.\n%2\n%3")
                           .arg(controllerNumber)
                           .arg(ProgramNameLine(result.identity.programName),
                                EditionDateLine(ControllerConfig.VersionDate));
    // A foreign controller still gets its answer line, with the warning after a blank line.
    if (!result.fits)
        text += QStringLiteral("\n\n") + ForeignControllerText(controllerNumber, result.identity);
    return text;
}
