// The window "Verlauf" and what it works out before drawing: the stretches
// of time and their steps, a series split at its gaps and reduced to two
// points per pixel column with its extremes kept, the minimum, maximum and
// mean of what is in view; the window on a history of two series: the tree,
// the lines drawn, the °C and Lux axes, stepping, zooming, the CSV file and
// the picture, and a history not kept yet.
#include "pages/PageClock.h"
#include "pages/history/HistoryCsv.h"
#include "pages/history/HistoryRing.h"
#include "pages/history/HistoryView.h"
#include "pages/history/widgets/VerlaufUnit.h"
#include "support/Pictures.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>

#include <cmath>

namespace {

const ControllerIdentity Orchideen{QStringLiteral("GC7"), QStringLiteral("ORCHIDEEN")};
const QDateTime Now(QDate(2026, 3, 31), QTime(12, 0));

// Five-minute samples of a day up to `end`, value = f(index).
QList<HistorySample> Day(const QDateTime &end, const std::function<double(int)> &f)
{
    QList<HistorySample> samples;
    const qint64 last = end.toSecsSinceEpoch();
    for (int i = 0; i < 288; ++i)
        samples.append({last - (287 - i) * 300, f(i)});
    return samples;
}

void Split(const QList<HistorySample> &samples, QList<qint64> &times, QList<double> &values)
{
    for (const HistorySample &s : samples) {
        times.append(s.time);
        values.append(s.value);
    }
}

} // namespace

class TestVerlauf : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        SetPageClock([] { return Now; });
    }
    void cleanupTestCase() { SetPageClock({}); }

    void spans_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("previousEnd");
        QTest::newRow("day") << int(HistorySpan::Day) << QDateTime(QDate(2026, 3, 30), QTime(12, 0))
                             << QDateTime(QDate(2026, 3, 30), QTime(12, 0));
        QTest::newRow("week") << int(HistorySpan::Week) << QDateTime(QDate(2026, 3, 24), QTime(12, 0))
                              << QDateTime(QDate(2026, 3, 24), QTime(12, 0));
        // A month back from the 31st is the last day of February.
        QTest::newRow("month") << int(HistorySpan::Month) << QDateTime(QDate(2026, 2, 28), QTime(12, 0))
                               << QDateTime(QDate(2026, 2, 28), QTime(12, 0));
        QTest::newRow("year") << int(HistorySpan::Year) << QDateTime(QDate(2025, 3, 31), QTime(12, 0))
                              << QDateTime(QDate(2025, 3, 31), QTime(12, 0));
    }
    void spans()
    {
        QFETCH(int, span);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, previousEnd);
        const HistoryRange range = SpanEnding(HistorySpan(span), Now);
        QCOMPARE(range, (HistoryRange{from.toSecsSinceEpoch(), Now.toSecsSinceEpoch()}));
        const HistoryRange back = StepSpan(HistorySpan(span), range, -1);
        QCOMPARE(back.to, previousEnd.toSecsSinceEpoch());
        // Forward again; a calendar month from the 28th ends on the 28th.
        const HistoryRange forth = StepSpan(HistorySpan(span), back, 1);
        QCOMPARE(forth.to, span == int(HistorySpan::Month) ? QDateTime(QDate(2026, 3, 28), QTime(12, 0)).toSecsSinceEpoch()
                                                           : range.to);
        // A free stretch moves by its own length.
        const HistoryRange free{1000, 1600};
        QCOMPARE(StepSpan(HistorySpan::Free, free, -2), (HistoryRange{-200, 400}));
    }

    // A gap splits the line; every line keeps its lowest and highest
    // sample per column, in time order, and nothing outside the stretch.
    void drawnLines()
    {
        QList<qint64> times;
        QList<double> values;
        Split(Day(Now, [](int i) { return 20 + 5 * std::sin(i / 20.0); }), times, values);
        // A spike and a dip the reduction must keep, then a gap of an hour.
        values[100] = 40;
        values[101] = -5;
        for (int i = 0; i < 12; ++i) {
            times.removeAt(200);
            values.removeAt(200);
        }
        const HistoryRange day{times.first(), times.last()};
        const QList<QList<QPointF>> lines = DrawnLines(times, values, day, 10, 900);
        QCOMPARE(lines.size(), 2);
        qsizetype points = 0;
        double lowest = 100;
        double highest = -100;
        for (const QList<QPointF> &line : lines) {
            for (qsizetype i = 1; i < line.size(); ++i)
                QVERIFY(line[i].x() > line[i - 1].x());
            for (const QPointF &p : line) {
                lowest = std::min(lowest, p.y());
                highest = std::max(highest, p.y());
            }
            points += line.size();
        }
        QVERIFY2(points <= 2 * (10 + 1), QByteArray::number(points)); // the column of the gap counts twice
        QCOMPARE(lowest, -5.0);
        QCOMPARE(highest, 40.0);
        QCOMPARE(lines.first().first().x(), double(times.first()) * 1000);
        // Nothing in a stretch without samples; the part of a stretch only.
        QVERIFY(DrawnLines(times, values, {0, 100}, 10, 900).isEmpty());
        const QList<QList<QPointF>> part = DrawnLines(times, values, {times[10], times[20]}, 1000, 900);
        QCOMPARE(part.size(), 1);
        QCOMPARE(part.first().size(), 11);
    }

    void stats()
    {
        const QList<qint64> times{10, 20, 30, 40};
        const QList<double> values{1.0, 4.0, -2.0, 9.0};
        const std::optional<HistoryStats> all = StatsIn(times, values, {0, 100});
        QVERIFY(all);
        QCOMPARE(all->count, 4);
        QCOMPARE(all->minimum, -2.0);
        QCOMPARE(all->maximum, 9.0);
        QCOMPARE(all->mean, 3.0);
        const std::optional<HistoryStats> middle = StatsIn(times, values, {20, 30});
        QCOMPARE(middle->count, 2);
        QCOMPARE(middle->mean, 1.0);
        QVERIFY(!StatsIn(times, values, {41, 50}));
        QCOMPARE(StatsText(*all, QStringLiteral("°C")), QStringLiteral("min -2,0 °C  max 9,0 °C  Mittel 3,0 °C"));
    }

    // The window on a history of a house temperature (with a gap) and the
    // outside light.
    void windowShowsTheHistory()
    {
        HistoryLocation location;
        location.path = m_dir.filePath(QStringLiteral("history.sqlite"));
        const HistorySeries house = HistoryCurves::House(Orchideen, 1, 1).first();
        const HistorySeries light = HistoryCurves::Weather(Orchideen, 1)[1];
        QList<HistorySample> temperatures = Day(Now, [](int i) { return 15 + i % 10; });
        temperatures.remove(150, 12);
        {
            HistoryStore store(location);
            QVERIFY(store.merge({{house, temperatures}, {light, Day(Now, [](int i) { return 100.0 * i; })}}) > 0);
            // Yesterday, a day back.
            QVERIFY(store.merge({{house, Day(Now.addDays(-1).addSecs(-300), [](int) { return 10.0; })}}) > 0);
        }
        SetHistoryViewLocation(location);
        TVerlaufForm form;
        form.resize(1000, 650);
        form.show();
        QCOMPARE(form.TreeView1->topLevelItemCount(), 1);
        QCOMPARE(form.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Klimacomputer 1 (ORCHIDEEN)"));
        QCOMPARE(form.TreeView1->topLevelItem(0)->childCount(), 2);
        QCOMPARE(form.shownSeries().size(), 1); // the first, at first
        QCOMPARE(form.shownRange(), SpanEnding(HistorySpan::Day, Now));
        const HistorySeries shown = form.shownSeries().first();
        const bool houseFirst = shown.key == house.key;
        QCOMPARE(form.drawnLines(), houseFirst ? 2 : 1);

        // Both series: the Lux axis comes in; the read-out has a line each.
        for (int i = 0; i < 2; ++i)
            form.TreeView1->topLevelItem(0)->child(i)->setCheckState(0, Qt::Checked);
        QCOMPARE(form.shownSeries().size(), 2);
        QCOMPARE(form.drawnLines(), 3);
        QCOMPARE(form.Label3->text().count(QStringLiteral("Mittel")), 2);
        QVERIFY2(form.Label3->text().contains(QStringLiteral("Haus 1 Temperatur: min 15,0 °C  max 24,0 °C")),
                 qPrintable(form.Label3->text()));
        const auto axes = form.Chart1->chart()->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 2);
        for (QAbstractAxis *axis : axes)
            QVERIFY(axis->isVisible());
        QTest::qWait(20); // the chart lays itself out on the next round of events
        SavePicture(&form, QStringLiteral("verlauf.png"));

        // A day back: yesterday's flat 10 °C alone.
        form.Button1->click();
        QCOMPARE(form.shownRange(), StepSpan(HistorySpan::Day, SpanEnding(HistorySpan::Day, Now), -1));
        QVERIFY2(form.Label3->text().contains(QStringLiteral("Haus 1 Temperatur: min 10,0 °C  max 10,0 °C")),
                 qPrintable(form.Label3->text()));
        QVERIFY(form.Label3->text().contains(QStringLiteral("Licht: keine Werte in diesem Zeitraum")));
        form.Button3->click();
        QCOMPARE(form.shownRange(), SpanEnding(HistorySpan::Day, Now));

        // A zoom is a free stretch; a span chosen again ends where it ended.
        const HistoryRange hour{Now.toSecsSinceEpoch() - 3600, Now.toSecsSinceEpoch()};
        form.ShowRange(hour);
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Frei"));
        QCOMPARE(form.shownRange(), hour);
        form.ComboBox1->setCurrentIndex(1);
        QCOMPARE(form.shownRange(), SpanEnding(HistorySpan::Week, Now));
        QCOMPARE(form.ComboBox1->count(), 4);
        QCOMPARE(form.DateTimeEdit1->dateTime(), Now.addDays(-7));
        QCOMPARE(form.DateTimeEdit2->dateTime(), Now);
        // "von" and "bis" typed: a free stretch; an end before the start is refused.
        form.DateTimeEdit1->setDateTime(Now.addDays(-2));
        form.DateTimeEditDone();
        QCOMPARE(form.shownRange(), (HistoryRange{Now.addDays(-2).toSecsSinceEpoch(), Now.toSecsSinceEpoch()}));
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Frei"));
        form.DateTimeEdit2->setDateTime(Now.addDays(-3));
        form.DateTimeEditDone();
        QCOMPARE(form.shownRange().from, Now.addDays(-2).toSecsSinceEpoch());
        QCOMPARE(form.DateTimeEdit2->dateTime(), Now);
        form.ComboBox1->setCurrentIndex(1);
        QCOMPARE(form.shownRange(), SpanEnding(HistorySpan::Week, Now));

        // The CSV file is the export's of the same series and stretch.
        ScriptedDialogs dialogs;
        dialogs.fileAnswer = m_dir.filePath(QStringLiteral("verlauf.csv"));
        QVERIFY(form.Button4Click());
        QVERIFY(!form.Button4->isEnabled());
        QTRY_VERIFY(!form.exporting());
        QVERIFY(form.Button4->isEnabled());
        HistoryExportRequest request;
        request.location = location;
        request.from = QDateTime::fromSecsSinceEpoch(form.shownRange().from);
        request.to = QDateTime::fromSecsSinceEpoch(form.shownRange().to);
        for (const HistorySeries &s : form.shownSeries())
            request.series.append(s.key.path());
        request.csvPath = m_dir.filePath(QStringLiteral("export.csv"));
        QCOMPARE(ExportHistory(request), QString());
        QFile mine(dialogs.fileAnswer);
        QFile theirs(request.csvPath);
        QVERIFY(mine.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly));
        const QByteArray csv = mine.readAll();
        QCOMPARE(csv, theirs.readAll());
        QCOMPARE(csv.count("\r\n"), 1 + 288 + 288); // the header, yesterday and today

        // A file that cannot be written: the box says why when the writing
        // has ended, and the button is there again.
        {
            ScriptedMessages boxes;
            boxes.expect(MessageAnswer::Ok);
            dialogs.fileAnswer = m_dir.filePath(QStringLiteral("fehlt/verlauf.csv"));
            QVERIFY(form.Button4Click());
            QTRY_VERIFY(!form.exporting());
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.shown().first().kind, MessageKind::Error);
            QVERIFY(form.Button4->isEnabled());
        }

        // The chart as a picture, by the file's ending.
        for (const char *name : {"verlauf.png", "verlauf.pdf"}) {
            dialogs.fileAnswer = m_dir.filePath(QLatin1String(name));
            QVERIFY(form.Button5Click());
            QVERIFY(QFileInfo(dialogs.fileAnswer).size() > 1000);
        }
        SetHistoryViewLocation(DefaultHistoryLocation());
    }

    // No history kept yet: the window says so and creates no file.
    void withoutHistory()
    {
        HistoryLocation location;
        location.path = m_dir.filePath(QStringLiteral("nie.sqlite"));
        SetHistoryViewLocation(location);
        TVerlaufForm form;
        QCOMPARE(form.TreeView1->topLevelItemCount(), 0);
        QVERIFY(form.Label3->text().startsWith(QStringLiteral("Noch kein Verlauf")));
        QVERIFY(!form.Button4->isEnabled());
        QVERIFY(!QFile::exists(location.path));
        SetHistoryViewLocation(DefaultHistoryLocation());
    }
};

QTEST_MAIN(TestVerlauf)
#include "tst_verlauf.moc"
