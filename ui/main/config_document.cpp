/*
 * Joins the edited model with its undo history and its file, and signals what changed. Edits
 * arrive through record(), while undo() and redo() share restore(), which has the window show the
 * restored state. Changes of the modified mark and of undo and redo availability go out through
 * announce().
 */
#include "ui/main/config_document.h"

TDocument::TDocument(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("Document"));
    state_.reset(model_);
}

void TDocument::start(const std::string& file)
{
    const std::string before = state_.file();
    state_.reset(model_, file);
    stamp_ = core::stampOf(file);
    if (file != before)
        emit fileChanged(QString::fromStdString(file));
    announce();
}

void TDocument::saved(const std::string& file)
{
    const std::string before = state_.file();
    model_.currentFileName = file;
    state_.saved(model_, file);
    stamp_ = core::stampOf(file);
    if (file != before)
        emit fileChanged(QString::fromStdString(file));
    announce();
}

bool TDocument::changedOnDisk() const
{
    if (!state_.hasFile())
        return false;
    const core::FileStamp now = core::stampOf(state_.file());
    // A file that is gone loses nothing when it is written again.
    return now.exists && now != stamp_;
}

bool TDocument::record(const void* mergeKey)
{
    // Controls being refilled during a restore may report edits; these must not become new history
    // steps.
    if (restoring_)
        return false;
    const bool changed = state_.record(model_, mergeKey);
    announce();
    return changed;
}

void TDocument::endGroup()
{
    state_.endGroup();
    record();
}

bool TDocument::undo() { return restore(Restore::Undo); }
bool TDocument::redo() { return restore(Restore::Redo); }

bool TDocument::restore(Restore how)
{
    if (restoring_ || state_.inGroup())
        return false;
    // Takes in edits not yet recorded, so that they are part of the history before it moves.
    record();
    const core::ConfigModel before = model_;
    if (!(how == Restore::Undo ? state_.undo(model_) : state_.redo(model_)))
        return false;
    int source = core::changedSource(before, model_);
    if (source < 0)
        source = model_.currentSource;
    // An index outside the sources in use, such as 3 with a count of 3, falls back to the first.
    if (source < 0 || source >= model_.sourceCount || source >= core::sourceSlots)
        source = 0;
    restoring_ = true;
    emit restored(how, source);
    restoring_ = false;
    // Showing a state writes nothing; should a control's handler have written
    // a value back anyway, the recorded state is what stands.
    state_.restore(model_);
    state_.seal();
    announce();
    return true;
}

void TDocument::announce()
{
    const bool modified = isModified();
    if (modified != modified_) {
        // Stored before the signal, so a slot that leads back here does not announce the same
        // change twice.
        modified_ = modified;
        emit modifiedChanged(modified);
    }
    if (canUndo() != canUndo_ || canRedo() != canRedo_) {
        canUndo_ = canUndo();
        canRedo_ = canRedo();
        emit historyChanged(canUndo_, canRedo_);
    }
}
