#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace text_folder_test {

// The folders of the project's own code: a file of text/ includes none of
// them but its own, so that the texts build and test without the document.
const char* const otherFolders[] = {"core", "cli", "report", "ui", "data"};

// Every include of another folder of the project in one source text.
std::vector<std::string> foreignIncludes(const std::string& source)
{
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([A-Za-z_]+)/([^">]+)[">])");
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start <= source.size()) {
        const std::size_t end = std::min(source.find('\n', start), source.size());
        const std::string line = source.substr(start, end - start);
        std::smatch match;
        if (std::regex_search(line, match, include))
            for (const char* folder : otherFolders)
                if (match[1] == folder)
                    found.push_back(match[1].str() + "/" + match[2].str());
        start = end + 1;
    }
    return found;
}

TEST(TextFolder, IncludesNoOtherFolderOfTheProject)
{
    // The check itself: it sees an include of core/ in either form, and not
    // one of text/ or of the standard library.
    EXPECT_EQ(foreignIncludes("#include \"text/utf8.h\"\n#include <string>\n  #  include <core/config_model.h>\n"
                              "#include \"report/report_words.h\"\n"),
              (std::vector<std::string>{"core/config_model.h", "report/report_words.h"}));

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TRAVIN_SOURCE_DIR "/text")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++files;
        EXPECT_EQ(foreignIncludes(source), std::vector<std::string>{}) << entry.path().filename().string();
    }
    EXPECT_GT(files, 10); // the folder was found and read
}

} // namespace text_folder_test
