// Keyboard and screen reader access to the main window: focus order, the
// focus mark, Space, Enter and F2 on the controls, and the controls' names,
// descriptions and tooltips.

#include "ui/main/accessibility.h"

#include "core/config_model.h"
#include "text/accessibility_texts.h"
#include "text/file_texts.h"
#include "text/menu_texts.h"
#include "ui/main/controls.h"
#include "ui/main/layout.h"
#include "ui/main/commands.h"
#include "ui/main/travin_form.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/dialogs/name_limit.h"
#include "ui/dialogs/slider_box.h"

#include <QAbstractButton>
#include <QAction>
#include <algorithm>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace {

using layout::qs;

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
    if (className == QLatin1String("TImage") && static_cast<TImage*>(object)->acts())
        return new TPictureAccessible(static_cast<TImage*>(object));
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Keyboard and names

TAccessibility::TAccessibility(const TWindowContext& context, Commands commands)
    : QObject(context.window)
    , window_(context.window)
    , form_(context.form)
    , commands_(std::move(commands))
    , mark_(new TFocusMark(context.form.Panel1))
{
    setObjectName(QStringLiteral("Accessibility"));
    QWidget* w = window_;
    const TTravinForm& f = form_;

    // Pictures, buttons and fields that act on a click act on Space and Enter too.
    auto pressable = [this](QWidget* control, std::function<void()> action) {
        if (control->focusPolicy() == Qt::NoFocus)
            control->setFocusPolicy(Qt::TabFocus); // a click still takes no focus
        press_[control] = std::move(action);
    };
    for (auto& row : f.routingButtons)
        for (QToolButton* button : row)
            pressable(button, [button] { button->click(); });
    for (QToolButton* button : f.bridgeButtons)
        pressable(button, [button] { button->click(); });
    for (QToolButton* button : f.onOffButtons)
        pressable(button, [button] { button->click(); });
    for (int i : {5, 6, 7}) {
        QToolButton* button = f.commandButtons[i];
        pressable(button, [button] { button->click(); });
    }
    for (QLineEdit* field : f.inputFields)
        pressable(field, [this, field] { commands_.level(field); });
    for (QLineEdit* field : f.outputFields)
        pressable(field, [this, field] { commands_.level(field); });
    for (int o = 1; o <= core::outletSlots; ++o)
        pressable(f.delayFields[o - 1], [this, o] { commands_.delay(o); });
    for (int i : {35, 34, 36, 37, 10, 11, 12, 13}) {
        TImage* image = f.Image[i];
        pressable(image, [image] { emit image->clicked(); });
    }
    for (int i : {14, 15, 41}) {
        TImage* image = f.Image[i];
        pressable(image, [image] { emit image->doubleClicked(); });
    }
    // The service hot spot shows nothing, and the "Energy" caption lies over
    // its right part: its mark is a dot in its free upper left corner, between
    // the return bus above and the two groups' frames.
    TFocusMark::setFocusArea(f.Image[41], QRect(-1, 3, 11, 10));
    rename_[f.ListBox1] = [this] { commands_.renameSource(); };
    rename_[f.ListBox2] = [this, memories = f.ListBox2] {
        // The keyboard's current entry is the one meant, also before it is selected.
        if (QListWidgetItem* item = memories->currentItem(); item && memories->selectedItems().isEmpty())
            item->setSelected(true);
        commands_.renameMemory();
    };

    // Reading order, and watching every control for keys and focus.
    QWidget* previous = nullptr;
    for (const std::string& name : text::describedControls()) {
        QWidget* control = context.control<QWidget>(QString::fromStdString(name));
        if (!control)
            continue;
        described_.emplace_back(name, control);
        control->installEventFilter(this);
        if (auto* box = qobject_cast<QComboBox*>(control))
            access::describeComboBox(box);
        else if (qobject_cast<TImage*>(control))
            control->setProperty(described, true);
        if (control->focusPolicy() == Qt::NoFocus)
            continue; // only shows: the zone displays, the legend
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    f.Panel1->installEventFilter(this);
    w->installEventFilter(this); // its first showing applies the names
    // The Load, Save and Print buttons do what their commands do.
    for (const TCommands::Row& row : TCommands::rows())
        if (row.button)
            commandKeys_[f.commandButtons[row.button]] = context.commands.action(row.command);
    connect(&context.language, &TShownLanguage::languageChanged, this, &TAccessibility::applyLanguage);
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
    for (QLineEdit* field : form_.nameFields)
        NameLimit::of(field)->setHint(qs(text::nameFullText(language)));
    pending_ = !window_->isVisible();
    if (!pending_)
        applyTexts();
}

bool TAccessibility::onKeyboard(const QKeySequence& key)
{
    for (int i = 0; i < key.count(); ++i) {
        const Qt::Key k = key[i].key();
        // F13 to F35 and the keys from Back on (Copy, Open, media keys, ...)
        // are found on few keyboards: the platform adds some (Undo as F14).
        if ((k >= Qt::Key_F13 && k <= Qt::Key_F35) || k >= Qt::Key_Back)
            return false;
    }
    return !key.isEmpty();
}

QString TAccessibility::keysOf(const QAction* command)
{
    QStringList keys;
    for (const QKeySequence& key : command->shortcuts())
        if (onKeyboard(key))
            keys << key.toString(QKeySequence::NativeText);
    return keys.join(QStringLiteral(", "));
}

void TAccessibility::applyTexts()
{
    const int language = language_;
    for (const auto& [name, control] : described_) {
        text::ControlTexts texts = text::controlTexts(name, language);
        if (const auto command = commandKeys_.find(control); command != commandKeys_.end() && command->second
            && !command->second->shortcuts().isEmpty())
            texts = text::composeTexts(texts.name, texts.tip,
                                       text::shortcutSentence(keysOf(command->second).toStdString(), language)
                                           + (texts.keys.empty() ? "" : " " + texts.keys));
        control->setAccessibleName(qs(texts.name));
        control->setAccessibleDescription(qs(texts.description));
        if (!texts.tip.empty())
            control->setToolTip(qs(texts.tip));
        // An open list is at least as wide as its longest item: widened now
        // where the list has been made, else as it is made (eventFilter), so
        // that the start makes no list it does not open.
        if (auto* box = qobject_cast<QComboBox*>(control); box && box->findChild<QAbstractItemView*>())
            access::widenList(box);
    }
    form_.Panel1->setToolTip(qs(text::panelTip(language)));
    // Each group is named by its own caption: one inside another (the outlets
    // in the sources' group) would otherwise be read by the outer one's.
    for (QGroupBox* group : form_.Panel1->findChildren<QGroupBox*>())
        group->setAccessibleName(group->title());
}

void TAccessibility::showMarkOn(QWidget* focused)
{
    mark_->follow(keyboard_.inUse() ? focused : nullptr);
}

bool TAccessibility::eventFilter(QObject* watched, QEvent* event)
{
    // A combo box's list is polished as it first opens, before its size is
    // settled; one of a box that is still being made has no items yet.
    if (event->type() == QEvent::ChildPolished) {
        if (auto* box = qobject_cast<QComboBox*>(watched)) {
            const QObject* child = static_cast<QChildEvent*>(event)->child();
            const auto* view = child ? child->findChild<QAbstractItemView*>() : nullptr;
            if (view && view->model() == box->model())
                access::widenList(box);
        }
        return false;
    }
    if (watched == window_) {
        if (event->type() == QEvent::Show && pending_) {
            pending_ = false;
            applyTexts();
        }
        return false;
    }
    if (const auto mark = keyboard_.markAfter(watched, event, [this] { return mark_->target(); }))
        mark_->follow(*mark);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (const auto found = rename_.find(watched); found != rename_.end()) {
            if (access::isKey(key, {Qt::Key_F2, Qt::Key_Return, Qt::Key_Enter})) {
                found->second();
                return true;
            }
        } else if (const auto action = press_.find(watched); action != press_.end()) {
            // Buttons press themselves on Space; Enter is added here.
            const bool button = qobject_cast<QAbstractButton*>(watched) != nullptr;
            if (access::isKey(key, {Qt::Key_Return, Qt::Key_Enter}) || (!button && access::isKey(key, {Qt::Key_Space}))) {
                action->second();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
