/*
 * Paints the program's pictures with QPainter when they are first asked for. A public function
 * makes a key from its arguments and passes it with a drawing function to shared(), which draws on
 * a miss and keeps the pixmap. The drawing functions take a transparent canvas, set up the
 * painter, choose a coordinate grid and then paint from back to front, so the order of their steps
 * decides what covers what. The logo has one painting routine behind the pixmap, the image and the
 * icon. The pixmap caches carry no lock and belong to the GUI thread.
 */
#include "ui/artwork/artwork.h"

#include <QConicalGradient>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace artwork {
namespace {

// ---------------------------------------------------------------------------
// Canvas

// Pictures are rendered at a whole device pixel ratio so that the pixmap's
// logical size is exactly the requested one; a fractional screen ratio is
// rounded up and Qt scales the rest.
int renderRatio()
{
    // Before the application object exists there is no screen to ask, so one pixel per unit is
    // assumed.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The small subtraction stops rounding noise such as 1.0000001 from doubling the picture. A
    // ratio of 1.25 still becomes 2.
    return std::max(1, int(std::ceil(ratio - 0.001)));
}

// Takes a size in logical units. An empty one gives a null pixmap, which callers test for before
// they open a painter, as QPainter cannot draw on it.
QPixmap canvas(QSize size)
{
    if (size.isEmpty())
        return QPixmap();
    const int ratio = renderRatio();
    QPixmap pixmap(size * ratio);
    // From here on a painter works in logical units: at ratio 2 a 48 x 48 request has 96 x 96
    // pixels, but drawing code still counts to 48.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it has to be cleared even where the drawing leaves
    // gaps.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Has to run before the helpers save the painter, so that the hints hold for the whole picture.
void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Maps a picture designed on a nominal grid onto the requested size.
void fitNominal(QPainter &painter, QSize size, qreal nominalWidth, qreal nominalHeight)
{
    // The two directions scale separately, so a size with other proportions than the grid
    // stretches the picture.
    painter.scale(size.width() / nominalWidth, size.height() / nominalHeight);
}

// Same, keeping the aspect ratio and centring the picture.
void fitNominalSquare(QPainter &painter, QSize size, qreal nominal)
{
    // The shorter side decides. A grid of 24 on 48 x 24 gets scale 1 and is moved 12 to the right.
    const qreal scale = std::min(size.width(), size.height()) / nominal;
    // Moving comes before scaling, so that the offset counts in the units of the requested size
    // and not in grid units.
    painter.translate((size.width() - nominal * scale) / 2, (size.height() - nominal * scale) / 2);
    painter.scale(scale, scale);
}

// The round caps reach half the pen's width beyond the end points, which matters for strokes that
// end near the edge of a picture.
QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A darker edge for shapes drawn in a light zone colour (the amber), so that
// they still stand out on a light button face; darker colours need none.
QColor rimOf(const QColor &colour)
{
    // Weights the channels by how bright the eye sees them. Amber (255, 192, 0) gives about 0.74
    // and gets a rim; a pure red gives 0.30 and is returned unchanged.
    const qreal brightness = 0.299 * colour.redF() + 0.587 * colour.greenF() + 0.114 * colour.blueF();
    if (brightness < 0.5)
        return colour;
    // A factor of 170 divides the colour's brightness by 1.7 and keeps its hue.
    QColor rim = colour.darker(170);
    rim.setAlpha(210);
    return rim;
}

// ---------------------------------------------------------------------------
// A small pixel font for the lettering on the device pictures: capitals
// three or four dots wide and five high, crisp at their real size.

struct DotGlyph {
    // Case matters: the font has a small d for "dB" beside the capital D.
    char letter;
    // Top row first, "#" for a dot that is set. The five rows of a letter must be equally long,
    // because the drawing loop takes the width from the first one.
    const char *rows[5];
};

// Holds just the characters that the device pictures use. New lettering needs its glyphs added
// here, or it shows gaps.
const DotGlyph dotGlyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}},
    {'I', {"#", "#", "#", "#", "#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'d', {"..#", "..#", ".##", "#.#", ".##"}},
    {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
};

// A plain search is enough for so short a table. The pointer refers to static data, and null means
// that the font lacks the letter.
const DotGlyph *dotGlyph(char letter)
{
    for (const DotGlyph &glyph : dotGlyphs)
        if (glyph.letter == letter)
            return &glyph;
    return nullptr;
}

// Draws text in the dot font with its top left corner at (x, y). A character
// the font lacks advances like a space.
void drawDotText(QPainter &painter, qreal x, qreal y, const char *text, const QColor &colour,
                  qreal spacing = 1)
{
    // Pen and brush are put back at the end, so callers can draw text between two shapes without
    // setting them again.
    painter.save();
    // An outline would make the dots larger than one unit and close the gaps inside the letters.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const char *c = text; *c; ++c) {
        const DotGlyph *glyph = dotGlyph(*c);
        if (!glyph) {
            x += 3 + spacing;
            continue;
        }
        const int width = int(std::strlen(glyph->rows[0]));
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < width; ++column)
                if (glyph->rows[row][column] == '#')
                    painter.drawRect(QRectF(x + column, y + row, 1, 1));
        // The spacing also follows the last letter. "TRAVIN" with spacing 2 covers 17 dots of
        // letters and 5 gaps, 27 units.
        x += width + spacing;
    }
    painter.restore();
}

// ---------------------------------------------------------------------------
// Flags

void horizontalBands(QPainter &painter, const QRectF &area, std::initializer_list<std::pair<QColor, qreal>> bands)
{
    // The weights are relative, so 1, 2, 1 means a quarter, a half and a quarter. Their sum must
    // not be zero, as it is the divisor below.
    qreal total = 0;
    for (const auto &band : bands)
        total += band.second;
    qreal done = 0;
    for (const auto &band : bands) {
        // Edges are rounded, not heights. A band's bottom and the next one's top come from the
        // same sum, so no gap or overlap can arise: three equal bands in a height of 20 become 7,
        // 6 and 7.
        const qreal top = std::round(area.top() + area.height() * done / total);
        done += band.second;
        const qreal bottom = std::round(area.top() + area.height() * done / total);
        painter.fillRect(QRectF(area.left(), top, area.width(), bottom - top), band.first);
    }
}

// Same rounding of shared edges as in horizontalBands, for equal shares: a width of 32 in three
// bands gives 11, 10 and 11.
void verticalBands(QPainter &painter, const QRectF &area, std::initializer_list<QColor> bands)
{
    int index = 0;
    const int count = int(bands.size());
    for (const QColor &colour : bands) {
        // The width is multiplied first, so the division by the count is done in floating point
        // and not in whole numbers.
        const qreal left = std::round(area.left() + area.width() * index / count);
        const qreal right = std::round(area.left() + area.width() * (index + 1) / count);
        painter.fillRect(QRectF(left, area.top(), right - left, area.height()), colour);
        ++index;
    }
}

// Width of a centred bar: about `fraction` of `extent`, at least `minimum`,
// with the parity of `extent` so that it sits on whole pixels.
qreal centredBar(qreal extent, qreal fraction, int minimum)
{
    // For an extent of 32 and one seventh, 4.57 rounds to 5. The parity step makes it 6, which
    // leaves 13 on both sides.
    int bar = std::max(minimum, int(std::lround(extent * fraction)));
    // Compared with zero because the difference is usually negative, and an odd negative number
    // leaves -1, not 1.
    if ((bar - int(extent)) % 2 != 0)
        ++bar;
    return bar;
}

// Builds the flag in layers: blue field, white diagonals, red diagonals, white cross, red cross.
// The upright cross comes last and hides the place where the diagonals meet.
void unionFlag(QPainter &painter, const QRectF &area)
{
    const QColor blue(0x01, 0x21, 0x69), red(0xC8, 0x10, 0x2E);
    const qreal w = area.width(), h = area.height();
    painter.fillRect(area, blue);

    const QPointF centre = area.center();
    const qreal diagonal = h / 5.0;   // broad white saltire
    // The red stripe is thinner than the white one, which leaves white visible on both of its
    // sides, broad on one and narrow on the other, once it is shifted.
    const qreal redDiagonal = diagonal / 2.6;

    painter.save();
    // The diagonals are broad and run into the corners, so without the clip their ends would stick
    // out of the flag.
    painter.setClipRect(area);
    painter.setPen(QPen(Qt::white, diagonal, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(area.topLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topRight());

    // The red saltire is counterchanged: on the hoist half it lies below the
    // white diagonal, on the fly half above it.
    const qreal shift = (diagonal - redDiagonal) / 2 / std::cos(std::atan2(h, w));
    // The shift takes half the difference of the two widths, measured across the stripe, and
    // divides it by the cosine of the slope to get a vertical distance. On 40 x 30 that is 1.85 /
    // 0.8, about 2.3, and the red stripe then lies along one edge of the white one.
    painter.setPen(QPen(red, redDiagonal, Qt::SolidLine, Qt::FlatCap));
    // Quarters and corners share one index: 0 and 1 are the left half, 2 and 3 the right half. The
    // sign of the shift below relies on this order.
    const QRectF quarters[4] = {
        QRectF(area.topLeft(), centre), QRectF(QPointF(area.left(), centre.y()), QPointF(centre.x(), area.bottom())),
        QRectF(QPointF(centre.x(), area.top()), QPointF(area.right(), centre.y())), QRectF(centre, area.bottomRight())};
    const QPointF corners[4] = {area.topLeft(), area.bottomLeft(), area.topRight(), area.bottomRight()};
    for (int q = 0; q < 4; ++q) {
        // y grows downwards, so a positive shift lowers the red stripe on the left half.
        const qreal dy = q < 2 ? shift : -shift;
        // This replaces the clip set earlier instead of adding to it. It ends a red arm sharply at
        // the middle, where the next one starts with another shift.
        painter.setClipRect(quarters[q]);
        painter.drawLine(corners[q] + QPointF(0, dy), centre + QPointF(0, dy));
    }
    // Also removes the last quarter's clip, which would otherwise cut the cross.
    painter.restore();

    // St George's cross with its white border.
    const qreal redV = centredBar(w, 1.0 / 7, 1), redH = centredBar(h, 1.0 / 5, 1);
    // One unit at least, so that the border does not vanish on small flags: a height of 20 gives
    // 1, a height of 30 gives 2.
    const qreal border = std::max(1.0, std::round(h / 15));
    // Both white bars are painted before both red ones. Finishing one arm first would let the
    // white of the other cut through its red.
    painter.fillRect(QRectF(area.left() + (w - redV) / 2 - border, area.top(), redV + 2 * border, h), Qt::white);
    painter.fillRect(QRectF(area.left(), area.top() + (h - redH) / 2 - border, w, redH + 2 * border), Qt::white);
    painter.fillRect(QRectF(area.left() + (w - redV) / 2, area.top(), redV, h), red);
    painter.fillRect(QRectF(area.left(), area.top() + (h - redH) / 2, w, redH), red);
}

// The arms take their size from the height and their place from the width, so they keep their
// shape in flags of other proportions.
void spanishFlag(QPainter &painter, const QRectF &area)
{
    const QColor red(0xAA, 0x15, 0x1B), yellow(0xF1, 0xBF, 0x00);
    // The yellow band counts double: a height of 20 is split into 5, 10 and 5.
    horizontalBands(painter, area, {{red, 1}, {yellow, 2}, {red, 1}});

    // A simplified coat of arms on the hoist side: crown, shield and pillars.
    const qreal u = area.height() / 15.0;
    const qreal cx = area.left() + std::round(area.width() / 3);
    // The arms reach from 0.30 to 0.66 of the height (0.3 plus 5.4 fifteenths), which keeps them
    // inside the yellow band between 0.25 and 0.75.
    const qreal top = area.top() + std::round(area.height() * 0.3);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC0, 0x8A, 0x10));
    painter.drawRect(QRectF(cx - 1.5 * u, top, 3 * u, 1 * u)); // crown
    painter.setBrush(QColor(0xAD, 0x15, 0x19));
    QPainterPath shield;
    shield.moveTo(cx - 1.5 * u, top + 1.2 * u);
    shield.lineTo(cx + 1.5 * u, top + 1.2 * u);
    shield.lineTo(cx + 1.5 * u, top + 4.0 * u);
    // Two curves bend the sides inwards to meet at the lowest point; their control points are the
    // corners that the shield would have as a rectangle.
    shield.quadTo(cx + 1.5 * u, top + 5.4 * u, cx, top + 5.4 * u);
    shield.quadTo(cx - 1.5 * u, top + 5.4 * u, cx - 1.5 * u, top + 4.0 * u);
    shield.closeSubpath();
    painter.drawPath(shield);
    painter.setBrush(QColor(0x9A, 0x9A, 0xA0));
    // The pillars stand evenly around the shield: one starts 3 units left of the centre, the other
    // ends at 2.1 + 0.9 = 3 units right of it.
    painter.drawRect(QRectF(cx - 3 * u, top + 1.2 * u, 0.9 * u, 4 * u));
    painter.drawRect(QRectF(cx + 2.1 * u, top + 1.2 * u, 0.9 * u, 4 * u));
    painter.restore();
}

// ---------------------------------------------------------------------------
// Device fronts (drawn on a 128 x 32 grid)

const QColor lightBlue(0x6C, 0xC8, 0xFF);

// Fills the whole area, so it has to come before anything else on the device. The edges follow the
// brushing, so they stay free of its lines.
void frontBody(QPainter &painter, const QRectF &area)
{
    QLinearGradient body(area.topLeft(), area.bottomLeft());
    body.setColorAt(0.0, QColor(0x52, 0x54, 0x5A));
    body.setColorAt(0.12, QColor(0x3A, 0x3B, 0x40));
    body.setColorAt(0.6, QColor(0x2A, 0x2B, 0x2F));
    body.setColorAt(1.0, QColor(0x1C, 0x1D, 0x20));
    painter.fillRect(area, body);
    // Fine horizontal brushing.
    for (int y = 2; y < int(area.height()) - 1; y += 2)
        painter.fillRect(QRectF(area.left(), area.top() + y, area.width(), 1), QColor(255, 255, 255, 7));
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), 1), QColor(0x80, 0x82, 0x88));
    painter.fillRect(QRectF(area.left(), area.bottom() - 1, area.width(), 1), QColor(0x0A, 0x0A, 0x0C));
    // The side edges leave out the top and bottom rows, so the light and dark lines there run
    // through to the corners.
    painter.fillRect(QRectF(area.left(), area.top() + 1, 1, area.height() - 2), QColor(0x18, 0x18, 0x1B));
    painter.fillRect(QRectF(area.right() - 1, area.top() + 1, 1, area.height() - 2), QColor(0x18, 0x18, 0x1B));
}

// A round push button, its ring glowing when lit.
void roundButton(QPainter &painter, QPointF centre, qreal radius, bool lit, const QColor &glow)
{
    painter.save();
    // The glow is painted first. The cap then covers its middle and leaves just a ring of light
    // outside.
    if (lit) {
        QRadialGradient halo(centre, radius * 2.2);
        QColor inner = glow;
        inner.setAlpha(150);
        // Fades to the same colour with no opacity, so that the edge of the glow keeps its hue.
        QColor outer = glow;
        outer.setAlpha(0);
        // The glow holds its full strength up to 0.35 of 2.2 radii, about 0.77 of the button's
        // radius, so the fading part begins hidden under the cap.
        halo.setColorAt(0.35, inner);
        halo.setColorAt(1.0, outer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(centre, radius * 2.2, radius * 2.2);
    }
    painter.setPen(QPen(lit ? glow : QColor(0x10, 0x10, 0x12), 1.0));
    QLinearGradient cap(centre - QPointF(0, radius), centre + QPointF(0, radius));
    cap.setColorAt(0, QColor(0x5A, 0x5C, 0x62));
    cap.setColorAt(1, QColor(0x22, 0x23, 0x26));
    painter.setBrush(cap);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// A small oblong push button with a light bar.
void barButton(QPainter &painter, const QRectF &rect, bool lit, const QColor &glow)
{
    painter.save();
    if (lit) {
        QColor soft = glow;
        soft.setAlpha(70);
        painter.setPen(Qt::NoPen);
        painter.setBrush(soft);
        // The glow reaches 1.5 units beyond the button on each side; neighbours need at least that
        // much room.
        painter.drawRoundedRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
    }
    QLinearGradient cap(rect.topLeft(), rect.bottomLeft());
    cap.setColorAt(0, QColor(0x5C, 0x5E, 0x64));
    cap.setColorAt(1, QColor(0x25, 0x26, 0x29));
    painter.setPen(QPen(QColor(0x0E, 0x0E, 0x10), 1));
    painter.setBrush(cap);
    painter.drawRoundedRect(rect, 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit ? glow : QColor(0x46, 0x48, 0x4E));
    // The light bar is centred in the height and stops 2 units short of both ends: a button of 12
    // x 7 gets a bar of 8 x 1.
    painter.drawRect(QRectF(rect.left() + 2, rect.center().y() - 0.5, rect.width() - 4, 1));
    painter.restore();
}

// The colour counts only while the light is on; an unlit LED is nearly black whatever its colour.
void led(QPainter &painter, QPointF centre, qreal radius, bool lit, const QColor &colour)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    if (lit) {
        QRadialGradient halo(centre, radius * 2.6);
        QColor inner = colour;
        inner.setAlpha(120);
        QColor outer = colour;
        outer.setAlpha(0);
        halo.setColorAt(0.3, inner);
        halo.setColorAt(1, outer);
        painter.setBrush(halo);
        painter.drawEllipse(centre, radius * 2.6, radius * 2.6);
        // The bright spot sits a third of the radius up and to the left, which makes the disc look
        // like a dome lit from above.
        QRadialGradient body(centre - QPointF(radius / 3, radius / 3), radius * 1.2);
        body.setColorAt(0, colour.lighter(160));
        body.setColorAt(1, colour);
        painter.setBrush(body);
    } else {
        painter.setBrush(QColor(0x14, 0x15, 0x17));
    }
    // Shared by both states: the brush chosen above decides between the lit body and the dark one.
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// One seven-segment digit, 5 x 9 dots; "-" lights the middle segment only.
void sevenSegment(QPainter &painter, qreal x, qreal y, char digit, const QColor &colour)
{
    // Indexed by the digit. Letters run clockwise from the top: a top, b and c right, d bottom, e
    // and f left, g middle. Their order within a string has no meaning, since they are just
    // searched for.
    static const char *segments[] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    // A character that is neither a digit nor "-" gets an empty list, so nothing lights and the
    // place stays blank.
    const char *lit = digit == '-' ? "g" : (digit >= '0' && digit <= '9' ? segments[digit - '0'] : "");
    auto on = [&](char s) { return std::strchr(lit, s) != nullptr; };
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The bars leave the corner dots free and nowhere overlap, which keeps the segments apart at
    // this tiny size.
    if (on('a')) painter.drawRect(QRectF(x + 1, y, 3, 1));
    if (on('b')) painter.drawRect(QRectF(x + 4, y + 1, 1, 3));
    if (on('c')) painter.drawRect(QRectF(x + 4, y + 5, 1, 3));
    if (on('d')) painter.drawRect(QRectF(x + 1, y + 8, 3, 1));
    if (on('e')) painter.drawRect(QRectF(x, y + 5, 1, 3));
    if (on('f')) painter.drawRect(QRectF(x, y + 1, 1, 3));
    if (on('g')) painter.drawRect(QRectF(x + 1, y + 4, 3, 1));
    painter.restore();
}

// Expects the 128 x 32 grid and a painted front. `lit` affects the three buttons and the knob's
// mark; the display glows in both states.
void travinFront(QPainter &painter, bool lit)
{
    const QColor label(0xD2, 0xD4, 0xDA);
    // The name ends at 6 + 27 = 33, which leaves 5 units before the display.
    drawDotText(painter, 6, 5, "TRAVIN", label, 2);

    // Three buttons under the name.
    for (int i = 0; i < 3; ++i)
        roundButton(painter, QPointF(8.5 + 10 * i, 21.5), 3, lit, lightBlue);

    // The display window.
    const QRectF display(38, 7, 50, 18);
    painter.save();
    painter.setPen(QPen(QColor(0x0C, 0x0C, 0x0E), 1));
    QLinearGradient glass(display.topLeft(), display.bottomLeft());
    glass.setColorAt(0, QColor(0x0A, 0x10, 0x18));
    glass.setColorAt(1, QColor(0x03, 0x05, 0x08));
    painter.setBrush(glass);
    // Pulled in by half a unit so that the one-unit outline fills whole pixels and stays inside
    // the window.
    painter.drawRect(display.adjusted(0.5, 0.5, -0.5, -0.5));
    // A light line just below the window makes it look set into the front.
    painter.fillRect(QRectF(display.left() + 1, display.bottom(), display.width() - 1, 1), QColor(0x6A, 0x6C, 0x72));
    painter.restore();
    // It shows a volume of -24 dB and a level bar.
    sevenSegment(painter, 45, 10, '-', lightBlue);
    // Figures are 5 wide and placed 7 apart, which leaves gaps of 2.
    sevenSegment(painter, 52, 10, '2', lightBlue);
    sevenSegment(painter, 59, 10, '4', lightBlue);
    // Starts 4 lower than the figures, so that letters 5 high end on the same line as digits 9
    // high.
    drawDotText(painter, 67, 14, "dB", lightBlue);
    // Level dots under the figures.
    for (int i = 0; i < 9; ++i)
        painter.fillRect(QRectF(45 + 4 * i, 21, 2, 1), i < 6 ? lightBlue : QColor(0x1F, 0x38, 0x4A));

    // The volume knob.
    const QPointF centre(111, 16);
    // With its shadow the knob reaches down to 16 + 1 + 13.5 = 30.5 and so stays inside the
    // front's 32 units.
    const qreal radius = 12.5;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    // The shadow is larger than the knob by one and lies one lower, so it shows mostly at the
    // bottom.
    painter.drawEllipse(centre + QPointF(0, 1), radius + 1, radius + 1);
    QConicalGradient metal(centre, 90);
    // The first and the last stop have the same colour; otherwise a hard seam would show at twelve
    // o'clock, where the gradient starts and ends.
    metal.setColorAt(0.00, QColor(0xE2, 0xE4, 0xE8));
    metal.setColorAt(0.15, QColor(0x8A, 0x8C, 0x92));
    metal.setColorAt(0.35, QColor(0xC8, 0xCA, 0xCF));
    metal.setColorAt(0.50, QColor(0x70, 0x72, 0x78));
    metal.setColorAt(0.65, QColor(0xBE, 0xC0, 0xC5));
    metal.setColorAt(0.85, QColor(0x80, 0x82, 0x88));
    metal.setColorAt(1.00, QColor(0xE2, 0xE4, 0xE8));
    painter.setPen(QPen(QColor(0x15, 0x15, 0x18), 1));
    painter.setBrush(metal);
    painter.drawEllipse(centre, radius, radius);
    // The lighter spot lies up and to the left of the middle, in line with light falling from
    // above.
    QRadialGradient cap(centre - QPointF(2, 3), radius * 0.9);
    cap.setColorAt(0, QColor(0xC4, 0xC6, 0xCB));
    cap.setColorAt(1, QColor(0x84, 0x86, 0x8C));
    painter.setPen(QPen(QColor(0x5A, 0x5C, 0x62), 0.8));
    painter.setBrush(cap);
    painter.drawEllipse(centre, radius - 3.5, radius - 3.5);
    // Indicator dot at ten o'clock.
    const qreal angle = qDegreesToRadians(-135.0);
    // With y growing downwards, -135 degrees points up and to the left. At a distance of 6.5 the
    // dot lands near (106.4, 11.4), well inside the cap with its radius of 9.
    const QPointF mark = centre + QPointF(std::cos(angle), std::sin(angle)) * (radius - 6);
    led(painter, mark, 1.4, lit, lightBlue);
    painter.restore();
}

// Here `lit` drives everything but the name: the main button, the LEDs, the bars and the
// brightness of the numbers.
void bendurFront(QPainter &painter, bool lit)
{
    const QColor label(0xD2, 0xD4, 0xDA);
    drawDotText(painter, 6, 5, "BENDUR", label, 2);
    roundButton(painter, QPointF(10.5, 21.5), 3.5, lit, lightBlue);

    // Four outlets: an LED, a button and the outlet number.
    const QColor green(0x4C, 0xE0, 0x5A);
    // Kept as strings because drawDotText reads up to a terminating zero.
    static const char *numbers[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) {
        // The columns stand at 48, 69, 90 and 111. The last button ends at 117, which leaves 11
        // units to the right edge.
        const qreal cx = 48 + 21 * i;
        led(painter, QPointF(cx, 8.5), 1.8, lit, green);
        barButton(painter, QRectF(cx - 6, 14, 12, 7), lit, lightBlue);
        drawDotText(painter, cx - 1, 24, numbers[i], lit ? label : QColor(0x8A, 0x8C, 0x92));
    }
}

// ---------------------------------------------------------------------------
// Command glyphs (drawn on a 24 x 24 grid)

const QColor outlineDark(0x2E, 0x30, 0x34);

// Paints from back to front: folder, paper, flap. The flap hides the lower part of the paper.
void loadGlyph(QPainter &painter)
{
    const QColor edge(0x8A, 0x5A, 0x12);
    // Back of the folder with its tab.
    QPainterPath back;
    // Coordinates end in .5 so that a pen one unit wide covers whole pixels at 24 x 24 instead of
    // blurring over two.
    back.moveTo(2.5, 19.5);
    back.lineTo(2.5, 5.5);
    back.quadTo(2.5, 4.5, 3.5, 4.5);
    back.lineTo(8.5, 4.5);
    back.lineTo(10.5, 6.5);
    back.lineTo(18.5, 6.5);
    back.quadTo(19.5, 6.5, 19.5, 7.5);
    back.lineTo(19.5, 19.5);
    back.closeSubpath();
    // The gradient is given in grid coordinates, not relative to the shape, so it has to be moved
    // along if the folder is.
    QLinearGradient backFill(0, 4, 0, 20);
    backFill.setColorAt(0, QColor(0xD9, 0xA6, 0x3C));
    backFill.setColorAt(1, QColor(0xB0, 0x7A, 0x1E));
    painter.setPen(QPen(edge, 1));
    painter.setBrush(backFill);
    painter.drawPath(back);

    // A sheet of paper inside.
    painter.setPen(QPen(QColor(0x88, 0x8A, 0x8E), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(5.5, 8.5, 11, 9));
    painter.setPen(QPen(QColor(0xB4, 0xB6, 0xBA), 1));
    // One line of writing is enough, as the flap covers the sheet from 11.5 downwards.
    painter.drawLine(QPointF(7.5, 10.5), QPointF(14.5, 10.5));

    // The front flap, swung open.
    QPolygonF flap;
    // The lower corners are those of the folder's back, so the flap seems hinged there, while its
    // upper edge leans to the right.
    flap << QPointF(6.5, 11.5) << QPointF(22.5, 11.5) << QPointF(19.5, 19.5) << QPointF(2.5, 19.5);
    QLinearGradient flapFill(0, 11, 0, 20);
    flapFill.setColorAt(0, QColor(0xFC, 0xE0, 0x8A));
    flapFill.setColorAt(1, QColor(0xEE, 0xB5, 0x40));
    painter.setPen(QPen(edge, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(flapFill);
    painter.drawPolygon(flap);
    painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
    // A highlight one unit below the upper edge, ending short of the slanted sides so that it does
    // not touch the outline.
    painter.drawLine(QPointF(7.2, 12.5), QPointF(21.0, 12.5));
}

// Shutter and label are painted over the body and reach its top and bottom edges, where their
// outlines replace the body's.
void saveGlyph(QPainter &painter)
{
    const QColor edge(0x1B, 0x33, 0x55);
    QPainterPath body;
    body.moveTo(3.5, 4.5);
    body.quadTo(3.5, 3.5, 4.5, 3.5);
    body.lineTo(17.5, 3.5);
    // This corner is cut off at an angle; the other three are rounded with the corner itself as
    // the control point.
    body.lineTo(20.5, 6.5);
    body.lineTo(20.5, 19.5);
    body.quadTo(20.5, 20.5, 19.5, 20.5);
    body.lineTo(4.5, 20.5);
    body.quadTo(3.5, 20.5, 3.5, 19.5);
    body.closeSubpath();
    QLinearGradient fill(0, 3, 0, 21);
    fill.setColorAt(0, QColor(0x4F, 0x7F, 0xC2));
    fill.setColorAt(1, QColor(0x2B, 0x50, 0x88));
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawPath(body);

    // Metal shutter with its window.
    QLinearGradient metal(0, 3, 0, 10);
    metal.setColorAt(0, QColor(0xEE, 0xF0, 0xF3));
    metal.setColorAt(1, QColor(0xB8, 0xBC, 0xC3));
    painter.setPen(QPen(QColor(0x5E, 0x64, 0x6E), 1));
    painter.setBrush(metal);
    painter.drawRect(QRectF(7.5, 3.5, 9, 6));
    // The window sits right of the shutter's middle, so the shutter looks pushed to one side.
    painter.fillRect(QRectF(13, 5, 2, 3), QColor(0x2B, 0x30, 0x38));

    // Label.
    painter.setPen(QPen(QColor(0x9A, 0xA4, 0xB4), 1));
    painter.setBrush(QColor(0xFA, 0xFA, 0xFA));
    painter.drawRect(QRectF(6.5, 12.5, 11, 8));
    painter.setPen(QPen(QColor(0xB9, 0xC2, 0xCF), 1));
    painter.drawLine(QPointF(8.5, 15.5), QPointF(15.5, 15.5));
    painter.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
}

// The body lies between two sheets: it is painted over the lower end of the first and under the
// second, so that paper seems to pass through it.
void printGlyph(QPainter &painter)
{
    // Paper going in at the back.
    painter.setPen(QPen(QColor(0x80, 0x82, 0x86), 1));
    painter.setBrush(Qt::white);
    // Reaches 2 units below the body's top edge, so no gap can show between paper and printer.
    painter.drawRect(QRectF(6.5, 2.5, 11, 9));

    // Body.
    QPainterPath body;
    body.addRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
    QLinearGradient fill(0, 9, 0, 19);
    fill.setColorAt(0, QColor(0xDC, 0xDE, 0xE2));
    fill.setColorAt(1, QColor(0x8E, 0x92, 0x98));
    painter.setPen(QPen(outlineDark, 1));
    painter.setBrush(fill);
    painter.drawPath(body);
    // The slot ends at 15.5, exactly where the printed page starts.
    painter.fillRect(QRectF(5, 14, 14, 1.5), QColor(0x3A, 0x3C, 0x40)); // paper slot
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3C, 0xC8, 0x4A));
    painter.drawEllipse(QPointF(18.5, 11.8), 1, 1); // ready light

    // Printed page coming out at the front.
    painter.setPen(QPen(QColor(0x80, 0x82, 0x86), 1));
    painter.setBrush(Qt::white);
    // Extends 3 units below the body, which ends at 18.5.
    painter.drawRect(QRectF(6.5, 15.5, 11, 6));
    painter.setPen(QPen(QColor(0x50, 0x54, 0x5A), 1));
    painter.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    // Shorter than the line above it, like the end of a paragraph.
    painter.drawLine(QPointF(8.5, 19.5), QPointF(12.5, 19.5));
}

// ---------------------------------------------------------------------------
// Schematic glyphs

void arrowHead(QPainter &painter, const QPolygonF &triangle, const QColor &zone)
{
    // The mitred joins keep the tip pointed; round ones would blunt it at these sizes. A dark zone
    // colour is its own rim, so the outline then merges with the filling.
    painter.save();
    painter.setPen(QPen(rimOf(zone), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(zone);
    painter.drawPolygon(triangle);
    painter.restore();
}

// The lever of an open switch, hinged at `pivot` and lifted towards `tip`.
void lever(QPainter &painter, QPointF pivot, QPointF tip, const QColor &zone, qreal width)
{
    painter.save();
    // The first stroke is 1.4 wider, so after the second one a rim of 0.7 remains on both sides.
    painter.setPen(roundPen(rimOf(zone), width + 1.4));
    painter.drawLine(pivot, tip);
    painter.setPen(roundPen(zone, width));
    painter.drawLine(pivot, tip);
    painter.restore();
}

// The schematic's wires are 3 pixels wide; the glyphs keep that width at their
// usual size and grow with larger ones.
qreal wireWidth(qreal scale)
{
    // Rounded to whole pixels and never below 2: scale 1 gives 3, scale 0.5 gives 2, scale 2 gives
    // 6.
    return std::max(2.0, std::round(3 * scale));
}

// The numbers follow the column order of the text tables: English, German, French, Spanish.
QPixmap drawFlag(int language, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    // No grid is used here: the flags measure in units of the requested size, so their rounded
    // edges fall on whole pixels.
    const QRectF area(0, 0, size.width(), size.height());
    switch (language) {
    case 0:
        unionFlag(painter, area);
        break;
    case 1:
        horizontalBands(painter, area, {{Qt::black, 1}, {QColor(0xDD, 0x00, 0x00), 1}, {QColor(0xFF, 0xCE, 0x00), 1}});
        break;
    case 2:
        verticalBands(painter, area, {QColor(0x00, 0x55, 0xA4), Qt::white, QColor(0xEF, 0x41, 0x35)});
        break;
    case 3:
        spanishFlag(painter, area);
        break;
    default:
        // An unknown language gets a plain grey field. The text tables answer in English in that
        // case, but a flag would claim a language.
        painter.fillRect(area, QColor(0xB0, 0xB2, 0xB6));
        break;
    }
    // A faint edge keeps white parts apart from a light background.
    painter.setPen(QPen(QColor(0, 0, 0, 80), 1));
    painter.setBrush(Qt::NoBrush);
    // Moved in by half a unit so that the edge is not half cut off by the picture's border.
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return pixmap;
}

QPixmap drawDeviceFront(Device device, bool buttonLightOn, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    // Everything after this line counts in the 128 x 32 grid, whatever size was asked for.
    fitNominal(painter, size, 128, 32);
    frontBody(painter, QRectF(0, 0, 128, 32));
    // Any value other than Device::Travin gets the second front.
    if (device == Device::Travin)
        travinFront(painter, buttonLightOn);
    else
        bendurFront(painter, buttonLightOn);
    return pixmap;
}

QPixmap drawCommandGlyph(Command command, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    fitNominalSquare(painter, size, 24);
    // There is no default branch, so a value outside the enumeration leaves the picture
    // transparent.
    switch (command) {
    case Command::Load:
        loadGlyph(painter);
        break;
    case Command::Save:
        saveGlyph(painter);
        break;
    case Command::Print:
        printGlyph(painter);
        break;
    }
    return pixmap;
}

// Shows a closed wire with an arrow when pressed and an open switch when not. It measures in units
// of the requested size so that straight edges stay sharp.
QPixmap drawRoutingGlyph(QColor zone, bool pressed, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    const qreal w = size.width(), h = size.height();
    // Scale 1 belongs to 15 x 22. The tighter direction decides, so the shapes fit in both.
    const qreal scale = std::min(w / 15, h / 22);
    const qreal wire = wireWidth(scale);
    // Rounded down so that the wire starts on a whole pixel: a width of 16 gives 6, not 6.5. The
    // middle is then taken from the wire and not from the picture, which keeps arrow and lever
    // centred on it.
    const qreal left = std::floor((w - wire) / 2);
    const qreal cx = left + wire / 2;
    if (pressed) {
        // The wire runs from edge to edge, so that a line drawn next to the picture can continue
        // it.
        painter.fillRect(QRectF(left, 0, wire, h), zone);
        // The second limit leaves one unit free beside the arrow head in narrow pictures.
        const qreal half = std::min(4.5 * scale, w / 2 - 1);
        const qreal apex = std::round(h * 0.76) + 0.5;
        // For a height of 22 the tip lies at 17.5 and the base at 9.5. In low pictures the head
        // shrinks to 0.4 of the height.
        const qreal base = apex - std::min(8 * scale, h * 0.4);
        arrowHead(painter, QPolygonF() << QPointF(cx - half, base) << QPointF(cx + half, base) << QPointF(cx, apex), zone);
    } else {
        // The gap of the open switch: for a height of 22 it runs from 6 to 17.
        const qreal upper = std::round(h * 0.25);
        const qreal lower = std::round(h * 0.75);
        painter.fillRect(QRectF(left, 0, wire, upper), zone);
        painter.fillRect(QRectF(left, lower, wire, h - lower), zone);
        const QPointF pivot(cx, lower);
        // Leans to the right and is held inside the picture: at 15 x 22 the x would be 13.55 and
        // is limited to 13, which leaves room for the round end.
        const QPointF tip(std::min(w - 2 * scale, cx + (lower - upper) * 0.55), upper + 1.5 * scale);
        lever(painter, pivot, tip, zone, 2.2 * scale);
    }
    return pixmap;
}

// The routing picture turned on its side: the line runs across, the arrow points right and the
// lever hinges on the left. A change to one usually belongs in the other too.
QPixmap drawBridgeGlyph(QColor zone, bool pressed, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    const qreal w = size.width(), h = size.height();
    // Scale 1 belongs to 34 x 15, where the line is 3 high and starts at 6.
    const qreal scale = std::min(w / 34, h / 15);
    const qreal bus = wireWidth(scale);
    const qreal top = std::floor((h - bus) / 2);
    const qreal cy = top + bus / 2;
    if (pressed) {
        painter.fillRect(QRectF(0, top, w, bus), zone);
        const qreal half = std::min(4.5 * scale, h / 2 - 1);
        // For a width of 34 the tip lies at 21.5 and the base at 13.5, a little right of the
        // middle.
        const qreal apex = std::round(w * 0.62) + 0.5;
        const qreal base = apex - std::min(8 * scale, w * 0.3);
        arrowHead(painter, QPolygonF() << QPointF(base, cy - half) << QPointF(base, cy + half) << QPointF(apex, cy), zone);
    } else {
        // The gap runs from 11 to 23 at a width of 34.
        const qreal from = std::round(w * 0.33);
        const qreal to = std::round(w * 0.67);
        painter.fillRect(QRectF(0, top, from, bus), zone);
        painter.fillRect(QRectF(to, top, w - to, bus), zone);
        const QPointF pivot(from, cy);
        // Here the height is the limit: at 34 x 15 the tip would rise to 1.5 and is held at 2, so
        // the round end is not cut off.
        const QPointF tip(to - scale, std::max(2 * scale, cy - (to - from) * 0.5));
        lever(painter, pivot, tip, zone, 2.2 * scale);
    }
    return pixmap;
}

// Both directions use the same measures, mirrored top to bottom. At 20 x 12 the stem is 3 wide and
// the head 14.4 wide.
QPixmap drawZoneArrow(QColor zone, bool pointsUp, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    const qreal w = size.width(), h = size.height();
    const qreal stem = wireWidth(std::min(w / 20, h / 12));
    const qreal left = std::floor((w - stem) / 2);
    const qreal cx = left + stem / 2;
    // The second limit keeps the head from becoming flat and broad in wide pictures.
    const qreal half = std::min(w * 0.36, h * 0.62);
    const qreal head = std::round(h * 0.7);
    QPolygonF triangle;
    if (pointsUp) {
        // The stem starts one unit above the head's lower edge, so the overlap leaves no gap
        // between the two.
        painter.fillRect(QRectF(left, head - 1, stem, h - head + 1), zone);
        triangle << QPointF(cx, 0.5) << QPointF(cx + half, head - 0.5) << QPointF(cx - half, head - 0.5);
    } else {
        // The same length as for the upward arrow: at a height of 12 it covers 0 to 5, and the
        // head's base lies at 4.5.
        painter.fillRect(QRectF(left, 0, stem, h - head + 1), zone);
        triangle << QPointF(cx, h - 0.5) << QPointF(cx + half, h - head + 0.5) << QPointF(cx - half, h - head + 0.5);
    }
    arrowHead(painter, triangle, zone);
    return pixmap;
}

QPixmap drawBridgeSymbol(QColor zone, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    fitNominalSquare(painter, size, 16);
    // The loop leaves on the left (ExOUT), runs over the top and comes back
    // down on the right (ExIN).
    QPainterPath loop;
    loop.moveTo(3.5, 14);
    loop.lineTo(3.5, 7.5);
    // Starts at nine o'clock and turns clockwise over the top; a negative sweep is clockwise in
    // Qt. Both ends lie at a height of 7.5, where the straight parts join without a kink.
    loop.arcTo(QRectF(3.5, 2.5, 9, 10), 180, -180);
    loop.lineTo(12.5, 10);
    // Drawn twice, first 3.2 wide in the rim colour and then 2 wide, which leaves 0.6 of rim on
    // both sides.
    painter.setPen(QPen(rimOf(zone), 3.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    // Without this an open path could still be filled, and the loop would become a solid arch.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(loop);
    painter.setPen(QPen(zone, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(loop);
    // The base lies at 10, exactly where the loop ends with its flat cap.
    arrowHead(painter, QPolygonF() << QPointF(9.5, 10) << QPointF(15.5, 10) << QPointF(12.5, 15), zone);
    return pixmap;
}

QPixmap drawPowerGlyph(bool on, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    fitNominalSquare(painter, size, 20);
    // Colour alone tells the two states apart; the shape is the same.
    const QColor colour = on ? QColor(0x1F, 0xB0, 0x3C) : QColor(0xE0, 0x26, 0x26);
    const QPointF centre(10, 10.5);
    const qreal radius = 6.8;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    for (int pass = 0; pass < 2; ++pass) {
        painter.setPen(pass == 0 ? roundPen(rimOf(colour), 3.8) : roundPen(colour, 2.4));
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. From 130
        // the arc runs 280 degrees to 50, which leaves a gap of 80 degrees around twelve o'clock
        // for the stroke.
        painter.drawArc(circle, 130 * 16, 280 * 16);
        painter.drawLine(QPointF(10, 2.2), QPointF(10, 9.5));
    }
    return pixmap;
}

QPixmap drawOutletUnit(bool fourOutlets, QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    // The grid keeps its 200 units even for a single outlet, so that one is as large as each of
    // the four, and the right three quarters of the picture stay transparent.
    fitNominal(painter, size, 200, 40);

    // The rear plate: the whole width for four outlets, one column for one.
    const int count = fourOutlets ? 4 : 1;
    // The plate is 199 wide for four outlets and 49 for one; the half units leave room for its
    // outline.
    const QRectF plate(0.5, 0.5, 50.0 * count - 1, 39);
    QLinearGradient metal(plate.topLeft(), plate.bottomLeft());
    metal.setColorAt(0, QColor(0xC4, 0xC7, 0xCC));
    metal.setColorAt(1, QColor(0x8C, 0x90, 0x96));
    painter.setPen(QPen(QColor(0x44, 0x47, 0x4C), 1));
    painter.setBrush(metal);
    painter.drawRoundedRect(plate, 3, 3);
    // Fixing screws at both ends of the plate.
    for (qreal x : {5.0, 50.0 * count - 5}) {
        // Screws sit 5 units from either end, so at 5 and 195 for four outlets and at 5 and 45 for
        // one.
        for (qreal y : {6.0, 34.0}) {
            QRadialGradient head(QPointF(x - 0.5, y - 0.5), 2);
            head.setColorAt(0, QColor(0xF0, 0xF1, 0xF3));
            head.setColorAt(1, QColor(0x8A, 0x8D, 0x93));
            painter.setPen(QPen(QColor(0x4A, 0x4D, 0x52), 0.8));
            painter.setBrush(head);
            painter.drawEllipse(QPointF(x, y), 1.8, 1.8);
            // The slot of the screw, drawn with the rim's pen that is still set.
            painter.drawLine(QPointF(x - 1, y + 1), QPointF(x + 1, y - 1));
        }
    }

    static const char *numbers[] = {"1", "2", "3", "4"};
    for (int i = 0; i < count; ++i) {
        // Sockets are 50 units apart, at 25, 75, 125 and 175, so a single one sits in the middle
        // of its narrower plate.
        const QPointF c(25 + 50 * i, 20);
        // Square flange of the socket.
        const QRectF flange(c.x() - 15.5, 4.5, 31, 31);
        QLinearGradient plastic(flange.topLeft(), flange.bottomLeft());
        plastic.setColorAt(0, QColor(0x3E, 0x40, 0x45));
        plastic.setColorAt(1, QColor(0x1C, 0x1D, 0x20));
        painter.setPen(QPen(QColor(0x12, 0x12, 0x14), 1));
        painter.setBrush(plastic);
        painter.drawRoundedRect(flange, 5, 5);
        // Round recess.
        QRadialGradient recess(c + QPointF(0, 3), 12);
        // The gradient's centre lies 3 units below the socket's, so the lower part of the recess
        // catches the light and it looks hollow.
        recess.setColorAt(0, QColor(0x5A, 0x5D, 0x63));
        recess.setColorAt(1, QColor(0x33, 0x35, 0x39));
        painter.setPen(QPen(QColor(0x0C, 0x0C, 0x0E), 1.2));
        painter.setBrush(recess);
        painter.drawEllipse(c, 11.5, 11.5);
        // Earthing clips at the top and bottom of the recess.
        painter.setPen(QPen(QColor(0x6E, 0x72, 0x78), 0.8));
        painter.setBrush(QColor(0xD8, 0xDB, 0xE0));
        // The clips mirror each other around the centre at 20: one covers 9 to 11.4, the other
        // 28.6 to 31, both inside the round recess.
        painter.drawRect(QRectF(c.x() - 3, c.y() - 11, 6, 2.4));
        painter.drawRect(QRectF(c.x() - 3, c.y() + 8.6, 6, 2.4));
        // The two pin holes.
        painter.setPen(QPen(QColor(0x78, 0x7B, 0x82), 0.8));
        painter.setBrush(QColor(0x06, 0x06, 0x07));
        painter.drawEllipse(c + QPointF(-5.5, 0), 2.1, 2.1);
        painter.drawEllipse(c + QPointF(5.5, 0), 2.1, 2.1);
        // Outlet number in the flange's lower left corner.
        drawDotText(painter, c.x() - 14, 29, numbers[i], QColor(0xC8, 0xCA, 0xCF));
    }
    return pixmap;
}

// Two rows, one for each state of the check box, with a dot on the wave where switching takes
// place.
QPixmap drawPhaseLegend(QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    prepare(painter);
    fitNominal(painter, size, 60, 40);

    const QColor wave(0x3C, 0x9B, 0xEE);
    const QColor marker(0xFF, 0x4A, 0x1C);
    for (int row = 0; row < 2; ++row) {
        // The rows are centred at 9.5 and 29.5. Everything in a row is placed relative to this
        // value.
        const qreal cy = 9.5 + 20 * row;
        // The check box, empty for the zero crossing, ticked for the peak.
        painter.setPen(QPen(QColor(0x6A, 0x6C, 0x72), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(1.5, cy - 5, 10, 10), 1.5, 1.5);
        if (row == 1) {
            painter.setPen(roundPen(QColor(0x1A, 0x1A, 0x1C), 1.8));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(QPolygonF() << QPointF(4, cy) << QPointF(6, cy + 2.3) << QPointF(9.6, cy - 2.6));
        }
        // Axis and one period of the sine.
        const qreal x0 = 18, x1 = 58, amplitude = 6.5;
        painter.setPen(QPen(QColor(0x8C, 0x8E, 0x96, 170), 1));
        painter.drawLine(QPointF(x0 - 1, cy), QPointF(x1 + 1, cy));
        QPainterPath sine;
        // 41 points, one for each unit of width from 18 to 58; both ends are included so that the
        // period closes on the axis.
        for (int i = 0; i <= 40; ++i) {
            const qreal t = i / 40.0;
            // The sine is subtracted because y grows downwards; this way the wave rises first, and
            // its peak lies a quarter of the way along.
            const QPointF point(x0 + (x1 - x0) * t, cy - amplitude * std::sin(2 * 3.14159265358979 * t));
            if (i == 0)
                sine.moveTo(point);
            else
                sine.lineTo(point);
        }
        painter.setPen(roundPen(wave, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(sine);
        // The switching point: the zero crossing in the middle, or the peak.
        const QPointF point = row == 0 ? QPointF((x0 + x1) / 2, cy) : QPointF(x0 + (x1 - x0) / 4, cy - amplitude);
        // Painted last so that the dot lies on the curve: at (38, 9.5) in the first row and at
        // (28, 23) in the second.
        painter.setPen(QPen(rimOf(marker), 1));
        painter.setBrush(marker);
        painter.drawEllipse(point, 2.4, 2.4);
    }
    return pixmap;
}

// The badge with the loudspeaker and the zone-coloured waves, on a nominal 48 x 48 grid.
void paintLogo(QPainter &painter, QSize size)
{
    // Works on any paint device and leaves the painter scaled and its pen and brush changed, so
    // callers hand over a fresh painter and draw nothing after it.
    prepare(painter);
    fitNominalSquare(painter, size, 48);

    // Badge.
    const QRectF badge(1.5, 1.5, 45, 45);
    QLinearGradient face(badge.topLeft(), badge.bottomLeft());
    face.setColorAt(0, QColor(0x56, 0x58, 0x60));
    face.setColorAt(1, QColor(0x1C, 0x1D, 0x21));
    painter.setPen(QPen(QColor(0x0E, 0x0E, 0x10), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(badge, 9, 9);
    painter.setPen(QPen(QColor(255, 255, 255, 50), 1));
    painter.setBrush(Qt::NoBrush);
    // A faint light line one unit inside the edge. Its corner radius is one smaller too, so that
    // it runs parallel to the outline.
    painter.drawRoundedRect(badge.adjusted(1, 1, -1, -1), 8, 8);

    // Loudspeaker: silver surround, dark cone, silver dust cap.
    const QPointF centre(15.5, 24);
    QConicalGradient ring(centre, 90);
    // As on the volume knob, the first and last stops match to avoid a seam.
    ring.setColorAt(0.0, QColor(0xEE, 0xF0, 0xF3));
    ring.setColorAt(0.25, QColor(0x90, 0x93, 0x99));
    ring.setColorAt(0.5, QColor(0xD6, 0xD8, 0xDC));
    ring.setColorAt(0.75, QColor(0x88, 0x8B, 0x91));
    ring.setColorAt(1.0, QColor(0xEE, 0xF0, 0xF3));
    painter.setPen(QPen(QColor(0x10, 0x10, 0x12), 1));
    painter.setBrush(ring);
    painter.drawEllipse(centre, 11.5, 11.5);
    QRadialGradient cone(centre, 9.2);
    cone.setColorAt(0, QColor(0x10, 0x10, 0x12));
    cone.setColorAt(0.55, QColor(0x30, 0x31, 0x36));
    cone.setColorAt(1, QColor(0x4A, 0x4C, 0x52));
    // The pen is still that of the surround, so the cone gets the same dark outline.
    painter.setBrush(cone);
    painter.drawEllipse(centre, 9.2, 9.2);
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 6.5, 6.5);
    // The bright spot lies up and to the left, so that the cap seems to bulge forward while the
    // cone falls away.
    QRadialGradient cap(centre - QPointF(1.2, 1.2), 4.2);
    cap.setColorAt(0, QColor(0xF4, 0xF5, 0xF7));
    cap.setColorAt(1, QColor(0x88, 0x8B, 0x91));
    painter.setPen(QPen(QColor(0x18, 0x18, 0x1B), 0.8));
    painter.setBrush(cap);
    painter.drawEllipse(centre, 3.5, 3.5);

    // Three sound waves in the colours of the zones, brightened for the badge.
    const QColor waves[] = {QColor(0xFF, 0x3B, 0x30), QColor(0x34, 0xC7, 0x59), QColor(0xFF, 0xC0, 0x00)};
    for (int i = 0; i < 3; ++i) {
        // The arcs share the loudspeaker's centre. They reach 31, 36 and 41 on the right, so with
        // half the pen's width the last one ends at 42.3, inside the badge.
        const qreal r = 15.5 + 5 * i;
        painter.setPen(roundPen(waves[i], 2.6));
        // From 38 degrees below three o'clock to 38 above it, in sixteenths of a degree.
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -38 * 16, 76 * 16);
    }
}


// For use inside the program: it follows the screen's pixel ratio, unlike logoImage, which has
// exactly the pixels asked for.
QPixmap drawLogo(QSize size)
{
    QPixmap pixmap = canvas(size);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    paintLogo(painter, size);
    return pixmap;
}

} // namespace

// ---------------------------------------------------------------------------
// Every picture is drawn once for its arguments and the render ratio, then
// shared: QPixmap copies share their pixels, so the 21 routing buttons hold
// six pictures, not 42.

namespace {

// The opacity is part of the key, so two colours that differ only in it do not share a picture.
QString colourKey(const QColor &colour) { return colour.name(QColor::HexArgb); }

// Logical units; the pixel ratio is added in shared().
QString sizeKey(QSize size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

// Calls `draw` at most once for a key. The static map exists separately for each type of `draw`,
// and a lambda has a type of its own, so each public function below has its own map. Entries are
// never dropped, which suits a small set of sizes and colours but not sizes that change
// continuously.
template <typename Draw>
QPixmap shared(const QString &key, Draw draw)
{
    static QHash<QString, QPixmap> pictures;
    // With the ratio in the key, a move to a sharper screen draws anew instead of enlarging the
    // old pixels.
    const QString full = key + QLatin1Char('@') + QString::number(renderRatio());
    const auto found = pictures.constFind(full);
    if (found != pictures.constEnd())
        return *found;
    QPixmap pixmap = draw();
    // An empty size stores a null pixmap as well, so that case is answered from the map next time.
    pictures.insert(full, pixmap);
    return pixmap;
}

} // namespace

// The key has to contain every argument that changes the picture; one left out would return the
// wrong picture. The lambda may capture by reference because it runs before shared() returns.
QPixmap flag(int language, QSize size)
{
    return shared(QStringLiteral("flag %1 ").arg(language) + sizeKey(size), [&] { return drawFlag(language, size); });
}

QPixmap deviceFront(Device device, bool buttonLightOn, QSize size)
{
    // The device goes in as its number and the light as 1 or 0, so the two fronts and their two
    // states make four entries for a size.
    return shared(QStringLiteral("front %1 %2 ").arg(int(device)).arg(buttonLightOn) + sizeKey(size),
                  [&] { return drawDeviceFront(device, buttonLightOn, size); });
}

QPixmap commandGlyph(Command command, QSize size)
{
    return shared(QStringLiteral("command %1 ").arg(int(command)) + sizeKey(size),
                  [&] { return drawCommandGlyph(command, size); });
}

QPixmap routingGlyph(QColor zone, bool pressed, QSize size)
{
    // Colour, state and size together make the key, so buttons of one zone in the same state show
    // one shared picture.
    return shared(QStringLiteral("routing %1 %2 ").arg(colourKey(zone)).arg(pressed) + sizeKey(size),
                  [&] { return drawRoutingGlyph(zone, pressed, size); });
}

QPixmap bridgeGlyph(QColor zone, bool pressed, QSize size)
{
    return shared(QStringLiteral("bridge %1 %2 ").arg(colourKey(zone)).arg(pressed) + sizeKey(size),
                  [&] { return drawBridgeGlyph(zone, pressed, size); });
}

QPixmap zoneArrow(QColor zone, bool pointsUp, QSize size)
{
    return shared(QStringLiteral("arrow %1 %2 ").arg(colourKey(zone)).arg(pointsUp) + sizeKey(size),
                  [&] { return drawZoneArrow(zone, pointsUp, size); });
}

QPixmap bridgeSymbol(QColor zone, QSize size)
{
    return shared(QStringLiteral("loop %1 ").arg(colourKey(zone)) + sizeKey(size),
                  [&] { return drawBridgeSymbol(zone, size); });
}

QPixmap powerGlyph(bool on, QSize size)
{
    return shared(QStringLiteral("power %1 ").arg(on) + sizeKey(size), [&] { return drawPowerGlyph(on, size); });
}

QPixmap outletUnit(bool fourOutlets, QSize size)
{
    return shared(QStringLiteral("outlets %1 ").arg(fourOutlets) + sizeKey(size),
                  [&] { return drawOutletUnit(fourOutlets, size); });
}

QPixmap phaseLegend(QSize size)
{
    return shared(QStringLiteral("phase ") + sizeKey(size), [&] { return drawPhaseLegend(size); });
}

QPixmap logo(QSize size)
{
    return shared(QStringLiteral("logo ") + sizeKey(size), [&] { return drawLogo(size); });
}


// Makes a new image at each call and caches nothing. It uses no pixmap, so it does not depend on
// the screen's pixel ratio.
QImage logoImage(QSize size)
{
    if (size.isEmpty())
        return QImage();
    // Premultiplied alpha is a format that QPainter blends into quickly. Like a pixmap, a new
    // image starts with undefined contents.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintLogo(painter, size);
    return image;
}

namespace {

// Draws the logo at the size asked for, when it is asked for: building the
// window costs nothing, and every size is as sharp as the installed icons.
class LogoIconEngine : public QIconEngine {
public:
    // Goes through pixmap(), so that painting and asking for a pixmap share one cached picture.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    // A window icon is never shown disabled or selected: one picture serves every mode.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        if (size.isEmpty())
            return QPixmap();
        // QPixmapCache is shared by the whole application, Qt included, hence the prefix that
        // keeps this key apart from others.
        const QString key = QStringLiteral("travin-logo-%1x%2").arg(size.width()).arg(size.height());
        QPixmap drawn;
        // The cache has a size limit and may drop entries at any time, so a miss is normal and
        // simply draws the logo again.
        if (!QPixmapCache::find(key, &drawn)) {
            drawn = QPixmap::fromImage(logoImage(size));
            QPixmapCache::insert(key, drawn);
        }
        return drawn;
    }

    // These are the sizes offered to whoever asks for a list; pixmap() draws any other size just
    // as well.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : iconSizes)
            sizes << QSize(side, side);
        return sizes;
    }

    // The engine has no data members, so a new one is a full copy. It belongs to the caller.
    QIconEngine *clone() const override { return new LogoIconEngine; }
    QString key() const override { return QStringLiteral("TravinLogoIconEngine"); }
};

} // namespace

QIcon applicationIcon()
{
    // QIcon takes over the engine and deletes it with the last copy of the icon, so it must not be
    // deleted or kept elsewhere.
    return QIcon(new LogoIconEngine);
}

} // namespace artwork
