#pragma once
// The controls of the editor's main window, under the names of its form
// (Panel1, ListBox1, ComboBox4, ...). Families are arrays indexed by their
// number or by outlet, input, output and zone. The window builds them and
// owns them through Qt's parent chain; this only points at them.

#include "core/config_model.h"

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QToolButton;
class TImage;
class TShape;

struct TTravinForm {
    QFrame* Panel1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox14 = nullptr;
    QComboBox* ColorBox1 = nullptr;
    QComboBox* ComboBoxH1 = nullptr;
    std::array<QComboBox*, 15> ComboBox{}; // ComboBox1..ComboBox14 at [1..14]
    std::array<QCheckBox*, 6> CheckBox{};  // CheckBox1..CheckBox5 at [1..5]
    std::array<std::array<QToolButton*, core::zoneCount>, core::inputCount> routingButtons{}; // [k][g]
    std::array<QToolButton*, core::zoneCount> bridgeButtons{};       // SpeedButtonAA, BB, CC
    std::array<QLineEdit*, core::inputCount> inputFields{};          // EditE1..EditE7
    std::array<QLineEdit*, core::outputChannelCount> outputFields{}; // EditAL, AR, BL, BR, CL, CR
    std::array<QLineEdit*, core::zoneCount> exinFields{};            // EditRed, EditGrn, EditYel
    std::array<QCheckBox*, core::outletSlots> activateBoxes{};       // CheckBoxAkt1..4
    std::array<QToolButton*, core::outletSlots> onOffButtons{};      // SpeedButton1..4
    std::array<QLineEdit*, core::outletSlots> delayFields{};         // Edit10..13
    std::array<QLineEdit*, core::outletSlots> nameFields{};          // Edit1..4
    std::array<QCheckBox*, core::outletSlots> standbyBoxes{};        // CheckBoxAusStb1..4
    std::array<QCheckBox*, core::outletSlots> offBoxes{};            // CheckBoxAusAus1..4
    std::array<QCheckBox*, core::outletSlots> phaseBoxes{};          // CheckBoxPhase1..4
    std::array<TShape*, 133> Shape{};                                // Shape1..Shape132 at [1..132]
    std::array<TImage*, 42> Image{};                                 // Image1..Image41 at [1..41]
    std::array<QToolButton*, 8> commandButtons{};                    // SpeedButton5..7 at [5..7]
};
