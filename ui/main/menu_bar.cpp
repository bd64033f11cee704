#include "ui/main/menu_bar.h"

#include "ui/dialogs/dialog_frame.h"
#include "ui/main/accessibility.h"
#include "ui/main/commands.h"
#include "ui/main/layout.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using layout::qs;

// A line above these entries.
bool startsGroup(text::MenuTextId id)
{
    return id == text::menuCompare || id == text::menuQuit || id == text::menuCopySetup || id == text::menuChecks
        || id == text::menuAbout;
}

} // namespace

TMenuBar::TMenuBar(const TWindowContext& context)
    : QMenuBar(context.window)
    , window_(context.window)
    , commands_(context.commands)
    , language_(context.language.language())
{
    setObjectName(QStringLiteral("MenuBar"));
    static const char* const menuNames[] = {"MenuFile", "MenuEdit", "MenuHelp"};
    for (int m = TCommands::File; m <= TCommands::Help; ++m) {
        menus_[m] = addMenu(QString());
        menus_[m]->setObjectName(QLatin1String(menuNames[m]));
    }
    connect(commands_.action(Command::Keys), &QAction::triggered, this, &TMenuBar::showKeys);
    for (const TCommands::Row& row : TCommands::rows()) {
        if (startsGroup(row.text))
            menus_[row.menu]->addSeparator();
        menus_[row.menu]->addAction(commands_.action(row.command));
    }
    connect(&context.language, &TShownLanguage::languageChanged, this, &TMenuBar::applyLanguage);
    applyLanguage(language_);

    // Above everything the window holds: the window grows by the bar's height
    // and the rest moves down by as much. A bar the platform shows elsewhere
    // (a global menu) takes no room.
    QWidget* window = window_;
    const int height = isNativeMenuBar() ? 0 : sizeHint().height();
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
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (shown.color(group, QPalette::ButtonText) != shown.color(group, QPalette::WindowText)) {
            shown.setColor(group, QPalette::ButtonText, shown.color(group, QPalette::WindowText));
            changed = true;
        }
    if (changed)
        setPalette(shown);
}

void TMenuBar::applyLanguage(int language)
{
    language_ = language;
    static const text::MenuTextId titles[] = {text::menuFile, text::menuEdit, text::menuHelp};
    for (int m = TCommands::File; m <= TCommands::Help; ++m)
        menus_[m]->setTitle(qs(text::menuText(titles[m], language)));
    setAccessibleName(qs(text::menuText(text::menuBarName, language)));
}

std::vector<std::pair<QString, QString>> TMenuBar::keyRows(int language) const
{
    std::vector<std::pair<QString, QString>> rows;
    for (const TCommands::Row& row : TCommands::rows()) {
        const QAction* action = commands_.action(row.command);
        if (action->shortcuts().isEmpty())
            continue;
        QString what = qs(text::plainMenuText(row.text, language));
        what.replace(QStringLiteral("%1"), QString::number(action->property("count").toInt()));
        if (action->shortcutContext() == Qt::WidgetShortcut) // the source list's keys
            what += qs(text::menuText(text::keysOnSourceList, language));
        rows.emplace_back(TAccessibility::keysOf(action), what);
    }
    const std::pair<text::MenuTextId, text::MenuTextId> keyboard[] = {{text::keysMenus, text::keysMenusDoes},
                                                                      {text::keysMove, text::keysMoveDoes},
                                                                      {text::keysPress, text::keysPressDoes},
                                                                      {text::keysRename, text::keysRenameDoes}};
    for (const auto& [keys, what] : keyboard)
        rows.emplace_back(qs(text::menuText(keys, language)), qs(text::menuText(what, language)));
    return rows;
}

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
    connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(table);
    layout->addWidget(buttons);

    // The commands in a column wide enough for the longest on two lines at
    // most; tall enough for every row.
    table->setColumnWidth(1, 400);
    table->setMinimumWidth(table->columnWidth(0) + table->columnWidth(1) + 2 * table->frameWidth());
    box.adjustSize();
    box.layout()->activate();
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setMinimumHeight(height);
    box.adjustSize();
    table->setCurrentCell(0, 0);
    box.exec();
}
