#include "text/menu_texts.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

using namespace text;

TEST(MenuTexts, EveryTextExistsInEveryLanguage)
{
    for (int language = 0; language < languageCount; ++language)
        for (int id = 0; id < menuTextCount; ++id)
            EXPECT_FALSE(menuText(static_cast<MenuTextId>(id), language).empty()) << id << " " << language;
    // A language a damaged file may carry answers in English.
    EXPECT_EQ(menuText(menuFile, 9), menuText(menuFile, English));
    EXPECT_EQ(menuText(menuTextCount, English), "");
}

TEST(MenuTexts, PlainTextsLoseTheMarkAndTheEllipsis)
{
    struct Case {
        MenuTextId id;
        int language;
        const char* plain;
    };
    const Case cases[] = {
        {menuSaveAs, English, "Save As"},
        {menuSaveAs, German, "Speichern unter"},
        {menuOpen, German, "\xC3\x96" "ffnen"},        // the mark inside a two-byte letter's word
        {menuEdit, French, "\xC3\x89" "dition"},       // after a two-byte letter
        {menuHelp, Spanish, "Ayuda"},
        {menuQuit, English, "Quit"},                   // no ellipsis to lose
        {menuCopySetup, English, "Copy source setup"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainMenuText(c.id, c.language), c.plain) << c.id << " " << c.language;
}

TEST(MenuTexts, TheShortcutSentenceNamesTheKeys)
{
    EXPECT_EQ(shortcutSentence("Ctrl+O", English), "Shortcut: Ctrl+O.");
    EXPECT_EQ(shortcutSentence("Strg+O", German), "Tastenk\xC3\xBCrzel: Strg+O.");
    EXPECT_EQ(shortcutSentence("Ctrl+O", French), "Raccourci\xC2\xA0: Ctrl+O."); // a no-break space before the colon
    EXPECT_EQ(shortcutSentence("Ctrl+Shift+S", Spanish), "Atajo de teclado: Ctrl+Shift+S.");
    // Keys that look like the placeholder are not replaced again.
    EXPECT_EQ(shortcutSentence("%1", English), "Shortcut: %1.");
}
