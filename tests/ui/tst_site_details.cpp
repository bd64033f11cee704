// File > Site details…: the dialog edits the document's site details as one
// undo step, refuses what the site file cannot hold in the window's
// language, and the details are saved beside the file and loaded with it.

#include "support/suite_main.h"
#include "core/config_file.h"
#include "core/site_file.h"
#include "support/temp_dir.h"
#include "text/site_texts.h"
#include "ui/main/site_details_box.h"
#include "ui/main/travin_prompts.h"
#include "ui/main/travinbox.h"
#include "ui_helpers.h"
#include "window_under_test.h"

#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace site_details_test {

// Each test builds its own fixture: a main window under test and a temporary directory, so no
// document, language or file passes from one test to the next.
struct Window : WindowUnderTest {
    testsupport::TempDir dir;

    // Returns null if the action cannot be triggered, no dialog of that name is a child of the
    // main window, or it is not exposed in time. The tests go on using the pointer after the
    // dialog has closed, so closing must hide the dialog and not delete it.
    TSiteDetailsBox* open()
    {
        if (!trigger(QStringLiteral("ActionSiteDetails")))
            return nullptr;
        auto* dialog = box->findChild<TSiteDetailsBox*>(QStringLiteral("SiteDetailsBox"));
        if (dialog && !QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        return dialog;
    }
    // The lookup needs both the type and the object name to match. The default suits the one-line
    // fields; the notes need QPlainTextEdit, and asking for them as a QLineEdit gives null.
    template <typename T = QLineEdit>
    T* field(TSiteDetailsBox* dialog, const char* name) const
    {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    // Looks the field up as a plain QWidget, so one method serves line edits and the notes alike.
    // It adds to the text already there: a value to be replaced has to be cleared first.
    void type(TSiteDetailsBox* dialog, const char* name, const QString& text) const
    {
        QWidget* f = dialog->findChild<QWidget*>(QLatin1String(name));
        f->setFocus();
        // As a keyboard types them: a character beyond ASCII as the text of its key.
        for (const QChar c : text) {
            // Below 0x80 toLatin1() is exact, while beyond Latin-1 it would give 0. So the ü of
            // Müller (U+00FC) takes the other branch, with no key code and the character itself as
            // the event's text.
            if (c.unicode() < 0x80)
                QTest::keyClick(f, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
};

std::string readFile(const std::string& path)
{
    // Binary mode keeps line ends untranslated, so comparisons are byte for byte. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TestSiteDetails : public QObject {
    Q_OBJECT
private slots:
    void okWritesTheDetailsAsOneUndoStep()
    {
        Window w;
        TSiteDetailsBox* dialog = w.open();
        QVERIFY(dialog);
        QVERIFY(!w.box->isWindowModified());
        w.type(dialog, "SiteName", QStringLiteral("Haus Müller"));
        w.type(dialog, "SiteZonesA", QStringLiteral("Wohnzimmer"));
        w.type(dialog, "SiteOutlets3", QStringLiteral("Leinwand, linke Wand"));
        QCOMPARE(w.box->document()->model().site.name, std::string()); // nothing before OK
        QTest::keyClick(w.field(dialog, "SiteOutlets3"), Qt::Key_Return); // the OK button is the default
        QTRY_VERIFY(!dialog->isVisible());
        const core::SiteDetails& site = w.box->document()->model().site;
        QCOMPARE(site.name, std::string("Haus Müller"));
        QCOMPARE(site.zoneLabel[0], std::string("Wohnzimmer"));
        QCOMPARE(site.outletLabel[3], std::string("Leinwand, linke Wand"));
        QTRY_VERIFY(w.box->isWindowModified()); // recorded once the key has been handled

        // Three fields were typed, yet a single undo must empty the details and clear the modified
        // mark. One undo step per field would leave two of them filled here.
        QVERIFY(w.trigger(QStringLiteral("ActionUndo")));
        QVERIFY(w.box->document()->model().site.empty());
        QVERIFY(!w.box->isWindowModified());
        QVERIFY(w.trigger(QStringLiteral("ActionRedo")));
        QCOMPARE(w.box->document()->model().site.zoneLabel[0], std::string("Wohnzimmer"));

        // Opened again, it shows what the document holds; Escape keeps it.
        dialog = w.open();
        QCOMPARE(w.field(dialog, "SiteZonesA")->text(), QStringLiteral("Wohnzimmer"));
        w.type(dialog, "SiteClient", QStringLiteral("Familie Müller"));
        QTest::keyClick(w.field(dialog, "SiteClient"), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(w.box->document()->model().site.client, std::string());
    }

    void whatTheFileCannotHoldIsRefusedInTheWindowsLanguage()
    {
        Window w;
        QTest::mouseClick(w.get(languageFlags[text::German]), Qt::LeftButton);
        TSiteDetailsBox* dialog = w.open();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Angaben zur Anlage"));
        // Wrong twice over: the order and separators are not those of the expected form, and
        // February has no 31st.
        w.type(dialog, "SiteHandoverDate", QStringLiteral("31.02.2027"));
        QTest::mouseClick(w.field<QPushButton>(dialog, "SiteOk"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        auto* fault = w.field<QLabel>(dialog, "SiteFault");
        QVERIFY(fault->isVisible());
        QCOMPARE(fault->text(), QStringLiteral("Übergabedatum: kein Datum der Form JJJJ-MM-TT"));
        // A refusal puts the focus on the field at fault, ready for correction, and leaves the
        // document untouched.
        QCOMPARE(QApplication::focusWidget(), w.field(dialog, "SiteHandoverDate"));
        QVERIFY(w.box->document()->model().site.empty());
        // Without clearing, the typed date would join the refused one still in the field.
        w.field(dialog, "SiteHandoverDate")->clear();
        w.type(dialog, "SiteHandoverDate", QStringLiteral("2027-02-28"));
        QTest::mouseClick(w.field<QPushButton>(dialog, "SiteOk"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(w.box->document()->model().site.handoverDate, std::string("2027-02-28"));

        // The dialog follows the window's language.
        QTest::mouseClick(w.get(languageFlags[text::French]), Qt::LeftButton);
        // The dialog is closed by now, so a language change has to reach it while it is hidden
        // too.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Informations sur le site"));
        QLabel* nameLabel = nullptr;
        // The label is found through its buddy, which also proves that it is tied to the name
        // field.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == w.field(dialog, "SiteName"))
                nameLabel = label;
        QVERIFY(nameLabel);
        // French puts a no-break space before the colon. The accessible name below carries neither
        // the space nor the colon.
        QCOMPARE(nameLabel->text(), QStringLiteral("Nom\u00a0:"));
        QCOMPARE(w.field(dialog, "SiteName")->accessibleName(), QStringLiteral("Nom"));
    }

    void theDetailsAreSavedBesideTheFileAndLoadedWithIt()
    {
        Window w;
        const std::string path = w.dir.file("Haus.tvc");
        TSiteDetailsBox* dialog = w.open();
        w.type(dialog, "SiteInputsIN3", QStringLiteral("TV, HDMI ARC"));
        w.type(dialog, "SiteNotes", QStringLiteral("Kabel im Schacht"));
        QTest::mouseClick(w.field<QPushButton>(dialog, "SiteOk"), Qt::LeftButton);
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY(w.box->savedata(QString::fromStdString(path)));
        core::SiteDetails saved;
        // Takes the configuration's path, not the site file's; the result of siteFilePath() is
        // only needed to touch the site file itself.
        QCOMPARE(core::readSiteFile(path, saved).status, core::SiteLoad::Loaded);
        // Inputs count from one, so IN3 is index 2, whereas outlet 3 in the first test is index 3.
        // The comma must come back as part of the label.
        QCOMPARE(saved.inputLabel[2], std::string("TV, HDMI ARC"));
        QCOMPARE(saved.notes, std::string("Kabel im Schacht"));

        // The same configuration without details has the same bytes.
        core::ConfigModel plain = w.box->document()->model();
        plain.site = {};
        const std::string other = w.dir.file("plain.tvc");
        QVERIFY(core::saveConfigFile(other, plain).ok);
        // Equal bytes show that the details leave no trace in the configuration file itself. Both
        // saves were checked above, so two unreadable files cannot pass as equal.
        QCOMPARE(readFile(path), readFile(other));

        // Another file brings its own (none), New none, and the first its own again.
        w.box->loaddata(QString::fromStdString(other));
        QVERIFY(w.box->document()->model().site.empty());
        w.box->loaddata(QString::fromStdString(path));
        QCOMPARE(w.box->document()->model().site.inputLabel[2], std::string("TV, HDMI ARC"));
        QVERIFY(w.trigger(QStringLiteral("ActionNew")));
        QVERIFY(w.box->document()->model().site.empty());

        // Removing the last detail and saving removes the site file.
        w.box->loaddata(QString::fromStdString(path));
        dialog = w.open();
        w.field(dialog, "SiteInputsIN3")->clear();
        w.field<QPlainTextEdit>(dialog, "SiteNotes")->clear();
        QTest::mouseClick(w.field<QPushButton>(dialog, "SiteOk"), Qt::LeftButton);
        QVERIFY(w.box->savedata(QString::fromStdString(path)));
        // The file must be gone, or the next load would bring the removed labels back.
        QVERIFY(!std::filesystem::exists(core::siteFilePath(path)));
        QVERIFY(w.errors.isEmpty());
    }

    void theChecksWindowWarnsOfWhatHasNoLabel()
    {
        Window w;
        // The count below searches for English words, so the window's language has to be set
        // first.
        QTest::mouseClick(w.get(languageFlags[text::English]), Qt::LeftButton);
        QVERIFY(w.trigger(QStringLiteral("ActionChecks")));
        auto* list = w.box->findChild<QListWidget*>(QStringLiteral("ChecksList"));
        QVERIFY(list);
        // Counts afresh from the list at each call, so it can be polled while the findings change.
        auto siteWarnings = [&] {
            int n = 0;
            for (int i = 0; i < list->count(); ++i)
                n += list->item(i)->text().contains(QStringLiteral("site details")) ? 1 : 0;
            return n;
        };
        QCOMPARE(siteWarnings(), 0); // no details, no such finding
        TSiteDetailsBox* dialog = w.open();
        // One detail is enough to start the findings: with the client filled in, whatever else
        // lacks a label is reported.
        w.type(dialog, "SiteClient", QStringLiteral("Familie Berger"));
        QTest::mouseClick(w.field<QPushButton>(dialog, "SiteOk"), Qt::LeftButton);
        QTRY_VERIFY(siteWarnings() > 0);
        const int before = siteWarnings();
        dialog = w.open();
        w.type(dialog, "SiteName", QStringLiteral("Haus Berger"));
        QTest::mouseClick(w.field<QPushButton>(dialog, "SiteOk"), Qt::LeftButton);
        // Exactly one finding fewer: if there were 5 before, 4 must remain, so naming the site may
        // not silence the others.
        QTRY_COMPARE(siteWarnings(), before - 1); // the site's name is there now
    }

    void aSiteFileThatCannotBeReadKeepsItsConfigurationClosed()
    {
        Window w;
        const std::string path = w.dir.file("bar.tvc");
        core::ConfigModel model;
        core::SetDefaults(model);
        // The configuration itself is saved correctly, so the error expected below can only come
        // from its site file.
        QVERIFY(core::saveConfigFile(path, model).ok);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loaddata() reads it.
        std::ofstream(core::siteFilePath(path)) << "{\"format\": 9}";
        w.box->loaddata(QString::fromStdString(path));
        // Also guards the next line, as front() needs a list that is not empty.
        QCOMPARE(w.errors.size(), 1);
        QVERIFY(w.errors.front().contains(QStringLiteral("format 9 is newer than this program reads (format 1)")));
        // The refused file must stay as it was, since a newer program may still read it.
        QCOMPARE(readFile(core::siteFilePath(path)), std::string("{\"format\": 9}"));
    }
};

TRAVIN_SUITE_TEST(TestSiteDetails, "tst_site_details")

} // namespace site_details_test

#include "tst_site_details.moc"
