/*
 * Holds the messages about reading and saving site details together with the labels of the box
 * that edits them, in English, German, French and Spanish. siteText returns a row unchanged and
 * siteMessage fills its numbered places. The comment above each row names its SiteText value, but
 * the compiler doesn't check it: the position in the table decides, so a new value needs its row
 * at the same place. The reasons from FileTooLarge to OutletCount are worded as fragments that fit
 * into "{2}" of FileFaulty.
 */
#include "text/site_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"

namespace text {
namespace {

// In the order of SiteText; French puts a no-break space before ; : ? and !.
constexpr Catalogue<SiteText, siteTextCount> texts{"site", {{
    // FileFaulty
    {"{1}: these site details cannot be read: {2}",
     "{1}: Diese Angaben zur Anlage lassen sich nicht lesen: {2}",
     "{1} : ces informations sur le site sont illisibles : {2}",
     "{1}: no se pueden leer estos datos de la instalación: {2}"},
    // FileTooLarge
    {"the file is larger than {1} bytes",
     "die Datei ist größer als {1} Bytes",
     "le fichier dépasse {1} octets",
     "el archivo ocupa más de {1} bytes"},
    // NotJson
    {"not JSON: {1}",
     "kein JSON: {1}",
     "ce n'est pas du JSON : {1}",
     "no es JSON: {1}"},
    // NotObject
    {"the text is not a JSON object",
     "der Text ist kein JSON-Objekt",
     "le texte n'est pas un objet JSON",
     "el texto no es un objeto JSON"},
    // NoFormat
    {"it has no \"format\" number",
     "es fehlt die Zahl \"format\"",
     "il n'a pas de numéro « format »",
     "le falta el número \"format\""},
    // NewerFormat
    {"format {1} is newer than this program reads (format {2})",
     "Format {1} ist neuer, als dieses Programm lesen kann (Format {2})",
     "le format {1} est plus récent que celui que lit ce programme (format {2})",
     "el formato {1} es más reciente del que lee este programa (formato {2})"},
    // UnknownKey
    {"{1}: no such key",
     "{1}: diesen Schlüssel gibt es nicht",
     "{1} : cette clé n'existe pas",
     "{1}: esa clave no existe"},
    // NotText
    {"{1}: not a text",
     "{1}: kein Text",
     "{1} : ce n'est pas un texte",
     "{1}: no es un texto"},
    // TooLong
    {"{1}: longer than {2} bytes",
     "{1}: länger als {2} Bytes",
     "{1} : plus de {2} octets",
     "{1}: más de {2} bytes"},
    // NotUtf8
    {"{1}: not UTF-8",
     "{1}: kein UTF-8",
     "{1} : ce n'est pas de l'UTF-8",
     "{1}: no es UTF-8"},
    // Control
    {"{1}: holds a control character",
     "{1}: enthält ein Steuerzeichen",
     "{1} : contient un caractère de contrôle",
     "{1}: contiene un carácter de control"},
    // NotDate
    {"{1}: not a date of the form YYYY-MM-DD",
     "{1}: kein Datum der Form JJJJ-MM-TT",
     "{1} : ce n'est pas une date de la forme AAAA-MM-JJ",
     "{1}: no es una fecha de la forma AAAA-MM-DD"},
    // OutletCount
    {"{1}: must be an array of {2} texts",
     "{1}: muss ein Array aus {2} Texten sein",
     "{1} : doit être un tableau de {2} textes",
     "{1}: debe ser un array de {2} textos"},
    // NotWritten
    {"{1} was saved, but its site details could not be written to {2}: {3}",
     "{1} wurde gespeichert, aber die Angaben zur Anlage ließen sich nicht nach {2} schreiben: {3}",
     "{1} a été enregistré, mais ses informations sur le site n'ont pas pu être écrites dans {2} : {3}",
     "{1} se ha guardado, pero sus datos de la instalación no se han podido escribir en {2}: {3}"},
    // NotRemoved
    {"{1} was saved without site details, but {2} could not be removed: {3}",
     "{1} wurde ohne Angaben zur Anlage gespeichert, aber {2} ließ sich nicht entfernen: {3}",
     "{1} a été enregistré sans informations sur le site, mais {2} n'a pas pu être supprimé : {3}",
     "{1} se ha guardado sin datos de la instalación, pero no se ha podido eliminar {2}: {3}"},
    // BoxTitle
    {"Site details", "Angaben zur Anlage", "Informations sur le site", "Datos de la instalación"},
    // SiteGroup
    {"Site", "Anlage", "Site", "Instalación"},
    // SiteName
    {"Name:", "Name:", "Nom :", "Nombre:"},
    // SiteAddress
    {"Address:", "Adresse:", "Adresse :", "Dirección:"},
    // SiteClient
    {"Client:", "Kunde:", "Client :", "Cliente:"},
    // InstallerGroup
    {"Installer", "Installateur", "Installateur", "Instalador"},
    // InstallerCompany
    {"Company:", "Firma:", "Société :", "Empresa:"},
    // InstallerPerson
    {"Contact:", "Ansprechpartner:", "Contact :", "Contacto:"},
    // InstallerPhone
    {"Phone:", "Telefon:", "Téléphone :", "Teléfono:"},
    // InstallerEmail
    {"E-mail:", "E-Mail:", "E-mail :", "Correo electrónico:"},
    // HandoverDate
    {"Handover date:", "Übergabedatum:", "Date de remise :", "Fecha de entrega:"},
    // DateForm
    {"YYYY-MM-DD", "JJJJ-MM-TT", "AAAA-MM-JJ", "AAAA-MM-DD"},
    // ZonesGroup
    {"Zones", "Zonen", "Zones", "Zonas"},
    // ZoneLabel
    {"Zone {1}:", "Zone {1}:", "Zone {1} :", "Zona {1}:"},
    // InputsGroup
    {"Inputs", "Eingänge", "Entrées", "Entradas"},
    // InputLabel
    {"Input {1}:", "Eingang {1}:", "Entrée {1} :", "Entrada {1}:"},
    // OutletsGroup
    {"Outlets", "Steckdosen", "Prises", "Enchufes"},
    // OutletLabel
    {"Outlet {1}:", "Steckdose {1}:", "Prise {1} :", "Enchufe {1}:"},
    // Notes
    {"Notes:", "Notizen:", "Notes :", "Notas:"},
    // Ok
    {"OK", "OK", "OK", "Aceptar"},
    // Cancel
    {"Cancel", "Abbrechen", "Annuler", "Cancelar"},
}}};

} // namespace

// Meant for rows without places, such as BoxTitle or Ok. ZoneLabel, InputLabel and OutletLabel
// hold a "{1}" and would show it as it is, so they need siteMessage. DateForm and NotDate spell
// the same date pattern in each language, for example JJJJ-MM-TT in German, and have to stay
// alike.
std::string_view siteText(SiteText id, int language) { return texts.text(id, language); }

// The order of the values carries meaning that nothing checks: NewerFormat with "3", "2" says that
// format 3 is newer than the format 2 this program reads, and swapped values would claim the
// reverse. A nested message takes two calls, the inner one first, because each row numbers its
// places from {1}. TooLong with "a" and "200" gives "a: longer than 200 bytes"; passed as the
// second value of FileFaulty after "x.json", it gives "x.json: these site details cannot be read:
// a: longer than 200 bytes".
std::string siteMessage(SiteText id, int language, const std::vector<std::string>& values)
{
    return texts.message(id, language, values);
}

// Gives out the whole table, which is otherwise reachable one row at a time through the two
// functions above.
CatalogueTexts siteCatalogue() { return textsOf(texts); }

} // namespace text
