// A grower's session on the serial line, end to end through the main window:
// gc7emu plays the controller on a pseudo-terminal, the program talks to it
// through QSerialPort with the real progress dialog. Loads show the
// emulator's values, a transfer reaches its memory, a line cut in the middle
// of a load leaves nothing half-read as loaded, a restarted emulator is found
// again, and a controller that runs another program is warned about and never
// written to, also when it is put behind the line while the port stays open.
// Settings backed up over the line and changed on the controller come back
// with the comparison's "Ausgewählte übertragen".
#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/ControllerEmulator.h"
#include "link/ControllerIdentity.h"
#include "link/widgets/CommForm.h"
#include "pages/houses/HausUnit1.h"
#include "pages/weather/SturmUnit.h"
#include "pages/overview/TemperaturUnit.h"
#include "pages/Records.h"
#include "pages/backup/BackupFile.h"
#include "pages/backup/SettingsBackup.h"
#include "shell/BackupCommands.h"
#include "shell/ChangeRecording.h"
#include "shell/GC7MainUnit.h"
#include "support/PageTestSupport.h"
#include "support/DemoController.h"
#include "support/EmulatorProcess.h"
#include "support/QuietSteps.h"
#include "shell/AlarmWatch.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/SettingsChanges.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int OutsideTemperature = 0;       // word, tenths of °C
constexpr int House1DayTemperature = 1055;  // house 1's heating day set point, tenths

// The requests the emulator received, cut from its log by their lengths.
QList<QByteArray> requestsIn(const QStringList &log)
{
    QList<QByteArray> requests;
    int missing = 0;
    for (const QString &line : log) {
        if (!line.startsWith(QLatin1String("<- ")))
            continue;
        const quint8 byte = quint8(line.mid(3).toUInt(nullptr, 16));
        if (missing == 0) {
            const int length = ControllerEmulator::requestLength(byte);
            if (length < 0)
                continue;
            requests.append(QByteArray(1, char(byte)));
            missing = length;
        } else {
            requests.last().append(char(byte));
            --missing;
        }
    }
    return requests;
}

bool anyWrite(const QList<QByteArray> &requests)
{
    return std::any_of(requests.cbegin(), requests.cend(), [](const QByteArray &r) {
        return r[0] == 'b' || r[0] == 'i' || r[0] == 'l';
    });
}

} // namespace

class TestSerialWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_line;   // the stable name of the emulator's pseudo-terminal
    QString m_image;  // the emulator's memory picture
    std::unique_ptr<TCommForm> m_commForm;
    std::unique_ptr<TGC7MainForm> m_form;

    std::unique_ptr<EmulatorProcess> startEmulator(const QStringList &arguments = {})
    {
        auto emulator = std::make_unique<EmulatorProcess>(
            QStringLiteral(GC7EMU_PATH),
            QStringList{"--baud", "115200", "--link", m_line, "--image", m_image} + arguments);
        return emulator;
    }

    // The program as it starts from a shortcut with --port.
    void startProgram()
    {
        ResetRecords();
        ResetOptions();
        DemoOperation = false;
        PortName = m_line;
        BaudRate = 9600;
        m_form = std::make_unique<TGC7MainForm>();
        m_form->resize(1100, 800);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->Startup();
    }

    void stopProgram()
    {
        if (!m_form)
            return;
        CloseChildWindows(m_form->mdiArea());
        m_form.reset();
        ClosePort();
        StopDemoController();
    }

    template<typename Form>
    Form *openView(View view)
    {
        m_form->OpenView(view);
        QCoreApplication::processEvents(); // the automatic load
        return static_cast<Form *>(m_form->childWindow(view));
    }

    // The interface is free again: nothing disabled, no progress shown.
    void verifyUnlocked()
    {
        QVERIFY(!TransferActive());
        QVERIFY(m_form->isEnabled());
        QVERIFY(!m_commForm->isVisible());
    }

    int readBack(int address)
    {
        BeginTransfer(ControllerAddress, 1, QStringLiteral("Prüfen..."));
        const int value = ReadWord(address);
        EndTransfer();
        return LinkFailed() ? -1 : value;
    }

    // The controller's bytes from `first` up to `end`, read through the line
    // in blocks; empty when the line failed.
    QByteArray readRange(int first, int end)
    {
        QByteArray bytes;
        BeginTransfer(ControllerAddress, (end - first) / MaxBlockLength + 1, QStringLiteral("Prüfen..."));
        for (int address = first; address < end && !LinkFailed(); address += MaxBlockLength) {
            BlockBuffer buffer{};
            const int length = std::min(MaxBlockLength, end - address);
            ReadBlock(address, length, buffer);
            bytes.append(reinterpret_cast<const char *>(buffer.data()), length);
        }
        EndTransfer();
        return LinkFailed() ? QByteArray() : bytes;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_line = m_dir.filePath(QStringLiteral("klimacomputer"));
        // The emulator's controller: the demo picture with another outside
        // temperature (12.3 °C instead of 32.0 °C).
        MemoryImage picture = DemoDataSet();
        picture.setWord(OutsideTemperature, 123);
        // Settings that pass the house window's plausibility checks (as in
        // the house window's own test).
        for (int h = 1; h <= 4; ++h) {
            auto at = [h](int offset) { return h * 1024 + offset; };
            picture.setByte(at(30), 1);      // heating program "Heizung Normal"
            picture.setWord(at(31), 180);    // day 18.0 °C
            picture.setWord(at(33), 0);      // night "=Tag"
            picture.setWord(at(35), 150);    // lower limit 15.0 °C
            picture.setWord(at(63), 160);    // top heating day
            picture.setWord(at(67), 100);    // top heating lower limit
            picture.setWord(at(115), 250);   // ventilation day
            picture.setWord(at(152), 260);   // side ventilation
            picture.setByte(at(126), 100);   // ventilation maximum
            picture.setByte(at(173), 3);     // screen mode "Normal"
            picture.setByte(at(211), 4);     // lighting "Assimilation"
            picture.setByte(at(212), 8);     // 02:00
            picture.setByte(at(213), 88);    // 22:00
            picture.setByte(at(230), 0);     // darkening off
            picture.setByte(at(231), 0);
            picture.setWord(at(13), 20);     // alarm: under 2.0 °C
            picture.setWord(at(15), 400);    // over 40.0 °C
            picture.setWord(at(18), 20);
            picture.setWord(at(20), 20);
        }
        m_image = m_dir.filePath(QStringLiteral("controller.bin"));
        QFile file(m_image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(picture.bytes().data()), MemoryImage::Size);
        file.close();

        PrepareQuickLink();
        m_commForm = std::make_unique<TCommForm>();
        SetTransferUi(m_commForm.get());
    }
    void cleanupTestCase()
    {
        SetTransferUi(nullptr);
        m_commForm.reset();
    }
    void cleanup()
    {
        stopProgram();
        ResetOptions();
        SetDemoOperation(true);
    }

    // The alarm watch on the line: a message raised in the controller is
    // announced once, the ring read only (no write request on the line).
    void alarmWatchOnTheLine()
    {
        auto emulator = startEmulator({"--alarm", "Kessel 2:Brennerstörung"});
        startProgram();
        QVERIFY(ConnectedController());
        struct Notices : AlarmAnnouncer
        {
            QList<AlarmNotice> list;
            void announce(const AlarmNotice &notice) override { list.append(notice); }
        } notices;
        HistoryLocation memory;
        memory.path = QStringLiteral(":memory:");
        HistoryStore store(memory);
        AlarmWatch watch([&store] { return &store; }, &notices);
        const auto readOnce = [&watch] { ReadToEnd(watch); };
        emulator->log(); // what the program's start asked is not the watch's
        const qsizetype before = requestsIn(emulator->log()).size();
        readOnce();
        QCOMPARE(store.alarms({}).size(), 16);
        QVERIFY(emulator->raiseAlarm());
        readOnce();
        readOnce();
        QCOMPARE(notices.list.size(), 1);
        QVERIFY2(notices.list[0].body.startsWith(QStringLiteral("Kessel 2: Brennerstörung (20.06.2008 13:48)")),
                 qPrintable(notices.list[0].body));
        QCOMPARE(watch.unacknowledged(), 1);
        const QList<QByteArray> requests = requestsIn(emulator->log()).mid(before);
        QVERIFY(requests.size() >= 3 * 10);
        QVERIFY(!anyWrite(requests));
        verifyUnlocked();
    }

    void growersSession()
    {
        auto emulator = startEmulator();
        QVERIFY(!emulator->device().isEmpty());
        ScriptedMessages boxes; // any box nobody expects fails the test
        startProgram();
        QVERIFY(!DemoMode);
        QCOMPARE(m_form->statusText(0), m_line);
        QCOMPARE(m_form->statusText(1), QStringLiteral("Verbunden"));

        // "Temperaturen" shows the emulator's outside temperature.
        auto *temperatures = openView<TTemperaturForm>(View::Temperaturen);
        QVERIFY(temperatures->isLoaded());
        QCOMPARE(ControllerWideRecord().at(43), 12.3);

        // "Häuser": a changed set point is transferred into the controller.
        auto *houses = openView<THausForm1>(View::Haeuser);
        QVERIFY(houses->isLoaded(0));
        QCOMPARE(houses->edit("Edit1")->text(), QStringLiteral("18,0"));
        houses->edit("Edit1")->setText(QStringLiteral("21,5"));
        houses->EditChange();
        QCOMPARE(houses->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(LinkError, 0);
        QCOMPARE(readBack(House1DayTemperature), 215);
        houses->Laden1Click(); // a second load shows it from the controller
        QCOMPARE(houses->edit("Edit1")->text(), QStringLiteral("21,5"));
        verifyUnlocked();

        // The emulator stops; the next one cuts the line in the middle of a load.
        emulator->stop();
        emulator = startEmulator({"--cut", "40"});
        boxes.expect(MessageAnswer::Ok); // the dead line of the stopped emulator
        houses->Laden1Click();
        boxes.expect(MessageAnswer::Ok); // the line cut after 40 exchanges
        houses->Laden1Click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        for (const auto &shown : boxes.shown()) {
            QVERIFY2(shown.text == QStringLiteral("Schnittstelle geschlossen")
                         || shown.text == QStringLiteral("Klimacomputer antwortet nicht"),
                     qPrintable(shown.text));
            QCOMPARE(shown.kind, MessageKind::Error);
        }
        QVERIFY(requestsIn(emulator->stop(5000)).size() >= 40); // the cut came mid-load
        QVERIFY(!houses->isLoaded(0));
        QCOMPARE(houses->edit("Edit1")->text(), QString());
        QCOMPARE(m_form->statusText(2), QString());
        QCOMPARE(m_form->statusText(1), QString());
        verifyUnlocked();

        // The emulator is back: the next load works, no restart needed.
        emulator = startEmulator();
        houses->Laden1Click();
        QVERIFY(houses->isLoaded(0));
        QCOMPARE(m_form->statusText(2), QStringLiteral("Geladen"));
        QCOMPARE(m_form->statusText(1), QStringLiteral("Verbunden"));
        QCOMPARE(boxes.shown().size(), 2);
        verifyUnlocked();
    }

    // A backup over the line, five settings changed on the controller by
    // other means (written straight through the line), the comparison finds
    // exactly those five, and "Ausgewählte übertragen" writes them back
    // through the windows: the controller's whole settings address range,
    // read back through the line, is the backup's again.
    void restoreRoundTrip()
    {
        auto emulator = startEmulator();
        QVERIFY(!emulator->device().isEmpty());
        ScriptedMessages boxes; // any box nobody expects fails the test
        startProgram();
        QVERIFY(!DemoMode);
        const std::optional<SettingsBackup> backup = BackupSettings(SettingsTables());
        QVERIFY(backup);
        int first = MemoryImage::Size;
        int end = 0;
        for (const BackupEntry &e : backup->entries) {
            first = std::min(first, e.address);
            end = std::max(end, e.address + int(e.raw.size()));
        }
        const QByteArray before = readRange(first, end);
        QCOMPARE(before.size(), end - first);
        ScriptedDialogs dialogs;
        dialogs.fileAnswer = m_dir.filePath(QStringLiteral("sicherung.json"));
        QCOMPARE(SaveSettingsBackup(*backup, dialogs.fileAnswer), QString());

        HistoryLocation location;
        location.path = m_dir.filePath(QStringLiteral("history.sqlite"));
        ChangeRecording log(location);
        const std::vector<SettingsChange> changes = FiveSettingsChanges();
        BeginTransfer(ControllerAddress, 2 * int(changes.size()), QStringLiteral("Ändern..."));
        for (const SettingsChange &c : changes) {
            if (c.width == 'W')
                WriteWord(c.address, ChangedValue(c, ReadWord(c.address)));
            else
                WriteByte(c.address, ChangedValue(c, ReadByte(c.address)));
        }
        EndTransfer();
        QCOMPARE(LinkError, 0);
        QVERIFY(readRange(first, end) != before);

        std::unique_ptr<TVergleichForm> form(CompareSettingsCommand(m_form.get()));
        QVERIFY(form);
        QCOMPARE(form->shownRows(), int(changes.size()));
        for (int row = 0; row < form->shownRows(); ++row) {
            QCOMPARE(form->Grid1->item(row, 0)->text(), QString::fromUtf8(changes[size_t(row)].window));
            form->Grid1->item(row, 0)->setCheckState(Qt::Checked);
        }
        for (int i = 0; i < 4; ++i)
            boxes.expect(MessageAnswer::Yes); // each window's question
        boxes.expect(MessageAnswer::Ok, QStringLiteral("ACHTUNG ! Eine falsche Eingabe der Laufzeiten kann die "
                                                       "Regelfunktion beeinträchtigen."));
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("5 von 5 Einstellungen übertragen."));
        form->Button3->click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QCOMPARE(readRange(first, end), before);
        QCOMPARE(form->shownRows(), 0);
        verifyUnlocked();

        // The change log in the database file, the newest first: the five
        // restored settings, then the five changes they undid.
        const QList<ChangeRecord> logged = log.store().changes({});
        QCOMPARE(logged.size(), 10);
        for (int i = 0; i < 5; ++i) {
            const ChangeRecord &restored = logged[i];
            const ChangeRecord &changed = logged[5 + i];
            QCOMPARE(restored.window, QString::fromUtf8(changes[size_t(4 - i)].window));
            QCOMPARE(changed.window, restored.window);
            QCOMPARE(restored.before, changed.after);
            QCOMPARE(restored.after, changed.before);
            QCOMPARE(restored.cause, QStringLiteral("Wiederherstellung aus „sicherung.json“"));
            QCOMPARE(changed.cause, QStringLiteral("Übertragung"));
            QCOMPARE(changed.program, ControllerConfig.ProgramName);
        }
        QVERIFY(QFile::exists(location.path));
    }

    void anotherControllerProgram()
    {
        auto emulator = startEmulator({"--program", "ROSEN"});
        const ControllerIdentity rosen{QStringLiteral("GC7"), QStringLiteral("ROSEN")};
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, ForeignControllerText(1, rosen));
        startProgram();
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(boxes.shown().first().kind, MessageKind::Warning);
        QCOMPARE(m_form->statusText(1), QStringLiteral("Verbunden"));

        // Loads work; the transfer is refused and says why.
        auto *houses = openView<THausForm1>(View::Haeuser);
        QVERIFY(houses->isLoaded(0));
        const QString before = houses->edit("Edit1")->text();
        houses->edit("Edit1")->setText(QStringLiteral("21,5"));
        houses->EditChange();
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Konfigurationsfehler\n\n") + ForeignControllerText(1, rosen));
        QCOMPARE(houses->Uebertragen1Click(), SettingsPage::TransferResult::Aborted);
        QCOMPARE(boxes.pending(), 0);
        verifyUnlocked();

        houses->Laden1Click();
        QCOMPARE(houses->edit("Edit1")->text(), before);
        QVERIFY(!boxes.unexpectedBoxShown());
        const QList<QByteArray> requests = requestsIn(emulator->stop());
        QVERIFY(requests.size() > 100);
        QVERIFY(!anyWrite(requests)); // no write went out
    }

    // Another controller behind the line while the program keeps its port
    // open: the transfer reads the controller program again before its first
    // write, refuses and says why. Nothing reaches that controller.
    void controllerSwappedBehindTheOpenLine()
    {
        auto emulator = startEmulator({"--swap-program", "ROSEN"});
        ScriptedMessages boxes;
        startProgram();
        auto *storm = openView<TSturmForm>(View::Sturmablueftung);
        QVERIFY(storm->isLoaded(0));
        const QString before = storm->edit("Edit9")->text();
        QVERIFY(before != QStringLiteral("13"));

        QVERIFY(emulator->swapProgram());
        storm->edit("Edit9")->setText(QStringLiteral("13")); // "Haltezeit Minuten"
        storm->EditChange();
        const ControllerIdentity rosen{QStringLiteral("GC7"), QStringLiteral("ROSEN")};
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Konfigurationsfehler\n\n") + ForeignControllerText(1, rosen));
        QCOMPARE(storm->Uebertragen1Click(), SettingsPage::TransferResult::Aborted); // F3
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QVERIFY(storm->isChanged(0)); // what was typed is kept for a later transfer
        QCOMPARE(m_form->statusText(0), m_line); // the port stayed open throughout
        verifyUnlocked();

        // The transfer selected the controller and read its two names: not
        // one write.
        const QStringList log = emulator->stop();
        const qsizetype swapped = log.indexOf(QStringLiteral("program now ROSEN"));
        QVERIFY(swapped > 0);
        QVERIFY(requestsIn(log.mid(0, swapped)).size() > 10); // the load
        QCOMPARE(requestsIn(log.mid(swapped + 1)),
                 QList<QByteArray>({QByteArray("\x4F\x01", 2), QByteArray("S\xC3\x03"), QByteArray("S\xD4\x03")}));
    }
};

QTEST_MAIN(TestSerialWindows)
#include "tst_serialwindows.moc"
