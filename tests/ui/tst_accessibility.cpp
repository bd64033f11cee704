// The main window without a mouse and through a screen reader's eyes, in every
// language and both colour schemes: the focus chain, names, tooltips, texts
// that fit their controls, contrast, and the keys that act.

#include "support/suite_main.h"
#include "text/accessibility_texts.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/accessibility.h"
#include "ui/main/controls.h"
#include "ui/main/layout.h"
#include "ui/main/travinbox.h"
#include "fit_check.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace accessibility_test {

// Relative luminance as WCAG defines it: 0 for black, 1 for white, since the three weights add up
// to 1. Alpha is not taken into account.
double luminance(const QColor& c)
{
    // Undoes the sRGB curve: a channel of 0.5 comes out as about 0.214.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The order of the two colours does not matter. Equal colours give 1, black on white gives (1 +
// 0.05) / (0 + 0.05) = 21.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour painted behind a widget that does not fill its own background.
QColor backgroundBehind(const QWidget* w)
{
    // The walk starts at the widget itself and ends at its window at the latest. Only a null
    // widget gets the invalid colour below.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(QPalette::Window);
    return {};
}

using fitcheck::describe;

// A window brought to the wanted language and scheme before the test body starts. The language is
// an index from 0 to 3 into languageFlags: English, German, French, Spanish, the order
// addLanguagesAndSchemes uses too.
struct Window : WindowUnderTest {
    // The window in `language`, switched by its flag, and in the light scheme
    // when `light`, switched by a double-click on the panel's background.
    Window(int language, bool light)
    {
        uitest::click(get(languageFlags[language]));
        if (light) {
            // Nothing is done for the dark scheme, as the window starts in it. The point is given
            // because QtTest would otherwise take the middle of the panel.
            QTest::mouseDClick(form.Panel1, Qt::LeftButton, {}, QPoint(806, 140));
        }
    }

    // Every control on the panel that acts on a click, a key or typing.
    QList<QWidget*> actingControls() const
    {
        QList<QWidget*> out;
        // The search goes down through the group boxes, so nested controls are included.
        for (QWidget* w : form.Panel1->findChildren<QWidget*>()) {
            // The result depends on the window's present state: service controls appear in it only
            // after they have been shown, and outlet buttons only once they are enabled.
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (qobject_cast<QComboBox*>(w->parentWidget()))
                continue; // the line edit of an editable combo box: the box counts
            // QAbstractButton covers push buttons, tool buttons and check boxes alike.
            const bool acts = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
                || qobject_cast<QListWidget*>(w) || qobject_cast<QLineEdit*>(w);
            auto* image = qobject_cast<TImage*>(w);
            // A picture counts only while it says that it acts; the legend and other plain
            // pictures stay out.
            const bool picture = image && image->acts();
            if (acts || picture)
                out << w;
        }
        return out;
    }
};

// Makes eight rows, four languages by two schemes, with names such as "French light". The position
// in `names` is the language index the Window constructor takes.
void addLanguagesAndSchemes()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("light");
    static const char* const names[] = {"English", "German", "French", "Spanish"};
    for (int L = 0; L < 4; ++L)
        for (bool light : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(names[L], light ? "light" : "dark"))) << L << light;
}

using fitcheck::lineEditRoom;

// QtTest runs the private slots in the order they stand, and a slot with a `_data` partner once
// for each row. The class has no fields and the tests build their own Window, so what one test
// changes does not reach the next.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Runs before the tests and only warns. Text widths depend on the font, so this message is the
    // first thing to look for when textsFit reports cut texts.
    void initTestCase()
    {
        if (!layout::tahomaAvailable())
            qWarning("Tahoma is not available: the set-up installs fonts-wine, which brings a Tahoma-metric face");
    }

    // The service hot spot shows nothing and the "Energy" caption lies over
    // part of it: Tab reaches it and its mark is drawn on its free part, a dot
    // in a frame clear of the caption, named for what it does.
    void theServiceHotSpotIsMarkedWhereItIs_data() { addLanguagesAndSchemes(); }
    void theServiceHotSpotIsMarkedWhereItIs()
    {
        QFETCH(int, language);
        QFETCH(bool, light);
        Window w(language, light);
        QWidget* spot = w.get("Image41");
        // Focus starts one stop before the hot spot, so that a real Tab brings it there. This
        // checks its place in the chain and lets the mark appear as it does for a keyboard user.
        w.get("EditCR")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.get("EditCR"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), spot);
        TFocusMark* mark = w.box->findChild<TFocusMark*>();
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(mark->target(), spot);
        // Mark and target must share a parent: geometry() is relative to the parent, and the
        // intersection below means something only in common coordinates.
        QCOMPARE(mark->parentWidget(), spot->parentWidget());
        QVERIFY(mark->geometry().intersects(spot->geometry()));

        auto* energy = w.get<QGroupBox>("GroupBox1");
        QStyleOptionGroupBox option;
        option.initFrom(energy);
        option.text = energy->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // The style gives the caption in the group's own coordinates. Moving it by the group's
        // position brings it into those of the parent, where the mark's geometry is: a caption at
        // (8, 0) in a group at (100, 50) lies at (108, 50).
        const QRect caption = energy->style()
                                  ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, energy)
                                  .translated(energy->pos());
        QVERIFY2(!mark->geometry().intersects(caption), "the mark lies over the Energy caption");
        // Not an empty frame: the spot is drawn inside it, in the mark's colour.
        const QImage drawn = mark->grab().toImage();
        // The expected colour is worked out from the ground behind the mark, so the same check
        // holds in both schemes.
        const QColor colour = TFocusMark::markColour(TFocusMark::backgroundBehind(mark->parentWidget()));
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), colour);

        // Indexed by language, so the order must stay that of the data rows.
        static const char* const names[] = {"Show or hide the service controls", "Servicefunktionen zeigen oder verbergen",
                                            "Afficher ou masquer les fonctions de service",
                                            "Mostrar u ocultar las funciones de servicio"};
        QCOMPARE(spot->accessibleName(), QString::fromUtf8(names[language]));
        // "IR" is expected in the description in all four languages.
        QVERIFY(spot->accessibleDescription().contains(QStringLiteral("IR")));
        QTest::keyClick(spot, Qt::Key_Space);
        QVERIFY(w.get("CheckBox1")->isVisible()); // what it does
    }

    void focusChainReachesEveryActingControl_data() { addLanguagesAndSchemes(); }
    void focusChainReachesEveryActingControl()
    {
        QFETCH(int, language);
        QFETCH(bool, light);
        Window w(language, light);
        // The starting point is arbitrary for a closed ring, but focus must be somewhere on the
        // panel before the first Tab.
        w.get("SpeedButton1A")->setFocus(Qt::TabFocusReason);
        QSet<QWidget*> chain;
        // The walk ends at the first widget met twice, when the ring has closed. The limit of 400
        // only stops a chain that never comes back to a widget already seen.
        for (int i = 0; i < 400; ++i) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (chain.contains(focused))
                break;
            chain.insert(focused);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        const QList<QWidget*> acting = w.actingControls();
        // A lower bound, so that an empty or shrunken list cannot let the loop below pass with
        // little or nothing checked.
        QVERIFY(acting.size() >= 80);
        for (QWidget* control : acting)
            QVERIFY2(chain.contains(control), qPrintable(describe(control) + " is not reached with Tab"));
        // The chain shows a mark around the control, standing out from the background.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TFocusMark* mark = w.box->findChild<TFocusMark*>();
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(mark->target(), QApplication::focusWidget());
        // Stricter than for the hot spot, whose mark only has to touch its target: here the mark
        // must enclose the whole control.
        QVERIFY(mark->geometry().contains(mark->target()->geometry()));
        const QColor behind = backgroundBehind(mark->parentWidget());
        // 3:1 is the WCAG minimum for parts of the interface that are not text.
        QVERIFY(contrast(TFocusMark::markColour(behind), behind) >= 3.0);
        const QImage drawn = mark->grab().toImage();
        // One pixel in from the left edge at half height lies on the frame itself, so this checks
        // what is painted and not just the colour function.
        QCOMPARE(drawn.pixelColor(1, drawn.height() / 2), TFocusMark::markColour(behind));
    }

    // Reading order: the schematic left to right, then the panels.
    void tabFollowsReadingOrder()
    {
        Window w(0, false);
        w.get("SpeedButton1A")->setFocus(Qt::TabFocusReason);
        const char* const expected[] = {"SpeedButton1A", "SpeedButton1B", "SpeedButton1C", "EditE1", "SpeedButton2A"};
        // Each round checks the present stop and then moves on, so the Tab after the last name
        // leads to a stop that is not checked.
        for (const char* name : expected) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // A second stretch, from the output levels through the hot spot to the lists. Shift+Tab at
        // its end shows that the chain runs the same way backwards.
        w.get("EditCR")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Image41"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBox4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ListBox1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBox4"));

        // A click on a picture button still takes no focus.
        uitest::click(w.get("SpeedButton4B"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBox4"));
        // Focus stays on the combo box, yet its mark goes: the mark belongs to keyboard use and a
        // mouse click hides it.
        QVERIFY(!w.box->findChild<TFocusMark*>()->isVisible());
    }

    void everyActingControlIsNamedAndExplained_data() { addLanguagesAndSchemes(); }
    void everyActingControlIsNamedAndExplained()
    {
        QFETCH(int, language);
        QFETCH(bool, light);
        Window w(language, light);
        QHash<QString, QString> owner; // accessible name -> control
        for (QWidget* control : w.actingControls()) {
            // Asks the interface a screen reader would use, not just the widget's properties, so
            // names that Qt derives by itself are judged too.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            QVERIFY(face);
            const QString name = face->text(QAccessible::Name);
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(describe(control) + " has no accessible name"));
            // Two controls with one name cannot be told apart by ear. The map keeps the first
            // holder so that the message can name both.
            QVERIFY2(!owner.contains(name),
                     qPrintable(QStringLiteral("%1 and %2 are both called \"%3\"").arg(owner.value(name), describe(control), name)));
            owner.insert(name, describe(control));
            QVERIFY2(!face->text(QAccessible::Description).isEmpty(), qPrintable(describe(control) + " has no description"));
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(describe(control) + " has no tooltip"));
            if (auto* box = qobject_cast<QComboBox*>(control)) {
                // The name must say what the box sets and the value what is chosen. A box that
                // reads out its current entry as its name would leave the listener without the
                // first.
                QVERIFY2(name != box->currentText(), qPrintable(describe(control) + " is named by its value"));
                QCOMPARE(face->text(QAccessible::Value), box->currentText());
                QCOMPARE(face->role(), QAccessible::ComboBox);
            }
            if (qobject_cast<TImage*>(control))
                QCOMPARE(face->role(), QAccessible::Button); // a picture that acts is announced as a button
        }
        // The zone displays and the legend only show, and say what.
        QVERIFY(!w.get("EditRed")->accessibleName().isEmpty());
        QAccessibleInterface* legend = QAccessible::queryAccessibleInterface(w.get("Image16"));
        QVERIFY(!legend->text(QAccessible::Name).isEmpty());
        // The counterpart of the check in the loop: a picture that does nothing must not be
        // announced as something to press.
        QVERIFY(legend->role() != QAccessible::Button);
    }

    void namesFollowTheLanguage_data()
    {
        // `language` is the index to switch to, `name` must match the accessible name exactly, and
        // `tipPart` need only occur somewhere in the tooltip, in upper or lower case.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tipPart");
        QTest::newRow("en routing") << 0 << "SpeedButton3A" << "IN3 to zone A (red)" << "click again";
        QTest::newRow("de routing") << 1 << "SpeedButton7C" << QString::fromUtf8("IN7 auf Zone C (gelb)") << "erneut";
        QTest::newRow("en input") << 0 << "EditE1" << "IN1 level" << "slider";
        QTest::newRow("fr output") << 2 << "EditBR" << "Niveau sortie zone B droite" << "BR";
        QTest::newRow("en output") << 0 << "EditAL" << "Output zone A left level" << "AL";
        QTest::newRow("es outlet") << 3 << "SpeedButton2" << "Enchufe 2 encendido/apagado" << "Pulsado";
        QTest::newRow("en standby") << 0 << "ComboBox12" << "Standby after" << "standby";
        QTest::newRow("de brightness") << 1 << "ComboBox6" << "Helligkeit" << "Displays";
        QTest::newRow("en sources") << 0 << "ListBox1" << "Audio channels" << "Double-click";
        QTest::newRow("fr memories") << 2 << "ListBox2" << QString::fromUtf8("Mémoires de volume") << "Double-cliquer";
        QTest::newRow("es outlet form") << 3 << "Image14" << "Bendur con cuatro enchufes" << "Doble clic";
        QTest::newRow("de count") << 1 << "ComboBox4" << QString::fromUtf8("Anzahl der Audiokanäle") << "Travin";
    }
    void namesFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, tipPart);
        // Starting elsewhere makes the click replace texts already set, so a name that is set once
        // and never updated is caught. For Spanish, (3 + 1) % 4 = 0 starts in English.
        Window w((language + 1) % 4, false); // another language first
        uitest::click(w.get(languageFlags[language]));
        QWidget* c = w.get(control);
        QCOMPARE(c->accessibleName(), name);
        QVERIFY2(c->toolTip().contains(tipPart, Qt::CaseInsensitive), qPrintable(c->toolTip()));
        // The description opens with the tooltip and may go on with more.
        QVERIFY(c->accessibleDescription().startsWith(c->toolTip()));
        // The hints the window always had stay.
        QCOMPARE(w.get("Image36")->toolTip(), QString::fromUtf8("fran\xC3\xA7" "ais"));
        QVERIFY(!w.form.Panel1->toolTip().isEmpty());
    }

    // The outlet group lies inside the sources' group but has a name of its own.
    void groupsAreNamedByTheirOwnCaption_data()
    {
        // In German the outlet caption changes while the sources' caption stays as in English, so
        // the expected texts are listed per language.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("outlets");
        QTest::addColumn<QString>("sources");
        QTest::newRow("English") << 0 << "External switches at Bendur" << "Audio-Channels";
        QTest::newRow("German") << 1 << "Externe Schalter im Bendur" << "Audio-Channels";
        QTest::newRow("French") << 2 << "Commutateurs externes Bendur" << "Canaux-Audio";
        QTest::newRow("Spanish") << 3 << "Interruptor externo Bendur" << "Canales-Audio";
    }

    void groupsAreNamedByTheirOwnCaption()
    {
        QFETCH(int, language);
        QFETCH(QString, outlets);
        QFETCH(QString, sources);
        Window w((language + 1) % 4, false); // another language first
        uitest::click(w.get(languageFlags[language]));
        // Reads the name through the accessibility interface, where a group could also be given a
        // name that comes from another widget.
        auto name = [&](const char* group) {
            return QAccessible::queryAccessibleInterface(w.get(group))->text(QAccessible::Name);
        };
        QCOMPARE(name("GroupBoxEXX"), outlets);
        QCOMPARE(name("GroupBox4"), sources);
    }

    // The light scheme: labels in a group sit on the group's own colour (no
    // lighter boxes cutting its frame), and the white swatch of the colour
    // box shows on its white field, as in the dark scheme. (There the style's
    // frame shading is a single step darker than the labels, as it always was.)
    void labelsAndSwatchesShowOnTheirGround_data() { addLanguagesAndSchemes(); }
    void labelsAndSwatchesShowOnTheirGround()
    {
        QFETCH(int, language);
        QFETCH(bool, light);
        Window w(language, light);
        QStringList boxes;
        // The dark scheme gets an empty list, so only the swatch check below runs there.
        const QList<QGroupBox*> groups = light ? w.form.Panel1->findChildren<QGroupBox*>() : QList<QGroupBox*>();
        for (QGroupBox* group : groups) {
            const QImage drawn = group->grab().toImage();
            const QPoint free(8, group->height() - 8); // inside the frame, beside no control
            // The sample point must be bare ground. If a control is ever placed there, this stops
            // the test before a wrong colour is taken as the reference.
            QVERIFY2(!group->childAt(free), qPrintable(describe(group)));
            // The grabbed image is in device pixels while the point is in widget pixels: at a
            // ratio of 2, (8, 92) is read at (16, 184).
            const QColor ground = drawn.pixelColor(free * drawn.devicePixelRatio());
            // Direct children only, because a label's geometry is relative to its parent. Labels
            // of a nested group are checked when the outer loop comes to that group.
            for (QLabel* label : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (!label->isVisible() || qobject_cast<TImage*>(label))
                    continue;
                const QPoint corner = label->geometry().bottomRight() - QPoint(1, 1); // no text there
                const QColor behind = drawn.pixelColor(corner * drawn.devicePixelRatio());
                // The comparison is exact: a label background one step off the ground already
                // counts as a box.
                if (behind != ground)
                    boxes << QStringLiteral("%1 on %2: %3 on %4").arg(describe(label), describe(group), behind.name(),
                                                                    ground.name());
            }
        }
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));

        // Entry 1 is the white swatch.
        auto* colours = w.get<QComboBox>("ColorBox1");
        const QImage white = colours->itemIcon(1).pixmap(colours->iconSize()).toImage();
        const QColor field = colours->palette().color(QPalette::Base);
        double strongest = 0;
        // Looks for the pixel that differs most from the field. White filling on a white field
        // scores only 1, so it takes an outline to reach 3.
        for (int y = 0; y < white.height(); ++y)
            for (int x = 0; x < white.width(); ++x)
                strongest = std::max(strongest, contrast(white.pixelColor(x, y), field));
        QVERIFY2(strongest >= 3, qPrintable(QString::number(strongest)));
    }

    void textsFit_data() { addLanguagesAndSchemes(); }
    void textsFit()
    {
        QFETCH(int, language);
        QFETCH(bool, light);
        Window w(language, light);
        // The service controls too, shown by a double-click on the IR picture.
        QTest::mouseDClick(w.get("Image41"), Qt::LeftButton);
        // collectCutTexts passes over hidden widgets, so without this check the service controls
        // could go unmeasured while the test still passed.
        QVERIFY(w.get("ComboBoxH1")->isVisible());
        // The widest values a file can bring.
        for (QLineEdit* field : w.form.inputFields)
            field->setText(makeDB(127));
        for (QLineEdit* field : w.form.outputFields)
            field->setText(makeDB(127));
        for (QLineEdit* field : w.form.exinFields)
            field->setText(makeDB(127));
        QStringList cut;
        // The same rule and message as in collectCutTexts, writing to the same list, for texts
        // that are not in their fields at this moment.
        auto fits = [&](const QWidget* w, const QString& text, int advance, int room) {
            if (advance > room)
                cut << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(describe(w), text).arg(advance).arg(room);
        };
        // Must come after the fields are filled, since it measures the text each widget holds now.
        fitcheck::collectCutTexts(w.form.Panel1->findChildren<QWidget*>(), cut);
        // The longest delay a stored byte gives, and a typical outlet name.
        for (QLineEdit* field : w.form.delayFields)
            fits(field, "255s", QFontMetrics(field->font()).horizontalAdvance("255s"), lineEditRoom(field));
        // The first name field stands for the others.
        QLineEdit* name = w.form.nameFields[0];
        fits(name, "Subwoofer", QFontMetrics(name->font()).horizontalAdvance("Subwoofer"), lineEditRoom(name));
        // Checked once at the end, so a failing row lists all the cut texts it found together.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    void textsStandOutFromTheirBackground_data() { addLanguagesAndSchemes(); }
    void textsStandOutFromTheirBackground()
    {
        QFETCH(int, language);
        QFETCH(bool, light);
        Window w(language, light);
        // Gives ListBox2 a current entry before the colours are read.
        uitest::clickRow(w.form.ListBox2, 0); // a selected entry in each list
        QStringList faint;
        auto check = [&](const QWidget* widget, const char* what, const QColor& text, const QColor& background) {
            const double ratio = contrast(text, background);
            // 4.5:1 is the WCAG minimum for normal text. Grey #777777 on white gives about 4.48
            // and is reported, #767676 gives about 4.54 and passes.
            if (ratio < 4.5)
                faint << QStringLiteral("%1 %2: %3 on %4 is %5:1")
                             .arg(describe(widget), what, text.name(), background.name())
                             .arg(ratio, 0, 'f', 2);
        };
        // The zone displays are disabled line edits, so the loop needs a quick way to tell them
        // from controls that are merely switched off.
        const QSet<QWidget*> displays{w.form.exinFields.begin(), w.form.exinFields.end()};
        for (QWidget* widget : w.form.Panel1->findChildren<QWidget*>()) {
            // Disabled controls are exempt, except the zone displays, which show levels.
            if (!widget->isVisible() || (!widget->isEnabled() && !displays.contains(widget)))
                continue;
            const QPalette& p = widget->palette();
            // The group is named outright, so the colours do not depend on whether the test window
            // happens to be active.
            const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
            if (qobject_cast<QLabel*>(widget) && !qobject_cast<TImage*>(widget)) {
                // Labels, check boxes and group titles have no ground of their own and are
                // compared with what lies behind them; fields and lists further down bring their
                // own Base colour. Pictures are left out, having no text to judge.
                check(widget, "text", p.color(group, QPalette::WindowText), backgroundBehind(widget));
            } else if (qobject_cast<QCheckBox*>(widget)) {
                check(widget, "caption", p.color(group, QPalette::WindowText), backgroundBehind(widget));
            } else if (qobject_cast<QGroupBox*>(widget)) {
                // The window's style (Fusion) draws the title in the window text colour.
                check(widget, "title", p.color(group, QPalette::WindowText), backgroundBehind(widget));
            } else if (qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget->parentWidget())) {
                check(widget, "text", p.color(group, QPalette::Text), p.color(group, QPalette::Base));
            } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
                // An editable box shows its text on a field like a line edit, a closed one on a
                // button face, so each takes its own pair of palette roles.
                if (box->isEditable())
                    check(widget, "text", p.color(group, QPalette::Text), p.color(group, QPalette::Base));
                else
                    check(widget, "text", p.color(group, QPalette::ButtonText), p.color(group, QPalette::Button));
                // The opened list is a widget of its own with its own palette, which may differ
                // from that of the box.
                const QPalette& v = box->view()->palette();
                check(widget, "list", v.color(QPalette::Text), v.color(QPalette::Base));
                check(widget, "chosen item", v.color(QPalette::HighlightedText), v.color(QPalette::Highlight));
            } else if (qobject_cast<QListWidget*>(widget)) {
                check(widget, "entry", p.color(QPalette::Text), p.color(QPalette::Base));
                // A list keeps its selection when the window is no longer active, and that state
                // can have other colours, so both are checked.
                for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
                    check(widget, "selected entry", p.color(g, QPalette::HighlightedText), p.color(g, QPalette::Highlight));
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join('\n')));
    }

    // A disabled On/Off button shows a grey glyph, not the red "Off".
    void disabledOnOffButtonLooksDisabled()
    {
        for (bool light : {false, true}) {
            Window w(0, light);
            // Index 2 is outlet 3, which nobody has activated in this window, so its button is
            // still disabled.
            QToolButton* disabled = w.form.onOffButtons[2];
            QVERIFY(!disabled->isEnabled());
            uitest::click(w.get("CheckBoxAkt4")); // outlet 4: enabled, released (Off)
            QToolButton* off = w.form.onOffButtons[3];
            QVERIFY(off->isEnabled() && !off->isChecked());
            // Finds how far red exceeds the stronger of green and blue in the reddest pixel: (200,
            // 40, 30) gives 160, any grey gives 0. Starting from 0 keeps bluish images from going
            // negative.
            auto reddest = [](QWidget* button) {
                const QImage image = button->grab().toImage();
                int most = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        most = std::max(most, c.red() - std::max(c.green(), c.blue()));
                    }
                return most;
            };
            // The space between 60 and 120 keeps the two looks clearly apart in both schemes, and
            // tinted edge pixels do not decide the result.
            QVERIFY(reddest(off) > 120);
            QVERIFY(reddest(disabled) < 60);
        }
    }

    // Keys reach the handlers a click reaches.
    void spaceAndEnterActLikeAClick()
    {
        // One window serves the whole sequence, so later steps build on the state earlier ones
        // leave: outlet 2, for instance, must be activated before its switch and its delay can be
        // tried.
        Window w(0, false);
        core::ConfigModel& m = w.model();
        QWidget* routing = w.get("SpeedButton3A");
        routing->setFocus(Qt::TabFocusReason);
        QTest::keyClick(routing, Qt::Key_Space);
        // The last index counts inputs from 0, so IN3 is 2. The zone display must then show that
        // input's level.
        QVERIFY(m.zoneInput[0][0][2]);
        QCOMPARE(w.form.exinFields[0]->text(), w.form.inputFields[2]->text());
        QTest::keyClick(routing, Qt::Key_Return);
        QVERIFY(!m.zoneInput[0][0][2]);

        QWidget* bridge = w.get("SpeedButtonBB");
        // The starting state is read and its opposite expected, so the check does not depend on
        // the default. One press flips the right and the left side together.
        const bool bridged = m.exLoopBridged[0][core::BR];
        QTest::keyClick(bridge, Qt::Key_Enter);
        QCOMPARE(m.exLoopBridged[0][core::BR], !bridged);
        QCOMPARE(m.exLoopBridged[0][core::BL], !bridged);

        // A level field opens the slider; its keys move the level.
        int tag = -1;
        // The handler has to be set before the key is sent: the key press opens a modal dialog and
        // comes back only when that has closed, so the handler must also close it. `tag` starts at
        // -1 to show if the handler never ran.
        uitest::whenModal([&](QWidget* modal) {
            auto* slider = qobject_cast<TSliderBox*>(modal);
            QVERIFY(slider);
            tag = slider->tag();
            QTest::keyClick(slider->TrackBar1, Qt::Key_Right);
            QTest::keyClick(slider->TrackBar1, Qt::Key_Right);
            slider->BitBtn1->click();
        });
        // Read before the dialog opens. Two presses of Right raise the level by 2, in the model
        // and in the field alike.
        const int before = m.inputLevel[0][3];
        QTest::keyClick(w.get("EditE4"), Qt::Key_Space);
        QCOMPARE(tag, 4);
        QCOMPARE(m.inputLevel[0][3], before + 2);
        QCOMPARE(w.form.inputFields[3]->text(), makeDB(before + 2));

        uitest::whenModal([&](QWidget* modal) {
            auto* slider = qobject_cast<TSliderBox*>(modal);
            QVERIFY(slider);
            tag = slider->tag();
            // Cancels, as only the tag matters here: it shows which field opened the slider.
            slider->reject();
        });
        QTest::keyClick(w.get("EditCR"), Qt::Key_Return);
        QCOMPARE(tag, 15);

        // Outlet 2: activate by Space, switch on by Enter, set the delay by Enter.
        QTest::keyClick(w.get("CheckBoxAkt2"), Qt::Key_Space);
        // Activating the outlet stores -1, its released state; switching it on turns that into 1.
        QCOMPARE(m.outletAction[1][0], -1);
        QTest::keyClick(w.get("SpeedButton2"), Qt::Key_Return);
        QCOMPARE(m.outletAction[1][0], 1);
        uitest::whenModal([&](QWidget* modal) {
            auto* slider = qobject_cast<TSliderBox*>(modal);
            QVERIFY(slider);
            tag = slider->tag();
            // End moves the slider to its far end, so the result does not depend on where it
            // stood.
            QTest::keyClick(slider->TrackBar1, Qt::Key_End);
            slider->BitBtn1->click();
        });
        QTest::keyClick(w.get("Edit11"), Qt::Key_Return);
        QCOMPARE(tag, 21);
        // The stored action is one more than the delay shown: 6 here, with "5s" in the field.
        QCOMPARE(m.outletAction[1][0], 6);
        QCOMPARE(w.form.delayFields[1]->text(), QStringLiteral("5s"));

        // Pictures: the outlet form, a flag, the device front, the hot spot.
        QTest::keyClick(w.get("Image14"), Qt::Key_Space);
        QVERIFY(!m.fourOutletFlag);
        // The two pictures take each other's place, so Image15 must be showing before it can get
        // the next key.
        QVERIFY(w.get("Image15")->isVisible());
        QTest::keyClick(w.get("Image15"), Qt::Key_Return);
        QVERIFY(m.fourOutletFlag);
        QTest::keyClick(w.get("Image36"), Qt::Key_Space);
        QCOMPARE(m.languageIndex, 2);
        QCOMPARE(w.get<QLabel>("Label4")->text(), QString::fromUtf8("Quantité "));
        bool about = false;
        uitest::whenModal([&](QWidget* modal) {
            about = qobject_cast<TAboutBox*>(modal) != nullptr;
            // Closes whatever dialog came up, so a wrong one fails the check below instead of
            // blocking the test.
            modal->close();
        });
        QTest::keyClick(w.get("Image13"), Qt::Key_Enter);
        QVERIFY(about);
        // A screen reader's "press" on a picture does what Space does.
        QAccessibleActionInterface* press = QAccessible::queryAccessibleInterface(w.get("Image37"))->actionInterface();
        QVERIFY(press);
        // Goes through the action interface without any key event. The language then moves from 2,
        // set by the flag above, to 3.
        press->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m.languageIndex, 3);
        QTest::keyClick(w.get("Image41"), Qt::Key_Space);
        QVERIFY(w.get("ComboBoxH1")->isVisible() && w.get("CheckBox1")->isVisible());

        // Other keys and modified ones do nothing special.
        const auto inputs = m.zoneInput;
        // Both keys go to the routing button that Space and Return switched at the start, so any
        // reaction would show as a change in zoneInput.
        QTest::keyClick(routing, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(routing, Qt::Key_A);
        QVERIFY(m.zoneInput == inputs);
    }

    void f2AndEnterRenameInTheLists_data()
    {
        QTest::addColumn<QString>("list");
        // The key travels as an int and is turned back into Qt::Key when it is sent. The rows
        // cover F2, the main Return key and the keypad's Enter.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::newRow("source, F2") << "ListBox1" << int(Qt::Key_F2) << 2;
        QTest::newRow("source, Enter") << "ListBox1" << int(Qt::Key_Return) << 4;
        QTest::newRow("memory, F2") << "ListBox2" << int(Qt::Key_F2) << 1;
        QTest::newRow("memory, Enter") << "ListBox2" << int(Qt::Key_Enter) << 0;
    }
    void f2AndEnterRenameInTheLists()
    {
        QFETCH(QString, list);
        QFETCH(int, key);
        QFETCH(int, row);
        Window w(1, false);
        auto* box = w.get<QListWidget>(list);
        box->setFocus(Qt::TabFocusReason);
        // Reach the row with the arrow keys, as a keyboard user does.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentRow(), row);
        const bool sources = list == "ListBox1";
        // Moving through the sources must also move the model's current source; for the memories
        // only the list's own row is checked.
        if (sources)
            QCOMPARE(w.model().currentSource, row);
        QString prompt, shown;
        // Set up before the key that opens the dialog. The prompt and the offered text are copied
        // out here, because they are compared after the dialog has closed.
        uitest::whenModal([&](QWidget* modal) {
            auto* edit = qobject_cast<TEditBox*>(modal);
            QVERIFY(edit);
            prompt = edit->StaticText2->text();
            shown = edit->Edit1->text();
            // Selecting all makes the typing replace the old name instead of adding to it. Return
            // in the field then accepts the dialog.
            edit->Edit1->selectAll();
            QTest::keyClicks(edit->Edit1, "Renamed");
            QTest::keyClick(edit->Edit1, Qt::Key_Return);
        });
        const QString before = box->item(row)->text();
        QTest::keyClick(box, Qt::Key(key));
        // The dialog must open with the entry's present name, read just before the key was sent.
        QCOMPARE(shown, before);
        QCOMPARE(prompt, sources ? QStringLiteral("Audio-Channel") : QStringLiteral("Speichers"));
        QCOMPARE(box->item(row)->text(), QStringLiteral("Renamed"));
        // The new name has to reach the model as well as the list on screen.
        const std::string stored = sources ? w.model().sourceName[row] : w.model().memoryName[row];
        QCOMPARE(stored, std::string("Renamed"));

        // Escape in the dialog changes nothing.
        uitest::whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QTest::keyClick(box, Qt::Key_F2);
        QCOMPARE(box->item(row)->text(), QStringLiteral("Renamed"));
    }
};

TRAVIN_SUITE_TEST(TestAccessibility, "tst_accessibility")

} // namespace accessibility_test

#include "tst_accessibility.moc"
