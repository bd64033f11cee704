#include "ui/dialogs/iroute_box.h"

#include "text/dialog_access_texts.h"
#include "text/language_table.h"
#include "ui/dialogs/combo_font.h"
#include "ui/dialogs/dialog_access.h"
#include "ui/dialogs/dialog_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringListModel>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Every remote key but the last one, "---", can be routed.
int routableKeys() { return text::listLength(text::lstRemoteKeys) - 1; }

constexpr int firstRowY = 32;
constexpr int rowPitch = 24;
constexpr int rowHeight = 22;
constexpr int systemWidth = 140; // up to 4 pixels before the number column at 408

std::int32_t magnitude(std::int32_t command)
{
    if (command == std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::max();
    return command < 0 ? -command : command;
}

} // namespace

TIRouteBox::TIRouteBox(core::ConfigModel& model, QWidget* parent, Rows rows, const TRouteRows& seen)
    : QDialog(parent, dialogs::closeBoxOnly())
    , model_(model)
    , unbuilt_(seen)
{
    setObjectName(QStringLiteral("IRouteBox"));
    setWindowTitle(QStringLiteral("IRouteBox"));
    setModal(false);
    setFixedSize(556, 483);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 16, 520, 456);
    QFont bold = font();
    bold.setBold(true);
    GroupBox1->setFont(bold); // title and headings

    auto heading = [this](const char* name) {
        auto* label = new QLabel(GroupBox1);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    StaticText1 = heading("StaticText1");
    StaticText2 = heading("StaticText2");
    StaticText3 = heading("StaticText3");

    FormCreate();
    placeControls();

    access_ = new TDialogAccess(this);
    access_->applyTexts = [this](int language) { describeRows(language); };
    if (rows == Rows::Now)
        buildRows();
}

const TIRouteBox& TIRouteBox::built() const
{
    if (!rowsBuilt_)
        const_cast<TIRouteBox*>(this)->buildRows();
    return *this;
}

void TIRouteBox::buildRows()
{
    if (rowsBuilt_)
        return;
    rowsBuilt_ = true;
    // The rows in the window's Tahoma at 12 pixels (where only its
    // Tahoma-metric copy is installed, that one), in which the longest RC5
    // system names fit their column; explicitly not bold, so that the rows
    // do not inherit the group box's face.
    QFont rowFont = font();
    rowFont.setFamily(QStringLiteral("Tahoma"));
    rowFont.setPixelSize(12);
    rowFont.setBold(false);
    const int top = GroupBox1->contentsRect().top();

    for (int n = 1; n <= core::routeCount; ++n) {
        const int r = n - 1;
        const QString number = QString::number(n);

        auto* check = new QCheckBox(QStringLiteral("Route ") + number, GroupBox1);
        check->setObjectName(QStringLiteral("CheckBox") + number);
        check->setFont(rowFont);
        check->setChecked(unbuilt_.checked(r));

        // All sixteen rows offer the same two lists: one item model each,
        // shared, instead of sixteen copies.
        auto* command = new QComboBox(GroupBox1);
        command->setObjectName(QStringLiteral("ComboBox") + number);
        dialogs::setComboFont(command, rowFont);
        command->setMaxVisibleItems(16);
        command->setModel(keyList_);

        auto* system = new QComboBox(GroupBox1);
        system->setObjectName(QStringLiteral("ComboBoxSub") + number);
        dialogs::setComboFont(system, rowFont);
        system->setMaxVisibleItems(16);
        system->setModel(systemList_);

        auto* spin = new QSpinBox(GroupBox1);
        spin->setObjectName(QStringLiteral("SpinEdit") + number);
        spin->setFont(rowFont);
        spin->setRange(0, 255);
        spin->setValue(unbuilt_.number(r));

        checkBoxes_[r] = check;
        commandBoxes_[r] = command;
        systemBoxes_[r] = system;
        spinEdits_[r] = spin;

        const int y = top + firstRowY + r * rowPitch;
        check->setGeometry(24, y, 90, rowHeight);
        command->setGeometry(120, y, 130, rowHeight);
        // Wider than the heading by the room left before the number column.
        system->setGeometry(264, y, systemWidth, rowHeight);
        spin->setGeometry(408, y, 70, rowHeight);

        // Check boxes react to code as to a click; the combo boxes only to a
        // user's choice; the spin edits to every change of their number.
        connect(check, &QCheckBox::toggled, this, [this, n] { CheckBoxChange(n); });
        connect(command, &QComboBox::activated, this, [this, n] { ComboBoxChange(n); });
        connect(system, &QComboBox::activated, this, [this, n] { ComboBoxSubChange(n); });
        connect(spin, &QSpinBox::valueChanged, this, [this, n] { SpinEditChange(n); });
    }
    // A clear row shows no selection and cannot be edited; a checked one the model.
    Fill();
}

void TIRouteBox::setVisible(bool visible)
{
    if (visible)
        buildRows();
    QDialog::setVisible(visible);
}

// Positions count from the top of the group box's inner area, below its title.
void TIRouteBox::placeControls()
{
    const int top = GroupBox1->contentsRect().top();
    StaticText1->setGeometry(120, top + 8, 130, 18);
    StaticText2->setGeometry(264, top + 8, 123, 18);
    StaticText3->setGeometry(408, top + 8, 100, 18);
}

void TIRouteBox::FormCreate()
{
    GroupBox1->setTitle(QStringLiteral("IR Routing Table"));
    StaticText1->setText(QStringLiteral("Travin Command"));
    StaticText2->setText(QStringLiteral("RC5 Subcode"));
    StaticText3->setText(QStringLiteral("RC5 Command"));

    QStringList systems;
    for (int i = 0; i < text::listLength(text::lstRc5Systems); ++i)
        systems << dialogs::qs(text::listItem(text::lstRc5Systems, 0, i));
    QStringList keys;
    for (int i = 0; i < routableKeys(); ++i)
        keys << dialogs::qs(text::listItem(text::lstRemoteKeys, 0, i));
    systemList_ = new QStringListModel(systems, this);
    keyList_ = new QStringListModel(keys, this);
}

void TIRouteBox::showRoutes()
{
    for (int n = 1; n <= core::routeCount; ++n)
        setRowChecked(n, model_.irRouteCommand[n - 1] >= 0);
    Fill();
}

bool TIRouteBox::rowChecked(int n) const
{
    return rowsBuilt_ ? checkBoxes_[n - 1]->isChecked() : unbuilt_.checked(n - 1);
}

void TIRouteBox::setRowChecked(int n, bool checked)
{
    if (rowsBuilt_) {
        checkBoxes_[n - 1]->setChecked(checked); // runs CheckBoxChange when it changes
    } else if (unbuilt_.setChecked(n - 1, checked)) {
        CheckBoxChange(n);
    }
}

void TIRouteBox::Fill()
{
    if (!rowsBuilt_) {
        // The rows show the model when they are built; a clear row's number
        // then is the one it showed when it was last checked, as a built row keeps it.
        unbuilt_.fill(model_);
        return;
    }
    for (int n = 1; n <= core::routeCount; ++n)
        fillRow(n);
}

void TIRouteBox::fillRow(int n)
{
    const int r = n - 1;
    QComboBox* command = commandBoxes_[r];
    QComboBox* system = systemBoxes_[r];
    QSpinBox* spin = spinEdits_[r];
    const QSignalBlocker blockCommand(command);
    const QSignalBlocker blockSystem(system);
    const QSignalBlocker blockSpin(spin);

    if (checkBoxes_[r]->isChecked()) {
        spin->setEnabled(true);
        command->setEnabled(true);
        system->setEnabled(true);
        const std::int32_t key = model_.irRouteCommand[r];
        const int rc5System = model_.irRouteRc5System[r];
        command->setCurrentIndex(key >= 0 && key < command->count() ? static_cast<int>(key) : -1);
        system->setCurrentIndex(rc5System < system->count() ? rc5System : -1);
        spin->setValue(model_.irRouteRc5Command[r]);
    } else {
        command->setCurrentIndex(-1);
        system->setCurrentIndex(-1);
        spin->setEnabled(false);
        command->setEnabled(false);
        system->setEnabled(false);
    }
}

void TIRouteBox::CheckBoxChange(int n)
{
    if (!isRow(n))
        return;
    std::int32_t& command = model_.irRouteCommand[n - 1];
    const std::int32_t key = magnitude(command);
    // A file keeps the command in one signed byte: -128 (from a damaged file)
    // has no positive twin there, and 128 would be saved as -128 again, still
    // off. Switched on it becomes 127, as an outlet action of -128 does.
    command = rowChecked(n) ? std::min<std::int32_t>(key, 127) : -key;
    Fill();
}

void TIRouteBox::ComboBoxChange(int n)
{
    if (!isRow(n))
        return;
    const int index = commandBoxes_[n - 1]->currentIndex();
    if (index >= 0)
        model_.irRouteCommand[n - 1] = index;
}

void TIRouteBox::ComboBoxSubChange(int n)
{
    if (!isRow(n))
        return;
    const int index = systemBoxes_[n - 1]->currentIndex();
    if (index >= 0)
        model_.irRouteRc5System[n - 1] = static_cast<std::uint8_t>(index);
}

void TIRouteBox::SpinEditChange(int n)
{
    if (!isRow(n))
        return;
    model_.irRouteRc5Command[n - 1] = static_cast<std::uint8_t>(spinEdits_[n - 1]->value());
}

void TIRouteBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred when first shown (unless the opener placed it); after that it
    // stays where the user put it.
    if (!placed_ && !event->spontaneous()) {
        dialogs::centreOnScreen(this);
        placed_ = true;
    }
    if (!event->spontaneous())
        access_->shown();
}

void TIRouteBox::applyLanguage(int language)
{
    access_->setLanguage(language);
}

// Each row is read left to right ("IR route 3: RC5 system"), the rows top to
// bottom; a combo box is named by its column, its value apart.
void TIRouteBox::describeRows(int language)
{
    setAccessibleName(dialogs::qs(text::dialogControlTexts("IRouteBox", "IRouteBox", language).name));
    QWidget* previous = nullptr;
    for (int n = 1; n <= core::routeCount; ++n) {
        QWidget* row[] = {CheckBox(n), ComboBox(n), ComboBoxSub(n), SpinEdit(n)};
        for (QWidget* control : row) {
            if (!control)
                continue;
            access::setTexts(control, text::dialogControlTexts("IRouteBox", control->objectName().toStdString(), language));
            access_->watch(control);
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
}

void TIRouteBox::keyPressEvent(QKeyEvent* event)
{
    // Only the main window's "Routing" check box and the close box hide the
    // table; Escape does not.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
