// The device settings chosen from a list, driven as a user does: a choice in
// each box sets its model field to the stored value, prints its word in the
// report, and undo and redo show the value put back in the box again.

#include "support/suite_main.h"
#include "core/config_image.h"
#include "report/print_box.h"
#include "report/shown_settings.h"
#include "ui/main/layout.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include <cstdint>
#include <functional>
#include <random>

namespace setting_boxes_test {

struct Choice {
    const char* control;
    int position;                            // chosen in the box's list
    std::uint8_t core::ConfigModel::*field;  // the field it sets
    int stored;                              // the value the device reads
    const char* reportLine;                  // the report's line and what ends it, in the window's German ("" for none)
};

// Positions that differ from the factory configuration's.
const Choice choices[] = {
    {"ComboBox2", 2, &core::ConfigModel::volumeStep, 10, "Schrittweite = 5<br>"},
    {"ComboBox1", 4, &core::ConfigModel::volumeUnit, 4, "Einheit = % 1x<br>"},
    {"ComboBox3", 17, &core::ConfigModel::rc5SystemAddress, 17, "RC5 Code = 17<br>"},
    {"ComboBox5", 5, &core::ConfigModel::mutingDifference, 120, "Muting Differenz = -60dB<br>"},
    {"ComboBox7", 2, &core::ConfigModel::fadeHardness, 2, "Einblenden = hart<br>"},
    {"ComboBox8", 2, &core::ConfigModel::textRemainTime, 80, "Textverweilzeit = langsam<br>"},
    {"ComboBox6", 1, &core::ConfigModel::displayBrightness, 40, "Helligkeit = dunkel<br>"},
    {"ComboBox6", 0, &core::ConfigModel::displayBrightness, 0, "Helligkeit = aus<br>"},
    {"ComboBox9", 7, &core::ConfigModel::powerOffAfter, 1, "Netztrennung nach = 5min<br>"},
    {"ComboBox12", 3, &core::ConfigModel::standbyAfter, 24, "Standby nach = 2h, "},
    {"ComboBox10", 5, &core::ConfigModel::encoderResolution, 64, "Auflösung Encoder = 64<br>"},
    {"ColorBox1", 3, &core::ConfigModel::displayColour, 3, "Farbe = Grün<br>"},
    {"ComboBox13", 2, &core::ConfigModel::afterPowerOn, 2, "Nach Strom an = Alter Zustand<br>"},
    {"ComboBoxH1", 2, &core::ConfigModel::debugLevel, 2, ""},
};

// A file's values for the report made without a window: ones that the boxes
// show, ones that they leave as they are, and the language rules.
using Values = std::function<void(core::ConfigModel&)>;
struct FileCase {
    const char* name;
    Values values;
    int language; // --lang, -1 for none
};

const FileCase fileCases[] = {
    {"factory", [](core::ConfigModel&) {}, -1},
    {"factory in Spanish", [](core::ConfigModel&) {}, 3},
    {"percent unit, muting in its list", [](core::ConfigModel& m) { m.volumeUnit = 4; m.mutingDifference = 140; }, -1},
    {"percent unit, muting beyond it", [](core::ConfigModel& m) { m.volumeUnit = 3; m.mutingDifference = 240; }, 2},
    {"unit in no list", [](core::ConfigModel& m) { m.volumeUnit = 200; m.mutingDifference = 60; }, -1},
    {"muting in no list", [](core::ConfigModel& m) { m.mutingDifference = 7; }, -1},
    {"display off, colour kept", [](core::ConfigModel& m) { m.displayBrightness = 0; m.displayColour = 5; }, -1},
    {"colour in no list", [](core::ConfigModel& m) { m.displayColour = 99; }, 0},
    {"fine encoder step, not debugging", [](core::ConfigModel& m) { m.encoderResolution = 128; }, -1},
    {"fine encoder step, debugging", [](core::ConfigModel& m) { m.encoderResolution = 85; m.debugLevel = 1; }, 1},
    {"debugging, plain step", [](core::ConfigModel& m) { m.encoderResolution = 32; m.debugLevel = 2; }, -1},
    {"delay between two entries", [](core::ConfigModel& m) { m.powerOffAfter = 5; m.standbyAfter = 200; }, -1},
    {"no memories", [](core::ConfigModel& m) { m.memoryCount = 0; }, -1},
    {"more memories than the box", [](core::ConfigModel& m) { m.memoryCount = 9; }, 2},
    {"language in no table", [](core::ConfigModel& m) { m.languageIndex = 7; m.volumeStep = 10; }, -1},
    {"language in no table, then French", [](core::ConfigModel& m) { m.languageIndex = 7; }, 2},
    {"English names in a Spanish file", [](core::ConfigModel& m) { m.languageIndex = 3; }, 1},
    {"flags as other bytes", [](core::ConfigModel& m) {
         m.fullOffFlag = true; m.showCountdownFlag = true; m.buttonLightOffFlag = true; m.irRoutingEnabled = 5;
     }, -1},
};

// The Print button's page after the window started, loaded the image and
// clicked --lang's flag, as --report's window did it.
std::string windowPage(const std::string& path, const core::ConfigImage& image, int language)
{
    TTravinBox window;
    window.FormShow();
    window.document()->loadImage(path, image);
    if (text::isLanguage(language))
        window.selectLanguage(language);
    const std::string page = window.findChild<TPrintBox*>()->pageSource();
    QCoreApplication::removePostedEvents(nullptr);
    return page;
}

// The same page from the model and the boxes followed without a window.
std::string pageWithoutWindow(const std::string& path, const core::ConfigImage& image, int language)
{
    report::LoadedWindow shown = report::windowAfterLoading(path, image, language);
    shown.model.currentFileName = layout::qs(shown.model.currentFileName).toStdString();
    return report::fillpage(shown.model, shown.shown);
}

class TestSettingBoxes : public QObject {
    Q_OBJECT

    static void activate(QWidget* window)
    {
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // The report page the print window shows, opened with the Print button.
    static void reportPage(WindowUnderTest& w, QString& page)
    {
        uitest::whenModal([&page](QWidget* modal) {
            if (auto* print = qobject_cast<TPrintBox*>(modal)) {
                page = QString::fromStdString(print->pageText());
                print->reject();
            }
        });
        uitest::click(w.get<QWidget>("SpeedButton7"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void choiceStoresShowsAndReports_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(choices)); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(choices[i].control).arg(choices[i].position)))
                << i;
    }

    void choiceStoresShowsAndReports()
    {
        QFETCH(int, row);
        const Choice& c = choices[row];
        WindowUnderTest w;
        auto* box = w.get<QComboBox>(c.control);
        QVERIFY(box);
        if (QString(c.control) == "ComboBoxH1") // the hidden diagnostic box
            QTest::mouseDClick(w.get<QWidget>("Image41"), Qt::LeftButton);
        const int shownBefore = box->currentIndex();
        const int storedBefore = w.model().*c.field;
        QVERIFY2(shownBefore != c.position, "the case must change the box");

        uitest::choose(box, c.position);
        QCOMPARE(box->currentIndex(), c.position);
        QCOMPARE(int(w.model().*c.field), c.stored);
        if (*c.reportLine) {
            QString page;
            reportPage(w, page);
            QVERIFY2(page.contains(QString::fromUtf8(c.reportLine)), qPrintable(page));
        }

        // Undo shows the value put back, redo the chosen one again.
        activate(w.box.get());
        QTest::keyClick(w.box.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(w.model().*c.field), storedBefore);
        QCOMPARE(box->currentIndex(), shownBefore);
        QTest::keyClick(w.box.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(int(w.model().*c.field), c.stored);
        QCOMPARE(box->currentIndex(), c.position);
    }

    // The display's colour can be chosen only while the display is lit, and
    // keeps its colour while it is off.
    void colourFollowsBrightness()
    {
        WindowUnderTest w;
        auto* brightness = w.get<QComboBox>("ComboBox6");
        auto* colour = w.get<QComboBox>("ColorBox1");
        uitest::choose(colour, 4);
        uitest::choose(brightness, 0);
        QVERIFY(!colour->isEnabled());
        QCOMPARE(colour->currentIndex(), 0);
        QCOMPARE(int(w.model().displayColour), 4);
        uitest::choose(brightness, 3);
        QVERIFY(colour->isEnabled());
        QCOMPARE(colour->currentIndex(), 4);
        QCOMPARE(int(w.model().displayBrightness), 160);
    }

    // The muting list follows the unit: dB for the first three, percent after.
    void mutingListFollowsUnit()
    {
        WindowUnderTest w;
        auto* unit = w.get<QComboBox>("ComboBox1");
        auto* muting = w.get<QComboBox>("ComboBox5");
        uitest::choose(muting, 1);
        uitest::choose(unit, 3);
        QCOMPARE(muting->itemText(0), QStringLiteral("10%"));
        QCOMPARE(muting->currentIndex(), 1);
        uitest::choose(unit, 2);
        QCOMPARE(muting->itemText(0), QStringLiteral("-10dB"));
        QCOMPARE(int(w.model().mutingDifference), 40);
    }

    // --report makes its page without a window: the same page as the
    // window's Print button, for values the boxes show and values they
    // leave as they are, in the file's language and after --lang.
    void reportWithoutWindowIsTheWindows_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(fileCases)); ++i)
            QTest::newRow(fileCases[i].name) << i;
    }

    void reportWithoutWindowIsTheWindows()
    {
        QFETCH(int, row);
        const FileCase& c = fileCases[row];
        core::ConfigModel model;
        core::SetDefaults(model);
        c.values(model);
        core::FillSDdata(model);
        const std::string path = "/nowhere/Tu\xFFner.tvc"; // a name that is not UTF-8, shown as U+FFFD
        QCOMPARE(QString::fromStdString(pageWithoutWindow(path, model.configImage, c.language)),
                 QString::fromStdString(windowPage(path, model.configImage, c.language)));
    }

    // The same for damaged files: device-wide bytes of any value, each
    // image of a seeded sequence with --lang or without.
    void reportWithoutWindowOfDamagedFiles()
    {
        std::mt19937 random(20261216);
        core::ConfigModel factory;
        core::SetDefaults(factory);
        core::FillSDdata(factory);
        for (int round = 0; round < 24; ++round) {
            core::ConfigImage image = factory.configImage;
            for (std::size_t at = 3; at < 0x40; ++at) {
                const unsigned pick = random() % 4;
                if (pick == 1)
                    image[at] = static_cast<std::uint8_t>(random() % 8);
                else if (pick == 2)
                    image[at] = static_cast<std::uint8_t>(random());
            }
            const int language = static_cast<int>(random() % 6) - 1; // none, the four, one in no table
            const std::string window = windowPage("damaged.tvc", image, language);
            QVERIFY2(pageWithoutWindow("damaged.tvc", image, language) == window,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(QString::fromStdString(window))));
        }
    }
};

TRAVIN_SUITE_TEST(TestSettingBoxes, "tst_setting_boxes")

} // namespace setting_boxes_test

#include "tst_setting_boxes.moc"
