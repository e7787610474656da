// gc7bench - measures one 189-primitive load in both modes and prints
//   simulated: wall time / (189 x 5 ms)            (goal: at most 1.03)
//   serial:    wire-limit time / wall time at 9600  (goal: at least 0.97 mean;
//              with --busy at least 0.95 mean and 0.92 in the worst run)
// The serial run talks to gc7emu over a pseudo-terminal through QSerialPort,
// exactly as the program would talk to the controller. --busy keeps every
// core loaded by spinning processes of its own while the runs are timed.

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/BytePort.h"
#include "link/CommUnit.h"
#include "link/SerialBytePort.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int LoadSteps = 189;

// A house-sized load: many bytes and words, some longs, names and blocks.
void runLoad()
{
    const int base = HouseBlockSize() > 0 ? HouseBlockSize() : 0x400;
    int address = base;
    for (int i = 0; i < 120; ++i)
        ReadByte(address++);
    for (int i = 0; i < 50; ++i, address += 2)
        ReadWord(address);
    for (int i = 0; i < 10; ++i, address += 4)
        ReadLong(address);
    for (int i = 0; i < 5; ++i)
        ReadString(0x0100 + 16 * i);
    BlockBuffer block;
    for (int i = 0; i < 3; ++i, address += 32)
        ReadBlock(address, 32, block);
    ReadControllerClock(); // one block read of 8 bytes
}

double timedLoad()
{
    QElapsedTimer clock;
    clock.start();
    BeginTransfer(ControllerAddress, LoadSteps, QStringLiteral("Daten laden..."));
    runLoad();
    EndTransfer();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Counts the bytes that cross the line in both directions.
class CountingPort : public BytePort
{
public:
    explicit CountingPort(std::unique_ptr<BytePort> inner) : m_inner(std::move(inner)) {}
    bool isOpen() const override { return m_inner->isOpen(); }
    qint64 write(QByteArrayView bytes) override
    {
        const qint64 written = m_inner->write(bytes);
        m_bytes += std::max<qint64>(written, 0);
        return written;
    }
    ReadResult read(QByteArray &reply, qsizetype count) override
    {
        const qsizetype before = reply.size();
        const ReadResult r = m_inner->read(reply, count);
        m_bytes += reply.size() - before;
        return r;
    }
    Carrier carrier() override { return m_inner->carrier(); }
    void discardInput() override { m_inner->discardInput(); }
    qint64 bytes() const { return m_bytes; }
    void reset() { m_bytes = 0; }

private:
    std::unique_ptr<BytePort> m_inner;
    qint64 m_bytes = 0;
};

// Processes that spin on the CPU as long as they live: twice as many as the
// machine has cores, so the program and the emulator never find a core idle
// and every wake-up of theirs competes with a busy process.
class BusyLoad
{
public:
    BusyLoad(const QString &program, int processes)
    {
        for (int i = 0; i < processes; ++i) {
            auto process = std::make_unique<QProcess>();
            // Each in a session of its own, as another user's or another
            // terminal's programs: the kernel's per-session scheduling
            // groups weigh them against the program as they would.
            // They go with the benchmark, however it ends.
            process->setChildProcessModifier([] {
                ::setsid();
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            });
            process->start(program, {QStringLiteral("--spin")});
            if (process->waitForStarted(5000))
                m_processes.push_back(std::move(process));
        }
    }
    ~BusyLoad()
    {
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
    int processes() const { return int(m_processes.size()); }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

[[noreturn]] void spin()
{
    volatile quint64 counter = 0;
    for (;;)
        counter = counter + 1;
}

// The share of the machine's CPU time that was not idle, from /proc/stat
// between two samples.
class CpuUse
{
public:
    CpuUse() { sample(m_busy, m_total); }
    double busyShare() const
    {
        quint64 busy = 0;
        quint64 total = 0;
        sample(busy, total);
        return total > m_total ? double(busy - m_busy) / double(total - m_total) : 0.0;
    }

private:
    static void sample(quint64 &busy, quint64 &total)
    {
        QFile stat(QStringLiteral("/proc/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return;
        // cpu user nice system idle iowait irq softirq steal ...
        const QList<QByteArray> fields = stat.readLine().simplified().split(' ');
        for (qsizetype i = 1; i < fields.size() && i <= 8; ++i) {
            const quint64 ticks = fields[i].toULongLong();
            total += ticks;
            if (i != 4 && i != 5)
                busy += ticks;
        }
    }

    quint64 m_busy = 0;
    quint64 m_total = 0;
};

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QList<QByteArray> fields = file.readLine().split(' ');
    return fields.size() >= 3 ? QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ' + fields[2])
                              : QStringLiteral("?");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--spin") == 0)
        spin(); // one of the --busy processes

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Transfer timing of the controller link."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("runs"), QStringLiteral("Loads per mode (default 5, with --busy 10)."), QStringLiteral("n")},
        {QStringLiteral("busy"), QStringLiteral("Keep every core loaded during the runs: twice as many spinning processes as cores.")},
        {QStringLiteral("baud"), QStringLiteral("Serial line speed (default 9600)."), QStringLiteral("rate"), QStringLiteral("9600")},
        {QStringLiteral("emulator"), QStringLiteral("The gc7emu program."), QStringLiteral("path"), QStringLiteral(GC7EMU_PATH)},
    });
    parser.process(app);
    const bool busy = parser.isSet(QStringLiteral("busy"));
    const int runs = parser.isSet(QStringLiteral("runs")) ? std::max(1, parser.value(QStringLiteral("runs")).toInt())
                                                            : busy ? 10 : 5;
    const int baud = parser.value(QStringLiteral("baud")).toInt();

    DemoMode = true;
    AllocateControllerImage();
    LoadDemoDataSet();
    ConfigureController();
    InstallLink();

    std::unique_ptr<BusyLoad> load;
    if (busy) {
        load = std::make_unique<BusyLoad>(QCoreApplication::applicationFilePath(),
                                          2 * std::max(1, QThread::idealThreadCount()));
        std::printf("busy: %d spinning processes on %d cores\n", load->processes(), QThread::idealThreadCount());
    }
    const CpuUse cpuUse;

    // Simulated mode. One untimed load first: the program's one-time set-up
    // (text codecs, first allocations) is no part of a transfer's time.
    timedLoad();
    double simulatedWorst = 0;
    double simulatedSum = 0;
    for (int i = 0; i < runs; ++i) {
        const double ratio = timedLoad() / (LoadSteps * 0.005);
        simulatedWorst = std::max(simulatedWorst, ratio);
        simulatedSum += ratio;
    }
    std::printf("simulated: %d primitives, wall / (%d x 5 ms) = %.4f mean, %.4f worst of %d runs (goal <= 1.03)\n",
                LoadSteps, LoadSteps, simulatedSum / runs, simulatedWorst, runs);

    // Serial mode against the emulator.
    QProcess emulator;
    emulator.start(parser.value(QStringLiteral("emulator")),
                   {QStringLiteral("--pty"), QStringLiteral("--baud"), QString::number(baud)});
    if (!emulator.waitForStarted(5000) || !emulator.waitForReadyRead(5000)) {
        std::fprintf(stderr, "gc7bench: gc7emu did not start\n");
        return 1;
    }
    const QString device = QString::fromLocal8Bit(emulator.readLine()).trimmed();
    DemoMode = false;
    auto port = std::make_unique<SerialBytePort>();
    if (port->open(device, baud) != LinkOk) {
        std::fprintf(stderr, "gc7bench: cannot open %s\n", qPrintable(device));
        return 1;
    }
    auto counting = std::make_unique<CountingPort>(std::move(port));
    CountingPort *counter = counting.get();
    SetLinkPort(std::move(counting));

    timedLoad(); // untimed: the emulator and the port settle
    double serialWorst = 10;
    double serialSum = 0;
    for (int i = 0; i < runs; ++i) {
        counter->reset();
        const double wall = timedLoad();
        if (LinkFailed()) {
            std::fprintf(stderr, "gc7bench: serial load failed: %s\n", qPrintable(LinkErrorText()));
            return 1;
        }
        const double wire = double(counter->bytes()) * 10.0 / baud;
        serialWorst = std::min(serialWorst, wire / wall);
        serialSum += wire / wall;
        std::printf("serial: run %d: %.4f\n", i + 1, wire / wall);
        if (i == 0)
            std::printf("serial: %lld bytes on the line per load, wire limit %.3f s at %d baud\n",
                        static_cast<long long>(counter->bytes()), wire, baud);
    }
    std::printf("serial: wire limit / wall = %.4f mean, %.4f worst of %d runs (goal >= %s)\n",
                serialSum / runs, serialWorst, runs, busy ? "0.95 mean, 0.92 worst" : "0.97 mean");
    std::printf("machine: %.0f %% of the CPU busy during the runs, load average %s\n",
                100.0 * cpuUse.busyShare(), qPrintable(loadAverage()));

    ClosePort();
    emulator.kill();
    emulator.waitForFinished(2000);
    return 0;
}
