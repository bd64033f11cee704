// Editing the selected source: source list, routing schematic, level fields
// with the value slider, and the switched outlets.

#include "support/suite_main.h"
#include "core/config_image.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"
#include "text/accessibility_texts.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/controls.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>

#include <memory>

namespace source_editing_test {

using uitest::choose;
using uitest::click;
using uitest::clickRow;

// Gives each test its own window plus shortcuts that look widgets up by object name. The lookups
// and the model are read afresh on each call, so an assertion sees the state after the last click
// and not a copy from before it.
struct Window : WindowUnderTest {
    Window()
    {
        // An error box would otherwise go unnoticed or wait for an answer. QFAIL returns only from
        // this lambda: the failure is recorded, but the test body runs on until its next check.
        box->prompts().showError = [](const QString&, const QString& text) { QFAIL(qPrintable(text)); };
    }
    QToolButton* button(const QString& name) const { return get<QToolButton>(name); }
    QString text(const QString& name) const { return get<QLineEdit>(name)->text(); }
    bool pressed(const QString& name) const { return button(name)->isChecked(); }
    // The index comes from the model and not from the list row, so zone() follows what the window
    // really edits. After a click on row 4 both refer to source 4.
    int s() { return model().currentSource; }
    // Returns a copy of the seven input flags of one zone for the selected source, ready to
    // compare with only().
    std::array<bool, 7> zone(int g) { return model().zoneInput[g][s()]; }

    // Loads a configuration changed by `edit` from the factory one.
    void load(const std::function<void(core::ConfigModel&)>& edit)
    {
        // The order matters: defaults first, then the change, then FillSDdata, which packs the
        // fields into configImage. A change made after packing would be missing from the bytes
        // written to the file. Going through a real file and loaddata also makes the test cover
        // reading and not just the model.
        core::ConfigModel m;
        core::SetDefaults(m);
        edit(m);
        core::FillSDdata(m);
        const std::string path = dir.file("edited.tvc");
        testsupport::writeBytes(path, std::vector<std::uint8_t>(m.configImage.begin(), m.configImage.end()));
        box->loaddata(QString::fromStdString(path));
    }
    // Lives as long as the window, so files written by load() can still be reached later in the
    // same test.
    testsupport::TempDir dir;
};

// Builds the flags of a zone fed by one input. The index counts from 0, so only(2) is the third
// input, and only(-1) stands for a zone without any input.
std::array<bool, 7> only(int k)
{
    std::array<bool, 7> inputs{};
    if (k >= 0)
        inputs[k] = true;
    return inputs;
}

// Opens the slider by clicking `field`, runs `act` on it while it is open, then presses OK.
void withSlider(QWidget* field, const std::function<void(TSliderBox*)>& act)
{
    // Tells a slider that was handled from one that never opened. If the cast below fails, QVERIFY
    // leaves just the callback and this stays false, so the wait after the click fails the test as
    // well.
    bool ran = false;
    // The handler has to be in place before the click, because the dialog is modal and needs
    // something to operate it while it is open.
    uitest::whenModal([&](QWidget* modal) {
        auto* slider = qobject_cast<TSliderBox*>(modal);
        QVERIFY(slider);
        act(slider);
        ran = true;
        click(slider->BitBtn1);
    });
    click(field);
    QTRY_VERIFY(ran);
    // Waits until the dialog is really gone. A modal window still open would block the caller's
    // next click on the main window.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

// Moves the track bar as a user does, with the arrow keys.
void slideTo(QSlider* bar, int position)
{
    // Each key press moves the bar one step, so every value in between passes through the change
    // handling, as in real use. The target must lie inside the bar's range: beyond an end the
    // value stops changing and the loop would not finish.
    while (bar->value() < position)
        QTest::keyClick(bar, Qt::Key_Right);
    while (bar->value() > position)
        QTest::keyClick(bar, Qt::Key_Left);
}

// Each test that needs a window creates its own, so no routing, level or language carries over.
// The tests act through clicks and keys, then compare what the widgets show with what the model
// stores; where they write to the model directly, they select another source and come back to
// refresh the fields.
class TestSourceEditing : public QObject {
    Q_OBJECT

private slots:
    // The rows fix three rules of the level text: 0 has no minus sign, a value above the slider's
    // 20 is not cut, and a negative value shows its magnitude, so -3 and 3 give the same text.
    void levelText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0dB";
        QTest::newRow("1") << 1 << "-1dB";
        QTest::newRow("20") << 20 << "-20dB";
        QTest::newRow("25 from a file") << 25 << "-25dB";
        QTest::newRow("negative") << -3 << "-3dB";
    }

    void levelText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(makeDB(value), text);
    }

    void routingButtonsFormOneGroupPerZone()
    {
        Window w; // source 0 has no routing
        // Different levels for two inputs, so that the zone display proves which input it took:
        // -7dB can come from the third and -4dB from the second. Written straight into the model,
        // they reach the fields when the source is selected again.
        w.model().inputLevel[0][2] = 7;
        w.model().inputLevel[0][1] = 4;
        clickRow(w.form.ListBox1, 1);
        clickRow(w.form.ListBox1, 0);
        QCOMPARE(w.text("EditE3"), QStringLiteral("-7dB"));

        click(w.button("SpeedButton1A"));
        QCOMPARE(w.zone(0), only(0));
        // Pressing another button of the same zone must release the first one and replace the
        // flag, not add a second: the zone goes from only(0) to only(2).
        click(w.button("SpeedButton3A"));
        QVERIFY(!w.pressed("SpeedButton1A"));
        QCOMPARE(w.zone(0), only(2));
        // The zone display repeats the level of the input that feeds it, here inputLevel[0][2] =
        // 7. Without an input it falls back to 0dB, as checked after the next click.
        QCOMPARE(w.text("EditRed"), QStringLiteral("-7dB"));
        click(w.button("SpeedButton3A")); // the pressed one again: the zone has no input
        QCOMPARE(w.zone(0), only(-1));
        QCOMPARE(w.text("EditRed"), QStringLiteral("0dB"));

        for (const char* name : {"SpeedButton2A", "SpeedButton2B", "SpeedButton2C"})
            click(w.button(name));
        // The three groups are independent: pressing the same input in zone B or C does not
        // release it in zone A, so all three zones end at only(1).
        for (int g = 0; g < 3; ++g)
            QCOMPARE(w.zone(g), only(1));
        for (const char* name : {"EditRed", "EditGrn", "EditYel"})
            QCOMPARE(w.text(name), QStringLiteral("-4dB"));
        // Other sources keep theirs.
        QCOMPARE(w.model().zoneInput[0][1], only(0));
    }

    void severalInputsFromAFileShowTheHighest()
    {
        Window w;
        w.load([](core::ConfigModel& m) {
            // A file can hold a combination the buttons cannot produce, since they allow one input
            // per zone. The fifth input gets level 9 so that the display shows which of the two
            // was chosen.
            m.zoneInput[core::ZoneB][0] = {false, true, false, false, true, false, false}; // IN2 and IN5
            m.inputLevel[0][4] = 9;
        });
        QVERIFY(w.pressed("SpeedButton5B"));
        QVERIFY(!w.pressed("SpeedButton2B"));
        QCOMPARE(w.text("EditGrn"), QStringLiteral("-9dB"));
        QVERIFY(w.model().zoneInput[core::ZoneB][0][1]); // still stored
        click(w.button("SpeedButton1C"));                  // any routing click stores all 21 flags
        // Storing takes the flags from the buttons, and zone B has just the fifth pressed. The
        // click in zone C therefore also reduces zone B from two inputs to only(4).
        QCOMPARE(w.model().zoneInput[core::ZoneB][0], only(4));
        QCOMPARE(w.model().zoneInput[core::ZoneC][0], only(0));
    }

    void bridgeButtonsSetBothChannels()
    {
        Window w;
        w.load([](core::ConfigModel& m) {
            m.exLoopBridged[0][core::AL] = false; // a pair that differs: shown by the right channel
            m.zoneInput[core::ZoneA][0] = only(0);
        });
        QVERIFY(w.pressed("SpeedButtonAA"));
        // Copies taken before the clicks, to prove at the end that bridging alters neither the
        // routing nor the level shown for the zone.
        const auto routing = w.model().zoneInput;
        const QString display = w.text("EditRed");
        click(w.button("SpeedButtonAA"));
        // The pair started out unequal, and the button was shown pressed. One click must release
        // it and clear both flags, not invert each one; the next click sets both.
        QVERIFY(!w.model().exLoopBridged[0][core::AL] && !w.model().exLoopBridged[0][core::AR]);
        click(w.button("SpeedButtonAA"));
        QVERIFY(w.model().exLoopBridged[0][core::AL] && w.model().exLoopBridged[0][core::AR]);
        click(w.button("SpeedButtonCC"));
        QVERIFY(!w.model().exLoopBridged[0][core::CL] && !w.model().exLoopBridged[0][core::CR]);
        QVERIFY(w.model().exLoopBridged[0][core::BL]);
        QCOMPARE(w.model().zoneInput, routing);
        QCOMPARE(w.text("EditRed"), display);
    }

    void sliderEditsALevelLive()
    {
        Window w;
        clickRow(w.form.ListBox1, 4); // "4 Stereo DVD": IN4 feeds every zone
        // The level is changed behind the window's back, so another source is selected and then
        // this one again to bring the 7 into the field and the slider.
        w.model().inputLevel[4][3] = 7;
        clickRow(w.form.ListBox1, 3);
        clickRow(w.form.ListBox1, 4);
        QWidget* field = w.get("EditE4");
        QString opened, live;
        QPoint at;
        // Values are collected while the slider is open and compared afterwards. A failing
        // QCOMPARE returns from the function it stands in, so inside the callback it would not end
        // the test.
        withSlider(field, [&](TSliderBox* slider) {
            // The call with three texts fills %1 to %3 at once, and each later call fills the
            // lowest number left. The result reads as three labels, minimum, maximum, page step
            // and value.
            opened = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                         .arg(slider->Label1->text(), slider->Label2->text(), slider->Label3->text())
                         .arg(slider->TrackBar1->minimum())
                         .arg(slider->TrackBar1->maximum())
                         .arg(slider->TrackBar1->pageStep())
                         .arg(slider->TrackBar1->value());
            at = slider->pos();
            slideTo(slider->TrackBar1, 12);
            // Read before OK is pressed: the field, the displays of two zones fed by this input
            // and the model must already have followed the bar to 12.
            live = w.text("EditE4") + "|" + w.text("EditRed") + "|" + w.text("EditYel") + "|" +
                   QString::number(w.model().inputLevel[4][3]);
        });
        QCOMPARE(opened, QStringLiteral("0|-dB|20|0|20|5|7"));
        QCOMPARE(live, QStringLiteral("-12dB|-12dB|-12dB|12"));
        QCOMPARE(w.model().inputLevel[4][3], 12);
        QCOMPARE(w.box->parts().sliderBox->tag(), 0);
        const QRect frame = w.box->frameGeometry();
        // The slider opens at the field's left edge, 100 pixels below the field's top, both
        // counted from the corner of the window's frame and not of its contents.
        QCOMPARE(at, QPoint(frame.left() + field->x(), frame.top() + field->y() + 100));

        // The way down covers the Left key and the end of the range, where the text must lose its
        // minus sign.
        withSlider(w.get("EditE4"), [&](TSliderBox* slider) { slideTo(slider->TrackBar1, 0); });
        QCOMPARE(w.text("EditE4"), QStringLiteral("0dB"));
        QCOMPARE(w.model().inputLevel[4][3], 0);
    }

    // The slider is titled after the field it edits, in the window's
    // language, and covers neither that field nor the source list, for every
    // level and delay field.
    void sliderKeepsItsFieldAndTheSourceListInSight()
    {
        Window w;
        w.load([](core::ConfigModel& m) {
            for (auto& outlet : m.outletAction)
                outlet[0] = 1; // source 0 switches every outlet: the delay fields take clicks
        });
        // Seven input levels, six output levels and four delays make 17 fields. Each is opened in
        // four languages, so the slider opens 68 times in this test.
        QStringList fields;
        for (int k = 1; k <= 7; ++k)
            fields << QStringLiteral("EditE%1").arg(k);
        fields << "EditAL" << "EditAR" << "EditBL" << "EditBR" << "EditCL" << "EditCR";
        for (int o = 0; o < 4; ++o)
            fields << QStringLiteral("Edit1%1").arg(o);
        // Widget positions are relative to their parent, while the slider's frame is in screen
        // coordinates. Both must be in the same system before intersects() means anything.
        auto onScreen = [](const QWidget* control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); };
        // The order must match the language index, because the same number picks the flag to click
        // and the expected title from controlTexts.
        const char* const flags[] = {"Image35", "Image34", "Image36", "Image37"};
        for (int language = 0; language < 4; ++language) {
            click(w.get(flags[language]));
            for (const QString& name : fields) {
                QWidget* field = w.get(name);
                // A disabled field would ignore the click and the helper would then time out
                // without saying which field it was. This check names it.
                QVERIFY2(field->isEnabled(), qPrintable(name));
                QRect frame;
                QString title;
                withSlider(field, [&](TSliderBox* slider) {
                    frame = slider->frameGeometry();
                    title = slider->windowTitle();
                });
                QVERIFY2(!frame.intersects(onScreen(field)), qPrintable(name));
                QVERIFY2(!frame.intersects(onScreen(w.form.ListBox1)), qPrintable(name));
                QVERIFY2(w.box->screen()->availableGeometry().contains(frame), qPrintable(name));
                QCOMPARE(title, QString::fromStdString(text::controlTexts(name.toStdString(), language).name));
            }
        }
    }

    void outputSlidersWriteTheirChannelOnly()
    {
        Window w;
        // A full copy, so that the comparison below also notices a change in any other saved value
        // and not just in the neighbouring channels.
        const core::ConfigModel before = w.model();
        QWidget* field = w.get("EditCR");
        QPoint at;
        QRect frame;
        QRect area;
        int width = 0;
        withSlider(field, [&](TSliderBox* slider) {
            at = slider->pos();
            frame = w.box->frameGeometry();
            area = slider->screen()->availableGeometry();
            width = slider->frameGeometry().width();
            slideTo(slider->TrackBar1, 3);
        });
        // 120 pixels left of the field, moved left only as far as keeps the
        // slider on the (800 pixels wide) test screen.
        QCOMPARE(at.x(), std::min(frame.left() + field->x() - 120, area.left() + area.width() - width));
        QCOMPARE(w.model().outputLevel[core::CR][0], 3);
        QCOMPARE(w.text("EditCR"), QStringLiteral("-3dB"));
        // The expected state is the old one plus the single edit. savedDifferences returns an
        // empty text when the two models would save the same.
        core::ConfigModel expected = before;
        expected.outputLevel[core::CR][0] = 3;
        QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), expected)), QString());

        const std::pair<const char*, int> channels[] = {{"EditAL", core::AL}, {"EditBR", core::BR}};
        for (const auto& [name, channel] : channels) {
            withSlider(w.get(name), [&](TSliderBox* slider) { slideTo(slider->TrackBar1, 5); });
            QCOMPARE(w.model().outputLevel[channel][0], 5);
        }
    }

    void levelAboveTheRangeStaysUntilMoved()
    {
        Window w;
        // 25 lies above the slider's maximum of 20 but can come from a file. The bar can show no
        // more than 20, and opening it and pressing OK without moving it must not write that 20
        // over the stored 25.
        w.load([](core::ConfigModel& m) { m.inputLevel[0][0] = 25; });
        QCOMPARE(w.text("EditE1"), QStringLiteral("-25dB"));
        int opened = -1;
        withSlider(w.get("EditE1"), [&](TSliderBox* slider) { opened = slider->TrackBar1->value(); });
        QCOMPARE(opened, 20);
        QCOMPARE(w.model().inputLevel[0][0], 25);
        QCOMPARE(w.text("EditE1"), QStringLiteral("-25dB"));
    }

    void sourceCountHidesWithoutLosing()
    {
        Window w;
        clickRow(w.form.ListBox1, 5);
        // A mark on the last source, which is about to be hidden. If shortening the list cleared
        // the data, this 3 would be gone when the source returns.
        w.model().inputLevel[5][0] = 3;
        // The entry index is two less than the number of sources: index 1 gives 3, index 4 gives
        // 6.
        choose(w.get<QComboBox>("ComboBox4"), 1); // 3 sources
        QCOMPARE(w.model().sourceCount, 3);
        QCOMPARE(w.form.ListBox1->count(), 3);
        // Row 5 no longer exists with three sources, so the selection must move to a valid row,
        // and the model and the level fields must move with it.
        QCOMPARE(w.form.ListBox1->currentRow(), 0);
        QCOMPARE(w.s(), 0);
        QCOMPARE(w.text("EditE1"), QStringLiteral("0dB"));
        // Shows that the edit lands in the source now selected. If the old index 5 were still in
        // use, this would overwrite the hidden source's routing, which is checked at the end.
        click(w.button("SpeedButton7B")); // stores into the selected source 0
        QCOMPARE(w.model().zoneInput[core::ZoneB][0], only(6));
        choose(w.get<QComboBox>("ComboBox4"), 4); // 6 again
        clickRow(w.form.ListBox1, 5);
        QCOMPARE(w.text("EditE1"), QStringLiteral("-3dB"));
        QCOMPARE(w.model().zoneInput[core::ZoneA][5], only(3));
    }

    void selectingSourcesChangesNothingElse()
    {
        Window w;
        w.load([](core::ConfigModel& m) {
            // The sign of an outlet action holds On or Off and its size is the delay plus one: -4
            // is Off after 3 s, 1 is On at once, and 0 means not activated.
            m.outletAction[1][2] = -4;
            m.outletAction[0][3] = 1;
            m.outletOffAtStandby = 0x5;
            m.outletOffAtOff = 0x7;
            m.outletPhase = 0x2;
            // Two inputs in one zone would be reduced to one if selecting a source stored the
            // buttons' state. The flags serve here to reveal such a write.
            m.zoneInput[core::ZoneA][2] = {true, false, false, true, false, false, false};
        });
        const core::ConfigModel before = w.model();
        // Visits all six sources and ends on source 2, whose outlets are checked below. Filling
        // the widgets on each change must not count as an edit.
        for (int s : {5, 4, 3, 2, 1, 0, 2})
            clickRow(w.form.ListBox1, s);
        QCOMPARE(w.s(), 2);
        QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), before)), QString());

        // Outlet 2 of source 2: activated, Off, 3 s.
        QVERIFY(w.get<QCheckBox>("CheckBoxAkt2")->isChecked());
        QVERIFY(w.button("SpeedButton2")->isEnabled() && !w.pressed("SpeedButton2"));
        QVERIFY(w.get("Edit11")->isEnabled());
        QCOMPARE(w.text("Edit11"), QStringLiteral("3s"));
        // Outlet 1 has action 0 for this source: its box is clear, its button is disabled, and the
        // delay reads 0s, not a value left over from a source shown earlier.
        QVERIFY(!w.get<QCheckBox>("CheckBoxAkt1")->isChecked());
        QVERIFY(!w.button("SpeedButton1")->isEnabled());
        QCOMPARE(w.text("Edit10"), QStringLiteral("0s"));
        clickRow(w.form.ListBox1, 3); // outlet 1 of source 3: On at once
        QVERIFY(w.pressed("SpeedButton1"));
        QCOMPARE(w.text("Edit10"), QStringLiteral("0s"));

        // Keyboard selection acts like a click.
        w.form.ListBox1->setFocus();
        QTest::keyClick(w.form.ListBox1, Qt::Key_Down);
        QCOMPARE(w.s(), 4);
        QCOMPARE(w.model().outletAction, before.outletAction);
    }

    // The list always shows which source the window edits: ctrl+click and
    // ctrl+space, which would take the selection away, keep it.
    void theSelectedSourceCannotBeDeselected()
    {
        Window w;
        QListWidget* list = w.form.ListBox1;
        clickRow(list, 2);
        // The event goes to the viewport because a list view receives mouse events there, and
        // visualItemRect gives viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(2)).center());
        QCOMPARE(w.s(), 2);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>({list->item(2)}));
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>({list->item(2)}));
        QCOMPARE(w.s(), 2);

        // Ctrl+click on another source still selects it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(4)).center());
        QCOMPARE(w.s(), 4);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>({list->item(4)}));
        // This source is fed by the fourth input, so the pressed button proves that the whole
        // window followed the selection and not just the list.
        QVERIFY(w.pressed("SpeedButton4A"));
    }

    void renamingASource()
    {
        Window w;
        QString prompt;
        uitest::whenModal([&](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            // Also records the old name offered for editing. The texts are expected in German
            // because no flag has been clicked in this new window.
            prompt = edit->StaticText1->text() + "/" + edit->StaticText2->text() + "/" + edit->Edit1->text();
            edit->Edit1->selectAll();
            QTest::keyClicks(edit->Edit1, QStringLiteral("Schallplatte"));
            click(edit->BitBtn1);
        });
        uitest::doubleClickRow(w.form.ListBox1, 2);
        QTRY_COMPARE(w.model().sourceName[2], std::string("Schallplatte"));
        QCOMPARE(prompt, QStringLiteral("Neuer Name des/Audio-Channel/2 CD"));
        QCOMPARE(w.form.ListBox1->item(2)->text(), QStringLiteral("Schallplatte"));
        QCOMPARE(w.s(), 2);

        uitest::whenModal([&](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            // An empty entry confirmed with OK is a valid name: it is stored as such and the row
            // goes blank. It is not treated as a cancelled dialog.
            edit->Edit1->clear();
            click(edit->BitBtn1);
        });
        uitest::doubleClickRow(w.form.ListBox1, 1);
        QTRY_COMPARE(w.model().sourceName[1], std::string());
        QCOMPARE(w.form.ListBox1->item(1)->text(), QString());
    }

    // The name entry takes 15 UTF-16 units, so an emoji typed into its last
    // unit arrives as half a character. No half character is ever stored: it
    // would turn into a '?' the user never typed.
    void anEmojiCutByTheEntryLimitIsNotStoredAsHalf()
    {
        Window w;
        const QString fourteen = QStringLiteral("abcdefghijklmn");
        bool answered = false;
        uitest::whenModal([&](QWidget* modal) {
            answered = true;
            auto* edit = qobject_cast<TEditBox*>(modal);
            // The emoji takes two UTF-16 units, so after 14 letters just its first half would fit
            // the limit of 15. The whole character has to be dropped, leaving the 14 letters.
            uitest::type(edit->Edit1, fourteen + QString::fromUtf8("\xF0\x9F\x98\x80"));
            click(edit->BitBtn1);
        });
        uitest::doubleClickRow(w.form.ListBox1, 3);
        // Waits for the handler to have run and for the dialog to have closed, since before that
        // the name may not have been stored yet.
        QTRY_VERIFY(answered && !QApplication::activeModalWidget());
        QCOMPARE(QString::fromStdString(w.model().sourceName[3]), fourteen);
        QCOMPARE(w.form.ListBox1->item(3)->text(), fourteen);

        // The same for a memory.
        const std::string kitchen = "K\xC3\xBC" "che, Fenster"; // 14 units, 15 bytes
        answered = false;
        uitest::whenModal([&](QWidget* modal) {
            answered = true;
            auto* edit = qobject_cast<TEditBox*>(modal);
            // Here the text before the emoji already takes all 15 bytes, although it is 14 units
            // long. It must stay complete, including its two-byte letter.
            uitest::type(edit->Edit1, QString::fromStdString(kitchen + "\xF0\x9F\x98\x80"));
            click(edit->BitBtn1);
        });
        uitest::doubleClickRow(w.form.ListBox2, 1);
        QTRY_VERIFY(answered && !QApplication::activeModalWidget());
        QCOMPARE(QString::fromStdString(w.model().memoryName[1]), QString::fromStdString(kitchen));
        QCOMPARE(w.form.ListBox2->item(1)->text(), QString::fromStdString(kitchen));
    }

    // "Fernseher Küche" is 15 characters but 16 bytes: every name field stops
    // at "Fernseher Küch", which is what the list shows and the file keeps,
    // and says why, in the window's language.
    void nameFieldsCountBytesAndSayWhy_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("name"); // "source", "memory" or "outlet"
        QTest::addColumn<QString>("why"); // part of the hint
        QTest::newRow("source, German") << "Image34" << "source" << "15 Bytes";
        QTest::newRow("memory, French") << "Image36" << "memory" << "15 octets";
        QTest::newRow("outlet, Spanish") << "Image37" << "outlet" << QString::fromUtf8("m\xC3\xA1ximo 15 bytes");
        QTest::newRow("source, English") << "Image35" << "source" << "at most 15 bytes";
    }

    void nameFieldsCountBytesAndSayWhy()
    {
        QFETCH(QString, flag);
        QFETCH(QString, name);
        QFETCH(QString, why);
        const QString typed = QString::fromUtf8("Fernseher K\xC3\xBC" "che");
        const QString kept = QString::fromUtf8("Fernseher K\xC3\xBC" "ch");
        // Checks the test's own data: with 15 units the text would pass a limit on characters, so
        // a cut can come only from counting bytes.
        QCOMPARE(typed.size(), 15);
        Window w;
        click(w.get(flag));

        // Shared by the dialog's entry and the outlet field in the main window, so both are held
        // to the same text and the same hint. The hint is awaited because it may appear after the
        // last key.
        auto typeInto = [&](QLineEdit* field) {
            field->selectAll();
            uitest::type(field, typed);
            QCOMPARE(field->text(), kept);
            QTRY_VERIFY(QToolTip::isVisible());
            QVERIFY2(QToolTip::text().contains(why), qPrintable(QToolTip::text()));
        };
        if (name == QLatin1String("outlet")) {
            auto* field = w.get<QLineEdit>("Edit1");
            field->setFocus();
            typeInto(field);
            QCOMPARE(QString::fromStdString(w.model().outletName[0]), kept);
            // An outlet name is edited in place and stored while typing, so there is no dialog to
            // wait for and no list row to compare.
            return;
        }
        QListWidget* list = name == QLatin1String("source") ? w.form.ListBox1 : w.form.ListBox2;
        bool answered = false;
        uitest::whenModal([&](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            typeInto(edit->Edit1);
            // Set after typing on purpose. A failed check inside typeInto returns only from that
            // lambda, so the dialog is still closed with OK and the test can end.
            answered = true;
            click(edit->BitBtn1);
        });
        uitest::doubleClickRow(list, 1);
        QTRY_VERIFY(answered && !QApplication::activeModalWidget());
        QCOMPARE(list->item(1)->text(), kept);
        const std::string stored = name == QLatin1String("source") ? w.model().sourceName[1] : w.model().memoryName[1];
        QCOMPARE(QString::fromStdString(stored), kept);
    }

    void outletSwitchingSequence()
    {
        Window w;
        clickRow(w.form.ListBox1, 1);
        // Reads the model on each call. The indexes are outlet 3 and source 1, both counted from 0
        // in the first case and by list row in the second.
        auto action = [&] { return int(w.model().outletAction[2][1]); };
        click(w.get("CheckBoxAkt3"));
        // A newly activated outlet starts as Off without delay. That is -1 and not 0, because 0 is
        // kept for an outlet that is not activated.
        QCOMPARE(action(), -1);
        QVERIFY(w.button("SpeedButton3")->isEnabled() && !w.pressed("SpeedButton3"));
        QVERIFY(w.get("Edit12")->isEnabled());
        QCOMPARE(w.text("Edit12"), QStringLiteral("0s"));
        click(w.button("SpeedButton3"));
        QCOMPARE(action(), 1);
        QCOMPARE(w.text("Edit12"), QStringLiteral("0s"));

        QString unit;
        withSlider(w.get("Edit12"), [&](TSliderBox* slider) {
            unit = slider->Label2->text() + "|" + slider->Label3->text() + "|" +
                   QString::number(slider->TrackBar1->pageStep());
            slideTo(slider->TrackBar1, 4);
        });
        QCOMPARE(unit, QStringLiteral("Sekunden|5|1"));
        // A delay of 4 s is stored as 4 + 1 = 5. Switching the outlet Off then turns just the
        // sign, giving -5, and the field keeps showing 4s.
        QCOMPARE(action(), 5);
        QCOMPARE(w.text("Edit12"), QStringLiteral("4s"));
        click(w.button("SpeedButton3"));
        QCOMPARE(action(), -5);
        QCOMPARE(w.text("Edit12"), QStringLiteral("4s"));

        // An Off delay keeps its sign when the slider moves it.
        withSlider(w.get("Edit12"), [&](TSliderBox* slider) { slideTo(slider->TrackBar1, 2); });
        // Two seconds give 2 + 1 = 3, with the minus of the Off state kept. Storing the bare
        // slider value would have turned the outlet On.
        QCOMPARE(action(), -3);
        QCOMPARE(w.text("Edit12"), QStringLiteral("2s"));

        click(w.get("CheckBoxAkt3"));
        QCOMPARE(action(), 0);
        QVERIFY(!w.button("SpeedButton3")->isEnabled() && !w.pressed("SpeedButton3"));
        QVERIFY(!w.get("Edit12")->isEnabled());
        QCOMPARE(w.text("Edit12"), QStringLiteral("0s"));
        click(w.get("CheckBoxAkt3"));
        // Deactivating discards the delay: activated again, the outlet starts at -1 and does not
        // return to -3.
        QCOMPARE(action(), -1);
    }

    void standbyLocksOffAtOff()
    {
        Window w;
        auto* standby2 = w.get<QCheckBox>("CheckBoxAusStb2");
        auto* off2 = w.get<QCheckBox>("CheckBoxAusAus2");
        // Off at standby includes off at off, so one click sets both masks and locks the second
        // box. Outlet n uses bit n - 1, which makes outlet 2 the value 0x2.
        click(standby2);
        QVERIFY(off2->isChecked() && !off2->isEnabled());
        QCOMPARE(w.model().outletOffAtStandby, 0x2);
        QCOMPARE(w.model().outletOffAtOff, 0x2);
        QVERIFY(!w.model().outlet1StandbyFlag);
        click(standby2);
        QVERIFY(!off2->isChecked() && off2->isEnabled());
        // Releasing standby clears the off bit it had set along with its own and unlocks the box.
        QCOMPARE(w.model().outletOffAtStandby, 0);
        QCOMPARE(w.model().outletOffAtOff, 0);

        // The dependence runs one way: off at off can be chosen alone, giving 0x4 for outlet 3
        // while the standby mask stays 0.
        click(w.get("CheckBoxAusAus3"));
        QCOMPARE(w.model().outletOffAtOff, 0x4);
        QCOMPARE(w.model().outletOffAtStandby, 0);
        click(w.get("CheckBoxAusStb1"));
        // This separate flag follows outlet 1. It stayed false above when the standby box of
        // outlet 2 was clicked.
        QVERIFY(w.model().outlet1StandbyFlag);
        QCOMPARE(w.model().outletOffAtStandby, 0x1);
        click(w.get("CheckBoxPhase4"));
        QCOMPARE(w.model().outletPhase, 0x8);
        click(w.get("CheckBoxPhase4"));
        QCOMPARE(w.model().outletPhase, 0);

        // Shown from a file without writing anything back.
        w.load([](core::ConfigModel& m) {
            m.outletOffAtStandby = 0x8;
            // 0x9 is outlets 1 and 4. Outlet 4 is also in the standby mask, so its box must come
            // up locked after loading, without a click having locked it.
            m.outletOffAtOff = 0x9;
            m.outletPhase = 0x3;
        });
        QVERIFY(w.get<QCheckBox>("CheckBoxAusStb4")->isChecked());
        QVERIFY(!w.get("CheckBoxAusAus4")->isEnabled());
        QVERIFY(w.get<QCheckBox>("CheckBoxAusAus1")->isChecked());
        QVERIFY(w.get<QCheckBox>("CheckBoxPhase2")->isChecked());
        QCOMPARE(w.model().outletOffAtStandby, 0x8);
        QCOMPARE(w.model().outletOffAtOff, 0x9);
        QCOMPARE(w.model().outletPhase, 0x3);
    }

    void oneOutletFormKeepsTheOthers()
    {
        Window w;
        clickRow(w.form.ListBox1, 1);
        // Gives outlets 2 and 4 settings that the one-outlet form hides, to check afterwards that
        // hiding them does not erase them.
        click(w.get("CheckBoxAkt4"));
        click(w.get("CheckBoxPhase2"));
        QTest::mouseDClick(w.get("Image14"), Qt::LeftButton);
        QVERIFY(!w.model().fourOutletFlag);
        QCOMPARE(w.model().outletCount, 1);
        for (const char* gone : {"Image14", "Image16", "CheckBoxPhase1", "SpeedButton2", "CheckBoxAkt4", "CheckBoxAusStb3",
                                 "CheckBoxAusAus1", "Edit10", "Edit13", "Edit2", "Edit4", "Label3", "Label23"})
            QVERIFY2(w.get(gone)->isHidden(), gone);
        for (const char* kept : {"Image15", "Edit1", "CheckBoxAkt1", "SpeedButton1", "CheckBoxAusStb1", "Label1", "Label24"})
            QVERIFY2(!w.get(kept)->isHidden(), kept);
        // The values of the hidden outlets remain in the model, so switching back to four outlets
        // finds them again.
        QCOMPARE(int(w.model().outletAction[3][1]), -1);
        QCOMPARE(w.model().outletPhase, 0x2);

        QTest::mouseDClick(w.get("Image15"), Qt::LeftButton);
        QVERIFY(w.model().fourOutletFlag);
        QCOMPARE(w.model().outletCount, 4);
        QVERIFY(!w.get("CheckBoxAkt4")->isHidden() && w.get("Image15")->isHidden());

        // The form must also follow a loaded file, not just the double clicks. The window shows
        // four outlets at this point, so the load has to hide the others.
        w.load([](core::ConfigModel& m) {
            m.fourOutletFlag = false;
            m.outletCount = 1;
        });
        QVERIFY(w.get("Edit3")->isHidden());
    }

    void outletNames()
    {
        Window w;
        auto* name3 = w.get<QLineEdit>("Edit3");
        name3->selectAll();
        QTest::keyClick(name3, Qt::Key_Delete);
        // The name is stored with each change of the field, without Enter or a change of focus.
        // Deleting everything therefore gives an empty name at once.
        QCOMPARE(w.model().outletName[2], std::string());
        QTest::keyClicks(name3, QStringLiteral("Verst"));
        QCOMPARE(w.model().outletName[2], std::string("Verst"));
        uitest::type(name3, QString::fromUtf8("\xC3\xA4rker rechts und links"));
        // 15 bytes of UTF-8, what the file keeps: the field shows what is saved.
        QCOMPARE(name3->text(), QString::fromUtf8("Verst\xC3\xA4rker rec"));
        QCOMPARE(w.model().outletName[2], std::string("Verst\xC3\xA4rker rec"));

        // A 16-byte name from a file is shown whole and kept.
        w.load([](core::ConfigModel& m) { m.outletName[0] = "ABCDEFGHIJKLMNO"; });
        // The bytes are patched after packing, so the sixteenth character reaches the file.
        // Letters a to p fill the whole slot and leave no terminating zero, so the reader must
        // stop at the slot's end by itself.
        core::ConfigImage image = w.model().configImage;
        for (int i = 0; i < 16; ++i)
            image[0xC0 + i] = static_cast<std::uint8_t>('a' + i);
        const std::string path = w.dir.file("long.tvc");
        testsupport::writeBytes(path, std::vector<std::uint8_t>(image.begin(), image.end()));
        w.box->loaddata(QString::fromStdString(path));
        QCOMPARE(w.text("Edit1"), QStringLiteral("abcdefghijklmnop"));
        QCOMPARE(w.model().outletName[0], std::string("abcdefghijklmnop"));
    }
};

TRAVIN_SUITE_TEST(TestSourceEditing, "tst_source_editing")

} // namespace source_editing_test

#include "tst_source_editing.moc"
