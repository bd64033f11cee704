#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "ui/dialogs/default_browser.h"

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QThread;
class TDialogAccess;

// The About box: version, credits and a link to the maker's web page.
// The caller sets LabelV to the version text before every exec(); BitBtn1
// closes with result 1.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Build settings.
    static QString makerUrl();
    static QString creditLine();

    // Opens the maker's web page in the default browser, without waiting.
    // The browser is looked up on a thread of its own, so the window keeps
    // working meanwhile (a click while a lookup runs adds nothing). The
    // browser is started with an argument list, never through a shell; where
    // none is found or it cannot start, the desktop's URL handler opens the
    // page instead, and where that fails too, an "ERROR" box names the
    // address and the reason. The dialog stays open.
    void Label1Click();

    // The language of the error box; the main window sets it before showing the box.
    int language = 1;

    // How the default browser is found (run off the window's thread) and how
    // an error is shown; tests replace them.
    std::function<dialogs::DefaultBrowser()> lookUpBrowser = dialogs::lookUpDefaultBrowser;
    std::function<void(const QString& title, const QString& text)> showError;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* LabelV = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* Label1 = nullptr; // the web address, a link
    QPushButton* BitBtn1 = nullptr;

    // Names, descriptions and tooltips in `language` (0..3), from the next
    // showing on. (The error box's language is `language` above.)
    void applyLanguage(int language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openWith(const dialogs::DefaultBrowser& browser);
    QThread* lookup_ = nullptr;
    TDialogAccess* access_ = nullptr;
};

// The browser's parameter template completed with `address`: the first "%s"
// replaced by it, or, without any "%s", the address put in front of the template.
QString completeBrowserTemplate(const QString& parameterTemplate, const QString& address);

// How to start the browser: the program and its arguments, never through a shell.
// The template is completed as above and split into arguments the way
// QProcess::splitCommand splits (blanks separate, double quotes group); the
// address always stays whole inside its argument, whatever characters it holds.
struct BrowserLaunch {
    QString program;
    QStringList arguments;
};
BrowserLaunch browserLaunch(const QString& program, const QString& parameterTemplate, const QString& address);
