#include "support/suite_main.h"

#if defined(TRAVIN_SUITE_GUILESS)
#include <QCoreApplication>
#else
#include <QApplication>
#endif

#include <cstdio>
#include <vector>

namespace suitemain {

std::map<std::string, Run>& suites()
{
    static std::map<std::string, Run> all;
    return all;
}

} // namespace suitemain

// As QTEST_MAIN (QTEST_GUILESS_MAIN for a suite without windows) sets up one
// test class: an application at 96 dpi, then the class named by the first
// argument, with the other arguments.
int main(int argc, char* argv[])
{
    const auto& suites = suitemain::suites();
    const auto found = argc > 1 ? suites.find(argv[1]) : suites.end();
    if (found == suites.end()) {
        std::fprintf(stderr, "usage: %s SUITE [QtTest options]; suites:\n", argv[0]);
        for (const auto& [name, run] : suites)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
#if defined(TRAVIN_SUITE_GUILESS)
    QCoreApplication app(count, arguments.data());
#else
    QApplication app(count, arguments.data());
#endif
    app.setAttribute(Qt::AA_Use96Dpi, true);
    return found->second(count, arguments.data());
}
