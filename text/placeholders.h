#pragma once
// Filling a message's places: "{1}" to "{9}" stand for the values in order.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// `message` with each "{N}" that has a value replaced by `say` of values[N-1]
// (the value itself when `say` is empty); every other character as it is.
std::string fillPlaceholders(std::string_view message, const std::vector<std::string>& values,
                             const std::function<std::string(const std::string&)>& say = {});

} // namespace text
