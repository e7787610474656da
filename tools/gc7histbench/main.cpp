// gc7histbench [--keep FILE]: builds a history of a year of five-minute
// samples of 20 series (four houses, the weather station's two, two boilers'
// two each and the buffer's ten) in a temporary SQLite file, merged a day at a
// time as the console does, and reports:
//   merge      the time of the whole year's merges and per day's merge
//   size       the file's size
//   query      a year of one series read and reduced to two points per column
//              of a 1000-pixel chart
//   window     the window "Verlauf" opened on a month of five series and on a
//              year of one, until drawn
// with the goals beside. Runs without a display (offscreen).
#include "pages/PageClock.h"
#include "pages/history/HistoryRing.h"
#include "pages/history/HistoryStore.h"
#include "pages/history/HistoryCsv.h"
#include "pages/history/HistoryView.h"
#include "pages/history/widgets/VerlaufUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cmath>
#include <cstdio>

namespace {

const ControllerIdentity Controller{QStringLiteral("GC7"), QStringLiteral("BENCH")};
constexpr int DaysPerYear = 365;
constexpr int SamplesPerDay = 288;

QList<HistorySeries> TwentySeries()
{
    QList<HistorySeries> series;
    for (int house = 1; house <= 4; ++house)
        series += HistoryCurves::House(Controller, 1, house);
    series += HistoryCurves::Weather(Controller, 1);
    for (int boiler = 1; boiler <= 2; ++boiler)
        series += HistoryCurves::Boiler(Controller, 1, boiler);
    series += HistoryCurves::Buffer(Controller, 1);
    return series.mid(0, 20);
}

double Value(int series, qint64 time)
{
    const double day = double(time % 86400) / 86400;
    return 15 + series + 8 * std::sin(2 * M_PI * day) + 0.1 * double((time / 300) % 7);
}

void Report(const char *what, double value, const char *unit, const char *goal)
{
    std::printf("%-46s %10.1f %-3s %s\n", what, value, unit, goal);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QStringList args = app.arguments();
    const qsizetype keep = args.indexOf(QStringLiteral("--keep"));
    HistoryLocation location;
    location.path = keep > 0 && keep + 1 < args.size() ? args[keep + 1] : dir.filePath(QStringLiteral("history.sqlite"));

    const QList<HistorySeries> series = TwentySeries();
    const QDateTime end(QDate(2026, 12, 1), QTime(0, 0));
    const qint64 first = end.addDays(-DaysPerYear).toSecsSinceEpoch();
    QElapsedTimer clock;
    qint64 mergeNs = 0;
    qint64 slowestDayNs = 0;
    {
        HistoryStore store(location);
        if (!store.ok()) {
            std::fprintf(stderr, "gc7histbench: %s\n", qPrintable(store.error()));
            return 1;
        }
        for (int day = 0; day < DaysPerYear; ++day) {
            QList<HistoryBatch> batches;
            for (qsizetype s = 0; s < series.size(); ++s) {
                HistoryBatch batch{series[s], {}};
                batch.samples.reserve(SamplesPerDay);
                for (int i = 0; i < SamplesPerDay; ++i) {
                    const qint64 time = first + (qint64(day) * SamplesPerDay + i) * 300;
                    batch.samples.append({time, Value(int(s), time)});
                }
                batches.append(batch);
            }
            clock.start();
            if (store.merge(batches) < 0) {
                std::fprintf(stderr, "gc7histbench: %s\n", qPrintable(store.error()));
                return 1;
            }
            const qint64 ns = clock.nsecsElapsed();
            mergeNs += ns;
            slowestDayNs = std::max(slowestDayNs, ns);
        }
    }
    Report("merge: a year of 20 series", double(mergeNs) / 1e9, "s", "");
    Report("merge: one day of 20 series (mean)", double(mergeNs) / DaysPerYear / 1e6, "ms", "(< 100 ms: the window waits)");
    Report("merge: one day of 20 series (slowest)", double(slowestDayNs) / 1e6, "ms", "");
    Report("size: a year of 20 series", double(QFileInfo(location.path).size()) / 1e6, "MB", "(goal <= 60 MB)");

    {
        HistoryStore store(location, HistoryAccess::ExistingOnly);
        const QList<HistorySeriesSummary> known = store.seriesList();
        clock.start();
        const HistoryRange year{first, end.toSecsSinceEpoch()};
        QList<qint64> times;
        QList<double> values;
        store.samples(known.first().series, year.from, year.to, times, values);
        const QList<QList<QPointF>> lines = DrawnLines(times, values, year, 1000, 900);
        Report("query: a year of one series, reduced", double(clock.nsecsElapsed()) / 1e6, "ms", "(goal <= 100 ms)");
        qsizetype points = 0;
        for (const QList<QPointF> &line : lines)
            points += line.size();
        std::printf("       %lld samples to %lld points\n", static_cast<long long>(times.size()),
                    static_cast<long long>(points));
    }

    {
        // The window's "Als CSV speichern" of a year of five series.
        HistoryExportRequest request;
        request.location = location;
        request.from = end.addDays(-DaysPerYear);
        request.to = end;
        for (qsizetype s = 0; s < 5; ++s)
            request.series.append(series[s].key.path());
        request.csvPath = dir.filePath(QStringLiteral("jahr.csv"));
        request.format = GermanCsv();
        clock.start();
        const QString error = ExportHistory(request);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "gc7histbench: %s\n", qPrintable(error));
            return 1;
        }
        Report("export: a year of five series to CSV", double(clock.nsecsElapsed()) / 1e6, "ms", "");
    }

    SetHistoryViewLocation(location);
    SetPageClock([end] { return end; });
    // The window set up, then one drawing of the stretch (read, reduced,
    // handed to the chart and painted).
    const auto drawOn = [](int span, int seriesShown) {
        TVerlaufForm form;
        form.resize(1200, 800);
        form.show();
        form.ComboBox1->setCurrentIndex(span);
        QTreeWidgetItem *controller = form.TreeView1->topLevelItem(0);
        for (int i = 0; controller && i < controller->childCount(); ++i)
            controller->child(i)->setCheckState(0, i < seriesShown ? Qt::Checked : Qt::Unchecked);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        form.Button3Click();
        form.Chart1->grab();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    Report("window: a month of five series drawn", drawOn(int(HistorySpan::Month), 5), "ms", "(goal <= 200 ms)");
    Report("window: a year of one series drawn", drawOn(int(HistorySpan::Year), 1), "ms", "");
    return 0;
}
