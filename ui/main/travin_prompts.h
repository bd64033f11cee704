#pragma once
// How the main window asks the user and reports: the file to open or to save
// to, whether to save changes before they are lost, whether to overwrite a
// file that changed on disk, and errors and warnings. The window puts Qt's
// file dialogs and message boxes, in its language, in their place
// (useStandardDialogs); a test or the command line's report mode puts its own
// answers there.

#include <QString>

#include <chrono>
#include <functional>

class QWidget;
class TFileDialogs;

struct TTravinPrompts {
    std::function<QString()> askOpenPath;
    std::function<QString(const QString& preset)> askSavePath;

    // "Save changes to NAME?": Save, Discard or Cancel.
    enum class Answer { Save, Discard, Cancel };
    std::function<Answer(const QString& question)> askSaveChanges;

    // The document's file was changed on disk since it was loaded or saved:
    // overwrite it, save under another name, or cancel.
    enum class Overwrite { Overwrite, SaveAs, Cancel };
    std::function<Overwrite(const QString& question)> askOverwriteChanged;

    // Another program holds the file's lock while it is saved: how long Save
    // tries again without freezing the window, then "Another program is
    // saving this file right now…" with Retry or Cancel.
    std::chrono::milliseconds busyPatience{5000};
    enum class Busy { Retry, Cancel };
    std::function<Busy(const QString& text)> askRetryBusy;

    std::function<void(const QString& title, const QString& text)> showError;
    // Something went through but not quite as it should (a saved file that
    // may not be on the disk yet).
    std::function<void(const QString& title, const QString& text)> showWarning;

    // Every prompt as a dialog over `window`, its buttons in `language()`;
    // the files are chosen in `dialogs`.
    void useStandardDialogs(QWidget* window, std::function<int()> language, TFileDialogs* dialogs);
};
