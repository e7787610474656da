// The table of views: every view has its one entry, and every entry is
// complete - menu item, tool button, picture, place in transfer-all, the
// configuration's rule and a window - and the main window shows each in the
// table's order (transfer-all too, with the warnings before opening), so a
// forgotten piece of a new view fails here.
#include "common/Options.h"
#include "common/widgets/ToolIcons.h"
#include "controller/ControllerImage.h"
#include "pages/ChildForm.h"
#include "pages/backup/SettingsBackup.h"
#include "shell/AllViews.h"
#include "shell/GC7MainUnit.h"
#include "support/PageTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// A child window that logs its close query (transfer-all asks it).
class LoggingPage : public ChildForm
{
public:
    LoggingPage(View view, QStringList *log) : ChildForm(view), m_log(log)
    {
        // The name carries the view's number, so view 3 becomes "Page3";
        // transferAllAsksTheEntriesInTurn builds its expected log with the same pattern, so the
        // two must change together.
        setObjectName(QStringLiteral("Page%1").arg(int(view)));
    }
    // Appends this window's name each time it is asked, so the log keeps the order of the queries;
    // it always answers true.
    bool CloseQuery() override
    {
        m_log->append(objectName());
        return true;
    }

private:
    // Not owned: it points at the test's m_log.
    QStringList *m_log;
};

// Whether any pixel of the picture is drawn.
bool drawsSomething(const QImage &image)
{
    // Scans row by row and stops at the first pixel whose alpha is not zero; a fully transparent
    // image, or a 0x0 one, gives false.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

QImage iconImage(const QIcon &icon)
{
    // Renders at 24x24 and converts to one premultiplied ARGB format, so both sides of a
    // comparison have the same size and format and QImage equality compares only the pixels.
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Each test function gets a fresh, shown and started main window from init, and cleanup tears it
// down; m_log collects the close queries of the LoggingPage windows.
class TestAllViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<TGC7MainForm> m_form;
    QStringList m_log;

private slots:
    void init()
    {
        // Options go back to their defaults before the form is built, so the form never starts
        // from what an earlier test left behind.
        ResetOptions();
        m_log.clear();
        m_form = std::make_unique<TGC7MainForm>();
        m_form->resize(1000, 700);
        m_form->show();
        m_form->Startup();
    }
    void cleanup()
    {
        // Child windows are closed first, while the form and its MDI area still exist; only then
        // is the form destroyed.
        CloseChildWindows(m_form->mdiArea());
        m_form.reset();
        ReleaseControllerImage();
    }

    void everyViewHasOneEntry()
    {
        // The size must equal ViewCount; the loop below then finds each number 0..ViewCount-1
        // exactly once, which rules out both duplicates and gaps.
        QCOMPARE(qsizetype(AllViews().size()), qsizetype(ViewCount));
        for (int v = 0; v < ViewCount; ++v) {
            const auto entries = std::count_if(AllViews().begin(), AllViews().end(),
                                               [v](const ViewEntry &entry) { return int(entry.view) == v; });
            QVERIFY2(entries == 1, qPrintable(QStringLiteral("view %1").arg(v)));
            // ViewEntryOf must return the entry of the view it was asked for, not just any entry.
            QCOMPARE(int(ViewEntryOf(View(v)).view), v);
        }
    }

    void entriesAreComplete_data()
    {
        QTest::addColumn<int>("view");
        // One data row per entry, named after its tool button; a null toolButton gets the row name
        // "unnamed", so the row can still be made and entriesAreComplete reports the missing name.
        for (const ViewEntry &entry : AllViews())
            QTest::newRow(entry.toolButton ? entry.toolButton : "unnamed") << int(entry.view);
    }
    void entriesAreComplete()
    {
        QFETCH(int, view);
        const ViewEntry &entry = ViewEntryOf(View(view));
        // Each text must be non-null and non-empty; && tests the pointer first, so the dereference
        // is only reached for a non-null pointer.
        QVERIFY(entry.menuItem && *entry.menuItem);
        QVERIFY(entry.toolButton && *entry.toolButton);
        QVERIFY(entry.caption && *entry.caption);
        QVERIFY(entry.hint && *entry.hint);
        QVERIFY(entry.picture);
        // A picture that draws nothing at 24x24 counts as missing, even when the pointer is set.
        QVERIFY(drawsSomething(iconImage(ToolIcon(entry.picture))));
        QVERIFY(entry.transferAllPlace != TransferAllPlace::Unset);
        QVERIFY(entry.offeredByConfiguration);
        // A window: a child window or a dialog, not both. A dialog keeps
        // nothing that transfer-all could send.
        QVERIFY(bool(entry.createChild) != bool(entry.runDialog));
        // A dialog entry may take no place in transfer-all at all.
        if (entry.runDialog)
            QCOMPARE(entry.transferAllPlace, TransferAllPlace::Never);
        // Listing the view in the table is not enough: it must also be registered.
        QVERIFY(ViewRegistered(entry.view));
        // A window with settings to transfer has them in the settings backup too.
        if (entry.transferAllPlace == TransferAllPlace::InTurn) {
            const std::vector<SettingsTable> tables = SettingsTables();
            // The match is made on the caption text: a settings table whose window equals the
            // caption counts as this entry's backup.
            const QString caption = QString::fromUtf16(entry.caption);
            QVERIFY2(std::any_of(tables.begin(), tables.end(),
                                 [&caption](const SettingsTable &t) { return t.window == caption; }),
                     qPrintable(caption + QStringLiteral(" is not backed up")));
        }
    }

    void namesAndPicturesAreTheirOwn()
    {
        // Menu item and tool button names share one set, so a name may not be used twice anywhere,
        // not even across the two kinds; insert's second member is false on a repeat.
        std::set<QString> names;
        std::set<PicturePainter> pictures;
        for (const ViewEntry &entry : AllViews()) {
            for (const char *name : {entry.menuItem, entry.toolButton})
                QVERIFY2(names.insert(QLatin1String(name)).second, name);
            // Pictures are compared by their painter value; a repeated painter fails on the later
            // entry, which is named by its tool button.
            QVERIFY2(pictures.insert(entry.picture).second, entry.toolButton);
        }
    }

    void menuShowsEveryEntryInOrder()
    {
        // Items are compared by position, so the menu must hold exactly the table's entries in
        // table order and nothing else, not even a separator.
        const QMenu *menu = m_form->menuBar()->findChild<QMenu *>(QStringLiteral("Ansicht1"));
        QVERIFY(menu);
        const QList<QAction *> items = menu->actions();
        QCOMPARE(items.size(), qsizetype(AllViews().size()));
        qsizetype n = 0;
        for (const ViewEntry &entry : AllViews()) {
            QAction *item = items[n++];
            QCOMPARE(item->objectName(), QLatin1String(entry.menuItem));
            QCOMPARE(item->text(), QString::fromUtf16(entry.caption));
            // The item opens the view, as its button does.
            QCOMPARE(item->isEnabled(), m_form->viewAction(entry.view)->isEnabled());
        }
    }

    void toolBarShowsEveryEntryInOrder()
    {
        const QToolBar *bar = m_form->findChild<QToolBar *>(QStringLiteral("ToolBar1"));
        QVERIFY(bar);
        // The view buttons stand together between two separators.
        QStringList buttons;
        for (QAction *action : bar->actions()) {
            // Collection starts at the first entry's tool button and ends at the next separator.
            // If that button is missing, buttons stays empty and the comparison below fails.
            if (action->objectName() == QLatin1String(AllViews().front().toolButton) || !buttons.isEmpty()) {
                if (action->isSeparator())
                    break;
                buttons << action->objectName();
            }
        }
        QStringList expected;
        for (const ViewEntry &entry : AllViews())
            expected << QLatin1String(entry.toolButton);
        QCOMPARE(buttons, expected);

        for (const ViewEntry &entry : AllViews()) {
            QAction *action = m_form->viewAction(entry.view);
            QCOMPARE(action->objectName(), QLatin1String(entry.toolButton));
            QCOMPARE(action->text(), QString::fromUtf16(entry.caption));
            QCOMPARE(action->toolTip(), QString::fromUtf16(entry.hint));
            // Child-window views are checkable actions; dialog views are not.
            QCOMPARE(action->isCheckable(), !entry.runDialog);
            // widgetForAction returns the widget the toolbar made for the action; it must be a
            // QToolButton that carries the entry's name and has the hint as its accessible name.
            auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            QVERIFY(button);
            QCOMPARE(button->objectName(), QLatin1String(entry.toolButton));
            QCOMPARE(button->accessibleName(), QString::fromUtf16(entry.hint));
            // Its picture, pixel for pixel.
            QCOMPARE(iconImage(action->icon()), iconImage(ToolIcon(entry.picture)));
        }
    }

    void transferAllAsksTheEntriesInTurn()
    {
        ScriptedMessages boxes; // only the entries' opening warnings come up
        QStringList expected;
        for (const ViewEntry &entry : AllViews()) {
            // Only entries with a child window are opened here; dialog entries are skipped.
            if (!entry.createChild)
                continue;
            const View view = entry.view;
            // The factory captures the view by value, so each LoggingPage is named after its own
            // view and writes into this test's log.
            RegisterChildView(view, [this, view] { return new LoggingPage(view, &m_log); });
            // An opening warning is expected with its exact text and answered Ok; pending() being
            // 0 afterwards shows that it came up before the window opened.
            if (entry.openingWarning)
                boxes.expect(MessageAnswer::Ok, QString::fromUtf16(entry.openingWarning));
            m_form->OpenView(view);
            QCOMPARE(boxes.pending(), 0);
            QVERIFY(m_form->childWindow(view));
            // Only InTurn entries are expected, in table order; the other windows are open too, so
            // a query sent to any of them would make the log differ.
            if (entry.transferAllPlace == TransferAllPlace::InTurn)
                expected << QStringLiteral("Page%1").arg(int(view));
        }
        m_form->TransferAll();
        // Exact equality: the same pages, in the same order, each asked once.
        QCOMPARE(m_log, expected);
        // No box other than the scripted warnings may have appeared, the transfer included.
        QVERIFY(!boxes.unexpectedBoxShown());
    }
};

// QTEST_MAIN gives these tests a full GUI application, which the main window and the icon
// rendering need.
QTEST_MAIN(TestAllViews)
#include "tst_allviews.moc"
