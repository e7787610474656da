/*
 * Keeps one program-wide log file and line count in a function-local static, shared by every call.
 * StartTransferLog closes any earlier file and restarts the count; TransferLog flushes each line
 * at once and, once the count passes TransferLogMaxLines, adds a timed closing line and closes the
 * file, so later calls do nothing.
 */
#include "link/TransferLog.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <QTime>

#include <memory>

namespace {

struct LogState
{
    std::unique_ptr<QFile> file;
    int lines = 0;
};

LogState &log()
{
    static LogState s;
    return s;
}

// The time as the system shows it, with seconds, without a time zone.
QString timeText()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Drops the time-zone field from the locale format; trimmed() then removes a blank left at
    // either end.
    format.remove(QLatin1Char('t'));
    return QTime::currentTime().toString(format.trimmed());
}

void writeLine(const QString &line)
{
    QFile &file = *log().file;
    file.write(line.toUtf8());
    file.write("\n");
    file.flush();
}

} // namespace

void TransferLog(const QString &text, bool withTime)
{
    LogState &s = log();
    if (!s.file)
        return;
    writeLine(withTime ? timeText() + QStringLiteral("  ") + text : QStringLiteral(".....") + text);
    if (++s.lines > TransferLogMaxLines) {
        writeLine(timeText() + QStringLiteral("  Aufzeichnung beendet"));
        StopTransferLog();
    }
}

bool StartTransferLog(const QString &path)
{
    StopTransferLog();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    log().file = std::move(file);
    log().lines = 0;
    return true;
}

void StopTransferLog()
{
    log().file.reset();
}

bool TransferLogActive()
{
    return bool(log().file);
}
