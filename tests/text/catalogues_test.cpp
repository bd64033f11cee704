#include "text/catalogues.h"
#include "text/language_table.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

namespace catalogues_test {

using text::CatalogueTexts;
using text::Four;

const char* const languageNames[] = {"English", "German", "French", "Spanish"};

// The places a text has values put in: "{1}", "{n}", "%1".
std::multiset<std::string> places(std::string_view text)
{
    static const std::regex place(R"(\{[a-z0-9]+\}|%[0-9])");
    std::multiset<std::string> found;
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), place); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// The signs of French text before which a no-break space goes, each found
// without one before it: after a letter, a digit, a closing sign or an
// ordinary blank. A sign that starts a word of its own (":" of a key
// written after it, "?" at the start) or follows another sign is no fault.
std::vector<std::string> missingNoBreakSpaces(std::string_view french)
{
    std::vector<std::string> faults;
    for (std::size_t i = 1; i < french.size(); ++i) {
        const char c = french[i];
        if (c != ':' && c != ';' && c != '?' && c != '!')
            continue;
        const char before = french[i - 1];
        const bool ends = i + 1 == french.size() || french[i + 1] == ' ' || french[i + 1] == '\n' || french[i + 1] == ')';
        if (ends && (std::isalnum(static_cast<unsigned char>(before)) || before == ' ' || before == ')' || before == '}'
                     || before == '\'' || before == '"' || static_cast<unsigned char>(before) >= 0x80)) {
            // UTF-8 ending in U+00A0 or U+202F is the no-break space itself.
            const bool noBreak = i >= 2 && ((french.substr(i - 2, 2) == "\xC2\xA0") || (i >= 3 && french.substr(i - 3, 3) == "\xE2\x80\xAF"));
            if (!noBreak)
                faults.push_back(std::string(french.substr(i > 20 ? i - 20 : 0, 24)));
        }
    }
    return faults;
}

// Words the same in every language: names, units and signs no language translates.
const std::set<std::string_view> sameInEveryLanguage = {
    "Error",    // Spanish
    "zone {1}", // French
    "Route",    // German, French
    "{x}",      // a value alone
    "OK",       // German, French
    "Site",     // French
    "Zones",    // French
    "Zone {1}:", // German
    "Name:",    // German
    "Source",   // French
    "Source {1}, {2}", // French
};

TEST(Catalogues, EveryTextIsWholeInEveryLanguage)
{
    const std::vector<CatalogueTexts> catalogues = text::everyCatalogue();
    ASSERT_EQ(catalogues.size(), 12u);
    std::set<std::string_view> names;
    for (const CatalogueTexts& catalogue : catalogues) {
        EXPECT_TRUE(names.insert(catalogue.name).second) << catalogue.name;
        EXPECT_FALSE(catalogue.texts.empty()) << catalogue.name;
        for (const Four& four : catalogue.texts) {
            const std::string_view english = four[text::English];
            for (int l = 0; l < text::languageCount; ++l) {
                const std::string_view said = four[static_cast<std::size_t>(l)];
                const std::string where = std::string(catalogue.name) + ", " + languageNames[l] + ": " + std::string(english);
                // A text is in every language or in none (a control without a tip).
                EXPECT_EQ(said.empty(), english.empty()) << where;
                EXPECT_TRUE(text::utf8::isValid(said)) << where;
                EXPECT_EQ(places(said), places(english)) << where << " / " << said;
            }
        }
    }
}

TEST(Catalogues, OwnTextsAreTranslatedAndFollowFrenchTypography)
{
    int own = 0;
    for (const CatalogueTexts& catalogue : text::everyCatalogue()) {
        if (!catalogue.own)
            continue;
        ++own;
        for (const Four& four : catalogue.texts) {
            const std::string_view english = four[text::English];
            EXPECT_EQ(missingNoBreakSpaces(four[text::French]), std::vector<std::string>{})
                << catalogue.name << ": " << four[text::French];
            if (english.empty() || sameInEveryLanguage.count(english))
                continue;
            for (int l : {text::German, text::French, text::Spanish})
                EXPECT_NE(four[static_cast<std::size_t>(l)], english)
                    << catalogue.name << ", " << languageNames[l] << ": " << english;
        }
    }
    EXPECT_EQ(own, 11); // all but the language table
}

// The checks themselves: each finds the fault it is for.
TEST(Catalogues, TheChecksSeeTheirFaults)
{
    EXPECT_EQ(places("{1} and {2}, %1 {n}"), (std::multiset<std::string>{"%1", "{1}", "{2}", "{n}"}));
    EXPECT_EQ(missingNoBreakSpaces("Fichier\xC2\xA0: a.tvc ; ok\xE2\x80\xAF? oui !").size(), 2u);
    EXPECT_EQ(missingNoBreakSpaces("Raccourci\xC2\xA0: Ctrl+O."), std::vector<std::string>{});
    EXPECT_EQ(missingNoBreakSpaces("--format=json avec sources.3:name"), std::vector<std::string>{});
}

// The language table is the device's own: its texts stay exactly as they are,
// an ordinary blank at the end of the French "Quantité " among them.
TEST(Catalogues, TheLanguageTableKeepsItsOwnTexts)
{
    const CatalogueTexts table = text::languageCatalogue();
    EXPECT_FALSE(table.own);
    EXPECT_EQ(table.texts[text::txtQuantity][text::French], "Quantit\xC3\xA9 ");
    // A fixed list is the same in every language; a language's list has words of its own.
    for (int id = 0; id < text::listIdCount; ++id) {
        const auto list = static_cast<text::ListId>(id);
        bool differs = false;
        for (int p = 0; p < text::listLength(list); ++p)
            for (int l = 0; l < text::languageCount; ++l)
                differs = differs || text::listItem(list, l, p) != text::listItem(list, text::English, p);
        EXPECT_EQ(differs, text::isLanguageList(list)) << "list " << id;
    }
}

} // namespace catalogues_test
