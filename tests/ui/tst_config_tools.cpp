// Tools for preparing configurations in the editor: copying a source's setup
// on the source list, and comparing the configuration with a file.

#include "support/suite_main.h"
#include "core/config_file.h"
#include "core/source_setup.h"
#include "report/print_box.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"
#include "core/language_switch.h"
#include "ui/main/config_tools.h"
#include "ui/main/document_keeper.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

namespace config_tools_test {

using uitest::clickRow;

// Stands between two values in a comparison: the editor's value on the left, the file's on the
// right, as in "mittel → hell". The bytes E2 86 92 are the UTF-8 form of the arrow, and a space on
// each side belongs to the string.
const QString arrow = QString::fromUtf8(" \xE2\x86\x92 ");

// The configuration the editor holds right after starting (German).
core::ConfigModel startup()
{
    core::ConfigModel model;
    core::SetDefaults(model);
    // Takes the language index from the model itself, so it runs once the defaults are in. The
    // result must equal the model of a fresh window exactly: the test that expects "Keine
    // Unterschiede." saves this model and compares the editor with it.
    core::renameDefaultMemories(model, model.languageIndex);
    return model;
}

// The window under test with what these tests share: the source list, its context menu, and a
// directory for configuration files. Each test builds its own, so neither model changes nor a
// copied setup pass from one test to the next.
struct Window : WindowUnderTest {
    QListWidget* list() const { return form.ListBox1; }

    // Gives source 2 a setup of its own and shows it.
    void prepareSource2()
    {
        // The index order differs between the arrays: input levels and the bridged loops take the
        // source first, output levels and outlet actions take it last. Source 2 is the first index
        // here and the second one in the next line.
        model().inputLevel[2][1] = 4;
        model().outputLevel[core::BL][2] = 7;
        // The sign of an outlet action says on or off, and its size is the delay in seconds plus
        // one. So 3 shows as on after "2s", and the -2 below as off after "1s".
        model().outletAction[0][2] = 3;
        model().outletAction[3][2] = -2;
        model().exLoopBridged[2][core::AL] = false;
        model().exLoopBridged[2][core::AR] = false;
        // The values above go straight into the model, past the widgets. Selecting the row comes
        // last because that is what brings them into the fields.
        clickRow(list(), 2);
    }

    // The source list's context menu, asked for from the keyboard (the menu key).
    void openMenu()
    {
        list()->setFocus();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10), list()->mapToGlobal(QPoint(10, 10)));
        // sendEvent returns only when the list has handled the event, and the tests go on while
        // the menu is still up. The menu therefore has to open without waiting for a choice.
        QApplication::sendEvent(list(), &menuKey);
        QTRY_VERIFY(box->findChild<QMenu*>("SourceMenu")->isVisible());
    }

    // Opens the source list's context menu and picks `action`.
    void chooseFromMenu(QAction* action)
    {
        openMenu();
        QVERIFY(action->isEnabled());
        // Clicks the middle of the action's rectangle, given in the menu's own coordinates. The
        // menu has to be open and laid out for that, hence openMenu() first.
        QTest::mouseClick(box->findChild<QMenu*>("SourceMenu"), Qt::LeftButton, {},
                          box->findChild<QMenu*>("SourceMenu")->actionGeometry(action).center());
        // Waits for the menu to go, since the texts of the actions depend on whether it is open
        // and callers check them right afterwards.
        QTRY_VERIFY(!box->findChild<QMenu*>("SourceMenu")->isVisible());
    }

    // Saves `model` under `name` in this window's directory and returns the full path. The model
    // is passed by value, so the caller's own stays as it was whatever saving does.
    QString file(const std::string& name, core::ConfigModel model)
    {
        const std::string path = dir.file(name);
        // QVERIFY leaves by a plain return and so cannot stand in a function with a result. A
        // failed save only warns, and the path is returned all the same.
        if (!core::saveConfigFile(path, model).ok)
            qWarning("cannot save %s", path.c_str());
        return QString::fromStdString(path);
    }

    testsupport::TempDir dir;
};

// Most tests take a copy of the model, act through keys or clicks, and compare the whole model
// with what is expected; an empty string from savedDifferences means no difference. Where a modal
// window opens, whenModal is called first: the key or click that opens the window returns only
// after the callback has closed it.
class TestConfigTools : public QObject {
    Q_OBJECT

private slots:
    // Source 2 copied and pasted into 5 with Ctrl+C and Ctrl+V on the list.
    void copyAndPasteFromTheKeyboard()
    {
        Window w;
        w.prepareSource2();
        w.list()->setFocus();
        QTest::keyClick(w.list(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(w.box->parts().tools->hasCopiedSetup());
        const core::ConfigModel before = w.model();
        QCOMPARE(testsupport::savedDifferences(before, w.model()), std::string()); // copying changes nothing

        clickRow(w.list(), 5);
        QTest::keyClick(w.list(), Qt::Key_V, Qt::ControlModifier);

        // Source 5 has source 2's setup and keeps its name; nothing else changed.
        core::ConfigModel expected = before;
        // Builds the expected model from the copy taken before the paste. Comparing all of it, not
        // just source 5, also catches a paste that touches another source.
        core::pasteSourceSetup(expected, 5, core::copySourceSetup(before, 2));
        QCOMPARE(core::copySourceSetup(w.model(), 5), core::copySourceSetup(before, 2));
        QCOMPARE(w.model().sourceName[5], std::string("5.1 DVD"));
        QCOMPARE(testsupport::savedDifferences(w.model(), expected), std::string());
        QCOMPARE(w.list()->currentRow(), 5);
        QCOMPARE(w.list()->item(5)->text(), QStringLiteral("5.1 DVD"));

        // The window shows the pasted setup at once.
        QCOMPARE(w.get<QLineEdit>("EditE2")->text(), QStringLiteral("-4dB"));
        // Levels are stored as positive numbers and shown as attenuation: the 7 in the model reads
        // "-7dB", as the 4 reads "-4dB" in EditE2.
        QCOMPARE(w.get<QLineEdit>("EditBL")->text(), QStringLiteral("-7dB"));
        QVERIFY(w.get<QToolButton>("SpeedButton2A")->isChecked());
        QVERIFY(!w.get<QToolButton>("SpeedButton5B")->isChecked());
        QVERIFY(!w.get<QToolButton>("SpeedButtonAA")->isChecked());
        QVERIFY(w.get<QToolButton>("SpeedButtonBB")->isChecked());
        QVERIFY(w.get<QCheckBox>("CheckBoxAkt1")->isChecked());
        QVERIFY(w.get<QToolButton>("SpeedButton1")->isChecked());
        QCOMPARE(w.get<QLineEdit>("Edit10")->text(), QStringLiteral("2s"));
        QVERIFY(w.get<QCheckBox>("CheckBoxAkt4")->isChecked());
        QVERIFY(!w.get<QToolButton>("SpeedButton4")->isChecked());
        QCOMPARE(w.get<QLineEdit>("Edit13")->text(), QStringLiteral("1s"));

        // Going back and forth shows what is stored.
        clickRow(w.list(), 1);
        clickRow(w.list(), 5);
        QCOMPARE(w.get<QLineEdit>("EditE2")->text(), QStringLiteral("-4dB"));
    }

    // Without a copied setup the shortcut must leave the model alone, and the menu offers Copy but
    // neither of the two paste commands.
    void pasteWithoutCopyDoesNothing()
    {
        Window w;
        const core::ConfigModel before = w.model();
        clickRow(w.list(), 3);
        w.list()->setFocus();
        QTest::keyClick(w.list(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(testsupport::savedDifferences(w.model(), before), std::string());
        w.openMenu();
        QVERIFY(w.action("CopyAction")->isEnabled());
        QVERIFY(!w.action("PasteAction")->isEnabled());
        QVERIFY(!w.action("PasteAllAction")->isEnabled());
        w.box->findChild<QMenu*>("SourceMenu")->close();
    }

    // The context menu's Copy and "Paste to all sources", in the window's language.
    void pasteToAllSourcesFromTheMenu()
    {
        Window w;
        w.prepareSource2();
        w.openMenu();
        // One action serves both the context menu and the Edit menu. While the context menu is
        // open it carries the short text, and closing the menu brings back the long one with its
        // mnemonic.
        QCOMPARE(w.action("CopyAction")->text(), QStringLiteral("Kopieren"));
        QCOMPARE(w.action("PasteAllAction")->text(), QString::fromUtf8("In alle Quellen einf\xC3\xBCgen"));
        w.box->findChild<QMenu*>("SourceMenu")->close();
        // Closed, the commands say what the Edit menu says.
        QCOMPARE(w.action("CopyAction")->text(), QStringLiteral("Einstellungen der Quelle &kopieren"));
        w.chooseFromMenu(w.action("CopyAction"));
        const core::ConfigModel before = w.model();
        clickRow(w.list(), 4);
        w.chooseFromMenu(w.action("PasteAllAction"));
        QCOMPARE(w.action("PasteAllAction")->text(), QString::fromUtf8("In &alle Quellen einf\xC3\xBCgen"));

        const core::SourceSetup copied = core::copySourceSetup(before, 2);
        for (int s = 0; s < core::sourceSlots; ++s) {
            // The six listed sources get it, the hidden ones keep theirs; names stay.
            const core::SourceSetup expected = s < 6 ? copied : core::copySourceSetup(before, s);
            // The message is the slot number, so a failure tells which source is wrong. Source 2
            // passes too, since it gets its own setup back.
            QVERIFY2(core::copySourceSetup(w.model(), s) == expected, qPrintable(QString::number(s)));
            QCOMPARE(w.model().sourceName[s], before.sourceName[s]);
        }
        QCOMPARE(w.list()->currentRow(), 4);
        QCOMPARE(w.get<QLineEdit>("EditE2")->text(), QStringLiteral("-4dB"));

        // In English the menu says so.
        QTest::mouseClick(w.form.Image[35], Qt::LeftButton);
        w.openMenu();
        QCOMPARE(w.action("PasteAllAction")->text(), QStringLiteral("Paste to all sources"));
        QCOMPARE(w.action("PasteAction")->text(), QStringLiteral("Paste"));
        w.box->findChild<QMenu*>("SourceMenu")->close();
    }

    // A paste is one step of the undo history, whether by key or from the
    // menu, and marks the caption as changed at once.
    void eachPasteIsOneUndoableStep()
    {
        Window w;
        w.list()->setFocus();
        QTest::keyClick(w.list(), Qt::Key_C, Qt::ControlModifier); // source 0's setup
        const core::ConfigModel start = w.model();
        QVERIFY(!w.caption().endsWith('*'));

        clickRow(w.list(), 3);
        QTest::keyClick(w.list(), Qt::Key_V, Qt::ControlModifier);
        // Needs source 0 and source 3 to differ in the defaults. Were they equal, the paste would
        // change nothing and there would be no step to undo.
        QVERIFY(testsupport::savedDifferences(w.model(), start) != std::string());
        QTRY_VERIFY2(w.caption().endsWith('*'), qPrintable(w.caption()));
        const core::ConfigModel pasted = w.model();

        w.chooseFromMenu(w.action("PasteAllAction"));
        const core::ConfigModel all = w.model();
        QVERIFY(testsupport::savedDifferences(all, pasted) != std::string());

        // Pasting to all changes several sources, yet one Ctrl+Z has to lead back to `pasted`.
        // With a step for each source, some would still be changed here.
        QTest::keyClick(w.list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(testsupport::savedDifferences(w.model(), pasted), std::string());
        QTest::keyClick(w.list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(testsupport::savedDifferences(w.model(), start), std::string());
        // Undoing every step brings back the unchanged state, so the asterisk goes as well, not
        // only the differences.
        QTRY_VERIFY(!w.caption().endsWith('*'));
        // Row 3 is still current, so the field has to show that source's first input level again:
        // undo refreshes the window as well as the model.
        QCOMPARE(w.get<QLineEdit>("EditE1")->text(), makeDB(start.inputLevel[3][0]));
        QTest::keyClick(w.list(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(w.list(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(testsupport::savedDifferences(w.model(), all), std::string());
    }

    // Ctrl+D on the main window: the differences as a page of the print
    // window; nothing is loaded.
    void compareWithFileFromTheKeyboard()
    {
        Window w;
        core::ConfigModel other = startup();
        other.displayBrightness = 160;
        // The characters &, < and > test the escaping: the page's HTML must hold them as entities,
        // while the text the panel shows has them as typed.
        other.sourceName[1] = "R&B <Live>";
        const QString path = w.file("other.tvc", other);
        // Stands in for the file dialog: the comparison asks this function for the path, and an
        // empty string counts as cancelled.
        w.box->parts().tools->askComparePath = [path] { return path; };
        const core::ConfigModel before = w.model();
        const QString caption = w.box->windowTitle();

        QString page;
        QString shown;
        bool opened = false;
        uitest::whenModal([&](QWidget* modal) {
            opened = modal == w.box->parts().printBox;
            page = QString::fromStdString(w.box->parts().printBox->pageText());
            shown = w.box->parts().printBox->IpHtmlPanel1->toPlainText();
            w.box->parts().printBox->reject();
        });
        w.box->activateWindow();
        // Ctrl+D goes to the main window as a shortcut, which works only while that window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(w.box.get()));
        QTest::keyClick(w.box.get(), Qt::Key_D, Qt::ControlModifier);
        QVERIFY(opened);
        QVERIFY2(page.contains("<b>Anzeige:</b><br>Helligkeit = mittel" + arrow + "hell<br>"), qPrintable(page));
        QVERIFY2(page.contains("<b>Audio-Channel 1 (1 Tuner):</b><br>Titel = 1 Tuner" + arrow + "R&amp;B &lt;Live&gt;<br>"),
                 qPrintable(page));
        QVERIFY(page.contains("Travin.tvc (diese Konfiguration)" + arrow + path.toHtmlEscaped()));
        QVERIFY2(shown.contains("Titel = 1 Tuner" + arrow + "R&B <Live>"), qPrintable(shown));
        QVERIFY(shown.startsWith("Unterschiede"));

        QCOMPARE(testsupport::savedDifferences(w.model(), before), std::string());
        // The other file is read only for comparing, so the name of the current file must stay, as
        // must the caption checked next.
        QCOMPARE(w.model().currentFileName, before.currentFileName);
        QCOMPARE(w.box->windowTitle(), caption);

        // The next Print shows the report again.
        uitest::whenModal([&](QWidget*) {
            page = QString::fromStdString(w.box->parts().printBox->pageText());
            w.box->parts().printBox->reject();
        });
        uitest::click(w.form.commandButtons[7]);
        QVERIFY2(page.contains("Travin Konfiguration: Travin.tvc"), qPrintable(page.left(300)));

        // The same file again: no differences.
        w.box->parts().tools->askComparePath = [&w] { return w.file("same.tvc", startup()); };
        // The callback refers to locals of this test, so its timer must not outlive them. The
        // QPointer turns null once the timer is gone, which makes the delete below do nothing in
        // that case.
        QPointer<QTimer> answer = uitest::whenModal([&](QWidget*) {
            shown = w.box->parts().printBox->IpHtmlPanel1->toPlainText();
            w.box->parts().printBox->reject();
        });
        // The print window, closed just now, may still count as the active one.
        w.box->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w.box.get()));
        QTest::keyClick(w.box.get(), Qt::Key_D, Qt::ControlModifier);
        delete answer; // in case the window did not open
        // If no window opened, `shown` still holds the text of the first comparison, and this
        // check fails as it should.
        QVERIFY2(shown.contains("Keine Unterschiede."), qPrintable(shown));
    }

    // From the open print window: the comparison replaces the report and is
    // what Export PDF writes.
    void compareFromThePrintWindowAndExportIt()
    {
        Window w;
        QTest::mouseClick(w.form.Image[35], Qt::LeftButton); // English
        core::ConfigModel other = startup();
        // The window was switched to English, so the other model is too; otherwise the language
        // would count among the differences.
        core::selectLanguage(other, text::English);
        // Outlet 3 (index 2) of source 3. The value 2 means on after 2 - 1 = 1 second, the text
        // expected below.
        other.outletAction[2][3] = 2;
        const QString path = w.file("site.tvc", other);
        w.box->parts().tools->askComparePath = [path] { return path; };
        const QString pdf = QString::fromStdString(w.dir.file("comparison.pdf"));
        QString preset;
        // Replaces the dialog for the PDF's name: it keeps the name offered, checked below, and
        // sends the export into the test's directory.
        w.box->parts().printBox->askPdfPath = [&preset, pdf](const QString& offered) {
            preset = offered;
            return pdf;
        };
        QString shown;
        uitest::whenModal([&](QWidget*) {
            TPrintBox* print = w.box->parts().printBox;
            QVERIFY(print->IpHtmlPanel1->toPlainText().startsWith("Travin Configuration"));
            // BitBtn4 starts the comparison and BitBtn3 the export. Both are pressed in the same
            // open window, so the text is read between them, when the comparison has replaced the
            // report.
            QTest::mouseClick(print->BitBtn4, Qt::LeftButton);
            shown = print->IpHtmlPanel1->toPlainText();
            QVERIFY(print->isVisible());
            QTest::mouseClick(print->BitBtn3, Qt::LeftButton);
            print->reject();
        });
        uitest::click(w.form.commandButtons[7]);
        QVERIFY2(shown.startsWith("Differences"), qPrintable(shown));
        QVERIFY2(shown.contains("Audio-Channel 3 (3 TV):\nExternal switches at Bendur: Outlet 3 (AC OUT 3) = no change" + arrow
                                + "On after 1s"),
                 qPrintable(shown));
        QCOMPARE(preset, QStringLiteral("Travin.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every PDF file starts with these characters. This shows that a PDF was written, not what
        // stands in it.
        QVERIFY(file.readAll().startsWith("%PDF"));
    }

    // The dialog of comparing says what it is for, so that nobody cancels it
    // for fear of losing the work; the Load dialog keeps its own title.
    void compareDialogHasItsOwnTitle_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("compareTitle");
        QTest::addColumn<QString>("loadTitle");
        QTest::newRow("English") << "Image35" << "Compare with configuration" << "Load configuration";
        QTest::newRow("German") << "Image34" << "Mit Konfiguration vergleichen" << "Konfiguration laden";
        QTest::newRow("French") << "Image36" << "Comparer avec une configuration" << "Charger une configuration";
        QTest::newRow("Spanish") << "Image37" << QString::fromUtf8("Comparar con una configuraci\xC3\xB3n")
                                 << QString::fromUtf8("Cargar configuraci\xC3\xB3n");
    }

    void compareDialogHasItsOwnTitle()
    {
        QFETCH(QString, flag);
        QFETCH(QString, compareTitle);
        QFETCH(QString, loadTitle);
        Window w;
        uitest::click(w.get(flag));
        // The language is a change: Load may go on without asking about it.
        w.box->prompts().askSaveChanges = [](const QString&) { return TTravinPrompts::Answer::Discard; };
        const core::ConfigModel before = w.model();

        QString title;
        // Serves both dialogs. The title is read before Escape, while the dialog is still there.
        auto cancel = [&title](QWidget* modal) {
            title = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        };
        uitest::whenModal(cancel);
        w.box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.box.get()));
        // askComparePath is left alone in this test, so the real dialog opens and its title can be
        // read.
        QTest::keyClick(w.box.get(), Qt::Key_D, Qt::ControlModifier);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(title, compareTitle);

        // Emptied so that a Load dialog that never opened shows up as an empty title, not as the
        // one left from comparing.
        title.clear();
        uitest::whenModal(cancel);
        uitest::click(w.form.commandButtons[5]);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(title, loadTitle);
        QCOMPARE(testsupport::savedDifferences(w.model(), before), std::string());
        QVERIFY(w.errors.isEmpty());
    }

    void compareWithAFileThatDoesNotLoad()
    {
        Window w;
        // The length is given because the array is padded with zeros to 1024 bytes afterwards. The
        // file can be read, but its content is refused with the message expected below.
        QByteArray bytes("\xB4\x02\x01", 3);
        bytes.resize(1024, '\0');
        const std::string path = w.dir.file("wrong.tvc");
        testsupport::writeBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        w.box->parts().tools->askComparePath = [&path] { return QString::fromStdString(path); };
        bool opened = false;
        // No window is expected. Should one open all the same, this closes it, since the trigger
        // would otherwise not return.
        QPointer<QTimer> guard = uitest::whenModal([&](QWidget* modal) {
            opened = true;
            modal->close();
        });
        const core::ConfigModel before = w.model();
        QVERIFY(w.trigger("CompareAction"));
        QVERIFY(!opened);
        // With no window opened the timer is still waiting. It goes before the next trigger, and
        // before the locals its callback refers to.
        delete guard;
        QCOMPARE(w.errors, QStringList{"ERROR|" + QString::fromStdString(path)
                                       + QString::fromUtf8("\n\nFalsche Ger\xC3\xA4tedatei!")});
        QCOMPARE(testsupport::savedDifferences(w.model(), before), std::string());

        // Cancelling the dialog does nothing at all.
        w.box->parts().tools->askComparePath = [] { return QString(); };
        QVERIFY(w.trigger("CompareAction"));
        // Still the one error from the unreadable file: cancelling adds none.
        QCOMPARE(w.errors.size(), 1);
    }
};

TRAVIN_SUITE_TEST(TestConfigTools, "tst_config_tools")

} // namespace config_tools_test

#include "tst_config_tools.moc"
