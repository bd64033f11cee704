#include "ui/main/accessibility.h"

#include "core/config_model.h"
#include "text/accessibility_texts.h"
#include "ui/main/controls.h"
#include "ui/main/layout.h"
#include "ui/main/travinbox.h"

#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {

using layout::qs;

// The colour the background of `w` is painted in: that of the nearest widget
// that fills its background.
QColor backgroundBehind(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(QPalette::Window);
    return w->palette().color(QPalette::Window);
}

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

bool isKey(const QKeyEvent* key, std::initializer_list<int> keys)
{
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    return std::find(keys.begin(), keys.end(), key->key()) != keys.end();
}

// A combo box as a screen reader meets it: named by what it sets, its value
// apart. (Qt's own combo box on Linux gives its current item as its name.)
class TComboAccessible : public QAccessibleWidget {
public:
    explicit TComboAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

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

// A picture that acts is a button to a screen reader; pressing it is what
// Space does on it.
class TPictureAccessible : public QAccessibleWidget {
public:
    explicit TPictureAccessible(TImage* image)
        : QAccessibleWidget(image, QAccessible::Button)
    {
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
    }
};

const char* const described = "travinDescribed";

QAccessibleInterface* describedControlFactory(const QString& className, QObject* object)
{
    if (!object || !object->property(described).toBool())
        return nullptr;
    if (className == QLatin1String("QComboBox"))
        return new TComboAccessible(static_cast<QComboBox*>(object));
    if (className == QLatin1String("TImage") && static_cast<TImage*>(object)->acts())
        return new TPictureAccessible(static_cast<TImage*>(object));
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Focus mark

TFocusMark::TFocusMark(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FocusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QColor TFocusMark::markColour(const QColor& background)
{
    // Gold on dark backgrounds, deep blue on light ones: well above 3:1 on both.
    return luminance(background) < 0.3 ? QColor(0xFF, 0xD4, 0x00) : QColor(0x00, 0x45, 0xAD);
}

void TFocusMark::follow(QWidget* target)
{
    if (target_ == target && (!target || isVisible()))
        return;
    if (target_)
        target_->removeEventFilter(this);
    target_ = target;
    if (!target || !target->parentWidget()) {
        hide();
        return;
    }
    if (parentWidget() != target->parentWidget())
        setParent(target->parentWidget());
    target->installEventFilter(this);
    setGeometry(target->geometry().adjusted(-2, -2, 2, 2));
    raise();
    setVisible(target->isVisible());
}

bool TFocusMark::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            setGeometry(target_->geometry().adjusted(-2, -2, 2, 2));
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
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

// ---------------------------------------------------------------------------
// Keyboard and names

TAccessibility::TAccessibility(TTravinBox* window)
    : QObject(window)
    , window_(window)
    , mark_(new TFocusMark(window->Panel1))
{
    setObjectName(QStringLiteral("Accessibility"));
    TTravinBox* w = window_;

    // Pictures, buttons and fields that act on a click act on Space and Enter too.
    auto pressable = [this](QWidget* control, std::function<void()> action) {
        if (control->focusPolicy() == Qt::NoFocus)
            control->setFocusPolicy(Qt::TabFocus); // a click still takes no focus
        press_[control] = std::move(action);
    };
    for (auto& row : w->routingButtons)
        for (QToolButton* button : row)
            pressable(button, [button] { button->click(); });
    for (QToolButton* button : w->bridgeButtons)
        pressable(button, [button] { button->click(); });
    for (QToolButton* button : w->onOffButtons)
        pressable(button, [button] { button->click(); });
    for (int i : {5, 6, 7}) {
        QToolButton* button = w->commandButtons[i];
        pressable(button, [button] { button->click(); });
    }
    for (QLineEdit* field : w->inputFields)
        pressable(field, [w, field] { w->LevelFieldClick(field); });
    for (QLineEdit* field : w->outputFields)
        pressable(field, [w, field] { w->LevelFieldClick(field); });
    for (int o = 1; o <= core::outletSlots; ++o)
        pressable(w->delayFields[o - 1], [w, o] { w->DelayFieldClick(o); });
    for (int i : {35, 34, 36, 37, 10, 11, 12, 13}) {
        TImage* image = w->Image[i];
        pressable(image, [image] { emit image->clicked(); });
    }
    for (int i : {14, 15, 41}) {
        TImage* image = w->Image[i];
        pressable(image, [image] { emit image->doubleClicked(); });
    }
    rename_[w->ListBox1] = [w] { w->ListBox1DblClick(); };
    rename_[w->ListBox2] = [w] {
        // The keyboard's current entry is the one meant, also before it is selected.
        if (QListWidgetItem* item = w->ListBox2->currentItem(); item && w->ListBox2->selectedItems().isEmpty())
            item->setSelected(true);
        w->ListBox2DblClick();
    };

    // Reading order, and watching every control for keys and focus.
    QWidget* previous = nullptr;
    for (const std::string& name : text::describedControls()) {
        QWidget* control = w->control<QWidget>(QString::fromStdString(name));
        if (!control)
            continue;
        described_.emplace_back(name, control);
        control->installEventFilter(this);
        if (qobject_cast<QComboBox*>(control) || qobject_cast<TImage*>(control))
            control->setProperty(described, true);
        if (control->focusPolicy() == Qt::NoFocus)
            continue; // only shows: the zone displays, the legend
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    w->Panel1->installEventFilter(this);
    w->installEventFilter(this); // its first showing applies the names
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(describedControlFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void TAccessibility::applyLanguage(int language)
{
    // Names and tooltips serve a window on the screen: one never shown (the
    // command line's report) is spared the work, and gets them when shown.
    language_ = language;
    pending_ = !window_->isVisible();
    if (!pending_)
        applyTexts();
}

void TAccessibility::applyTexts()
{
    const int language = language_;
    for (const auto& [name, control] : described_) {
        const text::ControlTexts texts = text::controlTexts(name, language);
        control->setAccessibleName(qs(texts.name));
        control->setAccessibleDescription(qs(texts.description));
        if (!texts.tip.empty())
            control->setToolTip(qs(texts.tip));
        // An open list is at least as wide as its longest item.
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            QAbstractItemView* view = box->view();
            int width = view->sizeHintForColumn(0) + 2 * view->frameWidth();
            if (box->count() > box->maxVisibleItems())
                width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
            view->setMinimumWidth(width);
        }
    }
    window_->Panel1->setToolTip(qs(text::panelTip(language)));
}

void TAccessibility::showMarkOn(QWidget* focused)
{
    mark_->follow(keyboardInUse_ ? focused : nullptr);
}

bool TAccessibility::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        if (event->type() == QEvent::Show && pending_) {
            pending_ = false;
            applyTexts();
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!keyboardInUse_) {
            keyboardInUse_ = true;
            if (auto* focused = qobject_cast<QWidget*>(watched); focused && focused->hasFocus())
                showMarkOn(focused);
        }
        if (const auto found = rename_.find(watched); found != rename_.end()) {
            if (isKey(key, {Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter})) {
                found->second();
                return true;
            }
        } else if (const auto action = press_.find(watched); action != press_.end()) {
            // Buttons press themselves on Space; Enter is added here.
            const bool button = qobject_cast<QAbstractButton*>(watched) != nullptr;
            if (isKey(key, {Qt::Key_Return, Qt::Key_Enter}) || (!button && isKey(key, {Qt::Key_Space}))) {
                action->second();
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        keyboardInUse_ = false;
        mark_->follow(nullptr);
        break;
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            keyboardInUse_ = true;
        if (auto* focused = qobject_cast<QWidget*>(watched))
            showMarkOn(focused);
        break;
    }
    case QEvent::FocusOut:
        if (mark_->target() == watched)
            mark_->follow(nullptr);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
