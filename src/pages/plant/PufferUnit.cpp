/*
 * Builds the buffer storage window and shows it: the tank picture with its sensor symbols and
 * labels, two day-curve graphs with pointer read-outs, and the settings with four quick buttons.
 * The buffer type is read once at construction. That choice sets the table rows, the order and
 * visibility of the settings fields, and which sensor labels appear. Loading reads the buffer rows
 * and then every house's circuits. LoadFinished and RefreshFinished then copy absent connection
 * sensors before ShowStatus turns the records into texts through BufferTank and BufferEnergy.
 * Labels are created by name into m_labels, and showText later finds them by that name, so every
 * name shown must have been added by a build method.
 */
#include "pages/plant/PufferUnit.h"

#include "common/EditUnit.h"
#include "common/widgets/ScreenReader.h"
#include "common/widgets/StatusLabel.h"
#include "common/widgets/ToolIcons.h"
#include "controller/VarUnit.h"
#include "link/LinkErrors.h"
#include "pages/DayCurveView.h"
#include "pages/Records.h"
#include "pages/plant/PufferData.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <span>
#include <stdexcept>
#include <string_view>

namespace {

// The labels of the twelve sensors on the tank, and their read-outs under
// the graphs: T1..T4, then the layers 1..8.
QString sensorLabel(int sensor)
{
    // Maps sensors 0..11 to their label numbers. The layers 6..8 use Label24..26 because
    // Label10..13 are the arrows and Label27..29 other texts.
    static const int numbers[BufferSensorCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 24, 25, 26};
    return QStringLiteral("Label%1").arg(numbers[sensor]);
}

// What each of them measures, for the screen reader.
QString sensorCaption(int sensor)
{
    static const char16_t *const connections[BufferConnectionCount] = {
        u"Energiequelle Vorlauf", u"Energiequelle Rücklauf", u"Heizungssystem Vorlauf", u"Heizungssystem Rücklauf"};
    // Layers are numbered from 1: sensor 4 is "Schicht 1" and sensor 11 is "Schicht 8".
    return sensor < BufferConnectionCount ? QString::fromUtf16(connections[sensor])
                                          : QStringLiteral("Schicht %1").arg(sensor - BufferConnectionCount + 1);
}

QString sensorReadOut(int sensor)
{
    // The read-outs under the graphs. StaticText12 is skipped here because it is the layer graph's
    // time text.
    static const int numbers[BufferSensorCount] = {8, 9, 10, 11, 13, 14, 15, 16, 17, 20, 21, 22};
    return QStringLiteral("StaticText%1").arg(numbers[sensor]);
}

// Where the connection labels and arrows stand on the tank picture: the
// temperature above the top pipes and over the bottom ones, the arrows next
// to the pipes.
const QRect ConnectionLabel[BufferConnectionCount] = {
    {4, 24, 60, 18}, {4, 370, 60, 18}, {220, 24, 60, 18}, {220, 370, 60, 18}};
const QRect ArrowLabel[BufferConnectionCount] = {
    {8, 54, 50, 16}, {8, 392, 50, 16}, {222, 54, 50, 16}, {222, 392, 50, 16}};
const char *const ArrowName[BufferConnectionCount] = {"Label10", "Label11", "Label12", "Label13"};

void colour(QLabel *label, const QColor &c)
{
    // Sets the label's text colour through its palette.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, c);
    label->setPalette(pal);
}

} // namespace

// ---- The tank ------------------------------------------------------------------

BufferTankView::BufferTankView(QWidget *parent) : QWidget(parent)
{
    // The fixed size matches the 280 x 424 coordinate space used by BufferSymbolPosition and the
    // label rectangles.
    setFixedSize(280, 424);
}

void BufferTankView::paintTank(QPainter &p) const
{
    // Fills the background first so that picture() gets an opaque image too.
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.drawPixmap(0, 0, ToolPicture(QStringLiteral("Pufferspeicher")));
    // A symbol for every sensor the buffer has: a bar up from its point,
    // outlined in white, and a round head.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Absent sensors get no symbol, which matches their hidden labels.
    for (int sensor = 0; sensor < BufferSensorCount; ++sensor) {
        if (!BufferSensorPresent(sensor))
            continue;
        const QPoint at = BufferSymbolPosition(sensor);
        const QColor c = BufferSensorColour(sensor);
        p.setPen(Qt::white);
        p.setBrush(c);
        // The bar is 7 pixels wide and rises 20 pixels above the sensor point, with a white
        // outline.
        p.drawRect(QRect(QPoint(at.x() - 3, at.y() - 20), QPoint(at.x() + 3, at.y())));
        // Antialiasing is switched on only for the round head and back off afterwards, so the next
        // bar is drawn sharp again.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(c);
        p.drawEllipse(at, 4, 4);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
}

QImage BufferTankView::picture() const
{
    // Paints exactly what the screen shows into an image of the widget's size.
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    paintTank(p);
    return image;
}

void BufferTankView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintTank(p);
}

// ---- The window ----------------------------------------------------------------

TPufferForm::TPufferForm(QWidget *parent)
    : SettingsPage(View::Pufferspeicher, parent)
{
    setObjectName(QStringLiteral("PufferForm"));
    setAccessibleName(QStringLiteral("Pufferspeicher"));

    // The rows are chosen once from the buffer type at construction. m_table.rows refers to
    // m_rows, so m_rows must stay unchanged for as long as the table is used.
    m_rows = BufferTableRows(BufferType());
    m_table.rows = m_rows;
    // Every buffer row uses the default Place and BufferRecord(0). The house rows go through
    // readHouses instead.
    m_table.place = [](const VarRow &, int) -> std::optional<Place> { return Place(); };
    m_table.record = [](const VarRow &, int) -> UnitRecord & { return BufferRecord(0); };

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Page"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    // The tank beside the graphs, the settings under both.
    grid->addWidget(buildTank(), 0, 0);
    grid->addWidget(buildGraphs(), 0, 1);
    grid->addWidget(buildSettings(), 1, 0, 1, 2);
    // Column 2 and row 2 are empty stretch cells that push the content to the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    fieldLayout()->addWidget(page);

    // The graphs report the slot under the pointer, which fills the read-outs of their own
    // sensors.
    connect(Image2, &DayCurveView::pointed, this, &TPufferForm::showConnectionsAt);
    connect(Image3, &DayCurveView::pointed, this, &TPufferForm::showLayersAt);

    // A new window: the curves count as not loaded.
    BufferCurves().forget();

    InitPage();
    // One page: no tabs, no heading panel. Neither the hidden tab row nor
    // its scroll buttons may be what the window gives the keyboard to when it
    // becomes active: the keyboard would stay with the window before it.
    TabControl1->hide();
    TabControl1->setFocusPolicy(Qt::NoFocus);
    // The scroll buttons are children of the tab row, so each one needs its own focus policy as
    // well.
    for (QWidget *part : TabControl1->findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);
    Panel1->hide();

    // F5 loads the day curves through Grafik1Click.
    auto *curve = KlimacomputerMenu()->addAction(QStringLiteral("&Grafik laden"));
    curve->setObjectName(QStringLiteral("Grafik1"));
    curve->setShortcut(Qt::Key_F5);
    connect(curve, &QAction::triggered, this, &TPufferForm::Grafik1Click);
}

QLabel *TPufferForm::addLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Registers the label under its object name for showText and label().
    m_labels.insert(name, label);
    return label;
}

StatusLabel *TPufferForm::addValue(QWidget *parent, const QString &name, const QString &caption)
{
    // A StatusLabel carries a caption for the screen reader. showText sets its status rather than
    // its text.
    auto *label = new StatusLabel("", caption, parent);
    label->setObjectName(name);
    m_labels.insert(name, label);
    return label;
}

void TPufferForm::showText(const QString &name, const QString &text)
{
    QLabel *l = label(name);
    if (auto *value = qobject_cast<StatusLabel *>(l))
        value->setStatus(text);
    else
        l->setText(text);
}

QLabel *TPufferForm::label(const QString &name) const
{
    QLabel *l = m_labels.value(name);
    // An unknown name throws std::out_of_range instead of returning null.
    if (!l)
        throw std::out_of_range("buffer window: no label " + name.toStdString());
    return l;
}

QWidget *TPufferForm::buildTank()
{
    QGroupBox *box = Form.addGroup(nullptr, "GroupBox1", QString(), 1);
    box->setAccessibleName(QStringLiteral("Speicher"));
    auto *layout = new QVBoxLayout;
    const auto [grid, row] = Form.takeRow(box);
    grid->addLayout(layout, row, 0, 1, 4);

    Image1 = new BufferTankView(box);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Pufferspeicher"));
    layout->addWidget(Image1);

    QLabel *source = addLabel(Image1, QStringLiteral("Label27"), QStringLiteral("Energiequelle"));
    source->setGeometry(4, 2, 130, 18);
    QLabel *heating = addLabel(Image1, QStringLiteral("Label28"), QStringLiteral("Heizungssystem"));
    heating->setGeometry(146, 2, 130, 18);
    heating->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *heading : {source, heating}) {
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
    }

    // Connection labels and arrows are hidden for absent sensors. Labels on the left side are
    // left-aligned and those on the right are right-aligned.
    for (int i = 0; i < BufferConnectionCount; ++i) {
        const bool present = BufferSensorPresent(i);
        QLabel *t = addValue(Image1, sensorLabel(i), sensorCaption(i));
        t->setGeometry(ConnectionLabel[i]);
        t->setAlignment(i < 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
        colour(t, BufferSensorColour(i));
        t->setVisible(present);
        QLabel *arrow = addLabel(Image1, QLatin1String(ArrowName[i]));
        arrow->setGeometry(ArrowLabel[i]);
        arrow->setAlignment(i < 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
        arrow->setVisible(present);
        HideFromScreenReader(arrow); // the state line says what flows
    }
    for (int sensor = BufferConnectionCount; sensor < BufferSensorCount; ++sensor) {
        QLabel *t = addValue(Image1, sensorLabel(sensor), sensorCaption(sensor));
        // Its top 8 pixels above its symbol, right of it.
        const QPoint at = BufferSymbolPosition(sensor);
        // Places the layer's temperature 8 pixels right of its symbol, vertically centred on its
        // point (16 pixels high from y - 8).
        t->setGeometry(at.x() + 8, at.y() - 8, 80, 16);
        colour(t, BufferSensorColour(sensor));
        t->setVisible(BufferSensorPresent(sensor));
    }
    QLabel *closed = addLabel(Image1, QStringLiteral("Label29"));
    closed->setGeometry(120, 30, 40, 20);
    closed->setAlignment(Qt::AlignCenter);
    QFont f = closed->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    closed->setFont(f);
    HideFromScreenReader(closed); // so does the state line

    // The lines under the tank in order: state, set temperature, mean temperature, available and
    // used energy.
    for (int number : {4, 18, 19, 5, 6})
        layout->addWidget(addLabel(box, QStringLiteral("StaticText%1").arg(number)));
    layout->addStretch();
    return box;
}

QWidget *TPufferForm::buildGraphs()
{
    QGroupBox *box = Form.addGroup(nullptr, "GroupBox2", QString(), 1);
    box->setAccessibleName(QStringLiteral("Grafiken"));
    auto *layout = new QVBoxLayout;
    const auto [grid, row] = Form.takeRow(box);
    grid->addLayout(layout, row, 0, 1, 4);

    auto graph = [this, box, layout](const char *name, const QString &caption, const char *captionName, int height,
                                     int timeText, int firstSensor, int lastSensor) {
        // Adds the caption above the graph.
        layout->addWidget(addLabel(box, QLatin1String(captionName), caption));
        auto *view = new DayCurveView(box);
        view->setObjectName(QLatin1String(name));
        view->setAccessibleName(caption);
        view->setFixedSize(505, height);
        // Both graphs draw from the one shared BufferCurves set.
        view->setCurves(&BufferCurves());
        // Without its curves a graph is hidden but keeps its room: the group
        // stays as it is, with the captions over their places.
        QSizePolicy policy = view->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        view->setSizePolicy(policy);
        layout->addWidget(view);
        // The read-outs keep their places whatever they show.
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        auto *readOut = new QHBoxLayout;
        QLabel *time = addLabel(box, QStringLiteral("StaticText%1").arg(timeText));
        // The minimum widths stop the read-out row from shifting when its texts change or go
        // empty.
        time->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("um 00:00 Uhr  ")));
        readOut->addWidget(time);
        for (int sensor = firstSensor; sensor <= lastSensor; ++sensor) {
            QLabel *value = addValue(box, sensorReadOut(sensor), sensorCaption(sensor));
            value->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("100 °C  ")));
            colour(value, BufferSensorColour(sensor));
            value->setVisible(BufferSensorPresent(sensor));
            readOut->addWidget(value);
        }
        readOut->addStretch();
        layout->addLayout(readOut);
        return view;
    };
    // The connection graph shows sensors 0..3 with its time in StaticText7, and the layer graph
    // shows sensors 4..11 with its time in StaticText12.
    Image2 = graph("Image2", QStringLiteral("Energiequelle + Heizungssystem"), "Label30", 161, 7, 0,
                   BufferConnectionCount - 1);
    Image3 = graph("Image3", QStringLiteral("Pufferspeicher"), "Label31", 217, 12, BufferConnectionCount,
                   BufferSensorCount - 1);
    std::array<bool, 4> connections{};
    std::array<bool, 8> layers{};
    for (int i = 0; i < BufferConnectionCount; ++i)
        connections[size_t(i)] = BufferSensorPresent(i);
    for (int i = 0; i < BufferLayerCount; ++i)
        layers[size_t(i)] = BufferSensorPresent(BufferConnectionCount + i);
    // The curve styles get the presence flags, so absent sensors' curves are styled accordingly.
    Image2->setCurveStyle(DayCurveStyles::BufferConnections(connections));
    Image3->setCurveStyle(DayCurveStyles::BufferLayers(layers));

    auto *statistics = new QHBoxLayout;
    QFont bold = font();
    bold.setBold(true);
    // StaticText1..3 receive the day's minimum, maximum and mean in ShowStatus.
    for (int number = 1; number <= 3; ++number) {
        QLabel *line = addLabel(box, QStringLiteral("StaticText%1").arg(number));
        line->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("  Maximum -999 °C")));
        statistics->addWidget(line);
    }
    statistics->addStretch();
    layout->addLayout(statistics);
    return box;
}

QWidget *TPufferForm::buildSettings()
{
    QGroupBox *box = Form.addGroup(nullptr, "GroupBox3", QStringLiteral("Einstellungen"), 2,
                                   Form.labelWidthFor({u"Heiztemperatur beim Abheizen °C", u"Abheizen wenn Speicher über °C"}));
    // The type's fields first, so that the hidden ones leave no gaps.
    const char type = BufferType();
    // Both lists hold all eight fields. The type's own fields come first, so hiding the rest
    // leaves no gaps between the visible rows.
    const char *const order[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit7", "Edit8", "Edit5", "Edit6"};
    const char *const dissipatingOrder[] = {"Edit1", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit2", "Edit3"};
    for (const char *name : type == 'D' ? std::span<const char *const>(dissipatingOrder) : std::span<const char *const>(order)) {
        for (const PageRow &row : BufferRows()) {
            // Unshown rows such as the mode are never added as fields.
            if (row.field.isShown() && std::string_view(row.field.name) == name)
                Form.addField(box, row);
        }
    }
    m_settings = FieldRules(Form, BufferSettingsRules());
    for (const PageRow &row : BufferRows()) {
        if (!row.field.isShown())
            continue;
        const QString name = QLatin1String(row.field.name);
        // The rules read no unit, so unit 0 is passed. The field, its label and its companion
        // button are all shown or hidden together.
        const bool shown = m_settings.allows(Form.field(name), 0);
        Form.field(name)->setVisible(shown);
        if (QLabel *l = Form.label(name))
            l->setVisible(shown);
        if (QAbstractButton *b = Form.companion(name))
            b->setVisible(shown);
    }

    auto *buttons = new QHBoxLayout;
    int i = 0;
    for (const BufferQuickSetting &setting : BufferQuickSettings()) {
        QPushButton *b = PictureButton(box, setting.button, QString::fromUtf16(setting.caption), setting.picture,
                                       QString::fromUtf16(setting.hint));
        b->setFocusPolicy(Qt::NoFocus);
        // The quick buttons are offered only for charging types 'K' and 'V'.
        b->setVisible(type == 'K' || type == 'V');
        buttons->addWidget(b);
        const int number = ++i;
        // m_quick[0..3] holds BitBtn1..4. The number captured in the lambda is 1..4, which is what
        // BitBtnClick expects.
        m_quick[size_t(number - 1)] = b;
        connect(b, &QPushButton::clicked, this, [this, number] { BitBtnClick(number); });
    }
    buttons->addStretch();
    const auto [grid, row] = Form.takeRow(box);
    grid->addLayout(buttons, row, 0, 1, 8);
    // The whole settings group disappears when Edit1 is not allowed, which happens for any type
    // other than 'K', 'V' or 'D'.
    box->setVisible(m_settings.allows(Form.field(QStringLiteral("Edit1")), 0));
    return box;
}

int TPufferForm::LoadSteps(int)
{
    // The controller software counts nine reads per house, whatever it reads.
    return ControllerConfig.HouseCount * 9 + 36;
}

void TPufferForm::readHouses(RowFilter filter)
{
    // Houses beyond the fourth are not read, in line with BufferTank's heating check.
    for (int h = 1; h <= ControllerConfig.HouseCount && h <= 4; ++h)
        ReadRows(BufferHouseRows(), Place(h), BufferRecord(h), filter);
    const VarRow outside = BufferOutsideRow();
    // The outside temperature is read as a one-row span from the controller-wide place into the
    // buffer record.
    ReadRows(std::span<const VarRow>(&outside, 1), Place(0), BufferRecord(0), filter);
}

void TPufferForm::ReadUnit(int unit)
{
    SettingsPage::ReadUnit(unit);
    // The base class reads the buffer rows first, then the houses with every row.
    readHouses(RowFilter::All);
}

void TPufferForm::LoadFinished(int, bool)
{
    // Runs after the whole load, so the tank and graphs show copied values for absent connection
    // sensors.
    CopyMissingConnectionSensors();
}

void TPufferForm::ReadStatus(int unit)
{
    SettingsPage::ReadStatus(unit);
    // A status refresh reads only the house rows marked as status.
    readHouses(RowFilter::StatusOnly);
}

bool TPufferForm::FieldPresent(const PageRow &row, int) const
{
    // A row whose field the type's rules disallow counts as absent for this page.
    return m_settings.allows(Form.field(QLatin1String(row.field.name)), 0);
}

void TPufferForm::ShowStatus(int unit)
{
    const bool loaded = isLoaded(unit);
    const BufferTankTexts tank = BufferTank(loaded);
    for (int sensor = 0; sensor < BufferSensorCount; ++sensor)
        showText(sensorLabel(sensor), tank.temperatures[size_t(sensor)]);
    showText(QStringLiteral("Label10"), tank.sourceFlow);
    showText(QStringLiteral("Label11"), tank.sourceReturn);
    showText(QStringLiteral("Label12"), tank.heatingFlow);
    showText(QStringLiteral("Label13"), tank.heatingReturn);
    showText(QStringLiteral("Label29"), tank.closed);
    showText(QStringLiteral("StaticText4"), tank.state);
    showText(QStringLiteral("StaticText18"), tank.setTemperature);
    showText(QStringLiteral("StaticText19"), tank.meanTemperature);
    Image1->update();

    const DayCurveSet &curves = BufferCurves();
    for (DayCurveView *view : {Image2, Image3}) {
        // Without loaded curves the graphs are hidden but keep their space, as set in buildGraphs.
        view->setVisible(curves.loaded());
        view->redraw();
    }
    DayCurveTexts::DayTexts day;
    if (curves.loaded()) {
        QList<int> layers;
        // Only present layers take part in the day statistics.
        for (int i = 0; i < BufferLayerCount; ++i) {
            if (BufferSensorPresent(BufferConnectionCount + i))
                layers << DayCurveLayouts::BufferLayer1 + i;
        }
        day = DayCurveTexts::BufferDay(curves.dayStats(layers, 999, -999));
    }
    showText(QStringLiteral("StaticText1"), day.minimum);
    showText(QStringLiteral("StaticText2"), day.maximum);
    showText(QStringLiteral("StaticText3"), day.mean);

    const BufferEnergyTexts energy = BufferEnergy(loaded);
    showText(QStringLiteral("StaticText5"), energy.available);
    showText(QStringLiteral("StaticText6"), energy.used);
    // Any old pointer read-out is cleared whenever the status is shown again.
    clearReadOuts();
}

void TPufferForm::clearReadOuts()
{
    showText(QStringLiteral("StaticText7"), QString());
    showText(QStringLiteral("StaticText12"), QString());
    for (int sensor = 0; sensor < BufferSensorCount; ++sensor)
        showText(sensorReadOut(sensor), QString());
}

void TPufferForm::showConnectionsAt(int slot)
{
    showText(QStringLiteral("StaticText7"), DayCurveTexts::BufferTimeAt(slot));
    showValuesAt(slot, 0, BufferConnectionCount);
}

void TPufferForm::showLayersAt(int slot)
{
    showText(QStringLiteral("StaticText12"), DayCurveTexts::BufferTimeAt(slot));
    showValuesAt(slot, BufferConnectionCount, BufferSensorCount);
}

void TPufferForm::showValuesAt(int slot, int firstSensor, int endSensor)
{
    // Curve i of the set is sensor i's.
    static_assert(DayCurveLayouts::BufferConnection1 == 0 && DayCurveLayouts::BufferLayer1 == BufferConnectionCount);
    for (int sensor = firstSensor; sensor < endSensor; ++sensor) {
        // Absent sensors' read-outs are left as they are. They are hidden and were cleared by
        // clearReadOuts.
        if (BufferSensorPresent(sensor))
            showText(sensorReadOut(sensor), DayCurveTexts::BufferValueAt(BufferCurves().value(sensor, slot)));
    }
}

void TPufferForm::Grafik1Click()
{
    const bool ok = LoadDayCurves(BufferCurves(), DayCurveLayouts::Buffer(), QStringLiteral("Grafik Pufferspeicher laden"));
    // The missing curves are copied even after a failed load, on whatever the set then holds.
    CopyMissingConnectionCurves(BufferCurves());
    if (!ok) {
        // On failure the window is brought to the front before the link error is reported.
        Frame()->BringToFront(this);
        ReportLinkError();
    }
    ShowStatus(currentUnit());
    ShowPageState();
}

bool TPufferForm::CurveLoaded(int) const
{
    return BufferCurves().loaded();
}

ControllerPage::RefreshedCurves TPufferForm::CurvesOf(int)
{
    return {&BufferCurves(), DayCurveLayouts::Buffer(), CatchUpClock::Refresh};
}

void TPufferForm::RefreshFinished(int, bool ok)
{
    // A failed refresh leaves the record as it is, without copying.
    if (ok)
        CopyMissingConnectionSensors();
}

void TPufferForm::CurvesCaughtUp(int)
{
    // A full load copies the missing curves itself.
    CopyMissingConnectionCurves(BufferCurves());
}

void TPufferForm::BitBtnClick(int i)
{
    // i is 1..4, the button's position, which matches the mode numbers in BufferQuickSettings.
    const BufferQuickSetting &setting = BufferQuickSettings()[size_t(i - 1)];
    // A value shows as its field would show it: 0 as the field's word.
    auto text = [this](const char *field, double value) {
        // Example: Sommerbetrieb has setpoint 0, so Edit2 gets the text of its companion button.
        // Its charge-from value of 50 is written with one decimal.
        if (value == 0)
            return Form.companion(QLatin1String(field))->text();
        return FormatReal(value, 1);
    };
    edit(QStringLiteral("Edit1"))->setText(text("Edit1", setting.chargeFrom));
    edit(QStringLiteral("Edit2"))->setText(text("Edit2", setting.setpoint));
    // The mode is no field's: choosing another one is a change of its own.
    double &mode = BufferRecord(0).at(BufferMode);
    // Choosing the current mode again changes nothing and reports no change.
    if (mode != setting.mode) {
        mode = setting.mode;
        EditChange();
    }
}
