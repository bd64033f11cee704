/*
 * Checks the questions asked before changes are lost or a file is overwritten, and the words
 * offered as answers. saveChangesQuestion and fileChangedQuestion put a name or path into a
 * sentence, while documentText returns a table entry as it stands. The save question is pinned
 * word for word; the other texts are mostly checked for properties, so their wording can change
 * freely.
 */
#include "text/document_texts.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <set>

using namespace text;

TEST(DocumentTexts, TheQuestionNamesTheFileInEveryLanguage)
{
    EXPECT_EQ(saveChangesQuestion("Travin.tvc", English), "Save changes to Travin.tvc?");
    EXPECT_EQ(saveChangesQuestion("Travin.tvc", German), "\xC3\x84nderungen an Travin.tvc speichern?");
    EXPECT_EQ(saveChangesQuestion("a.tvc", French), "Enregistrer les modifications de a.tvc\xC2\xA0?");
    EXPECT_EQ(saveChangesQuestion("a.tvc", Spanish), "\xC2\xBFGuardar los cambios en a.tvc?");
    // A name that itself looks like the placeholder is not replaced twice.
    EXPECT_EQ(saveChangesQuestion("%1.tvc", English), "Save changes to %1.tvc?");
    // A language a damaged file may carry answers in English.
    EXPECT_EQ(saveChangesQuestion("x", 7), "Save changes to x?");
}

TEST(DocumentTexts, TheOverwriteQuestionNamesTheWholePath)
{
    for (int language = 0; language < languageCount; ++language) {
        const std::string question = fileChangedQuestion("/home/a/b.tvc", language);
        EXPECT_NE(question.find("/home/a/b.tvc"), std::string::npos) << language;
        EXPECT_EQ(question.find("%1"), std::string::npos) << language;
        // A set keeps equal words once, so a size of 3 proves that the three answers can be told
        // apart.
        const std::set<std::string_view> answers{documentText(docOverwrite, language), documentText(docSaveAs, language),
                                                 documentText(docCancel, language)};
        EXPECT_EQ(answers.size(), 3u) << language;
    }
    // Compared with the English result instead of a fixed sentence, so only the fallback is
    // tested.
    EXPECT_EQ(fileChangedQuestion("x", 7), fileChangedQuestion("x", English));
}

TEST(DocumentTexts, EveryTextExistsInEveryLanguageAndTheAnswersDiffer)
{
    for (int language = 0; language < languageCount; ++language) {
        for (int id = 0; id < documentTextCount; ++id)
            EXPECT_FALSE(documentText(static_cast<DocumentTextId>(id), language).empty()) << id << " " << language;
        const std::set<std::string_view> answers{documentText(docSave, language), documentText(docDiscard, language),
                                                 documentText(docCancel, language)};
        EXPECT_EQ(answers.size(), 3u) << language;
        EXPECT_NE(documentText(docRetry, language), documentText(docCancel, language)) << language;
        // The pattern in brackets has to stay the same in each language; only the words around it
        // are translated.
        EXPECT_NE(documentText(docConfigurationFiles, language).find("(*.tvc)"), std::string_view::npos);
        EXPECT_NE(documentText(docAllFiles, language).find("(*)"), std::string_view::npos);
    }
    // documentTextCount is one past the last id, and asking for it must give an empty text.
    EXPECT_TRUE(documentText(documentTextCount, English).empty());
}
