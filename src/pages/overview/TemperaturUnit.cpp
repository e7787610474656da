#include "pages/overview/TemperaturUnit.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/PrintUnit.h"
#include "controller/ControllerAccess.h"
#include "controller/VarUnit.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/VarTable.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace {

constexpr int TileWidth = 202;
constexpr int TileHeight = 87;
constexpr int TileStepX = 212;
constexpr int TileStepY = 97;

// What the overview reads of each column, group by group: a group is read
// only when its HouseMatrix row is not 0 for the column. Outside values come
// from the controller-wide block, house values from the house's own block.
struct ReadGroup
{
    int matrixRow;
    std::initializer_list<VarRow> rows;
};

const ReadGroup OverviewGroups[] = {
    {RoomSensorRow, {{43, 'W', Encoding::Tenths}, {447, 'B', Encoding::Whole}}},
    {HeatingLinkRow, {{74, 'W', Encoding::Tenths}, {81, 'W', Encoding::Whole}}},
    {TopHeatingLinkRow, {{106, 'W', Encoding::Tenths}, {109, 'W', Encoding::Whole}}},
    {VentilationLinkRow, {{178, 'W', Encoding::Whole}, {179, 'W', Encoding::Whole}}},
    // The run times are settings: read only while the copy holds nothing.
    {EnergyScreenLinkRow, {{234, 'W', Encoding::Whole}, {233, 'W', Encoding::Whole, Once}}},
    {ExtraScreenLinkRow, {{252, 'W', Encoding::Whole}, {251, 'W', Encoding::Whole, Once}}},
};

// Row 0 of the outside column names the weather station's outside sensor.
void takeOutsideSensor()
{
    ControllerConfig.setHouseByte(RoomSensorRow, 0, ControllerConfig.SensorChannels[OutsideTempSensor]);
}

bool hasRow(int column, int matrixRow)
{
    return ControllerConfig.houseByte(matrixRow, column) != 0;
}

// The four small pictures of a tile.
enum class Icon { Blank, HeatingOn, VentilationOpen, ScreenDrawn };

QPixmap icon(Icon which)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case Icon::Blank:
        break;
    case Icon::HeatingOn: {
        QPainterPath flame;
        flame.moveTo(8, 1);
        flame.cubicTo(14, 6, 13, 14, 8, 15);
        flame.cubicTo(3, 14, 2, 6, 8, 1);
        p.setPen(QPen(QColor(200, 40, 20), 1));
        p.setBrush(QColor(245, 140, 30));
        p.drawPath(flame);
        break;
    }
    case Icon::VentilationOpen:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(170, 210, 240));
        p.drawPolygon(QPolygonF({{1, 15}, {1, 7}, {8, 2}, {15, 7}, {15, 15}}));
        p.setPen(QPen(QColor(30, 90, 180), 2));
        p.drawLine(QPointF(8, 2), QPointF(14, 0.5)); // the open vent
        break;
    case Icon::ScreenDrawn:
        p.setPen(QPen(QColor(90, 90, 90), 1));
        for (int y = 3; y < 15; y += 3)
            p.drawLine(1, y, 15, y);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(0, 1, 15, 14);
        break;
    }
    return pixmap;
}

} // namespace

// A tile: a bevelled panel with the column's picture; a click asks for the
// column's details.
class TemperatureTile : public QFrame
{
public:
    TemperatureTile(int column, QWidget *parent) : QFrame(parent), m_column(column)
    {
        setObjectName(QStringLiteral("Tile%1").arg(column));
        setFrameShape(QFrame::Box);
        setFrameShadow(QFrame::Raised);
        setLineWidth(1);
        setMidLineWidth(1);
        setFixedSize(TileWidth, TileHeight);
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("Image%1").arg(column));
        m_picture->setGeometry(6, 6, 190, 75);
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setPicture(const QImage &image, const QString &name, bool clickable)
    {
        m_picture->setPixmap(QPixmap::fromImage(image));
        m_clickable = clickable;
        setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setToolTip(clickable ? QStringLiteral("Informationen %1 anzeigen").arg(name) : QString());
        setAccessibleName(name);
    }

    std::function<void(int)> onClick;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_clickable && event->button() == Qt::LeftButton && onClick)
            onClick(m_column);
        QFrame::mousePressEvent(event);
    }

private:
    int m_column;
    QLabel *m_picture;
    bool m_clickable = false;
};

TTemperaturForm::TTemperaturForm(QWidget *parent)
    : ChildForm(View::Temperaturen, parent)
{
    setObjectName(QStringLiteral("TemperaturForm"));
    setWindowTitle(QStringLiteral("Temperaturen"));
    setAccessibleName(QStringLiteral("Temperaturen"));
    TransferLog(QStringLiteral("Formular \"Temperaturen\" erzeugen"), true);
    ApplyBoldFont();

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("Temperaturen"));
    m_content = new QWidget;
    ScrollBox1->setWidget(m_content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);

    // At least two tiles side by side and one row, also when cascaded.
    setMinimumSize(2 * TileStepX + 10 + ScrollBox1->verticalScrollBar()->sizeHint().width()
                           + 2 * ScrollBox1->frameWidth(),
                   TileStepY + 10 + 2 * ScrollBox1->frameWidth());

    for (int c = 0; c <= ControllerConfig.HouseCount; ++c) {
        auto *tile = new TemperatureTile(c, m_content);
        tile->onClick = [this](int column) { tileClicked(column); };
        m_tiles.append(tile);
    }

    QMenu *klima = addMergedMenu(QStringLiteral("&Klimacomputer"), QStringLiteral("Klimacomputer1"));
    Laden1 = klima->addAction(QStringLiteral("&Laden"));
    Laden1->setObjectName(QStringLiteral("Laden1"));
    Laden1->setShortcut(Qt::Key_F2);
    connect(Laden1, &QAction::triggered, this, &TTemperaturForm::Laden1Click);
    QAction *all = klima->addAction(QStringLiteral("&Alles übertragen"));
    all->setObjectName(QStringLiteral("AllesUebertragen1"));
    all->setShortcut(Qt::Key_F4);
    connect(all, &QAction::triggered, this, [] { Frame()->TransferAll(); });
    QMenu *print = addMergedMenu(QStringLiteral("&Drucken"), QStringLiteral("Drucken1"));
    QAction *printItem = print->addAction(QStringLiteral("&Drucken"));
    printItem->setObjectName(QStringLiteral("DruckenDrucken1"));
    printItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printItem, &QAction::triggered, this, [this] { DruckenDrucken1Click(false); });
    QAction *previewItem = print->addAction(QStringLiteral("Druck&Vorschau"));
    previewItem->setObjectName(QStringLiteral("Druckvorschau1"));
    connect(previewItem, &QAction::triggered, this, [this] { DruckenDrucken1Click(true); });
    QAction *dumpItem = print->addAction(QStringLiteral("&Screendump"));
    dumpItem->setObjectName(QStringLiteral("Screendump1"));
    connect(dumpItem, &QAction::triggered, this, [this] { Screendump(this); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TTemperaturForm::Timer1Timer);
    Timer1->start();

    drawTiles();
}

void TTemperaturForm::showEvent(QShowEvent *event)
{
    ChildForm::showEvent(event);
    layoutTiles();
    if (m_shown)
        return;
    m_shown = true;
    ShowPageState();
    if (AutoLoad)
        QMetaObject::invokeMethod(this, &TTemperaturForm::Laden1Click, Qt::QueuedConnection);
}

void TTemperaturForm::resizeEvent(QResizeEvent *event)
{
    ChildForm::resizeEvent(event);
    layoutTiles();
}

int TTemperaturForm::TileColumns(int clientWidth)
{
    int a = 3;
    while (a * TileStepX + 10 < clientWidth)
        ++a;
    return a - 1;
}

QPoint TTemperaturForm::TilePosition(int k, int clientWidth)
{
    const int columns = TileColumns(clientWidth);
    return {(k % columns) * TileStepX + 10, (k / columns) * TileStepY + 10};
}

QSize TTemperaturForm::ScrollRange(int clientWidth, int houseCount)
{
    const int columns = TileColumns(clientWidth);
    return {(columns + 1) * TileStepX - 202, (houseCount / columns) * TileStepY + 107};
}

void TTemperaturForm::layoutTiles()
{
    const int width = ScrollBox1->viewport()->width();
    for (int k = 0; k < m_tiles.size(); ++k)
        m_tiles[k]->move(TilePosition(k, width));
    m_content->resize(ScrollRange(width, int(m_tiles.size()) - 1));
}

int TTemperaturForm::ThermometerFill(double temperature)
{
    return std::clamp(int(RoundHalfEven(temperature * 45 / 30)), 0, 45);
}

QColor TTemperaturForm::ThermometerColor(double temperature, double heatingSetPoint, double topSetPoint)
{
    if (temperature >= heatingSetPoint && temperature >= topSetPoint)
        return Qt::red;
    return temperature > 0 ? Qt::green : Qt::blue;
}

void TTemperaturForm::readValues()
{
    for (int c = 0; c < m_tiles.size(); ++c) {
        UnitRecord &record = HouseRecord(c);
        for (const ReadGroup &group : OverviewGroups) {
            // The outside column has a temperature and a fault byte only.
            if (c == 0 && group.matrixRow != RoomSensorRow)
                continue;
            if (c > 0 && !hasRow(c, group.matrixRow))
                continue;
            ReadRows(std::span<const VarRow>(group.rows.begin(), group.rows.size()), c, record);
        }
    }
}

void TTemperaturForm::Laden1Click()
{
    TransferLog(QStringLiteral("Daten Temperaturen laden"), true);
    BeginTransfer(ControllerAddress, ControllerConfig.HouseCount * 12 + 3, QStringLiteral("Daten laden..."));
    if (!LinkFailed()) {
        readValues();
        m_loadTime = ReadControllerClock();
    }
    EndTransfer();
    if (LinkFailed()) {
        m_loaded = false;
        ReportLinkError();
    } else {
        m_loaded = true;
    }
    drawTiles();
    ShowPageState();
    m_lastRefresh = PageNow();
}

void TTemperaturForm::Timer1Timer()
{
    if (TransferActive() || !isActiveChild() || !AutoRefresh || RefreshMinutes <= 0)
        return;
    const QDateTime now = PageNow();
    if (m_lastRefresh.isValid() && now <= m_lastRefresh.addSecs(qint64(RefreshMinutes) * 60))
        return;
    Frame()->SetStatusText(5, QStringLiteral("Anzeige aktualisieren"));
    Frame()->RepaintStatusBar();
    BeginTransfer(ControllerAddress, 0, QString());
    readValues();
    m_loadTime = ReadControllerClock();
    EndTransfer();
    if (!LinkFailed()) {
        drawTiles();
        ShowPageState();
    }
    Frame()->SetStatusText(5, QString());
    m_lastRefresh = PageNow();
}

void TTemperaturForm::ShowPageState()
{
    if (!isActiveChild())
        return;
    Frame()->SetStatusText(2, m_loaded ? QStringLiteral("Geladen") : QString());
    Frame()->SetStatusText(3, m_loaded ? TimeToText(m_loadTime) : QString());
    Frame()->SetStatusText(4, QString());
}

PageCommands TTemperaturForm::Commands()
{
    PageCommands c;
    c.load = [this] { Laden1Click(); };
    c.print = [this] { DruckenDrucken1Click(false); };
    return c;
}

PrintJob TTemperaturForm::PrintJobOf(const QDateTime &now) const
{
    PrintJob job;
    job.Title = QStringLiteral("Temperaturen am ") + PrintDateTime(now);
    job.ColumnStops[0] = 20;
    job.ColumnStops[1] = 65;
    takeOutsideSensor();
    for (int c = 0; c < m_tiles.size(); ++c) {
        if (!hasRow(c, RoomSensorRow))
            continue;
        const UnitRecord &r = HouseRecord(c);
        const QString value = r.at(447) != 0 ? QStringLiteral("Fühler defekt")
                                             : QStringLiteral("%1 °C").arg(FormatReal(r.at(43), 1));
        job.Lines.append(QStringLiteral("|N%1|B%2").arg(ControllerConfig.UnitName(c), value));
    }
    return job;
}

void TTemperaturForm::DruckenDrucken1Click(bool preview)
{
    if (!m_loaded)
        return;
    PrintJob job = PrintJobOf(PageNow());
    if (preview)
        ShowPrintPreview(job, this);
    else
        PrintDirect(job, this);
}

QImage TTemperaturForm::TilePicture(int c) const
{
    takeOutsideSensor();

    QImage image(190, 75, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, 189, 74);

    const QString name = ControllerConfig.UnitName(c);
    QFont small(QStringLiteral("Arial"), 10, QFont::Bold);
    p.setFont(small);
    p.drawText(QRect(30, 5, 155, 20), Qt::AlignLeft | Qt::AlignTop, name);

    const UnitRecord &r = HouseRecord(c);
    if (hasRow(c, RoomSensorRow)) {
        const double temperature = r.at(43);
        if (r.at(447) != 0) {
            p.drawText(QRect(30, 25, 155, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Fühler defekt"));
        } else {
            QFont large(QStringLiteral("Arial"), 20, QFont::Bold);
            p.setFont(large);
            p.drawText(QRect(30, 25, 140, 40), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("%1 °C").arg(FormatReal(temperature, 1)));
            const double heating = c > 0 && hasRow(c, HeatingLinkRow) ? r.at(74) : 0.0;
            const double top = c > 0 && hasRow(c, TopHeatingLinkRow) ? r.at(106) : 0.0;
            const QColor color = ThermometerColor(temperature, heating, top);
            // The tube, the column and the bulb.
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::white);
            p.drawRect(QRect(QPoint(10, 5), QPoint(20, 52)));
            const int f = ThermometerFill(temperature);
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRect(QRect(QPoint(11, 50 - f), QPoint(19, 52)));
            p.setPen(QPen(Qt::black, 1));
            p.drawEllipse(QRect(QPoint(5, 50), QPoint(25, 70)));
        }
    }

    if (c > 0) {
        if (hasRow(c, HeatingLinkRow)) {
            const bool on = r.at(81) != 0 || r.at(109) != 0;
            p.drawPixmap(170, 5, icon(on ? Icon::HeatingOn : Icon::Blank));
        }
        if (hasRow(c, VentilationLinkRow)) {
            const bool open = r.at(178) != 0 || r.at(179) != 0;
            p.drawPixmap(170, 25, icon(open ? Icon::VentilationOpen : Icon::Blank));
        }
        const bool energy = hasRow(c, EnergyScreenLinkRow);
        const bool extra = hasRow(c, ExtraScreenLinkRow);
        if (energy || extra) {
            const bool drawn = (energy && r.at(234) < r.at(233)) || (extra && r.at(252) < r.at(251));
            p.drawPixmap(170, 45, icon(drawn ? Icon::ScreenDrawn : Icon::Blank));
        }
    }
    return image;
}

void TTemperaturForm::drawTiles()
{
    for (int c = 0; c < m_tiles.size(); ++c) {
        if (m_loaded)
            m_tiles[c]->setPicture(TilePicture(c), ControllerConfig.UnitName(c), true);
        else
            m_tiles[c]->setPicture(QImage(), ControllerConfig.UnitName(c), false);
    }
}

QWidget *TTemperaturForm::tile(int column) const
{
    return m_tiles.value(column);
}

void TTemperaturForm::tileClicked(int column)
{
    // The detail information window of a column comes with the weather
    // station's windows; until then a click shows nothing.
    Q_UNUSED(column);
}
