// The main window's commands on the document: Load (Open), Save, Save As,
// New, Print, Undo, Redo and Quit as actions with their shortcuts, dropped
// files, the question before changes are lost (closing, the desktop session
// ending), the caption with its modified mark, and showing what the document
// loaded, started or restored.

#include "ui/main/travinbox.h"

#include "report/print_box.h"
#include "text/document_texts.h"
#include "text/file_texts.h"
#include "text/language_table.h"
#include "ui/main/commands.h"
#include "ui/main/controls.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/main/document_keeper.h"
#include "ui/main/file_messages.h"
#include "ui/main/layout.h"
#include "ui/main/save_lock.h"
#include "ui/main/setting_boxes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QListWidget>
#include <QMimeData>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QUrl>

namespace {

using layout::qs;

// The first local file among the dropped URLs, or an empty text.
QString firstLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    // Only the first local path counts: dropping a web link and two files opens the first of the
    // files and ignores the other.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    return {};
}

} // namespace

void TTravinBox::createActions()
{
    TCommands& commands = *parts_.commands;
    auto on = [this, &commands](Command command, auto handler) {
        connect(commands.action(command), &QAction::triggered, this, handler);
    };
    on(Command::Open, [this] { SpeedButton5Click(); });
    on(Command::Save, [this] { save(false); });
    on(Command::SaveAs, [this] { save(true); });
    on(Command::Print, [this] {
        parts_.keeper->recordStep();
        SpeedButton7Click();
    });
    on(Command::Undo, [this] { parts_.keeper->undo(); });
    on(Command::Redo, [this] { parts_.keeper->redo(); });
    on(Command::New, [this] { newDocument(); });
    on(Command::Quit, [this] { close(); });
    on(Command::ExportPdf, [this] {
        parts_.printBox->fillpage(); // the report, as Print shows it
        parts_.printBox->BitBtn3Click();
    });
    on(Command::About, [this] { emit Image[13]->clicked(); }); // as a click on a device picture

    QAction* undo = commands.action(Command::Undo);
    QAction* redo = commands.action(Command::Redo);
    auto showHistory = [undo, redo](bool canUndo, bool canRedo) {
        undo->setEnabled(canUndo);
        redo->setEnabled(canRedo);
    };
    connect(document_, &TDocument::historyChanged, this, showHistory);
    showHistory(document_->canUndo(), document_->canRedo());
    setAcceptDrops(true);
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TTravinBox::commitData);
#endif
}

// ---------------------------------------------------------------------------
// Commands

void TTravinBox::SpeedButton5Click()
{
    // The question comes before the file dialog. Answering Save therefore writes the old document
    // even if the dialog is then cancelled; cancelling either one leaves the current document
    // open.
    if (!maybeSave())
        return;
    const QString path = prompts_.askOpenPath ? prompts_.askOpenPath() : QString();
    if (!path.isEmpty())
        loaddata(path);
}

// A cancelled dialog and an unset prompt both give an empty path, and nothing is written. The
// result of savedata can be dropped because saveDocument has already shown any failure.
void TTravinBox::SpeedButton6Click()
{
    const QString path = prompts_.askSavePath ? prompts_.askSavePath(QString::fromStdString(model_.currentFileName)) : QString();
    if (!path.isEmpty())
        savedata(path);
}

void TTravinBox::SpeedButton7Click()
{
    // The page is filled first because exec returns only after the box has been closed.
    parts_.printBox->fillpage();
    parts_.printBox->exec();
}

// Cuts the folders from the proposed name, so "/home/x/desk.tvc" is asked about as "desk.tvc".
QString TTravinBox::documentName() const
{
    const QString name = QFileInfo(QString::fromStdString(document_->proposedName())).fileName();
    return name.isEmpty() ? QStringLiteral("Travin.tvc") : name;
}

// Returns true when the caller may replace or close the document: it is unmodified, it was saved,
// or the user gave the changes up. A save that fails or is cancelled returns false, so the caller
// stops and the changes stay.
bool TTravinBox::maybeSave()
{
    // Recorded first, so that isModified judges the document with its latest step included.
    parts_.keeper->recordStep();
    if (!document_->isModified())
        return true;
    const QString question = qs(text::saveChangesQuestion(documentName().toStdString(), shownLanguage_));
    // With no prompt set the answer is Cancel: changes are not discarded without being asked
    // about.
    switch (prompts_.askSaveChanges ? prompts_.askSaveChanges(question) : TTravinPrompts::Answer::Cancel) {
    case TTravinPrompts::Answer::Save:
        return save(false);
    case TTravinPrompts::Answer::Discard:
        return true;
    case TTravinPrompts::Answer::Cancel:
        break;
    }
    return false;
}

bool TTravinBox::save(bool askPath)
{
    parts_.keeper->recordStep();
    if (!askPath && document_->hasFile()) {
        const std::string path = document_->file(); // the file's own bytes, whatever its name's encoding
        // Checked under the file's lock, so that no other save comes between
        // the check and the write; never held through the question, which
        // would make every other save of the file give up.
        core::FileLock lock;
        if (!takeSaveLock(path, lock, prompts_, shownLanguage_))
            return false;
        // Another program may have rewritten the file, or its name may lead to another file now.
        for (bool changed = document_->changedOnDisk(); changed;) {
            const core::FileStamp asked = core::stampOf(path);
            lock.release();
            const QString question = qs(text::fileChangedQuestion(path, shownLanguage_));
            switch (prompts_.askOverwriteChanged ? prompts_.askOverwriteChanged(question) : TTravinPrompts::Overwrite::Cancel) {
            case TTravinPrompts::Overwrite::Overwrite:
                break;
            case TTravinPrompts::Overwrite::SaveAs:
                return save(true);
            case TTravinPrompts::Overwrite::Cancel:
                return false;
            }
            if (!takeSaveLock(path, lock, prompts_, shownLanguage_))
                return false;
            changed = core::stampOf(path) != asked; // changed again while the question was open
        }
        return saveDocument(path, &lock);
    }
    const QString path = prompts_.askSavePath ? prompts_.askSavePath(QString::fromStdString(document_->proposedName())) : QString();
    return !path.isEmpty() && savedata(path);
}

void TTravinBox::newDocument()
{
    if (maybeSave())
        document_->renew();
}

void TTravinBox::closeEvent(QCloseEvent* event)
{
    // Qt may deliver one close twice: what the user agreed to lose is not asked again.
    if (closeAgreed_ && core::imageOf(model_) == *closeAgreed_) {
        event->accept();
        return;
    }
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // Taken after maybeSave, so the image is of the model as the question and a possible save left
    // it.
    closeAgreed_ = core::imageOf(model_);
    event->accept();
}

// Uses the same test as dropEvent, so a drag without a local file is not accepted.
void TTravinBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!firstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TTravinBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!firstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The drop is accepted before the question, so answering Cancel keeps the document although the
// drop itself counts as taken.
void TTravinBox::dropEvent(QDropEvent* event)
{
    const QString path = firstLocalFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    if (maybeSave())
        loaddata(path);
}

void TTravinBox::commitData(QSessionManager& manager)
{
#ifndef QT_NO_SESSIONMANAGER
    // The session may end only when nothing is lost. Without a way to ask,
    // nothing is written behind the user's back.
    if (manager.allowsInteraction()) {
        if (!maybeSave())
            manager.cancel();
        // Ends the interaction that allowsInteraction granted, after a cancel as well, so that
        // other programs in the session get their turn to ask.
        manager.release();
    }
#else
    Q_UNUSED(manager);
#endif
}

// ---------------------------------------------------------------------------
// Files

void TTravinBox::loaddata(const QString& path) { openDocument(path.toStdString(), MissingFile::Silent); }

// The caller chooses whether a missing file is reported by the first message; loaddata passes
// Silent. The second message depends on loadFailure, where an empty text means there is nothing to
// show.
void TTravinBox::openDocument(const std::string& path, MissingFile missing)
{
    const core::LoadResult result = document_->load(path);
    if (result.status == core::LoadStatus::Missing && missing == MissingFile::Report)
        prompts_.showError(QStringLiteral("ERROR"), qs(filemessages::missingStartupFile(path, shownLanguage_)));
    const std::string message = filemessages::loadFailure(path, result, shownLanguage_);
    if (!message.empty())
        prompts_.showError(QStringLiteral("ERROR"), qs(message));
}

bool TTravinBox::savedata(const QString& path) { return saveDocument(path.toStdString()); }

bool TTravinBox::saveDocument(const std::string& path, const core::FileLock* held)
{
    core::FileLock own;
    if (!held) {
        if (!takeSaveLock(path, own, prompts_, shownLanguage_))
            return false;
        held = &own;
    }
    const core::SaveResult result = document_->save(path, held);
    if (result.unconfirmed) {
        if (prompts_.showWarning)
            prompts_.showWarning(qs(text::txtProgramTitle), qs(filemessages::saveUnconfirmed(path, result, shownLanguage_)));
        return true;
    }
    if (!result.ok)
        prompts_.showError(QStringLiteral("ERROR"), qs(filemessages::saveFailure(path, result, shownLanguage_)));
    return result.ok;
}

// ---------------------------------------------------------------------------
// Showing the document

void TTravinBox::showState(TDocument::Change change, int source)
{
    showWholeModel(source);
    // Undo and redo also bring back the positions kept with the history step. That comes last,
    // after the controls have been refilled from the model.
    if (change == TDocument::Change::Undo || change == TDocument::Change::Redo)
        settings_->showPositions(document_->history().current().shown);
}

void TTravinBox::showWholeModel(int source)
{
    fillSourceList();
    {
        // Selecting the row must not set off the list's signals: ListBox1Click is called directly
        // below and should run once, after the row is set.
        const QSignalBlocker blocker(ListBox1);
        ListBox1->setCurrentRow(source);
    }
    ListBox1Click();
    ParaSet();
}

void TTravinBox::updateCaption()
{
    QString caption = qs(text::txtProgramTitle);
    if (document_->hasFile())
        caption += QStringLiteral(" - ") + QString::fromStdString(document_->file()); // stray bytes show as U+FFFD
    // Qt replaces [*] with the modified mark or with nothing. The title must hold it before
    // refreshMark sets the state.
    setWindowTitle(caption + QStringLiteral("[*]"));
    refreshMark();
}

void TTravinBox::refreshMark() { setWindowModified(document_->isModified()); }
