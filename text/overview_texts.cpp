/*
 * Supplies the wording of the routing overview and of Paste special from one constexpr table, with
 * a row per OverviewTextId and the columns English, German, French, Spanish. One overload of
 * overviewText returns a cell as it stands, for titles, buttons and fixed hints; the other also
 * puts values into "{1}", "{2}" and so on, for column headers, cells and what a screen reader
 * says. Rows are tied to the enum by position alone, so both lists must change together.
 */
#include "text/overview_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"

#include <vector>

namespace text {
namespace {

// French puts a no-break space before a colon and inside « »; a level is
// spoken with a true minus sign.
#define NBSP "\xC2\xA0"
// NBSP is a literal of its own between the others because a hex escape takes in every hex digit
// after it: "\xA0" directly followed by a letter such as "e" would be read as one longer escape.
// The compiler joins the pieces only after reading the escapes. The short cell words agree with
// the noun they describe, as in "keiner" for Eingang and "aucune" for entrée, so they don't suit
// another noun unchanged. The three parts of Paste special carry "&" marks, whose letters have to
// differ within each language.
constexpr Catalogue<OverviewTextId, overviewTextCount> texts{"overview", {{
    {"Routing overview", "Routing-Übersicht", "Vue d’ensemble du routage", "Vista general del enrutamiento"},
    {"Routing of every source", "Routing aller Quellen", "Routage de toutes les sources",
     "Enrutamiento de todas las fuentes"},
    {"Arrow keys move between the cells; Enter or F2 edits the cell, Space opens the value slider on a level. "
     "Cells selected in one column are all set at once.",
     "Pfeiltasten wechseln die Zelle; Eingabe oder F2 bearbeitet sie, die Leertaste öffnet auf einem Pegel den "
     "Schieberegler. In einer Spalte ausgewählte Zellen werden alle zugleich gesetzt.",
     "Les flèches passent d’une cellule à l’autre" NBSP "; Entrée ou F2 modifie la cellule, Espace ouvre le curseur sur un "
     "niveau. Les cellules choisies dans une colonne sont toutes réglées d’un coup.",
     "Las flechas pasan de una celda a otra; Intro o F2 edita la celda, Espacio abre el deslizador en un nivel. "
     "Las celdas seleccionadas en una columna se ajustan todas a la vez."},
    {"Close", "Schließen", "Fermer", "Cerrar"},

    {"Source", "Quelle", "Source", "Fuente"},
    {"Zone {1}\nInput", "Zone {1}\nEingang", "Zone {1}\nEntrée", "Zona {1}\nEntrada"},
    {"Zone {1}\nLoop", "Zone {1}\nSchleife", "Zone {1}\nBoucle", "Zona {1}\nBucle"},
    {"Zone {1}\nLeft", "Zone {1}\nLinks", "Zone {1}\nGauche", "Zona {1}\nIzq."},
    {"Zone {1}\nRight", "Zone {1}\nRechts", "Zone {1}\nDroite", "Zona {1}\nDer."},
    {"IN{1}\nLevel", "IN{1}\nPegel", "IN{1}\nNiveau", "IN{1}\nNivel"},
    {"Outlet\n{1}", "Steckdose\n{1}", "Prise\n{1}", "Enchufe\n{1}"},

    {"none", "keiner", "aucune", "ninguna"},
    {"Bridged", "Gebrückt", "Pontée", "Puenteado"},
    {"Ext. loop", "Ext. Schleife", "Boucle ext.", "Bucle ext."},
    {"Left ≠ right", "Links ≠ rechts", "Gauche ≠ droite", "Izq. ≠ der."},
    {"No change", "Unverändert", "Inchangée", "Sin cambio"},
    {"On {1}s", "Ein {1}s", "Marche {1}s", "Encender {1}s"},
    {"Off {1}s", "Aus {1}s", "Arrêt {1}s", "Apagar {1}s"},

    {"Source {1}, {2}", "Quelle {1}, {2}", "Source {1}, {2}", "Fuente {1}, {2}"},
    {"Source {1}, {2}, zone {3}: {4}, {5}", "Quelle {1}, {2}, Zone {3}: {4}, {5}",
     "Source {1}, {2}, zone {3}" NBSP ": {4}, {5}", "Fuente {1}, {2}, zona {3}: {4}, {5}"},
    {"Source {1}, {2}, zone {3}: {4}", "Quelle {1}, {2}, Zone {3}: {4}", "Source {1}, {2}, zone {3}" NBSP ": {4}",
     "Fuente {1}, {2}, zona {3}: {4}"},
    {"Source {1}, {2}, zone {3} loop: {4}", "Quelle {1}, {2}, Schleife Zone {3}: {4}",
     "Source {1}, {2}, boucle zone {3}" NBSP ": {4}", "Fuente {1}, {2}, bucle zona {3}: {4}"},
    {"Source {1}, {2}, zone {3} left: {4}", "Quelle {1}, {2}, Zone {3} links: {4}",
     "Source {1}, {2}, zone {3} gauche" NBSP ": {4}", "Fuente {1}, {2}, zona {3} izquierda: {4}"},
    {"Source {1}, {2}, zone {3} right: {4}", "Quelle {1}, {2}, Zone {3} rechts: {4}",
     "Source {1}, {2}, zone {3} droite" NBSP ": {4}", "Fuente {1}, {2}, zona {3} derecha: {4}"},
    {"Source {1}, {2}, IN{3} level: {4}", "Quelle {1}, {2}, Pegel IN{3}: {4}", "Source {1}, {2}, niveau IN{3}" NBSP ": {4}",
     "Fuente {1}, {2}, nivel IN{3}: {4}"},
    {"Source {1}, {2}, outlet {3} “{4}”: {5}", "Quelle {1}, {2}, Steckdose {3} „{4}“: {5}",
     "Source {1}, {2}, prise {3} «" NBSP "{4}" NBSP "»" NBSP ": {5}", "Fuente {1}, {2}, enchufe {3} «{4}»: {5}"},
    {"Several inputs feed this zone, as only a file can set it; the schematic shows them all. Choosing an input "
     "leaves that one alone.",
     "Mehrere Eingänge speisen diese Zone, wie es nur eine Datei vorgeben kann; das Schema zeigt sie alle. Wer einen "
     "Eingang wählt, lässt nur diesen übrig.",
     "Plusieurs entrées alimentent cette zone, ce que seul un fichier peut donner" NBSP "; le schéma les montre toutes. "
     "Choisir une entrée ne laisse que celle-ci.",
     "Varias entradas alimentan esta zona, algo que solo puede venir de un archivo; el esquema las muestra todas. "
     "Elegir una entrada deja solo esa."},
    {"The left and right channel of this loop differ, as only a file can set it; the schematic shows the right one.",
     "Linker und rechter Kanal dieser Schleife unterscheiden sich, wie es nur eine Datei vorgeben kann; das Schema "
     "zeigt den rechten.",
     "Les canaux gauche et droit de cette boucle diffèrent, ce que seul un fichier peut donner" NBSP "; le schéma montre le "
     "droit.",
     "Los canales izquierdo y derecho de este bucle difieren, algo que solo puede venir de un archivo; el esquema "
     "muestra el derecho."},
    {"Enter or F2: type the level; Space: the value slider.", "Eingabe oder F2: Pegel eintippen; Leertaste: Schieberegler.",
     "Entrée ou F2" NBSP ": saisir le niveau" NBSP "; Espace" NBSP ": le curseur.",
     "Intro o F2: escribir el nivel; Espacio: el deslizador."},

    {"Paste special", "Inhalte einfügen", "Collage spécial", "Pegado especial"},
    {"Paste only", "Nur einfügen", "Coller seulement", "Pegar solo"},
    {"the &levels (inputs and outputs)", "die &Pegel (Eingänge und Ausgänge)", "les &niveaux (entrées et sorties)",
     "los &niveles (entradas y salidas)"},
    {"the &routing (inputs of the zones and loop bridges)", "das &Routing (Eingänge der Zonen und Schleifenbrücken)",
     "le &routage (entrées des zones et pontages des boucles)",
     "el &enrutamiento (entradas de las zonas y puentes de bucle)"},
    {"what the &outlets do", "was die &Steckdosen tun", "l’action des &prises", "lo que hacen los en&chufes"},
    {"Into", "Einfügen in", "Dans", "En"},
    {"source {1} “{2}”", "Quelle {1} „{2}“", "la source {1} «" NBSP "{2}" NBSP "»", "la fuente {1} «{2}»"},
    {"every source in use", "alle verwendeten Quellen", "toutes les sources utilisées", "todas las fuentes en uso"},
    {"Copy a source’s setup first.", "Kopieren Sie zuerst die Einstellungen einer Quelle.",
     "Copiez d’abord les réglages d’une source.", "Copie primero los ajustes de una fuente."},
}}};
#undef NBSP

} // namespace

// Does no filling in, so a row with places, such as overviewOn, would show its "{1}" to the user;
// those rows go through the overload below. The column headers also hold a "\n" that splits them
// over two lines.
std::string_view overviewText(OverviewTextId id, int language) { return texts.text(id, language); }

// Values are matched by number and not by where they stand in the sentence, which lets a
// translation move them. For overviewOutletCell in English, the values "2", "Tuner", "1", "Amp"
// and "On 5s" give "Source 2, Tuner, outlet 1 “Amp”: On 5s". The last value is itself a text of
// this table, overviewOn filled with "5", so the caller has to build it first and in the same
// language.
std::string overviewText(OverviewTextId id, int language, std::initializer_list<std::string_view> values)
{
    // The list holds views, while message is given strings, and a string_view does not turn into a
    // std::string implicitly. Building the vector from the iterator pair makes that conversion
    // explicit for each element. The copies last until the call has returned.
    return texts.message(id, language, std::vector<std::string>(values.begin(), values.end()));
}

// The unnamed namespace keeps the table local, so code elsewhere that needs all its rows at once
// gets them here.
CatalogueTexts overviewCatalogue() { return textsOf(texts); }

} // namespace text
