/*
 * Answers lookups of the Checks window's texts from one constexpr table whose rows stand in the
 * order of ChecksTextId. The enum value is the row index, so a text added to one must be added at
 * the same place in the other. A row too many does not compile, but a missing one does: the rows
 * after the gap shift up and the last id gets an empty text. Calls without values get a view
 * straight from the table; calls with values go through the list overload, which fills the places
 * and returns a new string.
 */
#include "text/checks_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"

#include <array>

namespace text {
namespace {


// French puts a no-break space before a colon and a semicolon, and inside « ».
constexpr Catalogue<ChecksTextId, checksTextCount> table{"checks", {{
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
    {"{1} is among the hidden service controls: the spot that shows them has the focus; Space or Enter shows them.",
     "{1} gehört zu den verborgenen Servicefunktionen: Die Stelle, die sie zeigt, hat den Fokus; Leertaste oder Eingabe zeigt sie.",
     "{1} fait partie des fonctions de service masquées : l'endroit qui les affiche a le focus ; Espace ou Entrée les affiche.",
     "{1} forma parte de las funciones de servicio ocultas: el punto que las muestra tiene el foco; Espacio o Intro las muestra."},
    {"{1} is shown only with the Bendur with four outlets: the picture that switches to it has the focus; Space or Enter switches.",
     "{1} wird nur beim Bendur mit vier Steckdosen gezeigt: Das Bild, das zu ihm wechselt, hat den Fokus; Leertaste oder Eingabe wechselt.",
     "{1} n'est affiché qu'avec le Bendur à quatre prises : l'image qui y passe a le focus ; Espace ou Entrée bascule.",
     "{1} solo se muestra con el Bendur de cuatro enchufes: la imagen que cambia a él tiene el foco; Espacio o Intro cambia."},
    {"{1}: its control is switched off by another setting.",
     "{1}: Das Bedienelement ist durch eine andere Einstellung ausgeschaltet.",
     "{1} : son contrôle est désactivé par un autre réglage.",
     "{1}: su control está desactivado por otro ajuste."},
    // What a finding is about: "Audio-Channel" and "Volume-Memory" are the window's captions.
    {"Audio-Channel {1} “{2}”",
     "Audio-Channel {1} „{2}“",
     "Chaîne-Audio {1} « {2} »",
     "Canal-Audio {1} «{2}»"},
    {"Audio-Channel {1} “{2}”: {3}",
     "Audio-Channel {1} „{2}“: {3}",
     "Chaîne-Audio {1} « {2} » : {3}",
     "Canal-Audio {1} «{2}»: {3}"},
    {"Volume-Memory {1} “{2}”",
     "Lautstärke-Speicher {1} „{2}“",
     "Volume-Mémoire {1} « {2} »",
     "Volumen-Memoria {1} «{2}»"},
    {"Outlet {1}",
     "Steckdose {1}",
     "Prise {1}",
     "Enchufe {1}"},
    {"Outlet {1} “{2}”",
     "Steckdose {1} „{2}“",
     "Prise {1} « {2} »",
     "Enchufe {1} «{2}»"},
    {"IR route {1}",
     "IR-Route {1}",
     "Route IR {1}",
     "Ruta IR {1}"},
    {"zone {1}",
     "Zone {1}",
     "zone {1}",
     "zona {1}"},
    {"Language",
     "Sprache",
     "Langue",
     "Idioma"},
}}};

} // namespace

// The view points at string literals, so it stays valid for the whole run. Language 7 gives the
// English text; an id of checksTextCount gives an empty view, not an error. Places such as {1}
// stay in the text unfilled.
std::string_view checksText(ChecksTextId id, int language) { return table.text(id, language); }

// Suits texts with a single place: checksOutlet in language 1 with "2" gives "Steckdose 2". A text
// with more places, such as checksSourceDetail, needs the list overload, since there is a value
// for {1} alone here.
std::string checksText(ChecksTextId id, int language, std::string_view value)
{
    // The braces pick the overload that takes a list, because a braced argument prefers an
    // initializer_list parameter. With a plain value the call would match this same function and
    // recurse without end.
    return checksText(id, language, {value});
}

// A value's position in the list decides which number it replaces, wherever a language puts that
// place in its sentence: "3", "TV" and "zone A" with checksSourceDetail in English give
// Audio-Channel 3 “TV”: zone A.
std::string checksText(ChecksTextId id, int language, std::initializer_list<std::string_view> values)
{
    // The catalogue's message takes a vector of owning strings, so each view is copied first. The
    // caller's characters therefore need to live only until this call returns.
    return table.message(id, language, std::vector<std::string>(values.begin(), values.end()));
}

// Going through textsOf marks these rows as the program's own texts, so the no-break spaces in the
// French column matter to the checks. The rows are copied, but their views still point at the same
// literals.
CatalogueTexts checksCatalogue() { return textsOf(table); }

} // namespace text
