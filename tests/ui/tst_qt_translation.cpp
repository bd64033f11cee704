// Qt's own texts — the buttons of message boxes and dialogs, the file
// dialogs — follow the language the window shows, when the system has Qt's
// translations (Debian: qt6-translations-l10n); without them they stay
// English and nothing else changes.

#include "support/suite_main.h"
#include "tests/ui/ui_helpers.h"
#include "tests/ui/window_under_test.h"
#include "ui/main/file_dialogs.h"
#include "ui/main/qt_translation.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace qt_translation_test {

QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

bool catalogueInstalled(const char* code)
{
    return QFile::exists(QtTranslation::defaultDirectory() + QStringLiteral("/qtbase_") + QLatin1String(code)
        + QStringLiteral(".qm"));
}

class TestQtTranslation : public QObject {
    Q_OBJECT

private slots:
    void dialogsSpeakTheWindowsLanguage_data();
    void dialogsSpeakTheWindowsLanguage();
    void withoutCataloguesQtStaysEnglish();
    void catalogueLeavesWithItsOwner();
};

void TestQtTranslation::dialogsSpeakTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("code"); // of Qt's catalogue; empty for English
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("no");
    // The window starts in German (the factory language) and is switched to
    // English first, which takes the German catalogue away again.
    QTest::newRow("English") << "Image35" << "" << "Cancel" << "&No";
    QTest::newRow("German") << "Image34" << "de" << "Abbrechen" << "&Nein";
    QTest::newRow("French") << "Image36" << "fr" << "Annuler" << "&Non";
    QTest::newRow("Spanish") << "Image37" << "es" << "Cancelar" << "&No";
}

void TestQtTranslation::dialogsSpeakTheWindowsLanguage()
{
    QFETCH(QString, flag);
    QFETCH(QString, code);
    QFETCH(QString, cancel);
    QFETCH(QString, no);
    if (!code.isEmpty() && !catalogueInstalled(qPrintable(code)))
        QSKIP(qPrintable(QStringLiteral("Qt's translations are not installed (no qtbase_%1.qm in %2; Debian: "
                                        "qt6-translations-l10n): Qt's dialogs stay English")
                             .arg(code, QtTranslation::defaultDirectory())));

    WindowUnderTest w;
    // Made before the switch, as a dialog the window has already shown is.
    QDialogButtonBox earlier(QDialogButtonBox::Cancel);
    QPushButton* openCancel = nullptr;
    if (auto* box = w.box->parts().fileDialogs->openDialog()->findChild<QDialogButtonBox*>())
        openCancel = box->button(QDialogButtonBox::Cancel);
    QVERIFY(openCancel);

    // From English (Qt's own texts) to the flag's language.
    uitest::click(w.get(QStringLiteral("Image35")));
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    QTRY_COMPARE(earlier.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    uitest::click(w.get(flag));
    QCOMPARE(cancelText(), cancel);
    QMessageBox question(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(question.button(QMessageBox::No)->text(), no);
    QCOMPARE(question.button(QMessageBox::Cancel)->text(), cancel);
    // Dialogs that exist already are told of the change.
    QTRY_COMPARE(earlier.button(QDialogButtonBox::Cancel)->text(), cancel);
    QTRY_COMPARE(openCancel->text(), cancel);
    // The window's own texts stay its own.
    QCOMPARE(w.box->shownLanguage(), w.model().languageIndex);
}

void TestQtTranslation::withoutCataloguesQtStaysEnglish()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QtTranslation translation(empty.path());
    for (const int language : {1, 2, 3}) {
        QVERIFY(!translation.apply(language));
        QCOMPARE(translation.installedLanguage(), -1);
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }
    QVERIFY(translation.apply(0)); // English is Qt's own
    QVERIFY(!translation.apply(7));
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
}

void TestQtTranslation::catalogueLeavesWithItsOwner()
{
    if (!catalogueInstalled("de"))
        QSKIP("Qt's German translation is not installed (Debian: qt6-translations-l10n)");
    {
        QtTranslation translation;
        QVERIFY(translation.apply(1));
        QCOMPARE(translation.installedLanguage(), 1);
        QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
        QVERIFY(translation.apply(1)); // again: nothing changes
        QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    }
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
}

TRAVIN_SUITE_TEST(TestQtTranslation, "tst_qt_translation")

} // namespace qt_translation_test

#include "tst_qt_translation.moc"
