// The options dialog as it is built: its six pages of controls, each named
// and captioned, its buttons and what they are connected to. What the
// controls hold and what the buttons do is in OptionUnit.cpp.
#include "link/widgets/OptionUnit.h"

#include "common/widgets/SectionTabBar.h"
#include "link/SerialBytePort.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {

// Returns the same pointer it was given, so a control can be created, named and stored in one
// expression; every named control on the dialog gets its object and accessible name here.
template <typename W>
W *named(W *widget, const QString &objectName, const QString &accessibleName)
{
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}

QCheckBox *checkBox(const QString &objectName, const QString &caption)
{
    // The caption doubles as the accessible name, so renaming a box's text also renames it for
    // screen readers.
    return named(new QCheckBox(caption), objectName, caption);
}

QLineEdit *numberEdit(const QString &objectName, const QString &accessibleName)
{
    // No validator or input mask is set: the field takes any text, and its width is capped at 70
    // pixels whatever its content.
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
    // The buddy ties the label to its control, so a mnemonic in the text focuses that control; the
    // unit texts placed after a field get none.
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
    // Each port the system reports goes to PortChoices as its system location and its description,
    // in the order availablePorts returns them.
    for (const QSerialPortInfo &port : ports)
        systemPorts.append({port.systemLocation(), port.description()});
    for (const SerialPortChoice &choice : PortChoices(systemPorts, SerialBytePort::systemLocation))
        box->addItem(choice.label(), choice.name);
}

} // namespace

// The page builders run first because they assign the controls that the connections below use;
// ShowValues runs last, when every control and connection exists, so filling the controls already
// passes through the preview and enabling slots.
TOptionForm::TOptionForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionForm"));
    setWindowTitle(QStringLiteral("Optionen"));
    setAccessibleName(QStringLiteral("Optionen"));

    PageControl1 = named(new SectionTabWidget, QStringLiteral("PageControl1"), QStringLiteral("Optionen"));
    named(PageControl1->tabBar(), QStringLiteral("TabBar1"), QStringLiteral("Seiten"));
    PageControl1->tabBar()->setUsesScrollButtons(false); // all six tabs in view
    // Tabs keep their natural width instead of stretching across the bar.
    PageControl1->tabBar()->setExpanding(false);
    PageControl1->addTab(createSchnittstelle(), QStringLiteral("Schnittstelle"));
    PageControl1->addTab(createUebertragung(), QStringLiteral("Übertragung"));
    PageControl1->addTab(createEingabefelder(), QStringLiteral("Eingabefelder"));
    PageControl1->addTab(createDarstellung(), QStringLiteral("Darstellung"));
    PageControl1->addTab(createAufzeichnung(), QStringLiteral("Aufzeichnung"));
    PageControl1->addTab(createSms(), QStringLiteral("SMS"));
    // Object names TabSheet1 to TabSheet6 follow tab order, so a page inserted before others
    // renames every page after it; each page's accessible name is its tab caption.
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
    // The roles only place the buttons in the platform's order; the box's own accepted and
    // rejected signals are not connected here, so each button acts only through its clicked
    // connection below.
    buttons->addButton(BitBtn1, QDialogButtonBox::AcceptRole);
    buttons->addButton(BitBtn2, QDialogButtonBox::ResetRole);
    buttons->addButton(BitBtn3, QDialogButtonBox::RejectRole);
    buttons->addButton(BitBtn4, QDialogButtonBox::HelpRole);
    // The box would close the dialog on Accept by itself; "Übernehmen" first
    // copies the controls.
    connect(BitBtn1, &QPushButton::clicked, this, &TOptionForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TOptionForm::BitBtn2Click);
    // Abbrechen rejects straight away, without copying anything from the controls.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TOptionForm::BitBtn4Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(buttons);
    // SetFixedSize fixes the dialog at its layout's size hint, which takes in the tab widget's and
    // with it the biggest page's, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enabling rules.
    for (QCheckBox *box : {CheckBox1, CheckBox9, CheckBox10, CheckBox4, CheckBox5, CheckBox6})
        connect(box, &QCheckBox::toggled, this, &TOptionForm::updateEnabling);

    // Live preview on "Darstellung".
    connect(RadioGroup1, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // idToggled fires for the button that goes off as well as for the one that comes on;
        // returning on the first keeps each choice to one preview and one change mark.
        if (!checked)
            return;
        applyPreview();
        // The preview runs even while m_showing is set; only a change made outside it counts as a
        // user change.
        if (!m_showing)
            m_optionsChanged = true;
    });
    // Bold on and bold off both change the preview, so this slot takes every toggle.
    connect(CheckBox7, &QCheckBox::toggled, this, [this] {
        applyPreview();
        if (!m_showing)
            m_optionsChanged = true;
    });

    ShowValues(OptionValues::fromGlobals());
}

// Like every page builder, it assigns the member pointers as it goes and returns a page without
// parent; addTab then gives the page to the tab widget.
QWidget *TOptionForm::createSchnittstelle()
{
    CheckBox14 = checkBox(QStringLiteral("CheckBox14"), QStringLiteral("Demo-Betrieb"));
    CheckBox14->setToolTip(QStringLiteral("Den eingebauten Demo-Klimacomputer statt der seriellen Schnittstelle verwenden"));
    ComboBox1 = named(new QComboBox, QStringLiteral("ComboBox1"), QStringLiteral("Schnittstelle"));
    ComboBox1->setEditable(true); // a device path may be typed
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Schnittstelle"));
    // With NoInsert, a typed path is not added to the list when Enter is pressed; it stays only in
    // the edit text.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumContentsLength(24);
    // The width follows 24 characters rather than the longest item, so long port descriptions do
    // not widen the dialog.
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
    // Read-only: only code writes into it.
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
    // Qt::AlignLeft keeps Edit1 at its own narrow width at the left of its cell instead of
    // stretching it.
    grid->addWidget(Edit1, 3, 1, Qt::AlignLeft);
    grid->addWidget(CheckBox11, 4, 0, 1, 3);
    grid->addWidget(Button1, 5, 0, Qt::AlignLeft);
    grid->addWidget(Memo1, 6, 0, 1, 3);
    // Column 2 takes the spare width and the empty row 7 the spare height, keeping the controls at
    // their natural size at the top left.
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
    // The 20-pixel indent sets CheckBox2 under CheckBox1, whose toggles run updateEnabling.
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
    // Nothing sits in column 3; its stretch keeps columns 0 to 2 at their natural widths.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QLineEdit *TOptionForm::createColorField(const QString &name, const QString &accessibleName)
{
    // A read-only line edit showing the text Farbe ändern serves as a colour field;
    // installEventFilter(this) routes its events through this dialog's eventFilter before the
    // field sees them.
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
    // The normal field colour has no checkbox: only the three marks below can be switched off.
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

    // The group box is only the frame and carries the name RadioGroup1; the QButtonGroup below is
    // a separate object that makes the buttons exclusive and numbers them.
    auto *group = named(new QGroupBox(QStringLiteral("Abteilungs-Kennzeichnung")), QStringLiteral("RadioGroup1"),
                        QStringLiteral("Abteilungs-Kennzeichnung"));
    RadioGroup1 = new QButtonGroup(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1Buttons"));
    auto *groupLayout = new QVBoxLayout(group);
    const QStringList items = {QStringLiteral("Keine"), QStringLiteral("Register hervorheben"),
                               QStringLiteral("Überschrift anzeigen")};
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = named(new QRadioButton(items[i]), QStringLiteral("RadioGroup1Item%1").arg(i), items[i]);
        // The id is the item's position, so idToggled reports 0 for Keine, 1 for Register
        // hervorheben and 2 for Überschrift anzeigen.
        RadioGroup1->addButton(radio, i);
        groupLayout->addWidget(radio);
    }

    Panel1 = named(new QLabel(QStringLiteral("Abteilung")), QStringLiteral("Panel1"), QStringLiteral("Abteilung"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumHeight(40);
    Panel1->setCursor(Qt::PointingHandCursor);
    // Labels take no focus by default; StrongFocus lets Tab and a click reach the panel, so it can
    // receive key events, which the event filter sees first.
    Panel1->setFocusPolicy(Qt::StrongFocus);
    Panel1->setToolTip(QStringLiteral("Farbe ändern"));
    Panel1->installEventFilter(this);
    QFont panelFont = Panel1->font();
    // Scales the inherited size by 1.6: a 9-point font becomes 14.4 points.
    panelFont.setPointSizeF(panelFont.pointSizeF() * 1.6);
    Panel1->setFont(panelFont);

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CheckBox7);
    layout->addWidget(group);
    layout->addWidget(Panel1);
    layout->addWidget(CheckBox12);
    // The stretch keeps the controls packed at the top of the page.
    layout->addStretch(1);
    return page;
}

QWidget *TOptionForm::createAufzeichnung()
{
    Edit10 = numberEdit(QStringLiteral("Edit10"), QStringLiteral("Einstellungen speichern für … Tage"));
    CheckBox8 = checkBox(QStringLiteral("CheckBox8"), QStringLiteral("Langfristige Temperaturaufzeichnung"));

    // Where the history and the change log are kept.
    Edit16 = named(new QLineEdit, QStringLiteral("Edit16"), QStringLiteral("Verlauf PostgreSQL-Server"));
    // The placeholder shows only while the field is empty, which is the case it describes.
    Edit16->setPlaceholderText(QStringLiteral("leer: Datei auf diesem Rechner"));
    Edit17 = numberEdit(QStringLiteral("Edit17"), QStringLiteral("Verlauf Port"));
    Edit18 = named(new QLineEdit, QStringLiteral("Edit18"), QStringLiteral("Verlauf Datenbank"));
    Edit19 = named(new QLineEdit, QStringLiteral("Edit19"), QStringLiteral("Verlauf Benutzer"));
    Edit20 = numberEdit(QStringLiteral("Edit20"), QStringLiteral("Verlauf sammeln alle … Stunden"));
    Edit21 = numberEdit(QStringLiteral("Edit21"), QStringLiteral("Alarme überwachen alle … Minuten"));
    auto *history = named(new QGroupBox(QStringLiteral("Verlauf, Änderungs- und Alarmprotokoll")), QStringLiteral("GroupBox1"),
                          QStringLiteral("Verlauf, Änderungs- und Alarmprotokoll"));
    auto *historyGrid = new QGridLayout(history);
    historyGrid->addWidget(label(QStringLiteral("PostgreSQL-Server"), Edit16), 0, 0);
    historyGrid->addWidget(Edit16, 0, 1, 1, 3);
    historyGrid->addWidget(label(QStringLiteral("Port"), Edit17), 1, 0);
    historyGrid->addWidget(Edit17, 1, 1);
    historyGrid->addWidget(label(QStringLiteral("Datenbank"), Edit18), 2, 0);
    historyGrid->addWidget(Edit18, 2, 1, 1, 3);
    historyGrid->addWidget(label(QStringLiteral("Benutzer"), Edit19), 3, 0);
    historyGrid->addWidget(Edit19, 3, 1, 1, 3);
    auto *note = named(new QLabel(QStringLiteral("Ohne Server bleibt der Verlauf in einer Datei auf diesem Rechner. "
                                                 "Das Kennwort des Servers steht nicht in den Optionen: PostgreSQL "
                                                 "liest es aus ~/.pgpass.")),
                       QStringLiteral("Label30"), QString());
    note->setWordWrap(true);
    // The note reads out its own text to assistive tools, set after construction because named()
    // was given an empty name.
    note->setAccessibleName(note->text());
    historyGrid->addWidget(note, 4, 0, 1, 4);
    historyGrid->addWidget(label(QStringLiteral("Verlauf sammeln alle"), Edit20), 5, 0);
    historyGrid->addWidget(Edit20, 5, 1);
    historyGrid->addWidget(label(QStringLiteral("Stunden (0: nur was die Fenster lesen)")), 5, 2, 1, 2);
    historyGrid->setColumnStretch(3, 1);

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(label(QStringLiteral("Einstellungen speichern für"), Edit10), 0, 0);
    grid->addWidget(Edit10, 0, 1);
    grid->addWidget(label(QStringLiteral("Tage")), 0, 2);
    grid->addWidget(CheckBox8, 1, 0, 1, 3);
    grid->addWidget(history, 2, 0, 1, 4);
    grid->addWidget(label(QStringLiteral("Alarme überwachen alle"), Edit21), 3, 0);
    grid->addWidget(Edit21, 3, 1);
    grid->addWidget(label(QStringLiteral("Minuten (0: nur im Fenster „Alarm“)")), 3, 2, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget *TOptionForm::createSms()
{
    CheckBox13 = checkBox(QStringLiteral("CheckBox13"), QStringLiteral("Alarmausgabe per SMS aktiviert"));
    Edit6 = numberEdit(QStringLiteral("Edit6"), QStringLiteral("Minuten Verzögerung"));
    Edit7 = named(new QLineEdit, QStringLiteral("Edit7"), QStringLiteral("Eigene RufNr."));
    Memo2 = named(new QPlainTextEdit, QStringLiteral("Memo2"), QStringLiteral("Einleitungstext"));
    // Memo2 never grows beyond 60 pixels high, whatever spare height the page has.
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
    // Qt::AlignTop keeps the label level with the first line of the taller Memo2 rather than
    // centred beside it.
    grid->addWidget(label(QStringLiteral("Einleitungstext"), Memo2), 3, 0, Qt::AlignTop);
    grid->addWidget(Memo2, 3, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Zielnummer")), 4, 1);
    grid->addWidget(label(QStringLiteral("SMS-Dienst")), 4, 2);
    // Four rows of target and service, built by index: for i = 2 the edit is named Edit13, the box
    // ComboBox5, the row is grid row 7 and its label reads 3.; edit names start at 11 and box
    // names at 3 so they follow on from Edit1 to Edit10 and ComboBox1 to ComboBox2.
    for (int i = 0; i < 4; ++i) {
        TargetEdits[i] = named(new QLineEdit, QStringLiteral("Edit%1").arg(11 + i),
                               QStringLiteral("Zielnummer %1").arg(i + 1));
        ServiceBoxes[i] = named(new QComboBox, QStringLiteral("ComboBox%1").arg(3 + i),
                                QStringLiteral("SMS-Dienst %1").arg(i + 1));
        // Every service box gets the same list from SmsServiceNames, in the order it returns.
        ServiceBoxes[i]->addItems(SmsServiceNames());
        grid->addWidget(label(QStringLiteral("%1.").arg(i + 1), TargetEdits[i]), 5 + i, 0, Qt::AlignRight);
        grid->addWidget(TargetEdits[i], 5 + i, 1);
        grid->addWidget(ServiceBoxes[i], 5 + i, 2);
    }
    // Row 9 comes after the four target rows 5 to 8.
    grid->addWidget(label(QStringLiteral("Programm"), Edit15), 9, 0);
    grid->addWidget(Edit15, 9, 1, 1, 2);
    auto *programButtons = new QHBoxLayout;
    programButtons->addWidget(Button2);
    programButtons->addWidget(Button3);
    programButtons->addWidget(Button4);
    programButtons->addStretch(1);
    grid->addLayout(programButtons, 10, 1, 1, 2);
    // The empty row 11 takes the spare height, keeping the page's rows at the top.
    grid->setRowStretch(11, 1);
    return page;
}
