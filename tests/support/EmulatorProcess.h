#pragma once

// The gc7emu program on a pseudo-terminal, for the tests that go through a
// real serial port (QSerialPort) to the controller emulator.

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <signal.h>

class EmulatorProcess
{
public:
    // Starts `program` (gc7emu) with --pty --verbose and `arguments`; the
    // device it prints is device().
    EmulatorProcess(const QString &program, const QStringList &arguments)
    {
        m_process.start(program, QStringList{QStringLiteral("--pty"), QStringLiteral("--verbose")} + arguments);
        if (m_process.waitForStarted(5000) && m_process.waitForReadyRead(5000))
            m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    ~EmulatorProcess() { stop(); }

    QString device() const { return m_device; }
    bool running() const { return m_process.state() == QProcess::Running; }

    // Waits until the emulator logged at least `lines` bytes.
    QStringList waitForLog(int lines)
    {
        QDeadlineTimer deadline(5000);
        m_process.setReadChannel(QProcess::StandardError);
        while (m_log.count(QLatin1Char('\n')) < lines && !deadline.hasExpired()) {
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        }
        return m_log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until the emulator ended by itself (a cut line) or kills it; then
    // what it saw and answered, as "<- 4F" / "-> 50" lines.
    QStringList stop(int waitMs = 0)
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(waitMs)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Another controller behind the same open line: an emulator started with
    // --swap-program NAME reports NAME from now on. True once it says so.
    bool swapProgram()
    {
        if (!running())
            return false;
        ::kill(pid_t(m_process.processId()), SIGUSR1);
        QDeadlineTimer deadline(5000);
        m_process.setReadChannel(QProcess::StandardError);
        while (!m_log.contains(QLatin1String("program now ")) && !deadline.hasExpired()) {
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        }
        return m_log.contains(QLatin1String("program now "));
    }

    // An alarm comes in the controller (SIGUSR2: the message of --alarm goes
    // into the ring). True once the emulator says so.
    bool raiseAlarm()
    {
        if (!running())
            return false;
        const qsizetype before = m_log.count(QLatin1String("alarm "));
        ::kill(pid_t(m_process.processId()), SIGUSR2);
        QDeadlineTimer deadline(5000);
        m_process.setReadChannel(QProcess::StandardError);
        while (m_log.count(QLatin1String("alarm ")) == before && !deadline.hasExpired()) {
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        }
        return m_log.count(QLatin1String("alarm ")) > before;
    }

    // The log so far without waiting.
    QStringList log()
    {
        m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess m_process;
    QString m_device;
    QString m_log;
};
