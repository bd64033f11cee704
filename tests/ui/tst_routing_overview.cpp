// The routing overview and Paste special: F7 opens a table of every source in
// use that shows the model, edits one cell or several of one column as one
// undo step, follows the main window both ways, and speaks each cell; Paste
// special writes one part of a copied source.

#include "support/suite_main.h"
#include "core/config_file.h"
#include "core/source_setup.h"
#include "support/temp_dir.h"
#include "core/language_switch.h"
#include "text/menu_texts.h"
#include "text/overview_texts.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/config_tools.h"
#include "ui/main/light_scheme.h"
#include "ui/main/menu_bar.h"
#include "ui/main/paste_special.h"
#include "ui/main/routing_overview.h"
#include "ui/main/travinbox.h"
#include "window_under_test.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace routing_overview_test {

using Kind = TRoutingOverview::Kind;

// The column showing `kind` of zone, input or outlet `index`.
int columnOf(Kind kind, int index)
{
    const auto& columns = TRoutingOverview::columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].kind == kind && columns[c].index == index)
            return static_cast<int>(c);
    return -1;
}

constexpr int A = 0, B = 1, C = 2;

// A small site: six sources, the first a streamer on zone B from IN2 at -4 dB;
// the third's zone B fed by IN2 and IN5 (as only a file can hold it).
core::ConfigModel site(int language)
{
    core::ConfigModel m;
    core::SetDefaults(m);
    core::renameDefaultMemories(m, m.languageIndex);
    core::selectLanguage(m, language);
    m.sourceCount = 6;
    m.sourceName[0] = "Streamer";
    core::setZoneInput(m, 0, B, 1);
    m.inputLevel[0][1] = 4;
    m.zoneInput[B][2][1] = true;
    m.zoneInput[B][2][4] = true;
    return m;
}

struct Window : WindowUnderTest {
    testsupport::TempDir dir;

    explicit Window(int language = 0)
    {
        const std::string path = dir.file("site.tvc");
        core::ConfigModel m = site(language);
        if (!core::saveConfigFile(path, m).ok)
            qWarning("the site was not saved");
        box->loaddata(QString::fromStdString(path));
    }
    TRoutingOverview* overview() const { return box->findChild<TRoutingOverview*>(QStringLiteral("RoutingOverview")); }
    QTableView* table() const { return overview()->table(); }
    QModelIndex cell(int row, Kind kind, int index) const { return table()->model()->index(row, columnOf(kind, index)); }
    QString shown(int row, Kind kind, int index) const { return cell(row, kind, index).data().toString(); }
    QString spoken(int row, Kind kind, int index) const
    {
        return cell(row, kind, index).data(Qt::AccessibleTextRole).toString();
    }

    // F7 on the main window.
    void open()
    {
        box->activateWindow();
        QTest::keyClick(box.get(), Qt::Key_F7);
        QTRY_VERIFY(overview()->isVisible());
    }
    // Goes to a cell with the keyboard's arrows from the top left.
    void goTo(int row, int column)
    {
        table()->setFocus();
        table()->setCurrentIndex(table()->model()->index(0, 0));
        for (int r = 0; r < row; ++r)
            QTest::keyClick(table(), Qt::Key_Down);
        for (int c = 0; c < column; ++c)
            QTest::keyClick(table(), Qt::Key_Right);
        QCOMPARE(table()->currentIndex(), table()->model()->index(row, column));
    }
    // Extends the selection down its column by `rows` with Shift+Down.
    void selectDown(int rows)
    {
        for (int r = 0; r < rows; ++r)
            QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
    }
    // F2 on the current cell, then in its list the entry `entry` (from the top), Enter.
    void choose(int entry)
    {
        QTest::keyClick(table(), Qt::Key_F2);
        auto* editor = table()->findChild<QComboBox*>(QStringLiteral("OverviewChoiceEditor"));
        QVERIFY(editor);
        QTRY_VERIFY(editor->view()->isVisible()); // the list opens at once
        QTest::keyClick(editor->view(), Qt::Key_Home);
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(editor->view(), Qt::Key_Down);
        QTest::keyClick(editor->view(), Qt::Key_Return);
        QTRY_VERIFY(!table()->findChild<QComboBox*>(QStringLiteral("OverviewChoiceEditor")));
    }
    // Types `digits` into the current level cell and Enter.
    void type(const QString& digits)
    {
        QTest::keyClicks(table(), digits.left(1));
        auto* editor = table()->findChild<QSpinBox*>(QStringLiteral("OverviewLevelEditor"));
        QVERIFY(editor);
        QTest::keyClicks(editor, digits.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!table()->findChild<QSpinBox*>(QStringLiteral("OverviewLevelEditor")));
    }
    void selectSource(int s)
    {
        QListWidget* list = get<QListWidget>("ListBox1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(s)).center());
        QCOMPARE(model().currentSource, s);
    }
    bool undo() { return trigger("ActionUndo"); }
    bool redo() { return trigger("ActionRedo"); }
};

class TestRoutingOverview : public QObject {
    Q_OBJECT

private slots:
    void f7OpensATableOfEverySourceInUse()
    {
        Window w;
        QVERIFY(!w.overview()->isVisible());
        QCOMPARE(w.action("ActionRoutingOverview")->shortcut(), QKeySequence(Qt::Key_F7));
        w.open();
        QCOMPARE(w.table()->model()->rowCount(), 6);
        QCOMPARE(w.table()->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("0"));
        QCOMPARE(w.shown(0, Kind::Name, 0), QStringLiteral("Streamer"));
        QCOMPARE(w.shown(0, Kind::ZoneInput, B), QStringLiteral("IN2"));
        QCOMPARE(w.shown(0, Kind::InputLevel, 1), QStringLiteral("-4dB"));
        QCOMPARE(w.shown(0, Kind::ZoneLoop, B), QStringLiteral("Bridged"));
        QCOMPARE(w.shown(0, Kind::Outlet, 0), QStringLiteral("No change"));
        // Several inputs on one zone: all of them, marked as a finding.
        QCOMPARE(w.shown(2, Kind::ZoneInput, B), QStringLiteral("IN2, IN5"));
        QVERIFY(w.cell(2, Kind::ZoneInput, B).data(Qt::BackgroundRole).isValid());
        QVERIFY(!w.cell(0, Kind::ZoneInput, B).data(Qt::BackgroundRole).isValid());
        QVERIFY(w.spoken(2, Kind::ZoneInput, B).contains(QStringLiteral("Several inputs")));
        // The main window's dark scheme, and the light one after a double-click on its panel.
        QCOMPARE(w.overview()->palette().color(QPalette::Window), scheme::darkBackground());
        QTest::mouseDClick(w.get("Panel1"), Qt::LeftButton, {}, QPoint(8, 510));
        QVERIFY(w.overview()->palette().color(QPalette::Window) != scheme::darkBackground());
        // Fewer sources, fewer rows; the file's other sources stay.
        auto* count = w.get<QComboBox>("ComboBox4");
        count->setFocus();
        QTest::keyClick(count, Qt::Key_Up);
        QCOMPARE(w.model().sourceCount, 5);
        QTRY_COMPARE(w.table()->model()->rowCount(), 5);
        // Help > Keys names the key.
        auto* bar = w.box->findChild<TMenuBar*>(QStringLiteral("MenuBar"));
        bool listed = false;
        for (const auto& [keys, what] : bar->keyRows(0))
            listed = listed || (keys == QStringLiteral("F7") && what == QStringLiteral("Routing overview"));
        QVERIFY(listed);
    }

    // Each kind of cell edited from the keyboard: the model holds the schematic's rules,
    // the main window shows it, one undo step takes it back and redo brings it again.
    void editsEachKindOfCellAsOneStep_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("input"); // a list entry's number, or digits to type
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("control"); // the main window's control that shows it
        QTest::addColumn<QString>("controlShows");
        QTest::newRow("zone input") << int(Kind::ZoneInput) << B << "#5" << "IN5" << "SpeedButton5B" << "checked";
        QTest::newRow("no input") << int(Kind::ZoneInput) << B << "#0" << "none" << "SpeedButton2B" << "released";
        QTest::newRow("loop") << int(Kind::ZoneLoop) << A << "#0" << "Ext. loop" << "SpeedButtonAA" << "released";
        QTest::newRow("left level") << int(Kind::ZoneLeft) << C << "12" << "-12dB" << "EditCL" << "-12dB";
        QTest::newRow("input level") << int(Kind::InputLevel) << 6 << "7" << "-7dB" << "EditE7" << "-7dB";
        QTest::newRow("outlet off") << int(Kind::Outlet) << 2 << "#10" << "Off 3s" << "Edit12" << "3s";
        QTest::newRow("outlet on") << int(Kind::Outlet) << 0 << "#1" << "On 0s" << "SpeedButton1" << "checked";
    }

    void editsEachKindOfCellAsOneStep()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(QString, control);
        QFETCH(QString, controlShows);
        Window w;
        w.open();
        const core::ConfigModel before = w.model();
        w.goTo(0, columnOf(Kind(kind), index));
        if (input.startsWith(QLatin1Char('#')))
            w.choose(input.mid(1).toInt());
        else
            w.type(input);
        QCOMPARE(w.shown(0, Kind(kind), index), shown);
        // Only source 0 changed, in that one value; its routing by the schematic's rules.
        const core::SourceSetup was = core::copySourceSetup(before, 0);
        const core::SourceSetup now = core::copySourceSetup(w.model(), 0);
        for (int s = 1; s < core::sourceSlots; ++s)
            QVERIFY(core::copySourceSetup(w.model(), s) == core::copySourceSetup(before, s));
        QVERIFY(now != was);
        if (Kind(kind) == Kind::ZoneInput)
            QVERIFY(core::zoneInputs(w.model(), 0, index).size() <= 1);
        if (Kind(kind) == Kind::ZoneLoop)
            QCOMPARE(w.model().exLoopBridged[0][2 * index], w.model().exLoopBridged[0][2 * index + 1]);
        // The main window shows it at once.
        QWidget* shownBy = w.get(control);
        if (auto* field = qobject_cast<QLineEdit*>(shownBy))
            QCOMPARE(field->text(), controlShows);
        else
            QCOMPARE(static_cast<QToolButton*>(shownBy)->isChecked(), controlShows == QLatin1String("checked"));
        QVERIFY(w.box->isWindowModified());
        // One step.
        QVERIFY(w.undo());
        QVERIFY(core::copySourceSetup(w.model(), 0) == was);
        QVERIFY(!w.box->isWindowModified());
        QVERIFY(w.shown(0, Kind(kind), index) != shown);
        QVERIFY(w.redo());
        QVERIFY(core::copySourceSetup(w.model(), 0) == now);
        QCOMPARE(w.shown(0, Kind(kind), index), shown);
    }

    // The terrace's output level for every source in one go: one column's cells, one step.
    void setsTheSelectedCellsOfAColumnAtOnce()
    {
        Window w;
        w.open();
        const core::ConfigModel before = w.model();
        // Zone C's left and right level of sources 0 to 5 selected, the right one of 5 current:
        // the value goes into the current cell's column only.
        w.goTo(0, columnOf(Kind::ZoneLeft, C));
        QTest::keyClick(w.table(), Qt::Key_Right, Qt::ShiftModifier);
        w.selectDown(5);
        QCOMPARE(w.table()->selectionModel()->selectedIndexes().size(), 12);
        w.type(QStringLiteral("9"));
        for (int s = 0; s < 6; ++s) {
            QCOMPARE(w.model().outputLevel[5][s], 9);       // CR
            QCOMPARE(w.model().outputLevel[4][s], before.outputLevel[4][s]); // CL stays
        }
        for (int s = 6; s < core::sourceSlots; ++s) // not in use: as they were
            QCOMPARE(w.model().outputLevel[5][s], before.outputLevel[5][s]);
        QCOMPARE(w.get<QLineEdit>("EditCR")->text(), QStringLiteral("-9dB"));
        QVERIFY(w.undo());
        for (int s = 0; s < core::sourceSlots; ++s)
            QCOMPARE(w.model().outputLevel[5][s], before.outputLevel[5][s]);

        // A list's choice goes into every selected cell too: several inputs mended at once,
        // and the Checks count one finding fewer.
        const int findings = w.action("ActionChecks")->property("count").toInt();
        w.goTo(1, columnOf(Kind::ZoneInput, B));
        w.selectDown(2);
        w.choose(7); // IN7
        for (int s = 1; s <= 3; ++s)
            QCOMPARE(core::zoneInputs(w.model(), s, B), std::vector<int>{6});
        QCOMPARE(w.shown(2, Kind::ZoneInput, B), QStringLiteral("IN7"));
        QVERIFY(!w.cell(2, Kind::ZoneInput, B).data(Qt::BackgroundRole).isValid());
        QCOMPARE(w.action("ActionChecks")->property("count").toInt(), findings - 1);
    }

    // Space on a level: the value slider, for the cell and the other selected cells of its column.
    void spaceOpensTheValueSliderForTheSelectedCells()
    {
        Window w;
        w.open();
        const core::ConfigModel before = w.model();
        w.goTo(1, columnOf(Kind::InputLevel, 2));
        w.selectDown(1);
        bool seen = false;
        QTimer::singleShot(0, w.box.get(), [&] {
            auto* slider = qobject_cast<TSliderBox*>(QApplication::activeModalWidget());
            if (!slider)
                return;
            seen = slider->tag() == 3; // IN3
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(slider->TrackBar1, Qt::Key_Right);
            QTest::keyClick(slider->TrackBar1, Qt::Key_Return);
        });
        QTest::keyClick(w.table(), Qt::Key_Space);
        QVERIFY(seen);
        QCOMPARE(w.model().inputLevel[1][2], 5);
        QCOMPARE(w.model().inputLevel[2][2], 5);
        QCOMPARE(w.model().inputLevel[0][2], before.inputLevel[0][2]);
        QCOMPARE(w.model().currentSource, 2); // the main window shows the current cell's source
        QCOMPARE(w.get<QLineEdit>("EditE3")->text(), QStringLiteral("-5dB"));
        QCOMPARE(w.shown(2, Kind::InputLevel, 2), QStringLiteral("-5dB"));
        QVERIFY(w.undo()); // the whole session
        QCOMPARE(w.model().inputLevel[1][2], before.inputLevel[1][2]);
        QCOMPARE(w.model().inputLevel[2][2], before.inputLevel[2][2]);
    }

    // An edit in the main window shows in the open table at once.
    void followsTheMainWindow()
    {
        Window w;
        w.open();
        w.selectSource(3);
        QTest::mouseClick(w.get("SpeedButton6A"), Qt::LeftButton);
        QCOMPARE(w.shown(3, Kind::ZoneInput, A), QStringLiteral("IN6"));
        QTest::mouseClick(w.get("SpeedButtonCC"), Qt::LeftButton);
        QCOMPARE(w.shown(3, Kind::ZoneLoop, C), QStringLiteral("Ext. loop"));
        QVERIFY(w.undo());
        QCOMPARE(w.shown(3, Kind::ZoneLoop, C), QStringLiteral("Bridged"));
    }

    // What a screen reader hears of a cell, and the headers, in each language.
    void speaksTheWindowsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("zoneCell");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << 0 << QString::fromUtf8("Source 0, Streamer, zone B: IN2, \u22124 dB") << "Zone B\nInput"
                                 << "Routing overview";
        QTest::newRow("German") << 1 << QString::fromUtf8("Quelle 0, Streamer, Zone B: IN2, \u22124 dB") << "Zone B\nEingang"
                                << QString::fromUtf8("Routing-Übersicht");
        QTest::newRow("French") << 2 << QString::fromUtf8("Source 0, Streamer, zone B\u00a0: IN2, \u22124 dB")
                                << QString::fromUtf8("Zone B\nEntrée") << QString::fromUtf8("Vue d’ensemble du routage");
        QTest::newRow("Spanish") << 3 << QString::fromUtf8("Fuente 0, Streamer, zona B: IN2, \u22124 dB") << "Zona B\nEntrada"
                                 << "Vista general del enrutamiento";
    }

    void speaksTheWindowsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, zoneCell);
        QFETCH(QString, header);
        QFETCH(QString, title);
        Window w(language);
        QCOMPARE(w.box->shownLanguage(), language);
        w.open();
        QCOMPARE(w.spoken(0, Kind::ZoneInput, B), zoneCell);
        QCOMPARE(w.table()->model()->headerData(columnOf(Kind::ZoneInput, B), Qt::Horizontal).toString(), header);
        QCOMPARE(w.overview()->windowTitle(), title);
        QVERIFY(!w.table()->accessibleName().isEmpty());
        // Every cell says which source it belongs to, as the row's number does.
        const QString source = QString::fromUtf8(text::overviewText(text::overviewSourceCell, language, {"4", w.model().sourceName[4]}).c_str());
        for (int c = 0; c < w.table()->model()->columnCount(); ++c)
            QVERIFY2(w.table()->model()->index(4, c).data(Qt::AccessibleTextRole).toString().startsWith(source),
                     qPrintable(QString::number(c)));
        // Switching the language retranslates the open table.
        QTest::mouseClick(w.get(languageFlags[(language + 1) % 4]), Qt::LeftButton);
        QVERIFY(w.overview()->windowTitle() != title);
    }

    // Paste special: one part of the copied source, into the selected source or every source in use.
    void pasteSpecialWritesOnePart_data()
    {
        QTest::addColumn<int>("part"); // 0 levels, 1 routing, 2 outlets
        QTest::addColumn<bool>("all");
        for (int part = 0; part < 3; ++part)
            for (bool all : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1%2").arg(part).arg(all ? " to all" : ""))) << part << all;
    }

    void pasteSpecialWritesOnePart()
    {
        QFETCH(int, part);
        QFETCH(bool, all);
        Window w;
        core::ConfigModel& m = w.model();
        // Source 0 with something in each part.
        m.outputLevel[3][0] = 11;
        m.outletAction[1][0] = -3;
        w.selectSource(0);
        QListWidget* list = w.get<QListWidget>("ListBox1");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(w.box->parts().tools->hasCopiedSetup());
        w.selectSource(4);
        const core::ConfigModel before = m;

        auto* paste = w.box->findChild<TPasteSpecial*>(QStringLiteral("PasteSpecialBox"));
        QTimer::singleShot(0, w.box.get(), [&] {
            // On the round mark: the button's width may reach beyond its text.
            QTest::mouseClick(paste->part(part), Qt::LeftButton, {}, QPoint(6, paste->part(part)->height() / 2));
            QRadioButton* target = paste->target(all ? 1 : 0);
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
            QVERIFY(paste->part(part)->isChecked() && target->isChecked());
            QTest::mouseClick(paste->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QVERIFY(w.trigger("ActionPasteSpecial"));
        QVERIFY(!paste->isVisible());

        const core::SourceSetup copied = core::copySourceSetup(before, 0);
        for (int s = 0; s < core::sourceSlots; ++s) {
            const core::SourceSetup was = core::copySourceSetup(before, s);
            const core::SourceSetup now = core::copySourceSetup(m, s);
            const bool target = all ? s < 6 : s == 4;
            const core::SourceSetup& from = target ? copied : was;
            QCOMPARE(now.inputLevel, part == 0 ? from.inputLevel : was.inputLevel);
            QCOMPARE(now.outputLevel, part == 0 ? from.outputLevel : was.outputLevel);
            QCOMPARE(now.zoneInput, part == 1 ? from.zoneInput : was.zoneInput);
            QCOMPARE(now.exLoopBridged, part == 1 ? from.exLoopBridged : was.exLoopBridged);
            QCOMPARE(now.outletAction, part == 2 ? from.outletAction : was.outletAction);
        }
        // The main window shows the selected source; one step takes it all back.
        QCOMPARE(w.get<QLineEdit>("EditBR")->text(), makeDB(m.outputLevel[3][4]));
        QCOMPARE(w.get<QCheckBox>("CheckBoxAkt2")->isChecked(), m.outletAction[1][4] != 0);
        QVERIFY(w.undo());
        for (int s = 0; s < core::sourceSlots; ++s)
            QVERIFY(core::copySourceSetup(m, s) == core::copySourceSetup(before, s));
    }

    // Offered in the Edit menu while a setup is copied, as Paste to all sources is;
    // with nothing copied its window pastes nothing.
    void pasteSpecialWantsACopiedSetup()
    {
        Window w;
        QMenuBar* bar = w.box->findChild<QMenuBar*>(QStringLiteral("MenuBar"), Qt::FindDirectChildrenOnly);
        QMenu* edit = bar->findChild<QMenu*>(QStringLiteral("MenuEdit"));
        auto entryEnabled = [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
            if (!QTest::qWaitFor([&] { return edit->isVisible(); }))
                return false;
            const bool enabled = w.action("ActionPasteSpecial")->isEnabled();
            QTest::keyClick(edit, Qt::Key_Escape);
            return enabled;
        };
        QVERIFY(!entryEnabled());

        auto* paste = w.box->findChild<TPasteSpecial*>(QStringLiteral("PasteSpecialBox"));
        bool okEnabled = true;
        QColor background;
        QTimer::singleShot(0, w.box.get(), [&] {
            okEnabled = paste->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
            background = paste->palette().color(QPalette::Window);
            QTest::keyClick(paste, Qt::Key_Escape);
        });
        w.action("ActionPasteSpecial")->setEnabled(true); // as a command that runs it anyway
        w.action("ActionPasteSpecial")->trigger();
        QVERIFY(!okEnabled);
        QCOMPARE(background, scheme::darkBackground()); // the main window's scheme
        QVERIFY(!w.box->isWindowModified());
        QVERIFY(!w.box->document()->canUndo());

        QListWidget* list = w.get<QListWidget>("ListBox1");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(entryEnabled());
    }
};

TRAVIN_SUITE_TEST(TestRoutingOverview, "tst_routing_overview")

} // namespace routing_overview_test

#include "tst_routing_overview.moc"
