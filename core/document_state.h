#pragma once
// What the editor knows about the configuration as a document: the image it
// had when it was last loaded, saved or started fresh (so that it can tell
// whether there are changes to lose), the file it belongs to, and the undo
// history as whole snapshots of the saved values (well under 1 KB each: no
// image and no editor state), each with what the window's settings boxes
// showed where a value maps to no entry of the box's list.
//
// The history does not need to be told what an edit did. The window records
// the model after each user action (`record`); a model that differs from the
// snapshot at the current position becomes a new step. Steps are therefore as
// fine as the moments at which the window records:
//   - a new command is one undoable step by itself, because the window records
//     before and after every user event;
//   - a session that runs many events but is one action to the user (a modal
//     value slider, a rename) is bracketed with beginGroup/endGroup: nothing is
//     recorded inside it, and the record after endGroup makes it one step;
//   - typing into one field passes the field as `mergeKey`: consecutive records
//     with the same key extend one step until `seal` or another key.

#include "core/config_model.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace core {

// Where a settings box shows a position that the model's value does not give
// (a value with no entry of the box's list leaves the box as it was): the
// box's number, as the window counts its boxes, and the position it showed.
using ShownPositions = std::vector<std::pair<int, int>>;

// One state of the history.
struct Snapshot {
    ConfigValues values;
    ShownPositions shown;
};

class DocumentState {
public:
    explicit DocumentState(std::size_t maxSteps = 500);

    // A fresh document: the model as it now stands is both the unmodified
    // state and the only entry of a new history. `file` is the file it was
    // loaded from, empty when it belongs to none (start-up, New); `shown` what
    // the boxes show of it.
    void reset(const ConfigModel& model, const std::string& file = {}, const ShownPositions& shown = {});

    // After a successful save to `file`: the model is the unmodified state and
    // `file` the document's file. The history stays.
    void saved(const ConfigModel& model, const std::string& file);

    const std::string& file() const { return file_; }
    bool hasFile() const { return !file_.empty(); }

    // True exactly when the image of `model` differs from the image kept by
    // the last reset or save.
    bool isModified(const ConfigModel& model) const;

    // Makes `model` a new step when it differs from the snapshot at the current
    // position; the steps that could be redone are dropped then. Inside a group
    // nothing is recorded. Returns whether a step was made or extended.
    // A record with the open step's merge key that finds the model back at the
    // state before that step (the typing in a field undone there) goes back
    // one step instead, keeping the step to be redone. `shown` is kept with a
    // step made or extended.
    bool record(const ConfigModel& model, const void* mergeKey = nullptr, const ShownPositions& shown = {});
    // The next record starts a new step even with the same merge key.
    void seal() { openKey_ = nullptr; }
    // The merge key of the step still open for typing (null when sealed), and
    // that of the typing last undone in its field (the step to be redone is
    // that typing; null once anything else happened).
    const void* openKey() const { return openKey_; }
    const void* undoneKey() const { return undoneKey_; }

    // Groups nest; only the outermost endGroup closes the group.
    void beginGroup() { ++groupDepth_; }
    void endGroup();
    bool inGroup() const { return groupDepth_ > 0; }

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ + 1 < snapshots_.size(); }
    std::size_t undoCount() const { return position_; }
    std::size_t redoCount() const { return snapshots_.size() - position_ - 1; }

    // Records `model` first (so an unrecorded change is what is undone), then
    // moves one step back or forward and writes that snapshot's saved values
    // into `model`. The editor state of `model` and its image are kept.
    // Returns false, leaving `model` alone, when there is no step.
    bool undo(ConfigModel& model);
    bool redo(ConfigModel& model);

    // The state at the current position: the values, and what the boxes showed.
    const Snapshot& current() const { return snapshots_[position_]; }
    // Whether `model` holds the values of the current state.
    bool holdsCurrent(const ConfigModel& model) const;

private:
    void restore(ConfigModel& model) const;

    std::size_t maxSteps_;
    std::vector<Snapshot> snapshots_;
    std::size_t position_ = 0;
    const void* openKey_ = nullptr;
    const void* undoneKey_ = nullptr;
    int groupDepth_ = 0;
    ConfigImage baseline_{};
    SiteDetails baselineSite_; // the site details, kept beside the file
    std::string file_;
};

// The 1024-byte image the model (the values) would be saved as.
ConfigImage imageOf(const ConfigModel& model);
ConfigImage imageOf(const ConfigValues& values);

// Whether two models hold the same document: the same image and the same
// names (the image keeps 15 of a name's 16 bytes). Editor state is ignored.
bool sameDocument(const ConfigValues& a, const ConfigValues& b);

// The first source (0..9) whose own setup or name differs between the two
// models, or -1 when only settings shared by all sources differ.
int changedSource(const ConfigValues& a, const ConfigValues& b);

} // namespace core
