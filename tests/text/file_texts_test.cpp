/*
 * Checks how an errno value becomes a sentence for the user. systemFault sorts the number into a
 * kind, and systemErrorText gives the words in the asked language: a sentence of its own for a
 * known kind, otherwise the system's text behind a short introduction. The remaining tests cover
 * the message for a file that is too short and the way aboutFile puts the path before a message.
 */
#include "text/file_texts.h"
#include "text/utf8.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <system_error>

using namespace text;

namespace {

// One row of the table below. The language is a plain int so that a row can also hold an index
// outside the known languages, such as 9.
struct ErrorCase {
    int error;
    int language;
    const char* words;
};

// Has no members of its own; it exists because TEST_P needs a fixture that carries the parameter
// type.
class SystemErrorWords : public testing::TestWithParam<ErrorCase> {};

TEST_P(SystemErrorWords, AreTheWindowsLanguage)
{
    const ErrorCase& c = GetParam();
    // The same system text goes in for each row, so a row whose expected words do not contain it
    // also proves that it was left out.
    EXPECT_EQ(systemErrorText(c.error, c.language, "Some system text"), c.words);
}

// EPERM shares the permission sentence with EACCES, and ENOTDIR the not-found sentence with
// ENOENT. Where a literal is split, as in "R\xC3\xA9" "essayez", the split is needed: a hex escape
// takes in all hex digits that follow, and the e would become part of it.
INSTANTIATE_TEST_SUITE_P(
    FileTexts, SystemErrorWords,
    testing::Values(
        ErrorCase{ENOSPC, English, "The disk is full. Free some space or choose another place."},
        ErrorCase{ENOSPC, German, "Der Datentr\xC3\xA4ger ist voll. Schaffen Sie Platz oder w\xC3\xA4hlen Sie einen anderen Ort."},
        ErrorCase{EACCES, French, "Vous n'avez pas l'autorisation d'utiliser ce fichier ou ce dossier."},
        ErrorCase{EPERM, Spanish, "No tiene permiso para usar este archivo o esta carpeta."},
        ErrorCase{EROFS, German, "Der Datentr\xC3\xA4ger ist schreibgesch\xC3\xBCtzt. W\xC3\xA4hlen Sie einen anderen Ort."},
        ErrorCase{EROFS, Spanish, "El disco est\xC3\xA1 protegido contra escritura (solo lectura). Elija otro lugar."},
        ErrorCase{EISDIR, French, "C'est un dossier, pas un fichier."},
        ErrorCase{EWOULDBLOCK, English, "Another program is saving this file right now. Try again in a moment."},
        ErrorCase{EWOULDBLOCK, German,
                  "Ein anderes Programm speichert diese Datei gerade. Versuchen Sie es gleich noch einmal."},
        ErrorCase{EWOULDBLOCK, French,
                  "Un autre programme est en train d'enregistrer ce fichier. R\xC3\xA9" "essayez dans un instant."},
        ErrorCase{EWOULDBLOCK, Spanish,
                  "Otro programa est\xC3\xA1 guardando este archivo ahora mismo. Vuelva a intentarlo dentro de un momento."},
        ErrorCase{ENOENT, English, "The file or folder does not exist. It may have been moved, renamed or deleted."},
        ErrorCase{ENOTDIR, German,
                  "Die Datei oder der Ordner existiert nicht. Vielleicht wurde etwas verschoben, umbenannt oder gel\xC3\xB6scht."},
        // Any other error: the system's own words, introduced in the language.
        ErrorCase{EIO, German, "Das System meldet: Some system text"},
        ErrorCase{EMFILE, French, "Le syst\xC3\xA8me signale\xC2\xA0: Some system text"},
        // A damaged language index answers in English.
        ErrorCase{ENOSPC, 9, "The disk is full. Free some space or choose another place."}));

// Every fault's words are whole UTF-8 in every language, as the window and
// the command line show them.
TEST(FileTexts, EveryFaultTextIsUtf8)
{
    // EIO brings in the introduction for other errors. The system text passed is plain ASCII, so
    // the result depends on the translated words alone.
    for (int error : {ENOSPC, EACCES, EPERM, EROFS, EISDIR, ENOENT, EWOULDBLOCK, EIO})
        for (int language : {English, German, French, Spanish}) {
            const std::string words = systemErrorText(error, language, "Some system text");
            EXPECT_TRUE(text::utf8::isValid(words)) << error << " " << language << ": " << words;
        }
}

TEST(FileTexts, AnUnknownErrorWithoutTheSystemsWordsIsStillASentence)
{
    // Without a system text the introduction would end in a colon with nothing after it, so a
    // complete sentence is expected instead, for 0 as well as for a real error.
    EXPECT_EQ(systemErrorText(0, Spanish), "El sistema ha informado de un error.");
    EXPECT_EQ(systemErrorText(EIO, English), "The system reported an error.");
}

TEST(FileTexts, KindsOfErrors)
{
    EXPECT_EQ(systemFault(ENOSPC), SystemFault::DiskFull);
    EXPECT_EQ(systemFault(EACCES), SystemFault::NoPermission);
    EXPECT_EQ(systemFault(EROFS), SystemFault::ReadOnlyDisk);
    EXPECT_EQ(systemFault(EISDIR), SystemFault::IsAFolder);
    EXPECT_EQ(systemFault(ENOENT), SystemFault::NotFound);
    EXPECT_EQ(systemFault(EWOULDBLOCK), SystemFault::Busy);
    // Both 0, which means no error, and a number without a kind of its own end up as Other.
    EXPECT_EQ(systemFault(0), SystemFault::Other);
    EXPECT_EQ(systemFault(EINTR), SystemFault::Other);
}

TEST(FileTexts, EveryKindDiffersInEveryLanguage)
{
    for (int language = 0; language < languageCount; ++language) {
        std::set<std::string> words;
        // One number for each of the seven kinds, with 0 for Other. EPERM and ENOTDIR are left out
        // because they repeat the words of EACCES and ENOENT, and the set would not grow.
        for (int error : {ENOSPC, EACCES, EROFS, EISDIR, ENOENT, EWOULDBLOCK, 0})
            words.insert(systemErrorText(error, language));
        EXPECT_EQ(words.size(), 7u) << language;
        EXPECT_FALSE(factoryShownText(language).empty());
    }
}

TEST(FileTexts, TooShortNamesBothLengths)
{
    // The length found comes first and the length needed second. Both are numbers, so the compiler
    // would not notice a swap, but this sentence would. Zero, an empty file, uses the same
    // wording.
    EXPECT_EQ(fileTooShortText(600, 1024, English),
              "The file is too short to be a configuration file (600 bytes; a configuration file has 1024).");
    EXPECT_EQ(fileTooShortText(0, 1024, Spanish),
              "El archivo es demasiado corto para ser un archivo de configuraci\xC3\xB3n (0 bytes; un archivo de "
              "configuraci\xC3\xB3n tiene 1024).");
}

TEST(FileTexts, AMessageNamesTheFileFirst)
{
    // A blank line parts the path from the message. The literal is split before "che" because c is
    // a hex digit and would be read into \xBC.
    EXPECT_EQ(aboutFile("/home/a/K\xC3\xBC" "che.tvc", "Datei fehlerhaft!"), "/home/a/K\xC3\xBC" "che.tvc\n\nDatei fehlerhaft!");
}

} // namespace
