#pragma once
// Records the user's edits in the main window as the document's undo steps:
// it watches every user input event (mouse press, double-click, key press,
// wheel) that reaches a widget of the window or of its dialogs. Before such
// an event it records the document (closing the step of the previous event)
// and once the event has been handled it records again. So a new command
// needs nothing: whatever its handler writes into the model is one step.
// Typing in one field extends one step until another event seals it. A
// command that runs a modal session of many events that is one action to the
// user (like the value slider) holds `oneStep()` for the length of the
// session.
//
// Ctrl+Z in a text field undoes the typing there with the field's own undo
// only while that typing is the document's open step, so that it goes back
// one step; otherwise, and once the field has nothing left to undo, the keys
// are the window's Undo. Ctrl+Y likewise redoes in the field only the typing
// the field itself undid last. The document's undo order stays the order of
// the edits.

#include <QAction>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;
class TCommands;
class TDocument;

class DocumentKeeper : public QObject {
    Q_OBJECT
public:
    // Watches `window` (and its dialogs, its children) for `document`;
    // `commands` has the window's Undo and Redo.
    DocumentKeeper(QWidget* window, TDocument* document, const TCommands& commands);

    // Records the model now: a change since the last record becomes a step.
    void recordStep();
    // Records, then undoes (redoes) a step; false when there is none.
    bool undo();
    bool redo();

    // Holding one makes everything until it goes one step.
    class Step {
    public:
        explicit Step(DocumentKeeper* keeper);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        DocumentKeeper* keeper_;
    };
    Step oneStep() { return Step(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userEvent(const QObject* target, bool typing);
    bool belongsToWindow(const QObject* object) const;
    bool fieldTakesKey(QObject* watched, const QKeyEvent* key) const;

    QWidget* window_;
    TDocument* doc_;
    // The window's Undo and Redo (gone before the keeper while the window is destroyed).
    QPointer<const QAction> undo_, redo_;
    const void* lastKey_ = nullptr;
    bool recordQueued_ = false;
};
