/*
 * Turns the outcome of file operations into sentences for the user in four languages. systemFault
 * sorts an errno value into a small set of causes, and systemErrorText picks the sentence for that
 * cause or, for an unsorted error, passes on the system's own words. The other functions return
 * fixed texts, fill in two lengths or put a path above a message. The tables are constants and
 * there is no other state, so the functions can be called in any order. Two of the tables are
 * indexed by an enumeration, so their rows must keep its order.
 */
#include "text/file_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"

#include <array>
#include <cerrno>
#include <system_error>

namespace text {
namespace {

using Row = Four;

// English, German, French, Spanish.
constexpr std::array<Row, 3> texts = {{
    {"This is not a regular file. Only configuration files can be loaded, not pipes or devices.",
     "Das ist keine gewöhnliche Datei. Laden lassen sich nur Konfigurationsdateien, keine Pipes oder Geräte.",
     "Ce n'est pas un fichier ordinaire. Seuls les fichiers de configuration peuvent être chargés, pas les tubes ni les périphériques.",
     "No es un archivo normal. Solo se pueden cargar archivos de configuración, no tuberías ni dispositivos."},
    {"The web page could not be opened: no web browser could be started.",
     "Die Webseite ließ sich nicht öffnen: Es konnte kein Webbrowser gestartet werden.",
     "Impossible d'ouvrir la page web\xC2\xA0: aucun navigateur n'a pu être lancé.",
     "No se pudo abrir la página web: no se pudo iniciar ningún navegador."},
    {"This is not a regular file. Only regular files can be written, not pipes or devices.",
     "Das ist keine gewöhnliche Datei. Schreiben lässt sich nur in gewöhnliche Dateien, nicht in Pipes oder Geräte.",
     "Ce n'est pas un fichier ordinaire. Seuls les fichiers ordinaires peuvent être écrits, pas les tubes ni les périphériques.",
     "No es un archivo normal. Solo se puede escribir en archivos normales, no en tuberías ni dispositivos."},
}};

// In the order of SystemFault; French puts a no-break space before a colon.
constexpr std::array<Row, 7> faults = {{
    {"The disk is full. Free some space or choose another place.",
     "Der Datenträger ist voll. Schaffen Sie Platz oder wählen Sie einen anderen Ort.",
     "Le disque est plein. Libérez de la place ou choisissez un autre emplacement.",
     "El disco está lleno. Libere espacio o elija otro lugar."},
    {"You have no permission to use this file or folder.",
     "Sie haben keine Berechtigung für diese Datei oder diesen Ordner.",
     "Vous n'avez pas l'autorisation d'utiliser ce fichier ou ce dossier.",
     "No tiene permiso para usar este archivo o esta carpeta."},
    {"The disk is write-protected (read-only). Choose another place.",
     "Der Datenträger ist schreibgeschützt. Wählen Sie einen anderen Ort.",
     "Le disque est protégé en écriture (lecture seule). Choisissez un autre emplacement.",
     "El disco está protegido contra escritura (solo lectura). Elija otro lugar."},
    {"This is a folder, not a file.",
     "Das ist ein Ordner, keine Datei.",
     "C'est un dossier, pas un fichier.",
     "Es una carpeta, no un archivo."},
    {"The file or folder does not exist. It may have been moved, renamed or deleted.",
     "Die Datei oder der Ordner existiert nicht. Vielleicht wurde etwas verschoben, umbenannt oder gelöscht.",
     "Le fichier ou le dossier n'existe pas. Il a peut-être été déplacé, renommé ou supprimé.",
     "El archivo o la carpeta no existe. Puede que se haya movido, renombrado o eliminado."},
    {"Another program is saving this file right now. Try again in a moment.",
     "Ein anderes Programm speichert diese Datei gerade. Versuchen Sie es gleich noch einmal.",
     "Un autre programme est en train d'enregistrer ce fichier. R\xC3\xA9" "essayez dans un instant.",
     "Otro programa est\xC3\xA1 guardando este archivo ahora mismo. Vuelva a intentarlo dentro de un momento."},
    {"The system reported an error.",
     "Das System hat einen Fehler gemeldet.",
     "Le système a signalé une erreur.",
     "El sistema ha informado de un error."},
}};

// Each text ends in a space because systemErrorText appends the system's words directly.
constexpr Row systemReports = {"The system reports: ", "Das System meldet: ", "Le système signale\xC2\xA0: ",
                               "El sistema informa: "};

// "%1" the file's length, "%2" the length of a configuration file.
constexpr Row tooShort = {
    "The file is too short to be a configuration file (%1 bytes; a configuration file has %2).",
    "Die Datei ist zu kurz für eine Konfigurationsdatei (%1 Bytes; eine Konfigurationsdatei hat %2).",
    "Le fichier est trop court pour être un fichier de configuration (%1 octets\xC2\xA0; un fichier de configuration en a %2).",
    "El archivo es demasiado corto para ser un archivo de configuración (%1 bytes; un archivo de configuración tiene %2)."};

// The literals are split after an escape wherever the next letter is a hex digit, as in "\xC3\xA9"
// "crit"; joined, the "c" would be read as part of the escape.
constexpr Row saveUnconfirmed = {
    "The file was saved, but the system could not confirm that it has reached the disk. "
    "It may still be lost if the computer crashes or loses power now.",
    "Die Datei wurde gespeichert, aber das System konnte nicht best\xC3\xA4tigen, dass sie auf dem Datentr\xC3\xA4ger "
    "angekommen ist. Bei einem Absturz oder Stromausfall k\xC3\xB6nnte sie jetzt noch verloren gehen.",
    "Le fichier a \xC3\xA9t\xC3\xA9 enregistr\xC3\xA9, mais le syst\xC3\xA8me n'a pas pu confirmer qu'il est bien "
    "\xC3\xA9" "crit sur le disque. Il pourrait encore \xC3\xAAtre perdu en cas de plantage ou de coupure de courant.",
    "El archivo se ha guardado, pero el sistema no pudo confirmar que haya llegado al disco. "
    "Todav\xC3\xAD" "a podr\xC3\xAD" "a perderse si ahora el equipo se bloquea o se corta la corriente."};

// A complete sentence with no placeholder, kept apart from the reason for a failure.
constexpr Row factoryShown = {"The factory configuration is shown instead.",
                              "Stattdessen wird die Werkskonfiguration angezeigt.",
                              "La configuration d'usine est affichée à la place.",
                              "En su lugar se muestra la configuración de fábrica."};

// Counts bytes, not letters, since in UTF-8 the letters named take two each: seven of them and one
// plain letter make 15 bytes and fit, eight make 16 and do not.
constexpr Row nameFull = {
    "Full: a name keeps at most 15 bytes, and letters such as \xC3\xA4, \xC3\xA9 or \xC3\xB1 take two.",
    "Voll: Ein Name fasst h\xC3\xB6" "chstens 15 Bytes, und Buchstaben wie \xC3\xA4, \xC3\xA9 oder \xC3\xB1 belegen zwei.",
    "Plein\xC2\xA0: un nom compte au plus 15 octets, et les lettres comme \xC3\xA4, \xC3\xA9 ou \xC3\xB1 en prennent deux.",
    "Lleno: un nombre admite como m\xC3\xA1ximo 15 bytes, y letras como \xC3\xA4, \xC3\xA9 o \xC3\xB1 ocupan dos."};

// Changes `text` in place and replaces the first occurrence only; if the placeholder is absent,
// the text stays as it is.
void replace(std::string& text, std::string_view placeholder, const std::string& by)
{
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), by);
}

} // namespace

// The id is used directly as the row number, so it must be 0 to 2 and its enumeration must follow
// the order of `texts`.
std::string_view safeguardText(SafeguardTextId id, int language)
{
    return inLanguage(texts[static_cast<std::size_t>(id)], language);
}

// Gathers errors that call for the same advice under one cause. Every value not listed, 0
// included, becomes Other, which lets systemErrorText fall back on the system's own words.
SystemFault systemFault(int error)
{
    switch (error) {
    // EDQUOT is not defined on every platform, hence the test around its label.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT: // over the user's quota: full, for the user
#endif
        return SystemFault::DiskFull;
    // The system reports a refusal with either value: EACCES for missing access rights, EPERM for
    // an operation that is not permitted.
    case EACCES:
    case EPERM:
        return SystemFault::NoPermission;
    case EROFS:
        return SystemFault::ReadOnlyDisk;
    case EISDIR:
        return SystemFault::IsAFolder;
    case ENOENT:
    case ENOTDIR: // a folder on the way is missing or is a file
        return SystemFault::NotFound;
    // On Linux and many other systems EAGAIN and EWOULDBLOCK are the same number, and two equal
    // case labels do not compile. The second label is therefore there only where the numbers
    // differ.
    case EWOULDBLOCK: // a save gave up waiting for another save of the same file
#if EAGAIN != EWOULDBLOCK
    case EAGAIN:
#endif
        return SystemFault::Busy;
    default:
        return SystemFault::Other;
    }
}

// A known cause wins over `systemText`: ENOSPC gives the sentence about the full disk, whatever
// the system says. An unsorted error such as EIO with "Input/output error" gives "The system
// reports: Input/output error"; the part after the colon is not translated.
std::string systemErrorText(int error, int language, std::string_view systemText)
{
    const SystemFault fault = systemFault(error);
    if (fault == SystemFault::Other && !systemText.empty())
        return std::string(inLanguage(systemReports, language)) + std::string(systemText);
    // Reached for each known cause, and for Other when the system gave no words; then the last row
    // says just that an error was reported. The cause is the row number, so a new SystemFault
    // value needs a row at the same position in `faults`.
    return std::string(inLanguage(faults[static_cast<std::size_t>(fault)], language));
}

// With 10 and 200 the English text reads "(10 bytes; a configuration file has 200)". It does not
// compare the two lengths; the caller decides that the file is too short.
std::string fileTooShortText(std::size_t length, std::size_t needed, int language)
{
    std::string text(inLanguage(tooShort, language));
    // The inserted values are plain digits, so the first replacement cannot bring in a "%2" for
    // the second to hit.
    replace(text, "%1", std::to_string(length));
    replace(text, "%2", std::to_string(needed));
    return text;
}

// Like the two functions after it, has no value to fill in and so returns a view instead of
// building a string.
std::string_view saveUnconfirmedText(int language) { return inLanguage(saveUnconfirmed, language); }

std::string_view factoryShownText(int language) { return inLanguage(factoryShown, language); }

std::string_view nameFullText(int language) { return inLanguage(nameFull, language); }

// Puts the path on top, then an empty line, then the text. Both are taken as they are; an empty
// path still leaves the two line breaks at the start.
std::string aboutFile(std::string_view path, std::string_view text)
{
    std::string message(path);
    message += "\n\n";
    message += text;
    return message;
}

// Collects the 3 rows of `texts`, the 7 of `faults` and the 5 single texts, 15 in all, with
// placeholders unfilled.
CatalogueTexts fileCatalogue()
{
    CatalogueTexts catalogue{"file", {texts.begin(), texts.end()}, true};
    catalogue.texts.insert(catalogue.texts.end(), faults.begin(), faults.end());
    // `texts` and `faults` are taken whole, so new rows there are included by themselves. A new
    // single Row has to be added to this list by hand, or the catalogue will lack it.
    for (const Four& four : {systemReports, tooShort, saveUnconfirmed, factoryShown, nameFull})
        catalogue.texts.push_back(four);
    return catalogue;
}

} // namespace text
