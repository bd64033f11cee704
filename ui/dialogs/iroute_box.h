#pragma once

#include "core/config_model.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TDialogAccess;

// The IR routing table: sixteen routes, each a device command paired with an
// RC5 system and command. Modeless; its close box only hides it.
//
// Whoever pushes the model into the controls checks CheckBox(n) exactly when
// irRouteCommand[n-1] >= 0 for n = 1..16 (each change runs CheckBoxChange and
// Fill), then calls Fill() once more so unchanged rows show the model too.
//
// A command outside the offered keys 0..41 or a system outside 0..31 (a
// damaged file) shows no selection and stays in the model until the user
// picks another entry.
class TIRouteBox : public QDialog {
    Q_OBJECT
public:
    explicit TIRouteBox(core::ConfigModel& model, QWidget* parent = nullptr);

    // Refreshes all sixteen rows from the model; writes nothing into the model.
    void Fill();

    // Row n = 1..16; nullptr for any other n.
    QCheckBox* CheckBox(int n) const { return isRow(n) ? checkBoxes_[n - 1] : nullptr; }
    QComboBox* ComboBox(int n) const { return isRow(n) ? commandBoxes_[n - 1] : nullptr; }
    QComboBox* ComboBoxSub(int n) const { return isRow(n) ? systemBoxes_[n - 1] : nullptr; }
    QSpinBox* SpinEdit(int n) const { return isRow(n) ? spinEdits_[n - 1] : nullptr; }

    // The change handlers of row n (other n are ignored).
    void CheckBoxChange(int n);    // check state changed, by the user or from code
    void ComboBoxChange(int n);    // the user picked a command
    void ComboBoxSubChange(int n); // the user picked a system
    void SpinEditChange(int n);    // the number changed

    // Names, descriptions and tooltips of the rows in `language` (0..3): at
    // once while the table is on the screen, else when it is next shown.
    void applyLanguage(int language);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* StaticText1 = nullptr; // "Travin Command"
    QLabel* StaticText2 = nullptr; // "RC5 Subcode"
    QLabel* StaticText3 = nullptr; // "RC5 Command"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool isRow(int n) { return n >= 1 && n <= core::routeCount; }
    void FormCreate();
    void placeControls();
    void fillRow(int n);
    void describeRows(int language); // names, tooltips, Tab order and focus mark of the built rows

    core::ConfigModel& model_;
    bool placed_ = false;
    TDialogAccess* access_ = nullptr;
    std::array<QCheckBox*, core::routeCount> checkBoxes_{};
    std::array<QComboBox*, core::routeCount> commandBoxes_{};
    std::array<QComboBox*, core::routeCount> systemBoxes_{};
    std::array<QSpinBox*, core::routeCount> spinEdits_{};
};
