#pragma once
// The Checks window: the findings of core::lint::check for the configuration
// being edited, in the window's language and words (what each is about as
// the window names it, its key below), kept up to date with every edit,
// undo, redo and load. Enter or a double-click on a finding shows where its
// value is and leaves the window open: its source (or memory) is selected
// and the control that shows it gets the focus (in the IR routing table
// while that is open; where another setting hides the control, the one that
// shows it), or the status line says where the value lives (the closed IR
// routing table, an outlet the window does not show, a value without a
// control). Edit > Checks (F8) opens it beside the main window; the entry's
// text counts the findings of what the window shows, from the start.
// Nothing of the main window changes while it is never opened.

#include "core/lint.h"
#include "ui/main/window_context.h"

#include <QDialog>

#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

class TChecksPanel : public QDialog {
    Q_OBJECT
public:
    // Edit > Checks is the context's Checks command.
    explicit TChecksPanel(const TWindowContext& context);

    // The findings shown (or, while the panel is hidden, counted).
    const std::vector<core::lint::Finding>& findings() const { return findings_; }
    // Shows where the finding at `row` is (as Enter on it does).
    void goTo(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void applyLanguage(int language);
    void fill();
    void applyScheme();

    const TWindowContext context_;
    QAction* action_;
    QListWidget* list_;
    QLabel* status_;
    QPushButton* close_;
    int language_ = 1;
    std::vector<core::lint::Finding> findings_;
};
