// The main window's open and save dialogs.

#include "ui/main/file_dialogs.h"

#include "ui/main/document.h"
#include "ui/main/layout.h"

#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace {

using layout::qs;

// The path is made absolute first: "/data/a.tvc" gives "/data", while a bare "a.tvc" gives the
// current working directory.
QString folderOf(const std::string& file) { return QFileInfo(QString::fromStdString(file)).absolutePath(); }

} // namespace

// The window becomes the QObject parent and deletes this object with itself; the document is only
// borrowed and must outlive every dialog request.
TFileDialogs::TFileDialogs(QWidget* window, const TDocument* document, std::function<int()> language)
    : QObject(window)
    , window_(window)
    , document_(document)
    , language_(std::move(language))
{
    setObjectName(QStringLiteral("FileDialogs"));
}

QFileDialog* TFileDialogs::openDialog(text::DocumentTextId title)
{
    // What is set here stays for the dialog's lifetime; the window owns it as its parent.
    if (!openDialog_) {
        openDialog_ = new QFileDialog(window_);
        openDialog_->setObjectName(QStringLiteral("OpenDialog1"));
        openDialog_->setAcceptMode(QFileDialog::AcceptOpen);
        openDialog_->setFileMode(QFileDialog::ExistingFile);
        openDialog_->setDefaultSuffix(QStringLiteral("tvc"));
        openDialog_->setViewMode(QFileDialog::Detail);
    }
    // Asked again on each call, because the language and the title can differ from the last time.
    const int L = language_();
    openDialog_->setWindowTitle(qs(text::documentText(title, L)));
    // "*.*" would hide files without a dot, also ones this program saved without an extension.
    openDialog_->setNameFilters({qs(text::documentText(text::docConfigurationFiles, L)),
                                 qs(text::documentText(text::docAllFiles, L))});
    // Taken from the model's currentFileName, not from file(), which is empty while the document
    // has no file.
    openDialog_->setDirectory(folderOf(document_->proposedName()));
    return openDialog_;
}

// Returns the dialog prepared but not shown; the caller runs it.
QFileDialog* TFileDialogs::saveDialog()
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(window_);
        saveDialog_->setObjectName(QStringLiteral("SaveDialog1"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        // Unlike ExistingFile, this accepts a name that does not exist yet.
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension gets this one: "a" becomes "a.tvc".
        saveDialog_->setDefaultSuffix(QStringLiteral("tvc"));
        saveDialog_->setViewMode(QFileDialog::Detail);
    }
    const int L = language_();
    saveDialog_->setWindowTitle(qs(text::documentText(text::docSaveTitle, L)));
    saveDialog_->setNameFilters({qs(text::documentText(text::docConfigurationFiles, L))});
    saveDialog_->setDirectory(folderOf(document_->proposedName()));
    return saveDialog_;
}
