#include "LinkErrors.h"

#include "CommUnit.h"
#include "MessageService.h"
#include "TransferLog.h"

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
