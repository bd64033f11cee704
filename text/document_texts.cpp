#include "text/document_texts.h"

#include "text/language_table.h"

#include <array>

namespace text {
namespace {

using Row = std::array<std::string_view, languageCount>; // English, German, French, Spanish

// French puts a no-break space before a question mark.
constexpr std::array<Row, documentTextCount> table = {{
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
}};

} // namespace

std::string_view documentText(DocumentTextId id, int language)
{
    if (id < 0 || id >= documentTextCount)
        return {};
    return table[static_cast<std::size_t>(id)][static_cast<std::size_t>(isLanguage(language) ? language : English)];
}

std::string saveChangesQuestion(const std::string& name, int language)
{
    std::string question(documentText(docSaveChangesQuestion, language));
    const std::size_t at = question.find("%1");
    if (at != std::string::npos)
        question.replace(at, 2, name);
    return question;
}

} // namespace text
