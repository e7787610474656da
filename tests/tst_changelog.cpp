// The change log on the demo controller: what a transfer changed is kept
// with the values before and after as the fields show them; a transfer that
// sends what the controller holds keeps nothing; a failed transfer keeps what
// reached the controller and says it did not end; the demo controller's
// changes stay out of the database file. The window "Änderungsprotokoll"
// lists them newest first, filtered, follows new changes and saves them as a
// CSV file. (tst_settingsrestore has the log of a restore, tst_history the
// store on both databases, tst_serialwindows the log of a restore on gc7emu.)
#include "common/CsvText.h"
#include "common/Options.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/TransferWrites.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/backup/ChangeLog.h"
#include "pages/history/ChangeLogReport.h"
#include "pages/weather/ZeitUnit.h"
#include "shell/AenderungUnit.h"
#include "shell/ChangeRecording.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/SettingsChanges.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The address of byte i (0..13) of time program k (0..2).
int ProgramByte(int k, int i)
{
    return VarAddressTable[size_t(116 + k)] + i;
}

// Passes every access on until the write to `address`: that one fails as a
// line that stops answering, and so does every access after it.
class LineFailsAtWrite : public ControllerBackend
{
public:
    LineFailsAtWrite(ControllerBackend *inner, int address) : m_inner(inner), m_address(address) {}
    quint8 readByte(int a) override { return failed() ? 0 : m_inner->readByte(a); }
    quint16 readWord(int a) override { return failed() ? 0 : m_inner->readWord(a); }
    quint32 readLong(int a) override { return failed() ? 0 : m_inner->readLong(a); }
    QByteArray readString(int a) override { return failed() ? QByteArray() : m_inner->readString(a); }
    void readBlock(int a, int n, BlockBuffer &b) override { if (!failed()) m_inner->readBlock(a, n, b); }
    void writeByte(int a, quint8 v) override { if (!failed(a)) m_inner->writeByte(a, v); }
    void writeWord(int a, quint16 v) override { if (!failed(a)) m_inner->writeWord(a, v); }
    void writeLong(int a, quint32 v) override { if (!failed(a)) m_inner->writeLong(a, v); }

private:
    bool failed(int written = -1)
    {
        if (written == m_address && LinkError == LinkOk)
            LinkError = NoAnswer;
        return LinkError != LinkOk;
    }
    ControllerBackend *m_inner;
    int m_address;
};

// A time a quarter hour later than `text` ("07:15"), as the field takes it.
QString LaterTime(const QString &text)
{
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    return (time.isValid() ? time : QTime(6, 0)).addSecs(15 * 60).toString(QStringLiteral("HH:mm"));
}

ChangeRecord Change(qint64 time, const QString &window, const QString &caption)
{
    return {time, QStringLiteral("GC7"), QStringLiteral("ORCHIDEEN"), 1, window, QStringLiteral("Haus 1"), caption,
            QStringLiteral("18,0 °C"), QStringLiteral("19,5 °C"), QStringLiteral("Übertragung"),
            QStringLiteral("gärtner@glashaus")};
}

} // namespace

class TestChangeLog : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    QTemporaryDir m_dir;
    std::unique_ptr<ChangeRecording> m_log;
    std::unique_ptr<TZeitForm> m_form;

    QString databaseFile() const { return m_dir.filePath(QStringLiteral("history.sqlite")); }
    QList<ChangeRecord> logged() { return m_log->store().changes({}); }
    void open() { m_form = ShowWindow<TZeitForm>({1200, 700}); }
    QLineEdit *edit(int n) { return m_form->edit(QStringLiteral("Edit%1").arg(n)); }

private slots:
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        ResetRecords();
        StartDemoController();
        ForgetKnownControllerBytes();
        HistoryLocation location;
        location.path = databaseFile();
        m_log = std::make_unique<ChangeRecording>(location);
    }
    void cleanup()
    {
        DiscardWindow(m_form);
        m_log.reset();
        StopDemoController();
    }

    // A transfer keeps the one setting it changed, with the field's texts
    // before and after, the controller, why and who; sent again unchanged,
    // nothing more. The demo controller's log is not the database file's.
    void transferKeepsWhatItChanged()
    {
        open();
        const QString before = edit(1)->text();
        const QString after = LaterTime(before);
        edit(1)->setText(after);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        const qint64 now = PageNow().toSecsSinceEpoch();
        const QList<ChangeRecord> changes = logged();
        QCOMPARE(changes.size(), 1);
        const ChangeRecord &change = changes.first();
        QCOMPARE(change.window, QStringLiteral("Zeitprogramme"));
        QCOMPARE(change.unit, QStringLiteral("Zeitprogramme"));
        QVERIFY2(change.caption.contains(QStringLiteral("Montag")), qPrintable(change.caption));
        // With the unit beside the field.
        QCOMPARE(change.before, before + QStringLiteral(" Uhr"));
        QCOMPARE(change.after, after + QStringLiteral(" Uhr"));
        QCOMPARE(change.cause, QStringLiteral("Übertragung"));
        QCOMPARE(change.controller, ControllerAddress);
        QCOMPARE(change.program, ControllerConfig.ProgramName);
        QCOMPARE(change.user, ConsoleUser());
        QVERIFY(qAbs(change.time - now) <= 2);

        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(logged().size(), 1);
        QVERIFY(!QFile::exists(databaseFile()));
    }

    // The line stops answering at the second changed setting: the first
    // reached the controller and is kept, marked as not ended; the second
    // did not, and is not.
    void failedTransferKeepsWhatReached()
    {
        open();
        const QString first = LaterTime(edit(1)->text());
        edit(1)->setText(first);
        edit(20)->setText(LaterTime(edit(20)->text()));
        const quint8 secondHeld = ControllerImage->byte(ProgramByte(1, 5));
        LineFailsAtWrite failing(CurrentControllerBackend(), ProgramByte(1, 5));
        SetControllerBackend(&failing);
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok);
        m_form->Uebertragen1Click();
        SetControllerBackend(nullptr);
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(ControllerImage->byte(ProgramByte(1, 5)), secondHeld);
        const QList<ChangeRecord> changes = logged();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().after, first + QStringLiteral(" Uhr"));
        QCOMPARE(changes.first().cause, QStringLiteral("Übertragung (nicht beendet: Klimacomputer antwortet nicht)"));
    }

    // The log follows the options to another database: what comes after the
    // change is kept there, what came before stays where it was.
    void followsTheOptionsToAnotherDatabase()
    {
        HistoryLocation first;
        first.path = m_dir.filePath(QStringLiteral("erste.sqlite"));
        HistoryLocation second;
        second.path = m_dir.filePath(QStringLiteral("zweite.sqlite"));
        HistoryLocation where = first;
        ChangeRecording log(std::function<HistoryLocation()>([&where] { return where; }));
        const int address = ProgramByte(0, 0);
        const quint8 held = ControllerImage->byte(address);
        TransferWrites writes;
        writes.controllerNumber = 1;
        writes.bytes = {{address, held, quint8(held + 1)}};
        log.record(writes);
        where = second;
        log.record(writes);
        log.record(writes);
        QCOMPARE(HistoryStore(first).changes({}).size(), 1);
        QCOMPARE(HistoryStore(second).changes({}).size(), 2);
        QCOMPARE(log.store().changes({}).size(), 0); // the demo controller's, in memory
    }

    // What the written bytes make of the settings: a setting is changed when
    // its bytes (a flag: its bit) differ from what was known before; an
    // earlier value never read is said to be unknown; a byte that is no
    // setting's is nothing.
    void changedSettings_data()
    {
        QTest::addColumn<int>("change");   // of FiveSettingsChanges(), -1: the clock
        QTest::addColumn<bool>("known");   // the value before known
        QTest::addColumn<bool>("differs"); // the write changes the value
        QTest::addColumn<int>("expected"); // changes told
        QTest::newRow("word changed") << 0 << true << true << 1;
        QTest::newRow("word written as it was") << 0 << true << false << 0;
        QTest::newRow("word never read") << 0 << false << false << 1;
        QTest::newRow("byte changed") << 2 << true << true << 1;
        QTest::newRow("one bit of a flag byte") << 3 << true << true << 1;
        QTest::newRow("flag byte as it was") << 3 << true << false << 0;
        QTest::newRow("no setting") << -1 << true << true << 0;
    }
    void changedSettings()
    {
        QFETCH(int, change);
        QFETCH(bool, known);
        QFETCH(bool, differs);
        QFETCH(int, expected);
        const std::vector<SettingsChange> five = FiveSettingsChanges();
        const SettingsChange c = change >= 0 ? five[size_t(change)]
                                             : SettingsChange{"", QString(), 0, 0, ControllerClockAddress(), 'B', -1};
        const int width = c.width == 'W' ? 2 : 1;
        const int held = width == 2 ? ControllerImage->word(c.address) : ControllerImage->byte(c.address);
        const int now = differs ? ChangedValue(c, held) : held;
        std::vector<WrittenByte> written;
        for (int i = 0; i < width; ++i) {
            WrittenByte byte{c.address + i, quint8(held >> (8 * i)), quint8(now >> (8 * i))};
            if (!known)
                byte.before.reset();
            written.push_back(byte);
        }
        const std::vector<SettingChange> changes =
                ChangedSettings(SettingsTables(), written, [](int) { return std::nullopt; });
        QCOMPARE(int(changes.size()), expected);
        if (expected == 0)
            return;
        QCOMPARE(changes[0].window, QString::fromUtf8(c.window));
        QCOMPARE(changes[0].unit, c.unit);
        if (!known)
            QCOMPARE(changes[0].before, QStringLiteral("(unbekannt)"));
        else
            QVERIFY(changes[0].before != changes[0].after);
    }

    // The window: the newest first, filtered by window and stretch of time,
    // the count above; a transfer's change appears while it is open; the
    // listed changes go into a CSV file and onto paper as listed.
    void windowListsFiltersAndSaves()
    {
        const qint64 now = PageNow().toSecsSinceEpoch();
        const ChangeRecord old = Change(now - 40 * 86400, QStringLiteral("Häuser"), QStringLiteral("Heiztemperatur Tag"));
        const ChangeRecord recent = Change(now - 60, QStringLiteral("Kessel"), QStringLiteral("Sollwert; Tag"));
        QVERIFY(m_log->store().appendChanges({old, recent}));
        std::unique_ptr<TAenderungForm> form(ShowChangeLogCommand(nullptr));
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Änderungsprotokoll"));
        QCOMPARE(form->listed(), (QList<ChangeRecord>{recent, old}));
        QCOMPARE(form->Grid1->rowCount(), 2);
        QCOMPARE(form->Grid1->item(0, 2)->text(), QStringLiteral("Kessel"));
        QCOMPARE(form->StaticText1->text(), QStringLiteral("2 Änderungen."));
        QCOMPARE(form->ComboBox1->count(), 3); // all, "Häuser", "Kessel"

        form->ComboBox1->setCurrentText(QStringLiteral("Häuser"));
        QCOMPARE(form->listed(), (QList<ChangeRecord>{old}));
        form->ComboBox2->setCurrentText(QStringLiteral("Letzte 30 Tage"));
        QVERIFY(form->listed().isEmpty());
        QCOMPARE(form->StaticText1->text(), QStringLiteral("Keine Änderungen."));
        QVERIFY(!form->Button5->isEnabled());
        form->ComboBox1->setCurrentIndex(0);
        QCOMPARE(form->listed(), (QList<ChangeRecord>{recent}));

        // A transfer while the window is open.
        open();
        edit(1)->setText(LaterTime(edit(1)->text()));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(form->listed().size(), 2);
        QCOMPARE(form->listed().first().window, QStringLiteral("Zeitprogramme"));
        QCOMPARE(form->ComboBox1->count(), 4);
        SavePicture(form.get(), QStringLiteral("aenderungsprotokoll.png"));

        ScriptedDialogs dialogs;
        dialogs.fileAnswer = m_dir.filePath(QStringLiteral("protokoll.csv"));
        QVERIFY(form->Button5Click());
        QFile file(dialogs.fileAnswer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        QCOMPARE(csv, ChangeLogCsv(form->listed()));
        QVERIFY(csv.startsWith("\xEF\xBB\xBFZeit;Klimacomputer;Fenster;Einheit;Einstellung;Vorher;Nachher;Anlass;Benutzer\r\n"));
        QVERIFY(csv.contains("\"Sollwert; Tag\""));
        QCOMPARE(csv.count("\r\n"), 3);

        const PrintJob job = ChangeLogPrintJob(form->listed(), QStringLiteral("Alle Fenster, Letzte 30 Tage"));
        QCOMPARE(job.Title, QStringLiteral("Änderungsprotokoll"));
        QCOMPARE(job.Lines.first(), QStringLiteral("|NAlle Fenster, Letzte 30 Tage: 2 Änderungen"));
        QCOMPARE(job.Lines.size(), 2 + 2 * 2);
        QVERIFY(job.Lines.last().contains(QStringLiteral("Übertragung, gärtner@glashaus")));

        // Every control is named for a screen reader.
        for (QWidget *control : form->findChildren<QWidget *>()) {
            if (control->focusPolicy() != Qt::NoFocus && !control->objectName().isEmpty()
                && !control->objectName().startsWith(QLatin1String("qt_")))
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
    }
};

QTEST_MAIN(TestChangeLog)
#include "tst_changelog.moc"
