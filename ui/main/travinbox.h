#pragma once
// The editor's main window: the routing schematic with its level fields, the
// source list and the outlet panel, the device settings, the volume memories,
// the language flags and the Load, Save and Print commands, and the commands
// that keep the user's work (Open, Save As, New, Quit, dropped files, the
// question before changes are lost).
//
// The controls are the window's form (TTravinForm) and carry its object names
// (ComboBox4, EditE1, SpeedButton3B, ...): tests find them by name through
// control(). Every handler writes its change into the model at once. The
// handlers are the window's own. Its helpers (the menu bar, the tools, the
// Checks window, the accessibility layer) are given a TWindowContext as they
// are made and know nothing else of the window; its commands are TCommands.

#include "core/config_model.h"
#include "ui/dialogs/route_rows.h"
#include "ui/main/control_index.h"
#include "ui/main/document.h"
#include "ui/main/level_text.h"
#include "ui/main/travin_form.h"
#include "ui/main/travin_prompts.h"
#include "ui/main/window_context.h"

#include <QFrame>
#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class DocumentKeeper;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSessionManager;
class QToolButton;
class QtTranslation;
class TCommands;
class SettingBoxes;
class TAboutBox;
class TAccessibility;
class TConfigTools;
class TEditBox;
class TFileDialogs;
class TImage;
class TIRouteBox;
class TPrintBox;
class TShape;
class TSliderBox;

namespace report {
struct Selections;
}

// The main window's other windows and helpers, for tests and benchmarks.
struct TTravinParts {
    TAboutBox* aboutBox = nullptr;
    TSliderBox* sliderBox = nullptr;
    TEditBox* editBox = nullptr;
    TPrintBox* printBox = nullptr;
    TIRouteBox* irouteBox = nullptr;
    DocumentKeeper* keeper = nullptr;    // makes the user's edits undo steps
    TConfigTools* tools = nullptr;       // comparing with a file, copying a source's setup
    TFileDialogs* fileDialogs = nullptr; // OpenDialog1 and SaveDialog1
    TCommands* commands = nullptr;       // the window's commands
};

class TTravinBox : public QWidget, private TTravinForm {
    Q_OBJECT
public:
    // Creates the main window with the value slider and the print window; the
    // About box, the name entry and the IR routing dialog follow when first
    // used. A configuration file to load when the window is first shown can
    // be named by the bytes the system names it by (a command-line argument,
    // which need not be valid UTF-8).
    explicit TTravinBox(std::optional<std::string> startupFile = std::nullopt, QWidget* parent = nullptr);
    ~TTravinBox() override;

    // The configuration being edited: its model, undo history, saved state
    // and file; it loads and saves itself.
    TDocument* document() const { return document_; }

    // Start-up: colour scheme, factory values, refresh, source list, start-up
    // file. Runs once, from the first show, or directly when the window is
    // used without being shown.
    void FormShow();
    // Pushes the whole model into the controls.
    void ParaSet();
    // Shows the window in `language` (0..3), as a click on its flag does.
    void selectLanguage(int language);
    // The language whose texts the window shows.
    int shownLanguage() const { return shownLanguage_; }

    // Loads the file at `path` and shows it; failures are reported through
    // prompts().showError, a missing file passed over in silence (the Load
    // button's file that vanished after the dialog). Saves the model to
    // `path`: true when the file holds it.
    void loaddata(const QString& path);
    bool savedata(const QString& path);

    // A control of the main window by name. Only the panel is searched: the
    // dialogs, children of the window too, have controls of the same names.
    template <typename T>
    T* control(const QString& name) const
    {
        return controls_->find<T>(name);
    }

    // How the window asks the user and reports (see TTravinPrompts).
    TTravinPrompts& prompts() { return prompts_; }
    // The other windows and the window's helpers, for tests and benchmarks;
    // those not made yet (the About box, the name entry, the IR routing
    // table) are made on the way.
    const TTravinParts& parts();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Commands and files (travinbox_file.cpp).
    void createActions();
    void SpeedButton5Click(); // Load: Open
    void SpeedButton6Click(); // Save: always through the save dialog
    void SpeedButton7Click(); // Print
    bool maybeSave();
    bool save(bool askPath);
    void newDocument();
    enum class MissingFile { Silent, Report };
    void openDocument(const std::string& path, MissingFile missing); // the path as bytes
    bool saveDocument(const std::string& path, const core::FileLock* held = nullptr); // the path as bytes
    void showState(TDocument::Change change, int source);
    void showWholeModel(int source);
    void updateCaption();
    void refreshMark();
    QString documentName() const;
    void commitData(QSessionManager& manager);

    // Handlers, named after their control and event.
    void Image35Click();
    void Image34Click();
    void Image36Click();
    void Image37Click();
    void ImageAboutClick(); // Image10..Image13
    void Panel1DblClick();
    void ChangeLanguage();
    void SwapStyle();

    // Device settings.
    void ComboBox1Change();
    void ComboBox1Refill(); // the muting list follows the unit
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox5Change();
    void ComboBox6Change();
    void ComboBox7Change();
    void ComboBox8Change();
    void ComboBox9Change();
    void ComboBox10Change();
    void ComboBox12Change();
    void ComboBox13Change();
    void ColorBox1Change();
    void ComboBoxH1Change();
    void CheckBox1Change();
    void CheckBox2Change();
    void CheckBox3Change();
    void CheckBox4Change();
    void CheckBox5Change();

    // Volume memories.
    void ComboBox14Change();

    // Source list.
    void ComboBox4Change();

    // Routing schematic and levels.
    void RoutingButtonClick(); // SpeedButton1A..SpeedButton7C
    void CheckAllButtons();
    void SetExinDamp();
    void BridgeButtonClick(int zone); // SpeedButtonAA, BB, CC
    void ShowRouting();
    void Image41DblClick();
    void MoveTB1(QWidget* field, int x, int y, int value, int code, int minimum, int maximum);
    void RefreshLevels();
    void ListBox1Click();
    void ListBox1DblClick();
    void ListBox2DblClick();
    void LevelFieldClick(QLineEdit* field);
    void DelayFieldClick(int o); // Edit10..13

    // Outlets; o = 1..4.
    void CheckBoxAktChange(int o);
    void SpeedButtonOutletClick(int o); // SpeedButton1..4
    void NameFieldChange(int o);        // Edit1..4
    void CheckBoxAusStbChange(int o);
    void CheckBoxAusAusChange(int o);
    void CheckBoxPhaseChange(int o);
    void Image14DblClick();
    void Image15DblClick();
    void SMode(bool fourOutlets);

    void FormCreate();
    void buildSchematic();
    void buildSources();
    void buildOutlets();
    void buildSettings();
    void buildCommands();
    void connectHandlers();
    void applyLanguageTexts(int language);
    void fillSourceList();
    void fillMemoryList();
    void loadSource();
    void showOutletDelay(int o);
    QString displayName(const std::string& name) const;
    std::string storedText(const QString& text) const;
    report::Selections reportSelections() const;

    TDocument* const document_;  // owns the configuration
    core::ConfigModel& model_;  // the document's model, as the handlers write it
    TTravinPrompts prompts_;
    // The other windows and helpers. The About box, the name entry and the IR
    // routing table are made by the accessors below when first used.
    TTravinParts parts_;
    TRouteRows routesSeen_; // the IR routing table's rows until it is made
    TAboutBox* aboutBox();
    TEditBox* editBox();
    TIRouteBox* irouteBox();
    TShownLanguage* language_ = nullptr; // the language the helpers follow
    std::unique_ptr<TWindowContext> context_; // what the helpers are given
    TAccessibility* access_ = nullptr; // keyboard, names and tooltips
    std::unique_ptr<QtTranslation> qtTranslation_; // Qt's own dialogs in the shown language
    std::unique_ptr<SettingBoxes> settings_; // the settings combos, one table row each
    std::optional<std::string> startupFile_;
    std::unique_ptr<ControlIndex> controls_; // control() by name
    bool shown_ = false;
    int shownLanguage_ = 1;
    QString okText_, cancelText_; // Qt's OK and Cancel as the window was made
    // The image the user agreed to lose by closing: Qt may deliver one close
    // twice, and it is not asked again.
    std::optional<core::ConfigImage> closeAgreed_;
};
