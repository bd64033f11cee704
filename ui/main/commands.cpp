// The window's commands: their table, their keys and their texts.

#include "ui/main/commands.h"

#include "report/print_box.h"
#include "ui/main/layout.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace {

using layout::qs;

// The platform's keys for `standard`, then `extra` where they are missing.
QList<QKeySequence> keys(QKeySequence::StandardKey standard, const QList<QKeySequence>& extra = {})
{
    // The platform's keys come first because QAction treats the first entry of its list as the
    // primary shortcut, the one a menu shows. The list can be empty where the platform binds
    // nothing.
    QList<QKeySequence> all = QKeySequence::keyBindings(standard);
    // An extra key is added only when missing, so no sequence appears twice: where the platform
    // already gives Ctrl+Y for Redo, only Ctrl+Shift+Z can still be appended.
    for (const QKeySequence& key : extra)
        if (!all.contains(key))
            all << key;
    return all;
}

QList<QKeySequence> keysOf(Command command)
{
    const auto ctrl = [](int key) { return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key))); };
    const auto ctrlShift = [](int key) {
        return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key(key)));
    };
    switch (command) {
    case Command::New:
        return keys(QKeySequence::New, {ctrl(Qt::Key_N)});
    case Command::Open:
        return keys(QKeySequence::Open, {ctrl(Qt::Key_O)});
    case Command::Save:
        return keys(QKeySequence::Save, {ctrl(Qt::Key_S)});
    case Command::SaveAs:
        return keys(QKeySequence::SaveAs, {ctrlShift(Qt::Key_S)});
    case Command::Compare:
        return {ctrl(Qt::Key_D)};
    case Command::ExportPdf:
        return {TPrintBox::exportShortcut()};
    case Command::Print:
        return keys(QKeySequence::Print, {ctrl(Qt::Key_P)});
    case Command::Quit:
        return keys(QKeySequence::Quit, {ctrl(Qt::Key_Q)});
    case Command::Undo:
        return keys(QKeySequence::Undo, {ctrl(Qt::Key_Z)});
    case Command::Redo:
        return keys(QKeySequence::Redo, {ctrlShift(Qt::Key_Z), ctrl(Qt::Key_Y)});
    // Copy and Paste take just one platform key each; TConfigTools::eventFilter matches the key
    // events itself while the source list has the focus.
    case Command::CopySetup:
        return {QKeySequence(QKeySequence::Copy)};
    case Command::PasteSetup:
        return {QKeySequence(QKeySequence::Paste)};
    case Command::Checks:
        return {QKeySequence(Qt::Key_F8)};
    case Command::RoutingOverview:
        return {QKeySequence(Qt::Key_F7)};
    case Command::Keys:
        return QKeySequence::keyBindings(QKeySequence::HelpContents);
    // Listed by name instead of under a default label, so a compiler that warns about unhandled
    // enumerators points to a new Command.
    case Command::PasteToAll:
    case Command::PasteSpecial:
    case Command::SiteDetails:
    case Command::About:
        break;
    }
    return {};
}

} // namespace

const std::vector<TCommands::Row>& TCommands::rows()
{
    // Each Command needs exactly one row: without one its slot in actions_ stays null, and
    // action() hands out that null. Built on the first call and constant afterwards, so references
    // to rows stay valid.
    static const std::vector<Row> table = {
        {Command::New, "ActionNew", File, text::menuNew, Keys::Shared, 0},
        {Command::Open, "ActionOpen", File, text::menuOpen, Keys::Shared, 5},
        {Command::Save, "ActionSave", File, text::menuSave, Keys::Shared, 0},
        {Command::SaveAs, "ActionSaveAs", File, text::menuSaveAs, Keys::Shared, 6}, // the Save button always asks where
        {Command::Compare, "CompareAction", File, text::menuCompare, Keys::Window, 0},
        {Command::SiteDetails, "ActionSiteDetails", File, text::menuSiteDetails, Keys::None, 0},
        {Command::ExportPdf, "ActionExportPdf", File, text::menuExportPdf, Keys::Window, 0},
        {Command::Print, "ActionPrint", File, text::menuPrint, Keys::Shared, 7},
        {Command::Quit, "ActionQuit", File, text::menuQuit, Keys::Shared, 0},
        {Command::Undo, "ActionUndo", Edit, text::menuUndo, Keys::Shared, 0},
        {Command::Redo, "ActionRedo", Edit, text::menuRedo, Keys::Shared, 0},
        {Command::CopySetup, "CopyAction", Edit, text::menuCopySetup, Keys::SourceList, 0},
        {Command::PasteSetup, "PasteAction", Edit, text::menuPaste, Keys::SourceList, 0},
        {Command::PasteToAll, "PasteAllAction", Edit, text::menuPasteToAll, Keys::None, 0},
        {Command::PasteSpecial, "ActionPasteSpecial", Edit, text::menuPasteSpecial, Keys::None, 0},
        {Command::Checks, "ActionChecks", Edit, text::menuChecks, Keys::Window, 0},
        {Command::RoutingOverview, "ActionRoutingOverview", Edit, text::menuRoutingOverview, Keys::Window, 0},
        {Command::Keys, "ActionKeys", Help, text::menuKeys, Keys::Window, 0},
        {Command::About, "ActionAbout", Help, text::menuAbout, Keys::Window, 0},
    };
    return table;
}

const TCommands::Row& TCommands::row(Command command)
{
    for (const Row& r : rows())
        if (r.command == command)
            return r;
    return rows().front(); // every command has its row
}

// Fills actions_ from the table first and sets the texts last, since applyLanguage() goes through
// action() for every row. The window is the parent of the actions and of this object, so Qt
// deletes them with it.
TCommands::TCommands(QWidget* window, int language)
    : QObject(window)
    , language_(language)
{
    setObjectName(QStringLiteral("Commands"));
    for (const Row& r : rows()) {
        auto* action = new QAction(window);
        action->setObjectName(QLatin1String(r.name));
        action->setShortcuts(keysOf(r.command));
        // Not added to the window here: TConfigTools adds these actions to the source list, and a
        // widget shortcut fires only while a widget holding the action has the focus.
        if (r.keys == Keys::SourceList) {
            // Ctrl+V elsewhere in the window pastes no setup.
            action->setShortcutContext(Qt::WidgetShortcut);
        } else {
            action->setShortcutContext(Qt::WindowShortcut);
            // A shortcut works only once its action belongs to a widget.
            if (r.keys != Keys::None)
                window->addAction(action);
        }
        // The enum value is the index, as in action(). About must stay the last enumerator,
        // because commandCount is derived from it: About is 18, giving 19 slots.
        actions_[static_cast<std::size_t>(r.command)] = action;
    }
    applyLanguage(language);
}

// Keeps the table's order, from New to Redo.
QList<QAction*> TCommands::shared() const
{
    QList<QAction*> list;
    for (const Row& r : rows())
        if (r.keys == Keys::Shared)
            list << action(r.command);
    return list;
}

QString TCommands::menuText(Command command, int language) const
{
    QString shown = qs(text::menuText(row(command).text, language));
    // A count never set reads as 0, and a text without the marker passes through unchanged.
    return shown.replace(QStringLiteral("%1"), QString::number(action(command)->property("count").toInt()));
}

void TCommands::setCount(Command command, int count)
{
    QAction* a = action(command);
    // The validity check lets a first count of 0 through, which would otherwise equal the unset
    // property's 0. A repeated count then changes nothing.
    if (a->property("count").isValid() && a->property("count").toInt() == count)
        return;
    // Stored before the text is made, since menuText() reads the count back from this property.
    a->setProperty("count", count);
    a->setText(menuText(command, language_));
}

void TCommands::applyLanguage(int language)
{
    // Remembered for later setCount() calls. Counts live on the actions, so a count of 3 is still
    // 3 after a language switch.
    language_ = language;
    for (const Row& r : rows())
        action(r.command)->setText(menuText(r.command, language));
}
