#pragma once
// The JSON Schemas of the text form, written from the table of settings.
// Standard library and nlohmann-json only.

#include "core/config_text.h"

#include <string>
#include <vector>

namespace core::textform {

// The JSON Schema (draft 2020-12) that every export meets.
const std::string& schemaText();

// The same schema made strict: it admits only what the editor itself writes,
// as far as a schema can state it (the values setSettings takes; no several
// inputs of a zone, no loop bridged on one channel, no \xHH in a name, no
// flag against its rule). Built, like schemaText(), from the table of
// settings (each row's strict values).
const std::string& strictSchemaText();

} // namespace core::textform
