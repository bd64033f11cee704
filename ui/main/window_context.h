#pragma once
// What the main window gives each of its helpers (the menu bar, the tools,
// the Checks window, the accessibility layer, the dialogs' placement) when it
// makes them: the window itself as their parent and the frame they place
// themselves by, the document, the form's controls, the commands, the
// prompts, the file dialogs and the language shown. A helper talks to the
// window and to the other helpers through these only.

#include "ui/main/control_index.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TCommands;
class TDocument;
class TFileDialogs;
class TIRouteBox;
struct TTravinForm;
struct TTravinPrompts;

// The language the window shows, and the one signal of its changes.
class TShownLanguage : public QObject {
    Q_OBJECT
public:
    TShownLanguage(QObject* parent, int language)
        : QObject(parent)
        , language_(language)
    {
    }
    int language() const { return language_; }
    // The window shows `language` (0..3) now: everything that follows it follows.
    void change(int language)
    {
        language_ = language;
        emit languageChanged(language);
    }

signals:
    void languageChanged(int language);

private:
    int language_;
};

struct TWindowContext {
    QWidget* window;
    TDocument* document;
    const TTravinForm& form;
    TCommands& commands;
    TTravinPrompts& prompts;
    TFileDialogs* fileDialogs;
    TShownLanguage& language;
    // The IR routing table, when it has been made (nullptr before).
    std::function<TIRouteBox*()> routeTable;

    ControlIndex& controls; // the panel's controls by name

    // A control of the window's panel by name.
    template <typename T>
    T* control(const QString& name) const
    {
        return controls.find<T>(name);
    }
};
