#include "shell/BackupCommands.h"

#include "common/MessageService.h"
#include "common/widgets/ModalDialogs.h"
#include "common/widgets/WindowSetup.h"
#include "pages/backup/BackupFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString FileFilter = QStringLiteral("Sicherungen (*.json);;Alle Dateien (*)");
const QString AllWindows = QStringLiteral("Alle Fenster");

} // namespace

bool SaveSettingsCommand(QWidget *parent)
{
    const std::optional<SettingsBackup> backup = BackupSettings(SettingsTables());
    if (!backup)
        return false; // the link's error box has said why
    const QString start = QStringLiteral("Einstellungen %1.json").arg(backup->date.toString(QStringLiteral("yyyy-MM-dd")));
    const QString path = Dialogs().chooseSaveFile(parent, QStringLiteral("Einstellungen sichern"), start, FileFilter);
    if (path.isEmpty())
        return false;
    const QString error = SaveSettingsBackup(*backup, path);
    if (!error.isEmpty()) {
        ShowMessage(MessageKind::Error, error);
        return false;
    }
    return true;
}

TVergleichForm *CompareSettingsCommand(QWidget *parent)
{
    const QString path = Dialogs().chooseOpenFile(parent, QStringLiteral("Einstellungen vergleichen"), QString(),
                                                  FileFilter);
    if (path.isEmpty())
        return nullptr;
    const std::vector<SettingsTable> tables = SettingsTables();
    const BackupLoad load = LoadSettingsBackup(path, tables);
    if (!load.backup) {
        ShowMessage(MessageKind::Error, load.error);
        return nullptr;
    }
    const std::optional<SettingsBackup> now = BackupSettings(tables);
    if (!now)
        return nullptr;
    auto *form = new TVergleichForm(CompareSettings(*load.backup, *now),
                                    QStringLiteral("Sicherung vom\n%1").arg(load.backup->date.toString(
                                            QStringLiteral("dd.MM.yyyy HH:mm"))),
                                    QStringLiteral("Klimacomputer\njetzt"), parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

TVergleichForm::TVergleichForm(const SettingsComparison &comparison, const QString &leftTitle,
                               const QString &rightTitle, QWidget *parent)
    : QDialog(parent)
    , m_comparison(comparison)
{
    SetUpWindow(this, "VergleichForm", QStringLiteral("Einstellungen vergleichen"));
    auto *layout = new QVBoxLayout(this);

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    layout->addWidget(StaticText1);

    auto *filterRow = new QHBoxLayout;
    auto *filterLabel = new QLabel(QStringLiteral("&Fenster"), this);
    filterLabel->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Fenster"));
    filterLabel->setBuddy(ComboBox1);
    ComboBox1->addItem(AllWindows);
    std::vector<QString> windows;
    for (const SettingsDifference &d : m_comparison.differences) {
        if (std::find(windows.begin(), windows.end(), d.window) == windows.end())
            windows.push_back(d.window);
    }
    for (const QString &w : windows)
        ComboBox1->addItem(w);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(ComboBox1, 1);
    layout->addLayout(filterRow);

    Grid1 = new QTableWidget(0, 5, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("Unterschiede"));
    Grid1->setHorizontalHeaderLabels({QStringLiteral("Fenster"), QStringLiteral("Einheit"),
                                      QStringLiteral("Einstellung"), leftTitle, rightTitle});
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setObjectName(QStringLiteral("Header2"));
    Grid1->verticalHeader()->setAccessibleName(QStringLiteral("Zeilen"));
    Grid1->horizontalHeader()->setObjectName(QStringLiteral("Header1"));
    Grid1->horizontalHeader()->setAccessibleName(QStringLiteral("Spalten"));
    // The table's corner button (select all), hidden with the row headers.
    for (QAbstractButton *corner : Grid1->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        corner->setObjectName(QStringLiteral("Button2"));
        corner->setAccessibleName(QStringLiteral("Alle auswählen"));
    }
    layout->addWidget(Grid1, 1);

    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("Button1"));
    close->setAccessibleName(QStringLiteral("Schließen"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TVergleichForm::applyFilter);
    applyFilter();
    // Every column in view where the screen allows.
    int width = 2 * Grid1->frameWidth() + layout->contentsMargins().left() + layout->contentsMargins().right();
    for (int column = 0; column < Grid1->columnCount(); ++column)
        width += Grid1->columnWidth(column);
    QSize wanted(std::max(800, width + 24), 500);
    if (const QScreen *screen = this->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(wanted);
    Grid1->horizontalHeader()->setStretchLastSection(true);
}

int TVergleichForm::shownRows() const
{
    return Grid1->rowCount();
}

void TVergleichForm::applyFilter()
{
    const QString window = ComboBox1->currentIndex() > 0 ? ComboBox1->currentText() : QString();
    Grid1->setRowCount(0);
    for (const SettingsDifference &d : m_comparison.differences) {
        if (!window.isEmpty() && d.window != window)
            continue;
        const int row = Grid1->rowCount();
        Grid1->insertRow(row);
        const QString cells[] = {d.window, d.unit, d.caption, d.leftText, d.rightText};
        for (int column = 0; column < 5; ++column)
            Grid1->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    Grid1->resizeColumnsToContents();
    QString text = m_comparison.differences.empty()
                           ? QStringLiteral("Keine Unterschiede.")
                           : m_comparison.differences.size() == 1
                           ? QStringLiteral("1 Unterschied.")
                           : QStringLiteral("%1 Unterschiede.").arg(m_comparison.differences.size());
    if (!m_comparison.message.isEmpty())
        text = m_comparison.message + u'\n' + text;
    StaticText1->setText(text);
}
