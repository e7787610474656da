#pragma once

#include "pages/ChildForm.h"

#include <QDateTime>
#include <QImage>
#include <QList>

class QAction;
class QScrollArea;
class QTimer;
class TemperatureTile;
struct PrintJob;

// "Temperaturen": one tile per measuring point, the outside station and
// every house, with the temperature as a number and a thermometer and, for
// houses, whether heating, ventilation and screens are working. Read only:
// it loads, refreshes and prints. Its values are the house record's.
class TTemperaturForm : public ChildForm
{
    Q_OBJECT

public:
    explicit TTemperaturForm(QWidget *parent = nullptr);

    void Laden1Click();
    void Timer1Timer();
    void DruckenDrucken1Click(bool preview);
    // The printout: a title with the date and one line per measuring point.
    PrintJob PrintJobOf(const QDateTime &now) const;
    void ShowPageState() override;
    PageCommands Commands() override;

    bool isLoaded() const { return m_loaded; }
    int tileCount() const { return int(m_tiles.size()); }
    // The picture of column c (0 = outside, then the houses).
    QImage TilePicture(int column) const;
    QWidget *tile(int column) const;

    // Layout arithmetic for a client area of the given width.
    static int TileColumns(int clientWidth);
    static QPoint TilePosition(int k, int clientWidth);
    static QSize ScrollRange(int clientWidth, int houseCount);
    // The thermometer: filled height f of 0..45 pixels, and its colour by
    // the set points of heating and top heating (0 where there is none).
    static int ThermometerFill(double temperature);
    static QColor ThermometerColor(double temperature, double heatingSetPoint, double topSetPoint);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void readValues();
    void drawTiles();
    void layoutTiles();
    void tileClicked(int column);

    QScrollArea *ScrollBox1;
    QWidget *m_content;
    QList<TemperatureTile *> m_tiles;
    QTimer *Timer1;
    QAction *Laden1 = nullptr;
    bool m_loaded = false;
    bool m_shown = false;
    QDateTime m_loadTime;
    QDateTime m_lastRefresh;
};
