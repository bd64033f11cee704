#pragma once

#include "core/config_model.h"
#include "ui/dialogs/route_rows.h"

#include <QDialog>

#include <array>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TDialogAccess;

// The IR routing table: sixteen routes, each a device command paired with an
// RC5 system and command. Modeless; its close box only hides it.
//
// Whoever pushes the model into the controls calls showRoutes(): it checks
// row n exactly when irRouteCommand[n-1] >= 0 for n = 1..16 (each change runs
// CheckBoxChange and Fill), then calls Fill() once more so unchanged rows show
// the model too.
//
// A command outside the offered keys 0..41 or a system outside 0..31 (a
// damaged file) shows no selection and stays in the model until the user
// picks another entry.
class TIRouteBox : public QDialog {
    Q_OBJECT
public:
    // When the sixteen rows are built: at once, or the first time the table
    // is shown or a row's control is asked for. A window that builds the table
    // when it starts but seldom shows it spares itself 64 controls that way;
    // the rows then keep their check states (and CheckBoxChange runs for
    // each change, as it would) until they are built.
    enum class Rows { Now, WhenUsed };

    // `seen`: the rows as a table made earlier would show them now.
    explicit TIRouteBox(core::ConfigModel& model, QWidget* parent = nullptr, Rows rows = Rows::Now,
                        const TRouteRows& seen = {});

    // Checks exactly the rows whose command is >= 0, then Fill().
    void showRoutes();

    // Refreshes all sixteen rows from the model; writes nothing into the model.
    void Fill();

    // Row n = 1..16; nullptr for any other n.
    QCheckBox* CheckBox(int n) const { return isRow(n) ? built().checkBoxes_[n - 1] : nullptr; }
    QComboBox* ComboBox(int n) const { return isRow(n) ? built().commandBoxes_[n - 1] : nullptr; }
    QComboBox* ComboBoxSub(int n) const { return isRow(n) ? built().systemBoxes_[n - 1] : nullptr; }
    QSpinBox* SpinEdit(int n) const { return isRow(n) ? built().spinEdits_[n - 1] : nullptr; }

    void setVisible(bool visible) override;

    // The change handlers of row n (other n are ignored).
    void CheckBoxChange(int n);    // check state changed, by the user or from code
    void ComboBoxChange(int n);    // the user picked a command
    void ComboBoxSubChange(int n); // the user picked a system
    void SpinEditChange(int n);    // the number changed

    // Names, descriptions and tooltips of the rows in `language` (0..3): at
    // once while the table is on the screen, else when it is next shown.
    void applyLanguage(int language);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* StaticText1 = nullptr; // "Travin Command"
    QLabel* StaticText2 = nullptr; // "RC5 Subcode"
    QLabel* StaticText3 = nullptr; // "RC5 Command"

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool isRow(int n) { return n >= 1 && n <= core::routeCount; }
    void FormCreate();
    void placeControls();
    void fillRow(int n);
    const TIRouteBox& built() const;
    void buildRows();
    bool rowChecked(int n) const;
    void setRowChecked(int n, bool checked);
    void describeRows(int language); // names, tooltips, Tab order and focus mark of the built rows

    core::ConfigModel& model_;
    bool placed_ = false;
    TDialogAccess* access_ = nullptr;
    bool rowsBuilt_ = false;
    TRouteRows unbuilt_; // the rows' check states and numbers before they are built
    QAbstractItemModel* systemList_ = nullptr;     // shared by the rows' RC5 system lists
    QAbstractItemModel* keyList_ = nullptr;        // shared by the rows' command lists
    std::array<QCheckBox*, core::routeCount> checkBoxes_{};
    std::array<QComboBox*, core::routeCount> commandBoxes_{};
    std::array<QComboBox*, core::routeCount> systemBoxes_{};
    std::array<QSpinBox*, core::routeCount> spinEdits_{};
};
