/*
 * Test helpers that make the link run without step delay, load the demo controller into a freshly
 * allocated image, tear it down again, and write a given time into the demo clock bytes of that
 * image.
 */
#include "support/DemoController.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"

#include <QDateTime>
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

int ControllerClockAddress()
{
    // After the clock's two leading bytes.
    return VarAddress(ClockAddressEntry) + 2;
}

void SetDemoClock(const QDateTime &time)
{
    // Second, minute, hour, weekday, day, month, year - 2000.
    const int address = ControllerClockAddress();
    const QDate d = time.date();
    const QTime t = time.time();
    // Qt numbers Monday 1 to Sunday 7, so % 7 turns Sunday into 0 and leaves the other days; the
    // year 2024 is stored as 24.
    const int bytes[7] = {t.second(), t.minute(), t.hour(), d.dayOfWeek() % 7, d.day(), d.month(), d.year() - 2000};
    for (int i = 0; i < 7; ++i)
        ControllerImage->setByte(address + i, quint8(bytes[i]));
}
