/*
 * Shows the listed sources as rows and their zone, level and outlet settings as columns of an
 * editable table. The table model keeps no copy of the settings: it reads and writes the
 * document's model directly, so the view has to be told through refresh when something changes. An
 * edit goes from a cell's editor to setCells, or from the value slider through openSlider, and is
 * written to the target cells before edited is emitted. What a column means is defined once in
 * columns(), which the model, the delegate and the dialog consult. The window is modeless; while
 * hidden it ignores changes, and it is filled and fitted when its action opens it.
 */
#include "ui/main/routing_overview.h"

#include "core/source_setup.h"
#include "text/overview_texts.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/dialog_placement.h"
#include "ui/main/document_keeper.h"
#include "ui/main/layout.h"
#include "ui/main/level_text.h"
#include "ui/main/light_scheme.h"
#include "ui/main/commands.h"
#include "ui/main/document.h"
#include "ui/main/travin_form.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <string>

using layout::qs;
using Kind = TRoutingOverview::Kind;

namespace {

// Zones are numbered from 0 and there is no range check, so the zone passed to letter must be 0 to
// 2.
const char zoneLetter[] = {'A', 'B', 'C'};
std::string letter(int zone) { return std::string(1, zoneLetter[zone]); }
std::string number(int n) { return std::to_string(n); }

// A level as a screen reader says it: "−4 dB", with a true minus sign.
std::string spokenLevel(int value)
{
    // Levels are held as positive numbers: 4 is said with the sign, 0 without one. The escaped
    // bytes are the sign in UTF-8.
    return value > 0 ? "\xE2\x88\x92" + number(value) + " dB" : number(value) + " dB";
}

// A finding is marked in either colour scheme by the colour of zone C.
const QColor findingBackground(0xFF, 0xC0, 0x00);

// The outlet actions in the order of their list: no change, on 0..5 s, off 0..5 s.
constexpr int outletChoices = 13;
// Action 3 is choice 3 and action -3 is choice 9. Larger values fold into the last entry of their
// direction: 8 gives 6, and -9 gives 12.
int outletChoice(int action) { return action == 0 ? 0 : action > 0 ? std::min(action, 6) : 6 + std::min(-action, 6); }
// The inverse for choices 0 to 12: 9 gives -3 and 12 gives -6.
int outletAction(int choice) { return choice == 0 ? 0 : choice <= 6 ? choice : -(choice - 6); }

} // namespace

// The cells, read from and written to the document's model.
class RoutingTableModel : public QAbstractTableModel {
public:
    // The document is only pointed to, so it has to outlive this model.
    RoutingTableModel(TDocument* document, QObject* parent)
        : QAbstractTableModel(parent)
        , document_(document)
    {
    }

    // Setting it tells the view nothing; a refresh has to follow before the new texts appear.
    int language = 0;

    const core::ConfigModel& config() const { return document_->model(); }
    core::ConfigModel& config() { return document_->model(); }

    // A valid parent is a cell, and cells have no children; the same holds for the columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(TRoutingOverview::columns().size());
    }

    // Rows follow the count of sources; everything else is new data.
    void refresh()
    {
        const int rows = core::listedSources(config());
        // A reset makes the view drop its selection, current cell and open editor, so it is kept
        // for a changed row count. Otherwise dataChanged leaves all of these in place.
        if (rows != rows_) {
            beginResetModel();
            rows_ = rows;
            endResetModel();
        } else if (rows_ > 0) {
            emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
        }
        // The headers are announced as well, since the language may be what changed.
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // setCells relies on this flag to turn away the name column.
        if (index.isValid() && column(index).kind != Kind::Name)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        // Rows carry the source's index, counted from 0 and the same in all languages.
        if (orientation == Qt::Vertical)
            return QString::number(section);
        if (section < 0 || section >= columnCount())
            return {};
        const TRoutingOverview::Column c = TRoutingOverview::columns()[static_cast<std::size_t>(section)];
        QString header;
        switch (c.kind) {
        case Kind::Name: header = qs(text::overviewText(text::overviewSourceColumn, language)); break;
        case Kind::ZoneInput: header = headerText(text::overviewZoneInputColumn, letter(c.index)); break;
        case Kind::ZoneLoop: header = headerText(text::overviewZoneLoopColumn, letter(c.index)); break;
        case Kind::ZoneLeft: header = headerText(text::overviewZoneLeftColumn, letter(c.index)); break;
        case Kind::ZoneRight: header = headerText(text::overviewZoneRightColumn, letter(c.index)); break;
        // Inputs and outlets are counted from 1 for the reader and from 0 in the model.
        case Kind::InputLevel: header = headerText(text::overviewInputLevelColumn, number(c.index + 1)); break;
        case Kind::Outlet: header = headerText(text::overviewOutletColumn, number(c.index + 1)); break;
        }
        // Line breaks in a header are for the eye; the spoken form is one line.
        return role == Qt::AccessibleTextRole ? header.replace(QLatin1Char('\n'), QLatin1Char(' ')) : header;
    }

    // The value a cell's editor starts from.
    int value(const QModelIndex& index) const
    {
        const core::ConfigModel& m = config();
        const int s = index.row();
        const TRoutingOverview::Column c = column(index);
        switch (c.kind) {
        case Kind::Name: return 0;
        case Kind::ZoneInput: {
            // With inputs 1 and 3 in the zone the editor starts from 3, shown as IN4, while the
            // cell itself lists both. Without an input the value is -1.
            const std::vector<int> inputs = core::zoneInputs(m, s, c.index);
            return inputs.empty() ? -1 : inputs.back(); // the schematic shows the highest
        }
        // A zone has two neighbouring channels, 2 * zone and 2 * zone + 1, so zone B uses 2 and 3.
        case Kind::ZoneLoop: return m.exLoopBridged[s][2 * c.index + 1] ? 1 : 0; // shown by its right channel
        // The order of the subscripts differs between the tables: output levels and outlet actions
        // have the source last, input levels have it first.
        case Kind::ZoneLeft: return m.outputLevel[2 * c.index][s];
        case Kind::ZoneRight: return m.outputLevel[2 * c.index + 1][s];
        case Kind::InputLevel: return m.inputLevel[s][c.index];
        case Kind::Outlet: return m.outletAction[c.index][s];
        }
        return 0;
    }

    // Writes `value` into the cell, by the schematic's rules.
    void write(const QModelIndex& index, int value)
    {
        // Tells nobody of the change: the callers emit edited and refresh the model once all their
        // cells are written.
        core::ConfigModel& m = config();
        const int s = index.row();
        const TRoutingOverview::Column c = column(index);
        switch (c.kind) {
        case Kind::Name: break;
        case Kind::ZoneInput: core::setZoneInput(m, s, c.index, value); break;
        case Kind::ZoneLoop: core::setZoneBridged(m, s, c.index, value != 0); break;
        case Kind::ZoneLeft: m.outputLevel[2 * c.index][s] = std::clamp(value, 0, 20); break;
        case Kind::ZoneRight: m.outputLevel[2 * c.index + 1][s] = std::clamp(value, 0, 20); break;
        case Kind::InputLevel: m.inputLevel[s][c.index] = std::clamp(value, 0, 20); break;
        // Clamped before the cast, so a large value cannot wrap in eight bits: 200 becomes 6.
        case Kind::Outlet: m.outletAction[c.index][s] = static_cast<std::int8_t>(std::clamp(value, -6, 6)); break;
        }
    }

    // Two states count as findings: more than one input in a zone, and a loop whose two channels
    // disagree. Colours, tips and spoken texts all ask here.
    bool finding(const QModelIndex& index) const
    {
        const core::ConfigModel& m = config();
        const TRoutingOverview::Column c = column(index);
        if (c.kind == Kind::ZoneInput)
            return core::zoneInputs(m, index.row(), c.index).size() > 1;
        if (c.kind == Kind::ZoneLoop)
            return m.exLoopBridged[index.row()][2 * c.index] != m.exLoopBridged[index.row()][2 * c.index + 1];
        return false;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // rows_ is the count the view was last told, which may lag behind the document until the
        // next refresh.
        if (!index.isValid() || index.row() >= rows_)
            return {};
        switch (role) {
        case Qt::DisplayRole: return shown(index);
        case Qt::EditRole: return value(index);
        case Qt::AccessibleTextRole: return spoken(index);
        case Qt::ToolTipRole: return tip(index);
        case Qt::BackgroundRole: return finding(index) ? QVariant(findingBackground) : QVariant();
        // The marking background is the same in both schemes, so the text colour has to be fixed
        // along with it.
        case Qt::ForegroundRole: return finding(index) ? QVariant(QColor(Qt::black)) : QVariant();
        case Qt::TextAlignmentRole:
            return column(index).kind == Kind::Name ? QVariant() : QVariant(Qt::AlignCenter);
        default: return {};
        }
    }

    // What a cell of `kind` shows for `value`, an input or an outlet action as its list names it.
    QString choiceText(Kind kind, int value) const
    {
        const int L = language;
        // An input of -1 stands for none, and 3 reads IN4.
        if (kind == Kind::ZoneInput)
            return value < 0 ? qs(text::overviewText(text::overviewNoInput, L)) : QStringLiteral("IN%1").arg(value + 1);
        if (kind == Kind::ZoneLoop)
            return qs(text::overviewText(value ? text::overviewBridged : text::overviewThroughLoop, L));
        // Only outlet actions get this far. Their size is the delay plus one, which lets "on after
        // 0 s" differ from "no change": 1 is on with 0, and -4 is off with 3.
        if (value == 0)
            return qs(text::overviewText(text::overviewNoChange, L));
        return qs(text::overviewText(value > 0 ? text::overviewOn : text::overviewOff, L, {number(std::abs(value) - 1)}));
    }

private:
    static TRoutingOverview::Column column(const QModelIndex& index)
    {
        // The index must be valid: a column of -1 would turn into a huge subscript.
        return TRoutingOverview::columns()[static_cast<std::size_t>(index.column())];
    }

    QString headerText(text::OverviewTextId id, const std::string& value) const
    {
        return qs(text::overviewText(id, language, {value}));
    }

    QString inputsText(const QModelIndex& index) const
    {
        // Lists all inputs of the zone, unlike value, which gives one: inputs 1 and 3 read "IN2,
        // IN4".
        QStringList names;
        for (int k : core::zoneInputs(config(), index.row(), column(index).index))
            names << QStringLiteral("IN%1").arg(k + 1);
        return names.isEmpty() ? qs(text::overviewText(text::overviewNoInput, language)) : names.join(QStringLiteral(", "));
    }

    QString shown(const QModelIndex& index) const
    {
        const core::ConfigModel& m = config();
        const TRoutingOverview::Column c = column(index);
        switch (c.kind) {
        case Kind::Name: return qs(m.sourceName[static_cast<std::size_t>(index.row())]);
        case Kind::ZoneInput: return inputsText(index);
        // When the channels disagree neither choice would be true, so the cell gets a text of its
        // own.
        case Kind::ZoneLoop:
            return finding(index) ? qs(text::overviewText(text::overviewMixedLoop, language))
                                  : choiceText(Kind::ZoneLoop, value(index));
        case Kind::ZoneLeft:
        case Kind::ZoneRight:
        case Kind::InputLevel: return makeDB(value(index));
        case Kind::Outlet: return choiceText(Kind::Outlet, value(index));
        }
        return {};
    }

    // Each cell's text names its source by number and name, so it can be understood without the
    // headers.
    QString spoken(const QModelIndex& index) const
    {
        const int L = language;
        const core::ConfigModel& m = config();
        const int s = index.row();
        const TRoutingOverview::Column c = column(index);
        const std::string source = number(s);
        const std::string name = m.sourceName[static_cast<std::size_t>(s)];
        const std::string shownText = shown(index).toStdString();
        QString said;
        switch (c.kind) {
        case Kind::Name: said = qs(text::overviewText(text::overviewSourceCell, L, {source, name})); break;
        case Kind::ZoneInput: {
            const std::vector<int> inputs = core::zoneInputs(m, s, c.index);
            // The level spoken with a zone is that of the last input in the list, the same one the
            // editor starts from. Without an input there is no level to fetch, and back() on an
            // empty list would be undefined.
            said = inputs.empty()
                ? qs(text::overviewText(text::overviewZoneNoneCell, L, {source, name, letter(c.index), shownText}))
                : qs(text::overviewText(text::overviewZoneInputCell, L,
                                        {source, name, letter(c.index), shownText,
                                         spokenLevel(m.inputLevel[s][inputs.back()])}));
            break;
        }
        case Kind::ZoneLoop:
            said = qs(text::overviewText(text::overviewZoneLoopCell, L, {source, name, letter(c.index), shownText}));
            break;
        case Kind::ZoneLeft:
        case Kind::ZoneRight:
            said = qs(text::overviewText(c.kind == Kind::ZoneLeft ? text::overviewZoneLevelCell : text::overviewZoneRightCell,
                                         L, {source, name, letter(c.index), spokenLevel(value(index))}));
            break;
        case Kind::InputLevel:
            said = qs(text::overviewText(text::overviewInputCell, L,
                                         {source, name, number(c.index + 1), spokenLevel(value(index))}));
            break;
        case Kind::Outlet:
            said = qs(text::overviewText(text::overviewOutletCell, L,
                                         {source, name, number(c.index + 1),
                                          m.outletName[static_cast<std::size_t>(c.index)], shownText}));
            break;
        }
        // The marking colour cannot be heard, so the explanation is spoken; for a finding, tip
        // returns exactly that text.
        if (finding(index))
            said += QStringLiteral(". ") + tip(index).toString();
        return said;
    }

    QVariant tip(const QModelIndex& index) const
    {
        const Kind kind = column(index).kind;
        // Findings come first, so the slider hint is left to the level columns, which never have
        // one.
        if (finding(index))
            return qs(text::overviewText(kind == Kind::ZoneInput ? text::overviewSeveralInputs : text::overviewMixedFinding,
                                         language));
        if (kind == Kind::ZoneLeft || kind == Kind::ZoneRight || kind == Kind::InputLevel)
            return qs(text::overviewText(text::overviewSliderHint, language));
        return {};
    }

    TDocument* document_;
    int rows_ = 0;
};

namespace {

// A list for an input, a loop or an outlet, which opens at once and closes
// with the choice; a number for a level.
class OverviewDelegate : public QStyledItemDelegate {
public:
    // The overview is the parent and so deletes the delegate; a view does not take ownership of
    // it.
    OverviewDelegate(TRoutingOverview* overview, RoutingTableModel* model)
        : QStyledItemDelegate(overview)
        , overview_(overview)
        , model_(model)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const Kind kind = TRoutingOverview::columns()[static_cast<std::size_t>(index.column())].kind;
        if (kind == Kind::Name)
            return nullptr;
        if (kind == Kind::ZoneLeft || kind == Kind::ZoneRight || kind == Kind::InputLevel) {
            auto* box = new QSpinBox(parent);
            box->setObjectName(QStringLiteral("OverviewLevelEditor"));
            // The same limits as in write. The box holds a positive number and the minus is only a
            // prefix, so 4 shows as -4dB.
            box->setRange(0, 20);
            box->setPrefix(QStringLiteral("-"));
            box->setSuffix(QStringLiteral("dB"));
            box->setFrame(false);
            box->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
            return box;
        }
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("OverviewChoiceEditor"));
        box->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
        // The list of inputs has one entry more than there are inputs, for "none".
        const int count = kind == Kind::ZoneInput ? 1 + core::inputCount : kind == Kind::ZoneLoop ? 2 : outletChoices;
        for (int i = 0; i < count; ++i) {
            // Position and value differ: the first input entry has -1, and entry 9 of the outlet
            // list has -3. The value is stored as the item's data, so the other methods never
            // depend on positions.
            const int value = kind == Kind::ZoneInput ? i - 1 : kind == Kind::ZoneLoop ? i : outletAction(i);
            box->addItem(model_->choiceText(kind, value), value);
        }
        // The choice is the edit: taken as it is made, the list closes with it.
        auto* self = const_cast<OverviewDelegate*>(this);
        // activated is sent for a choice by the user and not for setCurrentIndex, so filling the
        // list in setEditorData commits nothing.
        connect(box, QOverload<int>::of(&QComboBox::activated), box, [self, box] {
            // Committed before closing, because the view reads the choice from the box and then
            // lets go of it.
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        // The view places, fills and shows the editor only after this method returns, so the list
        // opens on the next turn of the event loop. With the box as context, the call is dropped
        // if the box is gone by then.
        QTimer::singleShot(0, box, [box] {
            if (box->isVisible())
                box->showPopup();
        });
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const int value = model_->value(index);
        if (auto* box = qobject_cast<QSpinBox*>(editor))
            box->setValue(value);
        else if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const Kind kind = TRoutingOverview::columns()[static_cast<std::size_t>(index.column())].kind;
            // The way through outletChoice and back brings an action outside the list to its
            // nearest entry: 9 is looked up as 6.
            const int at = list->findData(kind == Kind::Outlet ? outletAction(outletChoice(value)) : value);
            // A value that is not found gives -1, and the first entry is taken instead.
            list->setCurrentIndex(std::max(at, 0));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QSpinBox*>(editor)) {
            // Takes in text that is typed but not yet turned into a value.
            box->interpretText();
            // Goes through the overview and not the model passed in, so the other selected cells
            // of the column change too and edited is emitted.
            overview_->setCells(index, box->value());
        } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
            overview_->setCells(index, list->currentData().toInt());
        }
    }

protected:
    // Enter takes the typed level within its own key event, so that the key
    // press is the edit's step (the style's delegate would take it later).
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QSpinBox*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The same order as for the lists: the value has to be read before the editor
                // closes.
                emit commitData(editor);
                emit closeEditor(editor);
                // The key ends here; passed on, the base class would handle Enter for the same
                // editor as well.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TRoutingOverview* overview_;
    RoutingTableModel* model_;
};

} // namespace

const std::vector<TRoutingOverview::Column>& TRoutingOverview::columns()
{
    // The name comes first, then four columns for each zone, then the inputs and the outlets. Zone
    // B's left level is therefore column 1 + 4 + 2 = 7. Positions are worked out nowhere else, but
    // the opening code expects column 1 to be editable.
    static const std::vector<Column> table = [] {
        std::vector<Column> c{{Kind::Name, 0}};
        for (int g = 0; g < core::zoneCount; ++g)
            for (Kind kind : {Kind::ZoneInput, Kind::ZoneLoop, Kind::ZoneLeft, Kind::ZoneRight})
                c.push_back({kind, g});
        for (int k = 0; k < core::inputCount; ++k)
            c.push_back({Kind::InputLevel, k});
        for (int o = 0; o < core::outletSlots; ++o)
            c.push_back({Kind::Outlet, o});
        return c;
    }();
    return table;
}

// The slider box and the keeper are only borrowed. The slider is shared with the main window,
// which is why openSlider sets it up anew each time and takes its connection off afterwards.
TRoutingOverview::TRoutingOverview(const TWindowContext& context, TSliderBox* slider, DocumentKeeper* keeper)
    : QDialog(context.window, dialogs::closeBoxOnly())
    , context_(context)
    , slider_(slider)
    , keeper_(keeper)
    , action_(context.commands.action(Command::RoutingOverview))
    , model_(new RoutingTableModel(context.document, this))
    , table_(new QTableView(this))
    , close_(new QPushButton(this))
{
    setObjectName(QStringLiteral("RoutingOverview"));
    setModal(false);
    connect(action_, &QAction::triggered, this, [this] {
        // Its size before it is shown, so that it is placed with it.
        setPalette(scheme::toolPalette(context_.form.Panel1));
        // refresh() does nothing while the window is hidden, so the model is filled here directly.
        // fit measures the cells and must come after it.
        model_->refresh();
        fit();
        show();
        raise();
        activateWindow();
        table_->setFocus();
        // Without a current cell the keyboard has nowhere to start. Column 1 is the first that can
        // be edited; a cell that is still current from before is kept.
        if (!table_->currentIndex().isValid() && model_->rowCount() > 0)
            table_->setCurrentIndex(model_->index(0, 1));
    });

    table_->setObjectName(QStringLiteral("OverviewTable"));
    table_->setModel(model_);
    table_->setItemDelegate(new OverviewDelegate(this, model_));
    // Several cells may be selected, so that one edit sets all those of the edited column.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    table_->setTabKeyNavigation(false); // Tab goes on to Close
    table_->setWordWrap(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Brings the table's keys to eventFilter before the table handles them.
    table_->installEventFilter(this);
    close_->setObjectName(QStringLiteral("OverviewClose"));
    close_->setAutoDefault(false); // Enter belongs to the table: it edits the cell
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(close_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);

    TDocument* document = context.document;
    connect(document, &TDocument::recorded, this, &TRoutingOverview::refresh);
    connect(document, &TDocument::showState, this, &TRoutingOverview::refresh);
    connect(document, &TDocument::started, this, &TRoutingOverview::refresh);
    // The value slider's moves in the main window, as they happen.
    connect(slider_->TrackBar1, &QSlider::valueChanged, this, &TRoutingOverview::refresh);
    connect(&context.language, &TShownLanguage::languageChanged, this, &TRoutingOverview::applyLanguage);
    if (QWidget* panel = context.form.Panel1)
        panel->installEventFilter(this); // a double-click swaps the scheme
    // The initial texts are set directly, as the signal reports only later changes.
    applyLanguage(context.language.language());
    new DialogPlacement(context, this); // beside the window, as the IR routing table
}

void TRoutingOverview::refresh()
{
    if (!isVisible())
        return; // filled when opened
    setPalette(scheme::toolPalette(context_.form.Panel1));
    // The count is taken before the refresh. Only a changed number of rows resizes the window, so
    // an ordinary edit leaves its size alone.
    const int rows = model_->rowCount();
    model_->refresh();
    if (model_->rowCount() != rows)
        fit();
}

// Wide enough for every cell and header of the language, tall enough for the sources in use.
void TRoutingOverview::fit()
{
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    // The size hints of the headers are used because the window may not have been laid out yet.
    int width = table_->verticalHeader()->sizeHint().width() + 2 * table_->frameWidth();
    for (int c = 0; c < model_->columnCount(); ++c)
        width += table_->columnWidth(c);
    int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
    for (int r = 0; r < model_->rowCount(); ++r)
        height += table_->rowHeight(r);
    // On a screen too small for all of it, as much as fits, and scroll bars.
    QSize shown(width, height);
    // A table of 1500 by 500 on a free area of 1366 by 728 is cut to 1302 by 500.
    if (const QScreen* on = screen())
        shown = shown.boundedTo(on->availableGeometry().size() - QSize(64, 128)); // frame, margins, Close
    table_->setMinimumSize(shown);
    // If everything fits, the smallest and largest sizes are equal and the table shows neither
    // scroll bars nor empty space.
    if (shown == QSize(width, height))
        table_->setMaximumSize(shown);
    else // room for the scroll bars
        table_->setMaximumSize(width + table_->verticalScrollBar()->sizeHint().width(),
                               height + table_->horizontalScrollBar()->sizeHint().height());
    resize(minimumSizeHint());
    adjustSize();
}

void TRoutingOverview::applyLanguage(int language)
{
    // Has to come before the refresh below, which makes the view ask for the texts again.
    model_->language = language;
    setWindowTitle(qs(text::overviewText(text::overviewTitle, language)));
    table_->setAccessibleName(qs(text::overviewText(text::overviewTableName, language)));
    table_->setAccessibleDescription(qs(text::overviewText(text::overviewTableHelp, language)));
    table_->setToolTip(table_->accessibleDescription());
    close_->setText(qs(text::overviewText(text::overviewClose, language)));
    if (isVisible()) { // else filled and fitted when opened
        model_->refresh();
        fit();
    }
}

// An edit inside the selection reaches the selected cells of its own column only. With rows 1 to 3
// selected in columns 7 and 8, editing row 2 of column 7 gives rows 1 to 3 of column 7. A cell
// outside the selection stands alone.
QModelIndexList TRoutingOverview::targets(const QModelIndex& cell) const
{
    QModelIndexList cells;
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    if (selected.contains(cell))
        for (const QModelIndex& index : selected)
            if (index.column() == cell.column())
                cells << index;
    if (cells.isEmpty())
        cells << cell;
    return cells;
}

void TRoutingOverview::setCells(const QModelIndex& cell, int value)
{
    // The name column and invalid indexes stop here, with nothing written and no signal.
    if (!cell.isValid() || !(model_->flags(cell) & Qt::ItemIsEditable))
        return;
    // All targets share a column and therefore a kind, so one value means the same in each of
    // them.
    for (const QModelIndex& index : targets(cell))
        model_->write(index, value);
    // Sent once after all the writes, so a change of several cells is announced as one edit.
    emit edited();
    model_->refresh();
}

void TRoutingOverview::openSlider(const QModelIndex& cell)
{
    const Column c = columns()[static_cast<std::size_t>(cell.column())];
    // Zero means a column without a level. Inputs use their number counted from 1, so the third
    // input has code 3.
    int code = 0;
    if (c.kind == Kind::InputLevel)
        code = c.index + 1;
    else if (c.kind == Kind::ZoneLeft || c.kind == Kind::ZoneRight)
        code = 10 + c.index + (c.kind == Kind::ZoneRight ? 3 : 0); // AL 10, BL 11, CL 12, AR 13, BR 14, CR 15
    if (code == 0)
        return;
    // Fixed before the slider opens; its moves go to these cells whatever happens to the selection
    // meanwhile.
    const QModelIndexList cells = targets(cell);
    // The slider edits the source the main window shows: the cell's.
    QListWidget* sources = context_.form.ListBox1;
    // The list in the main window must have this row, otherwise no slider is opened.
    if (!sources || cell.row() >= sources->count())
        return;
    sources->setCurrentRow(cell.row());

    TSliderBox* slider = slider_;
    const int value = model_->value(cell);
    slider->Label2->setText(QStringLiteral("-dB"));
    slider->TrackBar1->setPageStep(5);
    slider->TrackBar1->setMinimum(0);
    slider->TrackBar1->setMaximum(20);
    slider->Label1->setText(QStringLiteral("0"));
    slider->Label3->setText(QStringLiteral("20"));
    // Set before the connection below is made, so bringing the slider to the cell's value does not
    // write to the other selected cells.
    slider->TrackBar1->setValue(std::clamp(value, 0, 20));
    slider->setTag(code);
    // Below the cell, clear of it.
    const QRect shownCell(table_->viewport()->mapToGlobal(table_->visualRect(cell).topLeft()),
                          table_->visualRect(cell).size());
    const QSize size = dialogs::frameSize(slider);
    // Starts just under the cell; where the screen is known, clearOf is given the cell's rectangle
    // to keep off and the free area of the screen.
    const QPoint wanted = shownCell.bottomLeft() + QPoint(0, 8);
    dialogs::placeInside(slider, screen() ? placement::clearOf(wanted, size, {shownCell}, screen()->availableGeometry())
                                          : wanted);
    // Each move also sets the other selected cells of the column.
    const auto follow = connect(slider->TrackBar1, &QSlider::valueChanged, this, [this, cells](int position) {
        for (const QModelIndex& index : cells)
            model_->write(index, position);
        emit edited();
        model_->refresh();
    });
    {
        // The guard lives as long as the slider is open, so all its moves count as one step. The
        // braces end it when exec returns.
        const auto step = keeper_->oneStep();
        slider->exec();
    }
    // The slider also serves the main window; left connected, its later moves would still be
    // written to these cells.
    disconnect(follow);
    model_->refresh();
    table_->setFocus();
}

bool TRoutingOverview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) { // an open editor has the keys itself
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex cell = table_->currentIndex();
        // Without a current cell the kind falls back to the name, which is no level, so openSlider
        // is not reached with an invalid index.
        const Kind kind = cell.isValid() ? columns()[static_cast<std::size_t>(cell.column())].kind : Kind::Name;
        const bool level = kind == Kind::ZoneLeft || kind == Kind::ZoneRight || kind == Kind::InputLevel;
        // Tested before the general case: on a level Space opens the slider and Enter the number
        // box, while on a list both keys open the list.
        if (key == Qt::Key_Space && level) {
            openSlider(cell);
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && cell.isValid()) {
            table_->edit(cell); // the name column edits nothing
            return true;
        }
    }
    // Reached for the panel as well as for the table. A hidden window can ignore it, since opening
    // sets the palette anew.
    if (event->type() == QEvent::PaletteChange && isVisible())
        setPalette(scheme::toolPalette(context_.form.Panel1));
    return QDialog::eventFilter(watched, event);
}
