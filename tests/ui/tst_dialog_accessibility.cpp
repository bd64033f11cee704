// The dialogs without a mouse and through a screen reader's eyes, in every
// language: each opened from the main window as a keyboard user opens it, its
// focus chain, names, descriptions, tooltips, texts that fit, and the keys.
// (The dialogs do not follow the main window's colour scheme.)

#include "support/suite_main.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/dialog_access.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/travinbox.h"
#include "fit_check.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>

#include <atomic>
#include <functional>

namespace dialog_accessibility_test {

using fitcheck::describe;

const char* const languageNames[] = {"English", "German", "French", "Spanish"};

// Every control of `dialog` that acts on a click, a key or typing, visible and enabled.
QList<QWidget*> actingControls(QWidget* dialog)
{
    QList<QWidget*> out;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue; // the field inside a combo or spin box: the box counts
        auto* label = qobject_cast<QLabel*>(w);
        const bool link = label && label->cursor().shape() == Qt::PointingHandCursor; // a label that acts on a click
        if (link || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w))
            out << w;
    }
    return out;
}

// What a look at one dialog found: its faults, and the accessible name of each acting control.
struct Findings {
    QStringList faults;
    QHash<QString, QString> names; // object name -> accessible name
    int acting = 0;
};

// Walks the dialog's focus chain with Tab from its focused control and checks
// every acting control: in the chain, named (uniquely), described, with a
// tooltip; a combo box is named by what it sets, not by its value. Then the
// texts that do not fit. The focus mark follows the keyboard.
Findings lookAt(QWidget* dialog)
{
    Findings f;
    QSet<QWidget*> chain;
    for (int i = 0; i < 300; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != dialog) {
            f.faults << QStringLiteral("the focus left the dialog");
            break;
        }
        if (chain.contains(focused))
            break;
        chain.insert(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    const QList<QWidget*> acting = actingControls(dialog);
    f.acting = acting.size();
    QHash<QString, QString> owner;
    for (QWidget* control : acting) {
        const QString who = describe(control);
        if (!chain.contains(control))
            f.faults << who + " is not reached with Tab";
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            f.faults << who + " has no accessible name";
        else if (owner.contains(name))
            f.faults << QStringLiteral("%1 and %2 are both called \"%3\"").arg(owner.value(name), who, name);
        owner.insert(name, who);
        f.names.insert(control->objectName(), name);
        if (!face || face->text(QAccessible::Description).isEmpty())
            f.faults << who + " has no description";
        if (control->toolTip().isEmpty())
            f.faults << who + " has no tooltip";
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            if (name == box->currentText())
                f.faults << who + " is named by its value";
            if (face->text(QAccessible::Value) != box->currentText() || face->role() != QAccessible::ComboBox)
                f.faults << who + " does not give its value as a combo box";
        }
    }
    // After Tab, the focused control wears the mark.
    auto* mark = dialog->findChild<TFocusMark*>();
    QWidget* focused = QApplication::focusWidget();
    if (!mark || !mark->isVisible() || mark->target() != focused
        || !mark->geometry().contains(focused->geometry()))
        f.faults << QStringLiteral("no focus mark around %1").arg(focused ? describe(focused) : QStringLiteral("nothing"));
    fitcheck::collectCutTexts(dialog->findChildren<QWidget*>(), f.faults);
    return f;
}

// The main window in `language` (switched by its flag).
struct Window : WindowUnderTest {
    explicit Window(int language) { uitest::click(get(languageFlags[language])); }

    void switchTo(int language) { uitest::click(get(languageFlags[language])); }

    // Opens the IR table as a keyboard user does: Space on the hot spot
    // reveals the "Routing" check box, Space on it shows the table.
    TIRouteBox* openRoutingTable()
    {
        QTest::keyClick(get("Image41"), Qt::Key_Space);
        QTest::keyClick(get("CheckBox1"), Qt::Key_Space);
        TIRouteBox* table = box->parts().irouteBox;
        if (!QTest::qWaitForWindowExposed(table))
            qWarning("the IR table was not exposed");
        table->activateWindow();
        QApplication::setActiveWindow(table);
        return table;
    }

    // Presses `key` on `control` and runs `inDialog` in the modal dialog that opens.
    void openWith(const char* control, Qt::Key key, std::function<void(QWidget*)> inDialog)
    {
        bool opened = false;
        uitest::whenModal([&](QWidget* modal) {
            opened = true;
            // The offscreen platform does not always hand the activation to
            // a new modal window; a desktop does.
            QApplication::setActiveWindow(modal);
            inDialog(modal);
            if (modal->isVisible())
                modal->close();
        });
        QWidget* c = get(control);
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, key);
        QVERIFY2(opened, control);
    }
};

void addLanguages()
{
    QTest::addColumn<int>("language");
    for (int L = 0; L < 4; ++L)
        QTest::newRow(languageNames[L]) << L;
}

// A browser that does nothing, so that the link can be followed in a test.
dialogs::DefaultBrowser harmlessBrowser()
{
    return {QStandardPaths::findExecutable(QStringLiteral("true")), QStringLiteral("%s")};
}

class TestDialogAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Start-up stays cheap: the dialogs get their texts when first shown.
    void dialogsAreNamedOnlyWhenShown()
    {
        Window w(0);
        QVERIFY(w.box->parts().irouteBox->ComboBox(1)->accessibleName().isEmpty());
        QVERIFY(w.box->parts().irouteBox->CheckBox(1)->toolTip().isEmpty());
        QVERIFY(w.box->parts().sliderBox->TrackBar1->toolTip().isEmpty());
        QVERIFY(w.box->parts().aboutBox->BitBtn1->toolTip().isEmpty());
        TIRouteBox* table = w.openRoutingTable();
        QCOMPARE(table->ComboBox(1)->accessibleName(), QStringLiteral("IR route 1: Travin command"));
    }

    void routingTable_data() { addLanguages(); }
    void routingTable()
    {
        QFETCH(int, language);
        Window w(language);
        TIRouteBox* table = w.openRoutingTable();
        // Every route on, switched by Space, so that every row acts.
        for (int n = 1; n <= 16; ++n) {
            if (!table->CheckBox(n)->isChecked())
                QTest::keyClick(table->CheckBox(n), Qt::Key_Space);
            QVERIFY(table->CheckBox(n)->isChecked());
            QVERIFY(w.model().irRouteCommand[n - 1] >= 0);
        }
        table->CheckBox(1)->setFocus(Qt::TabFocusReason);
        const Findings f = lookAt(table);
        QCOMPARE(f.acting, 64);
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join('\n')));
        static const char* const system3[] = {"IR route 3: RC5 system", "IR-Route 3: RC5-System",
                                              "Route IR 3\xC2\xA0: système RC5", "Ruta IR 3: sistema RC5"};
        QCOMPARE(f.names.value("ComboBoxSub3"), QString::fromUtf8(system3[language]));
        QVERIFY(table->ComboBox(16)->toolTip().contains(QLatin1String("16")));
    }

    // Tab goes through each row left to right, then to the next row; Escape
    // leaves the table open, as before.
    void routingTableReadsRowByRow()
    {
        Window w(0);
        TIRouteBox* table = w.openRoutingTable();
        QTest::keyClick(table->CheckBox(3), Qt::Key_Space);
        table->CheckBox(2)->setFocus(Qt::TabFocusReason);
        const QList<QWidget*> expected = {table->CheckBox(2), table->ComboBox(2), table->ComboBoxSub(2),
                                          table->SpinEdit(2), table->CheckBox(3), table->ComboBox(3),
                                          table->ComboBoxSub(3), table->SpinEdit(3),
                                          table->CheckBox(4)}; // row 4 is off: only its check box
        for (QWidget* control : expected) {
            QCOMPARE(QApplication::focusWidget(), control);
            QTest::keyClick(control, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), table->CheckBox(5));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), table->CheckBox(4));
        // The keys that work a row write the model.
        QTest::keyClick(table->SpinEdit(3), Qt::Key_Up);
        QCOMPARE(int(w.model().irRouteRc5Command[2]), table->SpinEdit(3)->value());
        QCOMPARE(table->SpinEdit(3)->value(), 1);
        QTest::keyClick(table->ComboBoxSub(3), Qt::Key_Down);
        QCOMPARE(int(w.model().irRouteRc5System[2]), 1);
        QTest::keyClick(table->CheckBox(3), Qt::Key_Space);
        QVERIFY(w.model().irRouteCommand[2] < 0);
        QTest::keyClick(table->CheckBox(2), Qt::Key_Escape);
        QVERIFY(table->isVisible());
    }

    // A language switch while the table is open renames it at once.
    void routingTableFollowsTheLanguage()
    {
        Window w(0);
        TIRouteBox* table = w.openRoutingTable();
        QCOMPARE(table->SpinEdit(7)->accessibleName(), QStringLiteral("IR route 7: RC5 command"));
        w.switchTo(1);
        QCOMPARE(table->SpinEdit(7)->accessibleName(), QStringLiteral("IR-Route 7: RC5-Befehl"));
        QCOMPARE(table->CheckBox(7)->toolTip(),
                 QString::fromUtf8("Schaltet IR-Route 7 ein oder aus; ausgeschaltet behält sie ihre Einstellungen."));
        QCOMPARE(table->accessibleName(), QStringLiteral("IR-Routingtabelle"));
        // Hidden, it takes the next language when it is shown again.
        QTest::keyClick(w.get("CheckBox1"), Qt::Key_Space);
        QVERIFY(!table->isVisible());
        w.switchTo(3);
        QTest::keyClick(w.get("CheckBox1"), Qt::Key_Space);
        QVERIFY(table->isVisible());
        QCOMPARE(table->SpinEdit(7)->accessibleName(), QStringLiteral("Ruta IR 7: comando RC5"));
    }

    // The value slider, opened by Space on a level field: named by that field,
    // its keys move the value at once, Enter and Escape close it.
    void valueSlider_data() { addLanguages(); }
    void valueSlider()
    {
        QFETCH(int, language);
        Window w(language);
        static const char* const in3[] = {"IN3 level", "Pegel IN3", "Niveau IN3", "Nivel IN3"};
        static const char* const delay2[] = {"Outlet 2 delay", "Verzögerung Steckdose 2", "Temporisation prise 2",
                                             "Retardo enchufe 2"};
        Findings f;
        QString sliderName, dialogName;
        const int before = w.model().inputLevel[0][2];
        w.openWith("EditE3", Qt::Key_Space, [&](QWidget* modal) {
            auto* slider = qobject_cast<TSliderBox*>(modal);
            QVERIFY(slider);
            QCOMPARE(QApplication::focusWidget(), slider->TrackBar1); // the keys move the value at once
            QTest::keyClick(slider->TrackBar1, Qt::Key_Right);
            sliderName = QAccessible::queryAccessibleInterface(slider->TrackBar1)->text(QAccessible::Name);
            dialogName = QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Name);
            f = lookAt(slider);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!slider->isVisible());
            QCOMPARE(slider->result(), 1);
        });
        QCOMPARE(f.acting, 2);
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join('\n')));
        QCOMPARE(sliderName, QString::fromUtf8(in3[language]));
        QVERIFY(!dialogName.isEmpty() && dialogName != QLatin1String("SliderBox"));
        QCOMPARE(w.model().inputLevel[0][2], before + 1);

        // An outlet delay: named by its field; Escape closes and keeps the value.
        QTest::keyClick(w.get("CheckBoxAkt2"), Qt::Key_Space);
        w.openWith("Edit11", Qt::Key_Return, [&](QWidget* modal) {
            auto* slider = qobject_cast<TSliderBox*>(modal);
            QVERIFY(slider);
            sliderName = slider->TrackBar1->accessibleName();
            QTest::keyClick(slider->TrackBar1, Qt::Key_End);
            QTest::keyClick(slider->TrackBar1, Qt::Key_Escape);
            QVERIFY(!slider->isVisible());
        });
        QCOMPARE(sliderName, QString::fromUtf8(delay2[language]));
        QCOMPARE(int(w.model().outletAction[1][0]), -6);
    }

    // The name entry, opened by F2 on the source list: the field is named by
    // the prompt; Tab goes field, OK, Cancel; Escape cancels.
    void nameEntry_data() { addLanguages(); }
    void nameEntry()
    {
        QFETCH(int, language);
        Window w(language);
        Findings f;
        QString fieldName, prompt;
        const QString before = w.form.ListBox1->item(0)->text();
        w.openWith("ListBox1", Qt::Key_F2, [&](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            QVERIFY(edit);
            QCOMPARE(QApplication::focusWidget(), edit->Edit1);
            prompt = edit->StaticText1->text() + " " + edit->StaticText2->text();
            fieldName = edit->Edit1->accessibleName();
            QTest::keyClick(edit->Edit1, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), edit->BitBtn1);
            QTest::keyClick(edit->BitBtn1, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), edit->BitBtn2);
            QTest::keyClick(edit->BitBtn2, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), edit->Edit1);
            f = lookAt(edit);
            QTest::keyClicks(edit->Edit1, "xyz");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!edit->isVisible());
            QCOMPARE(edit->result(), 2);
        });
        QCOMPARE(f.acting, 3);
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join('\n')));
        QCOMPARE(fieldName, prompt);
        QCOMPARE(w.form.ListBox1->item(0)->text(), before);
        static const char* const prompts[] = {"New Name of the Audio-Channel", "Neuer Name des Audio-Channel",
                                              "Nouveau nom du Chaîne-Audio", "Nuevo nombre Canal-Audio"};
        QCOMPARE(fieldName, QString::fromUtf8(prompts[language]));
    }

    // The About box, opened by Enter on a device picture: Enter closes it as
    // before, Tab reaches the link, which opens on Space and Enter and is a
    // link to a screen reader.
    void aboutBox_data() { addLanguages(); }
    void aboutBox()
    {
        QFETCH(int, language);
        Window w(language);
        std::atomic<int> lookups{0};
        w.box->parts().aboutBox->lookUpBrowser = [&lookups] {
            ++lookups;
            return harmlessBrowser();
        };
        Findings f;
        w.openWith("Image13", Qt::Key_Return, [&](QWidget* modal) {
            auto* about = qobject_cast<TAboutBox*>(modal);
            QVERIFY(about);
            QCOMPARE(QApplication::focusWidget(), about->BitBtn1);
            QTest::keyClick(about->BitBtn1, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), about->Label1);
            f = lookAt(about);
            QAccessibleInterface* link = QAccessible::queryAccessibleInterface(about->Label1);
            QCOMPARE(link->role(), QAccessible::Link);
            QVERIFY(link->text(QAccessible::Description).contains(TAboutBox::makerUrl()));
            about->Label1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(about->Label1, Qt::Key_Space);
            QTRY_COMPARE(lookups.load(), 1);
            QTest::qWait(100); // the lookup's thread ends: the next press starts another
            QTest::keyClick(about->Label1, Qt::Key_Return);
            QTRY_COMPARE(lookups.load(), 2);
            QTest::qWait(100); // the lookup's thread ends: the next press starts another
            link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_COMPARE(lookups.load(), 3);
            QTest::qWait(100); // the lookup's thread ends: the next press starts another
            QVERIFY(about->isVisible()); // the link leaves the box open
            about->BitBtn1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(about->BitBtn1, Qt::Key_Return);
            QVERIFY(!about->isVisible());
        });
        QCOMPARE(f.acting, 2);
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join('\n')));
        static const char* const linkNames[] = {"Maker's web page", "Webseite des Herstellers",
                                                "Site web du fabricant", "Página web del fabricante"};
        QCOMPARE(f.names.value("Label1"), QString::fromUtf8(linkNames[language]));

        // Escape closes it too; a click on the link still takes no focus.
        w.openWith("Image12", Qt::Key_Space, [&](QWidget* modal) {
            auto* about = qobject_cast<TAboutBox*>(modal);
            QVERIFY(about);
            QTest::mouseClick(about->Label1, Qt::LeftButton, {}, about->Label1->rect().center());
            QTRY_COMPARE(lookups.load(), 4);
            QTest::qWait(100); // the lookup's thread ends: the next press starts another
            QVERIFY(QApplication::focusWidget() != about->Label1);
            QVERIFY(!about->findChild<TFocusMark*>() || !about->findChild<TFocusMark*>()->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(!about->isVisible());
        });
    }

    // The same control is called differently in each language.
    void namesDifferBetweenLanguages()
    {
        Window w(0);
        TIRouteBox* table = w.openRoutingTable();
        QSet<QString> names, tips;
        for (int L = 0; L < 4; ++L) {
            w.switchTo(L);
            names.insert(table->ComboBox(5)->accessibleName());
            tips.insert(table->SpinEdit(5)->toolTip());
        }
        QCOMPARE(names.size(), 4);
        QCOMPARE(tips.size(), 4);
    }
};

TRAVIN_SUITE_TEST(TestDialogAccessibility, "tst_dialog_accessibility")

} // namespace dialog_accessibility_test

#include "tst_dialog_accessibility.moc"
