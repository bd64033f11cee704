/*
 * Moves a configuration to another language and carries along each memory name that still equals a
 * built-in default of its own slot; "Memory B" in slot 0 matches none of that slot's defaults and
 * stays.
 */
#include "text/language_switch.h"

#include "text/language_table.h"

namespace text {

void renameDefaultMemories(core::ConfigModel& model, int language)
{
    if (!isLanguage(language))
        return;
    for (int i = 0; i < core::nameSlots; ++i) {
        std::string& name = model.memoryName[i];
        bool isDefault = name.empty();
        for (int l = 0; l < languageCount && !isDefault; ++l)
            isDefault = name == listItem(lstMemoryNames, l, i);
        if (isDefault)
            name = core::storedName(std::string(listItem(lstMemoryNames, language, i)));
    }
}

void selectLanguage(core::ConfigModel& model, int language)
{
    if (!isLanguage(language))
        return;
    // The check has to come before this narrowing: 256 would otherwise wrap to 0 and select
    // English.
    model.languageIndex = static_cast<std::uint8_t>(language);
    renameDefaultMemories(model, language);
}

} // namespace text
