#pragma once
// The main window's menu bar, File, Edit and Help, above the panel: the
// window grows by the bar's height and everything it held moves down by as
// much, so that the panel and its controls keep their size and look.
//
// Each entry is one of the window's commands (TCommands): the entry, its keys
// and the button that does the same share its action, and so its state (Undo
// and Redo are disabled while there is nothing to undo or redo) and its text.
// The menus follow the language of the window. Help > Keys lists every key of
// the window, made from the same table as the menus.

#include "text/menu_texts.h"
#include "ui/main/commands.h"
#include "ui/main/window_context.h"

#include <QMenuBar>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class QMenu;

class TMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // Puts the menu bar on the context's window, which must have built its
    // panel; the entries are the context's commands.
    explicit TMenuBar(const TWindowContext& context);

    QMenu* menu(TCommands::Menu menu) const { return menus_[menu]; }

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
    QWidget* window_;
    const TCommands& commands_;
    std::array<QMenu*, 3> menus_{};
    int language_ = 1;
};
