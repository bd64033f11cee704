#include "report/print_box.h"

#include "text/file_texts.h"
#include "text/language_table.h"
#include "text/tool_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextLayout>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QShortcut>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <vector>
#include <memory>
#include <system_error>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

constexpr int panelLeft = 9;
constexpr int panelTop = 48;
constexpr qreal printMarginInch = 0.5;
constexpr int baseFontPointSize = 12;

QString fromBytes(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

constexpr qreal footerPointSize = 8;

// Where each printed page starts on the document laid out as one long page
// `height` high at most. A block of lines between blank lines starts a new
// page when it would not fit on the rest of one but fits on a page of its
// own; a longer one is broken between lines. Always at least one page.
QList<qreal> pageStarts(const QTextDocument& document, qreal height)
{
    struct Line {
        qreal top;
        qreal bottom;
        bool blank;
    };
    std::vector<Line> lines;
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        if (!text)
            continue;
        const qreal blockTop = layout->blockBoundingRect(block).top();
        const QString content = block.text();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const QString words = content.mid(line.textStart(), line.textLength());
            const bool blank = std::all_of(words.cbegin(), words.cend(), [](QChar c) { return c.isSpace(); });
            lines.push_back({blockTop + line.y(), blockTop + line.y() + line.height(), blank});
        }
    }

    QList<qreal> starts{0};
    std::size_t i = 0;
    while (i < lines.size()) {
        if (lines[i].blank) {
            ++i;
            continue;
        }
        std::size_t last = i; // the block's last line
        while (last + 1 < lines.size() && !lines[last + 1].blank)
            ++last;
        const qreal pageTop = starts.back();
        if (lines[last].bottom - pageTop > height && lines[last].bottom - lines[i].top <= height
            && lines[i].top > pageTop) {
            starts.push_back(lines[i].top);
        } else {
            for (std::size_t k = i; k <= last; ++k)
                if (lines[k].bottom - starts.back() > height && lines[k].top > starts.back())
                    starts.push_back(lines[k].top);
        }
        i = last + 1;
    }
    return starts;
}

// The paper named in a paper file (/etc/papersize: "a4", "letter", ...).
bool paperFromFile(const QString& path, QPageSize::PageSizeId& paper)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    static const struct {
        const char* name;
        QPageSize::PageSizeId id;
    } papers[] = {
        {"a3", QPageSize::A3},         {"a4", QPageSize::A4},         {"a5", QPageSize::A5},
        {"b5", QPageSize::B5},         {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal},
        {"executive", QPageSize::Executive}, {"tabloid", QPageSize::Tabloid}, {"ledger", QPageSize::Ledger},
    };
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(256)).trimmed().toLower();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        for (const auto& known : papers)
            if (line == QLatin1String(known.name)) {
                paper = known.id;
                return true;
            }
        return false;
    }
    return false;
}

QKeySequence exportKey() { return QKeySequence(Qt::CTRL | Qt::Key_E); }
QKeySequence compareKey() { return QKeySequence(Qt::CTRL | Qt::Key_D); }

QString fromText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A file name as the document code takes it: the bytes the system names the
// file by (UTF-8 on Windows).
std::string fileBytes(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

QString fromFileBytes(const std::string& path)
{
#ifdef Q_OS_WIN
    return QString::fromStdString(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

// The PDF's name preset from the configuration's file name, as bytes: the same
// folder and name with ".pdf" in place of its last extension.
std::string pdfBytesFor(const std::string& configuration)
{
    const std::string file = configuration.empty() ? std::string("Travin.tvc") : configuration;
    const std::size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return folder + (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + ".pdf";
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

    // Lay a copy of the page out at the printer's own resolution as one long
    // page as wide as the area inside the margins; the copy keeps the panel's
    // base font, laid out letter by letter (no ligatures).
    std::unique_ptr<QTextDocument> document(IpHtmlPanel1->document()->clone());
    document->documentLayout()->setPaintDevice(printer);
    document->setDocumentMargin(0);
    QFont font = document->defaultFont();
    font.setStyleStrategy(QFont::PreferNoShaping);
    document->setDefaultFont(font);
    const QSizeF area = printer->pageRect(QPrinter::DevicePixel).size();
    document->setTextWidth(area.width());

    // The footer: a small line at the foot of the area, a line's gap above it.
    QFont footerFont(font, printer);
    footerFont.setPointSizeF(footerPointSize);
    const qreal footerLine = QFontMetricsF(footerFont, printer).height();
    const qreal bodyHeight = std::max(area.height() - 2 * footerLine, footerLine);
    const QList<qreal> starts = pageStarts(*document, bodyHeight);
    QString name = documentName ? QFileInfo(QString::fromStdString(documentName())).fileName() : QString();

    QPainter painter(printer);
    if (!painter.isActive())
        return;
    const qreal end = document->documentLayout()->documentSize().height();
    for (qsizetype page = 0; page < starts.size(); ++page) {
        if (page > 0 && !printer->newPage())
            return;
        const qreal top = starts[page];
        const qreal bottom = page + 1 < starts.size() ? starts[page + 1] : end;
        painter.save();
        painter.setClipRect(QRectF(0, 0, area.width(), bottom - top));
        painter.translate(0, -top);
        QAbstractTextDocumentLayout::PaintContext context;
        // Lines that merely touch the page's band belong to the next page or
        // the one before: the band is drawn a hair narrower.
        context.clip = QRectF(0, top + 0.5, area.width(), std::max<qreal>(bottom - top - 1, 0));
        document->documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QRectF footer(0, area.height() - footerLine, area.width(), footerLine);
        const QString number = QStringLiteral("%1 / %2").arg(page + 1).arg(starts.size());
        const qreal numberWidth = QFontMetricsF(footerFont, printer).horizontalAdvance(number);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, number);
        painter.drawText(footer.adjusted(0, 0, -2 * numberWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(footerFont, printer)
                             .elidedText(name, Qt::ElideMiddle, std::max<qreal>(0, footer.width() - 2 * numberWidth)));
    }
}

QPageSize::PageSizeId TPrintBox::systemPaper(const std::function<QString(const char*)>& variable,
                                             const QString& paperFile)
{
    // The country of a locale name such as "en_US.UTF-8@euro", where it names one.
    auto country = [](const QString& name, QPageSize::PageSizeId& paper) {
        const QString bare = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        if (!bare.contains(QLatin1Char('_')))
            return false;
        const QLocale locale(bare);
        if (locale.territory() == QLocale::AnyTerritory)
            return false;
        paper = paperFor(locale);
        return true;
    };
    QPageSize::PageSizeId paper = QPageSize::A4;
    for (const char* name : {"LC_ALL", "LC_PAPER"}) {
        const QString value = variable(name);
        if (!value.isEmpty())
            return country(value, paper) ? paper : paperFromFile(paperFile, paper) ? paper : QPageSize::A4;
    }
    if (paperFromFile(paperFile, paper))
        return paper;
    if (country(variable("LANG"), paper))
        return paper;
#ifdef _WIN32
    return paperFor(QLocale::system());
#else
    return QPageSize::A4;
#endif
}

QPageSize::PageSizeId TPrintBox::systemPaper()
{
    return systemPaper([](const char* name) { return qEnvironmentVariable(name); });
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

QByteArray TPrintBox::pdfDocument(const QString& title, QString& reason)
{
    // Qt's printer writes a file and does not say when a write failed. It
    // writes into memory where the system offers a file there (so that a
    // nearly full disk fails the checked write of the result, not this one),
    // else into a private folder; the document counts only when it was
    // written to its end (a PDF ends with "%%EOF").
    std::unique_ptr<QTemporaryDir> scratch;
    QString file;
#if defined(Q_OS_LINUX)
    struct MemoryFile {
        int fd = ::memfd_create("travin-config-pdf", MFD_CLOEXEC);
        ~MemoryFile()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } memory;
    if (memory.fd >= 0)
        file = QStringLiteral("/proc/self/fd/%1").arg(memory.fd);
#endif
    if (file.isEmpty()) {
        scratch = std::make_unique<QTemporaryDir>();
        if (!scratch->isValid()) {
            reason = scratch->errorString();
            return {};
        }
        file = scratch->filePath(QStringLiteral("page.pdf"));
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(systemPaper()));
        printer.setDocName(title);
        printer.setCreator(QStringLiteral("travin-config"));
        printPage(&printer);
    }
    QFile made(file);
    QByteArray bytes;
    if (!made.open(QIODevice::ReadOnly)) {
        reason = made.errorString();
        return {};
    }
    bytes = made.readAll();
    if (made.error() != QFileDevice::NoError) {
        reason = made.errorString();
        return {};
    }
    if (!bytes.trimmed().endsWith("%%EOF")) {
        reason = QStringLiteral("the PDF could not be made completely");
        return {};
    }
    return bytes;
}

core::OutputResult TPrintBox::writePdfFile(const std::string& path, core::FileKinds kinds, const std::string& input)
{
    core::OutputResult result;
    const QFileInfo target(fromFileBytes(path));
    if (path.empty() || target.fileName().isEmpty()) {
        result.error = EINVAL;
        result.reason = std::make_error_code(std::errc::invalid_argument).message();
        return result;
    }
    QString reason;
    const QByteArray bytes = pdfDocument(target.completeBaseName(), reason);
    if (bytes.isEmpty()) {
        result.error = EIO;
        result.reason = reason.toStdString();
        return result;
    }
    return core::writeOutputFile(path, bytes.constData(), static_cast<std::size_t>(bytes.size()), kinds, input);
}

QKeySequence TPrintBox::exportShortcut() { return exportKey(); }

void TPrintBox::BitBtn3Click()
{
    const std::string configuration = documentName ? documentName() : std::string();
    const QString preset = pdfNameFor(fromFileBytes(configuration));
    const QString path = askPdfPath ? askPdfPath(preset) : QString();
    if (path.isEmpty())
        return;
    // The preset taken as it was offered keeps the configuration's own bytes,
    // also where they are no UTF-8 and show as U+FFFD.
    const std::string bytes = QFileInfo(path).absoluteFilePath() == QFileInfo(preset).absoluteFilePath()
                                  ? pdfBytesFor(configuration)
                                  : fileBytes(path);
    const core::OutputResult result = writePdfFile(bytes);
    if (result.ok || !showError)
        return;
    // The system's words in the window's language, where they say a known fault.
    const QString words = result.notRegularFile
                              ? fromText(text::safeguardText(text::txtNotARegularFileToWrite, language_))
                              : fromText(text::systemErrorText(result.error, language_, result.reason));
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
