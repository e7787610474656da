// The field bindings: show, clear and read back, with companions and errors.
#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "common/widgets/WidgetMessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Tests the edit bindings through the globals EditMode, ItemPresent, InputError and
// InputErrorText. Every test that changes the mode sets it back to EditIdle, so the next test
// starts from a known mode.
class TestEditBindings : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // Child of m_window and deleted with it in cleanup, so the pointer is only valid between init
    // and cleanup.
    QLineEdit *m_edit = nullptr;
    // Companion button whose caption "keine" the bindings treat as the text for zero while the
    // button is visible.
    QPushButton *m_companion = nullptr;

    // One read-back pass over the edit field holding `text`.
    void readBack(const QString &text, const std::function<void()> &bind)
    {
        // Clearing the error flag and its text first means each pass reports only its own errors.
        // The binding runs in read-back mode, and the mode then returns to idle so that later
        // calls leave the field alone.
        m_edit->setText(text);
        InputError = false;
        InputErrorText.clear();
        EditMode = EditReadBack;
        bind();
        EditMode = EditIdle;
    }

private slots:
    // Runs before each test and each data row. The German locale gives the decimal comma that rows
    // such as "12,5" expect.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        ResetOptions();
        m_window = std::make_unique<QWidget>();
        m_edit = new QLineEdit(m_window.get());
        m_companion = new QPushButton(QStringLiteral("keine"), m_window.get());
        // The window has to be active, or the focus check on the edit field after an error could
        // not pass.
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Focus starts on the companion, so finding it on the edit after a failed read-back shows
        // that the binding moved it there.
        m_companion->setFocus();
        // The bindings act only on a present item; absentItemIsDisabledAndUntouched turns this
        // off.
        ItemPresent = true;
        EditMode = EditIdle;
    }
    void cleanup() { m_window.reset(); }

    // Each row gives the typed text, whether read-back succeeds, the resulting variable and the
    // text left in the field. Whole numbers outside 25 to 100 are clamped and shown clamped: "250"
    // becomes 100, and "-3" is raised to 25 instead of failing.
    void byteEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("below the minimum") << "7" << true << 25 << "25";
        QTest::newRow("above the maximum") << "250" << true << 100 << "100";
        QTest::newRow("in range, blanks") << " 42 " << true << 42 << "42";
        QTest::newRow("negative") << "-3" << true << 25 << "25";
        // Rejected text stays in the field as typed, and the variable keeps its old 60.
        QTest::newRow("fraction") << "12,5" << false << 60 << "12,5";
        QTest::newRow("letters") << "viel" << false << 60 << "viel";
        QTest::newRow("empty") << "" << false << 60 << "";
    }
    void byteEdit()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        QFETCH(QString, shown);
        quint8 variable = 60;
        // ByteEdit takes the maximum 100 before the minimum 25, as the clamped rows show.
        readBack(text, [&] { ByteEdit(m_edit, nullptr, variable, 100, 25); });
        QCOMPARE(InputError, !ok);
        QCOMPARE(int(variable), value);
        QCOMPARE(m_edit->text(), shown);
        // The field colour tells success from failure, and the tag follows the variable even when
        // the text was rejected.
        QCOMPARE(FieldColor(m_edit), ok ? NormalColor : ErrorColor);
        QCOMPARE(FieldTag(m_edit), value);
        if (!ok) {
            QCOMPARE(InputErrorText, QStringLiteral("Falsche Eingabe !"));
            QVERIFY(m_edit->hasFocus());
        }
    }

    // Fractional input to an integer field is clamped to 0..9999 and then rounded half to even. On
    // a tie the even neighbour wins, so 12,5 gives 12 and 13,5 gives 14.
    void intEditRoundsHalvesToEven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12,5") << "12,5" << 12 << "12";
        QTest::newRow("13,5") << "13,5" << 14 << "14";
        QTest::newRow("7,46") << "7,46" << 7 << "7";
        // -0,4 is first raised to the minimum 0, so the rounding never sees a negative value.
        QTest::newRow("clamped first, then rounded") << "-0,4" << 0 << "0";
        // 1e300 parses as a finite real and is clamped to the maximum 9999 instead of overflowing
        // qint32.
        QTest::newRow("huge") << "1e300" << 9999 << "9999";
    }
    void intEditRoundsHalvesToEven()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, shown);
        qint32 variable = 1;
        readBack(text, [&] { IntEdit(m_edit, nullptr, variable, 9999, 0); });
        QVERIFY(!InputError);
        QCOMPARE(variable, value);
        QCOMPARE(m_edit->text(), shown);
    }

    // With a visible companion, its exact caption reads as 0. A different letter case, or a hidden
    // companion, makes the caption ordinary bad text, and the variable keeps 5.
    void companionMeansZero_data()
    {
        QTest::addColumn<bool>("companionVisible");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("caption means 0") << true << "keine" << true << 0;
        QTest::newRow("caption is case-sensitive") << true << "Keine" << false << 5;
        QTest::newRow("hidden companion: caption is an error") << false << "keine" << false << 5;
        QTest::newRow("number with companion") << true << "12" << true << 12;
    }
    void companionMeansZero()
    {
        QFETCH(bool, companionVisible);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(int, value);
        m_companion->setVisible(companionVisible);
        qint32 variable = 5;
        readBack(typed, [&] { IntEdit(m_edit, m_companion, variable, 100, 0); });
        QCOMPARE(InputError, !ok);
        QCOMPARE(variable, value);
    }

    // Showing zero writes the companion caption while the companion is visible, and the plain
    // digit once it is hidden.
    void zeroShowsTheCompanionCaption()
    {
        qint32 variable = 0;
        EditMode = EditShow;
        IntEdit(m_edit, m_companion, variable, 100, 0);
        QCOMPARE(m_edit->text(), QStringLiteral("keine"));
        m_companion->hide();
        IntEdit(m_edit, m_companion, variable, 100, 0);
        QCOMPARE(m_edit->text(), QStringLiteral("0"));
        EditMode = EditIdle;
    }

    // With ItemPresent false, none of clear, show or read-back touches the variable or the tag.
    // The field is still emptied, both widgets are disabled and the field takes the button face
    // colour.
    void absentItemIsDisabledAndUntouched()
    {
        qint32 variable = 77;
        m_edit->setText(QStringLiteral("12"));
        SetFieldTag(m_edit, 3);
        ItemPresent = false;
        for (int mode : {EditClear, EditShow, EditReadBack}) {
            EditMode = mode;
            IntEdit(m_edit, m_companion, variable, 100, 0);
        }
        EditMode = EditIdle;
        QCOMPARE(variable, 77);
        QVERIFY(m_edit->text().isEmpty());
        QVERIFY(!m_edit->isEnabled());
        QVERIFY(!m_companion->isEnabled());
        QCOMPARE(FieldColor(m_edit), ButtonFaceColor());
        QCOMPARE(FieldTag(m_edit), 3);

        // Once the item is present again, a single show re-enables both widgets and writes the
        // kept value.
        ItemPresent = true;
        EditMode = EditShow;
        IntEdit(m_edit, m_companion, variable, 100, 0);
        EditMode = EditIdle;
        QVERIFY(m_edit->isEnabled() && m_companion->isEnabled());
        QCOMPARE(m_edit->text(), QStringLiteral("77"));
    }

    // EditShowAgain formats 21.25 with one decimal as "21,3" and sets the tag to the value in
    // tenths (213). Idle mode leaves typed text alone, and clear empties the field without
    // changing the variable.
    void modesClearAndIdle()
    {
        float variable = 21.25f;
        EditMode = EditShowAgain;
        RealEdit(m_edit, nullptr, variable, 50, -50);
        QCOMPARE(m_edit->text(), QStringLiteral("21,3"));
        QCOMPARE(FieldTag(m_edit), 213);
        m_edit->setText(QStringLiteral("typed"));
        EditMode = EditIdle;
        RealEdit(m_edit, nullptr, variable, 50, -50);
        QCOMPARE(m_edit->text(), QStringLiteral("typed"));
        EditMode = EditClear;
        RealEdit(m_edit, nullptr, variable, 50, -50);
        QVERIFY(m_edit->text().isEmpty());
        QCOMPARE(variable, 21.25f);
        EditMode = EditIdle;
    }

    void realEditReadBack()
    {
        float variable = 0;
        // -12,55 lies below the minimum -10, so the variable becomes -10 and the field shows it
        // with one decimal.
        readBack(QStringLiteral("-12,55"), [&] { RealEdit(m_edit, nullptr, variable, 50, -10); });
        QCOMPARE(variable, -10.0f);
        QCOMPARE(m_edit->text(), QStringLiteral("-10,0"));
        // 7,46 is shown as 7,5 and tagged 75, the value in tenths.
        readBack(QStringLiteral("7,46"), [&] { RealEdit(m_edit, nullptr, variable, 50, -10); });
        QCOMPARE(m_edit->text(), QStringLiteral("7,5"));
        QCOMPARE(FieldTag(m_edit), 75);
    }

    // TimeEdit holds minutes between 0 and 1425 and shows them as hh:mm; "6:30" is 6*60+30 = 390.
    void timeEdit()
    {
        qint32 minutes = 0;
        readBack(QStringLiteral("6:30"), [&] { TimeEdit(m_edit, nullptr, minutes, 1425, 0); });
        QCOMPARE(minutes, 390);
        QCOMPARE(m_edit->text(), QStringLiteral("06:30"));
        // A bare number counts as hours: 30 hours are 1800 minutes, clamped to 1425.
        readBack(QStringLiteral("30"), [&] { TimeEdit(m_edit, nullptr, minutes, 1425, 0); });
        QCOMPARE(minutes, 1425);
        // -0,5 hours are -30 minutes, which are raised to the minimum 0 without an error.
        readBack(QStringLiteral("-0,5"), [&] { TimeEdit(m_edit, nullptr, minutes, 1425, 0); });
        QVERIFY(!InputError);
        QCOMPARE(minutes, 0); // negative hours meet the minimum
        QCOMPARE(m_edit->text(), QStringLiteral("00:00"));
        readBack(QStringLiteral("99999999999"), [&] { TimeEdit(m_edit, nullptr, minutes, 1425, 0); });
        QVERIFY(!InputError);
        QCOMPARE(minutes, 1425); // a huge number of hours meets the maximum
        readBack(QStringLiteral("abc"), [&] { TimeEdit(m_edit, nullptr, minutes, 1425, 0); });
        QVERIFY(InputError);
        QCOMPARE(InputErrorText, QStringLiteral("Falsches Zeitformat !"));
        QCOMPARE(minutes, 1425); // the old value stays
    }

    // ComboEdit shows the value as the current index and reads the index back into the value.
    void comboEdit()
    {
        auto *combo = new QComboBox(m_window.get());
        combo->addItems({"Aus", "Ein", "Auto"});
        quint8 value = 2;
        EditMode = EditShow;
        ComboEdit(combo, value);
        QCOMPARE(combo->currentIndex(), 2);
        // No selection (index -1) on read-back is an error and leaves the value at 2.
        combo->setCurrentIndex(-1);
        EditMode = EditReadBack;
        InputError = false;
        ComboEdit(combo, value);
        QVERIFY(InputError);
        QCOMPARE(InputErrorText, QStringLiteral("Auswahl fehlt !"));
        QCOMPARE(value, quint8(2));
        // The error colour shows on the closed combo box, not only in its list.
        const QImage marked = combo->grab().toImage();
        // The pixel a third of the way across and halfway down lies on the closed box face. It
        // counts as error-coloured when red exceeds green by more than 60.
        const QColor face = marked.pixelColor(marked.width() / 3, marked.height() / 2);
        QVERIFY2(face.red() > face.green() + 60, qPrintable(face.name()));
        // InputError is reset by hand. Read-back then stores index 1 and tags the box with it.
        combo->setCurrentIndex(1);
        InputError = false;
        ComboEdit(combo, value);
        QVERIFY(!InputError);
        QCOMPARE(value, quint8(1));
        QCOMPARE(FieldTag(combo), 1);
        EditMode = EditIdle;
    }

    // Flags 0b101 have bit 2 set, so showing checks the box. Reading back an unchecked box clears
    // that bit and leaves 0b001.
    void bitCheck()
    {
        auto *box = new QCheckBox(m_window.get());
        quint8 flags = 0b0000'0101;
        EditMode = EditShow;
        BitCheck(box, flags, 2);
        QVERIFY(box->isChecked());
        box->setChecked(false);
        EditMode = EditReadBack;
        BitCheck(box, flags, 2);
        QCOMPARE(flags, quint8(0b0000'0001));
        QCOMPARE(FieldTag(box), 1);
        BitCheck(box, flags, 8); // no such bit: disabled, nothing changes
        QVERIFY(!box->isEnabled());
        QCOMPARE(flags, quint8(0b0000'0001));
        EditMode = EditIdle;
    }

    // EnableEdit switches the field and its companion together and paints a disabled field in the
    // button face colour.
    void enableAndPairErrors()
    {
        auto *second = new QLineEdit(m_window.get());
        EnableEdit(m_edit, m_companion, false);
        QVERIFY(!m_edit->isEnabled() && !m_companion->isEnabled());
        QCOMPARE(FieldColor(m_edit), ButtonFaceColor());
        InputError = false;
        MarkPairError(m_edit, second); // one disabled: nothing
        QVERIFY(!InputError);
        EnableEdit(m_edit, m_companion, true);
        QCOMPARE(FieldColor(m_edit), NormalColor);
        // With both fields enabled, MarkPairError raises InputError and colours the second field
        // as well.
        MarkPairError(m_edit, second);
        QVERIFY(InputError);
        QCOMPARE(FieldColor(second), ErrorColor);
        EnableEdit(m_edit, m_companion, true); // keeps the error colour
        QCOMPARE(FieldColor(m_edit), ErrorColor);
    }

    // The box of an input error keeps the whole caption in its title bar.
    void errorBoxIsWideEnoughForItsCaption()
    {
        // FitBoxToTitle must make the box at least as wide as TitleBarWidth of the caption. The
        // last check shows that width is larger than the caption text alone.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Klimacomputer"), QStringLiteral("Falsche Eingabe !"),
                        QMessageBox::Ok);
        FitBoxToTitle(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.width() >= TitleBarWidth(box.windowTitle()));
        QVERIFY(TitleBarWidth(box.windowTitle()) > QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()));
        box.close();
    }
};

// QTEST_MAIN creates the widget application these tests need. The moc include is required because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestEditBindings)
#include "tst_editbindings.moc"
