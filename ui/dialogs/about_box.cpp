/*
 * Builds a small fixed-size dialog with credits and a clickable web address, and opens that
 * address in a browser. A click or a key press on the link reaches Label1Click, which runs the
 * browser lookup on a worker thread and queues the result back to the dialog's thread, where
 * openWith launches the program. If that fails, the desktop's URL service is tried, and after it
 * an error message is shown. The pointer lookup_ ties the steps together: while it is set, further
 * clicks are ignored and the destructor waits for the worker.
 */
#include "ui/dialogs/about_box.h"

#include "text/dialog_access_texts.h"
#include "text/file_texts.h"
#include "ui/artwork/artwork.h"
#include "ui/dialogs/default_browser.h"
#include "ui/dialogs/dialog_access.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/standard_icon.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QThread>
#include <QUrl>

#include <algorithm>

#ifndef TRAVIN_MAKER_URL
#error "TRAVIN_MAKER_URL must be defined by the build"
#endif
#ifndef TRAVIN_CREDIT_LINE
#error "TRAVIN_CREDIT_LINE must be defined by the build"
#endif

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, dialogs::closeBoxOnly())
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("AboutBox"));
    setFixedSize(335, 169);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 0, 320, 160);

    LabelV = new QLabel(QStringLiteral("V0.0"), GroupBox1);
    LabelV->setObjectName(QStringLiteral("LabelV"));
    LabelV->setFont(dialogs::pixelFont(font(), 13, true));
    LabelV->setGeometry(15, 16, 60, 16);

    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 36, 48, 48);
    Image1->setPixmap(artwork::logo(QSize(48, 48)));

    QFont verdana = font();
    verdana.setFamily(QStringLiteral("Verdana"));
    verdana.setPixelSize(13);
    auto staticText = [this, &verdana](const char* name, const QString& text, int y) {
        auto* label = new QLabel(text, GroupBox1);
        label->setObjectName(QLatin1String(name));
        label->setFont(verdana);
        label->setGeometry(80, y, 236, 18);
        return label;
    };
    StaticText2 = staticText("StaticText2", QStringLiteral("Entwickelt und produziert von "), 16);
    StaticText3 = staticText("StaticText3", creditLine(), 40);
    StaticText1 = staticText("StaticText1", QStringLiteral("100% made in Germany"), 64);

    // The web address as a link: blue, underlined, a hand cursor, a click
    // opens it. It runs up to the button at most; a long address is set
    // smaller to fit, and elided only as a last resort.
    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    access::describeLink(Label1, [this] { Label1Click(); }); // before it gets its text
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(palette);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setToolTip(makerUrl());
    // The button starts at x = 190 and the link at x = 8; with a gap of 4 that leaves 178 pixels.
    const int room = 190 - 8 - 4;
    QFont link = dialogs::pixelFont(font(), 13);
    link.setUnderline(true);
    // Tries 13, 12, 11 and then 10 pixels. At 10 the loop ends even if the address is still too
    // wide, and elidedText shortens it. Only the shown text is cut: the tooltip and the click use
    // the full makerUrl().
    while (link.pixelSize() > 10 && QFontMetrics(link).horizontalAdvance(makerUrl()) > room)
        link.setPixelSize(link.pixelSize() - 1);
    Label1->setFont(link);
    Label1->setText(QFontMetrics(link).elidedText(makerUrl(), Qt::ElideRight, room));
    Label1->setGeometry(8, 112, std::max(140, Label1->sizeHint().width()), 16);
    // QLabel has no clicked signal, so eventFilter turns a mouse release on the label into one.
    Label1->installEventFilter(this);

    BitBtn1 = new QPushButton(QStringLiteral(" Jou!"), GroupBox1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(dialogs::standardIcon(this, QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(190, 96, 80, 32);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });

    showError = [this](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
        box.exec();
    };

    // The link takes the focus by Tab (a click still takes none) and opens
    // on Space and Enter; a screen reader meets it as a link.
    Label1->setFocusPolicy(Qt::TabFocus);
    access_ = new TDialogAccess(this);
    access_->watch(Label1, [this] { Label1Click(); });
    access_->watch(BitBtn1);
    access_->applyTexts = [this](int language) {
        const std::string address = makerUrl().toStdString();
        auto texts = [&](const char* control) { return text::dialogControlTexts("AboutBox", control, language, address); };
        setAccessibleName(dialogs::qs(texts("AboutBox").name));
        access::setTexts(Label1, texts("Label1"));
        access::setTexts(BitBtn1, texts("BitBtn1"));
    };
}

void TAboutBox::applyLanguage(int language)
{
    access_->setLanguage(language);
}

QString TAboutBox::makerUrl()
{
    // QStringLiteral needs a string literal, so the build must define the macro with its quotes.
    return QStringLiteral(TRAVIN_MAKER_URL);
}

QString TAboutBox::creditLine()
{
    return QStringLiteral(TRAVIN_CREDIT_LINE);
}

TAboutBox::~TAboutBox()
{
    // The worker captured this and posts to it, so it must have finished before the object goes
    // away. A call to openWith still queued at that point is dropped with its receiver.
    if (lookup_)
        lookup_->wait();
}

void TAboutBox::Label1Click()
{
    if (lookup_)
        return;
    // Copied here so that the worker does not read the member while this thread might change it.
    const std::function<dialogs::DefaultBrowser()> lookUp = lookUpBrowser;
    lookup_ = QThread::create([this, lookUp] {
        const dialogs::DefaultBrowser browser = lookUp ? lookUp() : dialogs::DefaultBrowser{};
        // openWith may show a message box, so it must run on the dialog's thread, not on the
        // worker.
        QMetaObject::invokeMethod(this, [this, browser] { openWith(browser); }, Qt::QueuedConnection);
    });
    // Connected before start() so that even a very short lookup cannot finish unnoticed. The
    // handler runs on the dialog's thread, which is why lookup_ needs no lock.
    connect(lookup_, &QThread::finished, this, [this] {
        lookup_->deleteLater();
        lookup_ = nullptr;
    });
    lookup_->start();
}

void TAboutBox::openWith(const dialogs::DefaultBrowser& browser)
{
    qDebug().noquote() << QStringLiteral("Path=") + browser.path + QStringLiteral(" Params=") + browser.parameterTemplate;

    const QString address = makerUrl();
    const BrowserLaunch launch = browserLaunch(browser.path, browser.parameterTemplate, address);
    QString reason;
    // Without a program the code goes straight to the desktop service, and reason stays empty.
    if (!launch.program.isEmpty()) {
        QProcess process;
        process.setProgram(launch.program);
        process.setArguments(launch.arguments);
        // Detached, so the browser outlives both the local QProcess and this application.
        if (process.startDetached())
            return;
        reason = launch.program + QStringLiteral(": ") + process.errorString();
    }
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    QString text = address + QStringLiteral("\n\n") + dialogs::qs(text::safeguardText(text::txtBrowserCannotStart, language));
    if (!reason.isEmpty())
        text += QStringLiteral("\n") + reason;
    if (showError)
        showError(QStringLiteral("ERROR"), text);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A label that took the press also gets the release when the pointer has moved off it. The
        // rectangle test lets the user cancel a click by dragging away.
        if (mouse->button() == Qt::LeftButton && Label1->rect().contains(mouse->position().toPoint())) {
            Label1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; the dialog then keeps its position and focus.
    if (event->spontaneous())
        return;
    dialogs::centreOnScreen(this);
    access_->shown();
    // Enter closes, as it always did; Tab reaches the link.
    BitBtn1->setFocus(Qt::OtherFocusReason);
}

// Puts the address in place of the first %s only: "-n %s -x" with address A gives "-n A -x".
// Without %s the address goes in front and no blank is added, so " -x" gives "A -x" and an empty
// template gives just the address.
QString completeBrowserTemplate(const QString& parameterTemplate, const QString& address)
{
    const qsizetype at = parameterTemplate.indexOf(QStringLiteral("%s"));
    if (at < 0)
        return address + parameterTemplate;
    return parameterTemplate.left(at) + address + parameterTemplate.mid(at + 2);
}

BrowserLaunch browserLaunch(const QString& program, const QString& parameterTemplate, const QString& address)
{
    // Split with a stand-in for the address, then put the address in: blanks
    // or quotes in the address never split it or merge it with its neighbours.
    QString standIn(1, QChar(0xE000));
    while (parameterTemplate.contains(standIn))
        standIn += QChar(0xE000);

    QStringList arguments = QProcess::splitCommand(completeBrowserTemplate(parameterTemplate, standIn));
    // Replacing after the split keeps the argument count fixed: --url="%s" becomes one argument
    // without quotes, and stays one even if the address contains a blank.
    for (QString& argument : arguments)
        argument.replace(standIn, address);
    return {program, arguments};
}
