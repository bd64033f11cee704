// Outside text in what the command line prints, run as a user runs it: file
// names (also of -o, --import and --set-from), option values, keys, values and
// lines reach a message escaped (\\ for a backslash, \xHH for a control
// character, C1 included, and for a byte that is not UTF-8), a key or line cut
// after 60 bytes, and every message is one line. --get shows a name's control
// characters as \xHH, and the JSON outputs name files that are not UTF-8.

#include "text/language_table.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace outside_text_test {

using testsupport::TempDir;
using Outcome = testsupport::CommandRun;

// A terminal title (ESC ] 0 ; ... BEL), a line break, DEL, CSI as UTF-8 and
// as a bare byte, a byte that is not UTF-8 and a backslash; and how a message
// shows it.
const std::string hostile = "e\x1B]0;T\x07|\n|\x7F|\xC2\x9B|\x9B|\xFF|\\";
const std::string shown = "e\\x1B]0;T\\x07|\\x0A|\\x7F|\\xC2\\x9B|\\x9B|\\xFF|\\\\";
// The same without the line break, for a line of a file.
const std::string hostileLine = "e\x1B]0;T\x07|\x7F|\xC2\x9B|\x9B|\xFF|\\";
const std::string shownLine = "e\\x1B]0;T\\x07|\\x7F|\\xC2\\x9B|\\x9B|\\xFF|\\\\";

const std::string noFile = std::generic_category().message(ENOENT);
const std::string unknownKey = ": unknown key; allowed: the keys that travin-config --keys lists";
const std::string allowedBrightness =
    " is not allowed; allowed: \"off\", \"dark\", \"medium\", \"bright\" or the stored number, 0, 40, 80, 160";

// Why `text` is not what a terminal may be given: a byte that is not UTF-8 or a
// control character other than the line break that ends a line; empty if none.
std::string rawByte(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b < 0x20 && b != '\n') || b == 0x7F)
            return "control byte at " + std::to_string(i);
        if (b < 0x80)
            continue;
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > text.size())
            return "a byte that is not UTF-8 at " + std::to_string(i);
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return "a byte that is not UTF-8 at " + std::to_string(i);
        if (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return "a C1 control at " + std::to_string(i);
        i += length - 1;
    }
    return {};
}

std::size_t lineCount(const std::string& text)
{
    std::size_t lines = 0;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

class OutsideText : public testing::Test {
protected:
    void SetUp() override
    {
        const Outcome made = run("\"$0\" --lang en --write-defaults f.tvc");
        ASSERT_EQ(made.exitCode, 0) << made.err;
        write("lines", hostileLine + "\n");
        write("long.lines", std::string(2048, 'x') + "\n");
        write("key.lines", "k" + hostileLine + " = 1\n");
        write("value.lines", "displayBrightness = \"\xC2\x9B\x7F\"\n");
        write("del.json", "{\"source\x7F" "Count\": 1}");
        write("c1.json", "{\"format\": 1, \"a\xC2\x9B" "b\": 1}");
    }

    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
    }

    // Runs `script` with /bin/sh in the folder: "$0" is the program, "$1"... `args`.
    Outcome run(const std::string& script, const std::vector<std::string>& args = {})
    {
        testsupport::CommandSetup setup;
        setup.folder = dir.path().string();
        setup.environment = {"LC_ALL", "LC_MESSAGES", "LANG"};
        return testsupport::runShell(script, TRAVIN_CONFIG_EXE, args, setup);
    }

    TempDir dir;
};

struct Site {
    const char* name;
    std::string script; // "$0": the program, "$1": the hostile text, "$2": a 2 KiB key, "$3": a 5,000-byte name
    int exitCode;
    std::string line;   // the message, after "travin-config: "
};

TEST_F(OutsideText, EveryMessageSiteShowsItEscapedOnOneLine)
{
    std::string longKey = std::string(59, 'k');
    for (int i = 0; i < 1000; ++i)
        longKey += "\xC3\xA9"; // the 60th byte falls inside a character
    const std::string cutKey = std::string(59, 'k') + "...";
    const std::vector<Site> sites = {
        // File names, in every mode that names one.
        {"--check", "\"$0\" --check \"$1.tvc\"", 3, "cannot load " + shown + ".tvc: " + noFile},
        {"--lint", "\"$0\" --lint \"$1.tvc\"", 3, "cannot load " + shown + ".tvc: " + noFile},
        {"--export", "\"$0\" --export \"$1\"", 3, "cannot load " + shown + ": " + noFile},
        {"--get", "\"$0\" --get language \"$1\"", 3, "cannot load " + shown + ": " + noFile},
        {"--diff", "\"$0\" --diff f.tvc \"$1\"", 2, "cannot load " + shown + ": " + noFile},
        {"--set -o", "\"$0\" --set language=en f.tvc -o \"nofolder/$1\"", 3,
         "cannot save nofolder/" + shown + ": " + noFile},
        {"--write-defaults", "\"$0\" --write-defaults \"nofolder/$1\"", 3,
         "cannot save nofolder/" + shown + ": " + noFile},
        {"a file name is whole up to 4,096 bytes", "\"$0\" --check \"$3\"", 3,
         "cannot load " + std::string(4096, 'd') + "...: " + std::generic_category().message(ENAMETOOLONG)},
        {"--report", "\"$0\" --report \"$1\"", 3, "cannot load " + shown + ": " + noFile},
        {"--pdf OUT", "\"$0\" --pdf \"nofolder/$1\" f.tvc", 3, "cannot write nofolder/" + shown + ": " + noFile},
        {"--import TEXT", "\"$0\" --import \"$1\" out.tvc", 3, shown + ": " + noFile},
        {"--import OUT", "\"$0\" --export f.tvc > f.json && \"$0\" --import f.json \"nofolder/$1\"", 3,
         "cannot save nofolder/" + shown + ": " + noFile},
        {"--set-from", "\"$0\" --set-from \"$1\" f.tvc", 3, "cannot read " + shown + ": " + noFile},
        {"a file that does not load", "head -c 1024 /dev/zero > \"$1\" && \"$0\" --check \"$1\"", 1,
         shown + ": " + std::string(text::tr(text::txtFileFaulty, text::English))},
        {"a refusal names its file", "cp f.tvc \"$1\" && \"$0\" --set displayBrightness=blinding \"$1\"", 1,
         shown + ": displayBrightness: \"blinding\"" + allowedBrightness},
        // Usage: option values, an unknown option, --set without '='.
        {"--lang", "\"$0\" --lang \"$1\" --check f.tvc", 2, "unknown language '" + shown + "': use en, de, fr or es"},
        {"--format", "\"$0\" --lint --format=\"$1\" f.tvc", 2,
         "--format takes json or text with --lint, not '" + shown + "'"},
        {"unknown option", "\"$0\" \"--$1\" f.tvc", 2, "unknown option '--" + shown + "'"},
        {"--set without =", "\"$0\" --set \"$1\" f.tvc", 2, "--set needs KEY=VALUE, not '" + shown + "'"},
        {"a long option value is cut", "\"$0\" --lang \"$2\" --check f.tvc", 2,
         "unknown language '" + cutKey + "': use en, de, fr or es"},
        // Keys and values of --set and --get.
        {"--set key", "\"$0\" --set \"$1=1\" f.tvc", 1,
         "f.tvc: " + shown + unknownKey + ", such as displayBrightness or sources.2.name"},
        {"--get key", "\"$0\" --get \"$1\" f.tvc", 1, "f.tvc: " + shown + unknownKey},
        {"a 2 KiB key", "\"$0\" --get \"$2\" f.tvc", 1, "f.tvc: " + cutKey + unknownKey},
        {"--set value", "\"$0\" --set \"displayBrightness=$1\" f.tvc", 1,
         "f.tvc: displayBrightness: \"e\\u001b]0;T\\u0007|\\n|\\x7F|\\xC2\\x9B|\\x9B|\\xFF|\\\\\"" + allowedBrightness},
        // The line form.
        {"a line", "\"$0\" --set-from lines f.tvc", 1, "lines, line 1: " + shownLine + ": not a line KEY = VALUE"},
        {"a long line", "\"$0\" --set-from long.lines f.tvc", 1,
         "long.lines, line 1: " + std::string(60, 'x') + "...: not a line KEY = VALUE"},
        {"a line's key", "\"$0\" --set-from key.lines f.tvc", 1,
         "key.lines, line 1: k" + shownLine + ": a key is letters, digits and dots, such as sources.2.name"},
        {"a line's value", "\"$0\" --set-from value.lines f.tvc", 1,
         "f.tvc: value.lines, line 1: displayBrightness: \"\\xC2\\x9B\\x7F\"" + allowedBrightness},
        // JSON: the reader's refusal of a key, and a key it reads.
        {"a JSON key with DEL", "\"$0\" --import del.json out.tvc", 1,
         "del.json: parse error at line 1, column 2: the key \"source\\x7FCount\" holds a control character"},
        {"a JSON key with C1", "\"$0\" --import c1.json out.tvc", 1, "c1.json: a\\xC2\\x9Bb: unknown key"},
    };
    for (const Site& site : sites) {
        const Outcome got = run(site.script, {hostile, longKey, std::string(5000, 'd')});
        EXPECT_EQ(got.exitCode, site.exitCode) << site.name << ": " << got.err;
        const std::string first = got.err.substr(0, got.err.find('\n'));
        EXPECT_EQ(first, "travin-config: " + site.line) << site.name;
        EXPECT_EQ(rawByte(got.err), "") << site.name;
        // One line; a usage error is followed by the usage line.
        EXPECT_EQ(lineCount(got.err), site.exitCode == 2 && site.line.rfind("cannot", 0) != 0 ? 2u : 1u) << site.name;
        EXPECT_EQ(got.err.back(), '\n') << site.name;
    }
}

TEST_F(OutsideText, GetShowsTheControlCharactersOfNamesAndImportReadsThemBack)
{
    // A name that would forge a line of a multi-file --get, and one that sets a terminal's title.
    const Outcome set = run("cp f.tvc g.tvc && \"$0\" --set \"sources.0.name=$1\" --set \"sources.1.name=$2\" "
                            "--set 'sources.2.name=a\\\\b\xC2\x9B' g.tvc",
                            {"x\nb.tvc: bright", "\x1B]0;pwned\x07"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const Outcome got = run("\"$0\" --get sources.0.name --get sources.1.name --get sources.2.name g.tvc f.tvc");
    EXPECT_EQ(got.exitCode, 0) << got.err;
    EXPECT_EQ(got.out, "g.tvc: x\\x0Ab.tvc: bright\n"
                       "g.tvc: \\x1B]0;pwned\\x07\n"
                       "g.tvc: a\\\\b\\xC2\\x9B\n"
                       "f.tvc: 0 Nix\n"
                       "f.tvc: 1 Tuner\n"
                       "f.tvc: 2 CD\n");
    // A group, and --format=json, stay JSON: DEL and C1 as \u escapes too.
    const Outcome group = run("\"$0\" --get sources.1 g.tvc && \"$0\" --get sources.2 g.tvc");
    EXPECT_NE(group.out.find("{\n  \"name\": \"\\u001b]0;pwned\\u0007\",\n"), std::string::npos) << group.out;
    EXPECT_NE(group.out.find("{\n  \"name\": \"a\\\\\\\\b\\u009b\",\n"), std::string::npos) << group.out;
    EXPECT_EQ(rawByte(group.out), "");
    const Outcome json = run("\"$0\" --get sources.2.name --get sources.2 --format=json g.tvc");
    EXPECT_EQ(rawByte(json.out), "");
    const nlohmann::json read = nlohmann::json::parse(json.out);
    EXPECT_EQ(read["sources.2.name"], "a\\\\b\xC2\x9B");
    EXPECT_EQ(read["sources.2"]["name"], "a\\\\b\xC2\x9B");

    // No stored byte changes: what --get shows, and the JSON escapes of the
    // export, both read back to the same bytes.
    const Outcome again = run("\"$0\" --export g.tvc > g.json && \"$0\" --import g.json h.tvc && cmp g.tvc h.tvc && "
                              "cp f.tvc i.tvc && \"$0\" --set \"sources.0.name=$1\" --set \"sources.1.name=$2\" "
                              "--set 'sources.2.name=a\\\\b\\xC2\\x9B' i.tvc && cmp g.tvc i.tvc",
                              {"x\\x0Ab.tvc: bright", "\\x1B]0;pwned\\x07"});
    EXPECT_EQ(again.exitCode, 0) << again.err << again.out;
    const Outcome lint = run("\"$0\" --lint g.tvc");
    EXPECT_EQ(lint.exitCode, 0) << lint.err;
    EXPECT_EQ(lint.out,
              "g.tvc: sources.0.name: warning: The name \"x\\x0Ab.tvc: bright\" holds a control character; the "
              "editor's name fields cannot type one.\n"
              "g.tvc: sources.1.name: warning: The name \"\\x1B]0;pwned\\x07\" holds a control character; the "
              "editor's name fields cannot type one.\n"
              "g.tvc: sources.2.name: warning: The name \"a\\\\b\\xC2\\x9B\" holds a control character; the "
              "editor's name fields cannot type one.\n");
}

TEST_F(OutsideText, JsonOutputsNameFilesThatAreNotUtf8)
{
    // Two names that U+FFFD would make one, and one with a control character.
    const std::vector<std::string> names{"Caf\xE9.tvc", "Caf\xE8.tvc", "n\x1B]0;x\x07.tvc"};
    const std::string copies = "cp f.tvc \"$1\" && cp f.tvc \"$2\" && cp f.tvc \"$3\" && "
                               "\"$0\" --set sources.1.name= \"$3\" && ";
    const Outcome get = run(copies + "\"$0\" --get language --format=json \"$1\" \"$2\" \"$3\"", names);
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(rawByte(get.out), "");
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(get.out);
    EXPECT_EQ(document, nlohmann::ordered_json::parse(R"({"Caf\\xE9.tvc": {"language": "en"},
        "Caf\\xE8.tvc": {"language": "en"}, "n\\x1B]0;x\\x07.tvc": {"language": "en"}})"));

    const Outcome lint = run(copies + "\"$0\" --lint --format=json \"$1\" \"$2\" \"$3\"", names);
    EXPECT_EQ(lint.exitCode, 0) << lint.err;
    EXPECT_EQ(rawByte(lint.out), "");
    const nlohmann::ordered_json findings = nlohmann::ordered_json::parse(lint.out);
    ASSERT_EQ(findings.size(), 1u) << lint.out;
    EXPECT_EQ(findings[0]["file"], "n\\x1B]0;x\\x07.tvc");
    EXPECT_EQ(findings[0]["key"], "sources.1.name");

    const Outcome text = run(copies + "\"$0\" --get language \"$1\" \"$2\" && \"$0\" --lint \"$3\"", names);
    EXPECT_EQ(text.out, "Caf\\xE9.tvc: en\nCaf\\xE8.tvc: en\n"
                        "n\\x1B]0;x\\x07.tvc: sources.1.name: warning: A source in use has no name.\n");
}

} // namespace outside_text_test
