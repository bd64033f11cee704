#pragma once
// Finds the controls below one widget by object name, as findChild() does,
// without searching the whole tree each time: the window looks up dozens of
// its controls by name at every language switch and colour-scheme swap.
//
// The first lookup lists every object below the root once, in the order
// findChild() visits them (each object's children, then each child's own
// objects in turn), so a name shared by several objects gives the same one
// findChild() would. The list is made again when a name is missing from it or
// an object in it is gone.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class ControlIndex {
public:
    explicit ControlIndex(const QObject* root)
        : root_(root)
    {
    }

    template <typename T>
    T* find(const QString& name)
    {
        for (const QPointer<QObject>& object : named(name))
            if (auto* found = qobject_cast<T*>(object.data()))
                return found;
        return nullptr;
    }

private:
    const QList<QPointer<QObject>>& named(const QString& name);
    void rebuild();

    const QObject* root_;
    QHash<QString, QList<QPointer<QObject>>> byName_;
    bool built_ = false;
};
