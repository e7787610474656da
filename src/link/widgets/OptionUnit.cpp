#include "link/widgets/OptionUnit.h"

#include "common/HelpMessage.h"
#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"
#include "common/widgets/SectionTabBar.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/SerialBytePort.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {

const char *const ColorProperty = "fieldColor";

template <typename W>
W *named(W *widget, const QString &objectName, const QString &accessibleName)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}

QCheckBox *checkBox(const QString &objectName, const QString &caption)
{
    return named(new QCheckBox(caption), objectName, caption);
}

QLineEdit *numberEdit(const QString &objectName, const QString &accessibleName)
{
    auto *edit = named(new QLineEdit, objectName, accessibleName);
    edit->setMaximumWidth(70);
    return edit;
}

// Enter always means "Übernehmen" (the default button): no other button
// takes the default when it has the focus; Space still presses it.
QPushButton *button(const QString &objectName, const QString &caption)
{
    auto *b = named(new QPushButton(caption), objectName, caption);
    b->setAutoDefault(false);
    return b;
}

QLabel *label(const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// The serial ports offered: the classic names, then every port the system
// reports, with what it is. The item's data is the name the option stores.
void fillPortChoices(QComboBox *box)
{
    QList<SerialPortChoice> systemPorts;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        systemPorts.append({port.systemLocation(), port.description()});
    for (const SerialPortChoice &choice : PortChoices(systemPorts, SerialBytePort::systemLocation))
        box->addItem(choice.label(), choice.name);
}

// The port a choice or a typed text names.
QString portNameOf(const QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    const int index = box->findText(text);
    if (index >= 0 && box->itemData(index).isValid())
        return box->itemData(index).toString();
    return text;
}

void showPortName(QComboBox *box, const QString &name)
{
    const int index = box->findData(name);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(name);
}

void setComboText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index >= 0) {
        box->setCurrentIndex(index);
    } else if (box->isEditable()) {
        box->setEditText(text);
    } else {
        box->addItem(text);
        box->setCurrentIndex(box->count() - 1);
    }
}

} // namespace

TOptionForm::TOptionForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionForm"));
    setWindowTitle(QStringLiteral("Optionen"));
    setAccessibleName(QStringLiteral("Optionen"));

    PageControl1 = named(new SectionTabWidget, QStringLiteral("PageControl1"), QStringLiteral("Optionen"));
    named(PageControl1->tabBar(), QStringLiteral("TabBar1"), QStringLiteral("Seiten"));
    PageControl1->tabBar()->setUsesScrollButtons(false); // all six tabs in view
    PageControl1->tabBar()->setExpanding(false);
    PageControl1->addTab(createSchnittstelle(), QStringLiteral("Schnittstelle"));
    PageControl1->addTab(createUebertragung(), QStringLiteral("Übertragung"));
    PageControl1->addTab(createEingabefelder(), QStringLiteral("Eingabefelder"));
    PageControl1->addTab(createDarstellung(), QStringLiteral("Darstellung"));
    PageControl1->addTab(createAufzeichnung(), QStringLiteral("Aufzeichnung"));
    PageControl1->addTab(createSms(), QStringLiteral("SMS"));
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget *page = PageControl1->widget(i);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        page->setAccessibleName(PageControl1->tabText(i));
    }

    BitBtn1 = button(QStringLiteral("BitBtn1"), QStringLiteral("Übernehmen"));
    BitBtn2 = button(QStringLiteral("BitBtn2"), QStringLiteral("Standard"));
    BitBtn3 = button(QStringLiteral("BitBtn3"), QStringLiteral("Abbrechen"));
    BitBtn4 = button(QStringLiteral("BitBtn4"), QStringLiteral("Hilfe"));
    BitBtn1->setDefault(true);
    auto *buttons = named(new QDialogButtonBox, QStringLiteral("ButtonBox1"), QStringLiteral("Befehle"));
    buttons->addButton(BitBtn1, QDialogButtonBox::AcceptRole);
    buttons->addButton(BitBtn2, QDialogButtonBox::ResetRole);
    buttons->addButton(BitBtn3, QDialogButtonBox::RejectRole);
    buttons->addButton(BitBtn4, QDialogButtonBox::HelpRole);
    // The box would close the dialog on Accept by itself; "Übernehmen" first
    // copies the controls.
    connect(BitBtn1, &QPushButton::clicked, this, &TOptionForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TOptionForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TOptionForm::BitBtn4Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enabling rules.
    for (QCheckBox *box : {CheckBox1, CheckBox9, CheckBox10, CheckBox4, CheckBox5, CheckBox6})
        connect(box, &QCheckBox::toggled, this, &TOptionForm::updateEnabling);

    // Live preview on "Darstellung".
    connect(RadioGroup1, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked)
            return;
        applyPreview();
        if (!m_showing)
            m_optionsChanged = true;
    });
    connect(CheckBox7, &QCheckBox::toggled, this, [this] {
        applyPreview();
        if (!m_showing)
            m_optionsChanged = true;
    });

    ShowValues(OptionValues::fromGlobals());
}

QWidget *TOptionForm::createSchnittstelle()
{
    CheckBox14 = checkBox(QStringLiteral("CheckBox14"), QStringLiteral("Demo-Betrieb"));
    CheckBox14->setToolTip(QStringLiteral("Den eingebauten Demo-Klimacomputer statt der seriellen Schnittstelle verwenden"));
    ComboBox1 = named(new QComboBox, QStringLiteral("ComboBox1"), QStringLiteral("Schnittstelle"));
    ComboBox1->setEditable(true); // a device path may be typed
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Schnittstelle"));
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumContentsLength(24);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fillPortChoices(ComboBox1);
    // Only the rates the controller offers: a list to choose from, nothing to type.
    ComboBox2 = named(new QComboBox, QStringLiteral("ComboBox2"), QStringLiteral("Baudrate"));
    ComboBox2->addItems(StandardBaudRates());
    Edit1 = numberEdit(QStringLiteral("Edit1"), QStringLiteral("Klimacomputer-ID"));
    CheckBox11 = checkBox(QStringLiteral("CheckBox11"), QStringLiteral("Mehrplatzbetrieb"));
    Button1 = button(QStringLiteral("Button1"), QStringLiteral("Verbindung prüfen"));
    connect(Button1, &QPushButton::clicked, this, &TOptionForm::Button1Click);
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"), QStringLiteral("Verbindung"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumHeight(110);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(CheckBox14, 0, 0, 1, 3);
    grid->addWidget(label(QStringLiteral("Schnittstelle"), ComboBox1), 1, 0);
    grid->addWidget(ComboBox1, 1, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Baudrate"), ComboBox2), 2, 0);
    grid->addWidget(ComboBox2, 2, 1);
    grid->addWidget(label(QStringLiteral("Klimacomputer-ID"), Edit1), 3, 0);
    grid->addWidget(Edit1, 3, 1, Qt::AlignLeft);
    grid->addWidget(CheckBox11, 4, 0, 1, 3);
    grid->addWidget(Button1, 5, 0, Qt::AlignLeft);
    grid->addWidget(Memo1, 6, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget *TOptionForm::createUebertragung()
{
    CheckBox1 = checkBox(QStringLiteral("CheckBox1"), QStringLiteral("Beim Öffnen automatisch laden"));
    CheckBox2 = checkBox(QStringLiteral("CheckBox2"), QStringLiteral("Beim Öffnen Temperaturkurve laden"));
    CheckBox3 = checkBox(QStringLiteral("CheckBox3"), QStringLiteral("Beim Schließen automatisch übertragen"));
    CheckBox9 = checkBox(QStringLiteral("CheckBox9"), QStringLiteral("Anzeige aktualisieren alle"));
    Edit8 = numberEdit(QStringLiteral("Edit8"), QStringLiteral("Anzeige aktualisieren alle … Minuten"));
    CheckBox10 = checkBox(QStringLiteral("CheckBox10"), QStringLiteral("Änderungen übertragen nach"));
    Edit9 = numberEdit(QStringLiteral("Edit9"), QStringLiteral("Minuten Inaktivität"));

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(CheckBox1, 0, 0, 1, 3);
    auto *indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(CheckBox2);
    grid->addLayout(indented, 1, 0, 1, 3);
    grid->addWidget(CheckBox3, 2, 0, 1, 3);
    grid->addWidget(CheckBox9, 3, 0);
    grid->addWidget(Edit8, 3, 1);
    grid->addWidget(label(QStringLiteral("Minuten"), Edit8), 3, 2);
    grid->addWidget(CheckBox10, 4, 0);
    grid->addWidget(Edit9, 4, 1);
    grid->addWidget(label(QStringLiteral("Minuten Inaktivität"), Edit9), 4, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QLineEdit *TOptionForm::createColorField(const QString &name, const QString &accessibleName)
{
    auto *field = named(new QLineEdit(QStringLiteral("Farbe ändern")), name, accessibleName);
    field->setReadOnly(true);
    field->setCursor(Qt::PointingHandCursor);
    field->setMaximumWidth(130);
    field->installEventFilter(this);
    return field;
}

QWidget *TOptionForm::createEingabefelder()
{
    CheckBox4 = checkBox(QStringLiteral("CheckBox4"), QStringLiteral("Veränderte Eingaben markieren"));
    CheckBox5 = checkBox(QStringLiteral("CheckBox5"), QStringLiteral("Abhängige Eingaben markieren"));
    CheckBox6 = checkBox(QStringLiteral("CheckBox6"), QStringLiteral("Fehler markieren"));
    Edit2 = createColorField(QStringLiteral("Edit2"), QStringLiteral("Normales Eingabefeld"));
    Edit3 = createColorField(QStringLiteral("Edit3"), QStringLiteral("Farbe veränderter Eingaben"));
    Edit4 = createColorField(QStringLiteral("Edit4"), QStringLiteral("Farbe abhängiger Eingaben"));
    Edit5 = createColorField(QStringLiteral("Edit5"), QStringLiteral("Farbe fehlerhafter Eingaben"));

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(label(QStringLiteral("Normales Eingabefeld"), Edit2), 0, 0);
    grid->addWidget(Edit2, 0, 1);
    grid->addWidget(CheckBox4, 1, 0);
    grid->addWidget(Edit3, 1, 1);
    grid->addWidget(CheckBox5, 2, 0);
    grid->addWidget(Edit4, 2, 1);
    grid->addWidget(CheckBox6, 3, 0);
    grid->addWidget(Edit5, 3, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *TOptionForm::createDarstellung()
{
    CheckBox7 = checkBox(QStringLiteral("CheckBox7"), QStringLiteral("Schrift Fett"));
    CheckBox12 = checkBox(QStringLiteral("CheckBox12"), QStringLiteral("Raster in Grafiken"));

    auto *group = named(new QGroupBox(QStringLiteral("Abteilungs-Kennzeichnung")), QStringLiteral("RadioGroup1"),
                        QStringLiteral("Abteilungs-Kennzeichnung"));
    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1Buttons"));
    auto *groupLayout = new QVBoxLayout(group);
    const QStringList items = {QStringLiteral("Keine"), QStringLiteral("Register hervorheben"),
                               QStringLiteral("Überschrift anzeigen")};
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = named(new QRadioButton(items[i]), QStringLiteral("RadioGroup1Item%1").arg(i), items[i]);
        RadioGroup1->addButton(radio, i);
        groupLayout->addWidget(radio);
    }

    Panel1 = named(new QLabel(QStringLiteral("Abteilung")), QStringLiteral("Panel1"), QStringLiteral("Abteilung"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumHeight(40);
    Panel1->setCursor(Qt::PointingHandCursor);
    Panel1->setFocusPolicy(Qt::StrongFocus);
    Panel1->setToolTip(QStringLiteral("Farbe ändern"));
    Panel1->installEventFilter(this);
    QFont panelFont = Panel1->font();
    panelFont.setPointSizeF(panelFont.pointSizeF() * 1.6);
    Panel1->setFont(panelFont);

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CheckBox7);
    layout->addWidget(group);
    layout->addWidget(Panel1);
    layout->addWidget(CheckBox12);
    layout->addStretch(1);
    return page;
}

QWidget *TOptionForm::createAufzeichnung()
{
    Edit10 = numberEdit(QStringLiteral("Edit10"), QStringLiteral("Einstellungen speichern für … Tage"));
    CheckBox8 = checkBox(QStringLiteral("CheckBox8"), QStringLiteral("Langfristige Temperaturaufzeichnung"));

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(label(QStringLiteral("Einstellungen speichern für"), Edit10), 0, 0);
    grid->addWidget(Edit10, 0, 1);
    grid->addWidget(label(QStringLiteral("Tage")), 0, 2);
    grid->addWidget(CheckBox8, 1, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *TOptionForm::createSms()
{
    CheckBox13 = checkBox(QStringLiteral("CheckBox13"), QStringLiteral("Alarmausgabe per SMS aktiviert"));
    Edit6 = numberEdit(QStringLiteral("Edit6"), QStringLiteral("Minuten Verzögerung"));
    Edit7 = named(new QLineEdit, QStringLiteral("Edit7"), QStringLiteral("Eigene RufNr."));
    Memo2 = named(new QPlainTextEdit, QStringLiteral("Memo2"), QStringLiteral("Einleitungstext"));
    Memo2->setMaximumHeight(60);
    Edit15 = named(new QLineEdit, QStringLiteral("Edit15"), QStringLiteral("Programm"));
    Button2 = button(QStringLiteral("Button2"), QStringLiteral("Durchsuchen"));
    Button3 = button(QStringLiteral("Button3"), QStringLiteral("Konfigurieren"));
    Button4 = button(QStringLiteral("Button4"), QStringLiteral("Test"));
    connect(Button2, &QPushButton::clicked, this, &TOptionForm::Button2Click);
    // "Konfigurieren" and "Test" have no function in this edition: nothing
    // here ever starts the SMS program.

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(CheckBox13, 0, 0, 1, 3);
    auto *delay = new QHBoxLayout;
    delay->addWidget(Edit6);
    delay->addWidget(label(QStringLiteral("Minuten Verzögerung"), Edit6));
    delay->addStretch(1);
    grid->addLayout(delay, 1, 0, 1, 3);
    grid->addWidget(label(QStringLiteral("Eigene RufNr."), Edit7), 2, 0);
    grid->addWidget(Edit7, 2, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Einleitungstext"), Memo2), 3, 0, Qt::AlignTop);
    grid->addWidget(Memo2, 3, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Zielnummer")), 4, 1);
    grid->addWidget(label(QStringLiteral("SMS-Dienst")), 4, 2);
    for (int i = 0; i < 4; ++i) {
        TargetEdits[i] = named(new QLineEdit, QStringLiteral("Edit%1").arg(11 + i),
                               QStringLiteral("Zielnummer %1").arg(i + 1));
        ServiceBoxes[i] = named(new QComboBox, QStringLiteral("ComboBox%1").arg(3 + i),
                                QStringLiteral("SMS-Dienst %1").arg(i + 1));
        ServiceBoxes[i]->addItems(SmsServiceNames());
        grid->addWidget(label(QStringLiteral("%1.").arg(i + 1), TargetEdits[i]), 5 + i, 0, Qt::AlignRight);
        grid->addWidget(TargetEdits[i], 5 + i, 1);
        grid->addWidget(ServiceBoxes[i], 5 + i, 2);
    }
    grid->addWidget(label(QStringLiteral("Programm"), Edit15), 9, 0);
    grid->addWidget(Edit15, 9, 1, 1, 2);
    auto *programButtons = new QHBoxLayout;
    programButtons->addWidget(Button2);
    programButtons->addWidget(Button3);
    programButtons->addWidget(Button4);
    programButtons->addStretch(1);
    grid->addLayout(programButtons, 10, 1, 1, 2);
    grid->setRowStretch(11, 1);
    return page;
}

void TOptionForm::ShowValues(const OptionValues &v)
{
    m_showing = true;

    CheckBox14->setChecked(v.demoOperation);
    showPortName(ComboBox1, v.portName);
    // A rate the controller does not offer is not shown as chosen (and
    // "Übernehmen" asks for one).
    ComboBox2->setCurrentIndex(ComboBox2->findText(QString::number(v.baudRate)));
    Edit1->setText(QString::number(v.controllerAddress));
    CheckBox11->setChecked(v.lineWatch);

    CheckBox1->setChecked(v.autoLoad);
    CheckBox2->setChecked(v.autoLoadCurve);
    CheckBox3->setChecked(v.autoTransfer);
    CheckBox9->setChecked(v.autoRefresh);
    Edit8->setText(QString::number(v.refreshMinutes));
    CheckBox10->setChecked(v.idleTransfer);
    Edit9->setText(QString::number(v.idleMinutes));

    CheckBox4->setChecked(v.markChanged);
    CheckBox5->setChecked(v.markDependent);
    CheckBox6->setChecked(v.markErrors);
    setFieldColor(Edit2, v.normalColor);
    setFieldColor(Edit3, v.changedColor);
    setFieldColor(Edit4, v.dependentColor);
    setFieldColor(Edit5, v.errorColor);

    CheckBox7->setChecked(v.boldFont);
    setSectionMarking(v.sectionMarking);
    setSectionMarkColor(v.sectionMarkColor);
    CheckBox12->setChecked(v.graphGrid);

    Edit10->setText(QString::number(v.keepDays));
    CheckBox8->setChecked(v.longTermRecording);

    CheckBox13->setChecked(v.smsActive);
    Edit6->setText(QString::number(v.smsDelay));
    Edit7->setText(v.smsOwnNumber);
    Memo2->setPlainText(v.smsIntro);
    for (int i = 0; i < 4; ++i) {
        TargetEdits[i]->setText(v.smsTargets[i]);
        setComboText(ServiceBoxes[i], v.smsServices[i]);
    }
    Edit15->setText(v.smsProgram);

    updateEnabling();
    applyPreview();
    m_showing = false;
    m_optionsChanged = false;
}

OptionValues TOptionForm::ReadValues() const
{
    namespace Limits = OptionLimits;
    namespace Fallback = OptionFallback;
    OptionValues v;
    v.demoOperation = CheckBox14->isChecked();
    v.portName = portNameOf(ComboBox1);
    // Entries CheckInput() refuses read as 0; nothing takes them over.
    v.baudRate = CheckBaudRate(ComboBox2->currentText()).value.value_or(0);
    v.controllerAddress = CheckControllerAddress(Edit1->text()).value.value_or(0);
    v.lineWatch = CheckBox11->isChecked();

    v.autoLoad = CheckBox1->isChecked();
    v.autoLoadCurve = CheckBox2->isChecked();
    v.autoTransfer = CheckBox3->isChecked();
    v.autoRefresh = CheckBox9->isChecked();
    v.refreshMinutes = ParseOptionNumber(Edit8->text(), Fallback::RefreshMinutes, Limits::RefreshMinutes);
    v.idleTransfer = CheckBox10->isChecked();
    v.idleMinutes = ParseOptionNumber(Edit9->text(), Fallback::IdleMinutes, Limits::IdleMinutes);

    v.markChanged = CheckBox4->isChecked();
    v.markDependent = CheckBox5->isChecked();
    v.markErrors = CheckBox6->isChecked();
    v.normalColor = fieldColor(Edit2);
    v.changedColor = fieldColor(Edit3);
    v.dependentColor = fieldColor(Edit4);
    v.errorColor = fieldColor(Edit5);

    v.boldFont = CheckBox7->isChecked();
    v.sectionMarking = sectionMarking();
    v.sectionMarkColor = m_sectionMarkColor;
    v.graphGrid = CheckBox12->isChecked();

    v.keepDays = ParseOptionNumber(Edit10->text(), Fallback::KeepDays, Limits::KeepDays);
    v.longTermRecording = CheckBox8->isChecked();

    v.smsActive = CheckBox13->isChecked();
    v.smsDelay = ParseOptionNumber(Edit6->text(), Fallback::SmsDelay, Limits::SmsDelay);
    v.smsOwnNumber = Edit7->text();
    v.smsIntro = Memo2->toPlainText();
    for (int i = 0; i < 4; ++i) {
        v.smsTargets[i] = TargetEdits[i]->text();
        v.smsServices[i] = ServiceBoxes[i]->currentText();
    }
    v.smsProgram = Edit15->text();
    return v.withinLimits();
}

TOptionForm::InputCheck TOptionForm::CheckInput() const
{
    if (const CheckedOption address = CheckControllerAddress(Edit1->text()); !address.ok())
        return {Edit1, address.error};
    if (const CheckedOption rate = CheckBaudRate(ComboBox2->currentText()); !rate.ok())
        return {ComboBox2, rate.error};
    return {};
}

bool TOptionForm::refuseInput()
{
    const InputCheck check = CheckInput();
    if (check.ok())
        return false;
    ShowMessage(MessageKind::Error, check.error, MessageButtons::Ok);
    // The cursor goes where the error is.
    PageControl1->setCurrentIndex(Schnittstelle);
    check.field->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(check.field))
        edit->selectAll();
    return true;
}

void TOptionForm::BitBtn1Click()
{
    if (refuseInput())
        return; // the dialog stays open, nothing is copied
    const OptionValues values = ReadValues();
    if (m_applyCheck && !m_applyCheck(values))
        return; // the dialog stays open, nothing is copied
    if (m_optionsChanged)
        ShowMessage(MessageKind::Information,
                    QStringLiteral("Die Änderungen werden erst beim nächsten Öffnen eines Formulars wirksam"),
                    MessageButtons::Ok);
    values.applyToGlobals();
    accept();
}

void TOptionForm::Button1Click()
{
    if (const InputCheck check = CheckInput(); !check.ok()) {
        Memo1->setPlainText(check.error);
        return;
    }
    const OptionValues values = ReadValues();
    LinkSettings settings;
    settings.portName = values.portName;
    settings.baudRate = values.baudRate;
    settings.controllerNumber = values.controllerAddress;
    settings.lineWatch = values.lineWatch;
    Memo1->setPlainText(QStringLiteral("Verbindung mit Klimacomputer %1 über %2 (%3 Baud) wird geprüft...")
                                .arg(settings.controllerNumber)
                                .arg(settings.portName)
                                .arg(settings.baudRate));
    Memo1->repaint();
    const ConnectionResult result = CheckConnection(settings);
    Memo1->setPlainText(ConnectionCheckText(settings.controllerNumber, result));
}

void TOptionForm::BitBtn2Click()
{
    const OptionValues d = OptionValues::defaults();
    switch (PageControl1->currentIndex()) {
    case Uebertragung:
        for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox9, CheckBox10})
            box->setChecked(true);
        Edit8->setText(QString::number(d.refreshMinutes));
        Edit9->setText(QString::number(d.idleMinutes));
        break;
    case Eingabefelder:
        for (QCheckBox *box : {CheckBox4, CheckBox5, CheckBox6})
            box->setChecked(true);
        setFieldColor(Edit2, d.normalColor);
        setFieldColor(Edit3, d.changedColor);
        setFieldColor(Edit4, d.dependentColor);
        setFieldColor(Edit5, d.errorColor);
        break;
    case Darstellung:
        setSectionMarking(0);
        CheckBox7->setChecked(true);
        CheckBox12->setChecked(true);
        break;
    case Aufzeichnung:
        Edit10->setText(QString::number(d.keepDays));
        break;
    case Sms:
        Edit6->setText(QString::number(d.smsDelay));
        break;
    default: // "Schnittstelle" has no standard values
        break;
    }
    updateEnabling();
}

void TOptionForm::BitBtn4Click()
{
    ShowHelpMessage();
}

void TOptionForm::Button2Click()
{
    const QString path = Dialogs().chooseOpenFile(this, QStringLiteral("Programm"), Edit15->text(), QString());
    if (!path.isEmpty())
        Edit15->setText(path);
}

bool TOptionForm::eventFilter(QObject *watched, QEvent *event)
{
    bool activate = false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isEnabled()) {
        // A disabled colour field ignores clicks like any disabled control.
    } else if (event->type() == QEvent::MouseButtonRelease) {
        activate = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        activate = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (activate) {
        if (watched == Panel1) {
            chooseSectionMarkColor();
            return true;
        }
        for (QLineEdit *field : {Edit2, Edit3, Edit4, Edit5}) {
            if (watched == field) {
                chooseFieldColor(field);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TOptionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TOptionForm::updateEnabling()
{
    CheckBox2->setEnabled(CheckBox1->isChecked());
    Edit8->setEnabled(CheckBox9->isChecked());
    Edit9->setEnabled(CheckBox10->isChecked());
    Edit3->setEnabled(CheckBox4->isChecked());
    Edit4->setEnabled(CheckBox5->isChecked());
    Edit5->setEnabled(CheckBox6->isChecked());
}

void TOptionForm::applyPreview()
{
    QFont dialogFont = font();
    dialogFont.setBold(CheckBox7->isChecked());
    setFont(dialogFont);
    PageControl1->sectionTabBar()->setHighlighted(sectionMarking() == 1);
    Panel1->setVisible(sectionMarking() == 2);
}

void TOptionForm::setFieldColor(QLineEdit *field, const QColor &color)
{
    field->setProperty(ColorProperty, color);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Disabled, QPalette::Base, color.darker(115));
    field->setPalette(palette);
}

QColor TOptionForm::fieldColor(const QLineEdit *field) const
{
    return field->property(ColorProperty).value<QColor>();
}

void TOptionForm::chooseFieldColor(QLineEdit *field)
{
    if (const std::optional<QColor> color = Dialogs().chooseColor(fieldColor(field), this))
        setFieldColor(field, *color);
}

void TOptionForm::chooseSectionMarkColor()
{
    if (const std::optional<QColor> color = Dialogs().chooseColor(m_sectionMarkColor, this)) {
        setSectionMarkColor(*color);
        m_optionsChanged = true;
    }
}

void TOptionForm::setSectionMarkColor(const QColor &color)
{
    m_sectionMarkColor = color;
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::WindowText, color);
    Panel1->setPalette(palette);
}

int TOptionForm::sectionMarking() const
{
    const int id = RadioGroup1->checkedId();
    return id < 0 ? 0 : id;
}

void TOptionForm::setSectionMarking(int marking)
{
    if (QAbstractButton *radio = RadioGroup1->button(qBound(0, marking, 2)))
        radio->setChecked(true);
}

bool ShowOptionsDialog(QWidget *parent, TOptionForm::ApplyCheck applyCheck)
{
    TOptionForm form(parent);
    form.setApplyCheck(std::move(applyCheck));
    return form.exec() == QDialog::Accepted;
}
