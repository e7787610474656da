#include "support/DemoController.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"

#include <QLocale>

void PrepareQuickLink(TransferUi *ui)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    InstallLink();
    SetSimulatedStepTime(std::chrono::microseconds(0));
    SetTransferUi(ui);
}

void StartDemoController()
{
    ResetOptions();
    DemoMode = true;
    AllocateControllerImage();
    LoadDemoDataSet();
    ConfigureController();
}

void StopDemoController()
{
    SetControllerBackend(nullptr);
    ReleaseControllerImage();
}
