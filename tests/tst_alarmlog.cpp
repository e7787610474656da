// The alarm log's window "Alarmprotokoll", its printout and CSV file, the
// tray's count and menu, and closing the main window while the watch may go
// on in the tray.
#include "controller/AlarmRing.h"
#include "controller/ControllerImage.h"
#include "pages/PageClock.h"
#include "pages/history/AlarmLogReport.h"
#include "shell/AlarmProtokollUnit.h"
#include "shell/AlarmTray.h"
#include "shell/AlarmWatch.h"
#include "shell/ChangeRecording.h"
#include "shell/GC7MainUnit.h"
#include "support/DemoController.h"
#include "support/LinkTestSupport.h"
#include "support/QuietSteps.h"
#include "support/Pictures.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixed clock for every test here: initTestCase pins the page clock to it, so each "seen"
// stamp, the 30-day filter and the one-hour offsets in sample() give the same results on every
// run.
const QDateTime Now(QDate(2026, 12, 14), QTime(6, 30));

// Builds a log entry from computer GC7 with program ORCHIDEEN, seen at Now and not acknowledged;
// callers set the acknowledged time themselves where a test needs one.
AlarmLogEntry message(int controller, int slot, const QString &source, const QString &text, const QDateTime &time)
{
    AlarmLogEntry entry;
    entry.computer = QStringLiteral("GC7");
    entry.program = QStringLiteral("ORCHIDEEN");
    entry.controller = controller;
    entry.slot = slot;
    entry.source = source;
    entry.message = text;
    // The record text is the source padded to 16 characters, a carriage return, then the message;
    // "Haus 1" gets ten trailing spaces.
    entry.recordText = source.leftJustified(16) + QChar(13) + text;
    entry.alarmTime = time.toSecsSinceEpoch();
    entry.seen = Now.toSecsSinceEpoch();
    return entry;
}

} // namespace

class TestAlarmLog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<ChangeRecording> m_logs;

    // Four entries that sort newest first as cold (06:20), hot (05:30), gap (05:29:59) and old (40
    // days back); the window and CSV tests rely on this order.
    QList<AlarmLogEntry> sample() const
    {
        AlarmLogEntry hot = message(1, 3, QStringLiteral("Haus 1"), QStringLiteral("Übertemperatur"),
                                    Now.addSecs(-3600));
        hot.acknowledged = Now.toSecsSinceEpoch();
        const AlarmLogEntry cold = message(2, 4, QStringLiteral("Haus 2"), QStringLiteral("Untertemperatur"),
                                           Now.addSecs(-600));
        AlarmLogEntry old = message(1, 5, QStringLiteral("Kessel 1"), QStringLiteral("Störung; „Brenner“"),
                                    Now.addDays(-40));
        old.acknowledged = old.seen;
        // Slot -1 with no source marks the log's own line; its record text is only the message,
        // with no padded source and no carriage return.
        AlarmLogEntry gap = message(1, -1, QString(), QStringLiteral("20 Meldungen seit der Abfrage davor"),
                                    Now.addSecs(-3601));
        gap.recordText = gap.message;
        return {hot, cold, old, gap};
    }

private slots:
    // Runs once for the whole test object: the link is prepared and the clock is fixed before any
    // form reads the time.
    void initTestCase()
    {
        PrepareQuickLink();
        SetPageClock([] { return Now; });
    }
    // Each test gets a fresh demo controller and a ChangeRecording on history.sqlite in the
    // temporary folder, which lives as long as the test object.
    void init()
    {
        StartDemoController();
        HistoryLocation location;
        location.path = m_dir.filePath(QStringLiteral("history.sqlite"));
        m_logs = std::make_unique<ChangeRecording>(location);
    }
    void cleanup()
    {
        // Tears down in the reverse order of init: the recording is released before the demo
        // controller stops.
        m_logs.reset();
        StopDemoController();
    }

    // The newest first; each filter narrows the list, the log's own line
    // stays beside the messages of its controller; every control named.
    void windowListsAndFilters()
    {
        QVERIFY(ProgramLogStore());
        // recordAlarms reports all four sample entries as taken, so the window below reads exactly
        // these four.
        QCOMPARE(ProgramLogStore()->recordAlarms(sample()).size(), 4);
        TAlarmProtokollForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Alarmprotokoll"));
        QCOMPARE(form.Grid1->rowCount(), 4);
        QCOMPARE(form.Grid1->item(0, 3)->text(), QStringLiteral("Untertemperatur"));
        QCOMPARE(form.Grid1->item(2, 3)->text(), QStringLiteral("20 Meldungen seit der Abfrage davor"));
        QCOMPARE(form.Grid1->item(2, 0)->text(), QString()); // a line of the log's own has no message time
        QCOMPARE(form.StaticText1->text(), QStringLiteral("4 Meldungen."));
        // The controller box holds only controllers 1 and 2; the gap line's empty source adds no
        // entry to the source box.
        QCOMPARE(form.ComboBox1->count(), 3); // all, 1, 2
        QCOMPARE(form.ComboBox3->count(), 4); // all and three sources

        // Worked trace: controller 1 keeps hot, old and gap (3); Kessel 1 keeps old and gap (2);
        // "ÜBER" matches Übertemperatur regardless of case, so hot and gap stay (2); 30 days drops
        // old (2); all controllers brings back cold (3).
        form.ComboBox1->setCurrentIndex(1); // controller 1
        QCOMPARE(form.listed().size(), 3);
        form.ComboBox3->setCurrentIndex(form.ComboBox3->findText(QStringLiteral("Kessel 1")));
        QCOMPARE(form.listed().size(), 2); // the boiler's message and the log's line
        form.ComboBox3->setCurrentIndex(0);
        form.Edit1->setText(QStringLiteral("ÜBER"));
        QCOMPARE(form.listed().size(), 2);
        form.Edit1->clear();
        form.ComboBox2->setCurrentIndex(3); // the last 30 days
        QCOMPARE(form.listed().size(), 2);
        form.ComboBox1->setCurrentIndex(0);
        QCOMPARE(form.listed().size(), 3);
        form.ComboBox2->setCurrentIndex(0);
        SavePicture(&form, QStringLiteral("alarmprotokoll.png"));

        // Every visible combo box, line edit, button and table needs an object name and an
        // accessible name; the failure message names the class or the object.
        for (QWidget *w : form.findChildren<QWidget *>()) {
            if (w->isVisibleTo(&form) && (qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w)
                                          || qobject_cast<QPushButton *>(w) || qobject_cast<QTableWidget *>(w))) {
                QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
    }

    // It follows the watch: a message the watch logs appears while open.
    void followsTheWatch()
    {
        // The watch writes into the same store the form shows, so the form must list what one
        // reading logs without being reopened.
        AlarmWatch watch(ProgramLogStore, nullptr);
        TAlarmProtokollForm form;
        QCOMPARE(form.Grid1->rowCount(), 0);
        QCOMPARE(form.StaticText1->text(), QStringLiteral("Keine Meldungen."));
        RaiseAlarm(*ControllerImage, QStringLiteral("Haus 4"), QStringLiteral("Fühlerbruch"), Now);
        ReadToEnd(watch);
        QCOMPARE(form.Grid1->rowCount(), 16); // the new message took the oldest one's slot
        // Column 2 holds the source; row 0 is the newest message.
        QCOMPARE(form.Grid1->item(0, 2)->text(), QStringLiteral("Haus 4"));
    }

    // The file: ';' separated, ISO times, empty cells for times not known;
    // the printout: a message on two lines, the log's own line in italics.
    void csvAndPrint()
    {
        ProgramLogStore()->recordAlarms(sample());
        TAlarmProtokollForm form;
        // Index 2 picks controller 2, so only the cold entry is exported; its acknowledged cell
        // stays empty because it was never acknowledged.
        form.ComboBox1->setCurrentIndex(2); // controller 2
        ScriptedDialogs dialogs;
        dialogs.fileAnswer = m_dir.filePath(QStringLiteral("alarme.csv"));
        QVERIFY(form.Button5Click());
        QFile file(dialogs.fileAnswer);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // CRLF line ends; 06:20:00 is Now less 600 seconds, and the seen cell is Now.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Zeit;Klimacomputer;Quelle;Meldung;Gesehen;Bestätigt\r\n"
                                "2026-12-14T06:20:00;2;Haus 2;Untertemperatur;2026-12-14T06:30:00;\r\n"));

        const QList<AlarmLogEntry> all = ProgramLogStore()->alarms({});
        // The empty filter returns all entries newest first, so mid(1, 2) takes hot and the gap
        // line; the gap line prints 06:30:00, its seen time, not its alarm time 05:29:59.
        const PrintJob job = AlarmLogPrintJob(all.mid(1, 2), QStringLiteral("Alle Klimacomputer"));
        QCOMPARE(job.Title, QStringLiteral("Alarmprotokoll"));
        QCOMPARE(job.Lines, (QStringList{
                                    QStringLiteral("|NAlle Klimacomputer: 2 Meldungen"),
                                    QStringLiteral("-"),
                                    QStringLiteral("|N14.12.2026 05:30:00|NHaus 1|NÜbertemperatur"),
                                    QStringLiteral("|N|N|IKlimacomputer 1, gesehen 14.12.2026 06:30:00, "
                                                   "bestätigt 14.12.2026 06:30:00"),
                                    QStringLiteral("|I14.12.2026 06:30:00|I|I20 Meldungen seit der Abfrage davor"),
                            }));
    }

    // The tray says how many wait; its menu names its commands.
    void trayCountAndMenu()
    {
        TGC7MainForm main;
        // The tooltip uses "keine" at zero, the singular at one and the plural from two upward.
        AlarmTray tray(main);
        QCOMPARE(tray.toolTip(), QStringLiteral("GC7comm: keine unbestätigten Alarmmeldungen"));
        tray.setCount(1);
        QCOMPARE(tray.count(), 1);
        QCOMPARE(tray.toolTip(), QStringLiteral("GC7comm: 1 unbestätigte Alarmmeldung"));
        tray.setCount(12);
        QCOMPARE(tray.toolTip(), QStringLiteral("GC7comm: 12 unbestätigte Alarmmeldungen"));
        // Saves a strip of the icons for counts 0, 3 and 12 only when a picture folder is set,
        // each 64 pixels wide on a 72-pixel pitch.
        if (const QString dir = PictureFolder(); !dir.isEmpty()) {
            QPixmap strip(3 * 72, 64);
            strip.fill(Qt::white);
            QPainter painter(&strip);
            for (int i = 0; i < 3; ++i)
                painter.drawPixmap(i * 72, 0, AlarmCountIcon(std::array{0, 3, 12}[size_t(i)]).pixmap(64, 64));
            painter.end();
            strip.save(dir + QStringLiteral("/tray.png"));
        }
        QStringList names;
        // A separator has neither object name nor text, which is why "=" appears in the expected
        // list.
        for (QAction *action : tray.menu()->actions())
            names << action->objectName() + u'=' + action->text();
        QCOMPARE(names, (QStringList{"TrayAlarm1=&Alarm", "TrayAlarmprotokoll1=Alarm&protokoll",
                                     "TrayHauptfenster1=&Hauptfenster", "=", "TrayBeenden1=&Beenden"}));
    }

    // Closing the main window while the watch may go on in the tray: "Ja"
    // hides it, "Abbrechen" keeps it, "Nein" ends without asking again.
    void closingAsksAboutTheTray()
    {
        TGC7MainForm main;
        // Tray keeping is forced on, so every close has to ask the question.
        main.SetTrayKeeping([] { return true; });
        main.show();
        const QString question = QStringLiteral("Soll die Alarmüberwachung im Infobereich weiterlaufen?\n\n"
                                                "„Ja“ schließt nur das Fenster, „Nein“ beendet das Programm.");
        {
            ScriptedMessages boxes;
            boxes.expect(MessageAnswer::Yes, question);
            // close() returns false when the window only hides or stays, and true only when the
            // program really ends.
            QVERIFY(!main.close());
            QVERIFY(!main.isVisible());
            QCOMPARE(boxes.shown().size(), 1);
        }
        main.ShowFromTray();
        QVERIFY(main.isVisible());
        {
            ScriptedMessages boxes;
            boxes.expect(MessageAnswer::Cancel, question);
            QVERIFY(!main.close());
            QVERIFY(main.isVisible());
        }
        {
            ScriptedMessages boxes;
            boxes.expect(MessageAnswer::No, question);
            QVERIFY(main.close());
            QCOMPARE(boxes.shown().size(), 1);
        }
        // Restores an image holding demo data before cleanup stops the demo controller.
        AllocateControllerImage(); // the closed main window let the picture go
        LoadDemoDataSet();
    }
};

// QTEST_MAIN, not the guiless variant, because the forms and the tray need a widget application.
QTEST_MAIN(TestAlarmLog)
#include "tst_alarmlog.moc"
