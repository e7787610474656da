/*
 * Fills the manual-start dialog for irrigation valves and starts the checked ones. On each show,
 * FormShow builds one line per section valve, from 1 to sectionTotal. A line is checkable only
 * when the valve is present with a nonzero program and watering time, and it is coloured by the
 * valve's irrigation status. Each change of the checks recomputes the end estimate from the
 * checked valves' planned runs and the page clock. Start hands the checked list to
 * StartIrrigation.
 */
#include "pages/water/GiessUnit2.h"

#include "common/widgets/StatusLabel.h"
#include "controller/VarUnit.h"
#include "pages/PageClock.h"
#include "pages/water/GiessData.h"
#include "pages/water/GiessOps.h"
#include "pages/water/WaterRecords.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <vector>

TGiessForm2::TGiessForm2(QWidget *parent)
    : ValveStartDialog(parent, "GiessForm2", QStringLiteral("Bewässerung Handstart"), QStringLiteral("Gießen"),
                       "Giessen", QStringLiteral("Markierte Ventile jetzt gießen"))
{
    StaticText1 = new StatusLabel("StaticText1", QStringLiteral("Voraussichtliches Ende"), this);
    StaticText1->setMinimumHeight(StaticText1->fontMetrics().height() + 4);
    extraRows()->addWidget(StaticText1);
    // The lines are drawn on the window's background.
    QPalette pal = CheckListBox1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    CheckListBox1->setPalette(pal);
}

void TGiessForm2::FormShow()
{
    QList<Line> lines;
    for (int v = 1; v <= ControllerConfig.sectionTotal(); ++v) {
        const PlannedRun run = PlannedRunOf(v);
        // A program of 0 or zero watering minutes makes the line uncheckable, even when the valve
        // is present.
        const bool canRun = IrrigationValvePresent(v) && run.program != 0 && run.wateringMinutes != 0;
        lines.append({ControllerConfig.SectionNames[size_t(v)], canRun, IrrigationStatusColor(IrrigationStatusOf(v))});
    }
    setLines(lines);
    // The estimate is cleared on every show; only ChecksChanged fills it again.
    StaticText1->setStatus(QString());
}

void TGiessForm2::ChecksChanged()
{
    std::vector<PlannedRun> runs;
    for (int v : checkedValves())
        runs.push_back(PlannedRunOf(v));
    // The estimate is built from the checked valves alone, so with no valve checked it gets an
    // empty run list.
    StaticText1->setStatus(EstimateText(EstimatedMinutes(runs), PageNow()));
}

void TGiessForm2::Start(const QList<int> &valves)
{
    StartIrrigation(valves);
}
