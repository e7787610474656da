// The settings-page life cycle on a small test page of two houses: load,
// edit tracking, refused tab changes, transfer with checks, the close query,
// the refresh, and the refusal to write a unit that was never loaded.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/DemoValues.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/PageClock.h"
#include "pages/SettingsPage.h"
#include "pages/FieldTable.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/PageTestSupport.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QLocale>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Heating day temperature and dehumidification of a house, and its live
// temperature as a status value: a window with a single table.
const PageRow TestRows[] = {
    {vars::Tenths(64), fields::Real("Edit1", 0, 50, u"Heiztemperatur Tag °C"), 0},
    {vars::Byte(68), fields::Byte("Edit4", 0, 100, u"Entfeuchtungswert %"), 0},
    {vars::Marked(vars::Tenths(43), Status), {}, -1},
};

std::array<UnitRecord, 3> g_records; // houses 1 and 2


// A settings window that is only its table: load, transfer, binding and
// refresh come from the framework.
class TestPage : public SettingsPage
{
public:
    TestPage() : SettingsPage(View::Haeuser)
    {
        m_table.rows = TestRows;
        m_table.place = [](const VarRow &, int unit) -> std::optional<Place> { return Place(unit + 1); };
        m_table.record = [](const VarRow &, int unit) -> UnitRecord & { return g_records[size_t(unit + 1)]; };
        Form.addFields(Form.addGroup(fieldLayout(), "GroupBox1", QStringLiteral("Heizung")), TestRows, 0);
        Edit1 = Form.edit(QStringLiteral("Edit1"));
        Edit4 = Form.edit(QStringLiteral("Edit4"));
        InitPage();
    }

    QLineEdit *Edit1;
    QLineEdit *Edit4;
    bool implausible = false;
    int statusShown = 0;
    // The hooks a window may set: its own caption and question, units that
    // stay put, the transfers it hears of.
    bool ownWords = false;
    bool unitsLocked = false;
    QList<std::pair<int, bool>> transfersHeard;

protected:
    QString FormName() const override { return "Test"; }
    QString PageTitle() const override { return "Test"; }
    int UnitTotal() const override { return 2; }
    QString UnitName(int unit) const override { return ControllerConfig.UnitName(unit + 1); }
    QString PreviousCaption() const override { return "&Vorheriges Haus"; }
    QString NextCaption() const override { return "&Nächstes Haus"; }
    const UnitTable *Table() const override { return &m_table; }
    bool CheckPlausibility(int) override
    {
        if (implausible) {
            MarkPairError(Edit1, Edit4);
            InputErrorText = "Tag und Entfeuchtung passen nicht zusammen";
        }
        return true;
    }
    void ShowStatus(int) override { ++statusShown; }
    QString Caption(int unit) const override
    {
        return ownWords ? QStringLiteral("Eigener Titel ") + UnitName(unit) : SettingsPage::Caption(unit);
    }
    QString PanelText(int unit) const override
    {
        return ownWords ? QStringLiteral("Alle") : SettingsPage::PanelText(unit);
    }
    QString ChangedQuestion(int unit) const override
    {
        return ownWords ? QStringLiteral("Test %1 geändert.").arg(UnitName(unit)) : SettingsPage::ChangedQuestion(unit);
    }
    bool UnitsSelectable() const override { return !unitsLocked; }
    void TransferFinished(int unit, bool ok) override { transfersHeard.append({unit, ok}); }

private:
    UnitTable m_table;
};

// The same table with a plant-wide value read only once, a field that
// unit 2 lacks, a day curve kept current by the refresh, and no printout:
// the hooks a window uses to say what is particular to it.
const PageRow HookRows[] = {
    {vars::Tenths(64), fields::Real("Edit1", 0, 50, u"Heiztemperatur Tag °C"), 0},
    {vars::Byte(68), fields::Byte("Edit4", 0, 100, u"Entfeuchtungswert %"), 0},
    {vars::Marked(vars::Byte(115), Global), {}, -1},
    {vars::Marked(vars::Tenths(43), Status), {}, -1},
};

class HookPage : public SettingsPage
{
public:
    HookPage() : SettingsPage(View::Haeuser)
    {
        m_table.rows = HookRows;
        m_table.place = [](const VarRow &, int unit) -> std::optional<Place> { return Place(unit + 1); };
        m_table.record = [](const VarRow &, int unit) -> UnitRecord & { return g_records[size_t(unit + 1)]; };
        Form.addFields(Form.addGroup(fieldLayout(), "GroupBox1", QStringLiteral("Heizung")), HookRows, 0);
        InitPage();
    }

    bool globalsRead = false;
    QList<std::pair<int, bool>> transfers;
    QList<QString> calls; // the hooks and the curve command, in order
    bool curveLoaded[2] = {false, false};
    DayCurveSet curves{1}; // house 1's temperature, for both units

    using SettingsPage::FillPrintJob;

protected:
    QString FormName() const override { return "Haken"; }
    QString PageTitle() const override { return "Haken"; }
    QString Caption(int unit) const override { return "Seite " + UnitName(unit); }
    int UnitTotal() const override { return 2; }
    QString UnitName(int unit) const override { return ControllerConfig.UnitName(unit + 1); }
    bool HasPrintout() const override { return false; }
    const UnitTable *Table() const override { return &m_table; }
    bool LoadsRow(const VarRow &row, int) const override { return !row.isGlobal() || !globalsRead; }
    void LoadFinished(int, bool ok) override { globalsRead = ok; }
    bool FieldPresent(const PageRow &row, int unit) const override
    {
        return !(unit == 1 && row.field.name == std::string_view("Edit4"));
    }
    void TransferFinished(int unit, bool ok) override { transfers.append({unit, ok}); }
    void ShowUnitStatus(int unit) override { ShowStatus(unit); }
    void ShowStatus(int unit) override { calls << QStringLiteral("status %1").arg(unit); }
    std::function<void()> CurveCommand() override
    {
        return [this] {
            calls << QStringLiteral("curve %1").arg(currentUnit());
            curveLoaded[currentUnit()] = true;
        };
    }
    bool CurveLoaded(int unit) const override { return curveLoaded[unit]; }
    RefreshedCurves CurvesOf(int) override { return {&curves, DayCurveLayouts::House(1), CatchUpClock::ReadAgain}; }
    void RefreshFinished(int, bool ok) override { calls << QStringLiteral("finish %1").arg(ok); }
    void CurvesCaughtUp(int unit) override { calls << QStringLiteral("caught up %1").arg(unit); }

private:
    UnitTable m_table;
};

} // namespace

class TestSettingsPage : public QObject
{
    Q_OBJECT

    PanelFrame m_frame;
    QDateTime m_now;
    std::unique_ptr<TestPage> m_page;

    void openPage()
    {
        m_page = std::make_unique<TestPage>();
        m_page->show();
        QCoreApplication::processEvents(); // the queued automatic load
    }
    void type(QLineEdit *field, const QString &text)
    {
        field->setText(text); // as typed: EditChange runs
    }

private slots:
    void initTestCase()
    {
        PrepareQuickLink();
        SetMainFrame(&m_frame);
        m_now = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
        SetPageClock([this] { return m_now; });
    }
    void init()
    {
        StartDemoController();
        ControllerImage->setWord(1024 + 31, 185);  // house 1 day temperature 18.5 °C
        ControllerImage->setByte(1024 + 39, 10);   // house 1 dehumidification 10 %
        ControllerImage->setWord(2048 + 31, 200);
        for (UnitRecord &r : g_records)
            r.clear();
        for (QString &p : m_frame.panels)
            p.clear();
    }
    void cleanup()
    {
        DiscardWindow(m_page);
        StopDemoController();
    }

    void opensEmptyWithoutAutoLoad()
    {
        AutoLoad = false;
        openPage();
        QVERIFY(m_page->Edit1->text().isEmpty());
        QCOMPARE(m_frame.panels[2], QString());
        QCOMPARE(m_page->windowTitle(), QStringLiteral("Test Haus 1"));
        type(m_page->Edit1, "20");
        QVERIFY(m_page->isChanged(0));
        QCOMPARE(m_frame.panels[2], QStringLiteral("Geändert"));
    }

    void autoLoadReadsTheFirstUnit()
    {
        ScopedRecorder recorder;
        openPage();
        QVERIFY(m_page->isLoaded(0));
        QCOMPARE(m_page->Edit1->text(), QStringLiteral("18,5"));
        QCOMPARE(m_page->Edit4->text(), QStringLiteral("10"));
        QCOMPARE(m_frame.panels[2], QStringLiteral("Geladen"));
        QCOMPARE(m_frame.panels[3], QStringLiteral("13:48"));
        const QList<RecordingBackend::Access> expected = {
            {'I', 1024 + 31, 185}, {'B', 1024 + 39, 10}, {'I', 1024, 326}, {'A', 0x8104, 8}};
        QCOMPARE(recorder->accesses(), expected);
        // Edits in a pass do not count; the user's do.
        QVERIFY(!m_page->isChanged(0));
        type(m_page->Edit4, "12");
        QVERIFY(m_page->isChanged(0));
    }

    void wrongValueKeepsTheTab()
    {
        ScriptedMessages boxes;
        openPage();
        type(m_page->Edit4, "zwölf");
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsche Eingabe !"));
        m_page->tabControl()->setCurrentIndex(1);
        QCOMPARE(m_page->tabControl()->currentIndex(), 0);
        QCOMPARE(m_page->currentUnit(), 0);
        QCOMPARE(FieldColor(m_page->Edit4), ErrorColor);

        // Ignore lets the change go; the old value stays in the page copy.
        boxes.expect(MessageAnswer::Ignore, QStringLiteral("Falsche Eingabe !"));
        m_page->tabControl()->setCurrentIndex(1);
        QCOMPARE(m_page->currentUnit(), 1);
        QCOMPARE(g_records[1].at(68), 10.0);
        QVERIFY(m_page->isLoaded(1)); // loaded on the tab change (AutoLoad)
        QCOMPARE(m_page->Edit1->text(), QStringLiteral("20,0"));
    }

    void transferWritesTheUnit()
    {
        openPage();
        type(m_page->Edit1, "21,5");
        ScopedRecorder recorder;
        QCOMPARE(m_page->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        const QList<RecordingBackend::Access> writes = {{'i', 1024 + 31, 215}, {'b', 1024 + 39, 10}};
        QCOMPARE(recorder->writes(), writes);
        QVERIFY(!m_page->isChanged(0));
        QCOMPARE(m_frame.panels[2], QStringLiteral("Geladen"));
    }

    void implausibleInputAsksOkOrIgnore_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("writes");
        QTest::newRow("OK stays to correct") << int(MessageAnswer::Ok) << 0;
        QTest::newRow("Ignore transfers") << int(MessageAnswer::Ignore) << 2;
    }
    void implausibleInputAsksOkOrIgnore()
    {
        QFETCH(int, answer);
        QFETCH(int, writes);
        ScriptedMessages boxes;
        openPage();
        m_page->implausible = true;
        type(m_page->Edit1, "21");
        boxes.expect(MessageAnswer(answer), QStringLiteral("Eingaben nicht plausibel"));
        ScopedRecorder recorder;
        m_page->Uebertragen1Click();
        QCOMPARE(recorder->writes().size(), writes);
        QCOMPARE(m_page->isChanged(0), writes == 0);
        QCOMPARE(boxes.shown().first().kind, MessageKind::Warning);
    }

    void closeQueryAsksTwiceCancelAtTheSecond()
    {
        ScriptedMessages boxes;
        AutoTransfer = false;
        openPage();
        type(m_page->Edit1, "21");
        m_page->selectUnit(1);
        type(m_page->Edit1, "22");
        m_page->selectUnit(0);
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Einstellungen Haus 1 geändert.\nzum Klimacomputer übertragen ?"));
        boxes.expect(MessageAnswer::Cancel, QStringLiteral("Einstellungen Haus 2 geändert.\nzum Klimacomputer übertragen ?"));
        QVERIFY(!m_page->CloseQuery());
        QVERIFY(!m_page->isChanged(0));
        QVERIFY(m_page->isChanged(1));
        QCOMPARE(ControllerImage->word(1024 + 31), quint16(210));
        QCOMPARE(ControllerImage->word(2048 + 31), quint16(200));
        QCOMPARE(m_page->currentUnit(), 1);

        // Asked again, No for the second: the page may close, nothing written.
        boxes.expect(MessageAnswer::No);
        QVERIFY(m_page->CloseQuery());
        QCOMPARE(ControllerImage->word(2048 + 31), quint16(200));
        QCOMPARE(m_page->currentUnit(), 1);
    }

    // A window's own caption, panel text and close question; units that
    // cannot be left for now; transfers the window hears of.
    void windowHooks()
    {
        ScriptedMessages boxes;
        AutoTransfer = false;
        openPage();
        m_page->ownWords = true;
        m_page->unitsLocked = true;
        m_page->ShowCaption();
        QCOMPARE(m_page->windowTitle(), QStringLiteral("Eigener Titel Haus 1"));
        m_page->tabControl()->setCurrentIndex(1);
        QCOMPARE(m_page->tabControl()->currentIndex(), 0);
        QCOMPARE(m_page->currentUnit(), 0);
        m_page->Naechste1Click();
        QCOMPARE(m_page->currentUnit(), 0);

        m_page->unitsLocked = false;
        m_page->Naechste1Click();
        QCOMPARE(m_page->currentUnit(), 1);
        QCOMPARE(m_page->windowTitle(), QStringLiteral("Eigener Titel Haus 2"));
        type(m_page->Edit1, "22");
        QCOMPARE(m_page->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        type(m_page->Edit1, "23");
        FailingBackend failing(CurrentControllerBackend());
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ignore, QStringLiteral("Übertragung abgebrochen"));
        QCOMPARE(m_page->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        SetControllerBackend(nullptr);
        QCOMPARE(m_page->transfersHeard, (QList<std::pair<int, bool>>{{1, true}, {1, false}}));

        boxes.expect(MessageAnswer::No, QStringLiteral("Test Haus 2 geändert."));
        QVERIFY(m_page->CloseQuery());
        QCOMPARE(boxes.pending(), 0);
    }

    void neverLoadedUnitIsNotWritten()
    {
        ScriptedMessages boxes;
        AutoLoad = false;
        openPage();
        type(m_page->Edit1, "21");
        ScopedRecorder recorder;
        boxes.expect(MessageAnswer::Ok);
        QCOMPARE(m_page->Uebertragen1Click(), SettingsPage::TransferResult::NotLoaded);
        QCOMPARE(boxes.shown().first().kind, MessageKind::Warning);
        QVERIFY(boxes.texts().first().contains(QStringLiteral("Bitte zuerst laden")));
        QVERIFY(recorder->accesses().isEmpty());
        QVERIFY(m_page->isChanged(0));

        // The close query treats it like "No" and lets the page close.
        boxes.expect(MessageAnswer::Ok);
        QVERIFY(m_page->CloseQuery());
        QVERIFY(recorder->accesses().isEmpty());
    }

    void failedTransferWithIgnoreStaysChanged_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("mayClose");
        QTest::newRow("OK aborts the close query") << int(MessageAnswer::Ok) << false;
        QTest::newRow("Ignore goes on") << int(MessageAnswer::Ignore) << true;
    }
    void failedTransferWithIgnoreStaysChanged()
    {
        QFETCH(int, answer);
        QFETCH(bool, mayClose);
        ScriptedMessages boxes;
        openPage();
        type(m_page->Edit1, "21");
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 1;
        failing.code = NoAnswer;
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer(answer), QStringLiteral("Klimacomputer antwortet nicht"));
        QCOMPARE(m_page->CloseQuery(), mayClose);
        QVERIFY(m_page->isChanged(0));
        QCOMPARE(ControllerImage->word(1024 + 31), quint16(210)); // the first write went through
        QCOMPARE(ControllerImage->byte(1024 + 39), quint8(10));
    }

    void failedLoadLeavesTheUnitEmpty()
    {
        ScriptedMessages boxes;
        AutoLoad = false;
        openPage();
        FailingBackend failing(CurrentControllerBackend());
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_page->Laden1Click();
        QVERIFY(!m_page->isLoaded(0));
        QVERIFY(m_page->Edit1->text().isEmpty());
        SetControllerBackend(nullptr);
        m_page->Laden1Click(); // the next load starts afresh
        QVERIFY(m_page->isLoaded(0));
    }

    void refreshOnlyWhenDue()
    {
        RefreshMinutes = 2;
        openPage();
        QCOMPARE(m_page->statusShown, 1);
        ControllerImage->setWord(1024, 300);
        m_now = m_now.addSecs(60);
        m_page->Timer1Timer();
        QCOMPARE(m_page->statusShown, 1);
        m_now = m_now.addSecs(61);
        ScopedRecorder recorder;
        m_page->Timer1Timer();
        QCOMPARE(m_page->statusShown, 2);
        QCOMPARE(g_records[1].at(43), 30.0);
        // Only the status values and the clock were read: edits in progress stay.
        const QList<RecordingBackend::Access> expected = {{'I', 1024, 300}, {'A', 0x8104, 8}};
        QCOMPARE(recorder->accesses(), expected);
        QCOMPARE(m_frame.panels[5], QString());

        m_page->Timer1Timer(); // not due again yet
        AutoRefresh = false;
        m_now = m_now.addSecs(3600);
        m_page->Timer1Timer();
        QCOMPARE(m_page->statusShown, 2);
    }

    void hooksOfLoadBindingAndTransfer()
    {
        AutoLoadCurve = false;
        auto page = std::make_unique<HookPage>();
        ScopedRecorder recorder;
        page->show();
        QCoreApplication::processEvents();
        QCOMPARE(page->windowTitle(), QStringLiteral("Seite Haus 1"));
        QVERIFY(page->globalsRead);
        // The plant-wide value once, until the window says otherwise.
        QList<int> addresses;
        for (const RecordingBackend::Access &a : recorder->accesses())
            addresses << a.address;
        QVERIFY(addresses.contains(105));
        recorder->clear();
        page->Laden1Click();
        addresses.clear();
        for (const RecordingBackend::Access &a : recorder->accesses())
            addresses << a.address;
        QVERIFY(!addresses.contains(105));
        QVERIFY(addresses.contains(1024 + 31));

        // A unit that lacks a field: empty, disabled, its value kept.
        page->selectUnit(1);
        auto *dehumidify = page->form().edit(QStringLiteral("Edit4"));
        QVERIFY(!dehumidify->isEnabled());
        QVERIFY(dehumidify->text().isEmpty());
        // The status pass ran for the unit before it was loaded, too.
        QVERIFY(page->calls.contains(QStringLiteral("status 1")));

        // A transfer tells the window how it went.
        page->form().edit(QStringLiteral("Edit1"))->setText(QStringLiteral("19"));
        QCOMPARE(page->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(page->transfers, (QList<std::pair<int, bool>>{{1, true}}));
        QCOMPARE(ControllerImage->byte(2048 + 39), quint8(g_records[2].at(68)));

        // No printout: only the screendump, and no print command.
        QStringList printItems;
        for (QAction *a : page->MergedMenus().last()->actions())
            printItems << a->text();
        QCOMPARE(printItems, QStringList{"&Screendump"});
        QVERIFY(!page->Commands().print);
        page->SkipCloseQuery();
    }

    void curvesFollowTheOptionAndTheRefresh()
    {
        AutoLoadCurve = true;
        RefreshMinutes = 2;
        auto page = std::make_unique<HookPage>();
        page->show();
        QCoreApplication::processEvents();
        // On first show: the load, then the curve command.
        QCOMPARE(page->calls.mid(0, 3), (QStringList{"status 0", "status 0", "curve 0"}));
        QVERIFY(page->isLoaded(0));
        page->calls.clear();
        // A unit whose curves are not loaded gets them after its load.
        page->selectUnit(1);
        QCOMPARE(page->calls.last(), QStringLiteral("curve 1"));
        page->selectUnit(0);
        QVERIFY(!page->calls.endsWith(QStringLiteral("curve 0")));

        // The refresh keeps the curves current: the slots they are behind
        // are read inside its transfer and committed after it closed, with
        // the controller clock read after them as the new graph time; then
        // the status is shown.
        DayCurveSet controller(1);
        QVERIFY(LoadDayCurves(controller, DayCurveLayouts::House(1), QStringLiteral("Grafik Haus 1 laden")));
        const QDateTime clock = controller.graphTime();
        QVERIFY(clock.isValid());
        auto behind = [&](int seconds) {
            DayCurveReading reading;
            reading.series.assign(1, {}); // every slot 0 °C
            reading.clock = clock.addSecs(-seconds);
            page->curves.apply(reading);
        };
        behind(15 * 60);
        page->calls.clear();
        m_now = m_now.addSecs(3600);
        page->Timer1Timer();
        QCOMPARE(page->calls, (QStringList{"finish 1", "caught up 0", "status 0"}));
        QCOMPARE(page->curves.graphTime(), clock);
        const int now = SlotOfSecond(clock.time().msecsSinceStartOfDay() / 1000);
        int caughtUp = 0;
        for (int slot = 0; slot < DaySlots; ++slot) {
            if (page->curves.value(0, slot) != 0) {
                QCOMPARE(page->curves.value(0, slot), controller.value(0, slot));
                ++caughtUp;
            }
        }
        QVERIFY(caughtUp >= 2 && caughtUp <= 4);
        QVERIFY(page->curves.value(0, now) != 0 || page->curves.value(0, (now + DaySlots - 1) % DaySlots) != 0);

        // Two hours or more behind: the whole curve again, by the window's
        // curve command, before the status.
        behind(3 * 3600);
        page->calls.clear();
        m_now = m_now.addSecs(3600);
        page->Timer1Timer();
        QCOMPARE(page->calls, (QStringList{"finish 1", "curve 0", "status 0"}));

        // A refresh whose link failed commits nothing and shows nothing.
        behind(15 * 60);
        const DayCurveSet before = page->curves;
        page->calls.clear();
        m_now = m_now.addSecs(3600);
        FailingBackend failing(CurrentControllerBackend());
        SetControllerBackend(&failing);
        page->Timer1Timer();
        SetControllerBackend(nullptr);
        LinkError = 0;
        QCOMPARE(page->calls, (QStringList{"finish 0"}));
        QVERIFY(page->curves == before);
        page->SkipCloseQuery();
    }

    void nextAndPreviousStopAtTheEnds()
    {
        openPage();
        m_page->Vorherige1Click();
        QCOMPARE(m_page->currentUnit(), 0);
        m_page->Naechste1Click();
        QCOMPARE(m_page->currentUnit(), 1);
        QCOMPARE(m_page->tabControl()->currentIndex(), 1);
        QVERIFY(m_page->isLoaded(1));
        m_page->Naechste1Click();
        QCOMPARE(m_page->currentUnit(), 1);
    }
};

QTEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
