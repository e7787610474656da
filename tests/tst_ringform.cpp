// The ring-line window on the demo controller and with more ring lines:
// status lines, what each ring line supplies, the settings with their
// ranges, the transfer that writes back only the ring lines' bits of the
// plant's switch byte, the refresh and the printout.
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/plant/RingData.h"
#include "pages/plant/RingUnit.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Variable 418 holds the plant's switch byte. The ring settings own only some of its bits.
int plantFlags()
{
    return VarAddress(418);
}

} // namespace

// Each test opens a TRingForm on the demo controller, which has two ring lines unless a test
// raises RingLineCount. The page clock is driven from m_now.
class TestRingForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    std::unique_ptr<TRingForm> m_form;
    QDateTime m_now;

    // Opening runs the first load, so a recorder must exist before open() to capture it.
    void open() { m_form = ShowWindow<TRingForm>({900, 800}); }
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }
    QString status(int i) { return m_form->statusLine(i)->text(); }
    // Returns null if the field is not a check box.
    QCheckBox *check(const char *name) { return qobject_cast<QCheckBox *>(m_form->field(QLatin1String(name))); }
    QComboBox *pumpMode() { return qobject_cast<QComboBox *>(m_form->field(QStringLiteral("ComboBox1"))); }

private slots:
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        ResetRecords();
        StartDemoController();
        m_now = QDateTime(QDate(2024, 1, 1), QTime(12, 0));
        SetPageClock([this] { return m_now; });
    }
    void cleanup()
    {
        DiscardWindow(m_form);
        SetPageClock({});
        StopDemoController();
    }

    void demoRing1()
    {
        ScopedRecorder recorder;
        open();
        // The progress maximum is 12, while the recorder below lists eleven reads that are not of
        // kind 'A'.
        QCOMPARE(m_ui.maximum, 12);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Ringleitung 1 laden..."));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Ringleitung 1"));
        QCOMPARE(m_form->tabControl()->count(), 2);
        QCOMPARE(status(1), QStringLiteral("Solltemp. 2,0 °C  "));
        QCOMPARE(status(2), QStringLiteral("Vorlauf 72,3 °C  "));
        QCOMPARE(status(3), QStringLiteral("Rücklauf 61,0 °C  "));
        QCOMPARE(status(4), QString()); // no mixer configured
        QCOMPARE(pumpMode()->currentText(), QStringLiteral("bei Heizbetrieb ein"));
        QCOMPARE(text("Edit1"), QStringLiteral("5,0"));
        QCOMPARE(text("Edit3"), QStringLiteral("10"));
        QCOMPARE(text("Edit4"), QStringLiteral("Förderpumpe Kohlekessel"));
        QVERIFY(check("CheckBox1")->isChecked());
        QVERIFY(check("CheckBox2")->isChecked());
        // Without a mixer the run time is empty and disabled.
        QCOMPARE(text("Edit2"), QString());
        QVERIFY(!edit("Edit2")->isEnabled());
        QCOMPARE(m_form->consumerList()->toPlainText(), QStringLiteral("Ringleitung 2"));

        QList<int> addresses;
        for (const RecordingBackend::Access &a : recorder->accesses()) {
            // Kind 'A' accesses are left out, so the list holds only the single values in the
            // order they were read.
            if (a.kind != 'A')
                addresses << a.address;
        }
        // First the six status values of block 1, then the three settings, variable 417 and the
        // plant's switch byte.
        const QList<int> expected = {BlockEntry(1, 379), BlockEntry(1, 377), BlockEntry(1, 463), BlockEntry(1, 378),
                                     BlockEntry(1, 464), BlockEntry(1, 384),
                                     BlockEntry(1, 381), BlockEntry(1, 380), BlockEntry(1, 383), VarAddress(417),
                                     plantFlags()};
        QCOMPARE(addresses, expected);
    }

    void demoRing2SuppliesEveryHouse()
    {
        open();
        m_form->selectUnit(1);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Ringleitung 2"));
        QCOMPARE(pumpMode()->currentText(), QStringLiteral("bei 100% Mischerstellung ein"));
        QCOMPARE(text("Edit4"), QStringLiteral("Hauptringleitung"));
        const QStringList lines = m_form->consumerList()->toPlainText().split(u'\n');
        // Four houses with three circuits each give the twelve lines.
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines.mid(0, 4), (QStringList{"Haus 1 Heizung", "Haus 1 Oberheizung", "Haus 1 Bodenheizung",
                                               "Haus 2 Heizung"}));
        QCOMPARE(lines.last(), QStringLiteral("Haus 4 Bodenheizung"));
    }

    // The transfer writes the ring's settings and its two bits of
    // PlantFlags, read from the controller just before: the boiler bits stay
    // as the controller has them.
    void transferKeepsTheBoilerBits()
    {
        open();
        check("CheckBox2")->setChecked(false);
        pumpMode()->setCurrentIndex(1);
        edit("Edit1")->setText(QStringLiteral("7,5"));
        edit("Edit3")->setText(QStringLiteral("15"));
        QVERIFY(m_form->isChanged(0));
        // The boiler bits changed in the controller since the load.
        ControllerImage->setByte(plantFlags(), 0b01010011);
        PlantRecord().at(418, 0) = 0b00100111; // and the copy says otherwise
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(m_ui.maximum, 7);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Ringleitung 1 übertragen..."));
        QCOMPARE(ControllerImage->byte(plantFlags()), quint8(0b01010001));
        QList<QPair<char, int>> writes;
        for (const RecordingBackend::Access &a : recorder->writes())
            writes.append({a.kind, a.address});
        // Settings go out as bytes, except the mixer run time at entry 383, which goes out as kind
        // 'i'.
        const QList<QPair<char, int>> expected = {
            {'b', BlockEntry(1, 381)}, {'b', BlockEntry(1, 380)}, {'i', BlockEntry(1, 383)}, {'b', VarAddress(417)},
            {'b', plantFlags()}};
        QCOMPARE(writes, expected);
        // Pump mode index 1 is written as 1.
        QCOMPARE(ControllerImage->byte(BlockEntry(1, 381)), quint8(1));
        QCOMPARE(ControllerImage->byte(BlockEntry(1, 380)), quint8(8)); // 7,5 rounds to even
        QCOMPARE(ControllerImage->byte(VarAddress(417)), quint8(15));
        QVERIFY(!m_form->isChanged(0));
        // After the transfer the shared values count as not loaded.
        QVERIFY(!m_form->sharedValuesLoaded());
    }

    // The grower's own name is the program's, per ring line: typed, it is
    // taken on the transfer (without its blanks), and each tab shows its own.
    void ownNameStaysInTheProgram()
    {
        open();
        edit("Edit4")->setText(QStringLiteral("  Vorlauf Nord "));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The name is stored trimmed, under ring number 1 for the tab at index 0. The transfer
        // still writes the controller settings.
        QCOMPARE(RingOwnName(1), QStringLiteral("Vorlauf Nord"));
        QVERIFY(!recorder->writes().isEmpty());
        m_form->selectUnit(1);
        QCOMPARE(text("Edit4"), QStringLiteral("Hauptringleitung"));
        m_form->selectUnit(0);
        QCOMPARE(text("Edit4"), QStringLiteral("Vorlauf Nord"));
    }

    void mixerRunTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("line");
        // The typed run time is clamped to 1..999. The status line shows the mixer's 30 s as a
        // share of that time: 30 / 1 = 3000 %, 30 / 999 = 3 %, 30 / 120 = 25 %.
        QTest::newRow("0 clamped to 1") << "0" << 1 << "Mischer 3000 %  ";
        QTest::newRow("1000 clamped to 999") << "1000" << 999 << "Mischer 3 %  ";
        QTest::newRow("120 s") << "120" << 120 << "Mischer 25 %  ";
    }
    void mixerRunTime()
    {
        QFETCH(QString, typed);
        QFETCH(int, written);
        QFETCH(QString, line);
        // Error marking is off while typing values outside the range.
        MarkErrors = false;
        // The matrix has five columns per row, one per ring line: column 0 is ring 1 and column 2
        // is ring 3.
        ControllerConfig.RingLineMatrix[RingMixerRow * 5] = 1;
        ControllerImage->setWord(BlockEntry(1, 384), 30); // the mixer at 30 s
        open();
        QCOMPARE(status(4), QStringLiteral("Mischer 25 %  ")); // 30 of 120 s
        QVERIFY(edit("Edit2")->isEnabled());
        edit("Edit2")->setText(typed);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(ControllerImage->word(BlockEntry(1, 383)), quint16(written));
        // Reloading reads the written run time back, so the status line reflects the clamped
        // value.
        m_form->Laden1Click();
        QCOMPARE(status(4), line);
    }

    // A run time of 0 read from the controller shows -1 %, as the
    // controller's own display does.
    void zeroRunTimeShowsMinusOne()
    {
        ControllerConfig.RingLineMatrix[RingMixerRow * 5] = 1;
        ControllerImage->setWord(BlockEntry(1, 383), 0);
        open();
        QCOMPARE(status(4), QStringLiteral("Mischer -1 %  "));
    }

    void faultySensorsAndMissingRing()
    {
        // A nonzero byte at entry 464 replaces the return temperature with the defect text.
        ControllerImage->setByte(BlockEntry(1, 464), 1);
        open();
        QCOMPARE(status(3), QStringLiteral("Rückl.Fühler defekt  "));
        // Marking ring 1 as not present makes the next load empty the temperature and setpoint
        // lines.
        ControllerConfig.RingLineMatrix[RingPresentRow * 5] = 0;
        m_form->Laden1Click();
        QCOMPARE(status(1), QString());
        QCOMPARE(status(2), QString());
    }

    // Three ring lines: the third lives in block 3 and feeds off ring 2.
    void threeRingLines()
    {
        ControllerConfig.RingLineCount = 3;
        // Ring 3's feed value 2 makes ring 2's consumer list end with "Ringleitung 3".
        ControllerConfig.RingLineMatrix[RingFeedRow * 5 + 2] = 2;
        // House 4's floor heating moves to ring 3, so ring 2 keeps 11 circuits and ring 3 lists
        // only that one.
        ControllerConfig.setHouseByte(FloorHeatingRingRow, 4, 3);
        ControllerImage->setWord(BlockEntry(3, 377), 555);
        ControllerImage->setByte(BlockEntry(3, 381), 1);
        open();
        QCOMPARE(m_form->tabControl()->count(), 3);
        m_form->selectUnit(1);
        QStringList lines = m_form->consumerList()->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 12); // 11 circuits and ring 3
        QCOMPARE(lines.last(), QStringLiteral("Ringleitung 3"));
        m_form->selectUnit(2);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Ringleitung 3"));
        QCOMPARE(status(2), QStringLiteral("Vorlauf 55,5 °C  "));
        QCOMPARE(pumpMode()->currentText(), QStringLiteral("bei Start 10 Minuten ein"));
        QCOMPARE(m_form->consumerList()->toPlainText(), QStringLiteral("Haus 4 Bodenheizung"));
        pumpMode()->setCurrentIndex(3);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // Ring 3's mode is written into block 3 only. Block 2 keeps ring 2's mode of 2.
        QCOMPARE(ControllerImage->byte(BlockEntry(3, 381)), quint8(3));
        QCOMPARE(ControllerImage->byte(BlockEntry(2, 381)), quint8(2));
    }

    void refreshReadsTheStatus()
    {
        open();
        ControllerImage->setWord(BlockEntry(1, 377), 700);
        m_now = m_now.addSecs(RefreshMinutes * 60 + 1);
        ScopedRecorder recorder;
        m_form->Timer1Timer();
        QList<int> addresses;
        for (const RecordingBackend::Access &a : recorder->accesses()) {
            if (a.kind != 'A')
                addresses << a.address;
        }
        // The refresh reads only the six status values, not the settings, the name or the switch
        // byte.
        QCOMPARE(addresses,
                 (QList<int>{BlockEntry(1, 379), BlockEntry(1, 377), BlockEntry(1, 463), BlockEntry(1, 378),
                             BlockEntry(1, 464), BlockEntry(1, 384)}));
        QCOMPARE(status(2), QStringLiteral("Vorlauf 70,0 °C  "));
    }

    void closeQueryAsksPerRing()
    {
        AutoTransfer = false;
        open();
        edit("Edit1")->setText(QStringLiteral("6"));
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::No,
                     QStringLiteral("Einstellungen Ringleitung 1 geändert.\nzum Klimacomputer übertragen ?"));
        // The answer No lets the window close without transferring.
        QVERIFY(m_form->CloseQuery());
        QCOMPARE(boxes.pending(), 0);
    }

    void menusAndPrintout()
    {
        open();
        const QList<QMenu *> menus = m_form->MergedMenus();
        QCOMPARE(menus[1]->actions().first()->text(), QStringLiteral("&Vorherige Ringleitung"));
        QCOMPARE(menus[1]->actions().last()->text(), QStringLiteral("&Nächste Ringleitung"));
        QVERIFY(!m_form->Commands().curve);
        // The mixer run time line has no value because the demo ring has no mixer.
        const QStringList expected = {
            "-", "|BRingleitungen", "|NUmwälzpumpe|Bbei Heizbetrieb ein", "|NVorlauf Reserve|B5,0 °C",
            "|NMischer Laufzeit|B", "-", "|BMischer + Pumpen", "|NMischer 1x täglich öffnen|BX",
            "|NPumpen 1x täglich einschalten|BX", "|NUmwälzpumpen Nachlaufzeit|B10 Minuten"};
        QCOMPARE(m_form->PrintLines(), expected);
        PrintJob job;
        m_form->FillPrintJob(job, 0);
        QCOMPARE(job.Title, QStringLiteral("Einstellungen Ringleitung 1"));
        QCOMPARE(job.ColumnStops[2], 110);
        // Through the PDF path.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ring.pdf"));
        {
            QPdfWriter pdf(path);
            // The PDF path reports 1 for this job.
            QCOMPARE(PrintDocument(job, pdf), 1);
        }
        // The PDF is copied only when a picture folder is set.
        if (const QString shots = PictureFolder(); !shots.isEmpty())
            QFile::copy(path, shots + "/ring.pdf");
        SavePicture(m_form.get(), QStringLiteral("ring.png"));
    }

    // Every caption on one line, the status lines one line high.
    void captionsOnOneLineAndNoEmptyRoom()
    {
        open();
        for (const QLabel *label : m_form->findChildren<QLabel *>()) {
            // Only visible captions with a buddy field are checked.
            if (!label->buddy() || label->isHidden())
                continue;
            QVERIFY2(!label->wordWrap(), qPrintable(label->text()));
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(label->text()));
        }
        for (int i = 1; i <= 4; ++i) {
            QLabel *line = m_form->statusLine(i);
            // A status line may be at most 2 pixels taller than one line of its font.
            QVERIFY2(line->height() <= line->fontMetrics().height() + 2, qPrintable(QString::number(line->height())));
        }
    }
};

QTEST_MAIN(TestRingForm)
#include "tst_ringform.moc"
