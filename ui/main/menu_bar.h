#pragma once
// The main window's menu bar, File, Edit and Help, above the panel: the
// window grows by the bar's height and everything it held moves down by as
// much, so that the panel and its controls keep their size and look.
//
// Each entry is one of the window's commands, a QAction found by its object
// name (or, for Export PDF, Keys and About, made here): the entry, its keys
// and the button that does the same share it, and so its state (Undo and Redo
// are disabled while there is nothing to undo or redo). The entries show
// their keys, follow the language of the window, and the Load, Save and Print
// buttons' descriptions name the keys of their commands. Help > Keys lists
// every key of the window, made from the same table as the menus.

#include "text/menu_texts.h"

#include <QMenuBar>
#include <QString>

#include <array>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class TTravinBox;

class TMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // Puts the menu bar on `window`, which must have built its panel, its
    // document keeper, its tools and its accessibility.
    explicit TMenuBar(TTravinBox* window);

    // One entry: its menu (0 File, 1 Edit, 2 Help), its command's object name, its text.
    struct Entry {
        int menu;
        const char* command;
        text::MenuTextId text;
    };
    static const std::vector<Entry>& entries();

    // The command of an entry, by object name.
    QAction* command(const char* name) const;

    // An entry's text in `language`; a "%1" in it is the command's "count" property.
    static QString entryText(const QAction* action, text::MenuTextId id, int language);

    // The menus' texts in `language` (0..3).
    void applyLanguage(int language);

    // What Help > Keys lists, in `language`: the keys and what they do, the
    // menus' commands first in the menus' order.
    std::vector<std::pair<QString, QString>> keyRows(int language) const;

    // Help > Keys: the list of keys in a window of its own, modal.
    void showKeys();

protected:
    void changeEvent(QEvent* event) override;

private:
    QAction* makeCommand(const char* name, const QList<QKeySequence>& keys);
    void retranslate(int menu);
    void refreshMenu(int menu);
    void giveBack(int menu);

    TTravinBox* window_;
    std::array<QMenu*, 3> menus_{};
    int language_ = 1;
    // The commands another menu names too, with their texts there.
    std::map<QAction*, QString> borrowed_;
};
