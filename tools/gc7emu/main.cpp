// gc7emu - the climate controller on a serial line, for trying the program and
// for its serial tests. Serves a 64 KiB memory picture (the demo controller by
// default) with the controller's protocol; see README.md for the options.

#include "controller/AlarmRing.h"
#include "controller/ControllerAccess.h"
#include "controller/DemoClock.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/ControllerEmulator.h"
#include "link/SerialBytePort.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "gc7emu: %s\n", qPrintable(message));
    std::exit(2);
}

speed_t speedConstant(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    default: return 0;
    }
}

void makeRaw(int fd, int baud, bool setSpeed)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        fail(QStringLiteral("tcgetattr: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    if (setSpeed) {
        const speed_t speed = speedConstant(baud);
        if (speed == 0)
            fail(QStringLiteral("baud rate %1 is not available on a serial device").arg(baud));
        cfsetispeed(&tio, speed);
        cfsetospeed(&tio, speed);
    }
    if (tcsetattr(fd, TCSANOW, &tio) != 0)
        fail(QStringLiteral("tcsetattr: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
}

int intOption(const QCommandLineParser &parser, const QString &name, int minimum)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok, 0);
    if (!ok || value < minimum)
        fail(QStringLiteral("--%1 needs a number of at least %2").arg(name).arg(minimum));
    return value;
}

// The controller program's name, where the address table's header says the
// controller keeps it (the controller-wide block has room for 31 characters
// there).
void setProgramName(MemoryImage &image, const QString &text)
{
    constexpr int room = 31;
    const QByteArray bytes = ToControllerText(text);
    const int address = DemoVarAddressTable[ProgramNameEntry];
    if (bytes.size() > room)
        fail(QStringLiteral("\"%1\" is longer than %2 characters").arg(text).arg(room));
    for (int i = 0; i <= room; ++i)
        image.setByte(address + i, i < bytes.size() ? quint8(bytes[i]) : 0);
}

// Set by SIGUSR1: from now on report the --swap-program name, as another
// controller put behind the same line would.
volatile std::sig_atomic_t swapRequested = 0;

void requestSwap(int)
{
    swapRequested = 1;
}

// Counted by SIGUSR2: alarms to raise before the next byte.
volatile std::sig_atomic_t alarmsRequested = 0;

void requestAlarm(int)
{
    alarmsRequested = alarmsRequested + 1;
}

// The stable name (--link) goes with the emulator.
char linkPath[4096] = {};

void removeLink()
{
    if (linkPath[0] != 0)
        ::unlink(linkPath);
}

void stopOnSignal(int signal)
{
    removeLink();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool writeAll(int fd, char byte)
{
    for (;;) {
        const ssize_t n = ::write(fd, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        return false;
    }
}

// The options, as `gc7emu --help` lists them.
void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Plays the climate controller on a serial device or a pseudo-terminal."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("pty"), QStringLiteral("Create a pseudo-terminal pair and print the device path to use as port name (default).")},
        {QStringLiteral("device"), QStringLiteral("Serve on this serial device instead."), QStringLiteral("path")},
        {QStringLiteral("baud"), QStringLiteral("Line speed: bytes are paced at 10 bits each (default 2400)."), QStringLiteral("rate"), QStringLiteral("2400")},
        {QStringLiteral("address"), QStringLiteral("Controller number the open exchange selects (default 1)."), QStringLiteral("number"), QStringLiteral("1")},
        {QStringLiteral("image"), QStringLiteral("Serve this 65536-byte memory picture instead of the demo controller."), QStringLiteral("file")},
        {QStringLiteral("no-answer"), QStringLiteral("Fall silent from exchange N on."), QStringLiteral("N")},
        {QStringLiteral("bad-checksum"), QStringLiteral("Send a wrong checksum in the reply of exchange N."), QStringLiteral("N")},
        {QStringLiteral("bad-echo"), QStringLiteral("Echo a wrong byte if exchange N is an open exchange."), QStringLiteral("N")},
        {QStringLiteral("broken-reply"), QStringLiteral("Break the reply of exchange N off before its checksum (an open exchange's echo stays away)."), QStringLiteral("N")},
        {QStringLiteral("cut"), QStringLiteral("Cut the line after N exchanges (the emulator closes the line and exits)."), QStringLiteral("N")},
        {QStringLiteral("carrier"), QStringLiteral("Raise the carrier (busy line) on a serial device (null-modem DTR to DCD)."), QString()},
        {QStringLiteral("program"), QStringLiteral("Report this controller program name (at most 31 characters)."), QStringLiteral("name")},
        {QStringLiteral("swap-program"), QStringLiteral("On SIGUSR1 report this controller program name from then on: another controller behind the line, which stays open."), QStringLiteral("name")},
        {QStringLiteral("link"), QStringLiteral("Also name the pseudo-terminal by this path (a symbolic link), so a restarted emulator keeps its port name."), QStringLiteral("path")},
        {QStringLiteral("speed"), QStringLiteral("Let the controller's clock run, N times as fast as real time (1: real time), and fill the day curves from the demo's day model as the time passes. The time is taken in the pauses between the program's transfers, so a curve read in one go sees one clock."), QStringLiteral("N")},
        {QStringLiteral("alarm"), QStringLiteral("On SIGUSR2 put this message into the alarm ring, as the controller does when an alarm comes (default \"Haus 1:Übertemperatur\"; the source before the colon)."), QStringLiteral("source:message")},
        {QStringLiteral("verbose"), QStringLiteral("Log every byte to standard error.")},
    });
}

// The memory picture to serve: the demo controller's or --image's, with the
// program name of --program.
MemoryImage imageToServe(const QCommandLineParser &parser)
{
    MemoryImage image = DemoDataSet();
    if (parser.isSet(QStringLiteral("image"))) {
        QFile file(parser.value(QStringLiteral("image")));
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        const QByteArray bytes = file.read(MemoryImage::Size + 1);
        if (bytes.size() != MemoryImage::Size)
            fail(QStringLiteral("%1 does not hold exactly 65536 bytes").arg(file.fileName()));
        image.setBytes(0, bytes);
    }

    if (parser.isSet(QStringLiteral("program")))
        setProgramName(image, parser.value(QStringLiteral("program")));

    return image;
}

// The one fault the options ask for, if any.
void setFault(ControllerEmulator &emulator, const QCommandLineParser &parser)
{
    int faults = 0;
    if (parser.isSet(QStringLiteral("no-answer"))) {
        emulator.setFault(ControllerEmulator::Fault::NoAnswer, intOption(parser, QStringLiteral("no-answer"), 1));
        ++faults;
    }
    if (parser.isSet(QStringLiteral("bad-checksum"))) {
        emulator.setFault(ControllerEmulator::Fault::BadChecksum, intOption(parser, QStringLiteral("bad-checksum"), 1));
        ++faults;
    }
    if (parser.isSet(QStringLiteral("bad-echo"))) {
        emulator.setFault(ControllerEmulator::Fault::BadEcho, intOption(parser, QStringLiteral("bad-echo"), 1));
        ++faults;
    }
    if (parser.isSet(QStringLiteral("broken-reply"))) {
        emulator.setFault(ControllerEmulator::Fault::BrokenReply, intOption(parser, QStringLiteral("broken-reply"), 1));
        ++faults;
    }
    if (parser.isSet(QStringLiteral("cut"))) {
        emulator.setFault(ControllerEmulator::Fault::CutLine, intOption(parser, QStringLiteral("cut"), 0) + 1);
        ++faults;
    }
    if (faults > 1)
        fail(QStringLiteral("give at most one of --no-answer, --bad-checksum, --bad-echo, --broken-reply, --cut"));

}

// The line the emulator serves: a serial device, or a pseudo-terminal whose
// path is printed (and linked with --link).
struct Line
{
    int fd = -1;
    int keepSlave = -1; // our own handle on a pseudo-terminal's slave
    bool onDevice = false;
};

Line openLine(const QCommandLineParser &parser, int baud)
{
    Line line;
    int &fd = line.fd;
    int &keepSlave = line.keepSlave;
    const bool onDevice = line.onDevice = parser.isSet(QStringLiteral("device"));
    if (onDevice) {
        if (parser.isSet(QStringLiteral("link")))
            fail(QStringLiteral("--link names a pseudo-terminal; a serial device has its own name"));
        const QByteArray path = QFile::encodeName(parser.value(QStringLiteral("device")));
        fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
        if (fd < 0)
            fail(QStringLiteral("cannot open %1: %2").arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno))));
        makeRaw(fd, baud, true);
        // Through a null-modem cable our DTR is the program's carrier detect.
        int dtr = TIOCM_DTR;
        ::ioctl(fd, parser.isSet(QStringLiteral("carrier")) ? TIOCMBIS : TIOCMBIC, &dtr);
        std::printf("%s\n", path.constData());
    } else {
        if (parser.isSet(QStringLiteral("carrier")))
            fail(QStringLiteral("a pseudo-terminal has no carrier line; tests play a busy line in process"));
        char name[256] = {};
        if (::openpty(&fd, &keepSlave, name, nullptr, nullptr) != 0)
            fail(QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        // Keeping our own handle on the slave keeps the master readable while
        // the program closes and reopens its port.
        makeRaw(keepSlave, baud, false);
        if (parser.isSet(QStringLiteral("link"))) {
            const QByteArray path = QFile::encodeName(parser.value(QStringLiteral("link")));
            if (path.size() >= qsizetype(sizeof linkPath))
                fail(QStringLiteral("--link path too long"));
            struct stat existing{};
            if (::lstat(path.constData(), &existing) == 0 && !S_ISLNK(existing.st_mode))
                fail(QStringLiteral("%1 exists and is no symbolic link").arg(QString::fromLocal8Bit(path)));
            ::unlink(path.constData());
            if (::symlink(name, path.constData()) != 0)
                fail(QStringLiteral("symlink %1: %2").arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno))));
            std::memcpy(linkPath, path.constData(), size_t(path.size()));
            std::atexit(removeLink);
            std::signal(SIGTERM, stopOnSignal);
            std::signal(SIGINT, stopOnSignal);
            std::signal(SIGHUP, stopOnSignal);
        }
        std::printf("%s\n", name);
    }
    std::fflush(stdout);

    return line;
}

// A running clock (--speed): the controller time that passed is taken into
// the picture when a request comes after the line was quiet for a while.
struct RunningClock
{
    static constexpr auto Pause = std::chrono::milliseconds(200);

    int speed = 0; // 0: the clock stands
    Clock::time_point start = Clock::now();
    Clock::time_point lastTraffic = start;
    std::optional<ClockPace> pace;

    void arrived(ControllerEmulator &emulator, Clock::time_point arrival, bool verbose)
    {
        if (speed > 0 && arrival - lastTraffic >= Pause) {
            if (!pace)
                pace.emplace(speed, 0);
            const qint64 elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(arrival - start).count();
            if (AdvancePictureTime(emulator.image(), pace->due(elapsed)) && verbose)
                std::fprintf(stderr, "clock %s\n",
                             qPrintable(PictureClock(emulator.image()).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
        }
        lastTraffic = arrival;
    }
};

// Answers the program byte by byte until the line is cut (or fails).
int serve(const Line &line, ControllerEmulator &emulator, const QString &swapProgram, int baud, bool verbose,
          RunningClock &clock, const QString &alarm)
{
    const int fd = line.fd;
    const int keepSlave = line.keepSlave;
    // A pseudo-terminal delivers at once; pace it like the wire would: every
    // byte occupies the line for 10 bit times, one direction at a time. A real
    // device paces itself.
    const bool pace = !line.onDevice;
    // Wake up on time: the default timer slack (50 us) would add up per
    // exchange, and a busy machine must not make the controller slower than
    // its wire.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    SetPromptWakeUps(true);
    const auto byteTime = std::chrono::nanoseconds(std::int64_t(10'000'000'000.0 / baud));
    Clock::time_point lineFree = Clock::now();

    // SIGUSR1 (a swap) and SIGUSR2 (an alarm) are let through only while
    // the emulator waits for the line, so neither falls into the middle of an
    // exchange and each is taken (and said) before the next byte is.
    sigset_t waitMask;
    sigset_t handled;
    sigemptyset(&handled);
    if (!swapProgram.isEmpty()) {
        struct sigaction action{};
        action.sa_handler = requestSwap;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGUSR1, &action, nullptr);
        sigaddset(&handled, SIGUSR1);
    }
    {
        struct sigaction action{};
        action.sa_handler = requestAlarm;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGUSR2, &action, nullptr);
        sigaddset(&handled, SIGUSR2);
    }
    ::sigprocmask(SIG_BLOCK, &handled, &waitMask);
    const qsizetype colon = alarm.indexOf(u':');
    const QString alarmSource = colon >= 0 ? alarm.first(colon).trimmed() : QString();
    const QString alarmMessage = (colon >= 0 ? alarm.mid(colon + 1) : alarm).trimmed();

    char buffer[512];
    for (;;) {
        if (swapRequested) {
            swapRequested = 0;
            setProgramName(emulator.image(), swapProgram);
            std::fprintf(stderr, "program now %s\n", qPrintable(swapProgram));
        }
        while (alarmsRequested > 0) {
            alarmsRequested = alarmsRequested - 1;
            const QDateTime when = AlarmTimeNow(emulator.image());
            RaiseAlarm(emulator.image(), alarmSource, alarmMessage, when);
            std::fprintf(stderr, "alarm %s: %s at %s\n", qPrintable(alarmSource), qPrintable(alarmMessage),
                         qPrintable(when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::ppoll(&p, 1, nullptr, &waitMask);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            fail(QStringLiteral("poll: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            // Nobody holds the other end any more (EIO on a pseudo-terminal).
            if (keepSlave >= 0)
                fail(QStringLiteral("read: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const Clock::time_point arrival = Clock::now();
        clock.arrived(emulator, arrival, verbose);
        for (ssize_t i = 0; i < n; ++i) {
            const quint8 byte = quint8(buffer[i]);
            if (pace)
                lineFree = std::max(lineFree, arrival) + byteTime;
            const QByteArray reply = emulator.feed(byte);
            if (verbose)
                std::fprintf(stderr, "<- %02X\n", byte);
            if (emulator.lineCut()) {
                if (verbose)
                    std::fprintf(stderr, "line cut after %d exchanges\n", emulator.exchanges() - 1);
                ::close(fd);
                if (keepSlave >= 0)
                    ::close(keepSlave);
                removeLink();
                return 0;
            }
            if (reply.isEmpty())
                continue;
            if (pace)
                lineFree = std::max(lineFree, Clock::now());
            for (char r : reply) {
                if (pace) {
                    lineFree += byteTime;
                    std::this_thread::sleep_until(lineFree);
                }
                clock.lastTraffic = Clock::now();
                if (!writeAll(fd, r))
                    fail(QStringLiteral("write: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
                if (verbose)
                    std::fprintf(stderr, "-> %02X\n", quint8(r));
            }
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gc7emu"));

    QCommandLineParser parser;
    addOptions(parser);
    parser.process(app);

    const int baud = intOption(parser, QStringLiteral("baud"), 50);
    const int address = intOption(parser, QStringLiteral("address"), 0);
    const bool verbose = parser.isSet(QStringLiteral("verbose"));
    const MemoryImage image = imageToServe(parser);

    // The swap's name is checked now, not when the signal comes.
    QString swapProgram;
    if (parser.isSet(QStringLiteral("swap-program"))) {
        swapProgram = parser.value(QStringLiteral("swap-program"));
        MemoryImage check = image;
        setProgramName(check, swapProgram);
    }

    ControllerEmulator emulator(image, address);
    setFault(emulator, parser);
    RunningClock clock;
    if (parser.isSet(QStringLiteral("speed"))) {
        clock.speed = intOption(parser, QStringLiteral("speed"), 1);
        if (!PictureClock(image).isValid())
            fail(QStringLiteral("--speed needs a picture whose clock holds a date and time"));
    }
    const Line line = openLine(parser, baud);
    clock.start = clock.lastTraffic = Clock::now();
    const QString alarm = parser.isSet(QStringLiteral("alarm")) ? parser.value(QStringLiteral("alarm"))
                                                                 : QStringLiteral("Haus 1:Übertemperatur");
    return serve(line, emulator, swapProgram, baud, verbose, clock, alarm);
}
