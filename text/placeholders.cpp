// Filling a message's places with their values.

#include "text/placeholders.h"

namespace text {

// Works in a single pass over the message: inserted values are not searched again, so a value
// "{2}" appears literally.
std::string fillPlaceholders(std::string_view message, const std::vector<std::string>& values,
                             const std::function<std::string(const std::string&)>& say)
{
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const bool place = i + 2 < message.size() && message[i] == '{' && message[i + 2] == '}' &&
                           message[i + 1] >= '1' && message[i + 1] <= '9';
        // values.size() means "no place here". With two values, "{3}" gives 2 and is copied
        // unchanged.
        const std::size_t n = place ? static_cast<std::size_t>(message[i + 1] - '1') : values.size();
        if (n < values.size()) {
            out += say ? say(values[n]) : values[n];
            // Together with the loop's own step this passes the three characters.
            i += 2;
        } else {
            out += message[i];
        }
    }
    return out;
}

} // namespace text
