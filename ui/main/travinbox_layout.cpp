// Where every control of the main window stands, in pixels within Panel1
// unless said otherwise.

#include "ui/main/travinbox.h"

#include "core/config_image.h"
#include "ui/artwork/artwork.h"
#include "ui/dialogs/combo_font.h"
#include "ui/dialogs/name_limit.h"
#include "ui/main/controls.h"
#include "ui/main/layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

using layout::pixelFont;
using layout::place;

// Children placed in the returned box count their coordinates from the box's corner, not from
// Panel1.
QGroupBox* group(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* box = place<QGroupBox>(parent, QString::fromLatin1(name), x, y, w, h);
    box->setFont(pixelFont("Tahoma", 11, true));
    return box;
}

// The number goes into the object name only, so number 4 gives "Label4". No text is set here.
QLabel* label(QWidget* parent, int number, int x, int y, int w = 120, int h = 14)
{
    auto* l = place<QLabel>(parent, QStringLiteral("Label%1").arg(number), x, y, w, h);
    l->setFont(pixelFont("Tahoma", 11));
    return l;
}

// The height is fixed at 21 pixels, so rows are spaced by the callers' y values alone.
QComboBox* combo(QWidget* parent, const QString& name, int x, int y, int w)
{
    auto* box = place<QComboBox>(parent, name, x, y, w, 21);
    dialogs::setComboFont(box, pixelFont("Tahoma", 11));
    return box;
}

// A level or delay display rather than an input: it is read-only and takes no keyboard focus,
// while the hand cursor marks it as something to click.
QLineEdit* field(QWidget* parent, const QString& name, int x, int y, int w, int h, const QString& text)
{
    auto* edit = place<QLineEdit>(parent, name, x, y, w, h);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFont(pixelFont("Tahoma", 11));
    edit->setText(text);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

// An empty caption leaves the bare box, for rows whose text stands in a separate label.
QCheckBox* check(QWidget* parent, const QString& name, int x, int y, int w, const QString& caption = {})
{
    auto* box = place<QCheckBox>(parent, name, x, y, w, 17);
    box->setFont(pixelFont("Tahoma", 11));
    box->setText(caption);
    return box;
}

// The x of an input wire: input k (0..6) and zone g (0..2).
int inputWireX(int k, int g)
{
    // Inputs stand 56 pixels apart and zones 16, so k = 2, g = 1 gives 19 + 112 + 16 = 147. The
    // table for the seventh input holds what the same formula would give for k = 6, beginning at
    // 19 + 336 = 355.
    static const int inSeven[] = {355, 371, 387};
    return k < 6 ? 19 + 56 * k + 16 * g : inSeven[g];
}

} // namespace

// The wires must be made first: sockets, arrows, output fields and zone displays read their x from
// Shape[]. Widgets made later lie above earlier ones, which puts buttons and fields on top of the
// wires they cover.
void TTravinBox::buildSchematic()
{
    // Wires: number, left, top, width, height, zone.
    struct Wire {
        int number, x, y, w, h, zone;
    };
    std::vector<Wire> wires;
    for (int k = 0; k < core::inputCount; ++k) {
        // One height per zone, so that each wire reaches its own return bus. From y 22, a height
        // of 93 ends at 115, just onto the zone 0 bus that begins at 114.
        static const int heights[] = {93, 107, 117};
        for (int g = 0; g < core::zoneCount; ++g) {
            // The first six inputs take 100 to 117, for example k = 5, g = 2 gives 117. The
            // seventh counts down through 99, 98 and 97, so with the table below the wires fill 97
            // to 132 without a gap.
            const int number = k < 6 ? 100 + 3 * k + g : 99 - g;
            wires.push_back({number, inputWireX(k, g), 22, 3, heights[g], g});
        }
    }
    // Lengths and positions here depend on each other. The zone 0 ExOUT wire runs from y 22 to 59,
    // across its send bus at 57 to 59, and that bus ends at x 22 + 403 = 425, the right edge of
    // the wire at 422. Moving a wire means resizing its bus too.
    const Wire others[] = {
        {118, 422, 22, 3, 37, 0},  {119, 454, 22, 3, 50, 1},  {120, 486, 22, 3, 62, 2},  // ExOUT
        {121, 540, 22, 3, 93, 0},  {122, 584, 22, 3, 107, 1}, {123, 628, 22, 3, 117, 2}, // ExIN
        {124, 694, 22, 3, 93, 0},  {125, 742, 22, 3, 107, 1}, {126, 790, 22, 3, 117, 2}, // OUT
        {127, 22, 57, 403, 3, 0},  {128, 38, 69, 418, 3, 1},  {129, 52, 81, 436, 3, 2},  // send buses
        {130, 19, 114, 678, 3, 0}, {131, 36, 126, 708, 3, 1}, {132, 51, 138, 742, 3, 2}, // return buses
    };
    wires.insert(wires.end(), std::begin(others), std::end(others));
    for (const Wire& w : wires) {
        auto* shape = place<TShape>(Panel1, QStringLiteral("Shape%1").arg(w.number), w.x, w.y, w.w, w.h);
        // Zone C is stored yellow and turned amber when the window is created.
        const QColor colour = w.zone == 2 ? QColor(Qt::yellow) : artwork::zoneColour(w.zone);
        // Pen and brush share one colour, so a 3 pixel wire shows as a solid bar without an
        // outline.
        shape->setPenColor(colour);
        shape->setBrushColor(colour);
        // The index is the same number as in the object name; the code below finds wires by it.
        Shape[w.number] = shape;
    }

    // Column captions.
    const QFont verdana = pixelFont("Verdana", 11);
    // The label is 48 wide and starts 24 left of the centre. IN1 has its middle wire at x 35, so
    // its centre is 36 and the label starts at 12.
    auto caption = [&](int number, const QString& text, int centre) {
        auto* l = place<QLabel>(Panel1, QStringLiteral("StaticText%1").arg(number), centre - 24, 4, 48, 15);
        l->setText(text);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(verdana);
    };
    for (int k = 0; k < core::inputCount; ++k)
        caption(k + 1, QStringLiteral("IN%1").arg(k + 1), inputWireX(k, 1) + 1);
    caption(8, QStringLiteral("ExOUT"), 455);
    caption(9, QStringLiteral("ExIN"), 585);
    caption(10, QStringLiteral("OUT"), 743);

    // Sockets above the panel: a pair of jacks over every input column and over
    // every ExOUT, ExIN and OUT wire; each jack is a body, a coloured ring and a pin.
    std::vector<int> socketCentres;
    // The order of this list fixes the socket numbers: pairs 0 to 5 are IN1 to IN6, pairs 6 to 14
    // stand over wires 118 to 126, and pair 15 is IN7. The sixteen entries match the loops below.
    for (int k = 0; k < 6; ++k)
        socketCentres.push_back(inputWireX(k, 1) + 1);
    for (int number = 118; number <= 126; ++number)
        socketCentres.push_back(Shape[number]->x() + 1);
    socketCentres.push_back(inputWireX(6, 1) + 1); // IN7's pair comes last
    // Holds the ring's number for each of the 32 jacks, first the left jacks and then the right
    // ones. Pair 0 has its rings on the third number of a jack (3 and 6), the other pairs on the
    // second, such as 8 out of 7 to 9.
    static const int marked[] = {3, 8, 14, 20, 26, 32, 38, 44, 50, 56, 62, 68, 74, 80, 86, 92, 6, 11, 17, 23,
                                 29, 35, 41, 47, 53, 59, 65, 71, 77, 83, 89, 95};
    auto isMarked = [](int n) { return std::find(std::begin(marked), std::end(marked), n) != std::end(marked); };
    for (int pair = 0; pair < 16; ++pair) {
        // The jacks are children of the window and not of Panel1, so the panel positions are
        // shifted by 12.
        const int centre = 12 + socketCentres[pair]; // window coordinates
        for (int jack = 0; jack < 2; ++jack) {
            // Each body is 14 wide, which leaves 2 pixels between the jacks. For IN1 the centre is
            // 12 + 36 = 48 and the bodies start at 33 and 49.
            const int left = centre + (jack == 0 ? -15 : 1);
            // Six numbers per pair and three per jack: pair 2, jack 1 starts at 12 + 3 + 1 = 16
            // and owns 16 to 18.
            const int first = 6 * pair + 3 * jack + 1;
            int ring = first + 1;
            for (int n = first; n < first + 3; ++n)
                if (isMarked(n))
                    ring = n;
            // Counts the shapes that are not the ring: the first becomes the body and the second
            // the pin. Jack 1 to 3 is thus body, pin, ring, while 7 to 9 is body, ring, pin.
            int rest = 0;
            for (int n = first; n < first + 3; ++n) {
                TShape* shape;
                if (n == ring) {
                    shape = new TShape(this, TShape::Circle);
                    shape->setObjectName(QStringLiteral("Shape%1").arg(n));
                    // Ring, body and pin share one centre, at left + 7 and y 14. Changing one size
                    // means changing its offset as well.
                    shape->setGeometry(left + 2, 9, 10, 10);
                } else if (rest++ == 0) {
                    shape = place<TShape>(this, QStringLiteral("Shape%1").arg(n), left, 7, 14, 14);
                } else {
                    shape = new TShape(this, TShape::Circle);
                    shape->setObjectName(QStringLiteral("Shape%1").arg(n));
                    shape->setGeometry(left + 5, 12, 4, 4);
                }
                Shape[n] = shape;
            }
        }
    }
    // Stack each jack: body, ring, pin.
    for (int pair = 0; pair < 16; ++pair)
        for (int jack = 0; jack < 2; ++jack) {
            const int first = 6 * pair + 3 * jack + 1;
            std::vector<TShape*> parts{Shape[first], Shape[first + 1], Shape[first + 2]};
            // Creation order cannot be relied on: in pair 0 the ring is made after the pin and
            // would cover it. Raising from the widest to the narrowest (14, 10, 4) leaves the pin
            // on top.
            std::sort(parts.begin(), parts.end(), [](TShape* a, TShape* b) { return a->width() > b->width(); });
            for (TShape* part : parts)
                part->raise();
        }

    // Pictograms: arrows at the top of the ExOUT, ExIN and OUT wires, placed
    // when the window is shown; symbols above the bridge buttons.
    for (int i = 1; i <= 9; ++i) {
        // Image i belongs to wire 117 + i. For i = 5 that is wire 122, the zone 1 ExIN wire, and
        // the arrow points down; ExOUT (1 to 3) and OUT (7 to 9) point up.
        const int zone = (i - 1) % 3;
        const bool up = i <= 3 || i >= 7;
        // A width of 23, begun 10 left of a 3 pixel wire, puts the arrow's middle column on the
        // wire's middle.
        auto* image = place<TImage>(Panel1, QStringLiteral("Image%1").arg(i), Shape[117 + i]->x() - 10, 20, 23, 12);
        // Captured by value, since the function is kept by the image and the loop's variables are
        // gone by the time of a later call.
        image->setPixmapSource([zone, up] { return artwork::zoneArrow(artwork::zoneColour(zone), up, QSize(23, 12)); });
        Image[i] = image;
    }
    for (int g = 0; g < core::zoneCount; ++g) {
        // Centred over the bridge button of the same zone: 404 + 8 and 395 + 17 both give 412 for
        // zone 0.
        auto* image = place<TImage>(Panel1, QStringLiteral("Image%1").arg(38 + g), 404 + 40 * g, 92, 16, 16);
        image->setPixmapSource([g] { return artwork::bridgeSymbol(artwork::zoneColour(g), QSize(16, 16)); });
        Image[38 + g] = image;
    }
    Image[41] = place<TImage>(Panel1, QStringLiteral("Image41"), 341, 140, 24, 24);

    // Routing buttons on the input wires, just below the captions.
    static const char zoneLetter[] = {'A', 'B', 'C'};
    for (int k = 0; k < core::inputCount; ++k)
        for (int g = 0; g < core::zoneCount; ++g) {
            // Fifteen pixels wide on wires 16 apart, so neighbouring buttons stay one pixel clear
            // of each other. The letter in the name, as in "SpeedButton1A", keeps these apart from
            // the outlets' "SpeedButton1" to "SpeedButton4".
            auto* button = place<QToolButton>(
                Panel1, QStringLiteral("SpeedButton%1%2").arg(k + 1).arg(QLatin1Char(zoneLetter[g])),
                inputWireX(k, g) - 6, 24, 15, 22);
            QIcon icon;
            // The icon carries both pictures, so Qt changes the glyph with the checked state and
            // no code has to swap it.
            icon.addPixmap(artwork::routingGlyph(artwork::zoneColour(g), false, QSize(15, 22)), QIcon::Normal, QIcon::Off);
            icon.addPixmap(artwork::routingGlyph(artwork::zoneColour(g), true, QSize(15, 22)), QIcon::Normal, QIcon::On);
            button->setIcon(icon);
            button->setIconSize(QSize(15, 22));
            button->setCheckable(true);
            button->setAutoRaise(true);
            // Without a border and padding the glyph fills the button exactly, and the transparent
            // ground lets the wire show around it.
            button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
            button->setFocusPolicy(Qt::NoFocus);
            routingButtons[k][g] = button;
        }

    // Bridge buttons on the return buses, between IN7 and the ExIN wires.
    static const char* bridgeNames[] = {"SpeedButtonAA", "SpeedButtonBB", "SpeedButtonCC"};
    for (int g = 0; g < core::zoneCount; ++g) {
        // The step of 12 down matches the distance between the return buses. A button 15 high at y
        // 108 is centred on the 3 pixel bus at 114.
        auto* button = place<QToolButton>(Panel1, QString::fromLatin1(bridgeNames[g]), 395 + 40 * g, 108 + 12 * g, 34, 15);
        QIcon icon;
        icon.addPixmap(artwork::bridgeGlyph(artwork::zoneColour(g), false, QSize(34, 15)), QIcon::Normal, QIcon::Off);
        icon.addPixmap(artwork::bridgeGlyph(artwork::zoneColour(g), true, QSize(34, 15)), QIcon::Normal, QIcon::On);
        button->setIcon(icon);
        button->setIconSize(QSize(34, 15));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
        button->setFocusPolicy(Qt::NoFocus);
        bridgeButtons[g] = button;
    }

    // Level fields: one across each input's wires, two over each OUT wire.
    for (int k = 0; k < core::inputCount; ++k)
        inputFields[k] = field(Panel1, QStringLiteral("EditE%1").arg(k + 1), inputWireX(k, 0) - 3, 89, 42, 19,
                               QStringLiteral("0dB"));
    static const char* outputNames[] = {"EditAL", "EditAR", "EditBL", "EditBR", "EditCL", "EditCR"};
    for (int c = 0; c < core::outputChannelCount; ++c) {
        // Channels come in left and right pairs: c = 3 is "EditBR", zone 1, lower row. Its wire
        // 125 is at x 742, so the field stands at 722, 58. The names must keep this order.
        const int zone = c / 2;
        const int wire = Shape[124 + zone]->x();
        outputFields[c] = field(Panel1, QString::fromLatin1(outputNames[c]), wire - 20, 36 + 22 * (c % 2), 42, 19,
                                QStringLiteral("0dB"));
    }
    // Zone displays over the ExIN wires: disabled, they only show.
    static const char* exinNames[] = {"EditRed", "EditGrn", "EditYel"};
    for (int g = 0; g < core::zoneCount; ++g) {
        // Each display is 18 lower than the one before. The wires are 44 apart, so fields 42 wide
        // do not touch.
        QLineEdit* display = field(Panel1, QString::fromLatin1(exinNames[g]), Shape[121 + g]->x() - 20, 36 + 18 * g,
                                   42, 17, QStringLiteral("0dB"));
        display->setEnabled(false);
        display->setCursor(Qt::ArrowCursor);
        exinFields[g] = display;
    }
}

// Must run before buildOutlets, which looks up GroupBox4 by its object name and builds inside it.
void TTravinBox::buildSources()
{
    QGroupBox* box = group(Panel1, "GroupBox4", 8, 148, 336, 292);
    label(box, 4, 8, 12, 60);
    ComboBox4 = combo(box, QStringLiteral("ComboBox4"), 8, 26, 44);
    ComboBox4->setEditable(true);
    // The user may type into the box, but Qt then adds no entry to the list.
    ComboBox4->setInsertPolicy(QComboBox::NoInsert);
    ComboBox4->setMaxVisibleItems(10);
    label(box, 18, 8, 58, 88);
    ListBox1 = place<QListWidget>(box, QStringLiteral("ListBox1"), 8, 72, 88, 169);
    ListBox1->setFont(pixelFont("Tahoma", 11));

    QGroupBox* memories = group(Panel1, "GroupBoxMM", 668, 148, 140, 186);
    label(memories, 21, 4, 14, 120);
    ComboBox14 = combo(memories, QStringLiteral("ComboBox14"), 4, 28, 44);
    ComboBox14->setEditable(true);
    ComboBox14->setInsertPolicy(QComboBox::NoInsert);
    label(memories, 20, 4, 52, 120);
    ListBox2 = place<QListWidget>(memories, QStringLiteral("ListBox2"), 4, 66, 88, 96);
    ListBox2->setFont(pixelFont("Tahoma", 11));
}

// Fills the part of GroupBox4 to the right of ListBox1, which ends at x 96. Outlets count from 1
// in names and columns and from 0 in the member arrays, hence the o - 1 throughout.
void TTravinBox::buildOutlets()
{
    QGroupBox* box = group(control<QGroupBox>(QStringLiteral("GroupBox4")), "GroupBoxEXX", 104, -2, 220, 272);
    // Four columns, one per outlet; the captions of the rows on the right.
    auto column = [](int o) { return 8 + 32 * (o - 1); };
    // Just past the fourth column, which starts at 8 + 32 * 3 = 104 and ends at 136.
    const int captionX = 140;

    // Names, 2 and 4 above 1 and 3.
    static const int nameX[] = {2, 31, 60, 89};
    for (int o = 1; o <= core::outletSlots; ++o) {
        // The fields are 58 wide but only 29 apart, so neighbours would overlap in one row.
        // Alternating the rows leaves 58 between fields of the same row, and they just meet. The
        // table of x values has four entries, which limits outletSlots to four.
        auto* edit = place<QLineEdit>(box, QStringLiteral("Edit%1").arg(o), nameX[o - 1], o % 2 == 0 ? 16 : 38, 58, 20);
        edit->setFont(pixelFont("Tahoma", 11));
        NameLimit::attach(edit, static_cast<int>(core::savedNameBytes));
        nameFields[o - 1] = edit;
    }
    label(box, 22, captionX + 10, 18, 68);
    label(box, 19, captionX + 10, 40, 68);

    // Both pictures take the same place and the second one lies on top, so one must be hidden
    // whenever the other is shown. The window starts with the four outlet picture.
    auto* fourOutlets = place<TImage>(box, QStringLiteral("Image14"), 8, 64, 132, 34);
    fourOutlets->setPixmapSource([] { return artwork::outletUnit(true, QSize(132, 34)); });
    auto* oneOutlet = place<TImage>(box, QStringLiteral("Image15"), 8, 64, 132, 34);
    oneOutlet->setPixmapSource([] { return artwork::outletUnit(false, QSize(132, 34)); });
    oneOutlet->hide();
    Image[14] = fourOutlets;
    Image[15] = oneOutlet;

    for (int o = 1; o <= core::outletSlots; ++o) {
        const int x = column(o);
        activateBoxes[o - 1] = check(box, QStringLiteral("CheckBoxAkt%1").arg(o), x, 104, 32, QString::number(o));

        auto* button = place<QToolButton>(box, QStringLiteral("SpeedButton%1").arg(o), x, 124, 26, 22);
        QIcon icon;
        icon.addPixmap(artwork::powerGlyph(false, QSize(18, 18)), QIcon::Normal, QIcon::Off);
        icon.addPixmap(artwork::powerGlyph(true, QSize(18, 18)), QIcon::Normal, QIcon::On);
        // No picture of its own when disabled: the style greys the glyph, so a
        // disabled button does not look like an enabled "Off".
        button->setIcon(icon);
        button->setIconSize(QSize(18, 18));
        button->setCheckable(true);
        // The on/off button and the delay field of an outlet start disabled and have to be enabled
        // by other code before they react.
        button->setEnabled(false);
        onOffButtons[o - 1] = button;

        // Named "Edit10" to "Edit13", since "Edit1" to "Edit4" are the outlet names above.
        QLineEdit* delay = field(box, QStringLiteral("Edit%1").arg(9 + o), x, 150, 30, 19, QStringLiteral("0s"));
        delay->setEnabled(false);
        delayFields[o - 1] = delay;

        // These three boxes have no caption; the legend picture and labels 24 and 23 at the right
        // explain their rows. A box row that moves must take its label along, which sits one pixel
        // lower.
        phaseBoxes[o - 1] = check(box, QStringLiteral("CheckBoxPhase%1").arg(o), x + 6, 184, 18);
        standbyBoxes[o - 1] = check(box, QStringLiteral("CheckBoxAusStb%1").arg(o), x + 6, 222, 18);
        offBoxes[o - 1] = check(box, QStringLiteral("CheckBoxAusAus%1").arg(o), x + 6, 244, 18);
    }
    label(box, 1, captionX, 105, 76);
    label(box, 2, captionX, 128, 76);
    label(box, 3, captionX, 152, 76);
    auto* legend = place<TImage>(box, QStringLiteral("Image16"), captionX, 172, 60, 40);
    legend->setPixmapSource([] { return artwork::phaseLegend(QSize(60, 40)); });
    Image[16] = legend;
    label(box, 24, captionX, 223, 78);
    label(box, 23, captionX, 245, 78);
}

// Index and object name carry the same number, so ComboBox[12] is "ComboBox12", but the numbers do
// not follow the order on screen. To move a control change its coordinates, not its index.
void TTravinBox::buildSettings()
{
    // Energy.
    QGroupBox* energy = group(Panel1, "GroupBox1", 354, 148, 152, 292);
    label(energy, 13, 10, 18);
    ComboBox[12] = combo(energy, QStringLiteral("ComboBox12"), 10, 32, 120);
    CheckBox[3] = check(energy, QStringLiteral("CheckBox3"), 10, 60, 140);
    CheckBox[4] = check(energy, QStringLiteral("CheckBox4"), 10, 80, 140);
    label(energy, 14, 10, 106);
    ComboBox[9] = combo(energy, QStringLiteral("ComboBox9"), 10, 120, 120);
    label(energy, 15, 10, 150);
    ComboBox[13] = combo(energy, QStringLiteral("ComboBox13"), 10, 164, 120);
    auto* bevel = place<QFrame>(energy, QStringLiteral("Bevel1"), 10, 198, 132, 2);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    label(energy, 16, 10, 208, 136);
    CheckBox[2] = check(energy, QStringLiteral("CheckBox2"), 10, 226, 140);

    // Volume.
    QGroupBox* volume = group(Panel1, "GroupBox3", 516, 148, 140, 292);
    // Each row pairs a label number with a combo number. Rows are 52 apart: the third has label 7
    // at y 122 and ComboBox[5] at 136, and the last combo ends at 261, inside the group's 292.
    const int volumeRows[][2] = {{5, 2}, {6, 1}, {7, 5}, {8, 10}, {9, 7}};
    int y = 18;
    for (const auto& row : volumeRows) {
        label(volume, row[0], 10, y);
        ComboBox[row[1]] = combo(volume, QStringLiteral("ComboBox%1").arg(row[1]), 10, y + 14, 120);
        y += 52;
    }

    // Display, left to right.
    QGroupBox* display = group(Panel1, "GroupBox2", 8, 442, 336, 65);
    label(display, 10, 8, 16, 100);
    ComboBox[6] = combo(display, QStringLiteral("ComboBox6"), 8, 32, 100);
    label(display, 11, 118, 16, 100);
    ColorBox1 = combo(display, QStringLiteral("ColorBox1"), 118, 32, 100);
    // Type a pixel smaller and smaller swatches: "Tendre Rouge" fits the box.
    ColorBox1->setFont(pixelFont("Tahoma", 10));
    ColorBox1->setIconSize(QSize(10, 10));
    label(display, 12, 228, 16, 100);
    ComboBox[8] = combo(display, QStringLiteral("ComboBox8"), 228, 32, 100);

    // Remote control, with the hidden "Routing" switch beside its label.
    QGroupBox* remote = group(Panel1, "GroupBox5", 352, 442, 152, 65);
    label(remote, 17, 10, 16, 70);
    CheckBox[1] = check(remote, QStringLiteral("CheckBox1"), 78, 14, 70, QStringLiteral("Routing"));
    // Hidden explicitly, so showing the window does not bring it up. It is still built, so
    // CheckBox[1] points to a real control.
    CheckBox[1]->hide();
    ComboBox[3] = combo(remote, QStringLiteral("ComboBox3"), 10, 32, 120);
    ComboBox[3]->setFont(pixelFont("Tahoma", 10)); // "18 Cassette Recorder" fits

}
