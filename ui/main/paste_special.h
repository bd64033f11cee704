#pragma once
// Edit > Paste special…: of the source setup copied on the source list, only
// its levels, only its routing (the zones' inputs and the loop bridges) or
// only its outlet actions, into the selected source or into every source in
// use; one document step. The main window then shows the selected source.

#include <QDialog>

#include "ui/main/window_context.h"

class QAction;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class TConfigTools;

class TPasteSpecial : public QDialog {
    Q_OBJECT
public:
    // Made by the window after its tools, which hold the copied setup.
    TPasteSpecial(const TWindowContext& context, const TConfigTools* tools);

    QRadioButton* part(int which) const { return parts_[which]; } // levels, routing, outlets
    QRadioButton* target(int which) const { return targets_[which]; } // selected, all

    // The choices as they stand: pastes and closes (the OK button).
    void paste();

signals:
    void pasted();

private:
    void prepare();

    const TWindowContext context_;
    const TConfigTools* tools_;
    QAction* action_;
    QRadioButton* parts_[3];
    QRadioButton* targets_[2];
    QLabel* what_;
    QLabel* where_;
    QLabel* nothing_;
    QDialogButtonBox* buttons_;
};
