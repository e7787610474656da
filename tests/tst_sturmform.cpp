// The storm ventilation window on the demo controller: the two modes and
// their layouts, what a load reads (the controller-wide values once, the
// vent positions per house), what a transfer writes, ranges and zero words,
// houses without or with linked ventilation, the close query, the printouts
// and the manual ventilation opened from it.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "controller/VarUnit.h"
#include "link/TransferLog.h"
#include "pages/Records.h"
#include "pages/houses/HandUnit.h"
#include "pages/weather/SturmUnit.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/LoggedLines.h"
#include "support/PageTestSupport.h"
#include "support/Pictures.h"
#include "support/RecordingBackend.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Access = RecordingBackend::Access;

// Layout of this block as the tests below use it: byte +0 holds the switch state that the dialog
// only reads, and a confirmed manual ventilation writes bytes +1, +2 and +3 in that order.
// Resetting it sets all three back to 0.
constexpr int HandFlags = 149; // the manual-operation block of the demo layout

// The controller address of entry e in block b (0 = controller-wide).
int at(int block, int entry)
{
    // The block picks a multiple of HouseBlockSize() and the entry goes through VarAddressTable,
    // so an entry lands at the same offset in every block. Block 0 is the controller-wide area,
    // and blocks 1 to 4 are the houses the window can show.
    return block * HouseBlockSize() + VarAddressTable[size_t(entry)];
}

// The controller-wide reads and writes, in the controller's order: mode,
// the seven speeds, hold time, off temperature, frost temperature, delay.
QList<int> wideAddresses()
{
    // The mode byte comes first. The clock read is not part of this list, because addressesOf
    // drops it.
    QList<int> a = {at(0, 194)};
    // Entries 195 to 201 are the seven speeds. Edit1 maps to 195 and Edit3 to 197, as the transfer
    // checks below show.
    for (int e = 195; e <= 201; ++e)
        a << at(0, e);
    // The last four are not in entry order: 203 comes before 202, and 205 before 204. That makes
    // twelve addresses in all, and with nine vents and the clock they give the 22 steps the load
    // reports.
    return a << at(0, 203) << at(0, 202) << at(0, 205) << at(0, 204);
}

// There are nine vent positions per block, entries 165 to 173. A load or transfer of one house's
// vents is 9 accesses, or 10 with the clock.
QList<int> ventAddresses(int block)
{
    QList<int> a;
    for (int e = 165; e <= 173; ++e)
        a << at(block, e);
    return a;
}

// Comparisons go by data addresses only. Each load ends with one clock access of kind 'A', which
// is checked on its own where it matters.
QList<int> addressesOf(const QList<Access> &accesses)
{
    QList<int> a;
    for (const Access &access : accesses) {
        if (access.kind != 'A') // the clock
            a << access.address;
    }
    return a;
}

} // namespace

// m_ui collects the progress range, step count and text that the link reports. m_form is rebuilt
// by open() in each test and thrown away in cleanup() before the demo controller stops.
class TestSturmForm : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    std::unique_ptr<TSturmForm> m_form;

    // With AutoLoad left on, showing the window runs the first load. Tests that record that load
    // must start their ScopedRecorder before calling this.
    void open() { m_form = ShowWindow<TSturmForm>({900, 700}); }
    // Opens on a controller already in the extended mode (no tab changed).
    void openExtended()
    {
        // The mode entry is written into the controller image before the window exists, so the
        // first load finds the extended mode already set. No tab switch or change flag is needed.
        ControllerImage->setByte(at(0, 194), 1);
        open();
        QVERIFY(m_form->extended());
    }
    QLineEdit *edit(const char *name) { return m_form->edit(QLatin1String(name)); }
    QString text(const char *name) { return edit(name)->text(); }
    QString caption(const char *name) { return m_form->label(QLatin1String(name))->text(); }
    // isVisibleTo is asked relative to the form. The answer therefore depends only on the form's
    // own layout choices, not on whether the top-level window is mapped.
    bool shown(const char *name) { return edit(name)->isVisibleTo(m_form.get()); }
    QGroupBox *vents() { return m_form->group(QStringLiteral("GroupBox2")); }

    // Runs `act` on the modal dialog as soon as it is open.
    void whileModal(std::function<void(QWidget *)> act)
    {
        // The click that opens the dialog blocks in its modal loop until the dialog closes. The
        // action is queued with a zero timer first so that it runs inside that loop. A failing
        // QVERIFY here only returns from the lambda, and the outer test then sees the leftover
        // state.
        QTimer::singleShot(0, this, [act] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            act(dialog);
        });
    }

private slots:
    // The fake progress UI is installed once for the whole run. Every test reads its maximum,
    // steps and text after a load or transfer.
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        // Records and the demo controller start fresh for every test. Values written to the image
        // or to records by one test therefore never reach the next.
        ResetRecords();
        StartDemoController();
    }
    void cleanup()
    {
        // The window goes first, so that nothing on it touches the controller after it has
        // stopped.
        DiscardWindow(m_form);
        StopDemoController();
    }

    void normalModeOnTheDemo()
    {
        // The recorder starts before open() so that the automatic first load is captured.
        ScopedRecorder recorder;
        open();
        QVERIFY(m_form->isLoaded(0));
        // The 22 steps are the 12 controller-wide values, house 1's 9 vent positions, and the
        // clock.
        QCOMPARE(m_ui.maximum, 22);
        QCOMPARE(m_ui.steps, 22);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Sturmablüftung laden..."));
        // Even the normal mode reads house 1's vent positions, although their group box stays
        // hidden.
        QCOMPARE(addressesOf(recorder->accesses()), wideAddresses() + ventAddresses(1));
        QCOMPARE(recorder->accesses().last().kind, 'A');
        // A load only reads. No write reaches the controller until a transfer.
        QVERIFY(recorder->writes().isEmpty());

        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sturmablüftung normal"));
        QVERIFY(m_form->RadioButton1->isChecked());
        QVERIFY(!vents()->isVisibleTo(m_form.get()));
        QCOMPARE(caption("Edit1"), QStringLiteral("Sturmablüftung halb m/s"));
        QCOMPARE(caption("Edit2"), QStringLiteral("Sturmablüftung voll m/s"));
        // Speeds 3 and 4 and the two side speeds have no meaning in the normal mode. Their fields,
        // companion buttons and captions are all hidden.
        QCOMPARE(caption("Edit3"), QString());
        for (const char *hidden : {"Edit3", "Edit4", "Edit5", "Edit6"}) {
            QVERIFY(!shown(hidden));
            QVERIFY(!m_form->form().companion(QLatin1String(hidden))->isVisibleTo(m_form.get()));
        }
        // The demo values are shown with a decimal comma. The delay field shows "Auto" in place of
        // its zero.
        QCOMPARE(text("Edit1"), QStringLiteral("12,0"));
        QCOMPARE(text("Edit2"), QStringLiteral("15,0"));
        QCOMPARE(text("Edit7"), QStringLiteral("15,0"));
        QCOMPARE(text("Edit8"), QStringLiteral("35,0"));
        QCOMPARE(text("Edit9"), QStringLiteral("10"));
        QCOMPARE(text("Edit10"), QStringLiteral("Auto"));
        QCOMPARE(text("Edit11"), QStringLiteral("0,5"));
        QCOMPARE(caption("Edit9"), QStringLiteral("Haltezeit Minuten"));
        QCOMPARE(caption("Edit10"), QStringLiteral("Luv-Lee-Verzögerung"));
        QCOMPARE(caption("Edit11"), QStringLiteral("Frostablüftung °C"));
        // The frost field has no zero-word companion, so a typed 0 stays a number. The
        // off-temperature field's companion reads "nein" and the speed field's reads "Keine".
        QVERIFY(!m_form->form().companion(QStringLiteral("Edit11")));
        QCOMPARE(m_form->form().companion(QStringLiteral("Edit8"))->text(), QStringLiteral("nein"));
        QCOMPARE(m_form->form().companion(QStringLiteral("Edit1"))->text(), QStringLiteral("Keine"));
        QCOMPARE(edit("Edit1")->accessibleName(), QStringLiteral("Sturmablüftung halb m/s"));
        SavePicture(m_form.get(), QStringLiteral("sturm-normal.png"));
    }

    void extendedModeShowsWhatWasLoaded()
    {
        open();
        // The recorder starts after the first load, so it sees only what the radio button itself
        // causes.
        ScopedRecorder recorder;
        m_form->RadioButton2->click();
        QVERIFY(recorder->accesses().isEmpty()); // nothing read, nothing written
        QVERIFY(m_form->extended());
        // The mode switch is not written yet. It only marks tab 0 as changed, so the next transfer
        // or the close query picks it up.
        QVERIFY(m_form->isChanged(0)); // the switch is sent with the next transfer
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sturmablüftung Haus 1"));
        QVERIFY(vents()->isVisibleTo(m_form.get()));
        QCOMPARE(caption("Edit1"), QStringLiteral("Sturmablüftung Stufe 1 m/s"));
        QCOMPARE(caption("Edit4"), QStringLiteral("Sturmablüftung Stufe 4 m/s"));
        QCOMPARE(caption("Edit5"), QStringLiteral("Leeseite öffnen ab m/s"));
        QCOMPARE(caption("Edit6"), QStringLiteral("Regenseite zu ab m/s"));
        // Speed 3 holds a zero in the demo, and the field shows it as the companion's word.
        QCOMPARE(text("Edit3"), QStringLiteral("Keine"));
        QCOMPARE(text("Edit5"), QStringLiteral("nein"));
        QCOMPARE(text("Edit17"), QStringLiteral("0"));
        QCOMPARE(text("Edit18"), QStringLiteral("40"));
        QCOMPARE(text("Edit25"), QStringLiteral("0"));
        QVERIFY(edit("Edit3")->isEnabled());
        SavePicture(m_form.get(), QStringLiteral("sturm-erweitert.png"));

        m_form->RadioButton1->click();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sturmablüftung normal"));
        // Back in the normal mode, speed 3 is disabled rather than cleared. Record 197 still holds
        // its 0 for the next transfer.
        QVERIFY(!edit("Edit3")->isEnabled()); // kept for the transfer, not shown
        QCOMPARE(ControllerWideRecord().at(197), 0.0);
    }

    // The mode switch reads the fields back first: what was typed stays.
    void modeSwitchKeepsWhatWasTyped()
    {
        open();
        edit("Edit1")->setText(QStringLiteral("13,5"));
        edit("Edit9")->setText(QStringLiteral("20"));
        // ModusClick reads the fields back into the records before it relays the form. The typed
        // 13,5 therefore ends up as 13.5 in record 195, and the 20 typed into Edit9 survives the
        // relayout.
        m_form->ModusClick(1);
        QCOMPARE(text("Edit1"), QStringLiteral("13,5"));
        QCOMPARE(text("Edit9"), QStringLiteral("20"));
        QCOMPARE(ControllerWideRecord().at(195), 13.5);
        QVERIFY(m_form->isChanged(0));
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // Speeds are written in tenths as words: 13,5 m/s becomes 135. The hold time goes out as a
        // plain byte.
        QCOMPARE(ControllerImage->word(at(0, 195)), quint16(135));
        QCOMPARE(ControllerImage->byte(at(0, 203)), quint8(20));
        QCOMPARE(ControllerImage->byte(at(0, 194)), quint8(1)); // the new mode goes with it
    }

    void modeSwitchStopsAtAWrongInput_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("shown");
        // With OK the bad text stays in the field and the radio button falls back. With Ignore the
        // switch goes on and the field is redrawn from the unchanged record (12,0), which drops
        // the bad text.
        QTest::newRow("OK keeps the mode") << int(MessageAnswer::Ok) << false << "zwölf";
        QTest::newRow("Ignore goes on") << int(MessageAnswer::Ignore) << true << "12,0";
    }
    void modeSwitchStopsAtAWrongInput()
    {
        QFETCH(int, answer);
        QFETCH(bool, switched);
        QFETCH(QString, shown);
        ScriptedMessages boxes;
        open();
        edit("Edit1")->setText(QStringLiteral("zwölf"));
        boxes.expect(MessageAnswer(answer), QStringLiteral("Falsche Eingabe !"));
        m_form->RadioButton2->click();
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(m_form->extended(), switched);
        QCOMPARE(m_form->RadioButton2->isChecked(), switched);
        QCOMPARE(text("Edit1"), shown);
        // Neither answer takes "zwölf" into record 195.
        QCOMPARE(ControllerWideRecord().at(195), 12.0);
    }

    void normalModeStaysOnItsTab()
    {
        open();
        // In the normal mode the tab bar is held on tab 0. A request for tab 2 snaps back, and
        // Naechste1Click does not move either.
        m_form->tabControl()->setCurrentIndex(2);
        QCOMPARE(m_form->tabControl()->currentIndex(), 0);
        QCOMPARE(m_form->currentUnit(), 0);
        m_form->Naechste1Click();
        QCOMPARE(m_form->currentUnit(), 0);

        // Once the mode is extended, tabs move freely. The title names house currentUnit() + 1.
        m_form->ModusClick(1);
        m_form->tabControl()->setCurrentIndex(2);
        QCOMPARE(m_form->currentUnit(), 2);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sturmablüftung Haus 3"));
        m_form->Vorherige1Click();
        QCOMPARE(m_form->currentUnit(), 1);
    }

    // The controller-wide values are read by the first load and after each
    // transfer; the next tab reads its vent positions only.
    void loadsReadTheSharedValuesOnce()
    {
        openExtended();
        QCOMPARE(m_ui.maximum, 22);
        {
            ScopedRecorder recorder;
            m_form->selectUnit(1);
            // A second tab with the shared values already loaded reads only its nine vent
            // positions plus the clock, which makes 10 steps.
            QCOMPARE(m_ui.maximum, 10);
            QCOMPARE(m_ui.steps, 10);
            QCOMPARE(addressesOf(recorder->accesses()), ventAddresses(2));
        }
        // The transfer clears sharedValuesLoaded. The next tab load then reads all 12 shared
        // values again, back at 22 steps.
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(m_ui.maximum, 22);
        QVERIFY(!m_form->sharedValuesLoaded());
        {
            ScopedRecorder recorder;
            m_form->selectUnit(2);
            QCOMPARE(m_ui.maximum, 22);
            QCOMPARE(m_ui.steps, 22);
            QCOMPARE(addressesOf(recorder->accesses()), wideAddresses() + ventAddresses(3));
        }
        QVERIFY(m_form->sharedValuesLoaded());
    }

    // Values read from one controller are not taken for another's.
    void aChangeOfControllerReadsTheSharedValuesAgain()
    {
        openExtended();
        QVERIFY(m_form->sharedValuesLoaded());
        // ControllerChanged drops the flag, so values from the old controller are never kept for
        // the new one.
        m_form->ControllerChanged();
        QVERIFY(!m_form->sharedValuesLoaded());
        ScopedRecorder recorder;
        m_form->Laden1Click();
        QCOMPARE(addressesOf(recorder->accesses()), wideAddresses() + ventAddresses(1));
        QVERIFY(m_form->sharedValuesLoaded());
    }

    void transferWritesEverything()
    {
        open();
        // The mode switch makes tab 0 changed, so the transfer below has something to send.
        m_form->ModusClick(1);
        ScopedRecorder recorder;
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(m_ui.maximum, 22);
        QCOMPARE(m_ui.text, QStringLiteral("Daten Sturmablüftung übertragen..."));
        QCOMPARE(addressesOf(recorder->writes()), wideAddresses() + ventAddresses(1));
        QList<char> kinds;
        for (const Access &a : recorder->writes())
            kinds << a.kind;
        // 'b' is a byte write and 'i' a word write, in the order of wideAddresses() followed by
        // ventAddresses(1). Position 0 is the mode byte and 1 to 7 are the speed words. Position 8
        // is the hold-time byte, 9 and 10 are the off and frost temperature words, 11 is the delay
        // byte, and the rest are the nine vent bytes.
        QCOMPARE(kinds, (QList<char>{'b', 'i', 'i', 'i', 'i', 'i', 'i', 'i', 'b', 'i', 'i', 'b', 'b', 'b', 'b', 'b',
                                     'b', 'b', 'b', 'b', 'b'}));
        // Position 1 is speed 1: 12,0 m/s sent in tenths is 120. Position 10 is the frost
        // temperature: 0,5 °C becomes 5.
        QCOMPARE(recorder->writes().at(1).value, 120u);
        QCOMPARE(recorder->writes().at(10).value, 5u);
        // A transfer leaves the tab unchanged but still loaded, so it does not need a reload.
        QVERIFY(!m_form->isChanged(0));
        QVERIFY(m_form->isLoaded(0));
    }

    void rangesAndZeroWords_data()
    {
        QTest::addColumn<QString>("field");
        // The width column tells whether the address is read back as a word ('W') or a byte ('B').
        // The written column is the raw value expected there.
        QTest::addColumn<QString>("typed"); // empty: the zero-word button is pressed
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("address");
        QTest::addColumn<char>("width");
        QTest::addColumn<int>("written");
        QTest::newRow("\"Keine\" typed") << "Edit1" << "Keine" << "Keine" << 116 << 'W' << 0;
        QTest::newRow("\"Keine\" pressed") << "Edit2" << "" << "Keine" << 118 << 'W' << 0;
        // Values are clamped and rounded before they are written. 60 m/s is capped at 50,0 and
        // written as 500. 12,34 keeps one decimal, 12,3, and is written as 123. A hold time of 61
        // stops at 60, and a vent position of 101 % stops at 100.
        QTest::newRow("60 m/s") << "Edit1" << "60" << "50,0" << 116 << 'W' << 500;
        QTest::newRow("12,34 m/s") << "Edit3" << "12,34" << "12,3" << 120 << 'W' << 123;
        QTest::newRow("\"nein\" off temperature") << "Edit8" << "" << "nein" << 130 << 'W' << 0;
        QTest::newRow("hold time 61") << "Edit9" << "61" << "60" << 132 << 'B' << 60;
        // "Auto" in the hold time is taken like the delay's zero: shown as the word, written as 0.
        QTest::newRow("hold time \"Auto\"") << "Edit9" << "Auto" << "Auto" << 132 << 'B' << 0;
        QTest::newRow("delay 5") << "Edit10" << "5" << "5" << 133 << 'B' << 5;
        // Without a companion, a typed 0 in the frost field is an ordinary value and is shown
        // again as 0,0.
        QTest::newRow("frost 0 is no word") << "Edit11" << "0" << "0,0" << 134 << 'W' << 0;
        QTest::newRow("vent 101 %") << "Edit17" << "101" << "100" << 1024 + 132 << 'B' << 100;
        QTest::newRow("leeward 55 %") << "Edit25" << "55" << "55" << 1024 + 140 << 'B' << 55;
    }
    void rangesAndZeroWords()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, address);
        QFETCH(char, width);
        QFETCH(int, written);
        open();
        m_form->ModusClick(1);
        // The zero word can be reached two ways: typed as text, or through the companion button.
        // Both must mark the tab changed and write 0.
        if (typed.isEmpty())
            m_form->form().companion(field)->click();
        else
            m_form->edit(field)->setText(typed);
        QVERIFY(m_form->isChanged(0));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The field is redrawn after the transfer, so it shows the clamped or rounded value rather
        // than what was typed.
        QCOMPARE(m_form->edit(field)->text(), shown);
        QCOMPARE(width == 'W' ? int(ControllerImage->word(address)) : int(ControllerImage->byte(address)), written);
    }

    // A house's vent positions live in the block its ventilation link
    // names; without one (or with a house the window does not have) there
    // are none, and nothing is read or written for them.
    void ventilationLink_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("block");
        // House 2's link byte: 'N' keeps its own block 2. The value 1 borrows house 1's block. 0
        // and 7 give no block at all.
        QTest::newRow("own") << int('N') << 2;
        QTest::newRow("linked with house 1") << 1 << 1;
        QTest::newRow("no storm vents") << 0 << 0;
        QTest::newRow("a house past the fourth") << 7 << 0;
    }
    void ventilationLink()
    {
        QFETCH(int, link);
        QFETCH(int, block);
        // The link is set before open so the configuration read at creation sees it. House 1's
        // entry 166 gets 30 so that a link to house 1 can be told apart from the demo's 40.
        ControllerConfig.setHouseByte(VentilationLinkRow, 2, quint8(link));
        ControllerImage->setByte(at(1, 166), 30);
        openExtended();
        ScopedRecorder recorder;
        m_form->selectUnit(1);
        // The vent group box stays visible without a block; only its fields are disabled and
        // emptied.
        QVERIFY(vents()->isVisibleTo(m_form.get()));
        QCOMPARE(addressesOf(recorder->accesses()), block ? ventAddresses(block) : QList<int>());
        // Without a block the load reads only the clock, so the maximum is 1. With one it is 9
        // vents plus the clock, which is 10.
        QCOMPARE(m_ui.maximum, block ? 10 : 1);
        QCOMPARE(edit("Edit18")->isEnabled(), block != 0);
        QCOMPARE(text("Edit18"), block == 1 ? QStringLiteral("30") : block ? QStringLiteral("40") : QString());
        if (!block)
            QCOMPARE(FieldColor(edit("Edit18")), ButtonFaceColor());

        recorder->clear();
        edit("Edit1")->setText(QStringLiteral("11"));
        if (block)
            edit("Edit18")->setText(QStringLiteral("35"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        QCOMPARE(addressesOf(recorder->writes()), wideAddresses() + (block ? ventAddresses(block) : QList<int>()));
        // With a block the transfer writes 12 shared values, 9 vents and the clock, 22 in all.
        // Without one it is 12 plus the clock, 13.
        QCOMPARE(m_ui.maximum, block ? 22 : 13);
        // Each block other than the target keeps its value. House 1 keeps the 30 set above and the
        // others keep the demo's 40, so nothing is written to a block the link does not name.
        for (int b = 1; b <= 4; ++b) {
            if (b != block)
                QCOMPARE(ControllerImage->byte(at(b, 166)), quint8(b == 1 ? 30 : 40));
        }
        if (block)
            QCOMPARE(ControllerImage->byte(at(block, 166)), quint8(35));
        // With no block the printout keeps the row labels but leaves the values blank.
        QVERIFY(m_form->PrintLines().contains(block ? QStringLiteral("|NStufe 1 Luv|B0 %|NStufe 1 Lee|B35 %")
                                                    : QStringLiteral("|NStufe 1 Luv|B|NStufe 1 Lee|B")));
    }

    // After a transfer the controller-wide values count as not loaded; edits
    // made since on a tab that stays changed are not overwritten when
    // another tab loads.
    void loadingAnotherTabKeepsUnsavedSharedEdits()
    {
        open();
        m_form->ModusClick(1);
        // This transfer clears sharedValuesLoaded. The edits that follow mark tab 0 as changed
        // again.
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        edit("Edit1")->setText(QStringLiteral("13,0"));
        edit("Edit18")->setText(QStringLiteral("45"));
        QVERIFY(m_form->isChanged(0));

        ScopedRecorder recorder;
        m_form->selectUnit(1);
        QVERIFY(m_form->isLoaded(1));
        QCOMPARE(m_ui.maximum, 10);
        // Although the shared values count as not loaded, this tab load reads only house 2's
        // vents. Tab 0 still holds unsent shared edits, and the typed 13,0 stays both in the field
        // and in record 195.
        QCOMPARE(addressesOf(recorder->accesses()), ventAddresses(2));
        QCOMPARE(text("Edit1"), QStringLiteral("13,0"));
        QCOMPARE(ControllerWideRecord().at(195), 13.0);

        // Tab 1 still holds its edits and writes them.
        m_form->selectUnit(0);
        QCOMPARE(text("Edit18"), QStringLiteral("45"));
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The second transfer sends both tab-0 edits: the shared speed as 130 tenths and house 1's
        // vent position as 45.
        QCOMPARE(ControllerImage->word(at(0, 195)), quint16(130));
        QCOMPARE(ControllerImage->byte(at(1, 166)), quint8(45));
    }

    // A load that fails half-way reports the link error and leaves the page
    // copies as they were: no zeros in the shared values.
    void failedLoadKeepsTheSharedValues()
    {
        ScriptedMessages boxes;
        open();
        m_form->ModusClick(1);
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // The failing backend wraps the current one. Passing nullptr afterwards goes back to the
        // normal link, as the successful reload below shows.
        FailingBackend failing(CurrentControllerBackend());
        failing.okAccesses = 4;
        SetControllerBackend(&failing);
        boxes.expect(MessageAnswer::Ok, QStringLiteral("Übertragung abgebrochen"));
        m_form->Laden1Click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!m_form->isLoaded(0));
        QVERIFY(!m_form->sharedValuesLoaded());
        // The failed load leaves the fields empty and the tab unloaded. The records keep the mode
        // 1 from the earlier transfer and the demo values; no zeros are taken.
        QVERIFY(text("Edit1").isEmpty());
        QCOMPARE(ControllerWideRecord().at(194), 1.0);
        QCOMPARE(ControllerWideRecord().at(195), 12.0);
        QCOMPARE(ControllerWideRecord().at(202), 35.0);
        QCOMPARE(HouseRecord(1).at(166), 40.0);

        SetControllerBackend(nullptr);
        m_form->Laden1Click(); // the next load reads everything again
        QVERIFY(m_form->isLoaded(0));
        QVERIFY(m_form->sharedValuesLoaded());
        QCOMPARE(text("Edit1"), QStringLiteral("12,0"));
    }

    void speedsColourEachOther()
    {
        // With MarkDependent on, typing one stage speed paints the other three stage speed fields
        // in DependentColor. Neither the side speed (Edit7) nor the field being typed in is
        // painted.
        MarkDependent = true;
        open();
        m_form->ModusClick(1);
        edit("Edit3")->setText(QStringLiteral("20"));
        for (const char *partner : {"Edit1", "Edit2", "Edit4"})
            QCOMPARE(FieldColor(edit(partner)), DependentColor);
        QVERIFY(FieldColor(edit("Edit7")) != DependentColor);
        QVERIFY(FieldColor(edit("Edit3")) != DependentColor);
    }

    void closeAsksForEveryChangedHouse()
    {
        // With AutoTransfer off, closing asks about each changed house instead of sending it.
        AutoTransfer = false;
        ScriptedMessages boxes;
        open();
        m_form->ModusClick(1);
        edit("Edit17")->setText(QStringLiteral("10"));
        m_form->selectUnit(2);
        edit("Edit17")->setText(QStringLiteral("20"));
        // The questions come in tab order. No for house 1 leaves its entry 165 at the demo's 0,
        // while Yes for house 3 writes the 20 typed there. The query still allows the close in
        // both cases.
        boxes.expect(MessageAnswer::No, QStringLiteral("Sturmablüftung Haus 1 geändert.\nzum Klimacomputer übertragen ?"));
        boxes.expect(MessageAnswer::Yes,
                     QStringLiteral("Sturmablüftung Haus 3 geändert.\nzum Klimacomputer übertragen ?"));
        ScopedRecorder recorder;
        QVERIFY(m_form->CloseQuery());
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        QCOMPARE(m_form->currentUnit(), 2);
        QCOMPARE(ControllerImage->byte(at(1, 165)), quint8(0));
        QCOMPARE(ControllerImage->byte(at(3, 165)), quint8(20));
    }

    // Switching the mode alone is a change: closing asks, Yes sends it.
    void closeAsksAfterTheModeSwitchAlone()
    {
        AutoTransfer = false;
        ScriptedMessages boxes;
        open();
        // The click alone marks tab 0 as changed, so the query names house 1 and Yes writes mode
        // byte 1.
        m_form->RadioButton2->click();
        boxes.expect(MessageAnswer::Yes, QStringLiteral("Sturmablüftung Haus 1 geändert.\nzum Klimacomputer übertragen ?"));
        QVERIFY(m_form->CloseQuery());
        QCOMPARE(boxes.pending(), 0);
        QCOMPARE(ControllerImage->byte(at(0, 194)), quint8(1));
    }

    void printouts_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // The normal printout has one section, with the settings in two columns. The extended one
        // adds speeds 3 and 4, the two side speeds, and a second section with house 1's nine vent
        // positions.
        QTest::newRow("normal") << false << "Sturmablüftung"
                                << QStringList{"-",
                                               "|BSturmablüftung normal",
                                               "|NSturmablüftung halb|B12,0 m/s|NHaltezeit|B10 Minuten",
                                               "|NSturmablüftung voll|B15,0 m/s|NLuv-Lee Verzögerung|BAuto",
                                               "|NSturmablüftung Seiten|B15,0 m/s|NSturmablüftung aus ab|B35,0 °C",
                                               "|||NFrostablüftung ab|B0,5 °C"};
        QTest::newRow("extended") << true << "Sturmablüftung Haus 1"
                                  << QStringList{"-",
                                                 "|BSturmablüftung erweitert",
                                                 "|NStufe 1 ab|B12,0 m/s|NSturmablüftung Seiten ab|B15,0 m/s",
                                                 "|NStufe 2 ab|B15,0 m/s|NHaltezeit|B10 Minuten",
                                                 "|NStufe 3 ab|BKeine|NLuv-Lee Verzögerung|BAuto",
                                                 "|NStufe 4 ab|BKeine|NSturmablüftung aus ab|B35,0 °C",
                                                 "|NLeeseite öffnen ab|Bnein|NFrostablüftung ab ab|B0,5 °C",
                                                 "|NRegenseite zu ab|Bnein",
                                                 "-",
                                                 "|BLüftungsstellungen",
                                                 "|NStufe 1 Luv|B0 %|NStufe 1 Lee|B40 %",
                                                 "|NStufe 2 Luv|B0 %|NStufe 2 Lee|B0 %",
                                                 "|NStufe 3 Luv|B0 %|NStufe 3 Lee|B0 %",
                                                 "|NStufe 4 Luv|B0 %|NStufe 4 Lee|B0 %",
                                                 "|NLeeseite öffnen|B0 %"};
    }
    void printouts()
    {
        QFETCH(bool, extended);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        open();
        if (extended)
            m_form->ModusClick(1);
        QCOMPARE(m_form->PrintLines(), lines);
        PrintJob job;
        m_form->FillPrintJob(job, 0);
        // The title names the house only in the extended mode. The footer is today's print date,
        // and the first four column stops are 45 apart, starting at 20.
        QCOMPARE(job.Title, title);
        QVERIFY(job.HeaderLine.isEmpty());
        QCOMPARE(job.FooterText, PrintDate(QDate::currentDate()));
        QCOMPARE((std::vector<int>(job.ColumnStops.begin(), job.ColumnStops.begin() + 4)),
                 (std::vector<int>{20, 65, 110, 155}));
        // The PDF is only produced when a picture folder is set. The printout must then fit on
        // exactly one page.
        if (const QString dir = PictureFolder(); !dir.isEmpty()) {
            QPdfWriter pdf(dir + (extended ? "/sturm-erweitert.pdf" : "/sturm-normal.pdf"));
            QCOMPARE(PrintDocument(job, pdf), 1);
        }
    }

    void nothingPrintsBeforeALoad()
    {
        // With AutoLoad off nothing is read on open, so the fields stay empty.
        AutoLoad = false;
        open();
        QVERIFY(text("Edit1").isEmpty());
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sturmablüftung normal"));
        // With nothing loaded no preview opens. The call returns at once, and no modal dialog
        // keeps the test waiting.
        m_form->DruckenDrucken1Click(true); // not loaded: no preview opens
    }

    // The manual ventilation belongs to controllers above version 51.
    void manualVentilationButton_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("visible");
        QTest::newRow("version 60") << 60 << true;
        QTest::newRow("version 52") << 52 << true;
        QTest::newRow("version 51") << 51 << false;
    }
    void manualVentilationButton()
    {
        QFETCH(int, version);
        QFETCH(bool, visible);
        // The version is set before open so that the window sees it while it is being built.
        ControllerConfig.ControllerVersion = version;
        open();
        QCOMPARE(m_form->BitBtn1->isVisibleTo(m_form.get()), visible);
        QCOMPARE(m_form->BitBtn1->text(), QStringLiteral("Handablüftung"));
    }

    // The dialog as the storm window opens it: "Nord" for 1:30 writes the
    // selection, the hours byte and the minutes byte; shown again it tells
    // how long the manual ventilation still runs.
    void manualVentilationNorthForOneAndAHalfHours()
    {
        open();
        ScopedRecorder recorder;
        // The dialog is scripted before the click that opens it, because that click blocks until
        // the dialog closes.
        whileModal([](QWidget *dialog) {
            auto *hand = qobject_cast<THandForm *>(dialog);
            QVERIFY(hand);
            QCOMPARE(hand->windowTitle(), QStringLiteral("Handablüftung"));
            QCOMPARE(hand->Label1->text(), QString());
            QCOMPARE(hand->Label2->text(), QStringLiteral("Dauer der Handablüftung"));
            QCOMPARE(hand->Label3->text(), QStringLiteral("Stunden"));
            SavePicture(hand, QStringLiteral("handablueftung.png"));
            hand->checkBoxes[0]->setChecked(true);
            hand->Edit1->setText(QStringLiteral("1:30"));
            hand->BitBtn1->click();
        });
        m_form->BitBtn1->click();
        // Confirming writes three bytes in a fixed order after HandFlags: +1 gets 1 for the first
        // box alone, +2 gets 2, and +3 gets the 30 minutes.
        QCOMPARE(recorder->writes(), (QList<Access>{{'b', HandFlags + 1, 1}, {'b', HandFlags + 2, 2},
                                                    {'b', HandFlags + 3, 30}}));
        // Opened a second time, the dialog reads the bytes back and shows the remaining time and
        // the box that was chosen.
        whileModal([](QWidget *dialog) {
            auto *hand = qobject_cast<THandForm *>(dialog);
            QCOMPARE(hand->Label1->text(), QStringLiteral("Handablüftung ist noch für 1 Stunden, 30 Minuten aktiviert"));
            QVERIFY(hand->checkBoxes[0]->isChecked());
            QVERIFY(!hand->checkBoxes[1]->isChecked());
            // Resetting writes all three bytes back to 0.
            hand->BitBtn2->click(); // "Zurücksetzen"
        });
        m_form->BitBtn1->click();
        QCOMPARE(ControllerImage->byte(HandFlags + 1), quint8(0));
        QCOMPARE(ControllerImage->byte(HandFlags + 2), quint8(0));
        QCOMPARE(ControllerImage->byte(HandFlags + 3), quint8(0));
    }

    void manualVentilationMessages_data()
    {
        // A nonzero switch byte, here 1 or 32, puts its message into Label1 and disables OK and
        // Reset. The typed input is then never checked.
        QTest::addColumn<int>("switched"); // byte +0 of the block
        QTest::addColumn<bool>("north");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        // The first three rows fail a check on OK and show a message box. Rows with an empty
        // message expect no box at all.
        QTest::newRow("nothing chosen") << 0 << false << "1" << "" << "Es sind keine Lüftungen ausgewählt !";
        QTest::newRow("no time") << 0 << true << "bald" << "" << "Ungültige Eingabe";
        QTest::newRow("no duration") << 0 << true << "0" << ""
                                     << "Die Dauer der Handablüftung darf nicht 0 sein !";
        QTest::newRow("by the switch") << 1 << true << "1" << "Handablüftung ist bereits über den Schalter ausgelöst !"
                                       << "";
        QTest::newRow("screen by the switch")
                << 32 << true << "1" << "Energieschirm ist bereits über den Handschalter geschlossen !" << "";
    }
    void manualVentilationMessages()
    {
        QFETCH(int, switched);
        QFETCH(bool, north);
        QFETCH(QString, typed);
        QFETCH(QString, state);
        QFETCH(QString, message);
        ControllerImage->setByte(HandFlags, quint8(switched));
        ScriptedMessages boxes;
        // A box is only expected when the row has a message. ScriptedMessages then reports any
        // other box as unexpected.
        if (!message.isEmpty())
            boxes.expect(MessageAnswer::Ok, message);
        open();
        ScopedRecorder recorder;
        whileModal([&](QWidget *dialog) {
            auto *hand = qobject_cast<THandForm *>(dialog);
            QCOMPARE(hand->Label1->text(), state);
            QCOMPARE(hand->BitBtn1->isEnabled(), state.isEmpty());
            QCOMPARE(hand->BitBtn2->isEnabled(), state.isEmpty());
            hand->checkBoxes[0]->setChecked(north);
            hand->Edit1->setText(typed);
            // OK is only pressed where it is enabled. In every row the dialog must still be open
            // afterwards, and it is left with Cancel.
            if (hand->BitBtn1->isEnabled())
                hand->BitBtn1->click();
            QVERIFY(hand->isVisible()); // the dialog stays open
            hand->BitBtn4->click();     // "Abbrechen"
        });
        m_form->BitBtn1->click();
        QCOMPARE(boxes.pending(), 0);
        QVERIFY(!boxes.unexpectedBoxShown());
        // No row reaches the controller: neither a failed check nor a switch-blocked dialog writes
        // anything.
        QVERIFY(recorder->writes().isEmpty());
    }

    // More houses than the window handles: four tabs, the fifth and sixth
    // house are left out.
    void moreHousesThanTheWindowHandles()
    {
        ControllerConfig.HouseCount = 6;
        open();
        // With six houses configured, the window still builds only four tabs and four units.
        QCOMPARE(m_form->tabControl()->count(), 4);
        QCOMPARE(m_form->unitCount(), 4);
        m_form->ModusClick(1);
        // The fourth tab loads house 4's block, which shows the demo's 40 in Edit18.
        m_form->selectUnit(3);
        QVERIFY(m_form->isLoaded(3));
        QCOMPARE(text("Edit18"), QStringLiteral("40"));
    }

    void creationIsLogged()
    {
        open();
        // The form, its two group boxes and the mode radio buttons carry these names and captions
        // right after creation.
        QCOMPARE(m_form->objectName(), QStringLiteral("SturmForm"));
        QCOMPARE(m_form->group(QStringLiteral("GroupBox1"))->title(), QStringLiteral("Windgeschwindigkeiten"));
        QCOMPARE(vents()->title(), QStringLiteral("Klappenstellungen"));
        QCOMPARE(m_form->RadioButton1->text(), QStringLiteral("Normal"));
        QCOMPARE(m_form->RadioButton2->text(), QStringLiteral("Erweitert"));
        QCOMPARE(m_form->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->title(), QStringLiteral("Modus"));
    }
    void commandsAreLogged()
    {
        LoggedLines log;
        // The log only holds lines written after it started, so it is started before the form is
        // created.
        QVERIFY(log.started());
        open();
        QCOMPARE(m_form->Uebertragen1Click(), SettingsPage::TransferResult::Done);
        // Exactly three lines appear, in order: creation, the first load, and the transfer.
        QCOMPARE(log.lines(), (QStringList{"Formular \"Sturmablüftung erweitert\" erzeugen",
                                     "Daten Sturmablüftung laden", "Daten Sturmablüftung übertragen"}));
    }
};

QTEST_MAIN(TestSturmForm)
#include "tst_sturmform.moc"
