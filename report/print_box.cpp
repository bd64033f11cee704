#include "report/print_box.h"

#include "text/language_table.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>

namespace {

constexpr int panelLeft = 9;
constexpr int panelTop = 48;
constexpr qreal printMarginInch = 0.5;
constexpr int baseFontPointSize = 12;

QString fromBytes(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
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
    page_.clear();
    if (pageSource)
        page_ = pageSource();
    IpHtmlPanel1->setHtml(fromBytes(page_));
}

void TPrintBox::applyLanguage(int language)
{
    BitBtn1->setText(fromBytes(std::string(text::tr(text::txtPrint, language))));
    BitBtn2->setText(fromBytes(std::string(text::tr(text::txtCancel, language))));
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
    fillpage();
    IpHtmlPanel1->verticalScrollBar()->setValue(scrolledTo);
}
