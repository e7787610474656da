// The serial line the transfers run over: the port's life (opened from the
// options or a connection check's settings, closed when the options name
// another one or a transfer lost the line), demo or serial operation, the
// controller program on the line and the write check against it, and the
// connection check. The transfers themselves are in CommUnit.cpp.
#include "link/CommUnit.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "link/LinkState.h"
#include "link/SerialBytePort.h"

#include <utility>

using namespace linkstate;

namespace {

void notifyStatus()
{
    if (const std::function<void()> &observer = state().statusObserver)
        observer();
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

// Reads the controller's program names under a transfer of their own and
// puts what came of it into `result`; whether the line held.
bool readIdentityInto(ConnectionResult &result, int controllerNumber, const QString &text)
{
    BeginTransfer(controllerNumber, 2, text);
    ControllerIdentity identity;
    if (!LinkFailed())
        identity = ReadControllerIdentity();
    EndTransfer();
    result.linkError = LinkError;
    result.portFailure = LinkPortFailure();
    if (LinkFailed())
        return false;
    result.identity = identity;
    result.fits = FitsThisProgram(identity);
    return true;
}

} // namespace

bool linkstate::serialWanted()
{
    return !DemoMode || state().checkSettings.has_value();
}

void linkstate::selectBackend()
{
    LinkState &s = state();
    ControllerBackend *installed = InstalledControllerBackend();
    if (serialWanted() && installed == nullptr)
        SetControllerBackend(&s.serial);
    else if (!serialWanted() && installed == &s.serial)
        SetControllerBackend(nullptr);
}

LinkSettings linkstate::activeSettings()
{
    const LinkState &s = state();
    if (s.checkSettings)
        return *s.checkSettings;
    return {PortName, BaudRate, ControllerAddress, LineWatch};
}

void linkstate::setAnswered(bool answered)
{
    LinkState &s = state();
    if (s.answered == answered)
        return;
    s.answered = answered;
    notifyStatus();
}

bool linkstate::lostTheLine(int code)
{
    switch (code) {
    case PortNotReady: case PortClosed: case InvalidParameter:
    case NoAnswer: case WriteTimeout: case TransmissionError:
        return true;
    default:
        return false;
    }
}

void linkstate::closeLinkPort()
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

bool linkstate::openLinkPort(const QString &portName, int baudRate)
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

bool linkstate::portFollowsSettings(const LinkSettings &settings)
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
bool linkstate::serialWriteAllowed()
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
    if (readIdentityInto(result, controllerNumber, QStringLiteral("Verbindung zum Klimacomputer herstellen...")))
        rememberIdentity(controllerNumber, result.identity);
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
    readIdentityInto(result, settings.controllerNumber, QStringLiteral("Verbindung prüfen..."));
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
