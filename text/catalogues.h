#pragma once
// Every catalogue of texts of the program, each as the list of its texts in
// the four languages, for the checks that concern them all (tests; no
// product code asks for them). Standard library only.

#include "text/catalogue.h"

#include <string_view>
#include <vector>

namespace text {

struct CatalogueTexts {
    std::string_view name;
    std::vector<Four> texts;
    // The program's own texts, which follow French typography (a no-break
    // space before : ; ? !) and are translated; the language table is the
    // device's own, kept exactly as it is.
    bool own = true;
};

template <typename Id, std::size_t N>
CatalogueTexts textsOf(const Catalogue<Id, N>& catalogue)
{
    return CatalogueTexts{catalogue.name(), {catalogue.rows().begin(), catalogue.rows().end()}, true};
}

// Each defined beside its catalogue.
CatalogueTexts accessibilityCatalogue();
CatalogueTexts checksCatalogue();
CatalogueTexts commandCatalogue();
CatalogueTexts dialogAccessCatalogue();
CatalogueTexts documentCatalogue();
CatalogueTexts fileCatalogue();
CatalogueTexts languageCatalogue();
CatalogueTexts lintCatalogue();
CatalogueTexts overviewCatalogue();
CatalogueTexts siteCatalogue();
CatalogueTexts menuCatalogue();
CatalogueTexts toolCatalogue();

// All of them.
std::vector<CatalogueTexts> everyCatalogue();

} // namespace text
