#pragma once
// The main window's two file dialogs, OpenDialog1 and SaveDialog1: made when
// first needed and kept, in the window's language, opening in the folder of
// the document's file. The open dialog also serves comparing with a file,
// under its own title.

#include "text/document_texts.h"

#include <QObject>

#include <functional>

class QFileDialog;
class QWidget;
class TDocument;

class TFileDialogs : public QObject {
    Q_OBJECT
public:
    TFileDialogs(QWidget* window, const TDocument* document, std::function<int()> language);

    QFileDialog* openDialog(text::DocumentTextId title = text::docOpenTitle);
    QFileDialog* saveDialog();

private:
    QWidget* window_;
    const TDocument* document_;
    std::function<int()> language_;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
};
