#pragma once

class QDateTime;
class TransferUi;

// What every window test stands on: the demo controller and a link that
// transfers without delay.

// German number formats, the link installed with no time per step, and the
// transfer UI (none: the link runs without a screen).
void PrepareQuickLink(TransferUi *ui = nullptr);

// Options at their defaults, the demo picture loaded in demo mode and the
// configuration read from it.
void StartDemoController();

// Drops any backend the test put in front of the primitives and gives the
// image back.
void StopDemoController();

// Where the controller's clock is read: eight bytes from its second.
int ControllerClockAddress();

// Sets the demo controller's clock bytes (the demo clock stands still; a test
// moves it to let time pass for the refresh and the day curves).
void SetDemoClock(const QDateTime &time);
