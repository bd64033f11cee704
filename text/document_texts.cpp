/*
 * Keeps the document questions, their answers and the file dialog texts in one constant table and
 * puts a file name into the two questions that need one. The rows carry no id, so they have to
 * stand in the order of DocumentTextId. Plain texts leave through documentText as views;
 * saveChangesQuestion and fileChangedQuestion go through withName, which builds a new string.
 * Literals are split after some hex escapes because the next letter, such as the "b" of
 * "berschreiben", would otherwise be read as part of the escape.
 */
#include "text/document_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"

#include <array>

namespace text {
namespace {


// French puts a no-break space before a question mark.
constexpr Catalogue<DocumentTextId, documentTextCount> table{"document", {{
    {"Save changes to %1?", "\xC3\x84nderungen an %1 speichern?",
     "Enregistrer les modifications de %1\xC2\xA0?", "\xC2\xBFGuardar los cambios en %1?"},
    {"Save", "Speichern", "Enregistrer", "Guardar"},
    {"Discard", "Verwerfen", "Ne pas enregistrer", "Descartar"},
    {"Cancel", "Abbrechen", "Annuler", "Cancelar"},
    {"Load configuration", "Konfiguration laden", "Charger une configuration", "Cargar configuraci\xC3\xB3n"},
    {"Save configuration", "Konfiguration speichern", "Enregistrer la configuration", "Guardar configuraci\xC3\xB3n"},
    {"Configuration files (*.tvc)", "Konfigurationsdateien (*.tvc)", "Fichiers de configuration (*.tvc)",
     "Archivos de configuraci\xC3\xB3n (*.tvc)"},
    {"All files (*)", "Alle Dateien (*)", "Tous les fichiers (*)", "Todos los archivos (*)"},
    {"Compare with configuration", "Mit Konfiguration vergleichen", "Comparer avec une configuration",
     "Comparar con una configuraci\xC3\xB3n"},
    {"The file %1 has changed on disk since it was loaded or last saved. Overwrite it?",
     "Die Datei %1 wurde seit dem Laden oder letzten Speichern auf dem Datentr\xC3\xA4ger ge\xC3\xA4ndert. "
     "\xC3\x9C" "berschreiben?",
     "Le fichier %1 a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9 sur le disque depuis son chargement ou son dernier "
     "enregistrement. L\xE2\x80\x99\xC3\xA9" "craser\xC2\xA0?",
     "El archivo %1 ha cambiado en el disco desde que se carg\xC3\xB3 o se guard\xC3\xB3 por \xC3\xBAltima vez. "
     "\xC2\xBFSobrescribirlo?"},
    {"Overwrite", "\xC3\x9C" "berschreiben", "\xC3\x89" "craser", "Sobrescribir"},
    {"Save As\xE2\x80\xA6", "Speichern unter\xE2\x80\xA6", "Enregistrer sous\xE2\x80\xA6", "Guardar como\xE2\x80\xA6"},
    {"Another program is saving this file right now\xE2\x80\xA6",
     "Ein anderes Programm speichert diese Datei gerade\xE2\x80\xA6",
     "Un autre programme est en train d\xE2\x80\x99" "enregistrer ce fichier\xE2\x80\xA6",
     "Otro programa est\xC3\xA1 guardando este archivo en este momento\xE2\x80\xA6"},
    {"Retry", "Wiederholen", "R\xC3\xA9" "essayer", "Reintentar"},
}}};

} // namespace

std::string_view documentText(DocumentTextId id, int language) { return table.text(id, language); }

namespace {

// Works on a copy, so the table's text stays as it is. "Save changes to %1?" with "a.tvc" becomes
// "Save changes to a.tvc?".
std::string withName(DocumentTextId id, const std::string& name, int language)
{
    std::string question(documentText(id, language));
    const std::size_t at = question.find("%1");
    // Only the first "%1" is replaced, and a name that itself contains "%1" is not searched again.
    // A text without the placeholder comes back unchanged.
    if (at != std::string::npos)
        question.replace(at, 2, name);
    return question;
}

} // namespace

std::string saveChangesQuestion(const std::string& name, int language)
{
    return withName(docSaveChangesQuestion, name, language);
}

// The path goes in exactly as given, without quotes or shortening.
std::string fileChangedQuestion(const std::string& path, int language)
{
    return withName(docFileChangedQuestion, path, language);
}

// Lists the table's texts as they stand, with "%1" still in the questions.
CatalogueTexts documentCatalogue() { return textsOf(table); }

} // namespace text
