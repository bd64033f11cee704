#pragma once
// The main window's controls as a user finds them: each looked up by its
// object name, on the window's panel or among the sockets above it (never a
// control of the same name in one of the dialogs). A control that is missing
// stays null and is reported.

#include "ui/main/controls.h"
#include "ui/main/travin_form.h"
#include "ui/main/travinbox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace formtest {

template <typename T>
T* named(const TTravinBox& window, const QString& name)
{
    T* control = window.control<T>(name);
    if (!control)
        control = window.findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!control)
        qWarning("no control %s", qPrintable(name));
    return control;
}

// One of the window's commands (ActionUndo, CompareAction, CopyAction, ...) by name.
inline QAction* action(const TTravinBox& window, const QString& name)
{
    auto* found = window.findChild<QAction*>(name);
    if (!found)
        qWarning("no action %s", qPrintable(name));
    return found;
}

// Triggers the command as its key or menu entry does, when it is enabled;
// tells whether it was.
inline bool trigger(const TTravinBox& window, const QString& name)
{
    QAction* command = action(window, name);
    if (!command || !command->isEnabled())
        return false;
    command->trigger();
    return true;
}

inline TTravinForm formByName(const TTravinBox& window)
{
    TTravinForm f;
    const auto n = [](const char* pattern, int number) { return QString::fromLatin1(pattern).arg(number); };
    f.Panel1 = named<QFrame>(window, QStringLiteral("Panel1"));
    f.ListBox1 = named<QListWidget>(window, QStringLiteral("ListBox1"));
    f.ListBox2 = named<QListWidget>(window, QStringLiteral("ListBox2"));
    f.ComboBox4 = named<QComboBox>(window, QStringLiteral("ComboBox4"));
    f.ComboBox14 = named<QComboBox>(window, QStringLiteral("ComboBox14"));
    f.ColorBox1 = named<QComboBox>(window, QStringLiteral("ColorBox1"));
    f.ComboBoxH1 = named<QComboBox>(window, QStringLiteral("ComboBoxH1"));
    for (int i : {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13})
        f.ComboBox[i] = named<QComboBox>(window, n("ComboBox%1", i));
    for (int i = 1; i <= 5; ++i)
        f.CheckBox[i] = named<QCheckBox>(window, n("CheckBox%1", i));
    static const char zoneLetter[] = {'A', 'B', 'C'};
    for (int k = 0; k < core::inputCount; ++k)
        for (int g = 0; g < core::zoneCount; ++g)
            f.routingButtons[k][g] =
                named<QToolButton>(window, QStringLiteral("SpeedButton%1%2").arg(k + 1).arg(QLatin1Char(zoneLetter[g])));
    for (int g = 0; g < core::zoneCount; ++g)
        f.bridgeButtons[g] = named<QToolButton>(window, QStringLiteral("SpeedButton%1%1").arg(QLatin1Char(zoneLetter[g])));
    for (int k = 0; k < core::inputCount; ++k)
        f.inputFields[k] = named<QLineEdit>(window, n("EditE%1", k + 1));
    static const char* outputNames[] = {"EditAL", "EditAR", "EditBL", "EditBR", "EditCL", "EditCR"};
    for (int c = 0; c < core::outputChannelCount; ++c)
        f.outputFields[c] = named<QLineEdit>(window, QString::fromLatin1(outputNames[c]));
    static const char* exinNames[] = {"EditRed", "EditGrn", "EditYel"};
    for (int g = 0; g < core::zoneCount; ++g)
        f.exinFields[g] = named<QLineEdit>(window, QString::fromLatin1(exinNames[g]));
    for (int o = 1; o <= core::outletSlots; ++o) {
        f.activateBoxes[o - 1] = named<QCheckBox>(window, n("CheckBoxAkt%1", o));
        f.onOffButtons[o - 1] = named<QToolButton>(window, n("SpeedButton%1", o));
        f.delayFields[o - 1] = named<QLineEdit>(window, n("Edit%1", 9 + o));
        f.nameFields[o - 1] = named<QLineEdit>(window, n("Edit%1", o));
        f.standbyBoxes[o - 1] = named<QCheckBox>(window, n("CheckBoxAusStb%1", o));
        f.offBoxes[o - 1] = named<QCheckBox>(window, n("CheckBoxAusAus%1", o));
        f.phaseBoxes[o - 1] = named<QCheckBox>(window, n("CheckBoxPhase%1", o));
    }
    for (int i = 1; i < int(f.Shape.size()); ++i)
        f.Shape[i] = named<TShape>(window, n("Shape%1", i));
    for (int i = 1; i < int(f.Image.size()); ++i)
        if (i < 17 || i >= 34) // Image17..Image33 are not on the main window
            f.Image[i] = named<TImage>(window, n("Image%1", i));
    for (int i : {5, 6, 7})
        f.commandButtons[i] = named<QToolButton>(window, n("SpeedButton%1", i));
    return f;
}

} // namespace formtest
