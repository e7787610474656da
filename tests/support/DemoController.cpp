#include "DemoController.h"

#include "CommUnit.h"
#include "ControllerAccess.h"
#include "ControllerImage.h"
#include "DemoValues.h"
#include "Options.h"
#include "VarUnit.h"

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
