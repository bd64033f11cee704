// The pictures drawn in code: every one comes back at the requested logical
// size, rendered for the screen's pixel ratio, actually painted, with a
// transparent background where it should have one, and the variants that
// tell the user something (pressed/released, on/off, four/one outlets, the
// four languages) look different.

#include "ui/artwork/artwork.h"

#include <QImage>
#include <QtTest>

#include <functional>

using namespace artwork;

namespace {

// The tests run at a device pixel ratio of 2, as on a high-density screen.
constexpr qreal testRatio = 2;

using Draw = std::function<QPixmap(QSize)>;

// One drawing with the size it is tested at. The size passed to draw is in logical pixels, so at a
// ratio of 2 a 21x15 flag is a pixmap of 42x30 pixels.
struct Picture {
    const char *name;
    Draw draw;
    QSize size;  // the size the window uses
    bool opaque; // fills its whole rectangle (flags, device fronts)
};

// The names serve as keys: drawOf() and the pairs in variantsDiffer_data() look pictures up by
// them, so a renamed row must be renamed there too. A new row is picked up by the size and growth
// tests without further changes.
QList<Picture> pictures()
{
    // The lambdas below capture the colour by value because they are stored in the list and called
    // long after this function has returned.
    const QColor red = zoneColour(0);
    return {
        {"flag English", [](QSize s) { return flag(0, s); }, {21, 15}, true},
        {"flag German", [](QSize s) { return flag(1, s); }, {21, 15}, true},
        {"flag French", [](QSize s) { return flag(2, s); }, {21, 15}, true},
        {"flag Spanish", [](QSize s) { return flag(3, s); }, {21, 15}, true},
        {"Travin light on", [](QSize s) { return deviceFront(Device::Travin, true, s); }, {128, 32}, true},
        {"Travin light off", [](QSize s) { return deviceFront(Device::Travin, false, s); }, {128, 32}, true},
        {"Bendur light on", [](QSize s) { return deviceFront(Device::Bendur, true, s); }, {128, 32}, true},
        {"Bendur light off", [](QSize s) { return deviceFront(Device::Bendur, false, s); }, {128, 32}, true},
        {"load", [](QSize s) { return commandGlyph(Command::Load, s); }, {24, 24}, false},
        {"save", [](QSize s) { return commandGlyph(Command::Save, s); }, {24, 24}, false},
        {"print", [](QSize s) { return commandGlyph(Command::Print, s); }, {24, 24}, false},
        {"routing released", [red](QSize s) { return routingGlyph(red, false, s); }, {15, 22}, false},
        {"routing pressed", [red](QSize s) { return routingGlyph(red, true, s); }, {15, 22}, false},
        {"bridge released", [red](QSize s) { return bridgeGlyph(red, false, s); }, {34, 15}, false},
        {"bridge pressed", [red](QSize s) { return bridgeGlyph(red, true, s); }, {34, 15}, false},
        {"arrow up", [red](QSize s) { return zoneArrow(red, true, s); }, {20, 12}, false},
        {"arrow down", [red](QSize s) { return zoneArrow(red, false, s); }, {20, 12}, false},
        {"bridge symbol", [red](QSize s) { return bridgeSymbol(red, s); }, {16, 16}, false},
        {"power on", [](QSize s) { return powerGlyph(true, s); }, {20, 20}, false},
        {"power off", [](QSize s) { return powerGlyph(false, s); }, {20, 20}, false},
        {"four outlets", [](QSize s) { return outletUnit(true, s); }, {200, 40}, false},
        {"one outlet", [](QSize s) { return outletUnit(false, s); }, {200, 40}, false},
        {"phase legend", [](QSize s) { return phaseLegend(s); }, {60, 40}, false},
        {"logo", [](QSize s) { return logo(s); }, {48, 48}, false},
    };
}

Draw drawOf(const QString &name)
{
    for (const Picture &picture : pictures())
        if (name == QLatin1String(picture.name))
            return picture.draw;
    // A misspelt name ends the whole run here. qFatal() does not return, which is why no value
    // follows it.
    qFatal("no picture named %s", qPrintable(name));
}

// The smallest rectangle holding every painted pixel.
QRect paintedArea(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts as a null rectangle, and uniting that with a pixel's rectangle gives the pixel's own.
    // When nothing is painted the result stays empty, which growsWithSize() checks before it
    // divides.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

// Lets Qt Test store a Draw in a data column and fetch it again with QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Draw)

class tst_Artwork : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain() before it constructs the application, and Qt reads the scale
    // factor while the application starts. Setting it in initTestCase() would come too late.
    static void initMain() { qputenv("QT_SCALE_FACTOR", QByteArray::number(testRatio)); }

private slots:
    // Confirms that the scale factor took effect. If this fails, Qt Test skips the remaining test
    // functions, whose expected pixel sizes all rest on this ratio.
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), testRatio); }

    void paintsAtRequestedSize_data();
    void paintsAtRequestedSize();
    void growsWithSize_data();
    void growsWithSize();
    void variantsDiffer_data();
    void variantsDiffer();
    void applicationIconIsTheLogo_data();
    void applicationIconIsTheLogo();
};

void tst_Artwork::paintsAtRequestedSize_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");
    // Three rows for each picture: a 21x15 flag is also drawn at 42x30 and 24x16. The last changes
    // the proportions, so a drawing cannot rely on the window's own aspect ratio.
    for (const Picture &p : pictures()) {
        // The window's size, double that, and an odd one.
        for (const QSize &size : {p.size, p.size * 2, p.size + QSize(3, 1)})
            QTest::addRow("%s %dx%d", p.name, size.width(), size.height()) << p.draw << size << p.opaque;
    }
}

void tst_Artwork::paintsAtRequestedSize()
{
    QFETCH(Draw, draw);
    QFETCH(QSize, size);
    QFETCH(bool, opaque);

    const QPixmap pixmap = draw(size);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(size));
    QCOMPARE(pixmap.devicePixelRatio(), testRatio);

    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Counts device pixels with any alpha above zero, so a half-covered edge pixel counts as
    // painted. For a 21x15 flag at ratio 2 the full count is 42 * 30 = 1260, and an opaque picture
    // must reach exactly that.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) != 0;
    QVERIFY2(painted > 0, "nothing painted");
    if (opaque)
        QCOMPARE(painted, image.width() * image.height());
    else
        QVERIFY2(painted < image.width() * image.height(), "no transparent background");
}

void tst_Artwork::growsWithSize_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QSize>("size");
    for (const Picture &p : pictures())
        if (!p.opaque) // an opaque picture fills whatever it is given
            QTest::newRow(p.name) << p.draw << p.size;
}

// A picture drawn at a fixed size instead of the requested one would cover
// the same area of a larger pixmap.
void tst_Artwork::growsWithSize()
{
    QFETCH(Draw, draw);
    QFETCH(QSize, size);
    const QRect small = paintedArea(draw(size));
    const QRect large = paintedArea(draw(size * 2));
    // An empty area would make the divisions below divide by zero.
    QVERIFY(!small.isEmpty());
    const qreal widthRatio = qreal(large.width()) / small.width();
    const qreal heightRatio = qreal(large.height()) / small.height();
    // Doubling the size should double the painted area's sides. The margin around 2 leaves room
    // for rounding and soft edges, for example 30 pixels growing to 61 gives 2.03, while a drawing
    // of fixed size gives 1 and fails.
    QVERIFY2(widthRatio > 1.6 && widthRatio < 2.4, qPrintable(QString::number(widthRatio)));
    QVERIFY2(heightRatio > 1.6 && heightRatio < 2.4, qPrintable(QString::number(heightRatio)));
}

void tst_Artwork::variantsDiffer_data()
{
    QTest::addColumn<Draw>("first");
    QTest::addColumn<Draw>("second");
    QTest::addColumn<QSize>("size");

    // Both pictures are drawn at the size of the first. Images of different sizes would compare
    // unequal whatever they show, and the row would prove nothing.
    const auto pair = [](const char *a, const char *b) {
        QSize size;
        for (const Picture &p : pictures())
            if (QLatin1String(p.name) == QLatin1String(a))
                size = p.size;
        QTest::addRow("%s / %s", a, b) << drawOf(a) << drawOf(b) << size;
    };
    const char *flags[] = {"flag English", "flag German", "flag French", "flag Spanish"};
    // Starting j after i gives each pair of flags once: 3 + 2 + 1 = 6 rows.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            pair(flags[i], flags[j]);
    pair("Travin light on", "Travin light off");
    pair("Bendur light on", "Bendur light off");
    pair("Travin light on", "Bendur light on");
    pair("load", "save");
    pair("save", "print");
    pair("load", "print");
    pair("routing released", "routing pressed");
    pair("bridge released", "bridge pressed");
    pair("arrow up", "arrow down");
    pair("power on", "power off");
    pair("four outlets", "one outlet");

    // The schematic glyphs are drawn in the colour they are given.
    const auto zones = [](const char *name, const std::function<QPixmap(QColor, QSize)> &draw, QSize size) {
        // The inner lambdas copy draw, because the reference passed to zones() is gone by the time
        // the row is run.
        QTest::addRow("%s in red / green", name)
            << Draw([draw](QSize s) { return draw(zoneColour(0), s); })
            << Draw([draw](QSize s) { return draw(zoneColour(1), s); }) << size;
    };
    zones("routing", [](QColor c, QSize s) { return routingGlyph(c, true, s); }, {15, 22});
    zones("bridge", [](QColor c, QSize s) { return bridgeGlyph(c, false, s); }, {34, 15});
    zones("arrow", [](QColor c, QSize s) { return zoneArrow(c, true, s); }, {20, 12});
    zones("bridge symbol", [](QColor c, QSize s) { return bridgeSymbol(c, s); }, {16, 16});
}

void tst_Artwork::variantsDiffer()
{
    QFETCH(Draw, first);
    QFETCH(Draw, second);
    QFETCH(QSize, size);
    // Both pixmaps come from the same size and screen ratio, so a difference can only lie in what
    // is drawn.
    QVERIFY(first(size).toImage() != second(size).toImage());
}

void tst_Artwork::applicationIconIsTheLogo_data()
{
    QTest::addColumn<int>("side");
    for (const int side : iconSizes)
        QTest::addRow("%d", side) << side;
    // Here the icon has to match a fresh drawing at 40x40 pixel for pixel, which a picture scaled
    // from a neighbouring size would hardly do.
    QTest::newRow("between the sizes") << 40;
}

// The window icon, the installed icons (logoImage) and the About box's
// picture are one drawing; the icon is sharp on a high-density screen too.
void tst_Artwork::applicationIconIsTheLogo()
{
    QFETCH(int, side);
    const QSize size(side, side);
    const QImage drawn = logoImage(size);
    QCOMPARE(drawn.size(), size);
    // The centre must be fully opaque and the corner fully transparent, so neither an empty image
    // nor a filled square passes.
    QCOMPARE(qAlpha(drawn.pixel(side / 2, side / 2)), 255);
    QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);

    const QIcon icon = applicationIcon();
    // Images in different formats never compare equal, so the pixmap's image is first brought to
    // the format of the direct drawing.
    QCOMPARE(icon.pixmap(size, 1.0).toImage().convertToFormat(drawn.format()), drawn);
    QImage dense = logoImage(size * testRatio);
    // QCOMPARE on images also compares the device pixel ratio. Without this line the dense drawing
    // would differ from the icon's pixmap although their pixels agree.
    dense.setDevicePixelRatio(testRatio);
    const QPixmap sharp = icon.pixmap(size, testRatio);
    // The pixmap's size is in device pixels: an icon asked for at 40x40 with ratio 2 has 80x80.
    QCOMPARE(sharp.size(), size * testRatio);
    QCOMPARE(sharp.toImage().convertToFormat(drawn.format()), dense);
    QCOMPARE(logo(size).toImage().convertToFormat(drawn.format()), dense);
    QVERIFY(logoImage(QSize()).isNull());
}

QTEST_MAIN(tst_Artwork)
#include "tst_artwork.moc"
