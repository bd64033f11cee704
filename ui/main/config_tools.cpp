// Comparing with a file and copying a source's setup, wired into the main window.

#include "ui/main/config_tools.h"

#include "core/config_file.h"
#include "report/config_diff.h"
#include "report/print_box.h"
#include "text/document_texts.h"
#include "text/language_table.h"
#include "text/tool_texts.h"
#include "ui/main/commands.h"
#include "ui/main/document.h"
#include "ui/main/file_dialogs.h"
#include "ui/main/file_messages.h"
#include "ui/main/layout.h"
#include "ui/main/travin_form.h"
#include "ui/main/travin_prompts.h"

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

TConfigTools::TConfigTools(const TWindowContext& context, TPrintBox* print)
    : QObject(context.window)
    , context_(context)
    , print_(print)
    , list_(context.form.ListBox1)
{
    setObjectName(QStringLiteral("ConfigTools"));
    askComparePath = [this] {
        QFileDialog* dialog = context_.fileDialogs->openDialog(text::docCompareTitle);
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    };

    TCommands& commands = context.commands;
    CompareAction = commands.action(Command::Compare);
    connect(CompareAction, &QAction::triggered, this, &TConfigTools::CompareWithFile);

    print->compareWithFile = [this] { CompareWithFile(); };
    TDocument* document = context.document;
    print->documentName = [document] { return document->proposedName(); };

    // The source list's commands. Their keys are taken while the list has the
    // focus (the list would otherwise copy the name as text); the menu shows them.
    SourceMenu = new QMenu(list_);
    SourceMenu->setObjectName(QStringLiteral("SourceMenu"));
    CopyAction = commands.action(Command::CopySetup);
    PasteAction = commands.action(Command::PasteSetup);
    PasteAllAction = commands.action(Command::PasteToAll);
    connect(CopyAction, &QAction::triggered, this, &TConfigTools::CopySetup);
    connect(PasteAction, &QAction::triggered, this, &TConfigTools::PasteSetup);
    connect(PasteAllAction, &QAction::triggered, this, &TConfigTools::PasteToAllSources);
    for (QAction* action : {CopyAction, PasteAction, PasteAllAction}) {
        SourceMenu->addAction(action);
        action->setShortcutVisibleInContextMenu(true);
    }
    // Their keys act on the list only, also where a menu bar shows them.
    for (QAction* action : {CopyAction, PasteAction})
        list_->addAction(action);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &TConfigTools::showSourceMenu);
    // The list's menu says "Copy" where the Edit menu says "Copy source setup":
    // the commands get their menu texts back as it closes.
    connect(SourceMenu, &QMenu::aboutToHide, this, [this] {
        auto& commands = context_.commands;
        for (Command command : {Command::CopySetup, Command::PasteSetup, Command::PasteToAll})
            commands.action(command)->setText(commands.menuText(command, context_.language.language()));
    });
    list_->installEventFilter(this);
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
    const QString path = askComparePath ? askComparePath() : QString();
    if (path.isEmpty())
        return;
    auto other = std::make_shared<core::ConfigModel>();
    const core::LoadResult loaded = core::loadConfigFile(bytesOf(path), *other);
    if (loaded.status != core::LoadStatus::Loaded) {
        const std::string message = filemessages::loadFailure(path.toStdString(), loaded, context_.language.language());
        if (!message.empty())
            context_.prompts.showError(QStringLiteral("ERROR"), qs(message));
        return;
    }

    // The page compares what the editor holds when it is built, so a click
    // into it after an edit shows the differences as they are then.
    const TShownLanguage* shown = &context_.language;
    const TDocument* document = context_.document;
    const std::string otherName = path.toStdString();
    print_->showPage([shown, document, other, otherName] {
        const int language = shown->language();
        const std::string thisName = document->proposedName() + " ("
                                     + std::string(text::toolText(text::tool_ThisConfiguration, language)) + ")";
        return report::differencesPage(report::compareConfigurations(document->model(), *other, language), thisName,
                                       otherName, language);
    });
    if (!print_->isVisible())
        print_->exec();
}

void TConfigTools::CopySetup()
{
    const int s = selectedSource();
    if (s >= 0)
        copied_ = core::copySourceSetup(context_.document->model(), s);
    refreshActions(); // something to paste now
}

void TConfigTools::PasteSetup()
{
    const int s = selectedSource();
    if (s < 0 || !copied_)
        return;
    core::pasteSourceSetup(context_.document->model(), s, *copied_);
    emit setupPasted();
}

void TConfigTools::PasteToAllSources()
{
    if (!copied_)
        return;
    core::pasteSourceSetupToAll(context_.document->model(), *copied_);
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
    const int L = context_.language.language();
    CopyAction->setText(qs(text::toolText(text::tool_CopySetup, L)));
    PasteAction->setText(qs(text::toolText(text::tool_PasteSetup, L)));
    PasteAllAction->setText(qs(text::toolText(text::tool_PasteToAllSources, L)));
    refreshActions();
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
