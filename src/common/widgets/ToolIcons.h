#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QPushButton;
class QWidget;

// The program's pictures, drawn by the program itself: small, flat, one
// consistent style. The tool bar's command pictures (24 x 24) are named by the
// button's component name ("Laden2", …); the others by what they show: the
// house window's picture buttons ("Stromverbrauch", "Sondertemperaturen",
// "KlingelAus"), the information window's groups ("Pc", "Klimacomputer",
// "Hersteller"), a temperature tile's states ("HeizungAn", "LueftungOffen",
// "SchirmZu", 16 x 16), the dialogs' buttons ("Ok", "Nein", "Abbrechen",
// "Hilfe", "Tuer", "Zuruecksetzen", 16 x 16), the lighting view's lamps
// ("LampeAn", "LampeAus"), the buffer storage's tank ("Pufferspeicher",
// 280 x 424) and its quick buttons ("Sommerbetrieb", "Winterbetrieb",
// "Entladen", "Ausschalten", 16 x 16), and the water windows'
// ("AllesMarkieren", "Spruehen", "Giessen", 16 x 16; the picture button
// "Duenger"), and the program's own picture ("Programm", 48 x 48). An
// unknown name gives a null picture. The view buttons' pictures are named by
// their painters (ViewPictures.h).
QPixmap ToolPicture(const QString &name);
QIcon ToolIcon(const QString &name);

// A painter of a 24 x 24 tool-bar picture, and the picture as an icon (a null
// icon for no painter).
using PicturePainter = void (*)(QPainter &);
QIcon ToolIcon(PicturePainter paint);

// The program's own picture as the icon of its windows and of its desktop
// entry: drawn anew for each size asked for (not scaled from one bitmap),
// offered in the usual icon sizes from 16 to 256 pixels.
QIcon ProgramIcon();

// A dialog button with its component name, caption, picture and hint; its
// accessible name is the caption without the mnemonic mark.
QPushButton *PictureButton(QWidget *parent, const char *name, const QString &caption, const char *picture,
                           const QString &hint);
