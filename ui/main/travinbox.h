#pragma once
// The editor's main window: the routing schematic with its level fields, the
// source list and the outlet panel, the device settings, the volume memories,
// the language flags and the Load, Save and Print commands.
//
// Controls carry the object names of the window's form (ComboBox4, EditE1,
// SpeedButton3B, ...), so families are addressed by name plus number. Every
// handler writes its change into the model at once.

#include "core/config_model.h"
#include "ui/main/control_index.h"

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
class SettingControls;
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

class TTravinBox : public QWidget {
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
    void ChangeLanguage();
    void SwapStyle();
    bool isDarkScheme() const;

    // Files. Failures are reported through showError. Only regular files are
    // loaded (after following links): a pipe or device is refused, never waited
    // for. Paths as bytes are kept as the system gave them; savedata and
    // saveFile tell whether the file was written.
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

    // Ways to answer the window's prompts; they default to Qt's dialogs and
    // message boxes. Tests replace them.
    std::function<QString()> askOpenPath;
    std::function<QString(const QString& preset)> askSavePath;
    std::function<void(const QString& title, const QString& text)> showError;

    // Handlers, named after their control and event.
    void Image35Click();
    void Image34Click();
    void Image36Click();
    void Image37Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void ImageAboutClick(); // Image10..Image13
    void Panel1DblClick();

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
    void ListBox2DblClick();

    // Source list.
    void ComboBox4Change();
    void ListBox1Click();
    void ListBox1DblClick();

    // Routing schematic and levels.
    void RoutingButtonClick(); // SpeedButton1A..SpeedButton7C
    void CheckAllButtons();
    void SetExinDamp();
    void BridgeButtonClick(int zone); // SpeedButtonAA, BB, CC
    void ShowRouting();
    void Image41DblClick();
    static QString makeDB(int value);
    void MoveTB1(int x, int y, int value, int code, int minimum, int maximum);
    void LevelFieldClick(QLineEdit* field);
    void RefreshLevels();

    // Outlets; o = 1..4.
    void CheckBoxAktChange(int o);
    void SpeedButtonOutletClick(int o); // SpeedButton1..4
    void DelayFieldClick(int o);        // Edit10..13
    void NameFieldChange(int o);        // Edit1..4
    void CheckBoxAusStbChange(int o);
    void CheckBoxAusAusChange(int o);
    void CheckBoxPhaseChange(int o);
    void Image14DblClick();
    void Image15DblClick();
    void SMode(bool fourOutlets);

    // The other windows.
    TAboutBox* AboutBox = nullptr;
    TSliderBox* SliderBox = nullptr;
    TEditBox* EditBox = nullptr;
    TPrintBox* PrintBox = nullptr;
    TIRouteBox* IRouteBox = nullptr;

    // Modified mark, the question before losing changes, Save and Save As,
    // undo and redo, New, the shortcuts, dropped files and the file dialogs.
    DocumentKeeper* Document = nullptr;
    // Comparing with a file and copying a source's setup.
    TConfigTools* Tools = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    void selectLanguage(int language);
    void showOutletDelay(int o);
    QString displayName(const std::string& name) const;
    std::string storedText(const QString& text) const;
    void placeNextToWindow(QWidget* window);


    TDocument* const document_;  // owns the configuration
    core::ConfigModel& model_;  // the document's model, as the handlers write it
    TAccessibility* access_ = nullptr; // keyboard, names and tooltips
    std::unique_ptr<QtTranslation> qtTranslation_; // Qt's own dialogs in the shown language
    std::unique_ptr<SettingControls> settings_; // the settings combos, one table row each
    std::optional<std::string> startupFile_;
    mutable std::unique_ptr<ControlIndex> controls_; // control() by name
    bool shown_ = false;
    int shownLanguage_ = 1;

public:
    // Controls used across the window's parts.
    QFrame* Panel1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox14 = nullptr;
    QComboBox* ColorBox1 = nullptr;
    QComboBox* ComboBoxH1 = nullptr;
    std::array<QComboBox*, 15> ComboBox{}; // ComboBox1..ComboBox14 at [1..14]
    std::array<QCheckBox*, 6> CheckBox{};  // CheckBox1..CheckBox5 at [1..5]
    std::array<std::array<QToolButton*, core::zoneCount>, core::inputCount> routingButtons{}; // [k][g]
    std::array<QToolButton*, core::zoneCount> bridgeButtons{};
    std::array<QLineEdit*, core::inputCount> inputFields{};          // EditE1..EditE7
    std::array<QLineEdit*, core::outputChannelCount> outputFields{}; // EditAL, AR, BL, BR, CL, CR
    std::array<QLineEdit*, core::zoneCount> exinFields{};            // EditRed, EditGrn, EditYel
    std::array<QCheckBox*, core::outletSlots> activateBoxes{};       // CheckBoxAkt1..4
    std::array<QToolButton*, core::outletSlots> onOffButtons{};      // SpeedButton1..4
    std::array<QLineEdit*, core::outletSlots> delayFields{};         // Edit10..13
    std::array<QLineEdit*, core::outletSlots> nameFields{};          // Edit1..4
    std::array<QCheckBox*, core::outletSlots> standbyBoxes{};        // CheckBoxAusStb1..4
    std::array<QCheckBox*, core::outletSlots> offBoxes{};            // CheckBoxAusAus1..4
    std::array<QCheckBox*, core::outletSlots> phaseBoxes{};          // CheckBoxPhase1..4
    std::array<TShape*, 133> Shape{};                                // Shape1..Shape132 at [1..132]
    std::array<TImage*, 42> Image{};                                 // Image1..Image41 at [1..41]
    std::array<QToolButton*, 8> commandButtons{};                    // SpeedButton5..7 at [5..7]
};
