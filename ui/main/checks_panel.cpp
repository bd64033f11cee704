#include "ui/main/checks_panel.h"

#include "core/device_settings.h"
#include "text/checks_texts.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/main/accessibility.h"
#include "ui/main/dialog_placement.h"
#include "ui/main/layout.h"
#include "ui/main/light_scheme.h"
#include "ui/main/menu_bar.h"
#include "ui/main/travinbox.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

using layout::qs;

TChecksPanel::TChecksPanel(TTravinBox* window)
    : QDialog(window, dialogs::closeBoxOnly())
    , window_(window)
    , action_(new QAction(window))
    , list_(new QListWidget(this))
    , status_(new QLabel(this))
    , close_(new QPushButton(this))
    , language_(window->shownLanguage())
{
    setObjectName(QStringLiteral("ChecksBox"));
    setModal(false);
    action_->setObjectName(QStringLiteral("ActionChecks"));
    action_->setShortcut(QKeySequence(Qt::Key_F8));
    action_->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action_);
    connect(action_, &QAction::triggered, this, [this] {
        refresh();
        fill();
        show();
        raise();
        activateWindow();
        list_->setFocus();
        if (list_->count() > 0 && list_->currentRow() < 0)
            list_->setCurrentRow(0);
    });

    list_->setObjectName(QStringLiteral("ChecksList"));
    list_->setWordWrap(true);
    list_->setMinimumSize(680, 240);
    list_->setSpacing(2);
    status_->setObjectName(QStringLiteral("ChecksStatus"));
    status_->setWordWrap(true);
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());
    status_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    close_->setObjectName(QStringLiteral("ChecksClose"));
    close_->setAutoDefault(false); // Enter belongs to the list: it goes to the finding
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { goTo(list_->row(item)); });

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(close_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    TDocument* document = window->document();
    connect(document, &TDocument::recorded, this, &TChecksPanel::refresh);
    connect(document, &TDocument::showState, this, &TChecksPanel::refresh);
    connect(document, &TDocument::historyChanged, this, &TChecksPanel::refresh);
    connect(document, &TDocument::started, this, &TChecksPanel::refresh);
    if (auto* access = window->findChild<TAccessibility*>(QStringLiteral("Accessibility")))
        connect(access, &TAccessibility::languageApplied, this, &TChecksPanel::applyLanguage);
    // A double-click on the panel swaps the scheme while the Checks are open.
    if (auto* panel = window->findChild<QWidget*>(QStringLiteral("Panel1")))
        panel->installEventFilter(this);
    applyLanguage(language_);
    refresh();
    new DialogPlacement(window, this); // beside the window, as the IR routing table
}

bool TChecksPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a finding goes to it; the window stays open (the list would
    // pass the key on to the dialog, whose default button closes it).
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            goTo(list_->currentRow());
            return true;
        }
    }
    if (event->type() == QEvent::PaletteChange && isVisible())
        applyScheme();
    return QDialog::eventFilter(watched, event);
}

void TChecksPanel::refresh()
{
    findings_ = core::lint::check(window_->document()->model());
    const int count = static_cast<int>(findings_.size());
    if (action_->property("count").toInt() != count || !action_->property("count").isValid()) {
        action_->setProperty("count", count);
        if (!action_->text().isEmpty())
            action_->setText(TMenuBar::entryText(action_, text::menuChecks, language_));
    }
    if (isVisible())
        fill();
}

// The main window's colour scheme: dark (its panel's background) or the platform's light one.
void TChecksPanel::applyScheme()
{
    auto* panel = window_->findChild<QWidget*>(QStringLiteral("Panel1"));
    QPalette p = QApplication::palette();
    if (panel && scheme::isDark(panel)) {
        const QColor background = scheme::darkBackground();
        const QColor field = background.lighter(125);
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
            p.setColor(role, background);
        p.setColor(QPalette::Base, field);
        p.setColor(QPalette::AlternateBase, field);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, Qt::white);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, QColor(0xa0, 0xa0, 0xa8));
    }
    setPalette(p);
}

void TChecksPanel::fill()
{
    applyScheme();
    const int L = language_;
    const int current = list_->currentRow();
    list_->clear();
    for (const auto& finding : findings_) {
        const bool error = finding.severity == core::lint::Severity::Error;
        const QString key = finding.key.empty() ? qs(text::checksText(text::checksWholeFile, L)) : qs(finding.key);
        const QString line = qs(text::checksText(error ? text::checksError : text::checksWarning, L)) + QStringLiteral(" — ")
            + key + QStringLiteral("\n") + qs(core::lint::message(finding, L));
        auto* item = new QListWidgetItem(line, list_);
        item->setData(Qt::AccessibleTextRole, line);
    }
    if (findings_.empty()) {
        auto* item = new QListWidgetItem(qs(text::checksText(text::checksNone, L)), list_);
        item->setFlags(Qt::ItemIsEnabled);
    }
    if (!findings_.empty())
        list_->setCurrentRow(std::clamp(current, 0, static_cast<int>(findings_.size()) - 1));
}

void TChecksPanel::applyLanguage(int language)
{
    language_ = language;
    const int L = language;
    setWindowTitle(qs(text::checksText(text::checksTitle, L)));
    list_->setAccessibleName(qs(text::checksText(text::checksListName, L)));
    list_->setAccessibleDescription(qs(text::checksText(text::checksListHelp, L)));
    list_->setToolTip(list_->accessibleDescription());
    status_->setAccessibleName(qs(text::checksText(text::checksStatusName, L)));
    close_->setText(qs(text::checksText(text::checksClose, L)));
    status_->clear();
    if (!action_->text().isEmpty())
        action_->setText(TMenuBar::entryText(action_, text::menuChecks, language_));
    if (isVisible())
        fill();
}

void TChecksPanel::goTo(int row)
{
    if (row < 0 || row >= static_cast<int>(findings_.size()))
        return;
    const int L = language_;
    const std::string& key = findings_[static_cast<std::size_t>(row)].key;
    auto say = [this, L, &key](text::ChecksTextId id) { status_->setText(qs(text::checksText(id, L, key))); };
    if (key.empty()) {
        say(text::checksAboutFile);
        return;
    }
    const std::vector<std::string> parts = core::settings::splitKey(key);
    if (parts.front() == "irRoutes") {
        say(text::checksIrTable);
        return;
    }
    // An outlet beyond the fourth: "outlets.5...", "sources.3.outletAction.5".
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if ((parts[i] == "outlets" || parts[i] == "outletAction") && core::settings::isIndex(parts[i + 1])
            && std::stoi(parts[i + 1]) >= 4) {
            say(text::checksHiddenOutlet);
            return;
        }
    bool source = false;
    if (parts.front() == "sources" && parts.size() > 1 && core::settings::isIndex(parts[1])) {
        auto* sources = window_->control<QListWidget>(QStringLiteral("ListBox1"));
        const int n = std::stoi(parts[1]);
        if (sources && n < sources->count()) {
            sources->setCurrentRow(n); // as a click on it: the window shows that source
            source = true;
        }
    }
    const core::settings::Setting* setting = core::settings::table().find(key);
    QWidget* control = setting && !setting->control.empty()
        ? window_->control<QWidget>(QString::fromLatin1(setting->control.data(), static_cast<int>(setting->control.size())))
        : nullptr;
    if (control && control->isVisible() && control->isEnabled()) {
        window_->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        say(text::checksShown);
        return;
    }
    if (source) {
        // The source list shows the source and its name.
        auto* sources = window_->control<QListWidget>(QStringLiteral("ListBox1"));
        window_->activateWindow();
        sources->setFocus(Qt::OtherFocusReason);
        say(parts.size() == 3 && parts[2] == "name" ? text::checksShown : text::checksSourceShown);
        return;
    }
    say(text::checksNoControl);
}
