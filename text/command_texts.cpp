/*
 * Turns message ids and their values into one line of text in a chosen language, taken from a
 * constant table with one entry per id and four languages per entry. A finished message comes from
 * commandMessage, which fills the places in a table text and cleans each value on the way in. Code
 * that does not know the language packs an id and its values with commandPart into a marked
 * string, and passes that string on as a value. When commandMessage meets such a value, spoken
 * unpacks it and calls commandMessage again, so parts can nest and the whole line comes out in one
 * language. The marked form is not meant for display by itself. The table is the only shared state
 * and is never written to.
 */
#include "text/command_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"
#include "text/message_text.h"

#include <array>
#include <cstddef>

namespace text {
namespace {

// The start of a message made by commandPart: a control character, which a
// value from outside holds only escaped (messageText writes it \x1E).
constexpr std::string_view partMark = "\x1E";

// Declared ahead of its definition because the two functions call each other: commandMessage needs
// spoken for a value that is a packed message, and spoken needs commandMessage to say what it
// unpacked. Both unnamed namespace blocks are the same namespace within this source file, so the
// definition further down is this function and not a second one.
std::string spoken(std::string_view part, int language);

// A value as a message shows it: one line without a raw control byte,
// whatever its site did; a value its site escaped (messageText) stays as it is.
std::string shownValue(std::string_view value)
{
    // Keeping backslashes lets a value pass through here after its own site has escaped it: the
    // text \x0A stays those four characters instead of having its backslash escaped again. It is
    // also the fallback for each part that spoken cannot unpack. The raw mark byte is then written
    // out as an escape, so a broken part appears as readable text and not as a control character.
    return text::messageText(value, text::wholeText, text::Backslashes::Keep);
}

// In the order of CommandText. French puts a no-break space before : ; ? !
// and inside « »; options, keys, file names and values are not translated.
constexpr Catalogue<CommandText, commandTextCount> texts{"command", {{
    // Usage
    {"usage: ", "Aufruf: ", "usage : ", "uso: "},
    // LangNeedsValue
    {"--lang needs a language: en, de, fr or es",
     "--lang erwartet eine Sprache: en, de, fr oder es",
     "--lang attend une langue : en, de, fr ou es",
     "--lang necesita un idioma: en, de, fr o es"},
    // UnknownLanguage
    {"unknown language '{1}': use en, de, fr or es",
     "unbekannte Sprache „{1}“: verwenden Sie en, de, fr oder es",
     "langue inconnue « {1} » : utilisez en, de, fr ou es",
     "idioma desconocido «{1}»: use en, de, fr o es"},
    // NeedsOneFile
    {"{1} needs one file",
     "{1} erwartet eine Datei",
     "{1} attend un fichier",
     "{1} necesita un archivo"},
    // FormatNeedsValue
    {"--format takes a value: --format=json",
     "--format erwartet einen Wert: --format=json",
     "--format attend une valeur : --format=json",
     "--format necesita un valor: --format=json"},
    // FormatChoice
    {"--format takes {1} with {2}, not '{3}'",
     "--format erwartet bei {2} {1}, nicht „{3}“",
     "--format accepte {1} avec {2}, pas « {3} »",
     "--format admite {1} con {2}, no «{3}»"},
    // UnknownOption
    {"unknown option '{1}'",
     "unbekannte Option „{1}“",
     "option inconnue « {1} »",
     "opción desconocida «{1}»"},
    // OnlyOneMode
    {"choose only one of {1}",
     "wählen Sie nur eine der Optionen {1}",
     "choisissez une seule option parmi {1}",
     "elija solo una de las opciones {1}"},
    // GivenTwice
    {"{1} is given twice",
     "{1} ist zweimal angegeben",
     "{1} est indiqué deux fois",
     "{1} aparece dos veces"},
    // NeedsValue
    {"{1} needs {2}",
     "{1} erwartet {2}",
     "{1} attend {2}",
     "{1} necesita {2}"},
    // NeedsValueNot
    {"{1} needs {2}, not '{3}'",
     "{1} erwartet {2}, nicht „{3}“",
     "{1} attend {2}, pas « {3} »",
     "{1} necesita {2}, no «{3}»"},
    // Needs
    {"{1} needs {2}",
     "{1} erwartet {2}",
     "{1} attend {2}",
     "{1} necesita {2}"},
    // TooMany
    {"too many arguments: {1} takes {2}",
     "zu viele Argumente: {1} erwartet {2}",
     "trop d'arguments : {1} attend {2}",
     "demasiados argumentos: {1} admite {2}"},
    // TooManyNoFile
    {"too many arguments: {1} takes no file",
     "zu viele Argumente: {1} erwartet keine Datei",
     "trop d'arguments : {1} n'attend aucun fichier",
     "demasiados argumentos: {1} no admite ningún archivo"},
    // GoesWithOnly
    {"{1} goes with {2} only",
     "{1} gehört nur zu {2}",
     "{1} ne s'emploie qu'avec {2}",
     "{1} solo se usa con {2}"},
    // LangWithWindow
    {"--lang goes with a mode: {1}; the editor shows the file's language",
     "--lang gehört zu einem Modus: {1}; der Editor zeigt die Sprache der Datei",
     "--lang s'emploie avec un mode : {1} ; l'éditeur affiche la langue du fichier",
     "--lang se usa con un modo: {1}; el editor muestra el idioma del archivo"},
    // OptionAsValue
    {"{1} needs {2}, not the option '{3}'",
     "{1} erwartet {2}, nicht die Option „{3}“",
     "{1} attend {2}, pas l'option « {3} »",
     "{1} necesita {2}, no la opción «{3}»"},
    // OutputWithSeveralFiles
    {"-o goes with one FILE only; without -o each FILE is changed in place",
     "-o gehört nur zu einer einzigen Datei FILE; ohne -o wird jede Datei direkt geändert",
     "-o ne s'emploie qu'avec un seul fichier FILE ; sans -o, chaque fichier est modifié sur place",
     "-o solo se usa con un único archivo FILE; sin -o, cada archivo se modifica en su sitio"},
    // NeedsWindow
    {"this mode needs the editor window",
     "dieser Modus braucht das Editorfenster",
     "ce mode a besoin de la fenêtre de l'éditeur",
     "este modo necesita la ventana del editor"},
    // NotTextMode
    {"not a mode of the text form",
     "kein Modus der Textform",
     "ce n'est pas un mode de la forme texte",
     "no es un modo de la forma de texto"},
    // NeedOneOut
    {"exactly one file: OUT",
     "genau eine Datei: OUT",
     "exactement un fichier : OUT",
     "exactamente un archivo: OUT"},
    // NeedFiles
    {"one or more files",
     "eine oder mehrere Dateien",
     "un ou plusieurs fichiers",
     "uno o varios archivos"},
    // NeedOneFile
    {"exactly one file",
     "genau eine Datei",
     "exactement un fichier",
     "exactamente un archivo"},
    // NeedTwoFiles
    {"two files: A B",
     "zwei Dateien: A B",
     "deux fichiers : A B",
     "dos archivos: A B"},
    // NeedOutAndFile
    {"two files: OUT FILE",
     "zwei Dateien: OUT FILE",
     "deux fichiers : OUT FILE",
     "dos archivos: OUT FILE"},
    // NeedTextAndOut
    {"a text and a file to write: TEXT OUT (TEXT may be - for standard input)",
     "einen Text und eine zu schreibende Datei: TEXT OUT (TEXT darf - für die Standardeingabe sein)",
     "un texte et un fichier à écrire : TEXT OUT (TEXT peut être - pour l'entrée standard)",
     "un texto y un archivo que escribir: TEXT OUT (TEXT puede ser - para la entrada estándar)"},
    // NeedKeyAndFile
    {"a key and a file: KEY FILE",
     "einen Schlüssel und eine Datei: KEY FILE",
     "une clé et un fichier : KEY FILE",
     "una clave y un archivo: KEY FILE"},
    // NeedAssignmentAndFile
    {"KEY=VALUE and a file",
     "KEY=VALUE und eine Datei",
     "KEY=VALUE et un fichier",
     "KEY=VALUE y un archivo"},
    // NeedLinesAndFile
    {"LINES and a file",
     "LINES und eine Datei",
     "LINES et un fichier",
     "LINES y un archivo"},
    // ListAnd
    {"and", "und", "et", "y"},
    // ListOr
    {"or", "oder", "ou", "o"},
    // CannotLoad
    {"cannot load {1}: {2}",
     "{1} lässt sich nicht laden: {2}",
     "impossible de charger {1} : {2}",
     "no se puede cargar {1}: {2}"},
    // CannotSave
    {"cannot save {1}: {2}",
     "{1} lässt sich nicht speichern: {2}",
     "impossible d'enregistrer {1} : {2}",
     "no se puede guardar {1}: {2}"},
    // CannotWrite
    {"cannot write {1}: {2}",
     "{1} lässt sich nicht schreiben: {2}",
     "impossible d'écrire {1} : {2}",
     "no se puede escribir {1}: {2}"},
    // CannotWriteOutput
    {"cannot write to standard output: {1}",
     "die Standardausgabe lässt sich nicht schreiben: {1}",
     "impossible d'écrire sur la sortie standard : {1}",
     "no se puede escribir en la salida estándar: {1}"},
    // TooShort
    {"the file is too short ({1} bytes; a configuration file has {2})",
     "die Datei ist zu kurz ({1} Bytes; eine Konfigurationsdatei hat {2})",
     "le fichier est trop court ({1} octets ; un fichier de configuration en a {2})",
     "el archivo es demasiado corto ({1} bytes; un archivo de configuración tiene {2})"},
    // NotRegularFile
    {"not a regular file",
     "keine gewöhnliche Datei",
     "ce n'est pas un fichier ordinaire",
     "no es un archivo normal"},
    // SameAsInput
    {"it is the file the output is made from",
     "das ist die Datei, aus der die Ausgabe entsteht",
     "c'est le fichier à partir duquel la sortie est produite",
     "es el archivo a partir del cual se genera la salida"},
    // LinkRefused
    {"not following a link that another user made in a folder everyone may write to",
     "einem Link, den ein anderer Benutzer in einem für alle beschreibbaren Ordner angelegt hat, wird nicht gefolgt",
     "refus de suivre un lien créé par un autre utilisateur dans un dossier où tout le monde peut écrire",
     "no se sigue un enlace que otro usuario creó en una carpeta en la que todos pueden escribir"},
    // LockBusyOne
    {"another program is saving this file; gave up after waiting {1} second",
     "ein anderes Programm speichert diese Datei; nach {1} Sekunde Warten aufgegeben",
     "un autre programme enregistre ce fichier ; abandon après {1} seconde d'attente",
     "otro programa está guardando este archivo; se dejó de esperar tras {1} segundo"},
    // LockBusyMany
    {"another program is saving this file; gave up after waiting {1} seconds",
     "ein anderes Programm speichert diese Datei; nach {1} Sekunden Warten aufgegeben",
     "un autre programme enregistre ce fichier ; abandon après {1} secondes d'attente",
     "otro programa está guardando este archivo; se dejó de esperar tras {1} segundos"},
    // StandardInput
    {"standard input", "Standardeingabe", "entrée standard", "entrada estándar"},
    // TextTooLong
    {"the text is longer than {1} bytes; a configuration has about 10 KB",
     "der Text ist länger als {1} Bytes; eine Konfiguration hat etwa 10 KB",
     "le texte dépasse {1} octets ; une configuration fait environ 10 Ko",
     "el texto ocupa más de {1} bytes; una configuración ocupa unos 10 KB"},
    // EditorMissing
    {"the editor program is missing: looked for {1}",
     "das Editorprogramm fehlt: gesucht wurde {1}",
     "le programme de l'éditeur est introuvable ; cherché : {1}",
     "falta el programa del editor: se buscó {1}"},
    // CannotStart
    {"cannot start {1}: {2}",
     "{1} lässt sich nicht starten: {2}",
     "impossible de lancer {1} : {2}",
     "no se puede iniciar {1}: {2}"},
    // UnknownKey
    {"{1}: unknown key",
     "{1}: unbekannter Schlüssel",
     "{1} : clé inconnue",
     "{1}: clave desconocida"},
    // UnknownKeyGet
    {"{1}: unknown key; allowed: the keys that travin-config --keys lists",
     "{1}: unbekannter Schlüssel; erlaubt: die Schlüssel, die travin-config --keys auflistet",
     "{1} : clé inconnue ; autorisées : les clés que liste travin-config --keys",
     "{1}: clave desconocida; permitidas: las claves que lista travin-config --keys"},
    // UnknownKeySet
    {"{1}: unknown key; allowed: the keys that travin-config --keys lists, such as displayBrightness or sources.2.name",
     "{1}: unbekannter Schlüssel; erlaubt: die Schlüssel, die travin-config --keys auflistet, etwa displayBrightness oder sources.2.name",
     "{1} : clé inconnue ; autorisées : les clés que liste travin-config --keys, par exemple displayBrightness ou sources.2.name",
     "{1}: clave desconocida; permitidas: las claves que lista travin-config --keys, como displayBrightness o sources.2.name"},
    // NotAllowed
    {"{1}: {2} is not allowed; allowed: {3}",
     "{1}: {2} ist nicht erlaubt; erlaubt: {3}",
     "{1} : {2} n'est pas autorisé ; autorisé : {3}",
     "{1}: {2} no está permitido; permitido: {3}"},
    // WriteInstead
    {"{1}: {2} is not allowed; write \"{3}\"",
     "{1}: {2} ist nicht erlaubt; schreiben Sie \"{3}\"",
     "{1} : {2} n'est pas autorisé ; écrivez \"{3}\"",
     "{1}: {2} no está permitido; escriba \"{3}\""},
    // GiveAssignment
    {"{1}: give KEY=VALUE",
     "{1}: geben Sie KEY=VALUE an",
     "{1} : indiquez KEY=VALUE",
     "{1}: indique KEY=VALUE"},
    // Missing
    {"{1}: missing",
     "{1}: fehlt",
     "{1} : absent",
     "{1}: falta"},
    // IndexOutOfRange
    {"{1}: index out of range; allowed: {2} to {3}",
     "{1}: Index außerhalb des Bereichs; erlaubt: {2} bis {3}",
     "{1} : indice hors limites ; autorisé : de {2} à {3}",
     "{1}: índice fuera de rango; permitido: de {2} a {3}"},
    // GroupKey
    {"{1}: names a group of settings; allowed: one of its keys, such as {2}",
     "{1}: bezeichnet eine Gruppe von Einstellungen; erlaubt: einer ihrer Schlüssel, etwa {2}",
     "{1} : désigne un groupe de réglages ; autorisé : une de ses clés, par exemple {2}",
     "{1}: designa un grupo de ajustes; permitido: una de sus claves, como {2}"},
    // MustBeArray
    {"{1}: must be an array of {2} entries",
     "{1}: muss ein Array mit {2} Einträgen sein",
     "{1} : doit être un tableau de {2} entrées",
     "{1}: debe ser un array de {2} entradas"},
    // MustBeObject
    {"{1}: must be an object",
     "{1}: muss ein Objekt sein",
     "{1} : doit être un objet",
     "{1}: debe ser un objeto"},
    // NotAnObject
    {"the text must be a JSON object",
     "der Text muss ein JSON-Objekt sein",
     "le texte doit être un objet JSON",
     "el texto debe ser un objeto JSON"},
    // FormatMissing
    {"format: missing; this program reads format {1}",
     "format: fehlt; dieses Programm liest Format {1}",
     "format : absent ; ce programme lit le format {1}",
     "format: falta; este programa lee el formato {1}"},
    // FormatUnknown
    {"format: unknown format {1}; this program reads format {2}",
     "format: unbekanntes Format {1}; dieses Programm liest Format {2}",
     "format : format inconnu {1} ; ce programme lit le format {2}",
     "format: formato desconocido {1}; este programa lee el formato {2}"},
    // FormatNewer
    {"format: format {1} is newer than this program reads (format {2}); use a newer travin-config",
     "format: Format {1} ist neuer, als dieses Programm liest (Format {2}); verwenden Sie ein neueres travin-config",
     "format : le format {1} est plus récent que celui que lit ce programme (format {2}) ; utilisez un travin-config plus récent",
     "format: el formato {1} es más reciente que el que lee este programa (formato {2}); use un travin-config más reciente"},
    // NameBackslash
    {"{1}: a backslash in a name starts \\\\ (a backslash) or \\xHH (a byte in hex)",
     "{1}: ein Backslash in einem Namen beginnt \\\\ (ein Backslash) oder \\xHH (ein Byte in Hex)",
     "{1} : dans un nom, une barre oblique inverse commence \\\\ (une barre oblique inverse) ou \\xHH (un octet en hexadécimal)",
     "{1}: en un nombre, una barra invertida inicia \\\\ (una barra invertida) o \\xHH (un byte en hexadecimal)"},
    // NameByteZero
    {"{1}: a name cannot hold the byte 0",
     "{1}: ein Name kann das Byte 0 nicht enthalten",
     "{1} : un nom ne peut pas contenir l'octet 0",
     "{1}: un nombre no puede contener el byte 0"},
    // NameTooLong
    {"{1}: this name has {2} bytes; allowed: a name keeps at most {3} bytes",
     "{1}: dieser Name hat {2} Bytes; erlaubt: ein Name fasst höchstens {3} Bytes",
     "{1} : ce nom fait {2} octets ; autorisé : un nom garde au plus {3} octets",
     "{1}: este nombre tiene {2} bytes; permitido: un nombre guarda como máximo {3} bytes"},
    // JsonAt
    {"parse error at line {1}, column {2}: {3}",
     "Syntaxfehler in Zeile {1}, Spalte {2}: {3}",
     "erreur de syntaxe ligne {1}, colonne {2} : {3}",
     "error de sintaxis en la línea {1}, columna {2}: {3}"},
    // JsonFoundEnd
    {"the end of the text",
     "das Ende des Textes",
     "la fin du texte",
     "el final del texto"},
    // JsonFoundByte
    {"the byte {1}",
     "das Byte {1}",
     "l'octet {1}",
     "el byte {1}"},
    // JsonNoValue
    {"the text holds no JSON value",
     "der Text enthält keinen JSON-Wert",
     "le texte ne contient aucune valeur JSON",
     "el texto no contiene ningún valor JSON"},
    // JsonAfterEnd
    {"{1} after the end of the JSON value",
     "{1} nach dem Ende des JSON-Werts",
     "{1} après la fin de la valeur JSON",
     "{1} después del final del valor JSON"},
    // JsonEndsWhereValue
    {"the text ends where a value should be",
     "der Text endet, wo ein Wert stehen müsste",
     "le texte s'arrête là où une valeur est attendue",
     "el texto termina donde debería haber un valor"},
    // JsonDepth
    {"objects and arrays nest more than {1} levels deep here",
     "Objekte und Arrays sind hier tiefer als {1} Ebenen verschachtelt",
     "les objets et tableaux sont ici imbriqués sur plus de {1} niveaux",
     "los objetos y arrays se anidan aquí en más de {1} niveles"},
    // JsonExpected
    {"expected {1}",
     "erwartet: {1}",
     "attendu : {1}",
     "se esperaba {1}"},
    // JsonWhereValue
    {"{1} where a value should be; expected a string, a number, an object, an array, true, false or null",
     "{1}, wo ein Wert stehen müsste; erwartet: ein String, eine Zahl, ein Objekt, ein Array, true, false oder null",
     "{1} là où une valeur est attendue ; attendu : une chaîne, un nombre, un objet, un tableau, true, false ou null",
     "{1} donde debería haber un valor; se esperaba una cadena, un número, un objeto, un array, true, false o null"},
    // JsonWhereKey
    {"{1} where a key in double quotes should be",
     "{1}, wo ein Schlüssel in doppelten Anführungszeichen stehen müsste",
     "{1} là où une clé entre guillemets doubles est attendue",
     "{1} donde debería haber una clave entre comillas dobles"},
    // JsonKeyTwiceOneLine
    {"the key {1} is given twice in one object, both on line {2}",
     "der Schlüssel {1} steht zweimal in einem Objekt, beide Male in Zeile {2}",
     "la clé {1} figure deux fois dans un même objet, les deux fois ligne {2}",
     "la clave {1} aparece dos veces en un mismo objeto, ambas en la línea {2}"},
    // JsonKeyTwice
    {"the key {1} is given twice in one object, on line {2} and on line {3}",
     "der Schlüssel {1} steht zweimal in einem Objekt, in Zeile {2} und in Zeile {3}",
     "la clé {1} figure deux fois dans un même objet, ligne {2} et ligne {3}",
     "la clave {1} aparece dos veces en un mismo objeto, en la línea {2} y en la línea {3}"},
    // JsonAfterKey
    {"{1} after the key {2}; expected ':'",
     "{1} nach dem Schlüssel {2}; erwartet: ':'",
     "{1} après la clé {2} ; attendu : ':'",
     "{1} después de la clave {2}; se esperaba ':'"},
    // JsonInObject
    {"{1} in an object; expected ',' or '}'",
     "{1} in einem Objekt; erwartet: ',' oder '}'",
     "{1} dans un objet ; attendu : ',' ou '}'",
     "{1} en un objeto; se esperaba ',' o '}'"},
    // JsonInArray
    {"{1} in an array; expected ',' or ']'",
     "{1} in einem Array; erwartet: ',' oder ']'",
     "{1} dans un tableau ; attendu : ',' ou ']'",
     "{1} en un array; se esperaba ',' o ']'"},
    // JsonKeyTooLong
    {"a key of {1} bytes; a key has at most {2}",
     "ein Schlüssel mit {1} Bytes; ein Schlüssel hat höchstens {2}",
     "une clé de {1} octets ; une clé en a au plus {2}",
     "una clave de {1} bytes; una clave tiene como máximo {2}"},
    // JsonKeyControl
    {"the key {1} holds a control character",
     "der Schlüssel {1} enthält ein Steuerzeichen",
     "la clé {1} contient un caractère de contrôle",
     "la clave {1} contiene un carácter de control"},
    // JsonHexDigits
    {"\\u needs four hex digits",
     "\\u erwartet vier Hexadezimalziffern",
     "\\u attend quatre chiffres hexadécimaux",
     "\\u necesita cuatro dígitos hexadecimales"},
    // JsonNoClosingQuote
    {"this string has no closing double quote",
     "diesem String fehlt das schließende doppelte Anführungszeichen",
     "il manque le guillemet double fermant de cette chaîne",
     "a esta cadena le falta la comilla doble de cierre"},
    // JsonControlInString
    {"the control character {1} in a string; write it as an escape such as \\n or \\u001F",
     "das Steuerzeichen {1} in einem String; schreiben Sie es als Escape-Sequenz wie \\n oder \\u001F",
     "le caractère de contrôle {1} dans une chaîne ; écrivez-le en séquence d'échappement, comme \\n ou \\u001F",
     "el carácter de control {1} en una cadena; escríbalo como secuencia de escape, como \\n o \\u001F"},
    // JsonNotUtf8
    {"the byte {1} in a string is not part of UTF-8 text",
     "das Byte {1} in einem String gehört nicht zu UTF-8-Text",
     "l'octet {1} dans une chaîne n'appartient pas à un texte UTF-8",
     "el byte {1} de una cadena no forma parte de un texto UTF-8"},
    // JsonLowSurrogate
    {"a low surrogate \\uDC00 to \\uDFFF must follow a high one",
     "ein niedriges Surrogat \\uDC00 bis \\uDFFF muss auf ein hohes folgen",
     "un demi-codet bas \\uDC00 à \\uDFFF doit suivre un demi-codet haut",
     "un sustituto bajo \\uDC00 a \\uDFFF debe seguir a uno alto"},
    // JsonHighSurrogate
    {"a high surrogate \\uD800 to \\uDBFF must be followed by a low one",
     "auf ein hohes Surrogat \\uD800 bis \\uDBFF muss ein niedriges folgen",
     "un demi-codet haut \\uD800 à \\uDBFF doit être suivi d'un demi-codet bas",
     "un sustituto alto \\uD800 a \\uDBFF debe ir seguido de uno bajo"},
    // JsonBackslash
    {"a backslash in a string starts one of \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX",
     "ein Backslash in einem String beginnt eine dieser Folgen: \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX",
     "une barre oblique inverse dans une chaîne commence l'une des séquences \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX",
     "una barra invertida en una cadena inicia una de estas secuencias: \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX"},
    // JsonNumberDigit
    {"{1} in a number; expected a digit",
     "{1} in einer Zahl; erwartet: eine Ziffer",
     "{1} dans un nombre ; attendu : un chiffre",
     "{1} en un número; se esperaba un dígito"},
    // JsonNumberPoint
    {"{1} in a number; expected a digit after '.'",
     "{1} in einer Zahl; erwartet: eine Ziffer nach '.'",
     "{1} dans un nombre ; attendu : un chiffre après '.'",
     "{1} en un número; se esperaba un dígito después de '.'"},
    // JsonNumberExponent
    {"{1} in a number; expected a digit of the exponent",
     "{1} in einer Zahl; erwartet: eine Ziffer des Exponenten",
     "{1} dans un nombre ; attendu : un chiffre de l'exposant",
     "{1} en un número; se esperaba un dígito del exponente"},
    // JsonNumberRange
    {"the number {1} is beyond the range of numbers (about -1.8e308 to 1.8e308)",
     "die Zahl {1} liegt außerhalb des Zahlenbereichs (etwa -1.8e308 bis 1.8e308)",
     "le nombre {1} dépasse la plage des nombres (environ -1.8e308 à 1.8e308)",
     "el número {1} está fuera del rango de los números (aproximadamente -1.8e308 a 1.8e308)"},
    // JsonNul
    {"a byte 0 (NUL); a text holds none",
     "ein Byte 0 (NUL); ein Text enthält keines",
     "un octet 0 (NUL) ; un texte n'en contient aucun",
     "un byte 0 (NUL); un texto no contiene ninguno"},
    // LineNotAssignment
    {"{1}: not a line KEY = VALUE",
     "{1}: keine Zeile der Form KEY = VALUE",
     "{1} : pas une ligne de la forme KEY = VALUE",
     "{1}: no es una línea de la forma KEY = VALUE"},
    // LineKeyNotPlain
    {"{1}: a key is letters, digits and dots, such as sources.2.name",
     "{1}: ein Schlüssel besteht aus Buchstaben, Ziffern und Punkten, etwa sources.2.name",
     "{1} : une clé se compose de lettres, de chiffres et de points, par exemple sources.2.name",
     "{1}: una clave consta de letras, dígitos y puntos, como sources.2.name"},
    // LineNoValue
    {"{1}: no value after '='; a value is JSON: a word or a name in quotes, a number or true/false bare",
     "{1}: kein Wert nach '='; ein Wert ist JSON: ein Wort oder ein Name in Anführungszeichen, eine Zahl oder true/false ohne Anführungszeichen",
     "{1} : aucune valeur après '=' ; une valeur s'écrit en JSON : un mot ou un nom entre guillemets, un nombre ou true/false tels quels",
     "{1}: no hay ningún valor después de '='; un valor es JSON: una palabra o un nombre entre comillas, un número o true/false tal cual"},
    // LineNotJson
    {"{1}: the value is not JSON ({2}); a word or a name in quotes, a number or true/false bare",
     "{1}: der Wert ist kein JSON ({2}); ein Wort oder ein Name in Anführungszeichen, eine Zahl oder true/false ohne Anführungszeichen",
     "{1} : la valeur n'est pas du JSON ({2}) ; un mot ou un nom entre guillemets, un nombre ou true/false tels quels",
     "{1}: el valor no es JSON ({2}); una palabra o un nombre entre comillas, un número o true/false tal cual"},
    // RouteCommandRange
    {"{1}: a route that is on keeps a command of 0 to 127",
     "{1}: eine eingeschaltete Route hat einen Befehl von 0 bis 127",
     "{1} : une route active garde une commande de 0 à 127",
     "{1}: una ruta activada tiene un comando de 0 a 127"},
    // RouteZeroOff
    {"{1}: a route with command \"0\" (0) cannot be off; allowed for command 0: true",
     "{1}: eine Route mit Befehl \"0\" (0) kann nicht ausgeschaltet sein; erlaubt für Befehl 0: true",
     "{1} : une route de commande \"0\" (0) ne peut pas être désactivée ; autorisé pour la commande 0 : true",
     "{1}: una ruta con el comando \"0\" (0) no puede estar desactivada; permitido para el comando 0: true"},
    // DebugOnly
    {"{1}: {2} is offered only while debugLevel is not \"NoDebugInfo\"; allowed: {3}",
     "{1}: {2} wird nur angeboten, solange debugLevel nicht \"NoDebugInfo\" ist; erlaubt: {3}",
     "{1} : {2} n'est proposé que si debugLevel n'est pas \"NoDebugInfo\" ; autorisé : {3}",
     "{1}: {2} solo se ofrece mientras debugLevel no sea \"NoDebugInfo\"; permitido: {3}"},
    // GoesAgainst
    {"{1}: {2} goes against {3}, given too; allowed: {4} true with {5} {6}, false with {7}",
     "{1}: {2} widerspricht dem ebenfalls angegebenen {3}; erlaubt: {4} true mit {5} {6}, false mit {7}",
     "{1} : {2} contredit {3}, indiqué aussi ; autorisé : {4} true avec {5} {6}, false avec {7}",
     "{1}: {2} contradice {3}, indicado también; permitido: {4} true con {5} {6}, false con {7}"},
    // AtLine
    {"{1}, line {2}", "{1}, Zeile {2}", "{1}, ligne {2}", "{1}, línea {2}"},
    // CannotRead
    {"cannot read {1}: {2}",
     "{1} lässt sich nicht lesen: {2}",
     "impossible de lire {1} : {2}",
     "no se puede leer {1}: {2}"},
    // StandardInputTwice
    {"--set-from reads standard input ('-') once; give it once",
     "--set-from liest die Standardeingabe („-“) nur einmal; geben Sie sie nur einmal an",
     "--set-from ne lit l'entrée standard (« - ») qu'une fois ; indiquez-la une seule fois",
     "--set-from lee la entrada estándar («-») una sola vez; indíquela una sola vez"},
    // LinesFormatUnknown
    {"format: unknown format {1}; allowed: format = {2}",
     "format: unbekanntes Format {1}; erlaubt: format = {2}",
     "format : format inconnu {1} ; autorisé : format = {2}",
     "format: formato desconocido {1}; permitido: format = {2}"},
    // LinesFormatNotFirst
    {"format: given after a setting; allowed: format = {1} before every setting",
     "format: nach einer Einstellung angegeben; erlaubt: format = {1} vor jeder Einstellung",
     "format : indiqué après un réglage ; autorisé : format = {1} avant tout réglage",
     "format: indicado después de un ajuste; permitido: format = {1} antes de cualquier ajuste"},
    // NoDisplayOpened
    {"no display could be opened{1}.",
     "es ließ sich kein Display öffnen{1}.",
     "impossible d'ouvrir un affichage{1}.",
     "no se pudo abrir ninguna pantalla{1}."},
    // NoDisplayForReport
    {"no display could be opened{1}; --report and --pdf need none without -platform",
     "es ließ sich kein Display öffnen{1}; --report und --pdf brauchen ohne -platform keines",
     "impossible d'ouvrir un affichage{1} ; --report et --pdf n'en ont pas besoin sans -platform",
     "no se pudo abrir ninguna pantalla{1}; --report y --pdf no la necesitan sin -platform"},
    // NoDisplaySet
    {"no display available (neither DISPLAY nor WAYLAND_DISPLAY is set).",
     "kein Display verfügbar (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).",
     "aucun affichage disponible (ni DISPLAY ni WAYLAND_DISPLAY n'est défini).",
     "no hay ninguna pantalla disponible (no está definida ni DISPLAY ni WAYLAND_DISPLAY)."},
    // NoDisplayAdvice
    {"Start it from a desktop session, or under a virtual display: xvfb-run travin-config [FILE]",
     "Starten Sie es in einer Desktop-Sitzung oder mit einem virtuellen Display: xvfb-run travin-config [FILE]",
     "Lancez-le depuis une session de bureau, ou avec un affichage virtuel : xvfb-run travin-config [FILE]",
     "Inícielo desde una sesión de escritorio o con una pantalla virtual: xvfb-run travin-config [FILE]"},
    // AllowedRange
    {"{1} to {2}",
     "{1} bis {2}",
     "de {1} à {2}",
     "de {1} a {2}"},
    // AllowedWordsOrNumber
    {"{1} or the stored number, {2}",
     "{1} oder die gespeicherte Zahl, {2}",
     "{1} ou le nombre enregistré, {2}",
     "{1} o el número guardado, {2}"},
    // AllowedWholeNumber
    {"a whole number, {1}",
     "eine ganze Zahl, {1}",
     "un nombre entier, {1}",
     "un número entero, {1}"},
    // AllowedTrueFalse
    {"true or false",
     "true oder false",
     "true ou false",
     "true o false"},
    // AllowedTrueFalseOrByte
    {"true, false or a stored number {1}",
     "true, false oder eine gespeicherte Zahl {1}",
     "true, false ou un nombre enregistré {1}",
     "true, false o un número guardado {1}"},
    // AllowedLevel
    {"a level in dB, {1}",
     "ein Pegel in dB, {1}",
     "un niveau en dB, {1}",
     "un nivel en dB, {1}"},
    // AllowedName
    {"a name in quotes",
     "ein Name in Anführungszeichen",
     "un nom entre guillemets",
     "un nombre entre comillas"},
    // AllowedOneInput
    {"\"none\" or one input, \"IN1\" to \"IN7\"",
     "\"none\" oder ein Eingang, \"IN1\" bis \"IN7\"",
     "\"none\" ou une entrée, de \"IN1\" à \"IN7\"",
     "\"none\" o una entrada, de \"IN1\" a \"IN7\""},
    // AllowedInputs
    {"\"none\", one input \"IN1\" to \"IN7\" or an array of two or more different inputs",
     "\"none\", ein Eingang \"IN1\" bis \"IN7\" oder ein Array aus zwei oder mehr verschiedenen Eingängen",
     "\"none\", une entrée de \"IN1\" à \"IN7\" ou un tableau d'au moins deux entrées différentes",
     "\"none\", una entrada de \"IN1\" a \"IN7\" o un array de dos o más entradas distintas"},
    // AllowedBridge
    {"true, false, \"left\" or \"right\"",
     "true, false, \"left\" oder \"right\"",
     "true, false, \"left\" ou \"right\"",
     "true, false, \"left\" o \"right\""},
    // AllowedAction
    {"\"unchanged\", \"on after Ns\" or \"off after Ns\" with N from 0 to {1}",
     "\"unchanged\", \"on after Ns\" oder \"off after Ns\" mit N von 0 bis {1}",
     "\"unchanged\", \"on after Ns\" ou \"off after Ns\" avec N de 0 à {1}",
     "\"unchanged\", \"on after Ns\" o \"off after Ns\" con N de 0 a {1}"},
    // AllowedActionOrOff
    {"\"unchanged\", \"on after Ns\" or \"off after Ns\" with N from 0 to {1} (off: 127)",
     "\"unchanged\", \"on after Ns\" oder \"off after Ns\" mit N von 0 bis {1} (off: 127)",
     "\"unchanged\", \"on after Ns\" ou \"off after Ns\" avec N de 0 à {1} (off : 127)",
     "\"unchanged\", \"on after Ns\" o \"off after Ns\" con N de 0 a {1} (off: 127)"},
    // AllowedNothing
    {"nothing",
     "nichts",
     "rien",
     "nada"},
    // FilesFromStandardInput
    {"--files-from - and another '-' both read standard input; give it once",
     "--files-from - und ein weiteres „-“ lesen beide die Standardeingabe; geben Sie sie nur einmal an",
     "--files-from - et un autre « - » lisent tous deux l'entrée standard ; indiquez-la une seule fois",
     "--files-from - y otro «-» leen ambos la entrada estándar; indíquela una sola vez"},
}}};

} // namespace

// The bare text of an id. No values are passed in, so this suits texts without places such as {1},
// for instance the joining words that commandList takes from here. A text with places needs
// commandMessage. The language number goes to the catalogue as given, without a range check at
// this level.
std::string_view commandText(CommandText id, int language) { return texts.text(id, language); }

// The first of values belongs to {1}, the second to {2} and so on, and the places are numbered
// because translations order them differently. FormatChoice with the values A, B, C reads
// "--format takes A with B, not 'C'" in English, while the German text has "bei B A". A caller
// must therefore pass values in the order of the numbers, not in the order in which one language
// happens to show them. The values may be raw text or strings made by commandPart, in any mixture.
std::string commandMessage(CommandText id, int language, const std::vector<std::string>& values)
{
    // The lambda decides how a value looks when it is put into the text, so call sites need not
    // clean their values first. It holds its own copy of the language and hands it to spoken,
    // which is what keeps a nested message in the same language as the one around it. For example,
    // CannotLoad with the values "a.cfg" and a TooShort part holding "12" and "90" gives in
    // English: cannot load a.cfg: the file is too short (12 bytes; a configuration file has 90).
    return texts.message(id, language, values, [language](const std::string& value) {
        // The result of spoken is used as it is, without another pass through shownValue: its
        // inner values already came through this same lambda, and the words around them come from
        // the table. A plain value has had no such treatment here, so it takes the shownValue
        // branch.
        return isCommandPart(value) ? spoken(value, language) : shownValue(value);
    });
}

// Packs a message without choosing a language, for code that knows what to report but not how the
// user reads it. The values are stored byte for byte and are cleaned only when the part is spoken,
// so the result should reach the user as a value of commandMessage and not be printed directly. A
// value may itself be a part; it is then stored whole, with its own mark. With the values "a.txt"
// and "12" the string is the mark, the id in decimal, then ;5:a.txt2:12
std::string commandPart(CommandText id, const std::vector<std::string>& values)
{
    // partMark, the id, then each value as its length and its bytes.
    std::string part = std::string(partMark) + std::to_string(static_cast<int>(id)) + ';';
    // The length in front lets a value hold any bytes, including ';', ':', digits or the mark,
    // with no escaping: "a:b" is stored as 3:a:b and read back by counting three bytes after the
    // first colon. The length counts bytes and not characters, so a UTF-8 letter of two bytes
    // counts as two. An empty value is stored as 0: and so keeps its place; without it, the values
    // after it would move to lower numbers. The format is read back by spoken, so a change here
    // needs the matching change there.
    for (const std::string& value : values)
        part += std::to_string(value.size()) + ':' + value;
    // Nothing marks the end of a part: it ends where its string ends. It must therefore stay a
    // value of its own. If other text were appended, such as a full stop, spoken would try to read
    // that text as one more value, find no length there and show the whole string as plain text.
    // Words around a part belong in a table text with a place for it.
    return part;
}

// Looks at the start only, so true means "try to unpack this", not "this is well formed"; spoken
// checks the rest. A value shorter than the mark, or an empty one, is handled without a length
// test: substr from position 0 gives what there is, and that does not equal the mark.
bool isCommandPart(std::string_view value) { return value.substr(0, partMark.size()) == partMark; }

namespace {

// A message made by commandPart, said in `language`; a part that is not one
// of the table's is shown as any other value.
std::string spoken(std::string_view part, int language)
{
    // Reads the string from left to right with one position, at, and takes all of it or nothing:
    // at the first thing that does not fit the layout, the complete part goes to shownValue,
    // including values that were already read. A half-unpacked message would hide from the reader
    // that something was wrong with it. The caller has already tested for the mark, so reading can
    // start just behind it.
    std::size_t at = partMark.size();
    // The first semicolon behind the mark is the one that ends the id, because commandPart writes
    // only digits before it. Semicolons further on belong to values and are passed over by their
    // lengths.
    const std::size_t semicolon = part.find(';', at);
    // A mark with no semicolon after it has no complete id, so there is no message to look up.
    if (semicolon == std::string_view::npos)
        return shownValue(part);
    // Built up digit by digit, so that each character is checked and the size is limited while
    // reading. The digits 43, for example, take it from 0 to 4 and then to 43. As a minus sign is
    // refused, the id cannot become negative.
    int id = 0;
    for (; at < semicolon; ++at) {
        // The limit is tested before the next digit is added. Before each multiplication the id is
        // thus at most commandTextCount, which keeps the result to at most ten times that plus
        // nine, however many digits the string holds. Without this test a long run of digits would
        // overflow the int, which is undefined behaviour.
        if (part[at] < '0' || part[at] > '9' || id > commandTextCount)
            return shownValue(part);
        id = id * 10 + (part[at] - '0');
    }
    // The loop tests the id only before adding a digit, so the last digit can still carry it past
    // the table. This test catches that, and also the id equal to commandTextCount, which the loop
    // lets through: valid ids run from 0 to commandTextCount - 1. It has to come before the id is
    // cast and used to look up a text.
    if (id >= commandTextCount)
        return shownValue(part);
    // These are copies and not views into part, since commandMessage takes a vector of strings.
    std::vector<std::string> values;
    at = semicolon + 1;
    // A part without values ends right after its semicolon, so the loop does not run and the
    // message is said with an empty list, as suits a text without places such as JsonFoundEnd.
    // Each round takes one value and leaves at on the first digit of the next length, or at the
    // end of the string. For 5:a.txt2:12 there are two rounds.
    while (at < part.size()) {
        // At the start of a round, at stands on a length, so the next colon is the one that closes
        // it. Colons inside earlier values are already behind at and cannot be mistaken for it.
        const std::size_t colon = part.find(':', at);
        // Bytes are left over but no length can be read from them, for instance when text was
        // added behind a finished part.
        if (colon == std::string_view::npos)
            return shownValue(part);
        // Starts from zero for each value; a length left over from the value before would be mixed
        // into the new digits.
        std::size_t length = 0;
        for (; at < colon; ++at) {
            // Works like the test on the id, with the size of the whole part as the limit, because
            // no value inside can be longer than that. In a part of 20 bytes the length 999 is
            // refused at its third digit, when 99 is already above 20. The length 99 gets through
            // the loop and is left to the exact test that follows.
            if (part[at] < '0' || part[at] > '9' || length > part.size())
                return shownValue(part);
            length = length * 10 + static_cast<std::size_t>(part[at] - '0');
        }
        // Compares with the number of bytes behind the colon: 9:abc has three left, so a length of
        // 9 is refused. The test is needed because substr does not fail on a length that is too
        // large but quietly returns a shorter piece, and at would then land beyond the end. The
        // subtraction cannot go below zero, as the colon lies inside the string. A value that ends
        // exactly at the end passes, and so does 0: in last place, where substr starts at the end
        // and gives an empty string.
        if (length > part.size() - colon - 1)
            return shownValue(part);
        // emplace_back builds the string in place from the view. The string constructor that takes
        // a string_view is explicit, so push_back with the bare view would not compile.
        values.emplace_back(part.substr(colon + 1, length));
        // Jumps over the value without looking at its bytes, which is what allows a value to hold
        // anything. If a length digit stands at position 10 with its colon at 11, a length of 5
        // moves at to 17, the next length. The position grows in each round by at least the colon,
        // and the test above keeps it from passing the end, so the loop finishes.
        at = colon + 1 + length;
    }
    // The cast is valid because the id was checked against the table size. Values that are parts
    // themselves lead back into spoken from here. That recursion comes to an end, since an inner
    // part is a piece of this one without its mark, id and length and is therefore shorter. Its
    // depth follows the nesting of the parts.
    return commandMessage(static_cast<CommandText>(id), language, values);
}

} // namespace

// Joins items the way a sentence lists them. With ListOr in English, "A", "B", "C" become "A, B or
// C", two items become "A or B", a single item stays as it is and an empty list gives an empty
// string. The joiner should be a text without places, such as ListAnd or ListOr, because it is
// looked up without values. Items must be finished text: a string from commandPart joined with
// others here could no longer be unpacked. The items are not cleaned here; that happens when the
// list is passed to commandMessage as a value.
std::string commandList(const std::vector<std::string>& items, CommandText joiner, int language)
{
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes in front of each item but the first, so nothing has to be cut off at
        // the end. The joining word replaces the comma before the last item and does not follow
        // one. With three items, i = 1 gives ", " and i = 2 gives the word, as 2 + 1 equals the
        // size. The spaces are added here because the table holds the bare word, which becomes a
        // std::string first since + does not join a literal and a string_view.
        if (i > 0)
            list += i + 1 == items.size() ? " " + std::string(commandText(joiner, language)) + " " : std::string(", ");
        list += items[i];
    }
    return list;
}

// Gives access to the whole table through a type that does not depend on CommandText, so a caller
// can go through the texts without knowing the ids. The table is a constant at namespace scope and
// exists for the whole run of the program.
CatalogueTexts commandCatalogue() { return textsOf(texts); }

} // namespace text
