#include "ui/main/dialog_placement.h"

#include "text/accessibility_texts.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/main/window_context.h"

#include <QEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace placement {
namespace {

// The dialog's positions along one axis worth trying over a main window at
// `at`: the area's two ends, and each place where the dialog's edge lies just
// beyond a control's edge (any other position covers no fewer controls than
// one of these). `first` and `last` bound the dialog's position.
std::vector<int> positions(int first, int last, int at, int size, const std::vector<std::pair<int, int>>& spans)
{
    std::vector<int> out{first, std::max(first, last)};
    for (const auto& [low, high] : spans)
        for (int p : {at + high + 1, at + low - size})
            if (p > first && p < last)
                out.push_back(p);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

long long areaOf(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

} // namespace

int coveredBy(const Places& places, QSize dialog, const std::vector<QRect>& controls)
{
    const QRect over(places.dialog - places.window, dialog);
    return static_cast<int>(std::count_if(controls.begin(), controls.end(),
                                          [&over](const QRect& control) { return over.intersects(control); }));
}

QPoint clearOf(QPoint wanted, QSize size, const std::vector<QRect>& keepClear, const QRect& area)
{
    const int right = area.left() + area.width() - size.width();
    const int bottom = area.top() + area.height() - size.height();
    auto inside = [&](QPoint at) {
        return QPoint(std::max(area.left(), std::min(at.x(), right)), std::max(area.top(), std::min(at.y(), bottom)));
    };
    std::vector<int> xs{wanted.x()};
    std::vector<int> ys{wanted.y()};
    for (const QRect& r : keepClear) {
        xs.insert(xs.end(), {r.right() + 1 + gap, r.left() - gap - size.width()});
        ys.insert(ys.end(), {r.bottom() + 1 + gap, r.top() - gap - size.height()});
    }
    std::optional<QPoint> best;
    for (int x : xs)
        for (int y : ys) {
            const QPoint at = inside(QPoint(x, y));
            const QRect frame(at, size);
            if (std::any_of(keepClear.begin(), keepClear.end(), [&frame](const QRect& r) { return frame.intersects(r); }))
                continue;
            if (!best || (at - wanted).manhattanLength() < (*best - wanted).manhattanLength())
                best = at;
        }
    return best ? *best : inside(wanted);
}

Places place(const Scene& scene)
{
    const QRect& area = scene.area;
    const QSize window = scene.window.size();
    const QSize dialog = scene.dialog;
    const QPoint now = scene.window.topLeft();
    const int right = area.left() + area.width(); // the first column past the area
    auto fitX = [&](int x, int width) { return std::max(area.left(), std::min(x, right - width)); };
    auto fitY = [&](int y, int height) { return std::max(area.top(), std::min(y, area.top() + area.height() - height)); };

    // Side by side: the dialog on the right, else on the left; where neither
    // fits, the main window moves over by as little as makes room.
    if (area.width() >= window.width() + dialog.width()) {
        const int room = std::min(gap, area.width() - window.width() - dialog.width());
        int x = now.x();
        int dialogX = 0;
        if (x + window.width() + room + dialog.width() <= right) {
            dialogX = x + window.width() + room;
        } else if (x - room - dialog.width() >= area.left()) {
            dialogX = x - room - dialog.width();
        } else {
            const int leftward = right - window.width() - room - dialog.width(); // the dialog on its right
            const int rightward = area.left() + dialog.width() + room;         // the dialog on its left
            if (std::abs(leftward - x) <= std::abs(rightward - x)) {
                x = leftward;
                dialogX = x + window.width() + room;
            } else {
                x = rightward;
                dialogX = area.left();
            }
        }
        return {QPoint(x, now.y()), QPoint(dialogX, fitY(now.y(), dialog.height()))};
    }

    // Over the main window: the placements inside the area are weighed, for
    // the main window where it is and moved to the area's edges and corners.
    std::vector<QPoint> windows{now};
    for (int x : {now.x(), area.left(), right - window.width()})
        for (int y : {now.y(), area.top(), area.top() + area.height() - window.height()}) {
            const QPoint at(fitX(x, window.width()), fitY(y, window.height()));
            if (std::find(windows.begin(), windows.end(), at) == windows.end())
                windows.push_back(at);
        }
    std::vector<std::pair<int, int>> across;
    std::vector<std::pair<int, int>> down;
    for (const auto* rects : {&scene.keepInSight, &scene.controls})
        for (const QRect& control : *rects) {
            across.emplace_back(control.left(), control.right());
            down.emplace_back(control.top(), control.bottom());
        }
    const QRect whole(QPoint(0, 0), window);

    // What a placement costs, the first the most: covering what must stay in
    // sight, the number of controls covered, moving the main window, how much
    // of it is covered, and how far the dialog is from the main window's right.
    using Cost = std::tuple<long long, int, int, long long, int>;
    std::optional<Cost> best;
    Places chosen{now, QPoint(area.left(), area.top())};
    for (const QPoint& at : windows) {
        const int moved = (at - now).manhattanLength();
        const QPoint beside(at.x() + window.width() + gap, at.y());
        const std::vector<int> xs = positions(area.left(), right - dialog.width(), at.x(), dialog.width(), across);
        const std::vector<int> ys =
            positions(area.top(), area.top() + area.height() - dialog.height(), at.y(), dialog.height(), down);
        for (int x : xs)
            for (int y : ys) {
                const QRect over = QRect(QPoint(x, y), dialog).translated(-at);
                long long hidden = 0;
                int covered = 0;
                const long long overlap = areaOf(over & whole);
                if (overlap > 0) {
                    for (const QRect& control : scene.keepInSight)
                        hidden += areaOf(over & control);
                    for (const QRect& control : scene.controls)
                        covered += over.intersects(control) ? 1 : 0;
                }
                const Cost cost{hidden, covered, moved, overlap, (QPoint(x, y) - beside).manhattanLength()};
                if (!best || cost < *best) {
                    best = cost;
                    chosen = {at, QPoint(x, y)};
                }
            }
    }
    return chosen;
}

} // namespace placement

namespace {

// The controls that stay in sight: the language flags, the memories, the device pictures.
const char* const inSight[] = {"Image35", "Image34", "Image36", "Image37", "GroupBoxMM",
                               "Image10", "Image11", "Image12", "Image13"};

} // namespace

DialogPlacement::DialogPlacement(const TWindowContext& context, QWidget* dialog)
    : QObject(dialog)
    , window_(context.window)
    , controls_(context.controls)
    , dialog_(dialog)
{
    setObjectName(QStringLiteral("DialogPlacement"));
    dialog->installEventFilter(this);
}

placement::Scene DialogPlacement::scene() const
{
    placement::Scene scene;
    const QRect frame = window_->frameGeometry();
    const QSize decoration = frame.size() - window_->size();
    scene.window = frame;
    scene.dialog = dialogs::frameSize(dialog_, decoration);
    const QScreen* screen = window_->screen();
    scene.area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), frame.size() + scene.dialog);

    const QPoint client = window_->geometry().topLeft() - frame.topLeft(); // the window's inside within its frame
    auto within = [&](const QWidget* control) {
        return QRect(control->mapTo(window_, QPoint(0, 0)) + client, control->size());
    };
    std::vector<const QWidget*> kept;
    for (const char* name : inSight)
        if (auto* control = controls_.find<QWidget>(QLatin1String(name)); control && control->isVisibleTo(window_)) {
            scene.keepInSight.push_back(within(control));
            kept.push_back(control);
        }
    for (const std::string& name : text::describedControls()) {
        const QWidget* control = controls_.find<QWidget>(QString::fromStdString(name));
        if (!control || !control->isVisibleTo(window_))
            continue;
        const bool inKept = std::any_of(kept.begin(), kept.end(),
                                        [control](const QWidget* k) { return k == control || k->isAncestorOf(control); });
        if (!inKept)
            scene.controls.push_back(within(control));
    }
    return scene;
}

void DialogPlacement::placeDialog()
{
    const placement::Places places = placement::place(scene());
    if (window_->frameGeometry().topLeft() != places.window) {
        // A main window still being shown (the table opens with the file it
        // starts with) takes its place once it is on the screen.
        const QWindow* shown = window_->windowHandle();
        if (shown && shown->isVisible())
            window_->move(places.window);
        else
            QTimer::singleShot(0, window_, [window = window_, at = places.window] { window->move(at); });
    }
    dialog_->move(places.dialog);
    placedAt_ = dialog_->pos();
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // Placed as it is shown (before the window system shows it), unless the
    // user moved it from where it was put.
    if (watched == dialog_ && event->type() == QEvent::Show && !static_cast<QShowEvent*>(event)->spontaneous()) {
        if (placedAt_ && dialog_->pos() != *placedAt_)
            movedByUser_ = true;
        if (!movedByUser_)
            placeDialog();
    }
    return QObject::eventFilter(watched, event);
}
