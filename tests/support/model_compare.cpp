#include "support/model_compare.h"

#include "core/config_image.h"
#include "core/device_settings.h"

namespace testsupport {

core::ConfigModel factoryModel()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    return model;
}

std::string savedDifferences(const core::ConfigModel& a, const core::ConfigModel& b)
{
    // Every saved setting is a row of the table: a name by its bytes, any
    // other by its value.
    std::string out;
    for (const core::settings::Setting& row : core::settings::table().rows) {
        const bool same = row.nameOf ? row.nameOf(a) == row.nameOf(b) : row.get(a) == row.get(b);
        if (!same)
            out += (out.empty() ? "" : ", ") + row.key;
    }
    return out;
}

// The model is taken by value, so the caller's copy keeps its full names.
core::ConfigModel namesAsSaved(core::ConfigModel model)
{
    auto cut = [](auto& names) {
        for (std::string& name : names)
            name = core::savedName(name);
    };
    cut(model.sourceName);
    cut(model.memoryName);
    cut(model.outletName);
    return model;
}

} // namespace testsupport
