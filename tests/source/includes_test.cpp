// The window's helpers know the window only through what it gives them: no
// file of the window's code includes the main window's header but the
// window's own files and the program's entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Whether the source text includes travinbox.h, by any path.
bool includesMainWindow(const std::string& source)
{
    static const std::regex include(R"(^[ \t]*#[ \t]*include[ \t]*["<]([^">]*/)?travinbox\.h[">])",
                                    std::regex::multiline);
    return std::regex_search(source, include);
}

bool mayInclude(const fs::path& file)
{
    const std::string name = file.filename().string();
    return name == "main.cpp" || (name.rfind("travinbox", 0) == 0 && file.extension() == ".cpp");
}

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Includes, RecognisesTheIncludeOfTheMainWindow)
{
    EXPECT_TRUE(includesMainWindow("#include \"ui/main/travinbox.h\"\n"));
    EXPECT_TRUE(includesMainWindow("// x\n  #  include <travinbox.h>\n"));
    EXPECT_TRUE(includesMainWindow("#include \"travinbox.h\""));
    EXPECT_FALSE(includesMainWindow("#include \"ui/main/travinbox_parts.h\"\n"));
    EXPECT_FALSE(includesMainWindow("// #include \"ui/main/travinbox.h\"\n"));
    EXPECT_FALSE(includesMainWindow("#include \"ui/main/menu_bar.h\"\n"));
}

TEST(Includes, OnlyTheWindowAndTheProgramIncludeTheMainWindow)
{
    std::set<std::string> offending, allowed;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TRAVIN_SOURCE_DIR "/ui")) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h"))
            continue;
        ++files;
        if (!includesMainWindow(readFile(file)))
            continue;
        (mayInclude(file) ? allowed : offending).insert(file.filename().string());
    }
    EXPECT_GT(files, 40); // the window's sources were read
    EXPECT_TRUE(allowed.count("travinbox.cpp") && allowed.count("main.cpp")); // and their includes seen
    EXPECT_EQ(offending, std::set<std::string>{});
}

} // namespace
