// The main window's menu bar, driven with the mouse and the keys: its menus
// hold the window's own commands (the same actions as the keys and the
// buttons), follow the language flags, and Help > Keys lists every key.

#include "support/suite_main.h"
#include "core/source_setup.h"
#include "report/print_box.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"
#include "ui/dialogs/about_box.h"
#include "ui/main/accessibility.h"
#include "ui/main/commands.h"
#include "ui/main/config_tools.h"
#include "ui/main/document_keeper.h"
#include "ui/main/menu_bar.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QAccessible>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace menu_bar_test {

// Drives a real main window with mouse and key events and checks what its menu bar shows and does.
// Window adds the menu lookups and clicks that the tests share. Menus, actions and controls are
// found by object name, so the tests hold in every language but depend on those names. Each test
// body makes its own Window, so no model, language or history is carried from one test to the
// next. Where a command asks something or opens a dialog, the test puts its answer in place before
// the click that leads there.
struct Window : WindowUnderTest {
    // Looks only among the window's direct children, so a bar nested deeper is not found. The
    // result is null then, and the callers use it unchecked.
    QMenuBar* bar() const { return box->findChild<QMenuBar*>(QStringLiteral("MenuBar"), Qt::FindDirectChildrenOnly); }
    // Searches at any depth below the bar; null if no menu there has the name.
    QMenu* menu(const QString& name) const { return bar()->findChild<QMenu*>(name); }

    // Opens `menu` with a click on its name in the bar.
    void open(QMenu* menu)
    {
        // The titles in a menu bar are not widgets, so the click goes to the bar itself, at the
        // centre of the rectangle it reports for the menu's own action.
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->actionGeometry(menu->menuAction()).center());
        // Waits, since the popup may need the event loop to appear. A failure here leaves only
        // this helper: it is recorded, but the calling test goes on.
        QTRY_VERIFY(menu->isVisible());
    }
    // Opens `menu` and clicks `command` in it.
    void choose(QMenu* menu, const QString& command)
    {
        // The menu has to be on the screen first, as the click below goes to the popup itself.
        open(menu);
        QAction* entry = action(command);
        // An action that is not in the menu has no rectangle there, so the click would miss. This
        // check makes that a clear failure.
        QVERIFY(menu->actions().contains(entry));
        // A click on a disabled entry triggers nothing and leaves the menu open. Without this
        // check the failure would show only as a timeout below.
        QVERIFY(entry->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        // Triggering an entry closes its menu. Waiting for that keeps the popup from taking the
        // mouse events that the test sends next.
        QTRY_VERIFY(!menu->isVisible());
    }
    QStringList entries(QMenu* menu) const
    {
        // Object names in the menu's order, not texts, so the list is the same in every language.
        // Separators are left out.
        QStringList names;
        for (const QAction* entry : menu->actions())
            if (!entry->isSeparator())
                names << entry->objectName();
        return names;
    }
};

// The letter an "&" marks, in lower case; none: a null character.
QChar mnemonic(const QString& text)
{
    // Stops one short of the end, so the letter after an "&" can always be read and an "&" at the
    // very end marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text.at(i) == QLatin1Char('&')) {
            // "&&" is how Qt writes a plain ampersand, so both characters are skipped. "R&&D &x"
            // gives x, not an ampersand or d. Lower case makes "&File" and "&file" count as the
            // same letter.
            if (text.at(i + 1) != QLatin1Char('&'))
                return text.at(i + 1).toLower();
            ++i;
        }
    return {};
}

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name without the ending then runs once for each row. QFETCH reads the
// columns by name and type, so both must match addColumn.
class TestMenuBar : public QObject {
    Q_OBJECT

private slots:
    // The window is the bar above the 840 x 560 area it had before: the
    // sockets above the panel moved down with it.
    void standsAboveTheWindowsControls()
    {
        Window w;
        const int bar = w.bar()->height();
        // The bar's height depends on the style and the font, so it is only checked to be more
        // than a sliver. The positions below are all measured from it.
        QVERIFY(bar > 10);
        QCOMPARE(w.bar()->geometry(), QRect(0, 0, 840, bar));
        QCOMPARE(w.box->size(), QSize(840, 560 + bar));
        // Starts from the window's height, which is below any socket in view, and takes the
        // smallest top of the 96 shapes.
        int socketsTop = w.box->height();
        for (int n = 1; n <= 96; ++n) // the sockets' parts, directly on the window
            socketsTop = std::min(socketsTop, w.get(QStringLiteral("Shape%1").arg(n))->geometry().top());
        QCOMPARE(socketsTop, 7 + bar);
        // With a bar 22 high, for example, the window is 582 high and the panel starts at 54. It
        // ends at 570, which leaves the same 12 below it as at its sides.
        QCOMPARE(w.get("Panel1")->geometry(), QRect(12, 32 + bar, 816, 516));
        QCOMPARE(w.bar()->focusPolicy(), Qt::NoFocus); // Tab goes through the panel as before
    }

    void menusHoldTheWindowsCommands_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("commands");
        // Runs parallel to the commands: the test reads both lists with one index, so a command
        // added to a row needs its key, or "", at the same place.
        QTest::addColumn<QStringList>("keys"); // of each command, as QKeySequence writes it in English; "" none
        // The commands stand in the order of the menu, as the whole list is compared. A moved
        // entry fails the test just as a missing one does.
        QTest::newRow("File") << "MenuFile"
                              << QStringList{"ActionNew", "ActionOpen", "ActionSave", "ActionSaveAs", "CompareAction",
                                             "ActionSiteDetails",
                                             "ActionExportPdf", "ActionPrint", "ActionQuit"}
                              << QStringList{"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+D", "", "Ctrl+E",
                                             "Ctrl+P", "Ctrl+Q"};
        QTest::newRow("Edit") << "MenuEdit"
                              << QStringList{"ActionUndo", "ActionRedo", "CopyAction", "PasteAction", "PasteAllAction",
                                             "ActionPasteSpecial", "ActionChecks", "ActionRoutingOverview"}
                              << QStringList{"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+C", "Ctrl+V", "", "", "F8", "F7"};
        QTest::newRow("Help") << "MenuHelp" << QStringList{"ActionKeys", "ActionAbout"} << QStringList{"F1", ""};
    }

    void menusHoldTheWindowsCommands()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, keys);
        Window w;
        QMenu* shown = w.menu(menu);
        // Stops at a wrong menu name before the null pointer is used.
        QVERIFY(shown);
        QCOMPARE(w.entries(shown), commands);
        for (int i = 0; i < commands.size(); ++i) {
            QAction* entry = w.action(commands[i]);
            // The entry shows a key of its command (the platform's first).
            QCOMPARE(entry->shortcut().isEmpty(), keys[i].isEmpty());
            // shortcut() is only the first of shortcuts(). Redo, for instance, may have another
            // key first, so the expected one may stand anywhere in the list.
            if (!keys[i].isEmpty())
                QVERIFY2(entry->shortcuts().contains(QKeySequence(keys[i])), qPrintable(keys[i]));
            // One action: there is no other of its name.
            QCOMPARE(w.box->findChildren<QAction*>(commands[i]).size(), 1);
        }
        // The window's and the tools' own commands, not copies.
        QSet<QAction*> known{w.box->parts().tools->CompareAction, w.box->parts().tools->CopyAction,
                             w.box->parts().tools->PasteAction, w.box->parts().tools->PasteAllAction};
        // Only direct children of the window count here. A second action of the same name deeper
        // in the window would not get into the set.
        for (const char* name : {"ActionOpen", "ActionSave", "ActionSaveAs", "ActionPrint", "ActionUndo", "ActionRedo",
                                 "ActionNew", "ActionQuit", "ActionChecks", "ActionPasteSpecial", "ActionRoutingOverview",
                                 "ActionSiteDetails"})
            known.insert(w.box->findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly));
        // A name that was not found has put a null pointer into the set. Once it is gone, the
        // entry for that name fails below because its own pointer is not known.
        known.remove(nullptr);
        // The entries with Export, Keys or About in their names are not in the set above, so they
        // are left out of this comparison. Their names, keys and uniqueness have been checked
        // already.
        for (QAction* entry : shown->actions())
            if (!entry->isSeparator() && !entry->objectName().contains(QLatin1String("Export"))
                && !entry->objectName().contains(QLatin1String("Keys")) && !entry->objectName().contains(QLatin1String("About")))
                QVERIFY2(known.contains(entry), qPrintable(entry->objectName()));
    }

    void followsTheLanguageFlags_data()
    {
        // The object name of the flag image whose click chooses the language.
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("copy"); // the Edit menu's Copy entry
        QTest::newRow("English") << "Image35" << QStringList{"&File", "&Edit", "&Help"} << "&Copy source setup";
        QTest::newRow("German") << "Image34" << QStringList{"&Datei", "&Bearbeiten", "&Hilfe"}
                                << QString::fromUtf8("Einstellungen der Quelle &kopieren");
        // The mark stands before the d, so the title's letter is a plain d and not the accented
        // capital.
        QTest::newRow("French") << "Image36" << QStringList{"&Fichier", QString::fromUtf8("\xC3\x89&dition"), "&Aide"}
                                << QString::fromUtf8("&Copier les r\xC3\xA9glages de la source");
        // The File menu already takes the a here, so Help is marked at its second letter, y. The
        // bar would otherwise have two titles with the same letter.
        QTest::newRow("Spanish") << "Image37" << QStringList{"&Archivo", QString::fromUtf8("&Edici\xC3\xB3n"), "A&yuda"}
                                 << "&Copiar los ajustes de la fuente";
    }

    // Every entry has a text, and the letters Alt picks them with differ
    // within each menu and within the bar.
    void followsTheLanguageFlags()
    {
        QFETCH(QString, flag);
        QFETCH(QStringList, titles);
        QFETCH(QString, copy);
        Window w;
        QTest::mouseClick(w.get(flag), Qt::LeftButton);
        QStringList shownTitles;
        QSet<QChar> barLetters;
        for (const char* name : {"MenuFile", "MenuEdit", "MenuHelp"}) {
            QMenu* menu = w.menu(QLatin1String(name));
            shownTitles << menu->title();
            // Each letter is looked up before it is added; the other way round, every title would
            // clash with itself.
            QVERIFY2(!barLetters.contains(mnemonic(menu->title())), qPrintable(menu->title()));
            barLetters << mnemonic(menu->title());
            // Opened, so that the texts read below are those a user sees in the menu.
            w.open(menu);
            QSet<QChar> letters;
            for (const QAction* entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                const QChar letter = mnemonic(entry->text());
                // An entry without a mark gives a null character, which fails here in the same way
                // as a letter used twice.
                QVERIFY2(!letter.isNull() && !letters.contains(letter), qPrintable(entry->text()));
                letters << letter;
            }
            if (QLatin1String(name) == QLatin1String("MenuEdit"))
                QCOMPARE(w.action("CopyAction")->text(), copy);
            // An open popup would take the click meant for the next title in the bar.
            menu->close();
            QTRY_VERIFY(!menu->isVisible());
        }
        QCOMPARE(shownTitles, titles);
        // Closed, the entry keeps the menu's text.
        QCOMPARE(w.action("CopyAction")->text(), copy);
        // Only checks that there is a name, as its words differ with the language. The English
        // words are checked in readByScreenReaders.
        QCOMPARE(QAccessible::queryAccessibleInterface(w.bar())->text(QAccessible::Name).isEmpty(), false);
    }

    void closedMenusSpeakTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("compare"); // the File menu's Compare entry
        // In the menu's order and without the "&" marks, since these are the names an
        // accessibility interface gives and not the texts of the actions.
        QTest::addColumn<QStringList>("edit"); // the Edit menu's entries
        QTest::newRow("English") << "Image35" << QString::fromUtf8("Compare with file\xE2\x80\xA6")
                                 << QStringList{"Undo", "Redo", "Copy source setup", "Paste", "Paste to all sources",
                                                QString::fromUtf8("Paste special\xE2\x80\xA6"), "Checks (0)",
                                                "Routing overview"};
        // Some literals are split in two because a hex escape in C++ takes in every hex digit that
        // follows. Unsplit, the c of "ckg" would become part of the escape before it. The compiler
        // joins the halves again.
        QTest::newRow("German, from English") << "Image34" << QString::fromUtf8("Mit Datei vergleichen\xE2\x80\xA6")
                                << QStringList{QString::fromUtf8("R\xC3\xBC" "ckg\xC3\xA4ngig"), "Wiederherstellen",
                                               "Einstellungen der Quelle kopieren", QString::fromUtf8("Einf\xC3\xBCgen"),
                                               QString::fromUtf8("In alle Quellen einf\xC3\xBCgen"),
                                               QString::fromUtf8("Inhalte einf\xC3\xBCgen\xE2\x80\xA6"),
                                               QString::fromUtf8("Pr\xC3\xBC" "fungen (0)"),
                                               QString::fromUtf8("Routing-\xC3\x9C" "bersicht")};
        QTest::newRow("French") << "Image36" << QString::fromUtf8("Comparer avec un fichier\xE2\x80\xA6")
                                << QStringList{"Annuler", QString::fromUtf8("R\xC3\xA9tablir"),
                                               QString::fromUtf8("Copier les r\xC3\xA9glages de la source"), "Coller",
                                               "Coller dans toutes les sources",
                                               QString::fromUtf8("Collage sp\xC3\xA9" "cial\xE2\x80\xA6"),
                                               QString::fromUtf8("V\xC3\xA9rifications (0)"),
                                               QString::fromUtf8("Vue d\xE2\x80\x99" "ensemble du routage")};
        QTest::newRow("Spanish") << "Image37" << QStringLiteral("Comparar con un archivo\u2026")
                                 << QStringList{"Deshacer", "Rehacer", "Copiar los ajustes de la fuente", "Pegar",
                                                "Pegar en todas las fuentes", QString::fromUtf8("Pegado especial\xE2\x80\xA6"),
                                                "Comprobaciones (0)", "Vista general del enrutamiento"};
    }

    // A screen reader reads the menus without opening them: their entries
    // are in the window's language, also after the source list's own menu,
    // which words the same commands its way, has been open.
    void closedMenusSpeakTheWindowsLanguage()
    {
        QFETCH(QString, flag);
        QFETCH(QString, compare);
        QFETCH(QStringList, edit);
        Window w;
        // Goes to English first, so that the click on the German flag changes the language even if
        // the window was in German from the start.
        if (flag == QLatin1String("Image34"))
            QTest::mouseClick(w.get("Image35"), Qt::LeftButton);
        QTest::mouseClick(w.get(flag), Qt::LeftButton);
        // Reads the entries' names the way a screen reader does, through the menu's accessibility
        // interface. If there is no interface the list stays empty, and the comparisons below fail
        // instead of crashing.
        auto names = [&w](const char* menu) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(w.menu(QLatin1String(menu)));
            QStringList read;
            for (int i = 0; shown && i < shown->childCount(); ++i)
                if (shown->child(i)->role() != QAccessible::Separator)
                    read << shown->child(i)->text(QAccessible::Name);
            return read;
        };
        // The same checks run twice in one window: first with the source list's menu not yet
        // opened, then after it has been open and closed.
        for (bool sourceMenuSeen : {false, true}) {
            if (sourceMenuSeen) {
                QWidget* list = w.get("ListBox1");
                list->setFocus();
                // Stands for the keyboard's menu key. The event needs its point both in the list
                // and on the screen, so the second is worked out from the first.
                QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10), list->mapToGlobal(QPoint(10, 10)));
                QApplication::sendEvent(list, &menuKey);
                auto* sourceMenu = w.box->findChild<QMenu*>(QStringLiteral("SourceMenu"));
                QTRY_VERIFY(sourceMenu->isVisible());
                // Closed again before the names are read, as the test is about the texts that stay
                // behind once that menu has gone.
                sourceMenu->close();
                QTRY_VERIFY(!sourceMenu->isVisible());
            }
            // Makes sure that both menus are closed: opening one could bring its texts up to date
            // and hide an old wording.
            QVERIFY(!w.menu(QStringLiteral("MenuFile"))->isVisible() && !w.menu(QStringLiteral("MenuEdit"))->isVisible());
            QCOMPARE(names("MenuEdit"), edit);
            // One entry stands for the File menu here; the message lists all the names read if it
            // is missing.
            QVERIFY2(names("MenuFile").contains(compare), qPrintable(names("MenuFile").join(QLatin1Char('|'))));
        }
    }

    // A screen reader meets a menu bar and its menus by name.
    void readByScreenReaders()
    {
        Window w;
        // The names expected below are the English ones.
        QTest::mouseClick(w.get("Image35"), Qt::LeftButton);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.bar());
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Menu bar"));
        QStringList names;
        // The children of the bar's interface are its titles, and their names come without the
        // "&".
        for (int i = 0; i < bar->childCount(); ++i)
            names << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(names, QStringList({"File", "Edit", "Help"}));
        // The window knows the bar among its parts.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.box.get());
        // indexOfChild gives -1 for an interface that is not a child.
        QVERIFY(window->indexOfChild(bar) >= 0);
    }

    // Undo and Redo are disabled while there is nothing to undo or redo, in
    // the menu as for their keys; undoing from the menu undoes.
    void undoAndRedoFollowTheHistory()
    {
        Window w;
        QMenu* edit = w.menu("MenuEdit");
        w.open(edit);
        // Nothing has been changed in this new window yet, so neither command has anything to work
        // on.
        QVERIFY(!w.action("ActionUndo")->isEnabled());
        QVERIFY(!w.action("ActionRedo")->isEnabled());
        // Closed before the next click, which the popup would otherwise take.
        edit->close();
        // A copy and not a reference, so it keeps the state from before the click.
        const core::ConfigModel before = w.model();
        uitest::click(w.get("SpeedButton2A"));
        // Shows that the click did change the model; otherwise the comparison after the undo would
        // prove nothing.
        QVERIFY(w.model().zoneInput != before.zoneInput);
        w.choose(edit, "ActionUndo");
        // An empty string means that no difference was found.
        QCOMPARE(testsupport::savedDifferences(w.model(), before), std::string());
        // The one click was one step in the history, so a single undo uses it up and leaves
        // exactly one to redo.
        QVERIFY(!w.action("ActionUndo")->isEnabled());
        QVERIFY(w.action("ActionRedo")->isEnabled());
    }

    // The source setup from the Edit menu; its keys stay the source list's:
    // Ctrl+V in another control pastes nothing.
    void copyAndPasteFromTheEditMenu()
    {
        Window w;
        QMenu* edit = w.menu("MenuEdit");
        // Set directly in the model, so that source 2 has a setup of its own. If sources 2 and 4
        // were alike, the check at the end would pass with nothing pasted.
        w.model().inputLevel[2][1] = 4;
        uitest::clickRow(w.form.ListBox1, 2);
        w.choose(edit, "CopyAction");
        uitest::clickRow(w.form.ListBox1, 4);
        // Taken after the copy and the move to row 4, so any difference found from here on comes
        // from pasting.
        const core::ConfigModel before = w.model();
        QComboBox* standby = w.get<QComboBox>("ComboBox12");
        // Moves the focus out of the source list, where Ctrl+V would paste.
        standby->setFocus();
        QTest::keyClick(standby, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(testsupport::savedDifferences(w.model(), before), std::string());
        // The focus was last put in the combo box, yet the menu entry must be enabled and work on
        // the list's current row.
        w.choose(edit, "PasteAction");
        // Compares with the copy from before the paste, so the expected setup is the one source 2
        // had when it was copied, whatever pasting did to the model.
        QVERIFY(core::copySourceSetup(w.model(), 4) == core::copySourceSetup(before, 2));
        QCOMPARE(w.form.ListBox1->currentRow(), 4);
    }

    void newAsksBeforeChangesAreLost()
    {
        Window w;
        QStringList asked;
        // Takes the place of the question to the user: it notes what was asked and answers at
        // once, so no dialog holds up the test.
        w.box->prompts().askSaveChanges = [&asked](const QString& question) {
            asked << question;
            return TTravinPrompts::Answer::Discard;
        };
        // The model of a new window serves as the factory settings, so no values have to be
        // written out here.
        const core::ConfigModel factory = w.model();
        uitest::click(w.get("SpeedButton3B"));
        // Without a real change there would be nothing to lose and no reason to ask.
        QVERIFY(w.model().zoneInput != factory.zoneInput);
        w.choose(w.menu("MenuFile"), "ActionNew");
        // Asked exactly once: neither skipped nor repeated.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(w.model().zoneInput, factory.zoneInput);
        // Discarding also has to leave the document unmodified, not just put the values back.
        QVERIFY(!w.box->document()->isModified());
    }

    void exportPdfWritesTheReport()
    {
        Window w;
        testsupport::TempDir dir;
        const QString pdf = QString::fromStdString(dir.file("report.pdf"));
        QString offered;
        // Answers with a path in the temporary directory instead of opening a file dialog, and
        // keeps the name that was offered. It stays in place for the export by key further down.
        w.box->parts().printBox->askPdfPath = [&offered, pdf](const QString& preset) {
            offered = preset;
            return pdf;
        };
        w.choose(w.menu("MenuFile"), "ActionExportPdf");
        QCOMPARE(offered, QStringLiteral("Travin.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every PDF file starts with these characters, so this tells a written report from an
        // empty or foreign file.
        QVERIFY(file.readAll().startsWith("%PDF"));
        // The export goes through the print box, but must not leave it on the screen.
        QVERIFY(!w.box->parts().printBox->isVisible());
        // Its key, in the main window.
        QFile::remove(pdf);
        // The first file has been removed, so the file found next can only come from this key.
        QTest::keyClick(w.form.ListBox1, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(QFile::exists(pdf));
    }

    void aboutOpensTheAboutBox()
    {
        Window w;
        bool about = false;
        // Set up before the click, as the dialog comes up in answer to it. The dialog is closed
        // whatever its type, so a wrong one fails the test without holding it up.
        uitest::whenModal([&about](QWidget* modal) {
            // The cast gives null for a dialog of any other class.
            about = qobject_cast<TAboutBox*>(modal) != nullptr;
            modal->close();
        });
        w.choose(w.menu("MenuHelp"), "ActionAbout");
        QTRY_VERIFY(about);
    }

    // Help > Keys lists every key of the menus' commands that a usual
    // keyboard has, with its entry's words, then the keyboard's own ways; F1
    // opens it too. Keys that few keyboards have (the X11 platform gives Undo
    // F14 as well) work but are not listed.
    void keysListsEveryKey_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("from the menu") << false;
        QTest::newRow("F1") << true;
    }

    void keysListsEveryKey()
    {
        QFETCH(bool, byKey);
        Window w;
        QTest::mouseClick(w.get("Image35"), Qt::LeftButton); // English
        // As the X11 platform binds them, whichever platform runs the test.
        QAction* undo = w.action("ActionUndo");
        // setShortcuts replaces the whole list, so the keys that are already there are passed in
        // again with the new one.
        undo->setShortcuts(undo->shortcuts() << QKeySequence(Qt::Key_F14));
        QAction* copy = w.action("CopyAction");
        // The Copy key of some keyboards is the second kind of rare key, beside the high function
        // keys.
        copy->setShortcuts(copy->shortcuts() << QKeySequence(Qt::Key_Copy));
        // From the text in the table's key column to the words beside it. Looking up a key text
        // that is not there gives empty words, which then fail the comparison.
        std::map<QString, QString> rows;
        QString title;
        // Reads the table into rows while the dialog is open and then closes it; the checks follow
        // on the copy.
        uitest::whenModal([&](QWidget* modal) {
            title = modal->windowTitle();
            auto* table = modal->findChild<QTableWidget*>(QStringLiteral("KeysTable"));
            QVERIFY(table);
            for (int r = 0; r < table->rowCount(); ++r)
                rows[table->item(r, 0)->text()] = table->item(r, 1)->text();
            modal->close();
        });
        // The key goes to a control in the main window, so F1 must work with no menu open.
        if (byKey)
            QTest::keyClick(w.form.ListBox1, Qt::Key_F1);
        else
            w.choose(w.menu("MenuHelp"), "ActionKeys");
        QTRY_VERIFY(!rows.empty());
        QCOMPARE(title, QStringLiteral("Keys"));
        // Each command with all its keys (the platform's and ours), among them those the README names.
        struct Row {
            const char* command;
            const char* key;
            const char* what;
        };
        // Redo stands here twice because one row of the table holds all keys of a command. Both
        // lines lead to the same row, and each checks that its own key is in it.
        const Row expected[] = {
            {"ActionNew", "Ctrl+N", "New"},
            {"ActionOpen", "Ctrl+O", "Open"},
            {"ActionSave", "Ctrl+S", "Save"},
            {"ActionSaveAs", "Ctrl+Shift+S", "Save As"},
            {"CompareAction", "Ctrl+D", "Compare with file"},
            {"ActionExportPdf", "Ctrl+E", "Export PDF"},
            {"ActionPrint", "Ctrl+P", "Print"},
            {"ActionQuit", "Ctrl+Q", "Quit"},
            {"ActionUndo", "Ctrl+Z", "Undo"},
            {"ActionRedo", "Ctrl+Y", "Redo"},
            {"ActionRedo", "Ctrl+Shift+Z", "Redo"},
            {"CopyAction", "Ctrl+C", "Copy source setup (in the audio channel list)"},
            {"PasteAction", "Ctrl+V", "Paste (in the audio channel list)"},
            {"ActionKeys", "F1", "Keys"},
        };
        for (const Row& row : expected) {
            // Gives the command's keys as one text joined with ", ", which is also how the table
            // writes them. It can therefore be split to look for one key and used whole to find
            // the row.
            const QString keys = TAccessibility::keysOf(w.action(QLatin1String(row.command)));
            QVERIFY2(keys.split(QStringLiteral(", ")).contains(QLatin1String(row.key)), qPrintable(keys));
            QCOMPARE(rows[keys], QLatin1String(row.what));
        }
        QCOMPARE(rows[QStringLiteral("Tab, Shift+Tab")], QStringLiteral("Go to the next or the previous control"));
        QCOMPARE(rows[QStringLiteral("F2, Enter")], QStringLiteral("Rename the selected audio channel or volume memory"));
        // Only checks that the row is there, not its words. count, unlike the square brackets,
        // adds nothing to the map.
        QVERIFY(rows.count(QStringLiteral("Space, Enter")));
        QVERIFY(rows.count(QStringLiteral("Alt+underlined letter")));
        // The F14 added above must be missing here, although the action still has it.
        const QStringList undoKeys = TAccessibility::keysOf(undo).split(QStringLiteral(", "));
        QVERIFY(undoKeys.contains(QStringLiteral("Ctrl+Z")));
        QVERIFY(!undoKeys.contains(QStringLiteral("F14")));
        QCOMPARE(rows[undoKeys.join(QStringLiteral(", "))], QStringLiteral("Undo"));
        // Every key of every entry is listed, but those beyond F12 and the
        // special keys of some keyboards (Copy, Open, ...).
        for (const TCommands::Row& entry : TCommands::rows()) {
            const QAction* command = w.action(QLatin1String(entry.name));
            // Goes by the keys the actions really have, so it also covers those the platform adds
            // and the two bound above.
            for (const QKeySequence& key : command->shortcuts()) {
                bool listed = false;
                // A row may hold several keys, so each is split before the comparison. A plain
                // search in the text would find "Ctrl+S" in "Ctrl+Shift+S, Ctrl+S" and also "F1"
                // in "F12".
                for (const auto& [keys, what] : rows)
                    listed = listed || keys.split(QStringLiteral(", ")).contains(key.toString(QKeySequence::NativeText));
                const int k = key[0].key();
                // Qt numbers the browser, media and editing keys of special keyboards from
                // Key_Back upwards, above the function keys. F8 is in neither range and has to be
                // listed; F14 is in the first and Key_Copy in the second.
                const bool rare = (k >= Qt::Key_F13 && k <= Qt::Key_F35) || k >= Qt::Key_Back;
                // Exactly one of the two must hold, so this fails for a usual key that is not
                // listed and also for a rare one that is.
                QVERIFY2(listed != rare, qPrintable(key.toString()));
            }
        }
    }

    // The Load, Save and Print buttons keep their tooltips; a screen reader
    // hears the keys of what they do, and how the button itself is pressed.
    void buttonsNameTheirKeys_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("description");
        QTest::newRow("Load") << "SpeedButton5" << "Load" << "Shortcut: Ctrl+O. Space or Enter presses it.";
        // The key named is that of ActionSaveAs, not the Ctrl+S of ActionSave, since this button
        // asks for a file each time.
        QTest::newRow("Save, which always asks where") << "SpeedButton6" << "Save" << "Shortcut: Ctrl+Shift+S. Space or Enter presses it.";
        QTest::newRow("Print") << "SpeedButton7" << "Print" << "Shortcut: Ctrl+P. Space or Enter presses it.";
    }

    void buttonsNameTheirKeys()
    {
        QFETCH(QString, button);
        QFETCH(QString, tip);
        QFETCH(QString, description);
        Window w;
        QTest::mouseClick(w.get("Image35"), Qt::LeftButton);
        QCOMPARE(w.get(button)->toolTip(), tip);
        QCOMPARE(w.get(button)->accessibleDescription(), description);
        // Switches the same window over, which shows that the description is worded anew when the
        // language changes and not only when the window is made.
        QTest::mouseClick(w.get("Image37"), Qt::LeftButton);
        const QString spanish = w.get(button)->accessibleDescription();
        // Only the words before and after the keys are compared; the keys themselves were checked
        // in English above.
        QVERIFY2(spanish.startsWith(QStringLiteral("Atajo de teclado: ")), qPrintable(spanish));
        QVERIFY2(spanish.endsWith(QStringLiteral(". Espacio o Intro lo pulsa.")), qPrintable(spanish));
    }
};

TRAVIN_SUITE_TEST(TestMenuBar, "tst_menu_bar")

} // namespace menu_bar_test

#include "tst_menu_bar.moc"
