// Finding the main window's controls by their object names.

#include "ui/main/control_index.h"

namespace {

// Appends the objects below `parent` in findChild()'s order.
void listBelow(const QObject* parent, QHash<QString, QList<QPointer<QObject>>>& byName)
{
    // Two passes on purpose: all siblings are appended before anything below them. With children A
    // and B, and X inside A, the order is A, B, X; a single loop would give A, X, B.
    const QObjectList& children = parent->children();
    for (QObject* child : children)
        byName[child->objectName()].append(child);
    for (QObject* child : children)
        listBelow(child, byName);
}

bool anyGone(const QList<QPointer<QObject>>& objects)
{
    for (const QPointer<QObject>& object : objects)
        if (object.isNull())
            return true;
    return false;
}

} // namespace

const QList<QPointer<QObject>>& ControlIndex::named(const QString& name)
{
    auto it = byName_.constFind(name);
    if (!built_ || it == byName_.constEnd() || anyGone(*it)) {
        rebuild();
        it = byName_.constFind(name);
    }
    // Static, because a reference to it is returned. References into the index hold until the next
    // rebuild.
    static const QList<QPointer<QObject>> none;
    return it == byName_.constEnd() ? none : *it;
}

void ControlIndex::rebuild()
{
    byName_.clear();
    if (root_)
        listBelow(root_, byName_);
    built_ = true;
}
