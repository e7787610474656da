// Transfers and the link error state: the lock of the other windows, the
// progress steps and their pace, the transfer guard. The serial line they run
// over is in SerialLine.cpp.
#include "link/CommUnit.h"

#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/LinkState.h"
#include "link/TransferJournal.h"

#include <QCoreApplication>

#include <array>
#include <thread>
#include <utility>

using namespace linkstate;

int LinkError = LinkOk;

LinkState &linkstate::state()
{
    static LinkState s;
    return s;
}

namespace {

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
            if (s.ui && s.ui->progressVisible() && !s.quietSteps)
                s.ui->step();
            if (DemoMode)
                paceSimulatedStep();
        }
        if (interactiveController() && !s.quietTransfer)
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

void letMessagesThroughWhileWaiting()
{
    if (interactiveController() && !state().quietTransfer)
        letMessagesThrough();
}

// The open transfer's guard keeps or puts back the page copies.
void closeTransferGuard(bool linkHeld)
{
    if (std::function<void(bool)> close = std::exchange(state().closeGuard, {}))
        close(linkHeld);
}

void unlockAfterFailure()
{
    LinkState &s = state();
    try {
        closeTransferGuard(false);
    } catch (...) {
    }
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

QString LinkPortFailure()
{
    return LinkError == PortNotReady ? state().openFailure : QString();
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
            s.closeGuard = s.guard ? s.guard() : std::function<void(bool)>();
            linkjournal::open(controllerNumber, text);
            if (s.ui && !s.quietTransfer) {
                s.windowsLocked = true;
                s.ui->lockOtherWindows();
            }
        }
        if (steps > 0 && s.ui && !s.quietTransfer)
            s.ui->showProgress(steps, interactiveController());
        LinkError = LinkOk;
        selectBackend();
        if (!serialWanted()) {
            showText(text);
            return;
        }
        const LinkSettings settings = activeSettings();
        if (!portFollowsSettings(settings))
            closeLinkPort();
        if (!PortIsOpen() && !openLinkPort(settings.portName, settings.baudRate)) {
            setAnswered(false);
            return;
        }
        s.serial.setPort(s.port.get());
        s.serialTransfer = true;
        s.transferNumber = controllerNumber;
        s.identityReadInTransfer = false;
        s.serial.openExchange(controllerNumber, settings.lineWatch,
                              steps > 0 ? LineWatchTriesWithDialog : LineWatchTriesWithoutDialog,
                              text, showText, letMessagesThroughWhileWaiting);
        if (LinkError == LinkOk)
            setAnswered(true);
        else if (lostTheLine(LinkError))
            setAnswered(false);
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
        if (s.serialTransfer && serialWanted())
            s.serial.closeExchange();
        if (s.serialTransfer && lostTheLine(LinkError)) {
            setAnswered(false);
            if (s.portManaged)
                closeLinkPort(); // the next transfer opens it afresh
        }
        closeTransferGuard(!LinkFailed());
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
    s.identityReadInTransfer = false;
    s.transferActive = false;
    s.quietTransfer = false;
    linkjournal::close();
}

void BeginQuietTransfer(int controllerNumber)
{
    LinkState &s = state();
    const bool opens = !s.transferActive;
    if (opens)
        s.quietTransfer = true;
    BeginTransfer(controllerNumber, 0, QString());
}

void SetTransferGuard(TransferGuard guard)
{
    state().guard = std::move(guard);
}

void InstallLink()
{
    SetStepProgressHook(linkStepProgress);
    linkjournal::install();
}

void SetTransferUi(TransferUi *ui)
{
    state().ui = ui;
}

TransferUi *CurrentTransferUi()
{
    return state().ui;
}

void SetSimulatedStepTime(std::chrono::microseconds stepTime)
{
    state().simulatedStep = stepTime;
}
