#include "cli/qt_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace cli {
namespace {

// Qt's own options (QGuiApplication, QApplication and the X11 ones), written
// with one dash; Qt accepts two as well.
constexpr std::array<std::string_view, 14> optionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "session",  "display",            "geometry",      "name",    "style",           "stylesheet",  "title",
};
constexpr std::array<std::string_view, 5> optionsAlone = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The option's name without its dashes and without "=value"; empty when `arg` is no Qt option.
std::string_view qtOptionName(std::string_view arg, bool& hasInlineValue)
{
    hasInlineValue = false;
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
        arg = arg.substr(0, equals);
        hasInlineValue = true;
    }
    return arg;
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

SplitArguments splitQtOptions(const std::vector<std::string>& argv)
{
    SplitArguments split;
    if (argv.empty())
        return split;
    split.qt.push_back(argv.front());
    std::size_t i = 1;
    while (i < argv.size()) {
        bool inlineValue = false;
        const std::string_view name = qtOptionName(argv[i], inlineValue);
        if (!name.empty() && listed(optionsWithValue, name)) {
            if (inlineValue) {
                split.qt.push_back(argv[i++]);
            } else if (i + 1 < argv.size()) {
                split.qt.push_back(argv[i++]);
                split.qt.push_back(argv[i++]);
            } else {
                break; // an option without its value is the program's to complain about
            }
        } else if (!name.empty() && !inlineValue && listed(optionsAlone, name)) {
            split.qt.push_back(argv[i++]);
        } else {
            break;
        }
    }
    split.program.assign(argv.begin() + static_cast<std::ptrdiff_t>(i), argv.end());
    return split;
}

bool choosesPlatform(const std::vector<std::string>& qtOptions)
{
    for (const std::string& option : qtOptions) {
        bool inlineValue = false;
        if (qtOptionName(option, inlineValue) == "platform")
            return true;
    }
    return false;
}

} // namespace cli
