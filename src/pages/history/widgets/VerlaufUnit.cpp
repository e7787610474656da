/*
 * The history window: a tree of series grouped by controller, a chart of the ticked ones, controls
 * to choose or step a stretch of time, a statistics read-out, and CSV and image export. The form
 * holds the span (m_span) and the stretch (m_range). Every button, date field, tick and chart
 * gesture changes these and then calls draw(), which reloads samples from the store, thins them
 * through DrawnLines, fits the axes and rewrites the read-outs. HistoryChartView never sets a
 * stretch of its own from wheel or pan. It emits zoomed, and ShowRange switches the form to the
 * free span. A location set through SetHistoryViewLocation takes precedence over the one from the
 * options.
 */
#include "pages/history/widgets/VerlaufUnit.h"

#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"
#include "common/widgets/PrintUnit.h"
#include "common/widgets/ReportTable.h"
#include "common/widgets/WheelGuard.h"
#include "pages/PageClock.h"
#include "pages/history/HistoryCsv.h"

#include <QChart>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// Empty until SetHistoryViewLocation is called. While it is empty, HistoryViewLocation falls back
// to OptionsHistoryLocation().
std::optional<HistoryLocation> g_location;

// A new line wherever two samples lie further apart than this: the rings
// hold a sample every five minutes.
constexpr qint64 GapSeconds = 15 * 60;
// The shortest stretch a zoom goes to.
constexpr qint64 ShortestRange = 30 * 60;

// The order matches HistorySpan, so a combo box index converts straight to a span. The box holds
// only the first four entries; "Frei" is added by ShowRange while a free stretch is shown and
// removed when a span is chosen again.
const QStringList SpanNames = {QStringLiteral("Tag"), QStringLiteral("Woche"), QStringLiteral("Monat"),
                               QStringLiteral("Jahr"), QStringLiteral("Frei")};

// The colours of the series in turn.
const QColor SeriesColors[] = {QColor(200, 30, 30), QColor(20, 90, 200), QColor(20, 140, 60), QColor(220, 130, 0),
                               QColor(130, 40, 160), QColor(0, 140, 150), QColor(120, 80, 40), QColor(90, 90, 90)};

// Decides which value axis a series goes on: a unit of "Lux", in any case, goes on the right-hand
// axis, and everything else on the °C axis.
bool IsLux(const HistorySeries &series)
{
    return series.unit.compare(QLatin1String("Lux"), Qt::CaseInsensitive) == 0;
}

// ReadSeries starts a new top-level tree item whenever this title differs from that of the series
// before. Series of one controller and program are therefore grouped only when the store lists
// them one after another.
QString ControllerTitle(const HistorySeriesKey &key)
{
    return QStringLiteral("Klimacomputer %1 (%2)").arg(key.controller).arg(key.program);
}

// Used for the title of a PDF export.
QString RangeText(HistoryRange range)
{
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm");
    return QStringLiteral("%1 bis %2")
            .arg(QDateTime::fromSecsSinceEpoch(range.from).toString(format),
                 QDateTime::fromSecsSinceEpoch(range.to).toString(format));
}

QPushButton *MakeButton(QWidget *parent, const QString &text, const char *name, const QString &accessible)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(accessible);
    return button;
}

} // namespace

// Later calls replace the stored location. store() notices the change through its description and
// reopens the store on its next call.
void SetHistoryViewLocation(const HistoryLocation &location)
{
    g_location = location;
}

HistoryLocation HistoryViewLocation()
{
    return g_location ? *g_location : OptionsHistoryLocation();
}

// ---- The chart ---------------------------------------------------------------

HistoryChartView::HistoryChartView(QChart *chart, QWidget *parent) : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
}

// Reads the stretch back from the time axis, so after a rubber-band zoom it returns what the chart
// set. Without a date-time axis it returns an empty stretch, which wheelEvent then ignores.
HistoryRange HistoryChartView::shown() const
{
    const auto axes = chart()->axes(Qt::Horizontal);
    const auto *axis = axes.isEmpty() ? nullptr : qobject_cast<const QDateTimeAxis *>(axes.first());
    if (!axis)
        return {};
    return {axis->min().toSecsSinceEpoch(), axis->max().toSecsSinceEpoch()};
}

// Maps a widget position through scene and chart coordinates to a chart value. The x of the result
// is in milliseconds, as the date-time axis counts.
double HistoryChartView::timeAt(const QPointF &position) const
{
    return chart()->mapToValue(chart()->mapFromScene(mapToScene(position.toPoint()))).x();
}

// The zoom keeps the time under the mouse at its share of the view. For a day of 86400 s, one
// notch in (+120) gives factor 0.8 and length 69120. With the mouse three quarters across, from =
// at − 0.75·69120, so that time stays three quarters across. A notch out grows the stretch by a
// factor of 1.25. No zoom goes below ShortestRange.
void HistoryChartView::wheelEvent(QWheelEvent *event)
{
    const HistoryRange range = shown();
    if (range.length() <= 0 || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    // A notch in: four fifths of the stretch, about the time under the mouse.
    const double factor = std::pow(0.8, event->angleDelta().y() / 120.0);
    // Converts milliseconds to the seconds that HistoryRange counts.
    const double at = timeAt(event->position()) / 1000;
    const qint64 length = std::max<qint64>(ShortestRange, qint64(double(range.length()) * factor));
    const double share = std::clamp((at - double(range.from)) / double(range.length()), 0.0, 1.0);
    const qint64 from = qint64(at - share * double(length));
    emit zoomed({from, from + length});
    event->accept();
}

void HistoryChartView::mousePressEvent(QMouseEvent *event)
{
    // The right button pans: it remembers the time grabbed and the stretch shown at the press, and
    // the moves that follow shift that stretch.
    if (event->button() == Qt::RightButton) {
        m_panning = true;
        m_panStart = timeAt(event->position());
        m_panRange = shown();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton)
        setRubberBand(QChartView::HorizontalRubberBand); // the drag zooms into what it spans
    QChartView::mousePressEvent(event);
}

void HistoryChartView::mouseMoveEvent(QMouseEvent *event)
{
    const double at = timeAt(event->position());
    if (m_panning) {
        // The time grabbed stays under the mouse.
        const double plotWidth = chart()->plotArea().width();
        if (plotWidth > 0) {
            const QPointF start = chart()->mapToPosition(QPointF(m_panStart, 0));
            const double dx = event->position().x() - mapFromScene(chart()->mapToScene(start)).x();
            // Turns the pixels moved into seconds. With a plot 700 px wide showing 86400 s, a drag
            // 70 px to the right gives a shift of −8640, so the view moves 2.4 hours back.
            const qint64 shift = qint64(-dx / plotWidth * double(m_panRange.length()));
            emit zoomed({m_panRange.from + shift, m_panRange.to + shift});
            // The pan keeps its own stretch and grabbed time, so the next move shifts on from
            // where this one ended.
            m_panRange = {m_panRange.from + shift, m_panRange.to + shift};
            m_panStart = timeAt(event->position());
        }
        event->accept();
        return;
    }
    // Outside the plot area it emits −1, and showHover clears the read-out on that value.
    emit hovered(chart()->plotArea().contains(chart()->mapFromScene(mapToScene(event->position().toPoint())))
                         ? at
                         : -1);
    QChartView::mouseMoveEvent(event);
}

void HistoryChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && m_panning) {
        m_panning = false;
        event->accept();
        return;
    }
    // A left release that ends a rubber-band drag. A release without a rubber band goes straight
    // to QChartView.
    if (event->button() == Qt::LeftButton && rubberBand() != QChartView::NoRubberBand) {
        // The chart zooms its axes itself; the window reads the stretch from there.
        const HistoryRange before = shown();
        QChartView::mouseReleaseEvent(event);
        setRubberBand(QChartView::NoRubberBand);
        const HistoryRange after = shown();
        if (!(after == before) && after.length() > 0)
            emit zoomed({after.from, std::max(after.to, after.from + ShortestRange)});
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void HistoryChartView::leaveEvent(QEvent *event)
{
    // Clears the hover read-out when the mouse leaves the chart.
    emit hovered(-1);
    QChartView::leaveEvent(event);
}

// ---- The window ----------------------------------------------------------------

TVerlaufForm::TVerlaufForm(QWidget *parent) : ChildForm(View::Verlauf, parent)
{
    setObjectName(QStringLiteral("VerlaufForm"));
    setWindowTitle(QStringLiteral("Verlauf"));
    setAccessibleName(QStringLiteral("Verlauf"));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("Verlauf"));
    ScrollBox1->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setMinimumSize(560, 400);
    ScrollBox1->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ScrollBox1);

    auto *layout = new QVBoxLayout(content);
    auto *controls = new QHBoxLayout;
    auto *spanLabel = new QLabel(QStringLiteral("&Zeitraum"), content);
    spanLabel->setObjectName(QStringLiteral("Label4"));
    ComboBox1 = new QComboBox(content);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Zeitraum"));
    // Only the four fixed spans are offered at the start.
    ComboBox1->addItems(SpanNames.mid(0, 4));
    spanLabel->setBuddy(ComboBox1);
    Button1 = MakeButton(content, QStringLiteral("◀ &Zurück"), "Button1", QStringLiteral("Zurück"));
    Button2 = MakeButton(content, QStringLiteral("&Vor ▶"), "Button2", QStringLiteral("Vor"));
    Button3 = MakeButton(content, QStringLiteral("&Bis jetzt"), "Button3", QStringLiteral("Bis jetzt"));
    const auto dateEdit = [content](const char *name, const QString &accessible) {
        auto *edit = new QDateTimeEdit(content);
        edit->setObjectName(QLatin1String(name));
        edit->setAccessibleName(accessible);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
        edit->setCalendarPopup(true);
        return edit;
    };
    DateTimeEdit1 = dateEdit("DateTimeEdit1", QStringLiteral("von"));
    DateTimeEdit2 = dateEdit("DateTimeEdit2", QStringLiteral("bis"));
    auto *fromLabel = new QLabel(QStringLiteral("v&on"), content);
    fromLabel->setObjectName(QStringLiteral("Label5"));
    fromLabel->setBuddy(DateTimeEdit1);
    auto *toLabel = new QLabel(QStringLiteral("b&is"), content);
    toLabel->setObjectName(QStringLiteral("Label6"));
    toLabel->setBuddy(DateTimeEdit2);
    Button4 = MakeButton(content, QStringLiteral("Als &CSV speichern…"), "Button4", QStringLiteral("Als CSV speichern"));
    Button5 = MakeButton(content, QStringLiteral("Als B&ild speichern…"), "Button5", QStringLiteral("Als Bild speichern"));
    controls->addWidget(spanLabel);
    controls->addWidget(ComboBox1);
    controls->addWidget(Button1);
    controls->addWidget(Button2);
    controls->addWidget(Button3);
    controls->addSpacing(12);
    controls->addWidget(fromLabel);
    controls->addWidget(DateTimeEdit1);
    controls->addWidget(toLabel);
    controls->addWidget(DateTimeEdit2);
    controls->addStretch(1);
    layout->addLayout(controls);

    auto *splitter = new QSplitter(content);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setAccessibleName(QStringLiteral("Reihen und Kurven"));
    TreeView1 = new QTreeWidget(splitter);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setAccessibleName(QStringLiteral("Reihen"));
    TreeView1->setHeaderLabels({QStringLiteral("Reihen")});
    TreeView1->header()->setObjectName(QStringLiteral("Header1"));
    TreeView1->header()->setAccessibleName(QStringLiteral("Reihen"));
    m_chart = new QChart;
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_timeAxis = new QDateTimeAxis;
    m_timeAxis->setFormat(QStringLiteral("dd.MM. HH:mm"));
    m_timeAxis->setTickCount(7);
    m_chart->addAxis(m_timeAxis, Qt::AlignBottom);
    m_celsiusAxis = new QValueAxis;
    m_celsiusAxis->setTitleText(QStringLiteral("°C"));
    m_celsiusAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(m_celsiusAxis, Qt::AlignLeft);
    m_luxAxis = new QValueAxis;
    m_luxAxis->setTitleText(QStringLiteral("Lux"));
    m_luxAxis->setLabelFormat(QStringLiteral("%.0f"));
    m_chart->addAxis(m_luxAxis, Qt::AlignRight);
    Chart1 = new HistoryChartView(m_chart, splitter);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setAccessibleName(QStringLiteral("Kurven"));
    Chart1->setMinimumSize(320, 240);
    // The mouse and the wheel work the chart; the keyboard goes from the
    // series to the buttons above it.
    Chart1->setFocusPolicy(Qt::NoFocus);
    Chart1->viewport()->setFocusPolicy(Qt::NoFocus);
    splitter->addWidget(TreeView1);
    splitter->addWidget(Chart1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 700});
    layout->addWidget(splitter, 1);

    // The read-outs are named by what they say.
    Label2 = new QLabel(QStringLiteral(" "), content);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(content);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    layout->addWidget(Label2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label3, 1);
    bottom->addWidget(Button4, 0, Qt::AlignBottom);
    bottom->addWidget(Button5, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    // Choosing a span, finishing a date field, pressing a button, ticking a series, and the
    // chart's zoom and hover signals all lead into draw() or the read-out.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TVerlaufForm::spanChosen);
    connect(DateTimeEdit1, &QDateTimeEdit::editingFinished, this, &TVerlaufForm::DateTimeEditDone);
    connect(DateTimeEdit2, &QDateTimeEdit::editingFinished, this, &TVerlaufForm::DateTimeEditDone);
    connect(Button1, &QPushButton::clicked, this, &TVerlaufForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TVerlaufForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TVerlaufForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TVerlaufForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TVerlaufForm::Button5Click);
    // Every change to an item redraws the chart. ReadSeries blocks these signals while it rebuilds
    // the tree, so that rebuild does not redraw once per item.
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int) { draw(); });
    connect(Chart1, &HistoryChartView::zoomed, this, &TVerlaufForm::ShowRange);
    connect(Chart1, &HistoryChartView::hovered, this, &TVerlaufForm::showHover);
    GuardWheelTurns(this);

    // The opening stretch ends at PageNow(). The series are read after this so that the first draw
    // already uses it.
    m_range = SpanEnding(m_span, PageNow());
    ReadSeries();
}

TVerlaufForm::~TVerlaufForm() = default;

// Opens the store only to read existing data, never to create it. It reopens when there is no
// store yet, when the last open failed, or when the location's description has changed.
HistoryStore *TVerlaufForm::store()
{
    // Opened to read when first needed, and again after a fault (the file
    // may have come into being since).
    const HistoryLocation location = HistoryViewLocation();
    if (!m_store || !m_store->ok() || m_storeAt != location.describe()) {
        m_store = std::make_unique<HistoryStore>(location, HistoryAccess::ExistingOnly);
        m_storeAt = location.describe();
    }
    return m_store.get();
}

PageCommands TVerlaufForm::Commands()
{
    PageCommands commands;
    // Printing from the frame takes a screen dump of the window.
    commands.print = [this] { DruckenClick(); };
    return commands;
}

void TVerlaufForm::ShowPageState()
{
    Frame()->SetStatusText(2, QString());
    Frame()->SetStatusText(3, QStringLiteral("Verlauf"));
}

void TVerlaufForm::ReadSeries()
{
    // Remembers which series are ticked by their key path, so the ticks survive the tree being
    // rebuilt.
    QStringList ticked;
    for (const HistorySeries &series : shownSeries())
        ticked.append(series.key.path());
    const QSignalBlocker quiet(TreeView1);
    TreeView1->clear();
    HistoryStore *history = store();
    m_known = history->series();
    QTreeWidgetItem *controller = nullptr;
    QString controllerKey;
    for (const HistorySeries &series : std::as_const(m_known)) {
        const HistorySeriesKey &key = series.key;
        const QString title = ControllerTitle(key);
        if (!controller || title != controllerKey) {
            controller = new QTreeWidgetItem(TreeView1, {title});
            controller->setFlags(Qt::ItemIsEnabled);
            controller->setExpanded(true);
            controllerKey = title;
        }
        auto *item = new QTreeWidgetItem(controller, {series.unit.isEmpty()
                                                              ? series.name
                                                              : QStringLiteral("%1 (%2)").arg(series.name, series.unit)});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // shownSeries finds the series again through the id stored here. The key path goes under
        // the next role.
        item->setData(0, Qt::UserRole, QVariant::fromValue(series.id));
        item->setCheckState(0, ticked.contains(key.path()) ? Qt::Checked : Qt::Unchecked);
        item->setData(0, Qt::UserRole + 1, key.path());
    }
    TreeView1->expandAll();
    // The first series is shown at first.
    if (ticked.isEmpty() && TreeView1->topLevelItemCount() > 0 && TreeView1->topLevelItem(0)->childCount() > 0)
        TreeView1->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    draw();
}

// Returns the ticked series in tree order. Each ticked item is matched to m_known by id, so two
// series with one id would both be listed.
QList<HistorySeries> TVerlaufForm::shownSeries() const
{
    QList<HistorySeries> shown;
    for (int c = 0; c < TreeView1->topLevelItemCount(); ++c) {
        QTreeWidgetItem *controller = TreeView1->topLevelItem(c);
        for (int s = 0; s < controller->childCount(); ++s) {
            QTreeWidgetItem *item = controller->child(s);
            if (item->checkState(0) != Qt::Checked)
                continue;
            const qint64 id = item->data(0, Qt::UserRole).toLongLong();
            for (const HistorySeries &series : m_known) {
                if (series.id == id)
                    shown.append(series);
            }
        }
    }
    return shown;
}

// The number of line series the last draw added, which is more than the number of shown series
// whenever a series has gaps.
int TVerlaufForm::drawnLines() const
{
    return m_lines;
}

void TVerlaufForm::spanChosen()
{
    const int index = ComboBox1->currentIndex();
    // Rejects indexes outside the span enumeration, such as −1 while the box is cleared.
    if (index < 0 || index > int(HistorySpan::Free))
        return;
    m_span = HistorySpan(index);
    // Picking "Frei" itself only records the free span. There is nothing to redraw, because the
    // stretch is unchanged.
    if (m_span != HistorySpan::Free) {
        // A span chosen again after a zoom: it ends where the view ended.
        if (ComboBox1->count() > 4)
            ComboBox1->removeItem(4);
        // For example, if a zoom ended at 14:00 and "Woche" is then chosen, the stretch becomes
        // the seven days before 14:00.
        m_range = SpanEnding(m_span, QDateTime::fromSecsSinceEpoch(m_range.to));
        draw();
    }
}

void TVerlaufForm::ShowRange(HistoryRange range)
{
    // Ignores empty or reversed stretches.
    if (range.length() <= 0)
        return;
    m_range = range;
    if (m_span != HistorySpan::Free) {
        // Blocking signals keeps setCurrentIndex from reaching spanChosen, which would redraw a
        // second time.
        const QSignalBlocker quiet(ComboBox1);
        if (ComboBox1->count() == 4)
            ComboBox1->addItem(SpanNames[4]);
        ComboBox1->setCurrentIndex(4);
        m_span = HistorySpan::Free;
    }
    draw();
}

void TVerlaufForm::DateTimeEditDone()
{
    // Both fields call this slot. Reading both together means the stretch is checked as a whole.
    const HistoryRange typed{DateTimeEdit1->dateTime().toSecsSinceEpoch(), DateTimeEdit2->dateTime().toSecsSinceEpoch()};
    if (typed == m_range)
        return;
    // Also catches an end before the start, because the length is then negative.
    if (typed.length() < ShortestRange) {
        // An end before the start (or too close to it): the fields show the stretch again.
        draw();
        return;
    }
    ShowRange(typed);
}

void TVerlaufForm::Button1Click()
{
    m_range = StepSpan(m_span, m_range, -1);
    draw();
}

void TVerlaufForm::Button2Click()
{
    m_range = StepSpan(m_span, m_range, 1);
    draw();
}

void TVerlaufForm::Button3Click()
{
    // A free stretch keeps its length and ends now. A fixed span is measured back from now.
    const qint64 length = m_range.length();
    const QDateTime now = PageNow();
    m_range = m_span == HistorySpan::Free ? HistoryRange{now.toSecsSinceEpoch() - length, now.toSecsSinceEpoch()}
                                          : SpanEnding(m_span, now);
    draw();
}

void TVerlaufForm::draw()
{
    m_chart->removeAllSeries();
    m_loaded.clear();
    m_lines = 0;
    {
        // Filling the fields must not fire DateTimeEditDone, which would feed the same stretch
        // back into the form.
        const QSignalBlocker quietFrom(DateTimeEdit1);
        const QSignalBlocker quietTo(DateTimeEdit2);
        DateTimeEdit1->setDateTime(QDateTime::fromSecsSinceEpoch(m_range.from));
        DateTimeEdit2->setDateTime(QDateTime::fromSecsSinceEpoch(m_range.to));
    }
    const QList<HistorySeries> shown = shownSeries();
    HistoryStore *history = store();
    QStringList stats;
    bool celsius = false;
    bool lux = false;
    double low[2] = {0, 0};
    double high[2] = {0, 0};
    bool any[2] = {false, false};
    // As many points as the chart has pixel columns, twice.
    const int columns = std::max(100, int(m_chart->plotArea().width()));
    for (qsizetype s = 0; s < shown.size(); ++s) {
        const HistorySeries &series = shown[s];
        Loaded loaded{series, {}, {}};
        history->samples(series, m_range.from, m_range.to, loaded.times, loaded.values);
        const bool onLux = IsLux(series);
        (onLux ? lux : celsius) = true;
        // Colours follow the position among the shown series, so a series can change colour when
        // another one is ticked.
        const QColor color = SeriesColors[size_t(s) % std::size(SeriesColors)];
        const QList<QList<QPointF>> lines = DrawnLines(loaded.times, loaded.values, m_range, columns, GapSeconds);
        bool first = true;
        for (const QList<QPointF> &points : lines) {
            auto *line = new QLineSeries;
            line->setName(series.name);
            line->setPen(QPen(color, 1.5));
            line->replace(points);
            m_chart->addSeries(line);
            line->attachAxis(m_timeAxis);
            line->attachAxis(onLux ? m_luxAxis : m_celsiusAxis);
            // One legend entry per series, however many gaps.
            const QList<QLegendMarker *> markers = m_chart->legend()->markers(line);
            for (QLegendMarker *marker : markers)
                marker->setVisible(first);
            first = false;
            ++m_lines;
        }
        // Only series with samples in the stretch widen the bounds of their axis. Index 0 is the
        // °C axis and 1 the Lux axis.
        if (const std::optional<HistoryStats> st = StatsIn(loaded.times, loaded.values, m_range)) {
            stats.append(QStringLiteral("%1: %2").arg(series.name, StatsText(*st, series.unit)));
            const int axis = onLux ? 1 : 0;
            low[axis] = any[axis] ? std::min(low[axis], st->minimum) : st->minimum;
            high[axis] = any[axis] ? std::max(high[axis], st->maximum) : st->maximum;
            any[axis] = true;
        } else {
            stats.append(QStringLiteral("%1: keine Werte in diesem Zeitraum").arg(series.name));
        }
        m_loaded.append(loaded);
    }
    m_timeAxis->setRange(QDateTime::fromSecsSinceEpoch(m_range.from), QDateTime::fromSecsSinceEpoch(m_range.to));
    // Stretches of up to two days show the time of day; longer stretches show only the date.
    m_timeAxis->setFormat(m_range.length() <= 2 * 86400 ? QStringLiteral("dd.MM. HH:mm") : QStringLiteral("dd.MM.yy"));
    // Pads the axis by 5 % of the spread, but at least 1. Values 12.3 to 25.1 give a margin of 1
    // and a range of 11 to 27 before nice numbers. Lux values 0 to 1000 give a margin of 50, and
    // the low end is held at 0. An axis without data falls back to the range 0 to fallbackHigh.
    const auto fit = [](QValueAxis *axis, bool has, double lo, double hi, double fallbackHigh) {
        if (!has) {
            axis->setRange(0, fallbackHigh);
            return;
        }
        const double margin = std::max(1.0, (hi - lo) * 0.05);
        // No negative light under a curve that has none.
        axis->setRange(lo >= 0 && lo - margin < 0 ? 0 : std::floor(lo - margin), std::ceil(hi + margin));
        axis->applyNiceNumbers();
    };
    fit(m_celsiusAxis, any[0], low[0], high[0], 40);
    fit(m_luxAxis, any[1], low[1], high[1], 1000);
    // The °C axis also shows when nothing is shown at all, so an empty chart still has a value
    // axis.
    m_celsiusAxis->setVisible(celsius || !lux);
    m_luxAxis->setVisible(lux);
    QString text;
    // A store fault takes precedence over an empty tree, and an empty tree over an empty choice.
    // Only when none of these applies are the statistics shown, one line per series.
    if (!history->ok())
        text = history->fault() == HistoryFault::Missing
                       ? QStringLiteral("Noch kein Verlauf: er entsteht, sobald die Fenster Kurven eines Klimacomputers "
                                        "an der seriellen Leitung lesen.")
                       : history->error();
    else if (TreeView1->topLevelItemCount() == 0)
        text = QStringLiteral("Noch keine Reihen im Verlauf.");
    else if (shown.isEmpty())
        text = QStringLiteral("Keine Reihe gewählt.");
    else
        text = stats.join(u'\n');
    Label3->setText(text);
    Label2->setText(QStringLiteral(" "));
    // The button stays disabled while an export runs, even across redraws.
    Button4->setEnabled(!shown.isEmpty() && !m_exporting);
}

void TVerlaufForm::showHover(double msecs)
{
    // −1 comes from the chart when the mouse is outside the plot area or has left it.
    if (msecs < 0 || m_loaded.isEmpty()) {
        Label2->setText(QStringLiteral(" "));
        return;
    }
    const qint64 at = qint64(msecs / 1000);
    const QLocale locale;
    QStringList parts{QDateTime::fromSecsSinceEpoch(at).toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
    for (const Loaded &loaded : m_loaded) {
        // The sample nearest the mouse, if it lies within a gap's distance.
        const auto it = std::lower_bound(loaded.times.begin(), loaded.times.end(), at);
        qsizetype best = -1;
        for (qsizetype i : {qsizetype(it - loaded.times.begin()) - 1, qsizetype(it - loaded.times.begin())}) {
            if (i >= 0 && i < loaded.times.size()
                && (best < 0 || std::abs(loaded.times[i] - at) < std::abs(loaded.times[best] - at)))
                best = i;
        }
        // A series with no sample within GapSeconds of the mouse time is left out. trimmed()
        // removes the trailing space left when the unit is empty.
        if (best >= 0 && std::abs(loaded.times[best] - at) <= GapSeconds)
            parts.append(QStringLiteral("%1 %2 %3")
                                 .arg(loaded.series.name, locale.toString(loaded.values[best], 'f', 1),
                                      loaded.series.unit)
                                 .trimmed());
    }
    Label2->setText(parts.join(QStringLiteral("   ")));
}

bool TVerlaufForm::Button4Click()
{
    const QList<HistorySeries> shown = shownSeries();
    if (shown.isEmpty())
        return false;
    HistoryExportRequest request;
    request.location = HistoryViewLocation();
    request.from = QDateTime::fromSecsSinceEpoch(m_range.from);
    request.to = QDateTime::fromSecsSinceEpoch(m_range.to);
    for (const HistorySeries &series : shown)
        request.series.append(series.key.path());
    // A year of several series takes a second or two: written beside the
    // windows, the button waiting until it is done.
    const bool started = SaveFileInBackground(
            this, QStringLiteral("Als CSV speichern"), QStringLiteral("Verlauf.csv"), CsvFileFilter(),
            [request](const QString &path) {
                HistoryExportRequest toFile = request;
                toFile.csvPath = path;
                return ExportHistory(toFile);
            },
            [this](bool) {
                m_exporting = false;
                unsetCursor();
                Button4->setEnabled(!shownSeries().isEmpty());
            });
    // The busy state is set only when the save was started. The finishing callback clears it
    // again.
    if (started) {
        m_exporting = true;
        setCursor(Qt::BusyCursor);
        Button4->setEnabled(false);
    }
    return started;
}

bool TVerlaufForm::Button5Click()
{
    return SaveFileAs(this, QStringLiteral("Als Bild speichern"), QStringLiteral("Verlauf.png"),
                      QStringLiteral("PNG-Bilder (*.png);;PDF-Dateien (*.pdf)"), [this](const QString &path) {
                          bool written = false;
                          // A .pdf suffix gives a landscape PDF that renders the chart view. Any
                          // other suffix writes a PNG grabbed from the widget.
                          if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
                              QPdfWriter pdf(path);
                              pdf.setPageOrientation(QPageLayout::Landscape);
                              pdf.setTitle(QStringLiteral("Verlauf %1").arg(RangeText(m_range)));
                              QPainter painter;
                              if (painter.begin(&pdf)) {
                                  Chart1->render(&painter);
                                  written = painter.end();
                              }
                          } else {
                              written = Chart1->grab().save(path, "PNG");
                          }
                          // An empty string means the file was written; otherwise the text names
                          // the path that could not be written.
                          return written ? QString()
                                         : QStringLiteral("Die Datei „%1“ lässt sich nicht schreiben.").arg(path);
                      });
}

void TVerlaufForm::DruckenClick()
{
    // Prints by taking a screen dump of the whole window.
    Screendump(this);
}
