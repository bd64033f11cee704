#pragma once
// What the light colour scheme draws differently from the platform's style:
// group frames as plain lines on the panel's colour (the style's shaded frame
// interior would set the labels, filled with the panel's colour, off as
// lighter boxes that cut the frames), and colour swatches that stay visible
// on a field of their own colour.

#include <QColor>
#include <QIcon>
#include <QPalette>

class QComboBox;
class QWidget;

namespace scheme {

// The dark scheme's background, #404050.
inline QColor darkBackground() { return QColor(0x40, 0x40, 0x50); }
// Whether the window whose panel is `panel` (Panel1) shows the dark scheme:
// exactly when the panel's background is the dark one.
bool isDark(const QWidget* panel);

// The palette of a tool window beside the main window (the Checks, the
// routing overview): the dark scheme's colours while `panel` shows it, else
// the platform's.
QPalette toolPalette(const QWidget* panel);

// Draws the group boxes on `panel` (and within them) as plain frames when
// `plain` is set, and as the style draws them otherwise.
void drawPlainFrames(QWidget* panel, bool plain);

// A swatch of `colour` for a list on a field of colour `field`: outlined
// when the two are too alike to tell apart. Each icon is made once and shared.
QIcon swatch(const QColor& colour, const QColor& field);

// Gives every item of the colour box its swatch (lstColours), for the field
// colour the box now has.
void paintSwatches(QComboBox* colourBox);

} // namespace scheme
