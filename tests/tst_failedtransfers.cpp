// A line that fails changes nothing. For every window and each of its
// transfers (a load, the refresh, the curve load, a transfer of settings),
// the link fails at one exchange after another: what the program holds of
// the controller (every page copy and shared record) must be exactly as
// before, the failure must be reported as that transfer reports it (the
// refresh stays silent), and the next transfer on a good line must write
// exactly what it writes when the line never failed.
#include "common/MessageService.h"
#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "pages/ControllerPage.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/Views.h"
#include "pages/water/WaterRecords.h"
#include "shell/AllViews.h"
#include "support/DemoController.h"
#include "support/FailingBackend.h"
#include "support/LinkTestSupport.h"
#include "support/PageTestSupport.h"
#include "support/RecordingBackend.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace {

enum class Operation { Load, Refresh, Curve, Transfer };

// Goes on past a plausibility warning (Ignore) and ends the command at a
// link error (OK), and keeps what was shown.
class AnsweredBoxes : public MessageService
{
public:
    AnsweredBoxes() { SetMessageService(this); }
    ~AnsweredBoxes() override { SetMessageService(nullptr); }
    MessageAnswer show(MessageKind kind, const QString &text, MessageButtons buttons) override
    {
        shown.append({kind, text, buttons});
        switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::No;
        case MessageButtons::YesCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::OkIgnore:
            return kind == MessageKind::Error ? MessageAnswer::Ok : MessageAnswer::Ignore;
        default:
            return MessageAnswer::Ok;
        }
    }
    struct Box
    {
        MessageKind kind;
        QString text;
        MessageButtons buttons;
    };
    QList<Box> shown;
};

const QDateTime Start(QDate(2026, 12, 13), QTime(9, 0));

} // namespace

class TestFailedTransfers : public QObject
{
    Q_OBJECT

    FakeTransferUi m_ui;
    PanelFrame m_frame;
    QDateTime m_now;

    // What one run shows.
    struct Run
    {
        int exchanges = 0;        // of the operation
        int failures = 0;         // link errors caused
        bool recordsKept = false; // every copy as before the operation
        QList<AnsweredBoxes::Box> boxes; // errors shown by the operation
        QList<RecordingBackend::Access> nextWrites; // of the transfer after it
        bool nextTransferred = false;
    };

    static ControllerPage *page(ChildForm *form) { return static_cast<ControllerPage *>(form); }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QTRY_VERIFY(!TransferActive());
    }

    // Opens the view on a fresh program and demo controller, loads (with the
    // window's automatic load) and sends its first unit as a grower does, runs
    // the operation with the link failing at exchange `failAt` (none when
    // negative), then transfers the first unit again on a good line.
    Run run(View view, Operation operation, int failAt, int code)
    {
        Run result;
        ResetRecords();
        ResetWaterRecords();
        StartDemoController();
        AutoLoadCurve = operation == Operation::Refresh;
        m_now = Start;
        SetDemoClock(Start);

        AnsweredBoxes boxes;
        std::unique_ptr<ChildForm> form(ChildViewFactory(view)());
        form->resize(1100, 900);
        form->show();
        settle();
        ControllerPage *p = page(form.get());
        PageCommands commands = form->Commands();
        if (!p->isLoaded(0))
            return result;
        if (commands.transfer)
            commands.transfer();
        boxes.shown.clear();

        // The operation, on a line that fails at one exchange.
        if (operation == Operation::Refresh) {
            // Half an hour later: the curves catch up six slots.
            m_now = m_now.addSecs(qint64(RefreshMinutes) * 60 + 1);
            SetDemoClock(Start.addSecs(30 * 60));
        }
        const RecordsSnapshot before = SaveRecords();
        {
            ScopedRecorder recorder;
            FailingBackend failing(&recorder.recorder());
            failing.okAccesses = failAt < 0 ? 1 << 30 : failAt;
            failing.code = code;
            SetControllerBackend(&failing);
            switch (operation) {
            case Operation::Load:
                // The next unit loads with its tab, where the window lets
                // the user go on; the shown unit again otherwise.
                if (p->unitCount() > 1 && commands.next)
                    commands.next();
                if (p->currentUnit() == 0)
                    commands.load();
                break;
            case Operation::Refresh:
                p->Timer1Timer();
                break;
            case Operation::Curve:
                commands.curve();
                break;
            case Operation::Transfer:
                commands.transfer();
                break;
            }
            settle();
            SetControllerBackend(&recorder.recorder());
            result.exchanges = int(recorder->accesses().size());
            result.failures = failing.failures;
        }
        result.recordsKept = before.unchanged();
        for (const AnsweredBoxes::Box &box : boxes.shown) {
            if (box.kind == MessageKind::Error)
                result.boxes.append(box);
        }

        // Back on the first unit, loaded again where the failure cleared
        // it, and its settings sent on a good line.
        if (p->currentUnit() != 0 && commands.previous)
            commands.previous();
        if (!p->isLoaded(0))
            commands.load();
        if (commands.transfer && p->isLoaded(0)) {
            ScopedRecorder recorder;
            commands.transfer();
            result.nextWrites = recorder->writes();
            result.nextTransferred = true;
        }
        form->SkipCloseQuery();
        form.reset();
        StopDemoController();
        return result;
    }

private slots:
    void initTestCase()
    {
        PrepareQuickLink(&m_ui);
        SetMainFrame(&m_frame);
        SetPageClock([this] { return m_now; });
        RegisterAllViews();
    }
    void cleanupTestCase()
    {
        SetPageClock({});
        SetMainFrame(nullptr);
    }

    void failureChangesNothing_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("operation");
        struct Row
        {
            const char *name;
            View view;
            std::initializer_list<Operation> operations;
        };
        using O = Operation;
        const Row rows[] = {
                {"Temperaturen", View::Temperaturen, {O::Load, O::Refresh}},
                {"Wetterstation", View::Wetterstation, {O::Load, O::Refresh, O::Curve, O::Transfer}},
                {"Häuser", View::Haeuser, {O::Load, O::Refresh, O::Curve, O::Transfer}},
                {"Sturmablüftung", View::Sturmablueftung, {O::Load, O::Transfer}},
                {"Zeitprogramme", View::Zeitprogramme, {O::Load, O::Transfer}},
                {"Sprühnebel", View::Spruehnebel, {O::Load, O::Transfer}},
                {"Bewässerung", View::Bewaesserung, {O::Load, O::Refresh, O::Transfer}},
                {"Ringleitungen", View::Ringleitungen, {O::Load, O::Refresh, O::Transfer}},
                {"Heizkessel", View::Heizkessel, {O::Load, O::Refresh, O::Curve, O::Transfer}},
                {"Pufferspeicher", View::Pufferspeicher, {O::Load, O::Refresh, O::Curve, O::Transfer}},
                {"Flächen", View::Flaechen, {O::Load, O::Transfer}},
        };
        const char *names[] = {"laden", "aktualisieren", "Grafik", "übertragen"};
        for (const Row &row : rows) {
            for (Operation o : row.operations)
                QTest::addRow("%s %s", row.name, names[int(o)]) << int(row.view) << int(o);
        }
    }
    void failureChangesNothing()
    {
        QFETCH(int, view);
        QFETCH(int, operation);
        const auto op = Operation(operation);

        const Run good = run(View(view), op, -1, 0);
        QVERIFY2(good.exchanges > 0, "the operation reads or writes nothing");
        QCOMPARE(good.failures, 0);
        QVERIFY(good.boxes.isEmpty());

        // Every exchange, or an even sample of them where there are many.
        const int n = good.exchanges;
        const int samples = std::min(n, 14);
        const int codes[] = {NoAnswer, TransmissionError, TransferCancelled};
        for (int i = 0; i < samples; ++i) {
            const int k = samples == 1 ? 0 : int(qint64(i) * (n - 1) / (samples - 1));
            const int code = codes[i % 3];
            const Run failed = run(View(view), op, k, code);
            const QByteArray where = QByteArray("failing at exchange ") + QByteArray::number(k) + " of "
                    + QByteArray::number(n) + ", code " + QByteArray::number(code);
            QVERIFY2(failed.failures == 1, where);
            QVERIFY2(failed.recordsKept, "page copies changed, " + where);
            if (op == Operation::Refresh) {
                QVERIFY2(failed.boxes.isEmpty(), "a failed refresh spoke, " + where);
            } else {
                QVERIFY2(failed.boxes.size() == 1, "not reported once, " + where);
                QCOMPARE(failed.boxes.first().kind, MessageKind::Error);
                QVERIFY2(failed.boxes.first().text.contains(LinkErrorTextOf(code)), where);
                QCOMPARE(failed.boxes.first().buttons,
                         op == Operation::Transfer ? MessageButtons::OkIgnore : MessageButtons::Ok);
            }
            QCOMPARE(failed.nextTransferred, good.nextTransferred);
            if (failed.nextWrites != good.nextWrites) {
                for (const RecordingBackend::Access &a : good.nextWrites)
                    qInfo().noquote() << "good  " << describe(a);
                for (const RecordingBackend::Access &a : failed.nextWrites)
                    qInfo().noquote() << "after " << describe(a);
                QFAIL("the next transfer writes other bytes, " + where);
            }
        }
    }
};

QTEST_MAIN(TestFailedTransfers)
#include "tst_failedtransfers.moc"
