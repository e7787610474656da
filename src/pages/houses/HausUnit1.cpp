#include "pages/houses/HausUnit1.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/ToolIcons.h"
#include "common/widgets/PrintUnit.h"
#include "pages/alarms/AlarmStopUnit.h"
#include "pages/FieldBinding.h"
#include "pages/Records.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

bool houseRow(int row, int house)
{
    return ControllerConfig.houseByte(row, house) != 0;
}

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

} // namespace

THausForm1::THausForm1(QWidget *parent)
    : HouseSettingsPage(View::Haeuser, parent)
{
    setObjectName(QStringLiteral("HausForm1"));
    setAccessibleName(QStringLiteral("Häuser"));
    buildGroups();
    InitPage();

    // The day curve arrives with the house status display.
    QAction *curve = MergedMenus().first()->addAction(QStringLiteral("&Grafik laden"));
    curve->setObjectName(QStringLiteral("GrafikLaden1"));
    curve->setEnabled(false);
}

QLineEdit *THausForm1::edit(const QString &name) const
{
    return qobject_cast<QLineEdit *>(field(name));
}

QComboBox *THausForm1::combo(const QString &name) const
{
    return qobject_cast<QComboBox *>(field(name));
}

void THausForm1::buildGroups()
{
    for (int g = 0; g < HouseGroupCount; ++g) {
        const HouseGroupInfo &info = HouseGroupOf(g);
        if (info.function != OwnBlock && !FunctionPresent[size_t(info.function)])
            continue;
        auto *box = new QGroupBox(QString::fromUtf16(info.caption));
        box->setObjectName(QLatin1String(info.component));
        box->setAccessibleName(box->title());
        auto *grid = new QGridLayout(box);
        grid->setHorizontalSpacing(6);
        // Two columns of fields, aligned alike in every group.
        grid->setColumnMinimumWidth(0, 200);
        grid->setColumnMinimumWidth(2, 80);
        grid->setColumnMinimumWidth(3, 24);
        grid->setColumnMinimumWidth(4, 200);
        grid->setColumnMinimumWidth(6, 80);
        grid->setColumnStretch(7, 1);
        m_groups[size_t(g)] = box;
        fieldLayout()->addWidget(box);

        int index = 0;
        for (const HouseVar &var : HouseVars()) {
            if (var.group == g && var.row.field)
                addField(box, var, index++);
        }
        if (g == TemperaturenGroup) {
            // The status lines and the day curve of the house.
            for (int i = 1; i <= 9; ++i) {
                auto *status = new QLabel(box);
                status->setObjectName(QStringLiteral("StaticText%1").arg(i));
                grid->addWidget(status, (i - 1) / 3, (i - 1) % 3 * 4, 1, 3);
            }
            auto *curve = new QLabel(box);
            curve->setObjectName(QStringLiteral("Image1"));
            curve->setAccessibleName(QStringLiteral("Temperaturkurve"));
            curve->hide();
            grid->addWidget(curve, 3, 0, 1, 8);
        }
    }

    // Buttons that fill in a pair of times at once.
    addActionButton(QStringLiteral("Button57"), QStringLiteral("nein"), QStringLiteral("Edit57"),
                    {QStringLiteral("Edit57=00:00"), QStringLiteral("Edit58=00:00")});
    addActionButton(QStringLiteral("Button61"), QStringLiteral("nein"), QStringLiteral("Edit61"),
                    {QStringLiteral("Edit61=00:00"), QStringLiteral("Edit62=00:00")});
    addActionButton(QStringLiteral("Button62"), QStringLiteral("Dauer"), QStringLiteral("Edit62"),
                    {QStringLiteral("Edit61=00:00"), QStringLiteral("Edit62=24:00")});
    addActionButton(QStringLiteral("Button82"), QStringLiteral("aus"), QStringLiteral("Edit82"),
                    {QStringLiteral("Edit82=00:00"), QStringLiteral("Edit83=00:00")});
    addActionButton(QStringLiteral("Button83"), QStringLiteral("Dauer"), QStringLiteral("Edit83"),
                    {QStringLiteral("Edit82=00:00"), QStringLiteral("Edit83=24:00")});

    // The dialog buttons of the groups.
    auto dialogButton = [this](int g, const char *name, const QString &hint, const char *picture) {
        QGroupBox *box = m_groups[size_t(g)];
        if (!box)
            return static_cast<QPushButton *>(nullptr);
        auto *b = new QPushButton(box);
        b->setObjectName(QLatin1String(name));
        b->setIcon(ToolIcon(QLatin1String(picture)));
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(34, 30);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        auto *grid = static_cast<QGridLayout *>(box->layout());
        grid->addWidget(b, grid->rowCount(), 0);
        m_buttons.insert(QLatin1String(name), b);
        return b;
    };
    // The lighting consumption and the special-temperature dialogs come with
    // the house status display; until then their buttons stay disabled.
    if (QPushButton *b = dialogButton(BelichtungGroup, "BitBtn1", QStringLiteral("Stromverbrauch berechnen"), "Stromverbrauch"))
        b->setEnabled(false);
    if (QPushButton *b = dialogButton(SondertemperaturenGroup, "BitBtn2",
                                      QStringLiteral("Sondertemperaturen aktivieren"), "Sondertemperaturen"))
        b->setEnabled(false);
    if (QPushButton *b = dialogButton(AlarmGroup, "BitBtn3", QStringLiteral("Klingel ausschalten"), "KlingelAus")) {
        connect(b, &QPushButton::clicked, this, [this] {
            TAlarmStopForm bell(this);
            bell.exec();
        });
    }

    // The rules follow their controlling fields.
    if (QComboBox *c = combo(QStringLiteral("ComboBox1")))
        connect(c, &QComboBox::currentIndexChanged, this, [this] { heatingRule(); });
    for (const char *name : {"ComboBox2", "ComboBox102"}) {
        if (QComboBox *c = combo(QLatin1String(name)))
            connect(c, &QComboBox::currentIndexChanged, this, [this] { screenRule(); });
    }
    if (QComboBox *c = combo(QStringLiteral("ComboBox3")))
        connect(c, &QComboBox::currentIndexChanged, this, [this] { lightingRule(); });
    if (QLineEdit *e = edit(QStringLiteral("Edit16")))
        connect(e, &QLineEdit::textChanged, this, [this] { floorRule(); });

    fieldLayout()->addStretch();
}

void THausForm1::addField(QGroupBox *box, const HouseVar &var, int index)
{
    auto *grid = static_cast<QGridLayout *>(box->layout());
    const int row = index / 2;
    const int column = (index % 2) * 4;
    const QString name = QLatin1String(var.row.field);
    const QString caption = var.row.caption ? QString::fromUtf16(var.row.caption) : QString();

    QWidget *widget = nullptr;
    switch (var.row.binding) {
    case Binding::Combo: {
        auto *c = new QComboBox(box);
        if (name == u"ComboBox2" || name == u"ComboBox102")
            c->addItems(ScreenModes());
        else if (name == u"ComboBox3")
            c->addItems(LightingModes());
        c->setAccessibleName(name == u"ComboBox1" ? QStringLiteral("Heizprogramm")
                             : name == u"ComboBox3" ? QStringLiteral("Belichtungsprogramm")
                                                    : QStringLiteral("Schirmprogramm"));
        grid->addWidget(c, row, column, 1, 3);
        widget = c;
        break;
    }
    case Binding::Bit: {
        auto *c = new QCheckBox(caption, box);
        c->setAccessibleName(caption);
        grid->addWidget(c, row, column, 1, 3);
        widget = c;
        break;
    }
    default: {
        auto *label = new QLabel(caption, box);
        label->setObjectName(QStringLiteral("Label") + name.mid(4));
        // A long caption wraps instead of widening its column.
        if (label->fontMetrics().horizontalAdvance(caption) > 200) {
            label->setWordWrap(true);
            label->setMaximumWidth(200);
        }
        auto *e = new QLineEdit(box);
        e->setAccessibleName(caption);
        e->setFixedWidth(70);
        label->setBuddy(e);
        grid->addWidget(label, row, column);
        grid->addWidget(e, row, column + 1);
        widget = e;
        if (var.row.companion) {
            auto *companion = new QPushButton(QString::fromUtf16(var.row.zeroWord), box);
            companion->setObjectName(QLatin1String(var.row.companion));
            companion->setAccessibleName(companion->text() + u' ' + caption);
            companion->setFocusPolicy(Qt::NoFocus);
            companion->setFixedWidth(std::max(40, companion->sizeHint().width()));
            grid->addWidget(companion, row, column + 2);
            m_companions.insert(name, companion);
            m_buttons.insert(companion->objectName(), companion);
            connect(companion, &QPushButton::clicked, this, [this, e, companion] {
                // The lighting buttons fill in both periods.
                if (companion->objectName() == u"Button48") {
                    for (const char *t : {"Edit48", "Edit49", "Edit50", "Edit51"})
                        edit(QLatin1String(t))->setText(QStringLiteral("00:00"));
                } else if (companion->objectName() == u"Button50") {
                    edit(QStringLiteral("Edit48"))->setText(QStringLiteral("00:00"));
                    edit(QStringLiteral("Edit49"))->setText(QStringLiteral("24:00"));
                    edit(QStringLiteral("Edit50"))->setText(QStringLiteral("00:00"));
                    edit(QStringLiteral("Edit51"))->setText(QStringLiteral("00:00"));
                } else {
                    e->setText(companion->text());
                }
            });
        }
        break;
    }
    }
    widget->setObjectName(name);
    m_fields.insert(name, widget);
    watchField(widget);
}

void THausForm1::addActionButton(const QString &name, const QString &caption, const QString &beside,
                                 const QStringList &texts)
{
    QLineEdit *anchor = edit(beside);
    if (!anchor)
        return;
    auto *grid = static_cast<QGridLayout *>(anchor->parentWidget()->layout());
    const int index = grid->indexOf(anchor);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto *b = new QPushButton(caption, anchor->parentWidget());
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(b, row, column + 1);
    m_buttons.insert(name, b);
    connect(b, &QPushButton::clicked, this, [this, texts] {
        for (const QString &assignment : texts) {
            const QStringList parts = assignment.split(u'=');
            if (QLineEdit *target = edit(parts[0]))
                target->setText(parts[1]);
        }
    });
}

bool THausForm1::fieldPresent(const QString &name, int h) const
{
    static const QHash<QString, std::function<bool(int)>> rules = {
        {"Edit85", [](int) { return version() >= 50; }},
        {"Edit86", [](int h) { return HouseHasMisting(h); }},
        {"Edit87", [](int h) { return HouseHasMisting(h); }},
        {"Edit66", [](int h) { return houseRow(TopSensorRow, h); }},
        {"CheckBox10", [](int h) { return houseRow(HeatingLinkRow, h); }},
        {"CheckBox14", [](int) { return version() >= 60; }},
        {"Edit77", [](int h) { return houseRow(RoomSensorRow, h); }},
        {"Edit78", [](int h) { return houseRow(RoomSensorRow, h); }},
        {"Edit81", [](int h) { return houseRow(RoomSensorRow, h); }},
        {"Edit79", [](int h) { return houseRow(TopSensorRow, h); }},
        {"Edit80", [](int h) { return houseRow(FloorSensorRow, h); }},
        {"Edit84", [](int h) { return houseRow(HeatingLinkRow, h) && version() >= 60; }},
        {"Edit90", [](int h) { return houseRow(15, h); }},
    };
    const auto rule = rules.find(name);
    return rule == rules.end() || (*rule)(h);
}

QString THausForm1::groupCaption(int g, int h) const
{
    const HouseGroupInfo &info = HouseGroupOf(g);
    QString caption = QString::fromUtf16(info.caption);
    if (g == EnergieschirmGroup)
        caption = houseRow(ExtraScreenLinkRow, h) ? QStringLiteral("Energieschirm 1 oben") : QStringLiteral("Energieschirm");
    else if (g == ZusatzschirmGroup)
        caption = houseRow(EnergyScreenLinkRow, h) ? QStringLiteral("Energieschirm 2 unten") : QStringLiteral("Energieschirm");
    if (info.function == OwnBlock || info.function == Luftfeuchteregelung)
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
        if (m_groups[size_t(g)])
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
    if (g == EnergieschirmGroup || g == ZusatzschirmGroup) {
        const char *autoButton = g == EnergieschirmGroup ? "Button43" : "Button143";
        if (QAbstractButton *b = button(QLatin1String(autoButton)))
            b->setVisible(houseRow(HeatingLinkRow, h));
    }
    if (g == SondertemperaturenGroup) {
        if (QAbstractButton *b = button(QStringLiteral("BitBtn2")))
            b->setVisible(!houseRow(15, h) || version() > 53);
    }

    for (const HouseVar &var : HouseVars()) {
        if (var.group != g || !var.row.field)
            continue;
        const QString name = QLatin1String(var.row.field);
        const int slot = HouseVarSlot(var, h);
        const bool isPresent = (var.row.isGlobal() || slot != 0) && fieldPresent(name, h);
        ItemPresent = isPresent;
        BindRow(var.row, HouseRecord(slot), field(name), m_companions.value(name));
        if (isPresent)
            m_present.insert(name);
    }
}

void THausForm1::setFieldEnabled(const QString &name, bool enabled)
{
    if (QWidget *w = field(name))
        EnableEdit(w, m_companions.value(name), present(name) && enabled);
}

void THausForm1::applyDependencies()
{
    heatingRule();
    screenRule();
    lightingRule();
    floorRule();
}

void THausForm1::heatingRule()
{
    // A house without heating has no program: p = -1 disables every field
    // that depends on it.
    QComboBox *programs = combo(QStringLiteral("ComboBox1"));
    const bool hasPrograms = programs && present(QStringLiteral("ComboBox1"));
    const int p = hasPrograms ? programs->currentIndex() : -1;
    const QString t = hasPrograms ? programs->currentText() : QString();
    const bool on = p >= 1;
    const bool erikenOrAzaleen = t.contains(u"Eriken") || t.contains(u"Azaleen");
    const bool humidity = houseRow(HumidityControlRow, house());

    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit7", "Edit8", "Edit9", "CheckBox1", "Edit84",
                             "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "CheckBox2"})
        setFieldEnabled(QLatin1String(name), on);
    setFieldEnabled(QStringLiteral("Edit4"), on && erikenOrAzaleen);
    setFieldEnabled(QStringLiteral("Edit5"), on && (t.contains(u"Cool") || t.contains(u"dAT")));
    setFieldEnabled(QStringLiteral("Edit6"), on && !(t.contains(u"dAT") && version() > 52));
    setFieldEnabled(QStringLiteral("Edit26"), on && (erikenOrAzaleen || humidity));
    for (const char *name : {"Edit92", "Edit93"})
        setFieldEnabled(QLatin1String(name), on && !erikenOrAzaleen && humidity);
    EditChange();
}

void THausForm1::screenRule()
{
    if (QComboBox *c = combo(QStringLiteral("ComboBox2")); c && present(QStringLiteral("ComboBox2"))) {
        for (const char *name : {"Edit42", "Edit43", "Edit44", "Edit45"})
            setFieldEnabled(QLatin1String(name), c->currentIndex() > 2);
    }
    if (QComboBox *c = combo(QStringLiteral("ComboBox102")); c && present(QStringLiteral("ComboBox102"))) {
        for (const char *name : {"Edit142", "Edit143", "Edit144", "Edit145"})
            setFieldEnabled(QLatin1String(name), c->currentIndex() > 2);
    }
    EditChange();
}

void THausForm1::lightingRule()
{
    QComboBox *c = combo(QStringLiteral("ComboBox3"));
    if (!c || !present(QStringLiteral("ComboBox3")))
        return;
    const int m = c->currentIndex();
    for (const char *name : {"Edit48", "Edit49", "Edit50", "Edit51"})
        setFieldEnabled(QLatin1String(name), m >= 1 && m <= 5);
    setFieldEnabled(QStringLiteral("Edit52"), m >= 2 && m <= 5);
    setFieldEnabled(QStringLiteral("Edit53"), m == 4 || m == 5);
    setFieldEnabled(QStringLiteral("Edit54"), m == 3 || m == 5);
    for (const char *name : {"Edit55", "Edit56"})
        setFieldEnabled(QLatin1String(name), m >= 2 && m <= 5);
    EditChange();
}

void THausForm1::floorRule()
{
    QLineEdit *e = edit(QStringLiteral("Edit16"));
    if (!e)
        return;
    QAbstractButton *off = m_companions.value(QStringLiteral("Edit16"));
    const bool on = e->isEnabled() && (!off || e->text() != off->text());
    for (const char *name : {"Edit17", "Edit18", "Edit19", "Edit20"})
        setFieldEnabled(QLatin1String(name), on);
    EditChange();
}

QList<QWidget *> THausForm1::DependentFields(QWidget *edited) const
{
    static const QStringList temperatures = {"Edit1", "Edit2", "Edit3", "Edit10", "Edit11",
                                             "Edit12", "Edit21", "Edit22", "Edit33"};
    static const QList<QPair<QString, QString>> pairs = {
        {"Edit7", "Edit8"}, {"Edit13", "Edit14"}, {"Edit18", "Edit19"}, {"Edit61", "Edit62"}, {"Edit82", "Edit83"}};
    const QString name = edited->objectName();
    QStringList partners;
    if (temperatures.contains(name)) {
        partners = temperatures;
        partners.removeAll(name);
    }
    for (const auto &[a, b] : pairs) {
        if (name == a)
            partners << b;
        else if (name == b)
            partners << a;
    }
    QList<QWidget *> widgets;
    for (const QString &p : std::as_const(partners)) {
        if (QWidget *w = field(p))
            widgets << w;
    }
    return widgets;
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

bool THausForm1::CheckPlausibility(int unit)
{
    const int h = unit + 1;
    QComboBox *programs = combo(QStringLiteral("ComboBox1"));
    const bool hasProgram = programs && present(QStringLiteral("ComboBox1"));
    const int p = hasProgram ? programs->currentIndex() : 0;
    const QString t = hasProgram ? programs->currentText() : QString();
    const int hi = FunctionBlock(Heizung, h);
    const int ti = FunctionBlock(Oberheizung, h);
    const int vi = FunctionBlock(Lueftung, h);
    const int si = FunctionBlock(Seitenlueftung, h);
    const int li = FunctionBlock(Belichtung, h);
    const int di = FunctionBlock(Verdunklung, h);
    auto value = [](int entry, int slot) { return HouseRecord(slot).at(entry); };
    auto focusField = [this](const QString &name) {
        if (QWidget *w = field(name)) {
            w->setFocus();
            ScrollBox1->ensureWidgetVisible(w);
        }
    };

    // 1 to 4: programs the house cannot run.
    const struct
    {
        const char16_t *family;
        bool impossible;
        const char16_t *message;
    } programChecks[] = {
        {u"Eriken", !houseRow(VentilationLinkRow, h), u"Eriken-Programm nicht möglich"},
        {u"Azaleen", !houseRow(VentilationLinkRow, h), u"Azaleen-Programm nicht möglich"},
        {u"Frostfrei",
         (houseRow(HeatingLinkRow, h) && !houseRow(6, h)) || (houseRow(TopHeatingLinkRow, h) && !houseRow(11, h)),
         u"Frostfrei-Programm nicht möglich"},
        {u"dAT", value(90, 0) == 0, u"dAT-Programm nicht möglich"},
    };
    for (const auto &check : programChecks) {
        if (t.contains(QString::fromUtf16(check.family)) && check.impossible) {
            ShowMessage(MessageKind::Error, QString::fromUtf16(check.message));
            programs->setCurrentIndex(1);
            HouseRecord(hi).at(63) = 1;
            focusField(QStringLiteral("ComboBox1"));
            InputError = true;
            return false;
        }
    }

    // 5: a dAT program needs 5 °C between the lower limit and the set points.
    if (t.contains(u"dAT") && hi != 0) {
        double m = std::max(value(64, hi), value(65, hi));
        if (ti != 0)
            m = std::max({m, value(99, ti), value(100, ti)});
        const struct
        {
            bool applies;
            double minimum;
            const char *fields[3];
        } spreads[] = {
            {true, value(66, hi), {"Edit1", "Edit2", "Edit3"}},
            {ti != 0, ti != 0 ? value(101, ti) : 0.0, {"Edit10", "Edit11", "Edit12"}},
        };
        for (const auto &spread : spreads) {
            if (!spread.applies || m - spread.minimum >= 5)
                continue;
            if (ShowMessage(MessageKind::Error, QStringLiteral("dAT-Programm nicht korrekt eingestellt"),
                            MessageButtons::OkIgnore)
                == MessageAnswer::Ok) {
                for (const char *name : spread.fields) {
                    if (QWidget *w = field(QLatin1String(name)))
                        SetFieldColor(w, ErrorColor);
                }
                focusField(QLatin1String(spread.fields[2]));
                InputError = true;
                return false;
            }
        }
    }

    // 6 and 7: dehumidification that would heat and ventilate at once. The
    // Azaleen check compares with the ventilation temperatures, which live
    // in the ventilation's slot.
    const struct
    {
        const char16_t *family;
        int slot;
        int dayEntry;
        int nightEntry;
        double factor;
    } dehumidifyChecks[] = {
        {u"Eriken", hi, 64, 65, 0.18},
        {u"Azaleen", vi, 147, 148, 0.36},
    };
    for (const auto &check : dehumidifyChecks) {
        const double d = hi != 0 ? value(68, hi) : 0.0;
        if (!t.contains(QString::fromUtf16(check.family)) || hi == 0 || check.slot == 0 || d == 0)
            continue;
        double lowest = value(check.dayEntry, check.slot);
        if (value(check.nightEntry, check.slot) != 0)
            lowest = std::min(lowest, value(check.nightEntry, check.slot));
        const double x = (lowest - value(66, hi)) / check.factor;
        if (d <= x)
            continue;
        Frame()->BringToFront(this);
        const MessageAnswer answer =
                ShowMessage(MessageKind::Question,
                            QStringLiteral("Heizen und Lüften gleichzeitig möglich\nEntfeuchtung korrigieren ?"),
                            MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel) {
            focusField(QStringLiteral("Edit4"));
            InputError = true;
            return false;
        }
        if (answer == MessageAnswer::Yes) {
            // A correction below zero does not fit the byte: it becomes 0.
            const int corrected = std::max(0, int(std::trunc(x)));
            HouseRecord(hi).at(68) = corrected;
            edit(QStringLiteral("Edit4"))->setText(QString::number(corrected));
        }
    }

    // 8: lighting and darkening at the same time, walked minute by minute
    // over two days.
    if (li != 0 && di != 0 && value(270, li) != 0) {
        const int lightStart1 = int(value(271, li)), lightEnd1 = int(value(272, li));
        const int lightStart2 = int(value(273, li)), lightEnd2 = int(value(274, li));
        const int darkStart = int(value(288, di)), darkEnd = int(value(289, di));
        bool light = false;
        bool dark = false;
        for (int i = 0; i < 2880; ++i) {
            const int c = i % 1440;
            if (c == lightStart1)
                light = true;
            if (c == lightEnd1)
                light = false;
            if (c == lightStart2)
                light = true;
            if (c == lightEnd2)
                light = false;
            if (c == darkStart)
                dark = true;
            if (c == darkEnd)
                dark = false;
            if (!(light && dark))
                continue;
            Frame()->BringToFront(this);
            if (ShowMessage(MessageKind::Warning,
                            QStringLiteral("Belichtung und Verdunklung gleichzeitig aktiv!\n") + UnitName(unit),
                            MessageButtons::OkIgnore)
                == MessageAnswer::Ok) {
                focusField(QStringLiteral("Edit57"));
                InputError = true;
                return false;
            }
            break;
        }
    }

    // 9: pairs of limits in the wrong order mark both fields; the checks go on.
    auto pair = [this](bool failed, const char *first, const char *second) {
        if (failed && field(QLatin1String(first)) && field(QLatin1String(second)))
            MarkPairError(field(QLatin1String(first)), field(QLatin1String(second)));
    };
    const bool plainProgram = p != 0 && !t.contains(u"Vermehrung");
    if (hi != 0) {
        const double day = value(64, hi), night = value(65, hi), min = value(66, hi);
        pair(day < min, "Edit1", "Edit3");
        pair(night != 0 && night < min, "Edit2", "Edit3");
        pair(min < value(48, h), "Edit3", "Edit77");
    }
    if (ti != 0) {
        const double day = value(99, ti), night = value(100, ti), min = value(101, ti);
        pair(day != 0 && day < min, "Edit10", "Edit12");
        pair(night != 0 && night < min, "Edit11", "Edit12");
    }
    if (vi != 0 && plainProgram) {
        const double ventDay = value(147, vi), ventNight = value(148, vi);
        if (hi != 0) {
            pair(value(64, hi) > ventDay, "Edit1", "Edit21");
            pair(value(65, hi) != 0 && ventNight != 0 && value(65, hi) > ventNight, "Edit2", "Edit22");
        }
        if (ti != 0) {
            pair(value(99, ti) > ventDay, "Edit10", "Edit21");
            pair(value(100, ti) != 0 && ventNight != 0 && value(100, ti) > ventNight, "Edit11", "Edit22");
        }
    }
    if (si != 0 && plainProgram) {
        const double side = value(184, si);
        if (hi != 0) {
            pair(value(64, hi) > side, "Edit1", "Edit33");
            pair(value(65, hi) > side, "Edit2", "Edit33");
        }
        if (ti != 0) {
            pair(value(99, ti) > side, "Edit10", "Edit33");
            pair(value(100, ti) > side, "Edit11", "Edit33");
        }
    }
    if (houseRow(RoomSensorRow, h)) {
        const double over = value(49, h) - 5;
        pair(over < value(48, h), "Edit78", "Edit77");
        if (houseRow(TopSensorRow, h))
            pair(over < value(51, h), "Edit78", "Edit79");
        if (houseRow(FloorSensorRow, h))
            pair(over < value(52, h), "Edit78", "Edit80");
    }
    if (houseRow(HumidityControlRow, h)) {
        pair(value(261, h) != 0 && value(259, h) > value(261, h) - 10, "Edit86", "Edit92");
        pair(value(262, h) != 0 && value(260, h) > value(262, h) - 10, "Edit87", "Edit93");
    }
    return true;
}

QStringList THausForm1::PrintLines() const
{
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\w+)(?::([^}]*))?\\}"));
    QStringList lines;
    for (int g = 0; g < HouseGroupCount; ++g) {
        QGroupBox *box = m_groups[size_t(g)];
        if (!box || g == TemperaturenGroup)
            continue;
        // A function the shown house does not have prints nothing.
        const int function = HouseGroupOf(g).function;
        if (function != OwnBlock && FunctionBlock(function, house()) == 0)
            continue;
        lines << QStringLiteral("-") << QStringLiteral("|B") + box->title();
        for (const QString &line : printTemplates().value(g)) {
            QString text;
            qsizetype from = 0;
            for (const QRegularExpressionMatch &m : placeholder.globalMatch(line)) {
                text += line.mid(from, m.capturedStart() - from);
                from = m.capturedEnd();
                QWidget *w = field(m.captured(1));
                if (auto *c = qobject_cast<QComboBox *>(w))
                    text += c->currentText();
                else if (auto *b = qobject_cast<QCheckBox *>(w))
                    text += CheckText(b);
                else if (w)
                    text += FieldText(w, m.captured(2));
            }
            text += line.mid(from);
            lines << text;
        }
    }
    return lines;
}

void THausForm1::FillPrintJob(PrintJob &job, int unit)
{
    job.Title = QStringLiteral("Einstellungen ") + UnitName(unit);
    job.FooterText = PrintDate(QDate::currentDate());
    job.HeaderLine.clear();
    job.ColumnStops[0] = 20;
    job.ColumnStops[1] = 65;
    job.ColumnStops[2] = 110;
    job.ColumnStops[3] = 155;
    job.Lines = PrintLines();
}
