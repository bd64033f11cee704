// The device settings chosen from a list, driven as a user does: a choice in
// each box sets its model field to the stored value, prints its word in the
// report, and undo and redo show the value put back in the box again.

#include "support/suite_main.h"
#include "report/print_box.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

#include <cstdint>

namespace {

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

} // namespace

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
};

TRAVIN_SUITE_TEST(TestSettingBoxes, "tst_setting_boxes")
#include "tst_setting_boxes.moc"
