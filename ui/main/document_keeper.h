#pragma once
// Keeps the user's work in the main window: the modified mark in the caption,
// the question before changes would be lost (close, Quit, Load, New, a dropped
// file, the desktop session ending), Save and Save As, undo and redo, New, the
// window's keyboard shortcuts, dropping a file on the window, and the file
// dialogs. The document itself (model, baseline, file, history) is TDocument;
// this class decides when a step begins and ends and shows what undo restores.
//
// How a change becomes an undoable step: the keeper watches every user input
// event (mouse press, double-click, key press, wheel) that reaches a widget of
// the main window or of its dialogs. Before such an event it records the model
// (closing the step of the previous event) and once the event has been handled
// it records again. So a new command needs nothing: whatever its handler writes
// into the model is one step. A command that runs a modal session of many
// events that is one action to the user (like the value slider) holds
// `oneStep()` for the length of the session.
//
// Ctrl+Z in a text field first undoes the typing there (the field's own undo,
// which the history follows), then, once the field has nothing left to undo,
// the document's last step; Ctrl+Y likewise.

#include "core/document_state.h"
#include "text/document_texts.h"
#include "ui/main/config_document.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QKeyEvent;
class QFileDialog;
class QSessionManager;
class TTravinBox;

class DocumentKeeper : public QObject {
    Q_OBJECT
public:
    explicit DocumentKeeper(TTravinBox* window);

    enum class Answer { Save, Discard, Cancel };
    // Asks "Save changes to NAME?"; defaults to a message box with Save,
    // Discard and Cancel in the window's language. Tests replace it.
    std::function<Answer(const QString& question)> askSaveChanges;

    enum class Overwrite { Overwrite, SaveAs, Cancel };
    // Asks whether to overwrite the document's file that was changed on disk
    // since it was loaded or saved; defaults to a message box with Overwrite,
    // Save As and Cancel in the window's language. Tests replace it.
    std::function<Overwrite(const QString& question)> askOverwriteChanged;

    // Called by the window.
    void started();                     // start-up values shown: fresh document, no file
    void loaded(const std::string& path);   // a file was loaded and shown
    void saved(const std::string& path);  // the model was written to `path`

    bool isModified() const;
    const core::DocumentState& state() const { return doc_->history(); }

    // When there are changes, asks whether to save them. True when the caller
    // may go on (nothing to lose, saved, or discarded); false when the user
    // cancelled or the save failed.
    bool maybeSave();

    // Save: to the document's file without asking when it has one, otherwise
    // through the save dialog. Save As (`askPath`): always through the dialog.
    bool save(bool askPath);
    void newDocument();
    bool undo();
    bool redo();

    // Records the model now: a change since the last record becomes a step.
    void recordStep();
    // Sets the caption's modified mark from the model.
    void refreshMark();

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

    // The file dialogs, made when they are first needed and kept. The open
    // dialog also serves comparing with a file, under its own title.
    QFileDialog* openDialog(text::DocumentTextId title = text::docOpenTitle);
    QFileDialog* saveDialog();

    QAction* actionOpen = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionSaveAs = nullptr;
    QAction* actionPrint = nullptr;
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionNew = nullptr;
    QAction* actionQuit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void updateCaption();
    void userEvent(const QObject* target, bool typing);
    bool belongsToWindow(const QObject* object) const;
    void showRestored(int source);
    void showHistory(bool canUndo, bool canRedo);
    bool fieldTakesKey(QObject* watched, const QKeyEvent* key) const;
    QString documentName() const;
    void commitData(QSessionManager& manager);

    TTravinBox* window_;
    TDocument* doc_;
    const void* lastKey_ = nullptr;
    bool recordQueued_ = false;
    std::optional<core::ConfigImage> closeAgreed_;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
};
