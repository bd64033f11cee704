/*
 * Gives dialogs a visible keyboard focus frame, names and actions for screen readers, and texts
 * that follow the language. A watched control's events reach TDialogAccess::eventFilter, where
 * KeyboardUse decides whether the frame should change; markFocus then passes the target to
 * TFocusMark, which moves itself beside that control. Screen readers come in through
 * sharedFactory, which recognises combo boxes and links by dynamic properties. Those properties
 * should be set before a reader first asks for the widget, because Qt keeps the accessible object
 * it has once made.
 */
#include "ui/dialogs/dialog_access.h"

#include "text/accessibility_texts.h"
#include "ui/dialogs/dialog_frame.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Relative luminance from 0 (black) to 1 (white). The channels are made linear first, because sRGB
// values are not proportional to light.
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

const char* const namedComboBox = "travinDescribed";
const char* const linkLabel = "travinLink";
// Set on a dialog whose combo boxes are all named by what they set.
const char* const namingWindow = "travinNamesComboBoxes";

// A combo box as a screen reader meets it: named by what it sets, its value apart.
class TComboAccessible : public QAccessibleWidget {
public:
    explicit TComboAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    // Without an accessible name the current text serves as the name too, so the box is never
    // announced by less than its value.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !box()->accessibleName().isEmpty())
            return box()->accessibleName();
        if (t == QAccessible::Value || t == QAccessible::Name)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return box()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    // The popup's visibility decides between expanded and collapsed, so exactly one of the two is
    // set.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const bool open = box()->view() && box()->view()->isVisible();
        s.expandable = true;
        s.expanded = open;
        s.collapsed = !open;
        s.editable = box()->isEditable();
        return s;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both actions toggle: an open list closes, a closed one opens. Other actions go to the base
    // class.
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (box()->view() && box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// A label that opens a web page: a link whose press action opens it.
class TLinkAccessible : public QAccessibleWidget {
public:
    TLinkAccessible(QLabel* label, std::function<void()> open)
        : QAccessibleWidget(label, QAccessible::Link)
        , open_(std::move(open))
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    // Without an opening function the press action falls through to the base class.
    void doAction(const QString& action) override
    {
        if (action == pressAction() && open_)
            open_();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    std::function<void()> open_;
};

// What each link opens, by its label. describeLink enters and removes the entries; sharedFactory
// copies the function into the accessible object.
std::map<QObject*, std::function<void()>>& linkActions()
{
    static std::map<QObject*, std::function<void()>> actions;
    return actions;
}

// Qt asks with the object's class name and then those of its base classes, so a class derived from
// QComboBox arrives here as well. A null result lets Qt try its other factories.
QAccessibleInterface* sharedFactory(const QString& className, QObject* object)
{
    if (!object)
        return nullptr;
    if (className == QLatin1String("QComboBox")) {
        auto* box = static_cast<QComboBox*>(object);
        // Either mark is enough: the box's own, or the one on its window, which covers boxes that
        // were never described singly.
        if (box->property(namedComboBox).toBool() || box->window()->property(namingWindow).toBool())
            return new TComboAccessible(box);
    }
    if (className == QLatin1String("QLabel") && object->property(linkLabel).toBool()) {
        const auto found = linkActions().find(object);
        return new TLinkAccessible(static_cast<QLabel*>(object),
                                   found != linkActions().end() ? found->second : std::function<void()>{});
    }
    return nullptr;
}

void installFactory()
{
    // The static's initialiser runs once, so callers may call this as often as they like.
    static const bool installed = [] {
        QAccessible::installFactory(sharedFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

// ---------------------------------------------------------------------------
// Focus mark

TFocusMark::TFocusMark(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FocusMark"));
    // The frame lies over the control, so clicks must pass through to it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

namespace {
const char* const focusAreaProperty = "travinFocusArea";
}

// The area is in the control's own coordinates. The frame takes it up when it is next placed: on
// follow, or when the control moves or resizes.
void TFocusMark::setFocusArea(QWidget* control, const QRect& area)
{
    control->setProperty(focusAreaProperty, area);
}

// A control without the property yields a null rectangle, which is not valid, so its whole outline
// is marked.
bool TFocusMark::marksSpot() const
{
    return target_ && target_->property(focusAreaProperty).toRect().isValid();
}

// In the parent's coordinates, two pixels larger on each side: a control at (10, 20) sized 100 x
// 30 gives a frame at (8, 18) sized 104 x 34. Needs a target.
QRect TFocusMark::markedArea() const
{
    const QRect area = marksSpot() ? target_->property(focusAreaProperty).toRect().translated(target_->pos())
                                   : target_->geometry();
    return area.adjusted(-2, -2, 2, 2);
}

// A middle grey of 128 has a luminance of about 0.22 and so still gets gold; white gets blue.
QColor TFocusMark::markColour(const QColor& background)
{
    // Gold on dark backgrounds, deep blue on light ones: well above 3:1 on both.
    return luminance(background) < 0.3 ? QColor(0xFF, 0xD4, 0x00) : QColor(0x00, 0x45, 0xAD);
}

// Climbs to the nearest widget that fills its own background or is a window, since the ones
// between let that colour show through.
QColor TFocusMark::backgroundBehind(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(QPalette::Window);
    return w->palette().color(QPalette::Window);
}

void TFocusMark::follow(QWidget* target)
{
    // A hidden frame goes on even for the same target, so following a control again after it was
    // hidden brings the frame back.
    if (target_ == target && (!target || isVisible()))
        return;
    if (target_)
        target_->removeEventFilter(this);
    target_ = target;
    // The frame is a sibling of its target, so a target without a parent cannot have one.
    if (!target || !target->parentWidget()) {
        hide();
        return;
    }
    // setParent hides a widget, which is why visibility is set at the end, after the frame has its
    // place and lies on top.
    if (parentWidget() != target->parentWidget())
        setParent(target->parentWidget());
    target->installEventFilter(this);
    setGeometry(markedArea());
    raise();
    setVisible(target->isVisible());
}

// Keeps the frame on its target as that moves, resizes or hides. Events are just observed here and
// still reach the control.
bool TFocusMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            setGeometry(markedArea());
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFocusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(markColour(backgroundBehind(parentWidget())));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Half of the two-pixel pen falls on each side of the line, so an inset of 1 keeps the stroke
    // inside the widget, in the margin that markedArea adds around the control.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    if (marksSpot()) { // the spot itself, which shows nothing of its own
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pen.color());
        painter.drawEllipse(QRectF(rect()).adjusted(5, 5, -5, -5));
    }
}

// ---------------------------------------------------------------------------
// Screen reader helpers

namespace access {

void describeComboBox(QComboBox* box)
{
    installFactory();
    box->setProperty(namedComboBox, true);
}

// A second call for the same label replaces what it opens, but an accessible object already made
// keeps its earlier copy.
void describeLink(QLabel* label, std::function<void()> open)
{
    installFactory();
    linkActions()[label] = std::move(open);
    // The entry goes with the label; otherwise a later object at the same address could find a
    // stale action. The pointer serves just as a key here, as the label is already being
    // destroyed.
    QObject::connect(label, &QObject::destroyed, [label] { linkActions().erase(label); });
    label->setProperty(linkLabel, true);
}

// An empty name or tip leaves the control's present one, while an empty description clears it.
void setTexts(QWidget* control, const text::ControlTexts& texts)
{
    if (!texts.name.empty())
        control->setAccessibleName(dialogs::qs(texts.name));
    control->setAccessibleDescription(dialogs::qs(texts.description));
    if (!texts.tip.empty())
        control->setToolTip(dialogs::qs(texts.tip));
}

// The keypad modifier is ignored so that the keypad's Enter counts; with Shift, Ctrl or Alt held
// the answer is false.
bool isKey(const QKeyEvent* key, std::initializer_list<int> keys)
{
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    return std::find(keys.begin(), keys.end(), key->key()) != keys.end();
}

// Makes the popup wide enough for its longest entry even if the box is narrower. The scroll bar's
// width is added when there are more entries than the popup shows at once.
void widenList(QComboBox* box)
{
    QAbstractItemView* view = box->view();
    int width = view->sizeHintForColumn(0) + 2 * view->frameWidth();
    if (box->count() > box->maxVisibleItems())
        width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    view->setMinimumWidth(width);
}

// The result has three meanings: no value leaves the frame as it is, a null pointer removes it,
// and a widget is to be framed.
std::optional<QWidget*> KeyboardUse::markAfter(QObject* watched, QEvent* event,
                                               const std::function<const QWidget*()>& marked)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The first key press after mouse use frames the control that already has the focus, as no
        // FocusIn will come for it. Later presses change nothing here.
        if (!inUse_) {
            inUse_ = true;
            if (auto* focused = qobject_cast<QWidget*>(watched); focused && focused->hasFocus())
                return focused;
        }
        return std::nullopt;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        inUse_ = false;
        return nullptr;
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab proves keyboard use by itself. Focus gained for another reason, such as a click or a
        // call in the program, keeps the present mode.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            inUse_ = true;
        auto* focused = qobject_cast<QWidget*>(watched);
        if (!focused)
            return std::nullopt;
        return inUse_ ? focused : nullptr;
    }
    case QEvent::FocusOut:
        // Losing the focus matters just for the framed control; another one's FocusOut must not
        // take the frame away.
        if (const QWidget* framed = marked(); framed && framed == watched)
            return nullptr;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace access

// ---------------------------------------------------------------------------
// A dialog's names and keys

TDialogAccess::TDialogAccess(QDialog* dialog)
    : QObject(dialog)
    , dialog_(dialog)
{
    setObjectName(QStringLiteral("Accessibility"));
    // Its combo boxes are named by what they set, also when a screen reader
    // meets them before the dialog was first shown.
    installFactory();
    dialog->setProperty(namingWindow, true);
}

// New texts wait until the dialog is shown, so a hidden dialog costs nothing on a language change.
// Setting the same language again does nothing unless texts are still waiting.
void TDialogAccess::setLanguage(int language)
{
    if (language == language_ && !pending_)
        return;
    language_ = language;
    pending_ = true;
    if (dialog_->isVisible())
        shown();
}

void TDialogAccess::shown()
{
    if (!pending_)
        return;
    // Cleared before the call, so that applyTexts may lead back here without running twice.
    pending_ = false;
    if (applyTexts)
        applyTexts(language_);
}

// Without a press function the control just takes part in the focus marking. With one, Space,
// Return and Enter run it.
void TDialogAccess::watch(QWidget* control, std::function<void()> press)
{
    control->installEventFilter(this);
    if (press)
        press_[control] = std::move(press);
}

// The frame is made at the first need and then reused, moving between parents in follow. Null, or
// mouse use, lets go of the target.
void TDialogAccess::markFocus(QWidget* focused)
{
    if (!keyboard_.inUse() || !focused) {
        if (mark_)
            mark_->follow(nullptr);
        return;
    }
    if (!mark_)
        mark_ = new TFocusMark(focused->parentWidget());
    mark_->follow(focused);
}

bool TDialogAccess::eventFilter(QObject* watched, QEvent* event)
{
    // The condition tests whether there is an answer at all; the pointer inside may be null, which
    // markFocus takes as removing the frame.
    if (const auto mark = keyboard_.markAfter(watched, event, [this] { return mark_ ? mark_->target() : nullptr; }))
        markFocus(*mark);
    if (event->type() == QEvent::KeyPress) {
        if (const auto action = press_.find(watched); action != press_.end()
            && access::isKey(static_cast<QKeyEvent*>(event), {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})) {
            action->second();
            // The key ends here, so Return does not also press the dialog's default button.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
