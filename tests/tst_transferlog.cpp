// The transfer log and the two link-error boxes.

#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the whole file as UTF-8 and splits it at newlines, dropping empty pieces. A file that
// cannot be opened gives an empty list, so a log that was never created compares as having no
// lines.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Matches a line stamped H:MM or HH:MM, with optional seconds, then two spaces; capture 2 is the
// message. For example, "9:05:12  Daten Haus 1 laden" gives "Daten Haus 1 laden".
const QRegularExpression TimedLine(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?  (.*)$"));

} // namespace

class TestTransferLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offByDefault();
    void lineFormats();
    void endsAfter1000Lines();
    void unwritablePathKeepsLoggingOff();

    void reportLinkError();
    void confirmLinkError_data();
    void confirmLinkError();

private:
    // Shared by every test function. init removes the log file inside it, so each function starts
    // without one.
    QTemporaryDir m_dir;
    QString m_path;
};

void TestTransferLog::init()
{
    // A log left running by an earlier function would take this function's lines, so logging is
    // switched off first.
    StopTransferLog();
    m_path = m_dir.filePath(QStringLiteral("transfer.log"));
    QFile::remove(m_path);
}

void TestTransferLog::cleanup()
{
    StopTransferLog();
    // reportLinkError and confirmLinkError set this global code, so it goes back to 0 before the
    // next function.
    LinkError = 0;
}

void TestTransferLog::offByDefault()
{
    QVERIFY(!TransferLogActive());
    TransferLog(QStringLiteral("Daten Häuser laden"), true);
    // With logging off, even a call with true writes nothing: the directory stays without any
    // file.
    QVERIFY(QDir(m_dir.path()).isEmpty());
}

void TestTransferLog::lineFormats()
{
    QVERIFY(StartTransferLog(m_path));
    // A call with true gives a line with a clock stamp; the call with false below gives a line
    // prefixed with five dots and no stamp.
    TransferLog(QStringLiteral("Daten Haus 1 laden"), true);
    TransferLog(QStringLiteral("Klimacomputer antwortet nicht"), false);
    StopTransferLog();
    TransferLog(QStringLiteral("nicht mehr"), false);
    const QStringList lines = readLines(m_path);
    QCOMPARE(lines.size(), 2);
    const QRegularExpressionMatch timed = TimedLine.match(lines[0]);
    QVERIFY2(timed.hasMatch(), qPrintable(lines[0]));
    QCOMPARE(timed.captured(2), QStringLiteral("Daten Haus 1 laden"));
    QCOMPARE(lines[1], QStringLiteral(".....Klimacomputer antwortet nicht"));
}

void TestTransferLog::endsAfter1000Lines()
{
    QVERIFY(StartTransferLog(m_path));
    // Zeilen 1 to 1001 are written, then a stamped "Aufzeichnung beendet" makes 1002 lines and
    // logging stops, so Zeilen 1002 to 1005 are lost.
    for (int i = 1; i <= 1005; ++i)
        TransferLog(QStringLiteral("Zeile %1").arg(i), false);
    QVERIFY(!TransferLogActive());
    const QStringList lines = readLines(m_path);
    QCOMPARE(lines.size(), 1002);
    QCOMPARE(lines[1000], QStringLiteral(".....Zeile 1001"));
    const QRegularExpressionMatch last = TimedLine.match(lines[1001]);
    QVERIFY2(last.hasMatch(), qPrintable(lines[1001]));
    QCOMPARE(last.captured(2), QStringLiteral("Aufzeichnung beendet"));
}

void TestTransferLog::unwritablePathKeepsLoggingOff()
{
    // The subdirectories do not exist, so the file cannot be created and logging must stay off.
    QVERIFY(!StartTransferLog(m_dir.filePath(QStringLiteral("missing/dir/transfer.log"))));
    QVERIFY(!TransferLogActive());
}

void TestTransferLog::reportLinkError()
{
    QVERIFY(StartTransferLog(m_path));
    ScriptedMessages boxes;
    boxes.expect(MessageAnswer::Ok, QStringLiteral("Klimacomputer antwortet nicht"));
    // With code 6 the box shows "Klimacomputer antwortet nicht", and the same text goes into the
    // log as a dotted line.
    LinkError = 6;
    ReportLinkError();
    QCOMPARE(boxes.pending(), 0);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].kind, MessageKind::Error);
    QCOMPARE(boxes.shown()[0].buttons, MessageButtons::Ok);
    QCOMPARE(readLines(m_path), QStringList{QStringLiteral(".....Klimacomputer antwortet nicht")});
}

void TestTransferLog::confirmLinkError_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("goOn");
    // OK on the box means stop (false); Ignore lets the transfer go on (true).
    QTest::newRow("OK aborts") << MessageAnswer::Ok << false;
    QTest::newRow("Ignore continues") << MessageAnswer::Ignore << true;
}

void TestTransferLog::confirmLinkError()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, goOn);
    QVERIFY(StartTransferLog(m_path));
    ScriptedMessages boxes;
    boxes.expect(answer, QStringLiteral("Übertragung abgebrochen"));
    LinkError = 11;
    QCOMPARE(ConfirmLinkError(), goOn);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown()[0].kind, MessageKind::Error);
    QCOMPARE(boxes.shown()[0].buttons, MessageButtons::OkIgnore);
    QCOMPARE(readLines(m_path), QStringList{QStringLiteral(".....Übertragung abgebrochen")});
}

QTEST_GUILESS_MAIN(TestTransferLog)
#include "tst_transferlog.moc"
