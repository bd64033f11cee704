#pragma once
// Texts of the main window's menu bar and of its Keys window, in English,
// German, French and Spanish. An "&" marks the letter that Alt opens or picks
// the entry with; each menu's letters differ in every language. Standard
// library only.

#include <string>
#include <string_view>

namespace text {

enum MenuTextId {
    menuBarName, // what a screen reader calls the menu bar
    // The menus.
    menuFile,
    menuEdit,
    menuHelp,
    // File.
    menuNew,
    menuOpen,
    menuSave,
    menuSaveAs,
    menuCompare,
    menuSiteDetails,
    menuExportPdf,
    menuPrint,
    menuQuit,
    // Edit.
    menuUndo,
    menuRedo,
    menuCopySetup,
    menuPaste,
    menuPasteToAll,
    menuChecks, // "%1" stands for the number of findings
    menuRoutingOverview,
    menuPasteSpecial,
    // Help.
    menuKeys,
    menuAbout,
    // The Keys window.
    keysTitle,
    keysKeyColumn,
    keysCommandColumn,
    keysOnSourceList, // said after a command whose keys work on the source list only
    keysMenus,        // keys of the keyboard's own ways, each followed by what they do
    keysMenusDoes,
    keysMove,
    keysMoveDoes,
    keysPress,
    keysPressDoes,
    keysRename,
    keysRenameDoes,
    keysShortcut, // a control's keys for screen readers: contains "%1" where the keys go
    menuTextCount
};

// The text in `language` (0..3); any other language answers in English.
std::string_view menuText(MenuTextId id, int language);

// The text without its "&" marks (a "&&" stays as one "&") and without a
// closing "…": as a list of commands names the entry.
std::string plainMenuText(MenuTextId id, int language);

// "Shortcut: KEYS." in `language`, for a control's description.
std::string shortcutSentence(std::string_view keys, int language);

} // namespace text
