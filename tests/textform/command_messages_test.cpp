// The language of the command line's messages, run as a user runs it: --lang,
// else LC_ALL, LC_MESSAGES or LANG when they name one of the four languages,
// else English; for usage errors, files that do not load or cannot be
// written, the text form's refusals and --lint's findings. What a mode prints
// as its content keeps --lang, else the file's language; the system's reasons
// stay in the system's words.

#include "cli/command_line.h"
#include "cli/usage_text.h"
#include "core/config_image.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "text/language_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace command_messages_test {

using testsupport::TempDir;
using Outcome = testsupport::CommandRun;

// Runs `script` with /bin/sh in `dir` ("$0": the program), the locale's
// variables cleared and then `env` set ("LANG=de_DE.UTF-8 ...").
Outcome runWith(const TempDir& dir, const std::string& env, const std::string& script)
{
    // The three names come first, without '=', and so clear what the tester's own environment
    // holds; the words of env are added behind them. For "LANG=de_DE.UTF-8 LC_ALL=C" the list is
    // LC_ALL, LC_MESSAGES, LANG, LANG=de_DE.UTF-8, LC_ALL=C. The order matters: a variable is
    // cleared before env gives it a value.
    testsupport::CommandSetup setup;
    setup.folder = dir.path().string();
    setup.environment = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::istringstream sets(env);
    for (std::string set; sets >> set;)
        setup.environment.push_back(set);
    return testsupport::runShell(script, TRAVIN_CONFIG_EXE, {}, setup);
}

// The generic category gives the C library's text for an errno value. Asked for at run time, it
// fits the machine the tests run on, and the cases expect this same text behind the French, German
// and Spanish words.
std::string reason(int error) { return std::generic_category().message(error); }

// Taken from the table and not written out here, so a case that uses it tests which language was
// chosen, not the wording. It is a std::string so that the cases can join it to a literal with +.
std::string faulty(int language) { return std::string(text::tr(text::txtFileFaulty, language)); }

struct Case {
    const char* name;
    std::string env;
    // Runs in the folder that SetUp fills. Files a case needs beyond those are written by its own
    // script just before the program runs, as c.txt is several times. No case may create gone.tvc,
    // nope.txt or missing/, as their absence is what is tested.
    std::string script; // "$0": the program
    // The cases expect 1 when the program refuses the content or the use of a file, 2 for wrong
    // usage, and 3 when the system refuses, as for a missing file, a folder or a full device.
    int exitCode;
    std::string line;   // the first line of standard error, whole
};

// GoogleTest makes a new object of this class for every test, so each test has a folder and input
// files of its own. Within one test the cases share them and run in order, so a case must not
// change f.tvc, g.tvc or f.json for those after it.
class CommandMessages : public testing::Test {
protected:
    void SetUp() override
    {
        // Makes f.tvc, a g.tvc with another brightness, and f.json, the text form of f.tvc. --lang
        // en matters: the diff test expects English from these files under a French locale. One
        // case edits f.json with sed and needs the words "format": 2, exactly so, or its unknown
        // key would not get in. With && the first command to fail ends the script, and its exit
        // code is the one checked.
        const Outcome made = runWith(dir, "", "\"$0\" --lang en --write-defaults f.tvc && "
                                              "\"$0\" --set displayBrightness=bright f.tvc -o g.tvc && "
                                              "\"$0\" --export f.tvc > f.json");
        // A fatal failure in SetUp keeps the test body from running, so a program that cannot make
        // the files is reported here and not as a failure of each case.
        ASSERT_EQ(made.exitCode, 0) << made.err;
        // Of the full length, so that it is the content that is refused and not the size. The
        // stream is a temporary: it is closed at the end of the statement, before a script can
        // read the file.
        std::ofstream(dir.file("bad.tvc"), std::ios::binary) << std::string(core::imageSize, '\0');
        // A good header, but shorter than a configuration file.
        std::string shortFile(600, '\0');
        // Three bytes replace three, so the length stays 600, the number that the "too short"
        // messages quote beside 1024.
        shortFile.replace(0, 3, "\xB4\x01\x01");
        std::ofstream(dir.file("short.tvc"), std::ios::binary) << shortFile;
    }
    TempDir dir;
};

TEST_F(CommandMessages, FollowLangThenTheLocaleThenEnglish)
{
    // French sets a no-break space before a colon and a semicolon; the other three languages set
    // none. Where a letter that is also a hex digit follows an escape, the literal is split, as in
    // "entr\xC3\xA9" "e standard": unsplit, the e would be read as part of the escape \xA9.
    const std::string nbsp = "\xC2\xA0";
    // The first of LC_ALL, LC_MESSAGES and LANG that is set decides. With LANG for German,
    // LC_MESSAGES for French and LC_ALL for Spanish the line is Spanish; without LC_ALL it is
    // French. C counts as a choice of English and is not passed over: LC_ALL=C with
    // LANG=de_DE.UTF-8 gives English, not German. A lone LANG=nl_NL.UTF-8 gives English too.
    // --lang stands above all three, whether it comes before or after the mode.
    const std::vector<Case> cases = {
        // The language: --lang, LC_ALL, LC_MESSAGES, LANG, else English.
        {"no locale: English", "", "\"$0\" --check bad.tvc", 1, "travin-config: bad.tvc: " + faulty(text::English)},
        {"LANG", "LANG=de_DE.UTF-8", "\"$0\" --check bad.tvc", 1, "travin-config: bad.tvc: " + faulty(text::German)},
        {"LC_MESSAGES before LANG", "LANG=de_DE.UTF-8 LC_MESSAGES=fr_FR.UTF-8", "\"$0\" --check bad.tvc", 1,
         "travin-config: bad.tvc: " + faulty(text::French)},
        {"LC_ALL before the others", "LANG=de_DE.UTF-8 LC_MESSAGES=fr_FR LC_ALL=es_ES.UTF-8", "\"$0\" --check bad.tvc",
         1, "travin-config: bad.tvc: " + faulty(text::Spanish)},
        {"C is English", "LANG=de_DE.UTF-8 LC_ALL=C", "\"$0\" --check bad.tvc", 1,
         "travin-config: bad.tvc: " + faulty(text::English)},
        {"POSIX is English", "LANG=POSIX", "\"$0\" --check bad.tvc", 1, "travin-config: bad.tvc: " + faulty(text::English)},
        {"a fifth language is English", "LANG=nl_NL.UTF-8", "\"$0\" --check bad.tvc", 1,
         "travin-config: bad.tvc: " + faulty(text::English)},
        {"--lang before the locale", "LC_ALL=de_DE.UTF-8", "\"$0\" --lang es --check bad.tvc", 1,
         "travin-config: bad.tvc: " + faulty(text::Spanish)},
        {"--lang after the mode", "LANG=fr_FR.UTF-8", "\"$0\" --check bad.tvc --lang=en", 1,
         "travin-config: bad.tvc: " + faulty(text::English)},

        // Files that do not load: the program's words translated, the system's as it gives them.
        {"missing, English", "", "\"$0\" --check gone.tvc", 3,
         "travin-config: cannot load gone.tvc: " + reason(ENOENT)},
        {"missing, French", "LANG=fr_FR.UTF-8", "\"$0\" --check gone.tvc", 3,
         "travin-config: impossible de charger gone.tvc" + nbsp + ": " + reason(ENOENT)},
        {"too short, German", "LANG=de_DE.UTF-8", "\"$0\" --export short.tvc", 1,
         "travin-config: short.tvc l\xC3\xA4sst sich nicht laden: die Datei ist zu kurz (600 Bytes; eine "
         "Konfigurationsdatei hat 1024)"},
        {"too short, English", "", "\"$0\" --get language short.tvc", 1,
         "travin-config: cannot load short.tvc: the file is too short (600 bytes; a configuration file has 1024)"},
        {"a folder, Spanish", "LANG=es_ES.UTF-8", "mkdir -p d.tvc && \"$0\" --check d.tvc", 3,
         "travin-config: no se puede cargar d.tvc: " + reason(EISDIR)},

        // Outputs that cannot be written.
        {"no folder, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --write-defaults missing/out.tvc", 3,
         "travin-config: no se puede guardar missing/out.tvc: " + reason(ENOENT)},
        {"the input as output, German", "LANG=de_DE.UTF-8", "\"$0\" --import f.json f.json", 1,
         "travin-config: f.json l\xC3\xA4sst sich nicht speichern: das ist die Datei, aus der die Ausgabe entsteht"},
        {"the input as output, English", "", "\"$0\" --import f.json f.json", 1,
         "travin-config: cannot save f.json: it is the file the output is made from"},
        {"standard output full, German", "LANG=de_DE.UTF-8", "\"$0\" --export f.tvc > /dev/full", 3,
         "travin-config: die Standardausgabe l\xC3\xA4sst sich nicht schreiben: " + reason(ENOSPC)},
        {"standard output full, English", "", "\"$0\" --export f.tvc > /dev/full", 3,
         "travin-config: cannot write to standard output: " + reason(ENOSPC)},
        {"standard input named, French", "LANG=fr_FR.UTF-8", "echo '{' | \"$0\" --import - out.tvc", 1,
         "travin-config: entr\xC3\xA9" "e standard: "},
        {"a JSON syntax error, German", "LANG=de_DE.UTF-8",
         "printf '{\\n \"a\": 1,\\n \"a\": 2 }' > k.json && \"$0\" --import k.json out.tvc", 1,
         "travin-config: k.json: Syntaxfehler in Zeile 3, Spalte 2: der Schl\xC3\xBCssel \"a\" steht zweimal in einem Objekt, in Zeile 2 und in Zeile 3"},
        {"a JSON text that ends early, French", "LANG=fr_FR.UTF-8",
         "printf '[1' | \"$0\" --import - out.tvc", 1,
         "travin-config: entr\xC3\xA9" "e standard: erreur de syntaxe ligne 1, colonne 3\xC2\xA0: la fin du texte dans un tableau\xC2\xA0; attendu\xC2\xA0: ',' ou ']'"},
        {"a JSON text that ends early, English", "",
         "printf '[1' | \"$0\" --import - out.tvc", 1,
         "travin-config: standard input: parse error at line 1, column 3: the end of the text in an array; expected ',' or ']'"},

        // The text form's refusals: the fixed words translated, keys and values as they are.
        {"a value not allowed, German", "LANG=de_DE.UTF-8", "\"$0\" --set displayBrightness=foo f.tvc", 1,
         "travin-config: f.tvc: displayBrightness: \"foo\" ist nicht erlaubt; erlaubt: \"off\", \"dark\", \"medium\", "
         "\"bright\" oder die gespeicherte Zahl, 0, 40, 80, 160"},
        {"a value not allowed, English", "", "\"$0\" --set displayBrightness=foo f.tvc", 1,
         "travin-config: f.tvc: displayBrightness: \"foo\" is not allowed; allowed: \"off\", \"dark\", \"medium\", "
         "\"bright\" or the stored number, 0, 40, 80, 160"},
        // What a setting allows, in the message's words; the values as the text form writes them.
        {"a whole number, German", "LANG=de_DE.UTF-8", "\"$0\" --set sourceCount=11 f.tvc", 1,
         "travin-config: f.tvc: sourceCount: 11 ist nicht erlaubt; erlaubt: eine ganze Zahl, 2 bis 10"},
        {"a whole number, French", "LANG=fr_FR.UTF-8", "\"$0\" --set sourceCount=11 f.tvc", 1,
         "travin-config: f.tvc: sourceCount" + nbsp + ": 11 n'est pas autoris\xC3\xA9" + nbsp + "; autoris\xC3\xA9" + nbsp
             + ": un nombre entier, de 2 \xC3\xA0 10"},
        {"true or false, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --set irRoutingEnabled=2 f.tvc", 1,
         "travin-config: f.tvc: irRoutingEnabled: \"2\" no est\xC3\xA1 permitido; permitido: true o false"},
        {"a level, French", "LANG=fr_FR.UTF-8", "\"$0\" --set sources.3.inputLevel.IN1=5 f.tvc", 1,
         "travin-config: f.tvc: sources.3.inputLevel.IN1" + nbsp + ": 5 n'est pas autoris\xC3\xA9" + nbsp + "; autoris\xC3\xA9"
             + nbsp + ": un niveau en dB, de -20 \xC3\xA0 0"},
        {"words or the stored number, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --set displayBrightness=7 f.tvc", 1,
         "travin-config: f.tvc: displayBrightness: 7 no est\xC3\xA1 permitido; permitido: \"off\", \"dark\", \"medium\", "
         "\"bright\" o el n\xC3\xBAmero guardado, 0, 40, 80, 160"},
        {"an outlet action, German", "LANG=de_DE.UTF-8", "\"$0\" --set sources.2.outletAction.0=later f.tvc", 1,
         "travin-config: f.tvc: sources.2.outletAction.0: \"later\" ist nicht erlaubt; erlaubt: \"unchanged\", "
         "\"on after Ns\" oder \"off after Ns\" mit N von 0 bis 5"},
        {"an input, English", "", "\"$0\" --set sources.4.zoneB=IN9 f.tvc", 1,
         "travin-config: f.tvc: sources.4.zoneB: \"IN9\" is not allowed; allowed: \"none\" or one input, \"IN1\" to \"IN7\""},
        {"a word in another case, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --set displayBrightness=Medium f.tvc", 1,
         "travin-config: f.tvc: displayBrightness: \"Medium\" no est\xC3\xA1 permitido; escriba \"medium\""},
        {"an unknown key, French", "LANG=fr_FR.UTF-8", "\"$0\" --get sour f.tvc", 1,
         "travin-config: f.tvc: sour" + nbsp + ": cl\xC3\xA9 inconnue" + nbsp + "; autoris\xC3\xA9" "es" + nbsp +
             ": les cl\xC3\xA9s que liste travin-config --keys"},
        {"an unknown key to set, English", "", "\"$0\" --set sour=1 f.tvc", 1,
         "travin-config: f.tvc: sour: unknown key; allowed: the keys that travin-config --keys lists, such as "
         "displayBrightness or sources.2.name"},

        {"an index out of range, German", "LANG=de_DE.UTF-8", "\"$0\" --set sources.10.name=x f.tvc", 1,
         "travin-config: f.tvc: sources.10.name: Index au\xC3\x9F" "erhalb des Bereichs; erlaubt: sources.0 bis sources.9"},
        {"a group's key, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --set sources.2=x f.tvc", 1,
         "travin-config: f.tvc: sources.2: designa un grupo de ajustes; permitido: una de sus claves, como sources.2.name"},

        {"a newer format, Spanish", "LANG=es_ES.UTF-8", "echo '{\"format\": 4}' | \"$0\" --import - out.tvc", 1,
         "travin-config: entrada est\xC3\xA1ndar: format: el formato 4 es m\xC3\xA1s reciente que el que lee este "
         "programa (formato 3); use un travin-config m\xC3\xA1s reciente"},
        {"an unknown key in a text, German", "LANG=de_DE.UTF-8",
         "sed 's/\"format\": 2,/\"format\": 2, \"foo\": 1,/' f.json > foo.json && \"$0\" --import foo.json out.tvc", 1,
         "travin-config: foo.json: foo: unbekannter Schl\xC3\xBCssel"},

        {"a name too long, German", "LANG=de_DE.UTF-8", "\"$0\" --set sources.1.name=abcdefghijklmnopqrstu f.tvc", 1,
         "travin-config: f.tvc: sources.1.name: dieser Name hat 21 Bytes; erlaubt: ein Name fasst h\xC3\xB6" "chstens 15 Bytes"},
        {"a name too long, English", "", "\"$0\" --set sources.1.name=abcdefghijklmnopqrstu f.tvc", 1,
         "travin-config: f.tvc: sources.1.name: this name has 21 bytes; allowed: a name keeps at most 15 bytes"},

        {"a route that cannot be off, German", "LANG=de_DE.UTF-8",
         "\"$0\" --set irRoutes.3.enabled=false --set irRoutes.3.command=0 f.tvc", 1,
         "travin-config: f.tvc: irRoutes.3.enabled: eine Route mit Befehl \"0\" (0) kann nicht ausgeschaltet sein; "
         "erlaubt f\xC3\xBCr Befehl 0: true"},
        {"a flag against its setting, French", "LANG=fr_FR.UTF-8",
         "\"$0\" --set outletCount=4 --set fourOutletFlag=false f.tvc", 1,
         "travin-config: f.tvc: fourOutletFlag" + nbsp + ": false contredit outletCount, indiqu\xC3\xA9 aussi" + nbsp
             + "; autoris\xC3\xA9" + nbsp + ": fourOutletFlag true avec outletCount 4, false avec 1"},
        {"a value only while debugging, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --set encoderResolution=85 f.tvc", 1,
         "travin-config: f.tvc: encoderResolution: 85 solo se ofrece mientras debugLevel no sea \"NoDebugInfo\"; "
         "permitido: 16, 24, 32, 42, 51, 64"},

        // --set-from and several files.
        {"a line of --set-from, German", "LANG=de_DE.UTF-8",
         "printf 'displayBrightness = \"foo\"\\n' > c.txt && \"$0\" --set-from c.txt f.tvc g.tvc", 1,
         "travin-config: f.tvc: c.txt, Zeile 1: displayBrightness: \"foo\" ist nicht erlaubt; erlaubt: \"off\", \"dark\", "
         "\"medium\", \"bright\" oder die gespeicherte Zahl, 0, 40, 80, 160"},
        {"format after a setting, French", "LANG=fr_FR.UTF-8",
         "printf 'displayBrightness = \"dark\"\\nformat = 1\\n' > d.txt && \"$0\" --set-from d.txt f.tvc", 1,
         "travin-config: d.txt, ligne 2: format" + nbsp + ": indiqu\xC3\xA9 apr\xC3\xA8s un r\xC3\xA9glage" + nbsp +
             "; autoris\xC3\xA9" + nbsp + ": format = 3 avant tout r\xC3\xA9glage"},
        {"lines that cannot be read, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --set-from nope.txt f.tvc", 3,
         "travin-config: no se puede leer nope.txt: " + reason(ENOENT)},
        {"a line whose value is not JSON, French", "LANG=fr_FR.UTF-8",
         "printf 'displayBrightness = [1\\n' > c.txt && \"$0\" --set-from c.txt f.tvc", 1,
         "travin-config: c.txt, ligne 1: displayBrightness\xC2\xA0: la valeur n'est pas du JSON (erreur de syntaxe ligne 1, colonne 3\xC2\xA0: la fin du texte dans un tableau\xC2\xA0; attendu\xC2\xA0: ',' ou ']')\xC2\xA0; un mot ou un nom entre guillemets, un nombre ou true/false tels quels"},
        {"a line without '=', Spanish", "LANG=es_ES.UTF-8",
         "printf 'displayBrightness\\n' > c.txt && \"$0\" --set-from c.txt f.tvc", 1,
         "travin-config: c.txt, l\xC3\xADnea 1: displayBrightness: no es una l\xC3\xADnea de la forma KEY = VALUE"},
        {"standard input twice, English", "", "\"$0\" --set-from - --set-from - f.tvc", 2,
         "travin-config: --set-from reads standard input ('-') once; give it once"},
        {"--get of several files, German", "LANG=de_DE.UTF-8", "\"$0\" --get language f.tvc gone.tvc", 3,
         "travin-config: gone.tvc l\xC3\xA4sst sich nicht laden: " + reason(ENOENT)},

        // Usage errors, with the usage line after them.
        {"unknown option, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --frobnicate", 2,
         "travin-config: opci\xC3\xB3n desconocida \xC2\xAB--frobnicate\xC2\xBB"},
        {"unknown option, English", "", "\"$0\" --frobnicate", 2, "travin-config: unknown option '--frobnicate'"},
        {"an assignment without '=', German", "LANG=de_DE.UTF-8", "\"$0\" --set foo f.tvc", 2,
         "travin-config: --set erwartet KEY=VALUE, nicht \xE2\x80\x9E" "foo\xE2\x80\x9C"},
        {"a missing file, French", "LANG=fr_FR.UTF-8", "\"$0\" --diff f.tvc", 2,
         "travin-config: --diff attend deux fichiers" + nbsp + ": A B"},
        {"an option of other modes, Spanish", "LANG=es_ES.UTF-8", "\"$0\" --check f.tvc --format=json", 2,
         "travin-config: --format solo se usa con --diff, --export, --get o --lint"},
        {"a format the mode does not take, German", "LANG=de_DE.UTF-8", "\"$0\" --diff --format lines f.tvc g.tvc", 2,
         "travin-config: --format erwartet bei --diff json oder text, nicht \xE2\x80\x9Elines\xE2\x80\x9C"},
        {"a format the mode does not take, English", "", "\"$0\" --diff --format=lines f.tvc g.tvc", 2,
         "travin-config: --format takes json or text with --diff, not 'lines'"},
        {"--format without a value, French", "LANG=fr_FR.UTF-8", "\"$0\" --diff f.tvc g.tvc --format", 2,
         "travin-config: --format attend une valeur" + nbsp + ": --format=json"},
        {"too many files, German", "", "\"$0\" --lang de --schema f.tvc", 2,
         "travin-config: zu viele Argumente: --schema erwartet keine Datei"},
        {"an unknown language, English", "LANG=de_DE.UTF-8 LC_ALL=C", "\"$0\" --lang nl --check f.tvc", 2,
         "travin-config: unknown language 'nl': use en, de, fr or es"},

        // --lint's findings.
        {"lint, French by the locale", "LANG=fr_FR.UTF-8", "\"$0\" --lint bad.tvc >&2", 1,
         "bad.tvc: : error: " + faulty(text::French)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = runWith(dir, c.env, c.script);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // Usage errors print the usage line after the message, so only the first line is compared;
        // with no line break at all find gives npos and substr takes the whole text. The --lint
        // case sends its standard output here with >&2, because its finding is looked for in the
        // same place.
        const std::string first = run.err.substr(0, run.err.find('\n'));
        // A line that ends in a space is an expected beginning only, as in the case of standard
        // input named in French. rfind with position 0 can match nowhere but at the start. back()
        // needs a line that is not empty.
        if (c.line.back() == ' ')
            EXPECT_EQ(first.rfind(c.line, 0), 0u) << first; // the rest is the JSON reader's
        else
            EXPECT_EQ(first, c.line);
    }
}

// A usage error is followed by the usage line, its first word in the language.
TEST_F(CommandMessages, UsageLineFollowsTheLanguage)
{
    // How the usage line starts in each language; the empty env stands for no locale and so for
    // English. The French start is 23 bytes long where the English has 21, since the no-break
    // space adds two, so each is cut off by its own size below.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "usage: travin-config "},
        {"LANG=de_DE.UTF-8", "Aufruf: travin-config "},
        {"LANG=fr_FR.UTF-8", "usage\xC2\xA0: travin-config "},
        {"LANG=es_ES.UTF-8", "uso: travin-config "},
    };
    for (const auto& [env, start] : cases) {
        const Outcome run = runWith(dir, env, "\"$0\" --check");
        EXPECT_EQ(run.exitCode, 2);
        const std::string second = run.err.substr(run.err.find('\n') + 1);
        EXPECT_EQ(second.rfind(start, 0), 0u) << second;
        // Behind its start the usage line is the same in all four languages, and it is compared
        // with what cli::usageLine() gives. The single "\n" at the end also makes sure that
        // nothing is printed after it.
        EXPECT_EQ(second.substr(start.size()),
                  cli::usageLine().substr(std::string("usage: travin-config ").size()) + "\n");
    }
}

// --lang goes with a mode only; with the editor window it is refused, in its language.
TEST_F(CommandMessages, LangWithoutAModeIsRefusedInItsLanguage)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en", "travin-config: --lang goes with a mode: --write-defaults, "},
        {"de", "travin-config: --lang geh\xC3\xB6rt zu einem Modus: --write-defaults, "},
        {"fr", "travin-config: --lang s'emploie avec un mode\xC2\xA0: --write-defaults, "},
        {"es", "travin-config: --lang se usa con un modo: --write-defaults, "},
    };
    for (const auto& [lang, start] : cases) {
        // DISPLAY without '=' clears the variable, and Qt's offscreen platform needs no screen, so
        // a program that went on to open its window would not show one on the tester's desktop. No
        // locale is set, which leaves --lang as the one source of the language.
        const Outcome run = runWith(dir, "DISPLAY QT_QPA_PLATFORM=offscreen", "\"$0\" --lang " + lang + " f.tvc");
        EXPECT_EQ(run.exitCode, 2) << lang;
        EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

// What --diff prints keeps --lang, else the first file's language, whatever
// the locale; its messages follow the locale.
TEST_F(CommandMessages, DiffContentKeepsTheFilesLanguage)
{
    // The files differ in one setting, so the whole output is this one line, and exit code 1
    // reports the difference. The locale is French, so French words in the output would mean that
    // the content had taken its language from the locale.
    const Outcome english = runWith(dir, "LANG=fr_FR.UTF-8", "\"$0\" --diff f.tvc g.tvc");
    EXPECT_EQ(english.exitCode, 1);
    EXPECT_EQ(english.out, "Display: Brightness = medium \xE2\x86\x92 bright\n");
    const Outcome german = runWith(dir, "LANG=fr_FR.UTF-8", "\"$0\" --lang de --diff f.tvc g.tvc");
    EXPECT_NE(german.out.find("Helligkeit"), std::string::npos) << german.out;
    const Outcome missing = runWith(dir, "LANG=fr_FR.UTF-8", "\"$0\" --diff f.tvc gone.tvc");
    EXPECT_EQ(missing.err, "travin-config: impossible de charger gone.tvc\xC2\xA0: " + reason(ENOENT) + "\n");
    // The JSON form, also with --format's value as the next word, has no language.
    const Outcome json = runWith(dir, "LANG=fr_FR.UTF-8", "\"$0\" --diff --format json f.tvc g.tvc");
    EXPECT_EQ(json.exitCode, 1);
    // The second run differs in two ways, "--format=json" as one word and no locale, and must
    // still give the same bytes.
    EXPECT_EQ(json.out, runWith(dir, "", "\"$0\" --diff --format=json f.tvc g.tvc").out);
    // Two empty outputs would be equal too, so one key of the text form is looked for.
    EXPECT_NE(json.out.find("\"displayBrightness\""), std::string::npos) << json.out;
}

} // namespace command_messages_test

namespace command_messages_test {

// --format takes its value after '=' or as the next word, as the completion
// offers both; anything else is wrong usage.
TEST(FormatOption, TakesItsValueInBothForms)
{
    // One command line without the program's name. json has a meaning only where usageError is
    // false; the loop does not look at it otherwise.
    struct FormatCase {
        std::vector<std::string> args;
        bool usageError;
        bool json;
    };
    // The refused forms are a --format with nothing after it, an empty value, a word that is no
    // format, and the name and value run together. Whether a format is allowed also depends on the
    // mode: lines is taken with --export but refused with --diff, and --check refuses even json.
    // An accepted option may stand between the two files.
    const std::vector<FormatCase> cases = {
        {{"--diff", "--format=json", "a", "b"}, false, true},
        {{"--diff", "--format", "json", "a", "b"}, false, true},
        {{"--diff", "a", "--format", "text", "b"}, false, false},
        {{"--lint", "--format", "json", "a"}, false, true},
        {{"--diff", "a", "b", "--format"}, true, false},
        {{"--diff", "--format", "xml", "a", "b"}, true, false},
        {{"--diff", "--format=", "a", "b"}, true, false},
        {{"--diff", "--formatjson", "a", "b"}, true, false},
        {{"--export", "--format", "lines", "a"}, false, false},
        {{"--check", "--format", "json", "a"}, true, false},
        {{"--diff", "--format", "lines", "a", "b"}, true, false},
    };
    for (const FormatCase& c : cases) {
        const cli::Options options = cli::parse(c.args);
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        EXPECT_EQ(options.mode == cli::Mode::UsageError, c.usageError) << line << options.error;
        if (!c.usageError) {
            EXPECT_EQ(options.jsonFormat, c.json) << line;
            // The first file has to be "a" in each accepted case. If the next-word form left its
            // value among the files, path would be "json" for "--diff --format json a b".
            EXPECT_EQ(options.path, "a") << line;
        }
    }
}

} // namespace command_messages_test
