#pragma once
// A catalogue of texts in the four languages: each text a row of English,
// German, French and Spanish, found by the catalogue's own enum. Every
// catalogue of the program (the menus, the messages of the command line, the
// checks, ...) is one of these, so that the lookup, the English for a
// language outside the four and the filling of the places are written once.
// Standard library only.

#include "text/language_table.h"
#include "text/placeholders.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// One text in English, German, French and Spanish.
using Four = std::array<std::string_view, languageCount>;

// The text of `four` in `language`; English for any index that is no language.
constexpr std::string_view inLanguage(const Four& four, int language)
{
    return four[static_cast<std::size_t>(isLanguage(language) ? language : English)];
}

template <typename Id, std::size_t N>
class Catalogue {
public:
    constexpr Catalogue(std::string_view name, const std::array<Four, N>& rows) : name_(name), rows_(rows) {}

    // The text of `id` in `language` (English for an index that is no
    // language); empty for an id outside the catalogue.
    constexpr std::string_view text(Id id, int language) const
    {
        const auto index = static_cast<long long>(id);
        if (index < 0 || index >= static_cast<long long>(N))
            return {};
        return inLanguage(rows_[static_cast<std::size_t>(index)], language);
    }

    // The text with "{1}", "{2}", ... replaced by `values` (fillPlaceholders).
    std::string message(Id id, int language, const std::vector<std::string>& values,
                        const std::function<std::string(const std::string&)>& say = {}) const
    {
        return fillPlaceholders(text(id, language), values, say);
    }

    constexpr std::string_view name() const { return name_; }
    constexpr const std::array<Four, N>& rows() const { return rows_; }

private:
    std::string_view name_;
    std::array<Four, N> rows_;
};

} // namespace text
