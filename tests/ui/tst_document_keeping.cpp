// Keeping the user's work: the modified mark, the question before changes are
// lost, Save and Save As, undo and redo, New, the shortcuts, dropped files and
// the file dialogs, driven as a user drives them.

#include "core/config_file.h"
#include "core/config_image.h"
#include "core/document_state.h"
#include "support/model_compare.h"
#include "support/temp_dir.h"
#include "text/language_switch.h"
#include "report/print_box.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/document_keeper.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using uitest::click;
using Answer = DocumentKeeper::Answer;

const QString title = QStringLiteral("Quorbel Travin Configuration-Software");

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
    text::renameDefaultMemories(m, m.languageIndex);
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
        box->Document->askSaveChanges = [this](const QString& question) {
            questions << question;
            return answer;
        };
        box->askSavePath = [this](const QString& preset) {
            savePresets << preset;
            return savePath;
        };
        box->askOpenPath = [this] {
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
        QTest::keyClick(target ? target : box->ListBox1, Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }

    void clickAndSettle(const QString& name)
    {
        click(get(name));
        QCoreApplication::processEvents();
    }

    bool modified() const { return box->Document->isModified(); }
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

} // namespace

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
        QVERIFY(w.box->Document->actionUndo->isEnabled());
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
            QCOMPARE(w.caption(), title + " - " + start + "*");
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
            QCOMPARE(w.caption(), title + " - " + start + "*");
            QCOMPARE(w.openAsked, 0);
            return;
        }
        if (trigger == "close" || trigger == "Ctrl+Q") {
            QVERIFY(!w.box->isVisible());
        } else if (trigger == "New") {
            QVERIFY(w.box->isVisible());
            Window fresh;
            QCOMPARE(QString::fromStdString(testsupport::savedDifferences(w.model(), fresh.model())), QString());
            QCOMPARE(w.caption(), title);
            QCOMPARE(w.box->ListBox1->item(0)->text(), QStringLiteral("0 Nix"));
            QVERIFY(!w.box->Document->state().canUndo());
        } else {
            QCOMPARE(w.openAsked, trigger == "Load" ? 1 : 0);
            QCOMPARE(w.model().sourceName[0], std::string("Other"));
            QCOMPARE(w.box->ListBox1->count(), 3);
            QCOMPARE(w.caption(), title + " - " + other);
            QVERIFY(!w.box->Document->state().canUndo());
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
        QCOMPARE(w.caption(), title + " - " + a);
        QVERIFY(!w.modified());

        w.clickAndSettle("SpeedButton3B");
        QCOMPARE(w.caption(), title + " - " + a + "*");
        w.key(Qt::Key_S); // to a.tvc, without a dialog
        QCOMPARE(w.savePresets.size(), 2);
        QCOMPARE(testsupport::readBytes(a.toStdString()), imageBytes(w.model()));
        QCOMPARE(w.caption(), title + " - " + a);

        const std::vector<std::uint8_t> aBytes = testsupport::readBytes(a.toStdString());
        w.clickAndSettle("SpeedButton4C");
        w.savePath = b;
        w.key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); // Save As always asks
        QCOMPARE(w.savePresets.last(), a);
        QCOMPARE(w.caption(), title + " - " + b);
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
        QCOMPARE(w.caption(), title);
        QVERIFY(!w.box->isWindowModified());
        w.clickAndSettle("SpeedButton1A");
        QVERIFY(w.box->isWindowModified());
        QCOMPARE(w.caption(), title + "*");
        w.clickAndSettle("SpeedButton1A"); // pressed again: as it was
        QVERIFY(!w.box->isWindowModified());
        QCOMPARE(w.caption(), title);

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
        QCOMPARE(w.caption(), title);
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
        QTRY_VERIFY(w.box->IRouteBox->isVisible());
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
            QCOMPARE(w.box->Document->state().undoCount(), states.size() - 1);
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
                step("select source", [&] { uitest::clickRow(w.box->ListBox1, below(w.box->ListBox1->count())); });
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
                    renameSource(w.box->ListBox1, below(w.box->ListBox1->count()), QStringLiteral("Name %1").arg(i));
                });
                break;
            case 6:
                step("setting", [&] { uitest::choose(w.get<QComboBox>(QStringLiteral("ComboBox%1").arg(QList<int>{2, 6, 7, 13}.at(below(4)))), below(3)); });
                break;
            case 7:
                step("count", [&] { uitest::choose(w.box->ComboBox4, 1 + below(8)); });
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
                    uitest::clickRow(w.box->ListBox1, 0); // typing ends with a click elsewhere
                });
                break;
            case 10:
                step("language", [&] { click(w.get(QStringLiteral("Image%1").arg(QList<int>{34, 35, 36, 37}.at(below(4))))); });
                break;
            case 11:
                step("IR route", [&] { click(w.box->IRouteBox->CheckBox(2 + below(6))); });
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
                QCOMPARE(w.box->ListBox1->currentRow(), changed);
            QCOMPARE(w.model().currentSource, w.box->ListBox1->currentRow());
            QCOMPARE(w.box->ListBox1->count(), std::clamp<int>(w.model().sourceCount, 1, 10));
        }
        w.key(Qt::Key_Z); // nothing left to undo
        QCOMPARE(imageBytes(w.model()), startBytes);
        QVERIFY(!w.modified());
        QCOMPARE(w.caption(), title + " - " + start);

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
        QVERIFY(w.box->Document->state().canRedo());
        w.clickAndSettle("SpeedButton7B");
        QVERIFY(!w.box->Document->state().canRedo());
    }

    // A slider session with many moves, a rename and a typed name are one step each.
    void sessionsAreOneStep()
    {
        Window w;
        w.answerPrompts();
        slide(w.get("EditAL"), {5, 12, 3, 9});
        QCOMPARE(w.model().outputLevel[core::AL][0], 9);
        renameSource(w.box->ListBox1, 2, "Platte");
        QLineEdit* name = w.get<QLineEdit>("Edit2");
        click(name);
        QTest::keyClicks(name, "abc");
        QCoreApplication::processEvents();
        QCOMPARE(w.box->Document->state().undoCount(), 3u);
        QVERIFY(w.box->Document->undo()); // the typing
        QCOMPARE(w.model().outletName[1], std::string("AC OUT 2"));
        QCOMPARE(name->text(), QStringLiteral("AC OUT 2"));
        QVERIFY(w.box->Document->undo()); // the rename
        QCOMPARE(w.box->ListBox1->item(2)->text(), QStringLiteral("2 CD"));
        QCOMPARE(w.box->ListBox1->currentRow(), 2);
        QVERIFY(w.box->Document->undo()); // the whole slider session
        QCOMPARE(w.model().outputLevel[core::AL][0], 0);
        QCOMPARE(w.get<QLineEdit>("EditAL")->text(), QStringLiteral("0dB"));
        QVERIFY(!w.box->Document->undo());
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
            {w.box->Document->actionOpen, QKeySequence("Ctrl+O")},
            {w.box->Document->actionSave, QKeySequence("Ctrl+S")},
            {w.box->Document->actionSaveAs, QKeySequence("Ctrl+Shift+S")},
            {w.box->Document->actionPrint, QKeySequence("Ctrl+P")},
            {w.box->Document->actionUndo, QKeySequence("Ctrl+Z")},
            {w.box->Document->actionRedo, QKeySequence("Ctrl+Shift+Z")},
            {w.box->Document->actionRedo, QKeySequence("Ctrl+Y")},
            {w.box->Document->actionNew, QKeySequence("Ctrl+N")},
            {w.box->Document->actionQuit, QKeySequence("Ctrl+Q")},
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
        QCOMPARE(w.caption(), title + " - " + first);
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
        uitest::whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                shown << b->text();
            box->escapeButton()->click(); // Escape cancels
        });
        QVERIFY(!w.box->close());
        QVERIFY(w.box->isVisible());
        QCOMPARE(text, question);
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
    }
};

QTEST_MAIN(TestDocumentKeeping)
#include "tst_document_keeping.moc"
