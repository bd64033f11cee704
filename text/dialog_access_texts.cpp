/*
 * Looks up the name, tooltip and key help of a dialog's control in one constant table and fills in
 * the route number and the detail. dialogControlTexts turns the object name into a table key with
 * rowMember, finds the entry in entries(), runs its three patterns through fill and hands the
 * results to composeTexts. sliderValueName goes another way: it works out the name of a main
 * window field and asks controlTexts for it, so that wording is kept in one place.
 * dialogAccessCatalogue lists the same table with its placeholders unfilled. The table is built on
 * first use and only read after that.
 */
#include "text/dialog_access_texts.h"
#include "text/control_text_entry.h"

#include "text/catalogues.h"
#include <array>
#include <map>
#include <utility>

namespace text {
namespace {

// In the texts {n} is the route number of an IR table row, {x} the detail.
using Entry = ControlTextEntry;

// Stands for a part that has no text of its own. fill turns its empty strings into empty strings,
// which as a name means that the control keeps its caption.
const Four none = {"", "", "", ""};

using Key = std::pair<std::string_view, std::string_view>; // dialog, control (or row family)

// The key is the pair of dialog and control because names such as "BitBtn1" occur in several
// dialogs with different texts. A control name that starts with "#" stands for a whole column of
// the IR table; rowMember produces such names, so one entry serves sixteen routes. The keys are
// views of string literals and stay valid for the whole run; a key made from a temporary string
// would dangle.
const std::map<Key, Entry>& entries()
{
    // Built once, on the first call; the language makes that initialization thread-safe. A
    // std::map keeps one entry per key, so a second row with the same dialog and control would be
    // dropped silently. "\xC2\xA0" is a no-break space in UTF-8. A hex escape swallows every hex
    // digit after it, so a text that goes on with 0-9 or a-f at that point has to be split into
    // two literals.
    static const std::map<Key, Entry> table = {
        // The value slider.
        {{"SliderBox", "SliderBox"},
         {{"Value slider", "Schieberegler", "Curseur de valeur", "Deslizador de valor"}, none, none}},
        {{"SliderBox", "TrackBar1"},
         {{"{x}", "{x}", "{x}", "{x}"},
          {"Drag to set the value; it takes effect at once.",
           "Ziehen stellt den Wert ein; er gilt sofort.",
           "Faire glisser pour régler la valeur\xC2\xA0; elle s'applique aussitôt.",
           "Arrastre para ajustar el valor; se aplica al instante."},
          {"Arrow keys change it by one step, Page Up and Page Down by a quarter, Home and End go to the ends. "
           "Enter or Escape closes the slider.",
           "Pfeiltasten ändern ihn um einen Schritt, Bild auf und Bild ab um ein Viertel, Pos1 und Ende springen "
           "an die Enden. Eingabe oder Esc schließt den Schieberegler.",
           "Les flèches le modifient d'un cran, Page précédente et Page suivante d'un quart, Début et Fin vont aux "
           "extrémités. Entrée ou Échap ferme le curseur.",
           "Las flechas lo cambian en un paso, Re Pág y Av Pág en una cuarta parte, Inicio y Fin van a los "
           "extremos. Intro o Esc cierra el deslizador."}}},
        {{"SliderBox", "BitBtn1"},
         {none,
          {"Closes the slider; the value stays as set.", "Schließt den Schieberegler; der Wert bleibt wie eingestellt.",
           "Ferme le curseur\xC2\xA0; la valeur reste telle que réglée.", "Cierra el deslizador; el valor queda como está."},
          {"Enter presses it.", "Eingabe drückt ihn.", "Entrée l'actionne.", "Intro lo pulsa."}}},

        // The name entry. The field is named by the dialog's prompt, which says what is renamed.
        {{"EditBox", "EditBox"},
         {{"Rename", "Umbenennen", "Renommer", "Cambiar el nombre"}, none, none}},
        {{"EditBox", "Edit1"},
         {{"{x}", "{x}", "{x}", "{x}"},
          {"Type the new name (at most 15 characters).", "Neuen Namen eingeben (höchstens 15 Zeichen).",
           "Saisir le nouveau nom (15 caractères au plus).", "Escriba el nuevo nombre (15 caracteres como máximo)."},
          {"Enter keeps it, Escape cancels.", "Eingabe übernimmt ihn, Esc bricht ab.",
           "Entrée le valide, Échap annule.", "Intro lo guarda, Esc cancela."}}},
        {{"EditBox", "BitBtn1"},
         {none,
          {"Keeps the new name.", "Übernimmt den neuen Namen.", "Valide le nouveau nom.", "Guarda el nuevo nombre."},
          {"Enter presses it.", "Eingabe drückt ihn.", "Entrée l'actionne.", "Intro lo pulsa."}}},
        {{"EditBox", "BitBtn2"},
         {none,
          {"Closes without changing the name.", "Schließt, ohne den Namen zu ändern.", "Ferme sans changer le nom.",
           "Cierra sin cambiar el nombre."},
          {"Escape does the same.", "Esc tut dasselbe.", "Échap fait de même.", "Esc hace lo mismo."}}},

        // The IR routing table: one entry per column, {n} is the route.
        {{"IRouteBox", "IRouteBox"},
         {{"IR routing table", "IR-Routingtabelle", "Table de routage IR", "Tabla de enrutamiento IR"}, none, none}},
        {{"IRouteBox", "#CheckBox"},
         {{"IR route {n} on", "IR-Route {n} aktiv", "Route IR {n} active", "Ruta IR {n} activa"},
          {"Switches IR route {n} on or off; switched off, it keeps its settings.",
           "Schaltet IR-Route {n} ein oder aus; ausgeschaltet behält sie ihre Einstellungen.",
           "Active ou désactive la route IR {n}\xC2\xA0; désactivée, elle garde ses réglages.",
           "Activa o desactiva la ruta IR {n}; desactivada, conserva sus ajustes."},
          {"Space switches it.", "Leertaste schaltet sie.", "Espace la bascule.", "Espacio la cambia."}}},
        {{"IRouteBox", "#ComboBox"},
         {{"IR route {n}: Travin command", "IR-Route {n}: Travin-Befehl", "Route IR {n}\xC2\xA0: commande du Travin",
           "Ruta IR {n}: comando del Travin"},
          {"The Travin command of route {n}, paired with the RC5 code to its right.",
           "Der Travin-Befehl von Route {n}, gepaart mit dem RC5-Code rechts daneben.",
           "La commande du Travin de la route {n}, associée au code RC5 à sa droite.",
           "El comando del Travin de la ruta {n}, asociado al código RC5 a su derecha."},
          {"Alt+Down opens the list; the arrow keys choose.", "Alt+Pfeil ab öffnet die Liste; die Pfeiltasten wählen.",
           "Alt+Bas ouvre la liste\xC2\xA0; les flèches choisissent.", "Alt+Abajo abre la lista; las flechas eligen."}}},
        {{"IRouteBox", "#ComboBoxSub"},
         {{"IR route {n}: RC5 system", "IR-Route {n}: RC5-System", "Route IR {n}\xC2\xA0: système RC5",
           "Ruta IR {n}: sistema RC5"},
          {"RC5 system address (subcode) of the code of route {n}.",
           "RC5-Systemadresse (Subcode) des Codes von Route {n}.",
           "Adresse système RC5 (sous-code) du code de la route {n}.",
           "Dirección de sistema RC5 (subcódigo) del código de la ruta {n}."},
          {"Alt+Down opens the list; the arrow keys choose.", "Alt+Pfeil ab öffnet die Liste; die Pfeiltasten wählen.",
           "Alt+Bas ouvre la liste\xC2\xA0; les flèches choisissent.", "Alt+Abajo abre la lista; las flechas eligen."}}},
        {{"IRouteBox", "#SpinEdit"},
         {{"IR route {n}: RC5 command", "IR-Route {n}: RC5-Befehl", "Route IR {n}\xC2\xA0: commande RC5",
           "Ruta IR {n}: comando RC5"},
          {"RC5 command number of the code of route {n}, 0 to 255.",
           "RC5-Befehlsnummer des Codes von Route {n}, 0 bis 255.",
           "Numéro de commande RC5 du code de la route {n}, de 0 à 255.",
           "Número de comando RC5 del código de la ruta {n}, de 0 a 255."},
          {"Type the number or change it with the arrow keys.", "Zahl eintippen oder mit den Pfeiltasten ändern.",
           "Saisir le nombre ou le modifier avec les flèches.", "Escriba el número o cámbielo con las flechas."}}},

        // The About box. Its button keeps its caption as its name.
        {{"AboutBox", "AboutBox"},
         {{"About this program", "Über dieses Programm", "À propos de ce programme", "Acerca de este programa"}, none,
          none}},
        {{"AboutBox", "Label1"},
         {{"Maker's web page", "Webseite des Herstellers", "Site web du fabricant", "Página web del fabricante"},
          {"Opens {x} in the web browser.", "Öffnet {x} im Webbrowser.", "Ouvre {x} dans le navigateur web.",
           "Abre {x} en el navegador web."},
          {"Space or Enter opens it.", "Leertaste oder Eingabe öffnet sie.", "Espace ou Entrée l'ouvre.",
           "Espacio o Intro la abre."}}},
        {{"AboutBox", "BitBtn1"},
         {none,
          {"Closes this window.", "Schließt dieses Fenster.", "Ferme cette fenêtre.", "Cierra esta ventana."},
          {"Enter or Escape does the same.", "Eingabe oder Esc tut dasselbe.", "Entrée ou Échap fait de même.",
           "Intro o Esc hace lo mismo."}}},
    };
    return table;
}

// Fallback name in sliderValueName for a target code that belongs to no field.
const Four valueWord = {"Value", "Wert", "Valeur", "Valor"};

// substr cuts the count down to the length of `s`, so a string shorter than the prefix compares
// unequal instead of throwing.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "ComboBoxSub12" -> {"#ComboBoxSub", 12}; names of other forms -> {name, 0}.
std::pair<std::string, int> rowMember(std::string_view dialog, std::string_view name)
{
    // Only the IR table has numbered rows. In the other dialogs the digit is part of the name:
    // "BitBtn2" is a table key as it stands and must not be split.
    if (dialog != "IRouteBox")
        return {std::string(name), 0};
    // The order of the families does not matter: "ComboBoxSub3" tried against "ComboBox" leaves
    // "Sub3", which is longer than two characters and is passed over.
    for (std::string_view family : {"ComboBoxSub", "CheckBox", "ComboBox", "SpinEdit"}) {
        if (!startsWith(name, family))
            continue;
        const std::string_view digits = name.substr(family.size());
        // At least one and at most two characters may follow the family, without a leading zero,
        // so each route has one spelling: "CheckBox7" is accepted, "CheckBox", "CheckBox07" and
        // "CheckBox123" are not. The limit of two also keeps `n` below 100, so the sum cannot
        // overflow.
        if (digits.empty() || digits.size() > 2 || digits[0] == '0')
            continue;
        int n = 0;
        for (char c : digits) {
            // One character that is not a digit, as in "CheckBox1a", makes it an ordinary name,
            // which is returned whole with number 0.
            if (c < '0' || c > '9')
                return {std::string(name), 0};
            n = n * 10 + (c - '0');
        }
        // Routes run from 1 to 16. "SpinEdit16" gives {"#SpinEdit", 16}; "SpinEdit17" leaves the
        // loop unchanged and later finds no entry.
        if (n >= 1 && n <= 16)
            return {"#" + std::string(family), n};
    }
    // The dialog's own name "IRouteBox" also ends here and is found in the table as it stands.
    return {std::string(name), 0};
}

// Replaces every "{n}" and "{x}" in one pass from left to right: "IR route {n} on" with 3 becomes
// "IR route 3 on". What is inserted is not scanned again, so a detail that itself contains "{n}"
// appears literally.
std::string fill(std::string_view pattern, int number, std::string_view detail)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        // Near the end of the pattern substr returns fewer than three characters, which match
        // neither placeholder and are copied.
        if (pattern.substr(i, 3) == "{n}") {
            out += std::to_string(number);
            i += 3;
        } else if (pattern.substr(i, 3) == "{x}") {
            out += detail;
            i += 3;
        } else {
            // Copying byte by byte keeps UTF-8 letters whole, because "{" is never a byte inside a
            // multi-byte character.
            out += pattern[i++];
        }
    }
    return out;
}

} // namespace

ControlTexts dialogControlTexts(std::string_view dialog, std::string_view objectName, int language,
                                std::string_view detail)
{
    // Has to come before the cast to size_t below, where a negative index would turn into a huge
    // one.
    if (language < 0 || language > 3)
        language = 0;
    // `number` is 0 for a control outside the IR rows; the entries of those controls contain no
    // "{n}", so the 0 does not show up in a text.
    const auto [key, number] = rowMember(dialog, objectName);
    const auto& table = entries();
    // Key holds views only. This one points into `key`, a string that lives to the end of the
    // function, and so stays valid for the search.
    const auto found = table.find(Key{dialog, key});
    // An unknown dialog, an unknown control and a row number out of range all end here with empty
    // texts rather than an error.
    if (found == table.end())
        return {};
    const auto L = static_cast<std::size_t>(language);
    return composeTexts(fill(found->second.name[L], number, detail), fill(found->second.tip[L], number, detail),
                        fill(found->second.keys[L], number, detail));
}

// Translates the code into the object name of a main window field, then takes that field's name
// from controlTexts: 3 gives "EditE3", 12 gives "EditCL" (index 2 of `outputs`) and 21 gives
// "Edit11".
std::string sliderValueName(int targetCode, int language)
{
    if (language < 0 || language > 3)
        language = 0;
    // The main window's field for each target code.
    static const char* const outputs[] = {"EditAL", "EditBL", "EditCL", "EditAR", "EditBR", "EditCR"};
    std::string field;
    // The ranges leave gaps: 0, 8, 9, 16 to 19, anything above 23 and negative codes set no field.
    // The second range must match the six entries of `outputs`, since the code minus 10 is its
    // index.
    if (targetCode >= 1 && targetCode <= 7)
        field = "EditE" + std::to_string(targetCode);
    else if (targetCode >= 10 && targetCode <= 15)
        field = outputs[targetCode - 10];
    else if (targetCode >= 20 && targetCode <= 23)
        field = "Edit1" + std::to_string(targetCode - 20);
    // An empty field name marks a code outside the three ranges.
    if (field.empty())
        return std::string(inLanguage(valueWord, language));
    return controlTexts(field, language).name;
}

// Puts valueWord first, then name, tip and keys of each entry in the map's sorted order, not the
// order written above: AboutBox comes first and SliderBox last. The 15 entries give 45 texts, 46
// with valueWord; the empty ones of `none` are among them.
CatalogueTexts dialogAccessCatalogue()
{
    CatalogueTexts catalogue{"dialog access", {valueWord}, true};
    for (const auto& [key, entry] : entries())
        for (const Four& four : {entry.name, entry.tip, entry.keys})
            catalogue.texts.push_back(four);
    return catalogue;
}

} // namespace text
