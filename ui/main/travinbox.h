#pragma once
// The editor's main window: the routing schematic with its level fields, the
// source list and the outlet panel, the device settings, the volume memories,
// the language flags and the Load, Save and Print commands.
//
// The controls are the window's form (TTravinForm) and carry its object names
// (ComboBox4, EditE1, SpeedButton3B, ...): others find them by name through
// control(). Every handler writes its change into the model at once; the
// handlers only the window's own events call are private.

#include "core/config_model.h"
#include "ui/main/control_index.h"
#include "ui/main/travin_form.h"
#include "ui/main/travin_prompts.h"

#include <QFrame>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class DocumentKeeper;
class TDocument;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QtTranslation;
class SettingBoxes;
class TAboutBox;
class TAccessibility;
class TConfigTools;
class TEditBox;
class TImage;
class TIRouteBox;
class TPrintBox;
class TShape;
class TSliderBox;

namespace report {
struct Selections;
}

class TTravinBox : public QWidget, private TTravinForm {
    Q_OBJECT
public:
    // Creates the main window and, after it, the About box, the value slider,
    // the name entry, the print window and the IR routing dialog.
    explicit TTravinBox(QWidget* parent = nullptr);
    ~TTravinBox() override;

    // The configuration being edited: its model, undo history, saved state and file.
    TDocument* document() const { return document_; }
    core::ConfigModel& model() { return model_; }
    const core::ConfigModel& model() const { return model_; }

    // A configuration file to load when the window is first shown: by its
    // name as text, or as the bytes the system names it by (a command-line
    // argument, which need not be valid UTF-8).
    void setStartupFile(const QString& path) { startupFile_ = path.toStdString(); }
    void setStartupPath(const std::string& path) { startupFile_ = path; }

    // Start-up: colour scheme, factory values, refresh, source list, start-up
    // file. Runs once, from the first show, or directly when the window is
    // used without being shown.
    void FormShow();

    // Pushes the whole model into the controls.
    void ParaSet();
    // Shows the window in `language` (0..3), as a click on its flag does.
    void selectLanguage(int language);
    bool isDarkScheme() const;

    // Files. Failures are reported through prompts().showError. Only regular
    // files are loaded (after following links): a pipe or device is refused,
    // never waited for. Paths as bytes are kept as the system gave them;
    // savedata and saveFile tell whether the file was written.
    // A missing file is passed over in silence (the Load button's file that
    // vanished after the dialog), or reported (a file named at start).
    enum class MissingFile { Silent, Report };
    void loaddata(const QString& path);
    void loadFile(const std::string& path, MissingFile missing = MissingFile::Silent); // the path as bytes
    // Shows an image already read from `path` and checked, as a load does.
    void loadImage(const std::string& path, const core::ConfigImage& image);
    bool savedata(const QString& path);
    bool saveFile(const std::string& path); // the path as bytes

    // Shows the whole model: the source list with `source` selected and shown,
    // then every other control (as after a load).
    void showWholeModel(int source);

    // A control of the main window by name. Only the panel is searched: the
    // dialogs, children of the window too, have controls of the same names.
    template <typename T>
    T* control(const QString& name) const
    {
        if (!controls_)
            controls_ = std::make_unique<ControlIndex>(Panel1);
        return controls_->find<T>(name);
    }

    // The language whose texts the window shows.
    int shownLanguage() const { return shownLanguage_; }

    // What the settings controls show, for the report.
    report::Selections reportSelections() const;

    // How the window asks for files and reports errors (see TTravinPrompts).
    TTravinPrompts& prompts() { return prompts_; }

    // The other windows.
    TAboutBox* aboutBox() const { return AboutBox; }
    TSliderBox* sliderBox() const { return SliderBox; }
    TEditBox* editBox() const { return EditBox; }
    TPrintBox* printBox() const { return PrintBox; }
    TIRouteBox* irouteBox() const { return IRouteBox; }
    // Modified mark, the question before losing changes, Save and Save As,
    // undo and redo, New, the shortcuts, dropped files and the file dialogs.
    DocumentKeeper* keeper() const { return Document; }
    // Comparing with a file and copying a source's setup.
    TConfigTools* tools() const { return Tools; }

    // What the window's parts trigger besides the controls' own events: the
    // Load and Print commands (shortcuts), a source shown again after a paste,
    // and the keyboard's way to a level, delay or name.
    void SpeedButton5Click();
    void SpeedButton7Click();
    void ListBox1Click();
    void ListBox1DblClick();
    void ListBox2DblClick();
    void LevelFieldClick(QLineEdit* field);
    void DelayFieldClick(int o); // Edit10..13
    static QString makeDB(int value);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers, named after their control and event.
    void Image35Click();
    void Image34Click();
    void Image36Click();
    void Image37Click();
    void SpeedButton6Click();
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
    void MoveTB1(int x, int y, int value, int code, int minimum, int maximum);
    void RefreshLevels();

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
    void placeNextToWindow(QWidget* window);

    TDocument* const document_;  // owns the configuration
    core::ConfigModel& model_;  // the document's model, as the handlers write it
    TTravinPrompts prompts_;
    TAccessibility* access_ = nullptr; // keyboard, names and tooltips
    std::unique_ptr<QtTranslation> qtTranslation_; // Qt's own dialogs in the shown language
    std::unique_ptr<SettingBoxes> settings_; // the settings combos, one table row each
    std::optional<std::string> startupFile_;
    mutable std::unique_ptr<ControlIndex> controls_; // control() by name
    bool shown_ = false;
    int shownLanguage_ = 1;

    // The other windows and the window's parts.
    TAboutBox* AboutBox = nullptr;
    TSliderBox* SliderBox = nullptr;
    TEditBox* EditBox = nullptr;
    TPrintBox* PrintBox = nullptr;
    TIRouteBox* IRouteBox = nullptr;
    DocumentKeeper* Document = nullptr;
    TConfigTools* Tools = nullptr;
};
