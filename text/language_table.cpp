#include "text/language_table.h"

#include <array>
#include <type_traits>

namespace text {
namespace {

// Rows stand in the order of TextId and columns in the order of Language, because tr uses both as
// plain indexes: txtEnergy is 3, so German (1) reads "Energie" from the fourth row. Inserting a
// text means adding the enumerator and the row at the same place; the compiler rejects a surplus
// row, but a swapped pair goes unnoticed and a missing row leaves an empty text at the end.
const std::array<std::array<std::string_view, languageCount>, textIdCount> kTexts = {{
    {{"File faulty!", "Datei fehlerhaft!", "Fichier corrompu!", "Fichero corrupto!"}}, // txtFileFaulty
    {{"Wrong device file!", "Falsche Gerätedatei!", "Fichier d´appareil incorrect!", "Fichero de aparatos incorrecto!"}}, // txtWrongDeviceFile
    {{"File wrong version number!", "Falsche Versionsnummer in Datei!", "Fichier numéro de version erroné!", "Número de versión incorrecto en el fichero!"}}, // txtFileWrongVersionNumber
    {{"Energy", "Energie", "Énergie", "Energía"}}, // txtEnergy
    {{"Title", "Titel", "Intitulé", "Título"}}, // txtTitle
    {{"Display", "Anzeige", "Afficher", "Pantalla"}}, // txtDisplay
    {{"Volume", "Lautstärke", "Volume", "Volumen"}}, // txtVolume
    {{"Audio-Channel", "Audio-Channel", "Chaîne-Audio", "Canal-Audio"}}, // txtAudioChannel
    {{"Audio-Channels", "Audio-Channels", "Canaux-Audio", "Canales-Audio"}}, // txtAudioChannels
    {{"Remote Control", "Fernbedienung", "Télécommande", "Control remoto"}}, // txtRemoteControl
    {{"External switches at Bendur", "Externe Schalter im Bendur", "Commutateurs externes Bendur", "Interruptor externo Bendur"}}, // txtExternalSwitchesAtBendur
    {{"Off at off", "Aus bei aus", "Off à off", "Off en off"}}, // txtOffAtOff
    {{"Off at standby", "Aus bei Stdby", "Off à standby", "Off en standby"}}, // txtOffAtStandby
    {{"Seconds", "Sekunden", "secondes", "segundos"}}, // txtSeconds
    {{"Activate", "Aktivieren", "Activer", "Activar"}}, // txtActivate
    {{"On/Off", "Ein/Aus", "On/Off", "On/Off"}}, // txtOnOff
    {{"Delay", "Verzögerung", "Temporisation", "Retardo"}}, // txtDelay
    {{"Quantity", "Anzahl", "Quantité ", "Cantidad"}}, // txtQuantity
    {{"Identifier", "Bezeichnung", "Désignation ", "Denominación"}}, // txtIdentifier
    {{"Step", "Schrittweite", "Niveau", "Nivel"}}, // txtStep
    {{"Unit", "Einheit", "Unité", "Unidad"}}, // txtUnit
    {{"Muting difference", "Muting Differenz", "Différence muting", "Diferencia muting"}}, // txtMutingDifference
    {{"Encoder resolution", "Auflösung Encoder", "Ajuster résolution", "Resolución de ajuste"}}, // txtEncoderResolution
    {{"Fade", "Einblenden", "Semble", "Transición gradua"}}, // txtFade
    {{"Brightness", "Helligkeit", "Luminosité", "Brillo"}}, // txtBrightness
    {{"Color", "Farbe", "Couleur", "Color"}}, // txtColor
    {{"Text remain time", "Textverweilzeit", "Temps affichage", "Tiempo indic. texto"}}, // txtTextRemainTime
    {{"Standby after", "Standby nach", "Veille après", "Standby después de"}}, // txtStandbyAfter
    {{"After Bendur off:", "Wenn Bendur aus:", "Après Bendur avoir:", "Bendur apagado:"}}, // txtAfterBendurOff
    {{"After power on", "Nach Strom an", "Après la commutation", "Después del encedido"}}, // txtAfterPowerOn
    {{"Power off after", "Netztrennung nach", "Éteindre après", "Desconexión después de"}}, // txtPowerOffAfter
    {{"Parameter", "Parameter", "Paramètre", "Parámetro"}}, // txtParameter
    {{"global", "global", "global", "global"}}, // txtGlobal
    {{"switching point", "Schaltpunkt", "point de commutation", "punto de conmutación"}}, // txtSwitchingPoint
    {{"max", "max", "max", "max"}}, // txtMax
    {{"zero", "Null", "zéro", "cero"}}, // txtZero
    {{"RC5 code", "RC5 Code", "RC5 code", "RC5 code"}}, // txtRC5Code
    {{"Load", "Öffnen", "Ouvrir", "Abrir"}}, // txtLoad
    {{"Save", "Speichern", "Enregister", "Guardar"}}, // txtSave
    {{"Print", "Drucken", "Imprimer", "Imprimir"}}, // txtPrint
    {{"Cancel", "Abbrechen", "Annuler", "Cancelar"}}, // txtCancel
    {{"Button-Light off", "Licht am Knopf aus", "Lumière bouton éteinte", "Luz botón apagada"}}, // txtButtonLightOff
    {{"Travin full off", "Travin ganz aus", "Travin tout off", "Travin todo off"}}, // txtTravinFullOff
    {{"Show countdown", "Countdown anzeigen", "Minuteur visible", "Cuenta atrás pantalla"}}, // txtShowCountdown
    {{"New Name of the", "Neuer Name des", "Nouveau nom du", "Nuevo nombre"}}, // txtNewNameOfThe
    {{"Memory", "Speichers", "Mémoire", "Memoria"}}, // txtMemoryOf
    {{"Memory", "Speicher", "Mémoire", "Memoria"}}, // txtMemory
    {{"Volume-Memory", "Lautstärke-Speicher", "Volume-Mémoire", "Volumen-Memoria"}}, // txtVolumeMemory
    {{"Travin Configuration", "Travin Konfiguration", "Travin Configuration", "Travin configuración"}}, // txtTravinConfiguration
    {{"red", "Rot", "rouge", "rojo"}}, // txtRed
    {{"green", "Grün", "vert", "verde"}}, // txtGreen
    {{"yellow", "Gelb", "jaune", "amarillo"}}, // txtYellow
    {{"Active input channels", "Aktivierte Eingangskanäle", "Canaux entrée actif", "Canales entrada activa"}}, // txtActiveInputChannels
    {{"ExIn/Out bridged", "ExIn/Out überbrückt", "ExIn/Out pontage", "ExIn/Out puente"}}, // txtExInOutBridged
    {{"after", "nach", "après", "después"}}, // txtAfter
    {{"On", "Ein", "commuter", "conectado"}}, // txtOn
    {{"Off", "Aus", "éteindre", "desconectar"}}, // txtOff
    {{"no change", "keine Änderung", "inchangé", "invariable"}}, // txtNoChange
    {{"Name of", "Name des", "Nom de", "Nombre del"}}, // txtNameOf
    {{"Switch", "Schalters", "Interrupteur", "Interruptor"}}, // txtSwitch
    {{"Attenuation", "Dämpfung", "Atténuation", "Atenuación"}}, // txtAttenuation
    {{"outputs", "Ausgänge", "sorties", "salidas"}}, // txtOutputs
    {{"Yes", "Ja", "Oui", "Sí"}}, // txtYes
    {{"No", "Nein", "Non", "No"}}, // txtNo
    {{"Right", "Rechts", "Droit", "Derecho"}}, // txtRight
    {{"Left", "Links", "Gauche", "Izquierda"}}, // txtLeft
    {{"Not", "Keine", "Pas", "Ninguna"}}, // txtNot
}};

// Position p is paired with kColourRgb[p] for 0 to 12, so a colour added or moved here must be
// added or moved there as well. The last item has no entry there and is handled by number in
// colourValue.
const std::array<std::array<std::string_view, languageCount>, 14> k_lstColours = {{
    {{"Off", "Aus", "Débrayer", "Apagado"}},
    {{"White", "Weiß", "Blanc", "Blanco"}},
    {{"Red", "Rot", "Rouge", "Rojo"}},
    {{"Green", "Grün", "Vert", "Verde"}},
    {{"Yellow", "Gelb", "Jaune", "Amarillo"}},
    {{"Blue", "Blau", "Bleu", "Azul"}},
    {{"Cyan", "Cyan", "Cyan", "Cian"}},
    {{"Magenta", "Magenta", "Magenta", "Magenta"}},
    {{"Orange", "Orange", "Orange", "Naranja"}},
    {{"Pink", "Pink", "Pink", "Pink"}},
    {{"Softred", "Softrot", "Tendre Rouge", "Rojo claro"}},
    {{"Softgreen", "Softgrün", "Tendre Vert", "Verde claro"}},
    {{"Softblue", "Softblau", "Tendre Bleu", "Azul claro"}},
    {{"Demo", "Demo", "Demo", "Demo"}},
}};

const std::array<std::array<std::string_view, languageCount>, 6> k_lstVuScale = {{
    {{"dB Automatic", "dB Automatik", "dB Automatique", "dB Automático"}},
    {{"dB 1x", "dB 1x", "dB 1x", "dB 1x"}},
    {{"dB 3x", "dB 3x", "dB 3x", "dB 3x"}},
    {{"% 3x", "% 3x", "% 3x", "% 3x"}},
    {{"% 1x", "% 1x", "% 1x", "% 1x"}},
    {{"% Automatic", "% Automatik", "% Automatique", "% Automático"}},
}};

const std::array<std::array<std::string_view, languageCount>, 4> k_lstBrightness = {{
    {{"off", "aus", "sans", "apagado"}},
    {{"dark", "dunkel", "sombre", "oscuro"}},
    {{"medium", "mittel", "moyen", "medio"}},
    {{"bright", "hell", "lumineux", "luminoso"}},
}};

const std::array<std::array<std::string_view, languageCount>, 3> k_lstHardness = {{
    {{"soft", "weich", "soft", "suave"}},
    {{"medium", "mittel", "medium", "medio"}},
    {{"hard", "hart", "hard", "duro"}},
}};

// The order runs from fast to slow, so a higher position means a lower speed.
const std::array<std::array<std::string_view, languageCount>, 3> k_lstSpeed = {{
    {{"fast", "schnell", "fast", "presto"}},
    {{"medium", "mittel", "medium", "medio"}},
    {{"slow", "langsam", "slow", "lento"}},
}};

// After "never" the times get shorter as the position grows: 1 is six hours, 4 is one hour and 7
// is five minutes.
const std::array<std::array<std::string_view, languageCount>, 8> k_lstAutoStandby = {{
    {{"never", "nie", "jamais", "nunca"}},
    {{"6h", "6h", "6h", "6h"}},
    {{"4h", "4h", "4h", "4h"}},
    {{"2h", "2h", "2h", "2h"}},
    {{"1h", "1h", "1h", "1h"}},
    {{"30min", "30min", "30min", "30min"}},
    {{"15min", "15min", "15min", "15min"}},
    {{"5min", "5min", "5min", "5min"}},
}};

// These wordings are separate from txtOn and txtOff: Spanish has "desconectado" here but
// "desconectar" there, so one cannot stand in for the other.
const std::array<std::array<std::string_view, languageCount>, 3> k_lstSwitchState = {{
    {{"Off", "Aus", "éteindre", "desconectado"}},
    {{"On", "Ein", "commuter", "conectado"}},
    {{"Old state", "Alter Zustand", "ancien état", "Estado anterior"}},
}};

// Besides being shown, these texts are what renameDefaultMemories compares stored names with, in
// all four columns. Changing a spelling here means that a name stored with the old spelling no
// longer counts as a default and is kept like a user's own name. Row i belongs to memory slot i,
// so the table needs a row for each of the core::nameSlots slots.
const std::array<std::array<std::string_view, languageCount>, 8> k_lstMemoryNames = {{
    {{"Memory A", "Speicher A", "Mémoire A", "Memoria A"}},
    {{"Memory B", "Speicher B", "Mémoire B", "Memoria B"}},
    {{"Memory C", "Speicher C", "Mémoire C", "Memoria C"}},
    {{"Memory D", "Speicher D", "Mémoire D", "Memoria D"}},
    {{"Memory E", "Speicher E", "Mémoire E", "Memoria E"}},
    {{"Memory F", "Speicher F", "Mémoire F", "Memoria F"}},
    {{"Memory G", "Speicher G", "Mémoire G", "Memoria G"}},
    {{"Memory H", "Speicher H", "Mémoire H", "Memoria H"}},
}};

// The items are not evenly spaced, so a position cannot be turned into its number by arithmetic:
// position 3 is "42" and position 6 is "85".
const std::array<std::string_view, 8> k_lstEncoderSteps = {
    "16", "24", "32", "42", "51", "64",
    "85", "128",
};

const std::array<std::string_view, 3> k_lstStepSizes = {
    "1", "2", "5",
};

// Position p reads -(p + 1) * 10 dB, so position 0 is already -10dB and there is no item for zero.
const std::array<std::string_view, 6> k_lstMutingDiff = {
    "-10dB", "-20dB", "-30dB", "-40dB", "-50dB", "-60dB",
};

const std::array<std::string_view, 6> k_lstPercent = {
    "10%", "20%", "30%", "40%", "50%", "60%",
};

// RC5 has a five-bit system address, hence 32 items, and each text begins with its own position.
// Systems without a name keep their number and a blank, as "11 " does, because dropping them would
// shift all later items away from their system number.
const std::array<std::string_view, 32> k_lstRc5Systems = {
    "00 TV 1", "01 TV 2", "02 Teletext", "03 Video VD", "04 Video LV", "05 VCR 1",
    "06 VCR 2", "07 Experiment", "08 Sat 1", "09 Camera", "10 Sat 2", "11 ",
    "12 Video CD", "13 Camcorder", "14 ", "15 ", "16 Audio Amplifier", "17 Tuner",
    "18 Cassette Recorder", "19 Audio Pre-Amp", "20 CD player", "21 Phono", "22 SatA", "23 DCC, MD, DAT",
    "24 ", "25 ", "26 CDR", "27 ", "28 ", "29 Light 1",
    "30 Light 2", "31 Telephone",
};

// The digits come first, so positions 0 to 9 equal the digit shown. The closing "---" is position
// 42.
const std::array<std::string_view, 43> k_lstRemoteKeys = {
    "0", "1", "2", "3", "4", "5",
    "6", "7", "8", "9", "*", "#",
    "On/Off", "Mute", "Picture", "Info", "vol+", "vol-",
    "ch+", "ch-", "prev", "Sound", "|<< Replay", ">>| Skip",
    "Pause", "<< Rew", ">> Fwd", "Play", "Stop", "Rec",
    "Guide", "Up", "Down", "Menu", "Exit", "Left",
    "Right", "OK", "red", "green", "yellow", "blue",
    "---",
};

// lstColours swatches; item 13 is the system window colour.
constexpr std::array<std::uint32_t, 13> kColourRgb = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0x00FFFF,
    0xFF00FF, 0xFFC000, 0xF00080, 0xF08080, 0x80F080, 0x8080F0,
};

constexpr std::array<std::string_view, 11> k_lstNumbers = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
};

// Every column index in this file passes through here, which keeps a stray language byte out of
// the arrays: 2 stays 2, while 200 or -1 becomes 0, English.
int column(int language) { return isLanguage(language) ? language : English; }

// The two overloads are told apart by the element type of the list: rows of languageCount texts
// come here, single texts go to the one below. N is deduced from the array, so the bounds check
// follows when a list grows.
template <std::size_t N>
std::string_view pick(const std::array<std::array<std::string_view, languageCount>, N>& list,
                      int language, int position)
{
    // Tested while still signed, since -1 cast to std::size_t would become a huge index. For a
    // list of 14 items, 13 is the last position accepted.
    if (position < 0 || position >= static_cast<int>(N))
        return {};
    return list[static_cast<std::size_t>(position)][static_cast<std::size_t>(column(language))];
}

// The language parameter is unnamed because these lists have one column; it is kept so that
// listItem can call either overload with the same arguments.
template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& list, int, int position)
{
    if (position < 0 || position >= static_cast<int>(N))
        return {};
    return list[static_cast<std::size_t>(position)];
}

// Calls f with the storage of list `id`.
template <typename F>
auto withList(ListId id, F f)
{
    // The lists have different types, so f is instantiated once for each type, and all
    // instantiations must return the same type for the auto return to compile. There is no default
    // label, which lets compilers that check switches over enums point out a new ListId without a
    // case.
    switch (id) {
    case lstColours: return f(k_lstColours);
    case lstVuScale: return f(k_lstVuScale);
    case lstBrightness: return f(k_lstBrightness);
    case lstHardness: return f(k_lstHardness);
    case lstSpeed: return f(k_lstSpeed);
    case lstAutoStandby: return f(k_lstAutoStandby);
    case lstSwitchState: return f(k_lstSwitchState);
    case lstMemoryNames: return f(k_lstMemoryNames);
    case lstEncoderSteps: return f(k_lstEncoderSteps);
    case lstStepSizes: return f(k_lstStepSizes);
    case lstMutingDiff: return f(k_lstMutingDiff);
    case lstPercent: return f(k_lstPercent);
    case lstNumbers: return f(k_lstNumbers);
    case lstRc5Systems: return f(k_lstRc5Systems);
    case lstRemoteKeys: return f(k_lstRemoteKeys);
    case listIdCount: break;
    }
    // Reached for listIdCount and for values outside the enum. An empty list makes pick return an
    // empty text and listLength return 0, so neither needs a special case.
    return f(std::array<std::string_view, 0>{});
}

// Whether a list's storage holds an entry for each language.
template <typename List>
struct PerLanguage : std::false_type {};
template <std::size_t N>
struct PerLanguage<std::array<std::array<std::string_view, languageCount>, N>> : std::true_type {};

} // namespace

std::string_view tr(TextId id, int language)
{
    // TextId is an unscoped enum and may have been cast from an arbitrary number; textIdCount
    // itself is one past the last row and is refused too.
    if (id < 0 || id >= textIdCount)
        return {};
    return kTexts[static_cast<std::size_t>(id)][static_cast<std::size_t>(column(language))];
}

std::string_view listItem(ListId id, int language, int position)
{
    // The list is taken by reference and only a view of its literal is returned, so no text is
    // copied.
    return withList(id, [&](const auto& list) { return pick(list, language, position); });
}

int listLength(ListId id)
{
    return withList(id, [](const auto& list) { return static_cast<int>(list.size()); });
}

bool isLanguageList(ListId id)
{
    return withList(id, [](const auto& list) { return PerLanguage<std::decay_t<decltype(list)>>::value; });
}

Swatch colourValue(int position)
{
    // The defaults already are the answer for a position outside the list: rgb 0 without the
    // window flag, which is the same result as item 0. Position 8, Orange, gives 0xFFC000.
    Swatch swatch;
    // Tested apart because kColourRgb ends at index 12. If the colour list changes length, this
    // number must follow the position of "Demo".
    if (position == 13)
        swatch.systemWindowColour = true;
    else if (position >= 0 && position < static_cast<int>(kColourRgb.size()))
        swatch.rgb = kColourRgb[static_cast<std::size_t>(position)];
    return swatch;
}

} // namespace text
