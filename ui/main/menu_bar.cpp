/*
 * Builds the window's menus from one static table of commands and keeps their texts in step with
 * the actions behind them. The constructor makes the menu-only commands first, then looks up each
 * table entry by object name among the window's actions, so the other commands have to exist
 * before the bar does. An action has one text wherever it is shown: opening a menu writes the
 * menu's wording on it, and closing the menu puts a borrowed text back. The list of keys is made
 * from the same table, so a new entry with a shortcut appears there too.
 */
#include "ui/main/menu_bar.h"

#include "report/print_box.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/main/accessibility.h"
#include "ui/main/config_tools.h"
#include "ui/main/controls.h"
#include "ui/main/layout.h"
#include "ui/main/travinbox.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using layout::qs;

// The values index menus_ and the arrays of object names and titles, and loops run from File to
// Help, so they must stay contiguous and in the order of those arrays.
enum Menu { File, Edit, Help };

// The buttons that do what a command does: their descriptions name its keys.
// The Save button always asks where to save, as Save As does.
struct ButtonCommand {
    const char* button;
    const char* command;
};
constexpr ButtonCommand buttonCommands[] = {
    {"SpeedButton5", "ActionOpen"}, {"SpeedButton6", "ActionSaveAs"}, {"SpeedButton7", "ActionPrint"}};

// A line above these entries.
bool startsGroup(text::MenuTextId id)
{
    // In the File menu this gives three groups: New to Save As, then Compare to Print, then Quit
    // alone.
    return id == text::menuCompare || id == text::menuQuit || id == text::menuCopySetup || id == text::menuChecks
        || id == text::menuAbout;
}

} // namespace

const std::vector<TMenuBar::Entry>& TMenuBar::entries()
{
    // Within a menu, the order here is the order shown and also the order of the rows in the list
    // of keys. The names are object names, matched when the bar is built and again at each lookup.
    static const std::vector<Entry> table = {
        {File, "ActionNew", text::menuNew},
        {File, "ActionOpen", text::menuOpen},
        {File, "ActionSave", text::menuSave},
        {File, "ActionSaveAs", text::menuSaveAs},
        {File, "CompareAction", text::menuCompare},
        {File, "ActionExportPdf", text::menuExportPdf},
        {File, "ActionPrint", text::menuPrint},
        {File, "ActionQuit", text::menuQuit},
        {Edit, "ActionUndo", text::menuUndo},
        {Edit, "ActionRedo", text::menuRedo},
        {Edit, "CopyAction", text::menuCopySetup},
        {Edit, "PasteAction", text::menuPaste},
        {Edit, "PasteAllAction", text::menuPasteToAll},
        {Edit, "ActionPasteSpecial", text::menuPasteSpecial},
        {Edit, "ActionChecks", text::menuChecks},
        {Edit, "ActionRoutingOverview", text::menuRoutingOverview},
        {Help, "ActionKeys", text::menuKeys},
        {Help, "ActionAbout", text::menuAbout},
    };
    return table;
}

// The window must already hold its widgets and named actions: the children are moved down once,
// here, and a command that is not found gets no entry.
TMenuBar::TMenuBar(TTravinBox* window)
    : QMenuBar(window)
    , window_(window)
    , language_(window->shownLanguage())
{
    setObjectName(QStringLiteral("MenuBar"));
    static const char* const menuNames[] = {"MenuFile", "MenuEdit", "MenuHelp"};
    // The menus start without titles; applyLanguage below gives them theirs.
    for (int m = File; m <= Help; ++m) {
        menus_[m] = addMenu(QString());
        menus_[m]->setObjectName(QLatin1String(menuNames[m]));
        // The number is captured by value because the connections outlive the loop variable.
        connect(menus_[m], &QMenu::aboutToShow, this, [this, m] { refreshMenu(m); });
        connect(menus_[m], &QMenu::aboutToHide, this, [this, m] { giveBack(m); });
    }

    // The commands only the menus offer.
    connect(makeCommand("ActionExportPdf", {TPrintBox::exportShortcut()}), &QAction::triggered, this, [window] {
        window->parts().printBox->fillpage(); // the report, as Print shows it
        window->parts().printBox->BitBtn3Click();
    });
    // The platform decides which keys these are and how many. If it has none, the command stays in
    // the menu but keyRows leaves it out.
    connect(makeCommand("ActionKeys", QKeySequence::keyBindings(QKeySequence::HelpContents)), &QAction::triggered,
            this, &TMenuBar::showKeys);
    connect(makeCommand("ActionAbout", {}), &QAction::triggered, this, [window] {
        // As a click on a device picture.
        if (auto* picture = window->control<TImage>(QStringLiteral("Image13")))
            emit picture->clicked();
    });

    for (const Entry& entry : entries()) {
        QAction* action = command(entry.command);
        // The test comes before the separator, so a missing command that would start a group takes
        // its line with it.
        if (!action)
            continue;
        if (startsGroup(entry.text))
            menus_[entry.menu]->addSeparator();
        menus_[entry.menu]->addAction(action);
        // An action that already has a text belongs to someone else. The subscript only creates an
        // empty slot, which refreshMenu fills as the menu opens. This has to happen before the
        // first applyLanguage, which gives the menu's own commands a text and would make them look
        // borrowed.
        if (!action->text().isEmpty())
            borrowed_[action]; // named by the source list's menu or the tools
    }

    // Without this object the buttons get no key descriptions and the bar does not hear of
    // language changes.
    auto* access = window->findChild<TAccessibility*>(QStringLiteral("Accessibility"));
    if (access) {
        for (const ButtonCommand& pair : buttonCommands)
            if (auto* button = window->control<QToolButton>(QLatin1String(pair.button)))
                access->setCommandKeys(button, command(pair.command));
        connect(access, &TAccessibility::languageApplied, this, &TMenuBar::applyLanguage);
    }
    // Needed before the height is measured below, because a menu bar computes its size hint from
    // its titles.
    applyLanguage(language_);

    // Above everything the window holds: the window grows by the bar's height
    // and the rest moves down by as much. A bar the platform shows elsewhere
    // (a global menu) takes no room.
    const int height = isNativeMenuBar() ? 0 : sizeHint().height();
    // Dialogs are children too, but they are windows with screen positions and stay where they
    // are. With a bar 24 high, a child at y 10 goes to y 34 and a window 500 high becomes 524.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != this && !child->isWindow())
            child->move(child->x(), child->y() + height);
    setGeometry(0, 0, window->width(), height);
    window->setFixedSize(window->width(), window->height() + height);
}

// The bar takes the window's colours, of either scheme; the style writes its
// menus' names in the button text colour, which the window leaves alone.
void TMenuBar::changeEvent(QEvent* event)
{
    QMenuBar::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    QPalette shown = palette();
    bool changed = false;
    // The groups are compared one by one, since a palette may differ in the disabled colours
    // alone.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (shown.color(group, QPalette::ButtonText) != shown.color(group, QPalette::WindowText)) {
            shown.setColor(group, QPalette::ButtonText, shown.color(group, QPalette::WindowText));
            changed = true;
        }
    // Setting a palette brings another PaletteChange here. On that second pass the colours agree,
    // nothing is set, and the recursion ends.
    if (changed)
        setPalette(shown);
}

// The bar owns the action; adding it to the window is what makes its keys work there while the
// menus are closed. An empty list means no keys.
QAction* TMenuBar::makeCommand(const char* name, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(action);
    return action;
}

// Searches all descendants of the window at each call and gives null when nothing matches, so an
// object name must belong to one action only.
QAction* TMenuBar::command(const char* name) const
{
    return window_->findChild<QAction*>(QLatin1String(name));
}

QString TMenuBar::entryText(const QAction* action, text::MenuTextId id, int language)
{
    // The number comes from the action's "count" property, which reads as 0 where it is not set. A
    // text without the placeholder passes unchanged.
    QString shown = qs(text::menuText(id, language));
    return shown.replace(QStringLiteral("%1"), QString::number(action->property("count").toInt()));
}

void TMenuBar::applyLanguage(int language)
{
    // Kept for the methods that take no language: retranslate, refreshMenu and showKeys.
    language_ = language;
    static const text::MenuTextId titles[] = {text::menuFile, text::menuEdit, text::menuHelp};
    for (int m = File; m <= Help; ++m)
        menus_[m]->setTitle(qs(text::menuText(titles[m], language)));
    setAccessibleName(qs(text::menuText(text::menuBarName, language)));
    for (int m = File; m <= Help; ++m)
        retranslate(m);
}

// The texts of the menu's own commands; those it borrows get theirs as it opens.
void TMenuBar::retranslate(int menu)
{
    for (const Entry& entry : entries())
        if (entry.menu == menu)
            if (QAction* action = command(entry.command); action && !borrowed_.count(action))
                action->setText(entryText(action, entry.text, language_));
}

// As a menu opens: its entries' texts, the borrowed commands' own texts kept
// for when it closes, and the tools' states.
void TMenuBar::refreshMenu(int menu)
{
    for (const Entry& entry : entries()) {
        QAction* action = entry.menu == menu ? command(entry.command) : nullptr;
        if (!action)
            continue;
        // The text is read anew at each opening, because its owner may have changed it since. It
        // must be saved before the line that overwrites it.
        if (const auto borrowed = borrowed_.find(action); borrowed != borrowed_.end())
            borrowed->second = action->text();
        action->setText(entryText(action, entry.text, language_));
    }
    if (menu == Edit)
        window_->parts().tools->refreshActions();
}

// The borrowed commands get their own texts back as the menu closes (the
// source list's menu says "Copy" where the Edit menu says "Copy source setup").
void TMenuBar::giveBack(int menu)
{
    for (const Entry& entry : entries()) {
        QAction* action = entry.menu == menu ? command(entry.command) : nullptr;
        // For entries of other menus the action is null, and a null key is never put in the map,
        // so the lookup finds nothing.
        if (const auto borrowed = borrowed_.find(action); action && borrowed != borrowed_.end())
            action->setText(borrowed->second);
    }
}

std::vector<std::pair<QString, QString>> TMenuBar::keyRows(int language) const
{
    std::vector<std::pair<QString, QString>> rows;
    for (const Entry& entry : entries()) {
        const QAction* action = command(entry.command);
        // A command without keys, such as About, gets no row.
        if (!action || action->shortcuts().isEmpty())
            continue;
        // Starts from the plain form of the text, so the count is filled in here and not by
        // entryText.
        QString what = qs(text::plainMenuText(entry.text, language));
        what.replace(QStringLiteral("%1"), QString::number(action->property("count").toInt()));
        // Such a shortcut works only while its own widget has the focus, so the row says where.
        if (action->shortcutContext() == Qt::WidgetShortcut) // the source list's keys
            what += qs(text::menuText(text::keysOnSourceList, language));
        rows.emplace_back(TAccessibility::keysOf(action), what);
    }
    // These rows have no action behind them; both of their columns are fixed texts, placed after
    // the commands.
    const std::pair<text::MenuTextId, text::MenuTextId> keyboard[] = {{text::keysMenus, text::keysMenusDoes},
                                                                      {text::keysMove, text::keysMoveDoes},
                                                                      {text::keysPress, text::keysPressDoes},
                                                                      {text::keysRename, text::keysRenameDoes}};
    for (const auto& [keys, what] : keyboard)
        rows.emplace_back(qs(text::menuText(keys, language)), qs(text::menuText(what, language)));
    return rows;
}

// The rows are collected at each opening, so they show the language and counts of that moment. The
// box lives on the stack, and exec keeps it alive until it is closed.
void TMenuBar::showKeys()
{
    const int L = language_;
    QDialog box(window_, dialogs::closeBoxOnly());
    box.setObjectName(QStringLiteral("KeysBox"));
    box.setWindowTitle(qs(text::menuText(text::keysTitle, L)));

    const auto rows = keyRows(L);
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, &box);
    table->setObjectName(QStringLiteral("KeysTable"));
    table->setAccessibleName(box.windowTitle());
    table->setHorizontalHeaderLabels(
        {qs(text::menuText(text::keysKeyColumn, L)), qs(text::menuText(text::keysCommandColumn, L))});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(rows[static_cast<std::size_t>(r)].first));
        table->setItem(r, 1, new QTableWidgetItem(rows[static_cast<std::size_t>(r)].second));
    }
    table->resizeColumnToContents(0);
    table->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    // Close has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(table);
    layout->addWidget(buttons);

    // The commands in a column wide enough for the longest on two lines at
    // most; tall enough for every row.
    table->setColumnWidth(1, 400);
    // The row header is hidden and adds nothing. Columns of 150 and 400 with a frame of 1 make
    // 552.
    table->setMinimumWidth(table->columnWidth(0) + table->columnWidth(1) + 2 * table->frameWidth());
    box.adjustSize();
    box.layout()->activate();
    // Texts wrap, so row heights depend on the final column width. The layout is activated first
    // because the box has not been shown yet.
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    // The header, the frame and all the rows added up leave nothing to scroll; the adjustSize that
    // follows lets the box grow to it.
    table->setMinimumHeight(height);
    box.adjustSize();
    table->setCurrentCell(0, 0);
    box.exec();
}
