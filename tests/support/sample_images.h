#pragma once
// Configuration images the tests start from.

#include "core/config_image.h"
#include "core/config_model.h"
#include "text/language_table.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// An English configuration with ten sources, the tenth named "Zehn", as a file holds it.
inline std::vector<std::uint8_t> englishTenSourcesImage()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    model.languageIndex = text::English;
    model.sourceCount = 10;
    model.sourceName[9] = "Zehn";
    core::FillSDdata(model);
    return std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end());
}

} // namespace testsupport
