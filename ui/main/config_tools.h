#pragma once
// Tools for preparing configurations, wired into the main window:
// - "Compare with file…" (Ctrl+D on the main window, and the print window's
//   compare button): shows the differences between the configuration in the
//   editor and a chosen file as a page of the print window; loads nothing
//   into the model;
// - copying a source's setup on the source list (Ctrl+C, Ctrl+V while the
//   list has the focus, and its context menu with Copy, Paste and "Paste to
//   all sources"; the keys stay the list's where a menu shows them too). Each paste is one change of the model, made by one
//   handler, and the window then shows the pasted setup.

#include "core/source_setup.h"
#include "ui/main/window_context.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QListWidget;
class QMenu;
class QPoint;
class TPrintBox;

class TConfigTools : public QObject {
    Q_OBJECT
public:
    // `print` is the window's print window, which shows the comparison. The
    // commands Compare, Copy, Paste and Paste to all sources are the tools'.
    TConfigTools(const TWindowContext& context, TPrintBox* print);

    // Asks for the file to compare with; defaults to the window's open dialog,
    // titled for comparing. Tests replace it.
    std::function<QString()> askComparePath;

    // Asks for a file (askComparePath) and shows the differences
    // from the editor's configuration to it in the print window, opening the
    // print window when it is not open yet.
    void CompareWithFile();

    // The source list's commands, on the selected source.
    void CopySetup();
    void PasteSetup();
    void PasteToAllSources();
    bool hasCopiedSetup() const { return copied_.has_value(); }
    const std::optional<core::SourceSetup>& copiedSetup() const { return copied_; }
    // Enables Copy while a source is selected, Paste and Paste to all
    // sources while a setup is copied (and Paste while a source is selected).
    void refreshActions();

    // The tools' commands, from the window's commands.
    QAction* CompareAction = nullptr; // Ctrl+D on the main window
    QMenu* SourceMenu = nullptr;      // the source list's context menu
    QAction* CopyAction = nullptr;
    QAction* PasteAction = nullptr;
    QAction* PasteAllAction = nullptr;

signals:
    // A setup was pasted into the selected source (or into all): the window shows it.
    void setupPasted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSourceMenu(const QPoint& at);
    int selectedSource() const;

    const TWindowContext context_;
    TPrintBox* const print_;
    QListWidget* const list_; // the source list, whose keys are taken
    std::optional<core::SourceSetup> copied_;
};
