#include "core/document_state.h"

#include "core/config_image.h"

#include <utility>

namespace core {

DocumentState::DocumentState(std::size_t maxSteps)
    : maxSteps_(maxSteps < 1 ? 1 : maxSteps)
{
}

void DocumentState::reset(const ConfigModel& model, const std::string& file)
{
    snapshots_.assign(1, model);
    position_ = 0;
    openKey_ = nullptr;
    baseline_ = imageOf(model);
    file_ = file;
}

void DocumentState::saved(const ConfigModel& model, const std::string& file)
{
    baseline_ = imageOf(model);
    file_ = file;
    openKey_ = nullptr;
}

bool DocumentState::isModified(const ConfigModel& model) const
{
    return imageOf(model) != baseline_;
}

bool DocumentState::record(const ConfigModel& model, const void* mergeKey)
{
    if (inGroup())
        return false;
    if (snapshots_.empty()) {
        reset(model);
        return false;
    }
    if (sameDocument(model, snapshots_[position_]))
        return false;
    if (mergeKey && mergeKey == openKey_ && position_ > 0 && sameDocument(model, snapshots_[position_ - 1])) {
        --position_;
        openKey_ = nullptr;
        return true;
    }
    snapshots_.resize(position_ + 1); // what could be redone is gone
    if (mergeKey && mergeKey == openKey_ && position_ > 0) {
        snapshots_[position_] = model;
        return true;
    }
    snapshots_.push_back(model);
    ++position_;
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
    restore(model);
    return true;
}

bool DocumentState::redo(ConfigModel& model)
{
    if (inGroup())
        return false;
    record(model);
    if (!canRedo())
        return false;
    ++position_;
    openKey_ = nullptr;
    restore(model);
    return true;
}

void DocumentState::restore(ConfigModel& model) const
{
    const std::int32_t currentSource = model.currentSource;
    const bool updatingControls = model.updatingControls;
    std::string currentFileName = std::move(model.currentFileName);
    const ConfigImage configImage = model.configImage;
    model = snapshots_[position_];
    model.currentSource = currentSource;
    model.updatingControls = updatingControls;
    model.currentFileName = std::move(currentFileName);
    model.configImage = configImage;
}

ConfigImage imageOf(const ConfigModel& model)
{
    ConfigModel copy = model;
    FillSDdata(copy);
    return copy.configImage;
}

bool sameDocument(const ConfigModel& a, const ConfigModel& b)
{
    return a.sourceName == b.sourceName && a.memoryName == b.memoryName && a.outletName == b.outletName
        && imageOf(a) == imageOf(b);
}

int changedSource(const ConfigModel& a, const ConfigModel& b)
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
