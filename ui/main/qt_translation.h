#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs, the print
// and preview dialogs, context menus) in the language the window shows.
//
// Qt's catalogue of a language, qtbase_<code>.qm, comes with the system's Qt
// translations (Debian: qt6-translations-l10n). Where it is missing, Qt keeps
// its English texts and nothing else changes.

#include <QString>

#include <array>
#include <memory>

class QTranslator;

class QtTranslation {
public:
    // Catalogues are looked up in `directory`; by default Qt's translations
    // folder (QLibraryInfo::TranslationsPath).
    explicit QtTranslation(QString directory = defaultDirectory());
    ~QtTranslation(); // takes its catalogue out of the application again

    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Makes Qt speak `language` (0 English, 1 German, 2 French, 3 Spanish):
    // installs that language's catalogue into the application in place of the
    // one before. English needs none; a language outside 0..3 is ignored.
    // Returns whether Qt now speaks the language (always so for English).
    bool apply(int language);

    // The language whose catalogue is installed, or -1 when none is.
    int installedLanguage() const { return installed_; }

    static QString defaultDirectory();

private:
    QString directory_;
    // A catalogue once loaded is kept for the next switch to its language.
    std::array<std::unique_ptr<QTranslator>, 4> catalogues_;
    std::array<bool, 4> tried_{};
    int installed_ = -1;
};
