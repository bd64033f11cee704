#pragma once
// Edit > Paste special…: of the source setup copied on the source list, only
// its levels, only its routing (the zones' inputs and the loop bridges) or
// only its outlet actions, into the selected source or into every source in
// use; one document step. The main window then shows the selected source.

#include <QDialog>

class QAction;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class TTravinBox;

class TPasteSpecial : public QDialog {
    Q_OBJECT
public:
    // Made by `window` after its tools and before its menu bar.
    explicit TPasteSpecial(TTravinBox* window);

    QRadioButton* part(int which) const { return parts_[which]; } // levels, routing, outlets
    QRadioButton* target(int which) const { return targets_[which]; } // selected, all

    // The choices as they stand: pastes and closes (the OK button).
    void paste();

signals:
    void pasted();

private:
    void prepare();

    TTravinBox* window_;
    QAction* action_;
    QRadioButton* parts_[3];
    QRadioButton* targets_[2];
    QLabel* what_;
    QLabel* where_;
    QLabel* nothing_;
    QDialogButtonBox* buttons_;
};
