#pragma once
// A row of the tables of control texts: what a screen reader calls the
// control, its tooltip and its keys, each in English, German, French and
// Spanish. Standard library only.

#include "text/catalogue.h"

namespace text {

struct ControlTextEntry {
    Four name;
    Four tip;
    Four keys;
};

} // namespace text
