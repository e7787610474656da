/*
 * Draws the temperature overview: one TemperatureTile per column, column 0 for outside and 1 to
 * HouseCount for the houses, arranged in a scrolling grid. Loading and every status refresh run
 * readValues, which reads into each column's house record only the groups the column has.
 * drawTiles then repaints each tile through TilePicture and TileValue, or blanks it while nothing
 * is loaded. A press on a tile calls tileClicked, which creates the TTemperaturForm2 detail window
 * once; ShowStatus keeps that window updated. takeOutsideSensor writes into the shared
 * configuration before TilePicture, TileValue and PrintJobOf test column 0.
 */
#include "pages/overview/TemperaturUnit.h"

#include "common/EditUnit.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/ToolIcons.h"
#include "controller/VarUnit.h"
#include "pages/PageClock.h"
#include "pages/Records.h"
#include "pages/houses/HouseData.h"
#include "pages/VarTable.h"
#include "pages/weather/TemperaturUnit2.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QScrollArea>

#include <cmath>

namespace {

// Tiles are 202 by 87 pixels and are placed every 212 by 97 pixels, leaving a 10-pixel gap between
// neighbours in both directions.
constexpr int TileWidth = 202;
constexpr int TileHeight = 87;
constexpr int TileStepX = 212;
constexpr int TileStepY = 97;

// What the overview reads of each column, group by group: a group is read
// only when its HouseMatrix row is not 0 for the column. Outside values come
// from the controller-wide block, house values from the house's own block
// (not the linked one). The variables are the house record's; the screen
// run times, settings of the areas window, are read only while their copy
// is 0.
struct ReadGroup
{
    int matrixRow;
    std::vector<VarRow> rows;
};

const std::vector<ReadGroup> &overviewGroups()
{
    // The list is built once, on first use, as a function-local static. Each group's two entries
    // go through HouseVariable into VarRows, in table order.
    static const std::vector<ReadGroup> groups = [] {
        const struct
        {
            int row;
            int entries[2];
        } table[] = {
            {RoomSensorRow, {RoomTemperature, RoomSensorDefect}},
            {HeatingLinkRow, {HeatingSetpoint, HeatingMixerPosition}},
            {TopHeatingLinkRow, {TopHeatingSetpoint, TopHeatingMixerPosition}},
            {VentilationLinkRow, {VentPosition1, VentPosition2}},
            {EnergyScreenLinkRow, {ScreenPosition, ScreenRunTime}},
            {ExtraScreenLinkRow, {Screen2Position, Screen2RunTime}},
        };
        std::vector<ReadGroup> result;
        for (const auto &[row, entries] : table) {
            ReadGroup group{row, {}};
            for (int entry : entries)
                group.rows.push_back(HouseVariable(entry));
            result.push_back(std::move(group));
        }
        return result;
    }();
    return groups;
}

// Row 0 of the outside column names the weather station's outside sensor.
void takeOutsideSensor()
{
    // Copies the outside sensor's channel into row RoomSensorRow, column 0, of the house bytes.
    // Every caller runs this right before testing that column, so the test follows the channel
    // currently configured.
    ControllerConfig.setHouseByte(RoomSensorRow, 0, ControllerConfig.SensorChannels[OutsideTempSensor]);
}

// The small state pictures of a tile, on the tile's white: heating on,
// ventilation open, screen drawn, or a blank where the state is off.
QPixmap icon(const char *picture)
{
    // The icon is a 16 by 16 white square. A null picture leaves it blank, so a state that is off
    // still paints white at the icon's spot.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    if (picture) {
        QPainter p(&pixmap);
        p.drawPixmap(0, 0, ToolPicture(QLatin1String(picture)));
    }
    return pixmap;
}

} // namespace

// A tile: a bevelled panel with the column's picture; a click, or Enter or
// Space while it has the focus, asks for the column's details.
class TemperatureTile : public QFrame
{
public:
    // The picture label is inset 6 pixels on each side of the 202 by 87 frame, giving 190 by 75,
    // the size of TilePicture's image. It lets mouse events pass through, so clicks reach this
    // frame's mousePressEvent.
    TemperatureTile(int column, QWidget *parent) : QFrame(parent), m_column(column)
    {
        setObjectName(QStringLiteral("Tile%1").arg(column));
        setFrameShape(QFrame::Box);
        setFrameShadow(QFrame::Raised);
        setLineWidth(1);
        setMidLineWidth(1);
        setFixedSize(TileWidth, TileHeight);
        // StrongFocus lets both Tab and a click give the tile focus. Without focus, the Enter and
        // Space handling below would never run.
        setFocusPolicy(Qt::StrongFocus);
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("Image%1").arg(column));
        m_picture->setGeometry(6, 6, 190, 75);
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // With clickable false, the tile loses its hand cursor and tooltip, and press does nothing.
    // The value string is what the accessible interface reports as the tile's Value.
    void setPicture(const QImage &image, const QString &name, const QString &value, bool clickable)
    {
        m_picture->setPixmap(QPixmap::fromImage(image));
        m_clickable = clickable;
        m_value = value;
        setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setToolTip(clickable ? QStringLiteral("Informationen %1 anzeigen").arg(name) : QString());
        setAccessibleName(name);
        setAccessibleDescription(value);
    }

    // Opens the details, as a click does (only while the tile shows values).
    void press()
    {
        // onClick may be unset, in which case a press does nothing.
        if (m_clickable && onClick)
            onClick(m_column);
    }
    bool clickable() const { return m_clickable; }
    const QString &value() const { return m_value; }

    std::function<void(int)> onClick;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            press();
        // The base handler still runs after a left click, so the event continues through QFrame as
        // usual.
        QFrame::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            press();
            // Return, Enter and Space are consumed here and are not passed on to QFrame.
            return;
        default:
            QFrame::keyPressEvent(event);
        }
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QFrame::focusInEvent(event);
        // A repaint on every focus change makes the focus frame in paintEvent appear or disappear.
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QFrame::focusOutEvent(event);
        update();
    }
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        if (!hasFocus())
            return;
        // The focused tile: a frame in the selection colour between its
        // bevel and its picture.
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        // The frame is inset 4 pixels, so it falls between the bevel and the picture, which starts
        // 6 pixels in.
        p.drawRect(QRectF(rect()).adjusted(4, 4, -4, -4));
    }

private:
    int m_column;
    QLabel *m_picture;
    bool m_clickable = false;
    QString m_value;
};

namespace {

// What a screen reader learns of a tile: a button named after its column
// ("Haus 1") whose value is the temperature ("32,6 °C"), pressed to open
// the details.
class TemperatureTileAccessible : public QAccessibleWidget
{
public:
    // The tile is reported in the Button role, so assistive tools offer it as something to press.
    explicit TemperatureTileAccessible(TemperatureTile *tile) : QAccessibleWidget(tile, QAccessible::Button) {}

    // The picture shows what the name and value say: the button is read as one.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        // The Value text is the string given to setPicture. It is empty while nothing is loaded or
        // the column has no sensor.
        if (t == QAccessible::Value)
            return tile()->value();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // The press action is listed first, and only while the tile is clickable.
        if (tile()->clickable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &action) override
    {
        // The press action goes through press(), so an unloaded tile ignores it just as it ignores
        // a click.
        if (action == pressAction())
            tile()->press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    TemperatureTile *tile() const { return static_cast<TemperatureTile *>(widget()); }
};

QAccessibleInterface *tileAccessible(const QString &, QObject *object)
{
    // Only TemperatureTile objects get this interface; any other object gets nullptr and is left
    // to Qt's other factories.
    if (auto *tile = dynamic_cast<TemperatureTile *>(object))
        return new TemperatureTileAccessible(tile);
    return nullptr;
}

} // namespace

TTemperaturForm::TTemperaturForm(QWidget *parent)
    : ControllerPage(View::Temperaturen, parent)
{
    setObjectName(QStringLiteral("TemperaturForm"));
    setWindowTitle(QStringLiteral("Temperaturen"));
    setAccessibleName(QStringLiteral("Temperaturen"));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("Temperaturen"));
    // The content widget is not resized by the scroll area; layoutTiles sets its size from
    // ScrollRange.
    m_content = new QWidget;
    ScrollBox1->setWidget(m_content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);

    // The static initializer installs the accessibility factory only once per process, on the
    // first overview constructed.
    static const bool accessibleTiles = [] {
        QAccessible::installFactory(tileAccessible);
        return true;
    }();
    Q_UNUSED(accessibleTiles);
    // Tiles for columns 0 to HouseCount are created only here. A later change of HouseCount
    // neither adds nor removes tiles.
    for (int c = 0; c <= ControllerConfig.HouseCount; ++c) {
        auto *tile = new TemperatureTile(c, m_content);
        tile->onClick = [this](int column) { tileClicked(column); };
        m_tiles.append(tile);
    }
    InitPage();
    // The first paint shows the tiles in whatever loaded state InitPage leaves.
    drawTiles();
}

void TTemperaturForm::showEvent(QShowEvent *event)
{
    ControllerPage::showEvent(event);
    // The layout depends on the viewport width, so it is redone on every show and every resize.
    layoutTiles();
}

void TTemperaturForm::resizeEvent(QResizeEvent *event)
{
    ChildForm::resizeEvent(event);
    layoutTiles();
}

int TTemperaturForm::TileColumns(int clientWidth)
{
    // Counts upward from 3 while a * 212 + 10 still fits, then returns one less. For a width of
    // 700, 646 fits but 858 does not, giving 3 columns. For 600 or any narrower width, the loop
    // never runs and the result is 2, so there are never fewer than 2 columns.
    int a = 3;
    while (a * TileStepX + 10 < clientWidth)
        ++a;
    return a - 1;
}

QPoint TTemperaturForm::TilePosition(int k, int clientWidth)
{
    const int columns = TileColumns(clientWidth);
    // Tile k goes to column k % columns and row k / columns, each offset by a 10-pixel margin.
    // With 3 columns, tile 4 lands at (1 * 212 + 10, 1 * 97 + 10) = (222, 107).
    return {(k % columns) * TileStepX + 10, (k / columns) * TileStepY + 10};
}

QSize TTemperaturForm::ScrollRange(int clientWidth, int houseCount)
{
    const int columns = TileColumns(clientWidth);
    // The width works out to columns * 212 + 10. The height covers houseCount / columns + 1 rows
    // plus margins. With 3 columns and 4 houses (5 tiles in rows 0 and 1), that gives 646 by 1 *
    // 97 + 107 = 204.
    return {(columns + 1) * TileStepX - 202, (houseCount / columns) * TileStepY + 107};
}

void TTemperaturForm::layoutTiles()
{
    const int width = ScrollBox1->viewport()->width();
    for (int k = 0; k < m_tiles.size(); ++k)
        m_tiles[k]->move(TilePosition(k, width));
    // The tile count minus the outside tile is passed as the house count that ScrollRange expects.
    m_content->resize(ScrollRange(width, int(m_tiles.size()) - 1));
}

int TTemperaturForm::ThermometerFill(double temperature)
{
    // Maps 0 to 30 °C linearly onto 0 to 45 pixels, 1.5 pixels per degree. For example, 20 °C
    // gives 30 and 10.3 °C gives 15. Anything below 0 clamps to 0, and 30 °C or more fills all 45
    // pixels.
    return std::clamp(int(RoundHalfEven(temperature * 45 / 30)), 0, 45);
}

QColor TTemperaturForm::ThermometerColor(double temperature, double heatingSetPoint, double topSetPoint)
{
    // Red means at or above both set points; otherwise it is green above 0 °C and blue at or
    // below. A house at 18 °C with a heating set point of 20 and no top heating (0) is green; at
    // 21 °C it is red. The outside column passes 0 for both, so it is red at 0 °C or above and
    // blue below.
    if (temperature >= heatingSetPoint && temperature >= topSetPoint)
        return Qt::red;
    return temperature > 0 ? Qt::green : Qt::blue;
}

int TTemperaturForm::LoadSteps(int)
{
    // The step count is 12 per house plus 3; for example, four houses give 51 steps.
    return ControllerConfig.HouseCount * 12 + 3;
}

void TTemperaturForm::readValues()
{
    for (int c = 0; c < m_tiles.size(); ++c) {
        UnitRecord &record = HouseRecord(c);
        for (const ReadGroup &group : overviewGroups()) {
            // The outside column has a temperature and a fault byte only.
            if (c == 0 && group.matrixRow != RoomSensorRow)
                continue;
            // A house reads a group only when HouseHas reports that group for its column. Column 0
            // reads its room sensor group without a check.
            if (c > 0 && !HouseHas(group.matrixRow, c))
                continue;
            // Values land in the column's own house record, which TilePicture, TileValue and the
            // printout read later.
            ReadRows(group.rows, c, record);
        }
    }
}

PrintJob TTemperaturForm::PrintJobOf(const QDateTime &now) const
{
    PrintJob job;
    job.Title = QStringLiteral("Temperaturen am ") + PrintDateTime(now);
    // The two column stops position the two marked parts of each printed line.
    job.ColumnStops[0] = 20;
    job.ColumnStops[1] = 65;
    // This must come before the HouseHas tests below, so that column 0 is tested against the
    // current outside sensor.
    takeOutsideSensor();
    for (int c = 0; c < m_tiles.size(); ++c) {
        // A column without a room sensor gets no printed line. When a sensor's defect byte is set,
        // its line says "Fühler defekt" instead of a value.
        if (!HouseHas(RoomSensorRow, c))
            continue;
        const UnitRecord &r = HouseRecord(c);
        const QString value = r.at(RoomSensorDefect) != 0 ? QStringLiteral("Fühler defekt")
                                             : QStringLiteral("%1 °C").arg(FormatReal(r.at(RoomTemperature), 1));
        job.Lines.append(QStringLiteral("|N%1|B%2").arg(ControllerConfig.UnitName(c), value));
    }
    return job;
}

void TTemperaturForm::FillPrintJob(PrintJob &job, int)
{
    job = PrintJobOf(PageNow());
}

QImage TTemperaturForm::TilePicture(int c) const
{
    takeOutsideSensor();

    QImage image(190, 75, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    // The outline is drawn on the last pixel row and column, so all of the 190 by 75 image is
    // framed.
    p.drawRect(0, 0, 189, 74);

    const QString name = ControllerConfig.UnitName(c);
    QFont small(QStringLiteral("Arial"), 10, QFont::Bold);
    p.setFont(small);
    p.drawText(QRect(30, 5, 155, 20), Qt::AlignLeft | Qt::AlignTop, name);

    const UnitRecord &r = HouseRecord(c);
    // Without a room sensor, a tile shows only its name and, for houses, the state icons.
    if (HouseHas(RoomSensorRow, c)) {
        const double temperature = r.at(RoomTemperature);
        if (r.at(RoomSensorDefect) != 0) {
            p.drawText(QRect(30, 25, 155, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Fühler defekt"));
        } else {
            QFont large(QStringLiteral("Arial"), 20, QFont::Bold);
            p.setFont(large);
            p.drawText(QRect(30, 25, 140, 40), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("%1 °C").arg(FormatReal(temperature, 1)));
            // A set point counts only for a house that has that circuit; otherwise it is 0, and it
            // is always 0 for the outside column.
            const double heating = c > 0 && HouseHas(HeatingLinkRow, c) ? r.at(HeatingSetpoint) : 0.0;
            const double top = c > 0 && HouseHas(TopHeatingLinkRow, c) ? r.at(TopHeatingSetpoint) : 0.0;
            const QColor color = ThermometerColor(temperature, heating, top);
            // The tube, the column and the bulb.
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::white);
            p.drawRect(QRect(QPoint(10, 5), QPoint(20, 52)));
            const int f = ThermometerFill(temperature);
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            // The column rises from y = 52 up to 50 - f, so f = 45 reaches the tube's top at 5.
            // The rows 50 to 52 that remain filled at f = 0 are covered by the bulb, which is
            // drawn afterwards.
            p.drawRect(QRect(QPoint(11, 50 - f), QPoint(19, 52)));
            p.setPen(QPen(Qt::black, 1));
            p.drawEllipse(QRect(QPoint(5, 50), QPoint(25, 70)));
        }
    }

    if (c > 0) {
        if (HouseHas(HeatingLinkRow, c)) {
            // Heating shows as on when either mixer position is nonzero. Both mixers are tested
            // only where the heating link exists.
            const bool on = r.at(HeatingMixerPosition) != 0 || r.at(TopHeatingMixerPosition) != 0;
            p.drawPixmap(170, 5, icon(on ? "HeizungAn" : nullptr));
        }
        if (HouseHas(VentilationLinkRow, c)) {
            const bool open = r.at(VentPosition1) != 0 || r.at(VentPosition2) != 0;
            p.drawPixmap(170, 25, icon(open ? "LueftungOffen" : nullptr));
        }
        const bool energy = HouseHas(EnergyScreenLinkRow, c);
        const bool extra = HouseHas(ExtraScreenLinkRow, c);
        if (energy || extra) {
            // A screen counts as drawn while its position is below its run time. For example,
            // position 120 with run time 180 shows the icon, while 180 with 180 shows a blank.
            const bool drawn = (energy && r.at(ScreenPosition) < r.at(ScreenRunTime)) || (extra && r.at(Screen2Position) < r.at(Screen2RunTime));
            p.drawPixmap(170, 45, icon(drawn ? "SchirmZu" : nullptr));
        }
    }
    return image;
}

void TTemperaturForm::drawTiles()
{
    for (int c = 0; c < m_tiles.size(); ++c) {
        // The name is set in both cases. Only a loaded page provides the picture and value, and
        // only a loaded page makes the tile clickable.
        if (isLoaded())
            m_tiles[c]->setPicture(TilePicture(c), ControllerConfig.UnitName(c), TileValue(c), true);
        else
            m_tiles[c]->setPicture(QImage(), ControllerConfig.UnitName(c), QString(), false);
    }
}

QString TTemperaturForm::TileValue(int c) const
{
    takeOutsideSensor();
    // The result is also empty for column 0 when the outside sensor has no channel.
    if (!isLoaded() || !HouseHas(RoomSensorRow, c))
        return {};
    const UnitRecord &r = HouseRecord(c);
    return r.at(RoomSensorDefect) != 0 ? QStringLiteral("Fühler defekt") : QStringLiteral("%1 °C").arg(FormatReal(r.at(RoomTemperature), 1));
}

QWidget *TTemperaturForm::tile(int column) const
{
    // QList::value returns nullptr for a column outside the tile list.
    return m_tiles.value(column);
}

void TTemperaturForm::tileClicked(int column)
{
    if (!isLoaded())
        return;
    // m_detail is a QPointer, so if the detail window is destroyed the pointer becomes null and
    // the next click builds a new window.
    if (!m_detail) {
        m_detail = new TTemperaturForm2(this);
        // While the details are active, the tool bar stays the overview's.
        m_detail->onActivated = [this] { Activated(); };
    }
    // On failure, the link error is reported, and the refresh time, the tiles and the page state
    // stay as they were.
    if (!m_detail->ShowInformation(column, true)) {
        ReportLinkError();
        return;
    }
    // After a successful detail read, the refresh time is stamped with the page clock and the
    // tiles are redrawn.
    setLastRefresh(0, PageNow());
    drawTiles();
    ShowPageState();
}

void TTemperaturForm::ShowStatus(int)
{
    drawTiles();
    // The details show the same moment; a failure stays as silent as the
    // refresh.
    if (m_detail)
        m_detail->ShowInformation(InformationSubject(), false);
}
