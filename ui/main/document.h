#pragma once
// The configuration being edited, as one object: the model, its undo history,
// the state it was last loaded or saved in, the file it belongs to and the
// name proposed for saving it. It loads and saves itself through core/, and
// says when a state must be shown (loaded, new, undone or redone) and when its
// mark, file or history change. The window shows what it holds; the dialogs
// and the tools read and write the configuration through it.
//
// How an edit becomes an undo step: a handler writes into model() at once;
// whoever drives the events (DocumentKeeper) calls record() after each user
// event, and a model that differs from the last step becomes a new step, kept
// with what the settings boxes show where a value maps to no list entry
// (readShown). undo() and redo() put a recorded state back exactly and emit
// showState(); while it is shown, isRestoring() is true, and showing it must
// write nothing into the model (a debug build asserts that).

#include "core/config_file.h"
#include "core/document_state.h"
#include "core/file_stamp.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class TDocument : public QObject {
    Q_OBJECT
public:
    // Why a state must be shown.
    enum class Change { Loaded, New, Undo, Redo };
    Q_ENUM(Change)

    explicit TDocument(QObject* parent = nullptr);

    core::ConfigModel& model() { return model_; }
    const core::ConfigModel& model() const { return model_; }
    const core::DocumentState& history() const { return state_; }

    // Reads the file `path` names (bytes as the system names it; regular
    // files only, a pipe is never waited for) and checks it. When it loads,
    // its values go into the model as core::openConfigImage puts them (the
    // file's language applied), showState(Loaded) shows them, and they
    // are a fresh document of that file. Otherwise nothing changes; the
    // result says why.
    core::LoadResult load(const std::string& path);
    // An image already read from `path` and checked, taken as load takes it.
    void loadImage(const std::string& path, const core::ConfigImage& image);
    // Writes the model to `path` (regular files only). When the file holds
    // it (ok, or unconfirmed: only flushing it to the disk failed), the model
    // is the unmodified state and `path` the document's file; the history
    // stays. Otherwise nothing changes. `held`: the file's lock, taken by the
    // caller (core::lockOutputFile) before it checked the file.
    core::SaveResult save(const std::string& path, const core::FileLock* held = nullptr);
    // The factory values, shown (showState(New)) as a fresh document without a file.
    void renew();
    // The model as it now stands, already shown, is a fresh document without
    // a file (the start-up values).
    void start();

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
    // core::DocumentState::record). Nothing is recorded while a state is shown.
    bool record(const void* mergeKey = nullptr);
    void seal() { state_.seal(); }
    void beginGroup() { state_.beginGroup(); }
    void endGroup();
    bool inGroup() const { return state_.inGroup(); }

    bool canUndo() const { return state_.canUndo(); }
    bool canRedo() const { return state_.canRedo(); }
    // Records first, then puts back the previous (next) state and emits
    // showState(). False when there is no step.
    bool undo();
    bool redo();
    bool isRestoring() const { return restoring_; }

    // Says what changed of the mark and the history since it was last said:
    // for writes into the model between records (the value slider's moves).
    void announce();

    // What the window's settings boxes show where the model's value maps to
    // no entry of the box's list; kept with each step. Set by the window.
    std::function<core::ShownPositions()> readShown;
    // Writes the model to a file; core::saveConfigFile for regular files
    // unless a test puts another writer in its place.
    std::function<core::SaveResult(const std::string& path, core::ConfigModel& model, const core::FileLock* held)>
        write;

signals:
    void modifiedChanged(bool modified);
    void fileChanged(const QString& file);
    void historyChanged(bool canUndo, bool canRedo);
    // The model was recorded (after each user event) and may have changed.
    void recorded();
    // A fresh history began (the start, Load, New): the model is what the window shows.
    void started();
    // A state was put into the model: show it all, with `source` (after undo
    // and redo the first source the step changed, else the current one) as
    // the shown source, and after undo and redo with the box positions of
    // history().current(). Showing a restored state must not change the model.
    void showState(TDocument::Change change, int source);

private:
    void show(Change change, int source);
    void startFresh(const std::string& file);
    bool restore(Change how);
    core::ShownPositions shown() const;

    core::ConfigModel model_;
    core::DocumentState state_;
    core::FileStamp stamp_;
    bool showing_ = false;   // a state is being shown: nothing is recorded
    bool restoring_ = false; // ... and it is one that undo or redo put back
    // What was last announced.
    bool modified_ = false;
    bool canUndo_ = false;
    bool canRedo_ = false;
};
