#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDialogAccess;

// The name entry dialog. The caller sets the two prompt lines and the text,
// runs exec(), and on result 1 (OK) stores Edit1's text. Cancel, Escape and
// the close box give result 2.
class TEditBox : public QDialog {
    Q_OBJECT
public:
    explicit TEditBox(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* Edit1 = nullptr; // at most 15 bytes of UTF-8 typed or pasted
    QPushButton* BitBtn1 = nullptr; // OK, default button, result 1
    QPushButton* BitBtn2 = nullptr; // Cancel, result 2

    // Names, descriptions and tooltips in `language` (0..3), from the next
    // showing on; the name field is named by the prompt.
    void applyLanguage(int language);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDialogAccess* access_ = nullptr;
};
