/*
 * Runs the configuration check and lists its findings in a modeless window whose rows lead to the
 * controls concerned. Document signals call refresh(), which renews findings_ and the command's
 * count even while the window is hidden, but rebuilds the rows only while it is visible. Row
 * numbers in the list are indices into findings_, which is how goTo() gets from a row back to its
 * finding. goTo() then looks up where the finding's key is edited, selects the source or memory
 * involved, moves the focus there and reports the outcome in the status label.
 */
#include "ui/main/checks_panel.h"

#include "core/device_settings.h"
#include "text/checks_texts.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/main/commands.h"
#include "ui/main/dialog_placement.h"
#include "ui/main/finding_place.h"
#include "ui/main/layout.h"
#include "ui/main/light_scheme.h"
#include "ui/main/document.h"
#include "ui/main/travin_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

using layout::qs;

namespace {

// The key a finding is about, drawn as a smaller line below its text.
constexpr int keyRole = Qt::UserRole + 1;

// Used for both measuring and drawing, so the height reserved by sizeHint() matches the line
// painted; a 10-point font gives 8.5 points.
QFont keyFont(QFont font)
{
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

// Adds the key beneath an item's normal text: sizeHint() reserves one more line and paint() fills
// it. Items without a key keep the standard size and look.
class ChecksKeyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (!index.data(keyRole).toString().isEmpty())
            size.rheight() += QFontMetrics(keyFont(option.font)).lineSpacing();
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index); // the background, the text at the top
        const QString key = index.data(keyRole).toString();
        if (key.isEmpty())
            return;
        const QFont font = keyFont(option.font);
        const int height = QFontMetrics(font).lineSpacing();
        // The strip at the item's lower edge: with bottom 99 and height 12 it starts at 86 and
        // ends at 97, inset 4 pixels on either side. fill() aligns the item's text to the top,
        // which leaves this strip free.
        const QRect line(option.rect.left() + 4, option.rect.bottom() - height - 1, option.rect.width() - 8, height);
        const bool selected = option.state & QStyle::State_Selected;
        // The view paints its other items with the same painter, so the font and pen must not
        // carry over to them.
        painter->save();
        painter->setFont(font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(font).elidedText(key, Qt::ElideRight, line.width()));
        painter->restore();
    }
};

} // namespace

TChecksPanel::TChecksPanel(const TWindowContext& context)
    : QDialog(context.window, dialogs::closeBoxOnly())
    , context_(context)
    , action_(context.commands.action(Command::Checks))
    , list_(new QListWidget(this))
    , status_(new QLabel(this))
    , close_(new QPushButton(this))
    , language_(context.language.language())
{
    setObjectName(QStringLiteral("ChecksBox"));
    // Modeless, so the main window can be edited while the findings stay open and follow the
    // changes.
    setModal(false);
    connect(action_, &QAction::triggered, this, [this] {
        refresh();
        // refresh() fills only a visible window, so on opening the rows have to be built here.
        fill();
        show();
        raise();
        activateWindow();
        list_->setFocus();
        // fill() chooses a row only when there are findings; otherwise the single message line
        // becomes current, giving the keyboard a place to start.
        if (list_->count() > 0 && list_->currentRow() < 0)
            list_->setCurrentRow(0);
    });

    list_->setObjectName(QStringLiteral("ChecksList"));
    list_->setWordWrap(true);
    list_->setMinimumSize(680, 240);
    list_->setSpacing(2);
    // The list does not take ownership of a delegate; the parent given here deletes it.
    list_->setItemDelegate(new ChecksKeyDelegate(list_));
    status_->setObjectName(QStringLiteral("ChecksStatus"));
    status_->setWordWrap(true);
    status_->setMinimumHeight(2 * status_->fontMetrics().lineSpacing());
    status_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    close_->setObjectName(QStringLiteral("ChecksClose"));
    close_->setAutoDefault(false); // Enter belongs to the list: it goes to the finding
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    list_->installEventFilter(this);
    // Handles activation by mouse. Enter is consumed in eventFilter() before the list sees it, so
    // one key press does not run goTo() twice.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { goTo(list_->row(item)); });

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(close_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    TDocument* document = context.document;
    // These stay connected while the window is closed, because refresh() also keeps the count on
    // the command up to date.
    connect(document, &TDocument::recorded, this, &TChecksPanel::refresh);
    connect(document, &TDocument::showState, this, &TChecksPanel::refresh);
    connect(document, &TDocument::historyChanged, this, &TChecksPanel::refresh);
    connect(document, &TDocument::started, this, &TChecksPanel::refresh);
    connect(&context.language, &TShownLanguage::languageChanged, this, &TChecksPanel::applyLanguage);
    // A double-click on the panel swaps the scheme while the Checks are open.
    context.form.Panel1->installEventFilter(this);
    // The window is still hidden, so this sets only the fixed texts and refresh() only the
    // findings and the count; the rows wait for the first opening.
    applyLanguage(language_);
    refresh();
    new DialogPlacement(context, this); // beside the window, as the IR routing table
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
    // A hidden window can skip this, since fill() applies the scheme when it is opened.
    if (event->type() == QEvent::PaletteChange && isVisible())
        applyScheme();
    return QDialog::eventFilter(watched, event);
}

void TChecksPanel::refresh()
{
    findings_ = core::lint::check(context_.document->model());
    context_.commands.setCount(Command::Checks, static_cast<int>(findings_.size()));
    if (isVisible())
        fill();
}

// The main window's colour scheme: dark (its panel's background) or the platform's light one.
void TChecksPanel::applyScheme()
{
    setPalette(scheme::toolPalette(context_.form.Panel1));
}

void TChecksPanel::fill()
{
    applyScheme();
    const int L = language_;
    // clear() loses the current row, so it is noted beforehand and restored at the end.
    const int current = list_->currentRow();
    list_->clear();
    const core::ConfigModel& model = context_.document->model();
    for (const auto& finding : findings_) {
        const bool error = finding.severity == core::lint::Severity::Error;
        // In the window's words; a value that names another key, too.
        core::lint::Finding said = finding;
        // Only the copy is reworded; findings_ keeps the raw values, from which a later fill in
        // another language starts again.
        for (std::string& value : said.values)
            value = findings::mentionOf(value, model, L);
        const QString line = qs(text::checksText(error ? text::checksError : text::checksWarning, L)) + QStringLiteral(" — ")
            + qs(findings::subjectOf(finding.key, model, L)) + QStringLiteral("\n") + qs(core::lint::message(said, L));
        auto* item = new QListWidgetItem(line, list_);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        item->setData(keyRole, qs(finding.key));
        // The key line is drawn by the delegate and is not part of the item's text, so a screen
        // reader gets it through this role.
        item->setData(Qt::AccessibleTextRole, finding.key.empty() ? line : line + QStringLiteral("\n") + qs(finding.key));
    }
    if (findings_.empty()) {
        auto* item = new QListWidgetItem(qs(text::checksText(text::checksNone, L)), list_);
        // Enabled but not selectable: there is no finding behind this line.
        item->setFlags(Qt::ItemIsEnabled);
    }
    // Keeps the position when the list shrinks: former row 5 with 3 findings left becomes row 2,
    // and -1 becomes 0. The emptiness test is needed because std::clamp requires an upper bound no
    // lower than 0.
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
    // The last message was worded in the previous language and is not kept for translation.
    status_->clear();
    if (isVisible())
        fill();
}

void TChecksPanel::goTo(int row)
{
    // Row -1 means the list has no current row, and row 0 with no findings is the message line;
    // neither leads anywhere.
    if (row < 0 || row >= static_cast<int>(findings_.size()))
        return;
    const int L = language_;
    const core::ConfigModel& model = context_.document->model();
    // A reference into findings_, which refresh() replaces; it is read only up to placeOf(),
    // before the selections below send their signals.
    const std::string& key = findings_[static_cast<std::size_t>(row)].key;
    const std::string subject = findings::subjectOf(key, model, L);
    auto say = [this, L, &subject](text::ChecksTextId id) { status_->setText(qs(text::checksText(id, L, subject))); };
    auto focus = [this](QWidget* control) {
        // The target usually sits in another window, and a widget in an inactive window gets the
        // keyboard only once that window is active.
        control->window()->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
    };
    const findings::Place place = findings::placeOf(key, model);
    switch (place.where) {
    case findings::Where::WholeFile:
        say(text::checksAboutFile);
        return;
    case findings::Where::HiddenOutlet:
        say(text::checksHiddenOutlet);
        return;
    case findings::Where::FileOnly:
        say(text::checksNoControl);
        return;
    case findings::Where::IrTable: {
        // Open only while routing is on: then the row's control takes the focus.
        TIRouteBox* table = context_.routeTable(); // never made for this
        // Null when the table has not been made, is hidden or has no child of that name; all three
        // end in the checksIrTable message.
        QWidget* control = table && table->isVisible() ? table->findChild<QWidget*>(qs(place.control)) : nullptr;
        if (control && control->isEnabled()) {
            focus(control);
            say(text::checksShown);
        } else if (control) {
            focus(table->CheckBox(place.irRoute)); // a switched-off route: its switch
            say(text::checksShown);
        } else {
            say(text::checksIrTable);
        }
        return;
    }
    case findings::Where::Control:
        break;
    }
    // A source or memory beyond those listed (the counts in use) is only in the file.
    const auto listed = [this](const char* name, int row) {
        auto* list = context_.control<QListWidget>(QLatin1String(name));
        // With 6 entries, rows 0 to 5 pass and row 6 gives null, as does a list that is not found.
        return list && row < list->count() ? list : nullptr;
    };
    // A negative source or listRow means the finding is not tied to one, and the selection stays
    // as it is.
    if (place.source >= 0) {
        QListWidget* sources = listed("ListBox1", place.source);
        if (!sources) {
            say(text::checksNoControl);
            return;
        }
        sources->setCurrentRow(place.source); // as a click on it: the window shows that source
    }
    if (place.listRow >= 0) {
        QListWidget* memories = listed("ListBox2", place.listRow);
        if (!memories) {
            say(text::checksNoControl);
            return;
        }
        memories->setCurrentRow(place.listRow);
    }
    QWidget* control = context_.control<QWidget>(qs(place.control));
    if (!control) {
        say(text::checksNoControl);
        return;
    }
    // Tested only after the selections above, so it judges the control as it stands for the
    // finding's own source and memory.
    if (control->isVisible() && control->isEnabled()) {
        focus(control);
        say(text::checksShown);
        return;
    }
    // Shown with other settings: the control that brings it into view takes the focus.
    if (!control->isVisible()) {
        // These two names are checked before Image15; otherwise a visible Image15 would claim them
        // with the message about four outlets.
        for (const char* name : {"CheckBox1", "ComboBoxH1"})
            if (place.control == name) {
                focus(context_.control<QWidget>(QStringLiteral("Image41")));
                say(text::checksServiceControl);
                return;
            }
        if (auto* oneOutlet = context_.control<QWidget>(QStringLiteral("Image15")); oneOutlet && oneOutlet->isVisible()) {
            focus(oneOutlet);
            say(text::checksFourOutlets);
            return;
        }
    }
    // Reached when the control is visible but disabled, or hidden with neither case above
    // applying. The focus stays put and only the status text changes.
    say(text::checksSwitchedOff);
}
