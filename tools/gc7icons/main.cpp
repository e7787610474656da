// gc7icons: writes the program's picture as the files of a hicolor icon
// theme, THEME/<n>x<n>/apps/NAME.png for every size of the program's icon.
// The build runs it offscreen, so the installed icon is the one the program's
// windows show, from the same drawing.
#include "common/widgets/ToolIcons.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: gc7icons THEME-FOLDER NAME\n", stderr);
        return 2;
    }
    const QIcon icon = ProgramIcon();
    for (const QSize &size : icon.availableSizes()) {
        const QString folder = QStringLiteral("%1/%2x%3/apps").arg(arguments[1]).arg(size.width()).arg(size.height());
        const QString file = folder + u'/' + arguments[2] + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !icon.pixmap(size, 1.0).save(file)) {
            std::fprintf(stderr, "gc7icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
