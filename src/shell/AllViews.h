#pragma once

// Registers every window the program has with the view registry: each view's
// window class, the alarm dialog and the information window.
void RegisterAllViews();
