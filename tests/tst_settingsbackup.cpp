// The backup of the settings on the demo controller: what it reads and how
// (one transfer, its progress, Cancel), what a comparison finds after
// changes in the controller, the file's round trip and the files it refuses;
// the commands "Einstellungen sichern…" and "Einstellungen vergleichen…" with
// their file choosers and the comparison window.
#include "common/EditUnit.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/Records.h"
#include "pages/backup/BackupFile.h"
#include "pages/backup/ComparisonReport.h"
#include "pages/backup/SettingsBackup.h"
#include "pages/plant/PlantData.h"
#include "shell/BackupCommands.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/Pictures.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/SettingsChanges.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <tuple>

namespace {

// Linear search over backup.entries for the first entry matching all five keys. Because bit
// defaults to -1, a call without a bit only matches entries whose bit is -1. The result points
// into the backup's vector, so it stays valid only while that backup lives unchanged. Null means
// no match.
const BackupEntry *Find(const SettingsBackup &backup, const QString &window, const QString &unit, int entry, int plus,
                        int bit = -1)
{
    for (const BackupEntry &e : backup.entries) {
        if (e.window == window && e.unit == unit && e.entry == entry && e.plus == plus && e.bit == bit)
            return &e;
    }
    return nullptr;
}

// Turns an edited JSON root back into file bytes so a damaged variant can be fed to
// BackupFromJson; toJson without arguments writes the indented form.
QByteArray Json(const QJsonObject &root)
{
    return QJsonDocument(root).toJson();
}

} // namespace

// QTest runs the private slots in declaration order, wrapping each in init and cleanup, so every
// test starts from reset records and a freshly started demo controller and ends with it stopped.
class TestSettingsBackup : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;

    // Reads a backup of the current controller over all settings tables. A failed backup aborts
    // the whole run with qFatal, so callers use the value without checking it.
    SettingsBackup backUp()
    {
        const std::optional<SettingsBackup> backup = BackupSettings(SettingsTables());
        if (!backup)
            qFatal("the backup failed");
        return *backup;
    }

private slots:
    // The fake transfer UI is handed to the link once. Tests read its maximum and steps counters,
    // and some set steps to 0 first to prove that nothing is transferred.
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        // Records are cleared before the demo controller starts, so no test sees values a previous
        // test loaded or changed.
        ResetRecords();
        StartDemoController();
    }
    void cleanup() { StopDemoController(); }

    // Every settings window with its units, each controller variable of a
    // window once, no status value, in one transfer whose progress counts
    // every read; the texts are the fields'.
    void backsUpEveryWindow()
    {
        const std::vector<SettingsTable> tables = SettingsTables();
        const SettingsBackup backup = backUp();
        // The progress maximum must equal the number of reads BackupSteps plans for these tables.
        // Steps reaching that maximum shows each read was counted, within one transfer.
        QCOMPARE(m_ui.maximum, BackupSteps(tables));
        QCOMPARE(m_ui.steps, m_ui.maximum);
        QCOMPARE(backup.controllerNumber, ControllerAddress);
        QCOMPARE(backup.identity.programName, ControllerConfig.ProgramName);
        QCOMPARE(backup.identity.computerName, ControllerConfig.ComputerName);
        QCOMPARE(backup.identity.versionDate, ControllerConfig.VersionDate);

        std::set<QString> windows;
        std::set<std::tuple<QString, int, int>> places; // window, address, raw size
        for (const BackupEntry &e : backup.entries) {
            windows.insert(e.window);
            const PageRow *row = BackupRowOf(tables, e);
            QVERIFY2(row && !row->var.isStatus(), qPrintable(e.window + u' ' + e.caption));
            QVERIFY(e.raw.size() >= 1);
            // Flag-bit entries skip the uniqueness check because several bits share one address.
            // Every other entry must have a window and address pair of its own; the third tuple
            // member is always 0 here.
            if (row->var.encoding != Encoding::FlagBit)
                QVERIFY2(places.insert({e.window, e.address, 0}).second, qPrintable(e.window + u' ' + e.caption));
        }
        // Only tables with at least one unit must show up among the backed-up windows. A table
        // with zero units may be absent.
        for (const SettingsTable &table : tables) {
            if (table.units() > 0)
                QVERIFY2(windows.count(table.window), qPrintable(table.window));
        }
        // At most the first four houses are checked: with a HouseCount of 6, only houses 1 to 4
        // are looked up; with 2, only houses 1 and 2.
        for (int h = 1; h <= std::min(ControllerConfig.HouseCount, 4); ++h)
            QVERIFY(Find(backup, QStringLiteral("Häuser"), ControllerConfig.UnitName(h), 64, 0));

        const BackupEntry *heating = Find(backup, QStringLiteral("Häuser"), ControllerConfig.UnitName(1), 64, 0);
        QVERIFY(heating);
        QCOMPARE(heating->address, BlockEntry(1, 64));
        const quint16 word = ControllerImage->word(BlockEntry(1, 64));
        // The raw bytes are the word as four hex digits, high byte first. For example, word 185
        // becomes "b9", padded to "00b9", giving the bytes 0x00 and 0xB9.
        QCOMPARE(heating->raw, QByteArray::fromHex(QByteArray::number(word, 16).rightJustified(4, '0')));
        // The text reads the word as signed tenths. 185 gives 18.5, and 0xFFF6 gives -10, which is
        // -1.0, both formatted with one decimal by FormatReal.
        QCOMPARE(heating->text, FormatReal(qint16(word) / 10.0, 1));
        const BackupEntry *day = Find(backup, QStringLiteral("Zeitprogramme"), QStringLiteral("Zeitprogramme"), 116, 2);
        QVERIFY(day);
        QCOMPARE(day->caption, QStringLiteral("Zeitprogramm 1 Dienstag"));
        // The Tuesday value is the byte two past entry 116 of block 0, counted in quarter hours. A
        // stored 26 means 390 minutes, which MinutesToText formats.
        QCOMPARE(day->text, MinutesToText(ControllerImage->byte(BlockEntry(0, 116) + 2) * 15));

        // A setting of a window's own controls has a caption of its own; a
        // backup that named it by its entry still finds its row.
        const BackupEntry *mode = Find(backup, QStringLiteral("Sturmablüftung"), QStringLiteral("Alle Abteilungen"), 194, 0);
        QVERIFY(mode);
        QCOMPARE(mode->caption, QStringLiteral("Modus"));
        // The copy differs only in its caption. "Eintrag 194" names the mode's own entry number
        // and so resolves to the same row; "Eintrag 195" names another entry and resolves to none.
        BackupEntry older = *mode;
        older.caption = QStringLiteral("Eintrag 194");
        QCOMPARE(BackupRowOf(tables, older), BackupRowOf(tables, *mode));
        older.caption = QStringLiteral("Eintrag 195");
        QVERIFY(!BackupRowOf(tables, older));
        for (const BackupEntry &e : backup.entries) {
            // The one left is loaded only, never shown nor written.
            if (e.entry != 257)
                QVERIFY2(!e.caption.startsWith(QLatin1String("Eintrag")), qPrintable(e.window + u' ' + e.caption));
        }
    }

    void cancelledBackupGivesNothing()
    {
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        int accesses = 0;
        // The hook counts each progress step and cancels during the tenth. The check that exactly
        // 10 steps happened shows the backup stops reading at once.
        SetStepProgressHook([&accesses] {
            if (++accesses == 10)
                CancelTransfer();
        });
        const std::optional<SettingsBackup> backup = BackupSettings(SettingsTables());
        InstallLink();
        QVERIFY(!backup);
        QCOMPARE(accesses, 10); // no read after Cancel
        // No pending box left means the expected "Übertragung abgebrochen" message was shown
        // exactly as scripted.
        QCOMPARE(boxes.pending(), 0);
    }

    void comparisonFindsTheChanges()
    {
        const SettingsBackup before = backUp();
        const std::vector<SettingsChange> changes = FiveSettingsChanges();
        // Each change is first looked up in the earlier backup and its address checked. This makes
        // sure every change hits a backed-up entry before it is applied to the controller.
        for (const SettingsChange &c : changes) {
            const BackupEntry *e = Find(before, QString::fromUtf8(c.window), c.unit, c.entry, c.plus, c.bit);
            QVERIFY2(e, c.window);
            QCOMPARE(e->address, c.address);
            ApplySettingsChange(c);
        }
        const SettingsBackup after = backUp();
        // A backup compared with itself must give no differences at all.
        QVERIFY(CompareSettings(before, before).differences.empty());

        const SettingsComparison comparison = CompareSettings(before, after);
        QVERIFY(!comparison.identitiesDiffer);
        QVERIFY(comparison.message.isEmpty());
        // Matching differences to changes by index requires CompareSettings to report them in the
        // same order as FiveSettingsChanges lists them.
        QCOMPARE(comparison.differences.size(), changes.size());
        for (size_t i = 0; i < changes.size(); ++i) {
            const SettingsDifference &d = comparison.differences[i];
            const SettingsChange &c = changes[i];
            QCOMPARE(d.window, QString::fromUtf8(c.window));
            QCOMPARE(d.unit, c.unit);
            // The left text comes from the earlier backup and the right from the later one; the
            // texts are what the backups stored, not re-formatted values.
            QCOMPARE(d.leftText, Find(before, d.window, c.unit, c.entry, c.plus, c.bit)->text);
            QCOMPARE(d.rightText, Find(after, d.window, c.unit, c.entry, c.plus, c.bit)->text);
            QVERIFY(d.leftText != d.rightText);
        }
    }

    // Another controller program: only entries that mean the same count,
    // and the comparison says so.
    void otherProgramComparesWhatMeansTheSame()
    {
        const SettingsBackup left = backUp();
        ApplySettingsChange(FiveSettingsChanges()[0]);
        ApplySettingsChange(FiveSettingsChanges()[1]);
        SettingsBackup right = backUp();
        // Only the identity's program name changes. That alone must set identitiesDiffer, even
        // though controller number and other identity fields are equal.
        right.identity.programName += QStringLiteral(" neu");
        // The storm speed means something else in the other program.
        for (BackupEntry &e : right.entries) {
            if (e.window == QStringLiteral("Sturmablüftung") && e.entry == 195)
                e.caption = QStringLiteral("Anderer Wert");
        }
        // The entry is removed before serialising, so the file itself is consistent. In the "lost"
        // row of refusedFiles, by contrast, an element is removed from the already written entries
        // array, and that file is refused.
        right.entries.pop_back(); // and it lacks a setting
        // Its file is no reason to refuse it.
        const BackupLoad load = BackupFromJson(BackupToJson(right), QStringLiteral("neu.json"), SettingsTables());
        QCOMPARE(load.error, QString());
        QVERIFY(load.backup && *load.backup == right);

        // Of the two applied changes, only one difference, in "Häuser", is expected. The entry
        // whose caption now differs and the entry missing on the right add none.
        const SettingsComparison comparison = CompareSettings(left, *load.backup);
        QVERIFY(comparison.identitiesDiffer);
        QVERIFY(comparison.message.contains(QStringLiteral("verschiedenen Programmen")));
        QCOMPARE(comparison.differences.size(), size_t(1));
        QCOMPARE(comparison.differences[0].window, QStringLiteral("Häuser"));
    }

    void fileRoundTrip()
    {
        const SettingsBackup backup = backUp();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sicherung.json"));
        // An empty string from SaveSettingsBackup means success; otherwise it is the error text to
        // show.
        QCOMPARE(SaveSettingsBackup(backup, path), QString());
        const BackupLoad load = LoadSettingsBackup(path, SettingsTables());
        QCOMPARE(load.error, QString());
        QVERIFY(load.backup);
        // The date is compared on its own before full equality, so a date that does not survive
        // the file shows up with both values.
        QCOMPARE(load.backup->date, backup.date);
        QVERIFY(*load.backup == backup);
    }

    // Each row names one kind of damage and the exact message expected for it. "not json" and
    // "other format" share one message, and so do "cut short" and "an entry lost".
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        const QString file = QStringLiteral("„sicherung.json“");
        QTest::newRow("not json") << "text" << QStringLiteral("Die Datei %1 ist keine Sicherung der Einstellungen.").arg(file);
        QTest::newRow("other format") << "format" << QStringLiteral("Die Datei %1 ist keine Sicherung der Einstellungen.").arg(file);
        QTest::newRow("other version") << "version"
                                       << QStringLiteral("Die Sicherung %1 hat die Version 2 des Dateiformats, dieses "
                                                         "Programm liest nur die Version 1.").arg(file);
        QTest::newRow("cut short") << "cut" << QStringLiteral("Die Sicherung %1 ist unvollständig, die Datei ist abgeschnitten.").arg(file);
        QTest::newRow("an entry lost") << "lost" << QStringLiteral("Die Sicherung %1 ist unvollständig, die Datei ist abgeschnitten.").arg(file);
        QTest::newRow("out of range") << "range"
                                      << QStringLiteral("Die Sicherung %1 enthält einen Wert außerhalb des Bereichs seines "
                                                        "Feldes: Flächen + Laufzeiten, %2, Grundfläche m² = 32767 (erlaubt 0 bis 32000).")
                                                 .arg(file, ControllerConfig.UnitName(1));
    }
    void refusedFiles()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        // The damage starts from a real backup's JSON, so each row breaks exactly one thing in an
        // otherwise valid file.
        const QByteArray json = BackupToJson(backUp());
        QJsonObject root = QJsonDocument::fromJson(json).object();
        QByteArray damaged;
        if (damage == "text") {
            damaged = "Einstellungen vom Montag";
        } else if (damage == "format") {
            root[QStringLiteral("format")] = QStringLiteral("Etwas anderes");
            damaged = Json(root);
        } else if (damage == "version") {
            root[QStringLiteral("version")] = 2;
            damaged = Json(root);
        } else if (damage == "cut") {
            // Keeps the first half of the bytes: 1000 bytes become 500, which no longer parse as a
            // complete document.
            damaged = json.left(json.size() / 2);
        } else if (damage == "lost") {
            QJsonArray entries = root[QStringLiteral("entries")].toArray();
            entries.removeLast();
            root[QStringLiteral("entries")] = entries;
            damaged = Json(root);
        } else {
            // The remaining row, "range", puts the first house's floor area outside its field's 0
            // to 32000 range.
            PutAreaOutOfRange(root);
            damaged = Json(root);
        }
        // The name passed here is the one quoted inside the expected messages.
        const BackupLoad load = BackupFromJson(damaged, QStringLiteral("sicherung.json"), SettingsTables());
        QVERIFY(!load.backup);
        QCOMPARE(load.error, message);
    }

    void saveCommandWritesTheChosenFile()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        // Before any fileAnswer is set, the chooser acts as cancelled. The command must then
        // return false after asking exactly once.
        QVERIFY(!SaveSettingsCommand(nullptr)); // the chooser cancelled: no file
        QCOMPARE(dialogs.fileCalls, 1);
        dialogs.fileAnswer = dir.filePath(QStringLiteral("sicherung.json"));
        QVERIFY(SaveSettingsCommand(nullptr));
        const BackupLoad load = LoadSettingsBackup(dialogs.fileAnswer, SettingsTables());
        QVERIFY(load.backup);
        // The controller is unchanged between the save and the new backup, so the saved file must
        // compare equal to it.
        QVERIFY(CompareSettings(*load.backup, backUp()).differences.empty());
    }

    // A line that fails at any read of the backup (a program name, the first
    // setting, one in the middle, the last) gives no backup: the link's box
    // says why, the chooser is never asked and no file is written.
    void failingLineSavesNothing_data()
    {
        // goodReads is the number of accesses that succeed before the first failure. 0 fails the
        // very first read, 2 the first setting, and the other two rows fail in the middle and at
        // the last planned read.
        QTest::addColumn<int>("goodReads");
        QTest::newRow("first program name") << 0;
        QTest::newRow("first setting") << 2;
        QTest::newRow("a setting in the middle") << BackupSteps(SettingsTables()) / 2;
        QTest::newRow("last setting") << BackupSteps(SettingsTables()) - 1;
    }
    void failingLineSavesNothing()
    {
        QFETCH(int, goodReads);
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.fileAnswer = dir.filePath(QStringLiteral("sicherung.json"));
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok);
        // The failing backend wraps the current one. It passes okAccesses accesses through and
        // then answers every further access with NoAnswer.
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = goodReads;
        failing.code = NoAnswer;
        SetControllerBackend(&failing);
        const bool saved = SaveSettingsCommand(nullptr);
        // The normal backend is restored before any check, so a failed assertion cannot leave
        // later tests on the failing one.
        SetControllerBackend(nullptr);
        QVERIFY(!saved);
        QCOMPARE(failing.failures, 1);
        QCOMPARE(boxes.pending(), 0);
        // A chooser call count of 0 shows the backup is read before the file is chosen. A failed
        // read therefore never reaches the chooser or writes a file.
        QCOMPARE(dialogs.fileCalls, 0);
        QVERIFY(!QFile::exists(dialogs.fileAnswer));
    }

    void compareCommandShowsTheDifferences()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        dialogs.fileAnswer = dir.filePath(QStringLiteral("sicherung.json"));
        // The file is saved before the five changes, so comparing it with the changed controller
        // finds exactly those five.
        QCOMPARE(SaveSettingsBackup(backUp(), dialogs.fileAnswer), QString());
        for (const SettingsChange &c : FiveSettingsChanges())
            ApplySettingsChange(c);
        std::unique_ptr<TVergleichForm> form(CompareSettingsCommand(nullptr));
        QVERIFY(form);
        QCOMPARE(form->shownRows(), 5);
        QCOMPARE(form->StaticText1->text(), QStringLiteral("5 Unterschiede."));
        QCOMPARE(form->Grid1->item(0, 0)->text(), QStringLiteral("Häuser"));
        form->show();
        SavePicture(form.get(), QStringLiteral("einstellungen-vergleichen.png"));
        // Choosing a window in the combo box filters the grid to that window's rows. Only the one
        // time-program difference remains.
        form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(QStringLiteral("Zeitprogramme")));
        QCOMPARE(form->shownRows(), 1);
        QCOMPARE(form->Grid1->item(0, 2)->text(), QStringLiteral("Zeitprogramm 1 Dienstag Nacht"));
        // Every direct child that can take focus and is visible in the form must carry an object
        // name and an accessible name. The failure message gives its class.
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(form.get()) && w->parent() == form.get())
                QVERIFY2(!w->objectName().isEmpty() && !w->accessibleName().isEmpty(), w->metaObject()->className());
        }
    }

    // Two files, no controller: the differences of the two, nothing read or
    // offered to write; the shown rows go into a CSV file as shown.
    void comparesTwoBackups()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("vorher.json"));
        const QString second = dir.filePath(QStringLiteral("nachher.json"));
        QCOMPARE(SaveSettingsBackup(backUp(), first), QString());
        for (const SettingsChange &c : FiveSettingsChanges())
            ApplySettingsChange(c);
        QCOMPARE(SaveSettingsBackup(backUp(), second), QString());
        // The controller memory is captured after both saves. Unchanged bytes at the end, together
        // with zero transfer steps, prove comparing two files never touches the controller.
        const auto memory = ControllerImage->bytes();
        m_ui.steps = 0;
        ScriptedDialogs dialogs;
        // fileAnswers is consumed in order: the first chooser call gets the earlier file and
        // becomes the left side.
        dialogs.fileAnswers = {first, second};
        std::unique_ptr<TVergleichForm> form(CompareTwoBackupsCommand(nullptr));
        QVERIFY(form);
        QCOMPARE(dialogs.fileCalls, 2);
        QCOMPARE(m_ui.steps, 0); // the controller is not asked
        QCOMPARE(form->shownRows(), 5);
        QVERIFY(!form->Button3->isVisibleTo(form.get()));
        // Column headers start with the file's base name followed by a line break, so the earlier
        // file titles the left column.
        QVERIFY(form->Grid1->horizontalHeaderItem(3)->text().startsWith(QStringLiteral("vorher\n")));
        QVERIFY(form->Grid1->horizontalHeaderItem(4)->text().startsWith(QStringLiteral("nachher\n")));

        form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(QStringLiteral("Zeitprogramme")));
        dialogs.fileAnswer = dir.filePath(QStringLiteral("unterschiede.csv"));
        QVERIFY(form->Button5Click());
        QFile csv(dialogs.fileAnswer);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Lines end in CRLF. Splitting at '\n' leaves a trailing '\r' on each line and one empty
        // element after the last line end.
        const QList<QByteArray> lines = csv.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // the header, one row, the empty rest after the last line end
        // The CSV starts with a UTF-8 byte order mark and separates cells with semicolons.
        QVERIFY(lines[0].startsWith("\xEF\xBB\xBF" "Fenster;Einheit;Einstellung;vorher "));
        QCOMPARE(lines[1], QByteArray("Zeitprogramme;Zeitprogramme;Zeitprogramm 1 Dienstag Nacht;00:00;00:15\r"));
        QVERIFY(ControllerImage->bytes() == memory);

        // A file refused on the way: the reason, no window.
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Die Datei „notiz.json“ ist keine Sicherung der Einstellungen."));
        QFile note(dir.filePath(QStringLiteral("notiz.json")));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("Einstellungen vom Montag");
        note.close();
        dialogs.fileAnswers = {first, note.fileName()};
        // A refused second file gives no window. Its reason appears in one box, naming only the
        // file name, not the path.
        QVERIFY(!CompareTwoBackupsCommand(nullptr));
        QCOMPARE(boxes.pending(), 0);
    }

    // The printout and the CSV file of a comparison: one line per difference
    // of the chosen window, the cells as shown; the markup's and the CSV's
    // own characters in a text do not break a line into more cells.
    void comparisonReports()
    {
        // The comparison is built by hand, with no controller. Its second difference holds a
        // quote, a pipe, a semicolon and an empty right cell, to exercise escaping.
        SettingsComparison comparison;
        comparison.identitiesDiffer = true;
        comparison.message = QStringLiteral("Andere Programme: verglichen, was gleich bedeutet.");
        comparison.differences = {
                {QStringLiteral("Häuser"), QStringLiteral("Haus 1"), QStringLiteral("Heiztemperatur Tag °C"),
                 QStringLiteral("5,0"), QStringLiteral("5,7")},
                {QStringLiteral("Ringleitungen"), QStringLiteral("Ring \"Süd\""), QStringLiteral("Mischer | Pumpe; Test"),
                 QStringLiteral("X"), QString()},
        };
        const ComparisonReport all{comparison, QString(), QStringLiteral("Sicherung vom\n13.12.2026 22:17"),
                                   QStringLiteral("Klimacomputer\njetzt")};
        // In the CSV, the line breaks in column titles become spaces. Cells with quotes or
        // semicolons are wrapped in quotes with inner quotes doubled, and the empty right cell
        // leaves a trailing semicolon before CRLF.
        QCOMPARE(ComparisonCsv(all),
                 QByteArray("\xEF\xBB\xBF"
                            "Fenster;Einheit;Einstellung;Sicherung vom 13.12.2026 22:17;Klimacomputer jetzt\r\n"
                            "Häuser;Haus 1;Heiztemperatur Tag °C;5,0;5,7\r\n"
                            "Ringleitungen;\"Ring \"\"Süd\"\"\";\"Mischer | Pumpe; Test\";X;\r\n"));

        const PrintJob job = ComparisonPrintJob(all);
        QCOMPARE(job.Title, QStringLiteral("Einstellungen vergleichen"));
        // Header cells carry the "|B" prefix and row cells "|N". The pipe inside "Mischer | Pumpe"
        // is printed as a slash so it cannot start an extra cell.
        QCOMPARE(job.HeaderLine, QStringLiteral("|BFenster|BEinheit|BEinstellung|BLinks|BRechts"));
        QCOMPARE(job.Lines, (QStringList{
                                    QStringLiteral("|NLinks: Sicherung vom 13.12.2026 22:17, rechts: Klimacomputer jetzt"),
                                    QStringLiteral("|NAndere Programme: verglichen, was gleich bedeutet."),
                                    QStringLiteral("|NAlle Fenster: 2 Unterschiede"),
                                    QStringLiteral("-"),
                                    QStringLiteral("|NHäuser|NHaus 1|NHeiztemperatur Tag °C|N5,0|N5,7"),
                                    QStringLiteral("|NRingleitungen|NRing \"Süd\"|NMischer / Pumpe; Test|NX|N"),
                            }));
        // Every line except the "-" separator must split into at most five cells, however its
        // texts are made up.
        for (const QString &line : job.Lines) {
            if (line != QStringLiteral("-"))
                QVERIFY2(SplitMarkup(line).size() <= 5, qPrintable(line));
        }

        // Filtering by "Häuser" changes the count line to the singular form and drops the other
        // window's row. mid(2) skips the two unchanged heading lines.
        const ComparisonReport houses{comparison, QStringLiteral("Häuser"), all.leftTitle, all.rightTitle};
        QCOMPARE(ComparisonPrintJob(houses).Lines.mid(2),
                 (QStringList{QStringLiteral("|NHäuser: 1 Unterschied"), QStringLiteral("-"),
                              QStringLiteral("|NHäuser|NHaus 1|NHeiztemperatur Tag °C|N5,0|N5,7")}));
        // With the filter, the CSV has the header and one row, so exactly two CRLF line ends.
        QCOMPARE(ComparisonCsv(houses).count("\r\n"), 2);
    }

    void compareCommandRefusesAFileAndDoesNothingElse()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        // The chosen file holds plain text, not JSON, so the command must refuse it with the
        // file's name in the message.
        dialogs.fileAnswer = dir.filePath(QStringLiteral("notiz.json"));
        QFile file(dialogs.fileAnswer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Einstellungen vom Montag");
        file.close();
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Die Datei „notiz.json“ ist keine Sicherung der Einstellungen."));
        m_ui.steps = 0;
        QVERIFY(!CompareSettingsCommand(nullptr));
        QCOMPARE(boxes.pending(), 0);
        // Zero steps shows the file is checked and refused before any transfer from the controller
        // begins.
        QCOMPARE(m_ui.steps, 0); // no transfer
    }
};

// Generates main, which runs every private slot of the class. The moc include supplies the meta
// code Q_OBJECT needs for a class declared in this file.
QTEST_MAIN(TestSettingsBackup)
#include "tst_settingsbackup.moc"
