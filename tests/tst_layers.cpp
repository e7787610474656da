// The layer order of README.md's layout table holds in src/: a file includes
// headers of its own folder and of the folders above it in the table only,
// always with their path from src/, and every folder with sources is in the
// table.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMultiMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString SourceDir = QStringLiteral(GC7_SOURCE_DIR);

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text. For the README, tableNamesEveryFolder then
    // fails on its non-empty check. For a source file, it simply yields no faults.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The src/ folders of the layout table ("| `src/pages/houses/` | …"), top
// first, without the "src/".
QStringList LayerOrder(const QString &readme)
{
    // The anchor with MultilineOption matches at every line start. Only rows whose first cell is a
    // back-quoted src/ path ending in a slash count, so a row like `tools/` is skipped.
    static const QRegularExpression row(QStringLiteral(R"(^\| `src/([^`]+)/` \|)"),
                                        QRegularExpression::MultilineOption);
    // The section runs from the Layout heading to the next "## " heading, or to the end of the
    // text. Searching from start + 1 keeps the Layout heading itself from ending the section. Rows
    // before or after are ignored: in readsTable, `src/elsewhere/` and `src/after/` drop out,
    // leaving base, base/widgets and top.
    const qsizetype start = readme.indexOf(QStringLiteral("\n## Layout"));
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), start + 1);
    const QString section = start < 0 ? QString() : readme.mid(start, end < 0 ? -1 : end - start);
    QStringList order;
    for (const QRegularExpressionMatch &match : row.globalMatch(section))
        order.append(match.captured(1));
    return order;
}

// What `text`, the file `name` of the folder `folder`, includes against the
// order: a header of a folder below its own or one the table does not name,
// or a header without its path. One line per fault, "name:line: …".
QStringList LayerFaults(const QStringList &order, const QString &folder, const QString &name,
                        const QString &text)
{
    // The pattern wants the quoted form at a line start, with optional blanks around the '#'.
    // Angle-bracket includes and lines behind "//" therefore never match.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    // Rows are numbered top first, so a smaller index is a higher layer. A folder the table lacks
    // gives -1.
    const qsizetype own = order.indexOf(folder);
    QStringList faults;
    // Splitting on '\n' makes i the zero-based line, so i + 1 is the line number in the message.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = include.match(lines[i]);
        if (!match.hasMatch())
            continue;
        const QString header = match.captured(1);
        const QString where = QStringLiteral("%1:%2: ").arg(name).arg(i + 1);
        const qsizetype slash = header.lastIndexOf(u'/');
        if (slash < 0) {
            faults.append(where + QStringLiteral("\"%1\" without its path from src/").arg(header));
            continue;
        }
        // The folder is everything before the last slash: "pages/houses/HouseData.h" gives
        // "pages/houses". That path must itself be a row, because a parent row does not cover it.
        const QString headerFolder = header.left(slash);
        const qsizetype layer = order.indexOf(headerFolder);
        if (layer < 0)
            faults.append(where + QStringLiteral("\"%1\" from %2/, which the layout table does not name")
                                      .arg(header, headerFolder));
        else if (own < 0 || layer > own)
            faults.append(where + QStringLiteral("\"%1\" from %2/, below %3/ in the layout table")
                                      .arg(header, headerFolder, folder));
    }
    return faults;
}

// Every source file under src/ by its folder (relative to src/).
QMultiMap<QString, QString> SourceFiles()
{
    const QDir src(SourceDir + QStringLiteral("/src"));
    QMultiMap<QString, QString> files;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = src.relativeFilePath(it.next());
        // The key is the folder relative to src/, as QFileInfo::path gives it:
        // "link/widgets/CommForm.h" is filed under "link/widgets". A file directly in src/ would
        // be filed under ".".
        files.insert(QFileInfo(path).path(), path);
    }
    return files;
}

} // namespace

class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    void tableNamesEveryFolder()
    {
        const QStringList order = LayerOrder(readText(SourceDir + QStringLiteral("/README.md")));
        QVERIFY(!order.isEmpty());
        // uniqueKeys lists each folder once, although the multimap holds one entry per file.
        const QStringList folders = SourceFiles().uniqueKeys();
        for (const QString &folder : folders)
            QVERIFY2(order.contains(folder), qPrintable(QStringLiteral("src/%1/ is not in the layout table").arg(folder)));
        for (const QString &folder : order)
            QVERIFY2(folders.contains(folder), qPrintable(QStringLiteral("src/%1/ has no sources").arg(folder)));
        // A duplicated row would hide behind indexOf, which returns only the first match, so the
        // set of rows must be as large as the list.
        QCOMPARE(QSet<QString>(order.cbegin(), order.cend()).size(), order.size());
    }

    void includesFollowTable()
    {
        const QStringList order = LayerOrder(readText(SourceDir + QStringLiteral("/README.md")));
        const QMultiMap<QString, QString> files = SourceFiles();
        QStringList faults;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            faults += LayerFaults(order, it.key(), it.value(), readText(SourceDir + QStringLiteral("/src/") + it.value()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The check itself, on a table of its own.
    void readsTable()
    {
        const QString readme = QStringLiteral(
            "| `src/elsewhere/` | before the section |\n"
            "## Layout\n\n| Folder | What |\n|---|---|\n"
            "| `src/base/` | a |\n| `src/base/widgets/` | b |\n| `src/top/` | c |\n| `tools/` | d |\n"
            "\n## Next\n| `src/after/` | after the section |\n");
        // Only rows inside the Layout section and under src/ survive, in table order.
        QCOMPARE(LayerOrder(readme), QStringList({"base", "base/widgets", "top"}));
    }

    void findsFaults_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("fault");
        QTest::newRow("own folder") << "link" << R"(#include "link/BytePort.h")" << false;
        QTest::newRow("folder above") << "link" << R"(#include "common/Options.h")" << false;
        QTest::newRow("widgets above") << "link/widgets" << R"(#include "common/widgets/ModalDialogs.h")" << false;
        QTest::newRow("folder below") << "common/widgets" << R"(#include "link/CommUnit.h")" << true;
        QTest::newRow("sub-folder below") << "link" << R"(#include "link/widgets/CommForm.h")" << true;
        QTest::newRow("sibling above") << "pages/weather" << R"(#include "pages/houses/HouseData.h")" << false;
        QTest::newRow("sibling below") << "pages/houses" << R"(  #  include "pages/weather/WeatherData.h")" << true;
        QTest::newRow("not in the table") << "pages" << R"(#include "shell2/Other.h")" << true;
        QTest::newRow("without path") << "link" << R"(#include "BytePort.h")" << true;
        QTest::newRow("system header") << "common" << R"(#include <QString>)" << false;
        QTest::newRow("commented out") << "common" << R"(// #include "pages/Views.h")" << false;
    }
    void findsFaults()
    {
        QFETCH(QString, folder);
        QFETCH(QString, line);
        QFETCH(bool, fault);
        // This order stands in for a table here, top first. That is why "sibling above" passes:
        // pages/houses precedes pages/weather.
        const QStringList order = {"controller", "common", "common/widgets", "link", "link/widgets",
                                   "pages", "pages/houses", "pages/weather"};
        const QString text = QStringLiteral("// first line\n") + line + u'\n';
        const QStringList faults = LayerFaults(order, folder, QStringLiteral("x.cpp"), text);
        QCOMPARE(faults.size(), fault ? 1 : 0);
        if (fault)
            QVERIFY2(faults[0].startsWith(QStringLiteral("x.cpp:2: ")), qPrintable(faults[0]));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
