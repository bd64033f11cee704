#pragma once
// File > Site details…: the site, the client, the installer, the handover
// date, a label for each zone, input and outlet, and notes
// (core/site_details.h). The dialog edits a copy; OK checks every text and
// writes them into the document at once, one undo step like any edit, and
// Cancel leaves the document as it was. Its texts follow the window's
// language.

#include "core/site_details.h"
#include "ui/main/window_context.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QWidget;

class TSiteDetailsBox : public QDialog {
    Q_OBJECT
public:
    TSiteDetailsBox(QWidget* parent, int language);

    // Shows `details` in the fields.
    void showDetails(const core::SiteDetails& details);
    // The details the fields hold; `fault` says what is wrong with them, if anything.
    core::SiteDetails details(core::SiteFault& fault) const;
    void applyLanguage(int language);

    // The field of each of core::siteFields(), in their order.
    QWidget* field(int index) const { return fields_[static_cast<std::size_t>(index)]; }

signals:
    // OK with details that are all fine.
    void detailsAccepted(const core::SiteDetails& details);

private:
    void accept() override;

    int language_ = 0;
    std::vector<QWidget*> fields_;
    std::vector<QLabel*> labels_;
    QLabel* fault_ = nullptr;
};

// The Site details command: opens the dialog on the document's details and
// writes what OK gives into the document.
class TSiteDetailsTool : public QObject {
    Q_OBJECT
public:
    explicit TSiteDetailsTool(const TWindowContext& context);
    // The dialog, made when first asked for.
    TSiteDetailsBox* box();
    void open();

private:
    TWindowContext context_;
    TSiteDetailsBox* box_ = nullptr;
};
