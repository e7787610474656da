#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPushButton;
class QWidget;

// The small pictures of the house dialogs' buttons, drawn rather than
// loaded, and the lamp pictures of the lighting view.

enum class ButtonPicture {
    Ok,     // green tick: carry out
    No,     // red no-entry sign: stop
    Cancel, // red cross: close without doing anything
    Help,   // blue question mark
    Close,  // an open door
    Reset,  // an arrow turning back
};

QIcon ButtonIcon(ButtonPicture picture);

// A dialog button with its component name, caption, picture and hint; its
// accessible name is the caption without the mnemonic mark.
QPushButton *MakeBitBtn(QWidget *parent, const char *name, const QString &caption, ButtonPicture picture,
                        const QString &hint);

// 16 x 16 pictures of a lamp that is lit and of one that is dark.
QPixmap LampPicture(bool lit);
