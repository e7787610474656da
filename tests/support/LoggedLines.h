#pragma once

// The transfer log as a test reads it: started into a temporary file for the
// fixture's lifetime, its lines read back without their time stamps.

#include "link/TransferLog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class LoggedLines
{
public:
    LoggedLines() { m_started = StartTransferLog(path()); }
    ~LoggedLines() { StopTransferLog(); }
    LoggedLines(const LoggedLines &) = delete;
    LoggedLines &operator=(const LoggedLines &) = delete;

    bool started() const { return m_started; }

    // Stops the log and gives its lines, each without its time.
    QStringList lines()
    {
        StopTransferLog();
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (QString &line : lines)
            line = line.section(QStringLiteral("  "), 1);
        return lines;
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("transfer.log")); }

    QTemporaryDir m_dir;
    bool m_started = false;
};
