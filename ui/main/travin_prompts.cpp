// The main window's prompts as Qt's file dialogs and message boxes.

#include "ui/main/travin_prompts.h"

#include "text/document_texts.h"
#include "text/file_texts.h"
#include "text/language_table.h"
#include "ui/main/file_dialogs.h"
#include "ui/main/layout.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <cerrno>
#include <utility>

// Fills each prompt slot with a lambda that runs a modal dialog and turns its result into a path
// or an enum value. The lambdas outlive this call, so they capture by value; the objects behind
// `window` and `dialogs` must exist whenever a prompt is called. Assigning to a slot afterwards
// replaces its dialog.
void TTravinPrompts::useStandardDialogs(QWidget* window, std::function<int()> language, TFileDialogs* dialogs)
{
    using layout::qs;
    // Calls language() at each use, so a box opened after a language switch has its buttons in the
    // new language.
    auto t = [language](text::DocumentTextId id) { return qs(text::documentText(id, language())); };

    askOpenPath = [dialogs] {
        QFileDialog* dialog = dialogs->openDialog();
        // Cancel gives an empty path; value(0) gives one too if the selection is empty, where an
        // index access would be out of range.
        return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    };
    askSavePath = [window, language, dialogs](const QString& preset) {
        QFileDialog* dialog = dialogs->saveDialog();
        dialog->selectFile(preset);
        // A refused choice runs the same dialog again, until a path is accepted or the user
        // cancels.
        while (dialog->exec() == QDialog::Accepted) {
            const QString path = dialog->selectedFiles().value(0);
            const QFileInfo file(path);
            // isWritable() is false for a file that does not exist, so without the exists() test
            // every new name would be refused.
            if (!file.exists() || file.isWritable())
                return path;
            // A read-only file is not replaced: choose another.
            QMessageBox::warning(window, QStringLiteral("ERROR"),
                                 qs(text::aboutFile(path.toStdString(), text::systemErrorText(EACCES, language()))));
        }
        return QString();
    };

    askSaveChanges = [window, t](const QString& question) {
        QMessageBox box(QMessageBox::Question, qs(text::txtProgramTitle), question, QMessageBox::NoButton, window);
        QPushButton* save = box.addButton(t(text::docSave), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(t(text::docDiscard), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(t(text::docCancel), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Escape and the title bar's close button count as Cancel.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return Answer::Save;
        if (box.clickedButton() == discard)
            return Answer::Discard;
        // Whatever is not clearly Save or Discard ends as Cancel, so changes are dropped only on
        // an explicit click.
        return Answer::Cancel;
    };

    askOverwriteChanged = [window, t](const QString& question) {
        QMessageBox box(QMessageBox::Warning, qs(text::txtProgramTitle), question, QMessageBox::NoButton, window);
        QPushButton* overwrite = box.addButton(t(text::docOverwrite), QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(t(text::docSaveAs), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(t(text::docCancel), QMessageBox::RejectRole);
        // Enter in the freshly opened box picks Save as, which leaves the file changed on disk
        // alone; overwriting takes a deliberate choice.
        box.setDefaultButton(saveAs);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == overwrite)
            return Overwrite::Overwrite;
        if (box.clickedButton() == saveAs)
            return Overwrite::SaveAs;
        return Overwrite::Cancel;
    };

    askRetryBusy = [window, t](const QString& text) {
        QMessageBox box(QMessageBox::Information, qs(text::txtProgramTitle), text, QMessageBox::NoButton, window);
        QPushButton* retry = box.addButton(t(text::docRetry), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(t(text::docCancel), QMessageBox::RejectRole);
        box.setDefaultButton(retry);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == retry ? Busy::Retry : Busy::Cancel;
    };

    const auto message = [window](const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
        box.exec();
    };
    // Both slots hold a copy of the same lambda with the same warning icon, so only the caller's
    // title and text tell an error from a warning.
    showError = message;
    showWarning = message;
}
