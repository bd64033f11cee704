/*
 * Keeps the wording of a findings window in one compile-time table, with a row per text and a
 * column per language. A ChecksTextId is used directly as the row index, so rows must stay in the
 * enum's order, and a new text needs its enumerator and its row at the same position. A missing
 * row at the end still compiles and yields empty texts, while a surplus row does not compile. The
 * three-argument checksText takes its pattern from the two-argument one and fills in the value, so
 * both share the same fallback to English.
 */
#include "text/checks_texts.h"

#include "text/language_table.h"

#include <array>

namespace text {
namespace {

using Row = std::array<std::string_view, languageCount>; // English, German, French, Spanish

// French puts a no-break space before a colon and a semicolon.
constexpr std::array<Row, checksTextCount> table = {{
    {"Checks", "Prüfungen", "Vérifications", "Comprobaciones"},
    {"Findings", "Befunde", "Résultats", "Hallazgos"},
    {"Enter or a double-click shows where the value is.",
     "Eingabetaste oder Doppelklick zeigt, wo der Wert steht.",
     "Entrée ou un double-clic montre où se trouve la valeur.",
     "Intro o un doble clic muestra dónde está el valor."},
    {"Where the value is", "Wo der Wert steht", "Où se trouve la valeur", "Dónde está el valor"},
    {"No findings: the configuration passes every check.",
     "Keine Befunde: Die Konfiguration besteht alle Prüfungen.",
     "Aucun résultat : la configuration passe toutes les vérifications.",
     "Sin hallazgos: la configuración supera todas las comprobaciones."},
    {"Error", "Fehler", "Erreur", "Error"},
    {"Warning", "Warnung", "Avertissement", "Advertencia"},
    {"(whole file)", "(ganze Datei)", "(fichier entier)", "(archivo completo)"},
    {"{1}: the control that shows it has the focus.",
     "{1}: Das Bedienelement, das ihn zeigt, hat den Fokus.",
     "{1} : le contrôle qui l'affiche a le focus.",
     "{1}: el control que lo muestra tiene el foco."},
    {"{1}: its source is shown; no control of the window holds this value.",
     "{1}: Die Quelle wird angezeigt; kein Bedienelement des Fensters enthält diesen Wert.",
     "{1} : sa source est affichée ; aucun contrôle de la fenêtre ne contient cette valeur.",
     "{1}: se muestra su fuente; ningún control de la ventana contiene este valor."},
    {"{1} is in the IR routing table: open it with the IR routing button.",
     "{1} steht in der IR-Routing-Tabelle: Öffnen Sie sie mit der Schaltfläche für das IR-Routing.",
     "{1} se trouve dans la table de routage IR : ouvrez-la avec le bouton du routage IR.",
     "{1} está en la tabla de enrutamiento IR: ábrala con el botón del enrutamiento IR."},
    {"{1} belongs to an outlet beyond the fourth, which the window does not show; it is only in the file.",
     "{1} gehört zu einem Ausgang nach dem vierten, den das Fenster nicht zeigt; er steht nur in der Datei.",
     "{1} appartient à une sortie au-delà de la quatrième, que la fenêtre n'affiche pas ; elle n'est que dans le fichier.",
     "{1} pertenece a una salida más allá de la cuarta, que la ventana no muestra; solo está en el archivo."},
    {"{1} has no control in the window; it is only in the file.",
     "{1} hat kein Bedienelement im Fenster; der Wert steht nur in der Datei.",
     "{1} n'a aucun contrôle dans la fenêtre ; la valeur n'est que dans le fichier.",
     "{1} no tiene ningún control en la ventana; el valor solo está en el archivo."},
    {"This finding is about the whole file.", "Dieser Befund betrifft die ganze Datei.",
     "Ce résultat concerne le fichier entier.", "Este hallazgo afecta al archivo completo."},
    {"Close", "Schließen", "Fermer", "Cerrar"},
}};

} // namespace

// The returned view points at a string literal, so it stays valid for the whole run and the caller
// frees nothing. The id must be below checksTextCount, because only the language is range-checked.
std::string_view checksText(ChecksTextId id, int language)
{
    if (language < 0 || language >= languageCount)
        language = 0;
    // For example, checksError is 5, so language 2 reads row 5, column 2: "Erreur".
    return table[static_cast<std::size_t>(id)][static_cast<std::size_t>(language)];
}

// Builds a new string that the caller owns; the table's pattern stays untouched.
std::string checksText(ChecksTextId id, int language, std::string_view value)
{
    std::string result(checksText(id, language));
    // Position 0 is a valid hit, as in "{1}: its source is shown", hence the comparison with npos.
    // Only the first marker is replaced, and a text without one comes back unchanged.
    if (const auto at = result.find("{1}"); at != std::string::npos)
        result.replace(at, 3, value);
    return result;
}

} // namespace text
