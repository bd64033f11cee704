#include "text/file_texts.h"

#include "text/language_table.h"

#include <array>

namespace text {
namespace {

// English, German, French, Spanish.
constexpr std::array<std::array<std::string_view, languageCount>, 3> texts = {{
    {"This is not a regular file. Only configuration files can be loaded, not pipes or devices.",
     "Das ist keine gewöhnliche Datei. Laden lassen sich nur Konfigurationsdateien, keine Pipes oder Geräte.",
     "Ce n'est pas un fichier ordinaire. Seuls les fichiers de configuration peuvent être chargés, pas les tubes ni les périphériques.",
     "No es un archivo normal. Solo se pueden cargar archivos de configuración, no tuberías ni dispositivos."},
    {"The web page could not be opened: no web browser could be started.",
     "Die Webseite ließ sich nicht öffnen: Es konnte kein Webbrowser gestartet werden.",
     "Impossible d'ouvrir la page web : aucun navigateur n'a pu être lancé.",
     "No se pudo abrir la página web: no se pudo iniciar ningún navegador."},
    {"This is not a regular file. Only regular files can be written, not pipes or devices.",
     "Das ist keine gewöhnliche Datei. Schreiben lässt sich nur in gewöhnliche Dateien, nicht in Pipes oder Geräte.",
     "Ce n'est pas un fichier ordinaire. Seuls les fichiers ordinaires peuvent être écrits, pas les tubes ni les périphériques.",
     "No es un archivo normal. Solo se puede escribir en archivos normales, no en tuberías ni dispositivos."},
}};

} // namespace

std::string_view safeguardText(SafeguardTextId id, int language)
{
    return texts[static_cast<std::size_t>(id)][static_cast<std::size_t>(isLanguage(language) ? language : English)];
}

} // namespace text
