// The name entry dialog: OK (button or Enter) gives 1 with the typed text,
// every other way out gives 2; the entry takes at most the 15 bytes of UTF-8
// a file keeps of a name, whole characters only, however the text comes in.

#include "support/suite_main.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/name_limit.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

// Runs the dialog modally; `answer` acts on it once it is up.
int runModal(TEditBox& box, const std::function<void(QDialog*)>& answer)
{
    QTimer::singleShot(0, &box, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog)
            answer(dialog);
    });
    QTimer::singleShot(5000, &box, [&box] { box.done(99); }); // never hang the run
    return box.exec();
}

QLineEdit* entry(QDialog* dialog) { return dialog->findChild<QLineEdit*>(QStringLiteral("Edit1")); }

// Types any text, one key press per character (keyClicks knows only ASCII);
// a character outside the Basic Multilingual Plane is one key press.
void type(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            character += text.at(++i);
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

} // namespace

class TestEditBox : public QObject {
    Q_OBJECT

private slots:
    void form()
    {
        TEditBox box;
        QCOMPARE(box.objectName(), QStringLiteral("EditBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("EditBox"));
        QCOMPARE(box.size(), QSize(290, 173));
        for (const char* name : {"GroupBox1", "StaticText1", "StaticText2", "Edit1", "BitBtn1", "BitBtn2"})
            QVERIFY2(box.findChild<QWidget*>(QLatin1String(name)), name);
        QCOMPARE(box.Edit1->font().pixelSize(), 24);
        QVERIFY(box.BitBtn1->isDefault());
        QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    // OK and Cancel say what a dialog button box of the platform says,
    // also in another language.
    void buttonsAreWordedAsTheButtonBoxWordsThem()
    {
        auto boxText = [](QDialogButtonBox::StandardButton which) {
            QDialogButtonBox box(which);
            return box.button(which)->text();
        };
        QTranslator german;
        for (bool translated : {false, true}) {
            if (translated) {
                QVERIFY(german.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
                QCoreApplication::installTranslator(&german);
            }
            TEditBox box;
            QCOMPARE(box.BitBtn1->text(), boxText(QDialogButtonBox::Ok));
            QCOMPARE(box.BitBtn2->text(), boxText(QDialogButtonBox::Cancel));
            QCOMPARE(dialogs::standardButtonText(QDialogButtonBox::Save), boxText(QDialogButtonBox::Save));
        }
        QCOMPARE(dialogs::standardButtonText(QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
        QCoreApplication::removeTranslator(&german);
    }

    void centredUnlessPlaced()
    {
        // Centred on the screen, not over its window in a corner.
        QWidget window;
        window.setGeometry(0, 0, 160, 120);
        window.show();
        TEditBox box(&window);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QPoint centre = box.screen()->availableGeometry().center();
        QVERIFY2((box.frameGeometry().center() - centre).manhattanLength() <= 30, "not centred on the screen");
        box.hide();

        // An opener that places the dialog keeps its place.
        box.move(centre.x() - 200, centre.y() - 150);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.pos(), QPoint(centre.x() - 200, centre.y() - 150));
    }

    void okGivesOneWithTheTypedName_data()
    {
        QTest::addColumn<bool>("pressEnter");
        QTest::newRow("OK button") << false;
        QTest::newRow("Enter") << true;
    }

    void okGivesOneWithTheTypedName()
    {
        QFETCH(bool, pressEnter);
        TEditBox box;
        box.StaticText1->setText(QStringLiteral("Neuer Name des"));
        box.StaticText2->setText(QStringLiteral("Audio-Channel"));
        box.Edit1->setText(QStringLiteral("2 CD"));

        const int result = runModal(box, [pressEnter](QDialog* dialog) {
            // The old name is selected, so typing replaces it.
            QTest::keyClicks(entry(dialog), QStringLiteral("Compact Disc"));
            if (pressEnter)
                QTest::keyClick(entry(dialog), Qt::Key_Return);
            else
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        QCOMPARE(result, 1);
        QCOMPARE(box.Edit1->text(), QStringLiteral("Compact Disc"));
        QVERIFY(!box.isVisible());
    }

    void everyOtherWayOutGivesTwo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
    }

    void everyOtherWayOutGivesTwo()
    {
        QFETCH(QString, how);
        TEditBox box;
        box.Edit1->setText(QStringLiteral("2 CD"));
        const int result = runModal(box, [how](QDialog* dialog) {
            QTest::keyClicks(entry(dialog), QStringLiteral("Other"));
            if (how == QLatin1String("cancel"))
                QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(entry(dialog), Qt::Key_Escape);
            else
                dialog->close();
        });
        QCOMPARE(result, 2);
        QVERIFY(!box.isVisible());
    }

    void atMostFifteenBytes_data()
    {
        QTest::addColumn<QString>("shown"); // the name the caller offers, not selected
        QTest::addColumn<QString>("how");   // "type" key by key at the end, "paste" there, or an "input method" commit
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        const QString empty;
        QTest::newRow("letters") << empty << "type" << "ABCDEFGHIJKLMNOPQRST" << "ABCDEFGHIJKLMNO";
        QTest::newRow("fifteen") << empty << "type" << "123456789012345" << "123456789012345";
        // Two bytes each: seven fit, the eighth would make 16.
        QTest::newRow("umlauts") << empty << "type" << QStringLiteral("ÄÖÜäöüßÄÖÜäöüßÄÖÜ") << QStringLiteral("ÄÖÜäöüß");
        QTest::newRow("what the file keeps") << empty << "type" << QStringLiteral("Küche Ölheizung")
                                             << QStringLiteral("Küche Ölheizu");
        // 15 characters, 16 bytes.
        QTest::newRow("typed past the bytes") << empty << "type" << QStringLiteral("Fernseher Küche")
                                              << QStringLiteral("Fernseher Küch");
        QTest::newRow("committed at once past the bytes") << empty << "input method" << QStringLiteral("Fernseher Küche")
                                                          << QStringLiteral("Fernseher Küch");
        QTest::newRow("three-byte sign does not fit in two")
            << empty << "type" << QStringLiteral("ABCDEFGHIJKLM€") << QStringLiteral("ABCDEFGHIJKLM");
        QTest::newRow("emoji needs four") << empty << "type" << QString::fromUtf8("ABCDEFGHIJK\xF0\x9F\x98\x80x")
                                          << QString::fromUtf8("ABCDEFGHIJK\xF0\x9F\x98\x80");
        // A 16-byte name from a file is shown whole, and typing adds nothing to it.
        QTest::newRow("typing after a long name") << "0123456789ABCDEF" << "type" << "GHIJKLMNOP"
                                                  << "0123456789ABCDEF";
        QTest::newRow("pasting after a long name") << "0123456789ABCDEF" << "paste" << "GHIJ" << "0123456789ABCDEF";
        // Pasting inserts what fits, never half a character.
        QTest::newRow("paste what fits") << "Radio" << "paste" << " Wohnzimmer links" << "Radio Wohnzimme";
        QTest::newRow("paste stops before a character") << "Radio 12345678" << "paste" << QStringLiteral("ÖÖ")
                                                        << "Radio 12345678";
        QTest::newRow("paste keeps a letter with its accent")
            << "Radio 123456" << "paste" << QString::fromUtf8("xe\xCC\x81z") << QString::fromUtf8("Radio 123456x");
    }

    void atMostFifteenBytes()
    {
        QFETCH(QString, shown);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        TEditBox box;
        box.Edit1->setText(shown);
        if (how == QLatin1String("paste"))
            QGuiApplication::clipboard()->setText(input);
        const int result = runModal(box, [how, input](QDialog* dialog) {
            QTest::keyClick(entry(dialog), Qt::Key_End); // the offered name stays
            if (how == QLatin1String("paste")) {
                QTest::keyClick(entry(dialog), Qt::Key_V, Qt::ControlModifier);
            } else if (how == QLatin1String("input method")) {
                QInputMethodEvent commit;
                commit.setCommitString(input);
                QApplication::sendEvent(entry(dialog), &commit);
            } else {
                type(entry(dialog), input);
            }
            QTest::keyClick(entry(dialog), Qt::Key_Return);
        });
        QCOMPARE(result, 1);
        QCOMPARE(box.Edit1->text(), kept);
    }

    // Once a character finds no room the field is full: what is typed after
    // it is refused too (each refusal says why), until something is deleted;
    // the name kept is always the start of what was typed. Typed key by key;
    // "<...>" steps are keys and commands.
    void aRefusedCharacterFillsTheField_data()
    {
        QTest::addColumn<QString>("shown"); // the name the caller offers
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("refusals"); // edits cut or refused
        const QString pump = QStringLiteral("Wärmepumpe Außen");
        // "Wärmepumpe Au" is 14 bytes: "ß" (2) does not fit, "e" would.
        QTest::newRow("no letter after a refused one") << QString() << QStringList{pump} << QStringLiteral("Wärmepumpe Au") << 3;
        QTest::newRow("Backspace makes room") << QString() << QStringList{pump, "<Backspace>", QStringLiteral("ßx")}
                                              << QStringLiteral("Wärmepumpe Aß") << 4;
        QTest::newRow("Delete makes room") << QString() << QStringList{pump, "<Home>", "<Delete>", "!"}
                                           << QStringLiteral("!ärmepumpe Au") << 3;
        QTest::newRow("typing over a long name") << QStringLiteral("Fernseher Küche!") << QStringList{"<SelectAll>", pump}
                                                 << QStringLiteral("Wärmepumpe Au") << 3;
        QTest::newRow("cutting a selection makes room") << QString() << QStringList{pump, "<SelectAll>", "<Cut>", "Ofen"}
                                                        << QStringLiteral("Ofen") << 3;
        QTest::newRow("a paste is cut at the last whole character, then the field is full")
            << QStringLiteral("Radio") << QStringList{"<Paste> Wohnzimmer links", "s"} << QStringLiteral("Radio Wohnzimme")
            << 2;
        QTest::newRow("a paste into a full field inserts nothing")
            << QString() << QStringList{pump, "<Paste>x"} << QStringLiteral("Wärmepumpe Au") << 4;
        QTest::newRow("a letter that fits, then one that does not") << QString()
                                                                   << QStringList{QStringLiteral("Fernseher Küche")}
                                                                   << QStringLiteral("Fernseher Küch") << 1;
    }

    void aRefusedCharacterFillsTheField()
    {
        QFETCH(QString, shown);
        QFETCH(QStringList, steps);
        QFETCH(QString, kept);
        QFETCH(int, refusals);
        TEditBox box;
        box.Edit1->setText(shown);
        int refused = 0;
        connect(NameLimit::of(box.Edit1), &NameLimit::cut, this, [&refused] { ++refused; });
        const int result = runModal(box, [steps](QDialog* dialog) {
            QLineEdit* edit = entry(dialog);
            QTest::keyClick(edit, Qt::Key_End);
            for (const QString& step : steps) {
                if (step == QLatin1String("<Backspace>")) {
                    QTest::keyClick(edit, Qt::Key_Backspace);
                } else if (step == QLatin1String("<Delete>")) {
                    QTest::keyClick(edit, Qt::Key_Delete);
                } else if (step == QLatin1String("<Home>")) {
                    QTest::keyClick(edit, Qt::Key_Home);
                } else if (step == QLatin1String("<SelectAll>")) {
                    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                } else if (step == QLatin1String("<Cut>")) {
                    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
                } else if (step.startsWith(QLatin1String("<Paste>"))) {
                    QGuiApplication::clipboard()->setText(step.mid(7));
                    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                } else {
                    type(edit, step);
                }
            }
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(result, 1);
        QCOMPARE(box.Edit1->text(), kept);
        QCOMPARE(refused, refusals);
    }

    // Typing into the middle of a name that is full inserts nothing and keeps
    // the cursor where it was; deleting from a long name still works.
    void editingInsideAFullName()
    {
        TEditBox box;
        box.Edit1->setText(QStringLiteral("0123456789ABCDEF"));
        const int result = runModal(box, [](QDialog* dialog) {
            QLineEdit* edit = entry(dialog);
            edit->setCursorPosition(4);
            type(edit, QStringLiteral("xy"));
            QCOMPARE(edit->text(), QStringLiteral("0123456789ABCDEF"));
            QCOMPARE(edit->cursorPosition(), 4);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Backspace);
            type(edit, QStringLiteral("xyz"));
            QCOMPARE(edit->text(), QStringLiteral("01x456789ABCDEF")); // 14 bytes left room for one
            QCOMPARE(edit->cursorPosition(), 3);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(result, 1);
    }
};

TRAVIN_SUITE_TEST(TestEditBox, "tst_edit_box")
#include "tst_edit_box.moc"
