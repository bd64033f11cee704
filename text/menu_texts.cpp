/*
 * Keeps the menu bar and Keys window wording in one constexpr table, a row per MenuTextId and a
 * column per language in the order English, German, French, Spanish. Rows carry no id, so a row
 * belongs to the enumerator at the same position: one added or moved in one place but not the
 * other shifts the texts after it. menuText reads a cell as written; plainMenuText and
 * shortcutSentence start from menuText and work on their own copy.
 */
#include "text/menu_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"

#include <array>

namespace text {
namespace {


// French puts a no-break space before a colon.
constexpr Catalogue<MenuTextId, menuTextCount> table{"menu", {{
    {"Menu bar", "Menüleiste", "Barre de menus", "Barra de menús"},
    {"&File", "&Datei", "&Fichier", "&Archivo"},
    {"&Edit", "&Bearbeiten", "É&dition", "&Edición"},
    {"&Help", "&Hilfe", "&Aide", "A&yuda"},

    {"&New", "&Neu", "&Nouveau", "&Nuevo"},
    {"&Open…", "Ö&ffnen…", "&Ouvrir…", "&Abrir…"},
    {"&Save", "&Speichern", "&Enregistrer", "&Guardar"},
    {"Save &As…", "Speichern &unter…", "Enregistrer &sous…", "Guardar &como…"},
    {"&Compare with file…", "Mit Datei &vergleichen…", "&Comparer avec un fichier…", "Com&parar con un archivo…"},
    {"Site de&tails…", "&Angaben zur Anlage…", "Informations sur le si&te…", "&Datos de la instalación…"},
    {"&Export PDF…", "PDF &exportieren…", "E&xporter en PDF…", "&Exportar PDF…"},
    {"&Print…", "&Drucken…", "&Imprimer…", "&Imprimir…"},
    {"&Quit", "&Beenden", "&Quitter", "&Salir"},

    {"&Undo", "&Rückgängig", "&Annuler", "&Deshacer"},
    {"&Redo", "&Wiederherstellen", "&Rétablir", "&Rehacer"},
    {"&Copy source setup", "Einstellungen der Quelle &kopieren", "&Copier les réglages de la source",
     "&Copiar los ajustes de la fuente"},
    {"&Paste", "&Einfügen", "Co&ller", "&Pegar"},
    {"Paste to &all sources", "In &alle Quellen einfügen", "Coller dans &toutes les sources",
     "Pegar en &todas las fuentes"},
    {"C&hecks (%1)", "&Prüfungen (%1)", "&Vérifications (%1)", "Co&mprobaciones (%1)"},
    {"Routing &overview", "Routing-Ü&bersicht", "Vue d’&ensemble du routage", "&Vista general del enrutamiento"},
    {"Paste &special…", "&Inhalte einfügen…", "Collage &spécial…", "Pegado e&special…"},

    {"&Keys", "&Tastenkürzel", "&Raccourcis clavier", "Atajos de &teclado"},
    {"&About", "Ü&ber", "À &propos", "&Acerca de"},

    {"Keys", "Tastenkürzel", "Raccourcis clavier", "Atajos de teclado"},
    {"Key", "Taste", "Touche", "Tecla"},
    {"Command", "Befehl", "Commande", "Comando"},
    {" (in the audio channel list)", " (in der Liste der Audiokanäle)", " (dans la liste des canaux audio)",
     " (en la lista de canales de audio)"},
    {"Alt+underlined letter", "Alt+unterstrichener Buchstabe", "Alt+lettre soulignée", "Alt+letra subrayada"},
    {"Open a menu, then pick its entry", "Menü öffnen, dann den Eintrag wählen",
     "Ouvrir un menu, puis choisir une entrée", "Abrir un menú y elegir una entrada"},
    {"Tab, Shift+Tab", "Tab, Umschalt+Tab", "Tab, Maj+Tab", "Tab, Mayúsculas+Tab"},
    {"Go to the next or the previous control", "Zum nächsten oder vorigen Bedienelement",
     "Passer au contrôle suivant ou précédent", "Pasar al control siguiente o al anterior"},
    {"Space, Enter", "Leertaste, Eingabe", "Espace, Entrée", "Espacio, Intro"},
    {"Press the button or picture that has the focus; open the slider of a level or delay field",
     "Knopf oder Bild mit dem Fokus betätigen; den Schieberegler eines Pegel- oder Verzögerungsfelds öffnen",
     "Actionner le bouton ou l’image qui a le focus\xC2\xA0; ouvrir le curseur d’un champ de niveau ou de temporisation",
     "Pulsar el botón o la imagen que tiene el foco; abrir el deslizador de un campo de nivel o de retardo"},
    {"F2, Enter", "F2, Eingabe", "F2, Entrée", "F2, Intro"},
    {"Rename the selected audio channel or volume memory",
     "Gewählten Audiokanal oder Lautstärke-Speicher umbenennen",
     "Renommer le canal audio ou la mémoire de volume choisis",
     "Cambiar el nombre del canal de audio o de la memoria de volumen seleccionados"},
    {"Shortcut: %1.", "Tastenkürzel: %1.", "Raccourci\xC2\xA0: %1.", "Atajo de teclado: %1."},
}}};

} // namespace

// The marks, a closing "…" and any "%1" are still in the result, so the caller of menuChecks puts
// the number in itself.
std::string_view menuText(MenuTextId id, int language) { return table.text(id, language); }

// "Save &As…" becomes "Save As". A "%1" is left alone: "C&hecks (%1)" becomes "Checks (%1)".
std::string plainMenuText(MenuTextId id, int language)
{
    const std::string_view marked = menuText(id, language);
    std::string plain;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        // Skipping the mark and then copying the next byte in the same pass keeps the second "&"
        // of "&&" from counting as a mark. A lone "&" at the very end has nothing to mark and is
        // copied. Going byte by byte is fine in UTF-8, where no byte of a longer character equals
        // "&".
        if (marked[i] == '&' && i + 1 < marked.size())
            ++i; // "&x" is x, "&&" is "&"
        plain += marked[i];
    }
    constexpr std::string_view ellipsis = "\xE2\x80\xA6";
    // The size test has to come first: the subtraction is unsigned and would wrap on a text
    // shorter than the three bytes of "…", and compare throws when its start lies past the end.
    if (plain.size() >= ellipsis.size() && plain.compare(plain.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0)
        plain.erase(plain.size() - ellipsis.size());
    return plain;
}

std::string shortcutSentence(std::string_view keys, int language)
{
    std::string sentence(menuText(keysShortcut, language));
    // With "F2" in German the result is "Tastenkürzel: F2." The keys go in as given, untranslated.
    const std::size_t at = sentence.find("%1");
    if (at != std::string::npos)
        sentence.replace(at, 2, keys);
    return sentence;
}

CatalogueTexts menuCatalogue() { return textsOf(table); }

} // namespace text
