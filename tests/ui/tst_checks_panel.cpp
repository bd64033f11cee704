// The Checks window: Edit > Checks opens it; it lists the findings of the
// checks for the configuration being edited, follows edits, undo and loading,
// shows where a finding's value is, and speaks the window's language.

#include "support/suite_main.h"
#include "core/config_file.h"
#include "core/lint.h"
#include "support/temp_dir.h"
#include "text/checks_texts.h"
#include "text/lint_texts.h"
#include "core/language_switch.h"
#include "text/menu_texts.h"
#include "ui/main/checks_panel.h"
#include "ui/main/dialog_placement.h"
#include "ui/main/finding_place.h"
#include "ui/main/light_scheme.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <functional>

Q_DECLARE_METATYPE(std::function<void(core::ConfigModel&)>)

namespace checks_panel_test {

// The configuration as the editor starts, with `change` made to it.
core::ConfigModel configuration(const std::function<void(core::ConfigModel&)>& change)
{
    core::ConfigModel model;
    core::SetDefaults(model);
    core::renameDefaultMemories(model, model.languageIndex);
    core::selectLanguage(model, text::English);
    change(model);
    return model;
}

void sameNames(core::ConfigModel& m) { m.sourceName[4] = m.sourceName[2]; }
void severalFindings(core::ConfigModel& m)
{
    m.sourceName[4] = m.sourceName[2];
    m.sourceName[5] = "  ";
    m.irRouteCommand[6] = 3; // as route 2: the same code
    m.irRouteRc5System[6] = 9;
    m.irRouteRc5Command[6] = 41;
}

struct Window : WindowUnderTest {
    testsupport::TempDir dir;

    explicit Window(const std::function<void(core::ConfigModel&)>& change = {}, int language = 0)
    {
        QTest::mouseClick(get(languageFlags[language]), Qt::LeftButton);
        if (change) {
            core::ConfigModel model = configuration(change);
            const std::string path = dir.file("checked.tvc");
            QVERIFY(core::saveConfigFile(path, model).ok);
            box->loaddata(QString::fromStdString(path));
            QVERIFY(errors.isEmpty());
        }
    }
    QMenuBar* bar() const { return box->findChild<QMenuBar*>(QStringLiteral("MenuBar"), Qt::FindDirectChildrenOnly); }
    TChecksPanel* panel() const { return box->findChild<TChecksPanel*>(QStringLiteral("ChecksBox")); }
    QListWidget* list() const { return panel()->findChild<QListWidget*>(QStringLiteral("ChecksList")); }
    QString status() const { return panel()->findChild<QLabel*>(QStringLiteral("ChecksStatus"))->text(); }
    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    // The row of the finding about `key`, which a screen reader hears last.
    int rowOf(const QString& key) const
    {
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral("\n") + key))
                return i;
        return -1;
    }

    // Edit > Checks, clicked in the menu.
    void openChecks()
    {
        QMenu* edit = bar()->findChild<QMenu*>(QStringLiteral("MenuEdit"));
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->actionGeometry(edit->menuAction()).center());
        QTRY_VERIFY(edit->isVisible());
        QAction* entry = action("ActionChecks");
        QVERIFY(edit->actions().contains(entry));
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(entry).center());
        QTRY_VERIFY(!edit->isVisible());
        QTRY_VERIFY(panel()->isVisible());
    }
    // Enter on the finding about `key`.
    void enterOn(const QString& key)
    {
        const int row = rowOf(key);
        QVERIFY2(row >= 0, qPrintable(key));
        list()->setCurrentRow(row);
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Return);
    }
};

class TestChecksPanel : public QObject {
    Q_OBJECT

private slots:
    void menuEntryOpensThePanel()
    {
        Window w;
        QVERIFY(!w.panel()->isVisible());
        QCOMPARE(w.action("ActionChecks")->shortcut(), QKeySequence(Qt::Key_F8));
        w.openChecks();
        QCOMPARE(w.list()->count(), 1); // nothing to report: one line says so
        QCOMPARE(w.list()->item(0)->text(), QString::fromUtf8(text::checksText(text::checksNone, 0).data()));
        QCOMPARE(w.action("ActionChecks")->text(), QStringLiteral("C&hecks (0)"));
        // The window's colour scheme: dark first, light after a double-click on the panel.
        QCOMPARE(w.panel()->palette().color(QPalette::Window), scheme::darkBackground());
        QCOMPARE(w.list()->palette().color(QPalette::Text), QColor(Qt::white));
        QTest::mouseDClick(w.get("Panel1"), Qt::LeftButton, {}, QPoint(3, 3)); // while it is open
        QCOMPARE(w.panel()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
        w.panel()->close();
        QTest::mouseDClick(w.get("Panel1"), Qt::LeftButton, {}, QPoint(3, 3));
        w.openChecks();
        QCOMPARE(w.panel()->palette().color(QPalette::Window), scheme::darkBackground());
        w.panel()->close();
        QTest::mouseDClick(w.get("Panel1"), Qt::LeftButton, {}, QPoint(3, 3));
        w.openChecks();
        QCOMPARE(w.panel()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
        QCOMPARE(w.list()->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    }

    // A duplicate source name: the finding and the count; an edit that fixes
    // it makes it go, undo brings it back, redo takes it away again.
    void followsEditsUndoAndRedo()
    {
        Window w(sameNames);
        w.openChecks();
        QCOMPARE(w.action("ActionChecks")->text(), QStringLiteral("C&hecks (1)"));
        QVERIFY(w.rowOf("sources.4.name") >= 0);
        QVERIFY2(w.items().first().startsWith(QStringLiteral("Warning — Audio-Channel 4 “2 CD”\n")), qPrintable(w.items().first()));

        // Renaming source 4, as a user does: a double-click on it and the name entry.
        uitest::whenModal([](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            QVERIFY(edit);
            edit->Edit1->selectAll();
            QTest::keyClicks(edit->Edit1, QStringLiteral("Other"));
            uitest::click(edit->BitBtn1);
        });
        uitest::doubleClickRow(w.get<QListWidget>("ListBox1"), 4);
        QTRY_COMPARE(w.model().sourceName[4], std::string("Other"));
        QCOMPARE(w.rowOf("sources.4.name"), -1);
        QCOMPARE(w.action("ActionChecks")->text(), QStringLiteral("C&hecks (0)"));

        // A second edit (the history and the mark stay as they were) brings it back.
        const QString same = w.get<QListWidget>("ListBox1")->item(2)->text();
        uitest::whenModal([same](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            QVERIFY(edit);
            edit->Edit1->selectAll();
            QTest::keyClicks(edit->Edit1, same);
            uitest::click(edit->BitBtn1);
        });
        uitest::doubleClickRow(w.get<QListWidget>("ListBox1"), 4);
        QTRY_COMPARE(w.model().sourceName[4], w.model().sourceName[2]);
        QVERIFY(w.rowOf("sources.4.name") >= 0);
        QCOMPARE(w.action("ActionChecks")->text(), QStringLiteral("C&hecks (1)"));

        QVERIFY(w.trigger("ActionUndo"));
        QCOMPARE(w.rowOf("sources.4.name"), -1);
        QVERIFY(w.trigger("ActionUndo"));
        QVERIFY(w.rowOf("sources.4.name") >= 0);
        QCOMPARE(w.action("ActionChecks")->text(), QStringLiteral("C&hecks (1)"));
        QVERIFY(w.trigger("ActionRedo"));
        QCOMPARE(w.rowOf("sources.4.name"), -1);
    }

    // Enter on a finding shows where its value is: a source's finding selects
    // that source, as a click on it in the list does; the control that shows
    // the value gets the focus (in the IR routing table while it is open; a
    // hidden control's switch where another setting hides it); where none
    // shows it, the status line says where it lives and the focus stays. A
    // finding is named as the window names what it is about.
    void enterShowsWhereTheValueIs_data()
    {
        using Change = std::function<void(core::ConfigModel&)>;
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("subject"); // what the list and the status line call it
        QTest::addColumn<QString>("message"); // the message below it, where it names another thing ("": not checked)
        QTest::addColumn<int>("source");      // the source shown after: -1 the one before
        QTest::addColumn<QString>("focus");   // the control with the focus after: "" the one before
        QTest::addColumn<int>("status");      // text::ChecksTextId
        const int shown = text::checksShown;
        QTest::newRow("source name") << Change(sameNames) << "sources.4.name" << "Audio-Channel 4 “2 CD”"
                                     << "A source in use has the same name as Audio-Channel 2 “2 CD”." << 4
                                     << "ListBox1" << shown;
        QTest::newRow("source's input level") << Change([](core::ConfigModel& m) { m.inputLevel[4][4] = 30; })
                                              << "sources.4.inputLevel.IN5" << "Audio-Channel 4 “4 Stereo DVD”: IN5 level" << ""
                                              << 4 << "EditE5" << shown;
        QTest::newRow("source's zone") << Change([](core::ConfigModel& m) {
            m.zoneInput[1][3] = {false, true, false, false, true, false, false}; // IN2 and IN5 feed zone B
        }) << "sources.3.zoneB" << "Audio-Channel 3 “3 TV”: zone B" << "" << 3 << "SpeedButton2B" << shown;
        QTest::newRow("settings box") << Change([](core::ConfigModel& m) { m.displayBrightness = 50; })
                                      << "displayBrightness" << "Brightness" << "" << -1 << "ComboBox6" << shown;
        QTest::newRow("service control") << Change([](core::ConfigModel& m) { m.debugLevel = 1; }) << "debugLevel"
                                         << "Debug level" << "" << -1 << "Image41" << int(text::checksServiceControl);
        QTest::newRow("memory") << Change([](core::ConfigModel& m) {
            m.memoryCount = 3;
            m.memoryName[1] = m.memoryName[0];
        }) << "memories.1" << "Volume-Memory 2 “Memory A”"
           << "A volume memory in use has the same name as Volume-Memory 1 “Memory A”." << -1 << "ListBox2" << shown;
        QTest::newRow("outlet name") << Change([](core::ConfigModel& m) { m.outletName[1] = m.outletName[0]; })
                                     << "outlets.1.name" << "Outlet 2 name"
                                     << "An outlet of the Bendur has the same name as Outlet 1 “AC OUT 1”." << -1 << "Edit2" << shown;
        QTest::newRow("outlet never off") << Change([](core::ConfigModel& m) {
            m.outletName[3] = "Pool";
            m.outletAction[3].fill(0);
            m.outletAction[3][1] = 1; // source 1 switches it on at once
            m.outletOffAtStandby &= ~8u;
            m.outletOffAtOff &= ~8u;
        }) << "outlets.3" << "Outlet 4 “Pool”"
           << "Audio-Channel 1 “1 Tuner” switches this outlet on, but nothing switches it off again: no source in use, "
              "neither standby nor switching the Travin off." << -1 << "CheckBoxAusStb4" << shown;
        QTest::newRow("outlet of the four-outlet Bendur") << Change([](core::ConfigModel& m) {
            m.outletCount = 1;
            m.fourOutletFlag = false;
            m.outletAction[2][2] = 2;
        }) << "sources.2.outletAction.2" << "Audio-Channel 2 “2 CD”: Switch outlet 3 with this channel" << "" << 2
           << "Image15" << int(text::checksFourOutlets);
        QTest::newRow("IR route, table closed") << Change(severalFindings) << "irRoutes.6" << "IR route 7"
                                                << "This route is on with the same RC5 code (system 9, command 41) as IR route 2."
                                                << -1 << "" << int(text::checksIrTable);
        QTest::newRow("IR route, table open") << Change([](core::ConfigModel& m) {
            severalFindings(m);
            m.irRoutingEnabled = 1;
        }) << "irRoutes.6" << "IR route 7" << "" << -1 << "IRouteBox/CheckBox7" << shown;
        QTest::newRow("fifth outlet and beyond") << Change([](core::ConfigModel& m) { m.outletName[7] = "\xFF"; })
                                                  << "outlets.7.name" << "Outlet 8 “\uFFFD”" << "" << -1 << ""
                                                  << int(text::checksHiddenOutlet);
        QTest::newRow("name beyond the sources in use") << Change([](core::ConfigModel& m) {
            m.sourceCount = 4;
            m.sourceName[6] = "\xC3";
        }) << "sources.6.name" << "Audio-Channel 6 “\uFFFD”" << "" << -1 << "" << int(text::checksNoControl);
    }
    void enterShowsWhereTheValueIs()
    {
        QFETCH(std::function<void(core::ConfigModel&)>, change);
        QFETCH(QString, key);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        QFETCH(int, source);
        QFETCH(QString, focus);
        QFETCH(int, status);
        Window w(change);
        auto* sources = w.get<QListWidget>("ListBox1");
        QCOMPARE(sources->currentRow(), 0);
        w.openChecks();
        const int row = w.rowOf(key);
        QVERIFY2(row >= 0, qPrintable(w.items().join(QStringLiteral(" | "))));
        QVERIFY2(w.items()[row].section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral(" — ") + subject),
                 qPrintable(w.items()[row]));
        if (!message.isEmpty())
            QCOMPARE(w.items()[row].section(QLatin1Char('\n'), 1), message);
        QWidget* focused = w.box->focusWidget();
        w.enterOn(key);
        QVERIFY(w.panel()->isVisible()); // Enter goes to the finding, not to the Close button
        QCOMPARE(sources->currentRow(), source < 0 ? 0 : source);
        QCOMPARE(int(w.model().currentSource), source < 0 ? 0 : source);
        if (focus.startsWith(QStringLiteral("IRouteBox/"))) {
            TIRouteBox* table = w.box->parts().irouteBox;
            QVERIFY(table->isVisible());
            QCOMPARE(table->focusWidget(), table->findChild<QWidget*>(focus.section(QLatin1Char('/'), 1)));
        } else {
            QCOMPARE(w.box->focusWidget(), focus.isEmpty() ? focused : w.get(focus));
        }
        QCOMPARE(w.status(), QString::fromStdString(text::checksText(text::ChecksTextId(status), 0, subject.toStdString())));
    }

    // Started without a file and untouched, the entry counts the findings
    // of the factory configuration the window shows: none.
    void countsWhatTheWindowShowsFromTheStart()
    {
        WindowUnderTest w; // no file, no click: the factory configuration in German
        QCOMPARE(w.box->shownLanguage(), int(text::German));
        QVERIFY(core::lint::check(w.model()).empty());
        QCOMPARE(w.action("ActionChecks")->text(), QStringLiteral("&Prüfungen (0)"));
    }

    // The panel opens where the IR routing table would: beside the main
    // window where there is room, never over the flags, the memories or the
    // device pictures, and not over the control a finding takes the focus to.
    void opensWhereItHidesTheLeast()
    {
        Window w([](core::ConfigModel& m) { m.displayBrightness = 50; });
        auto* placer = w.panel()->findChild<DialogPlacement*>(QStringLiteral("DialogPlacement"));
        QVERIFY(placer);
        w.openChecks();
        const placement::Scene scene = placer->scene();
        QCOMPARE(w.panel()->frameGeometry().topLeft(), placement::place(scene).dialog);
        const QRect over(w.panel()->frameGeometry().topLeft() - w.box->frameGeometry().topLeft(), scene.dialog);
        for (const QRect& control : scene.keepInSight)
            QVERIFY2(!over.intersects(control), "covers a flag, the memories or a device picture");
        QVERIFY(w.box->screen()->availableGeometry().contains(w.panel()->frameGeometry()));
        w.enterOn("displayBrightness");
        QWidget* focused = w.box->focusWidget();
        QCOMPARE(focused, w.get("ComboBox6"));
        QVERIFY(!w.panel()->frameGeometry().intersects(QRect(focused->mapToGlobal(QPoint(0, 0)), focused->size())));
    }

    // The panel lists exactly what the checks (and so --lint) find in the file.
    void listsWhatTheChecksFindInTheFile()
    {
        for (int language = 0; language < 4; ++language) {
            // A file saved in `language`: loading it shows the window in it.
            Window w([language](core::ConfigModel& m) {
                severalFindings(m);
                core::selectLanguage(m, language);
            });
            QCOMPARE(w.box->shownLanguage(), language);
            core::ConfigModel fromFile;
            QCOMPARE(core::loadConfigFile(w.dir.file("checked.tvc"), fromFile).status, core::LoadStatus::Loaded);
            const auto findings = core::lint::check(fromFile);
            QVERIFY(findings.size() >= 3);
            w.openChecks();
            // In the order of the checks, each with its severity, what it is
            // about, its message (another key it names in the window's words
            // too) and, last, its key.
            QStringList expected;
            QStringList keys;
            for (const auto& f : findings) {
                std::vector<std::string> values = f.values;
                for (std::string& value : values)
                    value = findings::mentionOf(value, fromFile, language);
                expected << QString::fromUtf8(text::checksText(f.severity == core::lint::Severity::Error ? text::checksError
                                                                                                      : text::checksWarning,
                                                               language)
                                                  .data())
                                + QStringLiteral(" — ") + QString::fromStdString(findings::subjectOf(f.key, fromFile, language))
                                + QStringLiteral("\n") + QString::fromStdString(text::lintMessage(f.text, language, values));
                keys << QString::fromStdString(f.key);
            }
            QCOMPARE(w.items(), expected);
            QStringList heard;
            for (int i = 0; i < w.list()->count(); ++i)
                heard << w.list()->item(i)->data(Qt::AccessibleTextRole).toString().section(QLatin1Char('\n'), -1);
            QCOMPARE(heard, keys);
            QVERIFY2(!w.items().join(QString()).contains(QStringLiteral("sources.")), qPrintable(w.items().join(QString())));
        }
    }

    // The flags switch the panel's and the entry's texts.
    void speaksTheWindowsLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("severity");
        QTest::newRow("English") << 0 << "Checks" << "C&hecks (3)" << "Warning — ";
        QTest::newRow("German") << 1 << "Prüfungen" << "&Prüfungen (3)" << "Warnung — ";
        QTest::newRow("French") << 2 << "Vérifications" << "&Vérifications (3)" << "Avertissement — ";
        QTest::newRow("Spanish") << 3 << "Comprobaciones" << "Co&mprobaciones (3)" << "Advertencia — ";
    }
    void speaksTheWindowsLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, entry);
        QFETCH(QString, severity);
        Window w(severalFindings);
        w.openChecks();
        QTest::mouseClick(w.get(languageFlags[language]), Qt::LeftButton);
        QCOMPARE(w.panel()->windowTitle(), title);
        QCOMPARE(w.action("ActionChecks")->text(), entry);
        QVERIFY2(w.items().first().startsWith(severity), qPrintable(w.items().first()));
        QCOMPARE(w.list()->accessibleName(), QString::fromUtf8(text::checksText(text::checksListName, language).data()));
        QVERIFY(!w.list()->accessibleDescription().isEmpty());
        w.enterOn("irRoutes.6");
        QCOMPARE(w.status(), QString::fromStdString(text::checksText(
                                 text::checksIrTable, language, text::checksText(text::checksIrRoute, language, "7"))));
        // Every text fits: the list and the status line wrap, the button shows its text.
        auto* close = w.panel()->findChild<QPushButton*>(QStringLiteral("ChecksClose"));
        QVERIFY(close->width() >= close->fontMetrics().horizontalAdvance(close->text()));
    }
};

TRAVIN_SUITE_TEST(TestChecksPanel, "tst_checks_panel")

} // namespace checks_panel_test

#include "tst_checks_panel.moc"
