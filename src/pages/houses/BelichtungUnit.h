#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// The lighting consumption of the nursery: from the lighting settings of
// every house (held in the house record since the house window's first
// load) the power the lamps draw minute by minute over a day, against the
// connected load. Nothing is read from the controller; the connected load
// edited here goes to the controller with the next transfer of a house.

constexpr int MinutesPerDay = 1440;
using PowerTable = std::array<int, MinutesPerDay>; // kW in each minute of the day

// The lighting of one house as the consumption view needs it.
struct HouseLighting
{
    QString name;
    bool present = false; // the house has lighting
    int mode = 0;         // lighting mode, 0 = "Belichtung aus"
    int start1 = 0, end1 = 0, start2 = 0, end2 = 0; // periods in minutes since 0:00
    int power = 0;        // installed power in kW
};

// Minute t lies in the period start … end (end excluded); a period whose
// end is before its start runs over midnight, one that ends where it starts
// is never on.
bool InPeriod(int t, int start, int end);
// The house's lamps take part in the day at all: lighting present, mode not 0.
bool LampsInUse(const HouseLighting &house);
// … and are lit in minute t.
bool LampsLit(const HouseLighting &house, int t);

// House n (1 … 4) from the house record: the lighting values are held in
// the slot of its lighting link's target, where the house window loads them.
HouseLighting HouseLightingOf(int house);
// Houses 1 … HouseCount (the record has four).
std::vector<HouseLighting> AllHouseLighting();

PowerTable PowerTableOf(std::span<const HouseLighting> houses);

// "Verbrauch … kWh / Tag".
QString EnergyPerDayText(const PowerTable &power);

// The connected load in kW (global entry 284 in the house record).
int ConnectedLoad();
void SetConnectedLoad(int kW);
// A typed connected load: a number, rounded to whole kW and limited to
// 0 … 9999 (the controller keeps a signed word); nullopt for anything else.
std::optional<int> ConnectedLoadFromText(const QString &text);

// ---- The pictures --------------------------------------------------------

// Colour of a minute's bar: light red above the connected load, light green
// up to 80 % of it, light yellow between.
QColor PowerColor(int power, int load);
// The power over the day: one vertical line per minute, the full height
// standing for 120 % of the load. Nothing but the background without a load.
void DrawPowerChart(QImage &image, const PowerTable &power, int load, const QColor &background);

// Where house n stands on the house map: its lamp is drawn 2 pixels right
// of and below this point, its name 20 pixels right and 2 below.
QPoint HouseMapPlace(int house, const QSize &mapSize);
struct HouseMapColors
{
    QColor background;
    QColor text;     // houses with lighting
    QColor grayText; // houses without
};
void DrawHouseMap(QImage &image, std::span<const HouseLighting> houses, const QFont &font,
                  const HouseMapColors &colors);
// The lamp of every house in use, lit or dark in minute t, each on a square
// of the background (the lamp drawn before is gone).
void DrawLamps(QImage &image, std::span<const HouseLighting> houses, int t, const QPixmap &lit,
               const QPixmap &dark, const QColor &background);

// ---- The read-out at the mouse ------------------------------------------

// The minute under x on a picture `width` pixels wide, 0 … 1439.
int MinuteAt(int x, int width);
QString TimeReadOut(int minute);             // "um 14:30 Uhr  "
QString PowerReadOut(int power);             // "200 kW  "
QString ShareReadOut(int power, int load);   // "133 %  "; empty without a load

// A picture shown at its own size that reports where the mouse is.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    PictureBox(const QSize &size, QWidget *parent = nullptr);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    std::function<void(int x)> onMouse; // moves over it, or with a button held

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};

// "Stromverbrauch Belichtung", opened from the lighting group of a house.
class TBelichtungForm : public QDialog
{
    Q_OBJECT

public:
    // `house` is the house whose window opened the dialog: an edit of the
    // connected load is reported for it (connectedLoadChanged), so that its
    // next transfer writes the value.
    explicit TBelichtungForm(int house, QWidget *parent = nullptr);

    PictureBox *Image1;   // power over the day
    PictureBox *Image2;   // house map
    QLabel *Image3;       // lamp lit
    QLabel *Image4;       // lamp dark
    QLabel *Label6;
    QLabel *Label7;
    QLabel *Label8;
    QLabel *StaticText1;  // time
    QLabel *StaticText2;  // power
    QLabel *StaticText3;  // share of the connected load
    QLabel *StaticText4;  // energy per day
    QLineEdit *Edit1;     // connected load
    QPushButton *BitBtn1; // close

    int house() const { return m_house; }
    const PowerTable &power() const { return m_power; }

    // Computes the day and draws it (on opening and on Enter in Edit1).
    void FormShow();
    // The read-out for the mouse at x over Image1.
    void Image1MouseMove(int x);
    // Enter in Edit1: a connected load that is no number is refused with
    // "Falsche Eingabe !"; otherwise the day is drawn again.
    void Edit1Enter();
    void BitBtn1Click();

    int exec() override;

signals:
    void connectedLoadChanged(int house);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Edit1Change();
    bool connectedLoadAccepted();

    int m_house;
    PowerTable m_power{};
    std::vector<HouseLighting> m_houses;
    bool m_showing = false;
};
