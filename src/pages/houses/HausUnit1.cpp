#include "pages/houses/HausUnit1.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "pages/FieldBinding.h"
#include "pages/Records.h"
#include "pages/alarms/AlarmStopUnit.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

int version()
{
    return ControllerConfig.ControllerVersion;
}

// The printout of each group, one string per line; {Field:unit} stands for
// the field's text with its unit, {Field} for a combo box's text or a check
// box's mark.
const QHash<int, QStringList> &printTemplates()
{
    static const QHash<int, QStringList> templates = {
        {HeizungGroup,
         {"|NProgramm|B{ComboBox1}", "|NHeiztemperatur Tag|B{Edit1:°C}|NEnergiespar|B{Edit6:%}",
          "|NHeiztemperatur Nacht|B{Edit2:°C}|NVorlauf Minimum|B{Edit7:°C}",
          "|NUnterer Grenzwert|B{Edit3:°C}|NVorlauf Maximum|B{Edit8:°C}",
          "|NEntfeuchtungswert|B{Edit4:%}|NAuslegung|B{Edit9:°C}",
          "|NCool Morning|B{Edit5:Stunden}|NAbwärme abführen|B{CheckBox1}"}},
        {OberheizungGroup,
         {"|NHeiztemperatur Tag|B{Edit10:°C}|NVorlauf Minimum|B{Edit13:°C}",
          "|NHeiztemperatur Nacht|B{Edit11:°C}|NVorlauf Maximum|B{Edit14:°C}",
          "|NUnterer Grenzwert|B{Edit12:°C}|NAuslegung|B{Edit15:°C}", "|N|N|NAbwärme abführen|B{CheckBox2}"}},
        {BodenheizungGroup,
         {"|NHeiztemperatur|B{Edit16:°C}|NVorlauf Minimum|B{Edit18:°C}",
          "|NVorschau|B{Edit17:Minuten}|NVorlauf Maximum|B{Edit19:°C}", "|N|N|NAuslegung|B{Edit20:°C}"}},
        {LueftungGroup,
         {"|NTemperatur Tag|B{Edit21:°C}|NMinimum|B{Edit27:%}",
          "|NTemperatur Nacht|B{Edit22:°C}|NMaximum|B{Edit29:%}",
          "|NLuv-Lee-Differenz|B{Edit23:°C}|NRegenstellung|B{Edit31:%}",
          "|NTemperaturdifferenz|B{Edit24:°C}|NNachtstellung|B{Edit32:%}",
          "|NEntfeuchtungsstellung|B{Edit26:%}|NUnfallschutz|B{CheckBox3}"}},
        {SeitenlueftungGroup,
         {"|NTemperatur|B{Edit33:°C}|NRegenstellung|B{Edit36:%}", "|NMinimum|B{Edit34:%}|NNachtstellung|B{Edit37:%}",
          "|NMaximum|B{Edit35:%}|NUnfallschutz|B{CheckBox4}"}},
        // Each screen delay prints under its own label: "auf" is Verz.Auf.
        {EnergieschirmGroup,
         {"|NSchattieren ab|B{Edit38:Lux}|B{ComboBox2}", "|NSchließweite|B{Edit39:%}|NSchließen ab|B{Edit42:Lux}",
          "|NMemory-Effekt|B{Edit40:%}|NSchließen ab|B{Edit43:°C}",
          "|NReaktionszeit|B{Edit41:Minuten}|NVerzögerung auf|B{Edit45:Minuten}",
          "|NWärmedämmung|B{Edit46:%}|NVerzögerung zu|B{Edit44:Minuten}"}},
        {ZusatzschirmGroup,
         {"|NSchattieren ab|B{Edit138:Lux}|B{ComboBox102}", "|NSchließweite|B{Edit139:%}|NSchließen ab|B{Edit142:Lux}",
          "|N|N|NSchließen ab|B{Edit143:°C}", "|N|N|NVerzögerung auf|B{Edit145:Minuten}",
          "|NWärmedämmung|B{Edit146:%}|NVerzögerung zu|B{Edit144:Minuten}"}},
        {LuftfeuchteGroup,
         {"|NMinimum Tag|B{Edit86:%}|NMinimum Nacht|B{Edit87:%}", "|NMaximum Tag|B{Edit92:%}|NMaximum Nacht|B{Edit93:%}",
          "|NRegelabschaltung|B{Edit88:Minuten}"}},
        {BelichtungGroup,
         {"|NProgramm|B{ComboBox3}|NLichtstärke|B{Edit52:Lux}",
          "|NBelichtungszeit 1 von|B{Edit48:Uhr}|NLichtsumme|B{Edit53:kLx*h}",
          "|NBelichtungszeit 1 bis|B{Edit49:Uhr}|NTageslänge|B{Edit54:Stunden}",
          "|NBelichtungszeit 2 von|B{Edit50:Uhr}|NWartezeit|B{Edit55:Minuten}",
          "|NBelichtungszeit 2 bis|B{Edit51:Uhr}|NAbkühlzeit|B{Edit56:Minuten}"}},
        {VerdunklungGroup,
         {"|NVerdunklung zu um|B{Edit57:Uhr}|NSchattieren|B{CheckBox5}",
          "|NVerdunklung auf um|B{Edit58:Uhr}|NNachts öffnen|B{CheckBox6}",
          "|NÖffnen ab|B{Edit59:°C}|NEnergieschirm-Funktion|B{CheckBox7}",
          "|NWärmedämmung|B{Edit60:%}|NBei Bedarf verlängern|B{CheckBox8}"}},
        {VentilatorenGroup,
         {"|NHand-Start von|B{Edit61:Uhr}|NKühlen ab|B{Edit65:°C}",
          "|NHand-Start bis|B{Edit62:Uhr}|NDifferenz Oben/Unten|B{Edit66:°C}",
          "|NEntfeuchtung Tag|B{Edit63:%}|NBei Luftfeuchte ein|B{CheckBox9}",
          "|NEntfeuchtung Nacht|B{Edit64:%}|NBei Heizung ein|B{CheckBox10}"}},
        {Co2Group,
         {"|NCO2 ab|B{Edit67:Lux}|NCO2 bei Belichtung|B{CheckBox11}",
          "|NBis Lüftungsstellung|B{Edit68:%}|NCO2bei Verdunklung|B{CheckBox12}"}},
        {SchwefelGroup,
         {"|NSchwefeln von|B{Edit82:Uhr}|NBeim Schwefeln Lüftung zu|B{CheckBox13}", "|NSchwefeln bis|B{Edit83:Uhr}"}},
        {SondertemperaturenGroup,
         {"|NHeizung|B{Edit69:°C}|NSeitenlüftung|B{Edit73:°C}", "|NOberheizung|B{Edit70:°C}|NLüftung Minimum|B{Edit74:%}",
          "|NBodenheizung|B{Edit71:°C}|NSchattierung 1|B{Edit75:Lux}",
          "|NLüftung|B{Edit72:°C}|NSchattierung 2|B{Edit76:Lux}"}},
        {AlarmGroup,
         {"|NUntertemperatur|B{Edit77:°C}|NUntertemperatur Oben|B{Edit79:°C}",
          "|NÜbertemperatur|B{Edit78:°C}|NUntertemperatur Boden|B{Edit80:°C}",
          "|NFrost-Vorwarnung|B{Edit81:Minuten}|NVor / Rücklauflauf Alarm|B{Edit84:°C}",
          "|NSondertemperatur Alarm um|B{Edit90:Uhr}"}},
    };
    return templates;
}

// The fields a rule enables, by the state of its controlling field.
struct RuleRow
{
    const char *controller;
    std::initializer_list<const char *> fields;
    bool (*when)(const THausForm1::RuleInput &);
};

bool programOn(const THausForm1::RuleInput &in)
{
    return in.index >= 1;
}

bool erikenOrAzaleen(const THausForm1::RuleInput &in)
{
    return in.text.contains(u"Eriken") || in.text.contains(u"Azaleen");
}

bool hasHumidityControl(const THausForm1::RuleInput &in)
{
    return HouseHas(HumidityControlRow, in.house);
}

// The heating program, the screen modes, the lighting mode and the floor
// heating temperature enable the fields that depend on them. A rule whose
// controlling field the house lacks runs with no selection (index -1).
const RuleRow RuleTable[] = {
    // Heating program p with text t.
    {"ComboBox1",
     {"Edit1", "Edit2", "Edit3", "Edit7", "Edit8", "Edit9", "CheckBox1", "Edit84", "Edit10", "Edit11", "Edit12",
      "Edit13", "Edit14", "Edit15", "CheckBox2"},
     programOn},
    {"ComboBox1", {"Edit4"}, [](const THausForm1::RuleInput &in) { return programOn(in) && erikenOrAzaleen(in); }},
    {"ComboBox1", {"Edit5"},
     [](const THausForm1::RuleInput &in) {
         return programOn(in) && (in.text.contains(u"Cool") || in.text.contains(u"dAT"));
     }},
    {"ComboBox1", {"Edit6"},
     [](const THausForm1::RuleInput &in) { return programOn(in) && !(in.text.contains(u"dAT") && version() > 52); }},
    {"ComboBox1", {"Edit26"},
     [](const THausForm1::RuleInput &in) {
         return programOn(in) && (erikenOrAzaleen(in) || hasHumidityControl(in));
     }},
    {"ComboBox1", {"Edit92", "Edit93"},
     [](const THausForm1::RuleInput &in) {
         return programOn(in) && !erikenOrAzaleen(in) && hasHumidityControl(in);
     }},
    // Screen modes "Normal" and "Fuzzy" use the closing conditions.
    {"ComboBox2", {"Edit42", "Edit43", "Edit44", "Edit45"}, [](const THausForm1::RuleInput &in) { return in.index > 2; }},
    {"ComboBox102", {"Edit142", "Edit143", "Edit144", "Edit145"},
     [](const THausForm1::RuleInput &in) { return in.index > 2; }},
    // Lighting mode m.
    {"ComboBox3", {"Edit48", "Edit49", "Edit50", "Edit51"},
     [](const THausForm1::RuleInput &in) { return in.index >= 1 && in.index <= 5; }},
    {"ComboBox3", {"Edit52", "Edit55", "Edit56"},
     [](const THausForm1::RuleInput &in) { return in.index >= 2 && in.index <= 5; }},
    {"ComboBox3", {"Edit53"}, [](const THausForm1::RuleInput &in) { return in.index == 4 || in.index == 5; }},
    {"ComboBox3", {"Edit54"}, [](const THausForm1::RuleInput &in) { return in.index == 3 || in.index == 5; }},
    // Floor heating switched off ("Aus").
    {"Edit16", {"Edit17", "Edit18", "Edit19", "Edit20"},
     [](const THausForm1::RuleInput &in) { return in.index == 1 && in.text != in.zeroWord; }},
};

// Fields that exist only with a sensor, a function or a controller version.
struct PresenceRow
{
    const char *field;
    bool (*present)(int house);
};
const PresenceRow PresenceTable[] = {
    {"Edit85", [](int) { return version() >= 50; }},
    {"Edit86", [](int h) { return HouseHasMisting(h); }},
    {"Edit87", [](int h) { return HouseHasMisting(h); }},
    {"Edit66", [](int h) { return HouseHas(TopSensorRow, h); }},
    {"CheckBox10", [](int h) { return HouseHas(HeatingLinkRow, h); }},
    {"CheckBox14", [](int) { return version() >= 60; }},
    {"Edit77", [](int h) { return HouseHas(RoomSensorRow, h); }},
    {"Edit78", [](int h) { return HouseHas(RoomSensorRow, h); }},
    {"Edit81", [](int h) { return HouseHas(RoomSensorRow, h); }},
    {"Edit79", [](int h) { return HouseHas(TopSensorRow, h); }},
    {"Edit80", [](int h) { return HouseHas(FloorSensorRow, h); }},
    {"Edit84", [](int h) { return HouseHas(HeatingLinkRow, h) && version() >= 60; }},
    {"Edit90", [](int h) { return HouseHas(SpecialAlarmTimeRow, h); }},
};

// The controlling fields, in the order the display pass runs their rules.
constexpr const char *RuleControllers[] = {"ComboBox1", "ComboBox2", "ComboBox102", "ComboBox3", "Edit16"};

} // namespace

THausForm1::THausForm1(QWidget *parent)
    : HouseSettingsPage(View::Haeuser, parent)
{
    setObjectName(QStringLiteral("HausForm1"));
    setAccessibleName(QStringLiteral("Häuser"));
    buildGroups();
    buildRules();
    InitPage();

    // The day curve arrives with the house status display.
    QAction *curve = MergedMenus().first()->addAction(QStringLiteral("&Grafik laden"));
    curve->setObjectName(QStringLiteral("GrafikLaden1"));
    curve->setEnabled(false);
}

void THausForm1::buildGroups()
{
    for (int g = 0; g < HouseGroupCount; ++g) {
        const HouseGroupInfo &info = HouseGroupOf(g);
        QGroupBox *box = Form.addGroup(fieldLayout(), info.component, QString::fromUtf16(info.caption));
        m_groups[size_t(g)] = box;
        Form.addFields(box, HouseRows(), g);
        // The groups of functions this controller lacks stay hidden (and
        // out of every check and printout).
        if (info.function != NoLink && !FunctionPresent[size_t(info.function)]) {
            box->hide();
            box->setEnabled(false);
        }
    }

    // The status lines and the day curve of the house.
    QGroupBox *temperatures = m_groups[TemperaturenGroup];
    auto *grid = static_cast<QGridLayout *>(temperatures->layout());
    for (int i = 1; i <= 9; ++i) {
        auto *status = new QLabel(temperatures);
        status->setObjectName(QStringLiteral("StaticText%1").arg(i));
        grid->addWidget(status, (i - 1) / 3, (i - 1) % 3 * 4, 1, 3);
    }
    auto *curve = new QLabel(temperatures);
    curve->setObjectName(QStringLiteral("Image1"));
    curve->setAccessibleName(QStringLiteral("Temperaturkurve"));
    curve->hide();
    grid->addWidget(curve, 3, 0, 1, 8);

    // Buttons that fill in a pair of times at once.
    Form.addFillButton("Button57", u"nein", "Edit57", {{"Edit57", u"00:00"}, {"Edit58", u"00:00"}});
    Form.addFillButton("Button61", u"nein", "Edit61", {{"Edit61", u"00:00"}, {"Edit62", u"00:00"}});
    Form.addFillButton("Button62", u"Dauer", "Edit62", {{"Edit61", u"00:00"}, {"Edit62", u"24:00"}});
    Form.addFillButton("Button82", u"aus", "Edit82", {{"Edit82", u"00:00"}, {"Edit83", u"00:00"}});
    Form.addFillButton("Button83", u"Dauer", "Edit83", {{"Edit82", u"00:00"}, {"Edit83", u"24:00"}});
    // The lighting buttons set both periods.
    Form.setCompanionFill("Edit48", {{"Edit48", u"00:00"}, {"Edit49", u"00:00"}, {"Edit50", u"00:00"}, {"Edit51", u"00:00"}});
    Form.setCompanionFill("Edit50", {{"Edit48", u"00:00"}, {"Edit49", u"24:00"}, {"Edit50", u"00:00"}, {"Edit51", u"00:00"}});

    // The dialog buttons of the groups. The lighting consumption and the
    // special-temperature dialogs come with the house status display.
    Form.addPictureButton(m_groups[BelichtungGroup], "BitBtn1", QStringLiteral("Stromverbrauch berechnen"),
                          "Stromverbrauch")
            ->setEnabled(false);
    Form.addPictureButton(m_groups[SondertemperaturenGroup], "BitBtn2",
                          QStringLiteral("Sondertemperaturen aktivieren"), "Sondertemperaturen")
            ->setEnabled(false);
    QPushButton *bell = Form.addPictureButton(m_groups[AlarmGroup], "BitBtn3", QStringLiteral("Klingel ausschalten"),
                                              "KlingelAus");
    connect(bell, &QPushButton::clicked, this, [this] {
        TAlarmStopForm dialog(this);
        dialog.exec();
    });

    fieldLayout()->addStretch();
}

void THausForm1::buildRules()
{
    // Every name is looked up now: a misspelt one fails when the window is built.
    for (const RuleRow &row : RuleTable) {
        Rule rule{Form.field(QLatin1String(row.controller)), {}, row.when};
        for (const char *name : row.fields)
            rule.fields.push_back(Form.field(QLatin1String(name)));
        m_rules.push_back(std::move(rule));
    }
    for (const PresenceRow &row : PresenceTable)
        m_presence.push_back({Form.field(QLatin1String(row.field)), row.present});
    for (const QStringList &lines : printTemplates()) {
        for (const QString &line : lines)
            Form.checkTemplate(line);
    }

    for (const char *name : RuleControllers) {
        QWidget *controller = Form.field(QLatin1String(name));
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

bool THausForm1::fieldPresent(QWidget *field, int h) const
{
    for (const Presence &p : m_presence) {
        if (p.field == field)
            return p.present(h);
    }
    return true;
}

QString THausForm1::groupCaption(int g, int h) const
{
    const HouseGroupInfo &info = HouseGroupOf(g);
    QString caption = QString::fromUtf16(info.caption);
    if (g == EnergieschirmGroup)
        caption = HouseHas(ExtraScreenLinkRow, h) ? QStringLiteral("Energieschirm 1 oben") : QStringLiteral("Energieschirm");
    else if (g == ZusatzschirmGroup)
        caption = HouseHas(EnergyScreenLinkRow, h) ? QStringLiteral("Energieschirm 2 unten") : QStringLiteral("Energieschirm");
    if (info.function == NoLink || info.function == Luftfeuchteregelung)
        return caption;
    const int n = FunctionBlock(info.function, h);
    if (n != 0 && n != h)
        caption += QStringLiteral("  (verknüpft mit %1)").arg(ControllerConfig.UnitName(n));
    return caption;
}

void THausForm1::BindUnit(int unit)
{
    const int h = unit + 1;
    m_present.clear();
    for (int g = 0; g < HouseGroupCount; ++g) {
        if (!m_groups[size_t(g)]->isHidden())
            bindGroup(g, h);
    }
    applyDependencies();
}

void THausForm1::bindGroup(int g, int h)
{
    QGroupBox *box = m_groups[size_t(g)];
    box->setTitle(groupCaption(g, h));
    box->setAccessibleName(box->title());

    if (g == HeizungGroup && EditMode != EditReadBack) {
        // The program list follows the controller's version.
        QComboBox *programs = combo(QStringLiteral("ComboBox1"));
        const QStringList items = HeatingPrograms(version());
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
        const bool isPresent = (row->var.isGlobal() || slot != 0) && fieldPresent(w, h);
        ItemPresent = isPresent;
        BindField(*row, HouseRecord(slot), w, Form.companion(name));
        if (isPresent)
            m_present.insert(w);
    }
}

void THausForm1::setFieldEnabled(QWidget *field, bool enabled)
{
    EnableEdit(field, Form.companion(field->objectName()), present(field) && enabled);
}

THausForm1::RuleInput THausForm1::ruleInput(QWidget *controller) const
{
    RuleInput in{-1, QString(), QString(), house()};
    if (!present(controller))
        return in;
    if (auto *c = qobject_cast<QComboBox *>(controller)) {
        in.index = c->currentIndex();
        in.text = c->currentText();
    } else if (auto *e = qobject_cast<QLineEdit *>(controller)) {
        in.index = e->isEnabled() ? 1 : 0;
        in.text = e->text();
        if (QAbstractButton *zero = Form.companion(e->objectName()))
            in.zeroWord = zero->text();
    }
    return in;
}

void THausForm1::applyRules(QWidget *controller)
{
    const RuleInput in = ruleInput(controller);
    for (const Rule &rule : m_rules) {
        if (rule.controller != controller)
            continue;
        const bool on = rule.when(in);
        for (QWidget *field : rule.fields)
            setFieldEnabled(field, on);
    }
    EditChange();
}

void THausForm1::applyDependencies()
{
    for (const char *name : RuleControllers)
        applyRules(Form.field(QLatin1String(name)));
}

void THausForm1::focusField(const QString &name)
{
    QWidget *w = Form.field(name);
    w->setFocus();
    ScrollBox1->ensureWidgetVisible(w);
}

int THausForm1::LoadSteps(int unit)
{
    return HouseLoadSteps(unit + 1, m_allLightingLoaded);
}

void THausForm1::ReadUnit(int unit)
{
    // A function whose slot holds unsaved edits made on another house's
    // page (a link, or the lighting re-read for every house) keeps them.
    const int h = unit + 1;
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
        if (box->isHidden() || g == TemperaturenGroup)
            continue;
        // A function the shown house does not have prints nothing.
        const int function = HouseGroupOf(g).function;
        if (function != NoLink && FunctionBlock(function, house()) == 0)
            continue;
        lines << QStringLiteral("-") << QStringLiteral("|B") + box->title();
        for (const QString &line : printTemplates().value(g))
            lines << Form.renderTemplate(line);
    }
    return lines;
}
