// Keeping the user's work: the modified mark, the question before changes are
// lost, Save and Save As, undo and redo, New, the shortcuts, dropped files and
// the file dialogs, driven as a user drives them.

#include "support/suite_main.h"
#include "core/config_file.h"
#include "core/config_image.h"
#include "core/document_state.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"
#include "text/document_texts.h"
#include "core/language_switch.h"
#include "text/language_table.h"
#include "report/print_box.h"
#include "core/device_settings.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/document.h"
#include "ui/main/document_keeper.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QUrl>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

namespace document_keeping_test {

using uitest::click;
using Answer = TTravinPrompts::Answer;

std::vector<std::uint8_t> imageBytes(const core::ConfigModel& model)
{
    const core::ConfigImage image = core::imageOf(model);
    return {image.begin(), image.end()};
}

// A configuration file as the editor saves it, made from the factory values
// changed by `edit`.
QString writeConfig(testsupport::TempDir& dir, const char* name, const std::function<void(core::ConfigModel&)>& edit)
{
    core::ConfigModel m;
    core::SetDefaults(m);
    edit(m);
    core::renameDefaultMemories(m, m.languageIndex);
    const std::string path = dir.file(name);
    testsupport::writeBytes(path, imageBytes(m));
    return QString::fromStdString(path);
}

struct Window : WindowUnderTest {
    using WindowUnderTest::WindowUnderTest;
    QStringList questions;        // every "Save changes to NAME?" asked
    Answer answer = Answer::Cancel;
    QStringList savePresets;      // every time the save dialog was asked for
    QString savePath;             // what the save dialog answers
    QString openPath;             // what the open dialog answers
    int openAsked = 0;

    void answerPrompts()
    {
        box->prompts().askSaveChanges = [this](const QString& question) {
            questions << question;
            return answer;
        };
        box->prompts().askSavePath = [this](const QString& preset) {
            savePresets << preset;
            return savePath;
        };
        box->prompts().askOpenPath = [this] {
            ++openAsked;
            return openPath;
        };
        QApplication::setActiveWindow(box.get());
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
    }

    // A dialog that closed leaves no window active on a platform without a window manager.
    void activate()
    {
        QApplication::setActiveWindow(box.get());
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier, QWidget* target = nullptr)
    {
        activate();
        QTest::keyClick(target ? target : form.ListBox1, Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }

    void clickAndSettle(const QString& name)
    {
        click(get(name));
        QCoreApplication::processEvents();
    }

    bool modified() const { return box->document()->isModified(); }
};

// Drops `urls` on the window as a file manager does.
void drop(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

// Opens the slider by clicking `field`, moves it with the arrow keys through
// `positions`, then presses OK.
void slide(QWidget* field, const std::vector<int>& positions)
{
    bool ran = false;
    uitest::whenModal([&](QWidget* modal) {
        auto* slider = qobject_cast<TSliderBox*>(modal);
        QVERIFY(slider);
        for (int position : positions) {
            while (slider->TrackBar1->value() < position)
                QTest::keyClick(slider->TrackBar1, Qt::Key_Right);
            while (slider->TrackBar1->value() > position)
                QTest::keyClick(slider->TrackBar1, Qt::Key_Left);
        }
        ran = true;
        click(slider->BitBtn1);
    });
    click(field);
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCoreApplication::processEvents();
}

void renameSource(QListWidget* list, int row, const QString& name)
{
    bool ran = false;
    uitest::whenModal([&](QWidget* modal) {
        auto* edit = qobject_cast<TEditBox*>(modal);
        QVERIFY(edit);
        edit->Edit1->selectAll();
        QTest::keyClicks(edit->Edit1, name);
        ran = true;
        click(edit->BitBtn1);
    });
    uitest::doubleClickRow(list, row);
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCoreApplication::processEvents();
}

// Renames the entry at `row` of a name list (sources or memories) through the
// name entry dialog; an empty `name` clears the field first.
void renameEntry(QListWidget* list, int row, const QString& name)
{
    bool ran = false;
    uitest::whenModal([&](QWidget* modal) {
        auto* edit = qobject_cast<TEditBox*>(modal);
        QVERIFY(edit);
        edit->Edit1->selectAll();
        QTest::keyClick(edit->Edit1, Qt::Key_Delete);
        QTest::keyClicks(edit->Edit1, name);
        ran = true;
        click(edit->BitBtn1);
    });
    uitest::doubleClickRow(list, row);
    QTRY_VERIFY(ran);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCoreApplication::processEvents();
}

// The hidden Routing check box and diagnostic box come out on a double-click of the schematic's corner.
void revealHiddenControls(Window& w)
{
    if (!w.form.ComboBoxH1->isVisible())
        QTest::mouseDClick(w.get("Image41"), Qt::LeftButton);
    QVERIFY(w.form.ComboBoxH1->isVisible());
}

// The window shows the model: names, outlet names, the Routing box and the
// diagnostic box, and undo and redo are offered exactly when there is a step.
void checkShown(Window& w)
{
    const core::ConfigModel& m = w.model();
    QCOMPARE(w.form.ListBox2->count(), std::min<int>(m.memoryCount, core::nameSlots));
    for (int i = 0; i < w.form.ListBox2->count(); ++i)
        QCOMPARE(w.form.ListBox2->item(i)->text(), QString::fromStdString(m.memoryName[i]));
    QCOMPARE(w.form.ListBox1->count(), std::clamp<int>(m.sourceCount, 1, core::sourceSlots));
    for (int s = 0; s < w.form.ListBox1->count(); ++s)
        QCOMPARE(w.form.ListBox1->item(s)->text(), QString::fromStdString(m.sourceName[s]));
    for (int o = 0; o < core::outletSlots; ++o)
        QCOMPARE(w.form.nameFields[o]->text(), QString::fromStdString(m.outletName[o]));
    QCOMPARE(w.form.CheckBox[1]->isChecked(), m.irRoutingEnabled != 0);
    QCOMPARE(w.form.ComboBoxH1->currentIndex(), m.debugLevel < 3 ? int(m.debugLevel) : -1);
    QCOMPARE(w.action("ActionUndo")->isEnabled(), w.box->document()->history().canUndo());
    QCOMPARE(w.action("ActionRedo")->isEnabled(), w.box->document()->history().canRedo());
    QCOMPARE(w.caption().endsWith('*'), w.modified());
}

// The model holds `expected`'s document: every saved value and every name.
void checkState(Window& w, const core::ConfigModel& expected)
{
    QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), expected)), QString());
    QVERIFY(core::sameDocument(w.model(), expected));
}

// Reads the next question box's text and button captions, then answers it
// with the button Escape presses (which cancels).
void readQuestionThenCancel(QString& text, QStringList& shown)
{
    uitest::whenModal([&text, &shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            shown << b->text();
        box->escapeButton()->click();
    });
}

// The positions every settings box shows, the hidden debug level box among them.
QList<int> settingPositions(Window& w)
{
    QList<int> shown;
    for (const core::settings::Setting* row : core::settings::table().boxRows())
        shown << w.get<QComboBox>(QString::fromStdString(std::string(row->control)))->currentIndex();
    return shown;
}

// Chooses the first item that is neither the selected one nor `avoided`.
void chooseAnother(QComboBox* box, int avoided = -1)
{
    for (int p = 0; p < box->count(); ++p)
        if (p != box->currentIndex() && p != avoided)
            return uitest::choose(box, p);
    QFAIL("no other item");
}

class TestDocumentKeeping : public QObject {
    Q_OBJECT

private slots:
    // A real mouse presses and releases in two turns of the event loop, and a
    // button acts on the release: the mark follows at once, without waiting
    // for the next event, and the click is one step of its own.
    void markFollowsAClickMadeInTwoTurns()
    {
        Window w;
        QWidget* button = w.get("SpeedButton2A");
        QTest::mousePress(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::mouseRelease(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(w.model().zoneInput[core::ZoneA][0][1]);
        QVERIFY(w.caption().endsWith('*'));
        QVERIFY(w.action("ActionUndo")->isEnabled());
        w.key(Qt::Key_Z);
        QVERIFY(!w.model().zoneInput[core::ZoneA][0][1]);
        QVERIFY(!w.caption().endsWith('*'));
    }

    // {close, Ctrl+Q, Load, New, drop} x {not modified, Save, Discard, Cancel, save fails}.
    void askBeforeChangesAreLost_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("situation");
        for (const char* trigger : {"close", "Ctrl+Q", "Load", "New", "drop"})
            for (const char* situation : {"not modified", "Save", "Discard", "Cancel", "save fails"})
                QTest::addRow("%s, %s", trigger, situation) << trigger << situation;
    }

    void askBeforeChangesAreLost()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, situation);
        testsupport::TempDir dir;
        const QString start = writeConfig(dir, "start.tvc", [](core::ConfigModel& m) { m.sourceName[0] = "Start"; });
        const QString other = writeConfig(dir, "other.tvc", [](core::ConfigModel& m) {
            m.sourceCount = 3;
            m.sourceName[0] = "Other";
        });
        const std::vector<std::uint8_t> startBytes = testsupport::readBytes(start.toStdString());
        Window w(start);
        w.answerPrompts();
        w.openPath = other;
        const bool edited = situation != "not modified";
        if (edited) {
            w.clickAndSettle("SpeedButton6C"); // IN6 to zone C of source 0
            QVERIFY(w.model().zoneInput[core::ZoneC][0][5]);
            QVERIFY(w.modified());
            QCOMPARE(w.caption(), programTitle + " - " + start + "*");
        }
        const core::ConfigModel editedModel = w.model();
        w.answer = situation == "Save" || situation == "save fails" ? Answer::Save
            : situation == "Discard"                                ? Answer::Discard
                                                                    : Answer::Cancel;
        if (situation == "save fails") { // the file has become a folder
            std::filesystem::remove(start.toStdString());
            std::filesystem::create_directory(start.toStdString());
        }

        if (trigger == "close")
            w.box->close();
        else if (trigger == "Ctrl+Q")
            w.key(Qt::Key_Q);
        else if (trigger == "Load")
            w.clickAndSettle("SpeedButton5");
        else if (trigger == "New")
            w.key(Qt::Key_N);
        else
            drop(w.box.get(), {QUrl::fromLocalFile(other)});
        QCoreApplication::processEvents();

        // Asked exactly when there was something to lose, in the window's language.
        QCOMPARE(w.questions, edited ? QStringList{QString::fromUtf8("\xC3\x84nderungen an start.tvc speichern?")}
                                     : QStringList{});
        QVERIFY(w.savePresets.isEmpty()); // the document has a file: Save asks for no path
        const bool goesOn = situation == "not modified" || situation == "Save" || situation == "Discard";
        QCOMPARE(w.errors.size(), situation == "save fails" ? 1 : 0);

        // The file on disk.
        if (situation == "Save")
            QCOMPARE(testsupport::readBytes(start.toStdString()), imageBytes(editedModel));
        else if (situation != "save fails")
            QCOMPARE(testsupport::readBytes(start.toStdString()), startBytes);

        // The window and the model.
        if (!goesOn) {
            QVERIFY(w.box->isVisible());
            QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), editedModel)), QString());
            QVERIFY(w.model().zoneInput[core::ZoneC][0][5]);
            QCOMPARE(w.caption(), programTitle + " - " + start + "*");
            QCOMPARE(w.openAsked, 0);
            return;
        }
        if (trigger == "close" || trigger == "Ctrl+Q") {
            QVERIFY(!w.box->isVisible());
        } else if (trigger == "New") {
            QVERIFY(w.box->isVisible());
            Window fresh;
            QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), fresh.model())), QString());
            QCOMPARE(w.caption(), programTitle);
            QCOMPARE(w.form.ListBox1->item(0)->text(), QStringLiteral("0 Nix"));
            QVERIFY(!w.box->document()->history().canUndo());
        } else {
            QCOMPARE(w.openAsked, trigger == "Load" ? 1 : 0);
            QCOMPARE(w.model().sourceName[0], std::string("Other"));
            QCOMPARE(w.form.ListBox1->count(), 3);
            QCOMPARE(w.caption(), programTitle + " - " + other);
            QVERIFY(!w.box->document()->history().canUndo());
        }
    }

    // Save writes to the document's file; without one, and for Save As, it asks.
    void saveAndSaveAs()
    {
        testsupport::TempDir dir;
        Window w;
        w.answerPrompts();
        const QString a = QString::fromStdString(dir.file("a.tvc"));
        const QString b = QString::fromStdString(dir.file("b.tvc"));

        w.clickAndSettle("SpeedButton2A");
        w.savePath.clear(); // cancelled: nothing written, still modified
        w.key(Qt::Key_S);
        QCOMPARE(w.savePresets, QStringList{"Travin.tvc"});
        QVERIFY(w.modified());
        QVERIFY(!QFileInfo::exists(a));

        w.savePath = a;
        w.key(Qt::Key_S);
        QCOMPARE(w.savePresets.size(), 2);
        QCOMPARE(testsupport::readBytes(a.toStdString()), imageBytes(w.model()));
        QCOMPARE(w.caption(), programTitle + " - " + a);
        QVERIFY(!w.modified());

        w.clickAndSettle("SpeedButton3B");
        QCOMPARE(w.caption(), programTitle + " - " + a + "*");
        w.key(Qt::Key_S); // to a.tvc, without a dialog
        QCOMPARE(w.savePresets.size(), 2);
        QCOMPARE(testsupport::readBytes(a.toStdString()), imageBytes(w.model()));
        QCOMPARE(w.caption(), programTitle + " - " + a);

        const std::vector<std::uint8_t> aBytes = testsupport::readBytes(a.toStdString());
        w.clickAndSettle("SpeedButton4C");
        w.savePath = b;
        w.key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); // Save As always asks
        QCOMPARE(w.savePresets.last(), a);
        QCOMPARE(w.caption(), programTitle + " - " + b);
        QCOMPARE(w.model().currentFileName, b.toStdString());
        w.clickAndSettle("SpeedButton5C");
        w.key(Qt::Key_S);
        QCOMPARE(w.savePresets.size(), 3);
        QCOMPARE(testsupport::readBytes(b.toStdString()), imageBytes(w.model()));
        QCOMPARE(testsupport::readBytes(a.toStdString()), aBytes); // the original is left alone

        // The Save button keeps asking, preset with the document's file.
        w.savePath.clear();
        w.clickAndSettle("SpeedButton6");
        QCOMPARE(w.savePresets.last(), b);
    }

    // The caption's mark follows the model, also when an edit is undone by hand.
    void theMarkFollowsTheModel()
    {
        Window w;
        w.answerPrompts();
        QCOMPARE(w.caption(), programTitle);
        QVERIFY(!w.box->isWindowModified());
        w.clickAndSettle("SpeedButton1A");
        QVERIFY(w.box->isWindowModified());
        QCOMPARE(w.caption(), programTitle + "*");
        w.clickAndSettle("SpeedButton1A"); // pressed again: as it was
        QVERIFY(!w.box->isWindowModified());
        QCOMPARE(w.caption(), programTitle);

        // The value slider marks the window while it is still open.
        bool markedWhileOpen = false;
        uitest::whenModal([&](QWidget* modal) {
            auto* slider = qobject_cast<TSliderBox*>(modal);
            QTest::keyClick(slider->TrackBar1, Qt::Key_Right);
            markedWhileOpen = w.box->isWindowModified();
            click(slider->BitBtn1);
        });
        click(w.get("EditE2"));
        QTRY_VERIFY(markedWhileOpen);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(w.box->isWindowModified());
        w.key(Qt::Key_Z);
        QVERIFY(!w.box->isWindowModified());
        QCOMPARE(w.caption(), programTitle);
    }

    // Each user action is one step; undoing all of them gives back the loaded
    // file byte for byte, redoing all of them the final state.
    void undoAndRedoEveryAction()
    {
        testsupport::TempDir dir;
        const QString start = writeConfig(dir, "start.tvc", [](core::ConfigModel& m) {
            m.sourceCount = 8;
            m.irRoutingEnabled = 1;
        });
        Window w(start);
        w.answerPrompts();
        QTRY_VERIFY(w.box->parts().irouteBox->isVisible());
        const std::vector<std::uint8_t> startBytes = testsupport::readBytes(start.toStdString());

        std::vector<core::ConfigModel> states{w.model()};
        std::vector<int> shownAfter{0};
        std::vector<QString> names;
        auto step = [&](const QString& what, const std::function<void()>& act) {
            w.activate();
            if (qEnvironmentVariableIsSet("TRAVIN_TRACE"))
                qDebug() << what;
            act();
            QCoreApplication::processEvents();
            if (!core::sameDocument(states.back(), w.model())) {
                states.push_back(w.model());
                shownAfter.push_back(w.model().currentSource);
                names.push_back(what);
            }
            QCOMPARE(w.box->document()->history().undoCount(), states.size() - 1);
        };

        // A repeatable mix of every kind of edit, on several sources.
        quint32 seed = 12345;
        auto below = [&seed](int n) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % quint32(n));
        };
        for (int i = 0; i < 60; ++i) {
            const QString zone = QStringList{"A", "B", "C"}.at(below(3));
            switch (below(12)) {
            case 0:
                step("select source", [&] { uitest::clickRow(w.form.ListBox1, below(w.form.ListBox1->count())); });
                break;
            case 1:
            case 2:
                step("routing", [&] { click(w.get(QStringLiteral("SpeedButton%1%2").arg(1 + below(7)).arg(zone))); });
                break;
            case 3:
                step("bridge", [&] { click(w.get("SpeedButton" + zone + zone)); });
                break;
            case 4:
                step("slider", [&] { slide(w.get(QStringLiteral("EditE%1").arg(1 + below(7))), {below(21), below(21)}); });
                break;
            case 5:
                step("rename", [&] {
                    renameSource(w.form.ListBox1, below(w.form.ListBox1->count()), QStringLiteral("Name %1").arg(i));
                });
                break;
            case 6:
                step("setting", [&] { uitest::choose(w.get<QComboBox>(QStringLiteral("ComboBox%1").arg(QList<int>{2, 6, 7, 13}.at(below(4)))), below(3)); });
                break;
            case 7:
                step("count", [&] { uitest::choose(w.form.ComboBox4, 1 + below(8)); });
                break;
            case 8:
                step("outlet", [&] {
                    const int o = 1 + below(4);
                    click(below(2) ? w.get(QStringLiteral("CheckBoxAkt%1").arg(o)) : w.get(QStringLiteral("SpeedButton%1").arg(o)));
                });
                break;
            case 9:
                step("outlet name", [&] {
                    QLineEdit* field = w.get<QLineEdit>(QStringLiteral("Edit%1").arg(1 + below(4)));
                    click(field);
                    QTest::keyClicks(field, QStringLiteral("x%1").arg(i));
                    uitest::clickRow(w.form.ListBox1, 0); // typing ends with a click elsewhere
                });
                break;
            case 10:
                step("language", [&] { click(w.get(QStringLiteral("Image%1").arg(QList<int>{34, 35, 36, 37}.at(below(4))))); });
                break;
            case 11:
                step("IR route", [&] { click(w.box->parts().irouteBox->CheckBox(2 + below(6))); });
                break;
            }
        }
        QVERIFY2(states.size() > 35, qPrintable(QString::number(states.size())));
        const core::ConfigModel final = w.model();

        QApplication::setActiveWindow(w.box.get());
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            w.key(Qt::Key_Z);
            QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), states[i - 1])), QString());
            // The source the undone step changed is the one shown.
            const int changed = core::changedSource(states[i], states[i - 1]);
            if (changed >= 0 && changed < w.model().sourceCount)
                QCOMPARE(w.form.ListBox1->currentRow(), changed);
            QCOMPARE(w.model().currentSource, w.form.ListBox1->currentRow());
            QCOMPARE(w.form.ListBox1->count(), std::clamp<int>(w.model().sourceCount, 1, 10));
        }
        w.key(Qt::Key_Z); // nothing left to undo
        QCOMPARE(imageBytes(w.model()), startBytes);
        QVERIFY(!w.modified());
        QCOMPARE(w.caption(), programTitle + " - " + start);

        for (std::size_t i = 1; i < states.size(); ++i) {
            w.key(i % 2 ? Qt::Key_Y : Qt::Key_Z, i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), states[i])), QString());
        }
        w.key(Qt::Key_Y);
        QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), final)), QString());
        QCOMPARE(imageBytes(w.model()), imageBytes(final));

        // The window shows the restored model: a routing click lands where the model says.
        const int s = w.model().currentSource;
        QCOMPARE(w.get<QToolButton>("SpeedButton1A")->isChecked(), bool(w.model().zoneInput[core::ZoneA][s][0]));

        // A new edit after undoing drops what could be redone.
        w.key(Qt::Key_Z);
        QVERIFY(w.box->document()->history().canRedo());
        w.clickAndSettle("SpeedButton7B");
        QVERIFY(!w.box->document()->history().canRedo());
    }

    // A slider session with many moves, a rename and a typed name are one step each.
    void sessionsAreOneStep()
    {
        Window w;
        w.answerPrompts();
        slide(w.get("EditAL"), {5, 12, 3, 9});
        QCOMPARE(w.model().outputLevel[core::AL][0], 9);
        renameSource(w.form.ListBox1, 2, "Platte");
        QLineEdit* name = w.get<QLineEdit>("Edit2");
        click(name);
        QTest::keyClicks(name, "abc");
        QCoreApplication::processEvents();
        QCOMPARE(w.box->document()->history().undoCount(), 3u);
        QVERIFY(w.trigger("ActionUndo")); // the typing
        QCOMPARE(w.model().outletName[1], std::string("AC OUT 2"));
        QCOMPARE(name->text(), QStringLiteral("AC OUT 2"));
        QVERIFY(w.trigger("ActionUndo")); // the rename
        QCOMPARE(w.form.ListBox1->item(2)->text(), QStringLiteral("2 CD"));
        QCOMPARE(w.form.ListBox1->currentRow(), 2);
        QVERIFY(w.trigger("ActionUndo")); // the whole slider session
        QCOMPARE(w.model().outputLevel[core::AL][0], 0);
        QCOMPARE(w.get<QLineEdit>("EditAL")->text(), QStringLiteral("0dB"));
        QVERIFY(!w.trigger("ActionUndo"));
    }

    // Open, Print and every other command have their standard keys on the window.
    void shortcuts()
    {
        testsupport::TempDir dir;
        Window w;
        w.answerPrompts();
        w.key(Qt::Key_O);
        QCOMPARE(w.openAsked, 1);

        bool printShown = false;
        uitest::whenModal([&](QWidget* modal) {
            printShown = qobject_cast<TPrintBox*>(modal) != nullptr;
            modal->close();
        });
        w.key(Qt::Key_P);
        QTRY_VERIFY(printShown);

        // Keys reach the window wherever the focus is in it.
        w.get("ComboBox7")->setFocus();
        w.clickAndSettle("SpeedButton2B");
        w.key(Qt::Key_Z, Qt::ControlModifier, w.get("ComboBox7"));
        QVERIFY(!w.modified());
        w.key(Qt::Key_Y, Qt::ControlModifier, w.get("SpeedButton7"));
        QVERIFY(w.modified());

        const std::pair<QAction*, QKeySequence> expected[] = {
            {w.action("ActionOpen"), QKeySequence("Ctrl+O")},
            {w.action("ActionSave"), QKeySequence("Ctrl+S")},
            {w.action("ActionSaveAs"), QKeySequence("Ctrl+Shift+S")},
            {w.action("ActionPrint"), QKeySequence("Ctrl+P")},
            {w.action("ActionUndo"), QKeySequence("Ctrl+Z")},
            {w.action("ActionRedo"), QKeySequence("Ctrl+Shift+Z")},
            {w.action("ActionRedo"), QKeySequence("Ctrl+Y")},
            {w.action("ActionNew"), QKeySequence("Ctrl+N")},
            {w.action("ActionQuit"), QKeySequence("Ctrl+Q")},
        };
        for (const auto& [action, key] : expected) {
            QVERIFY2(action->shortcuts().contains(key), qPrintable(key.toString()));
            QVERIFY(w.box->actions().contains(action));
        }

        w.answer = Answer::Discard;
        w.key(Qt::Key_Q);
        QCOMPARE(w.questions.size(), 1);
        QVERIFY(!w.box->isVisible());
    }

    // A drop of several files loads the first; what is no local file is refused.
    void droppedFiles()
    {
        testsupport::TempDir dir;
        const QString first = writeConfig(dir, "first.tvc", [](core::ConfigModel& m) { m.sourceName[0] = "First"; });
        const QString second = writeConfig(dir, "second.tvc", [](core::ConfigModel& m) { m.sourceName[0] = "Second"; });
        Window w;
        w.answerPrompts();
        QMimeData web;
        web.setUrls({QUrl("https://example.org/x.tvc")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.box.get(), &enter);
        QVERIFY(!enter.isAccepted());

        drop(w.box.get(), {QUrl("https://example.org/x.tvc"), QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
        QCOMPARE(w.model().sourceName[0], std::string("First"));
        QCOMPARE(w.caption(), programTitle + " - " + first);
        QVERIFY(w.questions.isEmpty());
        QVERIFY(w.errors.isEmpty());
    }

    // The file dialogs are made when first needed and start in the file's folder.
    void fileDialogs()
    {
        testsupport::TempDir dir;
        std::filesystem::create_directory(dir.path() / "sub");
        const QString start = writeConfig(dir, "sub/start.tvc", [](core::ConfigModel& m) { m.languageIndex = 0; });
        WindowUnderTest w(start);
        QVERIFY(!w.box->findChild<QFileDialog*>("OpenDialog1"));
        QVERIFY(!w.box->findChild<QFileDialog*>("SaveDialog1"));

        QStringList seen;
        // What the next file dialog shows: name, title, filters, folder, suffix; then cancelled.
        const auto describeNextDialog = [&seen] {
            seen.clear();
            uitest::whenModal([&seen](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                seen << dialog->objectName() << dialog->windowTitle() << dialog->nameFilters().join("|")
                     << dialog->directory().absolutePath() << dialog->defaultSuffix();
                dialog->reject();
            });
        };
        describeNextDialog();
        click(w.get("SpeedButton5"));
        QTRY_COMPARE(seen.size(), 5);
        QCOMPARE(seen, QStringList({"OpenDialog1", "Load configuration", "Configuration files (*.tvc)|All files (*)",
                                    QFileInfo(start).absolutePath(), "tvc"}));
        QCOMPARE(w.model().sourceName[0], std::string("0 Nix")); // cancelled: nothing changed

        describeNextDialog();
        click(w.get("SpeedButton6"));
        QTRY_COMPARE(seen.size(), 5);
        QCOMPARE(seen, QStringList({"SaveDialog1", "Save configuration", "Configuration files (*.tvc)",
                                    QFileInfo(start).absolutePath(), "tvc"}));
        QVERIFY(w.box->findChild<QFileDialog*>("OpenDialog1"));
    }

    // The question box itself, in the window's language.
    // Every kind of edit, twice: undoing both gives the loaded file's bytes
    // without the mark, redoing brings back each step as it was recorded, and
    // a new edit after an undo drops what could be redone. The file carries
    // Routing as 7, a value the check box shows as ticked but cannot write.
    void undoRedoEveryKindOfEdit_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"routing", "bridge", "input level", "output level", "outlet delay", "rename memory",
                                 "rename memory to empty", "memory count", "language", "IR routing flag",
                                 "outlet activation", "outlet on/off", "outlet name", "outlet options",
                                 "four outlets", "ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5",
                                 "ComboBox6", "ComboBox7", "ComboBox8", "ComboBox9", "ComboBox10", "ComboBox12",
                                 "ComboBox13", "ColorBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                                 "rename source", "paste setup", "IR route", "diagnostic box"})
            QTest::newRow(kind) << kind;
    }

    void undoRedoEveryKindOfEdit()
    {
        QFETCH(QString, kind);
        testsupport::TempDir dir;
        const QString start = writeConfig(dir, "start.tvc", [](core::ConfigModel& m) {
            m.languageIndex = text::English;
            m.irRoutingEnabled = 7;
            m.displayBrightness = 80;
            m.memoryCount = 5;
            m.outletAction[0][0] = 2; // outlet 1 switched on after its first delay step for source 0
            m.zoneInput[core::ZoneA][0][4] = true; // a setup of source 0 to copy
            m.inputLevel[0][2] = 5;
        });
        // Loaded while Routing is ticked, the file's 7 stays as it is.
        Window w;
        w.answerPrompts();
        revealHiddenControls(w);
        click(w.form.CheckBox[1]);
        w.answer = Answer::Discard;
        w.openPath = start;
        w.key(Qt::Key_O);
        const std::vector<std::uint8_t> startBytes = testsupport::readBytes(start.toStdString());
        QCOMPARE(imageBytes(w.model()), startBytes);
        QVERIFY(!w.modified());
        QVERIFY(!w.action("ActionUndo")->isEnabled());

        std::vector<int> chosen; // what a combo box showed before each edit
        // A second click on a check box or toggle would only take back the first: the second edit is another.
        const bool toggle = kind == "outlet activation" || kind == "outlet on/off" || kind == "four outlets"
            || kind.startsWith("CheckBox");
        const std::function<void(int)> edit = [&](int i) {
            if ((toggle || (i == 1 && w.box->control<QComboBox>(kind) && w.get<QComboBox>(kind)->count() < 3)) && i == 1)
                click(w.get("SpeedButton3C"));
            else if (kind == "routing")
                click(w.get(QStringLiteral("SpeedButton%1A").arg(1 + i)));
            else if (kind == "bridge")
                click(w.get(i ? "SpeedButtonCC" : "SpeedButtonBB"));
            else if (kind == "input level")
                slide(w.get(QStringLiteral("EditE%1").arg(1 + i)), {4 + i, 7 + i});
            else if (kind == "output level")
                slide(w.get(i ? "EditCR" : "EditAL"), {9});
            else if (kind == "outlet delay")
                slide(w.form.delayFields[0], {3 + i});
            else if (kind == "rename memory")
                renameEntry(w.form.ListBox2, 2 + i, QStringLiteral("Mem %1").arg(i));
            else if (kind == "rename memory to empty")
                renameEntry(w.form.ListBox2, i ? 0 : 2, QString());
            else if (kind == "memory count")
                chooseAnother(w.form.ComboBox14, 4); // never back to the five the file has
            else if (kind == "language")
                click(w.get(i ? "Image37" : "Image34"));
            else if (kind == "IR routing flag")
                click(w.form.CheckBox[1]);
            else if (kind == "outlet activation")
                click(w.form.activateBoxes[0]);
            else if (kind == "outlet on/off")
                click(w.form.onOffButtons[0]);
            else if (kind == "outlet name") {
                QLineEdit* field = w.form.nameFields[0];
                click(field);
                QTest::keyClick(field, Qt::Key_End);
                QTest::keyClicks(field, QStringLiteral("x%1").arg(i));
                uitest::clickRow(w.form.ListBox1, 0); // typing ends with a click elsewhere
            } else if (kind == "outlet options")
                click(i ? w.form.phaseBoxes[0] : w.form.standbyBoxes[0]);
            else if (kind == "four outlets")
                QTest::mouseDClick(w.get(w.model().fourOutletFlag ? "Image14" : "Image15"), Qt::LeftButton);
            else if (kind.startsWith("ComboBox") || kind == "ColorBox1")
                chooseAnother(w.get<QComboBox>(kind), i ? chosen[0] : -1);
            else if (kind.startsWith("CheckBox"))
                click(w.get(kind));
            else if (kind == "rename source")
                renameEntry(w.form.ListBox1, 1 + i, i ? QString() : QStringLiteral("Quelle"));
            else if (kind == "paste setup") {
                uitest::clickRow(w.form.ListBox1, 0);
                QTest::keyClick(w.form.ListBox1, Qt::Key_C, Qt::ControlModifier);
                uitest::clickRow(w.form.ListBox1, 3 + i);
                QTest::keyClick(w.form.ListBox1, Qt::Key_V, Qt::ControlModifier);
            } else if (kind == "IR route")
                click(w.box->parts().irouteBox->CheckBox(2 + i));
            else if (kind == "diagnostic box")
                uitest::choose(w.form.ComboBoxH1, 2 - i);
            else
                QFAIL(qPrintable("no edit for " + kind));
        };

        std::vector<core::ConfigModel> states{w.model()};
        for (int i = 0; i < 2; ++i) {
            if (auto* box = w.box->control<QComboBox>(kind))
                chosen.push_back(box->currentIndex());
            w.activate();
            edit(i);
            QCoreApplication::processEvents();
            QVERIFY2(!core::sameDocument(states.back(), w.model()), "the edit changed nothing");
            states.push_back(w.model());
            QCOMPARE(w.box->document()->history().undoCount(), states.size() - 1);
            QVERIFY(w.modified());
            checkShown(w);
        }
        for (int k = 1; k >= 0; --k) {
            w.key(Qt::Key_Z);
            checkState(w, states[k]);
            checkShown(w);
        }
        QCOMPARE(imageBytes(w.model()), startBytes);
        QVERIFY(!w.modified());
        QCOMPARE(w.caption(), programTitle + " - " + start);
        QVERIFY(!w.action("ActionUndo")->isEnabled());
        w.key(Qt::Key_Z); // nothing left: nothing changes
        checkState(w, states[0]);
        for (int k = 1; k <= 2; ++k) {
            w.key(Qt::Key_Y);
            checkState(w, states[k]);
            checkShown(w);
        }
        QVERIFY(!w.action("ActionRedo")->isEnabled());
        w.key(Qt::Key_Z);
        QVERIFY(w.action("ActionRedo")->isEnabled());
        w.clickAndSettle("SpeedButton7C");
        QVERIFY(!w.box->document()->history().canRedo());
        QVERIFY(!w.action("ActionRedo")->isEnabled());
        w.key(Qt::Key_Y); // nothing to redo
        QVERIFY(w.model().zoneInput[core::ZoneC][w.model().currentSource][6]);
    }

    // Route IN1 to A, rename memory B to nothing, route IN2 to B, then undo
    // three times: every edit comes undone, the empty name comes back empty.
    void undoAfterRenamingAMemoryToNothing()
    {
        testsupport::TempDir dir;
        const QString start = writeConfig(dir, "start.tvc", [](core::ConfigModel&) {});
        Window w(start);
        w.answerPrompts();
        const std::vector<std::uint8_t> startBytes = testsupport::readBytes(start.toStdString());
        const std::string memoryB = w.model().memoryName[1];
        w.clickAndSettle("SpeedButton1A");
        renameEntry(w.form.ListBox2, 1, QString());
        QCOMPARE(w.model().memoryName[1], std::string());
        w.clickAndSettle("SpeedButton2B");
        const core::ConfigModel edited = w.model();
        for (int i = 0; i < 3; ++i)
            w.key(Qt::Key_Z);
        QCOMPARE(imageBytes(w.model()), startBytes);
        QCOMPARE(w.model().memoryName[1], memoryB);
        QVERIFY(!w.modified());
        QVERIFY(!w.caption().endsWith('*'));
        w.key(Qt::Key_Y);
        w.key(Qt::Key_Y);
        QCOMPARE(w.model().memoryName[1], std::string()); // shown empty again, as it was
        QCOMPARE(w.form.ListBox2->item(1)->text(), QString());
        w.key(Qt::Key_Y);
        checkState(w, edited);
        checkShown(w);
    }

    // With English set, memory B renamed to its German default name stays so
    // through undo and redo, and two undos get back to German.
    void undoAfterGivingAMemoryAnotherLanguagesName()
    {
        Window w;
        w.answerPrompts();
        const core::ConfigModel german = w.model();
        click(w.get("Image35"));
        QCOMPARE(w.model().memoryName[1], std::string("Memory B"));
        renameEntry(w.form.ListBox2, 1, QStringLiteral("Speicher B"));
        QCOMPARE(w.model().memoryName[1], std::string("Speicher B"));
        w.key(Qt::Key_Z);
        QCOMPARE(w.model().memoryName[1], std::string("Memory B"));
        w.key(Qt::Key_Y);
        QCOMPARE(w.model().memoryName[1], std::string("Speicher B"));
        QCOMPARE(w.form.ListBox2->item(1)->text(), QStringLiteral("Speicher B"));
        QCOMPARE(int(w.model().languageIndex), int(text::English));
        w.key(Qt::Key_Z);
        w.key(Qt::Key_Z);
        checkState(w, german);
        QCOMPARE(int(w.model().languageIndex), int(text::German));
        QCOMPARE(w.get<QLabel>("Label20")->text(), QStringLiteral("Bezeichnung"));
        QVERIFY(!w.modified());
        checkShown(w);
    }

    // A file with Routing 7, loaded while Routing is ticked: unticking and
    // undoing gives the file back, not a Routing of 1 as a new step.
    void undoRoutingFlagOfALoadedSeven()
    {
        testsupport::TempDir dir;
        const QString seven = writeConfig(dir, "seven.tvc", [](core::ConfigModel& m) { m.irRoutingEnabled = 7; });
        Window w;
        w.answerPrompts();
        revealHiddenControls(w);
        click(w.form.CheckBox[1]);
        QVERIFY(w.form.CheckBox[1]->isChecked());
        w.answer = Answer::Discard;
        w.openPath = seven;
        w.key(Qt::Key_O);
        QCOMPARE(int(w.model().irRoutingEnabled), 7);
        QVERIFY(!w.modified());
        w.activate();
        click(w.form.CheckBox[1]);
        QCOMPARE(int(w.model().irRoutingEnabled), 0);
        w.key(Qt::Key_Z);
        QCOMPARE(int(w.model().irRoutingEnabled), 7);
        QCOMPARE(imageBytes(w.model()), testsupport::readBytes(seven.toStdString()));
        QVERIFY(!w.modified());
        QVERIFY(w.box->document()->history().canRedo());
        QVERIFY(!w.box->document()->history().canUndo());
        w.key(Qt::Key_Y);
        QCOMPARE(int(w.model().irRoutingEnabled), 0);
        checkShown(w);
    }

    // Ctrl+Z in an outlet name field undoes the typing there first, then the
    // document's last step; the field never brings back what was undone.
    void undoInANameField()
    {
        Window w;
        w.answerPrompts();
        QLineEdit* field = w.form.nameFields[0];
        const QString name = field->text();
        QVERIFY(!w.action("ActionUndo")->isEnabled());
        QVERIFY(!w.action("ActionRedo")->isEnabled());
        w.clickAndSettle("SpeedButton1A");
        click(field);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, "ab");
        QCoreApplication::processEvents();
        QCOMPARE(w.model().outletName[0], (name + "ab").toStdString());

        w.key(Qt::Key_Z, Qt::ControlModifier, field); // the typing
        QCOMPARE(field->text(), name);
        QCOMPARE(w.model().outletName[0], name.toStdString());
        QVERIFY(w.model().zoneInput[core::ZoneA][0][0]);
        QVERIFY(w.modified());
        w.key(Qt::Key_Z, Qt::ControlModifier, field); // the routing click
        QVERIFY(!w.model().zoneInput[core::ZoneA][0][0]);
        QCOMPARE(field->text(), name);
        QVERIFY(!w.modified());
        QVERIFY(!w.action("ActionUndo")->isEnabled());
        w.key(Qt::Key_Z, Qt::ControlModifier, field); // nothing anywhere
        QCOMPARE(field->text(), name);
        QVERIFY(!w.model().zoneInput[core::ZoneA][0][0]);

        w.key(Qt::Key_Y, Qt::ControlModifier, field);
        QVERIFY(w.model().zoneInput[core::ZoneA][0][0]);
        QCOMPARE(field->text(), name);
        w.key(Qt::Key_Y, Qt::ControlModifier, field);
        QCOMPARE(field->text(), name + "ab");
        QCOMPARE(w.model().outletName[0], (name + "ab").toStdString());
        QVERIFY(!w.action("ActionRedo")->isEnabled());
        // Shown by the document: the field has no typing of its own to undo.
        QVERIFY(!field->isUndoAvailable());
        w.key(Qt::Key_Z, Qt::ControlModifier, field);
        QCOMPARE(field->text(), name);
        w.key(Qt::Key_Z, Qt::ControlModifier, field);
        QVERIFY(!w.model().zoneInput[core::ZoneA][0][0]);
        QCOMPARE(field->text(), name);
        QVERIFY(!w.modified());

        // The same in the editable count boxes: with nothing typed there, the keys are the window's.
        for (const char* count : {"ComboBox4", "ComboBox14"}) {
            w.clickAndSettle("SpeedButton2C");
            auto* box = w.get<QComboBox>(count);
            QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
            w.key(Qt::Key_Z, Qt::ControlModifier, box);
            QVERIFY2(!w.model().zoneInput[core::ZoneC][0][1], count);
            w.key(Qt::Key_Y, Qt::ControlModifier, box);
            QVERIFY2(w.model().zoneInput[core::ZoneC][0][1], count);
            w.key(Qt::Key_Z, Qt::ControlModifier, box);
        }
    }

    // A value with no entry in its box leaves the box on the entry it showed
    // before. Undo and redo show every box exactly as it was in that state,
    // and the report prints what the boxes show.
    void undoShowsWhatTheBoxesShowed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::function<void(core::ConfigModel&)>>("edit");
        QTest::newRow("encoder 85 without debugging")
            << "ComboBox10" << "Encoder resolution"
            << std::function<void(core::ConfigModel&)>([](core::ConfigModel& m) { m.encoderResolution = 85; });
        QTest::newRow("step 6") << "ComboBox2" << "Step"
                                << std::function<void(core::ConfigModel&)>([](core::ConfigModel& m) { m.volumeStep = 6; });
        QTest::newRow("text time 30") << "ComboBox8" << "Text remain time"
                                      << std::function<void(core::ConfigModel&)>([](core::ConfigModel& m) { m.textRemainTime = 30; });
        QTest::newRow("brightness 50") << "ComboBox6" << "Brightness"
                                       << std::function<void(core::ConfigModel&)>([](core::ConfigModel& m) { m.displayBrightness = 50; });
        QTest::newRow("colour 20") << "ColorBox1" << "Color"
                                   << std::function<void(core::ConfigModel&)>([](core::ConfigModel& m) { m.displayColour = 20; });
    }

    void undoShowsWhatTheBoxesShowed()
    {
        QFETCH(QString, control);
        QFETCH(QString, label);
        QFETCH(std::function<void(core::ConfigModel&)>, edit);
        testsupport::TempDir dir;
        const QString file = writeConfig(dir, "unlisted.tvc", [&](core::ConfigModel& m) {
            m.languageIndex = text::English;
            m.debugLevel = 0;
            edit(m);
        });
        Window w;
        w.answerPrompts();
        // The entries the boxes show before the load, other than the factory ones.
        auto* box = w.get<QComboBox>(control);
        chooseAnother(box);
        QCoreApplication::processEvents();
        w.answer = Answer::Discard;
        w.openPath = file;
        w.key(Qt::Key_O);
        QVERIFY(!w.modified());
        const QList<int> loaded = settingPositions(w);
        const QString loadedEntry = box->currentText();
        QVERIFY(!loadedEntry.isEmpty());

        w.activate();
        chooseAnother(box);
        QCoreApplication::processEvents();
        QVERIFY(w.modified());
        const QList<int> chosen = settingPositions(w);
        QVERIFY(chosen != loaded);

        w.key(Qt::Key_Z);
        QVERIFY(!w.modified());
        QCOMPARE(settingPositions(w), loaded);
        QCOMPARE(box->currentText(), loadedEntry);
        TPrintBox* print = w.box->parts().printBox;
        print->fillpage();
        QVERIFY2(QString::fromStdString(print->pageText()).contains(label + " = " + loadedEntry),
                 qPrintable(QString::fromStdString(print->pageText())));

        w.key(Qt::Key_Y);
        QVERIFY(w.modified());
        QCOMPARE(settingPositions(w), chosen);
        w.key(Qt::Key_Z);
        QCOMPARE(settingPositions(w), loaded);
    }

    // Ctrl+Z in a name field whose typing is not the last step undoes the
    // last step, not the field's typing: the document's undo keeps the order
    // of the edits, and no undone typing comes back as a new step.
    void undoInAFieldKeepsTheOrderOfTheEdits()
    {
        Window w;
        w.answerPrompts();
        QLineEdit* third = w.form.nameFields[2];
        QLineEdit* fourth = w.form.nameFields[3];
        const QString name3 = third->text();
        const QString name4 = fourth->text();
        click(third);
        QTest::keyClick(third, Qt::Key_End);
        QTest::keyClicks(third, "ABC");
        QCoreApplication::processEvents();
        click(fourth);
        QTest::keyClick(fourth, Qt::Key_End);
        QTest::keyClicks(fourth, "X");
        QCoreApplication::processEvents();
        click(third);
        QCoreApplication::processEvents();
        QVERIFY(third->isUndoAvailable()); // the field's own undo would take "ABC" away

        w.key(Qt::Key_Z, Qt::ControlModifier, third); // the last edit: the "X"
        QCOMPARE(fourth->text(), name4);
        QCOMPARE(third->text(), name3 + "ABC");
        QCOMPARE(w.model().outletName[3], name4.toStdString());
        QCOMPARE(w.model().outletName[2], (name3 + "ABC").toStdString());
        w.key(Qt::Key_Z, Qt::ControlModifier, third); // then the "ABC"
        QCOMPARE(third->text(), name3);
        QCOMPARE(fourth->text(), name4);
        QCOMPARE(w.model().outletName[2], name3.toStdString());
        QVERIFY(!w.modified());
        QVERIFY(!w.action("ActionUndo")->isEnabled());
        w.key(Qt::Key_Z, Qt::ControlModifier, third); // nothing left: nothing comes back
        QCOMPARE(third->text(), name3);
        QCOMPARE(w.model().outletName[2], name3.toStdString());
        QCOMPARE(w.box->document()->history().redoCount(), 2u);

        w.key(Qt::Key_Y, Qt::ControlModifier, third);
        QCOMPARE(third->text(), name3 + "ABC");
        QCOMPARE(fourth->text(), name4);
        w.key(Qt::Key_Y, Qt::ControlModifier, third);
        QCOMPARE(fourth->text(), name4 + "X");
        QVERIFY(!w.action("ActionRedo")->isEnabled());
        checkShown(w);
    }

    // After undo and redo a name field shows the start of its name, as after
    // a load, not the end of it.
    void aRestoredNameShowsItsStart()
    {
        Window w;
        w.answerPrompts();
        QLineEdit* field = w.form.nameFields[1];
        click(field);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClicks(field, "XYZXYZ"); // longer than the field shows
        QCoreApplication::processEvents();
        w.clickAndSettle("SpeedButton1A");
        for (int key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_Z, Qt::Key_Z, Qt::Key_Y}) {
            w.key(key);
            for (QLineEdit* name : w.form.nameFields)
                QVERIFY2(name->cursorPosition() == 0, qPrintable(name->objectName() + ": " + name->text()));
        }
        QCOMPARE(field->text(), QStringLiteral("AC OUT 2XYZXYZ"));
    }

    // Ctrl+S on a file that another program changed since it was loaded asks
    // first: Overwrite, Save As or Cancel. A file that is unchanged or gone is
    // written without a word.
    void askBeforeOverwritingAChangedFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        using O = TTravinPrompts::Overwrite;
        QTest::newRow("unchanged") << "unchanged" << int(O::Cancel) << false;
        QTest::newRow("deleted") << "deleted" << int(O::Cancel) << false;
        for (const char* change : {"rewritten", "replaced by a link"})
            for (const auto& [answer, name] : {std::pair{O::Overwrite, "Overwrite"}, {O::SaveAs, "Save As"},
                                                {O::Cancel, "Cancel"}})
                QTest::addRow("%s, %s", change, name) << change << int(answer) << true;
    }

    void askBeforeOverwritingAChangedFile()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        using O = TTravinPrompts::Overwrite;
        testsupport::TempDir dir;
        const QString file = writeConfig(dir, "a.tvc", [](core::ConfigModel&) {});
        const QString other = writeConfig(dir, "other.tvc", [](core::ConfigModel& m) { m.sourceCount = 9; });
        const QString copy = QString::fromStdString(dir.file("b.tvc"));
        Window w(file);
        w.answerPrompts();
        QStringList questions;
        w.box->prompts().askOverwriteChanged = [&](const QString& question) {
            questions << question;
            return O(answer);
        };
        w.savePath = copy;
        w.clickAndSettle("SpeedButton1A");

        std::filesystem::path path(file.toStdString());
        if (change == "rewritten") {
            testsupport::writeBytes(path.string(), testsupport::readBytes(other.toStdString()));
        } else if (change == "replaced by a link") {
#ifdef Q_OS_WIN
            QSKIP("symbolic links need rights a test does not have on Windows");
#endif
            std::filesystem::remove(path);
            std::filesystem::create_symlink(other.toStdString(), path);
        } else if (change == "deleted") {
            std::filesystem::remove(path);
        }
        const std::vector<std::uint8_t> onDisk = change == "deleted" ? std::vector<std::uint8_t>()
                                                                     : testsupport::readBytes(path.string());
        w.key(Qt::Key_S);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(questions.first(), QString::fromStdString(text::fileChangedQuestion(path.string(), text::German)));
        const O result = asked ? O(answer) : O::Overwrite;
        switch (result) {
        case O::Overwrite:
            QCOMPARE(testsupport::readBytes(path.string()), imageBytes(w.model()));
            QVERIFY(!w.modified());
            QCOMPARE(w.caption(), programTitle + " - " + file);
            break;
        case O::SaveAs:
            QCOMPARE(testsupport::readBytes(copy.toStdString()), imageBytes(w.model()));
            QCOMPARE(testsupport::readBytes(path.string()), onDisk);
            QVERIFY(!w.modified());
            QCOMPARE(w.caption(), programTitle + " - " + copy);
            break;
        case O::Cancel:
            QCOMPARE(testsupport::readBytes(path.string()), onDisk);
            QVERIFY(!QFileInfo::exists(copy));
            QVERIFY(w.modified());
            break;
        }
        // Once written, the file is the document's again: the next save does not ask.
        if (result != O::Cancel) {
            w.clickAndSettle("SpeedButton2A");
            w.key(Qt::Key_S);
            QCOMPARE(questions.size(), asked ? 1 : 0);
            QVERIFY(!w.modified());
        }
    }

    void theOverwriteQuestionBox_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("English") << "Image35"
                                 << "The file %1 has changed on disk since it was loaded or last saved. Overwrite it?"
                                 << QStringList{"Overwrite", QString::fromUtf8("Save As\xE2\x80\xA6"), "Cancel"};
        QTest::newRow("German") << "Image34"
                                << QString::fromUtf8("Die Datei %1 wurde seit dem Laden oder letzten Speichern auf dem "
                                                     "Datentr\xC3\xA4ger ge\xC3\xA4ndert. \xC3\x9C" "berschreiben?")
                                << QStringList{QString::fromUtf8("\xC3\x9C" "berschreiben"),
                                               QString::fromUtf8("Speichern unter\xE2\x80\xA6"), "Abbrechen"};
        QTest::newRow("French") << "Image36"
                                << QString::fromUtf8("Le fichier %1 a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9 sur le disque depuis "
                                                     "son chargement ou son dernier enregistrement. L\xE2\x80\x99\xC3\xA9"
                                                     "craser\xC2\xA0?")
                                << QStringList{QString::fromUtf8("\xC3\x89" "craser"),
                                               QString::fromUtf8("Enregistrer sous\xE2\x80\xA6"), "Annuler"};
        QTest::newRow("Spanish") << "Image37"
                                 << QString::fromUtf8("El archivo %1 ha cambiado en el disco desde que se carg\xC3\xB3 o se "
                                                      "guard\xC3\xB3 por \xC3\xBAltima vez. \xC2\xBFSobrescribirlo?")
                                 << QStringList{"Sobrescribir", QString::fromUtf8("Guardar como\xE2\x80\xA6"), "Cancelar"};
    }

    void theOverwriteQuestionBox()
    {
        QFETCH(QString, flag);
        QFETCH(QString, question);
        QFETCH(QStringList, buttons);
        testsupport::TempDir dir;
        const QString file = writeConfig(dir, "a.tvc", [](core::ConfigModel&) {});
        WindowUnderTest w(file);
        click(w.get(flag));
        testsupport::writeBytes(file.toStdString(), std::vector<std::uint8_t>(1024, 0xB4));
        QString text;
        QStringList shown;
        readQuestionThenCancel(text, shown);
        QApplication::setActiveWindow(w.box.get());
        QTest::keyClick(w.form.ListBox1, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!text.isEmpty());
        QCOMPARE(text, question.arg(file));
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
        QCOMPARE(testsupport::readBytes(file.toStdString()), std::vector<std::uint8_t>(1024, 0xB4));
    }

    // The document says when its state changes and when a state must be
    // shown, and loads and saves itself.
    void theDocumentObject()
    {
        testsupport::TempDir dir;
        TDocument doc;
        core::SetDefaults(doc.model());
        // As the editor starts: a load applies the file's language to the memory names.
        core::renameDefaultMemories(doc.model(), doc.model().languageIndex);
        doc.start();
        QSignalSpy modified(&doc, &TDocument::modifiedChanged);
        QSignalSpy file(&doc, &TDocument::fileChanged);
        QSignalSpy history(&doc, &TDocument::historyChanged);
        QSignalSpy shown(&doc, &TDocument::showState);
        const core::ConfigModel start = doc.model();

        doc.model().zoneInput[core::ZoneA][2][3] = true;
        QVERIFY(doc.record());
        QCOMPARE(modified.size(), 1);
        QCOMPARE(modified.last().at(0).toBool(), true);
        QCOMPARE(history.last(), (QList<QVariant>{true, false}));
        QVERIFY(!doc.record()); // nothing new

        bool restoringWhileShown = false;
        connect(&doc, &TDocument::showState, this, [&](TDocument::Change change, int source) {
            restoringWhileShown = doc.isRestoring();
            if (change == TDocument::Change::Undo || change == TDocument::Change::Redo)
                QCOMPARE(source, 2); // the source the step changed
            QVERIFY(!doc.record()); // showing records nothing
        });
        QVERIFY(doc.undo());
        QVERIFY(restoringWhileShown);
        QVERIFY(!doc.isRestoring());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.last().at(0).value<TDocument::Change>(), TDocument::Change::Undo);
        QVERIFY(core::sameDocument(doc.model(), start));
        QCOMPARE(modified.last().at(0).toBool(), false);
        QCOMPARE(history.last(), (QList<QVariant>{false, true}));
        QVERIFY(!doc.undo());
        QVERIFY(doc.redo());
        QCOMPARE(shown.last().at(0).value<TDocument::Change>(), TDocument::Change::Redo);
        QVERIFY(doc.model().zoneInput[core::ZoneA][2][3]);

        const std::string path = dir.file("a.tvc");
        const core::SaveResult saved = doc.save(path);
        QVERIFY(saved.ok);
        QCOMPARE(testsupport::readBytes(path), imageBytes(doc.model()));
        QCOMPARE(file.size(), 1);
        QCOMPARE(file.last().at(0).toString(), QString::fromStdString(path));
        QCOMPARE(doc.proposedName(), path);
        QVERIFY(!doc.isModified());
        QVERIFY(doc.canUndo()); // a save keeps the history
        QVERIFY(!doc.changedOnDisk());
        testsupport::writeBytes(path, imageBytes(start));
        QVERIFY(doc.changedOnDisk());

        restoringWhileShown = true;
        QCOMPARE(doc.load(path).status, core::LoadStatus::Loaded); // loaded again
        QVERIFY(!restoringWhileShown);
        QCOMPARE(shown.last().at(0).value<TDocument::Change>(), TDocument::Change::Loaded);
        QVERIFY(core::sameDocument(doc.model(), start));
        QVERIFY(!doc.changedOnDisk());
        QVERIFY(!doc.canUndo());
        QCOMPARE(file.size(), 1); // the same file

        const int shownBefore = shown.size();
        QCOMPARE(doc.load(dir.file("missing.tvc")).status, core::LoadStatus::Missing);
        QCOMPARE(shown.size(), shownBefore); // nothing to show, nothing changed
        QCOMPARE(doc.file(), path);

        doc.model().volumeStep = 10;
        QVERIFY(doc.record());
        doc.renew();
        QCOMPARE(shown.last().at(0).value<TDocument::Change>(), TDocument::Change::New);
        QVERIFY(!doc.hasFile());
        QVERIFY(!doc.isModified() && !doc.canUndo());
        QCOMPARE(file.last().at(0).toString(), QString());
    }

    // A save whose file holds the model but whose flush to the disk failed:
    // no error box and no mark, but a warning that the file may not be on the
    // disk yet, in the window's language; a failed save stays an error.
    void aSaveThatIsNotConfirmed_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("warning");
        QTest::newRow("unconfirmed, English") << "Image35" << true << "The file was saved, but the system could not confirm";
        QTest::newRow("unconfirmed, German") << "Image34" << true << "Die Datei wurde gespeichert, aber das System";
        QTest::newRow("unconfirmed, French") << "Image36" << true
                                             << QString::fromUtf8("Le fichier a \xC3\xA9t\xC3\xA9 enregistr\xC3\xA9, mais");
        QTest::newRow("unconfirmed, Spanish") << "Image37" << true << "El archivo se ha guardado, pero el sistema";
        QTest::newRow("failed") << "Image35" << false << QString();
    }

    void aSaveThatIsNotConfirmed()
    {
        QFETCH(QString, flag);
        QFETCH(bool, written);
        QFETCH(QString, warning);
        testsupport::TempDir dir;
        Window w;
        w.answerPrompts();
        QStringList warnings;
        w.box->prompts().showWarning = [&](const QString&, const QString& text) { warnings << text; };
        TDocument* doc = w.box->document();
        doc->write = [written](const std::string& path, core::ConfigModel& model, const core::FileLock* held) {
            core::SaveResult result = core::saveConfigFile(path, model, core::FileKinds::RegularOnly, held);
            // The system could not flush it (EIO), after it was written or instead.
            result.ok = false;
            result.error = EIO;
            result.reason = "Input/output error";
            result.unconfirmed = written;
            if (!written)
                std::filesystem::remove(path);
            return result;
        };
        click(w.get(flag));
        click(w.get("SpeedButton1A"));
        QCoreApplication::processEvents();
        QVERIFY(w.modified());
        w.savePath = QString::fromStdString(dir.file("unsure.tvc"));
        QCOMPARE(w.trigger("ActionSave"), true);
        QCoreApplication::processEvents();
        if (written) {
            QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(warnings[0].startsWith(w.savePath + "\n\n" + warning), qPrintable(warnings[0]));
            QVERIFY(!w.modified());
            QVERIFY(!w.caption().contains('*'));
            QVERIFY(w.caption().endsWith(w.savePath));
            QCOMPARE(testsupport::readBytes(dir.file("unsure.tvc")), imageBytes(w.model()));
        } else {
            QVERIFY(warnings.isEmpty());
            QCOMPARE(w.errors.size(), 1);
            QVERIFY(w.modified());
            QVERIFY(w.caption().contains('*'));
        }
    }

    void theQuestionBox_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("English") << "Image35" << "Save changes to Travin.tvc?"
                                 << QStringList{"Save", "Discard", "Cancel"};
        QTest::newRow("German") << "Image34" << QString::fromUtf8("\xC3\x84nderungen an Travin.tvc speichern?")
                                << QStringList{"Speichern", "Verwerfen", "Abbrechen"};
        QTest::newRow("French") << "Image36" << QString::fromUtf8("Enregistrer les modifications de Travin.tvc\xC2\xA0?")
                                << QStringList{"Enregistrer", "Ne pas enregistrer", "Annuler"};
        QTest::newRow("Spanish") << "Image37" << QString::fromUtf8("\xC2\xBFGuardar los cambios en Travin.tvc?")
                                 << QStringList{"Guardar", "Descartar", "Cancelar"};
    }

    void theQuestionBox()
    {
        QFETCH(QString, flag);
        QFETCH(QString, question);
        QFETCH(QStringList, buttons);
        WindowUnderTest w;
        click(w.get(flag)); // also an edit, unless it is German already
        click(w.get("SpeedButton1A"));
        QString text;
        QStringList shown;
        readQuestionThenCancel(text, shown);
        QVERIFY(!w.box->close());
        QVERIFY(w.box->isVisible());
        QCOMPARE(text, question);
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
    }
};

TRAVIN_SUITE_TEST(TestDocumentKeeping, "tst_document_keeping")

} // namespace document_keeping_test

#include "tst_document_keeping.moc"
