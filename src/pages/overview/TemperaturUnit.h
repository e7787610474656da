#pragma once

#include "pages/ControllerPage.h"
#include "pages/weather/TemperaturUnit2.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointer>

class QScrollArea;
class TemperatureTile;
struct PrintJob;

// "Temperaturen": one tile per measuring point, the outside station and
// every house, with the temperature as a number and a thermometer and, for
// houses, whether heating, ventilation and screens are working. Read only:
// it loads, refreshes and prints. Its values are the house record's (the
// outside column's are the weather station's). A click on a tile, or Enter
// or Space on a focused tile, opens the detail information of its column
// (TTemperaturForm2), which the refresh keeps current.
class TTemperaturForm : public ControllerPage
{
    Q_OBJECT

public:
    explicit TTemperaturForm(QWidget *parent = nullptr);

    // The printout: a title with the date and one line per measuring point.
    PrintJob PrintJobOf(const QDateTime &now) const;

    using ControllerPage::isLoaded;
    bool isLoaded() const { return isLoaded(0); }
    int tileCount() const { return int(m_tiles.size()); }
    // The picture of column c (0 = outside, then the houses).
    QImage TilePicture(int column) const;
    QWidget *tile(int column) const;
    // What a tile says about its column's temperature: "32,6 °C",
    // "Fühler defekt", or nothing (not loaded, no sensor).
    QString TileValue(int column) const;
    // The detail information window, while it exists.
    TTemperaturForm2 *detailWindow() const { return m_detail; }
    // A click on a tile: the detail information of column c.
    void tileClicked(int column);

    // Layout arithmetic for a client area of the given width.
    static int TileColumns(int clientWidth);
    static QPoint TilePosition(int k, int clientWidth);
    static QSize ScrollRange(int clientWidth, int houseCount);
    // The thermometer: filled height f of 0..45 pixels, and its colour by
    // the set points of heating and top heating (0 where there is none).
    static int ThermometerFill(double temperature);
    static QColor ThermometerColor(double temperature, double heatingSetPoint, double topSetPoint);

protected:
    QString FormName() const override { return QStringLiteral("Temperaturen"); }
    QString LoadText(int) const override { return QStringLiteral("Daten Temperaturen laden"); }
    QString LoadProgressText(int) const override { return QStringLiteral("Daten laden..."); }
    int LoadSteps(int unit) override;
    void ReadUnit(int) override { readValues(); }
    void ShowUnit(int) override { drawTiles(); }
    bool HasStatus() const override { return true; }
    void ReadStatus(int) override { readValues(); }
    void ShowStatus(int) override;
    void FillPrintJob(PrintJob &job, int unit) override;
    QString PreviewCaption() const override { return QStringLiteral("Druck&Vorschau"); }

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void readValues();
    void drawTiles();
    void layoutTiles();

    QScrollArea *ScrollBox1;
    QWidget *m_content;
    QList<TemperatureTile *> m_tiles;
    QPointer<TTemperaturForm2> m_detail;
};
