// "Ausgewählte übertragen" of the settings comparison on the demo controller
// inside the main window (tst_serialwindows has the round trip on gc7emu):
// the chosen differences go back through the settings windows, and the
// controller holds the backup's settings again;
// nothing is written for a file of another controller program or a file
// that is refused; a line that fails, a plausibility check that refuses, a
// question answered "Nein" and a unit with edits of the user's own stop the
// restore, which says how far it got.
#include "controller/ControllerImage.h"
#include "link/CommUnit.h"
#include "pages/SettingsPage.h"
#include "pages/backup/BackupFile.h"
#include "pages/backup/SettingsBackup.h"
#include "pages/backup/SettingsRestore.h"
#include "pages/water/DuengerUnit.h"
#include "shell/BackupCommands.h"
#include "shell/AllViews.h"
#include "shell/ChangeRecording.h"
#include "shell/GC7MainUnit.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/SettingsChanges.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Image = std::array<quint8, MemoryImage::Size>;

const QString AreasWarning =
        QStringLiteral("ACHTUNG ! Eine falsche Eingabe der Laufzeiten kann die Regelfunktion beeinträchtigen.");

// The house window's check of the demo controller's first house, which has
// lighting and darkening on at once: "Ignorieren" lets its transfer go on.
QString LightingAndDarkening()
{
    return QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\n") + ControllerConfig.UnitName(1);
}

// The first address where two images differ, for the failure's text.
QByteArray FirstDifference(const Image &a, const Image &b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return QByteArray::number(qulonglong(i)) + ": " + QByteArray::number(a[i]) + " != " + QByteArray::number(b[i]);
    }
    return "none";
}

void ChooseRow(TVergleichForm &form, int row)
{
    form.Grid1->item(row, 0)->setCheckState(Qt::Checked);
}

int SettingsChangeBytes(const SettingsChange &c)
{
    return c.width == 'W' ? 2 : 1;
}

} // namespace

class TestSettingsRestore : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    std::unique_ptr<TGC7MainForm> m_frame;
    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;

    SettingsBackup backUp()
    {
        const std::optional<SettingsBackup> backup = BackupSettings(SettingsTables());
        if (!backup)
            qFatal("the backup failed");
        return *backup;
    }

    // Saves `backup` as the file the comparison's chooser answers with.
    void saveFile(const SettingsBackup &backup)
    {
        if (!SaveSettingsBackup(backup, m_dialogs.fileAnswer).isEmpty())
            qFatal("the backup file cannot be written");
    }

    std::unique_ptr<TVergleichForm> compare() { return std::unique_ptr<TVergleichForm>(CompareSettingsCommand(m_frame.get())); }

    static Image image() { return ControllerImage->bytes(); }

private slots:
    void initTestCase()
    {
        PrepareQuickLink(&m_ui);
        m_dialogs.fileAnswer = m_dir.filePath(QStringLiteral("sicherung.json"));
    }
    void init()
    {
        ResetOptions();
        m_frame = std::make_unique<TGC7MainForm>();
        m_frame->resize(1100, 800);
        m_frame->show();
        m_frame->Startup();
    }
    void cleanup()
    {
        SetControllerBackend(nullptr);
        CloseChildWindows(m_frame->mdiArea());
        m_frame.reset();
        StopDemoController();
    }

    // Back up, five settings changed by other means, compare (exactly those
    // five differ), restore them: the controller's memory is the backup's
    // again, every byte of it. Each window's unit is written after its
    // question, in the menu's order.
    void roundTripRestoresTheBackup()
    {
        const Image before = image();
        saveFile(backUp());
        const std::vector<SettingsChange> changes = FiveSettingsChanges();
        for (const SettingsChange &c : changes)
            ApplySettingsChange(c);
        QVERIFY(image() != before);

        std::unique_ptr<TVergleichForm> form = compare();
        QVERIFY(form);
        QCOMPARE(form->shownRows(), int(changes.size()));
        QVERIFY(form->Button3->isVisibleTo(form.get()));
        QCOMPARE(form->Button3->text(), QStringLiteral("Ausgewählte übertragen"));
        QCOMPARE(form->Button3->accessibleName(), form->Button3->text());
        QVERIFY(!form->Button3->isEnabled()); // nothing chosen
        for (int row = 0; row < form->shownRows(); ++row) {
            QCOMPARE(form->Grid1->item(row, 0)->text(), QString::fromUtf8(changes[size_t(row)].window));
            ChooseRow(*form, row);
        }
        QCOMPARE(form->chosenCount(), 5);
        QVERIFY(form->Button3->isEnabled());
        // What the change log must keep: per row the window, the controller's
        // text before and the file's after.
        // A check box ("X" or nothing in the table) is "ein" or "aus" there.
        const auto logText = [&form](int row, int column) {
            const QString text = form->Grid1->item(row, column)->text();
            return text == QLatin1String("X") ? QStringLiteral("ein") : text.isEmpty() ? QStringLiteral("aus") : text;
        };
        QList<QStringList> rows;
        for (int row = 0; row < form->shownRows(); ++row)
            rows.append({form->Grid1->item(row, 0)->text(), logText(row, 4), logText(row, 3)});
        HistoryLocation location;
        location.path = m_dir.filePath(QStringLiteral("history.sqlite"));
        ChangeRecording log(location);

        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ignore, LightingAndDarkening());
        for (int i = 0; i < 3; ++i)
            boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ok, AreasWarning); // the areas window opens
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("5 von 5 Einstellungen übertragen."));
        form->Button3->click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        const QList<ScriptedMessages::Shown> shown = boxes.shown();
        for (int i : {0, 2, 3, 4, 6}) {
            QCOMPARE(shown[i].kind, MessageKind::Question);
            QVERIFY2(shown[i].text.endsWith(QStringLiteral("geändert.\nzum Klimacomputer übertragen ?")),
                     qPrintable(shown[i].text));
        }
        QVERIFY(shown[0].text.contains(ControllerConfig.UnitName(1)));
        QVERIFY(shown[6].text.contains(ControllerConfig.UnitName(2)));

        QVERIFY2(image() == before, FirstDifference(image(), before).constData());
        // Compared again: nothing is left.
        QCOMPARE(form->shownRows(), 0);
        QCOMPARE(form->StaticText1->text(), QStringLiteral("Keine Unterschiede."));
        QVERIFY(!form->Button3->isEnabled());
        QCOMPARE(form->ComboBox1->count(), 1); // "Alle Fenster" alone

        // The change log: each restored setting, from the controller's value
        // to the file's (the field's unit beside the number), as a restore.
        QList<ChangeRecord> logged = log.store().changes({});
        QCOMPARE(logged.size(), 5);
        std::reverse(logged.begin(), logged.end());
        for (qsizetype i = 0; i < logged.size(); ++i) {
            const ChangeRecord &change = logged[i];
            QCOMPARE(change.window, rows[i][0]);
            QVERIFY2(change.before == rows[i][1] || change.before.startsWith(rows[i][1] + u' '), qPrintable(change.before));
            QVERIFY2(change.after == rows[i][2] || change.after.startsWith(rows[i][2] + u' '), qPrintable(change.after));
            QCOMPARE(change.cause, QStringLiteral("Wiederherstellung aus „sicherung.json“"));
        }
    }

    // A value no field takes (loaded, never written by the house window)
    // differs: it is listed without a check box, and the row says why.
    void valueWithoutFieldSaysWhy()
    {
        saveFile(backUp());
        MemoryImage &memory = *ControllerImage;
        memory.setByte(BlockEntry(1, 257), quint8(memory.byte(BlockEntry(1, 257)) + 1));
        std::unique_ptr<TVergleichForm> form = compare();
        QVERIFY(form);
        QCOMPARE(form->shownRows(), 1);
        QVERIFY(!form->Grid1->item(0, 0)->data(Qt::CheckStateRole).isValid());
        const QString why = QStringLiteral("Kein Feld eines Einstellungsfensters nimmt diesen Wert auf; er wird nicht übertragen.");
        QCOMPARE(form->Grid1->item(0, 0)->toolTip(), why);
        QCOMPARE(form->Grid1->item(0, 4)->data(Qt::AccessibleDescriptionRole).toString(), why);
        QVERIFY(!form->Button3->isEnabled());
    }

    // A backup of another controller program: nothing can be chosen, the
    // button stays disabled and the text says why; the restore refuses with
    // the programs named, and no window opens and nothing is written.
    void otherProgramWritesNothing()
    {
        SettingsBackup foreign = backUp();
        foreign.identity.programName += QStringLiteral(" neu");
        saveFile(foreign);
        for (const SettingsChange &c : FiveSettingsChanges())
            ApplySettingsChange(c);
        const Image changed = image();

        std::unique_ptr<TVergleichForm> form = compare();
        QVERIFY(form);
        QCOMPARE(form->shownRows(), 5);
        QVERIFY(form->StaticText1->text().endsWith(ForeignProgramNotWritten()));
        QVERIFY(!form->Button3->isEnabled());
        for (int row = 0; row < form->shownRows(); ++row) {
            QVERIFY(!form->Grid1->item(row, 0)->data(Qt::CheckStateRole).isValid()); // no check box
            QCOMPARE(form->Grid1->item(row, 3)->toolTip(), ForeignProgramNotWritten()); // and why
        }

        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, RestoreRefusal(foreign.identity, backUp().identity));
        m_ui.steps = 0;
        form->Button3Click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(boxes.shown()[0].text.contains(QStringLiteral(" neu ")));
        QVERIFY(m_frame->mdiArea()->subWindowList().isEmpty());
        QVERIFY(image() == changed);
    }

    // A file cut short, of another format version or with a value out of its
    // field's range: the comparison says why and never comes up, so there is
    // nothing to restore; not a byte is read or written.
    void refusedFileWritesNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        const QString file = QStringLiteral("„sicherung.json“");
        QTest::newRow("cut short") << "cut"
                                   << QStringLiteral("Die Sicherung %1 ist unvollständig, die Datei ist abgeschnitten.").arg(file);
        QTest::newRow("other version") << "version"
                                       << QStringLiteral("Die Sicherung %1 hat die Version 2 des Dateiformats, dieses "
                                                         "Programm liest nur die Version 1.").arg(file);
        QTest::newRow("out of range") << "range"
                                      << QStringLiteral("Die Sicherung %1 enthält einen Wert außerhalb des Bereichs seines "
                                                        "Feldes: Flächen + Laufzeiten, %2, Grundfläche m² = 32767 (erlaubt 0 bis 32000).")
                                                 .arg(file, ControllerConfig.UnitName(1));
    }
    void refusedFileWritesNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        const QByteArray json = BackupToJson(backUp());
        QByteArray damaged;
        QJsonObject root = QJsonDocument::fromJson(json).object();
        if (damage == "cut") {
            damaged = json.left(json.size() * 2 / 3);
        } else if (damage == "version") {
            root[QStringLiteral("version")] = 2;
            damaged = QJsonDocument(root).toJson();
        } else {
            PutAreaOutOfRange(root);
            damaged = QJsonDocument(root).toJson();
        }
        QFile file(m_dialogs.fileAnswer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();
        for (const SettingsChange &c : FiveSettingsChanges())
            ApplySettingsChange(c);
        const Image changed = image();

        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, message);
        m_ui.steps = 0;
        QVERIFY(!compare());
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(m_ui.steps, 0);
        QVERIFY(image() == changed);
    }

    // The line fails in the third window's transfer: the restore stops there
    // and says how far it got; the first two windows' settings are the
    // backup's again, the rest are as they were, and the table shows them.
    void failingLineStopsTheRestore()
    {
        const Image before = image();
        saveFile(backUp());
        const std::vector<SettingsChange> changes = FiveSettingsChanges();
        for (const SettingsChange &c : changes)
            ApplySettingsChange(c);
        const Image changed = image();
        std::unique_ptr<TVergleichForm> form = compare();
        QVERIFY(form);
        for (int row = 0; row < form->shownRows(); ++row)
            ChooseRow(*form, row);

        bool failing = false;
        FailingBackend line(CurrentControllerBackend());
        line.failNow = [&failing] { return failing ? NoAnswer : 0; };
        SetControllerBackend(&line);
        ScriptedMessages boxes;
        int questions = 0;
        boxes.whileShown = [&](const ScriptedMessages::Shown &box) {
            // The line goes with the answer to the third question.
            if (box.kind == MessageKind::Question && ++questions == 3)
                failing = true;
            if (box.kind == MessageKind::Warning)
                failing = false; // back for the comparison
        };
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ignore, LightingAndDarkening());
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ok); // the link's error box
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Die Übertragung wurde bei Zeitprogramme, Zeitprogramme beendet: "
                                                       "2 von 5 Einstellungen übertragen."));
        form->Button3Click();
        SetControllerBackend(nullptr);
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QCOMPARE(line.failures, 1);
        QCOMPARE(boxes.shown()[4].kind, MessageKind::Error);

        Image expected = before;
        for (size_t i = 2; i < changes.size(); ++i) {
            for (int b = 0; b < SettingsChangeBytes(changes[i]); ++b)
                expected[size_t(changes[i].address + b)] = changed[size_t(changes[i].address + b)];
        }
        QVERIFY2(image() == expected, FirstDifference(image(), expected).constData());
        QCOMPARE(form->shownRows(), 3);
        QCOMPARE(form->Grid1->item(0, 0)->text(), QStringLiteral("Zeitprogramme"));
        // The filter offers the windows that still differ, and no others.
        QStringList offered;
        for (int i = 1; i < form->ComboBox1->count(); ++i)
            offered << form->ComboBox1->itemText(i);
        QStringList left;
        for (int row = 0; row < form->shownRows(); ++row)
            left << form->Grid1->item(row, 0)->text();
        left.removeDuplicates();
        QCOMPARE(offered, left);
    }

    // A restored value the window's plausibility check refuses together with
    // what the controller holds (a floor area larger than the envelope):
    // "Eingaben nicht plausibel", and the restore stops with nothing written.
    void refusedPlausibilityStopsTheRestore()
    {
        const int floor = BlockEntry(1, 119);
        const int surface = BlockEntry(1, 120);
        ControllerImage->setWord(floor, 3000);
        ControllerImage->setWord(surface, 3000);
        saveFile(backUp());
        ControllerImage->setWord(floor, 100);
        ControllerImage->setWord(surface, 100);
        const Image changed = image();
        std::unique_ptr<TVergleichForm> form = compare();
        QVERIFY(form);
        QCOMPARE(form->shownRows(), 2);
        QCOMPARE(form->Grid1->item(0, 2)->text(), QStringLiteral("Grundfläche m²"));
        ChooseRow(*form, 0); // the floor area alone

        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, AreasWarning);
        boxes.expect(MessageAnswer::Yes);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Eingaben nicht plausibel"));
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Die Übertragung wurde bei Flächen + Laufzeiten, %1 beendet: "
                                                       "0 von 1 Einstellungen übertragen.")
                                                .arg(ControllerConfig.UnitName(1)));
        form->Button3Click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QVERIFY(image() == changed);
        QCOMPARE(form->shownRows(), 2);
    }

    // "Nein" to a window's question stops the restore before that window
    // writes: the window shows the controller's values again, unchanged.
    void declinedQuestionStopsTheRestore()
    {
        saveFile(backUp());
        for (const SettingsChange &c : FiveSettingsChanges())
            ApplySettingsChange(c);
        const Image changed = image();
        std::unique_ptr<TVergleichForm> form = compare();
        QVERIFY(form);
        for (int row = 0; row < form->shownRows(); ++row)
            ChooseRow(*form, row);
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::No);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Die Übertragung wurde bei Häuser, %1 beendet: "
                                                       "0 von 5 Einstellungen übertragen.")
                                                .arg(ControllerConfig.UnitName(1)));
        form->Button3Click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QVERIFY(image() == changed);
        QCOMPARE(form->shownRows(), 5);
        auto *houses = qobject_cast<SettingsPage *>(m_frame->childWindow(View::Haeuser));
        QVERIFY(houses && houses->isLoaded(0));
        QVERIFY(!houses->isChanged(0));
    }

    // A unit the user has edited and not yet transferred is not loaded over:
    // the restore stops there and says why.
    void editedUnitStopsTheRestore()
    {
        saveFile(backUp());
        ApplySettingsChange(FiveSettingsChanges()[0]);
        m_frame->OpenView(View::Haeuser);
        QCoreApplication::processEvents(); // the automatic load
        auto *houses = qobject_cast<SettingsPage *>(m_frame->childWindow(View::Haeuser));
        QVERIFY(houses && houses->isLoaded(0));
        houses->EditChange(); // as typed in a field
        QVERIFY(houses->isChanged(0));
        const Image changed = image();

        std::unique_ptr<TVergleichForm> form = compare();
        QVERIFY(form);
        QCOMPARE(form->shownRows(), 1);
        ChooseRow(*form, 0);
        const QString house = ControllerConfig.UnitName(1);
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Die Einstellungen %1 im Fenster Häuser sind geändert und noch "
                                                       "nicht übertragen.").arg(house));
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Die Übertragung wurde bei Häuser, %1 beendet: "
                                                       "0 von 1 Einstellungen übertragen.").arg(house));
        form->Button3Click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QVERIFY(image() == changed);
        QVERIFY(houses->isChanged(0));
    }

    // The fertiliser settings go back through their dialog, which is no view:
    // its fields, the question, its "Übernehmen". The withdrawal
    // fertilisers, a byte the dialog shows as four boxes of its own, have no
    // field to take them and cannot be chosen.
    void fertiliserGoesThroughItsDialog()
    {
        const Image before = image();
        const SettingsBackup backup = backUp();
        saveFile(backup);
        int changed = 0;
        for (const BackupEntry &e : backup.entries) {
            if (e.window != FertiliserWindowTitle() || e.entry == FertiliserFlushTime)
                continue;
            // Withdrawal from 05:00 to 15:00, and fertiliser A toggled.
            const int value = e.entry == ManualWithdrawalFertiliser ? ControllerImage->byte(e.address) ^ 1
                                                                     : e.plus == 0 ? 20 : 60;
            QVERIFY(value != ControllerImage->byte(e.address));
            ControllerImage->setByte(e.address, quint8(value));
            ++changed;
        }
        QCOMPARE(changed, 3);
        std::unique_ptr<TVergleichForm> form = compare();
        QVERIFY(form);
        QCOMPARE(form->shownRows(), 3);
        int withdrawalRow = -1;
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(form->Grid1->item(row, 0)->text(), FertiliserWindowTitle());
            if (!form->Grid1->item(row, 0)->data(Qt::CheckStateRole).isValid())
                withdrawalRow = row; // no check box
            else
                ChooseRow(*form, row);
        }
        QVERIFY(withdrawalRow >= 0);
        QCOMPARE(form->chosenCount(), 2);

        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Einstellungen Dünger geändert.\nzum Klimacomputer übertragen ?"));
        boxes.expect(MessageAnswer::Ok, QStringLiteral("2 von 2 Einstellungen übertragen."));
        form->Button3Click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QCOMPARE(form->shownRows(), 1);
        Image expected = before;
        const int withdrawal = GlobalEntry(ManualWithdrawalFertiliser);
        expected[size_t(withdrawal)] = quint8(expected[size_t(withdrawal)] ^ 1);
        QVERIFY2(image() == expected, FirstDifference(image(), expected).constData());
    }

    // The restore takes unit u of a table to the window's unit u: for every
    // unit of every settings window, the window's caption names the unit
    // the table names. (The storm ventilation in its extended mode: in the
    // normal one it shows the shared values only and keeps its first unit.)
    void tableUnitsAreTheWindowsUnits()
    {
        ControllerImage->setByte(BlockEntry(0, 194), 1);
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, AreasWarning);
        int checked = 0;
        for (const SettingsTable &table : SettingsTables()) {
            if (table.window == FertiliserWindowTitle())
                continue; // no view, one unit
            const ViewEntry *view = nullptr;
            for (const ViewEntry &entry : AllViews()) {
                if (QString::fromUtf16(entry.caption) == table.window)
                    view = &entry;
            }
            QVERIFY2(view, qPrintable(table.window));
            if (table.units() == 0)
                continue;
            m_frame->OpenView(view->view);
            QCoreApplication::processEvents(); // the automatic load
            auto *page = qobject_cast<SettingsPage *>(m_frame->childWindow(view->view));
            QVERIFY2(page, qPrintable(table.window));
            QCOMPARE(page->unitCount(), table.units());
            for (int unit = 0; unit < table.units(); ++unit) {
                page->selectUnit(unit);
                QCOMPARE(page->currentUnit(), unit);
                QVERIFY2(page->windowTitle().contains(table.unitName(unit)),
                         qPrintable(page->windowTitle() + u' ' + table.unitName(unit)));
                ++checked;
            }
        }
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QVERIFY(checked > 10);
    }

    // The plan: window by window in the menu's order, unit by unit, entries
    // without a field of a window left out; the count and the stop.
    void planGroupsByWindowAndUnit()
    {
        const std::vector<SettingsTable> tables = SettingsTables();
        SettingsBackup backup = backUp();
        std::vector<BackupEntry> chosen;
        for (const SettingsChange &c : FiveSettingsChanges()) {
            for (const BackupEntry &e : backup.entries) {
                if (e.window == QString::fromUtf8(c.window) && e.unit == c.unit && e.entry == c.entry && e.plus == c.plus
                    && e.bit == c.bit)
                    chosen.insert(chosen.begin(), e); // backwards
            }
        }
        QCOMPARE(chosen.size(), size_t(5));
        const std::vector<RestoreGroup> groups = PlanRestore(tables, chosen);
        QCOMPARE(groups.size(), size_t(5));
        for (size_t g = 0; g < groups.size(); ++g) {
            QCOMPARE(groups[g].window, QString::fromUtf8(FiveSettingsChanges()[g].window));
            QCOMPARE(groups[g].entries.size(), size_t(1));
        }
        QCOMPARE(groups[0].unitIndex, 0);
        QCOMPARE(groups[4].unitIndex, 1);

        int calls = 0;
        const RestoreOutcome stopped = RunRestore(groups, [&calls](const RestoreGroup &) { return ++calls < 4; });
        QCOMPARE(calls, 4);
        QCOMPARE(stopped.written, 3);
        QCOMPARE(stopped.total, 5);
        QCOMPARE(stopped.stoppedAt, 3);
        QCOMPARE(stopped.message, QStringLiteral("Die Übertragung wurde bei Ringleitungen, Alle Ringleitungen beendet: "
                                                 "3 von 5 Einstellungen übertragen."));
        QCOMPARE(RestoreRefusal(backup.identity, backup.identity), QString());
    }
};

QTEST_MAIN(TestSettingsRestore)
#include "tst_settingsrestore.moc"
