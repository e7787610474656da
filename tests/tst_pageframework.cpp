// The page framework's pieces on their own: page copies whose keys cannot
// collide, the places a unit's variables live at, and the form builder that
// refuses names it does not know.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "pages/FieldBinding.h"
#include "pages/FieldRules.h"
#include "pages/FieldTable.h"
#include "pages/PageForm.h"
#include "pages/Records.h"
#include "pages/DayCurve.h"
#include "pages/VarTable.h"
#include "support/DemoController.h"
#include "support/RecordingBackend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using namespace vars;
using namespace fields;

// Each row pairs a variable of a unit record with the control that shows it, plus a trailing
// number. Edit2 carries the zero word "=Tag" with its button Button2, and Edit48 starts a row that
// Edit49 then joins. The last row has an empty spec and -1, so it makes no control, and fields()
// later counts six, not seven.
const PageRow FormRows[] = {
    {Byte(63), Combo("ComboBox1", u"Programm", [] { return QStringList{"aus", "ein"}; }), 0},
    {Tenths(64), Real("Edit1", 0, 50, u"Tag °C"), 0},
    {Tenths(65), Real("Edit2", 0, 50, u"Nacht °C").zero(u"=Tag", "Button2"), 0},
    {QuarterHours(271), Time("Edit48", UpTo2345, u"Licht von").startsRow(), 0},
    {QuarterHours(272), Time("Edit49", UpTo2400, u"bis"), 0},
    {Flag(84, 85), Check("CheckBox1", u"Abwärme"), 0},
    {Marked(Tenths(43), Status), {}, -1},
};

// Sets only unit and index. Every other member keeps its default, so a rule that reads text or
// zeroWord sees those defaults.
RuleInput input(int unit, int index)
{
    RuleInput in;
    in.unit = unit;
    in.index = index;
    return in;
}

} // namespace

// Qt Test runs each private slot as one test; a slot whose name ends in _data supplies the rows
// that the slot of the same name then fetches with QFETCH, once per row.
class TestPageFramework : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, preparing the link and then starting the demo controller;
    // cleanupTestCase stops the controller after the last test.
    void initTestCase()
    {
        PrepareQuickLink();
        StartDemoController();
    }
    void cleanupTestCase() { StopDemoController(); }

    // A transfer that fails puts every program-wide copy back as it was when
    // it began, whatever was read into them on the way; one whose line held
    // keeps what it read. A place read as 0 where none was counts as unchanged.
    void failedTransferPutsCopiesBack()
    {
        // Starts every copy from zero, so values left by earlier tests cannot sway the snapshot
        // taken below.
        ResetRecords();
        HouseRecord(1).at(64) = 18.0;
        auto readSomething = [] {
            HouseRecord(1).at(64) = 5.0;
            HouseRecord(2).at(64) = 0.0;
            PlantRecord().at(418) = 39.0;
            BoilerCurves(1).setValue(0, 3, 7.0);
        };
        // The snapshot is taken before the transfer begins. readSomething then changes a house,
        // the plant record and a boiler curve, which is why unchanged() is false before
        // EndTransfer.
        const RecordsSnapshot before = SaveRecords();
        BeginTransfer(ControllerAddress, 0, QString());
        readSomething();
        QVERIFY(!before.unchanged());
        // With LinkError set to NoAnswer, EndTransfer treats this transfer as failed and restores
        // every copy to the snapshot.
        LinkError = NoAnswer;
        EndTransfer();
        QVERIFY(before.unchanged());
        QCOMPARE(HouseRecord(1).at(64), 18.0);
        // The plant value at 418 and the curve point (0, 3) were 0 when the snapshot was taken, so
        // restoring brings them back to 0, not 39 and 7.
        QCOMPARE(PlantRecord().at(418), 0.0);
        QCOMPARE(BoilerCurves(1).value(0, 3), 0.0);

        // The same reads again, but here the test expects EndTransfer to keep them, so house 1
        // ends at 5 instead of 18.
        BeginTransfer(ControllerAddress, 0, QString());
        readSomething();
        EndTransfer();
        QCOMPARE(HouseRecord(1).at(64), 5.0);
        QCOMPARE(PlantRecord().at(418), 39.0);
        QCOMPARE(BoilerCurves(1).value(0, 3), 7.0);
        // Clears the copies again so later tests do not see 5, 39 or 7.
        ResetRecords();
    }

    // Runs of a time program (entry 116, 14 days and nights) must not land on
    // the areas (entry 119), and every run has a place of its own.
    void pageCopiesKeepEveryKeyApart()
    {
        // A record is keyed by entry and offset. Entry 116 at offset 13 and entry 119 at offset 1
        // must stay distinct, and entry 119 without an offset must stay distinct from both.
        UnitRecord record;
        record.at(116, 13) = 1.0;
        record.at(119, 1) = 2.0;
        record.at(119) = 1000;
        QCOMPARE(record.at(116, 13), 1.0);
        QCOMPARE(record.at(119, 1), 2.0);
        QCOMPARE(record.at(119), 1000.0);
        // Entry 54 takes offsets 0 to 287. Writing all 288 of them must leave entry 55 at 0, so a
        // long run never spills onto the next entry's key.
        for (int slot = 0; slot < 288; ++slot)
            record.at(54, slot) = slot;
        QCOMPARE(record.at(54, 287), 287.0);
        QCOMPARE(record.at(55), 0.0);
        // std::as_const routes the call to the const at(), so this checks a pure read of a key
        // that was never set.
        QCOMPARE(std::as_const(record).at(300, 5), 0.0); // never written: 0
    }

    void impossibleKeysFailLoudly_data()
    {
        // Each row names a key that has no place: entry 511, entry -1, a negative offset, and an
        // offset one past MaxPlus.
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("plus");
        QTest::newRow("entry past the table") << 511 << 0;
        QTest::newRow("negative entry") << -1 << 0;
        QTest::newRow("negative offset") << 64 << -1;
        QTest::newRow("offset past every run") << 64 << MaxPlus + 1;
    }
    void impossibleKeysFailLoudly()
    {
        QFETCH(int, entry);
        QFETCH(int, plus);
        UnitRecord record;
        // Both the record's at() and the HouseRecord lookup must throw std::out_of_range rather
        // than hand back a default. House numbers 5 and -1 are rejected.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, record.at(entry, plus));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, HouseRecord(5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, HouseRecord(-1));
    }

    // Packed times of day (sunrise, sunset, the time of a wind maximum) are
    // held as the second of the day; bytes that form no time give -1.
    void packedTimes_data()
    {
        // As the row names show, raw holds the hour, minute and second in bytes 2, 1 and 0. For
        // example, 0x04, 0x35 and 0x14 are 4, 53 and 20, giving 4*3600 + 53*60 + 20 = 17600.
        QTest::addColumn<quint32>("raw");
        QTest::addColumn<double>("second");
        QTest::addColumn<quint32>("written");
        QTest::newRow("sunrise 04:53:20") << 0x00043514u << 17600.0 << 0x00043514u;
        QTest::newRow("midnight") << 0u << 0.0 << 0u;
        // 0x17, 0x3B and 0x3B are 23, 59 and 59: 82800 + 3540 + 59 = 86399.
        QTest::newRow("last second") << 0x00173B3Bu << 86399.0 << 0x00173B3Bu;
        // Byte 3 is dropped on decode and written back as 0. So 0x05043514 decodes to 17600 but
        // re-encodes as 0x00043514.
        QTest::newRow("byte 3 is ignored") << 0x05043514u << 17600.0 << 0x00043514u;
        // An hour of 25 (0x19) or a minute of 60 (0x3C) decodes to -1, and encoding -1 yields 0.
        QTest::newRow("hour 25") << 0x00190000u << -1.0 << 0u;
        QTest::newRow("minute 60") << 0x00013C00u << -1.0 << 0u;
    }
    void packedTimes()
    {
        QFETCH(quint32, raw);
        QFETCH(double, second);
        QFETCH(quint32, written);
        // Each row is checked in both directions on entry 29: decoding raw, then encoding the
        // decoded second.
        const VarRow row = PackedTime(29);
        QCOMPARE(DecodeValue(row, raw), second);
        QCOMPARE(EncodeValue(row, second), written);
    }

    void weatherStatusIsTheControllerWideSlot()
    {
        ResetRecords();
        // ResetRecords just before this line left entry 43 at 0, so reading 32 proves the two
        // names share the record.
        ControllerWideRecord().at(43) = 32.0;
        QCOMPARE(WeatherStatus().at(43), 32.0);
        // WeatherStatus, ControllerWideRecord and HouseRecord(0) return the same object, so a
        // write through one is seen through the others.
        QCOMPARE(&WeatherStatus(), &HouseRecord(0));
        QCOMPARE(&ControllerWideRecord(), &HouseRecord(0));
        WeatherCurves().setValue(1, 129, 77650);
        ResetRecords();
        // ResetRecords clears both the controller-wide record and the weather curves' values, but
        // the curves keep their two series.
        QCOMPARE(WeatherStatus().at(43), 0.0);
        QCOMPARE(WeatherCurves().value(1, 129), 0.0);
        QCOMPARE(WeatherCurves().seriesCount(), 2);
    }

    // Where a row lives: a house block, a valve's record in its bank, an
    // element of a boiler array, or its own global address.
    void places_data()
    {
        // The columns describe a VarRow (entry, width, global mark, offset) and a Place (kind and
        // unit), followed by the address RowAddress must return for them.
        QTest::addColumn<int>("entry");
        QTest::addColumn<char>("width");
        QTest::addColumn<bool>("global");
        QTest::addColumn<int>("plus");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("address");
        // Expected addresses are written as sums so their parts stay visible. The controller-wide
        // block, unit 0, gives 0 for entry 43.
        QTest::newRow("house 2, heating day") << 64 << 'W' << false << 0 << int(Place::Block) << 2 << 2048 + 31;
        QTest::newRow("controller-wide block") << 43 << 'W' << false << 0 << int(Place::Block) << 0 << 0;
        // A time-program run's offset adds straight to the address: offset 13 gives 59 + 13.
        QTest::newRow("time program, Sunday night") << 116 << 'B' << false << 13 << int(Place::Block) << 0 << 59 + 13;
        // A row marked Global gets the same address whatever unit its place names: unit 3 still
        // gives 105.
        QTest::newRow("global ignores the place") << 115 << 'B' << true << 0 << int(Place::Block) << 3 << 105;
        QTest::newRow("valve 3") << 332 << 'B' << false << 0 << int(Place::Bank) << 3 << 3 * 1024 + 891;
        // Valve 33 is expected at 1024 + 7 + 891, not 33 * 1024 + 891, so a bank unit does not
        // simply multiply the record step.
        QTest::newRow("valve 33, second record") << 332 << 'B' << false << 0 << int(Place::Bank) << 33 << 1024 + 7 + 891;
        // Array places step by element width. The byte array at 398 adds 1 for boiler 2, and the
        // word array at 396 adds 2.
        QTest::newRow("boiler 2, byte array") << 398 << 'B' << false << 0 << int(Place::Array) << 2 << 34524 + 1;
        QTest::newRow("boiler 2, word array") << 396 << 'W' << false << 0 << int(Place::Array) << 2 << 34508 + 2;
        QTest::newRow("boiler 1, byte array") << 399 << 'B' << false << 0 << int(Place::Array) << 1 << 34528;
    }
    void places()
    {
        QFETCH(int, entry);
        QFETCH(char, width);
        QFETCH(bool, global);
        QFETCH(int, plus);
        QFETCH(int, kind);
        QFETCH(int, unit);
        QFETCH(int, address);
        // marks holds Global only when the row's global column is set, and 0 otherwise.
        VarRow row{.entry = entry, .width = width, .marks = global ? unsigned(Global) : 0u, .plus = plus};
        // The kind column picks the Place factory. Every bank row here is built with 337 as the
        // second argument of Place::bank.
        Place place = kind == Place::Bank ? Place::bank(unit, 337) : kind == Place::Array ? Place::array(unit) : Place(unit);
        QCOMPARE(RowAddress(row, place), address);
    }

    void absentEntriesStayAbsent()
    {
        // VarAddressTable is shared by every test, so entry 157 is saved here and put back at the
        // end.
        const quint16 saved = VarAddressTable[157];
        // With 157 marked AbsentEntry, RowAddress must answer AbsentAddress instead of computing
        // an address.
        VarAddressTable[157] = AbsentEntry;
        QCOMPARE(RowAddress(Byte(157), Place(1)), int(AbsentAddress));
        // A bank place built with 511 finds no record size, so even entry 332, which has an
        // address, gives AbsentAddress.
        QCOMPARE(RowAddress(Byte(332), Place::bank(1, 510 + 1)), int(AbsentAddress)); // no record size
        VarAddressTable[157] = saved;
    }

    // The builder makes every control of the rows with its name, label and
    // zero-word button, pairs a "von" with its "bis" on one row, and refuses
    // names it does not have.
    void formBuilderMakesAndFindsTheFields()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        PageForm form(&page);
        QGroupBox *box = form.addGroup(layout, "GroupBox2", QStringLiteral("Heizung"));
        form.addFields(box, FormRows, 0);

        QCOMPARE(form.group(QStringLiteral("GroupBox2")), box);
        QCOMPARE(form.combo(QStringLiteral("ComboBox1"))->count(), 2);
        QCOMPARE(form.edit(QStringLiteral("Edit1"))->accessibleName(), QStringLiteral("Tag °C"));
        // The label of Edit1 is named Label1, following the field's number, and shows the row's
        // text.
        QCOMPARE(form.label(QStringLiteral("Edit1"))->objectName(), QStringLiteral("Label1"));
        QCOMPARE(form.label(QStringLiteral("Edit1"))->text(), QStringLiteral("Tag °C"));
        QCOMPARE(form.companion(QStringLiteral("Edit2"))->text(), QStringLiteral("=Tag"));
        // The zero-word button can also be looked up under its own name, Button2; both lookups
        // return the same widget.
        QCOMPARE(form.button(QStringLiteral("Button2")), form.companion(QStringLiteral("Edit2")));
        QVERIFY(!form.companion(QStringLiteral("Edit1")));
        QCOMPARE(form.check(QStringLiteral("CheckBox1"))->text(), QStringLiteral("Abwärme"));
        // Six fields, because the status row at the end of FormRows makes no control.
        QCOMPARE(form.fields().size(), size_t(6));

        // The zero-word button puts its word into the field.
        form.companion(QStringLiteral("Edit2"))->click();
        // Clicking the companion wrote its zero word, "=Tag", into Edit2.
        QCOMPARE(form.edit(QStringLiteral("Edit2"))->text(), QStringLiteral("=Tag"));

        // "von" starts a row; its "bis" stands beside it.
        auto *grid = static_cast<QGridLayout *>(box->layout());
        // getItemPosition reports the widget's cell in the group's grid; only the row and column
        // are kept.
        auto rowOf = [grid](QWidget *w) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
            return std::pair{row, column};
        };
        const auto from = rowOf(form.field(QStringLiteral("Edit48")));
        const auto to = rowOf(form.field(QStringLiteral("Edit49")));
        // Edit49 shares Edit48's row, and Edit48 sits in column 1.
        QCOMPARE(from.first, to.first);
        QCOMPARE(from.second, 1);
        // The screen reader hears which stretch the "bis" ends.
        QCOMPARE(form.field(QStringLiteral("Edit49"))->accessibleName(), QStringLiteral("Licht bis"));
        // startsRow placed Edit48 on a row below Edit2's.
        QVERIFY(from.first > rowOf(form.field(QStringLiteral("Edit2"))).first);

        // Each lookup throws std::out_of_range for a name never made, and also for a name of
        // another control kind: ComboBox1 exists but is not an edit.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.field(QStringLiteral("Edit99")));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.edit(QStringLiteral("ComboBox1")));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.button(QStringLiteral("Button9")));
        // resolve throws if any one name is unknown, even though Edit1 exists.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.resolve({"Edit1", "Edit11"}));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.group(QStringLiteral("GroupBox9")));
        // Adding a row whose control already exists throws std::logic_error instead of making a
        // second Edit1.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.addField(box, FormRows[1])); // made twice
    }

    // A rule's names are resolved when the window builds its rules: a
    // misspelt field or controlling field throws there.
    void rulesRefuseUnknownNames_data()
    {
        // Each row selects one entry of misspelt, tested alone through subspan(rule, 1): a wrong
        // field, one wrong name among two, and a wrong controlling field.
        QTest::addColumn<int>("rule");
        QTest::newRow("field") << 0;
        QTest::newRow("one of several fields") << 1;
        QTest::newRow("controlling field") << 2;
    }
    void rulesRefuseUnknownNames()
    {
        QFETCH(int, rule);
        static const FieldRule misspelt[] = {
            {{"Edit11"}, [](const RuleInput &) { return true; }},
            {{"Edit1", "Edti2"}, [](const RuleInput &) { return true; }},
            {{"Edit1"}, [](const RuleInput &) { return true; }, "ComboBox11"},
        };
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        PageForm form(&page);
        form.addFields(form.addGroup(layout, "GroupBox2", QStringLiteral("Heizung")), FormRows, 0);
        // The throw comes from the FieldRules constructor, so a misspelt name fails when the rules
        // are built, before any rule is applied.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, FieldRules(form, std::span(misspelt).subspan(rule, 1)));
    }

    // A field is on when every rule naming it allows it, a field no rule
    // names always; a controlling field's rules see its state.
    void rulesDecideByUnitAndController()
    {
        // The first rule allows Edit1 and Edit2 when ComboBox1's index is at least 1. The second
        // allows Edit17 when Edit2 reports index 1 and its text differs from its zero word. The
        // third, with no controller, allows Edit2 and CheckBox1 only for unit 3.
        static const FieldRule rules[] = {
            {{"Edit1", "Edit2"}, [](const RuleInput &in) { return in.index >= 1; }, "ComboBox1"},
            {{"Edit17"}, [](const RuleInput &in) { return in.index == 1 && in.text != in.zeroWord; }, "Edit2"},
            {{"Edit2", "CheckBox1"}, [](const RuleInput &in) { return in.unit == 3; }},
        };
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        PageForm form(&page);
        QGroupBox *box = form.addGroup(layout, "GroupBox2", QStringLiteral("Heizung"));
        form.addFields(box, FormRows, 0);
        // Edit17 is added beside FormRows so that the second rule has a field to resolve.
        const PageRow floor{Tenths(66), Real("Edit17", 0, 50, u"Boden °C"), 0};
        form.addField(box, floor);
        const FieldRules set(form, rules);
        QWidget *edit1 = form.field(QStringLiteral("Edit1"));
        QWidget *edit2 = form.field(QStringLiteral("Edit2"));
        QWidget *edit17 = form.field(QStringLiteral("Edit17"));
        QWidget *check = form.field(QStringLiteral("CheckBox1"));
        // fields() lists each named field once, in the order it first appears in the table.
        // controllers() does the same for ComboBox1 and Edit2.
        QCOMPARE(set.fields(), (std::vector<QWidget *>{edit1, edit2, edit17, check}));
        QCOMPARE(set.controllers(), (std::vector<QWidget *>{form.field(QStringLiteral("ComboBox1")), edit2}));

        QComboBox *program = form.combo(QStringLiteral("ComboBox1"));
        program->setCurrentIndex(1);
        const RuleInput on = FieldRules::StateOf(form, program, 3);
        QCOMPARE(on.index, 1);
        QCOMPARE(on.text, QStringLiteral("ein"));
        // Edit2 passes both rules that name it: the first (index 1) and the third (unit 3).
        QVERIFY(set.allows(edit1, on));
        QVERIFY(set.allows(edit2, on));
        QVERIFY(!set.allows(edit2, input(2, 1)));   // the unit's rule forbids it
        QVERIFY(!set.allows(edit1, input(3, 0)));   // the program's rule forbids it
        QVERIFY(set.allows(form.field(QStringLiteral("Edit48")), 0)); // no rule names it

        // An edit field as controller: enabled, its text, its zero word.
        form.edit(QStringLiteral("Edit2"))->setText(QStringLiteral("=Tag"));
        // Edit2's text equals its zero word "=Tag", so the second rule fails. After the text
        // becomes "18,0", the same rule passes.
        const RuleInput zero = FieldRules::StateOf(form, edit2, 3);
        QCOMPARE(zero.index, 1);
        QCOMPARE(zero.zeroWord, QStringLiteral("=Tag"));
        QVERIFY(!set.allows(edit17, zero));
        form.edit(QStringLiteral("Edit2"))->setText(QStringLiteral("18,0"));
        QVERIFY(set.allows(edit17, FieldRules::StateOf(form, edit2, 3)));

        // Applying one controller's rules touches only its fields, in table order.
        std::vector<std::pair<QWidget *, bool>> applied;
        // apply runs only ComboBox1's rule. With index 0, both of its fields get false, and the
        // unit-3 rule is not consulted.
        set.apply(program, input(3, 0), [&](QWidget *w, bool v) { applied.emplace_back(w, v); });
        QCOMPARE(applied, (std::vector<std::pair<QWidget *, bool>>{{edit1, false}, {edit2, false}}));
    }

    // Two fields under one label, a heading over the field column, and a
    // control of the window's own in a row at the end.
    void pairsHeadingsAndControls()
    {
        // Each odd offset of entry 116 is marked beside(), so a night field shares the row of the
        // day field before it.
        static const PageRow pairRows[] = {
            {Plus(QuarterHours(116), 0), Time("Edit1", 1439, u"Montag"), 0},
            {Plus(QuarterHours(116), 1), Time("Edit2", 1440, u"Montag Nacht").beside(), 0},
            {Plus(QuarterHours(116), 2), Time("Edit3", 1439, u"Dienstag"), 0},
            {Plus(QuarterHours(116), 3), Time("Edit4", 1440, u"Dienstag Nacht").beside(), 0},
        };
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        PageForm form(&page);
        // addGroup is given 1 and 90 here, and the grid's first column then has a minimum width of
        // 90.
        QGroupBox *box = form.addGroup(layout, "GroupBox1", QStringLiteral("Zeitprogramm 1"), 1, 90);
        // The heading takes row 0, so the first field row is 1.
        QLabel *heading = form.addHeading(box, "Header1", QStringLiteral("Tag         Nacht"));
        form.addFields(box, pairRows, 0);
        auto *list = new QListWidget;
        list->setObjectName(QStringLiteral("ListBox1"));
        // addControl puts a control made outside the table into the next free row, parents it to
        // the group box, and uses the text as its accessible name.
        form.addControl(box, list, QStringLiteral("Verwendet in"));

        auto *grid = static_cast<QGridLayout *>(box->layout());
        auto cellOf = [grid](QWidget *w) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
            return std::pair{row, column};
        };
        QCOMPARE(grid->columnMinimumWidth(0), 90); // weekdays need no more
        QCOMPARE(cellOf(heading), (std::pair{0, 1}));
        QCOMPARE(cellOf(form.field(QStringLiteral("Edit1"))), (std::pair{1, 1}));
        // A beside field takes column 2.
        QCOMPARE(cellOf(form.field(QStringLiteral("Edit2"))), (std::pair{1, 2})); // where a zero-word button would stand
        QCOMPARE(cellOf(form.field(QStringLiteral("Edit4"))), (std::pair{2, 2}));
        QCOMPARE(cellOf(list), (std::pair{3, 1}));
        QCOMPARE(form.label(QStringLiteral("Edit3"))->text(), QStringLiteral("Dienstag"));
        // A beside field gets no label of its own, so its full text is carried by its accessible
        // name instead.
        QVERIFY(!form.label(QStringLiteral("Edit4")));
        QCOMPARE(form.edit(QStringLiteral("Edit4"))->accessibleName(), QStringLiteral("Dienstag Nacht"));
        QCOMPARE(list->parentWidget(), box);
        QCOMPARE(list->accessibleName(), QStringLiteral("Verwendet in"));
        // Four fields, because neither the heading nor the list is counted.
        QCOMPARE(form.fields().size(), size_t(4));

        // A pair needs a field before it with room beside it.
        QGroupBox *other = form.addGroup(layout, "GroupBox2", QStringLiteral("Leer"), 1);
        const PageRow lonely = {Plus(QuarterHours(117), 1), Time("Edit16", 1440, u"Nacht").beside(), 0};
        // The group is empty, so there is no field for the beside row to stand next to, and
        // addField throws.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.addField(other, lonely));
        // Edit9's zero-word button fills the cell beside it, so the lonely row still finds no
        // room.
        form.addField(other, {Tenths(65), Real("Edit9", 0, 50, u"Nacht °C").zero(u"=Tag", "Button9"), 0});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.addField(other, lonely));
    }

    // On a read-back the page copy takes the value as the controller will
    // store it, unless the field keeps what was typed.
    void readBackStoredOrAsTyped_data()
    {
        QTest::addColumn<bool>("keepsTyped");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("held");
        // The edit holds "6:10". QuarterHours holds minutes: stored, the value falls to 06:00,
        // which is 360; kept as typed, it is 370.
        QTest::newRow("stored") << false << "06:00" << 360.0;
        QTest::newRow("as typed") << true << "06:10" << 370.0;
    }
    void readBackStoredOrAsTyped()
    {
        QFETCH(bool, keepsTyped);
        QFETCH(QString, shown);
        QFETCH(double, held);
        FieldSpec spec = Time("Edit1", 1439, u"Montag");
        if (keepsTyped)
            spec = spec.showsTyped();
        const PageRow row = {QuarterHours(116), spec, 0};
        QLineEdit field;
        field.setText(QStringLiteral("6:10"));
        UnitRecord record;
        // EditMode, ItemPresent and InputError are globals that BindField reads and sets. The mode
        // is EditReadBack only for the call and is set back to EditIdle right after.
        EditMode = EditReadBack;
        ItemPresent = true;
        InputError = false;
        BindField(row, record, &field, nullptr);
        EditMode = EditIdle;
        QVERIFY(!InputError);
        QCOMPARE(field.text(), shown);
        QCOMPARE(record[row.var], held);
        // Both held values encode to 24 quarter hours: 360 is 24 * 15, and 370 lies inside that
        // same quarter.
        QCOMPARE(EncodeValue(row.var, record[row.var]), 24u);
    }

    // A variable the controller keeps with a bias: the outside limit's
    // byte holds °C + 30.
    void biasedValues_data()
    {
        QTest::addColumn<double>("held");
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("stored");
        // raw is held + 30 in every row; for example, 5 °C gives 35.
        QTest::newRow("-30 °C") << -30.0 << 0 << -30.0;
        QTest::newRow("5 °C") << 5.0 << 35 << 5.0;
        // -2.5 + 30 = 27.5, which rounds to the even 28. Decoding 28 gives -2.0, and StoredValue
        // returns that.
        QTest::newRow("-2,5 rounds to even") << -2.5 << 28 << -2.0;
        QTest::newRow("30 °C") << 30.0 << 60 << 30.0;
    }
    void biasedValues()
    {
        QFETCH(double, held);
        QFETCH(int, raw);
        QFETCH(double, stored);
        const VarRow row = Biased(ByteReal(399), 30);
        QCOMPARE(int(EncodeValue(row, held)), raw);
        // Decoding subtracts the bias again. Only the -2.5 row comes back changed, because of its
        // rounding.
        QCOMPARE(DecodeValue(row, quint32(raw)), held == -2.5 ? -2.0 : held);
        QCOMPARE(StoredValue(row, held), stored);
        // Biased wraps the row; a plain ByteReal(399) passes the raw byte through unchanged.
        QCOMPARE(DecodeValue(ByteReal(399), 35), 35.0); // no bias, no change
    }

    // The bits of one flag byte that several rows show are one read.
    void flagByteIsReadOnce()
    {
        // One byte row at 417 and three flag rows that all share byte 418.
        const VarRow rows[] = {Marked(Byte(417), Global), Marked(Flag(418, 419), Global),
                               Marked(Flag(418, 420), Global), Marked(Flag(418, 421), Global)};
        ControllerImage->setByte(VarAddress(418), 0b101);
        UnitRecord record;
        // Two reads, not four: one for 417 and one for the shared byte 418.
        QCOMPARE(CountReads(rows, Place(), record), 2);
        ScopedRecorder recorder;
        ReadRows(rows, Place(), record);
        QCOMPARE(recorder->accesses().size(), 2);
        QCOMPARE(recorder->accesses().last().address, VarAddress(418));
        // The record holds the whole byte as read, 0b101 = 5.
        QCOMPARE(record.at(418), 5.0);
        // Written back once, read-modify-write.
        recorder->clear();
        record.at(418) = 0b010;
        // The image byte now has its upper four bits set. WriteRows takes the flag bits from the
        // record and keeps the other bits, giving 0b11110010.
        ControllerImage->setByte(VarAddress(418), 0b11110000);
        WriteRows(rows, Place(), record);
        QCOMPARE(ControllerImage->byte(VarAddress(418)), quint8(0b11110010));
        // Two writes, one per distinct byte, as with the reads.
        QCOMPARE(recorder->writes().size(), 2);
    }

    // A labelled combo box, a free text field, a row of the window's own,
    // and fields laid out in an order of their own.
    void formBuilderExtras()
    {
        // ComboBox1 is labelled(), so its label stands in the grid beside it.
        const PageRow rows[] = {
            {Byte(381), Combo("ComboBox1", u"Umwälzpumpe", [] { return QStringList{"aus", "ein"}; }).labelled(), 0},
            {ByteReal(380), Real("Edit1", 0, 100, u"Vorlauf Reserve °C"), 0},
            {Word(383), Int("Edit2", 1, 999, u"Mischer Laufzeit Sek"), 0},
        };
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        PageForm form(&page);
        QGroupBox *box = form.addGroup(layout, "GroupBox1", QStringLiteral("Ringleitungen"));
        auto *grid = static_cast<QGridLayout *>(box->layout());
        auto placeOf = [grid](QWidget *w) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
            return std::pair{row, column};
        };

        // addTextField makes a free edit with no table row; its label and accessible name both
        // take the given text.
        QLineEdit *name = form.addTextField(box, "Edit4", QStringLiteral("Eigene Bezeichnung"));
        QCOMPARE(form.edit(QStringLiteral("Edit4")), name);
        QCOMPARE(form.label(QStringLiteral("Edit4"))->text(), QStringLiteral("Eigene Bezeichnung"));
        QCOMPARE(name->accessibleName(), QStringLiteral("Eigene Bezeichnung"));
        // A second Edit4 throws std::logic_error, just as a repeated table row does.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.addTextField(box, "Edit4", QStringLiteral("x")));

        // takeRow reserves the group's next free row for the window's own use and returns it in
        // .second. The text field took row 0, so 1 comes back.
        const int own = form.takeRow(box).second;
        QCOMPARE(own, 1); // the text field's row is taken
        // Given a name list, addFields adds only the named rows, in the list's order. Edit2 lands
        // on row 2 because row 1 is taken.
        form.addFields(box, rows, {"Edit2", "ComboBox1"});
        QCOMPARE(placeOf(form.field(QStringLiteral("Edit2"))), std::pair(2, 1));
        QLabel *label = form.label(QStringLiteral("ComboBox1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Umwälzpumpe"));
        // A labelled combo's label is named "Label" followed by the combo's name, and it has the
        // combo as its buddy.
        QCOMPARE(label->objectName(), QStringLiteral("LabelComboBox1"));
        QCOMPARE(label->buddy(), form.field(QStringLiteral("ComboBox1")));
        // The combo and its label stand on Edit2's row, at columns 5 and 4.
        QCOMPARE(placeOf(form.field(QStringLiteral("ComboBox1"))), std::pair(2, 5));
        QCOMPARE(placeOf(label), std::pair(2, 4));
        // A name missing from rows throws std::out_of_range. Edit1 was never listed, so it was
        // never made.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.addFields(box, rows, {"Edit9"}));
        QVERIFY(!form.has(QStringLiteral("Edit1")));
    }

    void plantRecordsHaveTheirPlaces()
    {
        // BoilerRecord accepts 1 to 4: 0 and 5 throw. Rings, buffers and BoilerCurves reject 5 or
        // 0 in the same way.
        BoilerRecord(4).at(398) = 7;
        QCOMPARE(BoilerRecord(4).at(398), 7.0);
        QCOMPARE(BoilerRecord(1).at(398), 0.0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, BoilerRecord(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, BoilerRecord(5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, RingRecord(5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, BufferRecord(5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, BoilerCurves(0));
        PlantRecord().at(418) = 3;
        // ResetRecords clears the plant and boiler records. The curve sets keep their series
        // counts, 12 for the buffer and 2 per boiler.
        ResetRecords();
        QCOMPARE(PlantRecord().at(418), 0.0);
        QCOMPARE(BoilerRecord(4).at(398), 0.0);
        QCOMPARE(BufferCurves().seriesCount(), 12);
        QCOMPARE(BoilerCurves(2).seriesCount(), 2);
    }

    void printTemplatesAreChecked()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        PageForm form(&page);
        form.addFields(form.addGroup(layout, "GroupBox2", QStringLiteral("Heizung")), FormRows, 0);
        form.edit(QStringLiteral("Edit1"))->setText(QStringLiteral("18,0"));
        form.edit(QStringLiteral("Edit2"))->setText(QStringLiteral("=Tag"));
        form.combo(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
        form.check(QStringLiteral("CheckBox1"))->setChecked(true);
        // Each {Name} or {Name:unit} is replaced by the control's shown value: a combo's current
        // text, or an edit's text followed by a space and the unit.
        QCOMPARE(form.renderTemplate(QStringLiteral("|NProgramm|B{ComboBox1}|NTag|B{Edit1:°C}")),
                 QStringLiteral("|NProgramm|Bein|NTag|B18,0 °C"));
        // Edit2 shows its zero word, which is put in without a unit, and a checked box becomes X.
        QCOMPARE(form.renderTemplate(QStringLiteral("|NNacht|B{Edit2:°C}|NAbwärme|B{CheckBox1}")),
                 QStringLiteral("|NNacht|B=Tag|NAbwärme|BX"));
        // checkTemplate only checks the names and returns normally here; an unknown name such as
        // Edit11 throws std::out_of_range.
        form.checkTemplate(QStringLiteral("|NTag|B{Edit1:°C}"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.checkTemplate(QStringLiteral("|NTag|B{Edit11:°C}")));
    }

    // A field's unit comes from its table row; a line that gives one of its
    // own to such a field is refused.
    void printTemplatesTakeTheTablesUnits()
    {
        // in() gives a field its unit in the table, and the template then adds that unit by
        // itself.
        const PageRow rows[] = {
            {Tenths(64), Real("Edit1", 0, 50, u"Tag").in(u"°C"), 0},
            {Byte(66), Int("Edit3", 0, 240, u"Pause").in(u"Minuten").zero(u"aus", "Button3"), 0},
        };
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        PageForm form(&page);
        QGroupBox *box = form.addGroup(layout, "GroupBox1", QStringLiteral("Heizung"));
        form.addFields(box, rows, 0);
        form.addTextField(box, "Edit4", QStringLiteral("Eigene Bezeichnung"));
        form.edit(QStringLiteral("Edit1"))->setText(QStringLiteral("18,0"));
        form.edit(QStringLiteral("Edit3"))->setText(QStringLiteral("aus"));
        form.edit(QStringLiteral("Edit4"))->setText(QStringLiteral("12"));
        // unit() returns the table's unit, and an empty string for a free text field.
        QCOMPARE(form.unit(QStringLiteral("Edit3")), QStringLiteral("Minuten"));
        QCOMPARE(form.unit(QStringLiteral("Edit4")), QString());
        const QString line = QStringLiteral("|NTag|B{Edit1}|NPause|B{Edit3}|NEigene|B{Edit4:sek}");
        form.checkTemplate(line);
        // Edit1 gets °C from its row, Edit3 shows its zero word "aus" and so gets no unit, and
        // Edit4 takes "sek" from the line itself.
        QCOMPARE(form.renderTemplate(line), QStringLiteral("|NTag|B18,0 °C|NPause|Baus|NEigene|B12 sek"));
        // Naming a unit in the line for a field that has one in the table throws std::logic_error,
        // even when it is the same °C.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.checkTemplate(QStringLiteral("|NTag|B{Edit1:K}")));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.checkTemplate(QStringLiteral("|NTag|B{Edit1:°C}")));
        // unit() throws std::out_of_range for a name the form never made.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, form.unit(QStringLiteral("Edit9")));
    }
};

// QTEST_MAIN creates the application object and runs the slots, initTestCase first and
// cleanupTestCase last. The moc include supplies the meta-object code for a Q_OBJECT class
// declared in this .cpp file.
QTEST_MAIN(TestPageFramework)
#include "tst_pageframework.moc"
