// What the house window shows of the running controller: the status lines
// of every group on the demo controller and in the states that change them,
// the heating energy and humidity units, the temperature-sum reset, the day
// curve's load with the window, and the refresh with its catch-up and full
// reload; the lighting and special-temperature buttons.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "common/widgets/StatusLabel.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "pages/DayCurveView.h"
#include "pages/HouseLinks.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/houses/BelichtungUnit.h"
#include "pages/houses/HausUnit1.h"
#include "pages/houses/HouseData.h"
#include "pages/houses/HouseStatus.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Access = RecordingBackend::Access;

// The demo controller's clock: 20.06.2008 13:48:25.
const QDateTime DemoClock(QDate(2008, 6, 20), QTime(13, 48, 25));

// The word of the functions run by hand.
int handFlags()
{
    // Entry 216 is the word that ventReasons sets through the controller-wide record. Here its
    // address in the controller image is taken at place 0, so a test can change the raw word and
    // watch a refresh pick it up.
    return RowAddress(HouseVariable(216), Place(0));
}

// Closes the modal dialog a click opens, once it shows.
void closeModalWhenShown(QString *title = nullptr)
{
    // A zero-delay single shot runs only once control reaches an event loop. After a click that
    // opens a modal dialog, that loop is the dialog's own, so the dialog already exists when the
    // lambda runs.
    QTimer::singleShot(0, [title] {
        // If no modal widget is up when the lambda runs, nothing is closed and the title stays
        // untouched, so a caller comparing it sees the failure.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The title is optional; with the default null pointer the dialog is only closed.
            if (title)
                *title = modal->windowTitle();
            // Closing ends the dialog's loop, so the click that opened it returns to the test.
            modal->close();
        }
    });
}

} // namespace

// Every test starts from a freshly started demo controller and cleared records. The window's page
// clock reads m_now, which each test sets and moves on its own. The window is discarded in cleanup
// before the controller stops.
class TestHouseStatus : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    // The main frame the window reports to; tests read its status panels and its count of raises,
    // and init clears the panels.
    PanelFrame m_frame;
    // The time the page clock hands out, set to 13.12.2026 09:00 in each init. The window uses it
    // as today, so a temperature-sum reset dates itself 13.12.26, not the demo controller's 2008
    // date.
    QDateTime m_now;
    // Set by open() and discarded in cleanup; the helpers below are only valid after open().
    std::unique_ptr<THausForm1> m_form;

    // Opening at 1000×800 runs the window's load, so the status lines are filled once this
    // returns.
    void open() { m_form = ShowWindow<THausForm1>({1000, 800}); }
    // Looks the status line up by its object name; the text keeps the padding the window adds.
    QString text(const char *name) const { return m_form->status(QLatin1String(name))->text(); }
    // One refresh, due now.
    void refresh()
    {
        // One second past the interval makes the refresh due. For example, RefreshMinutes = 1
        // moves the clock by 61 s.
        m_now = m_now.addSecs(qint64(RefreshMinutes) * 60 + 1);
        // The timer slot is called directly, so the test does not wait for a real timer.
        m_form->Timer1Timer();
    }

private slots:
    // What a screen reader hears for a value under its caption.
    void valueNames_data()
    {
        // The accessible name is built from caption and text; the rows cover the four ways the
        // text can relate to the caption.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("value") << "Verbindung" << "Verbunden" << "Verbindung: Verbunden";
        // A text of blanks only counts as nothing shown: the name is the bare caption, with no
        // colon.
        QTest::newRow("nothing shown") << "Zustand" << "  " << "Zustand";
        // Where the text already holds "caption:", it is not repeated; only the surrounding and
        // doubled blanks go.
        QTest::newRow("caption in the text") << "Standort" << "  Standort:  Haus 1" << "Standort: Haus 1";
        // A text that starts with the caption but has no colon keeps its own wording, trimmed.
        QTest::newRow("caption starts the text") << "Zuletzt bewässert" << "  Zuletzt bewässert heute"
                                                 << "Zuletzt bewässert heute";
    }
    void valueNames()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, name);
        // The first argument is the object name a window finds the line by; the second is the
        // caption the name falls back to.
        StatusLabel label("StaticText1", caption);
        label.setStatus(text);
        QCOMPARE(label.accessibleName(), name);
        // Only the accessible name is tidied; the shown text stays exactly as set, blanks
        // included.
        QCOMPARE(label.text(), text);
        // Clearing the status returns the name to the bare caption.
        label.setStatus(QString());
        QCOMPARE(label.accessibleName(), caption);
    }

    void initTestCase()
    {
        // m_ui stands in for the transfer progress display; tests read the maximum and text it was
        // last given.
        PrepareQuickLink(&m_ui);
        SetMainFrame(&m_frame);
        // The lambda captures this, so every later change of m_now is what the window sees as now.
        SetPageClock([this] { return m_now; });
    }
    void init()
    {
        ResetRecords();
        StartDemoController();
        // Opening a window does not load the day curve unless a test sets this again; the curve
        // tests rely on that choice.
        AutoLoadCurve = false;
        m_now = QDateTime(QDate(2026, 12, 13), QTime(9, 0));
        // Panels are cleared so a check of a panel sees only what this test's window wrote.
        for (QString &p : m_frame.panels)
            p.clear();
    }
    void cleanup()
    {
        // The window is discarded while the demo controller still runs; the controller stops after
        // it.
        DiscardWindow(m_form);
        StopDemoController();
    }
    void cleanupTestCase()
    {
        // The clock lambda points at this object's m_now, so it and the frame pointer are removed
        // before the test object goes away.
        SetPageClock({});
        SetMainFrame(nullptr);
    }

    // ---- The status lines ------------------------------------------------

    void demoHouseOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The texts are UTF-16 literals because they hold °, ² and ü; each non-empty line ends in
        // two blanks of padding.
        const QList<std::pair<const char *, const char16_t *>> rows = {
            {"StaticText1", u"Temperatur 32,6 °C  "},
            {"StaticText2", u"Oben 32,6 °C  "},
            {"StaticText3", u"Boden 32,7 °C  "},
            {"StaticText7", u"Keine Temperatursumme  "},
            {"StaticText8", u"Heizenergie 0 W/m²  "},
            {"StaticText10", u"5,0 °C  T=N  "},
            {"StaticText11", u"Vorlauf 61,1 °C  "},
            {"StaticText12", u"Rücklauf 53,3 °C  "},
            {"StaticText13", u"Mischer 0 %  "},
            {"StaticText14", u"3,0 °C  T=N  "},
            {"StaticText22", u"Stellung West  0 %  "},
            {"StaticText23", u"Stellung Ost  0 %  "},
            {"StaticText34", u""},
            {"StaticText24", u"Stellung 100 %  "},
            {"StaticText25", u"Stellung 0 %  "},
            {"StaticText136", u""},
            {"StaticText32", u"Luftfeuchte 50 %  "},
            {"StaticText33", u"Taupunkt 20,8 °C  "},
            {"StaticText26", u"Licht aus  "},
            {"StaticText27", u"Stellung 0 %  "},
        };
        // Each row is named after the status line it checks.
        for (const auto &[name, expected] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf16(expected);
    }
    void demoHouseOne()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        open();
        QCOMPARE(m_form->status(name)->text(), expected);
        // The title carries the house number and its area as the window shows it.
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Haus 1 = 1000 m²"));
    }

    // Every line the window has shows what the status texts say, under the
    // name a screen reader gives it.
    void everyLineOfTheDemo()
    {
        open();
        // The second argument true gives the texts of a loaded house.
        const QHash<QString, QString> texts = HouseStatusTexts(1, true);
        // Every line of every group in the layout is checked, not just a sample. A name missing
        // from the texts compares with an empty string.
        for (const HouseStatusGroup &group : HouseStatusLayout()) {
            for (const HouseStatusLine &line : group.lines) {
                const QString name = QLatin1String(line.name);
                StatusLabel *label = m_form->status(name);
                QCOMPARE(label->text(), texts.value(name));
                // The name must follow the same rule valueNames checks, built from the layout's
                // caption and the shown text.
                QCOMPARE(label->accessibleName(), StatusLabel::ValueName(QString::fromUtf16(line.caption), label->text()));
            }
        }
    }

    void nothingShownBeforeTheLoad()
    {
        // With false, no text of house 1 is filled: every entry is empty.
        const QHash<QString, QString> texts = HouseStatusTexts(1, false);
        for (const QString &text : texts)
            QVERIFY(text.isEmpty());
    }

    void sensorFaults_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // Each row sets one byte of house 1's block to 1 and expects the fault text in place of
        // the temperature on that line.
        QTest::newRow("room") << 831 << "StaticText1" << "Fühler defekt  ";
        QTest::newRow("top") << 832 << "StaticText2" << "Fühler defekt  ";
        QTest::newRow("floor") << 833 << "StaticText3" << "Fühler defekt  ";
    }
    void sensorFaults()
    {
        QFETCH(int, offset);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The byte is set in the controller image before open(), so the window's load reads it.
        ControllerImage->setByte(BlockOffset(1, offset), 1);
        open();
        QCOMPARE(m_form->status(name)->text(), expected);
    }

    // Positions are counted from the open end: a screen at 0 is fully drawn.
    void positions_data()
    {
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("mixer");
        // Screen and mixer count opposite ways from the same position and run time: run 200,
        // position 100 gives 50 % each, position 0 gives screen 100 % and mixer 0 %.
        QTest::newRow("closed") << 200 << 0 << "Stellung 100 %  " << "Mischer 0 %  ";
        QTest::newRow("open") << 200 << 200 << "Stellung 0 %  " << "Mischer 100 %  ";
        QTest::newRow("half") << 200 << 100 << "Stellung 50 %  " << "Mischer 50 %  ";
        // A run time of 0 is shown as -1 % on both lines.
        QTest::newRow("no run time") << 0 << 0 << "Stellung -1 %  " << "Mischer -1 %  ";
    }
    void positions()
    {
        QFETCH(int, run);
        QFETCH(int, position);
        QFETCH(QString, screen);
        QFETCH(QString, mixer);
        // The house record is changed directly, with no controller access, so only the text
        // computation is tested.
        UnitRecord &r = HouseRecord(1);
        r[HouseVariable(233)] = run;
        r[HouseVariable(234)] = position;
        r[HouseVariable(80)] = run;
        r[HouseVariable(81)] = position;
        const QHash<QString, QString> texts = HouseStatusTexts(1, true);
        QCOMPARE(texts.value("StaticText25"), screen);
        QCOMPARE(texts.value("StaticText13"), mixer);
    }

    // Why a vent stands where it stands: manual first, then frost, storm, rain.
    void ventReasons_data()
    {
        QTest::addColumn<int>("hand");
        QTest::addColumn<bool>("frost");
        QTest::addColumn<bool>("storm");
        QTest::addColumn<bool>("rain");
        QTest::addColumn<QString>("vent");
        QTest::addColumn<QString>("side");
        QTest::newRow("none") << 0 << false << false << false << "" << "";
        QTest::newRow("rain") << 0 << false << false << true << "Regenstellung" << "";
        // Storm shows on both lines, ahead of rain; rain shows only on the vent line.
        QTest::newRow("storm") << 0 << false << true << true << "Sturmablüftung" << "Sturmablüftung";
        QTest::newRow("frost") << 0 << true << true << true << "Frostablüftung" << "Frostablüftung";
        // Bit 0x0100 acts on the vents alone: "Handablüftung" beats frost there, while the side
        // line still shows frost.
        QTest::newRow("hand vents") << 0x0100 << true << false << false << "Handablüftung" << "Frostablüftung";
        // Bit 0x0010 acts on the side line alone.
        QTest::newRow("hand side") << 0x0010 << false << false << false << "" << "Handablüftung";
    }
    void ventReasons()
    {
        QFETCH(int, hand);
        QFETCH(bool, frost);
        QFETCH(bool, storm);
        QFETCH(bool, rain);
        QFETCH(QString, vent);
        QFETCH(QString, side);
        // These entries live in the controller-wide record, not in a house record, so one setting
        // applies to house 1's texts.
        UnitRecord &g = ControllerWideRecord();
        g[HouseVariable(216)] = hand;
        g[HouseVariable(215)] = frost;
        g[HouseVariable(206)] = storm;
        // Storm is set on both of its entries, so each row means storm on both.
        g[HouseVariable(212)] = storm;
        g[HouseVariable(37)] = rain;
        const QHash<QString, QString> texts = HouseStatusTexts(1, true);
        QCOMPARE(texts.value("StaticText34"), vent);
        QCOMPARE(texts.value("StaticText35"), side);
    }

    void lamps_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("off") << 0 << "Licht aus  ";
        QTest::newRow("assimilation") << 1 << "Assi-Licht  ";
        QTest::newRow("photoperiod") << 2 << "Foto-Licht  ";
        QTest::newRow("on") << 3 << "Licht an  ";
        // The upper bits of 0xF1 change nothing: it reads like state 1.
        QTest::newRow("other bits") << 0xF1 << "Assi-Licht  ";
    }
    void lamps()
    {
        QFETCH(int, state);
        QFETCH(QString, expected);
        HouseRecord(1)[HouseVariable(281)] = state;
        QCOMPARE(HouseStatusTexts(1, true).value("StaticText26"), expected);
    }

    // A group linked with another house shows that house's circuit.
    void linkedHeatingShowsTheOtherHouse()
    {
        open();
        // Both houses get a different flow value, so the line shows which record it was taken
        // from.
        HouseRecord(2)[HouseVariable(61)] = 45.5;
        HouseRecord(1)[HouseVariable(61)] = 30.0;
        ControllerConfig.setHouseByte(HeatingLinkRow, 1, 2); // heating of house 1 runs with house 2
        // With the link byte set, the heating block of house 1 is house 2's, and the flow of 45,5
        // °C comes from there.
        QCOMPARE(FunctionBlock(Heizung, 1), 2);
        QCOMPARE(HouseStatusTexts(1, true).value("StaticText11"), QStringLiteral("Vorlauf 45,5 °C  "));
    }

    // ---- Heating energy, humidity and the temperature sum ---------------

    void heatEnergyUnits()
    {
        // These raw words become 60 W/m² and 2.400 KWh in 24h on the line below.
        ControllerImage->setWord(BlockOffset(1, 89), 50);    // 50 W per m² of surface
        ControllerImage->setWord(BlockOffset(1, 91), 2000);  // 2 kWh per m² of surface in 24 h
        HeatUnit = 0;
        open();
        QCOMPARE(text("StaticText8"), QStringLiteral("Heizenergie 60 W/m²  "));
        // Each click moves to the next unit: W/m², then KW per 1000 m², then KWh in 24h.
        m_form->StaticText8Click();
        QCOMPARE(text("StaticText8"), QStringLiteral("Heizenergie 60 KW / 1000 m²  "));
        m_form->StaticText8Click();
        QCOMPARE(text("StaticText8"), QStringLiteral("Heizenergie 2.400 KWh in 24h  "));
        m_form->StaticText8Click();
        // The third click wraps the unit back to 0.
        QCOMPARE(HeatUnit, 0);
        QCOMPARE(text("StaticText8"), QStringLiteral("Heizenergie 60 W/m²  "));

        // With entry 119 of the house at 0, the heating energy line is left empty.
        HouseRecord(1)[HouseVariable(119)] = 0; // no ground area, no figure
        QVERIFY(HouseStatusTexts(1, true).value("StaticText8").isEmpty());
    }

    void humidityUnitCycles_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("dew point") << 0 << 1;
        QTest::newRow("deficit") << 1 << 2;
        QTest::newRow("absolute") << 2 << 0;
        // Any unit beyond 2 cycles to 0, like the last unit does.
        QTest::newRow("set elsewhere") << 3 << 0;
        QTest::newRow("set elsewhere too") << 4 << 0;
    }
    void humidityUnitCycles()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        HumidityUnit = from;
        open();
        const QString before = text("StaticText33");
        m_form->StaticText33Click();
        QCOMPARE(HumidityUnit, to);
        // The line keeps its two blanks of padding in every unit.
        QVERIFY(text("StaticText33").endsWith(QStringLiteral("  ")));
        QVERIFY(text("StaticText33") != before);
        // HumidityUnit is global, so it is reset for the tests that follow.
        HumidityUnit = 0;
    }

    void temperatureSum()
    {
        // The start date is stored as a packed date in a long at offset 4 of house 1's block.
        ControllerImage->setLong(BlockOffset(1, 4), DateTimeToPackedDate(QDate(2008, 6, 1)));
        open();
        QCOMPARE(text("StaticText7"), QStringLiteral("Temperatursumme 51 °C    ab 01.06.08"));

        ScriptedMessages boxes;
        ScopedRecorder recorder;
        // Answering No leaves the controller untouched: the recorder must see no access at all.
        boxes.expect(MessageAnswer::No, QStringLiteral("Temperatursumme löschen ?"));
        m_form->StaticText7Click();
        QVERIFY(recorder->accesses().isEmpty());

        boxes.expect(MessageAnswer::Yes);
        m_form->StaticText7Click();
        // Yes writes two values in order: the sum at offset 2 as an int set to 0, then the page
        // clock's date as the new start.
        const QList<Access> expected = {{'i', BlockOffset(1, 2), 0},
                                        {'l', BlockOffset(1, 4), DateTimeToPackedDate(m_now.date())}};
        QCOMPARE(recorder->writes(), expected);
        // Two writes make two progress steps, under the text checked next.
        QCOMPARE(m_ui.maximum, 2);
        QCOMPARE(m_ui.text, QStringLiteral("Temperatursumme löschen..."));
        QCOMPARE(text("StaticText7"), QStringLiteral("Temperatursumme 0 °C    ab 13.12.26"));
        // Only the scripted question may show; any other box fails the test.
        QVERIFY(!boxes.unexpectedBoxShown());
    }

    void failedResetKeepsTheSum()
    {
        ControllerImage->setLong(BlockOffset(1, 4), DateTimeToPackedDate(QDate(2008, 6, 1)));
        open();
        ScriptedMessages boxes;
        // The failing backend wraps the current one, so every controller access fails until it is
        // removed.
        FailingBackend failing(CurrentControllerBackend());
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Temperatursumme löschen ?"));
        // After Yes, the failed write must bring up this box; pending() of 0 proves both scripted
        // boxes came.
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->StaticText7Click();
        SetControllerBackend(nullptr);
        QCOMPARE(boxes.pending(), 0);
        // The record keeps the sum of 51 when the write fails, and so does the line.
        QCOMPARE(HouseRecord(1).at(44), 51.0);
        QCOMPARE(text("StaticText7"), QStringLiteral("Temperatursumme 51 °C    ab 01.06.08"));
    }

    // ---- The day curve with the window -----------------------------------

    void curveLoadsWithTheWindow()
    {
        AutoLoadCurve = true;
        ScopedRecorder recorder;
        open();
        // The progress runs to 25 steps, 24 of which are the hour blocks counted below.
        QCOMPARE(m_ui.maximum, 25);
        QCOMPARE(m_ui.text, QStringLiteral("Grafik Haus 1 laden..."));
        QVERIFY(HouseCurve(1).loaded());
        QVERIFY(m_form->curveView()->isVisible());
        QVERIFY(text("StaticText4").startsWith(QStringLiteral("Minimum 15,")));
        QVERIFY(text("StaticText5").startsWith(QStringLiteral("Maximum 4")));
        QVERIFY(text("StaticText6").startsWith(QStringLiteral("Tagesmittel ")));
        // The settings first, then the curve in 24 blocks of an hour.
        int blocks = 0;
        // An 'A' access with value 24 counts as one hour block; exactly 24 such accesses must
        // occur.
        for (const Access &a : recorder->accesses())
            blocks += a.kind == 'A' && a.value == 24;
        QCOMPARE(blocks, 24);

        // The next house shown loads its curve too.
        m_form->selectUnit(1);
        QCOMPARE(m_ui.text, QStringLiteral("Grafik Haus 2 laden..."));
        QVERIFY(HouseCurve(2).loaded());
    }

    void curveCommandOnRequest()
    {
        open();
        // Without AutoLoadCurve the curve is neither loaded nor shown, and the minimum line is
        // empty.
        QVERIFY(!HouseCurve(1).loaded());
        QVERIFY(!m_form->curveView()->isVisible());
        QVERIFY(text("StaticText4").isEmpty());
        // The load command loads, shows and sums up the curve on request.
        m_form->GrafikLaden1Click();
        QVERIFY(HouseCurve(1).loaded());
        QVERIFY(m_form->curveView()->isVisible());
        QVERIFY(!text("StaticText4").isEmpty());
    }

    // ---- The refresh -------------------------------------------------------

    void refreshShowsNewValues()
    {
        RefreshMinutes = 1;
        open();
        // The raw word 250 shows as 25,0 °C after the next refresh.
        ControllerImage->setWord(BlockOffset(1, 0), 250);
        ControllerImage->setWord(handFlags(), 0x4000); // the second screen by hand
        refresh();
        QCOMPARE(text("StaticText1"), QStringLiteral("Temperatur 25,0 °C  "));
        QCOMPARE(text("StaticText136"), QStringLiteral("Hand"));
        // The hand state shows in the window only; panel 5 of the frame stays empty.
        QCOMPARE(m_frame.panels[5], QString());

        // Clearing the hand word empties the line again on the next refresh.
        ControllerImage->setWord(handFlags(), 0);
        refresh();
        QCOMPARE(text("StaticText136"), QString());
    }

    void failedRefreshIsSilent()
    {
        RefreshMinutes = 1;
        open();
        ScriptedMessages boxes;
        ControllerImage->setWord(BlockOffset(1, 0), 250);
        FailingBackend failing(CurrentControllerBackend());
        SetControllerBackend(&failing);
        // With every access failing, the refresh shows no box and keeps the last values: 32,6 °C,
        // not 25,0.
        refresh();
        SetControllerBackend(nullptr);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(text("StaticText1"), QStringLiteral("Temperatur 32,6 °C  "));
    }

    // Behind by less than two hours the curve reads the missing slots one
    // word each; two hours or more, it loads the whole curve again.
    void refreshCatchesUpOrReloads_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("slotReads");
        QTest::addColumn<int>("blockReads");
        // Ten minutes behind takes two word reads in the curve; 119 minutes takes 24, still word
        // by word.
        QTest::newRow("ten minutes") << 10 << 2 << 0;
        QTest::newRow("just under two hours") << 119 << 24 << 0;
        // At 120 minutes no single words are read; the whole curve comes again in 24 blocks.
        QTest::newRow("two hours") << 120 << 0 << 24;
    }
    void refreshCatchesUpOrReloads()
    {
        QFETCH(int, minutes);
        QFETCH(int, slotReads);
        QFETCH(int, blockReads);
        RefreshMinutes = 1;
        AutoLoadCurve = true;
        SetDemoClock(DemoClock);
        open();
        QVERIFY(HouseCurve(1).loaded());
        // The demo controller's clock moves on; the refresh itself moves the page clock too.
        SetDemoClock(DemoClock.addSecs(minutes * 60));
        ScopedRecorder recorder;
        refresh();
        // Any access in the 576 addresses from offset 255 of house 1's block counts as a curve
        // access; 'I' counts words, 'A' blocks.
        const int curve = BlockOffset(1, 255);
        int words = 0, blocks = 0;
        for (const Access &a : recorder->accesses()) {
            const bool inCurve = a.address >= curve && a.address < curve + 576;
            words += inCurve && a.kind == 'I';
            blocks += inCurve && a.kind == 'A';
        }
        QCOMPARE(words, slotReads);
        QCOMPARE(blocks, blockReads);
        // In every row the curve ends up stamped with the controller's new time.
        QCOMPARE(HouseCurve(1).graphTime(), DemoClock.addSecs(minutes * 60));
    }

    // The reload of a curve two hours behind is the day-curve command: a
    // link failure brings the window to the front and is reported, the
    // curve is hidden and keeps the values it had.
    void failedReloadAfterTheRefreshIsReported()
    {
        RefreshMinutes = 1;
        AutoLoadCurve = true;
        SetDemoClock(DemoClock);
        open();
        QVERIFY(HouseCurve(1).loaded());
        const DayCurveSet curveBefore = HouseCurve(1);
        SetDemoClock(DemoClock.addSecs(3 * 3600));
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, LinkErrorTextOf(NoAnswer));
        FailingBackend failing(CurrentControllerBackend());
        // Accesses fail only while the progress text begins with "Grafik", so the refresh's status
        // reads succeed and only the curve reload fails.
        failing.failNow = [this] { return m_ui.text.startsWith(QStringLiteral("Grafik")) ? NoAnswer : 0; };
        SetControllerBackend(&failing);
        // The raise count and the progress text are cleared first. The text open() left behind
        // starts with "Grafik" and would make every access fail.
        m_frame.raised = 0;
        m_ui.text.clear();
        refresh();
        SetControllerBackend(nullptr);
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(boxes.shown().size(), 1);
        // The failure raises the window once and shows exactly the one scripted box.
        QCOMPARE(m_frame.raised, 1);
        QVERIFY(!HouseCurve(1).loaded());
        QVERIFY(!m_form->curveView()->isVisible());
        // Every slot of the first series keeps the value it had before the failed reload.
        for (int slot = 0; slot < DaySlots; ++slot)
            QCOMPARE(HouseCurve(1).value(0, slot), curveBefore.value(0, slot));
        QCOMPARE(HouseCurve(1).graphTime(), curveBefore.graphTime());
    }

    // Behind another window the refresh waits, even when it is due.
    void refreshOnlyInTheActiveWindow()
    {
        RefreshMinutes = 1;
        // A real MDI area is needed because the refresh checks which sub-window is active.
        QMdiArea area;
        area.resize(1200, 900);
        area.show();
        auto *form = new THausForm1;
        QMdiSubWindow *own = area.addSubWindow(form);
        own->show();
        QCoreApplication::processEvents();
        QMdiSubWindow *other = area.addSubWindow(new QWidget);
        other->show();
        area.setActiveSubWindow(other);
        QCOMPARE(area.currentSubWindow(), other);
        ControllerImage->setWord(BlockOffset(1, 0), 250);
        // An hour on, the refresh is due whichever window is active.
        m_now = m_now.addSecs(3600);
        form->Timer1Timer();
        // While the other sub-window is active, the due refresh is skipped and the old 32,6 °C
        // stays.
        QCOMPARE(form->status("StaticText1")->text(), QStringLiteral("Temperatur 32,6 °C  "));
        area.setActiveSubWindow(own);
        form->Timer1Timer();
        // Once its own sub-window is active, the same call refreshes and shows 25,0 °C.
        QCOMPARE(form->status("StaticText1")->text(), QStringLiteral("Temperatur 25,0 °C  "));
        form->SkipCloseQuery();
    }

    // ---- The buttons -------------------------------------------------------

    void lightingButtonOpensTheConsumption()
    {
        open();
        QPushButton *button = qobject_cast<QPushButton *>(m_form->button("BitBtn1"));
        // The button is enabled because the first load read every house's lighting.
        QVERIFY(button->isEnabled()); // the first load read every house's lighting
        QString title;
        // The closer is queued before the click, since the click blocks until the dialog closes.
        closeModalWhenShown(&title);
        button->click();
        QCOMPARE(title, QStringLiteral("Stromverbrauch Belichtung"));
    }

    void specialTemperaturesWithoutValuesFocusTheFirst()
    {
        open();
        ScriptedMessages boxes;
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Keine Sonderwerte eingetragen !"));
        // With no special values set, the button shows this box and puts the focus on the first of
        // those fields.
        m_form->BitBtn2Click();
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(QApplication::focusWidget(), m_form->field("Edit69"));
    }

    void topGroupAsTheGrowerSeesIt()
    {
        const QString dir = PictureFolder();
        // The picture is kept only when a folder is given; otherwise the test is skipped, not
        // failed.
        if (dir.isEmpty())
            QSKIP("set GC7_SCREENSHOTS to a folder to keep a picture of the status display");
        // The curve is loaded too, so the picture shows the window as it opens with it.
        AutoLoadCurve = true;
        open();
        QDir().mkpath(dir);
        // mkpath creates the folder if needed, so saving fails only if the picture cannot be
        // written.
        QVERIFY(m_form->grab().save(dir + "/haus-status.png"));
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widget tests need.
QTEST_MAIN(TestHouseStatus)
#include "tst_housestatus.moc"
