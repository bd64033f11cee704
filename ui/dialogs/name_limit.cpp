#include "ui/dialogs/name_limit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>
#include <QTextBoundaryFinder>

NameLimit* NameLimit::attach(QLineEdit* edit, int maxBytes)
{
    return new NameLimit(edit, maxBytes);
}

NameLimit* NameLimit::of(const QLineEdit* edit)
{
    return edit ? edit->findChild<NameLimit*>(QStringLiteral("NameLimit"), Qt::FindDirectChildrenOnly) : nullptr;
}

NameLimit::NameLimit(QLineEdit* edit, int maxBytes)
    : QObject(edit)
    , edit_(edit)
    , maxBytes_(maxBytes)
    , previous_(edit->text())
    , current_(edit->text())
{
    setObjectName(QStringLiteral("NameLimit"));
    // textChanged comes first for every change, textEdited then for the user's.
    connect(edit, &QLineEdit::textChanged, this, &NameLimit::textChanged);
    connect(edit, &QLineEdit::textEdited, this, &NameLimit::textEdited);
    edit->installEventFilter(this);
}

bool NameLimit::eventFilter(QObject* watched, QEvent* event)
{
    // While the field is being destroyed it is no line edit any more (it still
    // gets a focus-out then): qobject_cast tells.
    if (watched == edit_ && qobject_cast<QLineEdit*>(watched)) {
        current_ = edit_->text();
        // Left for another control (Tab, a click), the field shows the start
        // of its name again, as after loading; not for its own context menu
        // nor while another window is active.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                edit_->setCursorPosition(0);
        }
    }
    return QObject::eventFilter(watched, event);
}

int NameLimit::utf8Bytes(const QString& text)
{
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

QString NameLimit::limitedEdit(const QString& before, const QString& after, int maxBytes, int& cursor, bool& full)
{
    cursor = static_cast<int>(after.size());
    if (!full && utf8Bytes(after) <= maxBytes)
        return after;

    // What the edit kept: a common start and a common end.
    qsizetype head = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    // Never split a surrogate pair at either edge.
    while (head > 0 && after.at(head - 1).isHighSurrogate())
        --head;
    while (tail > 0 && after.at(after.size() - tail).isLowSurrogate())
        --tail;

    const QString start = after.left(head);
    const QString end = after.right(tail);
    const QString inserted = after.mid(head, after.size() - head - tail);
    if (before.size() - head - tail > 0)
        full = false; // something was deleted: there may be room again
    if (full) {
        cursor = static_cast<int>(head);
        return start + end; // nothing more goes in
    }
    if (utf8Bytes(after) <= maxBytes)
        return after;
    const int room = maxBytes - utf8Bytes(start) - utf8Bytes(end);

    // The longest whole-character start of the insertion that fits.
    qsizetype fits = 0;
    if (room > 0) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, inserted);
        for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
            if (utf8Bytes(inserted.left(at)) > room)
                break;
            fits = at;
        }
    }
    cursor = static_cast<int>(head + fits);
    full = true; // a character was refused
    return start + inserted.left(fits) + end;
}

// A user's edit raises textEdited and textChanged, in an order that Qt does
// not promise. The edit is limited on the second of the two: after
// textChanged the field's own handlers, which read the field, see the
// limited text when it is set from within textChanged.
void NameLimit::textEdited(const QString& text)
{
    if (current_ == text)
        limit(previous_, text); // textChanged came first
    else
        editPending_ = true;
}

void NameLimit::textChanged(const QString& text)
{
    if (editPending_) {
        editPending_ = false;
        if (limit(current_, text))
            return;
    }
    previous_ = current_;
    current_ = edit_->text();
}

bool NameLimit::limit(const QString& before, const QString& after)
{
    int cursor = 0;
    bool full = full_ && before == fullText_; // text set by the program since is not full
    const QString limited = limitedEdit(before, after, maxBytes_, cursor, full);
    full_ = full;
    fullText_ = full ? limited : QString();
    if (limited == after)
        return false;
    previous_ = before;
    current_ = limited;
    edit_->setText(limited);
    edit_->setCursorPosition(cursor);
    // Say why the field takes no more, below it.
    if (!hint_.isEmpty() && edit_->isVisible())
        QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), hint_, edit_);
    emit cut();
    return true;
}
