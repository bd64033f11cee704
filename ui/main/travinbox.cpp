// The main window: its creation, start-up, the refresh from the model, the
// language, the colour scheme and the About box.

#include "ui/main/travinbox.h"

#include "core/config_file.h"
#include "report/print_box.h"
#include "report/report_page.h"
#include "core/language_switch.h"
#include "text/language_table.h"
#include "ui/artwork/artwork.h"
#include "ui/dialogs/combo_font.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/edit_box.h"
#include "ui/dialogs/iroute_box.h"
#include "ui/dialogs/slider_box.h"
#include "ui/main/accessibility.h"
#include "ui/main/checks_panel.h"
#include "ui/main/site_details_box.h"
#include "ui/main/commands.h"
#include "ui/main/config_tools.h"
#include "ui/main/controls.h"
#include "ui/main/dialog_placement.h"
#include "ui/main/document_keeper.h"
#include "ui/main/file_dialogs.h"
#include "ui/main/layout.h"
#include "ui/main/light_scheme.h"
#include "ui/main/menu_bar.h"
#include "ui/main/paste_special.h"
#include "ui/main/routing_overview.h"
#include "ui/main/setting_boxes.h"
#include "ui/main/qt_translation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace {

using layout::qs;

const QColor darkBackground = scheme::darkBackground();
const QColor darkField(0x60, 0x60, 0x70);
const QColor darkDisabledText(0xA8, 0xA8, 0xB8);
// The chosen entry of a list: white on this blue reads at 6.5:1 (the platform's
// lighter blue gives only 3.7:1).
const QColor chosenEntry(0x20, 0x60, 0xA0);

using layout::pixelFont;
using layout::place;

// Selects position p when the box has it; any other position leaves the box as it was.
void selectPosition(QComboBox* box, int p)
{
    if (p >= 0 && p < box->count())
        box->setCurrentIndex(p);
}

} // namespace

// ---------------------------------------------------------------------------
// Creation

TTravinBox::TTravinBox(std::optional<std::string> startupFile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , document_(new TDocument(this))
    , model_(document_->model())
    , startupFile_(std::move(startupFile))
{
    setObjectName(QStringLiteral("TravinBox"));
    setFixedSize(840, 560);
    setWindowIcon(artwork::applicationIcon());
    qtTranslation_ = std::make_unique<QtTranslation>();

    Panel1 = place<QFrame>(this, QStringLiteral("Panel1"), 12, 32, 816, 516);
    controls_ = std::make_unique<ControlIndex>(Panel1);
    // A line edit lays its text out as it is made, in the face it inherits:
    // made in the panel's final face, each would load a face that none of
    // them shows. They are made in the fields' own face instead.
    Panel1->setFont(pixelFont("Tahoma", 11));
    Panel1->setAutoFillBackground(true);
    Panel1->installEventFilter(this);

    buildSchematic();
    buildSources();
    buildOutlets();
    buildSettings();
    buildCommands();
    Panel1->setFont(pixelFont("Tahoma", 13));
    FormCreate();

    // The other windows: the value slider and the print window now, the rest
    // when first used (aboutBox() and the others, or parts()). The slider's OK
    // keeps the text Qt gives before a language is chosen, which its button
    // is sized for; the name entry, made later, is given the same texts.
    parts_.sliderBox = new TSliderBox(document_->model(), this);
    parts_.printBox = new TPrintBox(this);
    parts_.printBox->pageSource = [this] {
        // The file's name as the caption shows it: bytes that are not UTF-8 as U+FFFD.
        core::ConfigModel shown = model_;
        shown.currentFileName = qs(model_.currentFileName).toStdString();
        return report::fillpage(shown, reportSelections());
    };
    okText_ = dialogs::standardButtonText(QDialogButtonBox::Ok);
    cancelText_ = dialogs::standardButtonText(QDialogButtonBox::Cancel);

    parts_.fileDialogs = new TFileDialogs(this, document_, [this] { return shownLanguage_; });
    prompts_.useStandardDialogs(this, [this] { return shownLanguage_; }, parts_.fileDialogs);

    // The commands and the language, and what the helpers are given.
    parts_.commands = new TCommands(this, shownLanguage_);
    language_ = new TShownLanguage(this, shownLanguage_);
    connect(language_, &TShownLanguage::languageChanged, parts_.commands, &TCommands::applyLanguage);
    connect(language_, &TShownLanguage::languageChanged, parts_.printBox, &TPrintBox::applyLanguage);
    connect(language_, &TShownLanguage::languageChanged, parts_.sliderBox, &TSliderBox::applyLanguage);
    context_ = std::make_unique<TWindowContext>(TWindowContext{this, document_, *this, *parts_.commands, prompts_,
                                                               parts_.fileDialogs, *language_,
                                                               [this] { return parts_.irouteBox; }, *controls_});

    settings_ = std::make_unique<SettingBoxes>(Panel1);
    connectHandlers();
    document_->readShown = [this] { return settings_->unlistedPositions(model_); };
    connect(document_, &TDocument::showState, this, &TTravinBox::showState);
    connect(document_, &TDocument::modifiedChanged, this, &TTravinBox::refreshMark);
    connect(document_, &TDocument::fileChanged, this, &TTravinBox::updateCaption);
    parts_.keeper = new DocumentKeeper(this, document_, *parts_.commands);
    createActions();
    parts_.sliderBox->refreshMainWindow = [this] {
        RefreshLevels();
        document_->announce();
    };
    access_ = new TAccessibility(*context_, {[this](QLineEdit* field) { LevelFieldClick(field); },
                                             [this](int o) { DelayFieldClick(o); }, [this] { ListBox1DblClick(); },
                                             [this] { ListBox2DblClick(); }});
    parts_.tools = new TConfigTools(*context_, parts_.printBox);
    connect(parts_.tools, &TConfigTools::setupPasted, this, &TTravinBox::ListBox1Click);
    new TChecksPanel(*context_); // Edit > Checks
    // Edit > Routing overview (F7) and Edit > Paste special.
    connect(new TRoutingOverview(*context_, parts_.sliderBox, parts_.keeper), &TRoutingOverview::edited, this,
            &TTravinBox::ListBox1Click);
    connect(new TPasteSpecial(*context_, parts_.tools), &TPasteSpecial::pasted, this, &TTravinBox::ListBox1Click);
    new TSiteDetailsTool(*context_); // File > Site details…
    auto* menuBar = new TMenuBar(*context_); // above the panel: the window grows by its height
    connect(menuBar->menu(TCommands::Edit), &QMenu::aboutToShow, parts_.tools, &TConfigTools::refreshActions);
    updateCaption();
}

TTravinBox::~TTravinBox() = default;

// The About box, the name entry and the IR routing table, made on first use
// in the language the window shows: most starts show none of them.
const TTravinParts& TTravinBox::parts()
{
    aboutBox();
    editBox();
    irouteBox();
    return parts_;
}

TAboutBox* TTravinBox::aboutBox()
{
    if (!parts_.aboutBox) {
        parts_.aboutBox = new TAboutBox(this);
        parts_.aboutBox->applyLanguage(shownLanguage_);
        connect(language_, &TShownLanguage::languageChanged, parts_.aboutBox, &TAboutBox::applyLanguage);
    }
    return parts_.aboutBox;
}

TEditBox* TTravinBox::editBox()
{
    if (!parts_.editBox) {
        auto* box = new TEditBox(this);
        box->BitBtn1->setText(okText_);
        box->BitBtn2->setText(cancelText_);
        box->applyLanguage(shownLanguage_);
        connect(language_, &TShownLanguage::languageChanged, box, &TEditBox::applyLanguage);
        parts_.editBox = box;
    }
    return parts_.editBox;
}

TIRouteBox* TTravinBox::irouteBox()
{
    if (!parts_.irouteBox) {
        auto* box = new TIRouteBox(model_, this, TIRouteBox::Rows::WhenUsed, routesSeen_);
        new DialogPlacement(*context_, box); // beside the window, or where it hides the least
        // Undo, Save and the rest also work while the IR routing table is the active window.
        box->addActions(parts_.commands->shared());
        box->showRoutes();
        box->applyLanguage(shownLanguage_);
        connect(language_, &TShownLanguage::languageChanged, box, &TIRouteBox::applyLanguage);
        parts_.irouteBox = box;
    }
    return parts_.irouteBox;
}


void TTravinBox::FormCreate()
{
    setWindowTitle(qs(text::txtProgramTitle));

    // Sockets above the schematic: gold, with the left jack of each pair marked
    // red and the right one white.
    for (int i = 1; i <= 96; ++i)
        Shape[i]->setBrushColor(QColor(255, 224, 0));
    for (int i : {3, 8, 14, 20, 26, 32, 92, 38, 44, 50, 56, 62, 68, 74, 80, 86})
        Shape[i]->setBrushColor(QColor(255, 0, 0));
    for (int i : {6, 11, 17, 23, 29, 35, 95, 41, 47, 53, 59, 65, 71, 77, 83, 89})
        Shape[i]->setBrushColor(QColor(255, 255, 255));

    // Zone C wires in amber.
    for (int i : {97, 102, 105, 108, 111, 114, 117, 120, 123, 129, 126, 132}) {
        Shape[i]->setPenColor(QColor(255, 192, 0));
        Shape[i]->setBrushColor(QColor(255, 192, 0));
    }
}

void TTravinBox::buildCommands()
{
    struct Command {
        int number;
        int x;
        artwork::Command glyph;
    };
    for (const Command& c : {Command{5, 528, artwork::Command::Load}, Command{6, 571, artwork::Command::Save},
                             Command{7, 610, artwork::Command::Print}}) {
        auto* button = place<QToolButton>(Panel1, QStringLiteral("SpeedButton%1").arg(c.number), c.x, 464, 30, 30);
        button->setIcon(QIcon(artwork::commandGlyph(c.glyph, QSize(24, 24))));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        commandButtons[c.number] = button;
    }

    // Language flags, English, German, French, Spanish from left to right.
    struct Flag {
        int number;
        int x;
        int language;
        const char* hint;
    };
    for (const Flag& f : {Flag{35, 678, 0, "english"}, Flag{34, 710, 1, "deutsch"}, Flag{36, 742, 2, "fran\xC3\xA7" "ais"},
                          Flag{37, 774, 3, "espa\xC3\xB1ol"}}) {
        auto* image = place<TImage>(Panel1, QStringLiteral("Image%1").arg(f.number), f.x, 348, 21, 15);
        image->setPixmapSource([language = f.language] { return artwork::flag(language); });
        image->setCursor(Qt::PointingHandCursor);
        image->setToolTip(QString::fromUtf8(f.hint));
        Image[f.number] = image;
    }

    // Device fronts: the Travin at the top, the Bendur below, each with its
    // button light on (design state) or off.
    struct Front {
        int number;
        int y;
        artwork::Device device;
        bool lightOn;
    };
    for (const Front& f : {Front{12, 380, artwork::Device::Travin, false}, Front{13, 380, artwork::Device::Travin, true},
                           Front{10, 412, artwork::Device::Bendur, true}, Front{11, 412, artwork::Device::Bendur, false}}) {
        auto* image = place<TImage>(Panel1, QStringLiteral("Image%1").arg(f.number), 672, f.y, 128, 32);
        image->setPixmapSource([device = f.device, on = f.lightOn] { return artwork::deviceFront(device, on, QSize(128, 32)); });
        image->setCursor(Qt::PointingHandCursor);
        image->setVisible(f.lightOn);
        Image[f.number] = image;
    }

    CheckBox[5] = place<QCheckBox>(Panel1, QStringLiteral("CheckBox5"), 672, 452, 124, 17);
    CheckBox[5]->setText(QStringLiteral("AutoUpload->Bendur"));
    CheckBox[5]->setFont(pixelFont("Verdana", 9));
    CheckBox[5]->setChecked(true);

    ComboBoxH1 = place<QComboBox>(Panel1, QStringLiteral("ComboBoxH1"), 688, 478, 89, 24);
    ComboBoxH1->addItems({QStringLiteral("NoDebugInfo"), QStringLiteral("DebugLevel1"), QStringLiteral("DebugLevel2")});
    ComboBoxH1->setCurrentIndex(0);
    dialogs::setComboFont(ComboBoxH1, pixelFont("Tahoma", 10)); // "NoDebugInfo" whole in its 89 pixels
    ComboBoxH1->hide();
}

void TTravinBox::connectHandlers()
{
    connect(Image[35], &TImage::clicked, this, &TTravinBox::Image35Click);
    connect(Image[34], &TImage::clicked, this, &TTravinBox::Image34Click);
    connect(Image[36], &TImage::clicked, this, &TTravinBox::Image36Click);
    connect(Image[37], &TImage::clicked, this, &TTravinBox::Image37Click);
    for (int i : {10, 11, 12, 13})
        connect(Image[i], &TImage::clicked, this, &TTravinBox::ImageAboutClick);
    connect(commandButtons[5], &QToolButton::clicked, this, &TTravinBox::SpeedButton5Click);
    connect(commandButtons[6], &QToolButton::clicked, this, &TTravinBox::SpeedButton6Click);
    connect(commandButtons[7], &QToolButton::clicked, this, &TTravinBox::SpeedButton7Click);
    connect(Image[41], &TImage::doubleClicked, this, &TTravinBox::Image41DblClick);
    connect(Image[14], &TImage::doubleClicked, this, &TTravinBox::Image14DblClick);
    connect(Image[15], &TImage::doubleClicked, this, &TTravinBox::Image15DblClick);

    // Combo boxes act on a user's choice only.
    const std::pair<QComboBox*, void (TTravinBox::*)()> choices[] = {
        {ComboBox[1], &TTravinBox::ComboBox1Change},   {ComboBox[2], &TTravinBox::ComboBox2Change},
        {ComboBox[3], &TTravinBox::ComboBox3Change},   {ComboBox4, &TTravinBox::ComboBox4Change},
        {ComboBox[5], &TTravinBox::ComboBox5Change},   {ComboBox[6], &TTravinBox::ComboBox6Change},
        {ComboBox[7], &TTravinBox::ComboBox7Change},   {ComboBox[8], &TTravinBox::ComboBox8Change},
        {ComboBox[9], &TTravinBox::ComboBox9Change},   {ComboBox[10], &TTravinBox::ComboBox10Change},
        {ComboBox[12], &TTravinBox::ComboBox12Change}, {ComboBox[13], &TTravinBox::ComboBox13Change},
        {ComboBox14, &TTravinBox::ComboBox14Change},   {ColorBox1, &TTravinBox::ColorBox1Change},
        {ComboBoxH1, &TTravinBox::ComboBoxH1Change},
    };
    for (const auto& [box, handler] : choices)
        connect(box, &QComboBox::activated, this, handler);

    // Typed counts that match no item fall back to the count shown.
    for (QComboBox* box : {ComboBox4, ComboBox14})
        connect(box->lineEdit(), &QLineEdit::editingFinished, box, [box] {
            if (box->currentText() != box->itemText(box->currentIndex()))
                box->setEditText(box->itemText(box->currentIndex()));
        });

    // Check boxes act on every change, by the user or from code.
    const std::pair<QCheckBox*, void (TTravinBox::*)()> checks[] = {
        {CheckBox[1], &TTravinBox::CheckBox1Change}, {CheckBox[2], &TTravinBox::CheckBox2Change},
        {CheckBox[3], &TTravinBox::CheckBox3Change}, {CheckBox[4], &TTravinBox::CheckBox4Change},
        {CheckBox[5], &TTravinBox::CheckBox5Change},
    };
    for (const auto& [box, handler] : checks)
        connect(box, &QCheckBox::toggled, this, handler);

    connect(ListBox1, &QListWidget::currentRowChanged, this, &TTravinBox::ListBox1Click);
    // The list always shows the source the window edits: ctrl+click or
    // ctrl+space on the selected name would otherwise leave nothing selected.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem* item = ListBox1->currentItem(); item && ListBox1->selectedItems().isEmpty())
            item->setSelected(true);
    });
    ListBox1->viewport()->installEventFilter(this);
    ListBox2->viewport()->installEventFilter(this);

    // Schematic.
    for (int k = 0; k < core::inputCount; ++k)
        for (int g = 0; g < core::zoneCount; ++g) {
            QToolButton* button = routingButtons[k][g];
            connect(button, &QToolButton::clicked, this, [this, k, g](bool pressed) {
                if (pressed)
                    for (int other = 0; other < core::inputCount; ++other)
                        if (other != k)
                            routingButtons[other][g]->setChecked(false);
                RoutingButtonClick();
            });
        }
    for (int g = 0; g < core::zoneCount; ++g)
        connect(bridgeButtons[g], &QToolButton::clicked, this, [this, g] { BridgeButtonClick(g); });
    for (QLineEdit* field : inputFields)
        field->installEventFilter(this);
    for (QLineEdit* field : outputFields)
        field->installEventFilter(this);

    // Outlets.
    for (int o = 1; o <= core::outletSlots; ++o) {
        connect(activateBoxes[o - 1], &QCheckBox::toggled, this, [this, o] { CheckBoxAktChange(o); });
        connect(onOffButtons[o - 1], &QToolButton::clicked, this, [this, o] { SpeedButtonOutletClick(o); });
        connect(nameFields[o - 1], &QLineEdit::textChanged, this, [this, o] { NameFieldChange(o); });
        connect(standbyBoxes[o - 1], &QCheckBox::toggled, this, [this, o] { CheckBoxAusStbChange(o); });
        connect(offBoxes[o - 1], &QCheckBox::toggled, this, [this, o] { CheckBoxAusAusChange(o); });
        connect(phaseBoxes[o - 1], &QCheckBox::toggled, this, [this, o] { CheckBoxPhaseChange(o); });
        delayFields[o - 1]->installEventFilter(this);
    }
}

bool TTravinBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel1 && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !Panel1->childAt(mouse->position().toPoint())) {
            Panel1DblClick();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == ListBox1->viewport()) {
        QTimer::singleShot(0, this, &TTravinBox::ListBox1DblClick);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == ListBox2->viewport()) {
        QTimer::singleShot(0, this, &TTravinBox::ListBox2DblClick);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && mouse->button() == Qt::LeftButton && field->rect().contains(mouse->position().toPoint())) {
            for (int o = 1; o <= core::outletSlots; ++o)
                if (field == delayFields[o - 1]) {
                    DelayFieldClick(o);
                    return true;
                }
            LevelFieldClick(field);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Start-up and refresh

void TTravinBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_)
        FormShow();
}

void TTravinBox::FormShow()
{
    if (shown_)
        return;
    shown_ = true;

    SwapStyle();
    core::SetDefaults(model_);
    ParaSet();
    for (int k = 1; k <= 9; ++k)
        Image[k]->move(Shape[117 + k]->x() - 10, Image[k]->y());
    {
        const QSignalBlocker blocker(ListBox1);
        ComboBox4->setCurrentIndex(model_.sourceCount - 2);
    }
    ComboBox4Change();
    {
        const QSignalBlocker blocker(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    ListBox1Click();
    document_->start();
    if (startupFile_) // one that does not exist is named, over the factory configuration
        openDocument(*startupFile_, MissingFile::Report);
    model_.updatingControls = false;
}

void TTravinBox::ParaSet()
{
    switch (model_.languageIndex) {
    case 0: Image35Click(); break;
    case 1: Image34Click(); break;
    case 2: Image36Click(); break;
    case 3: Image37Click(); break;
    default: // a language the table does not have: the window keeps its texts
        fillMemoryList();
        break;
    }

    settings_->show(model_, [this] { ComboBox1Refill(); });
    selectPosition(ComboBox4, model_.sourceCount - 2);

    // The routes before the Routing check box, which may make or show the
    // table: it then shows what a table shown all along would show.
    if (parts_.irouteBox)
        parts_.irouteBox->showRoutes();
    else
        routesSeen_.show(model_); // what the table shows when it is made
    model_.updatingControls = true;
    CheckBox[1]->setChecked(model_.irRoutingEnabled != 0);
    CheckBox[2]->setChecked(model_.buttonLightOffFlag);
    CheckBox[3]->setChecked(model_.fullOffFlag);
    CheckBox[4]->setChecked(model_.showCountdownFlag);
    CheckBox[5]->setChecked(model_.autoUploadFlag);
    SMode(model_.fourOutletFlag);
    for (int o = 0; o < core::outletSlots; ++o) {
        const bool standby = model_.outletOffAtStandby & (1u << o);
        standbyBoxes[o]->setChecked(standby);
        offBoxes[o]->setEnabled(!standby);
    }
    for (int o = 0; o < core::outletSlots; ++o)
        offBoxes[o]->setChecked(model_.outletOffAtOff & (1u << o));
    for (int o = 0; o < core::outletSlots; ++o)
        phaseBoxes[o]->setChecked(model_.outletPhase & (1u << o));
    model_.updatingControls = false;

    // Names are shown as they are, also when they are longer than a user
    // may type, from their start.
    for (int o = 0; o < core::outletSlots; ++o) {
        const QSignalBlocker blocker(nameFields[o]);
        nameFields[o]->setText(displayName(model_.outletName[o]));
        nameFields[o]->setCursorPosition(0);
    }
}

// ---------------------------------------------------------------------------
// Language

void TTravinBox::Image35Click() { selectLanguage(text::English); }
void TTravinBox::Image34Click() { selectLanguage(text::German); }
void TTravinBox::Image36Click() { selectLanguage(text::French); }
void TTravinBox::Image37Click() { selectLanguage(text::Spanish); }

void TTravinBox::selectLanguage(int language)
{
    model_.languageIndex = static_cast<std::uint8_t>(language);
    ChangeLanguage();
}

void TTravinBox::ChangeLanguage()
{
    const int L = model_.languageIndex;
    if (!text::isLanguage(L))
        return;
    shownLanguage_ = L;
    qtTranslation_->apply(L);

    struct Caption {
        const char* control;
        text::TextId id;
    };
    static const Caption captions[] = {
        {"GroupBox1", text::txtEnergy},         {"GroupBox2", text::txtDisplay},
        {"GroupBox3", text::txtVolume},         {"GroupBox4", text::txtAudioChannels},
        {"GroupBox5", text::txtRemoteControl},  {"GroupBoxEXX", text::txtExternalSwitchesAtBendur},
        {"GroupBoxMM", text::txtVolumeMemory},  {"Label1", text::txtActivate},
        {"Label2", text::txtOnOff},             {"Label3", text::txtDelay},
        {"Label4", text::txtQuantity},          {"Label5", text::txtStep},
        {"Label6", text::txtUnit},              {"Label7", text::txtMutingDifference},
        {"Label8", text::txtEncoderResolution}, {"Label9", text::txtFade},
        {"Label10", text::txtBrightness},       {"Label11", text::txtColor},
        {"Label12", text::txtTextRemainTime},   {"Label13", text::txtStandbyAfter},
        {"Label14", text::txtPowerOffAfter},    {"Label15", text::txtAfterPowerOn},
        {"Label16", text::txtAfterBendurOff},   {"Label17", text::txtRC5Code},
        {"Label18", text::txtTitle},            {"Label19", text::txtSwitch},
        {"Label20", text::txtIdentifier},       {"Label21", text::txtQuantity},
        {"Label22", text::txtNameOf},           {"Label23", text::txtOffAtOff},
        {"Label24", text::txtOffAtStandby},     {"CheckBox2", text::txtButtonLightOff},
        {"CheckBox3", text::txtTravinFullOff},  {"CheckBox4", text::txtShowCountdown},
    };
    for (const Caption& c : captions) {
        const QString name = QString::fromLatin1(c.control);
        const QString caption = qs(text::tr(c.id, L));
        if (auto* group = control<QGroupBox>(name))
            group->setTitle(caption);
        else if (auto* label = control<QLabel>(name))
            label->setText(caption);
        else if (auto* check = control<QCheckBox>(name))
            check->setText(caption);
    }
    commandButtons[5]->setToolTip(qs(text::tr(text::txtLoad, L)));
    commandButtons[6]->setToolTip(qs(text::tr(text::txtSave, L)));
    commandButtons[7]->setToolTip(qs(text::tr(text::txtPrint, L)));

    // Refill the lists, keeping each selected position by number.
    auto refill = [](QComboBox* box, const QStringList& items) {
        const int kept = box->currentIndex();
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(kept < box->count() ? kept : -1);
    };
    auto list = [L](text::ListId id, int from = 0, int to = -1) {
        QStringList items;
        const int last = to < 0 ? text::listLength(id) - 1 : to;
        for (int i = from; i <= last; ++i)
            items << qs(text::listItem(id, L, i));
        return items;
    };
    settings_->refill(L, model_);
    ComboBox[3]->setMaxVisibleItems(8);
    refill(ComboBox4, list(text::lstNumbers, 2, 10));
    ComboBox1Refill();
    {
        const int kept = ColorBox1->currentIndex();
        ColorBox1->clear();
        for (int i = 0; i < text::listLength(text::lstColours); ++i)
            ColorBox1->addItem(qs(text::listItem(text::lstColours, L, i)));
        // Swatches made once and shared: a new icon for every language switch
        // would leave its scaled copies behind in Qt's pixmap cache.
        scheme::paintSwatches(ColorBox1);
        ColorBox1->setCurrentIndex(kept < ColorBox1->count() ? kept : -1);
    }
    refill(ComboBox14, list(text::lstNumbers, 1, 5));

    // A restored state is shown as it was recorded, default names included.
    if (!document_->isRestoring())
        core::renameDefaultMemories(model_, L);
    fillMemoryList();
    // The commands, the other windows made so far, the helpers; the rest take
    // the language when made.
    language_->change(L);
}

// ---------------------------------------------------------------------------
// Colour scheme

void TTravinBox::SwapStyle()
{
    const bool dark = !scheme::isDark(Panel1);
    const QPalette system = QApplication::palette();
    const QColor background = dark ? darkBackground : system.color(QPalette::Button);
    const QColor textColour = dark ? QColor(Qt::white) : system.color(QPalette::WindowText);

    auto paintBackground = [&](QWidget* w) {
        if (!w)
            return;
        QPalette p = w->palette();
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::WindowText, textColour);
        if (dark)
            p.setColor(QPalette::Disabled, QPalette::WindowText, darkDisabledText);
        else
            p.setColor(QPalette::Disabled, QPalette::WindowText, system.color(QPalette::Disabled, QPalette::WindowText));
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    auto paintText = [&](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, textColour);
        p.setColor(QPalette::Disabled, QPalette::WindowText,
                   dark ? darkDisabledText : system.color(QPalette::Disabled, QPalette::WindowText));
        w->setPalette(p);
    };
    auto paintField = [&](QWidget* w) {
        if (!w)
            return;
        QPalette p = QApplication::palette(w);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::Highlight, chosenEntry);
            p.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        if (dark) {
            for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
                p.setColor(role, darkField);
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                p.setColor(role, textColour);
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                p.setColor(QPalette::Disabled, role, darkDisabledText);
        }
        w->setPalette(p);
    };

    for (int i = 1; i <= 24; ++i)
        paintBackground(control<QLabel>(QStringLiteral("Label%1").arg(i)));
    for (int i = 1; i <= 10; ++i)
        paintBackground(control<QLabel>(QStringLiteral("StaticText%1").arg(i)));
    paintBackground(this);
    for (const char* name : {"Panel1", "GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox5", "GroupBoxMM",
                             "GroupBoxEXX"})
        paintBackground(name == std::string_view("Panel1") ? Panel1 : control<QWidget>(QString::fromLatin1(name)));

    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14}) {
        QComboBox* box = i == 4 ? ComboBox4 : i == 14 ? ComboBox14 : ComboBox[i];
        paintField(box);
        box->setFocus();
    }
    paintField(ColorBox1);
    scheme::paintSwatches(ColorBox1); // a white swatch on a white field is outlined
    scheme::drawPlainFrames(Panel1, !dark);
    if (ColorBox1->isEnabled())
        ColorBox1->setFocus();
    for (QCheckBox* box : activateBoxes)
        paintText(box);
    for (int i = 1; i <= 5; ++i)
        paintText(CheckBox[i]);
    paintField(ListBox1);
    paintField(ListBox2);
    for (QLineEdit* field : nameFields)
        paintField(field);
    for (QLineEdit* field : delayFields)
        paintField(field);
    for (QLineEdit* field : inputFields)
        paintField(field);
    // The zone displays are disabled but show levels: in both schemes they
    // read as text on the background, not in the platform's faint grey.
    for (QLineEdit* field : exinFields) {
        QPalette p = QApplication::palette(field);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Base, background);
            p.setColor(group, QPalette::Text, textColour);
        }
        field->setPalette(p);
    }
    for (QLineEdit* field : outputFields)
        paintField(field);
    ListBox1->setFocus();
}

void TTravinBox::Panel1DblClick()
{
    SwapStyle();
    update();
}

// ---------------------------------------------------------------------------
// About

void TTravinBox::ImageAboutClick()
{
    TAboutBox* about = aboutBox();
    about->LabelV->setText(qs(text::txtVersion));
    about->language = shownLanguage_;
    about->exec();
}

// ---------------------------------------------------------------------------
// Report

report::Selections TTravinBox::reportSelections() const
{
    report::Selections shown;
    shown.language = shownLanguage_;
    settings_->fillSelections(shown);
    return shown;
}

QString TTravinBox::displayName(const std::string& name) const
{
    return qs(name);
}

std::string TTravinBox::storedText(const QString& text) const
{
    // A field limited to 15 UTF-16 units keeps only the first half of an emoji
    // typed into its last unit. Half a character is no character: it is left
    // out rather than stored as the '?' that UTF-8 conversion makes of it.
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            whole += c;
            whole += text.at(++i);
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    return core::storedName(whole.toStdString());
}
