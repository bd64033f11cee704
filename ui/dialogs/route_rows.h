#pragma once
// The IR routing table's rows before they are built. No Qt: the main
// window keeps them while it has no table.

#include "core/config_model.h"

#include <array>
#include <cstddef>

// What the sixteen rows of an IR routing table show before their controls
// are built: whether each is checked, and its number (a clear row keeps the
// one it showed while last checked). A window that makes its table late
// keeps one from the start, shows it every state it would have shown the
// table, and hands it to the table, which then shows what one made at the
// start shows.
class TRouteRows {
public:
    bool checked(int r) const { return checked_[static_cast<std::size_t>(r)]; }
    int number(int r) const { return numbers_[static_cast<std::size_t>(r)]; }
    // Row r (0..15) checked or clear; true when that changed it.
    bool setChecked(int r, bool checked);
    // As the table's Fill: each checked row takes the model's number.
    void fill(const core::ConfigModel& model);
    // As the table's showRoutes, row by row, for a model whose routes need
    // no change to be shown (as the table's check handler makes none then).
    void show(const core::ConfigModel& model);

private:
    std::array<bool, core::routeCount> checked_{};
    std::array<int, core::routeCount> numbers_{};
};
