// The moisture formulas against reference values.
#include "common/WetterFormeln.h"

#include <QTest>

// Runs each moisture formula against a table of reference rows, then checks exact boundary values
// and how humidity outside 0 to 100 % is handled.
class TestWetterFormeln : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds relative humidity in %, temperature in °C and the expected result of every
    // formula. In the 50 % row the vapour pressure is half the saturation pressure (2331.8 / 2 =
    // 1165.9 Pa), and the deficit is the remainder.
    void formulas_data()
    {
        QTest::addColumn<double>("rh");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("saturation");   // Pa
        QTest::addColumn<double>("saturationHumidity"); // g/m³
        QTest::addColumn<double>("dewPoint");
        QTest::addColumn<double>("vapour");
        QTest::addColumn<double>("absolute");
        QTest::addColumn<double>("deficitPa");
        QTest::addColumn<double>("deficit");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("20 °C, 50 %") << 50.0 << 20.0 << 2331.8 << 17.27 << 9.26 << 1165.9 << 8.64
                                     << 1165.9 << 8.64 << 0.06;
        QTest::newRow("saturated air") << 100.0 << 20.0 << 2331.8 << 17.27 << 20.0 << 2331.8 << 17.27
                                       << 0.0 << 0.0 << 0.06;
        // This row uses a tenfold finer tolerance because its gram values are small. 80 % of 611
        // Pa gives 488.8 Pa, leaving 122.2 Pa as the deficit.
        QTest::newRow("freezing, 80 %") << 80.0 << 0.0 << 611.0 << 4.849 << -3.04 << 488.8 << 3.879
                                        << 122.2 << 0.970 << 0.006;
        // At 0 % the expected dew point is still finite, matching the later check that 0 % gives
        // the same dew point as 1 %.
        QTest::newRow("dry air at 25 °C") << 0.0 << 25.0 << 3159.0 << 23.02 << -34.9 << 0.0 << 0.0
                                          << 3159.0 << 23.02 << 0.06;
    }
    void formulas()
    {
        QFETCH(double, rh);
        QFETCH(double, t);
        QFETCH(double, tolerance);
        // The allowed error is the tolerance times the larger of 1 and a hundredth of the expected
        // value. For 2331.8 Pa with 0.06 that is about 1.40 Pa; for a dew point of 9.26 it stays
        // 0.06.
        auto near = [tolerance](double actual, double expected) {
            // Pascal values are larger: compare them relative to their size.
            return qAbs(actual - expected) <= tolerance * qMax(1.0, qAbs(expected) / 100.0);
        };
        QFETCH(double, saturation);
        // If the check fails, the message shows the computed value.
        QVERIFY2(near(SaturationVapourPressure(t), saturation), qPrintable(QString::number(SaturationVapourPressure(t))));
        QFETCH(double, saturationHumidity);
        QVERIFY2(near(SaturationHumidity(t), saturationHumidity), qPrintable(QString::number(SaturationHumidity(t))));
        QFETCH(double, dewPoint);
        QVERIFY2(near(DewPoint(rh, t), dewPoint), qPrintable(QString::number(DewPoint(rh, t))));
        QFETCH(double, vapour);
        QVERIFY2(near(VapourPressure(rh, t), vapour), qPrintable(QString::number(VapourPressure(rh, t))));
        QFETCH(double, absolute);
        QVERIFY2(near(AbsoluteHumidity(rh, t), absolute), qPrintable(QString::number(AbsoluteHumidity(rh, t))));
        QFETCH(double, deficitPa);
        QVERIFY2(near(SaturationDeficitPa(rh, t), deficitPa), qPrintable(QString::number(SaturationDeficitPa(rh, t))));
        QFETCH(double, deficit);
        QVERIFY2(near(SaturationDeficit(rh, t), deficit), qPrintable(QString::number(SaturationDeficit(rh, t))));
    }

    void exactValues()
    {
        QCOMPARE(SaturationVapourPressure(0), 611.0);
        QCOMPARE(DewPoint(100, 20), 20.0);
        QCOMPARE(DewPoint(100, -5), -5.0);
        QCOMPARE(SaturationDeficitPa(100, 20), 0.0);
    }

    // The dew point treats humidity below 1 % as 1 % and above 100 % as 100 %. Both deficits are
    // left unclamped and turn negative for supersaturated air.
    void onlyTheDewPointLimitsHumidity()
    {
        QCOMPARE(DewPoint(0, 25), DewPoint(1, 25));
        QCOMPARE(DewPoint(150, 25), DewPoint(100, 25));
        QVERIFY(SaturationDeficit(120, 20) < 0);
        QVERIFY(SaturationDeficitPa(120, 20) < 0);
    }
};

QTEST_GUILESS_MAIN(TestWetterFormeln)
#include "tst_wetterformeln.moc"
