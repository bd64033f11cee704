// The configuration document: loading, saving, starting fresh, recording
// steps, and undo and redo with the states they put back.

#include "ui/main/document.h"

#include "core/config_image.h"
#include "core/site_file.h"

#include <QtGlobal>

TDocument::TDocument(QObject* parent)
    : QObject(parent)
    , write([](const std::string& path, core::ConfigModel& model, const core::FileLock* held) {
        core::SaveResult saved = core::saveConfigFile(path, model, core::FileKinds::RegularOnly, held);
        if (!saved.ok && !saved.unconfirmed)
            return saved;
        // Then its site details, under the same lock (or the new file's).
        const core::SiteWriteResult site = core::writeSiteFile(path, model.site, held);
        if (!site.ok) {
            saved.ok = false;
            saved.unconfirmed = false;
            saved.error = site.output.error;
            saved.reason = site.message(path, 0);
        }
        return saved;
    })
{
    setObjectName(QStringLiteral("Document"));
    state_.reset(model_);
}

core::ShownPositions TDocument::shown() const { return readShown ? readShown() : core::ShownPositions{}; }

core::LoadResult TDocument::load(const std::string& path)
{
    core::ConfigImage image{};
    core::LoadResult result = core::readConfigImage(path, image, core::FileKinds::RegularOnly);
    if (result.status != core::LoadStatus::Loaded)
        return result;
    // The site details go with it; ones that cannot be read stop the load,
    // as a save would otherwise lose them.
    core::SiteDetails site;
    const core::SiteReadResult read = core::readSiteFile(path, site);
    if (read.status == core::SiteLoad::Faulty) {
        result.status = core::LoadStatus::IoError;
        result.reason = read.message(0);
        return result;
    }
    model_.site = site;
    loadImage(path, image);
    return result;
}

void TDocument::loadImage(const std::string& path, const core::ConfigImage& image)
{
    core::openConfigImage(path, image, model_);
    show(Change::Loaded, 0);
    startFresh(path);
}

core::SaveResult TDocument::save(const std::string& path, const core::FileLock* held)
{
    const core::SaveResult result = write(path, model_, held);
    if (!result.ok && !result.unconfirmed)
        return result;
    // The file holds the model: it is the unmodified state, and the document's file.
    const std::string before = state_.file();
    model_.currentFileName = path;
    state_.saved(model_, path);
    stamp_ = core::stampOf(path);
    if (path != before)
        emit fileChanged(QString::fromStdString(path));
    announce();
    return result;
}

void TDocument::renew()
{
    core::SetDefaults(model_);
    show(Change::New, 0);
    startFresh({});
}

void TDocument::start() { startFresh({}); }

void TDocument::startFresh(const std::string& file)
{
    const std::string before = state_.file();
    state_.reset(model_, file, shown());
    stamp_ = core::stampOf(file);
    if (file != before)
        emit fileChanged(QString::fromStdString(file));
    announce();
    emit started();
}

bool TDocument::changedOnDisk() const
{
    if (!state_.hasFile())
        return false;
    const core::FileStamp now = core::stampOf(state_.file());
    // A file that is gone loses nothing when it is written again.
    return now.exists && now != stamp_;
}

// While the signal runs, record() and restore() refuse to act, so handlers that fill the controls
// add no steps. Listeners must be connected directly: a queued one would run after the flags are
// cleared.
void TDocument::show(Change change, int source)
{
    const bool restoring = change == Change::Undo || change == Change::Redo;
    showing_ = true;
    restoring_ = restoring;
    emit showState(change, source);
    showing_ = false;
    restoring_ = false;
}

bool TDocument::record(const void* mergeKey)
{
    if (showing_)
        return false;
    const bool changed = state_.record(model_, mergeKey, state_.inGroup() ? core::ShownPositions{} : shown());
    announce();
    if (changed)
        emit recorded();
    return changed;
}

void TDocument::endGroup()
{
    // Closed first, so that record() no longer sees this group and can read the shown positions
    // once no group is open.
    state_.endGroup();
    record();
}

bool TDocument::undo() { return restore(Change::Undo); }
bool TDocument::redo() { return restore(Change::Redo); }

bool TDocument::restore(Change how)
{
    if (showing_ || state_.inGroup())
        return false;
    // Edits not yet recorded become a step of their own first, so undo takes them back instead of
    // overwriting them unrecorded.
    record();
    const core::ConfigValues before = model_;
    if (!(how == Change::Undo ? state_.undo(model_) : state_.redo(model_)))
        return false;
    int source = core::changedSource(before, model_);
    if (source < 0)
        source = model_.currentSource;
    // The source must exist in the restored model: with sourceCount 4, a source of 5 falls back to
    // 0.
    if (source < 0 || source >= model_.sourceCount || source >= core::sourceSlots)
        source = 0;
    show(how, source);
    // Showing a state writes nothing into the model: a control whose handler
    // writes while it is shown would make its own step of the undo.
    Q_ASSERT_X(state_.holdsCurrent(model_), "TDocument::restore", "showing a restored state changed the model");
    state_.seal();
    announce();
    return true;
}

// Signals go out on a change only. The remembered values are updated before each emit, so a
// handler that leads back here does not announce the same change again.
void TDocument::announce()
{
    const bool modified = isModified();
    if (modified != modified_) {
        modified_ = modified;
        emit modifiedChanged(modified);
    }
    if (canUndo() != canUndo_ || canRedo() != canRedo_) {
        canUndo_ = canUndo();
        canRedo_ = canRedo();
        emit historyChanged(canUndo_, canRedo_);
    }
}
