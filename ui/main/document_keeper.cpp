// The step recorder: which user events make which undo steps.

#include "ui/main/document_keeper.h"

#include "ui/main/commands.h"
#include "ui/main/document.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace {

// The keys of the window's `command` (Undo, Redo).
bool isCommandKey(const QAction* command, const QKeyEvent* key)
{
    return command && command->shortcuts().contains(QKeySequence(key->keyCombination()));
}

} // namespace

DocumentKeeper::DocumentKeeper(QWidget* window, TDocument* document, const TCommands& commands)
    : QObject(window)
    , window_(window)
    , doc_(document)
    , undo_(commands.action(Command::Undo))
    , redo_(commands.action(Command::Redo))
{
    setObjectName(QStringLiteral("DocumentKeeper"));
    connect(doc_, &TDocument::showState, this, [this] { lastKey_ = nullptr; });
    qApp->installEventFilter(this);
}

void DocumentKeeper::recordStep() { doc_->record(lastKey_); }

bool DocumentKeeper::undo()
{
    recordStep();
    lastKey_ = nullptr;
    return doc_->undo();
}

bool DocumentKeeper::redo()
{
    recordStep();
    lastKey_ = nullptr;
    return doc_->redo();
}

DocumentKeeper::Step::Step(DocumentKeeper* keeper)
    : keeper_(keeper)
{
    keeper_->recordStep();
    keeper_->lastKey_ = nullptr;
    keeper_->doc_->seal();
    keeper_->doc_->beginGroup();
}

DocumentKeeper::Step::~Step()
{
    keeper_->doc_->endGroup();
    keeper_->recordStep();
}

bool DocumentKeeper::belongsToWindow(const QObject* object) const
{
    for (const QObject* o = object; o; o = o->parent())
        if (o == window_)
            return true;
    return false;
}

void DocumentKeeper::userEvent(const QObject* target, bool typing)
{
    // What the previous event changed is its own step.
    recordStep();
    const void* key = typing ? static_cast<const void*>(target) : nullptr;
    if (key != lastKey_)
        doc_->seal();
    lastKey_ = key;
    // And once this event has been handled, what it changed.
    if (!recordQueued_) {
        recordQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                recordQueued_ = false;
                recordStep();
            },
            Qt::QueuedConnection);
    }
}

bool DocumentKeeper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Buttons act on the release of the mouse or of Space, and a shortcut
    // acts before any key press reaches a widget: each of these events is
    // followed by a record too, so the mark and the history never lag behind.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (event->type() == QEvent::ShortcutOverride && fieldTakesKey(watched, static_cast<QKeyEvent*>(event))) {
            // The field's own undo or redo would not be the document's: the key is the window's.
            event->ignore();
            return true;
        }
        if (!doc_->inGroup() && watched->isWidgetType() && belongsToWindow(watched)) {
            // A key the focused field does not take (Ctrl on its own) goes on to
            // the field's parents: it is still typing in that field.
            const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
                || event->type() == QEvent::ShortcutOverride;
            auto isField = [](const QObject* o) { return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o); };
            const QObject* target = watched;
            if (key && !isField(watched)) {
                QWidget* focus = static_cast<QWidget*>(watched)->window()->focusWidget();
                if (focus && isField(focus) && static_cast<QWidget*>(watched)->isAncestorOf(focus))
                    target = focus;
            }
            userEvent(target, key && isField(target));
        }
        break;
    default:
        break;
    }
    return false;
}

// Undo or redo keys in a text field (or an editable list box) of the window
// go to the window's action unless the field's own undo (redo) is exactly the
// document's: the field's typing is the step still open (the typing it undid
// itself is the step to redo). Any other undo in the field would make a new
// step out of an old edit.
bool DocumentKeeper::fieldTakesKey(QObject* watched, const QKeyEvent* key) const
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    // The count boxes are typed into, but what is typed there reaches the
    // model only once chosen: their own undo is never the document's.
    bool written = true;
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->isEditable())
        field = combo->lineEdit();
    if (field && qobject_cast<const QComboBox*>(field->parent()))
        written = false;
    if (!field || field->isReadOnly() || !belongsToWindow(field))
        return false;
    // (Ctrl, pressed before, recorded what was typed up to it.)
    if (key->matches(QKeySequence::Undo) || isCommandKey(undo_, key))
        return !field->isUndoAvailable() || (written && doc_->history().openKey() != field);
    if (key->matches(QKeySequence::Redo) || isCommandKey(redo_, key))
        return !field->isRedoAvailable() || (written && doc_->history().undoneKey() != field);
    return false;
}
