// Qt's own dialogs and buttons in the window's language.

#include "ui/main/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The catalogue name of each language; English is Qt's own.
constexpr const char* catalogueCodes[] = {nullptr, "de", "fr", "es"};

} // namespace

QtTranslation::QtTranslation(QString directory)
    : directory_(std::move(directory))
{
}

QtTranslation::~QtTranslation()
{
    if (installed_ >= 0)
        QCoreApplication::removeTranslator(catalogues_[installed_].get());
}

QString QtTranslation::defaultDirectory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslation::apply(int language)
{
    if (language < 0 || language >= int(catalogues_.size()))
        return false;
    if (language == installed_)
        return true;

    QTranslator* wanted = nullptr;
    if (catalogueCodes[language]) {
        if (!tried_[language]) {
            tried_[language] = true;
            auto catalogue = std::make_unique<QTranslator>();
            if (catalogue->load(QStringLiteral("qtbase_") + QLatin1String(catalogueCodes[language]), directory_))
                catalogues_[language] = std::move(catalogue);
        }
        wanted = catalogues_[language].get();
    }

    // Each change of catalogue tells every widget to retranslate Qt's texts.
    if (installed_ >= 0) {
        QCoreApplication::removeTranslator(catalogues_[installed_].get());
        installed_ = -1;
    }
    if (wanted && QCoreApplication::installTranslator(wanted))
        installed_ = language;
    return installed_ == language || !catalogueCodes[language];
}
