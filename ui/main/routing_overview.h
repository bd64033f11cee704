#pragma once
// The routing overview: every listed source in one table, a row each (its
// number as the source list numbers it, and its name), with each zone's
// input (IN1 to IN7 or none), its loop bridge and its left and right output
// level, each input's level, and what each outlet does when the source is
// chosen. A zone fed by several inputs (only a file can set that) shows all
// of them and is marked as a finding, as is a loop whose two channels differ.
//
// Every cell but the name edits in place: Enter, F2, a double-click or
// typing opens its editor (a list for an input, a loop or an outlet, a
// number for a level); Space on a level opens the value slider. The value
// goes into every selected cell of the edited column at once: one document
// step. The routing rules are the schematic's (core/source_setup.h). The
// main window shows each edit at once and the table follows every edit,
// undo, redo and load. Edit > Routing overview (F7) opens it beside the main
// window; nothing of the main window changes while it is never opened.

#include <QDialog>
#include <QModelIndexList>

#include <vector>

#include "ui/main/window_context.h"

class DocumentKeeper;
class QAction;
class QPushButton;
class QTableView;
class RoutingTableModel;
class TSliderBox;

class TRoutingOverview : public QDialog {
    Q_OBJECT
public:
    // Made by the window after its accessibility; `slider` is the window's
    // value slider, `keeper` makes its edits undo steps.
    TRoutingOverview(const TWindowContext& context, TSliderBox* slider, DocumentKeeper* keeper);

    // What a column shows; `index` is the zone (0..2), the input (0..6) or the outlet (0..3).
    enum class Kind { Name, ZoneInput, ZoneLoop, ZoneLeft, ZoneRight, InputLevel, Outlet };
    struct Column {
        Kind kind;
        int index;
    };
    static const std::vector<Column>& columns();

    QTableView* table() const { return table_; }

    // Sets `value` (as the cell's editor gives it: an input -1..6, a bridge
    // 0/1, a level, an outlet action -6..6) into `cell` and into every other
    // selected cell of its column, then shows it.
    void setCells(const QModelIndex& cell, int value);
    // The value slider on the level at `cell`, for it and the other selected
    // cells of its column: one step.
    void openSlider(const QModelIndex& cell);

signals:
    // The model was changed here: the main window shows the change.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void fit();
    void applyLanguage(int language);
    QModelIndexList targets(const QModelIndex& cell) const;

    const TWindowContext context_;
    TSliderBox* slider_;
    DocumentKeeper* keeper_;
    QAction* action_;
    RoutingTableModel* model_;
    QTableView* table_;
    QPushButton* close_;
};
