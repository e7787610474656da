#pragma once

#include "common/widgets/StatusLabel.h"
#include "pages/water/ValveStartDialog.h"

class QLabel;

// "Bewässerung Handstart": starts chosen irrigation valves at once. A valve
// may be checked only when it has a program and a watering time; each line
// shows in the valve's status colour, and the line under the list estimates
// when the checked valves will be done. "Gießen" gives every checked valve
// its runs.
class TGiessForm2 : public ValveStartDialog
{
    Q_OBJECT

public:
    explicit TGiessForm2(QWidget *parent = nullptr);

    StatusLabel *StaticText1; // the end estimate

    void FormShow() override;

protected:
    void ChecksChanged() override;
    void Start(const QList<int> &valves) override;
};
