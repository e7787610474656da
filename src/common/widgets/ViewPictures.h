#pragma once

class QPainter;

// The 24 x 24 pictures of the main window's view buttons, one per view, on a
// 24-unit square. A view's entry in the main window's table of views names
// its picture (src/shell/AllViews.cpp); ToolIcon() makes it an icon.
namespace viewpictures {

void Temperaturen(QPainter &p);
void Verlauf(QPainter &p);
void Wetterstation(QPainter &p);
void Haeuser(QPainter &p);
void Sturmablueftung(QPainter &p);
void Zeitprogramme(QPainter &p);
void Spruehnebel(QPainter &p);
void Bewaesserung(QPainter &p);
void Ringleitungen(QPainter &p);
void Heizkessel(QPainter &p);
void Pufferspeicher(QPainter &p);
void Flaechen(QPainter &p);
void Alarm(QPainter &p);

} // namespace viewpictures
