#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QPrinter;
class QPushButton;
class QTextBrowser;

// The print window: shows the configuration report and leads to printing it.
// Created once and kept hidden between uses; the main window runs fillpage()
// and then exec().
//
// Results: 1 after the print preview was closed (printed or not), 2 from
// BitBtn2, the close box or Escape.
class TPrintBox : public QDialog {
    Q_OBJECT
public:
    explicit TPrintBox(QWidget* parent = nullptr);

    // Builds the page from the current model and the main window's current
    // selections; set by the main window.
    std::function<std::string()> pageSource;

    // Rebuilds the page through pageSource (an empty page without one) and
    // shows it in IpHtmlPanel1, replacing what the panel showed.
    void fillpage();
    const std::string& pageText() const { return page_; }

    // Captions of the two buttons in the given language (txtPrint, txtCancel).
    void applyLanguage(int language);

    // Renders the current page onto `printer`, 0.5 inch margins all round.
    void printPage(QPrinter* printer);

    void BitBtn1Click(); // print preview, then close with result 1
    void FormResize();   // the panel follows the window's client area

    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTextBrowser* IpHtmlPanel1 = nullptr;

public slots:
    void reject() override; // cancel: result 2

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IpHtmlPanel1Click();

    std::string page_;
};
