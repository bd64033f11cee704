#pragma once
// The configuration being edited, as one object: the model, its undo history,
// the state it was last loaded or saved in, the file it belongs to and the
// name proposed for saving it. The window, the dialogs and the tools read and
// write the configuration through it, and it says when its state changes.
//
// How an edit becomes an undo step: a handler writes into model() at once;
// whoever drives the events (DocumentKeeper) calls record() after each user
// event, and a model that differs from the last step becomes a new step.
// undo() and redo() put a recorded state back exactly: while the window shows
// it (restored()), isRestoring() is true, and whatever showing it wrote into
// the model is taken back afterwards, so that restoring never records.

#include "core/document_state.h"
#include "core/file_stamp.h"

#include <QObject>
#include <QString>

#include <string>

class TDocument : public QObject {
    Q_OBJECT
public:
    enum class Restore { Undo, Redo };
    Q_ENUM(Restore)

    explicit TDocument(QObject* parent = nullptr);

    core::ConfigModel& model() { return model_; }
    const core::ConfigModel& model() const { return model_; }
    const core::DocumentState& history() const { return state_; }

    // The model as it now stands is a fresh document: the unmodified state and
    // the only entry of a new history. `file` is the file it was loaded from,
    // empty for the start-up values and New.
    void start(const std::string& file = {});
    // The model was written to `file`: it is the unmodified state now, and
    // `file` the document's file. The history stays.
    void saved(const std::string& file);

    // The file the document belongs to, empty when none.
    const std::string& file() const { return state_.file(); }
    bool hasFile() const { return state_.hasFile(); }
    // The path the save dialog proposes (the model's currentFileName).
    const std::string& proposedName() const { return model_.currentFileName; }
    // The image differs from the one last loaded or saved.
    bool isModified() const { return state_.isModified(model_); }
    // The document's file on disk is no longer the one last loaded or saved
    // (rewritten by another program, or its name now leads to another file).
    bool changedOnDisk() const;

    // Records the model: a change since the last record becomes a step (see
    // core::DocumentState::record). Nothing is recorded while restoring.
    bool record(const void* mergeKey = nullptr);
    void seal() { state_.seal(); }
    void beginGroup() { state_.beginGroup(); }
    void endGroup();
    bool inGroup() const { return state_.inGroup(); }

    bool canUndo() const { return state_.canUndo(); }
    bool canRedo() const { return state_.canRedo(); }
    // Records first, then puts back the previous (next) state and emits
    // restored(). False when there is no step.
    bool undo();
    bool redo();
    bool isRestoring() const { return restoring_; }

signals:
    void modifiedChanged(bool modified);
    void fileChanged(const QString& file);
    void historyChanged(bool canUndo, bool canRedo);
    // A state was put back into the model: show it, with `source` (the first
    // source the step changed, else the current one) as the shown source.
    // Showing it must not change the model; what it writes is taken back.
    void restored(TDocument::Restore how, int source);

private:
    bool restore(Restore how);
    void announce();

    core::ConfigModel model_;
    core::DocumentState state_;
    core::FileStamp stamp_;
    bool restoring_ = false;
    // What was last announced.
    bool modified_ = false;
    bool canUndo_ = false;
    bool canRedo_ = false;
};
