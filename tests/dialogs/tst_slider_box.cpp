// The value slider: every position change goes into the model by the tag,
// then the main window is refreshed; the tag is cleared however it closes.

#include "support/suite_main.h"
#include "ui/dialogs/slider_box.h"

#include "support/model_compare.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

namespace {

// Factory values with every level and outlet action set to a marker, so any
// write, wherever it lands, shows up.
core::ConfigModel markedModel()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    for (auto& source : model.inputLevel)
        source.fill(3);
    for (auto& channel : model.outputLevel)
        channel.fill(3);
    for (auto& outlet : model.outletAction)
        outlet.fill(-2);
    return model;
}

// Opens the slider for one target the way the main window does: range and
// position first (the tag is still 0), then the tag.
void prepare(TSliderBox& box, int tag, int start, int maximum)
{
    box.TrackBar1->setPageStep(maximum / 4);
    box.TrackBar1->setRange(0, maximum);
    box.TrackBar1->setValue(start);
    box.setTag(tag);
}

} // namespace

class TestSliderBox : public QObject {
    Q_OBJECT

private slots:
    void designValues()
    {
        core::ConfigModel model = markedModel();
        TSliderBox box(model);
        QCOMPARE(box.objectName(), QStringLiteral("SliderBox"));
        QVERIFY(box.windowTitle().isEmpty());
        QCOMPARE(box.findChild<QSlider*>(QStringLiteral("TrackBar1")), box.TrackBar1);
        QCOMPARE(box.TrackBar1->orientation(), Qt::Horizontal);
        QCOMPARE(box.TrackBar1->tickPosition(), QSlider::TicksBothSides);
        QCOMPARE(box.TrackBar1->maximum(), 20);
        QCOMPARE(box.TrackBar1->pageStep(), 5);
        QCOMPARE(box.TrackBar1->value(), 0);
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("xx"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Sekunden"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("zz"));
        QVERIFY(box.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isDefault());
        QCOMPARE(box.tag(), 0);
    }

    void movingWritesByTag_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("target"); // input, output, outlet or none
        QTest::addColumn<int>("index");      // input k, channel, or outlet index o-1
        QTest::addColumn<int>("stored");

        // Start at 1, three steps right: position 4.
        QTest::newRow("IN1") << 1 << 4 << 20 << "input" << 0 << 4;
        QTest::newRow("IN3") << 3 << 4 << 20 << "input" << 2 << 4;
        QTest::newRow("IN7") << 7 << 4 << 20 << "input" << 6 << 4;
        QTest::newRow("AL") << 10 << 4 << 20 << "output" << int(core::AL) << 4;
        QTest::newRow("BL") << 11 << 4 << 20 << "output" << int(core::BL) << 4;
        QTest::newRow("CL") << 12 << 4 << 20 << "output" << int(core::CL) << 4;
        QTest::newRow("AR") << 13 << 4 << 20 << "output" << int(core::AR) << 4;
        QTest::newRow("BR") << 14 << 4 << 20 << "output" << int(core::BR) << 4;
        QTest::newRow("CR") << 15 << 9 << 20 << "output" << int(core::CR) << 4;
        // Delays store delay + 1, positive; the main window's refresh signs it.
        QTest::newRow("outlet 1 delay") << 20 << 4 << 5 << "outlet" << 0 << 5;
        QTest::newRow("outlet 3 delay") << 22 << 4 << 5 << "outlet" << 2 << 5;
        QTest::newRow("outlet 4 delay, source 0") << 23 << 0 << 5 << "outlet" << 3 << 5;
        QTest::newRow("tag 0") << 0 << 4 << 20 << "none" << 0 << 0;
        QTest::newRow("tag 8") << 8 << 4 << 20 << "none" << 0 << 0;
        QTest::newRow("tag 16") << 16 << 4 << 20 << "none" << 0 << 0;
        QTest::newRow("tag 19") << 19 << 4 << 5 << "none" << 0 << 0;
        QTest::newRow("tag 24") << 24 << 4 << 5 << "none" << 0 << 0;
        QTest::newRow("source 10") << 3 << 10 << 20 << "none" << 0 << 0;
        QTest::newRow("source -1") << 13 << -1 << 20 << "none" << 0 << 0;
    }

    void movingWritesByTag()
    {
        QFETCH(int, tag);
        QFETCH(int, source);
        QFETCH(int, maximum);
        QFETCH(QString, target);
        QFETCH(int, index);
        QFETCH(int, stored);

        core::ConfigModel model = markedModel();
        model.currentSource = source;
        TSliderBox box(model);
        int refreshes = 0;
        core::ConfigModel seenByRefresh;
        box.refreshMainWindow = [&] {
            ++refreshes;
            seenByRefresh = model;
        };
        prepare(box, tag, 1, maximum);
        QCOMPARE(refreshes, 1); // the opening position change, tag still 0
        refreshes = 0;

        core::ConfigModel expected = model;
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(box.TrackBar1, Qt::Key_Right);
        QCOMPARE(box.TrackBar1->value(), 4);

        if (target == QLatin1String("input"))
            expected.inputLevel[source][index] = stored;
        else if (target == QLatin1String("output"))
            expected.outputLevel[index][source] = stored;
        else if (target == QLatin1String("outlet"))
            expected.outletAction[index][source] = static_cast<std::int8_t>(stored);
        QCOMPARE(testsupport::savedDifferences(expected, model), std::string());
        QCOMPARE(model.currentSource, source);
        // Every change refreshes, whatever the tag, after the model is written.
        QCOMPARE(refreshes, 3);
        QCOMPARE(testsupport::savedDifferences(seenByRefresh, model), std::string());
    }

    void openingAtAnotherPositionOnlyRefreshes()
    {
        core::ConfigModel model = markedModel();
        model.currentSource = 2;
        model.inputLevel[2][4] = 25; // from a file: beyond the bar's range
        TSliderBox box(model);
        int refreshes = 0;
        box.refreshMainWindow = [&] { ++refreshes; };

        // A first target, then closed: its tag is gone.
        prepare(box, 1, 6, 20);
        box.done(1);
        QCOMPARE(box.tag(), 0);

        // Opening at the stored 25 puts the bar at 20 while the tag is 0:
        // neither the previous target nor the new one is written.
        refreshes = 0;
        const core::ConfigModel before = model;
        prepare(box, 5, model.inputLevel[2][4], 20);
        QCOMPARE(box.TrackBar1->value(), 20);
        QCOMPARE(refreshes, 1);
        QCOMPARE(testsupport::savedDifferences(before, model), std::string());
        QCOMPARE(model.inputLevel[2][4], 25);

        // Opening at the position it already has raises no change at all.
        box.setTag(0);
        refreshes = 0;
        prepare(box, 5, 20, 20);
        QCOMPARE(refreshes, 0);

        // The user's first move writes the new target.
        QTest::keyClick(box.TrackBar1, Qt::Key_PageDown);
        QCOMPARE(model.inputLevel[2][4], 15);
        QCOMPARE(model.inputLevel[2][0], 3);
    }

    void closingClearsTheTagAndKeepsTheValue_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << "ok" << 1;
        QTest::newRow("Enter") << "enter" << 1;
        QTest::newRow("close box") << "close" << 2;
        QTest::newRow("Escape") << "escape" << 2;
    }

    void closingClearsTheTagAndKeepsTheValue()
    {
        QFETCH(QString, how);
        QFETCH(int, result);

        core::ConfigModel model = markedModel();
        model.currentSource = 1;
        TSliderBox box(model);
        prepare(box, 14, 0, 20); // BR

        bool answered = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<TSliderBox*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* bar = dialog->findChild<QSlider*>(QStringLiteral("TrackBar1"));
            QTest::keyClick(bar, Qt::Key_PageUp);
            QTest::keyClick(bar, Qt::Key_Right);
            answered = true;
            if (how == QLatin1String("ok"))
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
            else if (how == QLatin1String("enter"))
                QTest::keyClick(bar, Qt::Key_Return);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(bar, Qt::Key_Escape);
            else
                dialog->close();
        });
        QTimer::singleShot(5000, &box, [&box] { box.done(99); }); // a hang must not block the run
        QCOMPARE(box.exec(), result);
        QVERIFY(answered);
        QCOMPARE(box.tag(), 0);
        QVERIFY(!box.isVisible());
        QCOMPARE(model.outputLevel[core::BR][1], 6); // no cancel: the value stays

        // With the tag cleared, a later position change writes nothing.
        box.TrackBar1->setValue(11);
        QCOMPARE(model.outputLevel[core::BR][1], 6);
    }
};

TRAVIN_SUITE_TEST(TestSliderBox, "tst_slider_box")
#include "tst_slider_box.moc"
