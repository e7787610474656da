/*
 * Builds the storm-ventilation page from one row table that drives layout, binding, reading,
 * printing and the enable rules. A row without a link lives in the controller-wide record. A
 * linked row lives in the house's ventilation block, found through FunctionBlock(Lueftung, house).
 * The mode byte in the wide record switches between the normal and the extended mode. showMode
 * relabels or hides fields and the vent group, BindUnit binds the wide fields and, only in the
 * extended mode, the vent positions, and ModusClick reads typed values back before it changes the
 * byte.
 */
#include "pages/weather/SturmUnit.h"

#include "common/EditUnit.h"
#include "common/widgets/ToolIcons.h"
#include "controller/VarUnit.h"
#include "pages/FieldBinding.h"
#include "pages/Records.h"
#include "pages/houses/HandUnit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// NoGroup keeps a row out of both field groups; the mode row uses it because the radio buttons
// show that value instead of a field.
enum StormGroup { NoGroup = -1, WindGroup, VentGroup };

using namespace vars;
using namespace fields;

// A vent position of a storm level: a byte in the block of the house's
// ventilation link, 0..100 %.
constexpr PageRow Vent(int entry, const char *name, const char16_t *caption)
{
    // Linking the row to Lueftung sends it to ventVars rather than wideVars, and makes StormPlace
    // and the page table take it from the house's ventilation block.
    return {Linked(vars::Byte(entry), Lueftung), fields::Byte(name, 0, 100, caption).in(u"%"), VentGroup};
}

// In the controller's read and write order. The captions are those of the
// extended mode; the normal mode names the first two speeds otherwise.
const PageRow StormRowArray[] = {
    // Controller-wide block.
    {vars::Byte(StormModeEntry), fields::Unshown(u"Modus"), NoGroup}, // shown by "Modus"
    {Tenths(195), Real("Edit1", 0, 50, u"Sturmablüftung Stufe 1 m/s").in(u"m/s").zero(u"Keine", "Button1"), WindGroup},
    {Tenths(196), Real("Edit2", 0, 50, u"Sturmablüftung Stufe 2 m/s").in(u"m/s").zero(u"Keine", "Button2"), WindGroup},
    {Tenths(197), Real("Edit3", 0, 50, u"Sturmablüftung Stufe 3 m/s").in(u"m/s").zero(u"Keine", "Button3"), WindGroup},
    {Tenths(198), Real("Edit4", 0, 50, u"Sturmablüftung Stufe 4 m/s").in(u"m/s").zero(u"Keine", "Button4"), WindGroup},
    {Tenths(199), Real("Edit5", 0, 50, u"Leeseite öffnen ab m/s").in(u"m/s").zero(u"nein", "Button5"), WindGroup},
    {Tenths(200), Real("Edit6", 0, 50, u"Regenseite zu ab m/s").in(u"m/s").zero(u"nein", "Button6"), WindGroup},
    {Tenths(201), Real("Edit7", 0, 50, u"Sturmabl. Seiten m/s").in(u"m/s").zero(u"Keine", "Button7"), WindGroup},
    {vars::Byte(203), fields::Byte("Edit9", 0, 60, u"Haltezeit Minuten").in(u"Minuten").zero(u"Auto", "Button9"),
     WindGroup},
    {Tenths(202), Real("Edit8", 0, 50, u"Sturmablüftung aus °C").in(u"°C").zero(u"nein", "Button8"), WindGroup},
    {Tenths(205), Real("Edit11", 0, 50, u"Frostablüftung °C").in(u"°C"), WindGroup},
    {vars::Byte(204), fields::Byte("Edit10", 0, 60, u"Luv-Lee-Verzögerung").in(u"Minuten").zero(u"Auto", "Button10"),
     WindGroup},
    // Block of the house's ventilation ("Klappenstellungen").
    Vent(165, "Edit17", u"Stufe 1 Luv %"),
    Vent(166, "Edit18", u"Stufe 1 Lee %"),
    Vent(167, "Edit19", u"Stufe 2 Luv %"),
    Vent(168, "Edit20", u"Stufe 2 Lee %"),
    Vent(169, "Edit21", u"Stufe 3 Luv %"),
    Vent(170, "Edit22", u"Stufe 3 Lee %"),
    Vent(171, "Edit23", u"Stufe 4 Luv %"),
    Vent(172, "Edit24", u"Stufe 4 Lee %"),
    Vent(173, "Edit25", u"Leeseite öffnen %"),
};

// Where the wind group's fields stand, row by row in two columns: the
// speeds of the storm levels on the left.
constexpr const char *LayoutOrder[] = {"Edit1", "Edit7", "Edit2", "Edit9", "Edit3", "Edit10",
                                       "Edit4", "Edit8", "Edit5", "Edit11", "Edit6"};

// The order the display pass binds the controller-wide fields in; the vent
// positions follow in table order.
constexpr const char *BindOrder[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6",
                                     "Edit7", "Edit9", "Edit10", "Edit8", "Edit11"};

// The labels of the normal mode; an empty one hides its field there.
struct NormalLabel
{
    const char *field;
    // An empty caption makes showMode hide the label, the field and its zero button in the normal
    // mode.
    const char16_t *caption;
};
// Only Edit1..Edit6 change with the mode; showMode leaves every other field with its table
// caption.
constexpr NormalLabel NormalLabels[] = {
    {"Edit1", u"Sturmablüftung halb m/s"},
    {"Edit2", u"Sturmablüftung voll m/s"},
    {"Edit3", u""},
    {"Edit4", u""},
    {"Edit5", u""},
    {"Edit6", u""},
};

// The printouts; {Field} is the field's text with the unit of its row.
const char *const ExtendedPrint[] = {
    "-",
    "|BSturmablüftung erweitert",
    "|NStufe 1 ab|B{Edit1}|NSturmablüftung Seiten ab|B{Edit7}",
    "|NStufe 2 ab|B{Edit2}|NHaltezeit|B{Edit9}",
    "|NStufe 3 ab|B{Edit3}|NLuv-Lee Verzögerung|B{Edit10}",
    "|NStufe 4 ab|B{Edit4}|NSturmablüftung aus ab|B{Edit8}",
    "|NLeeseite öffnen ab|B{Edit5}|NFrostablüftung ab ab|B{Edit11}",
    "|NRegenseite zu ab|B{Edit6}",
    "-",
    "|BLüftungsstellungen",
    "|NStufe 1 Luv|B{Edit17}|NStufe 1 Lee|B{Edit18}",
    "|NStufe 2 Luv|B{Edit19}|NStufe 2 Lee|B{Edit20}",
    "|NStufe 3 Luv|B{Edit21}|NStufe 3 Lee|B{Edit22}",
    "|NStufe 4 Luv|B{Edit23}|NStufe 4 Lee|B{Edit24}",
    "|NLeeseite öffnen|B{Edit25}",
};
// PrintLines uses this template when the mode byte is 0, and ExtendedPrint otherwise.
const char *const NormalPrint[] = {
    "-",
    "|BSturmablüftung normal",
    "|NSturmablüftung halb|B{Edit1}|NHaltezeit|B{Edit9}",
    "|NSturmablüftung voll|B{Edit2}|NLuv-Lee Verzögerung|B{Edit10}",
    "|NSturmablüftung Seiten|B{Edit7}|NSturmablüftung aus ab|B{Edit8}",
    "|||NFrostablüftung ab|B{Edit11}",
};

// Only shown fields match, so the unshown mode row cannot be found by name; an unknown name
// throws, which the constructor relies on to reject misspelt names while the window is built.
const PageRow &rowOf(const char *field)
{
    for (const PageRow &row : StormRowArray) {
        if (row.field.isShown() && std::string_view(row.field.name) == field)
            return row;
    }
    throw std::out_of_range(std::string("storm ventilation: no field ") + field);
}

const std::vector<VarRow> &wideVars()
{
    // Built once on the first call, in table order: 12 unlinked rows, the mode byte among them.
    static const std::vector<VarRow> vars = [] {
        std::vector<VarRow> v;
        for (const PageRow &row : StormRowArray) {
            if (row.var.link == NoLink)
                v.push_back(row.var);
        }
        return v;
    }();
    return vars;
}

const std::vector<VarRow> &ventVars()
{
    // The 9 linked vent positions, entries 165..173, in table order.
    static const std::vector<VarRow> vars = [] {
        std::vector<VarRow> v;
        for (const PageRow &row : StormRowArray) {
            if (row.var.link != NoLink)
                v.push_back(row.var);
        }
        return v;
    }();
    return vars;
}

UnitRecord &wideRecord()
{
    return ControllerWideRecord();
}

bool extendedMode()
{
    // Any nonzero mode byte counts as extended; ModusClick only writes 0 or 1.
    return wideRecord().at(StormModeEntry) != 0;
}

// Controller-wide fields that exist only with a function or in the extended
// mode; the others are always enabled.
const FieldRule EnableRules[] = {
    {{"Edit1", "Edit2"}, [](const RuleInput &) { return FunctionPresent[Lueftung]; }},
    {{"Edit3", "Edit4", "Edit5", "Edit6"}, [](const RuleInput &) { return FunctionPresent[Lueftung] && extendedMode(); }},
    {{"Edit7"}, [](const RuleInput &) { return FunctionPresent[Seitenlueftung]; }},
};

} // namespace

std::span<const PageRow> StormRows()
{
    return StormRowArray;
}

// House is 1-based; the page table passes unit+1.
std::optional<Place> StormPlace(const VarRow &row, int house)
{
    if (row.link == NoLink)
        return Place(0);
    // A block number of 0 means the house has no ventilation function, so its vent rows have no
    // place and nullopt is returned.
    if (const int block = FunctionBlock(Lueftung, house))
        return Place(block);
    return std::nullopt;
}

TSturmForm::TSturmForm(QWidget *parent)
    : HouseSettingsPage(View::Sturmablueftung, parent)
{
    setObjectName(QStringLiteral("SturmForm"));
    setAccessibleName(QStringLiteral("Sturmablüftung"));

    // "Modus" and the manual ventilation above the settings.
    auto *top = new QHBoxLayout;
    auto *modus = new QGroupBox(QStringLiteral("Modus"));
    modus->setObjectName(QStringLiteral("RadioGroup1"));
    modus->setAccessibleName(QStringLiteral("Modus"));
    auto *modes = new QHBoxLayout(modus);
    RadioButton1 = new QRadioButton(QStringLiteral("Normal"), modus);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setAccessibleName(QStringLiteral("Normal"));
    RadioButton2 = new QRadioButton(QStringLiteral("Erweitert"), modus);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setAccessibleName(QStringLiteral("Erweitert"));
    modes->addWidget(RadioButton1);
    modes->addWidget(RadioButton2);
    top->addWidget(modus);
    BitBtn1 = PictureButton(this, "BitBtn1", QStringLiteral("Handablüftung"), "LueftungOffen",
                            QStringLiteral("Lüftungen und Schirme von Hand betätigen"));
    BitBtn1->setVisible(ControllerConfig.ControllerVersion > 51);
    top->addSpacing(12);
    top->addWidget(BitBtn1, 0, Qt::AlignVCenter);
    top->addStretch();
    fieldLayout()->addLayout(top);

    // The wind group follows LayoutOrder rather than table order, so the level speeds stand in the
    // left column beside the other settings.
    QGroupBox *wind = Form.addGroup(fieldLayout(), "GroupBox1", QStringLiteral("Windgeschwindigkeiten"));
    for (const char *name : LayoutOrder)
        Form.addField(wind, rowOf(name));
    // The vent positions are laid out in table order.
    Form.addFields(Form.addGroup(fieldLayout(), "GroupBox2", QStringLiteral("Klappenstellungen")), StormRowArray, VentGroup);
    fieldLayout()->addStretch();

    // Every name is looked up now: a misspelt one fails when the window is built.
    for (const char *name : BindOrder)
        Form.field(QLatin1String(name));
    // showMode looks these names up each time it runs, so a bad name would otherwise only fail at
    // that point.
    for (const NormalLabel &l : NormalLabels)
        Form.field(QLatin1String(l.field));
    m_enable = FieldRules(Form, EnableRules);
    DependTogether({"Edit1", "Edit2", "Edit3", "Edit4"});

    connect(RadioButton1, &QRadioButton::clicked, this, [this] { ModusClick(0); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { ModusClick(1); });
    connect(BitBtn1, &QPushButton::clicked, this, &TSturmForm::HandablueftungClick);

    m_table.rows = StormRowArray;
    // Units are 0-based and houses 1-based, so unit 0 is house 1.
    m_table.place = [](const VarRow &row, int unit) { return StormPlace(row, unit + 1); };
    m_table.record = [this](const VarRow &row, int unit) -> UnitRecord & {
        return HouseRecord(row.link == NoLink ? 0 : ventBlock(unit));
    };
    InitPage();
}

bool TSturmForm::extended() const
{
    return extendedMode();
}

int TSturmForm::ventBlock(int unit) const
{
    // Gives 0 when the house has no ventilation function.
    return FunctionBlock(Lueftung, unit + 1);
}

QString TSturmForm::Caption(int unit) const
{
    // The normal mode shows only the controller-wide fields, which are the same for every house,
    // so the caption and panel text name no house.
    return extended() ? QStringLiteral("Sturmablüftung ") + UnitName(unit) : QStringLiteral("Sturmablüftung normal");
}

QString TSturmForm::PanelText(int unit) const
{
    return extended() ? UnitName(unit) : QStringLiteral("Alle Abteilungen");
}

QString TSturmForm::ChangedQuestion(int unit) const
{
    return QStringLiteral("Sturmablüftung %1 geändert.\nzum Klimacomputer übertragen ?").arg(UnitName(unit));
}

QString TSturmForm::LoadText(int) const
{
    return QStringLiteral("Daten Sturmablüftung laden");
}

QString TSturmForm::TransferText(int) const
{
    return QStringLiteral("Daten Sturmablüftung übertragen");
}

QString TSturmForm::PrintTitle(int unit) const
{
    return extended() ? QStringLiteral("Sturmablüftung ") + UnitName(unit) : QStringLiteral("Sturmablüftung");
}

void TSturmForm::showMode()
{
    const bool ext = extended();
    RadioButton1->setChecked(!ext);
    RadioButton2->setChecked(ext);
    for (const NormalLabel &l : NormalLabels) {
        const QString name = QLatin1String(l.field);
        // Edit1 reads "Sturmablüftung Stufe 1 m/s" in the extended mode and "Sturmablüftung halb
        // m/s" in the normal mode, while Edit3 gets an empty caption and is hidden there.
        const QString caption = ext ? QString::fromUtf16(rowOf(l.field).field.caption) : QString::fromUtf16(l.caption);
        const bool shown = !caption.isEmpty();
        QLabel *label = Form.label(name);
        label->setText(caption);
        label->setVisible(shown);
        Form.field(name)->setVisible(shown);
        if (shown)
            Form.field(name)->setAccessibleName(caption);
        if (QAbstractButton *zero = Form.companion(name)) {
            zero->setVisible(shown);
            // The zero button's accessible name joins its text and the caption, for example "Keine
            // Sturmablüftung Stufe 1 m/s".
            zero->setAccessibleName(zero->text() + u' ' + caption);
        }
    }
    // The vent positions are visible only in the extended mode.
    Form.group(QStringLiteral("GroupBox2"))->setVisible(ext);
}

void TSturmForm::BindUnit(int unit)
{
    // Captions and visibility are set for the current mode before any field is bound.
    showMode();
    const bool ext = extended();
    for (const char *name : BindOrder) {
        const QString field = QLatin1String(name);
        // BindField reads ItemPresent as shared state, so it is set before each field; for example
        // Edit3..Edit6 are absent unless the ventilation function exists and the mode is extended.
        ItemPresent = m_enable.allows(Form.field(field), unit);
        BindField(rowOf(name), wideRecord(), Form.field(field), Form.companion(field));
    }
    // The vent positions of the linked block, shown in the extended mode.
    if (ext) {
        const int block = ventBlock(unit);
        for (const PageRow *row : FieldRowsOf(StormRowArray, VentGroup)) {
            const QString field = QLatin1String(row->field.name);
            // A house without a ventilation block binds its vent fields as absent.
            ItemPresent = block != 0;
            BindField(*row, HouseRecord(block), Form.field(field), Form.companion(field));
        }
    }
    // ItemPresent is reset so later bindings start with fields present.
    ItemPresent = true;
}

void TSturmForm::ModusClick(int mode)
{
    // Clicking the mode that is already active only brings the radio buttons back in line with it.
    if (mode == (extended() ? 1 : 0)) {
        showMode();
        return;
    }
    // What was typed counts before the layout changes; a wrong input that
    // the user does not ignore keeps the mode.
    BindFields(EditReadBack);
    if (InputError) {
        // Showing the unchanged mode again undoes the click on the radio button.
        showMode();
        return;
    }
    // The byte is in the shared wide record, so the new mode holds for every house.
    wideRecord().at(StormModeEntry) = mode;
    ShowCaption();
    // Fields are shown again from the records under the new captions and visibility.
    BindFields(EditShow);
    // The new mode is a setting like any other: the tab counts as changed,
    // so closing the window asks before the switch is lost.
    EditChange();
}

void TSturmForm::HandablueftungClick()
{
    // The manual ventilation dialog runs modally on the stack until it is closed.
    THandForm f(this);
    f.exec();
}

// Gives 0 (skip the vent read) when another loaded unit with unsaved changes uses the same block.
// Both units share HouseRecord(block), so a read would overwrite those edits. For example, with
// houses 1 and 2 both on block 7 and house 1 changed, loading house 2 reads no vent positions.
int TSturmForm::ventBlockToRead(int unit) const
{
    const int block = ventBlock(unit);
    // A block of 0 skips the loop and gives 0.
    for (int n = 0; block != 0 && n < unitCount(); ++n) {
        if (n != unit && isLoaded(n) && isChanged(n) && ventBlock(n) == block)
            return 0;
    }
    return block;
}

int TSturmForm::LoadSteps(int unit)
{
    int steps = 1; // and the clock
    // LoadSteps tests the same two conditions as ReadUnit, so the counted steps match the reads
    // that are made.
    if (ReadsSharedValues(unit))
        steps += CountReads(wideVars(), Place(0), wideRecord());
    if (const int block = ventBlockToRead(unit))
        steps += CountReads(ventVars(), Place(block), HouseRecord(block));
    return steps;
}

void TSturmForm::ReadUnit(int unit)
{
    if (ReadsSharedValues(unit))
        ReadRows(wideVars(), Place(0), wideRecord());
    if (const int block = ventBlockToRead(unit))
        ReadRows(ventVars(), Place(block), HouseRecord(block));
}

QStringList TSturmForm::PrintLines() const
{
    QStringList lines;
    // The template follows the current mode, and each line is rendered with the fields' current
    // text.
    for (const QString &line : extended() ? TemplateLines({ExtendedPrint}) : TemplateLines({NormalPrint}))
        lines << Form.renderTemplate(line);
    return lines;
}

QStringList TSturmForm::PrintTemplates() const
{
    // Returns the lines of both modes, whatever the current mode is.
    return TemplateLines({ExtendedPrint, NormalPrint});
}
