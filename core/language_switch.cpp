#include "core/language_switch.h"

#include "text/language_table.h"

namespace core {

void renameDefaultMemories(ConfigModel& model, int language)
{
    if (!text::isLanguage(language))
        return;
    for (int i = 0; i < nameSlots; ++i) {
        std::string& name = model.memoryName[i];
        bool isDefault = name.empty();
        for (int l = 0; l < text::languageCount && !isDefault; ++l)
            isDefault = name == text::listItem(text::lstMemoryNames, l, i);
        if (isDefault)
            name = storedName(std::string(text::listItem(text::lstMemoryNames, language, i)));
    }
}

void selectLanguage(ConfigModel& model, int language)
{
    if (!text::isLanguage(language))
        return;
    model.languageIndex = static_cast<std::uint8_t>(language);
    renameDefaultMemories(model, language);
}

} // namespace core
