#include "link/LinkErrors.h"

#include "common/MessageService.h"
#include "link/CommUnit.h"
#include "link/TransferLog.h"

void ReportLinkError()
{
    TransferLog(LinkErrorText(), false);
    ShowMessage(MessageKind::Error, LinkErrorText(), MessageButtons::Ok);
}

bool ConfirmLinkError()
{
    TransferLog(LinkErrorText(), false);
    return ShowMessage(MessageKind::Error, LinkErrorText(), MessageButtons::OkIgnore)
           == MessageAnswer::Ignore;
}
