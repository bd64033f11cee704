#pragma once
// Texts of keeping the user's work: the question before changes would be lost,
// the question before a file changed on disk is overwritten, the question
// while another program is saving the file, their answers, and the file
// dialogs' titles and filters. Four languages, like the language table;
// standard library only.

#include <string>
#include <string_view>

namespace text {

enum DocumentTextId {
    docSaveChangesQuestion, // contains "%1" where the document's file name goes
    docSave,
    docDiscard,
    docCancel,
    docOpenTitle,
    docSaveTitle,
    docConfigurationFiles, // a file dialog filter: ends in "(*.tvc)"
    docAllFiles,           // a file dialog filter: ends in "(*)"
    docCompareTitle,       // the open dialog of comparing with a file
    docFileChangedQuestion, // contains "%1" where the file's path goes
    docOverwrite,
    docSaveAs,
    docSaveBusy, // another program holds the file's lock while the window saves it
    docRetry,
    documentTextCount
};

// The text in `language` (0..3); any other language answers in English.
std::string_view documentText(DocumentTextId id, int language);

// "Save changes to NAME?" in `language`.
std::string saveChangesQuestion(const std::string& name, int language);

// The question before a save overwrites `path`, which was changed on disk
// since it was loaded or saved, in `language`.
std::string fileChangedQuestion(const std::string& path, int language);

} // namespace text
