#pragma once

#include "pages/ChildForm.h"
#include "pages/history/HistoryStore.h"
#include "pages/history/HistoryView.h"

#include <QChartView>

#include <memory>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class QChart;
class QDateTimeAxis;
class QValueAxis;

// Where the window "Verlauf" reads the history (where the options say,
// unless set otherwise). It only reads: a history not yet kept shows nothing.
void SetHistoryViewLocation(const HistoryLocation &location);
HistoryLocation HistoryViewLocation();

// The chart of the window: the wheel zooms the time axis about the mouse,
// a drag with the left button zooms into what it spans, the right button
// drags the stretch shown, and the mouse tells the values under it.
class HistoryChartView : public QChartView
{
    Q_OBJECT

public:
    explicit HistoryChartView(QChart *chart, QWidget *parent = nullptr);

signals:
    // The time under the mouse (ms since 1970), or a negative value when it left the chart.
    void hovered(double msecs);
    // The user asks for another stretch.
    void zoomed(HistoryRange range);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    HistoryRange shown() const;
    double timeAt(const QPointF &position) const;

    bool m_panning = false;
    double m_panStart = 0;
    HistoryRange m_panRange;
};

// "Verlauf": the curves of the history, several at once, over a day, a
// week, a month or a year stepped back and forth, or a stretch zoomed into;
// °C on the left axis, Lux on the right, gaps drawn as gaps; the values under
// the mouse and the minimum, maximum and mean of what is in view; the shown
// series and stretch as a CSV file, the chart as a picture or on paper.
class TVerlaufForm : public ChildForm
{
    Q_OBJECT

public:
    explicit TVerlaufForm(QWidget *parent = nullptr);
    ~TVerlaufForm() override;

    PageCommands Commands() override;
    void ShowPageState() override;

    QScrollArea *ScrollBox1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;   // the series by controller, each with its check box
    QComboBox *ComboBox1 = nullptr;     // "Zeitraum": Tag, Woche, Monat, Jahr (and "Frei" once zoomed)
    QPushButton *Button1 = nullptr;     // "Zurück"
    QPushButton *Button2 = nullptr;     // "Vor"
    QPushButton *Button3 = nullptr;     // "Bis jetzt"
    QPushButton *Button4 = nullptr;     // "Als CSV speichern…"
    QPushButton *Button5 = nullptr;     // "Als Bild speichern…"
    QDateTimeEdit *DateTimeEdit1 = nullptr; // "von": a free stretch's start
    QDateTimeEdit *DateTimeEdit2 = nullptr; // "bis": its end
    QLabel *Label2 = nullptr;           // values under the mouse
    QLabel *Label3 = nullptr;           // minimum, maximum and mean of each shown series
    HistoryChartView *Chart1 = nullptr;

    // Reads the series list again (a new series appears once collected).
    void ReadSeries();
    // Shows `range` as a free stretch, or the span chosen.
    void ShowRange(HistoryRange range);
    HistoryRange shownRange() const { return m_range; }
    // The series ticked, in the tree's order.
    QList<HistorySeries> shownSeries() const;
    // The lines drawn for the ticked series (one per stretch without gaps).
    int drawnLines() const;
    // "von" and "bis" taken: their stretch, free.
    void DateTimeEditDone();
    // "Zurück", "Vor" (by the span) and "Bis jetzt".
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // "Als CSV speichern…": the shown series over the shown stretch, written
    // beside the windows; true when it began (the button is enabled again
    // when it has ended, exporting() is false then).
    bool Button4Click();
    bool exporting() const { return m_exporting; }
    // "Als Bild speichern…": the chart as PNG or PDF by the file's ending; true when written.
    bool Button5Click();
    // The tool bar's "Drucken": the chart on paper.
    void DruckenClick();

private:
    struct Loaded
    {
        HistorySeries series;
        QList<qint64> times;
        QList<double> values;
    };
    HistoryStore *store();
    void spanChosen();
    void draw();
    void showHover(double msecs);

    std::unique_ptr<HistoryStore> m_store;
    QString m_storeAt; // where it was opened
    bool m_exporting = false;
    HistorySpan m_span = HistorySpan::Day;
    HistoryRange m_range;
    QList<Loaded> m_loaded;
    QList<HistorySeries> m_known; // the tree's series, as last read
    QChart *m_chart = nullptr;
    QDateTimeAxis *m_timeAxis = nullptr;
    QValueAxis *m_celsiusAxis = nullptr;
    QValueAxis *m_luxAxis = nullptr;
    int m_lines = 0;
};
