// The transfer rules, without a window: locking, the progress display, the
// Cancel button, nesting, exceptions, and the error table.

#include "support/LinkTestSupport.h"

#include <QTest>

// Tests the transfer functions through a fake UI that records locks, visibility, steps and event
// rounds, and through LinkBench, which chooses the simulated or serial line.
class TestTransfer : public QObject
{
    Q_OBJECT

private slots:
    void errorTexts_data();
    void errorTexts();

    void dialogAndLock_data();
    void dialogAndLock();
    void nestedBeginLocksOnce();
    void timerInsideStepCannotStartSecondTransfer();
    void timerInsideStepCannotStartSecondTransfer_serial();

    void cancelStopsBarAndNextTransferSucceeds_data();
    void cancelStopsBarAndNextTransferSucceeds();
    void absentAddressesDoNotStep();

    void exceptionBecomesCode13_data();
    void exceptionBecomesCode13();
    void stepProgressNeverThrows();

    void headlessTransferWorks();
    void serialModeSelectsTheLine();
};

void TestTransfer::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const char *texts[] = {"Verbindung OK", "Schnittstelle nicht bereit", "Schnittstelle geschlossen",
                           "Ungültiger Parameter", "Ungültiges Timeout", "Ungültige Funktion",
                           "Klimacomputer antwortet nicht", "Zeitüberschreitung", "Übertragungsfehler",
                           "Leitung belegt", "Konfigurationsfehler", "Übertragung abgebrochen",
                           "Übertragung im Testmodus", "Ungültige Zeigeroperation"};
    // Codes 0 to 13, each with its German text.
    for (int code = 0; code < 14; ++code)
        QTest::addRow("%d", code) << code << QString::fromUtf8(texts[code]);
}

void TestTransfer::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // LinkError is a global, so it is put back to 0 so that later tests start without an error.
    LinkError = code;
    QCOMPARE(LinkErrorText(), text);
    // Any non-zero code counts as failed.
    QCOMPARE(LinkFailed(), code != 0);
    LinkError = 0;
}

void TestTransfer::dialogAndLock_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("cancelVisible");
    QTest::addColumn<bool>("eventsLetThrough");

    // Each of the three cases is run on both the simulated and the serial line.
    for (bool serial : {false, true}) {
        const char *mode = serial ? "serial" : "simulated";
        // With zero steps no dialog is shown, but the main window is still locked and events are
        // still let through.
        QTest::addRow("%s, no steps: no dialog, still locked", mode) << serial << 0 << 53 << false << false << true;
        // With controller version 52 the Cancel button is hidden and no event rounds run.
        QTest::addRow("%s, version 52: Cancel hidden, no repaint", mode) << serial << 3 << 52 << true << false << false;
        QTest::addRow("%s, version 53: Cancel shown", mode) << serial << 3 << 53 << true << true << true;
    }
}

void TestTransfer::dialogAndLock()
{
    QFETCH(bool, serial);
    QFETCH(int, steps);
    QFETCH(int, version);
    QFETCH(bool, dialog);
    QFETCH(bool, cancelVisible);
    QFETCH(bool, eventsLetThrough);

    FakeTransferUi ui;
    LinkBench bench(&ui, serial);
    // ControllerConfig is global; the version decides whether Cancel is shown and events are let
    // through.
    ControllerConfig.ControllerVersion = version;

    bool lockedDuringTransfer = false;
    BeginTransfer(1, steps, QStringLiteral("Daten laden..."));
    // Taken while the transfer runs, because after EndTransfer both must be false.
    lockedDuringTransfer = ui.locked && TransferActive();
    QCOMPARE(ui.visible, dialog);
    if (dialog) {
        QCOMPARE(ui.maximum, steps);
        QCOMPARE(ui.cancelVisible, cancelVisible);
        QCOMPARE(ui.text, QStringLiteral("Daten laden..."));
    }
    // Word 0x0400 reads as 326 from the demo data on both lines, and reading it a second time
    // gives the same value.
    QCOMPARE(ReadWord(0x0400), 326);
    QCOMPARE(ReadByte(0x1234), int(DemoDataSet().byte(0x1234)));
    QCOMPARE(ReadWord(0x0400), 326);
    EndTransfer();

    QVERIFY(lockedDuringTransfer);
    QCOMPARE(LinkError, 0);
    // One transfer means exactly one lock and one unlock.
    QCOMPARE(ui.locks, 1);
    QCOMPARE(ui.unlocks, 1);
    QVERIFY(!ui.locked);
    QVERIFY(!ui.visible);
    QVERIFY(!TransferActive());
    // The three reads count as three steps, but only when a dialog is shown.
    QCOMPARE(ui.steps, dialog ? 3 : 0);
    // One event round per read, and none when events are not let through.
    QCOMPARE(ui.eventRounds, eventsLetThrough ? 3 : 0);
}

void TestTransfer::nestedBeginLocksOnce()
{
    FakeTransferUi ui;
    LinkBench bench(&ui);
    BeginTransfer(1, 2, QStringLiteral("a"));
    // An inner BeginTransfer does not lock again, and a single EndTransfer afterwards ends the
    // whole transfer.
    BeginTransfer(1, 0, QStringLiteral("b"));
    QVERIFY(TransferActive());
    ReadByte(0);
    EndTransfer();
    QCOMPARE(ui.locks, 1);
    QCOMPARE(ui.unlocks, 1);
    QVERIFY(!ui.locked);
    QVERIFY(!TransferActive());
}

// A refresh timer that fires while StepProgress lets messages through and runs
// a whole transfer of its own must not unlock, reset or end the running one.
void TestTransfer::timerInsideStepCannotStartSecondTransfer()
{
    FakeTransferUi ui;
    LinkBench bench(&ui);
    int nestedValue = -1;
    bool nestedFailed = false;
    // Round 2 runs during the step of the second read.
    ui.onEvents = [&](int round) {
        if (round != 2)
            return;
        QVERIFY(TransferActive()); // what a well-behaved timer checks
        LinkError = 11;            // pretend Cancel was pressed in this round too
        BeginTransfer(1, 5, QStringLiteral("Zwischendurch"));
        nestedFailed = LinkFailed(); // the refused caller sees a busy line
        nestedValue = ReadWord(0x0400);
        EndTransfer();
    };
    BeginTransfer(1, 3, QStringLiteral("Daten laden..."));
    ReadByte(1);
    ReadByte(2);
    QVERIFY(ui.locked);
    QVERIFY(TransferActive());
    QCOMPARE(LinkError, 11); // not reset by the nested BeginTransfer
    ReadByte(3);
    EndTransfer();
    QCOMPARE(nestedValue, 326); // simulated: the image is still read
    QVERIFY(nestedFailed);
    QCOMPARE(ui.locks, 1);
    QCOMPARE(ui.unlocks, 1);
    // The nested call changed neither the progress maximum nor the text.
    QCOMPARE(ui.maximum, 3);
    QCOMPARE(ui.text, QStringLiteral("Daten laden..."));
    QVERIFY(!TransferActive());
}

void TestTransfer::timerInsideStepCannotStartSecondTransfer_serial()
{
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    int nestedValue = -1;
    int nestedError = 0;
    // On the serial line the hook runs in round 1, during the only read.
    ui.onEvents = [&](int round) {
        if (round != 1)
            return;
        BeginTransfer(1, 5, QStringLiteral("Zwischendurch"));
        nestedValue = ReadWord(0x0400);
        nestedError = LinkError;
        EndTransfer();
    };
    BeginTransfer(1, 1, QStringLiteral("Daten laden..."));
    const int value = ReadWord(0x0400);
    EndTransfer();
    QCOMPARE(value, 326);
    QCOMPARE(nestedValue, 0); // refused: the line was in the middle of an exchange
    QCOMPARE(nestedError, int(LineBusy)); // and the caller knows it got no data
    QCOMPARE(LinkError, 0);          // the running transfer goes on unharmed
    // The nested read sent nothing: only the running transfer's request appears between opening
    // and closing.
    QCOMPARE(bench.line->sent(), bytes({0x4F, 0x01, 0x49, 0x00, 0x04, 0x4F, 0x00}));
    QCOMPARE(ui.locks, 1);
    QCOMPARE(ui.unlocks, 1);
}

void TestTransfer::cancelStopsBarAndNextTransferSucceeds_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("simulated") << false;
    QTest::newRow("serial") << true;
}

void TestTransfer::cancelStopsBarAndNextTransferSucceeds()
{
    QFETCH(bool, serial);
    FakeTransferUi ui;
    LinkBench bench(&ui, serial);
    // Cancel is pressed during the second read's step; the reads that follow it in the loop still
    // run.
    ui.onEvents = [](int round) {
        if (round == 2)
            CancelTransfer(); // "Abbrechen" pressed while the second primitive runs
    };
    BeginTransfer(1, 5, QStringLiteral("Daten laden..."));
    int values[5];
    for (int i = 0; i < 5; ++i)
        values[i] = ReadWord(0x0400);
    EndTransfer();
    QCOMPARE(LinkError, 11);
    QCOMPARE(LinkErrorText(), QStringLiteral("Übertragung abgebrochen"));
    QCOMPARE(ui.steps, 2); // the bar stops where it was
    QVERIFY(!ui.locked);
    QVERIFY(!TransferActive());
    QCOMPARE(values[0], 326);
    if (serial) {
        // The request of the second read went out, its reply was never read,
        // and nothing followed: no further exchange, no close.
        QCOMPARE(bench.line->sent(), bytes({0x4F, 0x01, 0x49, 0x00, 0x04, 0x49, 0x00, 0x04}));
        QCOMPARE(values[1], 0);
        QCOMPARE(values[4], 0);
    } else {
        QCOMPARE(values[4], 326); // simulated: the image is still read
    }

    // The next transfer starts clean; the stale reply is discarded first.
    ui.onEvents = nullptr;
    bench.line->clearRecord();
    BeginTransfer(1, 1, QStringLiteral("Daten laden..."));
    QCOMPARE(LinkError, 0);
    QCOMPARE(ReadWord(0x0400), 326);
    EndTransfer();
    QCOMPARE(LinkError, 0);
    if (serial)
        QCOMPARE(bench.line->received(), bytes({0x50, 0x46, 0x01, 0x94}));
}

void TestTransfer::absentAddressesDoNotStep()
{
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    BeginTransfer(1, 3, QString());
    // Addresses outside the controller's range read as 0 and writes to them are skipped, with no
    // progress step.
    QCOMPARE(ReadWord(0xFFFF), 0);
    QCOMPARE(ReadByte(-1), 0);
    WriteByte(0x10000, 1);
    QCOMPARE(ui.steps, 0);
    EndTransfer();
    // Only the opening and closing exchanges go out on the line.
    QCOMPARE(bench.line->sent(), bytes({0x4F, 0x01, 0x4F, 0x00}));
}

void TestTransfer::exceptionBecomesCode13_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<QString>("throwIn");
    QTest::addColumn<QByteArray>("sent");
    // full is what a serial transfer with one byte read at 0 sends, and noOpen means nothing
    // reached the line.
    const QByteArray full = bytes({0x4F, 0x01, 0x42, 0x00, 0x00, 0x4F, 0x00});
    const QByteArray noOpen = bytes({});
    for (bool serial : {false, true}) {
        const char *mode = serial ? "serial" : "simulated";
        QTest::addRow("%s, locking", mode) << serial << "lock" << noOpen;
        QTest::addRow("%s, showing the dialog", mode) << serial << "show" << noOpen;
        // A throw while hiding the dialog or unlocking comes after the serial exchange, so the
        // full exchange has already been sent.
        QTest::addRow("%s, hiding the dialog", mode) << serial << "hide" << (serial ? full : noOpen);
        QTest::addRow("%s, unlocking", mode) << serial << "unlock" << (serial ? full : noOpen);
    }
}

void TestTransfer::exceptionBecomesCode13()
{
    QFETCH(bool, serial);
    QFETCH(QString, throwIn);
    QFETCH(QByteArray, sent);
    FakeTransferUi ui;
    LinkBench bench(&ui, serial);
    ui.throwIn = throwIn;
    BeginTransfer(1, 1, QStringLiteral("x"));
    ReadByte(0);
    EndTransfer();
    // Whatever step throws, the exception ends as code 13.
    QCOMPARE(LinkError, 13);
    QCOMPARE(LinkErrorText(), QStringLiteral("Ungültige Zeigeroperation"));
    QVERIFY(!ui.locked);
    // The main window is enabled again even after the throw.
    QVERIFY(ui.calls.contains(QStringLiteral("enableMain")));
    QVERIFY(!TransferActive());
    QCOMPARE(bench.line->sent(), sent);

    // The next transfer works again.
    ui.throwIn.clear();
    bench.line->clearRecord();
    BeginTransfer(1, 1, QStringLiteral("x"));
    QCOMPARE(ReadWord(0x0400), 326);
    EndTransfer();
    QCOMPARE(LinkError, 0);
}

void TestTransfer::stepProgressNeverThrows()
{
    FakeTransferUi ui;
    LinkBench bench(&ui);
    BeginTransfer(1, 2, QStringLiteral("x"));
    // Throwing inside the step of a read must not pass out of ReadByte; it ends as code 13 and the
    // lock is still released.
    ui.throwIn = QStringLiteral("step");
    ReadByte(0);
    ui.throwIn.clear();
    EndTransfer();
    QCOMPARE(LinkError, 13);
    QVERIFY(!ui.locked);
}

void TestTransfer::headlessTransferWorks()
{
    // No UI at all: the transfer must run and read without any dialog or lock.
    LinkBench bench(nullptr, true);
    BeginTransfer(1, 2, QStringLiteral("x"));
    QVERIFY(TransferActive());
    QCOMPARE(ReadWord(0x0400), 326);
    EndTransfer();
    QCOMPARE(LinkError, 0);
    QVERIFY(!TransferActive());
}

void TestTransfer::serialModeSelectsTheLine()
{
    FakeTransferUi ui;
    LinkBench bench(&ui, true);
    // No backend is chosen before the transfer; the serial line is chosen only once it begins.
    QVERIFY(CurrentControllerBackend() == nullptr);
    BeginTransfer(1, 1, QString());
    QCOMPARE(CurrentControllerBackend(), static_cast<ControllerBackend *>(&LinkSerialBackend()));
    EndTransfer();
    // Demo mode chooses a different backend even with the serial line set up, and that backend
    // still reads 326.
    DemoMode = true;
    BeginTransfer(1, 1, QString());
    QVERIFY(CurrentControllerBackend() != &LinkSerialBackend());
    QCOMPARE(ReadWord(0x0400), 326);
    EndTransfer();
}

// These tests need no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
