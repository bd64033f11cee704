#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;

// The About box: version, credits and a link to the maker's web page.
// The caller sets LabelV to the version text before every exec(); BitBtn1
// closes with result 1.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Build settings.
    static QString makerUrl();
    static QString creditLine();

    // Opens the maker's web page in the default browser, without waiting.
    // The browser is started with an argument list, never through a shell;
    // where none is found or it cannot start, the desktop's URL handler opens
    // the page instead. The dialog stays open.
    void Label1Click();

    QGroupBox* GroupBox1 = nullptr;
    QLabel* LabelV = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* Label1 = nullptr; // the web address, a link
    QPushButton* BitBtn1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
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
