// The document's baseline, its file and its undo history of value snapshots.

#include "core/document_state.h"

#include "core/config_image.h"

#include <utility>

namespace core {

// Keeps whole snapshots in a row, with position_ marking the current one: record compares the
// model with it and then appends, replaces or steps back, while undo and redo move position_ and
// copy values out. Unsaved changes are judged apart from this history, against the image and site
// details taken at the last reset or save.
DocumentState::DocumentState(std::size_t maxSteps)
    : maxSteps_(maxSteps < 1 ? 1 : maxSteps)
{
}

void DocumentState::reset(const ConfigModel& model, const std::string& file, const ShownPositions& shown)
{
    snapshots_.assign(1, Snapshot{model, shown});
    position_ = 0;
    openKey_ = nullptr;
    undoneKey_ = nullptr;
    baseline_ = imageOf(model);
    baselineSite_ = model.site;
    file_ = file;
}

void DocumentState::saved(const ConfigModel& model, const std::string& file)
{
    baseline_ = imageOf(model);
    baselineSite_ = model.site;
    file_ = file;
    // Typing that goes on in the same field after a save starts a new step, so undo can return to
    // the saved state.
    openKey_ = nullptr;
}

bool DocumentState::isModified(const ConfigModel& model) const
{
    return imageOf(model) != baseline_ || model.site != baselineSite_;
}

bool DocumentState::record(const ConfigModel& model, const void* mergeKey, const ShownPositions& shown)
{
    if (inGroup())
        return false;
    if (snapshots_.empty()) {
        reset(model, {}, shown);
        return false;
    }
    if (sameDocument(model, snapshots_[position_].values))
        return false;
    // With snapshots A, B and B's key still open, a model back at A moves position_ from 1 to 0
    // and leaves B for redo; this must come before the resize below.
    if (mergeKey && mergeKey == openKey_ && position_ > 0 && sameDocument(model, snapshots_[position_ - 1].values)) {
        --position_;
        openKey_ = nullptr;
        undoneKey_ = mergeKey;
        return true;
    }
    undoneKey_ = nullptr;
    snapshots_.resize(position_ + 1); // what could be redone is gone
    if (mergeKey && mergeKey == openKey_ && position_ > 0) {
        snapshots_[position_] = Snapshot{model, shown};
        return true;
    }
    snapshots_.push_back(Snapshot{model, shown});
    ++position_;
    // The starting state takes one entry besides the steps: with maxSteps_ 2, a fourth snapshot
    // drops the oldest and position_ goes from 3 to 2.
    if (snapshots_.size() > maxSteps_ + 1) {
        snapshots_.erase(snapshots_.begin());
        --position_;
    }
    openKey_ = mergeKey;
    return true;
}

void DocumentState::endGroup()
{
    if (groupDepth_ > 0)
        --groupDepth_;
    seal();
}

bool DocumentState::undo(ConfigModel& model)
{
    if (inGroup())
        return false;
    record(model);
    if (!canUndo())
        return false;
    --position_;
    openKey_ = nullptr;
    undoneKey_ = nullptr;
    restore(model);
    return true;
}

bool DocumentState::redo(ConfigModel& model)
{
    if (inGroup())
        return false;
    // An unrecorded change becomes a step here and drops the redo tail, so redo then returns
    // false.
    record(model);
    if (!canRedo())
        return false;
    ++position_;
    openKey_ = nullptr;
    undoneKey_ = nullptr;
    restore(model);
    return true;
}

void DocumentState::restore(ConfigModel& model) const
{
    // The cast limits the assignment to the ConfigValues part.
    static_cast<ConfigValues&>(model) = snapshots_[position_].values; // editor state and image stay
}

bool DocumentState::holdsCurrent(const ConfigModel& model) const
{
    return sameDocument(model, snapshots_[position_].values);
}

ConfigImage imageOf(const ConfigValues& values)
{
    // FillSDdata writes into the model it is given, so a scratch copy keeps the caller's image
    // untouched.
    ConfigModel copy;
    static_cast<ConfigValues&>(copy) = values;
    FillSDdata(copy);
    return copy.configImage;
}

ConfigImage imageOf(const ConfigModel& model) { return imageOf(static_cast<const ConfigValues&>(model)); }

bool sameDocument(const ConfigValues& a, const ConfigValues& b)
{
    // The plain comparisons come first because each imageOf builds a whole model.
    return a.sourceName == b.sourceName && a.memoryName == b.memoryName && a.outletName == b.outletName
        && a.site == b.site && imageOf(a) == imageOf(b);
}

int changedSource(const ConfigValues& a, const ConfigValues& b)
{
    for (int s = 0; s < sourceSlots; ++s) {
        bool differs = a.inputLevel[s] != b.inputLevel[s] || a.exLoopBridged[s] != b.exLoopBridged[s]
            || a.sourceName[s] != b.sourceName[s];
        for (int c = 0; c < outputChannelCount && !differs; ++c)
            differs = a.outputLevel[c][s] != b.outputLevel[c][s];
        for (int g = 0; g < zoneCount && !differs; ++g)
            differs = a.zoneInput[g][s] != b.zoneInput[g][s];
        for (int o = 0; o < outletSlots && !differs; ++o)
            differs = a.outletAction[o][s] != b.outletAction[o][s];
        if (differs)
            return s;
    }
    return -1;
}

} // namespace core
