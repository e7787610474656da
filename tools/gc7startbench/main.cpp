// gc7startbench - the program's start, memory and idle figures, offscreen:
//   start:  time from starting the process to the main window's first
//           event-loop turn, and to its first turn after it has been painted
//           in full, median of several runs, against a bare Qt main window
//           started the same way (goal: at most 2 x the bare window)
//   memory: peak resident memory with every window open (goal: 60 MB)
//   idle:   CPU use with every window open, refresh timers running
//           (goal: under 1 %)
// The program is started by the same function as gc7comm's main(), each run
// in a process of its own with empty settings (so on the demo controller).
// Every window is opened through the main window's view commands, which the
// view registry enables, then the information and options windows.

#include "StartMarks.h"

#include "common/MessageService.h"
#include "link/CommUnit.h"
#include "pages/Views.h"
#include "shell/GC7MainUnit.h"
#include "shell/Program.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

constexpr double StartGoal = 2.0;     // at most, times the bare window
constexpr double MemoryGoalMB = 60.0; // at most
constexpr double IdleGoalPercent = 1.0; // under
constexpr int SettleMilliseconds = 5000; // after the last window opened, before the idle minute
// Between two windows, as between a user's clicks: what a window queues when
// it opens (its load, its curve) starts before the next window does.
constexpr int StepPauseMilliseconds = 100;

// --- In the program's process -----------------------------------------------

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A line of /proc/self/status in kB ("VmHWM", "VmRSS").
long statusKilobytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Opens every window the main window offers, one after the other, by its
// command. A window that is a modal dialog runs its own event loop; the next
// step is queued before each window opens, so the tour goes on inside that
// loop and the dialogs stay open, one above the other. Then it measures, closes the
// dialogs from the top down and ends the program through its close box.
class WindowTour : public QObject
{
public:
    WindowTour(TGC7MainForm &mainForm, int idleSeconds)
        : QObject(&mainForm), m_mainForm(mainForm), m_idleSeconds(idleSeconds)
    {
    }

    void start()
    {
        for (int view = 0; view < ViewCount; ++view) {
            QAction *command = m_mainForm.viewAction(View(view));
            if (command->isEnabled())
                m_steps.push_back(command);
            else
                std::printf("not-offered %s\n", qPrintable(command->text()));
        }
        for (const char *name : {"Info1", "Optionen1"}) {
            if (QAction *command = m_mainForm.commandAction(QLatin1String(name)))
                m_steps.push_back(command);
        }
        openNext();
    }

private:
    void openNext()
    {
        if (waitForTransfer(&WindowTour::openNext))
            return;
        if (m_next == m_steps.size()) {
            QTimer::singleShot(SettleMilliseconds, this, &WindowTour::beginIdle);
            return;
        }
        QAction *command = m_steps[m_next++];
        QTimer::singleShot(StepPauseMilliseconds, this, &WindowTour::openNext);
        command->trigger();
    }

    void beginIdle()
    {
        for (QMdiSubWindow *window : m_mainForm.mdiArea()->subWindowList())
            std::printf("window %s\n", qPrintable(window->windowTitle()));
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != &m_mainForm)
                std::printf("window %s\n", qPrintable(window->windowTitle()));
        }
        m_idleClock.start();
        m_idleCpu = cpuSeconds();
        QTimer::singleShot(m_idleSeconds * 1000, this, &WindowTour::endIdle);
    }

    void endIdle()
    {
        const double cpu = cpuSeconds() - m_idleCpu;
        const double wall = double(m_idleClock.nsecsElapsed()) / 1e9;
        std::printf("idle-seconds %.1f\nidle-cpu-seconds %.3f\n", wall, cpu);
        std::printf("vmhwm-kb %ld\nvmrss-kb %ld\n", statusKilobytes("VmHWM"), statusKilobytes("VmRSS"));
        std::fflush(stdout);
        closeNext();
    }

    void closeNext()
    {
        if (waitForTransfer(&WindowTour::closeNext))
            return;
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            dialog->close();
            QTimer::singleShot(0, this, &WindowTour::closeNext);
            return;
        }
        m_mainForm.close(); // "Programm beenden ?" is answered Yes
    }

    // While a window's transfer runs, the other windows are locked: a user
    // cannot give the next command before it ends, nor does the tour (its
    // steps may come through the transfer's message processing).
    bool waitForTransfer(void (WindowTour::*step)())
    {
        if (!TransferActive())
            return false;
        QTimer::singleShot(50, this, step);
        return true;
    }

    TGC7MainForm &m_mainForm;
    int m_idleSeconds;
    std::vector<QAction *> m_steps;
    size_t m_next = 0;
    QElapsedTimer m_idleClock;
    double m_idleCpu = 0;
};

// Runs the program as gc7comm without arguments would. The command line of
// this process is the benchmark's, so the program gets only its name.
int runProgram(char *argv0, const std::function<void(TGC7MainForm &)> &started)
{
    static int argc = 1;
    static char *argv[] = {argv0, nullptr};
    return RunProgram(argc, argv, [started](TGC7MainForm &mainForm) {
        // Every box is answered with its first button (OK, Yes) by the
        // built-in answers, so no modal box waits for a user.
        SetMessageService(nullptr);
        started(mainForm);
    });
}

// --- In the measuring process -----------------------------------------------

struct Child
{
    QString program;
    QStringList arguments;
};

QProcessEnvironment childEnvironment(const QString &configFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings of their own, empty: the program runs on the demo controller
    // with the built-in options, and nothing of the user's is touched.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    return environment;
}

struct ChildRun
{
    long long started = 0; // monotonic clock, just before the process was started
    QByteArray output;     // its standard output
    QByteArray errors;     // its diagnostics, shown only when it fails
};

// Starts the child and collects its output until it ends; the platform's
// chatter on standard error is shown only when the child fails.
ChildRun runChild(const Child &child, const QProcessEnvironment &environment, int timeoutSeconds)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    ChildRun run;
    run.started = MonotonicNanoseconds();
    process.start(child.program, child.arguments);
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        process.waitForReadyRead(timeoutSeconds * 1000);
        run.output += process.readAllStandardOutput();
        run.errors += process.readAllStandardError();
        if (clock.elapsed() > qint64(timeoutSeconds) * 1000) {
            process.kill();
            process.waitForFinished();
            std::fwrite(run.errors.constData(), 1, size_t(run.errors.size()), stderr);
            std::fprintf(stderr, "gc7startbench: %s did not finish\n", qPrintable(child.program));
            std::exit(1);
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        run.errors += process.readAllStandardError();
        std::fwrite(run.errors.constData(), 1, size_t(run.errors.size()), stderr);
        std::fprintf(stderr, "gc7startbench: %s failed\n", qPrintable(child.program));
        std::exit(1);
    }
    return run;
}

// The child's lines "key value", in order.
std::vector<std::pair<QByteArray, QByteArray>> lines(const QByteArray &output)
{
    std::vector<std::pair<QByteArray, QByteArray>> result;
    for (const QByteArray &line : output.split('\n')) {
        if (const qsizetype blank = line.indexOf(' '); blank > 0)
            result.emplace_back(line.left(blank), line.mid(blank + 1));
    }
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

const char *verdict(bool met)
{
    return met ? "goal met" : "GOAL MISSED";
}

int measure(int runs, int idleSeconds)
{
    QTemporaryDir config;
    const QProcessEnvironment environment = childEnvironment(config.path());
    const Child bare{QStringLiteral(GC7_BARE_WINDOW_PATH), {}};
    // The same window with a menu and a status line: what text alone costs.
    const Child bareText{QStringLiteral(GC7_BARE_WINDOW_PATH), {QStringLiteral("--text")}};
    const Child program{QCoreApplication::applicationFilePath(), {QStringLiteral("--start-marks")}};
    const QByteArray marks[] = {"first-turn", "painted"};

    // One start of each unmeasured (files into the cache), then the runs in
    // turns, so a change in the machine's load falls on both alike.
    std::map<std::pair<const Child *, QByteArray>, std::vector<double>> times;
    for (int run = -1; run < runs; ++run) {
        for (const Child *child : {&bare, &bareText, &program}) {
            const ChildRun started = runChild(*child, environment, 60);
            for (const auto &[mark, nanoseconds] : lines(started.output)) {
                if (run >= 0)
                    times[{child, mark}].push_back(double(nanoseconds.toLongLong() - started.started) / 1e6);
            }
        }
    }
    std::printf("Start (offscreen, median of %d runs each)   first turn   first turn after the first full paint\n",
                runs);
    auto row = [&](const char *name, const Child &child) {
        std::printf("  %-40s %7.1f ms   %7.1f ms\n", name, median(times[{&child, marks[0]}]),
                    median(times[{&child, marks[1]}]));
    };
    row("bare Qt main window", bare);
    row("bare window with a menu and status line", bareText);
    row("gc7comm", program);
    for (const QByteArray &mark : marks) {
        const double ratio = median(times[{&program, mark}]) / median(times[{&bare, mark}]);
        std::printf("  gc7comm / bare window, %-17s %5.2f (goal at most %.1f: %s)\n", mark.constData(), ratio,
                    StartGoal, verdict(ratio <= StartGoal));
    }
    for (const QByteArray &mark : marks) {
        std::printf("  gc7comm / window with text, %-12s %5.2f (a reference, no goal)\n", mark.constData(),
                    median(times[{&program, mark}]) / median(times[{&bareText, mark}]));
    }
    std::fflush(stdout);

    std::printf("Every window open, then idle for %d s ...\n", idleSeconds);
    std::fflush(stdout);
    const Child tour{QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--all-windows"), QString::number(idleSeconds)}};
    std::map<QByteArray, double> figures;
    QByteArrayList windows;
    QByteArrayList notOffered;
    for (const auto &[key, value] : lines(runChild(tour, environment, idleSeconds + 600).output)) {
        if (key == "window")
            windows << value;
        else if (key == "not-offered")
            notOffered << value;
        else
            figures[key] = value.toDouble();
    }
    const double peakMB = figures["vmhwm-kb"] * 1024 / 1e6;
    const double idlePercent = 100 * figures["idle-cpu-seconds"] / figures["idle-seconds"];
    std::printf("  windows open (%lld): %s\n", qsizetype(windows.size()), windows.join(", ").constData());
    if (!notOffered.isEmpty())
        std::printf("  views not offered (not in this build, or not on the demo controller): %s\n", notOffered.join(", ").constData());
    std::printf("  peak resident memory %7.1f MB (VmHWM; resident now %.1f MB; goal at most %.0f MB: %s)\n",
                peakMB, figures["vmrss-kb"] * 1024 / 1e6, MemoryGoalMB, verdict(peakMB <= MemoryGoalMB));
    std::printf("  idle CPU             %7.2f %%  (%.2f s of %.0f s; goal under %.0f %%: %s)\n", idlePercent,
                figures["idle-cpu-seconds"], figures["idle-seconds"], IdleGoalPercent,
                verdict(idlePercent < IdleGoalPercent));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Start-, Speicher- und Leerlaufwerte von gc7comm"));
    parser.addHelpOption();
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Starts of each program (default 9)."),
                                  QStringLiteral("N"), QStringLiteral("9"));
    const QCommandLineOption idle(QStringLiteral("idle-seconds"),
                                  QStringLiteral("Idle time with every window open (default 60)."),
                                  QStringLiteral("S"), QStringLiteral("60"));
    // The measured processes: the same program started in these roles.
    QCommandLineOption startMarks(QStringLiteral("start-marks"));
    startMarks.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption allWindows(QStringLiteral("all-windows"), QString(), QStringLiteral("S"));
    allWindows.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({runs, idle, startMarks, allWindows});
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "gc7startbench: %s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }

    if (parser.isSet(startMarks))
        return runProgram(argv[0], [](TGC7MainForm &mainForm) { new StartMarks(mainForm); });
    if (parser.isSet(allWindows)) {
        const int seconds = std::max(1, parser.value(allWindows).toInt());
        return runProgram(argv[0], [seconds](TGC7MainForm &mainForm) {
            auto *tour = new WindowTour(mainForm, seconds);
            QTimer::singleShot(0, tour, &WindowTour::start);
        });
    }

    QCoreApplication app(argc, argv);
    return measure(std::max(1, parser.value(runs).toInt()), std::max(1, parser.value(idle).toInt()));
}
