#pragma once
// Keeps a name field within the bytes a configuration file keeps of a name:
// 15 bytes of UTF-8, never ending inside a character. What the field shows is
// then what is saved. Typing, pasting, dropping and input methods are all
// limited, also after a longer name (say a 16-byte one from a file) has been
// put into the field by the program: an edit may shorten such a name, but
// nothing it inserts may make the text longer than the limit. What is inserted
// is cut to what fits, at the last whole character, so pasting a long text
// inserts its first characters. Once a character has been refused for want
// of room the field is full: later characters are refused too, until
// something is deleted (Backspace, Delete, a selection cut or typed over), so
// that the name kept is always the start of what was typed ("Wärmepumpe
// Außen" keeps "Wärmepumpe Au", never "Wärmepumpe Aue"). Text set by the
// program is shown as it is. A field the focus leaves shows the start of its
// text. When an edit is cut, a hint by the field says why (setHint); `cut` is
// raised too.

#include <QObject>
#include <QString>

class QLineEdit;

class NameLimit : public QObject {
    Q_OBJECT
public:
    // Limits `edit` to `maxBytes` bytes of UTF-8; the limiter belongs to the field.
    static NameLimit* attach(QLineEdit* edit, int maxBytes = 15);

    // The limiter of `edit`, or nullptr.
    static NameLimit* of(const QLineEdit* edit);

    // The hint shown by the field when an edit is cut (in the window's language).
    void setHint(const QString& hint) { hint_ = hint; }
    const QString& hint() const { return hint_; }

    // A new name is being entered (a dialog opens with it): the field takes
    // characters again as far as they fit, even if it was full when last used.
    void clearFull() { full_ = false; }

    // UTF-8 length of `text`.
    static int utf8Bytes(const QString& text);

    // The result of an edit that turned `before` into `after`, limited: when
    // `after` is too long, the inserted part is cut, at a character boundary,
    // to what fits beside the text the edit kept. `cursor` receives the
    // position after what was inserted. `full` tells whether the field was
    // full before the edit (then an edit that deletes nothing inserts
    // nothing) and receives whether it is after it: an edit that deletes
    // something ends it, one that was cut begins it.
    static QString limitedEdit(const QString& before, const QString& after, int maxBytes, int& cursor, bool& full);

signals:
    void cut(); // an edit was cut to the limit

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NameLimit(QLineEdit* edit, int maxBytes);
    void textChanged(const QString& text);
    void textEdited(const QString& text);
    bool limit(const QString& before, const QString& after); // true when the text was cut

    QLineEdit* edit_;
    int maxBytes_;
    QString hint_;
    // The text before the latest change and after it. Every edit by the user
    // comes inside an event to the field, at whose start the field's text is
    // taken afresh: text set by the program with signals blocked is seen too.
    QString previous_;
    QString current_;
    bool editPending_ = false;
    // Full since a character was refused: as long as the field shows fullText_.
    bool full_ = false;
    QString fullText_;
};
