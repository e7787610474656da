#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Information": the current measurements of one subject – the weather
// station or a house with its heating circuits, vents, screens, lighting
// and darkening – as lines of text, in a small window beside the
// temperature overview. A click on a tile of the overview opens it, the
// overview's refresh keeps it current. It reads status values only, into
// the shared records (WeatherStatus, the house record), and writes nothing.
//
// The reading and the lines are free functions, so they are tested without
// the window.

// The subject shown, remembered for the whole run: 0 the weather station,
// 1 … HouseCount a house.
int InformationSubject();

// What an interactive look announces on the progress bar.
constexpr int StationInfoSteps = 25;
constexpr int HouseInfoSteps = 44;

// Inside an open transfer: what the station has fitted (temperatures,
// humidity, light with the sun's times, wind with its maxima and the storm
// levels, rain).
void ReadStationInfo();
QStringList StationInfoLines();

// Inside an open transfer: the house's temperatures and humidity from its
// own block, each of its functions from the block its link gives (only
// where that is a house 1..4). Run times come from the areas window and are
// read only while their copies are 0. Settings shown here (the floor
// heating's temperature, the side ventilation's) are kept apart from the
// house record, so that unsaved edits of the house window stay untouched.
void ReadHouseInfo(int house);
QStringList HouseInfoLines(int house);

// The window: Label1 the title, Memo1 the lines, BitBtn1 closes it (and
// frees it).
class TTemperaturForm2 : public QWidget
{
    Q_OBJECT

public:
    explicit TTemperaturForm2(QWidget *parent = nullptr);

    // A tile click (interactive): remembers the subject, brings the window
    // to the front and loads with the progress dialog. The overview's
    // refresh (not interactive): the remembered subject again, silently.
    // False when the link failed (the lines stay empty; the caller reports).
    bool ShowInformation(int subject, bool interactive);

    // Runs when the window becomes active: the overview binds the main
    // window's tool bar to itself again.
    std::function<void()> onActivated;

    QLabel *Label1;
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool showStation(bool interactive);
    bool showHouse(int house, bool interactive);
    bool m_placed = false;
};
