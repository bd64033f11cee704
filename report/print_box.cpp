#include "report/print_box.h"

#include "text/file_texts.h"
#include "text/language_table.h"
#include "text/tool_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QShortcut>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr int panelLeft = 9;
constexpr int panelTop = 48;
constexpr qreal printMarginInch = 0.5;
constexpr int baseFontPointSize = 12;

QString fromBytes(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QKeySequence exportKey() { return QKeySequence(Qt::CTRL | Qt::Key_E); }
QKeySequence compareKey() { return QKeySequence(Qt::CTRL | Qt::Key_D); }

QString fromText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::filesystem::path nativePath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The PDF's name preset from the configuration's file name: the same folder
// and name with ".pdf" ("Travin.tvc" gives "Travin.pdf").
QString pdfNameFor(const QString& configuration)
{
    const QFileInfo file(configuration.isEmpty() ? QStringLiteral("Travin.tvc") : configuration);
    const QString name = file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName();
    const QString pdf = name + QStringLiteral(".pdf");
    return file.path() == QStringLiteral(".") && !configuration.startsWith(QStringLiteral("./"))
               ? pdf
               : file.path() + QLatin1Char('/') + pdf;
}

// A small printer on a transparent ground: paper tray, body and a printed sheet.
QIcon printerPicture()
{
    const qreal ratio = 2.0; // drawn at twice the size, so it stays sharp on dense screens
    QPixmap pixmap(QSize(20, 20) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);

    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0x30, 0x30, 0x30);
    p.setPen(QPen(outline, 1.0));

    // Paper going in at the back.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 9, 6));
    // Body.
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
    p.setBrush(QColor(0x8a, 0x8f, 0x99));
    p.drawPath(body);
    // Status light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0xc8, 0x3c));
    p.drawEllipse(QPointF(15.5, 10), 1.0, 1.0);
    // Printed sheet coming out at the front, with two lines of text.
    p.setPen(QPen(outline, 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 12.5, 11, 6));
    p.setPen(QPen(QColor(0x40, 0x60, 0xc0), 1.0));
    p.drawLine(QPointF(6.5, 14.5), QPointF(13.5, 14.5));
    p.drawLine(QPointF(6.5, 16.5), QPointF(11.5, 16.5));
    p.end();

    return QIcon(pixmap);
}

} // namespace

TPrintBox::TPrintBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintBox"));
    setWindowTitle(QStringLiteral("PrintBox"));
    // Only the close box in the title bar; the window stays resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    resize(480, 480);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(9, 9, 100, 30);
    BitBtn1->setIcon(printerPicture());
    BitBtn1->setIconSize(QSize(20, 20));
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TPrintBox::BitBtn1Click);

    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(128, 9, 100, 30);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &TPrintBox::reject);

    // Export as PDF and compare with a file, to the right of Cancel.
    BitBtn3 = new QPushButton(this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(247, 9, 122, 30);
    BitBtn3->setAutoDefault(false);
    connect(BitBtn3, &QPushButton::clicked, this, &TPrintBox::BitBtn3Click);

    BitBtn4 = new QPushButton(this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn4->setGeometry(375, 9, 96, 30);
    BitBtn4->setAutoDefault(false);
    connect(BitBtn4, &QPushButton::clicked, this, &TPrintBox::BitBtn4Click);
    // Their keys (a button's own shortcut would give way to its caption's mnemonic).
    connect(new QShortcut(exportKey(), this), &QShortcut::activated, this, &TPrintBox::BitBtn3Click);
    connect(new QShortcut(compareKey(), this), &QShortcut::activated, this, &TPrintBox::BitBtn4Click);

    askPdfPath = [this](const QString& preset) {
        QFileDialog dialog(this, BitBtn3->text(), preset, QStringLiteral("PDF (*.pdf)"));
        dialog.setObjectName(QStringLiteral("PdfDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("pdf")); // a name typed without it gets it
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    showError = [this](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
        box.exec();
    };

    IpHtmlPanel1 = new QTextBrowser(this);
    IpHtmlPanel1->setObjectName(QStringLiteral("IpHtmlPanel1"));
    IpHtmlPanel1->setGeometry(panelLeft, panelTop, 464, 424);
    IpHtmlPanel1->setTextInteractionFlags(Qt::NoTextInteraction);
    IpHtmlPanel1->setOpenLinks(false);
    IpHtmlPanel1->setContextMenuPolicy(Qt::NoContextMenu);
    // The widget's font is also the document's default font, so "font size"
    // in the page is relative to this.
    QFont base = IpHtmlPanel1->font();
    base.setPointSize(baseFontPointSize);
    IpHtmlPanel1->setFont(base);
    IpHtmlPanel1->viewport()->installEventFilter(this);

    applyLanguage(text::German);
}

void TPrintBox::fillpage()
{
    otherSource_ = nullptr;
    rebuild();
}

void TPrintBox::showPage(std::function<std::string()> source)
{
    otherSource_ = std::move(source);
    rebuild();
}

void TPrintBox::rebuild()
{
    page_.clear();
    if (otherSource_)
        page_ = otherSource_();
    else if (pageSource)
        page_ = pageSource();
    IpHtmlPanel1->setHtml(fromBytes(page_));
}

void TPrintBox::applyLanguage(int language)
{
    language_ = language;
    BitBtn1->setText(fromBytes(std::string(text::tr(text::txtPrint, language))));
    BitBtn2->setText(fromBytes(std::string(text::tr(text::txtCancel, language))));
    BitBtn3->setText(fromText(text::toolText(text::tool_ExportPdf, language)));
    BitBtn3->setToolTip(BitBtn3->text() + QStringLiteral(" (") + exportKey().toString(QKeySequence::NativeText)
                        + QLatin1Char(')'));
    BitBtn4->setText(fromText(text::toolText(text::tool_CompareButton, language)));
    BitBtn4->setToolTip(fromText(text::toolText(text::tool_CompareWithFile, language)) + QStringLiteral(" (")
                        + compareKey().toString(QKeySequence::NativeText) + QLatin1Char(')'));
    BitBtn4->setAccessibleName(fromText(text::toolText(text::tool_CompareWithFile, language)));
}

void TPrintBox::printPage(QPrinter* printer)
{
    if (!printer)
        return;
    printer->setPageMargins(QMarginsF(printMarginInch, printMarginInch, printMarginInch, printMarginInch),
                            QPageLayout::Inch);

    // Lay a copy of the page out at the printer's own resolution, one page
    // being the area inside the margins; the copy keeps the panel's base font.
    std::unique_ptr<QTextDocument> document(IpHtmlPanel1->document()->clone());
    document->documentLayout()->setPaintDevice(printer);
    document->setDocumentMargin(0);
    document->setPageSize(printer->pageRect(QPrinter::DevicePixel).size());
    document->print(printer);
}

QPageSize::PageSizeId TPrintBox::paperFor(const QLocale& locale)
{
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::DominicanRepublic:
    case QLocale::ElSalvador:
    case QLocale::Guatemala:
    case QLocale::Panama:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
        return QPageSize::Letter;
    default:
        return QPageSize::A4;
    }
}

QString TPrintBox::writePdf(const QString& path)
{
    namespace fs = std::filesystem;
    const QFileInfo target(path);
    if (path.isEmpty() || target.fileName().isEmpty())
        return QString::fromStdString(std::make_error_code(std::errc::invalid_argument).message());
    if (target.isDir())
        return QString::fromStdString(std::make_error_code(std::errc::is_a_directory).message());

    // A new file beside the target, made by us alone.
    QString temporary;
    for (int attempt = 0; attempt < 16 && temporary.isEmpty(); ++attempt) {
        const QString name = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.')
                             + QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 16)
                             + QStringLiteral(".tmp");
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            temporary = name;
        else if (QFile::exists(name))
            continue;
        else
            return file.errorString();
    }
    if (temporary.isEmpty())
        return QString::fromStdString(std::make_error_code(std::errc::file_exists).message());

    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporary);
        printer.setPageSize(QPageSize(paperFor(QLocale::system())));
        printer.setDocName(target.completeBaseName());
        printer.setCreator(QStringLiteral("travin-config"));
        printPage(&printer);
    }

    std::error_code ec;
    const fs::path from = nativePath(temporary);
    fs::path to = nativePath(path);
    QString reason;
    if (QFileInfo(temporary).size() <= 0)
        reason = QString::fromStdString(std::make_error_code(std::errc::io_error).message());
    if (reason.isEmpty()) {
        if (fs::is_symlink(fs::symlink_status(to, ec))) { // replace what a link points at
            const fs::path resolved = fs::canonical(to, ec);
            if (!ec)
                to = resolved;
        }
        if (fs::exists(to, ec))
            fs::permissions(from, fs::status(to, ec).permissions(), ec);
        fs::rename(from, to, ec);
        if (ec)
            reason = QString::fromStdString(ec.message());
    }
    if (!reason.isEmpty())
        fs::remove(from, ec);
    return reason;
}

void TPrintBox::BitBtn3Click()
{
    const QString preset = pdfNameFor(documentName ? documentName() : QString());
    const QString path = askPdfPath ? askPdfPath(preset) : QString();
    if (path.isEmpty())
        return;
    const QString reason = writePdf(path);
    if (reason.isEmpty() || !showError)
        return;
    // The system's words in the window's language, where they say a known fault.
    const std::string systemText = reason.toStdString();
    const QString words = fromText(text::systemErrorText(text::errorNumberOf(systemText), language_, systemText));
    showError(QStringLiteral("ERROR"), fromText(text::toolText(text::tool_ExportPdfFailed, language_))
                                           + QStringLiteral("\n\n") + path + QStringLiteral("\n") + words);
}

void TPrintBox::BitBtn4Click()
{
    if (compareWithFile)
        compareWithFile();
}

void TPrintBox::BitBtn1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(BitBtn1->text());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &TPrintBox::printPage);
    preview.exec();
    done(1);
}

void TPrintBox::reject()
{
    done(2);
}

void TPrintBox::FormResize()
{
    IpHtmlPanel1->setGeometry(panelLeft, panelTop, width() - 20, height() - 60);
}

void TPrintBox::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

bool TPrintBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == IpHtmlPanel1->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        IpHtmlPanel1Click();
    return QDialog::eventFilter(watched, event);
}

void TPrintBox::IpHtmlPanel1Click()
{
    // Rebuild the page from what the configuration and the main window show
    // now, staying where the reader was.
    const int scrolledTo = IpHtmlPanel1->verticalScrollBar()->value();
    rebuild();
    IpHtmlPanel1->verticalScrollBar()->setValue(scrolledTo);
}
