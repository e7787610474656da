#pragma once

#include <QString>
#include <QWidget>

// Pictures and printouts the tests keep for a look by eye, in the folder
// GC7_SCREENSHOTS names; without it nothing is kept. (Header only: for the
// widget tests.)

// The folder, empty when pictures are not kept.
inline QString PictureFolder()
{
    return QString::fromLocal8Bit(qgetenv("GC7_SCREENSHOTS"));
}

// A picture of the widget as it is drawn now, under `name` in the folder.
inline void SavePicture(QWidget *widget, const QString &name)
{
    if (const QString folder = PictureFolder(); !folder.isEmpty())
        widget->grab().save(folder + u'/' + name);
}
