// The name entry dialog: OK (button or Enter) gives 1 with the typed text,
// every other way out gives 2; the entry takes at most 15 characters.

#include "ui/dialogs/edit_box.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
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

// Types any text, one key press per character (keyClicks knows only ASCII).
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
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

    void atMostFifteenCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters") << "ABCDEFGHIJKLMNOPQRST" << "ABCDEFGHIJKLMNO";
        QTest::newRow("fifteen") << "123456789012345" << "123456789012345";
        QTest::newRow("umlauts") << QStringLiteral("ÄÖÜäöüßÄÖÜäöüßÄÖÜ") << QStringLiteral("ÄÖÜäöüßÄÖÜäöüßÄ");
    }

    void atMostFifteenCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TEditBox box;
        box.Edit1->setText(QStringLiteral("9 Phono"));
        const int result = runModal(box, [typed](QDialog* dialog) {
            type(entry(dialog), typed);
            QTest::keyClick(entry(dialog), Qt::Key_Return);
        });
        QCOMPARE(result, 1);
        QCOMPARE(box.Edit1->text(), kept);
    }
};

QTEST_MAIN(TestEditBox)
#include "tst_edit_box.moc"
