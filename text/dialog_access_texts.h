#pragma once
// What a screen reader says about the controls of the dialogs (value slider,
// name entry, IR routing table, About box) and what their tooltips tell a
// mouse user, in English, German, French and Spanish. Standard library only.

#include "text/accessibility_texts.h"

#include <string>
#include <string_view>

namespace text {

// The texts of the control with the given object name in the dialog with the
// given object name ("SliderBox", "EditBox", "IRouteBox", "AboutBox"); the
// dialog's own name as `objectName` gives the dialog's texts. In the texts,
// "{x}" stands for `detail` (the slider: the value edited; the About box: the
// web address). Rows of the IR table are numbered by their object names
// ("ComboBoxSub3" is route 3). `language` 0..3; any other index answers in
// English. An unknown name gives empty texts; an empty name in texts that are
// found means: the control keeps the name its caption gives it.
ControlTexts dialogControlTexts(std::string_view dialog, std::string_view objectName, int language,
                                std::string_view detail = {});

// The name of what the value slider edits for its target code (1..7 input
// levels, 10..15 output levels, 20..23 outlet delays), as the main window
// names that field ("IN3 level"); "Value" in `language` for any other code.
std::string sliderValueName(int targetCode, int language);

} // namespace text
