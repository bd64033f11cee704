// Writes the application icon into an icon theme folder, at the pixel sizes of
// artwork::iconSizes: make_icons THEME_DIR NAME
// gives THEME_DIR/<n>x<n>/apps/NAME.png. Draws into images only, so it needs
// neither a display nor an application object.

#include "ui/artwork/artwork.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons THEME_DIR NAME\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int side : artwork::iconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(side);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, name);
        if (!QDir().mkpath(folder) || !artwork::logoImage(QSize(side, side)).save(file, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
