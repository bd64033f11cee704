#pragma once
// Pictures of the editor, drawn in code so they stay crisp at any device pixel
// ratio: language flags, the device fronts, command glyphs, the schematic's
// switch glyphs and pictograms, the outlet unit's rear panels.
//
// Every function returns a pixmap of exactly the requested logical size with a
// transparent background unless said otherwise, rendered for the application's
// device pixel ratio (rounded up to a whole number) so that it stays sharp on
// high-density screens. An empty size gives a null pixmap.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace artwork {

// Zone colours of the schematic.
inline QColor zoneColour(int zone) // 0 A, 1 B, 2 C
{
    static const QColor colours[] = {QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x80, 0x00), QColor(0xFF, 0xC0, 0x00)};
    return colours[zone < 0 || zone > 2 ? 0 : zone];
}

// National flag of a language: 0 English (United Kingdom), 1 German, 2 French, 3 Spanish;
// fills its whole rectangle. Any other index gives a plain grey field.
QPixmap flag(int language, QSize size = QSize(21, 15));

enum class Device { Travin, Bendur };
// Front panel of a unit, with its button light on or off (128 x 32 in the window);
// fills its whole rectangle.
QPixmap deviceFront(Device device, bool buttonLightOn, QSize size = QSize(128, 32));

enum class Command { Load, Save, Print };
// Glyph of a command button: an opening folder, a disk, a printer.
QPixmap commandGlyph(Command command, QSize size = QSize(24, 24));

// Routing button on a vertical zone wire: released = an open switch in the
// wire, pressed = an arrow running down the wire.
QPixmap routingGlyph(QColor zone, bool pressed, QSize size);

// Bridge button on a horizontal return bus: released = an open switch in the
// bus, pressed = an arrow running along the bus.
QPixmap bridgeGlyph(QColor zone, bool pressed, QSize size);

// Arrowhead pictogram at the top of an ExOUT / ExIN / OUT wire, with a short
// stem in the width of a wire, centred horizontally in the pixmap.
QPixmap zoneArrow(QColor zone, bool pointsUp, QSize size);

// Small symbol above a bridge button: the loop between ExOUT and ExIN.
QPixmap bridgeSymbol(QColor zone, QSize size);

// On/Off button of an outlet: pressed = On (green power symbol), released = Off (red).
QPixmap powerGlyph(bool on, QSize size);

// Rear panel of the Bendur with four outlets or with one.
QPixmap outletUnit(bool fourOutlets, QSize size);

// Legend of the switching-point row: an empty box beside a sine marked at its
// zero crossing, a ticked box beside a sine marked at its peak.
QPixmap phaseLegend(QSize size);

// The picture of the About box and the application icon.
QPixmap logo(QSize size = QSize(48, 48));

// The same picture at exactly `size` pixels (device pixel ratio 1). It needs no
// application object, so the build can make the installed icons without a display.
QImage logoImage(QSize size);

// The pixel sizes at which the icon is installed into the desktop's icon theme.
inline constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The window icon: logoImage drawn at whatever size is asked for (the same
// pixels as the installed icons at their sizes), each size once.
QIcon applicationIcon();

} // namespace artwork
