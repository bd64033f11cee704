#pragma once

#include "core/output_file.h"

#include <QByteArray>
#include <QDialog>
#include <QKeySequence>
#include <QPageSize>

#include <functional>
#include <string>

class QLocale;
class QPrinter;
class QPushButton;
class QTextBrowser;

// The print window: shows the configuration report and leads to printing it.
// Created once and kept hidden between uses; the main window runs fillpage()
// and then exec().
//
// Results: 1 after the print preview was closed (printed or not), 2 from
// BitBtn2, the close box or Escape.
//
// Beside Print and Cancel: BitBtn3 exports the shown page as PDF and BitBtn4
// asks the main window to compare the configuration with a file, whose
// differences then take the panel's place (showPage) until the next fillpage.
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

    // Shows the page that `source` builds instead of the report, until the
    // next fillpage(); a click into the panel rebuilds it through `source`.
    void showPage(std::function<std::string()> source);
    const std::string& pageText() const { return page_; }

    // Captions of the two buttons in the given language (txtPrint, txtCancel).
    void applyLanguage(int language);

    // Renders the current page onto `printer`, 0.5 inch margins all round,
    // its text without ligatures (so that it is found and copied as the
    // letters it is). A block of lines between two blank lines (a source's
    // section) is kept on one page where it fits; each page ends in a footer
    // with the configuration's file name (documentName) and "1 / 2".
    void printPage(QPrinter* printer);

    // The paper the report is laid out on where `locale` is the system's:
    // Letter in the Americas' Letter countries and the Philippines, else A4.
    static QPageSize::PageSizeId paperFor(const QLocale& locale);

    // The paper of the system: by LC_ALL or LC_PAPER where one names a
    // country, else the paper named in `paperFile` (/etc/papersize) where it
    // exists, else by LANG, else A4 (Windows: the system locale's).
    // `variable` reads the environment.
    static QPageSize::PageSizeId systemPaper(const std::function<QString(const char*)>& variable,
                                             const QString& paperFile = QStringLiteral("/etc/papersize"));
    static QPageSize::PageSizeId systemPaper();

    // The current page as a PDF document, as printPage lays it out on the
    // system locale's paper, titled `title`. Empty when it could not be
    // made; then `reason` says why.
    QByteArray pdfDocument(const QString& title, QString& reason);

    // Writes the current page as a PDF file to `path` (the name's bytes)
    // through the program's one output path (core/output_file.h): a regular
    // file is replaced only once the new one is complete and on disk, and
    // only regular files are written unless `kinds` allows devices, pipes
    // and "-" (standard output). `input`, when given, is never overwritten.
    core::OutputResult writePdfFile(const std::string& path, core::FileKinds kinds = core::FileKinds::RegularOnly,
                                    const std::string& input = {});

    // Set by the main window: the configuration's file name, as the bytes
    // the system names it by (the PDF's name is preset from it), and the
    // compare command.
    std::function<std::string()> documentName;
    std::function<void()> compareWithFile;
    // Ways to answer the window's prompts; Qt's dialogs by default. Tests replace them.
    std::function<QString(const QString& preset)> askPdfPath;
    std::function<void(const QString& title, const QString& text)> showError;

    void BitBtn1Click(); // print preview, then close with result 1
    void BitBtn3Click(); // export the shown page as PDF
    static QKeySequence exportShortcut(); // BitBtn3's key
    void BitBtn4Click(); // compare with a file
    void FormResize();   // the panel follows the window's client area

    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QTextBrowser* IpHtmlPanel1 = nullptr;

public slots:
    void reject() override; // cancel: result 2

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void IpHtmlPanel1Click();
    void rebuild();

    std::string page_;
    std::function<std::string()> otherSource_; // the page shown instead of the report, if any
    int language_ = 1;
};
