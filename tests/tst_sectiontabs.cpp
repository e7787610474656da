// Settings pages whose unit names carry a section (the valves: section,
// no-break space, valve): the split of the names into the two tab rows, the
// tab changes on both rows with their read-back, stepping across sections,
// the copy of a unit's settings to its whole section, and the hook after a
// transfer.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/SettingsPage.h"
#include "pages/UnitTabs.h"
#include "support/Addresses.h"
#include "support/DemoController.h"
#include "support/PageTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QChar Nbsp(0x00A0);

QStringList names()
{
    return {QStringLiteral("Nord") + Nbsp + QStringLiteral("V1"), QStringLiteral("Nord") + Nbsp + QStringLiteral("V2"),
            QStringLiteral("Süd") + Nbsp + QStringLiteral("V1")};
}

QStringList tabTexts(const QTabBar *bar)
{
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

// A setting and a status value of each unit, in the unit's house block.
const PageRow Rows[] = {
    {vars::Byte(68), fields::Byte("Edit1", 0, 100, u"Wert"), 0},
    {vars::Marked(vars::Tenths(43), Status), {}, -1},
};
std::array<UnitRecord, 4> g_records;

class SectionPage : public SettingsPage
{
public:
    SectionPage() : SettingsPage(View::Bewaesserung)
    {
        m_table.rows = Rows;
        m_table.place = [](const VarRow &, int unit) -> std::optional<Place> { return Place(unit + 1); };
        m_table.record = [](const VarRow &, int unit) -> UnitRecord & { return g_records[size_t(unit + 1)]; };
        Form.addFields(Form.addGroup(fieldLayout(), "GroupBox1", QStringLiteral("Test")), Rows, 0);
        Edit1 = Form.edit(QStringLiteral("Edit1"));
        InitPage();
    }
    QLineEdit *Edit1;
    QList<std::pair<int, bool>> finished;
    bool unitsLocked = false; // the window lets no other unit be chosen
    using SettingsPage::CopyToSection;

protected:
    QString FormName() const override { return "Test"; }
    QString PageTitle() const override { return "Test"; }
    int UnitTotal() const override { return 3; }
    QString UnitName(int unit) const override { return names().at(unit); }
    QChar SectionSeparator() const override { return Nbsp; }
    const UnitTable *Table() const override { return &m_table; }
    void TransferFinished(int unit, bool ok) override { finished.append({unit, ok}); }
    bool UnitsSelectable() const override { return !unitsLocked; }

private:
    UnitTable m_table;
};

} // namespace

class TestSectionTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<SectionPage> m_page;

    void open() { m_page = ShowWindow<SectionPage>({500, 300}); }

private slots:
    void initTestCase() { PrepareQuickLink(); }
    void init()
    {
        StartDemoController();
        for (UnitRecord &r : g_records)
            r.clear();
        for (int h = 1; h <= 3; ++h)
            ControllerImage->setByte(BlockOffset(h, 39), quint8(10 * h));
    }
    void cleanup()
    {
        DiscardWindow(m_page);
        StopDemoController();
    }

    void namesSplitIntoSections()
    {
        UnitTabs tabs;
        QStringList list = names();
        list << QStringLiteral("Nord") << QStringLiteral("West") + Nbsp + QStringLiteral("V3");
        tabs.build(list, Nbsp);
        QVERIFY(tabs.anySplit());
        QCOMPARE(tabs.sectionCount(), 4);
        QCOMPARE(tabs.sectionText(0), QStringLiteral("Nord"));
        QCOMPARE(tabs.sectionText(1), QStringLiteral("Süd"));
        QCOMPARE(tabs.unitsOf(0), QList<int>({0, 1}));
        QCOMPARE(tabs.unitsOf(1), QList<int>({2}));
        // A lone name equal to a section keeps a tab of its own, without valves.
        QCOMPARE(tabs.sectionText(2), QStringLiteral("Nord"));
        QVERIFY(!tabs.grouped(2));
        QVERIFY(!tabs.hasSection(3));
        QCOMPARE(tabs.indexInSection(3), -1);
        QCOMPARE(tabs.sectionOf(4), 3);
        QCOMPARE(tabs.unitText(1), QStringLiteral("V2"));
        QCOMPARE(tabs.unitAt(0, 1), 1);
        QCOMPARE(tabs.unitAt(1, 1), -1);
        QVERIFY(tabs.unitsOf(9).isEmpty());

        // Without a separator every unit is a tab of its own.
        tabs.build(list, QChar());
        QVERIFY(!tabs.anySplit());
        QCOMPARE(tabs.sectionCount(), 5);
        QCOMPARE(tabs.sectionText(0), names().at(0));
    }

    void twoRowsFollowTheSections()
    {
        open();
        QTabBar *sections = m_page->tabControl();
        QTabBar *valves = m_page->unitTabControl();
        QVERIFY(valves);
        QVERIFY(valves->isVisible());
        QCOMPARE(tabTexts(sections), QStringList({"Nord", "Süd"}));
        QCOMPARE(tabTexts(valves), QStringList({"V1", "V2"}));
        QCOMPARE(m_page->windowTitle(), QStringLiteral("Test Nord") + Nbsp + QStringLiteral("V1"));
        QCOMPARE(m_page->Edit1->text(), QStringLiteral("10"));

        valves->setCurrentIndex(1);
        QCOMPARE(m_page->currentUnit(), 1);
        QCOMPARE(m_page->Edit1->text(), QStringLiteral("20"));

        sections->setCurrentIndex(1);
        QCOMPARE(m_page->currentUnit(), 2);
        QCOMPARE(tabTexts(valves), QStringList({"V1"}));
        QCOMPARE(m_page->Edit1->text(), QStringLiteral("30"));

        // Stepping back crosses into the other section and selects its valve.
        m_page->Vorherige1Click();
        QCOMPARE(m_page->currentUnit(), 1);
        QCOMPARE(sections->currentIndex(), 0);
        QCOMPARE(tabTexts(valves), QStringList({"V1", "V2"}));
        QCOMPARE(valves->currentIndex(), 1);

        m_page->selectUnit(0);
        QCOMPARE(m_page->currentUnit(), 0);
        QCOMPARE(valves->currentIndex(), 0);
    }

    void wrongInputKeepsTheValveTab()
    {
        ScriptedMessages boxes;
        open();
        m_page->Edit1->setText(QStringLiteral("zehn"));
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsche Eingabe !"));
        m_page->unitTabControl()->setCurrentIndex(1);
        QCOMPARE(m_page->currentUnit(), 0);
        QCOMPARE(m_page->unitTabControl()->currentIndex(), 0);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Falsche Eingabe !"));
        m_page->tabControl()->setCurrentIndex(1);
        QCOMPARE(m_page->currentUnit(), 0);
        QCOMPARE(m_page->tabControl()->currentIndex(), 0);
    }

    // While the window lets no other unit be chosen, a click on either row
    // leaves the shown valve and both rows as they were: the section row
    // goes back to the valve's section (not to a tab numbered like the
    // valve), the valve row to the valve.
    void lockedUnitsKeepBothRows_data()
    {
        QTest::addColumn<bool>("sectionRow");
        QTest::addColumn<int>("tab");
        QTest::newRow("section tab from Nord V2") << true << 1;
        QTest::newRow("valve tab from Nord V2") << false << 0;
    }
    void lockedUnitsKeepBothRows()
    {
        QFETCH(bool, sectionRow);
        QFETCH(int, tab);
        open();
        QTabBar *sections = m_page->tabControl();
        QTabBar *valves = m_page->unitTabControl();
        valves->setCurrentIndex(1);
        QCOMPARE(m_page->currentUnit(), 1);
        m_page->unitsLocked = true;
        (sectionRow ? sections : valves)->setCurrentIndex(tab);
        QCOMPARE(m_page->currentUnit(), 1);
        QCOMPARE(sections->currentIndex(), 0);
        QCOMPARE(valves->currentIndex(), 1);
        QCOMPARE(m_page->Edit1->text(), QStringLiteral("20"));
    }

    void copyGoesToTheWholeSection()
    {
        ScriptedMessages boxes;
        open();
        m_page->Edit1->setText(QStringLiteral("55"));
        const QString question = QStringLiteral("Auf alle ?");
        boxes.expect(MessageAnswer::No, question);
        QVERIFY(!m_page->CopyToSection(question));
        QVERIFY(!m_page->isChanged(1));

        boxes.expect(MessageAnswer::Yes, question);
        QVERIFY(m_page->CopyToSection(question));
        QCOMPARE(g_records[1].at(68), 55.0);
        QCOMPARE(g_records[2].at(68), 55.0);
        QCOMPARE(g_records[3].at(68), 0.0); // the other section
        QVERIFY(m_page->isChanged(0) && m_page->isChanged(1) && !m_page->isChanged(2));
        QVERIFY(m_page->isLoaded(1)); // it takes the shown valve's state
        QCOMPARE(m_page->loadTime(1), m_page->loadTime(0));
        QCOMPARE(boxes.pending(), 0);
    }

    void copyNeedsValues()
    {
        ScriptedMessages boxes; // no question may come
        AutoLoad = false;
        open();
        QVERIFY(!m_page->CopyToSection(QStringLiteral("Auf alle ?")));
        QVERIFY(!m_page->isChanged(1));
        QVERIFY(boxes.shown().isEmpty());
    }

    void transferTellsTheWindow()
    {
        open();
        m_page->Edit1->setText(QStringLiteral("12"));
        QCOMPARE(m_page->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(m_page->finished, (QList<std::pair<int, bool>>{{0, true}}));
        QCOMPARE(ControllerImage->byte(1024 + 39), quint8(12));
    }
};

QTEST_MAIN(TestSectionTabs)
#include "tst_sectiontabs.moc"
