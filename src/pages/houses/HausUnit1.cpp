/*
 * Builds and runs the houses settings page: group boxes of fields for each house, status lines,
 * the temperature day curve, and buttons that open the lighting, special-temperature and
 * alarm-bell dialogs. The constructor lays out the groups, then compiles the enable and presence
 * rule tables from the widgets created there. For the shown house, BindUnit retitles each visible
 * group and binds each field row to that house's record slot. It notes which fields are present,
 * then reapplies every enable rule. Loading, writing, status reading and printing go to
 * house-level helpers with house number unit + 1, since units count from 0 and houses from 1.
 */
#include "pages/houses/HausUnit1.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/MessageService.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/StatusLabel.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/DayCurveView.h"
#include "pages/PageClock.h"
#include "pages/FieldBinding.h"
#include "pages/Records.h"
#include "pages/StatusTexts.h"
#include "pages/alarms/AlarmStopUnit.h"
#include "pages/houses/BelichtungUnit.h"
#include "pages/houses/HouseStatus.h"
#include "pages/houses/SonderUnit.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

int version()
{
    // Read on every call, so rules and program lists follow the current controller version.
    return ControllerConfig.ControllerVersion;
}

// The printout of each group, one string per line; {Field} stands for an
// edit field's text with the unit of its row (HouseData.cpp), a combo box's
// text or a check box's mark.
const QMap<int, QStringList> &printTemplates()
{
    // Keys are group numbers. PrintLines prints a group's list only when the group is shown and
    // its function present; PrintTemplates joins all the lists in key order.
    static const QMap<int, QStringList> templates = {
        {HeizungGroup,
         {"|NProgramm|B{ComboBox1}", "|NHeiztemperatur Tag|B{Edit1}|NEnergiespar|B{Edit6}",
          "|NHeiztemperatur Nacht|B{Edit2}|NVorlauf Minimum|B{Edit7}",
          "|NUnterer Grenzwert|B{Edit3}|NVorlauf Maximum|B{Edit8}",
          "|NEntfeuchtungswert|B{Edit4}|NAuslegung|B{Edit9}",
          "|NCool Morning|B{Edit5}|NAbwärme abführen|B{CheckBox1}"}},
        {OberheizungGroup,
         {"|NHeiztemperatur Tag|B{Edit10}|NVorlauf Minimum|B{Edit13}",
          "|NHeiztemperatur Nacht|B{Edit11}|NVorlauf Maximum|B{Edit14}",
          "|NUnterer Grenzwert|B{Edit12}|NAuslegung|B{Edit15}", "|N|N|NAbwärme abführen|B{CheckBox2}"}},
        {BodenheizungGroup,
         {"|NHeiztemperatur|B{Edit16}|NVorlauf Minimum|B{Edit18}",
          "|NVorschau|B{Edit17}|NVorlauf Maximum|B{Edit19}", "|N|N|NAuslegung|B{Edit20}"}},
        {LueftungGroup,
         {"|NTemperatur Tag|B{Edit21}|NMinimum|B{Edit27}",
          "|NTemperatur Nacht|B{Edit22}|NMaximum|B{Edit29}",
          "|NLuv-Lee-Differenz|B{Edit23}|NRegenstellung|B{Edit31}",
          "|NTemperaturdifferenz|B{Edit24}|NNachtstellung|B{Edit32}",
          "|NEntfeuchtungsstellung|B{Edit26}|NUnfallschutz|B{CheckBox3}"}},
        {SeitenlueftungGroup,
         {"|NTemperatur|B{Edit33}|NRegenstellung|B{Edit36}", "|NMinimum|B{Edit34}|NNachtstellung|B{Edit37}",
          "|NMaximum|B{Edit35}|NUnfallschutz|B{CheckBox4}"}},
        // Each screen delay prints under its own label: "auf" is Verz.Auf.
        {EnergieschirmGroup,
         {"|NSchattieren ab|B{Edit38}|B{ComboBox2}", "|NSchließweite|B{Edit39}|NSchließen ab|B{Edit42}",
          "|NMemory-Effekt|B{Edit40}|NSchließen ab|B{Edit43}",
          "|NReaktionszeit|B{Edit41}|NVerzögerung auf|B{Edit45}",
          "|NWärmedämmung|B{Edit46}|NVerzögerung zu|B{Edit44}"}},
        {ZusatzschirmGroup,
         {"|NSchattieren ab|B{Edit138}|B{ComboBox102}", "|NSchließweite|B{Edit139}|NSchließen ab|B{Edit142}",
          "|N|N|NSchließen ab|B{Edit143}", "|N|N|NVerzögerung auf|B{Edit145}",
          "|NWärmedämmung|B{Edit146}|NVerzögerung zu|B{Edit144}"}},
        {LuftfeuchteGroup,
         {"|NMinimum Tag|B{Edit86}|NMinimum Nacht|B{Edit87}", "|NMaximum Tag|B{Edit92}|NMaximum Nacht|B{Edit93}",
          "|NRegelabschaltung|B{Edit88}"}},
        {BelichtungGroup,
         {"|NProgramm|B{ComboBox3}|NLichtstärke|B{Edit52}",
          "|NBelichtungszeit 1 von|B{Edit48}|NLichtsumme|B{Edit53}",
          "|NBelichtungszeit 1 bis|B{Edit49}|NTageslänge|B{Edit54}",
          "|NBelichtungszeit 2 von|B{Edit50}|NWartezeit|B{Edit55}",
          "|NBelichtungszeit 2 bis|B{Edit51}|NAbkühlzeit|B{Edit56}"}},
        {VerdunklungGroup,
         {"|NVerdunklung zu um|B{Edit57}|NSchattieren|B{CheckBox5}",
          "|NVerdunklung auf um|B{Edit58}|NNachts öffnen|B{CheckBox6}",
          "|NÖffnen ab|B{Edit59}|NEnergieschirm-Funktion|B{CheckBox7}",
          "|NWärmedämmung|B{Edit60}|NBei Bedarf verlängern|B{CheckBox8}"}},
        {VentilatorenGroup,
         {"|NHand-Start von|B{Edit61}|NKühlen ab|B{Edit65}",
          "|NHand-Start bis|B{Edit62}|NDifferenz Oben/Unten|B{Edit66}",
          "|NEntfeuchtung Tag|B{Edit63}|NBei Luftfeuchte ein|B{CheckBox9}",
          "|NEntfeuchtung Nacht|B{Edit64}|NBei Heizung ein|B{CheckBox10}"}},
        {Co2Group,
         {"|NCO2 ab|B{Edit67}|NCO2 bei Belichtung|B{CheckBox11}",
          "|NBis Lüftungsstellung|B{Edit68}|NCO2bei Verdunklung|B{CheckBox12}"}},
        {SchwefelGroup,
         {"|NSchwefeln von|B{Edit82}|NBeim Schwefeln Lüftung zu|B{CheckBox13}", "|NSchwefeln bis|B{Edit83}"}},
        {SondertemperaturenGroup,
         {"|NHeizung|B{Edit69}|NSeitenlüftung|B{Edit73}", "|NOberheizung|B{Edit70}|NLüftung Minimum|B{Edit74}",
          "|NBodenheizung|B{Edit71}|NSchattierung 1|B{Edit75}",
          "|NLüftung|B{Edit72}|NSchattierung 2|B{Edit76}"}},
        {AlarmGroup,
         {"|NUntertemperatur|B{Edit77}|NUntertemperatur Oben|B{Edit79}",
          "|NÜbertemperatur|B{Edit78}|NUntertemperatur Boden|B{Edit80}",
          "|NFrost-Vorwarnung|B{Edit81}|NVor / Rücklauflauf Alarm|B{Edit84}",
          "|NSondertemperatur Alarm um|B{Edit90}"}},
    };
    return templates;
}

bool programOn(const RuleInput &in)
{
    // Index 0 counts as no program. The -1 given for an absent controlling field also counts as
    // off.
    return in.index >= 1;
}

bool erikenOrAzaleen(const RuleInput &in)
{
    // Matches anywhere in the program's text, so any program whose name contains either word
    // qualifies.
    return in.text.contains(u"Eriken") || in.text.contains(u"Azaleen");
}

bool hasHumidityControl(const RuleInput &in)
{
    return HouseHas(HumidityControlRow, in.unit);
}

// The heating program, the screen modes, the lighting mode and the floor
// heating temperature enable the fields that depend on them. A rule whose
// controlling field the house lacks runs with no selection (index -1).
const FieldRule EnableRules[] = {
    // Heating program p with text t.
    {{"Edit1", "Edit2", "Edit3", "Edit7", "Edit8", "Edit9", "CheckBox1", "Edit84", "Edit10", "Edit11", "Edit12",
      "Edit13", "Edit14", "Edit15", "CheckBox2"},
     programOn, "ComboBox1"},
    {{"Edit4"}, [](const RuleInput &in) { return programOn(in) && erikenOrAzaleen(in); }, "ComboBox1"},
    {{"Edit5"},
     [](const RuleInput &in) { return programOn(in) && (in.text.contains(u"Cool") || in.text.contains(u"dAT")); },
     "ComboBox1"},
    {{"Edit6"}, [](const RuleInput &in) { return programOn(in) && !(in.text.contains(u"dAT") && version() > 52); },
     "ComboBox1"},
    {{"Edit26"}, [](const RuleInput &in) { return programOn(in) && (erikenOrAzaleen(in) || hasHumidityControl(in)); },
     "ComboBox1"},
    {{"Edit92", "Edit93"},
     [](const RuleInput &in) { return programOn(in) && !erikenOrAzaleen(in) && hasHumidityControl(in); },
     "ComboBox1"},
    // Screen modes "Normal" and "Fuzzy" use the closing conditions.
    {{"Edit42", "Edit43", "Edit44", "Edit45"}, [](const RuleInput &in) { return in.index > 2; }, "ComboBox2"},
    {{"Edit142", "Edit143", "Edit144", "Edit145"}, [](const RuleInput &in) { return in.index > 2; }, "ComboBox102"},
    // Lighting mode m.
    {{"Edit48", "Edit49", "Edit50", "Edit51"}, [](const RuleInput &in) { return in.index >= 1 && in.index <= 5; },
     "ComboBox3"},
    {{"Edit52", "Edit55", "Edit56"}, [](const RuleInput &in) { return in.index >= 2 && in.index <= 5; }, "ComboBox3"},
    {{"Edit53"}, [](const RuleInput &in) { return in.index == 4 || in.index == 5; }, "ComboBox3"},
    {{"Edit54"}, [](const RuleInput &in) { return in.index == 3 || in.index == 5; }, "ComboBox3"},
    // Floor heating switched off ("Aus").
    {{"Edit17", "Edit18", "Edit19", "Edit20"},
     [](const RuleInput &in) { return in.index == 1 && in.text != in.zeroWord; }, "Edit16"},
};

// Fields that exist only with a sensor, a function or a controller version
// (the unit is the house).
const FieldRule PresenceRules[] = {
    {{"Edit85"}, [](const RuleInput &) { return version() >= 50; }},
    {{"Edit86", "Edit87"}, [](const RuleInput &in) { return HouseHasMisting(in.unit); }},
    {{"Edit66"}, [](const RuleInput &in) { return HouseHas(TopSensorRow, in.unit); }},
    {{"CheckBox10"}, [](const RuleInput &in) { return HouseHas(HeatingLinkRow, in.unit); }},
    {{"CheckBox14"}, [](const RuleInput &) { return version() >= 60; }},
    {{"Edit77", "Edit78", "Edit81"}, [](const RuleInput &in) { return HouseHas(RoomSensorRow, in.unit); }},
    {{"Edit79"}, [](const RuleInput &in) { return HouseHas(TopSensorRow, in.unit); }},
    {{"Edit80"}, [](const RuleInput &in) { return HouseHas(FloorSensorRow, in.unit); }},
    {{"Edit84"}, [](const RuleInput &in) { return HouseHas(HeatingLinkRow, in.unit) && version() >= 60; }},
    {{"Edit90"}, [](const RuleInput &in) { return HouseHas(SpecialAlarmTimeRow, in.unit); }},
};

} // namespace

THausForm1::THausForm1(QWidget *parent)
    : HouseSettingsPage(View::Haeuser, parent)
{
    setObjectName(QStringLiteral("HausForm1"));
    setAccessibleName(QStringLiteral("Häuser"));
    buildGroups();
    // Must follow buildGroups, because FieldRules looks up fields that buildGroups created.
    buildRules();
    // The curves stay in the house record, but a new window has loaded none.
    for (int h = 1; h <= 4; ++h)
        HouseCurve(h).forget();
    // Called after the groups, the rules and the forgotten curves are in place.
    InitPage();

    // The entry loads the day curve of the house shown at the moment it is triggered.
    QAction *curve = KlimacomputerMenu()->addAction(QStringLiteral("&Grafik laden"));
    curve->setObjectName(QStringLiteral("GrafikLaden1"));
    connect(curve, &QAction::triggered, this, &THausForm1::GrafikLaden1Click);
}

void THausForm1::buildGroups()
{
    // Groups are built in group-number order, so m_groups[g] holds group g's box.
    for (int g = 0; g < HouseGroupCount; ++g) {
        const HouseGroupInfo &info = HouseGroupOf(g);
        QGroupBox *box = Form.addGroup(fieldLayout(), info.component, QString::fromUtf16(info.caption));
        m_groups[size_t(g)] = box;
        // The group's status lines stand above its fields.
        for (const HouseStatusGroup &status : HouseStatusLayout()) {
            // HouseStatusLayout lists status lines for all groups; only those of g are added here,
            // above the fields added at the end of this iteration.
            if (status.group != g)
                continue;
            QList<PageForm::StatusLine> lines;
            for (const HouseStatusLine &line : status.lines)
                lines.append({line.name, line.caption});
            // The house temperatures in one row, sum and energy in the next.
            if (g == TemperaturenGroup) {
                // mid(0, 3) takes the first three lines; mid(3) takes the rest, and is empty if
                // there are no more than three.
                Form.addStatusRow(box, lines.mid(0, 3));
                Form.addStatusRow(box, lines.mid(3));
            } else {
                Form.addStatusRow(box, lines);
            }
        }
        // The curve row goes between the status rows and the field rows.
        if (g == TemperaturenGroup)
            buildTemperatureGroup();
        Form.addFields(box, HouseRows(), g);
        // The groups of functions this controller lacks stay hidden (and
        // out of every check and printout).
        if (info.function != NoLink && !FunctionPresent[size_t(info.function)]) {
            box->hide();
            box->setEnabled(false);
        }
    }

    // The clickable status lines.
    Form.status(QStringLiteral("StaticText7"))->setCommand(QStringLiteral("Löschen"), [this] { StaticText7Click(); });
    Form.status(QStringLiteral("StaticText8"))->setCommand(QStringLiteral("Einheit ändern"), [this] { StaticText8Click(); });
    Form.status(QStringLiteral("StaticText33"))->setCommand(QStringLiteral("Einheit ändern"),
                                                             [this] { StaticText33Click(); });

    // Buttons that fill in a pair of times at once.
    Form.addFillButton("Button57", u"nein", "Edit57", {{"Edit57", u"00:00"}, {"Edit58", u"00:00"}});
    Form.addFillButton("Button61", u"nein", "Edit61", {{"Edit61", u"00:00"}, {"Edit62", u"00:00"}});
    Form.addFillButton("Button62", u"Dauer", "Edit62", {{"Edit61", u"00:00"}, {"Edit62", u"24:00"}});
    Form.addFillButton("Button82", u"aus", "Edit82", {{"Edit82", u"00:00"}, {"Edit83", u"00:00"}});
    Form.addFillButton("Button83", u"Dauer", "Edit83", {{"Edit82", u"00:00"}, {"Edit83", u"24:00"}});
    // The lighting buttons set both periods.
    Form.setCompanionFill("Edit48", {{"Edit48", u"00:00"}, {"Edit49", u"00:00"}, {"Edit50", u"00:00"}, {"Edit51", u"00:00"}});
    Form.setCompanionFill("Edit50", {{"Edit48", u"00:00"}, {"Edit49", u"24:00"}, {"Edit50", u"00:00"}, {"Edit51", u"00:00"}});

    // The dialog buttons of the groups. The lighting consumption needs the
    // lighting of every house, read with the first load.
    QPushButton *consumption = Form.addPictureButton(m_groups[BelichtungGroup], "BitBtn1",
                                                     QStringLiteral("Stromverbrauch berechnen"), "Stromverbrauch");
    // Stays disabled until ShowStatus finds m_allLightingLoaded set.
    consumption->setEnabled(false);
    connect(consumption, &QPushButton::clicked, this, &THausForm1::BitBtn1Click);
    QPushButton *special = Form.addPictureButton(m_groups[SondertemperaturenGroup], "BitBtn2",
                                                 QStringLiteral("Sondertemperaturen aktivieren"), "Sondertemperaturen");
    connect(special, &QPushButton::clicked, this, &THausForm1::BitBtn2Click);
    QPushButton *bell = Form.addPictureButton(m_groups[AlarmGroup], "BitBtn3", QStringLiteral("Klingel ausschalten"),
                                              "KlingelAus");
    // The bell dialog runs modally and is destroyed when the lambda returns.
    connect(bell, &QPushButton::clicked, this, [this] {
        TAlarmStopForm dialog(this);
        dialog.exec();
    });

    fieldLayout()->addStretch();
}

void THausForm1::buildTemperatureGroup()
{
    // The day curve with its figures beside it: the day's minimum, maximum
    // and mean, the value under the mouse and the figures of a stretch.
    QGroupBox *box = m_groups[TemperaturenGroup];
    // takeRow gives the grid and the row for the curve and its figures. The curve spans columns 0
    // to 5 and the figures columns 6 and 7.
    const auto [grid, row] = Form.takeRow(box);
    Image1 = new DayCurveView(box);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Temperaturkurve"));
    Image1->setCurveStyle(DayCurveStyles::HouseTemperature());
    Image1->setMinimumSize(Image1->sizeHint());
    // Shown only once showCurveTexts finds a loaded curve.
    Image1->hide();
    grid->addWidget(Image1, row, 0, 1, 6);
    auto *figures = new QVBoxLayout;
    const PageForm::StatusLine lines[] = {
        {"StaticText4", u"Minimum"},           {"StaticText5", u"Maximum"},
        {"StaticText6", u"Tagesmittel"},       {"StaticText9", u"Wert unter der Maus"},
        {"StaticText28", u"Minimum Auswahl"},  {"StaticText29", u"Maximum Auswahl"},
        {"StaticText30", u"Mittel Auswahl"},   {"StaticText31", u"Schwankung Auswahl"},
    };
    for (const PageForm::StatusLine &line : lines)
        figures->addWidget(Form.makeStatus(box, line));
    figures->addStretch();
    grid->addLayout(figures, row, 6, 1, 2);

    // slot is the time slot under the mouse. The value is read from series 0 of house()'s curve
    // when the signal arrives, so it follows a change of house.
    connect(Image1, &DayCurveView::pointed, this, [this](int slot) {
        Form.status(QStringLiteral("StaticText9"))
                ->setStatus(DayCurveTexts::TemperatureAt(HouseCurve(house()).value(0, slot), slot));
    });
    // A new selection clears the previous stretch's four figures at once.
    connect(Image1, &DayCurveView::selectionStarted, this, [this] {
        for (const char *name : {"StaticText28", "StaticText29", "StaticText30", "StaticText31"})
            Form.status(QLatin1String(name))->setStatus({});
    });
    connect(Image1, &DayCurveView::selectionFinished, this, [this](const DayCurveView::Selection &selection) {
        // An empty selection leaves the cleared lines; otherwise only the first series' figures
        // are shown.
        if (selection.stats.isEmpty())
            return;
        const DayCurveTexts::RangeTexts texts = DayCurveTexts::TemperatureRange(selection.stats.first());
        Form.status(QStringLiteral("StaticText28"))->setStatus(texts.minimum);
        Form.status(QStringLiteral("StaticText29"))->setStatus(texts.maximum);
        Form.status(QStringLiteral("StaticText30"))->setStatus(texts.mean);
        Form.status(QStringLiteral("StaticText31"))->setStatus(texts.last);
    });
}

void THausForm1::buildRules()
{
    // Every name is looked up now: a misspelt one fails when the window is built.
    m_rules = FieldRules(Form, EnableRules);
    m_presence = FieldRules(Form, PresenceRules);
    // Only combo boxes and line edits get a change connection; every controller is still applied
    // through applyDependencies.
    for (QWidget *controller : m_rules.controllers()) {
        if (auto *c = qobject_cast<QComboBox *>(controller))
            connect(c, &QComboBox::currentIndexChanged, this, [this, c] { applyRules(c); });
        else if (auto *e = qobject_cast<QLineEdit *>(controller))
            connect(e, &QLineEdit::textChanged, this, [this, e] { applyRules(e); });
    }

    // A change of one of these colours the others.
    DependTogether({"Edit1", "Edit2", "Edit3", "Edit10", "Edit11", "Edit12", "Edit21", "Edit22", "Edit33"});
    DependTogether({"Edit7", "Edit8"});
    DependTogether({"Edit13", "Edit14"});
    DependTogether({"Edit18", "Edit19"});
    DependTogether({"Edit61", "Edit62"});
    DependTogether({"Edit82", "Edit83"});
}

QString THausForm1::groupCaption(int g, int h) const
{
    const HouseGroupInfo &info = HouseGroupOf(g);
    QString caption = QString::fromUtf16(info.caption);
    // The screen captions depend on the house. With an extra screen link the first group reads
    // 'Energieschirm 1 oben', and with an energy screen link the second reads 'Energieschirm 2
    // unten'; otherwise each reads 'Energieschirm'.
    if (g == EnergieschirmGroup)
        caption = HouseHas(ExtraScreenLinkRow, h) ? QStringLiteral("Energieschirm 1 oben") : QStringLiteral("Energieschirm");
    else if (g == ZusatzschirmGroup)
        caption = HouseHas(EnergyScreenLinkRow, h) ? QStringLiteral("Energieschirm 2 unten") : QStringLiteral("Energieschirm");
    // Groups without a function link, and humidity control, never get a link suffix.
    if (info.function == NoLink || info.function == Luftfeuchteregelung)
        return caption;
    const int n = FunctionBlock(info.function, h);
    // 0 and h add nothing. Any other value appends the unit name of n; for house 2 with n = 1 the
    // title ends '(verknüpft mit ' plus UnitName(1) and a closing parenthesis.
    if (n != 0 && n != h)
        caption += QStringLiteral("  (verknüpft mit %1)").arg(ControllerConfig.UnitName(n));
    return caption;
}

void THausForm1::BindUnit(int unit)
{
    const int h = unit + 1;
    // Rebuilt from scratch, so fields present only in the previous house are not counted as
    // present here.
    m_present.clear();
    for (int g = 0; g < HouseGroupCount; ++g) {
        // Hidden groups, whose functions this controller lacks, are never bound.
        if (!m_groups[size_t(g)]->isHidden())
            bindGroup(g, h);
    }
    // Rules run only after every group is bound, because one controller can reach into other
    // groups: ComboBox1 also drives the Oberheizung fields Edit10 to Edit15.
    applyDependencies();
}

void THausForm1::bindGroup(int g, int h)
{
    QGroupBox *box = m_groups[size_t(g)];
    box->setTitle(groupCaption(g, h));
    box->setAccessibleName(box->title());

    // Skipped in EditReadBack, when values are read back from the widgets; refilling the list
    // there would lose the current selection.
    if (g == HeizungGroup && EditMode != EditReadBack) {
        // The program list follows the controller's version.
        QComboBox *programs = combo(QStringLiteral("ComboBox1"));
        const QStringList items = HeatingPrograms(version());
        // Refilled only when the item count differs, so an unchanged list keeps its selection.
        if (programs->count() != items.size()) {
            programs->clear();
            programs->addItems(items);
        }
    }
    if (g == EnergieschirmGroup)
        button(QStringLiteral("Button43"))->setVisible(HouseHas(HeatingLinkRow, h));
    if (g == ZusatzschirmGroup)
        button(QStringLiteral("Button143"))->setVisible(HouseHas(HeatingLinkRow, h));
    if (g == SondertemperaturenGroup)
        button(QStringLiteral("BitBtn2"))->setVisible(!HouseHas(SpecialAlarmTimeRow, h) || version() > 53);

    for (const PageRow *row : FieldRowsOf(HouseRows(), g)) {
        const QString name = QLatin1String(row->field.name);
        QWidget *w = Form.field(name);
        const int slot = HouseVarSlot(row->var, h);
        // A field counts as present when its variable is global or has a slot in this house (slot
        // 0 means none), and the presence rules allow it for house h.
        const bool isPresent = (row->var.isGlobal() || slot != 0) && m_presence.allows(w, h);
        // Set just before BindField, so each row is bound with its own presence.
        ItemPresent = isPresent;
        BindField(*row, HouseRecord(slot), w, Form.companion(name));
        if (isPresent)
            m_present.insert(w);
    }
}

void THausForm1::setFieldEnabled(QWidget *field, bool enabled)
{
    // A rule can only enable a present field; an absent one stays disabled whatever the rule
    // gives.
    EnableEdit(field, Form.companion(field->objectName()), present(field) && enabled);
}

void THausForm1::applyRules(QWidget *controller)
{
    // A controlling field the house lacks counts as no selection.
    const RuleInput in = present(controller) ? FieldRules::StateOf(Form, controller, house()) : FieldRules::StateOf(Form, nullptr, house());
    m_rules.apply(controller, in, [this](QWidget *field, bool on) { setFieldEnabled(field, on); });
    EditChange();
}

void THausForm1::applyDependencies()
{
    // Each controller is applied in turn, each from its own current state.
    for (QWidget *controller : m_rules.controllers())
        applyRules(controller);
}

void THausForm1::focusField(const QString &name)
{
    QWidget *w = Form.field(name);
    FocusInputErrorField(w);
    // Scrolls the page so the field is in view once the error focus has moved to it.
    ScrollBox1->ensureWidgetVisible(w);
}

int THausForm1::LoadSteps(int unit)
{
    // HouseLoadSteps is told whether every house's lighting is already loaded.
    return HouseLoadSteps(unit + 1, m_allLightingLoaded);
}

void THausForm1::ReadUnit(int unit)
{
    // A function whose slot holds unsaved edits made on another house's
    // page (a link, or the lighting re-read for every house) keeps them.
    const int h = unit + 1;
    // Returns true when another house n with unsaved edits uses the same slot for function. For
    // example, if house 2 is edited and its heating block is the slot being read for house 1, that
    // block is kept.
    ReadHouse(h, m_allLightingLoaded, [this, h](int function, int slot) {
        for (int n = 1; n <= UnitTotal(); ++n) {
            if (n != h && isChanged(n - 1) && FunctionBlock(function, n) == slot)
                return true;
        }
        return false;
    });
}

void THausForm1::LoadFinished(int, bool ok)
{
    // Only the last load counts: a failed load disables the consumption button at the next
    // ShowStatus, until a later load succeeds.
    m_allLightingLoaded = ok;
}

int THausForm1::TransferSteps(int unit)
{
    return HouseTransferSteps(unit + 1);
}

void THausForm1::WriteUnit(int unit)
{
    WriteHouse(unit + 1);
}

QStringList THausForm1::PrintLines() const
{
    QStringList lines;
    for (int g = 0; g < HouseGroupCount; ++g) {
        QGroupBox *box = m_groups[size_t(g)];
        // Hidden groups are skipped, and so is the temperature group, which has no template.
        if (box->isHidden() || g == TemperaturenGroup)
            continue;
        // A function the shown house does not have prints nothing.
        const int function = HouseGroupOf(g).function;
        // FunctionBlock 0 means the shown house has no block for the function.
        if (function != NoLink && FunctionBlock(function, house()) == 0)
            continue;
        // Each printed group opens with a '-' line and a '|B' title line holding the box's current
        // caption.
        lines << QStringLiteral("-") << QStringLiteral("|B") + box->title();
        // value(g) gives an empty list for a group without a template, so only the title lines
        // print.
        for (const QString &line : printTemplates().value(g))
            lines << Form.renderTemplate(line);
    }
    return lines;
}

QStringList THausForm1::PrintTemplates() const
{
    QStringList lines;
    // Joined in the map's key order, with no group titles.
    for (const QStringList &group : printTemplates())
        lines << group;
    return lines;
}

// ---- Status display and day curve -------------------------------------------

QString THausForm1::Caption(int unit) const
{
    // int() truncates the floor area: 1250.7 shows as '... = 1250 m²'.
    return QStringLiteral("%1 = %2 m²").arg(UnitName(unit)).arg(int(HouseRecord(unit + 1).at(HouseFloorArea)));
}

void THausForm1::ShowStatus(int unit)
{
    const int h = unit + 1;
    // Only the status lines named in the returned hash are set; all others keep their text.
    const QHash<QString, QString> texts = HouseStatusTexts(h, isLoaded(unit));
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        Form.status(it.key())->setStatus(it.value());
    setWindowTitle(Caption(unit));
    Panel1->setText(UnitName(unit));
    showCurveTexts(h);
    button(QStringLiteral("BitBtn1"))->setEnabled(m_allLightingLoaded);
}

void THausForm1::showCurveTexts(int h)
{
    const DayCurveSet &curve = HouseCurve(h);
    Image1->setCurves(&curve);
    DayCurveTexts::DayTexts day;
    // Without a loaded curve the default DayTexts clear the day figures and the curve is hidden.
    if (curve.loaded()) {
        const DayCurveStyle &style = Image1->curveStyle();
        day = DayCurveTexts::TemperatureDay(curve.dayStats(style.series(), style.dayMinimumStart, style.dayMaximumStart));
        Image1->show();
        Image1->redraw();
    } else {
        Image1->hide();
    }
    Form.status(QStringLiteral("StaticText4"))->setStatus(day.minimum);
    Form.status(QStringLiteral("StaticText5"))->setStatus(day.maximum);
    Form.status(QStringLiteral("StaticText6"))->setStatus(day.mean);
    // The mouse read-out and the stretch's figures start afresh.
    for (const char *name : {"StaticText9", "StaticText28", "StaticText29", "StaticText30", "StaticText31"})
        Form.status(QLatin1String(name))->setStatus({});
}

bool THausForm1::CurveLoaded(int unit) const
{
    // A house without a temperature sensor has no curve to load.
    return !HouseHas(RoomSensorRow, unit + 1) || HouseCurve(unit + 1).loaded();
}

void THausForm1::GrafikLaden1Click()
{
    const int u = currentUnit();
    const int h = u + 1;
    // A house without a room sensor has nothing to load, and the status is left as it was.
    if (!HouseHas(RoomSensorRow, h))
        return;
    // On failure the window is brought to the front before the link error is reported. The status
    // and page state are refreshed either way.
    if (!LoadDayCurves(HouseCurve(h), DayCurveLayouts::House(h), QStringLiteral("Grafik %1 laden").arg(UnitName(u)))) {
        Frame()->BringToFront(this);
        ReportLinkError();
    }
    ShowStatus(u);
    ShowPageState();
}

void THausForm1::ReadStatus(int unit)
{
    ReadHouseStatus(unit + 1);
}

ControllerPage::RefreshedCurves THausForm1::CurvesOf(int unit)
{
    const int h = unit + 1;
    return {&HouseCurve(h), DayCurveLayouts::House(h), CatchUpClock::ReadAgain};
}

void THausForm1::StaticText7Click()
{
    const int u = currentUnit();
    const int h = u + 1;
    // Only for a loaded house. ResetTemperatureSum is given today's date from PageNow, and on
    // success only this status line is redrawn.
    if (!isLoaded(u))
        return;
    if (ResetTemperatureSum(HouseVariable(TemperatureSum), HouseVariable(TemperatureSumStart), Place(h), HouseRecord(h), PageNow().date()))
        showStatusLine("StaticText7");
}

void THausForm1::StaticText8Click()
{
    const int u = currentUnit();
    if (!isLoaded(u) || !HouseHas(HeatingLinkRow, u + 1))
        return;
    // Steps the display unit and redraws only this status line.
    HeatUnit = NextUnit(HeatUnit, 2);
    showStatusLine("StaticText8");
}

void THausForm1::StaticText33Click()
{
    const int u = currentUnit();
    const int h = u + 1;
    // Needs a loaded house with both a room sensor and humidity control.
    if (!isLoaded(u) || !HouseHas(RoomSensorRow, h) || !HouseHas(HumidityControlRow, h))
        return;
    // Through the three units the window offers; one set elsewhere starts over.
    HumidityUnit = NextUnit(HumidityUnit, 2);
    showStatusLine("StaticText33");
}

void THausForm1::showStatusLine(const char *name)
{
    const int u = currentUnit();
    Form.status(QLatin1String(name))->setStatus(HouseStatusTexts(u + 1, isLoaded(u)).value(QLatin1String(name)));
}

void THausForm1::BitBtn1Click()
{
    // The fields are read back first so the dialog works from the current edits; an input error
    // stops here without opening it.
    BindFields(EditReadBack);
    if (InputError)
        return;
    TBelichtungForm dialog(house(), this);
    // A changed connected load is written with the next transfer of the house.
    connect(&dialog, &TBelichtungForm::connectedLoadChanged, this, [this](int) {
        setChanged(currentUnit(), true);
        ShowPageState();
    });
    dialog.exec();
}

void THausForm1::BitBtn2Click()
{
    TransferLog(QStringLiteral("Sondertemperaturen %1 aktivieren oder zurücksetzen").arg(UnitName(currentUnit())), true);
    BindFields(EditReadBack);
    if (InputError)
        return;
    // When the dialog reports no special values, focus goes to the first special temperature
    // field, but only if that field is enabled.
    if (OpenSonderForm(house(), this) == SonderOpening::NoSpecialValues) {
        QWidget *first = field(QStringLiteral("Edit69"));
        if (first->isEnabled())
            focusField(QStringLiteral("Edit69"));
    }
}
