// Tiling and cascading the child windows: every window stays inside the
// visible client area of a 1024 x 768 main window, and a page larger than
// its window scrolls to every one of its fields.
#include "common/Options.h"
#include "pages/ChildForm.h"
#include "pages/Views.h"
#include "shell/GC7MainUnit.h"
#include "shell/WindowArrangement.h"
#include "support/PageTestSupport.h"
#include "support/DemoController.h"
#include "support/LinkTestSupport.h"
#include "support/Pictures.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The fields of a window that stand in a scrolling area: what the user
// reaches by scrolling (Qt's own parts inside a control left out).
QList<QWidget *> scrolledFields(ChildForm *page)
{
    QList<QWidget *> fields;
    for (QScrollArea *area : page->findChildren<QScrollArea *>()) {
        if (!area->widget())
            continue;
        for (QWidget *w : area->widget()->findChildren<QWidget *>()) {
            if (w->window() != page->window() || !w->isVisibleTo(area->widget()) || w->objectName().startsWith(u"qt_"))
                continue;
            QWidget *parent = w->parentWidget();
            if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent)
                || qobject_cast<QAbstractItemView *>(parent))
                continue;
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                    || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                    || qobject_cast<QAbstractItemView *>(w) || (w->focusPolicy() & Qt::TabFocus);
            if (control)
                fields.append(w);
        }
    }
    return fields;
}

// The innermost scrolling area that holds `field`.
QScrollArea *areaOf(QWidget *field)
{
    for (QWidget *w = field->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            return area;
    }
    return nullptr;
}

// Does its scrolling area show the whole of `field` (or, where the field is
// larger than the area, as much of it as fits, from its top left corner)?
bool inSight(QWidget *field)
{
    QScrollArea *area = areaOf(field);
    const QRect view = area->viewport()->rect();
    const QPoint corner = field->mapTo(area->viewport(), QPoint(0, 0));
    return view.contains(QRect(corner, field->size().boundedTo(view.size())));
}

} // namespace

class TestWindowArrangement : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    std::unique_ptr<TGC7MainForm> m_form;

    QRect viewport() const { return m_form->mdiArea()->viewport()->rect(); }

    void openViews(const QList<int> &views)
    {
        ScriptedMessages boxes;
        for (int v : views) {
            if (View(v) == View::Flaechen)
                boxes.expect(MessageAnswer::Ok); // the run-time warning
            m_form->OpenView(View(v));
            QCoreApplication::processEvents();
            QVERIFY2(m_form->childWindow(View(v)), qPrintable(QString::number(v)));
        }
    }

    // Every window's frame, title bar and buttons included, lies inside the
    // visible client area.
    void checkAllInside(const QString &step)
    {
        const QList<QMdiSubWindow *> windows = m_form->mdiArea()->subWindowList();
        QTRY_VERIFY(!m_form->mdiArea()->horizontalScrollBar()->isVisible()
                    && !m_form->mdiArea()->verticalScrollBar()->isVisible());
        for (QMdiSubWindow *window : windows) {
            QVERIFY2(viewport().contains(window->frameGeometry()),
                     qPrintable(step + u' ' + window->objectName() + u' ' + describe(window->frameGeometry())
                                + QStringLiteral(" outside ") + describe(viewport())));
        }
    }

private slots:
    void initTestCase() { PrepareQuickLink(&m_ui); }
    void init()
    {
        ResetOptions();
        m_form = std::make_unique<TGC7MainForm>();
        m_form->resize(1024, 768);
        m_form->show();
        m_form->Startup();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup()
    {
        CloseChildWindows(m_form->mdiArea());
        m_form.reset();
        StopDemoController();
    }

    // Pictures of every window as it opens, maximised in a main window of
    // the two screen sizes, for a look by eye (kept with GC7_SCREENSHOTS).
    void picturesOfEveryWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    }
    void picturesOfEveryWindow()
    {
        if (PictureFolder().isEmpty())
            QSKIP("set GC7_SCREENSHOTS to a folder to keep pictures of every window");
        QFETCH(QSize, size);
        m_form->resize(size);
        // As a grower would see them: the start panel went with the first click.
        QTest::mouseClick(m_form->mdiArea()->viewport(), Qt::LeftButton);
        for (int v = 0; v < ViewCount; ++v) {
            if (View(v) == View::Alarm)
                continue;
            openViews({v});
            QMdiSubWindow *window = m_form->mdiArea()->currentSubWindow();
            QVERIFY(window && window->isMaximized());
            SavePicture(m_form.get(), QStringLiteral("fenster-%1-%2x%3.png")
                                              .arg(window->widget()->objectName())
                                              .arg(size.width())
                                              .arg(size.height()));
            CloseChildWindows(m_form->mdiArea());
        }
    }

    // The places themselves: inside the area whatever the number of windows;
    // tiles fill it without overlapping; a cascade keeps every title bar free.
    void placesLieInsideTheArea_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QRect>("area");
        for (int count : {1, 2, 3, 5, 11, 12}) {
            for (const QRect &area : {QRect(0, 0, 1020, 640), QRect(0, 0, 1276, 900), QRect(0, 0, 300, 180)})
                QTest::addRow("%d windows in %dx%d", count, area.width(), area.height()) << count << area;
        }
    }
    void placesLieInsideTheArea()
    {
        QFETCH(int, count);
        QFETCH(QRect, area);
        const QList<QRect> tiles = TilePlaces(count, area);
        QCOMPARE(tiles.size(), count);
        qint64 covered = 0;
        for (int n = 0; n < count; ++n) {
            QVERIFY2(area.contains(tiles[n]), qPrintable(describe(tiles[n])));
            covered += qint64(tiles[n].width()) * tiles[n].height();
            for (int m = 0; m < n; ++m)
                QVERIFY2(!tiles[n].intersects(tiles[m]), qPrintable(describe(tiles[n]) + " " + describe(tiles[m])));
        }
        QCOMPARE(covered, qint64(area.width()) * area.height());
        if (count == 2)
            QCOMPARE(tiles[0].top(), tiles[1].top()); // side by side

        const int step = 24;
        const QList<QRect> cascade = CascadePlaces(count, area, step);
        QCOMPARE(cascade.size(), count);
        for (int n = 0; n < count; ++n) {
            QVERIFY2(area.contains(cascade[n]), qPrintable(describe(cascade[n])));
            QCOMPARE(cascade[n].size(), cascade[0].size());
            QVERIFY(cascade[n].width() >= area.width() / 2 && cascade[n].height() >= area.height() / 2);
        }
        // Each window one step below the one before, as long as the area allows.
        if ((count - 1) * step <= area.height() / 2) {
            for (int n = 1; n < count; ++n)
                QCOMPARE(cascade[n].topLeft(), cascade[n - 1].topLeft() + QPoint(step, step));
        }
    }

    void fitIntoMovesAndCutsDown()
    {
        const QRect area(0, 0, 1000, 600);
        QCOMPARE(FitInto(QRect(900, 500, 300, 200), QSize(300, 200), area), QRect(700, 400, 300, 200));
        QCOMPARE(FitInto(QRect(-20, 10, 300, 200), QSize(300, 200), area), QRect(0, 10, 300, 200));
        QCOMPARE(FitInto(QRect(100, 50, 300, 200), QSize(1200, 700), area), QRect(0, 0, 1000, 600));
    }

    // The windows of a 1024 x 768 main window tiled, cascaded, maximised and
    // restored: always inside the visible client area; and every field of
    // every page is reached by scrolling its window, the focused one
    // scrolled into view.
    void windowsFitTheArea_data()
    {
        QTest::addColumn<QList<int>>("views");
        QTest::newRow("weather station, irrigation, houses")
                << QList<int>{int(View::Wetterstation), int(View::Bewaesserung), int(View::Haeuser)};
        QTest::newRow("irrigation and houses")
                << QList<int>{int(View::Bewaesserung), int(View::Haeuser)};
        QList<int> all;
        for (int v = 0; v < ViewCount; ++v) {
            if (View(v) != View::Alarm)
                all << v;
        }
        QTest::newRow("every window") << all;
    }
    void windowsFitTheArea()
    {
        QFETCH(QList<int>, views);
        openViews(views);
        QCOMPARE(m_form->mdiArea()->subWindowList().size(), views.size());
        QMdiSubWindow *front = m_form->mdiArea()->currentSubWindow();
        checkAllInside(QStringLiteral("maximised"));

        m_form->TileWindows();
        checkAllInside(QStringLiteral("tiled"));
        const QList<QMdiSubWindow *> windows = m_form->mdiArea()->subWindowList();
        for (int n = 0; n < windows.size(); ++n) {
            QVERIFY(!windows[n]->isMaximized());
            for (int m = 0; m < n; ++m) {
                QVERIFY2(!windows[n]->frameGeometry().intersects(windows[m]->frameGeometry()),
                         qPrintable(windows[n]->objectName() + " overlaps " + windows[m]->objectName()));
            }
        }
        QCOMPARE(m_form->mdiArea()->currentSubWindow(), front);
        SavePicture(m_form.get(), QStringLiteral("tiled-%1.png").arg(views.size()));

        // Small windows: each field is reached by scrolling, and a field that
        // gets the focus is scrolled into view.
        bool someScroll = false;
        for (QMdiSubWindow *window : windows) {
            auto *page = static_cast<ChildForm *>(window->widget());
            m_form->mdiArea()->setActiveSubWindow(window);
            const QList<QWidget *> fields = scrolledFields(page);
            QVERIFY2(!fields.isEmpty() || page->view() == View::Temperaturen, qPrintable(page->objectName()));
            for (QWidget *field : fields) {
                QScrollArea *area = areaOf(field);
                someScroll = someScroll || area->verticalScrollBar()->maximum() > 0
                        || area->horizontalScrollBar()->maximum() > 0;
                const QString where = page->objectName() + u'/' + field->objectName();
                // Within the scrolling range.
                const QRect inContent(field->mapTo(area->widget(), QPoint(0, 0)), field->size());
                const QRect reach(0, 0, area->horizontalScrollBar()->maximum() + area->viewport()->width(),
                                  area->verticalScrollBar()->maximum() + area->viewport()->height());
                QVERIFY2(reach.contains(inContent), qPrintable(where));
                if (!field->isEnabled() || !(field->focusPolicy() & Qt::TabFocus))
                    continue;
                // Scroll away from it first, then give it the focus.
                field->clearFocus();
                area->verticalScrollBar()->setValue(inContent.top() > area->viewport()->height()
                                                            ? 0 : area->verticalScrollBar()->maximum());
                area->horizontalScrollBar()->setValue(inContent.left() > area->viewport()->width()
                                                              ? 0 : area->horizontalScrollBar()->maximum());
                field->setFocus(Qt::TabFocusReason);
                QTRY_COMPARE(QApplication::focusWidget(), field);
                QVERIFY2(inSight(field), qPrintable(where + u' ' + describe(field->geometry())));
                // With its label, where both fit.
                for (QLabel *label : area->widget()->findChildren<QLabel *>()) {
                    if (label->buddy() != field || !label->isVisibleTo(area->widget()))
                        continue;
                    const QRect both = inContent.united(QRect(label->mapTo(area->widget(), QPoint(0, 0)), label->size()));
                    if (both.width() <= area->viewport()->width() && both.height() <= area->viewport()->height())
                        QVERIFY2(inSight(label), qPrintable(where + QStringLiteral(" label")));
                }
            }
        }
        QVERIFY(someScroll);

        m_form->mdiArea()->setActiveSubWindow(front);
        m_form->CascadeWindows();
        checkAllInside(QStringLiteral("cascaded"));
        // The window in front lies lowest; the title bars of the others stay
        // free above it.
        QCOMPARE(m_form->mdiArea()->currentSubWindow(), front);
        for (QMdiSubWindow *window : windows) {
            if (window != front)
                QVERIFY(window->y() < front->y());
        }
        SavePicture(m_form.get(), QStringLiteral("cascaded-%1.png").arg(views.size()));

        // Maximised and back: the window returns to its place inside.
        m_form->MaximizeWindow();
        QVERIFY(front->isMaximized());
        QCOMPARE(front->geometry(), viewport());
        front->showNormal();
        checkAllInside(QStringLiteral("restored"));
    }
};

QTEST_MAIN(TestWindowArrangement)
#include "tst_windowarrangement.moc"
