#pragma once

#include "pages/water/ValveStartDialog.h"

// "Sprühnebel Handstart": starts chosen misting valves at once. A valve may
// be checked only when its spray duration (as the misting window last read
// or wrote it) is not 0; "Sprühen" writes the start word to each checked
// valve.
class TSpruehForm2 : public ValveStartDialog
{
    Q_OBJECT

public:
    explicit TSpruehForm2(QWidget *parent = nullptr);

    void FormShow() override;

protected:
    void Start(const QList<int> &valves) override;
};
