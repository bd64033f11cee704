/*
 * Rebuilds the language table as rows of four texts, reading it cell by cell through tr and
 * listItem, and gathers it with the other catalogues into one list.
 */
#include "text/catalogues.h"

namespace text {

CatalogueTexts languageCatalogue()
{
    CatalogueTexts catalogue{"language table", {}, false};
    for (int id = 0; id < textIdCount; ++id) {
        Four four;
        for (int l = 0; l < languageCount; ++l)
            four[static_cast<std::size_t>(l)] = tr(static_cast<TextId>(id), l);
        catalogue.texts.push_back(four);
    }
    // The list items follow the single texts, so item p of list 0 lands at textIdCount + p.
    for (int list = 0; list < listIdCount; ++list)
        for (int p = 0; p < listLength(static_cast<ListId>(list)); ++p) {
            Four four;
            for (int l = 0; l < languageCount; ++l)
                four[static_cast<std::size_t>(l)] = listItem(static_cast<ListId>(list), l, p);
            catalogue.texts.push_back(four);
        }
    return catalogue;
}

std::vector<CatalogueTexts> everyCatalogue()
{
    // A catalogue not named here is missed by whoever walks this list.
    return {accessibilityCatalogue(), checksCatalogue(), commandCatalogue(), dialogAccessCatalogue(),
            documentCatalogue(),      fileCatalogue(),   languageCatalogue(), lintCatalogue(),
            menuCatalogue(),          overviewCatalogue(), siteCatalogue(), toolCatalogue()};
}

} // namespace text
