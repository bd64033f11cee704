// The main window driven as a user drives it: start-up, device settings,
// languages, memories, loading and saving.

#include "support/suite_main.h"
#include "core/config_file.h"
#include "core/config_image.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"
#include "text/language_table.h"
#include "report/print_box.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/controls.h"
#include "ui/main/light_scheme.h"
#include "ui/main/document_keeper.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <type_traits>

// The window's controls are its own: others find them by name, never through
// its form.
static_assert(std::is_base_of_v<TTravinForm, TTravinBox> && !std::is_convertible_v<TTravinBox*, TTravinForm*>,
              "the main window's form is private");

namespace main_window_test {

using uitest::choose;
using uitest::click;

// Adds short lookups to the shared window fixture, so that a test can name a control and compare
// its text in one line. The inherited constructors are taken over, which lets the start-up test
// pass a file path while the other tests start without one.
struct Window : WindowUnderTest {
    using WindowUnderTest::WindowUnderTest;

    QComboBox* combo(const QString& name) const { return get<QComboBox>(name); }
    // Tries label, group box and check box in turn, since these keep their visible words in
    // different properties. A name that is none of the three gives an empty string, so a
    // comparison with a real text fails instead of dereferencing a null pointer.
    QString text(const QString& name) const
    {
        if (auto* label = box->control<QLabel>(name))
            return label->text();
        if (auto* group = box->control<QGroupBox>(name))
            return group->title();
        if (auto* check = box->control<QCheckBox>(name))
            return check->text();
        return {};
    }
};

// Flattens the rows in display order, so one comparison checks number, order and wording together.
QStringList items(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads all entries of the drop-down, not just the chosen one. The selection is checked separately
// through currentIndex or currentText.
QStringList items(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Writes a configuration file; `edit` may change the model, then `poke` the image.
QString writeConfig(const testsupport::TempDir& dir, const std::string& name,
                    const std::function<void(core::ConfigModel&)>& edit = {},
                    const std::function<void(core::ConfigImage&)>& poke = {})
{
    // The order matters. `edit` works on the model before FillSDdata puts the model into the
    // image, and `poke` works on the finished image afterwards. A poke made earlier could be
    // overwritten by the fill, and an edit made later would not reach the file. Poked bytes go to
    // disk as they are, which is how tests get headers and values that a normal save would not
    // produce.
    core::ConfigModel model = testsupport::factoryModel();
    if (edit)
        edit(model);
    core::FillSDdata(model);
    if (poke)
        poke(model.configImage);
    const std::string path = dir.file(name);
    testsupport::writeBytes(path, std::vector<std::uint8_t>(model.configImage.begin(), model.configImage.end()));
    return QString::fromStdString(path);
}

// The model variable each settings box shows and edits.
std::uint8_t core::ConfigModel::*settingOf(const QString& control)
{
    // Maps each box to a pointer to member, so one test body can read and write whichever setting
    // its data row names. The table is built once, on the first call. at() throws for a name that
    // is not listed, so a mistyped control name ends the test rather than testing the wrong
    // variable. There is no ComboBox11 among the settings.
    static const std::map<QString, std::uint8_t core::ConfigModel::*> settings = {
        {"ComboBox1", &core::ConfigModel::volumeUnit},         {"ComboBox2", &core::ConfigModel::volumeStep},
        {"ComboBox3", &core::ConfigModel::rc5SystemAddress},   {"ComboBox4", &core::ConfigModel::sourceCount},
        {"ComboBox5", &core::ConfigModel::mutingDifference},   {"ComboBox6", &core::ConfigModel::displayBrightness},
        {"ComboBox7", &core::ConfigModel::fadeHardness},       {"ComboBox8", &core::ConfigModel::textRemainTime},
        {"ComboBox9", &core::ConfigModel::powerOffAfter},      {"ComboBox10", &core::ConfigModel::encoderResolution},
        {"ComboBox12", &core::ConfigModel::standbyAfter},      {"ComboBox13", &core::ConfigModel::afterPowerOn},
        {"ComboBox14", &core::ConfigModel::memoryCount},       {"ColorBox1", &core::ConfigModel::displayColour},
    };
    return settings.at(control);
}

// Qt Test calls the private slots in the order they are declared, and a slot with a `_data`
// partner once for each row. Nearly all tests build a window of their own and share nothing;
// reverseMappings is the exception and keeps its window in mappingWindow between rows. Because the
// class is declared in a source file, its moc output has to be included at the end of that file.
class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<Window> mappingWindow;

private slots:
    // The window finds its controls by name through an index; it must give
    // what a search of the panel gives, also for names shared by several
    // objects, and notice objects that are gone or new.
    void controlsByNameAreThoseASearchFinds()
    {
        // Uses the plain fixture, as only control() and the form are needed. findChild on the
        // panel serves as the reference answer throughout.
        WindowUnderTest w;
        // A set, because several objects may share a name and each name needs checking just once.
        QSet<QString> names;
        for (QObject* object : w.form.Panel1->findChildren<QObject*>())
            if (!object->objectName().isEmpty())
                names.insert(object->objectName());
        // Guards the loop below: with few or no names collected it would pass without having
        // compared anything.
        QVERIFY2(names.size() > 150, qPrintable(QString::number(names.size())));
        for (const QString& name : names) {
            // The same name is asked for as four types. Where the object found is not of the type
            // asked for, both sides must agree on that too, either by giving null or by giving
            // another object of the same name that does fit.
            QCOMPARE(w.box->control<QObject>(name), w.form.Panel1->findChild<QObject*>(name));
            QCOMPARE(w.box->control<QWidget>(name), w.form.Panel1->findChild<QWidget*>(name));
            QCOMPARE(w.box->control<QLabel>(name), w.form.Panel1->findChild<QLabel*>(name));
            QCOMPARE(w.box->control<QGroupBox>(name), w.form.Panel1->findChild<QGroupBox*>(name));
        }
        QCOMPARE(w.box->control<QWidget>(QStringLiteral("NoSuchControl")), nullptr);

        // Two objects of one name, the later one deeper: the search's order.
        auto* outer = new QFrame(w.form.Panel1);
        // The outer frame stays unnamed, so the two objects called "Twice" are this label, one
        // level down, and the frame added next directly on the panel. findChild looks at direct
        // children before going deeper, hence the later but shallower frame must win for QWidget.
        auto* inner = new QLabel(outer);
        inner->setObjectName(QStringLiteral("Twice"));
        auto* shallow = new QFrame(w.form.Panel1);
        shallow->setObjectName(QStringLiteral("Twice"));
        QCOMPARE(w.box->control<QWidget>(QStringLiteral("Twice")), shallow);
        // Asking for a QLabel passes over the frame, so the type takes part in the choice and the
        // index may not simply keep one object for each name.
        QCOMPARE(w.box->control<QLabel>(QStringLiteral("Twice")), inner);
        // Removing the winner must bring the label forward. Deleting `outer` afterwards takes the
        // label with it as its child, and the name must then give null rather than a pointer to a
        // destroyed object.
        delete shallow;
        QCOMPARE(w.box->control<QWidget>(QStringLiteral("Twice")), inner);
        delete outer;
        QCOMPARE(w.box->control<QWidget>(QStringLiteral("Twice")), nullptr);
    }

    // Qt Test calls this after the last test. The window shared by the reverseMappings rows is
    // destroyed here, while the application object that widgets need still exists.
    void cleanupTestCase() { mappingWindow.reset(); }

    void startsWithTheFactoryConfigurationInGerman()
    {
        Window w;
        QCOMPARE(w.caption(), programTitle);
        // The menu bar above the 840 x 560 area that holds the panel.
        auto* menuBar = w.box->findChild<QMenuBar*>(QStringLiteral("MenuBar"), Qt::FindDirectChildrenOnly);
        QVERIFY(menuBar);
        // The bar's height depends on style and font, so it is measured and every vertical
        // position below is given relative to it.
        const int bar = menuBar->height();
        QCOMPARE(menuBar->geometry(), QRect(0, 0, 840, bar));
        QCOMPARE(w.box->size(), QSize(840, 560 + bar));
        // The panel keeps a margin of 12 on three sides: 12 + 816 + 12 = 840 across, and 32 + 516
        // + 12 = 560 down. The whole is moved down by the height of the menu bar.
        QCOMPARE(w.get("Panel1")->geometry(), QRect(12, 32 + bar, 816, 516));
        // Language 1 is German. The flag tests below show 0 for English and 2 for French.
        QCOMPARE(w.model().languageIndex, 1);
        QCOMPARE(w.text("Label4"), QStringLiteral("Anzahl"));
        QCOMPARE(w.text("GroupBox4"), QStringLiteral("Audio-Channels"));
        QCOMPARE(w.text("CheckBox3"), QStringLiteral("Travin ganz aus"));
        // The literal is split after the escape because a hex escape takes in every hex digit that
        // follows, and the "ff" of the word would be swallowed.
        QCOMPARE(w.get("SpeedButton5")->toolTip(), QString::fromUtf8("\xC3\x96" "ffnen"));
        QCOMPARE(items(w.form.ListBox1),
                 QStringList({"0 Nix", "1 Tuner", "2 CD", "3 TV", "4 Stereo DVD", "5.1 DVD"}));
        QCOMPARE(w.form.ListBox1->currentRow(), 0);
        QCOMPARE(w.model().currentSource, 0);
        // The list shows as many memories as the count allows, two here, while the model holds
        // names for all eight. Index 7 is therefore filled although no row shows it.
        QCOMPARE(items(w.form.ListBox2), QStringList({"Speicher A", "Speicher B"}));
        QCOMPARE(w.model().memoryName[7], std::string("Speicher H"));

        // The text each box shows for the factory value. Texts rather than positions are compared,
        // so a wrong list and a wrong position are both noticed.
        const std::pair<const char*, const char*> shown[] = {
            {"ComboBox1", "dB Automatik"}, {"ComboBox2", "1"},     {"ComboBox3", "19 Audio Pre-Amp"},
            {"ComboBox4", "6"},            {"ComboBox5", "-30dB"}, {"ComboBox6", "mittel"},
            {"ComboBox7", "mittel"},       {"ComboBox8", "mittel"}, {"ComboBox9", "nie"},
            {"ComboBox10", "42"},          {"ComboBox12", "nie"},  {"ComboBox13", "Ein"},
            {"ComboBox14", "2"},           {"ColorBox1", "Wei\xC3\x9F"},
        };
        for (const auto& [name, text] : shown)
            QCOMPARE(w.combo(name)->currentText(), QString::fromUtf8(text));
        // One entry for each address from 0 to 31, of which eight are visible at a time when the
        // list is open.
        QCOMPARE(w.combo("ComboBox3")->count(), 32);
        QCOMPARE(w.combo("ComboBox3")->maxVisibleItems(), 8);
        QCOMPARE(w.combo("ComboBox10")->count(), 6);
        QVERIFY(w.get<QCheckBox>("CheckBox5")->isChecked());
        QVERIFY(!w.get<QCheckBox>("CheckBox3")->isChecked());
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents, so these checks do not depend on the window being on screen.
        QVERIFY(w.get("CheckBox1")->isHidden());
        QVERIFY(w.get("ComboBoxH1")->isHidden());
        // The pictures come in pairs lying in one place, and exactly one of each pair may be
        // shown. Check boxes 3 and 2 swap them, see checkBoxesSetFlagsAndSwapPictures.
        QVERIFY(!w.get("Image13")->isHidden() && w.get("Image12")->isHidden());
        QVERIFY(!w.get("Image10")->isHidden() && w.get("Image11")->isHidden());
        QVERIFY(scheme::isDark(w.form.Panel1));
        // The flag must be down again once the start has filled the controls.
        QVERIFY(!w.model().updatingControls);
        QVERIFY(w.errors.isEmpty());

        // The four flags, left to right, with their fixed hints.
        const std::pair<const char*, const char*> flags[] = {
            {"Image35", "english"}, {"Image34", "deutsch"}, {"Image36", "fran\xC3\xA7" "ais"}, {"Image37", "espa\xC3\xB1ol"}};
        // Each flag must begin further right than the one before, which fixes the order without
        // fixing the exact positions.
        int lastX = 0;
        for (const auto& [name, hint] : flags) {
            QWidget* flag = w.get(name);
            QCOMPARE(flag->toolTip(), QString::fromUtf8(hint));
            QCOMPARE(flag->size(), QSize(21, 15));
            QVERIFY(flag->x() > lastX);
            lastX = flag->x();
        }
    }

    // Families of controls are addressed by name plus number.
    void everyNamedControlExists()
    {
        Window w;
        // Names without a number come first; the numbered families are appended below, and the
        // whole list is then checked in one loop.
        QStringList names{"Panel1", "ListBox1", "ListBox2", "ColorBox1", "ComboBoxH1", "Bevel1", "GroupBox1",
                          "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBoxMM", "GroupBoxEXX",
                          "EditAL", "EditAR", "EditBL", "EditBR", "EditCL", "EditCR", "EditRed", "EditGrn",
                          "EditYel", "SpeedButtonAA", "SpeedButtonBB", "SpeedButtonCC"};
        // Adds stem, number and tail for each number from `from` to `to`, both included:
        // ("SpeedButton", 1, 7, "A") gives SpeedButton1A to SpeedButton7A.
        auto family = [&](const QString& stem, int from, int to, const QString& tail = {}) {
            for (int i = from; i <= to; ++i)
                names << stem + QString::number(i) + tail;
        };
        family("Label", 1, 24);
        family("StaticText", 1, 10);
        family("Shape", 1, 132);
        family("Image", 1, 16);
        // Families with gaps are listed in parts. Images 17 to 33 and ComboBox11 are not asked
        // for.
        family("Image", 34, 41);
        family("ComboBox", 1, 10);
        family("ComboBox", 12, 14);
        family("CheckBox", 1, 5);
        family("Edit", 1, 4);
        family("Edit", 10, 13);
        family("EditE", 1, 7);
        family("SpeedButton", 1, 7);
        for (const QString zone : {"A", "B", "C"})
            family("SpeedButton", 1, 7, zone);
        for (const QString stem : {"CheckBoxAkt", "CheckBoxAusStb", "CheckBoxAusAus", "CheckBoxPhase"})
            family(stem, 1, 4);
        // The dialogs have controls of the same names; the window's own lie on
        // its panel or directly on the window.
        for (const QString& name : names) {
            // The first search goes through the whole panel and the second takes only direct
            // children of the window, which is where Panel1 itself is found. The sum must be
            // exactly 1: 0 means the control is missing, 2 means that a lookup by name would be
            // ambiguous.
            const auto found = w.form.Panel1->findChildren<QObject*>(name).size() +
                               w.box->findChildren<QObject*>(name, Qt::FindDirectChildrenOnly).size();
            QVERIFY2(found == 1, qPrintable(name));
        }
        // x, y, width and height, each relative to the control's own parent. Equal-looking
        // coordinates may therefore lie in different places, and a small negative y such as that
        // of GroupBoxEXX is intended.
        const std::pair<const char*, QRect> places[] = {
            {"GroupBox4", {8, 148, 336, 292}},  {"GroupBox1", {354, 148, 152, 292}}, {"GroupBox3", {516, 148, 140, 292}},
            {"GroupBoxMM", {668, 148, 140, 186}}, {"GroupBox2", {8, 442, 336, 65}},  {"GroupBox5", {352, 442, 152, 65}},
            {"GroupBoxEXX", {104, -2, 220, 272}}, {"SpeedButton5", {528, 464, 30, 30}}, {"SpeedButton7", {610, 464, 30, 30}},
            {"Image12", {672, 380, 128, 32}},   {"Image10", {672, 412, 128, 32}},   {"CheckBox5", {672, 452, 124, 17}},
            {"ComboBoxH1", {688, 478, 89, 24}}, {"Image41", {341, 140, 24, 24}},    {"ListBox1", {8, 72, 88, 169}},
            {"Shape132", {51, 138, 742, 3}},    {"Shape97", {387, 22, 3, 117}},
        };
        for (const auto& [name, rect] : places)
            QCOMPARE(w.get(name)->geometry(), rect);
        // Zone C wires are amber, the sockets gold with red and white marks.
        QCOMPARE(w.get<TShape>("Shape102")->brushColor(), QColor(255, 192, 0));
        QCOMPARE(w.get<TShape>("Shape100")->brushColor(), QColor(255, 0, 0));
        QCOMPARE(w.get<TShape>("Shape92")->brushColor(), QColor(255, 0, 0));
        QCOMPARE(w.get<TShape>("Shape95")->brushColor(), QColor(255, 255, 255));
        QCOMPARE(w.get<TShape>("Shape1")->brushColor(), QColor(255, 224, 0));
        // The arrows stand 10 pixels left of their wires.
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(w.get(QStringLiteral("Image%1").arg(k))->x(), w.get(QStringLiteral("Shape%1").arg(117 + k))->x() - 10);
    }

    // The model shown in the boxes; a value that matches no item leaves the box as it was.
    void reverseMappings_data()
    {
        // `value` goes into the model, and `position` is the index the box must show afterwards.
        // Both are ints, so values can be written plainly; the test narrows them to the model's
        // byte.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("position");
        // First row of each group sets a known position; the next rows either move it or keep it.
        struct Row {
            // The tag names the row in the test output. "unlisted" in it marks a value for which
            // the box has no entry.
            const char* tag;
            const char* control;
            int value, position;
        };
        // Rows of one control must stay together and in this order. For ComboBox2, 4 moves the box
        // to position 1, 6 is not listed and leaves it at 1, and 10 moves it to 2. A row run by
        // itself would start from the factory position and could fail. Lists need not begin at
        // zero: 10 sources stand at position 8 because that list starts with 2, while 5 memories
        // stand at position 4 because that one starts with 1.
        const Row rows[] = {
            {"step 4", "ComboBox2", 4, 1},          {"step 6 unlisted", "ComboBox2", 6, 1},
            {"step 10", "ComboBox2", 10, 2},        {"remain 80", "ComboBox8", 80, 2},
            {"remain 30 unlisted", "ComboBox8", 30, 2}, {"bright 160", "ComboBox6", 160, 3},
            {"bright 50 unlisted", "ComboBox6", 50, 3}, {"power-off 0", "ComboBox9", 0, 0},
            {"power-off 72", "ComboBox9", 72, 1},   {"power-off 100", "ComboBox9", 100, 1},
            {"power-off 30", "ComboBox9", 30, 3},   {"power-off 5", "ComboBox9", 5, 6},
            {"power-off 2", "ComboBox9", 2, 7},     {"standby 48", "ComboBox12", 48, 2},
            {"standby 255", "ComboBox12", 255, 1},  {"encoder 51", "ComboBox10", 51, 4},
            {"encoder 85 not debugging", "ComboBox10", 85, 4}, {"encoder 40 unlisted", "ComboBox10", 40, 4},
            {"muting 100", "ComboBox5", 100, 4},    {"muting 0 unlisted", "ComboBox5", 0, 4},
            {"unit 4", "ComboBox1", 4, 4},          {"unit 6 unlisted", "ComboBox1", 6, 4},
            {"rc5 31", "ComboBox3", 31, 31},        {"rc5 40 unlisted", "ComboBox3", 40, 31},
            {"fade 2", "ComboBox7", 2, 2},          {"fade 3 unlisted", "ComboBox7", 3, 2},
            {"power on 2", "ComboBox13", 2, 2},    {"power on 5 unlisted", "ComboBox13", 5, 2},
            {"sources 10", "ComboBox4", 10, 8},    {"sources 200 unlisted", "ComboBox4", 200, 8},
            {"memories 5", "ComboBox14", 5, 4},    {"memories 9 unlisted", "ComboBox14", 9, 4},
            {"colour 5", "ColorBox1", 5, 5},       {"colour 20 unlisted", "ColorBox1", 20, 5},
        };
        for (const Row& r : rows)
            QTest::newRow(r.tag) << QString::fromLatin1(r.control) << r.value << r.position;
    }

    void reverseMappings()
    {
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(int, position);
        // One window for the whole table, so "as it was" carries over from row to row.
        if (!mappingWindow)
            mappingWindow = std::make_unique<Window>();
        // Settings written by earlier rows stay in the model as well, so each ParaSet also shows
        // the odd values left behind for other controls.
        Window* w = mappingWindow.get();
        std::uint8_t core::ConfigModel::*setting = settingOf(control);
        // Written straight into the model, past the control, as loading a file would do. ParaSet
        // then brings the controls into line with it.
        w->model().*setting = static_cast<std::uint8_t>(value);
        w->box->ParaSet();
        QCOMPARE(w->combo(control)->currentIndex(), position);
        // Cast to int so that both sides have one type and a failure prints a number instead of a
        // character. A box changed by the program must not write its own choice back: with 6 in
        // the step setting and position 1 shown, the model has to keep 6 and not fall to 4.
        QCOMPARE(int(w->model().*setting), value); // the model keeps what it held
    }

    void flagsSwitchTheLanguageAndKeepPositions()
    {
        Window w;
        // Positions away from the factory ones are chosen first, so that a refill falling back to
        // a default would be noticed.
        choose(w.combo("ComboBox1"), 2); // dB 3x
        choose(w.combo("ComboBox5"), 2); // -30dB
        click(w.get("Image36"));          // French
        QCOMPARE(w.model().languageIndex, 2);
        QCOMPARE(w.combo("ComboBox1")->currentText(), QStringLiteral("dB 3x"));
        QCOMPARE(w.combo("ComboBox5")->currentText(), QStringLiteral("-30dB"));
        // The trailing blank belongs to the French text as the window shows it.
        QCOMPARE(w.text("Label4"), QString::fromUtf8("Quantit\xC3\xA9 "));
        QCOMPARE(w.get("SpeedButton6")->toolTip(), QStringLiteral("Enregister"));
        QCOMPARE(w.combo("ComboBox6")->currentText(), QStringLiteral("moyen"));

        // Only the wording of the list changes with the unit, not the position or the stored
        // value. Position 2 reads "-30dB" before and "30%" after, and the model holds 60 in both
        // cases.
        choose(w.combo("ComboBox1"), 3); // % 3x: the muting list becomes the percent list
        QCOMPARE(w.combo("ComboBox5")->currentText(), QStringLiteral("30%"));
        QCOMPARE(w.model().mutingDifference, 60);
        QCOMPARE(w.model().volumeUnit, 3);

        // The same flag again refills everything and keeps every position.
        const int colour = w.combo("ColorBox1")->currentIndex();
        click(w.get("Image36"));
        QCOMPARE(w.combo("ComboBox1")->currentIndex(), 3);
        QCOMPARE(w.combo("ComboBox5")->currentText(), QStringLiteral("30%"));
        QCOMPARE(w.combo("ColorBox1")->currentIndex(), colour);

        // Back to a third language from a changed state, which shows that texts are set from the
        // table and not derived from what was shown before.
        click(w.get("Image35"));
        QCOMPARE(w.model().languageIndex, 0);
        QCOMPARE(w.text("GroupBox1"), QStringLiteral("Energy"));
        QCOMPARE(w.text("CheckBox2"), QStringLiteral("Button-Light off"));
        QCOMPARE(w.text("StaticText8"), QStringLiteral("ExOUT")); // never translated
        QCOMPARE(w.text("CheckBox1"), QStringLiteral("Routing"));
    }

    void memoryNamesFollowTheLanguage()
    {
        Window w;
        // A name is translated only when it equals the default of its own place, letter for
        // letter. Index 2 has "Speicher C" as its default, so "Speicher B" there counts as chosen
        // by the user, just as the lower-case name at index 3 does. An empty name counts as unset
        // and gets the default.
        w.model().memoryName[2] = "Speicher B";  // not memory 2's own default
        w.model().memoryName[3] = "speicher d";  // case matters
        w.model().memoryName[6] = "";            // beyond the count
        click(w.get("Image35"));
        QCOMPARE(w.model().memoryName[1], std::string("Memory B"));
        QCOMPARE(w.model().memoryName[2], std::string("Speicher B"));
        QCOMPARE(w.model().memoryName[3], std::string("speicher d"));
        // Index 6 is translated although only two memories are in use, so raising the count later
        // shows names in the current language.
        QCOMPARE(w.model().memoryName[6], std::string("Memory G"));
        // The second switch starts from English names, so the default recognised must be that of
        // the language just left and not only the German one.
        click(w.get("Image36"));
        QCOMPARE(w.model().memoryName[1], std::string("M\xC3\xA9moire B"));
        QCOMPARE(items(w.form.ListBox2), QStringList({QString::fromUtf8("M\xC3\xA9moire A"), QString::fromUtf8("M\xC3\xA9moire B")}));
    }

    void debugLevelOffersTheFastEncoderSteps()
    {
        Window w;
        // A double-click on this picture shows the hidden controls, and a second one at the end of
        // the test hides them again.
        QTest::mouseDClick(w.get("Image41"), Qt::LeftButton);
        QVERIFY(!w.get("ComboBoxH1")->isHidden());
        QVERIFY(!w.get("CheckBox1")->isHidden());
        choose(w.combo("ComboBoxH1"), 1);
        QCOMPARE(w.model().debugLevel, 1);
        QCOMPARE(w.combo("ComboBox10")->count(), 6); // only the next language switch adds them
        // The flag of the language already shown is enough, since clicking it refills the lists.
        // The two extra steps are appended after the six normal ones, so the positions of those do
        // not shift.
        click(w.get("Image34"));
        QCOMPARE(items(w.combo("ComboBox10")).mid(6), QStringList({"85", "128"}));
        choose(w.combo("ComboBox10"), 6);
        QCOMPARE(w.model().encoderResolution, 85);

        // Lowering the level and refilling removes the entry that was selected. Position 6 does
        // not exist in a list of six, so the box ends with no selection, at -1, while the model
        // keeps 85. This differs from an unlisted value met without a refill, where the box stays
        // where it was.
        choose(w.combo("ComboBoxH1"), 0);
        click(w.get("Image34"));
        QCOMPARE(w.combo("ComboBox10")->count(), 6);
        QCOMPARE(w.combo("ComboBox10")->currentIndex(), -1);
        QCOMPARE(w.model().encoderResolution, 85);

        QTest::mouseDClick(w.get("Image41"), Qt::LeftButton);
        QVERIFY(w.get("ComboBoxH1")->isHidden());
        QVERIFY(w.get("CheckBox1")->isHidden());
    }

    void settingsStoreTheirEncoding_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("position");
        // The byte the model must hold after the choice, which is often neither the position nor
        // the number displayed.
        QTest::addColumn<int>("stored");
        // Steps are stored doubled, so "5" becomes 10, and muting works likewise, with -60dB
        // stored as 120. The two timers count in units of five minutes: 5 minutes is 1 and 30
        // minutes is 6. Unit, fade, colour and the state after power-on store the position itself.
        QTest::newRow("step 5") << "ComboBox2" << 2 << 10;
        QTest::newRow("remain fast") << "ComboBox8" << 0 << 20;
        QTest::newRow("bright") << "ComboBox6" << 3 << 160;
        QTest::newRow("power-off 5min") << "ComboBox9" << 7 << 1;
        QTest::newRow("standby 30min") << "ComboBox12" << 5 << 6;
        QTest::newRow("encoder 51") << "ComboBox10" << 4 << 51;
        QTest::newRow("muting -60dB") << "ComboBox5" << 5 << 120;
        QTest::newRow("unit % auto") << "ComboBox1" << 5 << 5;
        QTest::newRow("rc5 00") << "ComboBox3" << 0 << 0;
        QTest::newRow("fade soft") << "ComboBox7" << 0 << 0;
        QTest::newRow("old state") << "ComboBox13" << 2 << 2;
        QTest::newRow("colour blue") << "ColorBox1" << 5 << 5;
    }

    void settingsStoreTheirEncoding()
    {
        QFETCH(QString, control);
        QFETCH(int, position);
        QFETCH(int, stored);
        Window w;
        std::uint8_t core::ConfigModel::*setting = settingOf(control);
        // A full copy taken before the choice, so that the comparison covers the whole saved model
        // and not only the setting under test.
        const core::ConfigModel before = w.model();
        choose(w.combo(control), position);
        QCOMPARE(int(w.model().*setting), stored);
        // The expected model is the old one with a single field replaced. An empty list of
        // differences then proves two things at once: the value was stored, and choosing it
        // changed nothing else that is saved.
        core::ConfigModel expected = before;
        expected.*setting = static_cast<std::uint8_t>(stored);
        // savedDifferences returns text, so a failure prints which fields differ.
        QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), expected)), QString());
    }

    void brightnessOffGreysTheColour()
    {
        Window w;
        // Blue is chosen first, so that position 0 shown later can be told apart from a colour
        // that was kept.
        choose(w.combo("ColorBox1"), 5); // blue
        choose(w.combo("ComboBox6"), 0); // off
        QVERIFY(!w.combo("ColorBox1")->isEnabled());
        // With the display off, the box shows position 0 only for the eye. The model keeps 5, and
        // this is what lets the colour return when a brightness is chosen again. Storing the
        // displayed 0 would lose the user's choice.
        QCOMPARE(w.combo("ColorBox1")->currentIndex(), 0);
        QCOMPARE(w.model().displayColour, 5);
        QCOMPARE(w.model().displayBrightness, 0);
        choose(w.combo("ComboBox6"), 1); // dark
        QVERIFY(w.combo("ColorBox1")->isEnabled());
        QCOMPARE(w.combo("ColorBox1")->currentText(), QStringLiteral("Blau"));
    }

    void checkBoxesSetFlagsAndSwapPictures()
    {
        Window w;
        click(w.get("CheckBox3"));
        QVERIFY(w.model().fullOffFlag);
        // Both pictures of the pair are checked, since showing one without hiding the other would
        // leave them lying over each other.
        QVERIFY(w.get("Image13")->isHidden() && !w.get("Image12")->isHidden());
        click(w.get("CheckBox2"));
        QVERIFY(w.model().buttonLightOffFlag);
        QVERIFY(w.get("Image10")->isHidden() && !w.get("Image11")->isHidden());
        click(w.get("CheckBox4"));
        QVERIFY(w.model().showCountdownFlag);
        // This box starts out ticked, so the first click clears its flag, unlike the other three.
        click(w.get("CheckBox5"));
        QVERIFY(!w.model().autoUploadFlag);
        // Unticking must undo both effects, flag and picture.
        click(w.get("CheckBox3"));
        QVERIFY(!w.model().fullOffFlag);
        QVERIFY(!w.get("Image13")->isHidden() && w.get("Image12")->isHidden());
    }

    // The first frame shows neither the IR routing table, the name entry nor
    // the About box: each is made when first used, in the language the window
    // then shows; the IR routing table made late still takes the document's
    // shortcuts, and the name entry's OK and Cancel are those of the value
    // slider, made with the window.
    void otherWindowsAreMadeWhenFirstUsed()
    {
        // Read before the window exists and before any language is chosen, then compared near the
        // end of the test with the Cancel button of a dialog made after the switch to Spanish.
        const QString cancel = dialogs::standardButtonText(QDialogButtonBox::Cancel); // as Qt words it now
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(w.box.get())); // its first frame makes none of them
        QCoreApplication::processEvents();
        // The search only looks at what exists. parts() would not do here, because it makes the
        // dialogs that are missing and so would spoil the check.
        QVERIFY(w.box->findChildren<TIRouteBox*>().isEmpty());
        QVERIFY(w.box->findChildren<TAboutBox*>().isEmpty());
        QVERIFY(w.box->findChildren<TEditBox*>().isEmpty());
        // Switched before the table exists, so the table has to take the language from the window
        // when it is made and cannot rely on having seen the switch.
        click(w.get("Image37")); // Spanish
        // Routing switched on makes the table, and only the table.
        QTest::mouseDClick(w.get("Image41"), Qt::LeftButton);
        click(w.get("CheckBox1"));
        // Exactly one is required before first() is used on the list in the next line.
        QCOMPARE(w.box->findChildren<TIRouteBox*>().size(), 1);
        TIRouteBox* table = w.box->findChildren<TIRouteBox*>().first();
        QVERIFY(table->isVisible());
        click(w.get("CheckBox1"));
        QVERIFY(!table->isVisible());
        QVERIFY(w.box->findChildren<TAboutBox*>().isEmpty());
        QVERIFY(w.box->findChildren<TEditBox*>().isEmpty());
        // The table is a window of its own, so the document's shortcuts work there only if the
        // same action objects have been added to it. Pointers are compared, because a copy of an
        // action would not follow the enabled state of the window's own.
        for (const char* name : {"ActionOpen", "ActionSave", "ActionSaveAs", "ActionPrint", "ActionUndo", "ActionRedo",
                                 "ActionNew", "ActionQuit"}) {
            QAction* action = w.action(QString::fromLatin1(name));
            QVERIFY2(action && table->actions().contains(action), name);
        }
        // Those who ask for the parts get every dialog, each made once.
        const TTravinParts& parts = w.box->parts();
        // The table made by the check box must be handed out again and not be replaced by a second
        // one.
        QCOMPARE(parts.irouteBox, table);
        QVERIFY(parts.aboutBox && parts.editBox);
        QCOMPARE(w.box->findChildren<TAboutBox*>().size(), 1);
        QCOMPARE(w.box->findChildren<TEditBox*>().size(), 1);
        QCOMPARE(parts.editBox->BitBtn1->text(), parts.sliderBox->BitBtn1->text());
        QCOMPARE(parts.editBox->BitBtn2->text(), cancel);

        // Its names are those of the language shown when it was made, and
        // follow a later switch, as for a table made with the window.
        auto nameShown = [](TIRouteBox* box) {
            // The table is shown and waited for before its name is read, and hidden again so that
            // the next call starts from the same state. If it does not appear in time the result
            // is empty, which the callers must not take for a match.
            box->show();
            if (!QTest::qWaitForWindowExposed(box))
                return QString();
            const QString name = box->ComboBox(1)->accessibleName();
            box->hide();
            return name;
        };
        auto names = [&] { return nameShown(table); };
        // The second window makes its table first and switches the language afterwards, the
        // reverse of the order used above. Both ways must lead to the same words.
        Window reference;
        TIRouteBox* early = reference.box->parts().irouteBox;
        click(reference.get("Image37"));
        const QString spanish = nameShown(early);
        // Without this check, two empty results from tables that did not appear would count as
        // equal.
        QVERIFY(!spanish.isEmpty());
        QCOMPARE(names(), spanish);
        click(w.get("Image35")); // English
        QVERIFY(names() != spanish);
    }

    void routingSwitchShowsTheRoutingTable()
    {
        Window w;
        QTest::mouseDClick(w.get("Image41"), Qt::LeftButton);
        click(w.get("CheckBox1"));
        // The model keeps the switch as a number, 1 or 0, rather than as a bool.
        QCOMPARE(w.model().irRoutingEnabled, 1);
        QTRY_VERIFY(w.box->parts().irouteBox->isVisible());
        // The table must leave the main window usable while it is open; the test itself goes on
        // clicking there.
        QVERIFY(!w.box->parts().irouteBox->isModal());
        click(w.get("CheckBox1"));
        QCOMPARE(w.model().irRoutingEnabled, 0);
        QVERIFY(!w.box->parts().irouteBox->isVisible());

        // A configuration with routing on opens the table even while the switch is hidden.
        QTest::mouseDClick(w.get("Image41"), Qt::LeftButton);
        QVERIFY(w.get("CheckBox1")->isHidden());
        // Set in the model and shown through ParaSet, as after loading a file. The hidden check
        // box is still ticked, and the table follows it.
        w.model().irRoutingEnabled = 1;
        w.box->ParaSet();
        QVERIFY(w.get<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(w.box->parts().irouteBox->isVisible());
        w.model().irRoutingEnabled = 0;
        w.box->ParaSet();
        QVERIFY(!w.box->parts().irouteBox->isVisible());

        // The route check boxes follow the signs of the commands.
        w.model().irRouteCommand[0] = -16;
        w.model().irRouteCommand[5] = 7;
        w.box->ParaSet();
        QVERIFY(!w.box->parts().irouteBox->CheckBox(1)->isChecked());
        QVERIFY(w.box->parts().irouteBox->CheckBox(6)->isChecked());
        // Setting the check boxes from the model must not act like a click, or the stored signs
        // and numbers would be rewritten while they are only being shown.
        QCOMPARE(w.model().irRouteCommand[0], -16);
        QCOMPARE(w.model().irRouteCommand[5], 7);
    }

    // A table made when first needed shows what one made with the window
    // shows: routes 1 and 2 switched off in the file keep the numbers their
    // rows showed while they were last on (40 from the factory start, 98
    // from the file while route 1 is switched off first), whether the
    // Routing check box makes the table after the start or the file's
    // routing makes it as the window starts.
    void lateRoutingTableShowsWhatAnEarlyOneShows_data()
    {
        QTest::addColumn<bool>("routingOn");
        QTest::newRow("ticked after the start") << false;
        QTest::newRow("on in the file") << true;
    }
    void lateRoutingTableShowsWhatAnEarlyOneShows()
    {
        QFETCH(bool, routingOn);
        testsupport::TempDir dir;
        const std::string path = dir.file("ir.tvc");
        {
            // The model lives in its own block because only the file matters afterwards. It is
            // written with saveConfigFile, the regular way to save, and not through writeConfig.
            core::ConfigModel model;
            core::SetDefaults(model);
            model.irRouteCommand[0] = -16; // switched off
            model.irRouteCommand[1] = -17;
            // The numbers 99 and 98 differ from each other and from the factory's 40, so each
            // row's result tells where its number came from.
            model.irRouteRc5Command[0] = 99;
            model.irRouteRc5Command[1] = 98;
            model.irRoutingEnabled = routingOn ? 1 : 0;
            QVERIFY(core::saveConfigFile(path, model).ok);
        }
        // Each row as the table shows it: check, enabled, command, system, number.
        auto rowsShown = [&](bool early) {
            QStringList rows;
            auto box = std::make_unique<TTravinBox>(path);
            // An error would otherwise open a box and wait for a user. QFAIL only leaves this
            // small function, but it marks the test as failed.
            box->prompts().showError = [](const QString& title, const QString& text) {
                QFAIL(qPrintable(title + "|" + text));
            };
            if (early)
                box->parts().irouteBox->SpinEdit(1); // made and built before the window starts
            box->show();
            // Giving up returns no rows; the size check on the first result turns this into a
            // failure.
            if (!QTest::qWaitForWindowExposed(box.get()))
                return rows;
            const TTravinForm form = formtest::formByName(*box);
            // With routing on in the file the start itself opens the table. Otherwise the check
            // box has to be revealed and ticked, as a user would do it.
            if (!routingOn) {
                QTest::mouseDClick(form.Image[41], Qt::LeftButton); // reveals the Routing check box
                click(box->control<QCheckBox>(QStringLiteral("CheckBox1")));
            }
            TIRouteBox* table = box->parts().irouteBox;
            // parts() hands out a table even if nothing had made one so far, so being visible is
            // the sign that routing really opened it.
            if (!table->isVisible())
                return rows;
            // Rows are counted from 1. The two bool values appear as 0 or 1, and an index of -1
            // means that no entry is selected.
            for (int n = 1; n <= core::routeCount; ++n)
                rows << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(table->CheckBox(n)->isChecked())
                            .arg(table->SpinEdit(n)->isEnabled())
                            .arg(table->ComboBox(n)->currentIndex())
                            .arg(table->ComboBoxSub(n)->currentIndex())
                            .arg(table->SpinEdit(n)->value());
            return rows;
        };
        const QStringList early = rowsShown(true);
        // Checked first, as two empty lists would compare equal in the last line.
        QCOMPARE(early.size(), core::routeCount);
        // Switched off, field disabled, neither command nor system selected, and the number 40.
        QCOMPARE(early[0], QStringLiteral("0 0 -1 -1 40"));
        QCOMPARE(early[1], QStringLiteral("0 0 -1 -1 98"));
        QCOMPARE(rowsShown(false), early);
    }

    // Typed into an outlet's name field and into the name dialog, the name
    // kept is the start of what was typed: after "ß" finds no room at byte
    // 14, "en" is refused too.
    void typedNamesKeepTheirStart_data()
    {
        QTest::addColumn<QString>("where");
        // The two places use different editors, a field lying in the window and a field in a
        // dialog, which must cut a name in the same way.
        QTest::newRow("outlet name") << "outlet";
        QTest::newRow("memory name") << "memory";
    }

    void typedNamesKeepTheirStart()
    {
        QFETCH(QString, where);
        Window w;
        // The part kept has 13 characters but takes 14 bytes, as "ä" needs two in UTF-8. The next
        // letter, "ß", needs two more and does not fit. Letting the shorter "e" in after it would
        // give a name with a hole in the middle, so typing stops there for good.
        const QString typed = QStringLiteral("Wärmepumpe Außen");
        const std::string kept = "W\xC3\xA4rmepumpe Au";
        if (where == QLatin1String("outlet")) {
            auto* field = w.get<QLineEdit>("Edit1");
            click(field);
            // Selects the name already there, so that typing replaces it instead of adding to it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            uitest::type(field, typed); // QTest::keyClicks, and key events for "ä" and "ß"
            QCOMPARE(field->text(), QString::fromStdString(kept));
            QCOMPARE(w.model().outletName[0], kept);
            return;
        }
        // The handler is set up before the double-click that opens the dialog, because a modal
        // dialog holds the flow until it is closed, and something must already be waiting to fill
        // it in.
        uitest::whenModal([&](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            uitest::type(edit->Edit1, typed); // over the selected name
            click(edit->BitBtn1);
        });
        uitest::doubleClickRow(w.form.ListBox2, 0);
        // Retried for a while, since the name reaches the model only after the dialog has closed.
        QTRY_COMPARE(w.model().memoryName[0], kept);
    }

    // A name longer than its field shows its start again once the focus
    // has passed on, after typing or Tab through it, as after loading.
    void outletNameShowsItsStartAfterTab()
    {
        Window w;
        auto* field = w.get<QLineEdit>("Edit1");
        click(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        uitest::type(field, QStringLiteral("Leinwand Süd"));
        QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > field->width()); // the fixture: too long to show whole
        // Typing leaves the cursor at the end, so the field is scrolled to its tail. This makes
        // the 0 checked after Tab a real change.
        QCOMPARE(field->cursorPosition(), field->text().size());
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
        QCOMPARE(field->cursorPosition(), 0);
        // Passing through: back into it (all selected, the cursor at its end), Tab on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->cursorPosition(), field->text().size());
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(field->cursorPosition(), 0);
        // Moving through the field may change the view only, not the name.
        QCOMPARE(field->text(), QStringLiteral("Leinwand Süd"));
    }

    void memoryCountAndNames()
    {
        Window w;
        // Position 2 stands for three memories, as the list starts with 1. A refilled list has no
        // row selected, which the double-click below depends on.
        choose(w.combo("ComboBox14"), 2);
        QCOMPARE(w.model().memoryCount, 3);
        QCOMPARE(items(w.form.ListBox2), QStringList({"Speicher A", "Speicher B", "Speicher C"}));
        QVERIFY(w.form.ListBox2->selectedItems().isEmpty());

        // Double-click with nothing selected opens nothing.
        QTest::mouseDClick(w.form.ListBox2->viewport(), Qt::LeftButton, {}, QPoint(40, 90));
        // A box that should not appear cannot be waited for, so some time is given for a late one
        // before the check.
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget());

        QString prompt;
        uitest::whenModal([&](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            QVERIFY(edit);
            // Taken before anything is typed, as Edit1 then still holds the old name. It is
            // compared outside the handler, where a failure ends the test itself.
            prompt = edit->StaticText1->text() + "/" + edit->StaticText2->text() + "/" + edit->Edit1->text();
            edit->Edit1->selectAll();
            QTest::keyClicks(edit->Edit1, QStringLiteral("Kino"));
            click(edit->BitBtn1);
        });
        uitest::doubleClickRow(w.form.ListBox2, 1);
        // Model first, then the list: the row must show the new name without a further refill by
        // the test.
        QTRY_COMPARE(w.model().memoryName[1], std::string("Kino"));
        QCOMPARE(prompt, QStringLiteral("Neuer Name des/Speichers/Speicher B"));
        QCOMPARE(w.form.ListBox2->item(1)->text(), QStringLiteral("Kino"));

        // Cancelling changes nothing.
        bool cancelled = false;
        uitest::whenModal([&](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            QTest::keyClicks(edit->Edit1, QStringLiteral("xyz"));
            click(edit->BitBtn2);
            cancelled = true;
        });
        uitest::doubleClickRow(w.form.ListBox2, 2);
        QTRY_VERIFY(cancelled);
        // The model is looked at only after the dialog is gone, since an unwanted change would be
        // made as it closes.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w.model().memoryName[2], std::string("Speicher C"));

        // Lowering the count loses nothing; the user's name survives a language change.
        choose(w.combo("ComboBox14"), 0);
        // "Kino" and "Speicher C" are out of sight now but still in the model. The language switch
        // that follows has to translate the hidden default and leave the hidden user's name alone.
        QCOMPARE(items(w.form.ListBox2), QStringList({"Speicher A"}));
        click(w.get("Image35"));
        choose(w.combo("ComboBox14"), 2);
        QCOMPARE(items(w.form.ListBox2), QStringList({"Memory A", "Kino", "Memory C"}));
    }

    void typedCountsStayInRange()
    {
        Window w;
        QComboBox* count = w.combo("ComboBox4");
        // The box can be typed into. The old number is selected so that the new one replaces it,
        // and Return is what hands the number over.
        count->lineEdit()->selectAll();
        QTest::keyClicks(count->lineEdit(), QStringLiteral("3"));
        QTest::keyClick(count->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.model().sourceCount, 3);
        QCOMPARE(w.form.ListBox1->count(), 3);

        // 42 is outside the range. It is refused rather than cut to the nearest limit: the model
        // keeps 3, and the box goes back to showing 3.
        count->lineEdit()->selectAll();
        QTest::keyClicks(count->lineEdit(), QStringLiteral("42"));
        QTest::keyClick(count->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.model().sourceCount, 3);
        QCOMPARE(count->currentText(), QStringLiteral("3"));

        QComboBox* memories = w.combo("ComboBox14");
        memories->lineEdit()->selectAll();
        // 0 checks the lower end in the same way, falling back to the factory count of two
        // memories.
        QTest::keyClicks(memories->lineEdit(), QStringLiteral("0"));
        QTest::keyClick(memories->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.model().memoryCount, 2);
        QCOMPARE(memories->currentText(), QStringLiteral("2"));
    }

    void colourSchemeToggles()
    {
        Window w;
        // Reads the colour from the palette, so nothing has to be painted or grabbed from the
        // screen.
        auto background = [&](const char* name) { return w.get(name)->palette().color(QPalette::Window); };
        QCOMPARE(background("Panel1"), QColor(0x40, 0x40, 0x50));
        QCOMPARE(background("GroupBox3"), QColor(0x40, 0x40, 0x50));
        QCOMPARE(w.get("Label5")->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(w.get("ComboBox2")->palette().color(QPalette::Base), QColor(0x60, 0x60, 0x70));
        QCOMPARE(w.get("EditE1")->palette().color(QPalette::Base), QColor(0x60, 0x60, 0x70));

        choose(w.combo("ComboBox6"), 0); // the colour box is disabled now: it takes no focus
        QWidget* panel = w.get("Panel1");
        // The switch reacts to the bare panel only. The point lies near the right edge, and
        // childAt() giving null confirms that no control covers it. If the layout changes, this
        // check fails first and points to the cause.
        const QPoint free(806, 140);
        QVERIFY(!panel->childAt(free));
        QTest::mouseDClick(panel, Qt::LeftButton, {}, free);
        QVERIFY(!scheme::isDark(w.form.Panel1));
        // The light colours come from the system and differ between machines, so the test only
        // asks that the dark ones are gone.
        QVERIFY(background("Panel1") != QColor(0x40, 0x40, 0x50));
        QVERIFY(w.get("ComboBox2")->palette().color(QPalette::Base) != QColor(0x60, 0x60, 0x70));
        // Focus moves through the event loop and may arrive a little later, hence the retry.
        QTRY_COMPARE(QApplication::focusWidget(), w.form.ListBox1);

        // A double-click on a control lying on the panel does not switch.
        QTest::mouseDClick(w.get("GroupBox3"), Qt::LeftButton, {}, QPoint(70, 280));
        QVERIFY(!scheme::isDark(w.form.Panel1));
        QTest::mouseDClick(panel, Qt::LeftButton, {}, free);
        QVERIFY(scheme::isDark(w.form.Panel1));
    }

    void loadSwitchesTheWindowToTheFilesLanguage()
    {
        testsupport::TempDir dir;
        // A cleared first byte makes the header wrong while the file keeps its full length.
        const QString bad = writeConfig(dir, "bad.tvc", {}, [](core::ConfigImage& i) { i[0] = 0; });
        // The file is French but holds the German default for memory 0. Loading has to recognise
        // it as a default and show the French one, whereas "Radio" is a user's name and stays.
        const QString french = writeConfig(dir, "fr.tvc", [](core::ConfigModel& m) {
            m.languageIndex = 2;
            m.sourceCount = 3;
            m.sourceName[0] = "Radio";
            m.memoryName[0] = "Speicher A";
        });
        Window w;
        w.box->loaddata(bad);
        QCOMPARE(w.errors, QStringList({"ERROR|" + bad + "\n\nDatei fehlerhaft!"}));
        // The prompt is replaced by a function returning the path, so the Open button takes its
        // real way without a file dialog.
        w.box->prompts().askOpenPath = [&] { return french; };
        click(w.get("SpeedButton5"));
        QCOMPARE(w.caption(), programTitle + " - " + french);
        QCOMPARE(w.model().currentFileName, french.toStdString());
        QCOMPARE(w.text("GroupBox1"), QString::fromUtf8("\xC3\x89nergie"));
        QCOMPARE(items(w.form.ListBox1), QStringList({"Radio", "1 Tuner", "2 CD"}));
        QCOMPARE(w.form.ListBox1->currentRow(), 0);
        QCOMPARE(w.model().memoryName[0], std::string("M\xC3\xA9moire A"));
        // The same bad file a second time: the message now comes in French, because the window
        // took the language of the file just loaded. The caption must go on naming that file, as a
        // failed load leaves the document alone.
        w.box->loaddata(bad);
        QCOMPARE(w.errors.last(), "ERROR|" + bad + "\n\nFichier corrompu!");
        QCOMPARE(w.caption(), programTitle + " - " + french);
    }

    void headerFaultsShowOneBoxAndChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("message");
        // The length is given because the first byte is zero, which would otherwise end the text
        // at once. All three bytes are wrong in this row and only the first one is reported, so
        // the checks run in file order. The other rows each spoil one byte of the valid header B4
        // 01 01.
        QTest::newRow("magic") << QByteArray("\x00\x02\x02", 3) << "Datei fehlerhaft!";
        QTest::newRow("device") << QByteArray("\xB4\x02\x01", 3) << QString::fromUtf8("Falsche Ger\xC3\xA4tedatei!");
        QTest::newRow("version") << QByteArray("\xB4\x01\x02", 3) << "Falsche Versionsnummer in Datei!";
    }

    void headerFaultsShowOneBoxAndChangeNothing()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, message);
        testsupport::TempDir dir;
        // Two sources instead of the factory's six, so that a window taking over the contents
        // despite the header would show it in its list.
        const QString path = writeConfig(dir, "x.tvc", [](core::ConfigModel& m) { m.sourceCount = 2; },
                                         [&](core::ConfigImage& i) {
                                             // The header bytes are put in last, over the valid
                                             // ones of a complete image. The cast is needed
                                             // because char may be signed.
                                             for (int b = 0; b < 3; ++b)
                                                 i[b] = static_cast<std::uint8_t>(header[b]);
                                         });
        Window w;
        const core::ConfigModel before = w.model();
        w.box->loaddata(path);
        QCOMPARE(w.errors, QStringList({"ERROR|" + path + "\n\n" + message}));
        QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), before)), QString());
        // The document keeps its own name as well, so a following save would not offer the refused
        // file.
        QCOMPARE(w.model().currentFileName, std::string("Travin.tvc"));
        QCOMPARE(w.caption(), programTitle);
        QCOMPARE(w.form.ListBox1->count(), 6);
    }

    void unreadableFilesShowOneBoxAndChangeNothing()
    {
        testsupport::TempDir dir;
        const QString empty = QString::fromStdString(dir.file("empty.tvc"));
        testsupport::writeBytes(empty.toStdString(), {});
        const QString shortFile = QString::fromStdString(dir.file("short.tvc"));
        // Starts with the right first byte, so that the length and not the header is what is
        // wrong.
        testsupport::writeBytes(shortFile.toStdString(), std::vector<std::uint8_t>(100, 0xB4));
        const QString truncated = QString::fromStdString(dir.file("600.tvc"));
        // A valid header followed by too few bytes: 600 where 1024 are needed. Header checks alone
        // would let this file through.
        std::vector<std::uint8_t> six(600, 0);
        six[0] = 0xB4, six[1] = 1, six[2] = 1;
        testsupport::writeBytes(truncated.toStdString(), six);

        Window w;
        const core::ConfigModel before = w.model();
        // The first path is the temporary folder itself, which exists but cannot be read as a
        // file.
        for (const QString& path : {QString::fromStdString(dir.path().string()), empty, shortFile, truncated}) {
            // Cleared for each path, so that the count of one applies to this load alone.
            w.errors.clear();
            w.box->loaddata(path);
            QCOMPARE(w.errors.size(), 1);
            QVERIFY2(w.errors[0].startsWith("ERROR|" + path), qPrintable(w.errors[0]));
            QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), before)), QString());
            QCOMPARE(w.caption(), programTitle);
        }
        w.errors.clear();
        // loaddata says nothing about a path that does not exist. Telling the user about it is
        // part of the start-up, see startupFileIsLoadedAndAMissingOneNamed.
        w.box->loaddata(QString::fromStdString(dir.file("missing.tvc")));
        QVERIFY(w.errors.isEmpty());
    }

    // What goes wrong with a file is told in the window's language, below the
    // file's name: the system's errors in words, a short file, a wrong header.
    void fileMessagesSpeakTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("command"); // "load" or "save"
        // Either a keyword for which the test prepares something, or, as in the last row, a path
        // used as it stands.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("en load folder") << "Image35" << "load" << "folder" << "This is a folder, not a file.";
        QTest::newRow("de load short") << "Image34" << "load" << "short"
                                       << QString::fromUtf8("Die Datei ist zu kurz f\xC3\xBCr eine Konfigurationsdatei "
                                                            "(600 Bytes; eine Konfigurationsdatei hat 1024).");
        // This target is longer than a configuration file, so it passes the length check and is
        // refused for its first byte.
        QTest::newRow("de load picture") << "Image34" << "load" << "picture" << "Datei fehlerhaft!";
        QTest::newRow("fr save folder") << "Image36" << "save" << "folder" << "C'est un dossier, pas un fichier.";
        QTest::newRow("es save missing folder")
            << "Image37" << "save" << "missing folder"
            << "El archivo o la carpeta no existe. Puede que se haya movido, renombrado o eliminado.";
        // The window saves into regular files only: a device is refused before it is written.
        QTest::newRow("de save device") << "Image34" << "save" << "/dev/full"
                                        << QString::fromUtf8("Das ist keine gew\xC3\xB6hnliche Datei. Schreiben l\xC3\xA4sst "
                                                             "sich nur in gew\xC3\xB6hnliche Dateien, nicht in Pipes oder "
                                                             "Ger\xC3\xA4te.");
    }

    void fileMessagesSpeakTheWindowsLanguage()
    {
        QFETCH(QString, flag);
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(QString, message);
        testsupport::TempDir dir;
        QString path = QString::fromStdString(dir.file("x.tvc"));
        if (target == QLatin1String("folder")) {
            // A folder takes the name of the file, so the path exists but is of the wrong kind.
            std::filesystem::create_directory(path.toStdString());
        } else if (target == QLatin1String("short")) {
            std::vector<std::uint8_t> bytes(600, 0);
            bytes[0] = 0xB4, bytes[1] = 1, bytes[2] = 1;
            testsupport::writeBytes(path.toStdString(), bytes);
        } else if (target == QLatin1String("picture")) { // a PNG renamed
            std::vector<std::uint8_t> bytes(2000, 0);
            const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            std::copy(std::begin(png), std::end(png), bytes.begin());
            testsupport::writeBytes(path.toStdString(), bytes);
        } else if (target == QLatin1String("missing folder")) {
            // The folder "gone" is not created anywhere, so the path fails at its parent.
            path = QString::fromStdString(dir.file("gone")) + "/x.tvc";
        } else {
            path = target;
            // The device does not exist on every system. Skipping keeps the row from reporting a
            // different error there.
            if (!QFileInfo::exists(path))
                QSKIP("no /dev/full here");
        }

        Window w;
        click(w.get(flag));
        // Should the window ask about unsaved changes before loading, the answer is given here and
        // no box waits for a user.
        w.box->prompts().askSaveChanges = [](const QString&) { return TTravinPrompts::Answer::Discard; };
        // Copied after the flag was clicked, as the language is part of the model and its change
        // must not count as a difference.
        const core::ConfigModel before = w.model();
        if (command == QLatin1String("load")) {
            w.box->prompts().askOpenPath = [path] { return path; };
            click(w.get("SpeedButton5"));
        } else {
            w.box->prompts().askSavePath = [path](const QString&) { return path; };
            click(w.get("SpeedButton6"));
        }
        // Exactly one box, with the path in the first line and the message after an empty one.
        QCOMPARE(w.errors, QStringList{"ERROR|" + path + "\n\n" + message});
        QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), before)), QString());
    }

    // A file named at start that does not exist (moved, or named relative to
    // another folder) is named in an error box; the factory configuration shows.
    void startupFileIsLoadedAndAMissingOneNamed()
    {
        testsupport::TempDir dir;
        const QString path = writeConfig(dir, "start.tvc", [](core::ConfigModel& m) { m.sourceCount = 4; });
        // The path goes to the constructor, as when a file is named on the command line, and does
        // not pass through the Open button.
        Window loaded(path);
        QCOMPARE(loaded.caption(), programTitle + " - " + path);
        QCOMPARE(loaded.form.ListBox1->count(), 4);
        QVERIFY(loaded.errors.isEmpty());

        const QString nothing = QString::fromStdString(dir.file("nothing.tvc"));
        Window missing(nothing);
        QCOMPARE(missing.caption(), programTitle);
        // The message has two parts: the system's error in words, then the note that the factory
        // configuration is shown instead.
        QCOMPARE(missing.errors,
                 QStringList{"ERROR|" + nothing + QString::fromUtf8("\n\nDie Datei oder der Ordner existiert nicht. "
                                                                     "Vielleicht wurde etwas verschoben, umbenannt oder "
                                                                     "gel\xC3\xB6scht.\nStattdessen wird die "
                                                                     "Werkskonfiguration angezeigt.")});
        QCOMPARE(missing.form.ListBox1->count(), 6); // the factory configuration
        // The missing path must not become the document's file, or the next save would offer it.
        QCOMPARE(missing.model().currentFileName, std::string("Travin.tvc"));
    }

    void saveOffersTheLoadedPathAndWritesTheFile()
    {
        testsupport::TempDir dir;
        Window w;
        QStringList presets;
        QString answer;
        // Both variables are captured by reference, so the test changes the answer of later saves
        // by assigning to `answer`. An empty answer means the user cancelled.
        w.box->prompts().askSavePath = [&](const QString& preset) {
            presets << preset;
            return answer;
        };
        click(w.get("SpeedButton6")); // cancelled: nothing written
        QCOMPARE(presets, QStringList({"Travin.tvc"}));
        QVERIFY(std::filesystem::is_empty(dir.path()));

        answer = QString::fromStdString(dir.file("saved.tvc"));
        click(w.get("SpeedButton6"));
        const std::vector<std::uint8_t> written = testsupport::readBytes(answer.toStdString());
        // The size of a complete configuration image.
        QCOMPARE(written.size(), std::size_t(1024));
        // Byte 0x10 holds the language, 1 for German. The first memory name starts at 0x40, and
        // its ten letters end just before 0x4A.
        QCOMPARE(int(written[0x10]), 1);
        QCOMPARE(std::string(written.begin() + 0x40, written.begin() + 0x4A), std::string("Speicher A"));
        // The saved file is the document's file now: the next Save offers it,
        // not the file it came from.
        QCOMPARE(w.model().currentFileName, answer.toStdString());
        click(w.get("SpeedButton6"));
        QCOMPARE(presets.last(), answer);

        const QString other = QString::fromStdString(dir.file("other.tvc"));
        // A copy gives a second valid file under another name, so loading it must change what the
        // next Save offers.
        QVERIFY(std::filesystem::copy_file(answer.toStdString(), other.toStdString()));
        w.box->loaddata(other);
        click(w.get("SpeedButton6"));
        QCOMPARE(presets.last(), other);
    }

    void failedSaveShowsABoxAndKeepsTheOldFile()
    {
        testsupport::TempDir dir;
        Window w;
        // A folder under the target's name cannot be replaced by a file. The second case fails
        // earlier, as the parent folder is missing.
        std::filesystem::create_directory(dir.path() / "folder.tvc");
        w.box->savedata(QString::fromStdString(dir.file("folder.tvc")));
        QCOMPARE(w.errors.size(), 1);
        QVERIFY(w.errors[0].startsWith("ERROR|"));
        w.box->savedata(QString::fromStdString(dir.file("no/such/folder.tvc")));
        // The errors are not cleared in between, so the count goes up by one with each failed
        // save.
        QCOMPARE(w.errors.size(), 2);
#if defined(__unix__)
        const std::string precious = dir.file("precious.tvc");
        // A full-size old file with a recognisable content, so that even a partly overwritten one
        // would be noticed.
        const std::vector<std::uint8_t> old(1024, 0x5A);
        testsupport::writeBytes(precious, old);
        {
            // Lets no file grow beyond 200 bytes, so writing the 1024 bytes fails part of the way
            // through. The block ends the limit as soon as the save is over, before anything else
            // is written.
            testsupport::FileSizeLimit limit(200);
            w.box->savedata(QString::fromStdString(precious));
        }
        QCOMPARE(w.errors.size(), 3);
        // A save that breaks off must leave the old contents complete, which rules out cutting or
        // overwriting the file in place.
        QCOMPARE(testsupport::readBytes(precious), old);
#endif
    }

    void devicePicturesOpenTheAboutBox()
    {
        Window w;
        for (const char* picture : {"Image13", "Image10"}) {
            // Declared inside the loop, so the second picture cannot pass on the version read from
            // the first.
            QString version;
            uitest::whenModal([&](QWidget* modal) {
                auto* about = qobject_cast<TAboutBox*>(modal);
                QVERIFY(about);
                version = about->LabelV->text();
                click(about->BitBtn1);
            });
            click(w.get(picture));
            // The macro is a string literal and joins with the "V". If no box opens, the text
            // stays empty and the comparison fails.
            QTRY_COMPARE(version, QStringLiteral("V" TRAVIN_EXPECTED_VERSION));
        }
    }

    // Every Print shows a page made afresh, in the window's language.
    void printShowsAFreshReport()
    {
        Window w;
        click(w.get("Image35"));
        QCOMPARE(w.box->parts().printBox->BitBtn1->text(), QStringLiteral("Print"));
        QCOMPARE(w.box->parts().printBox->BitBtn2->text(), QStringLiteral("Cancel"));
        QString page;
        // Kept in a variable because it is needed for both prints; whenModal is given it anew
        // before each click. The page is read before the dialog is closed with Cancel, so nothing
        // is sent to a printer.
        auto closeWithCancel = [&](QWidget* modal) {
            auto* print = qobject_cast<TPrintBox*>(modal);
            QVERIFY(print);
            page = QString::fromStdString(print->pageText());
            click(print->BitBtn2);
        };
        uitest::whenModal(closeWithCancel);
        click(w.get("SpeedButton7"));
        QTRY_VERIFY(page.contains("Brightness = medium<br>"));
        choose(w.combo("ComboBox6"), 0);
        // Emptied so that the text of the first page cannot satisfy the second check while the new
        // dialog is still opening.
        page.clear();
        uitest::whenModal(closeWithCancel);
        click(w.get("SpeedButton7"));
        // Switching the brightness off turns the colour line to "Off" too, which shows that the
        // page follows the model's state at the time of printing.
        QTRY_VERIFY(page.contains("Brightness = off<br>Color = Off<br>"));
        click(w.get("Image34"));
        QCOMPARE(w.box->parts().printBox->BitBtn1->text(), QStringLiteral("Drucken"));
    }

    // Counts, indexes and settings outside their ranges: shown as far as they
    // fit, kept in the model and saved back unchanged.
    void valuesOutsideTheirRanges()
    {
        testsupport::TempDir dir;
        // The bytes are poked into the image and not set in the model, so the values reach the
        // file just as they are written here.
        const QString path = writeConfig(dir, "odd.tvc", {}, [](core::ConfigImage& i) {
            i[0x10] = 7;   // language
            i[0x12] = 200; // sources
            i[0x13] = 6;   // unit
            i[0x1F] = 9;   // memories
            i[0x1E] = 40;  // colour
            i[0x0F] = 9;   // debug level
            i[0x140] = 100; // route 1 command
            i[0x150] = 77;  // route 1 system
            i[0x180 + 0x2F] = 9; // outlet 1 of source 0
        });
        Window w;
        w.box->loaddata(path);
        QVERIFY(w.errors.isEmpty());
        // The lists stop at their limits, ten sources and eight memories, although the file says
        // 200 and 9.
        QCOMPARE(w.form.ListBox1->count(), 10);
        QCOMPARE(w.form.ListBox2->count(), 8);
        QCOMPARE(w.text("Label4"), QStringLiteral("Anzahl")); // keeps the texts it had
        // Language 7 has no texts, so the window stays with German, while the model still holds 7
        // for saving.
        QCOMPARE(w.box->shownLanguage(), 1);
        // Every source is visited, since selecting one fills the controls from the model, and
        // values forced into range there could be written back. Going downwards ends on source 0,
        // whose outlet byte was set to 9.
        for (int s = 9; s >= 0; --s)
            uitest::clickRow(w.form.ListBox1, s);
        QCOMPARE(w.get<QLineEdit>("Edit10")->text(), QStringLiteral("8s"));

        const QString copy = QString::fromStdString(dir.file("copy.tvc"));
        w.box->savedata(copy);
        const std::vector<std::uint8_t> original = testsupport::readBytes(path.toStdString());
        // Comparing all bytes shows that neither loading, showing nor saving corrected any of the
        // odd values.
        QCOMPARE(testsupport::readBytes(copy.toStdString()), original);

        // No source at all still shows source 0.
        const QString none = writeConfig(dir, "none.tvc", {}, [](core::ConfigImage& i) { i[0x12] = 0; });
        w.box->loaddata(none);
        QCOMPARE(w.form.ListBox1->count(), 1);
        QCOMPARE(w.form.ListBox1->currentRow(), 0);
        // The one row shown is for display only; the count itself must stay 0.
        QCOMPARE(w.model().sourceCount, 0);
    }
};

// Registers the class with the suite under the name given, by which its results can be told apart
// from those of other test files.
TRAVIN_SUITE_TEST(TestMainWindow, "tst_main_window")

} // namespace main_window_test

#include "tst_main_window.moc"
