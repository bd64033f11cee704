#pragma once
// The main window shown for a test, with its error boxes collected.

#include "support/form_by_name.h"
#include "ui/main/travinbox.h"

#include <QStringList>
#include <QWindow>
#include <QtTest>

#include <memory>

// The caption as a window shows it: Qt's "[*]" placeholder becomes "*" while
// the configuration has unsaved changes, and nothing otherwise; also for a
// window that was never shown.
inline QString shownCaption(const QWidget* window)
{
    QString title = window->windowTitle();
    return title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
}

// The window's caption without a file.
inline const QString programTitle = QStringLiteral("Quorbel Travin Configuration-Software");

// The flags that switch the window's language: English, German, French, Spanish.
inline constexpr const char* languageFlags[] = {"Image35", "Image34", "Image36", "Image37"};

struct WindowUnderTest {
    std::unique_ptr<TTravinBox> box;
    // The window's controls, found by their object names.
    const TTravinForm form = formtest::formByName(*box);
    QStringList errors; // "title|text" of every error box

    explicit WindowUnderTest(const QString& startupFile = {})
        : box(std::make_unique<TTravinBox>(startupFile.isEmpty() ? std::nullopt : std::optional(startupFile.toStdString())))
    {
        box->prompts().showError = [this](const QString& title, const QString& text) { errors << title + "|" + text; };
        box->show();
        if (!QTest::qWaitForWindowExposed(box.get()))
            qWarning("the window was not exposed");
    }

    // A control of the window itself (its panel, or the sockets above it),
    // never one of the same name in a dialog.
    template <typename T = QWidget>
    T* get(const QString& name) const
    {
        T* widget = box->control<T>(name);
        if (!widget)
            widget = box->findChild<T*>(name, Qt::FindDirectChildrenOnly);
        if (!widget)
            qWarning("no control %s", qPrintable(name));
        return widget;
    }

    // The window's commands by object name; trigger() tells whether the
    // command was enabled (and so ran).
    QAction* action(const QString& name) const { return formtest::action(*box, name); }
    bool trigger(const QString& name) const { return formtest::trigger(*box, name); }

    core::ConfigModel& model() { return box->document()->model(); }

    // The caption as the window shows it: Qt's "[*]" placeholder of the
    // window title becomes "*" while the configuration has unsaved changes.
    QString caption() const { return box->windowHandle() ? box->windowHandle()->title() : QString(); }
};
