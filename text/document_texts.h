#pragma once
// Texts of keeping the user's work: the question before changes would be lost,
// its answers, and the file dialogs' titles and filters. Four languages, like
// the language table; standard library only.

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
    documentTextCount
};

// The text in `language` (0..3); any other language answers in English.
std::string_view documentText(DocumentTextId id, int language);

// "Save changes to NAME?" in `language`.
std::string saveChangesQuestion(const std::string& name, int language);

} // namespace text
