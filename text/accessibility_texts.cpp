/*
 * Turns the object name of a control and a language number into the name, hint and keyboard help
 * that describe the control. A name is first sorted into a family of like controls or kept as its
 * own key, then that key picks an entry from one table, and the entry's placeholders are filled
 * with the member's number, zone and side. The order English, German, French, Spanish is shared by
 * the text groups and the language index, so a text put in the wrong place shows up in the wrong
 * language. The list of control names at the end is kept by hand beside the table, and a new
 * control has to be added to both. The catalogue function hands out the same texts unfilled, with
 * their placeholders still in them.
 */
#include "text/accessibility_texts.h"
#include "text/control_text_entry.h"

#include "text/catalogues.h"
#include <array>
#include <cctype>
#include <map>
#include <utility>

namespace text {
namespace {

// One control, or one family of like controls. In the texts {n} is the
// control's number (input or outlet), {z} the zone letter, {c} the zone's
// colour word, {ch} the output channel ("AL") and {s} its side.
using Entry = ControlTextEntry;

// Sentences that several controls share.
const Four pressKeys = {"Space or Enter presses it.", "Leertaste oder Eingabe drückt ihn.",
                        "Espace ou Entrée l'actionne.", "Espacio o Intro lo pulsa."};
// Goes with the level and delay fields, whose tips speak of clicking to reach the slider; this
// gives the keyboard way to the same slider.
const Four sliderKeys = {"Space or Enter opens the slider.", "Leertaste oder Eingabe öffnet den Schieberegler.",
                         "Espace ou Entrée ouvre le curseur.", "Espacio o Intro abre el deslizador."};
// Shared by the four device pictures, which differ only in their names, so a change here changes
// the hint of all four.
const Four aboutTip = {"Click for information about this program.",
                       "Klicken für Informationen über dieses Programm.",
                       "Cliquer pour des informations sur ce programme.",
                       "Haga clic para ver información sobre este programa."};
// Kept apart from aboutTip because the mouse hint and the keyboard help fill different slots of an
// entry; composeTexts joins them into the description.
const Four aboutKeys = {"Space or Enter shows the information.", "Leertaste oder Eingabe zeigt die Informationen.",
                        "Espace ou Entrée affiche les informations.", "Espacio o Intro muestra la información."};
// The flags keep their hints (each language's own name); this is said to screen readers.
const Four flagKeys = {"Language of the window and of the configuration. Space or Enter selects it.",
                       "Sprache des Fensters und der Konfiguration. Leertaste oder Eingabe wählt sie.",
                       "Langue de la fenêtre et de la configuration. Espace ou Entrée la choisit.",
                       "Idioma de la ventana y de la configuración. Espacio o Intro lo elige."};
// For the two Bendur pictures. Their tips ask for a double-click, while on the keyboard a single
// key press does the switching.
const Four formKeys = {"Space or Enter switches.", "Leertaste oder Eingabe wechselt.", "Espace ou Entrée bascule.",
                       "Espacio o Intro cambia."};
// An entry has three slots: name, tip and keys. This one stands in for a tip or keys sentence that
// a control does without; it is not used for a name, which each entry spells out.
const Four none = {"", "", "", ""};

// Indexed by zone first and language second: zone A is red, B green and C yellow. memberOf relies
// on the same order when it maps EditRed, EditGrn and EditYel to 0, 1 and 2. The words go into the
// texts exactly as written here, so a sentence using {c} must read well with this one form; the
// entries put it in brackets for that.
const std::array<Four, 3> zoneColours = {{
    {"red", "rot", "rouge", "rojo"},
    {"green", "grün", "vert", "verde"},
    {"yellow", "gelb", "jaune", "amarillo"},
}};
// Indexed by Member::side, 0 for left and 1 for right, then by language. The word is inserted
// unchanged, as in "Output zone B right level" or "Pegel Ausgang Zone B rechts".
const std::array<Four, 2> sides = {{
    {"left", "links", "gauche", "izquierda"},
    {"right", "rechts", "droite", "derecha"},
}};

// Keys that start with "#" stand for families and are produced by memberOf; the other keys are the
// object names themselves. A family key must be spelled the same here and in memberOf, because a
// mismatch raises no error: the lookup in controlTexts just finds nothing and the control gets
// empty texts.
const std::map<std::string_view, Entry>& entries()
{
    // Built on the first call and then reused. The keys are views of string literals, which live
    // as long as the program, so a key made from a temporary string must not be added. Keys have
    // to be unique, since a map keeps only one entry of two with the same key. The bytes C2 A0 in
    // the French texts are a UTF-8 no-break space before a colon or semicolon; a hex escape runs
    // on through following hex digits, so a letter such as "a" or "e" must not come directly after
    // one.
    static const std::map<std::string_view, Entry> table = {
        // Routing schematic.
        {"#routing",
         {{"IN{n} to zone {z} ({c})", "IN{n} auf Zone {z} ({c})", "IN{n} vers zone {z} ({c})",
           "IN{n} a zona {z} ({c})"},
          {"Feeds IN{n} into zone {z}; click again to disconnect. A zone takes one input at a time.",
           "Schaltet IN{n} auf Zone {z}; erneut klicken trennt. Eine Zone hat jeweils einen Eingang.",
           "Envoie IN{n} vers la zone {z}\xC2\xA0; cliquer à nouveau pour déconnecter. Une zone reçoit une seule entrée.",
           "Envía IN{n} a la zona {z}; haga clic de nuevo para desconectar. Cada zona recibe una sola entrada."},
          pressKeys}},
        {"#bridge",
         {{"Bridge the loop of zone {z} ({c})", "Schleife von Zone {z} ({c}) überbrücken",
           "Ponter la boucle de la zone {z} ({c})", "Puentear el bucle de la zona {z} ({c})"},
          {"Bridges the external loop (ExOUT to ExIN) of zone {z}.",
           "Überbrückt die externe Schleife (ExOUT nach ExIN) von Zone {z}.",
           "Court-circuite la boucle externe (ExOUT vers ExIN) de la zone {z}.",
           "Puentea el bucle externo (ExOUT a ExIN) de la zona {z}."},
          pressKeys}},
        {"#input",
         {{"IN{n} level", "Pegel IN{n}", "Niveau IN{n}", "Nivel IN{n}"},
          {"Attenuation of IN{n}. Click to set it with the slider.",
           "Dämpfung von IN{n}. Zum Einstellen mit dem Schieberegler klicken.",
           "Atténuation de IN{n}. Cliquer pour la régler avec le curseur.",
           "Atenuación de IN{n}. Haga clic para ajustarla con el deslizador."},
          sliderKeys}},
        {"#output",
         {{"Output zone {z} {s} level", "Pegel Ausgang Zone {z} {s}", "Niveau sortie zone {z} {s}",
           "Nivel salida zona {z} {s}"},
          {"Attenuation of output channel {ch}. Click to set it with the slider.",
           "Dämpfung des Ausgangskanals {ch}. Zum Einstellen mit dem Schieberegler klicken.",
           "Atténuation du canal de sortie {ch}. Cliquer pour la régler avec le curseur.",
           "Atenuación del canal de salida {ch}. Haga clic para ajustarla con el deslizador."},
          sliderKeys}},
        {"#display",
         {{"Zone {z} ({c}) level at ExIN", "Pegel an ExIN, Zone {z} ({c})", "Niveau à ExIN, zone {z} ({c})",
           "Nivel en ExIN, zona {z} ({c})"},
          {"Level of the input routed to zone {z}.", "Pegel des Eingangs, der auf Zone {z} geschaltet ist.",
           "Niveau de l'entrée dirigée vers la zone {z}.", "Nivel de la entrada dirigida a la zona {z}."},
          none}},

        {"Image41",
         {{"Show or hide the service controls", "Servicefunktionen zeigen oder verbergen",
           "Afficher ou masquer les fonctions de service", "Mostrar u ocultar las funciones de servicio"},
          {"Double-click to show or hide the service controls: the IR routing switch and the debug level.",
           "Doppelklick zeigt oder verbirgt die Servicefunktionen: den Schalter für das IR-Routing und die Debug-Stufe.",
           "Double-cliquer pour afficher ou masquer les fonctions de service\xC2\xA0: l'interrupteur du routage IR et le "
           "niveau de débogage.",
           "Doble clic para mostrar u ocultar las funciones de servicio: el interruptor del enrutamiento IR y el "
           "nivel de depuración."},
          {"Space or Enter shows or hides them.", "Leertaste oder Eingabe zeigt oder verbirgt sie.",
           "Espace ou Entrée les affiche ou les masque.", "Espacio o Intro las muestra u oculta."}}},

        // Sources.
        {"ComboBox4",
         {{"Number of audio channels", "Anzahl der Audiokanäle", "Nombre de canaux audio",
           "Número de canales de audio"},
          {"How many audio channels the Travin offers.", "Wie viele Audiokanäle der Travin anbietet.",
           "Nombre de canaux audio proposés par le Travin.", "Cuántos canales de audio ofrece el Travin."},
          none}},
        {"ListBox1",
         {{"Audio channels", "Audiokanäle", "Canaux audio", "Canales de audio"},
          {"Select a channel to edit its settings. Double-click to rename it.",
           "Kanal wählen, um seine Einstellungen zu bearbeiten. Doppelklick zum Umbenennen.",
           "Choisir un canal pour modifier ses réglages. Double-cliquer pour le renommer.",
           "Seleccione un canal para editar sus ajustes. Doble clic para renombrarlo."},
          {"F2 or Enter renames the selected channel.", "F2 oder Eingabe benennt den gewählten Kanal um.",
           "F2 ou Entrée renomme le canal choisi.", "F2 o Intro cambia el nombre del canal seleccionado."}}},

        // Outlets.
        {"#outletName",
         {{"Outlet {n} name", "Name Steckdose {n}", "Nom de la prise {n}", "Nombre del enchufe {n}"},
          {"Name of outlet {n} (at most 15 characters).", "Name der Steckdose {n} (höchstens 15 Zeichen).",
           "Nom de la prise {n} (15 caractères au plus).", "Nombre del enchufe {n} (15 caracteres como máximo)."},
          none}},
        {"Image14",
         {{"Bendur with four outlets", "Bendur mit vier Steckdosen", "Bendur à quatre prises",
           "Bendur con cuatro enchufes"},
          {"Double-click to switch to the Bendur with one outlet.",
           "Doppelklick wechselt zum Bendur mit einer Steckdose.",
           "Double-cliquer pour passer au Bendur à une prise.", "Doble clic para cambiar al Bendur con un enchufe."},
          formKeys}},
        {"Image15",
         {{"Bendur with one outlet", "Bendur mit einer Steckdose", "Bendur à une prise", "Bendur con un enchufe"},
          {"Double-click to switch to the Bendur with four outlets.",
           "Doppelklick wechselt zum Bendur mit vier Steckdosen.",
           "Double-cliquer pour passer au Bendur à quatre prises.",
           "Doble clic para cambiar al Bendur con cuatro enchufes."},
          formKeys}},
        {"#activate",
         {{"Switch outlet {n} with this channel", "Steckdose {n} mit diesem Kanal schalten",
           "Commuter la prise {n} avec ce canal", "Conmutar el enchufe {n} con este canal"},
          {"When this audio channel is chosen, outlet {n} is switched.",
           "Wenn dieser Audiokanal gewählt wird, schaltet Steckdose {n}.",
           "Quand ce canal audio est choisi, la prise {n} est commutée.",
           "Cuando se elige este canal de audio, se conmuta el enchufe {n}."},
          none}},
        {"#onoff",
         {{"Outlet {n} on/off", "Steckdose {n} ein/aus", "Prise {n} marche/arrêt", "Enchufe {n} encendido/apagado"},
          {"Pressed: outlet {n} is switched on; released: off.",
           "Gedrückt: Steckdose {n} wird eingeschaltet; nicht gedrückt: ausgeschaltet.",
           "Enfoncé\xC2\xA0: la prise {n} est allumée\xC2\xA0; relâché\xC2\xA0: éteinte.",
           "Pulsado: el enchufe {n} se enciende; suelto: se apaga."},
          pressKeys}},
        {"#delay",
         {{"Outlet {n} delay", "Verzögerung Steckdose {n}", "Temporisation prise {n}", "Retardo enchufe {n}"},
          {"Seconds before outlet {n} switches. Click to set them with the slider.",
           "Sekunden, bevor Steckdose {n} schaltet. Zum Einstellen mit dem Schieberegler klicken.",
           "Secondes avant la commutation de la prise {n}. Cliquer pour les régler avec le curseur.",
           "Segundos antes de que conmute el enchufe {n}. Haga clic para ajustarlos con el deslizador."},
          sliderKeys}},
        {"#phase",
         {{"Outlet {n} switches at the peak", "Steckdose {n} schaltet im Maximum", "Prise {n} commutée au maximum",
           "Enchufe {n} conmuta en el máximo"},
          {"Ticked: outlet {n} switches at the peak of the mains wave; empty: at its zero crossing.",
           "Angehakt: Steckdose {n} schaltet im Maximum der Netzspannung; leer: im Nulldurchgang.",
           "Coché\xC2\xA0: la prise {n} commute au maximum de la tension secteur\xC2\xA0; vide\xC2\xA0: au passage par zéro.",
           "Marcado: el enchufe {n} conmuta en el máximo de la tensión de red; vacío: en el paso por cero."},
          none}},
        {"#standby",
         {{"Outlet {n} off at standby", "Steckdose {n} aus bei Standby", "Prise {n} éteinte en veille",
           "Enchufe {n} apagado en standby"},
          {"Switches outlet {n} off when the Travin goes to standby, and so also when it is switched off.",
           "Schaltet Steckdose {n} aus, wenn der Travin in Standby geht, und damit auch beim Ausschalten.",
           "Éteint la prise {n} quand le Travin passe en veille, et donc aussi à l'arrêt.",
           "Apaga el enchufe {n} cuando el Travin pasa a standby y, por tanto, también al apagarse."},
          none}},
        {"#off",
         {{"Outlet {n} off when switched off", "Steckdose {n} aus beim Ausschalten", "Prise {n} éteinte à l'arrêt",
           "Enchufe {n} apagado al apagar"},
          {"Switches outlet {n} off when the Travin is switched off.",
           "Schaltet Steckdose {n} aus, wenn der Travin ausgeschaltet wird.",
           "Éteint la prise {n} quand le Travin est éteint.", "Apaga el enchufe {n} cuando se apaga el Travin."},
          none}},

        {"Image16",
         {{"Switching point legend", "Legende Schaltpunkt", "Légende du point de commutation",
           "Leyenda del punto de conmutación"},
          {"Empty box: the outlet switches at the zero crossing; ticked box: at the peak.",
           "Leeres Kästchen: Die Steckdose schaltet im Nulldurchgang; angehakt: im Maximum.",
           "Case vide\xC2\xA0: la prise commute au passage par zéro\xC2\xA0; case cochée\xC2\xA0: au maximum.",
           "Casilla vacía: el enchufe conmuta en el paso por cero; marcada: en el máximo."},
          none}},

        // Energy.
        {"ComboBox12",
         {{"Standby after", "Standby nach", "Veille après", "Standby después de"},
          {"Idle time after which the Travin goes to standby.",
           "Zeit ohne Bedienung, nach der der Travin in Standby geht.",
           "Durée d'inactivité avant la mise en veille du Travin.",
           "Tiempo de inactividad tras el que el Travin pasa a standby."},
          none}},
        {"CheckBox3",
         {{"Travin full off", "Travin ganz aus", "Travin complètement éteint", "Travin totalmente apagado"},
          {"Switches the Travin fully off instead of to standby.",
           "Schaltet den Travin ganz aus statt in Standby.",
           "Éteint complètement le Travin au lieu de le mettre en veille.",
           "Apaga el Travin por completo en lugar de dejarlo en standby."},
          none}},
        {"CheckBox4",
         {{"Show countdown", "Countdown anzeigen", "Afficher le compte à rebours", "Mostrar cuenta atrás"},
          {"Shows a countdown on the display before standby.", "Zeigt vor dem Standby einen Countdown im Display.",
           "Affiche un compte à rebours avant la veille.",
           "Muestra una cuenta atrás en la pantalla antes del standby."},
          none}},
        {"ComboBox9",
         {{"Power off after", "Netztrennung nach", "Éteindre après", "Desconexión después de"},
          {"Time in standby after which the Travin disconnects from the mains.",
           "Zeit im Standby, nach der sich der Travin vom Netz trennt.",
           "Durée en veille après laquelle le Travin se coupe du secteur.",
           "Tiempo en standby tras el que el Travin se desconecta de la red."},
          none}},
        {"ComboBox13",
         {{"State after power on", "Zustand nach dem Einschalten", "État après la mise sous tension",
           "Estado tras el encendido"},
          {"What the Travin does when the mains power returns.", "Was der Travin tut, wenn der Strom wiederkehrt.",
           "Ce que fait le Travin au retour du secteur.", "Qué hace el Travin cuando vuelve la corriente."},
          none}},
        {"CheckBox2",
         {{"Button light off after Bendur off", "Licht am Knopf aus, wenn Bendur aus",
           "Lumière du bouton éteinte après l'arrêt du Bendur", "Luz del botón apagada al apagar el Bendur"},
          {"Turns the button light off when the Bendur is off.",
           "Schaltet das Licht am Knopf aus, wenn der Bendur aus ist.",
           "Éteint la lumière du bouton quand le Bendur est éteint.",
           "Apaga la luz del botón cuando el Bendur está apagado."},
          none}},

        // Volume.
        {"ComboBox2",
         {{"Volume step", "Lautstärke-Schrittweite", "Pas du volume", "Paso de volumen"},
          {"Decibels per step of the volume control.", "Dezibel pro Schritt des Lautstärkereglers.",
           "Décibels par cran du réglage de volume.", "Decibelios por paso del control de volumen."},
          none}},
        {"ComboBox1",
         {{"Volume unit", "Lautstärke-Einheit", "Unité du volume", "Unidad de volumen"},
          {"How the display shows the volume.", "Wie das Display die Lautstärke anzeigt.",
           "Comment l'afficheur indique le volume.", "Cómo muestra la pantalla el volumen."},
          none}},
        {"ComboBox5",
         {{"Muting difference", "Muting-Differenz", "Différence de sourdine", "Diferencia de silencio"},
          {"How far muting lowers the volume.", "Um wie viel das Stummschalten die Lautstärke absenkt.",
           "De combien la sourdine baisse le volume.", "Cuánto baja el volumen al silenciar."},
          none}},
        {"ComboBox10",
         {{"Encoder resolution", "Auflösung des Drehgebers", "Résolution du codeur", "Resolución del codificador"},
          {"Steps per turn of the volume knob.", "Schritte pro Umdrehung des Lautstärkeknopfs.",
           "Crans par tour du bouton de volume.", "Pasos por vuelta del mando de volumen."},
          none}},
        {"ComboBox7",
         {{"Fade", "Einblenden", "Fondu", "Transición gradual"},
          {"How softly the volume changes.", "Wie weich sich die Lautstärke ändert.",
           "Douceur des changements de volume.", "Suavidad de los cambios de volumen."},
          none}},

        // Volume memories.
        {"ComboBox14",
         {{"Number of volume memories", "Anzahl der Lautstärke-Speicher", "Nombre de mémoires de volume",
           "Número de memorias de volumen"},
          {"How many volume memories the Travin offers.", "Wie viele Lautstärke-Speicher der Travin anbietet.",
           "Nombre de mémoires de volume proposées par le Travin.", "Cuántas memorias de volumen ofrece el Travin."},
          none}},
        {"ListBox2",
         {{"Volume memories", "Lautstärke-Speicher", "Mémoires de volume", "Memorias de volumen"},
          {"Double-click a memory to rename it.", "Doppelklick auf einen Speicher benennt ihn um.",
           "Double-cliquer sur une mémoire pour la renommer.", "Doble clic en una memoria para renombrarla."},
          {"F2 or Enter renames the selected memory.", "F2 oder Eingabe benennt den gewählten Speicher um.",
           "F2 ou Entrée renomme la mémoire choisie.", "F2 o Intro cambia el nombre de la memoria seleccionada."}}},

        // Language flags: their hints are the languages' own names and stay.
        {"Image35", {{"English", "Englisch", "Anglais", "Inglés"}, none, flagKeys}},
        {"Image34", {{"German", "Deutsch", "Allemand", "Alemán"}, none, flagKeys}},
        {"Image36", {{"French", "Französisch", "Français", "Francés"}, none, flagKeys}},
        {"Image37", {{"Spanish", "Spanisch", "Espagnol", "Español"}, none, flagKeys}},

        // Device pictures.
        {"Image13",
         {{"Travin, button light on", "Travin, Licht am Knopf an", "Travin, lumière du bouton allumée",
           "Travin, luz del botón encendida"},
          aboutTip, aboutKeys}},
        {"Image12",
         {{"Travin, button light off", "Travin, Licht am Knopf aus", "Travin, lumière du bouton éteinte",
           "Travin, luz del botón apagada"},
          aboutTip, aboutKeys}},
        {"Image10",
         {{"Bendur, button light on", "Bendur, Licht am Knopf an", "Bendur, lumière du bouton allumée",
           "Bendur, luz del botón encendida"},
          aboutTip, aboutKeys}},
        {"Image11",
         {{"Bendur, button light off", "Bendur, Licht am Knopf aus", "Bendur, lumière du bouton éteinte",
           "Bendur, luz del botón apagada"},
          aboutTip, aboutKeys}},

        // Display.
        {"ComboBox6",
         {{"Brightness", "Helligkeit", "Luminosité", "Brillo"},
          {"Brightness of the display; off also turns its colour off.",
           "Helligkeit des Displays; aus schaltet auch die Farbe ab.",
           "Luminosité de l'afficheur\xC2\xA0; sans éclairage, la couleur est coupée aussi.",
           "Brillo de la pantalla; apagado también apaga el color."},
          none}},
        {"ColorBox1",
         {{"Display colour", "Farbe des Displays", "Couleur de l'afficheur", "Color de la pantalla"},
          {"Colour of the display light.", "Farbe der Displaybeleuchtung.", "Couleur de l'éclairage de l'afficheur.",
           "Color de la iluminación de la pantalla."},
          none}},
        {"ComboBox8",
         {{"Text display time", "Textverweilzeit", "Durée d'affichage du texte", "Tiempo de indicación del texto"},
          {"How long a text stays on the display.", "Wie lange ein Text im Display stehen bleibt.",
           "Durée pendant laquelle un texte reste affiché.", "Cuánto tiempo permanece un texto en la pantalla."},
          none}},

        // Remote control.
        {"ComboBox3",
         {{"RC5 system address", "RC5-Systemadresse", "Adresse système RC5", "Dirección de sistema RC5"},
          {"RC5 address the Travin answers to on the remote control.",
           "RC5-Adresse, auf die der Travin bei der Fernbedienung hört.",
           "Adresse RC5 à laquelle le Travin répond sur la télécommande.",
           "Dirección RC5 a la que responde el Travin en el mando a distancia."},
          none}},
        {"CheckBox1",
         {{"IR routing table", "IR-Routingtabelle", "Table de routage IR", "Tabla de enrutamiento IR"},
          {"Turns IR routing on and shows its table.", "Schaltet das IR-Routing ein und zeigt seine Tabelle.",
           "Active le routage IR et affiche sa table.", "Activa el enrutamiento IR y muestra su tabla."},
          none}},

        // Commands: their hints (Load, Save, Print) stay.
        {"SpeedButton5",
         {{"Open configuration file", "Konfigurationsdatei öffnen", "Ouvrir un fichier de configuration",
           "Abrir un fichero de configuración"},
          none, pressKeys}},
        {"SpeedButton6",
         {{"Save configuration file", "Konfigurationsdatei speichern", "Enregistrer le fichier de configuration",
           "Guardar el fichero de configuración"},
          none, pressKeys}},
        {"SpeedButton7",
         {{"Print report", "Bericht drucken", "Imprimer le rapport", "Imprimir el informe"}, none, pressKeys}},

        // Loose settings.
        {"CheckBox5",
         {{"Automatic upload to the Bendur", "Automatisch zum Bendur übertragen",
           "Transfert automatique vers le Bendur", "Carga automática al Bendur"},
          {"Passes the outlet settings on to the Bendur automatically.",
           "Überträgt die Steckdosen-Einstellungen automatisch an den Bendur.",
           "Transmet automatiquement les réglages des prises au Bendur.",
           "Transmite automáticamente los ajustes de los enchufes al Bendur."},
          none}},
        {"ComboBoxH1",
         {{"Debug level", "Debug-Stufe", "Niveau de débogage", "Nivel de depuración"},
          {"Diagnostic output of the Travin.", "Diagnoseausgabe des Travin.", "Sortie de diagnostic du Travin.",
           "Salida de diagnóstico del Travin."},
          none}},
    };
    return table;
}

// The background is not looked up by object name, so its hint stands outside the table and has no
// placeholders. It reaches callers through panelTip and is added to the catalogue separately.
const Four panelTips = {
    "Double-click the background to switch between the dark and the light colour scheme.",
    "Doppelklick auf den Hintergrund wechselt zwischen dunklem und hellem Farbschema.",
    "Double-cliquer sur le fond pour passer du thème sombre au thème clair, et inversement.",
    "Doble clic en el fondo para alternar entre el esquema de colores oscuro y el claro.",
};

// Which entry a control uses and the values of its placeholders.
struct Member {
    // Key into entries(): a family key such as "#routing", or the object name itself when the name
    // belongs to no family. It owns its characters, so a Member does not depend on the string view
    // it was made from.
    std::string key;
    // The input or outlet number as the user reads it, counted from 1. It stays 0 for families
    // without a number, and fill writes it without checking, so an entry of such a family that
    // used {n} would show "0".
    int number = 0;
    // Index into the zone letters and zoneColours, 0 to 2, or -1 when the control has no zone.
    // With -1, fill leaves {z}, {c} and {ch} standing in the text instead of reading outside the
    // arrays.
    int zone = -1;
    // 0 for left, 1 for right, -1 when the control has no side; {s} and {ch} are replaced only
    // when it is set.
    int side = -1;
};

// Both ends are included. It compares plain characters, so memberOf also uses it for the letter
// range 'A' to 'C'.
bool digitIn(char c, char low, char high) { return c >= low && c <= high; }

// A string shorter than the prefix gives a shorter substr and so compares unequal; no length check
// is needed before the call.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Sorts an object name by prefix, length and the characters that vary. The lengths matter because
// the families share beginnings: "Edit1" is an outlet name, "Edit10" a delay and "EditE1" an input
// level. A name that fits no pattern comes back as its own key, so this step does not tell whether
// the control is known; the lookup in controlTexts does.
Member memberOf(std::string_view name)
{
    // Three families and the single buttons SpeedButton5 to SpeedButton7 share this prefix, and
    // what follows it decides. If no test inside matches, control runs on past the other patterns
    // to the last return.
    if (startsWith(name, "SpeedButton")) {
        // The prefix has 11 characters, and the test above guarantees that they are there; substr
        // would throw for a start beyond the end.
        const std::string_view rest = name.substr(11);
        // A digit and a zone letter: "SpeedButton3B" gives number 3 and zone 1, which reads "IN3
        // to zone B (green)" in English. The size is tested before the characters are read, so a
        // short rest is not indexed past its end.
        if (rest.size() == 2 && digitIn(rest[0], '1', '7') && digitIn(rest[1], 'A', 'C'))
            return {"#routing", rest[0] - '0', rest[1] - 'A'};
        // Only doubled letters count, so "SpeedButtonAB" is not taken for a bridge.
        // "SpeedButtonCC" gives zone 2.
        if (rest == "AA" || rest == "BB" || rest == "CC")
            return {"#bridge", 0, rest[0] - 'A'};
        // The range must end at 4: SpeedButton5, 6 and 7 are the open, save and print commands
        // with entries of their own, and a wider range would describe them as outlet switches.
        if (rest.size() == 1 && digitIn(rest[0], '1', '4'))
            return {"#onoff", rest[0] - '0'};
    }
    // "EditE5" gives number 5. The size test keeps longer names that merely begin this way, such
    // as "EditE10", out of the family.
    if (startsWith(name, "EditE") && name.size() == 6 && digitIn(name[5], '1', '7'))
        return {"#input", name[5] - '0'};
    // "EditBR" gives zone 1 and side 1, so {ch} becomes "BR" and {s} becomes "right". The number
    // is 0 because the texts of this family do not use {n}.
    if (name.size() == 6 && startsWith(name, "Edit") && digitIn(name[4], 'A', 'C') && (name[5] == 'L' || name[5] == 'R'))
        return {"#output", 0, name[4] - 'A', name[5] == 'L' ? 0 : 1};
    // These names carry the zone as a shortened colour, so the index is assigned by hand and has
    // to follow the order of zoneColours: EditGrn is zone 1, which reads as zone B, green.
    if (name == "EditRed" || name == "EditGrn" || name == "EditYel")
        return {"#display", 0, name == "EditRed" ? 0 : name == "EditGrn" ? 1 : 2};
    // The exact length of 5 separates the outlet names Edit1 to Edit4 from the delays Edit10 to
    // Edit13, which begin with the same characters.
    if (name.size() == 5 && startsWith(name, "Edit") && digitIn(name[4], '1', '4'))
        return {"#outletName", name[4] - '0'};
    // The delay fields count from 0 while the outlets count from 1, hence the added 1: "Edit12" is
    // the delay of outlet 3. describedControls makes the opposite shift when it builds these
    // names.
    if (name.size() == 6 && startsWith(name, "Edit1") && digitIn(name[5], '0', '3'))
        return {"#delay", name[5] - '0' + 1};
    // Families whose names are a fixed prefix and one outlet digit. Requiring exactly one more
    // character keeps CheckBox1 to CheckBox5, which have entries of their own, out of these
    // families.
    static const std::pair<std::string_view, std::string_view> outletFamilies[] = {
        {"CheckBoxAkt", "#activate"}, {"CheckBoxPhase", "#phase"}, {"CheckBoxAusStb", "#standby"},
        {"CheckBoxAusAus", "#off"}};
    // "CheckBoxPhase2" matches the second pair and gives "#phase" with number 2; a digit outside 1
    // to 4 matches none and ends up as its own key.
    for (const auto& [prefix, key] : outletFamilies)
        if (name.size() == prefix.size() + 1 && startsWith(name, prefix) && digitIn(name.back(), '1', '4'))
            return {std::string(key), name.back() - '0'};
    // Single controls such as "ComboBox4" or "SpeedButton6" arrive here, and so do unknown names.
    // Number, zone and side keep their defaults, so the entry of a single control must not use
    // placeholders.
    return {std::string(name)};
}

// Copies the pattern from left to right and replaces placeholders on the way. Inserted words are
// not scanned again. The language must already lie within 0 to 3, because it indexes the colour
// and side words without a check; controlTexts sees to that.
std::string fill(std::string_view pattern, const Member& m, int language)
{
    static const char zoneLetters[] = {'A', 'B', 'C'};
    std::string out;
    // The loop header does not advance i: each branch moves it by the length of what it consumed,
    // and a new branch must do so too or the loop would not end.
    for (std::size_t i = 0; i < pattern.size();) {
        // Near the end of the pattern substr returns fewer characters, so the comparison fails
        // without reading beyond it. The closing brace is part of the comparison, which is why
        // "{ch}" is not mistaken for "{c}" although that is tested first.
        auto at = [&](std::string_view placeholder) { return pattern.substr(i, placeholder.size()) == placeholder; };
        // The one placeholder without a guard; it is replaced for each member, whatever its
        // number.
        if (at("{n}")) {
            out += std::to_string(m.number);
            i += 3;
        } else if (at("{z}") && m.zone >= 0) {
            out += zoneLetters[m.zone];
            i += 3;
        } else if (at("{c}") && m.zone >= 0) {
            out += zoneColours[static_cast<std::size_t>(m.zone)][static_cast<std::size_t>(language)];
            i += 3;
        } else if (at("{ch}") && m.zone >= 0 && m.side >= 0) {
            // Letter and side together form the channel name, for example zone 0 and side 0 give
            // "AL". Both must be set, otherwise the placeholder stays in the text. The step is 4
            // here because "{ch}" is one character longer than the others.
            out += zoneLetters[m.zone];
            out += m.side == 0 ? 'L' : 'R';
            i += 4;
        } else if (at("{s}") && m.side >= 0) {
            out += sides[static_cast<std::size_t>(m.side)][static_cast<std::size_t>(language)];
            i += 3;
        } else {
            // Takes ordinary characters as well as a placeholder whose value is missing, one byte
            // at a time. Multi-byte UTF-8 letters survive this because none of their bytes can
            // equal "{", so a placeholder is not found in the middle of a letter.
            out += pattern[i++];
        }
    }
    return out;
}

} // namespace

// For a known control all three texts come from the same entry and member, so number, zone and
// side agree among them. For example, "EditBR" in language 1 leads to "#output" with zone 1 and
// side 1, and its name becomes "Pegel Ausgang Zone B rechts".
ControlTexts controlTexts(std::string_view objectName, int language)
{
    // Any other number falls back to English. This has to come before the lookups below, which use
    // the language as an array index.
    if (language < 0 || language > 3)
        language = 0;
    const Member m = memberOf(objectName);
    const auto& table = entries();
    const auto found = table.find(m.key);
    // A name without an entry is not an error: the caller receives a default ControlTexts and has
    // to cope with there being no texts for that control.
    if (found == table.end())
        return {};
    const auto L = static_cast<std::size_t>(language);
    return composeTexts(fill(found->second.name[L], m, language), fill(found->second.tip[L], m, language),
                        fill(found->second.keys[L], m, language));
}

// Builds the description that joins hint and keyboard help, and leaves the separate parts readable
// too. It takes finished texts and replaces no placeholders, so fill has to run first.
ControlTexts composeTexts(std::string name, std::string tip, std::string keys)
{
    // The arguments are moved from here on, so the lines below must read the members of texts and
    // not the parameters.
    ControlTexts texts{std::move(name), std::move(tip), std::move(keys), {}};
    texts.description = texts.tip;
    // The space goes in only between two non-empty parts. Tip "A." with keys "B." gives "A. B.", a
    // missing tip gives "B." without a leading space, and missing keys give "A." without a
    // trailing one.
    if (!texts.keys.empty())
        texts.description += (texts.description.empty() ? "" : " ") + texts.keys;
    return texts;
}

// The names are listed in a deliberate order, from the schematic through the panels, and not in
// the sorted order of the table. Family members are written out one by one, since the table knows
// only their family key. Each name here resolves to an entry, and a new one should do so as well,
// or controlTexts returns nothing for it.
const std::vector<std::string>& describedControls()
{
    // The lambda runs once, on the first call; later calls return the same vector, so the
    // reference stays valid until the program ends.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // The schematic from left to right: each input's routing buttons, then its level.
        for (int k = 1; k <= 7; ++k) {
            // For k = 3 this gives SpeedButton3A, SpeedButton3B and SpeedButton3C, followed below
            // by EditE3. The seven rounds yield 28 names, covering exactly the ranges that
            // memberOf accepts.
            for (char zone : {'A', 'B', 'C'})
                out.push_back("SpeedButton" + std::to_string(k) + zone);
            out.push_back("EditE" + std::to_string(k));
        }
        // The part of the schematic behind the inputs: bridges, levels at ExIN, then the output
        // levels by zone with left before right. Image41, the picture that shows or hides the
        // service controls, closes the group.
        for (const char* name : {"SpeedButtonAA", "SpeedButtonBB", "SpeedButtonCC", "EditRed", "EditGrn", "EditYel",
                                 "EditAL", "EditAR", "EditBL", "EditBR", "EditCL", "EditCR", "Image41"})
            out.emplace_back(name);
        // The panels left to right, the upper row first.
        out.emplace_back("ComboBox4");
        out.emplace_back("ListBox1");
        // Outlet names Edit1 to Edit4. The delay fields start with the same letters but belong to
        // the families further down.
        for (int o = 1; o <= 4; ++o)
            out.push_back("Edit" + std::to_string(o));
        // Both Bendur pictures are listed, the one with four outlets and the one with a single
        // outlet, whichever of them applies at the moment.
        out.emplace_back("Image14");
        out.emplace_back("Image15");
        out.emplace_back("Image16"); // the switching point legend: only shows
        // The outer loop runs over the families, so all four outlets of one setting come together
        // before the next setting starts. "Edit1" is the only family numbered from 0: o = 1 gives
        // "Edit10" and o = 4 gives "Edit13". Without the subtraction "Edit14" would appear, which
        // memberOf does not recognise, and "Edit10" would be left out.
        for (const char* family : {"CheckBoxAkt", "SpeedButton", "Edit1", "CheckBoxPhase", "CheckBoxAusStb",
                                   "CheckBoxAusAus"})
            for (int o = 1; o <= 4; ++o)
                out.push_back(std::string(family) + (std::string_view(family) == "Edit1" ? std::to_string(o - 1)
                                                                                          : std::to_string(o)));
        // Single controls with entries under their own names. SpeedButton5 to SpeedButton7 appear
        // here and not in the family loop above, which stops at 4. The flags follow the language
        // order: English, German, French, Spanish.
        for (const char* name : {"ComboBox12", "CheckBox3", "CheckBox4", "ComboBox9", "ComboBox13", "CheckBox2",
                                 "ComboBox2", "ComboBox1", "ComboBox5", "ComboBox10", "ComboBox7", "ComboBox14",
                                 "ListBox2", "Image35", "Image34", "Image36", "Image37", "Image13", "Image12",
                                 "Image10", "Image11", "ComboBox6", "ColorBox1", "ComboBox8", "ComboBox3",
                                 "CheckBox1", "SpeedButton5", "SpeedButton6", "SpeedButton7", "CheckBox5",
                                 "ComboBoxH1"})
            out.emplace_back(name);
        return out;
    }();
    return names;
}

// The language goes to inLanguage as it is; the fallback at the start of controlTexts does not
// apply to this path.
std::string_view panelTip(int language)
{
    return inLanguage(panelTips, language);
}

// Gathers the texts defined here into one list of four-language groups. Patterns go in as written,
// with {n} or {z} still in place, so whoever reads the catalogue sees the templates and not the
// texts of single controls.
CatalogueTexts accessibilityCatalogue()
{
    // Shared sentences and the panel hint are named one by one. A new constant that no table entry
    // uses has to be added here by hand, as panelTips is, or it will be absent from the catalogue.
    CatalogueTexts catalogue{"accessibility", {pressKeys, sliderKeys, aboutTip, aboutKeys, flagKeys, formKeys, panelTips}, true};
    // The colour and side words reach the screen only through fill and appear in no entry, so they
    // have to be added separately.
    catalogue.texts.insert(catalogue.texts.end(), zoneColours.begin(), zoneColours.end());
    catalogue.texts.insert(catalogue.texts.end(), sides.begin(), sides.end());
    // Each entry adds its three groups in the sorted order of the keys, and the key itself is
    // dropped. Shared sentences therefore occur more than once: pressKeys comes from the list
    // above and again from each entry that uses it.
    for (const auto& [name, entry] : entries())
        for (const Four& four : {entry.name, entry.tip, entry.keys})
            catalogue.texts.push_back(four);
    return catalogue;
}

} // namespace text
