#include "ui/dialogs/route_rows.h"

bool TRouteRows::setChecked(int r, bool checked)
{
    if (checked_[static_cast<std::size_t>(r)] == checked)
        return false;
    checked_[static_cast<std::size_t>(r)] = checked;
    return true;
}

void TRouteRows::fill(const core::ConfigModel& model)
{
    for (std::size_t r = 0; r < checked_.size(); ++r)
        if (checked_[r])
            numbers_[r] = model.irRouteRc5Command[r];
}

void TRouteRows::show(const core::ConfigModel& model)
{
    // Each row that changes fills the rows (the later ones still as they were).
    for (int r = 0; r < core::routeCount; ++r)
        if (setChecked(r, model.irRouteCommand[static_cast<std::size_t>(r)] >= 0))
            fill(model);
    fill(model);
}
