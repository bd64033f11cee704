#include "text/lint_texts.h"

#include "text/catalogue.h"
#include "text/catalogues.h"

#include <array>
#include <cstddef>

namespace text {
namespace {

// In the order of LintText; French puts a no-break space before ; and : and inside « ».
constexpr Catalogue<LintText, lintTextCount> texts{"lint", {{
    // SourceCount
    {"The number of sources is {1}; the editor offers {2}.",
     "Die Zahl der Quellen ist {1}; der Editor bietet {2} an.",
     "Le nombre de sources est {1} ; l'éditeur propose {2}.",
     "El número de fuentes es {1}; el editor ofrece {2}."},
    // MemoryCount
    {"The number of volume memories is {1}; the editor offers {2}.",
     "Die Zahl der Lautstärkespeicher ist {1}; der Editor bietet {2} an.",
     "Le nombre de mémoires de volume est {1} ; l'éditeur propose {2}.",
     "El número de memorias de volumen es {1}; el editor ofrece {2}."},
    // OutletCount
    {"The number of outlets is {1}; the editor offers {2} (a Bendur with one or four outlets).",
     "Die Zahl der Steckdosen ist {1}; der Editor bietet {2} an (ein Bendur mit einer oder vier Steckdosen).",
     "Le nombre de prises est {1} ; l'éditeur propose {2} (un Bendur à une ou quatre prises).",
     "El número de enchufes es {1}; el editor ofrece {2} (un Bendur de uno o cuatro enchufes)."},
    // Language
    {"The stored language ({1}) is none of the four: English, German, French, Spanish.",
     "Die gespeicherte Sprache ({1}) ist keine der vier: Englisch, Deutsch, Französisch, Spanisch.",
     "La langue enregistrée ({1}) n'est aucune des quatre : anglais, allemand, français, espagnol.",
     "El idioma guardado ({1}) no es ninguno de los cuatro: inglés, alemán, francés, español."},
    // FourOutletFlag
    {"The four-outlet flag does not match the number of outlets ({1}); the editor sets it exactly for four.",
     "Das Vier-Steckdosen-Kennzeichen passt nicht zur Zahl der Steckdosen ({1}); der Editor setzt es genau bei vier.",
     "L'indicateur « quatre prises » ne correspond pas au nombre de prises ({1}) ; l'éditeur ne l'active que pour quatre prises.",
     "El indicador de cuatro enchufes no coincide con el número de enchufes ({1}); el editor lo activa solo con cuatro."},
    // Outlet1StandbyFlag
    {"Outlet 1's standby flag differs from its \"off at standby\" setting; the editor changes both together.",
     "Das Standby-Kennzeichen von Steckdose 1 weicht von ihrer Einstellung „Aus bei Standby“ ab; der Editor ändert beide gemeinsam.",
     "L'indicateur de veille de la prise 1 diffère de son réglage « éteinte en veille » ; l'éditeur modifie les deux ensemble.",
     "El indicador de reposo del enchufe 1 no coincide con su ajuste «apagado en reposo»; el editor cambia ambos a la vez."},
    // RoutingSwitch
    {"The IR routing switch holds {1}; the editor writes only on (1) or off (0).",
     "Der Schalter für das IR-Routing enthält {1}; der Editor schreibt nur ein (1) oder aus (0).",
     "L'interrupteur du routage IR contient {1} ; l'éditeur n'écrit que marche (1) ou arrêt (0).",
     "El interruptor del enrutamiento IR contiene {1}; el editor solo escribe activado (1) o desactivado (0)."},
    // Level
    {"The level is {1} dB; the editor offers 0 to -20 dB.",
     "Der Pegel beträgt {1} dB; der Editor bietet 0 bis -20 dB an.",
     "Le niveau est de {1} dB ; l'éditeur propose de 0 à -20 dB.",
     "El nivel es de {1} dB; el editor ofrece de 0 a -20 dB."},
    // ZoneInputs
    {"This zone is fed by several inputs ({1}); in the editor at most one input feeds a zone.",
     "Diese Zone wird von mehreren Eingängen gespeist ({1}); im Editor speist höchstens ein Eingang eine Zone.",
     "Cette zone est alimentée par plusieurs entrées ({1}) ; dans l'éditeur, une zone reçoit au plus une entrée.",
     "Esta zona recibe varias entradas ({1}); en el editor, una zona recibe como máximo una entrada."},
    // HalfBridge
    {"The loop is bridged on one channel only ({1}); the editor bridges both channels of a zone together.",
     "Die Schleife ist nur auf einem Kanal gebrückt ({1}); der Editor brückt beide Kanäle einer Zone gemeinsam.",
     "La boucle n'est pontée que sur un canal ({1}) ; l'éditeur ponte toujours les deux canaux d'une zone ensemble.",
     "El bucle solo está puenteado en un canal ({1}); el editor puentea siempre juntos los dos canales de una zona."},
    // OutletAction
    {"The outlet action \"{1}\" is not one the editor offers: on or off after 0 to 5 seconds.",
     "Die Steckdosenaktion „{1}“ bietet der Editor nicht an: ein oder aus nach 0 bis 5 Sekunden.",
     "L'action de prise « {1} » n'est pas proposée par l'éditeur : marche ou arrêt après 0 à 5 secondes.",
     "El editor no ofrece la acción de enchufe «{1}»: encender o apagar tras 0 a 5 segundos."},
    // RouteCommand
    {"The route's command \"{1}\" is not one the routing table offers.",
     "Den Befehl „{1}“ dieser Route bietet die Routing-Tabelle nicht an.",
     "La commande « {1} » de cette route n'est pas proposée par la table de routage.",
     "La tabla de enrutamiento no ofrece el comando «{1}» de esta ruta."},
    // NameNotUtf8
    {"The name is not valid UTF-8 text.",
     "Der Name ist kein gültiger UTF-8-Text.",
     "Le nom n'est pas un texte UTF-8 valide.",
     "El nombre no es un texto UTF-8 válido."},
    // NoListItem
    {"The stored value {1} is none of the list's items.",
     "Der gespeicherte Wert {1} entspricht keinem Eintrag der Liste.",
     "La valeur enregistrée {1} ne correspond à aucun élément de la liste.",
     "El valor guardado {1} no corresponde a ningún elemento de la lista."},
    // NotOffered
    {"The stored value {1} is not one the editor writes.",
     "Den gespeicherten Wert {1} schreibt der Editor nie.",
     "L'éditeur n'écrit jamais la valeur enregistrée {1}.",
     "El editor nunca escribe el valor guardado {1}."},
    // NameControl
    {"The name \"{1}\" holds a control character; the editor's name fields cannot type one.",
     "Der Name „{1}“ enthält ein Steuerzeichen; in die Namensfelder des Editors lässt sich keines eingeben.",
     "Le nom « {1} » contient un caractère de contrôle ; les champs de nom de l'éditeur ne permettent pas d'en saisir.",
     "El nombre «{1}» contiene un carácter de control; los campos de nombre del editor no permiten escribir ninguno."},
    // SourceNoName
    {"A source in use has no name.",
     "Eine verwendete Quelle hat keinen Namen.",
     "Une source utilisée n'a pas de nom.",
     "Una fuente en uso no tiene nombre."},
    // SourceSameName
    {"A source in use has the same name as {1}.",
     "Eine verwendete Quelle heißt genauso wie {1}.",
     "Une source utilisée porte le même nom que {1}.",
     "Una fuente en uso tiene el mismo nombre que {1}."},
    // MemoryNoName
    {"A volume memory in use has no name.",
     "Ein verwendeter Lautstärkespeicher hat keinen Namen.",
     "Une mémoire de volume utilisée n'a pas de nom.",
     "Una memoria de volumen en uso no tiene nombre."},
    // MemorySameName
    {"A volume memory in use has the same name as {1}.",
     "Ein verwendeter Lautstärkespeicher heißt genauso wie {1}.",
     "Une mémoire de volume utilisée porte le même nom que {1}.",
     "Una memoria de volumen en uso tiene el mismo nombre que {1}."},
    // OutletNoName
    {"An outlet of the Bendur has no name.",
     "Eine Steckdose des Bendur hat keinen Namen.",
     "Une prise du Bendur n'a pas de nom.",
     "Un enchufe del Bendur no tiene nombre."},
    // OutletSameName
    {"An outlet of the Bendur has the same name as {1}.",
     "Eine Steckdose des Bendur heißt genauso wie {1}.",
     "Une prise du Bendur porte le même nom que {1}.",
     "Un enchufe del Bendur tiene el mismo nombre que {1}."},
    // RouteSameCode
    {"This route is on with the same RC5 code (system {1}, command {2}) as {3}.",
     "Diese Route ist mit demselben RC5-Code (System {1}, Befehl {2}) eingeschaltet wie {3}.",
     "Cette route est activée avec le même code RC5 (système {1}, commande {2}) que {3}.",
     "Esta ruta está activada con el mismo código RC5 (sistema {1}, comando {2}) que {3}."},
    // OutletNeverOff
    {"{1} switches this outlet on, but nothing switches it off again: no source in use, neither standby nor switching the Travin off.",
     "{1} schaltet diese Steckdose ein, aber nichts schaltet sie wieder aus: keine verwendete Quelle, weder Standby noch das Ausschalten des Travin.",
     "{1} allume cette prise, mais rien ne l'éteint ensuite : ni une source utilisée, ni la veille, ni l'arrêt du Travin.",
     "{1} enciende este enchufe, pero nada lo vuelve a apagar: ninguna fuente en uso, ni el reposo, ni el apagado del Travin."},
    // OutletNotOnUnit
    {"A source in use switches outlet {1}, which a Bendur with one outlet does not have.",
     "Eine verwendete Quelle schaltet Steckdose {1}, die ein Bendur mit nur einer Steckdose nicht hat.",
     "Une source utilisée commute la prise {1}, qu'un Bendur à une seule prise n'a pas.",
     "Una fuente en uso conmuta el enchufe {1}, que un Bendur de un solo enchufe no tiene."},
    // StandbyNotOff
    {"The outlet goes off at standby but stays on when the Travin is switched off; the editor switches it off at both.",
     "Die Steckdose geht bei Standby aus, bleibt aber beim Ausschalten des Travin an; der Editor schaltet sie in beiden Fällen aus.",
     "La prise s'éteint en veille mais reste allumée quand le Travin est éteint ; l'éditeur l'éteint dans les deux cas.",
     "El enchufe se apaga en reposo pero sigue encendido al apagar el Travin; el editor lo apaga en ambos casos."},
    // OutletBeyondFour
    {"Outlet {1} exists on no Bendur; this setting has no effect.",
     "Steckdose {1} gibt es an keinem Bendur; diese Einstellung wirkt nicht.",
     "La prise {1} n'existe sur aucun Bendur ; ce réglage est sans effet.",
     "El enchufe {1} no existe en ningún Bendur; este ajuste no tiene efecto."},
    // EncoderWithoutDiagnostics
    {"The encoder resolution {1} is offered only while diagnostics are on; here they are off.",
     "Die Encoder-Auflösung {1} wird nur bei eingeschalteter Diagnose angeboten; hier ist sie aus.",
     "La résolution d'encodeur {1} n'est proposée qu'avec le diagnostic activé ; ici, il est désactivé.",
     "La resolución del codificador {1} solo se ofrece con el diagnóstico activado; aquí está desactivado."},
    // DiagnosticsOn
    {"Diagnostic output is on ({1}); a device at a site normally runs without it.",
     "Die Diagnoseausgabe ist eingeschaltet ({1}); ein Gerät beim Kunden läuft normalerweise ohne sie.",
     "La sortie de diagnostic est activée ({1}) ; un appareil installé chez un client fonctionne normalement sans.",
     "La salida de diagnóstico está activada ({1}); un equipo instalado funciona normalmente sin ella."},
    // RoutingWithoutRoute
    {"The IR routing table is in use, but no route is switched on.",
     "Die IR-Routing-Tabelle ist in Gebrauch, aber keine Route ist eingeschaltet.",
     "La table de routage IR est utilisée, mais aucune route n'est activée.",
     "La tabla de enrutamiento IR está en uso, pero no hay ninguna ruta activada."},
    // SiteNoName
    {"The site details have no site name.",
     "Bei den Angaben zur Anlage fehlt der Name der Anlage.",
     "Les informations sur le site n'indiquent pas le nom du site.",
     "En los datos de la instalación falta el nombre de la instalación."},
    // SiteZoneNoLabel
    {"Zone {1} is used by a source but has no label in the site details.",
     "Zone {1} wird von einer Quelle genutzt, hat aber in den Angaben zur Anlage keine Bezeichnung.",
     "La zone {1} est utilisée par une source mais n'a pas de libellé dans les informations sur le site.",
     "La zona {1} la usa una fuente, pero no tiene etiqueta en los datos de la instalación."},
    // SiteInputNoLabel
    {"Input {1} is in use but has no label in the site details.",
     "Eingang {1} ist in Gebrauch, hat aber in den Angaben zur Anlage keine Bezeichnung.",
     "L'entrée {1} est utilisée mais n'a pas de libellé dans les informations sur le site.",
     "La entrada {1} está en uso, pero no tiene etiqueta en los datos de la instalación."},
    // SiteOutletNoLabel
    {"Outlet {1} is switched by a source but has no label in the site details.",
     "Steckdose {1} wird von einer Quelle geschaltet, hat aber in den Angaben zur Anlage keine Bezeichnung.",
     "La prise {1} est commutée par une source mais n'a pas de libellé dans les informations sur le site.",
     "El enchufe {1} lo conmuta una fuente, pero no tiene etiqueta en los datos de la instalación."},
}}};

} // namespace

std::string_view lintText(LintText id, int language) { return texts.text(id, language); }

std::string lintMessage(LintText id, int language, const std::vector<std::string>& values)
{
    return texts.message(id, language, values);
}

CatalogueTexts lintCatalogue() { return textsOf(texts); }

} // namespace text
