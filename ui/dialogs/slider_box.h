#pragma once

#include "core/config_model.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QSlider;
class TDialogAccess;

// The value slider: edits one level or outlet delay of the selected source.
// Every position change is written into the model at once, then the main
// window is refreshed through `refreshMainWindow`. There is no cancel: the
// value last set stays however the dialog is closed.
//
// The opener sets, in this order: Label2 (unit), TrackBar1's page step, range
// and Label1/Label3, TrackBar1's position (the tag is still 0, so this change
// only refreshes), then the tag; places the window and runs exec().
class TSliderBox : public QDialog {
    Q_OBJECT
public:
    explicit TSliderBox(core::ConfigModel& model, QWidget* parent = nullptr);

    // What is being edited (the track bar's tag): 1..7 input levels, 10..15
    // output levels, 20..23 outlet delays, 0 nothing. Cleared whenever the
    // dialog closes.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Refreshes the main window's level fields, outlet delays and zone displays.
    std::function<void()> refreshMainWindow;

    // Runs on every position change of TrackBar1, by the user or from code.
    void TrackBar1Change(int position);

    QSlider* TrackBar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK, result 1

    // Names, descriptions and tooltips in `language` (0..3), from the next
    // showing on; the slider is named by the field it edits.
    void applyLanguage(int language);

public slots:
    // Every way of closing ends here: clears the tag.
    void done(int result) override;
    // Escape and the close box: result 2.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    core::ConfigModel& model_;
    int tag_ = 0;
    TDialogAccess* access_ = nullptr;
};
