#include "ui/main/document_keeper.h"

#include "core/config_model.h"
#include "core/device_settings.h"
#include "text/document_texts.h"
#include "text/file_texts.h"
#include "text/language_table.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/main/layout.h"
#include "ui/main/travinbox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSessionManager>
#include <QUrl>

#include <cerrno>

namespace {

using layout::qs;

// The first local file among the dropped URLs, or an empty text.
QString firstLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    return {};
}

// The platform's keys for `standard`, then `extra` where they are missing.
QList<QKeySequence> keys(QKeySequence::StandardKey standard, const QList<QKeySequence>& extra = {})
{
    QList<QKeySequence> all = QKeySequence::keyBindings(standard);
    for (const QKeySequence& key : extra)
        if (!all.contains(key))
            all << key;
    return all;
}

} // namespace

DocumentKeeper::DocumentKeeper(TTravinBox* window)
    : QObject(window)
    , window_(window)
    , doc_(window->document())
{
    setObjectName(QStringLiteral("DocumentKeeper"));
    doc_->start();

    askSaveChanges = [this](const QString& question) {
        const int L = window_->shownLanguage();
        auto t = [L](text::DocumentTextId id) { return qs(text::documentText(id, L)); };
        QMessageBox box(QMessageBox::Question, qs(text::txtProgramTitle), question, QMessageBox::NoButton, window_);
        QPushButton* save = box.addButton(t(text::docSave), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(t(text::docDiscard), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(t(text::docCancel), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return Answer::Save;
        if (box.clickedButton() == discard)
            return Answer::Discard;
        return Answer::Cancel;
    };

    askOverwriteChanged = [this](const QString& question) {
        const int L = window_->shownLanguage();
        auto t = [L](text::DocumentTextId id) { return qs(text::documentText(id, L)); };
        QMessageBox box(QMessageBox::Warning, qs(text::txtProgramTitle), question, QMessageBox::NoButton, window_);
        QPushButton* overwrite = box.addButton(t(text::docOverwrite), QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(t(text::docSaveAs), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(t(text::docCancel), QMessageBox::RejectRole);
        box.setDefaultButton(saveAs);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == overwrite)
            return Overwrite::Overwrite;
        if (box.clickedButton() == saveAs)
            return Overwrite::SaveAs;
        return Overwrite::Cancel;
    };

    window_->prompts().askOpenPath = [this] {
        QFileDialog* dialog = openDialog();
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    };
    window_->prompts().askSavePath = [this](const QString& preset) {
        QFileDialog* dialog = saveDialog();
        dialog->selectFile(preset);
        while (dialog->exec() == QDialog::Accepted) {
            const QString path = dialog->selectedFiles().value(0);
            const QFileInfo file(path);
            if (!file.exists() || file.isWritable())
                return path;
            // A read-only file is not replaced: choose another.
            QMessageBox::warning(window_, QStringLiteral("ERROR"),
                                 qs(text::aboutFile(path.toStdString(), text::systemErrorText(EACCES, window_->shownLanguage()))));
        }
        return QString();
    };

    createActions();
    connect(doc_, &TDocument::modifiedChanged, this, &DocumentKeeper::refreshMark);
    connect(doc_, &TDocument::fileChanged, this, &DocumentKeeper::updateCaption);
    connect(doc_, &TDocument::historyChanged, this, &DocumentKeeper::showHistory);
    connect(doc_, &TDocument::restored, this, [this](TDocument::Restore, int source) { showRestored(source); });
    showHistory(doc_->canUndo(), doc_->canRedo());
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    qApp->installEventFilter(this);
#ifndef QT_NO_SESSIONMANAGER
    connect(qApp, &QGuiApplication::commitDataRequest, this, &DocumentKeeper::commitData);
#endif
    updateCaption();
}

void DocumentKeeper::createActions()
{
    auto make = [this](const char* name, const QList<QKeySequence>& shortcuts, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcuts(shortcuts);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        window_->addAction(action);
        // Undo, Save and the rest also work while the IR routing table is the active window.
        window_->irouteBox()->addAction(action);
        return action;
    };
    const auto ctrl = [](int key) { return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key))); };
    const auto ctrlShift = [](int key) {
        return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key(key)));
    };
    actionOpen = make("ActionOpen", keys(QKeySequence::Open, {ctrl(Qt::Key_O)}), [this] { window_->SpeedButton5Click(); });
    actionSave = make("ActionSave", keys(QKeySequence::Save, {ctrl(Qt::Key_S)}), [this] { save(false); });
    actionSaveAs = make("ActionSaveAs", keys(QKeySequence::SaveAs, {ctrlShift(Qt::Key_S)}), [this] { save(true); });
    actionPrint = make("ActionPrint", keys(QKeySequence::Print, {ctrl(Qt::Key_P)}), [this] {
        recordStep();
        window_->SpeedButton7Click();
    });
    actionUndo = make("ActionUndo", keys(QKeySequence::Undo, {ctrl(Qt::Key_Z)}), [this] { undo(); });
    actionRedo = make("ActionRedo", keys(QKeySequence::Redo, {ctrlShift(Qt::Key_Z), ctrl(Qt::Key_Y)}), [this] { redo(); });
    actionNew = make("ActionNew", keys(QKeySequence::New, {ctrl(Qt::Key_N)}), [this] { newDocument(); });
    actionQuit = make("ActionQuit", keys(QKeySequence::Quit, {ctrl(Qt::Key_Q)}), [this] { window_->close(); });
}

// ---------------------------------------------------------------------------
// Document

void DocumentKeeper::started()
{
    lastKey_ = nullptr;
    doc_->start();
    updateCaption();
}

void DocumentKeeper::loaded(const std::string& path)
{
    lastKey_ = nullptr;
    doc_->start(path);
    updateCaption();
}

void DocumentKeeper::saved(const std::string& path)
{
    doc_->saved(path);
    updateCaption();
}

bool DocumentKeeper::isModified() const { return doc_->isModified(); }

void DocumentKeeper::updateCaption()
{
    QString caption = qs(text::txtProgramTitle);
    if (doc_->hasFile())
        caption += QStringLiteral(" - ") + QString::fromStdString(doc_->file());
    window_->setWindowTitle(caption + QStringLiteral("[*]"));
    refreshMark();
}

void DocumentKeeper::refreshMark() { window_->setWindowModified(isModified()); }

QString DocumentKeeper::documentName() const
{
    const QString name = QFileInfo(QString::fromStdString(doc_->proposedName())).fileName();
    return name.isEmpty() ? QStringLiteral("Travin.tvc") : name;
}

bool DocumentKeeper::maybeSave()
{
    recordStep();
    if (!isModified())
        return true;
    switch (askSaveChanges(qs(text::saveChangesQuestion(documentName().toStdString(), window_->shownLanguage())))) {
    case Answer::Save:
        return save(false);
    case Answer::Discard:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

bool DocumentKeeper::save(bool askPath)
{
    recordStep();
    if (!askPath && doc_->hasFile()) {
        // Another program may have rewritten the file, or its name may lead to another file now.
        if (doc_->changedOnDisk()) {
            const QString name = QString::fromStdString(doc_->file());
            switch (askOverwriteChanged(qs(text::fileChangedQuestion(name.toStdString(), window_->shownLanguage())))) {
            case Overwrite::Overwrite:
                break;
            case Overwrite::SaveAs:
                return save(true);
            case Overwrite::Cancel:
                return false;
            }
        }
        return window_->saveFile(doc_->file()); // the file's own bytes, whatever its name's encoding
    }
    QString path;
    if (window_->prompts().askSavePath)
        path = window_->prompts().askSavePath(QString::fromStdString(doc_->proposedName()));
    return !path.isEmpty() && window_->savedata(path);
}

void DocumentKeeper::newDocument()
{
    if (!maybeSave())
        return;
    core::SetDefaults(window_->model());
    window_->showWholeModel(0);
    started();
}

// ---------------------------------------------------------------------------
// Undo and redo

bool DocumentKeeper::undo()
{
    recordStep();
    lastKey_ = nullptr;
    const bool undone = doc_->undo();
    refreshMark();
    return undone;
}

bool DocumentKeeper::redo()
{
    recordStep();
    lastKey_ = nullptr;
    const bool redone = doc_->redo();
    refreshMark();
    return redone;
}

// Shows the restored model, with the source the step changed as the shown
// one. The document takes back whatever showing it writes.
void DocumentKeeper::showRestored(int source)
{
    window_->showWholeModel(source);
    // The hidden diagnostic box is not part of the refresh after a load, but
    // after undo it shows the value that was put back.
    QComboBox* debugBox = window_->control<QComboBox>(QStringLiteral("ComboBoxH1"));
    const int debugLevel = core::settings::table()["debugLevel"].get(window_->model());
    debugBox->setCurrentIndex(debugLevel < debugBox->count() ? debugLevel : -1);
}

void DocumentKeeper::showHistory(bool canUndo, bool canRedo)
{
    actionUndo->setEnabled(canUndo);
    actionRedo->setEnabled(canRedo);
}

void DocumentKeeper::recordStep()
{
    doc_->record(lastKey_);
    refreshMark();
}

DocumentKeeper::Step::Step(DocumentKeeper* keeper)
    : keeper_(keeper)
{
    keeper_->recordStep();
    keeper_->lastKey_ = nullptr;
    keeper_->doc_->seal();
    keeper_->doc_->beginGroup();
}

DocumentKeeper::Step::~Step()
{
    keeper_->doc_->endGroup();
    keeper_->recordStep();
}

// ---------------------------------------------------------------------------
// Events

bool DocumentKeeper::belongsToWindow(const QObject* object) const
{
    for (const QObject* o = object; o; o = o->parent())
        if (o == window_)
            return true;
    return false;
}

void DocumentKeeper::userEvent(const QObject* target, bool typing)
{
    // What the previous event changed is its own step.
    recordStep();
    const void* key = typing ? static_cast<const void*>(target) : nullptr;
    if (key != lastKey_)
        doc_->seal();
    lastKey_ = key;
    // And once this event has been handled, what it changed.
    if (!recordQueued_) {
        recordQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                recordQueued_ = false;
                recordStep();
            },
            Qt::QueuedConnection);
    }
}

bool DocumentKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::Close:
            // Qt may deliver one close twice: what the user agreed to lose is not asked again.
            if (closeAgreed_ && core::imageOf(window_->model()) == *closeAgreed_)
                return false;
            if (!maybeSave()) {
                event->ignore();
                return true;
            }
            closeAgreed_ = core::imageOf(window_->model());
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!firstLocalFile(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
            return false;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = firstLocalFile(drop->mimeData());
            if (path.isEmpty())
                return false;
            drop->acceptProposedAction();
            if (maybeSave())
                window_->loaddata(path);
            return true;
        }
        default:
            break;
        }
    }

    switch (event->type()) {
    // Buttons act on the release of the mouse or of Space, and a shortcut
    // acts before any key press reaches a widget: each of these events is
    // followed by a record too, so the mark and the history never lag behind.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (event->type() == QEvent::ShortcutOverride && fieldTakesKey(watched, static_cast<QKeyEvent*>(event))) {
            // The field has nothing of its own to undo or redo: the key is the window's.
            event->ignore();
            return true;
        }
        if (!doc_->inGroup() && watched->isWidgetType() && belongsToWindow(watched)) {
            // A key the focused field does not take (Ctrl on its own) goes on to
            // the field's parents: it is still typing in that field.
            const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
                || event->type() == QEvent::ShortcutOverride;
            auto isField = [](const QObject* o) { return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o); };
            const QObject* target = watched;
            if (key && !isField(watched)) {
                QWidget* focus = static_cast<QWidget*>(watched)->window()->focusWidget();
                if (focus && isField(focus) && static_cast<QWidget*>(watched)->isAncestorOf(focus))
                    target = focus;
            }
            userEvent(target, key && isField(target));
        }
        break;
    default:
        break;
    }
    return false;
}

// Undo or redo keys in a text field (or an editable list box) of the window
// that has nothing of its own to undo or redo: the window's action takes them.
bool DocumentKeeper::fieldTakesKey(QObject* watched, const QKeyEvent* key) const
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->isEditable())
        field = combo->lineEdit(); // the count boxes are typed into
    if (!field || field->isReadOnly() || !belongsToWindow(field))
        return false;
    if (key->matches(QKeySequence::Undo) || actionUndo->shortcuts().contains(QKeySequence(key->keyCombination())))
        return !field->isUndoAvailable();
    if (key->matches(QKeySequence::Redo) || actionRedo->shortcuts().contains(QKeySequence(key->keyCombination())))
        return !field->isRedoAvailable();
    return false;
}

void DocumentKeeper::commitData(QSessionManager& manager)
{
#ifndef QT_NO_SESSIONMANAGER
    // The session may end only when nothing is lost. Without a way to ask,
    // nothing is written behind the user's back.
    if (manager.allowsInteraction()) {
        if (!maybeSave())
            manager.cancel();
        manager.release();
    }
#else
    Q_UNUSED(manager);
#endif
}

// ---------------------------------------------------------------------------
// File dialogs

namespace {

QString folderOf(const std::string& file) { return QFileInfo(QString::fromStdString(file)).absolutePath(); }

} // namespace

QFileDialog* DocumentKeeper::openDialog(text::DocumentTextId title)
{
    if (!openDialog_) {
        openDialog_ = new QFileDialog(window_);
        openDialog_->setObjectName(QStringLiteral("OpenDialog1"));
        openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        openDialog_->setFileMode(QFileDialog::ExistingFile);
        openDialog_->setDefaultSuffix(QStringLiteral("tvc"));
        openDialog_->setViewMode(QFileDialog::Detail);
    }
    const int L = window_->shownLanguage();
    openDialog_->setWindowTitle(qs(text::documentText(title, L)));
    // "*.*" would hide files without a dot, also ones this program saved without an extension.
    openDialog_->setNameFilters({qs(text::documentText(text::docConfigurationFiles, L)),
                                 qs(text::documentText(text::docAllFiles, L))});
    openDialog_->setDirectory(folderOf(doc_->proposedName()));
    return openDialog_;
}

QFileDialog* DocumentKeeper::saveDialog()
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(window_);
        saveDialog_->setObjectName(QStringLiteral("SaveDialog1"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        saveDialog_->setDefaultSuffix(QStringLiteral("tvc"));
        saveDialog_->setViewMode(QFileDialog::Detail);
    }
    const int L = window_->shownLanguage();
    saveDialog_->setWindowTitle(qs(text::documentText(text::docSaveTitle, L)));
    saveDialog_->setNameFilters({qs(text::documentText(text::docConfigurationFiles, L))});
    saveDialog_->setDirectory(folderOf(doc_->proposedName()));
    return saveDialog_;
}
