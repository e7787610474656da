/*
 * Builds a day of lighting power from the house records and shows it in a dialog. AllHouseLighting
 * reads each house's lighting values, PowerTableOf sums the lit houses' power minute by minute,
 * and the Draw functions paint that table and the house map into the PictureBox images. FormShow
 * fills m_houses and m_power, and Image1MouseMove then reads both to update the read-outs and the
 * lamps for the minute under the mouse, so FormShow has to run first; exec calls it. Typing a
 * connected load writes it into the controller-wide record at once, while Enter and Schließen
 * check the text again before redrawing or closing.
 */
#include "pages/houses/BelichtungUnit.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "common/widgets/EditBindings.h"
#include "controller/VarUnit.h"
#include "pages/HouseLinks.h"
#include "pages/Records.h"
#include "common/widgets/ToolIcons.h"
#include "pages/houses/HouseData.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int MaxConnectedLoad = 9999;
// A minute drawing exactly the connected load reaches 1/1.2 of the picture's height; with h = 163,
// a power of 120 kW against a load of 100 kW gives 120/100·163/1.2 = 163, so top = 0.
constexpr double FullHeightShare = 1.2; // the picture's height is 120 % of the load

const QColor OverLoad(255, 128, 128);
const QColor WellBelow(128, 255, 128);
const QColor NearLoad(255, 255, 128);

constexpr QSize PowerChartSize(576, 164);
constexpr QSize HouseMapSize(577, 164);

int held(const UnitRecord &record, int entry)
{
    return int(record.at(entry));
}

int rounded(double value)
{
    return int(RoundHalfEven(value));
}

} // namespace

// Example: start 1320 and end 360 runs over midnight, so t = 30 is inside and t = 600 is not. When
// start equals end, the second test asks for t >= start and t < start, which is always false.
bool InPeriod(int t, int start, int end)
{
    if (end < start)
        return t >= start || t < end;
    return t >= start && t < end;
}

bool LampsInUse(const HouseLighting &house)
{
    return house.present && house.mode != 0;
}

bool LampsLit(const HouseLighting &house, int t)
{
    return LampsInUse(house) && (InPeriod(t, house.start1, house.end1) || InPeriod(t, house.start2, house.end2));
}

HouseLighting HouseLightingOf(int house)
{
    HouseLighting lighting;
    lighting.name = ControllerConfig.UnitName(house);
    // Houses outside 1 … 4, and houses without a lighting link, get slot 0. They return with only
    // the name set and present false, so LampsInUse and LampsLit are false for them.
    const int slot = house >= 1 && house <= 4 ? FunctionBlock(Belichtung, house) : 0;
    if (slot == 0)
        return lighting;
    const UnitRecord &record = HouseRecord(slot);
    lighting.present = true;
    lighting.mode = held(record, LightingMode);
    lighting.start1 = held(record, LightingStart1);
    lighting.end1 = held(record, LightingEnd1);
    lighting.start2 = held(record, LightingStart2);
    lighting.end2 = held(record, LightingEnd2);
    lighting.power = held(record, LightingPower);
    return lighting;
}

std::vector<HouseLighting> AllHouseLighting()
{
    std::vector<HouseLighting> houses;
    // Entry i holds house i + 1; DrawHouseMap and DrawLamps place entry i by that number.
    for (int n = 1; n <= HouseUnits(); ++n)
        houses.push_back(HouseLightingOf(n));
    return houses;
}

PowerTable PowerTableOf(std::span<const HouseLighting> houses)
{
    // The braces zero every minute, so minutes with no lit house stay at 0 kW.
    PowerTable power{};
    for (int t = 0; t < MinutesPerDay; ++t) {
        for (const HouseLighting &house : houses) {
            if (LampsLit(house, t))
                power[size_t(t)] += house.power;
        }
    }
    return power;
}

QString EnergyPerDayText(const PowerTable &power)
{
    // The sum over minutes is in kW·min, and dividing by 60 gives kWh. For example, 100 kW lit for
    // 360 minutes gives 36000 / 60 = 600 kWh.
    double kWMinutes = 0;
    for (int kW : power)
        kWMinutes += kW;
    return QStringLiteral("Verbrauch %1 kWh / Tag").arg(FormatReal(kWMinutes / 60, 0));
}

int ConnectedLoad()
{
    return held(ControllerWideRecord(), NurseryConnectedLoad);
}

void SetConnectedLoad(int kW)
{
    ControllerWideRecord().at(NurseryConnectedLoad) = kW;
}

std::optional<int> ConnectedLoadFromText(const QString &text)
{
    const std::optional<double> value = ParseReal(text);
    if (!value)
        return std::nullopt;
    // Clamping comes before rounding, so "-5" becomes 0 and "12000" becomes 9999. Text that does
    // not parse as a number returns nullopt.
    return rounded(std::clamp(*value, 0.0, double(MaxConnectedLoad)));
}

QColor PowerColor(int power, int load)
{
    // With a load of 100: 80 kW or less is green, 81 … 100 kW is yellow, and above 100 kW is red.
    if (power > load)
        return OverLoad;
    if (power <= 0.8 * load)
        return WellBelow;
    return NearLoad;
}

void DrawPowerChart(QImage &image, const PowerTable &power, int load, const QColor &background)
{
    image.fill(background);
    // A connected load the controller holds as a negative word is no load.
    if (load <= 0)
        return;
    // w and h are the last pixel column and row. 1440 minutes share 576 columns, so about 2.5
    // minutes land on each column. A later minute's bar paints over an earlier one only where the
    // two overlap.
    const int w = image.width() - 1;
    const int h = image.height() - 1;
    QPainter p(&image);
    for (int t = 0; t < MinutesPerDay; ++t) {
        const int x = rounded(double(t) * w / MinutesPerDay);
        // Power above 120 % of the load gives a negative top, and the rectangle is then cut off at
        // the image's top edge.
        const int top = h - rounded(double(power[size_t(t)]) / load * h / FullHeightShare);
        // A line from the bottom row up to, not including, the top point.
        if (top < h)
            p.fillRect(QRect(x, top + 1, 1, h - top), PowerColor(power[size_t(t)], load));
    }
}

QPoint HouseMapPlace(int house, const QSize &mapSize)
{
    const int w = mapSize.width() - 1;
    const int h = mapSize.height() - 1;
    // The house number picks the column through house / 8 and the row through house % 8. Houses 1
    // … 4 therefore sit in column 0, rows 1 … 4; with h = 163, house 1 stands at y = 16.
    return {rounded(double(house / 8) * w / 3), rounded(double(house % 8) * h / 10)};
}

void DrawHouseMap(QImage &image, std::span<const HouseLighting> houses, const QFont &font,
                  const HouseMapColors &colors)
{
    image.fill(colors.background);
    QPainter p(&image);
    p.setFont(font);
    for (size_t i = 0; i < houses.size(); ++i) {
        const QPoint at = HouseMapPlace(int(i) + 1, image.size()) + QPoint(20, 2);
        p.setPen(houses[i].present ? colors.text : colors.grayText);
        // The name is cut to the width right of its start and to one line of the font.
        p.drawText(QRect(at, QSize(image.width() - at.x(), p.fontMetrics().height())),
                   Qt::AlignLeft | Qt::AlignTop, houses[i].name);
    }
}

void DrawLamps(QImage &image, std::span<const HouseLighting> houses, int t, const QPixmap &lit,
               const QPixmap &dark, const QColor &background)
{
    QPainter p(&image);
    for (size_t i = 0; i < houses.size(); ++i) {
        // Houses not in use get no lamp; their square stays as DrawHouseMap left it.
        if (!LampsInUse(houses[i]))
            continue;
        const QPixmap &lamp = LampsLit(houses[i], t) ? lit : dark;
        const QPoint at = HouseMapPlace(int(i) + 1, image.size()) + QPoint(2, 2);
        // Filling the square with the background first removes the lamp drawn for the previous
        // minute, even where the new pixmap is transparent.
        p.fillRect(QRect(at, lamp.size()), background);
        p.drawPixmap(at, lamp);
    }
}

int MinuteAt(int x, int width)
{
    // A zero or negative width would divide by zero, so minute 0 is returned instead.
    if (width <= 0)
        return 0;
    // On a 576-pixel picture, x = 288 gives 720 (12:00), and x = 576 gives 1440, which is clamped
    // to 1439.
    return std::clamp(rounded(double(x) * MinutesPerDay / width), 0, MinutesPerDay - 1);
}

QString TimeReadOut(int minute)
{
    return QStringLiteral("um %1 Uhr  ").arg(MinutesToText(minute));
}

QString PowerReadOut(int power)
{
    return QStringLiteral("%1 kW  ").arg(power);
}

QString ShareReadOut(int power, int load)
{
    if (load <= 0)
        return {};
    // The share is rounded to a whole percent; 200 kW against 150 kW shows "133 %".
    return QStringLiteral("%1 %  ").arg(FormatReal(double(power) / load * 100, 0));
}

// ---- PictureBox ----------------------------------------------------------

PictureBox::PictureBox(const QSize &size, QWidget *parent)
    : QWidget(parent)
    , m_image(size, QImage::Format_RGB32)
{
    // The widget keeps the image's exact size, so the x that MinuteAt receives is a pixel of the
    // image.
    setFixedSize(size);
    // Tracking makes mouseMoveEvent fire without a button held, so the read-out follows the mouse.
    setMouseTracking(true);
    m_image.fill(Qt::white);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    // The x position is cut to a whole pixel and passed to the form's callback.
    if (onMouse)
        onMouse(int(event->position().x()));
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (onMouse)
        onMouse(int(event->position().x()));
}

// ---- TBelichtungForm -----------------------------------------------------

TBelichtungForm::TBelichtungForm(int house, QWidget *parent)
    : QDialog(parent)
    , m_house(house)
{
    setObjectName(QStringLiteral("BelichtungForm"));
    setWindowTitle(QStringLiteral("Stromverbrauch Belichtung"));
    setAccessibleName(QStringLiteral("Stromverbrauch Belichtung"));

    auto label = [this](const QString &text, const char *name, const QString &accessible = QString()) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(accessible.isEmpty() ? text : accessible);
        return l;
    };

    Label6 = label(QStringLiteral("Elektrische Leistung"), "Label6");
    Image1 = new PictureBox(PowerChartSize, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Elektrische Leistung"));
    Image1->setToolTip(QStringLiteral("Leistung zur Uhrzeit unter dem Mauszeiger"));
    Image1->onMouse = [this](int x) { Image1MouseMove(x); };

    // The hours under the picture: 0:00 at its left edge, 24:00 at its right.
    auto *axis = new QWidget(this);
    axis->setFixedWidth(PowerChartSize.width());
    // Labels are centred on the quarters of the width (0, 144, 288, 432 and 576 for 576 pixels).
    // The clamp keeps the first and last label inside the axis.
    const char *axisTexts[] = {"0:00", "6:00", "12:00", "18:00", "24:00"};
    int axisHeight = 0;
    for (int i = 0; i < 5; ++i) {
        QLabel *l = label(QLatin1String(axisTexts[i]), qPrintable(QStringLiteral("Label%1").arg(i + 1)));
        l->setParent(axis);
        l->adjustSize();
        const int centre = PowerChartSize.width() * i / 4;
        l->move(std::clamp(centre - l->width() / 2, 0, PowerChartSize.width() - l->width()), 0);
        axisHeight = std::max(axisHeight, l->height());
    }
    axis->setFixedHeight(axisHeight);

    Label8 = label(QStringLiteral("Belichtete Häuser"), "Label8");
    Image2 = new PictureBox(HouseMapSize, this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAccessibleName(QStringLiteral("Belichtete Häuser"));
    Image3 = label(QString(), "Image3", QStringLiteral("Lampe an"));
    Image3->setPixmap(ToolPicture(QStringLiteral("LampeAn")));
    Image3->hide();
    Image4 = label(QString(), "Image4", QStringLiteral("Lampe aus"));
    Image4->setPixmap(ToolPicture(QStringLiteral("LampeAus")));
    Image4->hide();

    StaticText1 = label(QString(), "StaticText1", QStringLiteral("Uhrzeit"));
    StaticText2 = label(QString(), "StaticText2", QStringLiteral("Leistung"));
    StaticText3 = label(QString(), "StaticText3", QStringLiteral("Anteil an der Anschlussleistung"));
    StaticText4 = label(QString(), "StaticText4", QStringLiteral("Energie pro Tag"));
    const QFontMetrics metrics = fontMetrics();
    // The minimum widths are set from sample long texts, so the read-out row does not shift as the
    // mouse moves.
    StaticText1->setMinimumWidth(metrics.horizontalAdvance(TimeReadOut(1439)) + 8);
    StaticText2->setMinimumWidth(metrics.horizontalAdvance(PowerReadOut(39996)) + 8);
    StaticText3->setMinimumWidth(metrics.horizontalAdvance(ShareReadOut(999, 1)) + 8);

    Label7 = label(QStringLiteral("Anschlussleistung kW"), "Label7");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Anschlussleistung kW"));
    Edit1->setToolTip(QStringLiteral("Anschlussleistung der Gärtnerei, 0 bis 9999 kW; Eingabetaste zeichnet neu"));
    Edit1->setFixedWidth(70);
    Label7->setBuddy(Edit1);
    // The filter sees Enter before the dialog does, so Enter redraws instead of pressing a default
    // button.
    Edit1->installEventFilter(this);
    // textChanged also fires on the setText in FormShow; m_showing keeps that call from writing
    // the value back.
    connect(Edit1, &QLineEdit::textChanged, this, &TBelichtungForm::Edit1Change);

    BitBtn1 = PictureButton(this, "BitBtn1", QStringLiteral("Schließen"), "Tuer",
                         QStringLiteral("Fenster schließen"));
    // With auto-default off, Enter in the dialog does not trigger Schließen.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TBelichtungForm::BitBtn1Click);

    auto *readOut = new QHBoxLayout;
    readOut->addWidget(StaticText1);
    readOut->addWidget(StaticText2);
    readOut->addWidget(StaticText3);
    readOut->addStretch();
    readOut->addWidget(StaticText4);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label7);
    bottom->addWidget(Edit1);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    // SetFixedSize sizes the dialog to its fixed-size pictures and makes it non-resizable.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label6);
    layout->addWidget(Image1);
    layout->addWidget(axis);
    layout->addSpacing(6);
    layout->addWidget(Label8);
    layout->addWidget(Image2);
    layout->addLayout(readOut);
    layout->addSpacing(6);
    layout->addLayout(bottom);
}

int TBelichtungForm::exec()
{
    // The table is computed before the dialog opens, so m_power is filled before any mouse event
    // arrives.
    FormShow();
    return QDialog::exec();
}

void TBelichtungForm::FormShow()
{
    // The house records and the load are read again on every call, so a load stored by Edit1Change
    // appears in the picture after Enter.
    m_houses = AllHouseLighting();
    m_power = PowerTableOf(m_houses);
    const int load = ConnectedLoad();

    const QColor window = palette().color(QPalette::Active, QPalette::Base);
    DrawPowerChart(Image1->image(), m_power, load, window);
    QFont mapFont = font();
    mapFont.setBold(BoldFont);
    DrawHouseMap(Image2->image(), m_houses, mapFont,
                 {window, palette().color(QPalette::Active, QPalette::Text),
                  palette().color(QPalette::Disabled, QPalette::Text)});
    Image1->update();
    Image2->update();

    StaticText1->clear();
    StaticText2->clear();
    StaticText3->clear();
    StaticText4->setText(EnergyPerDayText(m_power));
    m_showing = true;
    Edit1->setText(QString::number(load));
    SetFieldColor(Edit1, NormalColor);
    m_showing = false;
}

void TBelichtungForm::Image1MouseMove(int x)
{
    const int t = MinuteAt(x, Image1->width());
    const int kW = m_power[size_t(t)];
    StaticText1->setText(TimeReadOut(t));
    StaticText2->setText(PowerReadOut(kW));
    // With no load, StaticText3 is left as it was; FormShow clears it.
    if (ConnectedLoad() > 0)
        StaticText3->setText(ShareReadOut(kW, ConnectedLoad()));
    // The lamps are redrawn for the minute under the mouse on each move.
    DrawLamps(Image2->image(), m_houses, t, Image3->pixmap(), Image4->pixmap(),
              palette().color(QPalette::Active, QPalette::Base));
    Image2->update();
}

void TBelichtungForm::Edit1Change()
{
    // Empty text is ignored: it is not marked as an error and the stored load stays as it was.
    if (m_showing || Edit1->text().trimmed().isEmpty())
        return;
    const std::optional<int> load = ConnectedLoadFromText(Edit1->text());
    if (!load) {
        // The value is kept; the box comes with Enter or closing.
        SetFieldColor(Edit1, ErrorColor);
        return;
    }
    SetFieldColor(Edit1, NormalColor);
    // Writing the same value again would report a change that is not there, so the signal is
    // skipped.
    if (*load == ConnectedLoad())
        return;
    SetConnectedLoad(*load);
    // The house window that opened the dialog learns of the change, so its next transfer writes
    // the load.
    emit connectedLoadChanged(m_house);
}

bool TBelichtungForm::connectedLoadAccepted()
{
    // The text is parsed again here; Edit1Change has already stored any valid value.
    if (ConnectedLoadFromText(Edit1->text()))
        return true;
    SetFieldColor(Edit1, ErrorColor);
    Edit1->setFocus();
    ShowMessage(MessageKind::Error, QStringLiteral("Falsche Eingabe !"));
    return false;
}

void TBelichtungForm::Edit1Enter()
{
    // The day is redrawn against the load just stored.
    if (connectedLoadAccepted())
        FormShow();
}

void TBelichtungForm::BitBtn1Click()
{
    if (connectedLoadAccepted())
        accept();
}

bool TBelichtungForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the connected load draws again; the dialog never sees the key.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1Enter();
            // Returning true consumes the key, so neither the line edit nor the dialog handles it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
