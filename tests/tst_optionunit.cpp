// The options dialog: what it shows, reads back, resets and stores.
#include "common/HelpMessage.h"
#include "common/Options.h"
#include "common/OptionValues.h"
#include "link/widgets/OptionUnit.h"
#include "common/widgets/SectionTabBar.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/ControllerEmulator.h"
#include "link/SerialBytePort.h"
#include "support/OptionSamples.h"
#include "support/DemoController.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Tests for the options dialog TOptionForm, driven through child widgets found by object name,
// with message boxes and colour or file dialogs answered by ScriptedMessages and ScriptedDialogs.
// Before each test, init puts every option global back to its default, sets a German locale and
// turns DemoMode on. TOptionForm reads those globals when it is built. ShowValues and ReadValues
// move an OptionValues into and out of the widgets. Übernehmen (BitBtn1 or BitBtn1Click) first
// refuses bad input, then asks the optional apply check, and only then copies into the globals and
// accepts. The metatype declaration lets OptionValues be a column in
// standardResetsTheVisiblePageOnly_data.
Q_DECLARE_METATYPE(OptionValues)

namespace {

// Maps a data row's option name to the global it names, read after Übernehmen. An unknown name
// stops the whole run with qFatal, so a misspelt row cannot pass unnoticed.
int optionValue(const QString &name)
{
    if (name == QLatin1String("BaudRate")) return BaudRate;
    if (name == QLatin1String("ControllerAddress")) return ControllerAddress;
    if (name == QLatin1String("RefreshMinutes")) return RefreshMinutes;
    if (name == QLatin1String("IdleMinutes")) return IdleMinutes;
    if (name == QLatin1String("KeepDays")) return KeepDays;
    if (name == QLatin1String("SmsDelay")) return SmsDelay;
    qFatal("unknown option %s", qPrintable(name));
}

// Tries a QLineEdit of that object name first, then the edit text of a combo box. A name matching
// neither marks the test failed.
void typeInto(TOptionForm &form, const QString &field, const QString &text)
{
    if (auto *edit = form.findChild<QLineEdit *>(field)) {
        edit->setText(text);
    } else if (auto *combo = form.findChild<QComboBox *>(field)) {
        combo->setEditText(text);
    } else {
        QFAIL(qPrintable(QStringLiteral("no field ") + field));
    }
}

} // namespace

class TestOptionUnit : public QObject
{
    Q_OBJECT

    QStringList m_opened;
    // The controller that the port opener serves under the name "emu". init resets it, so only a
    // test that creates one, as connectionCheck does, gets a port that answers.
    std::unique_ptr<ControllerEmulator> m_emulator;

private slots:
    // The opener lambda captures this, so cleanupTestCase removes it before the test object goes
    // away.
    void initTestCase()
    {
        // No test opens a real serial port: "Verbindung prüfen" reaches the
        // emulators a test puts here, any other name cannot be opened.
        SetPortOpener([this](const QString &name, int baudRate, int &error) -> std::unique_ptr<BytePort> {
            // Records each attempt as "name@rate". Tests can then check which port and rate the
            // connection check tried, or that nothing was tried at all (m_opened empty).
            m_opened.append(QStringLiteral("%1@%2").arg(name).arg(baudRate));
            // Both are needed: the name "emu" alone gives no port while m_emulator is empty.
            if (name == QLatin1String("emu") && m_emulator)
                return std::make_unique<EmulatorPort>(*m_emulator);
            // The error goes back through the out parameter. The connection check reports it, as
            // the "missing port" row of connectionCheck_data expects.
            error = PortNotReady;
            return nullptr;
        });
        PrepareQuickLink();
        // One demo controller serves the whole run and is stopped in cleanupTestCase.
        StartDemoController();
    }
    void cleanupTestCase()
    {
        SetPortOpener({});
        StopDemoController();
    }
    // The German locale fixes how numbers are read, so "2,5" is a decimal, and how the connection
    // check prints its date. connectionCheck relies on DemoMode starting true. Clearing m_opened
    // keeps one test's port attempts out of the next test's checks.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ResetOptions();
        DemoMode = true;
        m_opened.clear();
        m_emulator.reset();
    }

    // Takes the globals just after ResetOptions as the program start, then checks that defaults()
    // equals them even while other values are applied.
    void defaultsAreTheProgramStart()
    {
        const OptionValues start = OptionValues::fromGlobals();
        UnusualOptionValues().applyToGlobals();
        // HeatUnit is checked on its own, beside the OptionValues comparisons, to show
        // ResetOptions sets it back to 0 as well.
        HeatUnit = 2;
        QCOMPARE(OptionValues::defaults(), start);
        // Asking for the defaults leaves the options alone.
        QCOMPARE(OptionValues::fromGlobals(), UnusualOptionValues());
        QCOMPARE(HeatUnit, 2);
        ResetOptions();
        QCOMPARE(OptionValues::fromGlobals(), start);
        QCOMPARE(HeatUnit, 0);
    }

    // The dialog takes what it shows from the globals at construction. The text and colours
    // expected below follow from the sample values just applied.
    void showsEveryOption()
    {
        UnusualOptionValues().applyToGlobals();
        TOptionForm form;
        QCOMPARE(form.ReadValues(), UnusualOptionValues());
        QCOMPARE(form.findChild<QComboBox *>("ComboBox2")->currentText(), QStringLiteral("9600"));
        QCOMPARE(form.findChild<QLineEdit *>("Edit3")->text(), QStringLiteral("Farbe ändern"));
        QCOMPARE(form.findChild<QLineEdit *>("Edit3")->palette().color(QPalette::Active, QPalette::Base), QColor(40, 50, 60));
        QCOMPARE(form.findChild<QLabel *>("Panel1")->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        // Showing the values is not a change, so there is nothing to announce.
        QVERIFY(!form.OptionsChanged());
    }

    // Each item of ComboBox1 keeps the port name as item data and a label as text. The label may
    // add the device, so only its start is compared.
    void offersPortsAndTakesADevicePath()
    {
        TOptionForm form;
        auto *ports = form.findChild<QComboBox *>("ComboBox1");
        // The classic names first (with the device each stands for where
        // the machine has it), then the other devices, each once.
        QCOMPARE(ports->itemData(0).toString(), QStringLiteral("COM1"));
        QVERIFY(ports->itemText(0).startsWith(u"COM1"));
        // COM10 at index 9 means the ten classic names take indices 0 to 9.
        QCOMPARE(ports->itemData(9).toString(), QStringLiteral("COM10"));
        QStringList devices;
        for (int i = 0; i < ports->count(); ++i)
            devices.append(SerialBytePort::systemLocation(ports->itemData(i).toString()));
        // removeDuplicates returns how many entries it dropped. 0 means no two items stand for the
        // same device.
        QCOMPARE(devices.removeDuplicates(), 0);
        QCOMPARE(ports->currentData().toString(), QStringLiteral("COM1"));
        QVERIFY(ports->isEditable());
        ports->setEditText(QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(form.ReadValues().portName, QStringLiteral("/dev/ttyUSB0"));
    }

    // Each row names a field, the text typed into it, the option global it feeds and the value
    // Übernehmen must store.
    void numberFallbacks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("stored");
        // Spaces around the number are accepted: " 12 " stores 12.
        QTest::newRow("controller number") << "Edit1" << " 12 " << "ControllerAddress" << 12;
        QTest::newRow("controller number 1") << "Edit1" << "1" << "ControllerAddress" << 1;
        QTest::newRow("controller number 255") << "Edit1" << "255" << "ControllerAddress" << 255;
        // Text that is not a whole number gives the option's default: letters and the German
        // decimal "2,5" both yield refresh 2, inactivity 15, days 14 and SMS delay 0.
        QTest::newRow("refresh in letters") << "Edit8" << "oft" << "RefreshMinutes" << 2;
        // A readable number below the minimum is raised to it. Refresh 0 and -4 both become 1,
        // unlike unreadable text, which falls back to the default 2.
        QTest::newRow("refresh 0") << "Edit8" << "0" << "RefreshMinutes" << 1;
        QTest::newRow("refresh negative") << "Edit8" << "-4" << "RefreshMinutes" << 1;
        QTest::newRow("refresh fraction") << "Edit8" << "2,5" << "RefreshMinutes" << 2;
        QTest::newRow("refresh 7") << "Edit8" << "7" << "RefreshMinutes" << 7;
        QTest::newRow("inactivity in letters") << "Edit9" << "x" << "IdleMinutes" << 15;
        QTest::newRow("inactivity 0") << "Edit9" << "0" << "IdleMinutes" << 1;
        QTest::newRow("days in letters") << "Edit10" << "x" << "KeepDays" << 14;
        // Days allow 0, so here 0 is kept and not raised.
        QTest::newRow("days 0 stay 0") << "Edit10" << "0" << "KeepDays" << 0;
        QTest::newRow("sms delay in letters") << "Edit6" << "x" << "SmsDelay" << 0;
        QTest::newRow("sms delay") << "Edit6" << "25" << "SmsDelay" << 25;
        // Numbers outside an option's range are clamped into it.
        QTest::newRow("refresh a week") << "Edit8" << "10080" << "RefreshMinutes" << 1440;
        QTest::newRow("inactivity a week") << "Edit9" << "10080" << "IdleMinutes" << 1440;
        QTest::newRow("days negative") << "Edit10" << "-3" << "KeepDays" << 0;
        QTest::newRow("days 1000") << "Edit10" << "1000" << "KeepDays" << 365;
        QTest::newRow("sms delay negative") << "Edit6" << "-3" << "SmsDelay" << 0;
        QTest::newRow("sms delay two days") << "Edit6" << "2880" << "SmsDelay" << 1440;
    }
    // BitBtn1Click needs no visible window. The check that no message was shown proves these
    // fallbacks are silent, unlike a bad controller number.
    void numberFallbacks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, option);
        QFETCH(int, stored);
        ScriptedMessages messages;
        TOptionForm form;
        typeInto(form, field, text);
        form.BitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(optionValue(option), stored);
        QVERIFY(messages.shown().isEmpty());
    }

    // A controller number outside 1 … 255 would address another controller on
    // the line, or none: refused with the command line's message, the cursor
    // in the field, the dialog open and the options untouched.
    void badControllerNumberIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *text : {"300", "256", "0", "-1", "\u2212" "1", "abc", "1,5", "", "99999999999"})
            QTest::newRow(text[0] ? text : "empty") << QString::fromUtf8(text);
    }
    // The form is shown and activated because focus and text selection can only be checked in a
    // visible, active window.
    void badControllerNumberIsRefused()
    {
        QFETCH(QString, text);
        // Unusual sample values make "options untouched" a real comparison, not one against the
        // defaults.
        UnusualOptionValues().applyToGlobals();
        const OptionValues before = OptionValues::fromGlobals();
        ScriptedMessages messages;
        // The expected message quotes exactly the text typed, including the empty string.
        messages.expect(MessageAnswer::Ok, QStringLiteral("Klimacomputer-ID „%1“ ist ungültig (erlaubt: 1 … 255).").arg(text));
        TOptionForm form;
        bool asked = false;
        // The check records whether it was called and would allow the values. The test later
        // expects it was never reached.
        form.setApplyCheck([&asked](const OptionValues &) { return asked = true; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Starting on the SMS page lets the test see the dialog switch back to the Schnittstelle
        // page, where Edit1 lives.
        form.PageControl()->setCurrentIndex(TOptionForm::Sms);
        auto *edit = form.findChild<QLineEdit *>("Edit1");
        edit->setText(text);
        form.activateWindow();
        form.findChild<QPushButton *>("BitBtn1")->click();
        // No pending expectation means the one expected box was shown with that text.
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(!messages.unexpectedBoxShown());
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), 0);
        QVERIFY(!asked); // the main window is not even asked
        QCOMPARE(OptionValues::fromGlobals(), before);
        QCOMPARE(form.PageControl()->currentIndex(), int(TOptionForm::Schnittstelle));
        // QTRY is used because focus arrives through the event loop after the box closes.
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), text);

        // "Verbindung prüfen" does not try it either.
        form.findChild<QPushButton *>("Button1")->click();
        // The connection check writes the same refusal text into Memo1 instead of raising a box,
        // and opens no port.
        QCOMPARE(form.findChild<QPlainTextEdit *>("Memo1")->toPlainText(), messages.shown().first().text);
        QVERIFY(m_opened.isEmpty());

        // Mended, it is taken.
        edit->setText(QStringLiteral("17"));
        form.findChild<QPushButton *>("BitBtn1")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(ControllerAddress, 17);
    }

    // Only the rates the controller offers can be chosen; one the options
    // hold from elsewhere is not shown as chosen, and "Übernehmen" asks for
    // one instead of storing it.
    void onlyOfferedBaudRates()
    {
        // The rate box is not editable and holds six entries, so a user can only pick one the
        // controller offers.
        TOptionForm form;
        auto *rates = form.findChild<QComboBox *>("ComboBox2");
        QVERIFY(!rates->isEditable());
        QCOMPARE(rates->count(), 6);

        // Set after construction and brought in through ShowValues. 3000 matches no item, so
        // nothing is selected.
        BaudRate = 3000;
        ScriptedMessages messages;
        // The quoted rate is empty: the message quotes the box's current text, which is empty with
        // no selection, not the stored 3000.
        messages.expect(MessageAnswer::Ok, QStringLiteral("Baudrate „“ ist ungültig (erlaubt: 1200, 2400, 4800, 5200, 9600, 10400)."));
        form.ShowValues(OptionValues::fromGlobals());
        QCOMPARE(rates->currentIndex(), -1);
        form.BitBtn1Click();
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(form.result(), 0);
        // Refused, so the global keeps 3000 until a listed rate is chosen.
        QCOMPARE(BaudRate, 3000);
        rates->setCurrentIndex(rates->findText(QStringLiteral("9600")));
        form.BitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(BaudRate, 9600);
    }

    // Each row pairs a tick box with the field it enables. All six boxes are ticked by default.
    void enablingRules_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("dependent");
        QTest::newRow("curve with auto load") << "CheckBox1" << "CheckBox2";
        QTest::newRow("refresh minutes") << "CheckBox9" << "Edit8";
        QTest::newRow("inactivity minutes") << "CheckBox10" << "Edit9";
        QTest::newRow("changed colour") << "CheckBox4" << "Edit3";
        QTest::newRow("dependent colour") << "CheckBox5" << "Edit4";
        QTest::newRow("error colour") << "CheckBox6" << "Edit5";
    }
    void enablingRules()
    {
        QFETCH(QString, box);
        QFETCH(QString, dependent);
        TOptionForm form;
        auto *check = form.findChild<QCheckBox *>(box);
        auto *field = form.findChild<QWidget *>(dependent);
        QVERIFY(check && field);
        QVERIFY(check->isChecked());
        QVERIFY(field->isEnabled());
        check->click();
        QVERIFY(!field->isEnabled());
        check->click();
        QVERIFY(field->isEnabled());

        // Shown unticked, the field starts disabled.
        OptionValues v = OptionValues::fromGlobals();
        v.autoLoad = v.autoRefresh = v.idleTransfer = false;
        v.markChanged = v.markDependent = v.markErrors = false;
        form.ShowValues(v);
        QVERIFY(!field->isEnabled());
    }

    // The curve box keeps its tick while disabled, yet Übernehmen stores AutoLoadCurve false
    // because AutoLoad is off.
    void curveIsStoredOnlyWithAutoLoad()
    {
        ScriptedMessages messages;
        TOptionForm form;
        auto *autoLoad = form.findChild<QCheckBox *>("CheckBox1");
        auto *curve = form.findChild<QCheckBox *>("CheckBox2");
        QVERIFY(curve->isChecked());
        autoLoad->click();
        QVERIFY(!curve->isEnabled());
        QVERIFY(curve->isChecked()); // the tick stays, the option does not
        form.BitBtn1Click();
        QCOMPARE(AutoLoad, false);
        QCOMPARE(AutoLoadCurve, false);
    }

    // Each row starts from the unusual sample and sets back only the fields of one page, to the
    // values "Standard" (BitBtn2) gives them.
    void standardResetsTheVisiblePageOnly_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<OptionValues>("expected");
        const OptionValues d = OptionValues::defaults();
        OptionValues v = UnusualOptionValues();
        // On the Schnittstelle page "Standard" changes nothing: port, rate and controller number
        // stay as shown.
        QTest::newRow("Schnittstelle") << int(TOptionForm::Schnittstelle) << v;

        v = UnusualOptionValues();
        v.autoLoad = v.autoLoadCurve = v.autoTransfer = v.autoRefresh = v.idleTransfer = true;
        v.refreshMinutes = 2;
        v.idleMinutes = 15;
        QTest::newRow("Übertragung") << int(TOptionForm::Uebertragung) << v;

        v = UnusualOptionValues();
        v.markChanged = v.markDependent = v.markErrors = true;
        // The normal colour comes from defaults(), the other three field colours are fixed values.
        v.normalColor = d.normalColor;
        v.changedColor = QColor(255, 255, 128);
        v.dependentColor = QColor(128, 255, 128);
        v.errorColor = QColor(255, 128, 128);
        QTest::newRow("Eingabefelder") << int(TOptionForm::Eingabefelder) << v;

        v = UnusualOptionValues();
        v.sectionMarking = 0;
        v.boldFont = true;
        v.graphGrid = true;
        QTest::newRow("Darstellung") << int(TOptionForm::Darstellung) << v;

        v = UnusualOptionValues();
        v.keepDays = 14;
        v.historyCollectHours = 6;
        v.alarmWatchMinutes = 2;
        QTest::newRow("Aufzeichnung") << int(TOptionForm::Aufzeichnung) << v;

        // On the SMS page only the delay goes back to 10; program and numbers stay.
        v = UnusualOptionValues();
        v.smsDelay = 10;
        QTest::newRow("SMS: only the delay") << int(TOptionForm::Sms) << v;
    }
    // Shows the sample, switches to the row's page and presses "Standard". Fields on other pages
    // must keep the sample values.
    void standardResetsTheVisiblePageOnly()
    {
        QFETCH(int, page);
        QFETCH(OptionValues, expected);
        TOptionForm form;
        form.ShowValues(UnusualOptionValues());
        form.PageControl()->setCurrentIndex(page);
        form.findChild<QPushButton *>("BitBtn2")->click();
        QCOMPARE(form.ReadValues(), expected);
        // The enabling follows the reset ticks.
        QCOMPARE(form.findChild<QWidget *>("Edit8")->isEnabled(), expected.autoRefresh);
        QCOMPARE(form.findChild<QWidget *>("Edit3")->isEnabled(), expected.markChanged);
    }

    // The dialog shows other values than the globals hold. BitBtn3 rejects and the globals stay as
    // they were.
    void cancelCopiesNothing()
    {
        const OptionValues before = OptionValues::fromGlobals();
        TOptionForm form;
        form.ShowValues(UnusualOptionValues());
        form.findChild<QPushButton *>("BitBtn3")->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(OptionValues::fromGlobals(), before);
    }

    // Here no box appears, whereas clicking a look control in changedLookIsAnnounced raises one.
    void takeOverCopiesEverything()
    {
        ScriptedMessages messages;
        TOptionForm form;
        form.ShowValues(UnusualOptionValues());
        form.findChild<QPushButton *>("BitBtn1")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(OptionValues::fromGlobals(), UnusualOptionValues());
        QVERIFY(messages.shown().isEmpty());
    }

    void changedLookIsAnnounced_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("tab style") << "RadioGroup1Item1";
        QTest::newRow("heading") << "RadioGroup1Item2";
        QTest::newRow("bold font") << "CheckBox7";
    }
    // Clicking any of the three look controls marks the options changed. Übernehmen then shows one
    // information box saying the change applies when a form is next opened.
    void changedLookIsAnnounced()
    {
        QFETCH(QString, control);
        ScriptedMessages messages;
        messages.expect(MessageAnswer::Ok,
                        QStringLiteral("Die Änderungen werden erst beim nächsten Öffnen eines Formulars wirksam"));
        TOptionForm form;
        form.findChild<QAbstractButton *>(control)->click();
        QVERIFY(form.OptionsChanged());
        form.BitBtn1Click();
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
    }

    // Defaults: bold font, tab bar not highlighted, heading panel hidden. Each click changes the
    // preview at once, before anything is taken over.
    void livePreview()
    {
        TOptionForm form;
        QVERIFY(form.font().bold()); // BoldFont is on by default
        auto *panel = form.findChild<QLabel *>("Panel1");
        QVERIFY(!form.PageControl()->sectionTabBar()->highlighted());
        QVERIFY(panel->isHidden());

        // RadioGroup1Item1 highlights the tabs and RadioGroup1Item2 shows Panel1 instead. Each
        // choice undoes the other's look.
        form.findChild<QRadioButton *>("RadioGroup1Item1")->click();
        QVERIFY(form.PageControl()->sectionTabBar()->highlighted());
        QVERIFY(panel->isHidden());

        form.findChild<QRadioButton *>("RadioGroup1Item2")->click();
        QVERIFY(!form.PageControl()->sectionTabBar()->highlighted());
        QVERIFY(!panel->isHidden());

        form.findChild<QCheckBox *>("CheckBox7")->click();
        QVERIFY(!form.font().bold());
        QVERIFY(!panel->font().bold());
    }

    // Samples a pixel 3 pixels inside each tab's top left corner. The selected tab 1 must be
    // filled with Highlight and tab 0 with Button.
    void highlightedTabs()
    {
        SectionTabBar bar;
        bar.addTab(QStringLiteral("Haus 1"));
        bar.addTab(QStringLiteral("Haus 2"));
        bar.setCurrentIndex(1);
        bar.resize(bar.sizeHint());
        bar.setHighlighted(true);
        const QImage image = bar.grab().toImage();
        auto colourIn = [&image, &bar](int tab) {
            const QRect r = bar.tabRect(tab);
            return QColor(image.pixel(r.left() + 3, r.top() + 3));
        };
        QCOMPARE(colourIn(1), bar.palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(colourIn(0), bar.palette().color(QPalette::Active, QPalette::Button));
        // The selected tab's text is drawn in the highlight's text colour.
        const QRect selected = bar.tabRect(1);
        const QColor ink = bar.palette().color(QPalette::Active, QPalette::HighlightedText);
        // Scans the selected tab's pixels and stops at the first one in the HighlightedText
        // colour, which can only come from its text.
        bool inked = false;
        for (int y = selected.top(); y < selected.bottom() && !inked; ++y)
            for (int x = selected.left(); x < selected.right() && !inked; ++x)
                inked = QColor(image.pixel(x, y)) == ink;
        QVERIFY(inked);
    }

    // ScriptedDialogs answers the colour dialog. colorAnswer empty stands for Cancel, and
    // colorCalls counts the dialogs opened.
    void colourFields()
    {
        ScriptedDialogs dialogs;
        TOptionForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.PageControl()->setCurrentIndex(TOptionForm::Eingabefelder);
        auto *field = form.findChild<QLineEdit *>("Edit5");

        dialogs.colorAnswer = std::nullopt; // Cancel keeps the colour
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(dialogs.colorCalls, 1);
        // The dialog opens on the field's current colour, the default error colour 255, 128, 128.
        QCOMPARE(dialogs.lastInitialColor, QColor(255, 128, 128));
        QCOMPARE(form.ReadValues().errorColor, QColor(255, 128, 128));

        dialogs.colorAnswer = QColor(Qt::magenta);
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(form.ReadValues().errorColor, QColor(Qt::magenta));
        QCOMPARE(field->palette().color(QPalette::Base), QColor(Qt::magenta));
        // Field colours apply at once, so unlike the look controls they do not count as a change
        // to announce.
        QVERIFY(!form.OptionsChanged()); // field colours take effect at once

        // Once CheckBox6 disables Edit5, a click opens no dialog: colorCalls stays at 2, from the
        // two earlier clicks.
        form.findChild<QCheckBox *>("CheckBox6")->click(); // disables the field
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(dialogs.colorCalls, 2);
    }

    // Clicking Panel1 opens the colour dialog on the current heading colour, blue here. Unlike
    // field colours, a new heading colour counts as a change.
    void headingColour()
    {
        ScriptedDialogs dialogs;
        SectionMarking = 2;
        TOptionForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.PageControl()->setCurrentIndex(TOptionForm::Darstellung);
        dialogs.colorAnswer = QColor(Qt::darkGreen);
        auto *panel = form.findChild<QLabel *>("Panel1");
        QTest::mouseClick(panel, Qt::LeftButton);
        QCOMPARE(dialogs.lastInitialColor, QColor(Qt::blue));
        QCOMPARE(form.ReadValues().sectionMarkColor, QColor(Qt::darkGreen));
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
        QVERIFY(form.OptionsChanged());
    }

    // Button2 asks for a file through ScriptedDialogs and puts the path into the SMS program
    // field.
    void smsProgramIsOnlyStored()
    {
        ScriptedDialogs dialogs;
        TOptionForm form;
        dialogs.fileAnswer = QStringLiteral("/usr/local/bin/sms");
        form.findChild<QPushButton *>("Button2")->click();
        QCOMPARE(dialogs.fileCalls, 1);
        QCOMPARE(form.ReadValues().smsProgram, QStringLiteral("/usr/local/bin/sms"));
        // "Konfigurieren" and "Test" have no function.
        ScriptedMessages messages;
        // Button3 and Button4 are clicked with ScriptedMessages in place. Neither opens a file
        // dialog nor changes the program field.
        for (const char *name : {"Button3", "Button4"})
            form.findChild<QPushButton *>(name)->click();
        QCOMPARE(dialogs.fileCalls, 1);
        QCOMPARE(form.ReadValues().smsProgram, QStringLiteral("/usr/local/bin/sms"));
    }

    // CheckBox14 starts ticked. Unticking it and taking over clears the DemoOperation global.
    void demoOperationSwitch()
    {
        TOptionForm form;
        auto *demo = form.findChild<QCheckBox *>("CheckBox14");
        QVERIFY(demo);
        QCOMPARE(demo->text(), QStringLiteral("Demo-Betrieb"));
        QVERIFY(demo->isChecked());
        demo->click();
        QCOMPARE(form.ReadValues().demoOperation, false);
        ScriptedMessages messages;
        form.BitBtn1Click();
        QCOMPARE(DemoOperation, false);
    }

    // The ten classic names COM1 to COM10 come first. System ports not among them follow in the
    // given order. COM3 merges into its classic entry, so 10 + 2 = 12 choices.
    void portChoices()
    {
        const QList<SerialPortChoice> system = {{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART")},
                                                {QStringLiteral("COM3"), QStringLiteral("Kommunikationsanschluss")},
                                                {QStringLiteral("/dev/ttyS4"), QString()}};
        const QList<SerialPortChoice> choices = PortChoices(system);
        QCOMPARE(choices.size(), 12);
        QCOMPARE(choices[2].label(), QStringLiteral("COM3")); // the classic name once
        // A description is added after the name. /dev/ttyS4 has none and is labelled by its name
        // alone.
        QCOMPARE(choices[10].label(), QStringLiteral("/dev/ttyUSB0 – FT232R USB UART"));
        QCOMPARE(choices[10].name, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(choices[11].label(), QStringLiteral("/dev/ttyS4"));

        // A device a classic name stands for is listed once, under that name.
        const auto location = [](const QString &name) {
            return name == QLatin1String("COM1") ? QStringLiteral("/dev/ttyS0") : name;
        };
        const QList<SerialPortChoice> once = PortChoices({{QStringLiteral("/dev/ttyS0"), QStringLiteral("16550A")},
                                                          {QStringLiteral("/dev/ttyUSB0"), QString()}},
                                                         location);
        QCOMPARE(once.size(), 11);
        QCOMPARE(once[0].name, QStringLiteral("COM1"));
        QCOMPARE(once[0].label(), QStringLiteral("COM1 – /dev/ttyS0 (16550A)"));
        QCOMPARE(once[10].name, QStringLiteral("/dev/ttyUSB0"));

        // A port chosen from the list stores its name, not its description.
        TOptionForm form;
        auto *ports = form.findChild<QComboBox *>("ComboBox1");
        ports->addItem(choices[10].label(), choices[10].name);
        ports->setCurrentIndex(ports->count() - 1);
        QCOMPARE(form.ReadValues().portName, QStringLiteral("/dev/ttyUSB0"));
        OptionValues v = OptionValues::fromGlobals();
        v.portName = QStringLiteral("/dev/ttyUSB0");
        form.ShowValues(v);
        QCOMPARE(ports->currentIndex(), ports->count() - 1);
        v.portName = QStringLiteral("/dev/gc7-emu");
        form.ShowValues(v);
        QCOMPARE(ports->currentText(), QStringLiteral("/dev/gc7-emu"));
        QCOMPARE(form.ReadValues().portName, QStringLiteral("/dev/gc7-emu"));
    }

    // Six rates in this order, with 2400 selected by default.
    void baudRatesOffered()
    {
        TOptionForm form;
        auto *rates = form.findChild<QComboBox *>("ComboBox2");
        QStringList offered;
        for (int i = 0; i < rates->count(); ++i)
            offered << rates->itemText(i);
        QCOMPARE(offered, QStringList({"1200", "2400", "4800", "5200", "9600", "10400"}));
        QCOMPARE(rates->currentText(), QStringLiteral("2400"));
    }

    // Return must accept the dialog even when focus is on Button1 or BitBtn2, which otherwise run
    // the connection check or "Standard".
    void enterApplies_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("page");
        QTest::newRow("in the controller number") << "Edit1" << int(TOptionForm::Schnittstelle);
        QTest::newRow("on \"Verbindung prüfen\"") << "Button1" << int(TOptionForm::Schnittstelle);
        QTest::newRow("on \"Standard\"") << "BitBtn2" << int(TOptionForm::Schnittstelle);
        QTest::newRow("in the refresh minutes") << "Edit8" << int(TOptionForm::Uebertragung);
    }
    // The controller number is typed before showing, so an accepted dialog stores 7. An empty
    // m_opened and an empty Memo1 prove Button1 did not run.
    void enterApplies()
    {
        QFETCH(QString, focus);
        QFETCH(int, page);
        ScriptedMessages messages;
        TOptionForm form;
        form.findChild<QLineEdit *>("Edit1")->setText("7");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.PageControl()->setCurrentIndex(page);
        auto *widget = form.findChild<QWidget *>(focus);
        form.activateWindow();
        widget->setFocus();
        QTRY_VERIFY(widget->hasFocus());
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(ControllerAddress, 7);
        QVERIFY(m_opened.isEmpty()); // no connection check ran
        QVERIFY(form.findChild<QPlainTextEdit *>("Memo1")->toPlainText().isEmpty());
        QVERIFY(messages.shown().isEmpty());
    }

    // The emulator answers with the program name given. Another name than ORCHIDEEN adds, after a
    // blank line, the notice that settings will not be sent. The missing port fails at opening.
    void connectionCheck_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("expected");
        QTest::newRow("answers") << "emu" << "ORCHIDEEN"
                                 << "Klimacomputer 3 hat geantwortet.\nProgrammname: ORCHIDEEN\n"
                                    "Bedienprogramm eingerichtet für die Version vom 30.10.2008 12:14";
        QTest::newRow("another program") << "emu" << "ROSEN"
                                         << "Klimacomputer 3 hat geantwortet.\nProgrammname: ROSEN\n"
                                            "Bedienprogramm eingerichtet für die Version vom 30.10.2008 12:14\n\n"
                                            "Klimacomputer 3 meldet das Programm „ROSEN“.\n"
                                            "Dieses Bedienprogramm ist nur für das Programm „ORCHIDEEN“ eingerichtet.\n"
                                            "Einstellungen werden deshalb nicht zum Klimacomputer übertragen; "
                                            "Laden ist weiterhin möglich.";
        QTest::newRow("missing port") << "/dev/gc7-nothing" << "ORCHIDEEN"
                                      << "Schnittstelle nicht bereit\nGerät „/dev/gc7-nothing“ ist nicht vorhanden";
    }
    void connectionCheck()
    {
        QFETCH(QString, port);
        QFETCH(QString, program);
        QFETCH(QString, expected);
        // The emulator is built with 3, the same number typed into Edit1 below. The program name
        // is written into the emulator image at the entry the demo address table gives for it.
        m_emulator = std::make_unique<ControllerEmulator>(3);
        m_emulator->image().setString(DemoVarAddressTable[ProgramNameEntry], ToControllerText(program));
        ScriptedMessages messages;
        TOptionForm form;
        // The page's values, not yet taken over.
        form.findChild<QComboBox *>("ComboBox1")->setEditText(port);
        auto *rates = form.findChild<QComboBox *>("ComboBox2");
        rates->setCurrentIndex(rates->findText("4800"));
        form.findChild<QLineEdit *>("Edit1")->setText("3");
        form.findChild<QPushButton *>("Button1")->click();
        QCOMPARE(form.findChild<QPlainTextEdit *>("Memo1")->toPlainText(), expected);
        // Exactly one attempt, with the page's port and rate 4800.
        QCOMPARE(m_opened, QStringList{port + "@4800"});
        QVERIFY(messages.shown().isEmpty());
        // After the check the globals keep their defaults, DemoMode stays on and no port is left
        // open.
        QCOMPARE(PortName, QStringLiteral("COM1")); // nothing taken over
        QVERIFY(DemoMode);
        QVERIFY(!PortIsOpen());
    }

    // The apply check gets the values read from the form. Returning false keeps the dialog open
    // and leaves ControllerAddress at its default 1. Returning true lets the same values through.
    void applyCheckCanKeepTheDialogOpen()
    {
        ScriptedMessages messages;
        TOptionForm form;
        OptionValues offered;
        bool allow = false;
        form.setApplyCheck([&](const OptionValues &v) {
            offered = v;
            return allow;
        });
        form.findChild<QLineEdit *>("Edit1")->setText("9");
        form.BitBtn1Click();
        QCOMPARE(offered.controllerAddress, 9);
        QCOMPARE(form.result(), 0);
        QCOMPARE(ControllerAddress, 1);
        allow = true;
        form.BitBtn1Click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(ControllerAddress, 9);
    }

    // BitBtn4 shows the help message but does not close the dialog: the result stays 0.
    void help()
    {
        ScriptedMessages messages;
        messages.expect(MessageAnswer::Ok, QStringLiteral("In dieser Demoversion ist keine Online-Hilfe verfügbar.\n"
                                                          "Erläuterungen finden Sie in der Bedienungsanleitung"));
        TOptionForm form;
        form.findChild<QPushButton *>("BitBtn4")->click();
        QCOMPARE(messages.pending(), 0);
        QCOMPARE(form.result(), 0); // the dialog stays open
    }

    // Six tabs in this order. Every button, line edit and combo box must have an object name and
    // an accessible name. On failure the message names the class or the object.
    void everyControlIsNamed()
    {
        TOptionForm form;
        QCOMPARE(form.PageControl()->count(), 6);
        const QStringList expectedTabs = {"Schnittstelle", "Übertragung", "Eingabefelder",
                                          "Darstellung", "Aufzeichnung", "SMS"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(form.PageControl()->tabText(i), expectedTabs[i]);
        const QList<QWidget *> inputs = form.findChildren<QWidget *>();
        for (QWidget *w : inputs) {
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) {
                // The line edit an editable combo box creates for itself has no name of its own,
                // so it is skipped.
                if (w->parent() && qobject_cast<QComboBox *>(w->parent()))
                    continue; // the combo box's own line edit
                QVERIFY2(!w->objectName().isEmpty(), qPrintable(w->metaObject()->className()));
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
    }

    // Pictures of the six pages, for looking at; written where GC7_GRAB_DIR says.
    void grabPages()
    {
        // Runs only when GC7_GRAB_DIR names a folder. It saves options-1.png to options-6.png, one
        // per page, then the Darstellung page again as options-heading.png.
        const QString dir = qEnvironmentVariable("GC7_GRAB_DIR");
        if (dir.isEmpty())
            QSKIP("GC7_GRAB_DIR not set");
        SectionMarking = 1;
        TOptionForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (int i = 0; i < form.PageControl()->count(); ++i) {
            form.PageControl()->setCurrentIndex(i);
            QVERIFY(form.grab().save(QDir(dir).filePath(QStringLiteral("options-%1.png").arg(i + 1))));
        }
        // RadioGroup1Item2 shows the heading panel, as livePreview checks, so the last picture
        // includes it.
        form.findChild<QRadioButton *>("RadioGroup1Item2")->click();
        form.PageControl()->setCurrentIndex(TOptionForm::Darstellung);
        QVERIFY(form.grab().save(QDir(dir).filePath(QStringLiteral("options-heading.png"))));
    }
};

// QTEST_MAIN creates a full application object, which these tests need because they build widgets
// and grab images.
QTEST_MAIN(TestOptionUnit)
#include "tst_optionunit.moc"
