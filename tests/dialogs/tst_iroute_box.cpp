// The IR routing table: rows follow the model, switching a route keeps its
// command, only a user's choice in a combo box writes, Fill never writes,
// and values outside the lists are shown as no selection and kept.

#include "support/suite_main.h"
#include "ui/dialogs/iroute_box.h"

#include "core/config_image.h"
#include "support/model_compare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Drives TIRouteBox through its real widgets and compares what the rows show with what the model
// holds. The tests start from factoryModel() and hand the box a local model that it keeps working
// on, so the model is declared first and outlives the box. Loads are imitated with pushModel() or
// showRoutes(), the user with mouse and key events. The sign of irRouteCommand says whether a
// route is on and its size says which key, so many expected values are plain negations. row()
// condenses one table row for comparison, and an empty string from savedDifferences() means that
// the two models agree.
core::ConfigModel factoryModel()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    return model;
}

// What the main window does after start-up and after loading a file.
void pushModel(TIRouteBox& box, const core::ConfigModel& model)
{
    // Zero counts as on, since key "0" is command 0; only a negative command clears the box. The
    // check boxes come before Fill because Fill goes by their state, not by the sign in the model.
    for (int n = 1; n <= core::routeCount; ++n)
        box.CheckBox(n)->setChecked(model.irRouteCommand[n - 1] >= 0);
    box.Fill();
}

void click(QCheckBox* box)
{
    // A check box can be wider than its indicator and text, and a click on the empty part does
    // nothing. A point 8 pixels from the left edge, at half height, lands on the indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Snapshot of one table row, so that a single QCOMPARE covers everything the user sees. The tests
// expect enabled to be 3 or 0; a 1 or 2 would mean that the three controls no longer switch
// together.
struct Row {
    bool checked;
    int enabled; // how many of combo box, system box and spin edit are enabled
    QString command; // text shown, empty for no selection
    QString system;
    int number;
};

Row row(const TIRouteBox& box, int n)
{
    const int enabled = int(box.ComboBox(n)->isEnabled()) + int(box.ComboBoxSub(n)->isEnabled())
        + int(box.SpinEdit(n)->isEnabled());
    // currentText() is empty at index -1, which is how "no selection" reaches the command and
    // system fields.
    return {box.CheckBox(n)->isChecked(), enabled, box.ComboBox(n)->currentText(), box.ComboBoxSub(n)->currentText(),
            box.SpinEdit(n)->value()};
}

// QCOMPARE needs this to compare two Row values; a field added to Row has to be added here too, or
// differences in it pass unnoticed.
bool operator==(const Row& a, const Row& b)
{
    return a.checked == b.checked && a.enabled == b.enabled && a.command == b.command && a.system == b.system
        && a.number == b.number;
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print both rows instead of only saying that they differ. QTest frees the
// returned text with delete[], hence qstrdup, which allocates with new[].
template <>
char* toString(const Row& r)
{
    return qstrdup(QStringLiteral("{%1, %2 enabled, \"%3\", \"%4\", %5}")
                       .arg(QLatin1String(r.checked ? "checked" : "clear"))
                       .arg(r.enabled)
                       .arg(r.command, r.system)
                       .arg(r.number)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// QTest runs each private slot as a test; a slot with the suffix _data supplies the rows that its
// partner reads with QFETCH. Q_OBJECT in a .cpp file needs the moc include at the end of the file.
class TestIRouteBox : public QObject {
    Q_OBJECT

private slots:
    void formAndLists()
    {
        core::ConfigModel model = factoryModel();
        // Taken before the box exists, so that a write made by the constructor would show up in
        // the comparison at the end.
        const core::ConfigModel before = model;
        TIRouteBox box(model);
        QCOMPARE(box.objectName(), QStringLiteral("IRouteBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("IRouteBox"));
        QVERIFY(!box.isModal());
        QCOMPARE(box.GroupBox1->title(), QStringLiteral("IR Routing Table"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("StaticText1"))->text(), QStringLiteral("Travin Command"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("StaticText2"))->text(), QStringLiteral("RC5 Subcode"));
        QCOMPARE(box.findChild<QLabel*>(QStringLiteral("StaticText3"))->text(), QStringLiteral("RC5 Command"));
        for (int n = 1; n <= core::routeCount; ++n) {
            const QString number = QString::number(n);
            // Looked up by object name as well as through the accessor, so both the names and the
            // numbering from 1 are pinned down.
            auto* check = box.findChild<QCheckBox*>(QStringLiteral("CheckBox") + number);
            auto* command = box.findChild<QComboBox*>(QStringLiteral("ComboBox") + number);
            auto* system = box.findChild<QComboBox*>(QStringLiteral("ComboBoxSub") + number);
            auto* spin = box.findChild<QSpinBox*>(QStringLiteral("SpinEdit") + number);
            QVERIFY(check && command && system && spin);
            QCOMPARE(check, box.CheckBox(n));
            QCOMPARE(check->text(), QStringLiteral("Route ") + number);
            // The list index is the stored command: 0 is "0", 16 is "vol+", 41 is "blue".
            // Inserting or reordering entries would change the meaning of stored commands.
            QCOMPARE(command->count(), 42);
            QCOMPARE(command->itemText(0), QStringLiteral("0"));
            QCOMPARE(command->itemText(41), QStringLiteral("blue"));
            QCOMPARE(command->findText(QStringLiteral("---")), -1);
            // Here too the index is the stored value, 0 to 31, and the two digits in the text
            // repeat it.
            QCOMPARE(system->count(), 32);
            QCOMPARE(system->itemText(0), QStringLiteral("00 TV 1"));
            QCOMPARE(system->itemText(31), QStringLiteral("31 Telephone"));
            QCOMPARE(spin->minimum(), 0);
            QCOMPARE(spin->maximum(), 255);
            // Rows 24 pixels apart.
            if (n > 1)
                QCOMPARE(check->y() - box.CheckBox(n - 1)->y(), 24);
        }
        // Rows run from 1 to 16; the accessors answer with null just outside that range.
        QVERIFY(!box.CheckBox(0) && !box.CheckBox(17) && !box.SpinEdit(17));
        // Creating the window does not read or write the model.
        QCOMPARE(testsupport::savedDifferences(before, model), std::string());
    }

    void factoryRows()
    {
        core::ConfigModel model = factoryModel();
        TIRouteBox box(model);
        pushModel(box, model);
        // Route 1 holds command 16, system 9 and number 40 in the factory values.
        QCOMPARE(row(box, 1), (Row{true, 3, "vol+", "09 Camera", 40}));
        QCOMPARE(row(box, 2), (Row{true, 3, "vol-", "09 Camera", 41}));
        for (int n = 3; n <= core::routeCount; ++n) {
            QCOMPARE(row(box, n), (Row{false, 0, "", "", 0}));
            // row() sees only text, so an entry with empty text would look the same as no
            // selection; the index tells them apart.
            QCOMPARE(box.ComboBox(n)->currentIndex(), -1);
            QCOMPARE(box.ComboBoxSub(n)->currentIndex(), -1);
        }
        QCOMPARE(testsupport::savedDifferences(factoryModel(), model), std::string());
    }

    void switchingARouteKeepsItsCommand()
    {
        core::ConfigModel model = factoryModel();
        TIRouteBox box(model);
        pushModel(box, model);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        click(box.CheckBox(1));
        // Switching off negates the command, 16 to -16, so the key is still known when the route
        // is switched on again.
        QCOMPARE(model.irRouteCommand[0], -16);
        // A cleared row loses both selections but its spin edit keeps the last number, 40, merely
        // disabled.
        QCOMPARE(row(box, 1), (Row{false, 0, "", "", 40}));

        click(box.CheckBox(1));
        QCOMPARE(model.irRouteCommand[0], 16);
        QCOMPARE(row(box, 1), (Row{true, 3, "vol+", "09 Camera", 40}));
        // System and number are never touched by switching; neither is route 2.
        core::ConfigModel expected = factoryModel();
        QCOMPARE(testsupport::savedDifferences(expected, model), std::string());
    }

    // Columns: the command in the model before the click, the command after it, and the text the
    // combo box then shows. In the last row 127 lies past the last index, 41, so the text is empty
    // although the route is on.
    void checkingARoute_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("switchedOn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("never used") << -1 << 1 << "1";
        QTest::newRow("switched off vol+") << -16 << 16 << "vol+";
        QTest::newRow("switched off blue") << -41 << 41 << "blue";
        // 128 would be saved as the byte of -128, still off: 127 is the nearest that is on.
        QTest::newRow("beyond the keys, from a file") << -128 << 127 << "";
    }

    void checkingARoute()
    {
        QFETCH(int, stored);
        QFETCH(int, switchedOn);
        QFETCH(QString, shown);
        core::ConfigModel model = factoryModel();
        // Index 6 is route 7: arrays count from 0, rows from 1.
        model.irRouteCommand[6] = stored;
        TIRouteBox box(model);
        pushModel(box, model);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        click(box.CheckBox(7));
        QCOMPARE(model.irRouteCommand[6], switchedOn);
        // The system is 0, which is a listed value, so the row shows "00 TV 1" rather than an
        // empty box once it is enabled.
        QCOMPARE(row(box, 7), (Row{true, 3, shown, "00 TV 1", 0}));
        QCOMPARE(model.irRouteRc5System[6], 0);
        QCOMPARE(model.irRouteRc5Command[6], 0);
        // Saved and read back, the route is on.
        core::ConfigModel reloaded;
        // FillSDdata() packs the fields into configImage and Filldata() unpacks them. Only the
        // image is handed over, so the command has to survive its stored form; 127 does.
        core::FillSDdata(model);
        reloaded.configImage = model.configImage;
        core::Filldata(reloaded);
        QCOMPARE(reloaded.irRouteCommand[6], switchedOn);

        click(box.CheckBox(7));
        // For the row that started at -128 this gives -127: the limit applied when switching on is
        // not undone by switching off.
        QCOMPARE(model.irRouteCommand[6], -switchedOn);
    }

    void commandZeroCannotBeOff()
    {
        core::ConfigModel model = factoryModel();
        model.irRouteCommand[2] = 0; // key "0"
        model.irRouteRc5System[2] = 5;
        model.irRouteRc5Command[2] = 12;
        TIRouteBox box(model);
        pushModel(box, model);
        QCOMPARE(row(box, 3), (Row{true, 3, "0", "05 VCR 1", 12}));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        click(box.CheckBox(3));
        // The negation of 0 is 0, so the model cannot record that this route was switched off.
        QCOMPARE(model.irRouteCommand[2], 0);
        // The row follows the check box, not the model, and therefore looks off although command 0
        // means on.
        QCOMPARE(row(box, 3), (Row{false, 0, "", "", 12}));

        // The next model-to-controls step shows it as on again.
        pushModel(box, model);
        QCOMPARE(row(box, 3), (Row{true, 3, "0", "05 VCR 1", 12}));
    }

    void fillWritesNothing()
    {
        core::ConfigModel model = factoryModel();
        for (int r = 0; r < core::routeCount; ++r) {
            // Mixes signs and sizes: r = 1 gives 7, r = 3 gives -21, and r = 7 gives 49, which is
            // past the last key, 41.
            model.irRouteCommand[r] = (r % 3 == 0 ? -1 : 1) * (r * 7 % 50);
            // r = 11 to 13 give 33, 36 and 39, outside the 32 listed systems; r = 14 wraps round
            // to 2.
            model.irRouteRc5System[r] = static_cast<std::uint8_t>(r * 3 % 40);
            // The largest value is 15 * 17 = 255, so the cast loses nothing.
            model.irRouteRc5Command[r] = static_cast<std::uint8_t>(r * 17);
        }
        TIRouteBox box(model);
        // Check boxes deliberately out of step with the signs.
        for (int n = 1; n <= core::routeCount; ++n) {
            // Without the blocker setChecked() would run the check box handler, which changes the
            // sign in the model, and the mismatch wanted here would vanish.
            const QSignalBlocker quiet(box.CheckBox(n));
            box.CheckBox(n)->setChecked(n % 2 == 0);
        }
        const core::ConfigModel before = model;
        box.Fill();
        QCOMPARE(testsupport::savedDifferences(before, model), std::string());
        // The second call starts from rows that are already filled, where the controls change from
        // other values than at first.
        box.Fill();
        QCOMPARE(testsupport::savedDifferences(before, model), std::string());
        // A checked row shows the model (a negative command as no selection),
        // a clear one is disabled and shows nothing.
        QCOMPARE(row(box, 2), (Row{true, 3, "7", "03 Video VD", 17}));
        // Row 4 is r = 3: command -21, system 9, number 51. Its box is checked, so system and
        // number appear even though the command is negative.
        QCOMPARE(row(box, 4), (Row{true, 3, "", "09 Camera", 51}));
        // Row 5 is r = 4, whose command 28 is on in the model, but its box is clear. The number
        // stays at the initial 0 instead of 4 * 17 = 68.
        QCOMPARE(row(box, 5), (Row{false, 0, "", "", 0}));
    }

    void choicesOfTheUserWriteTheModel()
    {
        core::ConfigModel model = factoryModel();
        TIRouteBox box(model);
        pushModel(box, model);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        // Setting a combo box from code writes nothing; only a choice does.
        box.ComboBox(1)->setCurrentIndex(30);
        box.ComboBoxSub(1)->setCurrentIndex(3);
        // QComboBox reports activated only for a choice by the user, but currentIndexChanged for
        // setCurrentIndex() as well. The model still holding 16 and 9 shows that code changes do
        // not reach it.
        QCOMPARE(model.irRouteCommand[0], 16);
        QCOMPARE(model.irRouteRc5System[0], 9);

        box.ComboBox(2)->setFocus();
        QTest::keyClick(box.ComboBox(2), Qt::Key_Down);
        // Route 2 starts at 17, "vol-", and one step down the list is 18.
        QCOMPARE(model.irRouteCommand[1], 18); // "ch+"
        QTest::keyClick(box.ComboBoxSub(2), Qt::Key_Up);
        QCOMPARE(model.irRouteRc5System[1], 8);

        QSpinBox* spin = box.SpinEdit(2);
        // With the old number selected, the first digit typed replaces it instead of being added
        // to it.
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("255"));
        QCOMPARE(model.irRouteRc5Command[1], 255);
        QTest::keyClick(spin, Qt::Key_Up);
        // At the maximum, Up neither wraps round to 0 nor goes past 255.
        QCOMPARE(model.irRouteRc5Command[1], 255);
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("256")); // the 6 is refused
        QCOMPARE(spin->value(), 25);
        // No Enter and no change of focus came before this, so the model follows the typing
        // itself: 2, then 25.
        QCOMPARE(model.irRouteRc5Command[1], 25);

        core::ConfigModel expected = factoryModel();
        expected.irRouteCommand[1] = 18;
        expected.irRouteRc5System[1] = 8;
        expected.irRouteRc5Command[1] = 25;
        // Route 1 must still match the factory values here, although its combo boxes were moved to
        // other entries above.
        QCOMPARE(testsupport::savedDifferences(expected, model), std::string());
    }

    void valuesOutsideTheListsAreShownAsNoSelectionAndKept_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("commandShown");
        QTest::addColumn<QString>("systemShown");
        // 42 is the first command past the last index, 41; likewise 32 below is the first system
        // past 31.
        QTest::newRow("key ---") << 42 << 9 << "" << "09 Camera";
        QTest::newRow("command 127") << 127 << 0 << "" << "00 TV 1";
        QTest::newRow("system 32") << 17 << 32 << "vol-" << "";
        QTest::newRow("system 255") << 41 << 255 << "blue" << "";
        QTest::newRow("both") << 100 << 200 << "" << "";
    }

    void valuesOutsideTheListsAreShownAsNoSelectionAndKept()
    {
        QFETCH(int, command);
        QFETCH(int, system);
        QFETCH(QString, commandShown);
        QFETCH(QString, systemShown);
        core::ConfigModel model = factoryModel();
        model.irRouteCommand[9] = command;
        // The column is an int because QFETCH needs the declared type; the values up to 255 fit
        // the byte.
        model.irRouteRc5System[9] = static_cast<std::uint8_t>(system);
        model.irRouteRc5Command[9] = 99;
        const core::ConfigModel loaded = model;
        TIRouteBox box(model);
        pushModel(box, model);
        // The route is on and all three controls are enabled even where a list has no entry for
        // the value, so the user can still choose one.
        QCOMPARE(row(box, 10), (Row{true, 3, commandShown, systemShown, 99}));
        QCOMPARE(testsupport::savedDifferences(loaded, model), std::string());

        // Switching off and on keeps the value as it is.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        click(box.CheckBox(10));
        // The sign change works on the stored number, not on the combo box, which has no selection
        // for 42, 100 or 127.
        QCOMPARE(model.irRouteCommand[9], -command);
        click(box.CheckBox(10));
        QCOMPARE(testsupport::savedDifferences(loaded, model), std::string());

        // A choice replaces it with a listed value.
        box.ComboBoxSub(10)->setFocus();
        // Home picks the first entry, even from no selection: system 255 becomes 0. In the
        // "command 127" row the system is 0 already and simply stays so.
        QTest::keyClick(box.ComboBoxSub(10), Qt::Key_Home);
        QCOMPARE(model.irRouteRc5System[9], 0);
    }

    // The main window builds the rows when they are first used. Until then
    // loads still run the check boxes' handler for each change, so the model
    // and, once built, the rows end up exactly as with rows built at once.
    void rowsBuiltWhenUsedMatchRowsBuiltAtOnce_data()
    {
        QTest::addColumn<int>("buildAfter"); // loads before the rows are used; 3: only to compare
        QTest::newRow("before the first load") << 0;
        QTest::newRow("after the first load") << 1;
        QTest::newRow("after the second load") << 2;
        // 3 never equals a load number in the loop, so the rows are first built by the comparison
        // after it.
        QTest::newRow("never before the comparison") << 3;
    }

    void rowsBuiltWhenUsedMatchRowsBuiltAtOnce()
    {
        QFETCH(int, buildAfter);
        std::vector<core::ConfigModel> loads(3, factoryModel());
        loads[0].irRouteCommand[4] = 7;
        // The lowest 32-bit number has no positive counterpart, so a plain negation would
        // overflow. Route 6 is off before this load, so its check box does not change; route 5
        // meets the same number in the second load while it is on.
        loads[0].irRouteCommand[5] = std::numeric_limits<std::int32_t>::min();
        loads[0].irRouteCommand[6] = 60; // beyond the list
        loads[0].irRouteRc5Command[4] = 200;
        loads[1].irRouteCommand[0] = -40; // switched off
        loads[1].irRouteCommand[4] = std::numeric_limits<std::int32_t>::min(); // was on
        loads[1].irRouteCommand[5] = 3;
        // Same size as in the first load but negative, after a load with the factory value in
        // between.
        loads[2].irRouteCommand[6] = -60;
        loads[2].irRouteRc5System[1] = 31;
        // Route 10 on with number 78, then off with 99 in the file.
        loads[0].irRouteCommand[9] = 5;
        loads[0].irRouteRc5Command[9] = 78;
        loads[1].irRouteCommand[9] = -5;
        loads[1].irRouteRc5Command[9] = 99;
        loads[2].irRouteCommand[9] = -5;
        loads[2].irRouteRc5Command[9] = 99;

        core::ConfigModel atOnceModel = factoryModel();
        core::ConfigModel whenUsedModel = factoryModel();
        TIRouteBox atOnce(atOnceModel);
        TIRouteBox whenUsed(whenUsedModel, nullptr, TIRouteBox::Rows::WhenUsed);
        // findChild() only looks, while the accessor CheckBox(1) would build the rows and spoil
        // the check.
        QVERIFY(!whenUsed.findChild<QCheckBox*>(QStringLiteral("CheckBox1")));
        QVERIFY(whenUsed.findChild<QLabel*>(QStringLiteral("StaticText3")));

        for (int load = 0; load < 3; ++load) {
            if (load == buildAfter)
                QVERIFY(whenUsed.CheckBox(1)); // asking for a row builds them all
            // Assigned in place, because each box works on its own model object; replacing the
            // object would leave the box behind.
            atOnceModel = loads[load];
            whenUsedModel = loads[load];
            pushModel(atOnce, atOnceModel);
            // pushModel() would ask for CheckBox(n) and so build the rows; showRoutes() does the
            // same step without needing them.
            whenUsed.showRoutes();
            QCOMPARE(testsupport::savedDifferences(atOnceModel, whenUsedModel), std::string());
            // Also shows that showRoutes() did not build the rows: with buildAfter 1, CheckBox16
            // is missing after load 0 and present from load 1 on.
            QCOMPARE(whenUsed.findChild<QCheckBox*>(QStringLiteral("CheckBox16")) != nullptr, load >= buildAfter);
            // A route that was on and is read as the lowest number is switched off as its opposite.
            if (load == 1)
                QCOMPARE(whenUsedModel.irRouteCommand[4], -std::numeric_limits<std::int32_t>::max());
        }

        for (int n = 1; n <= core::routeCount; ++n) {
            // In the last data row this is where the rows are built, so they must take on the
            // outcome of all three loads at once.
            QCOMPARE(row(whenUsed, n), row(atOnce, n));
            QCOMPARE(whenUsed.CheckBox(n)->geometry(), atOnce.CheckBox(n)->geometry());
            QCOMPARE(whenUsed.SpinEdit(n)->geometry(), atOnce.SpinEdit(n)->geometry());
            QCOMPARE(whenUsed.ComboBox(n)->count(), 42);
        }

        // Clicks on rows built late work as on the others.
        whenUsed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&whenUsed));
        QVERIFY(whenUsed.CheckBox(9)->isVisible());
        click(whenUsed.CheckBox(9));
        QVERIFY(whenUsed.ComboBox(9)->isEnabled());
        // None of the loads sets route 9, so it has its factory command; it must be negative for
        // the click to switch the route on.
        QVERIFY(loads[2].irRouteCommand[8] < 0);
        QCOMPARE(whenUsedModel.irRouteCommand[8], -loads[2].irRouteCommand[8]);
    }

    // A file with route 10 on (number 78), then one with it off (number 99):
    // the cleared row keeps showing 78, also where the rows are built late.
    void aClearedRowKeepsItsNumberWhereverBuilt_data()
    {
        QTest::addColumn<int>("buildAfter"); // loads before the rows are used
        // -1 matches no load and selects Rows::Now, which gives the reference behaviour.
        QTest::newRow("at once") << -1;
        QTest::newRow("before the first load") << 0;
        QTest::newRow("after the first load") << 1;
        QTest::newRow("after the second load") << 2;
    }

    void aClearedRowKeepsItsNumberWhereverBuilt()
    {
        QFETCH(int, buildAfter);
        std::vector<core::ConfigModel> loads(2, factoryModel());
        loads[0].irRouteCommand[9] = 5;
        loads[0].irRouteRc5Command[9] = 78;
        loads[1].irRouteCommand[9] = -5;
        loads[1].irRouteRc5Command[9] = 99;

        core::ConfigModel model = factoryModel();
        TIRouteBox box(model, nullptr, buildAfter < 0 ? TIRouteBox::Rows::Now : TIRouteBox::Rows::WhenUsed);
        for (int load = 0; load < 2; ++load) {
            if (load == buildAfter)
                box.show(); // the user switches Routing on
            model = loads[load];
            box.showRoutes();
        }
        // For buildAfter 2 this call builds the rows, as the loop ends before load reaches 2.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // When the rows are built after the second load the model already holds 99, so the 78 has
        // to be remembered from the first load without any spin edit to hold it.
        QCOMPARE(row(box, 10), (Row{false, 0, "", "", 78}));
        QCOMPARE(model.irRouteRc5Command[9], 99); // shown is not stored
    }

    void showingTheTableBuildsItsRows()
    {
        core::ConfigModel model = factoryModel();
        TIRouteBox box(model, nullptr, TIRouteBox::Rows::WhenUsed);
        box.showRoutes();
        // showRoutes() alone leaves the rows unbuilt; showing the window is what creates them.
        QVERIFY(!box.findChild<QSpinBox*>(QStringLiteral("SpinEdit1")));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* spin = box.findChild<QSpinBox*>(QStringLiteral("SpinEdit2"));
        // Visibility is checked as well, because child widgets added to a parent already on screen
        // stay hidden until they are shown.
        QVERIFY(spin && spin->isVisible());
        QCOMPARE(row(box, 1), (Row{true, 3, "vol+", "09 Camera", 40}));
        QCOMPARE(testsupport::savedDifferences(factoryModel(), model), std::string());
    }

    void handlersIgnoreRowsThatDoNotExist()
    {
        core::ConfigModel model = factoryModel();
        TIRouteBox box(model);
        // 0 and 17 are the nearest misses: as array indices they would be -1 and 16, just outside
        // the 16 routes. The handlers are called directly, since no control exists that could send
        // these numbers.
        for (int n : {-1, 0, 17, 1000}) {
            box.CheckBoxChange(n);
            box.ComboBoxChange(n);
            box.ComboBoxSubChange(n);
            box.SpinEditChange(n);
        }
        QCOMPARE(testsupport::savedDifferences(factoryModel(), model), std::string());
    }

    void closingOnlyHides()
    {
        core::ConfigModel model = factoryModel();
        TIRouteBox box(model);
        pushModel(box, model);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        // The check box has no use for Escape and passes it on to the window, where a QDialog
        // would by default close.
        QTest::keyClick(box.CheckBox(1), Qt::Key_Escape);
        QVERIFY(box.isVisible()); // Escape is not a way to close the table

        QVERIFY(box.close());
        QVERIFY(!box.isVisible());
        QCOMPARE(testsupport::savedDifferences(factoryModel(), model), std::string());

        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // No new load took place after the window was closed, so the rows kept their contents
        // while hidden.
        QCOMPARE(row(box, 1), (Row{true, 3, "vol+", "09 Camera", 40}));
    }
};

TRAVIN_SUITE_TEST(TestIRouteBox, "tst_iroute_box")
#include "tst_iroute_box.moc"
