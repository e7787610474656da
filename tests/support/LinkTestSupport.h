#pragma once

// Helpers of the link tests: a transfer UI that records what a transfer did to
// the screen, and a serial line with the controller emulator in process.

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/ControllerEmulator.h"
#include "link/SerialBackend.h"
#include "link/TransferUi.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

class FakeTransferUi : public TransferUi
{
public:
    QStringList calls;
    int locks = 0;
    int unlocks = 0;
    int steps = 0;
    int eventRounds = 0;
    int maximum = -1;
    bool cancelVisible = false;
    bool visible = false;
    bool locked = false;
    QString text;
    QString throwIn;                       // name of the call that throws
    std::function<void(int)> onEvents;     // called with the round number

    void lockOtherWindows() override
    {
        record(QStringLiteral("lock"));
        ++locks;
        locked = true;
    }
    void unlockOtherWindows() override
    {
        record(QStringLiteral("unlock"));
        ++unlocks;
        locked = false;
    }
    void enableMainWindow() override
    {
        calls.append(QStringLiteral("enableMain"));
        locked = false;
    }
    void showProgress(int max, bool cancel) override
    {
        record(QStringLiteral("show"));
        maximum = max;
        cancelVisible = cancel;
        visible = true;
        steps = 0;
    }
    bool progressVisible() const override { return visible; }
    void setText(const QString &t) override
    {
        record(QStringLiteral("text"));
        text = t;
    }
    void step() override
    {
        ++steps;
        record(QStringLiteral("step"));
    }
    void hideProgress() override
    {
        record(QStringLiteral("hide"));
        visible = false;
    }
    void processEvents() override
    {
        ++eventRounds;
        record(QStringLiteral("events"));
        if (onEvents)
            onEvents(eventRounds);
    }

private:
    void record(const QString &call)
    {
        calls.append(call);
        if (call == throwIn)
            throw std::runtime_error("screen failure");
    }
};

// Puts the link into a known state: options at their defaults, demo picture
// and configuration, the given UI, no time per step or line test, demo mode.
inline void PrepareLinkBench(TransferUi *ui)
{
    ResetOptions();
    InstallLink();
    SetTransferUi(ui);
    SetSimulatedStepTime(std::chrono::microseconds(0));
    LinkSerialBackend().setLineSampleTime(std::chrono::milliseconds(0));
    LinkSerialBackend().setLineClock({});
    SetControllerBackend(nullptr);
    if (!ControllerImage)
        AllocateControllerImage();
    LoadDemoDataSet();
    ConfigureController();
    ControllerConfig.ControllerVersion = 53;
    DemoMode = true;
    LinkError = 0;
}

// PrepareLinkBench, then a fresh emulator on an in-process line, simulated
// mode unless asked otherwise.
struct LinkBench
{
    ControllerEmulator emulator;
    EmulatorPort *line = nullptr;

    explicit LinkBench(TransferUi *ui, bool serial = false, int controllerNumber = 1)
        : emulator(controllerNumber)
    {
        PrepareLinkBench(ui);
        auto port = std::make_unique<EmulatorPort>(emulator);
        line = port.get();
        SetLinkPort(std::move(port));
        // The emulator serves the demo picture: its controller runs the
        // program this one is made for.
        SetLinkControllerIdentity(controllerNumber, EditionIdentity());
        DemoMode = !serial;
        LinkError = 0;
    }
    ~LinkBench()
    {
        SetLinkPort(nullptr);
        SetTransferUi(nullptr);
        SetControllerBackend(nullptr);
        DemoMode = false;
    }
};

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(char(v));
    return result;
}
