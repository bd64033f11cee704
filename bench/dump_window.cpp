// Writes the editor's window, as it shows its first frame at start (with
// FILE when given), as C++ that builds its visible widgets the plainest way:
// Qt's own classes at the same places, with the same fonts, colours, texts,
// pictures (as raw pixels) and menus with their keys, and no model and no
// handlers. plain_window is built from it at build time, so that it follows
// the window as it changes. Usage: dump_window OUT.cpp [FILE]

#include "first_frame.h"
#include "ui/main/travinbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTextStream>
#include <QToolButton>

#include <optional>
#include <string>

namespace {

// A C++ string literal of `text`, as UTF-8.
QString literal(const QString& text)
{
    QString out = QStringLiteral("QString::fromUtf8(\"");
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += QLatin1Char('\\');
            out += QLatin1Char(c);
        } else if (u >= 0x20 && u < 0x7f) {
            out += QLatin1Char(c);
        } else {
            out += QStringLiteral("\\%1").arg(u, 3, 8, QLatin1Char('0'));
        }
    }
    return out + QStringLiteral("\")");
}

class Writer {
public:
    explicit Writer(QTextStream& out)
        : out_(out)
    {
    }

    void window(const QWidget* w)
    {
        out_ << "// Written by dump_window from the editor's window: do not edit.\n"
                "#include \"plain_widgets.h\"\n\n"
                "#include <QAction>\n#include <QCheckBox>\n#include <QComboBox>\n#include <QGroupBox>\n"
                "#include <QImage>\n#include <QLabel>\n#include <QLineEdit>\n#include <QListWidget>\n"
                "#include <QMenu>\n#include <QMenuBar>\n#include <QPixmap>\n#include <QToolButton>\n\n";
        body_ << "QWidget* buildPlainWindow()\n{\n    auto* w0 = new QWidget;\n";
        body_ << "    w0->setWindowTitle(" << literal(w->windowTitle()) << ");\n";
        body_ << "    w0->setFixedSize(" << w->width() << ", " << w->height() << ");\n";
        common(w, QStringLiteral("w0"));
        children(w, QStringLiteral("w0"));
        body_ << "    return w0;\n}\n";
        body_.flush();
        out_ << pictures_ << "\n" << bodyText_;
    }

private:
    QString picture(const QImage& image)
    {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QString name = QStringLiteral("picture%1").arg(++pictureCount_);
        QTextStream p(&pictures_);
        p << "static const unsigned int " << name << "[] = {";
        const int count = argb.width() * argb.height();
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const unsigned int*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                p << ((y * argb.width() + x) % 12 ? "" : "\n    ") << "0x" << Qt::hex << line[x] << Qt::dec
                  << (y * argb.width() + x + 1 < count ? "," : "");
        }
        p << "};\n";
        return QStringLiteral("QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(%1), %2, %3, "
                              "QImage::Format_ARGB32_Premultiplied))")
            .arg(name)
            .arg(argb.width())
            .arg(argb.height());
    }

    void common(const QWidget* w, const QString& v)
    {
        if (w->testAttribute(Qt::WA_SetFont)) {
            const QFont f = w->font();
            body_ << "    {\n        QFont f(" << literal(f.family()) << ");\n";
            if (f.pixelSize() > 0)
                body_ << "        f.setPixelSize(" << f.pixelSize() << ");\n";
            else
                body_ << "        f.setPointSizeF(" << f.pointSizeF() << ");\n";
            body_ << "        f.setWeight(QFont::Weight(" << int(f.weight()) << "));\n";
            if (f.italic())
                body_ << "        f.setItalic(true);\n";
            body_ << "        " << v << "->setFont(f);\n    }\n";
        }
        if (w->testAttribute(Qt::WA_SetPalette)) {
            const QPalette p = w->palette();
            body_ << "    {\n        QPalette p = " << v << "->palette();\n";
            for (int g = 0; g < QPalette::NColorGroups; ++g)
                for (int r = 0; r < QPalette::NColorRoles; ++r) {
                    const auto group = QPalette::ColorGroup(g);
                    const auto role = QPalette::ColorRole(r);
                    if (!(p.resolveMask() & (QPalette::ResolveMask(1) << (g * QPalette::NColorRoles + r))))
                        continue;
                    body_ << "        p.setColor(QPalette::ColorGroup(" << g << "), QPalette::ColorRole(" << r
                          << "), QColor::fromRgba(0x" << Qt::hex << p.color(group, role).rgba() << Qt::dec
                          << "u));\n";
                }
            body_ << "        " << v << "->setPalette(p);\n    }\n";
        }
        if (w->autoFillBackground())
            body_ << "    " << v << "->setAutoFillBackground(true);\n";
        if (!w->toolTip().isEmpty())
            body_ << "    " << v << "->setToolTip(" << literal(w->toolTip()) << ");\n";
    }

    void children(const QWidget* parent, const QString& pv)
    {
        for (const QObject* child : parent->children()) {
            if (!child->isWidgetType())
                continue;
            const auto* c = static_cast<const QWidget*>(child);
            if (c->isWindow() || !c->isVisibleTo(parent))
                continue;
            widget(c, pv);
        }
    }

    void widget(const QWidget* w, const QString& pv)
    {
        const QString v = QStringLiteral("w%1").arg(++count_);
        const QRect g = w->geometry();
        auto place = [&](const char* type) {
            body_ << "    auto* " << v << " = new " << type << "(" << pv << ");\n";
            body_ << "    " << v << "->setGeometry(" << g.x() << ", " << g.y() << ", " << g.width() << ", "
                  << g.height() << ");\n";
        };
        bool descend = true;
        if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            place("QMenuBar");
            for (const QAction* m : bar->actions()) {
                body_ << "    {\n        QMenu* menu = " << v << "->addMenu(" << literal(m->text()) << ");\n";
                for (const QAction* a : m->menu()->actions()) {
                    if (a->isSeparator()) {
                        body_ << "        menu->addSeparator();\n";
                        continue;
                    }
                    body_ << "        {\n            QAction* a = menu->addAction(" << literal(a->text()) << ");\n";
                    if (!a->shortcuts().isEmpty()) {
                        body_ << "            a->setShortcuts({";
                        for (const QKeySequence& k : a->shortcuts())
                            body_ << "QKeySequence::fromString(" << literal(k.toString()) << "), ";
                        body_ << "});\n";
                    }
                    if (!a->isEnabled())
                        body_ << "            a->setEnabled(false);\n";
                    body_ << "            " << pv << "->addAction(a);\n        }\n";
                }
                body_ << "    }\n";
            }
            descend = false;
        } else if (const auto* l = qobject_cast<const QListWidget*>(w)) {
            place("QListWidget");
            for (int i = 0; i < l->count(); ++i)
                body_ << "    " << v << "->addItem(" << literal(l->item(i)->text()) << ");\n";
            body_ << "    " << v << "->setCurrentRow(" << l->currentRow() << ");\n";
            descend = false;
        } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
            place("QLabel");
            if (!l->pixmap().isNull())
                body_ << "    " << v << "->setPixmap(" << picture(l->pixmap().toImage()) << ");\n";
            else if (!l->text().isEmpty())
                body_ << "    " << v << "->setText(" << literal(l->text()) << ");\n";
            body_ << "    " << v << "->setAlignment(Qt::Alignment(" << int(l->alignment()) << "));\n";
            if (l->wordWrap())
                body_ << "    " << v << "->setWordWrap(true);\n";
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            place("QLineEdit");
            body_ << "    " << v << "->setText(" << literal(e->text()) << ");\n";
            if (e->isReadOnly())
                body_ << "    " << v << "->setReadOnly(true);\n";
            body_ << "    " << v << "->setAlignment(Qt::Alignment(" << int(e->alignment()) << "));\n";
            descend = false;
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            place("QComboBox");
            if (c->isEditable())
                body_ << "    " << v << "->setEditable(true);\n";
            body_ << "    " << v << "->addItems({";
            for (int i = 0; i < c->count(); ++i)
                body_ << literal(c->itemText(i)) << ", ";
            body_ << "});\n    " << v << "->setCurrentIndex(" << c->currentIndex() << ");\n";
            if (!c->isEnabled())
                body_ << "    " << v << "->setEnabled(false);\n";
            descend = false;
        } else if (const auto* c = qobject_cast<const QCheckBox*>(w)) {
            place("QCheckBox");
            body_ << "    " << v << "->setText(" << literal(c->text()) << ");\n";
            if (c->isChecked())
                body_ << "    " << v << "->setChecked(true);\n";
            if (!c->isEnabled())
                body_ << "    " << v << "->setEnabled(false);\n";
        } else if (const auto* b = qobject_cast<const QToolButton*>(w)) {
            place("QToolButton");
            if (!b->text().isEmpty())
                body_ << "    " << v << "->setText(" << literal(b->text()) << ");\n";
            if (!b->icon().isNull()) {
                body_ << "    " << v << "->setIcon(" << picture(b->icon().pixmap(b->iconSize()).toImage()) << ");\n";
                body_ << "    " << v << "->setIconSize(QSize(" << b->iconSize().width() << ", "
                      << b->iconSize().height() << "));\n";
            }
            if (b->isCheckable())
                body_ << "    " << v << "->setCheckable(true);\n";
            if (b->isChecked())
                body_ << "    " << v << "->setChecked(true);\n";
            if (b->autoRaise())
                body_ << "    " << v << "->setAutoRaise(true);\n";
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            place("QGroupBox");
            body_ << "    " << v << "->setTitle(" << literal(box->title()) << ");\n";
        } else if (qobject_cast<const QFrame*>(w)) {
            place("QFrame");
        } else {
            place("QWidget");
        }
        common(w, v);
        if (descend)
            children(w, v);
    }

    QTextStream& out_;
    QString pictures_;
    QString bodyText_;
    QTextStream body_{&bodyText_};
    int count_ = 0;
    int pictureCount_ = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3)
        return 2;
    QApplication::setStyle(QStringLiteral("Fusion"));
    TTravinBox window(argc == 3 ? std::optional<std::string>(argv[2]) : std::nullopt);
    FirstFrame frame;
    window.installEventFilter(&frame);
    window.show();
    app.exec(); // until the first frame has been painted
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream out(&file);
    Writer(out).window(&window);
    out.flush();
    return out.status() == QTextStream::Ok ? 0 : 1;
}
