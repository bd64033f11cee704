#pragma once
// What a screen reader says about each control of the main window and what its
// tooltip tells a mouse user, in English, German, French and Spanish.
// Standard library only.

#include <string>
#include <string_view>
#include <vector>

namespace text {

struct ControlTexts {
    std::string name;        // short, unique within the window: "IN3 to zone A (red)"
    std::string tip;         // what it does and any mouse gesture; empty: the control keeps its own hint
    std::string keys;        // how the keyboard works it, when that is not obvious; may be empty
    std::string description; // tip and keys together, for screen readers
};

// The texts of a control from its name, tip and keys; the description joins
// the tip and the keys.
ControlTexts composeTexts(std::string name, std::string tip, std::string keys);

// The texts of the main window's control with the given object name, in
// `language` (0..3; any other index answers in English). An unknown name
// gives empty texts.
ControlTexts controlTexts(std::string_view objectName, int language);

// The object names of every control that has texts, in the window's reading order.
const std::vector<std::string>& describedControls();

// The tooltip of the window's background panel: how to switch the colour scheme.
std::string_view panelTip(int language);

} // namespace text
