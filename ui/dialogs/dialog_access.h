#pragma once
// Keyboard and screen reader support shared by the program's windows: the
// focus mark, combo boxes named by what they set (not by their value), labels
// that act as links, and a dialog's names, descriptions and tooltips in the
// shown language, put on its controls when it is shown.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>

class QComboBox;
class QDialog;
class QKeyEvent;
class QLabel;

namespace text {
struct ControlTexts;
}

// A frame drawn around the control that has the keyboard focus, in a colour
// that stands out from the background behind it. A control that shows
// nothing of itself (a hot spot) names the part of it to mark with
// setFocusArea: the mark frames that part and a dot inside it, so that the
// frame is never empty and stays clear of what lies over the rest of it.
class TFocusMark : public QWidget {
    Q_OBJECT
public:
    explicit TFocusMark(QWidget* parent = nullptr);
    // The part of `control` (in its own coordinates) its mark frames.
    static void setFocusArea(QWidget* control, const QRect& area);
    // Follows `target`, or hides when it is null.
    void follow(QWidget* target);
    QWidget* target() const { return target_; }
    // The colour of the frame on the background behind `target`.
    static QColor markColour(const QColor& background);
    // The colour painted behind `w`: that of the nearest widget that fills its background.
    static QColor backgroundBehind(const QWidget* w);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect markedArea() const; // in the parent's coordinates
    bool marksSpot() const;

    QPointer<QWidget> target_;
};

namespace access {

// A screen reader names `box` by its accessible name and gives its current
// item as its value. (Qt's own combo box on Linux gives the current item as
// its name.) Set before the box gets its name.
void describeComboBox(QComboBox* box);

// A screen reader meets `label` as a link, whose press action runs `open`.
void describeLink(QLabel* label, std::function<void()> open);

// Puts `texts` on `control`: its name (unless empty: the control keeps the
// name its caption gives), description and tooltip (unless empty).
void setTexts(QWidget* control, const text::ControlTexts& texts);

// Whether `key` is one of `keys`, pressed with no modifier but the keypad's.
bool isKey(const QKeyEvent* key, std::initializer_list<int> keys);

// The open list of `box` is at least as wide as its longest item.
void widenList(QComboBox* box);

// Whether the keyboard is in use, which a window's focus mark shows: from a
// key press or a focus moved by Tab until a mouse click.
class KeyboardUse {
public:
    bool inUse() const { return inUse_; }
    // What `event` on `watched` does to the focus mark, which frames what
    // `marked` returns: nothing (no value), follow a control, or hide
    // (nullptr). `marked` is asked only when the answer needs it (a focus
    // leaving a control), so that no event of a mark's own destruction asks it.
    std::optional<QWidget*> markAfter(QObject* watched, QEvent* event, const std::function<const QWidget*()>& marked);

private:
    bool inUse_ = false;
};

} // namespace access

// The names and keys of one dialog; made before the dialog's combo boxes
// get items, so that a screen reader never names them by their value. The dialog calls shown() at the end of
// its show handler; the main window gives the language by setLanguage(). The
// texts are put on the controls by `applyTexts` when the dialog is shown for
// the first time and when the language changes while it is on the screen or
// after it has been (then at the next showing): a dialog never shown costs
// nothing.
class TDialogAccess : public QObject {
    Q_OBJECT
public:
    explicit TDialogAccess(QDialog* dialog);

    void setLanguage(int language);
    int language() const { return language_; }
    void shown();

    // Puts the texts in `language` on the dialog's controls.
    std::function<void(int language)> applyTexts;

    // The focus mark follows `control` when the keyboard is in use; with
    // `press`, Space and Enter on it run `press` (as a click does).
    void watch(QWidget* control, std::function<void()> press = {});

    TFocusMark* focusMark() const { return mark_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markFocus(QWidget* focused);

    QDialog* dialog_;
    TFocusMark* mark_ = nullptr; // made when first needed
    std::map<QObject*, std::function<void()>> press_;
    access::KeyboardUse keyboard_;
    int language_ = 1;
    bool pending_ = true;
};
