/*
 * The table holds the tools' wording in four languages, and the two functions below the namespace
 * read it: one fetches a single text, the other hands on the whole table. Rows stand in the order
 * of ToolTextId and columns in the order English, German, French, Spanish, so a new id needs its
 * row at the same position. Letters beyond ASCII are written as UTF-8 bytes. A literal is split
 * where a hex digit follows such a byte, as in "\xA9" "crire": without the split, the escape would
 * swallow the c as well.
 */
#include "text/tool_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"

#include <array>

namespace text {
namespace {

// English, German, French, Spanish.
constexpr Catalogue<ToolTextId, toolTextCount> kToolTexts{"tool", {{
    {{"Compare with file\xE2\x80\xA6", "Mit Datei vergleichen\xE2\x80\xA6", "Comparer avec un fichier\xE2\x80\xA6",
      "Comparar con un archivo\xE2\x80\xA6"}},
    {{"Compare\xE2\x80\xA6", "Vergleichen\xE2\x80\xA6", "Comparer\xE2\x80\xA6", "Comparar\xE2\x80\xA6"}},
    {{"Export PDF\xE2\x80\xA6", "PDF exportieren\xE2\x80\xA6", "Exporter en PDF\xE2\x80\xA6", "Exportar PDF\xE2\x80\xA6"}},
    {{"The PDF file could not be written.", "Die PDF-Datei konnte nicht geschrieben werden.",
      "Impossible d\xE2\x80\x99\xC3\xA9" "crire le fichier PDF.", "No se pudo escribir el archivo PDF."}},
    {{"Copy", "Kopieren", "Copier", "Copiar"}},
    {{"Paste", "Einf\xC3\xBCgen", "Coller", "Pegar"}},
    {{"Paste to all sources", "In alle Quellen einf\xC3\xBCgen", "Coller dans toutes les sources",
      "Pegar en todas las fuentes"}},
    {{"Differences", "Unterschiede", "Diff\xC3\xA9rences", "Diferencias"}},
    {{"this configuration", "diese Konfiguration", "cette configuration", "esta configuraci\xC3\xB3n"}},
    {{"No differences.", "Keine Unterschiede.", "Aucune diff\xC3\xA9rence.", "No hay diferencias."}},
    {{"(empty)", "(leer)", "(vide)", "(vac\xC3\xADo)"}},
    {{"inputs", "Eing\xC3\xA4nge", "entr\xC3\xA9" "es", "entradas"}},
    {{"Language", "Sprache", "Langue", "Idioma"}},
    {{"English", "Deutsch", "Fran\xC3\xA7" "ais", "Espa\xC3\xB1ol"}},
    {{"Other settings", "Weitere Einstellungen", "Autres r\xC3\xA9glages", "Otros ajustes"}},
    {{"Debug level", "Debug-Stufe", "Niveau de d\xC3\xA9" "bogage", "Nivel de depuraci\xC3\xB3n"}},
    {{"Number of outlets", "Anzahl Steckdosen", "Nombre de prises", "N\xC3\xBAmero de enchufes"}},
    {{"Parameter without a control", "Parameter ohne Bedienelement", "Param\xC3\xA8tre sans r\xC3\xA9glage",
      "Par\xC3\xA1metro sin control"}},
    {{"Reserved flag", "Reserviertes Bit", "Bit r\xC3\xA9serv\xC3\xA9", "Bit reservado"}},
    {{"switched off", "ausgeschaltet", "d\xC3\xA9sactiv\xC3\xA9" "e", "desactivada"}},
    {{"IR routing table", "IR-Routingtabelle", "Table de routage IR", "Tabla de enrutamiento IR"}},
    {{"Route", "Route", "Route", "Ruta"}},
    {{"IR routing", "IR-Routing", "Routage IR", "Enrutamiento IR"}},
    {{"Outlet", "Steckdose", "Prise", "Enchufe"}},
    {{"copy in the flag byte", "Kopie im Flag-Byte", "copie dans l\xE2\x80\x99octet d\xE2\x80\x99indicateurs",
      "copia en el byte de indicadores"}},
    {{"Four outlets shown", "Vier Steckdosen angezeigt", "Quatre prises affich\xC3\xA9" "es", "Cuatro enchufes visibles"}},
    {{"Automatic upload to the Bendur", "Automatisch zum Bendur \xC3\xBC" "bertragen", "Envoi automatique au Bendur",
      "Carga autom\xC3\xA1tica al Bendur"}},
    {{"none", "keine", "aucun", "ninguno"}},
    {{"level", "Stufe", "niveau", "nivel"}},
}}};

} // namespace

// The id picks the row and the language the column, so tool_Empty with language 1 gives "(leer)".
// The table is a constant that lasts as long as the program, so the view needs no copy to stay
// valid.
std::string_view toolText(ToolTextId id, int language) { return kToolTexts.text(id, language); }

// Gives the table in the general form CatalogueTexts, which does not depend on ToolTextId, so a
// caller can handle it without knowing this enum.
CatalogueTexts toolCatalogue() { return textsOf(kToolTexts); }

} // namespace text
