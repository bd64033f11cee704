#pragma once
// A row of the tables of control texts: what a screen reader calls the
// control, its tooltip and its keys, each in English, German, French and
// Spanish. Standard library only.

#include <array>
#include <string_view>

namespace text {

using Four = std::array<std::string_view, 4>;

struct ControlTextEntry {
    Four name;
    Four tip;
    Four keys;
};

} // namespace text
