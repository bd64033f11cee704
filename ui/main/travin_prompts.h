#pragma once
// How the main window asks for a file and reports an error. They default to
// Qt's file dialogs and message boxes; a test or the command line's report
// mode puts its own answers in their place.

#include <QString>

#include <functional>

struct TTravinPrompts {
    std::function<QString()> askOpenPath;
    std::function<QString(const QString& preset)> askSavePath;
    std::function<void(const QString& title, const QString& text)> showError;
};
