#include "link/CommUnit.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/BytePort.h"
#include "link/SerialBackend.h"
#include "link/SerialBytePort.h"
#include "link/TransferUi.h"

#include <QCoreApplication>
#include <QList>

#include <array>
#include <thread>

int LinkError = LinkOk;

namespace {

using Clock = std::chrono::steady_clock;

// Cancel button and message processing exist from this controller version on.
constexpr int FirstInteractiveVersion = 53;
// Line watch tries before a transfer with and without a progress dialog.
constexpr int LineWatchTriesWithDialog = 300;
constexpr int LineWatchTriesWithoutDialog = 2;

const std::array<const char *, LinkErrorCount> ErrorTexts = {
    "Verbindung OK",
    "Schnittstelle nicht bereit",
    "Schnittstelle geschlossen",
    "Ungültiger Parameter",
    "Ungültiges Timeout",
    "Ungültige Funktion",
    "Klimacomputer antwortet nicht",
    "Zeitüberschreitung",
    "Übertragungsfehler",
    "Leitung belegt",
    "Konfigurationsfehler",
    "Übertragung abgebrochen",
    "Übertragung im Testmodus",
    "Ungültige Zeigeroperation",
};

struct LinkState
{
    TransferUi *ui = nullptr;
    bool transferActive = false;
    bool windowsLocked = false;
    bool serialTransfer = false;   // this transfer opened the serial line
    int stepEventDepth = 0;        // > 0 while StepProgress lets messages through
    // Transfers refused inside that message processing, with the running
    // transfer's error code to give back when each refused one ends.
    QList<int> refusedErrors;
    std::unique_ptr<BytePort> port;
    SerialBackend serial;
    std::chrono::microseconds simulatedStep{5000};
    Clock::time_point paceDeadline{};
};

LinkState &state()
{
    static LinkState s;
    return s;
}

bool interactiveController()
{
    return ControllerConfig.ControllerVersion >= FirstInteractiveVersion;
}

void letMessagesThrough()
{
    LinkState &s = state();
    ++s.stepEventDepth;
    struct Leave { ~Leave() { --state().stepEventDepth; } } leave;
    if (s.ui)
        s.ui->processEvents();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Simulated primitives take 5 ms each. The deadline runs on from step to step
// (set at the start of the transfer), so the work between steps and the late
// wake-ups of the sleep are absorbed: a transfer of n steps takes close to
// n x 5 ms. After a long stall (more than 20 steps behind) the pace starts
// afresh instead of rushing through the steps it missed.
void paceSimulatedStep()
{
    LinkState &s = state();
    const Clock::time_point now = Clock::now();
    s.paceDeadline += s.simulatedStep;
    if (now > s.paceDeadline + 20 * s.simulatedStep)
        s.paceDeadline = now + s.simulatedStep;
    std::this_thread::sleep_until(s.paceDeadline);
}

void linkStepProgress()
{
    LinkState &s = state();
    try {
        if (LinkError == LinkOk) {
            if (s.ui && s.ui->progressVisible())
                s.ui->step();
            if (DemoMode)
                paceSimulatedStep();
        }
        if (interactiveController())
            letMessagesThrough();
    } catch (...) {
        if (LinkError == LinkOk)
            LinkError = InvalidPointerOperation;
    }
}

void showText(const QString &text)
{
    TransferUi *ui = state().ui;
    if (ui && ui->progressVisible())
        ui->setText(text);
}

// Serial mode routes the primitives through the protocol, simulated mode
// through the image; a backend a test installed is left alone.
void selectBackend()
{
    LinkState &s = state();
    ControllerBackend *current = CurrentControllerBackend();
    if (!DemoMode && (current == nullptr))
        SetControllerBackend(&s.serial);
    else if (DemoMode && current == &s.serial)
        SetControllerBackend(nullptr);
}

void unlockAfterFailure()
{
    LinkState &s = state();
    if (!s.ui)
        return;
    try {
        s.ui->hideProgress();
    } catch (...) {
    }
    try {
        if (s.windowsLocked)
            s.ui->unlockOtherWindows();
    } catch (...) {
    }
    s.windowsLocked = false;
    try {
        s.ui->enableMainWindow();
    } catch (...) {
    }
}

} // namespace

bool LinkFailed()
{
    return LinkError != LinkOk;
}

QString LinkErrorTextOf(int code)
{
    if (code < 0 || code >= LinkErrorCount)
        return QString();
    return QString::fromUtf8(ErrorTexts[size_t(code)]);
}

QString LinkErrorText()
{
    return LinkErrorTextOf(LinkError);
}

bool TransferActive()
{
    return state().transferActive;
}

void CancelTransfer()
{
    LinkError = TransferCancelled;
}

void BeginTransfer(int controllerNumber, int steps, const QString &text)
{
    LinkState &s = state();
    if (s.transferActive && s.stepEventDepth > 0) {
        // A timer fired inside StepProgress: leave the running transfer
        // alone. The refused caller sees a busy line until its EndTransfer,
        // so it neither sends anything nor takes what it reads for data.
        s.refusedErrors.append(LinkError);
        LinkError = LineBusy;
        return;
    }
    try {
        if (!s.transferActive) {
            s.transferActive = true;
            s.serialTransfer = false;
            s.paceDeadline = Clock::now();
            if (s.ui) {
                s.windowsLocked = true;
                s.ui->lockOtherWindows();
            }
        }
        if (steps > 0 && s.ui)
            s.ui->showProgress(steps, interactiveController());
        LinkError = LinkOk;
        selectBackend();
        if (DemoMode) {
            showText(text);
            return;
        }
        if (!PortIsOpen() && !OpenPort())
            return;
        s.serial.setPort(s.port.get());
        s.serialTransfer = true;
        s.serial.openExchange(controllerNumber, LineWatch,
                              steps > 0 ? LineWatchTriesWithDialog : LineWatchTriesWithoutDialog,
                              text, showText);
    } catch (...) {
        LinkError = InvalidPointerOperation;
        unlockAfterFailure();
    }
}

void EndTransfer()
{
    LinkState &s = state();
    if (!s.refusedErrors.isEmpty() && s.stepEventDepth > 0) {
        LinkError = s.refusedErrors.takeLast();
        return;
    }
    try {
        if (s.serialTransfer && !DemoMode)
            s.serial.closeExchange();
        if (s.ui) {
            s.ui->hideProgress();
            if (s.windowsLocked) {
                s.windowsLocked = false;
                s.ui->unlockOtherWindows();
            }
        }
    } catch (...) {
        LinkError = InvalidPointerOperation;
        unlockAfterFailure();
    }
    s.windowsLocked = false;
    s.serialTransfer = false;
    s.transferActive = false;
}

void InstallLink()
{
    SetStepProgressHook(linkStepProgress);
}

void SetTransferUi(TransferUi *ui)
{
    state().ui = ui;
}

TransferUi *CurrentTransferUi()
{
    return state().ui;
}

bool PortIsOpen()
{
    const LinkState &s = state();
    return s.port && s.port->isOpen();
}

bool OpenPort()
{
    LinkState &s = state();
    auto port = std::make_unique<SerialBytePort>();
    const int code = port->open(PortName, BaudRate);
    if (code != LinkOk) {
        LinkError = code;
        return false;
    }
    s.port = std::move(port);
    s.serial.setPort(s.port.get());
    return true;
}

void ClosePort()
{
    LinkState &s = state();
    s.serial.setPort(nullptr);
    s.port.reset();
}

void SetLinkPort(std::unique_ptr<BytePort> port)
{
    LinkState &s = state();
    s.port = std::move(port);
    s.serial.setPort(s.port.get());
}

BytePort *LinkPort()
{
    return state().port.get();
}

SerialBackend &LinkSerialBackend()
{
    return state().serial;
}

void SetSimulatedStepTime(std::chrono::microseconds stepTime)
{
    state().simulatedStep = stepTime;
}
