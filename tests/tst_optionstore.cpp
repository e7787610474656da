// The options kept between runs: what is written comes back, a store that
// lacks a value or holds nonsense falls back to the default or the limit, and
// nothing is read or written before a store is chosen. Every store here is a
// file in a temporary folder: no test touches the user's settings.
#include "common/OptionStore.h"
#include "common/Options.h"
#include "support/OptionSamples.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The shared sample with a device path and an introduction of two lines,
// which the store must keep as they are.
OptionValues unusualValues()
{
    OptionValues v = UnusualOptionValues();
    v.portName = QStringLiteral("/dev/ttyUSB0");
    v.controllerAddress = 12;
    v.smsIntro = QStringLiteral("Alarm in der Gärtnerei\nbitte kommen");
    v.smsTargets[2].clear();
    return v;
}

} // namespace

class TestOptionStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

private slots:
    void initTestCase()
    {
        // A forgotten redirection still could not reach the user's files.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        ResetOptions();
        m_file = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
        QFile::remove(m_file);
        CloseOptionStore();
    }
    void cleanup() { CloseOptionStore(); }

    void nothingWithoutAStore()
    {
        QVERIFY(!OptionStoreActive());
        StoreOptions(unusualValues());
        QCOMPARE(LoadStoredOptions(OptionValues::defaults()), OptionValues::defaults());
        QVERIFY(!QFile::exists(m_file));
    }

    void whatIsStoredComesBack()
    {
        UseOptionStoreFile(m_file);
        QVERIFY(OptionStoreActive());
        QCOMPARE(LoadStoredOptions(OptionValues::defaults()), OptionValues::defaults()); // empty store
        StoreOptions(unusualValues());
        QVERIFY(QFile::exists(m_file));
        QCOMPARE(LoadStoredOptions(OptionValues::defaults()), unusualValues());
    }

    void systemColourFollowsTheSystem()
    {
        UseOptionStoreFile(m_file);
        StoreOptions(OptionValues::defaults());
        QCOMPARE(QSettings(m_file, QSettings::IniFormat).value("Eingabefelder/FarbeNormal").toString(),
                 QStringLiteral("System"));
        QCOMPARE(LoadStoredOptions(unusualValues()).normalColor, SystemWindowColor());
    }

    void nonsenseFallsBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("refused"); // what the user reads about it; empty: nothing
        const QString id = QStringLiteral("Gespeicherte Optionen: Klimacomputer-ID „%1“ ist ungültig (erlaubt: 1 … 255). "
                                          "Sie wird nicht verwendet.");
        const QString rate = QStringLiteral("Gespeicherte Optionen: Baudrate „%1“ ist ungültig "
                                            "(erlaubt: 1200, 2400, 4800, 5200, 9600, 10400). Sie wird nicht verwendet.");
        // A controller number or baud rate that does not fit is not replaced
        // by a neighbour (another controller on the line): the default stays,
        // and it is said.
        for (const char *number : {"300", "256", "0", "-1", "eins", "1,5", ""})
            QTest::addRow("controller number '%s'", number)
                << "Schnittstelle/KlimacomputerId" << number << "controllerAddress" << "1" << id.arg(number);
        QTest::newRow("controller number 255") << "Schnittstelle/KlimacomputerId" << "255" << "controllerAddress" << "255" << "";
        for (const char *baud : {"300", "3000", "99999", "0", "schnell"})
            QTest::addRow("baud rate '%s'", baud) << "Schnittstelle/Baudrate" << baud << "baudRate" << "2400" << rate.arg(baud);
        QTest::newRow("baud rate 10400") << "Schnittstelle/Baudrate" << "10400" << "baudRate" << "10400" << "";
        QTest::newRow("negative days") << "Aufzeichnung/Tage" << "-4" << "keepDays" << "0" << "";
        QTest::newRow("refresh 0") << "Uebertragung/AktualisierenMinuten" << "0" << "refreshMinutes" << "1" << "";
        QTest::newRow("heading marking 7") << "Darstellung/AbteilungsKennzeichnung" << "7" << "sectionMarking" << "2" << "";
        QTest::newRow("empty port") << "Schnittstelle/Name" << "" << "portName" << "COM1" << "";
        QTest::newRow("demo switch in words") << "Schnittstelle/DemoBetrieb" << "vielleicht" << "demoOperation" << "true" << "";
        QTest::newRow("colour nonsense") << "Eingabefelder/FarbeFehler" << "#xyz" << "errorColor" << "#ff8080" << "";
    }
    void nonsenseFallsBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QFETCH(QString, refused);
        {
            QSettings file(m_file, QSettings::IniFormat);
            file.setValue(key, stored);
        }
        UseOptionStoreFile(m_file);
        QStringList said;
        const OptionValues v = LoadStoredOptions(OptionValues::defaults(), &said);
        const QMap<QString, QString> read = {
            {"controllerAddress", QString::number(v.controllerAddress)},
            {"baudRate", QString::number(v.baudRate)},
            {"keepDays", QString::number(v.keepDays)},
            {"refreshMinutes", QString::number(v.refreshMinutes)},
            {"sectionMarking", QString::number(v.sectionMarking)},
            {"portName", v.portName},
            {"demoOperation", v.demoOperation ? "true" : "false"},
            {"errorColor", v.errorColor.name()},
        };
        QCOMPARE(read.value(field), expected);
        QCOMPARE(said, refused.isEmpty() ? QStringList() : QStringList{refused});
    }

    // The program's start: defaults, then the store.
    void startTakesTheStoredOptions()
    {
        UseOptionStoreFile(m_file);
        StoreOptions(unusualValues());
        ResetOptions();
        LoadStoredOptions(OptionValues::fromGlobals()).applyToGlobals();
        QCOMPARE(PortName, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(ControllerAddress, 12);
        QCOMPARE(DemoOperation, false);
        // "Standard" in the dialog still means the built-in defaults.
        QCOMPARE(OptionValues::defaults().refreshMinutes, 2);
        QCOMPARE(OptionValues::defaults().demoOperation, true);
    }
};

QTEST_MAIN(TestOptionStore)
#include "tst_optionstore.moc"
