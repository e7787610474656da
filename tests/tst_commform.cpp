// The progress dialog TCommForm with real windows (offscreen).

#include "link/widgets/CommForm.h"
#include "support/LinkTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The tests drive TCommForm with real top-level and MDI windows on an offscreen platform, so
// visibility, enabled state, focus and window activation are the ones Qt itself reports.
class TestCommForm : public QObject
{
    Q_OBJECT

private slots:
    void controls();
    void closeBoxAndEscapeDoNothing();
    void transferLocksOtherWindowsAndRestoresActive();
    void newChildWithoutAFieldStaysActive();
    void cancelButton_data();
    void cancelButton();
    void picture();
};

// findChild looks the four children up by object name. Each must exist and carry a non-empty
// accessible name. The form starts hidden and stays on top. The bar's minimum is checked as 0.
void TestCommForm::controls()
{
    TCommForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Datenübertragung"));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(form.isHidden());
    for (const char *name : {"Image1", "Label1", "ProgressBar1", "BitBtn1"}) {
        QWidget *w = form.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(w, name);
        QVERIFY2(!w->accessibleName().isEmpty(), name);
    }
    QCOMPARE(form.BitBtn1->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(form.ProgressBar1->minimum(), 0);
}

// A running transfer dialog cannot be dismissed by the user: close() is refused and returns false,
// and Escape leaves it visible. Only hideProgress() takes it down.
void TestCommForm::closeBoxAndEscapeDoNothing()
{
    TCommForm form;
    form.showProgress(10, true);
    QVERIFY(form.isVisible());
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    form.hideProgress();
    QVERIFY(!form.isVisible());
}

// BeginTransfer disables every other top-level window, and EndTransfer enables again only the
// windows it disabled, so alreadyDisabled stays disabled. The window that was active before the
// transfer gets the activation back, even though other was made active during the transfer.
void TestCommForm::transferLocksOtherWindowsAndRestoresActive()
{
    QMainWindow main;
    main.setObjectName(QStringLiteral("GC7MainForm"));
    QWidget other;
    QWidget alreadyDisabled;
    alreadyDisabled.setEnabled(false);
    main.show();
    other.show();
    alreadyDisabled.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QApplication::setActiveWindow(&main);
    QCOMPARE(QApplication::activeWindow(), &main);

    TCommForm form;
    // With the bench built on this form, BeginTransfer and EndTransfer drive this form, as the
    // visibility checks below show.
    LinkBench bench(&form);
    // A step count of 0 still locks the other windows but never shows the dialog.
    BeginTransfer(1, 0, QStringLiteral("Daten laden..."));
    QVERIFY(!form.isVisible()); // no steps: no dialog
    QVERIFY(!main.isEnabled());
    QVERIFY(!other.isEnabled());
    QApplication::setActiveWindow(&other);
    EndTransfer();
    QVERIFY(main.isEnabled());
    QVERIFY(other.isEnabled());
    QVERIFY(!alreadyDisabled.isEnabled());
    // Reactivation can arrive through queued events, so the check polls with QTRY_COMPARE instead
    // of comparing once.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
}

// A child window opened after a transfer and loading with nothing focused
// (no field takes the keyboard) stays the active child: the field another
// child had in an earlier transfer does not pull that child to the front.
void TestCommForm::newChildWithoutAFieldStaysActive()
{
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    auto *field = new QLineEdit;
    QMdiSubWindow *first = area->addSubWindow(field);
    main.resize(800, 600);
    main.show();
    first->show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    field->setFocus();
    // Focus changes pass through the event loop, so QTRY_COMPARE waits until the field really
    // holds the focus.
    QTRY_COMPARE(QApplication::focusWidget(), field);

    TCommForm form;
    LinkBench bench(&form);
    BeginTransfer(1, 0, QStringLiteral("Daten laden..."));
    EndTransfer();
    // After the first transfer, the field that was focused before it gets the keyboard focus back.
    QTRY_COMPARE(QApplication::focusWidget(), field);

    QMdiSubWindow *second = area->addSubWindow(new QLabel(QStringLiteral("Pufferspeicher")));
    // The label cannot take focus, and the subwindow's policy is NoFocus. After the current focus
    // is cleared, nothing in second can hold the keyboard, which is the case the test is about.
    second->setFocusPolicy(Qt::NoFocus);
    second->show();
    area->setActiveSubWindow(second);
    QApplication::focusWidget()->clearFocus();
    QCOMPARE(area->currentSubWindow(), second);
    BeginTransfer(1, 0, QStringLiteral("Daten laden..."));
    EndTransfer();
    // processEvents runs any deferred activation before the last check, so a late switch back to
    // first would make the comparison fail.
    QCoreApplication::processEvents();
    QCOMPARE(area->currentSubWindow(), second);
}

// Each row is a controller version and whether the cancel button shows for it: 52 hides the button
// and 53 shows it.
void TestCommForm::cancelButton_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("visible");
    QTest::newRow("52") << 52 << false;
    QTest::newRow("53") << 53 << true;
}

// ControllerConfig.ControllerVersion is set before BeginTransfer, which decides whether the button
// shows. With 4 steps the dialog appears with the given text and a maximum of 4. Each ReadByte
// advances the bar by one, so it stands at 1 after the first read.
void TestCommForm::cancelButton()
{
    QFETCH(int, version);
    QFETCH(bool, visible);
    TCommForm form;
    LinkBench bench(&form);
    ControllerConfig.ControllerVersion = version;
    BeginTransfer(1, 4, QStringLiteral("Daten laden..."));
    QVERIFY(form.isVisible());
    QCOMPARE(form.BitBtn1->isVisible(), visible);
    QCOMPARE(form.Label1->text(), QStringLiteral("Daten laden..."));
    QCOMPARE(form.ProgressBar1->maximum(), 4);
    QVERIFY(form.isEnabled());
    ReadByte(0);
    QCOMPARE(form.ProgressBar1->value(), 1);
    if (visible) {
        // A click on cancel sets LinkError to 11 and freezes the bar. The next ReadByte leaves the
        // value at 1 instead of moving it to 2.
        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QCOMPARE(LinkError, 11);
        ReadByte(1);
        QCOMPARE(form.ProgressBar1->value(), 1); // the bar stops
    }
    EndTransfer();
    QVERIFY(!form.isVisible());
}

// TransferPicture is checked as a fixed 128 by 24 image. Three steps out of ten put the bar at 3
// before the form is grabbed, and the grab must give a non-null image.
void TestCommForm::picture()
{
    TCommForm form;
    QCOMPARE(TCommForm::TransferPicture().size(), QSize(128, 24));
    form.showProgress(10, true);
    form.setText(QStringLiteral("Daten Haus 1 laden..."));
    form.step();
    form.step();
    form.step();
    const QImage shot = form.grab().toImage();
    QVERIFY(!shot.isNull());
    // The shot is saved as commform.png only when GC7_SHOTS is set, in the directory that the
    // variable names.
    if (qEnvironmentVariableIsSet("GC7_SHOTS"))
        shot.save(qEnvironmentVariable("GC7_SHOTS") + QStringLiteral("/commform.png"));
    form.hideProgress();
}

// QTEST_MAIN creates a full QApplication, which these window tests need.
QTEST_MAIN(TestCommForm)
#include "tst_commform.moc"
