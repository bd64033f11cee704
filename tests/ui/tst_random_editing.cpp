// Thousands of random user actions on the shown main window: mouse clicks,
// double-clicks and key presses on the controls a user can reach, the value
// slider and the name entry answered as a user answers them. After every
// action the model is compared with what that action should have done, the
// rules that editing keeps are checked, and the window is checked against the
// model. A few times, and at the end, the configuration is saved, read back
// and loaded into the window again.
//
// Seeded and repeatable: TRAVIN_RANDOM_SEED sets the seed (decimal or 0x...),
// TRAVIN_RANDOM_ACTIONS the number of actions. A failure prints the seed, the
// number of the failing action and the actions that led to it.

#include "support/suite_main.h"
#include "core/config_file.h"
#include "core/document_state.h"
#include "support/form_by_name.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"
#include "core/language_switch.h"
#include "text/language_table.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/controls.h"
#include "ui/main/light_scheme.h"
#include "ui/main/document_keeper.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace random_editing_test {

// The seed used when TRAVIN_RANDOM_SEED is not set. The runs from loaded files start at this value
// plus one and add the run's number, so by default the four runs of this suite use four different
// seeds.
constexpr quint64 defaultSeed = 0x7A11B0C5;
constexpr int defaultActions = 4000;
// How many lines a failure report shows at most. A slider or name entry action writes two lines,
// the action and the plan for its dialog, so the report can cover fewer than 20 actions.
constexpr int logLength = 20;
// With the default 4000 actions this gives round trips before actions 1500 and 3000. roundTrip
// draws no random numbers, so it does not shift the choices that follow it.
constexpr int roundTripEvery = 1500; // and once more after the last action

// splitmix64: the same numbers from a seed on every platform and library.
class Random {
public:
    explicit Random(quint64 seed)
        : state_(seed)
    {
    }
    // Advances the state first and mixes a copy of it, so a seed of 0 works like any other. The
    // arithmetic is on unsigned 64-bit values and wraps by definition, which keeps the sequence
    // identical on every platform.
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1. For n of 0 or less it returns 0 without drawing, so such a call
    // leaves the sequence where it was.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<quint64>(n)); }
    // True for p of the hundred equally treated results 0 to 99: percent(30) holds for 0 to 29,
    // percent(0) for none.
    bool percent(int p) { return below(100) < p; }
    template <typename T>
    T pick(const std::vector<T>& items)
    {
        // The list must not be empty: below(0) gives 0, and index 0 does not exist then. Callers
        // whose list depends on what the window shows test for an empty one first, as reachable
        // and slideDelay do.
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    quint64 state_;
};

// Reads a number from the environment into `value`. An unset or empty variable counts as success
// and leaves the caller's default in place. A text that is no number returns false and has
// overwritten `value` with 0, so the caller must stop then rather than go on.
bool environmentNumber(const char* name, quint64& value)
{
    const QByteArray text = qgetenv(name);
    if (text.isEmpty())
        return true;
    bool ok = false;
    // Base 0 lets the prefix decide: 0x10 is read as 16 and 10 as ten. A bare leading zero means
    // octal, so 010 is read as 8.
    value = text.trimmed().toULongLong(&ok, 0);
    return ok;
}

// The length is passed along, so a zero byte inside a name does not end the text. Bytes that are
// not UTF-8 turn into replacement characters; names are therefore checked as bytes with validUtf8,
// not through this conversion.
QString utf8(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool validUtf8(const std::string& bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        // The first byte tells the length of the sequence and gives the top bits of the code
        // point; each following byte adds six bits. For E2 82 AC the length is 3 and cp goes from
        // 0x02 to 0x82 to 0x20AC, the euro sign.
        const auto b = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2, cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, cp = b & 0x07;
        } else {
            // Either a continuation byte with no lead byte before it, or a value from 0xF8 up,
            // which starts no sequence.
            return false;
        }
        // A sequence cut off at the end of the text is refused here, before the loop below would
        // read past the last byte.
        if (i + length > bytes.size())
            return false;
        for (int j = 1; j < length; ++j) {
            const auto c = static_cast<unsigned char>(bytes[i + j]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by the sequence length; entries 0 and 1 are placeholders, since length is 2 to 4
        // here. A code point below the entry could have been written shorter: C0 80 decodes to 0,
        // which is below 0x80, and is refused.
        static const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The characters (code points) of a text.
std::vector<char32_t> characters(const QString& text)
{
    // Works on code points because limits and deletions in this test count whole characters, while
    // a QString counts UTF-16 units: an emoji is two units but one entry here.
    std::vector<char32_t> out;
    for (uint cp : text.toUcs4())
        out.push_back(static_cast<char32_t>(cp));
    return out;
}

QString fromCharacters(const std::vector<char32_t>& cps)
{
    return QString::fromUcs4(cps.data(), static_cast<qsizetype>(cps.size()));
}

// The longest run of whole characters from the start of `text` that fits in `maxBytes` of UTF-8.
std::string fitBytes(const QString& text, std::size_t maxBytes)
{
    // Stops at the first character that does not fit, even if a shorter one after it would. With
    // maxBytes 2, "Küche" gives "K": the ü needs two bytes and would make three, and the c is not
    // tried.
    std::string out;
    for (char32_t cp : characters(text)) {
        const std::string one = QString::fromUcs4(&cp, 1).toStdString();
        if (out.size() + one.size() > maxBytes)
            break;
        out += one;
    }
    return out;
}

// Typing `typed` key by key at the end of `text` in a field that takes at most
// `limitBytes` bytes of UTF-8: a character that does not fit is refused whole,
// and so is every one after it (the field is full). A field that is `full`
// already takes none. `refused` tells whether a character was refused.
QString typedInto(QString text, const QString& typed, int limitBytes, bool* refused = nullptr, bool full = false)
{
    // Typing nothing refuses nothing, so a full field with an empty `typed` reports no refusal.
    bool any = full && !typed.isEmpty();
    if (!full)
        for (char32_t cp : characters(typed)) {
            const QString character = QString::fromUcs4(&cp, 1);
            // Both sizes are in UTF-8 bytes. With 14 bytes in the field and a limit of 15, typing
            // "ä7" adds nothing: the ä would make 16, and the 7 after it is not taken although it
            // alone would fit.
            if (text.toUtf8().size() + character.toUtf8().size() > limitBytes) {
                any = true;
                break;
            }
            text += character;
        }
    if (refused)
        *refused = any;
    return text;
}

// `text` without halves of characters (unpaired UTF-16 surrogates).
QString withoutHalves(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate directly followed by a low one is a whole character: both units are
        // copied and the inner increment steps over the second. A surrogate met in any other place
        // has lost its partner and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (!c.isSurrogate()) {
            out += c;
        }
    }
    return out;
}

QString withoutLast(const QString& text, int count)
{
    std::vector<char32_t> cps = characters(text);
    // The count is limited to the length, because the subtraction is unsigned and would wrap for a
    // shorter text. Erasing 2 from "Küche" leaves "Küc"; erasing 6 leaves an empty text, as
    // further Backspaces in an empty field do nothing.
    cps.resize(cps.size() - std::min<std::size_t>(cps.size(), static_cast<std::size_t>(count)));
    return fromCharacters(cps);
}

// What users type: letters, digits, umlauts and accents, other scripts, emoji.
QString randomText(Random& random, int maxCharacters)
{
    // The pieces take one to four bytes in UTF-8, so random texts reach a byte limit at different
    // character counts and often in the middle of what a character needs.
    static const std::vector<QString> pieces = {
        "a", "B", "c", "X", "z", "0", "7", " ", "-", ".", QString::fromUtf8("\xC3\xA4"), QString::fromUtf8("\xC3\x96"),
        QString::fromUtf8("\xC3\x9F"), QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xC3\xB1"),
        QString::fromUtf8("\xE2\x82\xAC"),     // euro sign
        QString::fromUtf8("\xE2\x99\xAA"),     // eighth note
        QString::fromUtf8("\xE6\x97\xA5"),     // CJK "sun"
        QString::fromUtf8("\xF0\x9F\x98\x80"), // grinning face
        QString::fromUtf8("\xF0\x9F\x8E\xB5"), // musical note
    };
    // Some of these are longer than the 15 bytes a name field takes: "Wohnzimmer links" has 16 and
    // "Plattenspieler Nr 2" has 19. Literals are split after an escape where the next letter is a
    // hexadecimal digit, since the compiler would otherwise read it as part of the escape.
    static const std::vector<QString> words = {
        "Tuner", "Phono", "Radio", "Kino", QString::fromUtf8("K\xC3\xBC" "che"), QString::fromUtf8("B\xC3\xBChne"),
        QString::fromUtf8("Stra\xC3\x9F" "e"), "Wohnzimmer links", "Plattenspieler Nr 2",
        QString::fromUtf8("\xF0\x9F\x8E\xB5 Musik"), QString::fromUtf8("TV \xF0\x9F\x93\xBA"),
    };
    // These words are taken as they are; maxCharacters limits just the texts put together below,
    // whose length is 0 to maxCharacters.
    if (random.percent(30))
        return random.pick(words);
    QString text;
    const int length = random.below(maxCharacters + 1);
    for (int i = 0; i < length; ++i)
        text += random.pick(pieces);
    return text;
}

// Factory tables of the settings: the value stored for each position of a box.
const std::vector<int> stepValues{2, 4, 10};
const std::vector<int> brightnessValues{0, 40, 80, 160};
const std::vector<int> remainValues{20, 40, 80};
// The order is that of the box, not of size: after 0 the values fall from 72 to 1. Position 3
// stands for 24.
const std::vector<int> delayValues{0, 72, 48, 24, 12, 6, 3, 1};
// The box normally offers the first six of these; the last two are reached when it has eight
// items. chooseSetting draws a position below the box's own count and so stays inside the table.
const std::vector<int> encoderValues{16, 24, 32, 42, 51, 64, 85, 128};
// Position p holds 20 * (p + 1); checkWindow uses the same relation backwards, so 60 belongs to
// position 60 / 20 - 1 = 2.
const std::vector<int> mutingValues{20, 40, 60, 80, 100, 120};

// The result for a value that is not in the table, -1, is also what a QComboBox reports as its
// current index when nothing is selected. checkWindow compares the two directly.
int positionIn(const std::vector<int>& values, int value)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return static_cast<int>(i);
    return -1;
}

bool listed(const std::vector<int>& values, int value) { return positionIn(values, value) >= 0; }

// An outlet's action holds two things in one number: the sign is on or off, the size is the delay
// plus one, and 0 is an outlet that is not activated. So 4 and -4 both give "3s", while 1, -1 and
// 0 all give "0s".
QString delayText(int action) { return QString::number(action == 0 ? 0 : std::abs(action) - 1) + QStringLiteral("s"); }

// Where two models differ, element by element, for the failure report.
template <typename T>
void describe(std::ostringstream& out, const std::string& path, const T& a, const T& b)
{
    // One template handles a text, a number and any nesting of arrays: the last branch calls
    // describe again for each element and adds its index to the path, so a difference deep in
    // zoneInput is reported with all its indices.
    if constexpr (std::is_same_v<T, std::string>) {
        if (a != b)
            out << "  " << path << ": \"" << a << "\" != \"" << b << "\"\n";
    } else if constexpr (std::is_arithmetic_v<T>) {
        // The unary plus turns 8-bit values into int. Without it the stream would print them as
        // characters.
        if (a != b)
            out << "  " << path << ": " << +a << " != " << +b << "\n";
    } else {
        for (std::size_t i = 0; i < a.size(); ++i)
            describe(out, path + "[" + std::to_string(i) + "]", a[i], b[i]);
    }
}

std::string differences(const core::ConfigModel& actual, const core::ConfigModel& expected)
{
    // savedDifferences alone decides whether the models differ; the list below just adds the
    // values to the report. A field missing from that list makes the report shorter but hides no
    // difference.
    const std::string names = testsupport::savedDifferences(actual, expected);
    if (names.empty())
        return {};
    std::ostringstream out;
    out << names << " (actual != expected):\n";
// The field's name is used twice, as the member to compare and, through #field, as the path shown
// in the report. The macro is undefined again after the list.
#define DESCRIBE(field) describe(out, #field, actual.field, expected.field)
    DESCRIBE(languageIndex);
    DESCRIBE(rc5SystemAddress);
    DESCRIBE(irRoutingEnabled);
    DESCRIBE(sourceCount);
    DESCRIBE(volumeUnit);
    DESCRIBE(mutingDifference);
    DESCRIBE(volumeStep);
    DESCRIBE(displayBrightness);
    DESCRIBE(displayColour);
    DESCRIBE(fadeHardness);
    DESCRIBE(textRemainTime);
    DESCRIBE(powerOffAfter);
    DESCRIBE(standbyAfter);
    DESCRIBE(encoderResolution);
    DESCRIBE(afterPowerOn);
    DESCRIBE(memoryCount);
    DESCRIBE(debugLevel);
    DESCRIBE(unlistedSetting);
    DESCRIBE(outlet1StandbyFlag);
    DESCRIBE(buttonLightOffFlag);
    DESCRIBE(fullOffFlag);
    DESCRIBE(showCountdownFlag);
    DESCRIBE(autoUploadFlag);
    DESCRIBE(fourOutletFlag);
    DESCRIBE(reservedFlag);
    DESCRIBE(outletCount);
    DESCRIBE(outletOffAtOff);
    DESCRIBE(outletOffAtStandby);
    DESCRIBE(outletPhase);
    DESCRIBE(outletName);
    DESCRIBE(sourceName);
    DESCRIBE(memoryName);
    DESCRIBE(inputLevel);
    DESCRIBE(outputLevel);
    DESCRIBE(zoneInput);
    DESCRIBE(exLoopBridged);
    DESCRIBE(outletAction);
    DESCRIBE(irRouteCommand);
    DESCRIBE(irRouteRc5System);
    DESCRIBE(irRouteRc5Command);
#undef DESCRIBE
    return out.str();
}

// ---------------------------------------------------------------------------

class RandomUser {
public:
    // A run on the start-up values, or on the configuration in `startFile`.
    RandomUser(quint64 seed, int actions, const QString& startFile = {})
        : box_(std::make_unique<TTravinBox>(startFile.isEmpty() ? std::nullopt : std::optional(startFile.toStdString())))
        , random_(seed)
        , seed_(seed)
        , actions_(actions)
    {
        // The prompts are replaced before the window is shown, so no message or file dialog waits
        // for a person. An error counts as a failure unless the running action has announced one
        // through expectingError_; then it is counted, and the action compares the count.
        box_->prompts().showError = [this](const QString& title, const QString& text) {
            if (expectingError_)
                ++errorsShown_;
            else
                fail(QStringLiteral("an error box appeared: %1: %2").arg(title, text));
        };
        // The paths and the answer are read from the members when the window asks, not when the
        // handler is installed. An action sets them first and presses its key afterwards.
        box_->prompts().askSavePath = [this](const QString&) { return savePathAnswer_; };
        box_->prompts().askOpenPath = [this] { return openPathAnswer_; };
        box_->prompts().askSaveChanges = [this](const QString&) {
            ++questionsAsked_;
            return saveChangesAnswer_;
        };
        box_->show();
        if (!QTest::qWaitForWindowExposed(box_.get()))
            fail(QStringLiteral("the window was not exposed"));
        activate();
        // A modal window that no action expects is recorded and closed, so the run never hangs.
        guard_.setInterval(100);
        // The timer fires whenever events are processed, which includes the event loop of a modal
        // dialog. That is what gets the run out of an unexpected dialog: it records the failure
        // and closes the window. Actions that open a dialog on purpose set expectingModal_ so
        // theirs is left alone.
        QObject::connect(&guard_, &QTimer::timeout, [this] {
            if (expectingModal_)
                return;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                fail(QStringLiteral("an unexpected modal window appeared: %1").arg(modal->objectName()));
                modal->close();
            }
        });
        guard_.start();
        // Comes after the window is shown, so that the first state of the expected history, and
        // the image the modified mark is measured against, are those of the finished start-up.
        startHistory();
    }

    // Files a run may load, written by the test.
    void setSeedFiles(const QStringList& files) { seedFiles_ = files; }

    // Runs every action; false after the first failure, which has been reported.
    bool run()
    {
        qInfo("random editing: seed 0x%llx, %d actions", static_cast<unsigned long long>(seed_), actions_);
        // The state after start-up is checked as action 0, so a window that starts out wrong is
        // not blamed on the first random action.
        if (!step(0, QStringLiteral("start"), [this] { checkAll(); }))
            return false;
        for (int n = 1; n <= actions_; ++n) {
            // At fixed action numbers, so a shorter run replays the same actions.
            if (n % roundTripEvery == 0) {
                if (!step(n, QStringLiteral("save, read back and load"), [this] { roundTrip(); }))
                    return false;
            }
            if (!step(n, QString(), [this] { randomAction(); }))
                return false;
        }
        if (!step(actions_, QStringLiteral("save, read back and load at the end"), [this] { roundTrip(); }))
            return false;
        QStringList done;
        for (const auto& [kind, count] : tally_)
            done << QStringLiteral("%1 %2").arg(kind).arg(count);
        qInfo("actions done: %s; slider moves %d, names entered %d", qPrintable(done.join(QStringLiteral(", "))), sliderMoves_,
              namesEntered_);
        return true;
    }

private:
    // ---- running and reporting

    bool step(int n, const QString& what, const std::function<void()>& act)
    {
        // Set before anything else, because log and report both print it.
        number_ = n;
        if (!what.isEmpty())
            log(what);
        act();
        // A QVERIFY or QCOMPARE that fails inside a helper just returns from that helper and marks
        // the test as failed. Asking the test framework here turns that into a failure of this
        // action, with the seed and log printed as usual.
        if (failure_.isEmpty() && QTest::currentTestFailed())
            failure_ = QStringLiteral("a check inside a helper failed (see above)");
        if (failure_.isEmpty())
            return true;
        report();
        return false;
    }

    void log(const QString& text)
    {
        log_.push_back(QStringLiteral("#%1 %2").arg(number_).arg(text));
        // The oldest lines go first, so what remains is what led up to the failure.
        while (log_.size() > logLength)
            log_.pop_front();
    }

    void report() const
    {
        QString text = QStringLiteral("random editing failed at action %1 of seed 0x%2:\n  %3\n")
                           .arg(number_)
                           .arg(seed_, 0, 16)
                           .arg(failure_);
        text += QStringLiteral("last actions:\n");
        for (const QString& line : log_)
            text += QStringLiteral("  ") + line + QLatin1Char('\n');
        text += QStringLiteral("replay: TRAVIN_RANDOM_SEED=0x%1 TRAVIN_RANDOM_ACTIONS=%2 QT_QPA_PLATFORM=offscreen tst_random_editing")
                    .arg(seed_, 0, 16)
                    .arg(number_);
        qWarning("%s", qPrintable(text));
    }

    // The first failure counts; later ones usually follow from it.
    void fail(const QString& text)
    {
        // fail does not stop the running action; it continues until it returns, and step then
        // reads failure_ and ends the run. Code that cannot go on after a failed check has to
        // return by itself.
        if (failure_.isEmpty())
            failure_ = text;
    }
    bool expect(bool condition, const QString& text)
    {
        if (!condition)
            fail(text);
        // The condition is handed back so that an action can check and leave in one statement, as
        // the clicks on buttons that must be usable do.
        return condition;
    }
    template <typename A, typename B>
    bool expectEqual(const A& actual, const B& expected, const QString& what)
    {
        if (actual == expected)
            return true;
        // Both values are written through QDebug, so one function serves numbers, flags and texts.
        // The two types may differ but must be comparable and known to QDebug, whose trailing
        // space is trimmed away.
        QString a, e;
        QDebug(&a) << actual;
        QDebug(&e) << expected;
        fail(QStringLiteral("%1: is %2, expected %3").arg(what, a.trimmed(), e.trimmed()));
        return false;
    }

    // Makes the main window the active window again, as the window manager
    // does when a dialog closes and as a user's click into the window does.
    // (The platform counts the window active while one of its dialogs is, so
    // this waits for the application's own idea of the active window.)
    void activate()
    {
        if (QApplication::activeWindow() == box_.get())
            return;
        box_->activateWindow();
        // Activation arrives as an event, so this processes events until it has happened or two
        // seconds have passed.
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == box_.get(); }, 2000))
            fail(QStringLiteral("the window could not be made active"));
    }

    // This is the window's live model, not a copy. An action that needs the state before itself
    // must copy it first, as perform does.
    core::ConfigModel& model() { return box_->document()->model(); }
    int source() { return model().currentSource; }

    // Qt reports a widget as visible and enabled just when its parents are too, so a control
    // inside a hidden panel is not usable either. A null pointer counts as not usable.
    bool usable(const QWidget* w) const { return w && w->isVisible() && w->isEnabled(); }

    // The model must now be `expected` in every saved variable, and the selected source too.
    void compareModel(const core::ConfigModel& expected)
    {
        const std::string diff = differences(model(), expected);
        // The saved variables are compared through differences; the selected source is not among
        // them and gets its own comparison below.
        expect(diff.empty(), QStringLiteral("the model is not what the action should give: %1").arg(utf8(diff)));
        expectEqual(model().currentSource, expected.currentSource, QStringLiteral("currentSource"));
        // The flag may be set while controls are being filled, but must be clear again once an
        // action is over.
        expect(!model().updatingControls, QStringLiteral("updatingControls is left set"));
    }

    void checkAll()
    {
        // Actions call this after comparing the model, so a wrong effect is reported as such
        // before its consequences in the rules, the window or the history are. The window is
        // checked before checkDocument processes pending events.
        checkRules();
        checkWindow();
        checkDocument();
    }

    // ---- the document: the mark, the steps to undo and redo

    // A fresh history: after start-up, a load or New.
    void startHistory()
    {
        // The history holds complete states, not changes: entry 0 is the starting state and
        // position_ points at the one shown now. One entry therefore means nothing to undo and
        // nothing to redo.
        history_.assign(1, model());
        debugShownAt_.assign(1, expectedDebugShown());
        position_ = 0;
        openField_ = nullptr;
        baseline_ = core::imageOf(model());
    }

    // What ComboBoxH1 is expected to show now.
    int expectedDebugShown() const { return debugKept_ >= 0 ? debugKept_ : int(box_->document()->model().debugLevel); }

    // After undo or redo the boxes show what they showed in the restored state.
    void showsAsRecorded()
    {
        const int shown = debugShownAt_[position_];
        // The box's index is not part of the model, so each state of the history has it recorded
        // next to it. If the recorded index equals that state's debugLevel, -1 says that the box
        // simply shows the model again; otherwise the index itself is kept.
        debugKept_ = shown != int(history_[position_].debugLevel) ? shown : -1;
    }

    // What the last action made of the history: a changed model is a new step
    // (dropping what could be redone), except that typing on in the same field
    // extends its step, and typing that brings the field's step back to the
    // state before it goes back one step.
    void noteStep()
    {
        const void* field = typingField_;
        typingField_ = nullptr;
        // An action that leaves the document as it was makes no step: selecting a source, for
        // instance, must not change the number of steps to undo, nor throw away what could be
        // redone.
        if (core::sameDocument(model(), history_[position_])) {
            if (!field)
                openField_ = nullptr;
            return;
        }
        if (field && field == openField_ && position_ > 0 && core::sameDocument(model(), history_[position_ - 1])) {
            --position_;
            openField_ = nullptr;
            return;
        }
        // A change after undoing cuts off the states that lay ahead. With five states and position
        // 2, three are kept and the new one is added as the fourth: position 3, nothing to redo.
        // Both lists are cut and extended together, because they share their index.
        history_.resize(position_ + 1);
        debugShownAt_.resize(position_ + 1);
        if (field && field == openField_ && position_ > 0) {
            history_[position_] = model();
            debugShownAt_[position_] = expectedDebugShown();
            return;
        }
        history_.push_back(model());
        debugShownAt_.push_back(expectedDebugShown());
        ++position_;
        openField_ = field;
    }

    void checkDocument()
    {
        // The step an event made is recorded once the event has been handled.
        QCoreApplication::processEvents();
        // The mark depends on the image, not on the number of steps. Undoing back to what was last
        // loaded or saved clears it, and undoing past a save sets it again if the image differs
        // there.
        const bool differs = core::imageOf(model()) != baseline_;
        expectEqual(box_->isWindowModified(), differs, QStringLiteral("the caption's * (the image differs from the last loaded or saved)"));
        const core::DocumentState& state = box_->document()->history();
        expectEqual(int(state.undoCount()), int(position_), QStringLiteral("steps to undo"));
        // The states after position_ are the ones that can be redone: with four states at position
        // 1 that is 4 - 1 - 1 = 2.
        expectEqual(int(state.redoCount()), int(history_.size() - 1 - position_), QStringLiteral("steps to redo"));
        expectEqual(formtest::action(*box_, "ActionUndo")->isEnabled(), position_ > 0, QStringLiteral("Undo enabled"));
        expectEqual(formtest::action(*box_, "ActionRedo")->isEnabled(), position_ + 1 < history_.size(), QStringLiteral("Redo enabled"));
    }

    // The model holds `expected`'s saved variables and names; the shown source is the window's choice.
    void compareRestored(const core::ConfigModel& expected)
    {
        // The source selected now is taken over into the expected state, because the one recorded
        // in the history is that of the moment of recording and undo does not bring it back.
        core::ConfigModel e = expected;
        e.currentSource = model().currentSource;
        compareModel(e);
        expect(core::sameDocument(model(), expected), QStringLiteral("the restored names differ"));
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // Shortcuts belong to the active window. After a dialog the main window may not be active,
        // and the key press would then do nothing.
        activate();
        QTest::keyClick(form_.ListBox1, Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }

    void undoSteps()
    {
        // In about a third of the cases this is one press more than there are steps, so the run
        // also covers going back to the very start and pressing Ctrl+Z there, which must change
        // nothing.
        const int count = random_.below(3) == 0 ? int(position_) + 1 : 1 + random_.below(3);
        log(QStringLiteral("Ctrl+Z %1 times").arg(count));
        for (int i = 0; i < count && failure_.isEmpty(); ++i) {
            key(Qt::Key_Z);
            if (position_ > 0) {
                --position_;
                showsAsRecorded(); // a restored state shows what it showed
            }
            openField_ = nullptr;
            // Checked after each press and not just after the last, so a wrong state in the middle
            // of a series is found where it arises. The position stays at 0 when there is nothing
            // left to undo.
            compareRestored(history_[position_]);
            checkAll();
        }
        if (position_ == 0)
            expect(core::imageOf(model()) == core::imageOf(history_[0]), QStringLiteral("undoing everything does not give the start's image"));
    }

    void redoSteps()
    {
        const int count = 1 + random_.below(3);
        log(QStringLiteral("Ctrl+Y %1 times").arg(count));
        for (int i = 0; i < count && failure_.isEmpty(); ++i) {
            // Redo has two shortcuts, and both have to behave alike. The choice is drawn for each
            // press, so they are mixed within a series.
            if (random_.below(2))
                key(Qt::Key_Y);
            else
                key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            // At the newest state the key must do nothing: the position stays, and the comparison
            // below expects the same state again.
            if (position_ + 1 < history_.size()) {
                ++position_;
                showsAsRecorded();
            }
            openField_ = nullptr;
            compareRestored(history_[position_]);
            checkAll();
        }
    }

    // After a save to `path`: the file holds the image, which is the unmodified state now.
    void checkSavedTo(const QString& path)
    {
        // The file is compared byte for byte with the image made from the live model. Callers have
        // checked the model first, so a difference points at the writing. The image then becomes
        // the state in which the window counts as unmodified.
        const core::ConfigImage image = core::imageOf(model());
        const std::vector<std::uint8_t> bytes = testsupport::readBytes(path.toStdString());
        expect(bytes == std::vector<std::uint8_t>(image.begin(), image.end()), QStringLiteral("%1 does not hold the model").arg(path));
        baseline_ = image;
    }

    // Just three file names, so saves often go over a file written earlier in the run, and a
    // shorter or older content left behind would show.
    QString savePlace() { return QString::fromStdString(dir_.file(QStringLiteral("saved%1.tvc").arg(random_.below(3)).toStdString())); }

    void saveByKey()
    {
        const bool hasFile = box_->document()->history().hasFile();
        // Without a file of its own the document has nowhere to go on a plain Ctrl+S, so the first
        // save is made with Save As. After that, about every third one is.
        const bool saveAs = !hasFile || random_.below(3) == 0;
        savePathAnswer_ = savePlace();
        log(saveAs ? QStringLiteral("Ctrl+Shift+S to %1").arg(savePathAnswer_) : QStringLiteral("Ctrl+S"));
        // The target is worked out before the key press: the new path for Save As, otherwise the
        // file the document has at this moment.
        const QString path = saveAs ? savePathAnswer_ : QString::fromStdString(box_->document()->history().file());
        const core::ConfigModel before = model();
        key(Qt::Key_S, saveAs ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        // Saving must not alter the model, not even the selected source.
        compareModel(before);
        checkSavedTo(path);
        checkAll();
    }

    // Save As into a folder that does not exist: an error, the mark stays,
    // the model and the document's file are unchanged; a later save works.
    void saveIntoAFailingPlace()
    {
        savePathAnswer_ = QString::fromStdString(dir_.file("missing")) + QStringLiteral("/x.tvc");
        log(QStringLiteral("Ctrl+Shift+S to %1, which fails").arg(savePathAnswer_));
        const core::ConfigModel before = model();
        const std::string file = box_->document()->history().file();
        const bool marked = box_->isWindowModified();
        // The permission to show an error covers just this key press. Left on longer, it would
        // swallow an error box that some later step shows without reason.
        expectingError_ = true;
        errorsShown_ = 0;
        key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        expectingError_ = false;
        // Exactly one box: none would hide the failure from the user, and two would tell it twice.
        expectEqual(errorsShown_, 1, QStringLiteral("error boxes for a failed save"));
        compareModel(before);
        expectEqual(box_->isWindowModified(), marked, QStringLiteral("the * after a failed save"));
        expectEqual(utf8(box_->document()->history().file()), utf8(file), QStringLiteral("the document's file after a failed save"));
        expect(!QFileInfo::exists(savePathAnswer_), QStringLiteral("a failed save left a file"));
        checkAll();
    }

    // New or Load while the window may hold changes: Save, Discard or Cancel.
    void replaceDocument()
    {
        const bool load = random_.below(2) == 0 && !seedFiles_.isEmpty();
        static const TTravinPrompts::Answer answers[] = {TTravinPrompts::Answer::Save, TTravinPrompts::Answer::Discard,
                                                         TTravinPrompts::Answer::Cancel};
        // All answers are prepared whether or not the window will ask. The same numbers are drawn
        // either way, so what follows in the sequence does not hang on the question.
        saveChangesAnswer_ = answers[random_.below(3)];
        savePathAnswer_ = savePlace();
        openPathAnswer_ = load ? seedFiles_.at(random_.below(int(seedFiles_.size()))) : QString();
        // Looked up by the enumeration's value, so the order has to be that of
        // TTravinPrompts::Answer.
        static const char* answerNames[] = {"Save", "Discard", "Cancel"};
        log(QStringLiteral("%1, answering %2").arg(load ? QStringLiteral("Ctrl+O ") + openPathAnswer_ : QStringLiteral("Ctrl+N"),
                                                   QLatin1String(answerNames[int(saveChangesAnswer_)])));
        const core::ConfigModel before = model();
        const bool modified = box_->isWindowModified();
        // Noted before the key press, together with the hidden box's index further down: what the
        // controls showed before decides part of what the model holds after a load or New.
        const bool routingTicked = form_.CheckBox[1]->isChecked();
        // Where answering Save writes to: the document's own file if it has one, otherwise the
        // path given through the prompt. It must be read now, because the replacing changes the
        // document's file.
        const QString savedTo = box_->document()->history().hasFile() ? QString::fromStdString(box_->document()->history().file())
                                                                 : savePathAnswer_;
        questionsAsked_ = 0;
        const int debugShown = form_.ComboBoxH1->currentIndex();
        key(load ? Qt::Key_O : Qt::Key_N);
        // The question is asked once if there are changes to lose and not at all otherwise. The
        // prepared answer has no effect in the second case.
        expectEqual(questionsAsked_, modified ? 1 : 0, QStringLiteral("questions before the changes are lost"));
        // Cancel keeps everything: the model, the history and the mark. The expected history is
        // therefore left alone, and checkAll compares the window with it as it stands.
        if (modified && saveChangesAnswer_ == TTravinPrompts::Answer::Cancel) {
            compareModel(before);
            checkAll();
            return;
        }
        if (modified && saveChangesAnswer_ == TTravinPrompts::Answer::Save) {
            // Built from the copy made before the key press, since the live model holds the new
            // configuration by now.
            const core::ConfigImage image = core::imageOf(before);
            expect(testsupport::readBytes(savedTo.toStdString()) == std::vector<std::uint8_t>(image.begin(), image.end()),
                   QStringLiteral("the changes were not saved to %1").arg(savedTo));
        }
        // The expected result is built without the window: from the file itself for a load, or
        // from the defaults with their memory names in the default language for New.
        core::ConfigModel expected;
        if (load) {
            const core::LoadResult result = core::openConfigFile(openPathAnswer_.toStdString(), expected);
            expect(result.status == core::LoadStatus::Loaded, QStringLiteral("the seed file does not load"));
        } else {
            core::SetDefaults(expected);
            core::renameDefaultMemories(expected, expected.languageIndex);
        }
        expected.currentSource = 0;
        // Routing is shown ticked for any value but 0; only a box that changes writes its 0 or 1.
        if (routingTicked != (expected.irRoutingEnabled != 0))
            expected.irRoutingEnabled = expected.irRoutingEnabled != 0 ? 1 : 0;
        // The box is expected to keep its index while the model takes a new debugLevel. Set before
        // startHistory, which records what the box shows along with the first state.
        if (debugShown != int(expected.debugLevel))
            debugKept_ = debugShown;
        compareModel(expected);
        expect(!box_->isWindowModified(), QStringLiteral("a loaded or new configuration is marked as changed"));
        // Steps of the old document cannot be undone in the new one, so the history begins again
        // here.
        startHistory();
        checkAll();
    }

    // ---- the rules the editing keeps

    void checkRules()
    {
        const core::ConfigModel& m = model();
        // The flag and the count state the same fact twice and must change together: true with 4,
        // false with 1.
        expect(m.fourOutletFlag == (m.outletCount == 4),
               QStringLiteral("fourOutletFlag %1 with outletCount %2").arg(m.fourOutletFlag).arg(m.outletCount));
        expect(m.outletCount == 1 || m.outletCount == 4, QStringLiteral("outletCount %1").arg(m.outletCount));
        // Bit 0 of each outlet mask is outlet 1, so this flag repeats the lowest bit of
        // outletOffAtStandby.
        expect(m.outlet1StandbyFlag == bool(m.outletOffAtStandby & 1),
               QStringLiteral("outlet1StandbyFlag %1, outletOffAtStandby 0x%2")
                   .arg(m.outlet1StandbyFlag)
                   .arg(m.outletOffAtStandby, 0, 16));
        // Each outlet that is off at standby must be off at off too. With standby 0x2 and off 0x1
        // the expression gives 0x2, so outlet 2 breaks the rule; with off 0x3 it gives 0.
        expect((m.outletOffAtStandby & ~m.outletOffAtOff) == 0,
               QStringLiteral("an outlet off at standby is not off at off: standby 0x%1, off 0x%2")
                   .arg(m.outletOffAtStandby, 0, 16)
                   .arg(m.outletOffAtOff, 0, 16));
        expect(((m.outletOffAtStandby | m.outletOffAtOff | m.outletPhase) & 0xF0) == 0,
               QStringLiteral("an outlet mask has a bit above outlet 4"));
        for (int s = 0; s < core::sourceSlots; ++s) {
            for (int g = 0; g < core::zoneCount; ++g) {
                // A zone takes one input of a source or none at all, so a sum of 0 is allowed.
                int inputs = 0;
                for (int k = 0; k < core::inputCount; ++k)
                    inputs += m.zoneInput[g][s][k];
                expect(inputs <= 1, QStringLiteral("source %1 zone %2 has %3 inputs").arg(s).arg(g).arg(inputs));
            }
            for (int g = 0; g < core::zoneCount; ++g)
                expect(m.exLoopBridged[s][2 * g] == m.exLoopBridged[s][2 * g + 1],
                       QStringLiteral("source %1 zone %2: the bridge differs between left and right").arg(s).arg(g));
            for (int o = 0; o < core::outletSlots; ++o) {
                // The sign is on or off and the size is the delay in seconds plus one, so delays
                // of 0 to 5 give 1 to 6 on either side, and 0 is an outlet that is not activated.
                const int v = m.outletAction[o][s];
                expect(v >= -6 && v <= 6, QStringLiteral("outletAction[%1][%2] is %3").arg(o).arg(s).arg(v));
            }
            for (int k = 0; k < core::inputCount; ++k)
                expect(m.inputLevel[s][k] >= 0 && m.inputLevel[s][k] <= 20,
                       QStringLiteral("inputLevel[%1][%2] is %3").arg(s).arg(k).arg(m.inputLevel[s][k]));
            for (int c = 0; c < core::outputChannelCount; ++c)
                expect(m.outputLevel[c][s] >= 0 && m.outputLevel[c][s] <= 20,
                       QStringLiteral("outputLevel[%1][%2] is %3").arg(c).arg(s).arg(m.outputLevel[c][s]));
        }
        auto range = [&](const char* name, int value, int low, int high) {
            expect(value >= low && value <= high, QStringLiteral("%1 is %2").arg(QLatin1String(name)).arg(value));
        };
        // For settings that are stored as the value itself and not as a position: anything outside
        // the table would leave their box without a matching item.
        auto oneOf = [&](const char* name, int value, const std::vector<int>& values) {
            expect(listed(values, value), QStringLiteral("%1 is %2, not a listed value").arg(QLatin1String(name)).arg(value));
        };
        range("languageIndex", m.languageIndex, 0, 3);
        range("rc5SystemAddress", m.rc5SystemAddress, 0, 31);
        range("irRoutingEnabled", m.irRoutingEnabled, 0, 1);
        range("sourceCount", m.sourceCount, 2, 10);
        range("volumeUnit", m.volumeUnit, 0, 5);
        oneOf("mutingDifference", m.mutingDifference, mutingValues);
        oneOf("volumeStep", m.volumeStep, stepValues);
        oneOf("displayBrightness", m.displayBrightness, brightnessValues);
        range("displayColour", m.displayColour, 0, 13);
        range("fadeHardness", m.fadeHardness, 0, 2);
        oneOf("textRemainTime", m.textRemainTime, remainValues);
        oneOf("powerOffAfter", m.powerOffAfter, delayValues);
        oneOf("standbyAfter", m.standbyAfter, delayValues);
        oneOf("encoderResolution", m.encoderResolution, encoderValues);
        range("afterPowerOn", m.afterPowerOn, 0, 2);
        range("memoryCount", m.memoryCount, 1, 5);
        range("debugLevel", m.debugLevel, 0, 2);
        // The upper limit moves with the number of sources. A selection past the end cannot come
        // from shortening the list, because choosing another count selects the first source.
        range("currentSource", m.currentSource, 0, m.sourceCount - 1);

        // Takes any list of names, since the number of sources, memories and outlets need not be
        // the same. The length is measured in bytes, and the UTF-8 check finds a name that was cut
        // in the middle of a character.
        auto names = [&](const char* kind, const auto& list) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                expect(list[i].size() <= core::nameBytes,
                       QStringLiteral("%1 %2 has %3 bytes").arg(QLatin1String(kind)).arg(i).arg(list[i].size()));
                expect(validUtf8(list[i]), QStringLiteral("%1 %2 is not valid UTF-8").arg(QLatin1String(kind)).arg(i));
            }
        };
        names("source name", m.sourceName);
        names("memory name", m.memoryName);
        names("outlet name", m.outletName);
    }

    // ---- the window shows the model

    void checkWindow()
    {
        const core::ConfigModel& m = model();
        TTravinBox& w = *box_;
        const TTravinForm& f = form_;
        const int s = m.currentSource;
        // The value is used as an index many times below, so the check ends here when it is out of
        // range, before any array is read.
        if (s < 0 || s >= core::sourceSlots) {
            fail(QStringLiteral("currentSource %1 is no source").arg(s));
            return;
        }

        // Source and memory lists.
        expectEqual(f.ListBox1->count(), int(m.sourceCount), QStringLiteral("ListBox1's number of names"));
        for (int i = 0; i < f.ListBox1->count() && i < core::sourceSlots; ++i)
            expectEqual(f.ListBox1->item(i)->text(), utf8(m.sourceName[i]), QStringLiteral("ListBox1 row %1").arg(i));
        expectEqual(f.ListBox1->currentRow(), s, QStringLiteral("ListBox1's selection against currentSource"));
        // In Qt the current row and the selected rows are separate things: Ctrl+click can take the
        // selection away and leave the row current. Both are checked, so a source that is current
        // but not highlighted is found.
        const QList<QListWidgetItem*> selected = f.ListBox1->selectedItems();
        expect(selected.size() == 1 && selected.first() == f.ListBox1->currentItem(),
               QStringLiteral("ListBox1 shows %1 selected rows, not the selected source %2").arg(selected.size()).arg(s));
        expectEqual(f.ListBox2->count(), int(m.memoryCount), QStringLiteral("ListBox2's number of names"));
        for (int i = 0; i < f.ListBox2->count() && i < core::nameSlots; ++i)
            expectEqual(f.ListBox2->item(i)->text(), utf8(m.memoryName[i]), QStringLiteral("ListBox2 row %1").arg(i));

        // Levels, routing and zone displays of the selected source.
        for (int k = 0; k < core::inputCount; ++k)
            expectEqual(f.inputFields[k]->text(), makeDB(m.inputLevel[s][k]),
                        QStringLiteral("EditE%1 of source %2").arg(k + 1).arg(s));
        static const char* channels[] = {"AL", "AR", "BL", "BR", "CL", "CR"};
        for (int c = 0; c < core::outputChannelCount; ++c)
            expectEqual(f.outputFields[c]->text(), makeDB(m.outputLevel[c][s]),
                        QStringLiteral("Edit%1 of source %2").arg(QLatin1String(channels[c])).arg(s));
        static const char zones[] = {'A', 'B', 'C'};
        for (int g = 0; g < core::zoneCount; ++g) {
            // What a zone shows when no input is routed to it. Otherwise it shows the level of its
            // input, so moving an input's slider must also change the display of each zone that
            // takes it.
            QString display = QStringLiteral("0dB");
            for (int k = 0; k < core::inputCount; ++k) {
                expectEqual(f.routingButtons[k][g]->isChecked(), bool(m.zoneInput[g][s][k]),
                            QStringLiteral("SpeedButton%1%2 pressed, source %3").arg(k + 1).arg(QLatin1Char(zones[g])).arg(s));
                if (m.zoneInput[g][s][k])
                    display = makeDB(m.inputLevel[s][k]);
            }
            expectEqual(f.exinFields[g]->text(), display, QStringLiteral("zone %1 display").arg(QLatin1Char(zones[g])));
            // The right channel stands for both, since checkRules has made sure that left and
            // right agree.
            expectEqual(f.bridgeButtons[g]->isChecked(), bool(m.exLoopBridged[s][2 * g + 1]),
                        QStringLiteral("SpeedButton%1%1 pressed, source %2").arg(QLatin1Char(zones[g])).arg(s));
        }

        // Outlets.
        const bool four = m.fourOutletFlag;
        for (int o = 1; o <= core::outletSlots; ++o) {
            // An action of -4, for example, means: box ticked, On/Off usable but not pressed,
            // delay field usable and showing "3s". With 0 the box is clear, the other two are
            // disabled and the delay reads "0s".
            const int v = m.outletAction[o - 1][s];
            const QString at = QStringLiteral(" of outlet %1, source %2, action %3").arg(o).arg(s).arg(v);
            expectEqual(f.activateBoxes[o - 1]->isChecked(), v != 0, QStringLiteral("activate box") + at);
            expectEqual(f.onOffButtons[o - 1]->isEnabled(), v != 0, QStringLiteral("On/Off enabled") + at);
            expectEqual(f.onOffButtons[o - 1]->isChecked(), v > 0, QStringLiteral("On/Off pressed") + at);
            expectEqual(f.delayFields[o - 1]->isEnabled(), v != 0, QStringLiteral("delay field enabled") + at);
            expectEqual(f.delayFields[o - 1]->text(), delayText(v), QStringLiteral("delay text") + at);
            const unsigned bit = 1u << (o - 1);
            expectEqual(f.standbyBoxes[o - 1]->isChecked(), bool(m.outletOffAtStandby & bit),
                        QStringLiteral("CheckBoxAusStb%1").arg(o));
            expectEqual(f.offBoxes[o - 1]->isChecked(), bool(m.outletOffAtOff & bit), QStringLiteral("CheckBoxAusAus%1").arg(o));
            expectEqual(f.offBoxes[o - 1]->isEnabled(), !(m.outletOffAtStandby & bit),
                        QStringLiteral("CheckBoxAusAus%1 enabled exactly when off at standby is clear").arg(o));
            expectEqual(f.phaseBoxes[o - 1]->isChecked(), bool(m.outletPhase & bit), QStringLiteral("CheckBoxPhase%1").arg(o));
            // The field may hold more than the model stores, so its text is cut to core::nameBytes
            // in whole characters before the comparison.
            expectEqual(utf8(m.outletName[o - 1]), utf8(fitBytes(f.nameFields[o - 1]->text(), core::nameBytes)),
                        QStringLiteral("outlet name %1 against Edit%1").arg(o));
            // The form with one outlet keeps four controls of outlet 1: activate, On/Off, off at
            // standby and the name. Delay, off at off and the switching point belong to the
            // four-outlet form and are hidden for outlet 1 too.
            const bool shown = four || o == 1;
            expectEqual(f.activateBoxes[o - 1]->isVisible(), shown, QStringLiteral("CheckBoxAkt%1 visible").arg(o));
            expectEqual(f.onOffButtons[o - 1]->isVisible(), shown, QStringLiteral("SpeedButton%1 visible").arg(o));
            expectEqual(f.standbyBoxes[o - 1]->isVisible(), shown, QStringLiteral("CheckBoxAusStb%1 visible").arg(o));
            expectEqual(f.nameFields[o - 1]->isVisible(), shown, QStringLiteral("Edit%1 visible").arg(o));
            expectEqual(f.delayFields[o - 1]->isVisible(), four, QStringLiteral("Edit%1 visible").arg(9 + o));
            expectEqual(f.offBoxes[o - 1]->isVisible(), four, QStringLiteral("CheckBoxAusAus%1 visible").arg(o));
            expectEqual(f.phaseBoxes[o - 1]->isVisible(), four, QStringLiteral("CheckBoxPhase%1 visible").arg(o));
        }
        expectEqual(f.Image[14]->isVisible(), four, QStringLiteral("Image14 visible"));
        expectEqual(f.Image[15]->isVisible(), !four, QStringLiteral("Image15 visible"));

        // Settings.
        const int L = m.languageIndex;
        expectEqual(w.shownLanguage(), L, QStringLiteral("the language shown"));
        // One label stands for the panel's translated texts: if it follows the language, the texts
        // were set again after the switch.
        expectEqual(f.Panel1->findChild<QLabel*>(QStringLiteral("Label4"))->text(), utf8(std::string(text::tr(text::txtQuantity, L))),
                    QStringLiteral("Label4 in the language shown"));
        expectEqual(f.ComboBox[2]->currentIndex(), positionIn(stepValues, m.volumeStep), QStringLiteral("ComboBox2"));
        expectEqual(f.ComboBox[1]->currentIndex(), int(m.volumeUnit), QStringLiteral("ComboBox1"));
        // 20 is item 0 and 120 is item 5.
        expectEqual(f.ComboBox[5]->currentIndex(), m.mutingDifference / 20 - 1, QStringLiteral("ComboBox5"));
        // The same positions are labelled from one of two lists: units 0 to 2 use the first, units
        // 3 to 5 percent. The first item's text tells which list the box holds, so a unit change
        // that forgets to refill it is noticed.
        const text::ListId muting = m.volumeUnit < 3 ? text::lstMutingDiff : text::lstPercent;
        expectEqual(f.ComboBox[5]->itemText(0), utf8(std::string(text::listItem(muting, L, 0))),
                    QStringLiteral("ComboBox5's list for unit %1").arg(m.volumeUnit));
        expectEqual(f.ComboBox[3]->currentIndex(), int(m.rc5SystemAddress), QStringLiteral("ComboBox3"));
        // The list begins at 2 sources, so 2 is item 0 and 10 is item 8. The text is compared as
        // well because this box can be typed into and could show something other than its current
        // item.
        expectEqual(f.ComboBox4->currentIndex(), m.sourceCount - 2, QStringLiteral("ComboBox4"));
        expectEqual(f.ComboBox4->currentText(), QString::number(m.sourceCount), QStringLiteral("ComboBox4's text"));
        expectEqual(f.ComboBox[7]->currentIndex(), int(m.fadeHardness), QStringLiteral("ComboBox7"));
        expectEqual(f.ComboBox[8]->currentIndex(), positionIn(remainValues, m.textRemainTime), QStringLiteral("ComboBox8"));
        expectEqual(f.ComboBox[6]->currentIndex(), positionIn(brightnessValues, m.displayBrightness), QStringLiteral("ComboBox6"));
        expectEqual(f.ComboBox[9]->currentIndex(), positionIn(delayValues, m.powerOffAfter), QStringLiteral("ComboBox9"));
        expectEqual(f.ComboBox[12]->currentIndex(), positionIn(delayValues, m.standbyAfter), QStringLiteral("ComboBox12"));
        // The encoder box offers 85 and 128 only from a language switch made while
        // debugging; otherwise those values leave it without a selection.
        const int encoderCount = f.ComboBox[10]->count();
        expect(encoderCount == 6 || encoderCount == 8, QStringLiteral("ComboBox10 has %1 items").arg(encoderCount));
        if (f.ComboBox[10]->currentIndex() < 0)
            expect(m.encoderResolution == 85 || m.encoderResolution == 128,
                   QStringLiteral("ComboBox10 shows nothing for %1").arg(m.encoderResolution));
        else
            expectEqual(f.ComboBox[10]->currentText(), QString::number(m.encoderResolution), QStringLiteral("ComboBox10"));
        expectEqual(f.ColorBox1->isEnabled(), m.displayBrightness != 0, QStringLiteral("ColorBox1 enabled"));
        // With a brightness of 0 the box is disabled and shows its first item, while displayColour
        // keeps its value in the model. Raising the brightness must bring that colour back.
        expectEqual(f.ColorBox1->currentIndex(), m.displayBrightness != 0 ? int(m.displayColour) : 0, QStringLiteral("ColorBox1"));
        expectEqual(f.ComboBox[13]->currentIndex(), int(m.afterPowerOn), QStringLiteral("ComboBox13"));
        expectEqual(f.ComboBox14->currentIndex(), m.memoryCount - 1, QStringLiteral("ComboBox14"));
        expectEqual(f.ComboBox14->currentText(), QString::number(m.memoryCount), QStringLiteral("ComboBox14's text"));
        // New and Load leave the hidden box as it was; a choice there, undo and redo show the model's value.
        expectEqual(f.ComboBoxH1->currentIndex(), debugKept_ >= 0 ? debugKept_ : int(m.debugLevel), QStringLiteral("ComboBoxH1"));
        expectEqual(f.CheckBox[1]->isChecked(), m.irRoutingEnabled != 0, QStringLiteral("CheckBox1"));
        expectEqual(w.parts().irouteBox->isVisible(), m.irRoutingEnabled != 0, QStringLiteral("the IR routing table shown"));
        expectEqual(f.CheckBox[2]->isChecked(), m.buttonLightOffFlag, QStringLiteral("CheckBox2"));
        expectEqual(f.CheckBox[3]->isChecked(), m.fullOffFlag, QStringLiteral("CheckBox3"));
        expectEqual(f.CheckBox[4]->isChecked(), m.showCountdownFlag, QStringLiteral("CheckBox4"));
        expectEqual(f.CheckBox[5]->isChecked(), m.autoUploadFlag, QStringLiteral("CheckBox5"));
        expectEqual(f.Image[11]->isVisible(), m.buttonLightOffFlag, QStringLiteral("Image11 visible"));
        expectEqual(f.Image[10]->isVisible(), !m.buttonLightOffFlag, QStringLiteral("Image10 visible"));
        expectEqual(f.Image[12]->isVisible(), m.fullOffFlag, QStringLiteral("Image12 visible"));
        expectEqual(f.Image[13]->isVisible(), !m.fullOffFlag, QStringLiteral("Image13 visible"));
        expectEqual(f.ComboBoxH1->isVisible(), serviceShown_, QStringLiteral("ComboBoxH1 visible"));
        expectEqual(f.CheckBox[1]->isVisible(), serviceShown_, QStringLiteral("CheckBox1 visible"));
        expectEqual(scheme::isDark(f.Panel1), dark_, QStringLiteral("the colour scheme"));
        // During a slider or name entry action this check runs while the dialog is open, hence the
        // exception.
        expect(!QApplication::activeModalWidget() || expectingModal_, QStringLiteral("a modal window is left open"));
    }

    // ---- actions

    void randomAction()
    {
        // A kind with weight 2 comes up twice as often as one with weight 1. The sum is taken from
        // the table, so a line can be added without touching anything else, but adding or moving
        // lines changes which actions a given seed produces.
        struct Kind {
            int weight;
            const char* name;
            void (RandomUser::*act)();
        };
        static const Kind kinds[] = {
            {10, "source click", &RandomUser::clickSource},
            {6, "source key", &RandomUser::keySource},
            {2, "source ctrl+click", &RandomUser::ctrlClickSource},
            {14, "routing", &RandomUser::clickRouting},
            {4, "bridge", &RandomUser::clickBridge},
            {8, "level slider", &RandomUser::slideLevel},
            {5, "delay slider", &RandomUser::slideDelay},
            {6, "activate", &RandomUser::clickActivate},
            {5, "on/off", &RandomUser::clickOnOff},
            {3, "off at standby", &RandomUser::clickStandby},
            {3, "off at off", &RandomUser::clickOffAtOff},
            {2, "switching point", &RandomUser::clickPhase},
            {1, "unit form", &RandomUser::switchUnitForm},
            {4, "outlet name", &RandomUser::typeOutletName},
            {8, "setting", &RandomUser::chooseSetting},
            {2, "setting check box", &RandomUser::clickSettingBox},
            {2, "count chosen", &RandomUser::chooseCount},
            {2, "count typed", &RandomUser::typeCount},
            {2, "source name", &RandomUser::renameSource},
            {2, "memory name", &RandomUser::renameMemory},
            {2, "language", &RandomUser::clickFlag},
            {1, "service controls", &RandomUser::toggleService},
            {1, "colour scheme", &RandomUser::switchScheme},
            {6, "undo", &RandomUser::undoSteps},
            {4, "redo", &RandomUser::redoSteps},
            {1, "save", &RandomUser::saveByKey},
            {1, "save fails", &RandomUser::saveIntoAFailingPlace},
            {1, "new or load", &RandomUser::replaceDocument},
        };
        int total = 0;
        for (const Kind& k : kinds)
            total += k.weight;
        int r = random_.below(total);
        // Walks down the table and subtracts each weight that r passes. With r = 17: 17 - 10 = 7,
        // 7 - 6 = 1, and 1 is below 2, so the third kind, the Ctrl+click, is chosen.
        for (const Kind& k : kinds) {
            if (r < k.weight) {
                // Counts the kind that was drawn. Some kinds turn to another action when their
                // control cannot be reached, and that is still counted here under the first name.
                ++tally_[QLatin1String(k.name)];
                (this->*k.act)();
                return;
            }
            r -= k.weight;
        }
    }

    // Runs one action: `expected` starts as the model before it, `act` performs
    // it and states its effect there; then everything is checked.
    void perform(const QString& what, const std::function<void(core::ConfigModel&)>& act)
    {
        log(what);
        // A real copy. `act` changes the copy by the rules of the program and the window by user
        // input; the two must agree afterwards.
        core::ConfigModel expected = model();
        act(expected);
        // After a failure the comparisons would just report its consequences.
        if (!failure_.isEmpty())
            return;
        compareModel(expected);
        // Before checkAll, which compares the window's undo and redo counts with the history that
        // is brought up to date here. An action counts as one step at most, however many keys or
        // clicks it is made of.
        noteStep();
        checkAll();
    }

    QRect rowRect(QListWidget* list, int row)
    {
        // The rectangle is relative to the visible part of the list, so it has to be asked for
        // after scrolling. For a row out of view it would lie outside and the click would miss.
        list->scrollToItem(list->item(row)); // as a user scrolls to it
        return list->visualItemRect(list->item(row));
    }

    void clickSource()
    {
        const int row = random_.below(form_.ListBox1->count());
        perform(QStringLiteral("click source row %1").arg(row), [&](core::ConfigModel& e) {
            // An item view receives its mouse events on the viewport, and that is also what the
            // row's rectangle is measured in.
            QTest::mouseClick(form_.ListBox1->viewport(), Qt::LeftButton, {}, rowRect(form_.ListBox1, row).center());
            e.currentSource = row;
        });
    }

    void keySource()
    {
        struct Key {
            Qt::Key key;
            const char* name;
        };
        static const std::vector<Key> keys = {
            {Qt::Key_Down, "Down"}, {Qt::Key_Up, "Up"},             {Qt::Key_Home, "Home"},
            {Qt::Key_End, "End"},   {Qt::Key_PageDown, "PageDown"}, {Qt::Key_PageUp, "PageUp"},
        };
        // (No printable keys, Space included: they search the names, and what
        // they find depends on the time since the last key press.)
        const Key key = random_.pick(keys);
        perform(QStringLiteral("key %1 in the source list").arg(QLatin1String(key.name)), [&](core::ConfigModel& e) {
            QListWidget* list = form_.ListBox1;
            const int last = list->count() - 1;
            // Read before the key press, because the expected row follows from it. Down at the
            // last row and Up at the first must stay where they are.
            const int row = list->currentRow();
            QTest::keyClick(list, key.key);
            const int now = list->currentRow();
            switch (key.key) {
            case Qt::Key_Down: e.currentSource = std::min(row + 1, last); break;
            case Qt::Key_Up: e.currentSource = std::max(row - 1, 0); break;
            case Qt::Key_Home: e.currentSource = 0; break;
            case Qt::Key_End: e.currentSource = last; break;
            case Qt::Key_PageDown: // a page further down, as far as the list shows at once
                // How far a page goes depends on the height of the list, so the row reached is
                // accepted as it is. What is required is the direction, and that the key does move
                // unless the last row was current already.
                expect(now >= row && (now > row || row == last), QStringLiteral("PageDown went from row %1 to %2").arg(row).arg(now));
                e.currentSource = now;
                break;
            case Qt::Key_PageUp:
                expect(now <= row && (now < row || row == 0), QStringLiteral("PageUp went from row %1 to %2").arg(row).arg(now));
                e.currentSource = now;
                break;
            default: break;
            }
        });
    }

    void ctrlClickSource()
    {
        const int row = random_.below(form_.ListBox1->count());
        perform(QStringLiteral("ctrl+click source row %1").arg(row), [&](core::ConfigModel& e) {
            // With Ctrl held the row must be selected just as by a plain click. If the drawn row
            // is already the selected one, it has to stay selected; checkWindow looks at that.
            QTest::mouseClick(form_.ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              rowRect(form_.ListBox1, row).center());
            e.currentSource = row;
        });
    }

    void clickRouting()
    {
        const int k = random_.below(core::inputCount);
        const int g = random_.below(core::zoneCount);
        QToolButton* button = form_.routingButtons[k][g];
        perform(QStringLiteral("click %1 (source %2)").arg(button->objectName()).arg(source()), [&](core::ConfigModel& e) {
            if (!expect(usable(button), button->objectName() + QStringLiteral(" cannot be used")))
                return;
            // The inputs of a zone exclude each other, but the pressed one can be released. With
            // input 1 routed, clicking input 3 leaves just input 3; clicking input 3 again leaves
            // the zone without an input.
            auto& zone = e.zoneInput[g][e.currentSource];
            const bool wasPressed = zone[k];
            zone.fill(false);
            zone[k] = !wasPressed;
            uitest::click(button);
        });
    }

    void clickBridge()
    {
        const int g = random_.below(core::zoneCount);
        QToolButton* button = form_.bridgeButtons[g];
        perform(QStringLiteral("click %1 (source %2)").arg(button->objectName()).arg(source()), [&](core::ConfigModel& e) {
            if (!expect(usable(button), button->objectName() + QStringLiteral(" cannot be used")))
                return;
            // One button stands for two stored values, so the new state is taken from the right
            // channel and written to both.
            const bool bridged = !e.exLoopBridged[e.currentSource][2 * g + 1];
            e.exLoopBridged[e.currentSource][2 * g] = bridged;
            e.exLoopBridged[e.currentSource][2 * g + 1] = bridged;
            uitest::click(button);
        });
    }

    // Clicks `field`, which must open the value slider; moves it with the keys
    // and closes it. `store` states what a position means in the model.
    struct SliderUse {
        QLineEdit* field;
        int tag, minimum, maximum, opening;
        QString unit;
        // Given the expected model and a position of the bar, writes what that position means.
        // This is how one function can serve input levels, output levels and delays.
        std::function<void(core::ConfigModel&, int position)> store;
    };

    void useSlider(const SliderUse& use, core::ConfigModel& expected)
    {
        static const std::vector<std::pair<Qt::Key, const char*>> keys = {
            {Qt::Key_Right, "Right"}, {Qt::Key_Left, "Left"},   {Qt::Key_PageUp, "PageUp"},
            {Qt::Key_PageDown, "PageDown"}, {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"}};
        // Decided before the dialog opens, so the log shows them.
        std::vector<std::pair<Qt::Key, const char*>> presses;
        for (int i = random_.below(6); i > 0; --i)
            presses.push_back(random_.pick(keys));
        // OK has two of the four numbers and so closes the slider in half of the cases.
        const int closing = random_.below(4); // 0, 1 OK, 2 Escape, 3 close box
        QStringList plan;
        for (const auto& p : presses)
            plan << QLatin1String(p.second);
        plan << (closing < 2 ? QStringLiteral("OK") : closing == 2 ? QStringLiteral("Escape") : QStringLiteral("close"));
        log(QStringLiteral("  slider: %1").arg(plan.join(QLatin1Char(' '))));

        bool answered = false;
        // Tells the guard timer and checkWindow that an open dialog is intended from here until it
        // is closed.
        expectingModal_ = true;
        // Arranged before the click, because the click does not come back until the dialog is
        // closed: the function given here has to do its work while the click is still being
        // handled.
        QPointer<QTimer> pending = uitest::whenModal(
            [&](QWidget* modal) {
                answered = true;
                auto* slider = qobject_cast<TSliderBox*>(modal);
                if (!slider) {
                    fail(QStringLiteral("clicking %1 opened %2, not the value slider").arg(use.field->objectName(), modal->objectName()));
                    modal->close();
                    return;
                }
                QSlider* bar = slider->TrackBar1;
                expectEqual(slider->tag(), use.tag, QStringLiteral("slider tag"));
                expectEqual(bar->minimum(), use.minimum, QStringLiteral("slider minimum"));
                expectEqual(bar->maximum(), use.maximum, QStringLiteral("slider maximum"));
                // A quarter of the range in whole numbers: 5 for levels up to 20, and 1 for delays
                // up to 5.
                expectEqual(bar->pageStep(), use.maximum / 4, QStringLiteral("slider page step"));
                expectEqual(bar->value(), use.opening, QStringLiteral("slider opening position"));
                expectEqual(slider->Label1->text(), QString::number(use.minimum), QStringLiteral("slider Label1"));
                expectEqual(slider->Label3->text(), QString::number(use.maximum), QStringLiteral("slider Label3"));
                expectEqual(slider->Label2->text(), use.unit, QStringLiteral("slider unit"));
                for (const auto& press : presses) {
                    QTest::keyClick(bar, press.first);
                    ++sliderMoves_;
                    // Every move is in the model and in the window at once.
                    use.store(expected, bar->value());
                    compareModel(expected);
                    // noteStep has not run yet, so this expects the undo count to stand where it
                    // was when the slider opened. The whole use of the slider becomes a single
                    // step, while the modified mark follows each move.
                    checkAll();
                }
                // The ways of closing differ, but the expected model does not: a value that was
                // set stays set after Escape and after the close box too.
                if (closing < 2)
                    uitest::click(slider->BitBtn1);
                else if (closing == 2)
                    QTest::keyClick(slider, Qt::Key_Escape);
                else
                    slider->close();
            },
            1);
        QTest::mouseClick(use.field, Qt::LeftButton, {}, use.field->rect().center());
        if (!answered) {
            // The function refers to variables of this call and must not run after it has
            // returned. If the timer is gone already, the QPointer is null and deleting it does
            // nothing.
            delete pending;
            fail(QStringLiteral("clicking %1 opened no value slider").arg(use.field->objectName()));
        }
        expectingModal_ = false;
        expect(!QApplication::activeModalWidget(), QStringLiteral("the value slider stayed open"));
        activate();
        expect(!box_->parts().sliderBox->isVisible(), QStringLiteral("the value slider is still shown"));
        expectEqual(box_->parts().sliderBox->tag(), 0, QStringLiteral("slider tag after closing"));
    }

    void slideLevel()
    {
        // One draw covers all fields: the first core::inputCount numbers are inputs, the rest are
        // output channels counted from 0.
        const int which = random_.below(core::inputCount + core::outputChannelCount);
        const int s = source();
        SliderUse use;
        use.minimum = 0;
        use.maximum = 20;
        use.unit = QStringLiteral("-dB");
        if (which < core::inputCount) {
            const int k = which;
            use.field = form_.inputFields[k];
            use.tag = k + 1;
            use.opening = model().inputLevel[s][k];
            use.store = [k](core::ConfigModel& e, int p) { e.inputLevel[e.currentSource][k] = p; };
        } else {
            const int c = which - core::inputCount;
            // Indexed by output channel. The tags count the left channels 10 to 12 first and then
            // the right ones 13 to 15, while the model stores left and right next to each other.
            static const int tags[] = {10, 13, 11, 14, 12, 15}; // AL, AR, BL, BR, CL, CR
            use.field = form_.outputFields[c];
            use.tag = tags[c];
            use.opening = model().outputLevel[c][s];
            use.store = [c](core::ConfigModel& e, int p) { e.outputLevel[c][e.currentSource] = p; };
        }
        perform(QStringLiteral("click %1 (source %2, level %3)").arg(use.field->objectName()).arg(s).arg(use.opening),
                [&](core::ConfigModel& e) {
                    if (expect(usable(use.field), use.field->objectName() + QStringLiteral(" cannot be used")))
                        useSlider(use, e);
                });
    }

    void slideDelay()
    {
        std::vector<int> outlets;
        for (int o = 1; o <= core::outletSlots; ++o)
            if (usable(form_.delayFields[o - 1]))
                outlets.push_back(o);
        // Delay fields can be used in the four-outlet form and for activated outlets. With none
        // available, activating one is the step that makes this action possible later on.
        if (outlets.empty())
            return clickActivate();
        const int o = random_.pick(outlets);
        const int s = source();
        const int v = model().outletAction[o - 1][s];
        SliderUse use;
        use.field = form_.delayFields[o - 1];
        use.tag = 19 + o;
        use.minimum = 0;
        use.maximum = 5;
        // The reverse of what `store` writes: actions 4 and -4 both open at 3.
        use.opening = std::clamp(std::abs(v) - 1, 0, 5);
        use.unit = utf8(std::string(text::tr(text::txtSeconds, model().languageIndex)));
        // Whether the outlet is on is fixed when the slider opens, since moving it changes the
        // delay and not the sign. For an outlet that is off, position 5 stores -6; position 0
        // stores -1 and not 0, so a delay of nothing does not deactivate the outlet.
        use.store = [o, on = v > 0](core::ConfigModel& e, int p) {
            e.outletAction[o - 1][e.currentSource] = static_cast<std::int8_t>(on ? p + 1 : -(p + 1));
        };
        perform(QStringLiteral("click %1 (source %2, action %3)").arg(use.field->objectName()).arg(s).arg(v),
                [&](core::ConfigModel& e) { useSlider(use, e); });
    }

    // An outlet control of outlet 1..4 that the user can reach, or 0.
    template <typename W>
    int reachable(const std::array<W*, core::outletSlots>& controls)
    {
        std::vector<int> outlets;
        for (int o = 1; o <= core::outletSlots; ++o)
            if (usable(controls[o - 1]))
                outlets.push_back(o);
        // Outlets are numbered from 1 here, which leaves 0 free to mean that none can be reached.
        // Callers must test for it before they index with o - 1.
        return outlets.empty() ? 0 : random_.pick(outlets);
    }

    void clickActivate()
    {
        const int o = reachable(form_.activateBoxes);
        if (!o)
            return;
        perform(QStringLiteral("click CheckBoxAkt%1 (source %2)").arg(o).arg(source()), [&](core::ConfigModel& e) {
            auto& v = e.outletAction[o - 1][e.currentSource];
            // Activating starts at -1: switched off, with a delay of 0 seconds. Deactivating sets
            // 0, which loses both the state and the delay that were set before.
            v = v != 0 ? 0 : -1;
            uitest::click(form_.activateBoxes[o - 1]);
        });
    }

    void clickOnOff()
    {
        const int o = reachable(form_.onOffButtons);
        if (!o)
            return clickActivate();
        perform(QStringLiteral("click SpeedButton%1 (source %2)").arg(o).arg(source()), [&](core::ConfigModel& e) {
            auto& v = e.outletAction[o - 1][e.currentSource];
            // Changing the sign switches the outlet and keeps its delay: -4, off after 3 seconds,
            // becomes 4. The button is enabled for actions other than 0, so the result is not 0
            // either.
            v = static_cast<std::int8_t>(-v);
            uitest::click(form_.onOffButtons[o - 1]);
        });
    }

    void clickStandby()
    {
        const int o = reachable(form_.standbyBoxes);
        if (!o)
            return;
        perform(QStringLiteral("click CheckBoxAusStb%1").arg(o), [&](core::ConfigModel& e) {
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << (o - 1));
            // Ticking standby also sets off at off, which keeps the rule that one includes the
            // other. Clearing it clears both, even if off at off had been set by itself before
            // standby was ticked.
            if (e.outletOffAtStandby & bit) {
                e.outletOffAtStandby &= static_cast<std::uint8_t>(~bit);
                e.outletOffAtOff &= static_cast<std::uint8_t>(~bit);
            } else {
                e.outletOffAtStandby |= bit;
                e.outletOffAtOff |= bit;
            }
            // The separate flag belongs to outlet 1 and has to follow its bit.
            if (o == 1)
                e.outlet1StandbyFlag = e.outletOffAtStandby & 1;
            uitest::click(form_.standbyBoxes[o - 1]);
        });
    }

    void clickOffAtOff()
    {
        const int o = reachable(form_.offBoxes);
        if (!o)
            return clickStandby();
        perform(QStringLiteral("click CheckBoxAusAus%1").arg(o), [&](core::ConfigModel& e) {
            // A plain toggle is enough: this box can be used just while off at standby is clear,
            // so clearing the bit cannot break the rule that standby includes off.
            e.outletOffAtOff ^= static_cast<std::uint8_t>(1u << (o - 1));
            uitest::click(form_.offBoxes[o - 1]);
        });
    }

    void clickPhase()
    {
        const int o = reachable(form_.phaseBoxes);
        if (!o)
            return switchUnitForm();
        perform(QStringLiteral("click CheckBoxPhase%1").arg(o), [&](core::ConfigModel& e) {
            e.outletPhase ^= static_cast<std::uint8_t>(1u << (o - 1));
            uitest::click(form_.phaseBoxes[o - 1]);
        });
    }

    void switchUnitForm()
    {
        const bool four = model().fourOutletFlag;
        // The two pictures take turns: Image14 is shown with four outlets and Image15 with one,
        // and double-clicking the shown one switches to the other form.
        TImage* picture = form_.Image[four ? 14 : 15];
        perform(QStringLiteral("double-click %1").arg(picture->objectName()), [&](core::ConfigModel& e) {
            if (!expect(usable(picture), picture->objectName() + QStringLiteral(" is not shown")))
                return;
            // Nothing but the flag and the count is expected to change. The names, actions and
            // masks of outlets 2 to 4 stay in the model while their controls are hidden, and show
            // up again after switching back.
            e.fourOutletFlag = !four;
            e.outletCount = four ? 1 : 4;
            QTest::mouseDClick(picture, Qt::LeftButton);
        });
    }

    void typeOutletName()
    {
        const int o = reachable(form_.nameFields);
        if (!o)
            return;
        QLineEdit* field = form_.nameFields[o - 1];
        // Text and erase count are drawn as well in the modes that do not use them, so each mode
        // takes its numbers from the same places in the sequence.
        const int mode = random_.below(3); // replace, append, erase
        const QString typed = randomText(random_, 20);
        const int erase = 1 + random_.below(6);
        const QString what = mode == 0   ? QStringLiteral("replace by \"%1\"").arg(typed)
                             : mode == 1 ? QStringLiteral("append \"%1\"").arg(typed)
                                         : QStringLiteral("erase %1").arg(erase);
        // Set before perform, whose noteStep reads and clears it.
        typingField_ = field;
        openField_ = nullptr; // the click into the field ends any typing before it
        perform(QStringLiteral("type into Edit%1: %2").arg(o).arg(what), [&](core::ConfigModel& e) {
            QTest::mouseClick(field, Qt::LeftButton); // the keys go where the focus is, as a user's do
            const QString before = field->text();
            // The field is full while it shows what it showed when it last refused a character.
            std::optional<QString>& fullText = fullText_[o - 1];
            const bool full = fullText && *fullText == before;
            QString shown;
            bool refused = false;
            if (mode == 0) {
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                // Typing an empty text would leave the selected name in place, so replacing by
                // nothing needs a Delete.
                if (typed.isEmpty())
                    QTest::keyClick(field, Qt::Key_Delete);
                // The keys come one by one. Typing "Plattenspieler Nr 2" into an empty field
                // leaves "Plattenspieler ", which is 15 bytes: the N is refused, and the field
                // then counts as full.
                uitest::type(field, typed);
                // Typing over the selected name deletes it: there is room again.
                shown = typedInto(QString(), typed, 15, &refused, before.isEmpty() && full);
                // Nothing happens when nothing is typed into an empty field, so what was known
                // about it stays. In the other cases the field is full exactly if the last typing
                // was refused a character.
                if (!before.isEmpty() || !typed.isEmpty())
                    fullText = refused ? std::optional<QString>(shown) : std::nullopt;
            } else if (mode == 1) {
                QTest::keyClick(field, Qt::Key_End);
                uitest::type(field, typed);
                shown = typedInto(before, typed, 15, &refused, full);
                if (!typed.isEmpty())
                    fullText = refused ? std::optional<QString>(shown) : std::nullopt;
            } else {
                QTest::keyClick(field, Qt::Key_End);
                for (int i = 0; i < erase; ++i)
                    QTest::keyClick(field, Qt::Key_Backspace);
                // Backspace removes whole characters, an emoji as well as a letter, and does
                // nothing once the field is empty.
                shown = withoutLast(before, erase);
                if (!before.isEmpty())
                    fullText = std::nullopt; // deleting makes room
            }
            expectEqual(field->text(), shown, QStringLiteral("Edit%1's text").arg(o));
            // The field takes 15 bytes, while the model's own limit is core::nameBytes, so the
            // text is cut to that.
            e.outletName[o - 1] = fitBytes(shown, core::nameBytes);
        });
    }

    void chooseSetting()
    {
        struct Setting {
            QComboBox* box;
            std::function<void(core::ConfigModel&, int p)> store;
        };
        const TTravinForm& f = form_;
        std::vector<Setting> settings = {
            {f.ComboBox[1], [](core::ConfigModel& e, int p) { e.volumeUnit = std::uint8_t(p); }},
            {f.ComboBox[2], [](core::ConfigModel& e, int p) { e.volumeStep = std::uint8_t(stepValues[p]); }},
            {f.ComboBox[3], [](core::ConfigModel& e, int p) { e.rc5SystemAddress = std::uint8_t(p); }},
            {f.ComboBox[5], [](core::ConfigModel& e, int p) { e.mutingDifference = std::uint8_t(mutingValues[p]); }},
            {f.ComboBox[6], [](core::ConfigModel& e, int p) { e.displayBrightness = std::uint8_t(brightnessValues[p]); }},
            {f.ComboBox[7], [](core::ConfigModel& e, int p) { e.fadeHardness = std::uint8_t(p); }},
            {f.ComboBox[8], [](core::ConfigModel& e, int p) { e.textRemainTime = std::uint8_t(remainValues[p]); }},
            {f.ComboBox[9], [](core::ConfigModel& e, int p) { e.powerOffAfter = std::uint8_t(delayValues[p]); }},
            {f.ComboBox[10], [](core::ConfigModel& e, int p) { e.encoderResolution = std::uint8_t(encoderValues[p]); }},
            {f.ComboBox[12], [](core::ConfigModel& e, int p) { e.standbyAfter = std::uint8_t(delayValues[p]); }},
            {f.ComboBox[13], [](core::ConfigModel& e, int p) { e.afterPowerOn = std::uint8_t(p); }},
            {f.ColorBox1, [](core::ConfigModel& e, int p) { e.displayColour = std::uint8_t(p); }},
            {f.ComboBoxH1, [](core::ConfigModel& e, int p) { e.debugLevel = std::uint8_t(p); }},
        };
        // The colour box is disabled at brightness 0, and ComboBoxH1 is hidden until the service
        // controls are shown. The rest can normally be used, so the list to pick from is not
        // empty.
        std::vector<Setting> reachableSettings;
        for (const Setting& s : settings)
            if (usable(s.box))
                reachableSettings.push_back(s);
        const Setting setting = random_.pick(reachableSettings);
        // The number of items is asked from the box, because the encoder box can have six or eight
        // of them.
        const int p = random_.below(setting.box->count());
        perform(QStringLiteral("choose item %1 \"%2\" in %3").arg(p).arg(setting.box->itemText(p), setting.box->objectName()),
                [&](core::ConfigModel& e) {
                    setting.store(e, p);
                    uitest::choose(setting.box, p);
                    // A choice made in this box brings it and the model together again, so no
                    // separate index has to be remembered.
                    if (setting.box == f.ComboBoxH1)
                        debugKept_ = -1;
                });
    }

    void clickSettingBox()
    {
        std::vector<int> boxes{2, 3, 4, 5};
        // CheckBox1 belongs to the service controls and is hidden until they are shown.
        if (usable(form_.CheckBox[1]))
            boxes.push_back(1);
        const int i = random_.pick(boxes);
        perform(QStringLiteral("click CheckBox%1").arg(i), [&](core::ConfigModel& e) {
            switch (i) {
            // Stored as a number but toggled like a flag: a click writes 0 or 1, whatever other
            // nonzero value was there.
            case 1: e.irRoutingEnabled = e.irRoutingEnabled ? 0 : 1; break;
            case 2: e.buttonLightOffFlag = !e.buttonLightOffFlag; break;
            case 3: e.fullOffFlag = !e.fullOffFlag; break;
            case 4: e.showCountdownFlag = !e.showCountdownFlag; break;
            case 5: e.autoUploadFlag = !e.autoUploadFlag; break;
            }
            uitest::click(form_.CheckBox[i]);
            if (i == 1)
                activate(); // the routing table may take the focus; the user clicks back into the window
        });
    }

    void chooseCount()
    {
        const bool sources = random_.percent(60);
        QComboBox* box = sources ? form_.ComboBox4 : form_.ComboBox14;
        const int p = random_.below(box->count());
        perform(QStringLiteral("choose item %1 in %2").arg(p).arg(box->objectName()), [&](core::ConfigModel& e) {
            if (sources) {
                e.sourceCount = std::uint8_t(p + 2);
                // A choice from the list goes back to the first source, even when the count
                // already shown is chosen again. typeCount differs here: typing the shown count
                // leaves the selection alone.
                e.currentSource = 0;
            } else {
                e.memoryCount = std::uint8_t(p + 1);
            }
            uitest::choose(box, p);
        });
    }

    // Typing into the editable count boxes. The box completes what is typed
    // to the first item that begins with it; leaving the box (Return, Enter,
    // Tab) takes a text that names another item, and puts back the shown count
    // for anything else.
    void typeCount()
    {
        const bool sources = random_.percent(60);
        QComboBox* box = sources ? form_.ComboBox4 : form_.ComboBox14;
        static const std::vector<QString> texts = {"", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "42", "x", " 3"};
        const QString typed = random_.pick(texts);
        static const std::vector<std::pair<Qt::Key, const char*>> ends = {
            {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Tab, "Tab"}};
        const auto picked = random_.pick(ends);
        const Qt::Key end = picked.first;
        const char* endName = picked.second;
        perform(QStringLiteral("type \"%1\" and %2 into %3").arg(typed, QLatin1String(endName), box->objectName()),
                [&](core::ConfigModel& e) {
                    // Works out what the box will hold when it is left. Typing "1" into the source
                    // count is completed to "10", its first item that begins so, and gives 10
                    // sources; in the memory count the same key finds "1" itself.
                    QString text = box->currentText();
                    if (!typed.isEmpty()) {
                        text = typed;
                        for (int i = 0; i < box->count(); ++i)
                            if (box->itemText(i).startsWith(typed)) {
                                text = box->itemText(i);
                                break;
                            }
                    }
                    // Texts such as "0", "x" or "42" name no item and give -1, so the model is
                    // expected to stay as it is and the box to show the old count again.
                    const int item = box->findText(text);
                    if (item >= 0 && item != box->currentIndex()) {
                        if (sources) {
                            e.sourceCount = std::uint8_t(item + 2);
                            e.currentSource = 0;
                        } else {
                            e.memoryCount = std::uint8_t(item + 1);
                        }
                    }
                    QLineEdit* edit = box->lineEdit();
                    activate(); // a dialog may have been the last active window; the click brings this one back
                    QTest::mouseClick(edit, Qt::LeftButton);
                    // Leaving the box is what makes it take the text, and without the focus there
                    // is nothing to leave. The report names the widget and the window that have it
                    // instead.
                    if (!edit->hasFocus()) {
                        QWidget* focus = QApplication::focusWidget();
                        QWidget* active = QApplication::activeWindow();
                        fail(QStringLiteral("%1 did not take the focus; it is on %2, the active window is %3")
                                 .arg(box->objectName(), focus ? focus->objectName() + "/" + focus->metaObject()->className() : "nothing",
                                      active ? active->objectName() : "none"));
                        return;
                    }
                    // Selects the shown count first, so that the typed text replaces it. With an
                    // empty `typed` no key follows, and the old text stays.
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(edit, typed);
                    QTest::keyClick(edit, end);
                });
    }

    // Double-clicks `row` of `list`, answers the name entry dialog and checks
    // what it showed; `name` is the name the row stands for.
    void rename(QListWidget* list, int row, const QString& second, std::string& name)
    {
        const int mode = random_.below(4); // replace, append, erase, keep
        const QString typed = randomText(random_, 18);
        const int erase = 1 + random_.below(6);
        const int answer = random_.below(10); // 0..4 OK, 5 Return, 6..7 Cancel, 8 Escape, 9 close box
        const bool accepted = answer <= 5;
        static const char* answers[] = {"OK", "OK", "OK", "OK", "OK", "Return", "Cancel", "Cancel", "Escape", "close"};
        log(QStringLiteral("  name entry: %1, %2")
                .arg(mode == 0   ? QStringLiteral("replace by \"%1\"").arg(typed)
                     : mode == 1 ? QStringLiteral("append \"%1\"").arg(typed)
                     : mode == 2 ? QStringLiteral("erase %1").arg(erase)
                                 : QStringLiteral("keep"))
                .arg(QLatin1String(answers[answer])));

        // `name` refers to the entry in the expected model, which still has the value from before
        // the action.
        const QString before = utf8(name);
        // The entry field takes 15 bytes of UTF-8, whole characters only.
        QString whole;
        if (mode == 0 && !typed.isEmpty())
            whole = typedInto(QString(), typed, 15);
        else if (mode == 1)
            whole = typedInto(before, typed, 15);
        else if (mode == 2)
            whole = withoutLast(before, erase);
        else
            whole = before; // nothing typed over the offered name
        // Holds the expected text until the dialog has been seen; the handler then puts the text
        // the field really showed in its place.
        QString entered = whole;

        bool answered = false;
        expectingModal_ = true;
        QPointer<QTimer> pending = uitest::whenModal(
            [&](QWidget* modal) {
                answered = true;
                auto* edit = qobject_cast<TEditBox*>(modal);
                if (!edit) {
                    fail(QStringLiteral("double-clicking %1 opened %2, not the name entry").arg(list->objectName(), modal->objectName()));
                    modal->close();
                    return;
                }
                const int L = model().languageIndex;
                expectEqual(edit->StaticText1->text(), utf8(std::string(text::tr(text::txtNewNameOfThe, L))),
                            QStringLiteral("name entry first line"));
                expectEqual(edit->StaticText2->text(), second, QStringLiteral("name entry second line"));
                expectEqual(edit->Edit1->text(), before, QStringLiteral("name entry's offered name"));
                if (mode == 0) {
                    uitest::type(edit->Edit1, typed); // the offered name is selected: typing replaces it
                } else if (mode == 1) {
                    // The offered name is selected when the dialog opens. End drops the selection,
                    // so that what follows is added to the name or deleted from its end instead of
                    // replacing it.
                    QTest::keyClick(edit->Edit1, Qt::Key_End);
                    uitest::type(edit->Edit1, typed);
                } else if (mode == 2) {
                    QTest::keyClick(edit->Edit1, Qt::Key_End);
                    for (int i = 0; i < erase; ++i)
                        QTest::keyClick(edit->Edit1, Qt::Key_Backspace);
                }
                entered = withoutHalves(edit->Edit1->text());
                expect(entered == whole,
                       QStringLiteral("name entry's text after typing is \"%1\", expected \"%2\"").arg(edit->Edit1->text(), whole));
                if (answer <= 4)
                    uitest::click(edit->BitBtn1);
                else if (answer == 5)
                    QTest::keyClick(edit->Edit1, Qt::Key_Return);
                else if (answer <= 7)
                    uitest::click(edit->BitBtn2);
                else if (answer == 8)
                    QTest::keyClick(edit->Edit1, Qt::Key_Escape);
                else
                    edit->close();
            },
            1);
        uitest::doubleClickRow(list, row);
        // The dialog opens once the double-click has been handled.
        QElapsedTimer clock;
        clock.start();
        // Waits for both, that the dialog was answered and that it has closed, for five seconds at
        // most, so a dialog that does not appear ends in a report and not in a hang.
        while ((!answered || QApplication::activeModalWidget()) && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!answered) {
            // As with the slider: the handler refers to variables of this call and must not run
            // later.
            delete pending;
            fail(QStringLiteral("double-clicking row %1 of %2 opened no name entry").arg(row).arg(list->objectName()));
        }
        expectingModal_ = false;
        expect(!QApplication::activeModalWidget(), QStringLiteral("the name entry stayed open"));
        activate();
        // OK and Return store the name. After Cancel, Escape and the close box the model must
        // still have the old one, whatever was typed.
        if (accepted) {
            name = fitBytes(entered, core::nameBytes);
            ++namesEntered_;
        }
    }

    void renameSource()
    {
        const int row = random_.below(form_.ListBox1->count());
        perform(QStringLiteral("double-click source row %1").arg(row), [&](core::ConfigModel& e) {
            // Called for its scrolling; the rectangle is not needed, since the double-click is
            // made by row number.
            rowRect(form_.ListBox1, row);
            // The first click of the double-click selects the row, so the source changes even if
            // the name entry is cancelled.
            e.currentSource = row;
            rename(form_.ListBox1, row, utf8(std::string(text::tr(text::txtAudioChannel, e.languageIndex))), e.sourceName[row]);
        });
    }

    void renameMemory()
    {
        const int row = random_.below(form_.ListBox2->count());
        perform(QStringLiteral("double-click memory row %1").arg(row), [&](core::ConfigModel& e) {
            rowRect(form_.ListBox2, row);
            rename(form_.ListBox2, row, utf8(std::string(text::tr(text::txtMemoryOf, e.languageIndex))), e.memoryName[row]);
        });
    }

    void clickFlag()
    {
        // The position in this list is the language's index in the model, so the order must not
        // change.
        static const int flags[] = {35, 34, 36, 37}; // English, German, French, Spanish
        const int language = random_.below(4);
        TImage* flag = form_.Image[flags[language]];
        perform(QStringLiteral("click %1").arg(flag->objectName()), [&](core::ConfigModel& e) {
            // The expected result comes from the program's own language function applied to the
            // copy. What is tested is that a click on the flag does just that and that the window
            // follows.
            core::selectLanguage(e, language);
            uitest::click(flag);
        });
    }

    void toggleService()
    {
        perform(QStringLiteral("double-click Image41"), [&](core::ConfigModel&) {
            QTest::mouseDClick(form_.Image[41], Qt::LeftButton);
            // The model is expected to stay as it was. The member follows each double-click, and
            // checkWindow compares it with what is visible.
            serviceShown_ = !serviceShown_;
        });
    }

    void switchScheme()
    {
        perform(QStringLiteral("double-click the panel"), [&](core::ConfigModel&) {
            const QPoint free(806, 140);
            // A control at this point would get the double-click instead of the panel, so a
            // changed layout is reported here and not as a scheme that fails to switch.
            if (!expect(!form_.Panel1->childAt(free), QStringLiteral("the panel is not free at (806,140)")))
                return;
            QTest::mouseDClick(form_.Panel1, Qt::LeftButton, {}, free);
            dark_ = !dark_;
        });
    }

    // ---- saving and loading

    void roundTrip()
    {
        const core::ConfigModel before = model();
        const QString path = QString::fromStdString(dir_.file("random.tvc"));
        // Saves through the window's method directly, without key and path prompt; saveByKey
        // covers those.
        box_->savedata(path);
        if (!failure_.isEmpty())
            return;
        checkSavedTo(path);
        // Names may come out of the file different from how the window holds them, so the
        // comparisons below use this form of the model.
        const core::ConfigModel saved = testsupport::namesAsSaved(before);

        // Read into a fresh model first, apart from the window. A mistake in writing or reading
        // shows up here, before one in the window's own loading can be confused with it.
        core::ConfigModel read;
        const core::LoadResult result = core::loadConfigFile(path.toStdString(), read);
        if (!expect(result.status == core::LoadStatus::Loaded,
                    QStringLiteral("the saved file does not load: %1").arg(QString::fromStdString(result.reason))))
            return;
        std::string diff = differences(read, saved);
        expect(diff.empty(), QStringLiteral("the saved file differs from the window's model: %1").arg(utf8(diff)));

        box_->loaddata(path);
        core::ConfigModel loaded = saved;
        core::renameDefaultMemories(loaded, loaded.languageIndex); // loading applies the file's language
        loaded.currentSource = 0;
        compareModel(loaded);
        expectEqual(utf8(model().currentFileName), path, QStringLiteral("currentFileName after loading"));
        // Loading empties the window's history, and the expected one has to begin again with it.
        startHistory();
        checkAll();
    }

    // Must stay before form_, whose initialiser looks the controls up in this window: members are
    // set up in the order of their declaration. Both constructors' worth of values are not built,
    // as the constructor's own initialiser takes the place of this one.
    std::unique_ptr<TTravinBox> box_ = std::make_unique<TTravinBox>();
    const TTravinForm form_ = formtest::formByName(*box_); // its controls, found by name
    testsupport::TempDir dir_;
    Random random_;
    quint64 seed_;
    int actions_;
    int number_ = 0;
    QString failure_;
    std::deque<QString> log_;
    // Declared after box_, so it is destroyed first and cannot fire while the window is being
    // taken down.
    QTimer guard_;
    bool expectingModal_ = false;
    bool serviceShown_ = false; // ComboBoxH1 and CheckBox1, revealed by Image41
    bool dark_ = true;          // the window opens in the dark scheme
    std::map<QString, int> tally_;
    // The document as the user's actions should have made it.
    std::vector<core::ConfigModel> history_;
    std::vector<int> debugShownAt_; // what ComboBoxH1 showed in each state of history_
    // Index into history_ and debugShownAt_ of the state shown now; it is also the number of steps
    // that can be undone.
    std::size_t position_ = 0;
    const void* openField_ = nullptr;   // the field whose typing is the open step
    const void* typingField_ = nullptr; // the field the current action types into
    // Being full is a condition of each field on its own, and it lasts from one action to the next
    // as long as the field shows this same text.
    std::array<std::optional<QString>, core::outletSlots> fullText_; // what each name field showed when it became full
    // The image last loaded or saved; the window counts as modified while the model's image
    // differs from it.
    core::ConfigImage baseline_{};
    QStringList seedFiles_;
    QString savePathAnswer_;
    QString openPathAnswer_;
    TTravinPrompts::Answer saveChangesAnswer_ = TTravinPrompts::Answer::Cancel;
    int questionsAsked_ = 0;
    bool expectingError_ = false;
    int errorsShown_ = 0;
    int debugKept_ = -1; // what ComboBoxH1 shows while it does not show debugLevel
    int sliderMoves_ = 0;
    int namesEntered_ = 0;
};

// The offscreen platform's notes about what it cannot do (grab the keyboard
// for a combo box's list, ...) say nothing about the program.
QtMessageHandler previousHandler = nullptr;
// Drops warnings that begin with this one text and hands on everything else, so the failure
// reports, which are warnings too, still come through.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

class TestRandomEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(quietPlatformNotes); }
    // Puts back the handler that was there before, so that other tests in the same program get
    // their messages unfiltered.
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void randomUserActionsKeepTheModelAndTheWindowInStep()
    {
        quint64 seed = defaultSeed;
        quint64 actions = defaultActions;
        QVERIFY2(environmentNumber("TRAVIN_RANDOM_SEED", seed), "TRAVIN_RANDOM_SEED is not a number");
        QVERIFY2(environmentNumber("TRAVIN_RANDOM_ACTIONS", actions), "TRAVIN_RANDOM_ACTIONS is not a number");
        // Checked while the number is still 64 bits wide; the conversion to int below would
        // otherwise turn a huge value into some other number.
        QVERIFY2(actions >= 1 && actions <= 1000000, "TRAVIN_RANDOM_ACTIONS must be 1..1000000");
        RandomUser user(seed, static_cast<int>(actions));
        if (!user.run())
            QFAIL("random editing found a fault; the seed, the action and the actions before it are printed above");
    }

    // Shorter runs that start from loaded files and load them again on the way.
    void randomEditingFromLoadedFiles()
    {
        // Another default than in the test above, so the two do not play the same choices. A seed
        // from the environment replaces it in both.
        quint64 seed = defaultSeed + 1;
        QVERIFY2(environmentNumber("TRAVIN_RANDOM_SEED", seed), "TRAVIN_RANDOM_SEED is not a number");
        testsupport::TempDir dir;
        QStringList seeds;
        // The three files differ where loading has work to do: German, English and Spanish; 4, 7
        // and 10 sources; four outlets, one and four; 1, 3 and 5 memories.
        for (int i = 0; i < 3; ++i) {
            core::ConfigModel m;
            core::SetDefaults(m);
            m.languageIndex = static_cast<std::uint8_t>(i == 1 ? text::English : i == 2 ? text::Spanish : text::German);
            m.sourceCount = static_cast<std::uint8_t>(4 + 3 * i);
            // Gives 7, 1 and 2. Any value but 0 is shown as ticked, so all three files turn the
            // routing table on.
            m.irRoutingEnabled = static_cast<std::uint8_t>(i == 0 ? 7 : i);
            m.fourOutletFlag = i != 1;
            m.outletCount = m.fourOutletFlag ? 4 : 1;
            m.memoryCount = static_cast<std::uint8_t>(1 + 2 * i);
            // The third file has an empty memory name, so a name without any characters goes
            // through loading and showing too.
            m.memoryName[1] = i == 2 ? "" : "Speicher B";
            for (int k = 0; k < core::inputCount; ++k)
                m.zoneInput[core::ZoneB][1][k] = k == i; // a zone takes one input
            m.inputLevel[2][i] = 3 + i;
            const std::string path = dir.file("seed" + std::to_string(i) + ".tvc");
            // The files are written from the image directly, so these runs do not depend on the
            // window's own saving.
            const core::ConfigImage image = core::imageOf(m);
            testsupport::writeBytes(path, std::vector<std::uint8_t>(image.begin(), image.end()));
            seeds << QString::fromStdString(path);
        }
        for (int run = 0; run < seeds.size(); ++run) {
            // 400 actions each, fewer than roundTripEvery, so the save and load happens once, at
            // the end. Each run starts from another file and with another seed.
            RandomUser user(seed + quint64(run), defaultActions / 10, seeds.at(run));
            // Without this a run has no file to load and replaceDocument makes a new document each
            // time, as in the test above.
            user.setSeedFiles(seeds);
            if (!user.run())
                QFAIL("random editing from a loaded file found a fault; see above");
        }
    }
};

TRAVIN_SUITE_TEST(TestRandomEditing, "tst_random_editing")

} // namespace random_editing_test

#include "tst_random_editing.moc"
