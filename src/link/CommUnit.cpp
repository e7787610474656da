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

#include <utility>
#include <QList>

#include <array>
#include <optional>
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

bool serialWriteAllowed();

struct LinkState
{
    LinkState() { serial.setWriteGate(serialWriteAllowed); }

    TransferUi *ui = nullptr;
    bool transferActive = false;
    bool windowsLocked = false;
    bool serialTransfer = false;   // this transfer opened the serial line
    bool quietSteps = false;       // the link's own reads inside a transfer: no bar step
    int stepEventDepth = 0;        // > 0 while StepProgress lets messages through
    int transferNumber = 0;        // the controller this transfer selected
    TransferGuard guard;
    std::function<void(bool)> closeGuard; // the open transfer's part of the guard
    // Transfers refused inside that message processing, with the running
    // transfer's error code to give back when each refused one ends.
    QList<int> refusedErrors;
    std::chrono::microseconds simulatedStep{5000};
    Clock::time_point paceDeadline{};

    // The serial line.
    std::unique_ptr<BytePort> port;
    bool portManaged = false;      // opened by the link from a name and rate
    QString openName;              // what a managed port was opened with
    int openBaudRate = 0;
    QString openFailure;           // why the last port did not open
    bool answered = false;         // the controller answered the last open exchange
    PortOpener opener;
    std::function<void()> statusObserver;
    // A connection check's line, used instead of the options while it runs.
    std::optional<LinkSettings> checkSettings;
    SerialBackend serial;

    // The controller program on the open port.
    ControllerCheck check = ControllerCheck::Unknown;
    ControllerIdentity identity;
    int identityNumber = -1;       // the controller number it was read from
    // Given by SetLinkControllerIdentity for the port a test or tool set: the
    // link takes it as it is instead of reading the names again.
    bool identityVouched = false;
    // The names were read inside the running transfer: its writes go to the
    // controller they name.
    bool identityReadInTransfer = false;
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
            if (s.ui && s.ui->progressVisible() && !s.quietSteps)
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

// Serial operation, or a connection check that tries the line in any mode.
bool serialWanted()
{
    return !DemoMode || state().checkSettings.has_value();
}

// Serial mode routes the primitives through the protocol, simulated mode
// through the image; a backend a test installed is left alone.
void selectBackend()
{
    LinkState &s = state();
    ControllerBackend *installed = InstalledControllerBackend();
    if (serialWanted() && installed == nullptr)
        SetControllerBackend(&s.serial);
    else if (!serialWanted() && installed == &s.serial)
        SetControllerBackend(nullptr);
}

LinkSettings activeSettings()
{
    const LinkState &s = state();
    if (s.checkSettings)
        return *s.checkSettings;
    return {PortName, BaudRate, ControllerAddress, LineWatch};
}

void notifyStatus()
{
    if (const std::function<void()> &observer = state().statusObserver)
        observer();
}

void setAnswered(bool answered)
{
    LinkState &s = state();
    if (s.answered == answered)
        return;
    s.answered = answered;
    notifyStatus();
}

void forgetIdentity()
{
    LinkState &s = state();
    s.check = ControllerCheck::Unknown;
    s.identity = {};
    s.identityNumber = -1;
    s.identityVouched = false;
    s.identityReadInTransfer = false;
}

void rememberIdentity(int controllerNumber, const ControllerIdentity &identity, bool vouched = false)
{
    LinkState &s = state();
    s.identity = identity;
    s.identityNumber = controllerNumber;
    s.identityVouched = vouched;
    s.check = FitsThisProgram(identity) ? ControllerCheck::Fits : ControllerCheck::Foreign;
}

// Failures that say the line or the device is not what it was: the port is
// closed after them and opened afresh by the next transfer.
bool lostTheLine(int code)
{
    switch (code) {
    case PortNotReady: case PortClosed: case InvalidParameter:
    case NoAnswer: case WriteTimeout: case TransmissionError:
        return true;
    default:
        return false;
    }
}

void closeLinkPort()
{
    LinkState &s = state();
    const bool wasOpen = s.port != nullptr;
    s.serial.setPort(nullptr);
    s.port.reset();
    s.portManaged = false;
    s.openName.clear();
    s.openBaudRate = 0;
    s.answered = false;
    forgetIdentity();
    if (wasOpen)
        notifyStatus();
}

bool openLinkPort(const QString &portName, int baudRate)
{
    LinkState &s = state();
    if (s.portManaged)
        closeLinkPort(); // a device opens only once
    int code = LinkOk;
    s.openFailure.clear();
    std::unique_ptr<BytePort> port;
    if (s.opener) {
        port = s.opener(portName, baudRate, code);
    } else {
        auto serialPort = std::make_unique<SerialBytePort>();
        code = serialPort->open(portName, baudRate);
        s.openFailure = serialPort->openFailure();
        port = std::move(serialPort);
    }
    if (code != LinkOk || !port) {
        LinkError = code != LinkOk ? code : PortNotReady;
        if (LinkError == PortNotReady && s.openFailure.isEmpty())
            s.openFailure = PortFailureText(portName);
        return false;
    }
    closeLinkPort();
    s.port = std::move(port);
    s.portManaged = true;
    s.openName = portName;
    s.openBaudRate = baudRate;
    s.serial.setPort(s.port.get());
    notifyStatus();
    return true;
}

// A port the link opened keeps serving only while it still is what the
// settings name and no transfer lost the line on it.
bool portFollowsSettings(const LinkSettings &settings)
{
    const LinkState &s = state();
    return !s.portManaged
           || (s.port && s.port->isOpen() && s.openName == settings.portName
               && s.openBaudRate == settings.baudRate);
}

// Before the first write of every transfer: which program does the selected
// controller run? What an earlier transfer read says nothing about now - the
// controller behind a port that stays open may have been swapped, or another
// one answers to the number - so each transfer that writes reads the two names
// once more; one that only reads never asks. Asked by the serial protocol
// before each write request.
bool serialWriteAllowed()
{
    LinkState &s = state();
    const bool known = s.identityNumber == s.transferNumber
                       && (s.identityReadInTransfer || s.identityVouched);
    if (!known) {
        s.quietSteps = true;
        const ControllerIdentity identity = ReadControllerIdentity();
        s.quietSteps = false;
        if (LinkError != LinkOk)
            return false; // the failed read has set the code
        rememberIdentity(s.transferNumber, identity);
        s.identityReadInTransfer = true;
    }
    if (s.check == ControllerCheck::Foreign) {
        LinkError = ConfigurationError;
        return false;
    }
    return true;
}

void letMessagesThroughWhileWaiting()
{
    if (interactiveController())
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
            if (s.ui) {
                s.windowsLocked = true;
                s.ui->lockOtherWindows();
            }
        }
        if (steps > 0 && s.ui)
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
}

void SetTransferGuard(TransferGuard guard)
{
    state().guard = std::move(guard);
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

void ClosePort()
{
    closeLinkPort();
}

void SetLinkPort(std::unique_ptr<BytePort> port)
{
    closeLinkPort();
    LinkState &s = state();
    s.port = std::move(port);
    s.serial.setPort(s.port.get());
    if (s.port)
        notifyStatus();
}

BytePort *LinkPort()
{
    return state().port.get();
}

void SetPortOpener(PortOpener opener)
{
    state().opener = std::move(opener);
}

LinkStatus CurrentLinkStatus()
{
    const LinkState &s = state();
    LinkStatus status;
    status.portOpen = PortIsOpen();
    if (status.portOpen) {
        status.portName = s.portManaged ? s.openName : PortName;
        status.answered = s.answered;
    }
    return status;
}

void SetLinkStatusObserver(std::function<void()> observer)
{
    state().statusObserver = std::move(observer);
}

bool SetDemoOperation(bool demo)
{
    LinkState &s = state();
    if (s.transferActive)
        return false;
    DemoMode = demo;
    // A port the link opened belongs to serial operation; one a test set
    // stays its own.
    if (demo && s.portManaged)
        closeLinkPort();
    selectBackend();
    notifyStatus();
    return true;
}

ControllerCheck LinkControllerCheck()
{
    return state().check;
}

ControllerIdentity LinkControllerIdentity()
{
    return state().identity;
}

void SetLinkControllerIdentity(int controllerNumber, const ControllerIdentity &identity)
{
    rememberIdentity(controllerNumber, identity, true);
}

ConnectionResult ConnectController(int controllerNumber)
{
    ConnectionResult result;
    if (DemoMode) {
        result.identity = EditionIdentity();
        result.fits = true;
        return result;
    }
    if (TransferActive()) {
        result.linkError = LineBusy;
        return result;
    }
    BeginTransfer(controllerNumber, 2, QStringLiteral("Verbindung zum Klimacomputer herstellen..."));
    ControllerIdentity identity;
    if (!LinkFailed())
        identity = ReadControllerIdentity();
    EndTransfer();
    result.linkError = LinkError;
    result.portFailure = LinkPortFailure();
    if (!LinkFailed()) {
        rememberIdentity(controllerNumber, identity);
        result.identity = identity;
        result.fits = FitsThisProgram(identity);
    }
    return result;
}

ConnectionResult CheckConnection(const LinkSettings &settings)
{
    LinkState &s = state();
    ConnectionResult result;
    if (s.transferActive) {
        result.linkError = LineBusy;
        return result;
    }
    // A port a test set is put aside and given back; the link's own port is
    // closed, the device may open only once.
    std::unique_ptr<BytePort> setAside;
    const ControllerCheck setAsideCheck = s.check;
    const ControllerIdentity setAsideIdentity = s.identity;
    const int setAsideNumber = s.identityNumber;
    const bool setAsideVouched = s.identityVouched;
    if (s.port && !s.portManaged) {
        s.serial.setPort(nullptr);
        setAside = std::move(s.port);
    }
    closeLinkPort();

    s.checkSettings = settings;
    BeginTransfer(settings.controllerNumber, 2, QStringLiteral("Verbindung prüfen..."));
    ControllerIdentity identity;
    if (!LinkFailed())
        identity = ReadControllerIdentity();
    EndTransfer();
    result.linkError = LinkError;
    result.portFailure = LinkPortFailure();
    if (!LinkFailed()) {
        result.identity = identity;
        result.fits = FitsThisProgram(identity);
    }
    closeLinkPort();
    s.checkSettings.reset();
    selectBackend();

    if (setAside) {
        s.port = std::move(setAside);
        s.serial.setPort(s.port.get());
        s.check = setAsideCheck;
        s.identity = setAsideIdentity;
        s.identityNumber = setAsideNumber;
        s.identityVouched = setAsideVouched;
        notifyStatus();
    }
    return result;
}

SerialBackend &LinkSerialBackend()
{
    return state().serial;
}

void SetSimulatedStepTime(std::chrono::microseconds stepTime)
{
    state().simulatedStep = stepTime;
}
