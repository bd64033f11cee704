// Comparing with a file and copying a source's setup, wired into the main window.

#include "ui/main/config_tools.h"

#include "core/config_file.h"
#include "report/config_diff.h"
#include "report/print_box.h"
#include "text/document_texts.h"
#include "text/language_table.h"
#include "text/tool_texts.h"
#include "ui/main/document.h"
#include "ui/main/file_dialogs.h"
#include "ui/main/file_messages.h"
#include "ui/main/layout.h"
#include "ui/main/travinbox.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>

#include <memory>

namespace {

using layout::qs;

// Gives the path in the bytes the file functions open: UTF-8 on Windows, QFile::encodeName's
// encoding elsewhere. Text meant for showing uses toStdString() directly, so the two strings must
// not be swapped.
std::string bytesOf(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

} // namespace

// The window becomes the QObject parent and so deletes this object. The source list is looked up
// once, by name, and used below without a null check, so the window's controls must exist before
// this runs.
TConfigTools::TConfigTools(TTravinBox* window, TPrintBox* print)
    : QObject(window)
    , window_(window)
    , list_(window->control<QListWidget>(QStringLiteral("ListBox1")))
{
    setObjectName(QStringLiteral("ConfigTools"));
    // A cancelled dialog gives an empty path, which CompareWithFile() takes as "do nothing". The
    // file dialogs are fetched when a file is asked for, so they need not exist yet while this
    // object is built.
    askComparePath = [this] {
        QFileDialog* dialog = window_->parts().fileDialogs->openDialog(text::docCompareTitle);
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    };

    CompareAction = new QAction(window);
    CompareAction->setObjectName(QStringLiteral("CompareAction"));
    CompareAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    CompareAction->setShortcutContext(Qt::WindowShortcut);
    window->addAction(CompareAction);
    connect(CompareAction, &QAction::triggered, this, &TConfigTools::CompareWithFile);

    // These callbacks hold bare pointers to this object and the document, so the print window must
    // not call them once either is gone.
    print->compareWithFile = [this] { CompareWithFile(); };
    TDocument* document = window->document();
    print->documentName = [document] { return document->proposedName(); };

    // The source list's commands. Their keys are taken while the list has the
    // focus (the list would otherwise copy the name as text); the menu shows them.
    SourceMenu = new QMenu(list_);
    SourceMenu->setObjectName(QStringLiteral("SourceMenu"));
    CopyAction = SourceMenu->addAction(QString(), this, &TConfigTools::CopySetup);
    CopyAction->setShortcut(QKeySequence::Copy);
    PasteAction = SourceMenu->addAction(QString(), this, &TConfigTools::PasteSetup);
    PasteAction->setShortcut(QKeySequence::Paste);
    PasteAllAction = SourceMenu->addAction(QString(), this, &TConfigTools::PasteToAllSources);
    CopyAction->setObjectName(QStringLiteral("CopyAction"));
    PasteAction->setObjectName(QStringLiteral("PasteAction"));
    PasteAllAction->setObjectName(QStringLiteral("PasteAllAction"));
    for (QAction* action : {CopyAction, PasteAction, PasteAllAction})
        action->setShortcutVisibleInContextMenu(true);
    // Their keys act on the list only, also where a menu bar shows them:
    // Ctrl+V elsewhere in the window pastes no setup.
    for (QAction* action : {CopyAction, PasteAction}) {
        // A widget shortcut belongs to the widgets its action was added to, hence the addAction()
        // on the list.
        action->setShortcutContext(Qt::WidgetShortcut);
        list_->addAction(action);
    }
    // With this policy the list emits customContextMenuRequested instead of handling the request
    // itself.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &TConfigTools::showSourceMenu);
    list_->installEventFilter(this);
    // The actions were made without text; this gives them their first one.
    retranslate();
}

// Nothing here listens for a language switch. Instead the texts are set again before a comparison
// and before the source menu opens.
void TConfigTools::retranslate()
{
    const int L = window_->shownLanguage();
    CompareAction->setText(qs(text::toolText(text::tool_CompareWithFile, L)));
    CopyAction->setText(qs(text::toolText(text::tool_CopySetup, L)));
    PasteAction->setText(qs(text::toolText(text::tool_PasteSetup, L)));
    PasteAllAction->setText(qs(text::toolText(text::tool_PasteToAllSources, L)));
}

// Turns "no current row" and rows past the model's source slots into the same -1, so callers need
// one test before using the result as an index.
int TConfigTools::selectedSource() const
{
    const int s = list_->currentRow();
    return s >= 0 && s < core::sourceSlots ? s : -1;
}

void TConfigTools::CompareWithFile()
{
    retranslate();
    // Calling an empty std::function throws, so an unset askComparePath counts as a cancelled
    // choice.
    const QString path = askComparePath ? askComparePath() : QString();
    if (path.isEmpty())
        return;
    // The file goes into a model of its own, leaving the document's untouched. It is shared
    // because the page callback below still needs it after this function has returned.
    auto other = std::make_shared<core::ConfigModel>();
    const core::LoadResult loaded = core::loadConfigFile(bytesOf(path), *other);
    if (loaded.status != core::LoadStatus::Loaded) {
        // An empty message means there is nothing to tell the user, and the comparison ends
        // silently.
        const std::string message = filemessages::loadFailure(path.toStdString(), loaded, window_->shownLanguage());
        if (!message.empty())
            window_->prompts().showError(QStringLiteral("ERROR"), qs(message));
        return;
    }

    // The page compares what the editor holds when it is built, so a click
    // into it after an edit shows the differences as they are then.
    TTravinBox* window = window_;
    const TDocument* document = window_->document();
    const std::string otherName = path.toStdString();
    // The language, the proposed name and the model are read inside the callback, while the other
    // file stays as it was loaded here. Window and document are captured as pointers and must
    // outlive the page.
    window_->parts().printBox->showPage([window, document, other, otherName] {
        const int language = window->shownLanguage();
        const std::string thisName = document->proposedName() + " ("
                                     + std::string(text::toolText(text::tool_ThisConfiguration, language)) + ")";
        return report::differencesPage(report::compareConfigurations(document->model(), *other, language), thisName,
                                       otherName, language);
    });
    // Started from the print window's own button, the window is already open and its exec() still
    // running; the new page is then enough, and a second exec() would nest another event loop.
    if (!window_->parts().printBox->isVisible())
        window_->parts().printBox->exec();
}

// Without a selected source an earlier copy is kept, so it can still be pasted.
void TConfigTools::CopySetup()
{
    const int s = selectedSource();
    if (s >= 0)
        copied_ = core::copySourceSetup(window_->document()->model(), s);
    refreshActions(); // something to paste now
}

// The key filter calls this directly, past the enabled state of PasteAction, so both conditions
// are tested again here.
void TConfigTools::PasteSetup()
{
    const int s = selectedSource();
    if (s < 0 || !copied_)
        return;
    // The model is written before the signal, so that whoever shows the paste reads the new
    // values.
    core::pasteSourceSetup(window_->document()->model(), s, *copied_);
    emit setupPasted();
}

// Needs no selection, and emits one signal for the whole change rather than one per source.
void TConfigTools::PasteToAllSources()
{
    if (!copied_)
        return;
    core::pasteSourceSetupToAll(window_->document()->model(), *copied_);
    emit setupPasted();
}

void TConfigTools::refreshActions()
{
    CopyAction->setEnabled(selectedSource() >= 0);
    PasteAction->setEnabled(copied_.has_value() && selectedSource() >= 0);
    PasteAllAction->setEnabled(copied_.has_value());
}

void TConfigTools::showSourceMenu(const QPoint& at)
{
    retranslate();
    refreshActions();
    // The list reports the position in its viewport's coordinates, not its own. popup() returns at
    // once, without waiting for a choice.
    SourceMenu->popup(list_->viewport()->mapToGlobal(at));
}

bool TConfigTools::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: while the window is being destroyed the list
    // still sends events after the window's own members are gone.
    if (watched == list_
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool copy = key->matches(QKeySequence::Copy);
        const bool paste = key->matches(QKeySequence::Paste);
        if (copy || paste) {
            // Accepting ShortcutOverride makes Qt deliver the key as an ordinary KeyPress instead
            // of firing a shortcut. The command runs on that second event, so one press pastes
            // once, not twice.
            if (event->type() == QEvent::KeyPress) {
                if (copy)
                    CopySetup();
                else
                    PasteSetup();
            }
            event->accept();
            // Returning true keeps the key from the list's own handling.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
