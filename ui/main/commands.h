#pragma once
// The main window's commands, each one QAction made once, here, from one
// table: its object name (ActionOpen, ...), its keys and where they act, the
// menu and the text it has there, and the button that does the same. The menu
// bar, Help > Keys, the document keeper, the accessibility layer and the
// tools read the commands from here; those who carry a command out connect
// to its action's triggered().
//
// Every command's text is its menu text in the window's language, at all
// times, whether a menu is open or not ("%1" in it is the command's count,
// the Checks' findings).

#include "text/menu_texts.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QWidget;

enum class Command {
    New,
    Open,
    Save,
    SaveAs,
    Compare,
    SiteDetails,
    ExportPdf,
    Print,
    Quit,
    Undo,
    Redo,
    CopySetup,
    PasteSetup,
    PasteToAll,
    PasteSpecial,
    Checks,
    RoutingOverview,
    Keys,
    About,
};
constexpr int commandCount = static_cast<int>(Command::About) + 1;

class TCommands : public QObject {
    Q_OBJECT
public:
    // Where a command's keys act.
    enum class Keys {
        Window,     // anywhere in the main window
        Shared,     // in the main window and in the IR routing table
        SourceList, // on the source list only (its menu shows them, too)
        None,       // the command has no keys
    };
    // The menus of the menu bar.
    enum Menu { File, Edit, Help };

    struct Row {
        Command command;
        const char* name; // the action's object name
        Menu menu;
        text::MenuTextId text;
        Keys keys;
        int button; // the SpeedButton (5..7) that does the same, else 0
    };
    // Every command, in the menus' order.
    static const std::vector<Row>& rows();
    static const Row& row(Command command);

    // Makes every command's action, a child of `window`, in `language`; the
    // commands whose keys act in the window are the window's actions.
    TCommands(QWidget* window, int language);

    QAction* action(Command command) const { return actions_[static_cast<std::size_t>(command)]; }
    // The commands the IR routing table takes too (Undo, Save and the rest).
    QList<QAction*> shared() const;

    // A command's text in `language`, with its count.
    QString menuText(Command command, int language) const;
    // Sets the number a command's text shows for "%1" (the Checks' findings).
    void setCount(Command command, int count);

    // Every command's text in `language` (0..3).
    void applyLanguage(int language);
    int language() const { return language_; }

private:
    std::array<QAction*, commandCount> actions_{};
    int language_;
};
