#include "text/command_texts.h"
#include "text/utf8.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace text;

namespace {

// The placeholders "{1}".."{9}" a text names.
std::set<char> placeholders(std::string_view text)
{
    std::set<char> found;
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.insert(text[i + 1]);
    return found;
}

} // namespace

// Every message of the command line exists in every language, as whole UTF-8,
// naming the same values as the English one; it is its own in each language
// (no untranslated copy of the English), but for the words that are codes.
TEST(CommandTexts, EveryMessageExistsInEveryLanguage)
{
    for (int id = 0; id < commandTextCount; ++id) {
        const auto message = static_cast<CommandText>(id);
        const std::string_view english = commandText(message, English);
        for (int language = 0; language < languageCount; ++language) {
            const std::string_view said = commandText(message, language);
            EXPECT_FALSE(said.empty()) << id << " " << language;
            EXPECT_TRUE(text::utf8::isValid(said)) << id << " " << language;
            EXPECT_EQ(placeholders(said), placeholders(english)) << id << " " << language;
            EXPECT_EQ(said.find('\n'), std::string_view::npos) << id << " " << language;
            if (language != English) {
                EXPECT_NE(said, english) << id << " " << language;
            }
        }
    }
    EXPECT_EQ(commandText(CommandText::CannotLoad, 9), commandText(CommandText::CannotLoad, English));
    EXPECT_EQ(commandText(CommandText::CannotLoad, -1), commandText(CommandText::CannotLoad, English));
}

TEST(CommandTexts, FrenchPutsANoBreakSpaceBeforeTwoPartSigns)
{
    for (int id = 0; id < commandTextCount; ++id) {
        const std::string_view french = commandText(static_cast<CommandText>(id), French);
        for (const char* wrong : {" :", " ;", " ?", " !", "« ", " »", "}:", "}!"})
            EXPECT_EQ(french.find(wrong), std::string_view::npos) << id << " " << wrong;
    }
    EXPECT_EQ(commandMessage(CommandText::CannotLoad, French, {"a.tvc", "No such file or directory"}),
              "impossible de charger a.tvc\xC2\xA0: No such file or directory");
}

TEST(CommandTexts, ValuesTakeThePlaceholdersPlaces)
{
    EXPECT_EQ(commandMessage(CommandText::NeedsValueNot, English, {"--set", "KEY=VALUE", "x"}),
              "--set needs KEY=VALUE, not 'x'");
    EXPECT_EQ(commandMessage(CommandText::CannotSave, German, {"a.tvc", "Permission denied"}),
              "a.tvc l\xC3\xA4sst sich nicht speichern: Permission denied");
    // A value that looks like a placeholder is not replaced again.
    EXPECT_EQ(commandMessage(CommandText::CannotSave, English, {"{2}", "why"}), "cannot save {2}: why");
    // A missing value leaves its placeholder.
    EXPECT_EQ(commandMessage(CommandText::UnknownKey, Spanish), "{1}: clave desconocida");
}

// A message as a value of another is said in the language of the one that
// holds it, with its own values, at any depth; a value is kept whole even when
// it holds the separators of a part.
TEST(CommandTexts, PartsAreSaidInTheLanguageOfTheirMessage)
{
    const std::string end = commandPart(CommandText::JsonFoundEnd);
    const std::string what = commandPart(CommandText::JsonAfterKey, {end, "\"a;1:b\""});
    EXPECT_TRUE(isCommandPart(what));
    EXPECT_FALSE(isCommandPart("\"a\""));
    EXPECT_EQ(commandMessage(CommandText::JsonAt, English, {"2", "7", what}),
              "parse error at line 2, column 7: the end of the text after the key \"a;1:b\"; expected ':'");
    EXPECT_EQ(commandMessage(CommandText::JsonAt, German, {"2", "7", what}),
              "Syntaxfehler in Zeile 2, Spalte 7: das Ende des Textes nach dem Schl\xC3\xBCssel \"a;1:b\"; "
              "erwartet: ':'");
    EXPECT_EQ(commandMessage(CommandText::LineNotJson, Spanish,
                             {"k", commandPart(CommandText::JsonAt, {"1", "3", commandPart(CommandText::JsonNoValue)})}),
              "k: el valor no es JSON (error de sintaxis en la l\xC3\xADnea 1, columna 3: el texto no contiene "
              "ning\xC3\xBAn valor JSON); una palabra o un nombre entre comillas, un n\xC3\xBAmero o true/false tal cual");
    // A part cut short, or naming no message of the table, is shown as any
    // other value: its marks written \x1E, never raw.
    auto marksShown = [](std::string text) {
        for (std::size_t at = text.find('\x1E'); at != std::string::npos; at = text.find('\x1E', at))
            text.replace(at, 1, "\\x1E");
        return text;
    };
    const std::string cut = what.substr(0, what.size() - 3);
    EXPECT_EQ(commandMessage(CommandText::Missing, English, {cut}), marksShown(cut) + ": missing");
    EXPECT_EQ(std::count(cut.begin(), cut.end(), '\x1E'), 2);
    const std::string unknown = "\x1E" + std::to_string(commandTextCount) + ";";
    EXPECT_EQ(commandMessage(CommandText::Missing, English, {unknown}),
              "\\x1E" + std::to_string(commandTextCount) + ";: missing");
}

TEST(CommandTexts, ListsJoinTheirLastItemInTheLanguage)
{
    const std::vector<std::string> modes{"--diff", "--lint", "--set"};
    EXPECT_EQ(commandList(modes, CommandText::ListOr, English), "--diff, --lint or --set");
    EXPECT_EQ(commandList(modes, CommandText::ListAnd, German), "--diff, --lint und --set");
    EXPECT_EQ(commandList({"--set"}, CommandText::ListOr, French), "--set");
    EXPECT_EQ(commandList({"a", "b"}, CommandText::ListAnd, Spanish), "a y b");
    EXPECT_EQ(commandList({}, CommandText::ListAnd, Spanish), "");
}
