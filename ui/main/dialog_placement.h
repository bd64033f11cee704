#pragma once
// Where a modeless dialog of the main window (the IR routing table) opens.
//
// Beside the main window where the screen is wide enough for both: on its
// right, else on its left, the main window moving over as far as needed.
// On a narrower screen the dialog has to cover part of the main window: then
// where it never covers the controls that must stay in sight (the language
// flags, the memory list, the device pictures) and covers the fewest of the
// others; the main window moves too where that covers fewer. Once the user
// has moved the dialog, it opens where they left it, for the rest of the run.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class ControlIndex;
class QWidget;
struct TWindowContext;

namespace placement {

// What the placement goes by. Frames are windows with their title bar and
// borders; controls are given within the main window's frame.
struct Scene {
    QRect area;                     // the screen's available area
    QRect window;                   // the main window's frame on the screen
    QSize dialog;                   // the dialog's frame
    std::vector<QRect> keepInSight; // controls never to cover
    std::vector<QRect> controls;    // the other controls, the fewer covered the better
};

// The top left corners of the two frames.
struct Places {
    QPoint window;
    QPoint dialog;
};

// Room left between the two windows where there is room for it.
constexpr int gap = 8;

Places place(const Scene& scene);

// How many of `controls` (within the main window's frame) the dialog covers.
int coveredBy(const Places& places, QSize dialog, const std::vector<QRect>& controls);

// Where a window of `size` asked for at `wanted` (its frame's top left) goes
// so that it covers none of `keepClear` and lies in `area`: there, else the
// nearest place just beside one of them, else `wanted` kept inside `area`.
QPoint clearOf(QPoint wanted, QSize size, const std::vector<QRect>& keepClear, const QRect& area);

} // namespace placement

// Places `dialog` each time it is shown for the context's window, until the user moves it.
class DialogPlacement : public QObject {
    Q_OBJECT
public:
    DialogPlacement(const TWindowContext& context, QWidget* dialog);

    // The scene of the main window as it stands now.
    placement::Scene scene() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeDialog();

    QWidget* window_;
    ControlIndex& controls_; // the window's controls
    QWidget* dialog_;
    std::optional<QPoint> placedAt_; // where it was put last
    bool movedByUser_ = false;
};
