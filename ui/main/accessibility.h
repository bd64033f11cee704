#pragma once
// Keyboard and screen reader access to the main window: every control that
// acts takes the focus in reading order and shows a focus mark; Space and
// Enter work pictures, buttons and the read-only level and delay fields as a
// click does; F2 and Enter rename in the source and memory lists; every
// control gets an accessible name, a description and a tooltip in the shown
// language.
//
// The mouse works as before: controls that took no focus on a click still
// take none.

#include "ui/dialogs/dialog_access.h"
#include "ui/main/window_context.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QKeySequence;
class QLineEdit;
struct TTravinForm;

class TAccessibility : public QObject {
    Q_OBJECT
public:
    // What the keyboard does where the mouse clicks: the window's own
    // commands on a level field, on an outlet's delay field (o = 1..4), and
    // renaming the selected source and memory.
    struct Commands {
        std::function<void(QLineEdit* field)> level;
        std::function<void(int o)> delay;
        std::function<void()> renameSource;
        std::function<void()> renameMemory;
    };

    // Prepares the window's controls; cheap, run once while the window is
    // created. The names follow the context's language.
    TAccessibility(const TWindowContext& context, Commands commands);

    // Names, descriptions and tooltips in `language` (0..3); for a window not
    // shown yet, when it is shown.
    void applyLanguage(int language);

    TFocusMark* focusMark() const { return mark_; }

    // The keys of `command` that a usual keyboard has, as the platform names
    // them in the language Qt speaks ("Strg+O" in German), separated by commas.
    static QString keysOf(const QAction* command);
    // Whether a usual keyboard has the keys of `key` (not F14, nor Copy).
    static bool onKeyboard(const QKeySequence& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMarkOn(QWidget* focused);
    void applyTexts();

    QWidget* window_;
    const TTravinForm& form_; // the window's controls
    const Commands commands_;
    TFocusMark* mark_;
    // What Space and Enter do on a control (pictures, fields, buttons), and
    // what F2 and Enter do on a list.
    std::map<QObject*, std::function<void()>> press_;
    std::map<QObject*, std::function<void()>> rename_;
    std::map<const QWidget*, QPointer<const QAction>> commandKeys_;
    access::KeyboardUse keyboard_;
    // The controls with names, in reading order, and the language they get.
    std::vector<std::pair<std::string, QWidget*>> described_;
    int language_ = 1;
    bool pending_ = false;
};
