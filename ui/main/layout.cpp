// Placing the main window's controls, and the fonts they are drawn in.

#include "ui/main/layout.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

#ifndef TRAVIN_FONT_DIRS
#define TRAVIN_FONT_DIRS ""
#endif

namespace {

// A face really named Tahoma: QFontDatabase::hasFamily() runs fontconfig's
// substitution rules first, which costs time and can answer for a stand-in.
bool hasTahoma() { return QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive); }

} // namespace

namespace layout {

void registerFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (hasTahoma())
        return;
    // Directories separated by ';', chosen when the program is built.
    const QStringList dirs = QString::fromUtf8(TRAVIN_FONT_DIRS).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& dir : dirs)
        for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
            const QString path = QDir(dir).filePath(QString::fromLatin1(file));
            if (QFileInfo::exists(path))
                QFontDatabase::addApplicationFont(path);
        }
}

bool tahomaAvailable()
{
    registerFonts();
    return hasTahoma();
}

} // namespace layout
