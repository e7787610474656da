/*
 * Moves option values between an OptionValues snapshot and the dialog's controls. ShowValues fills
 * every control, then applies the enabling rules and the preview, and clears the changed flag.
 * ReadValues turns the controls back into options, with numbers parsed against fallbacks and
 * limits. BitBtn1Click runs CheckInput, then the optional apply check, and only then copies the
 * values into the globals and closes; a refusal at either step keeps the dialog open. Each colour
 * field keeps its colour in a dynamic property and opens a colour chooser through the event
 * filter.
 */
#include "link/widgets/OptionUnit.h"

#include "common/HelpMessage.h"
#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"
#include "common/widgets/SectionTabBar.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

// Dynamic property on each colour line edit that holds its QColor; setFieldColor writes it and
// fieldColor reads it back, so the stored colour does not depend on the palette.
const char *const ColorProperty = "fieldColor";

// The port a choice or a typed text names.
QString portNameOf(const QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    // An item whose text matches and that carries data yields that data as the port name; typed
    // text that matches no such item is returned as it stands.
    const int index = box->findText(text);
    if (index >= 0 && box->itemData(index).isValid())
        return box->itemData(index).toString();
    return text;
}

void showPortName(QComboBox *box, const QString &name)
{
    // The reverse of portNameOf: items are searched by their data, and a name no item carries is
    // put into the edit text instead.
    const int index = box->findData(name);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(name);
}

void setComboText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    // There are three cases: an existing item is selected, an editable box takes the text as
    // typed, and a fixed box gets the text appended as a new last item (index count-1), so the
    // stored value is still shown.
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

void TOptionForm::ShowValues(const OptionValues &v)
{
    // Set for the duration of the fill; the flag is cleared again below.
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
    Edit16->setText(v.historyServer);
    Edit17->setText(QString::number(v.historyPort));
    Edit18->setText(v.historyDatabase);
    Edit19->setText(v.historyUser);
    Edit20->setText(QString::number(v.historyCollectHours));
    Edit21->setText(QString::number(v.alarmWatchMinutes));

    CheckBox13->setChecked(v.smsActive);
    Edit6->setText(QString::number(v.smsDelay));
    Edit7->setText(v.smsOwnNumber);
    Memo2->setPlainText(v.smsIntro);
    // The four SMS targets and their services are paired by index.
    for (int i = 0; i < 4; ++i) {
        TargetEdits[i]->setText(v.smsTargets[i]);
        setComboText(ServiceBoxes[i], v.smsServices[i]);
    }
    Edit15->setText(v.smsProgram);

    // The enabling rules and the preview read the check boxes, so they run only after every box
    // has been set.
    updateEnabling();
    applyPreview();
    m_showing = false;
    // Cleared last, so nothing recorded while the controls were being filled counts as a change by
    // the user.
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
    // ParseOptionNumber uses the fallback for text that is not a number and clamps the result into
    // the limits.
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
    // Taken from the member, which setSectionMarkColor keeps in step with Panel1's palette.
    v.sectionMarkColor = m_sectionMarkColor;
    v.graphGrid = CheckBox12->isChecked();

    v.keepDays = ParseOptionNumber(Edit10->text(), Fallback::KeepDays, Limits::KeepDays);
    v.longTermRecording = CheckBox8->isChecked();
    v.historyServer = Edit16->text().trimmed();
    v.historyPort = ParseOptionNumber(Edit17->text(), Fallback::HistoryPort, Limits::HistoryPort);
    v.historyDatabase = Edit18->text().trimmed();
    v.historyUser = Edit19->text().trimmed();
    v.historyCollectHours =
            ParseOptionNumber(Edit20->text(), Fallback::HistoryCollectHours, Limits::HistoryCollectHours);
    v.alarmWatchMinutes = ParseOptionNumber(Edit21->text(), Fallback::AlarmWatchMinutes, Limits::AlarmWatchMinutes);

    v.smsActive = CheckBox13->isChecked();
    v.smsDelay = ParseOptionNumber(Edit6->text(), Fallback::SmsDelay, Limits::SmsDelay);
    v.smsOwnNumber = Edit7->text();
    v.smsIntro = Memo2->toPlainText();
    for (int i = 0; i < 4; ++i) {
        v.smsTargets[i] = TargetEdits[i]->text();
        v.smsServices[i] = ServiceBoxes[i]->currentText();
    }
    v.smsProgram = Edit15->text();
    // The assembled set is passed through withinLimits once more before it is returned.
    return v.withinLimits();
}

TOptionForm::InputCheck TOptionForm::CheckInput() const
{
    // The address is checked before the rate, so only the first bad field is reported and receives
    // the focus.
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
    // Only a line edit gets its text selected; the rate combo box just receives the focus.
    if (auto *edit = qobject_cast<QLineEdit *>(check.field))
        edit->selectAll();
    return true;
}

void TOptionForm::BitBtn1Click()
{
    if (refuseInput())
        return; // the dialog stays open, nothing is copied
    const OptionValues values = ReadValues();
    // An empty check function means there is no extra condition.
    if (m_applyCheck && !m_applyCheck(values))
        return; // the dialog stays open, nothing is copied
    if (m_optionsChanged)
        ShowMessage(MessageKind::Information,
                    QStringLiteral("Die Änderungen werden erst beim nächsten Öffnen eines Formulars wirksam"),
                    MessageButtons::Ok);
    // The globals are written before accept(), so the caller sees the new values once exec()
    // returns.
    values.applyToGlobals();
    accept();
}

void TOptionForm::Button1Click()
{
    // Unlike "Übernehmen", a refusal is written into Memo1 rather than shown as a message box.
    if (const InputCheck check = CheckInput(); !check.ok()) {
        Memo1->setPlainText(check.error);
        return;
    }
    const OptionValues values = ReadValues();
    // Only the page's port, rate, number and line watch go into the test; nothing is stored.
    LinkSettings settings;
    settings.portName = values.portName;
    settings.baudRate = values.baudRate;
    settings.controllerNumber = values.controllerAddress;
    settings.lineWatch = values.lineWatch;
    Memo1->setPlainText(QStringLiteral("Verbindung mit Klimacomputer %1 über %2 (%3 Baud) wird geprüft...")
                                .arg(settings.controllerNumber)
                                .arg(settings.portName)
                                .arg(settings.baudRate));
    // CheckConnection blocks until it returns, so the "wird geprüft" text is painted now, before
    // the check starts.
    Memo1->repaint();
    const ConnectionResult result = CheckConnection(settings);
    Memo1->setPlainText(ConnectionCheckText(settings.controllerNumber, result));
}

void TOptionForm::BitBtn2Click()
{
    const OptionValues d = OptionValues::defaults();
    // Only the visible page is reset. Check boxes are set to on, and numbers and colours come from
    // OptionValues::defaults().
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
        // The history's server is the site's, as the serial port is: no standard.
        Edit10->setText(QString::number(d.keepDays));
        Edit20->setText(QString::number(d.historyCollectHours));
        Edit21->setText(QString::number(d.alarmWatchMinutes));
        break;
    case Sms:
        Edit6->setText(QString::number(d.smsDelay));
        break;
    default: // "Schnittstelle" has no standard values
        break;
    }
    // The check boxes changed above govern which fields are enabled.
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
    // An event on a disabled or non-widget object never activates anything and falls through to
    // the base filter.
    if (!widget || !widget->isEnabled()) {
        // A disabled colour field ignores clicks like any disabled control.
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // A colour field is activated by a left-button release, or by Space, Return or Enter
        // below.
        activate = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        activate = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (activate) {
        // Panel1 edits the heading colour; the four line edits each edit their own field colour. A
        // handled event is consumed.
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
    // Runs after the base showEvent so that the frame geometry is known. The frame is centred on
    // the available area of the dialog's screen, and nothing moves when there is no screen.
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
    // Marking 1 highlights the tab bar and marking 2 shows Panel1; marking 0 does neither.
    PageControl1->sectionTabBar()->setHighlighted(sectionMarking() == 1);
    Panel1->setVisible(sectionMarking() == 2);
}

void TOptionForm::setFieldColor(QLineEdit *field, const QColor &color)
{
    field->setProperty(ColorProperty, color);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    // A disabled field shows the same colour darkened: darker(115) divides the brightness by 1.15.
    palette.setColor(QPalette::Disabled, QPalette::Base, color.darker(115));
    field->setPalette(palette);
}

QColor TOptionForm::fieldColor(const QLineEdit *field) const
{
    return field->property(ColorProperty).value<QColor>();
}

void TOptionForm::chooseFieldColor(QLineEdit *field)
{
    // A cancelled chooser returns no value and leaves the field unchanged. Field colours do not
    // set m_optionsChanged.
    if (const std::optional<QColor> color = Dialogs().chooseColor(fieldColor(field), this))
        setFieldColor(field, *color);
}

void TOptionForm::chooseSectionMarkColor()
{
    if (const std::optional<QColor> color = Dialogs().chooseColor(m_sectionMarkColor, this)) {
        setSectionMarkColor(*color);
        // The heading colour counts as a change that needs a form to be reopened, unlike the field
        // colours.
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
    // checkedId() is -1 when no radio button is checked, which reads as marking 0.
    return id < 0 ? 0 : id;
}

void TOptionForm::setSectionMarking(int marking)
{
    // The value is clamped to 0…2 (5 becomes 2), and nothing happens when the group has no button
    // with that id.
    if (QAbstractButton *radio = RadioGroup1->button(qBound(0, marking, 2)))
        radio->setChecked(true);
}

bool ShowOptionsDialog(QWidget *parent, TOptionForm::ApplyCheck applyCheck)
{
    TOptionForm form(parent);
    form.setApplyCheck(std::move(applyCheck));
    // The form lives on the stack for the modal run only; the result is true when the dialog was
    // accepted.
    return form.exec() == QDialog::Accepted;
}
