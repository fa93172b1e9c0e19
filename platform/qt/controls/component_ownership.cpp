/*
 * Works out which components belong to a form, frame or other owner by walking Qt's object tree.
 * OwnedComponents combines that walk with the list a TComponentOwner supplies, and IsForm and
 * IsFrame decide where the walk stops.
 */
#include "platform/qt/controls/component_ownership.h"

#include "platform/qt/controls/frame.h"

#include <QDockWidget>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

bool IsForm(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget)
        && !qobject_cast<const QDockWidget*>(widget) && !qobject_cast<const QToolBar*>(widget)
        && !IsFrame(widget);
}

bool IsFrame(const QObject* object)
{
    return qobject_cast<const TFrame*>(object) != nullptr;
}

bool IsComponentOwner(const QObject* object)
{
    return IsForm(object) || IsFrame(object) || dynamic_cast<const TComponentOwner*>(object) != nullptr;
}

namespace {

// Lists each parent before its children. A nested owner is listed but not entered: a panel with a
// button yields both, a frame with a button only the frame. A nested form is left out altogether.
void CollectOwned(const QObject* parent, std::vector<QObject*>& owned)
{
    for (QObject* child : parent->children()) {
        if (IsForm(child)) {
            continue;
        }
        owned.push_back(child);
        if (!IsComponentOwner(child)) {
            CollectOwned(child, owned);
        }
    }
}

} // namespace

std::vector<QObject*> OwnedComponents(const QObject* owner)
{
    std::vector<QObject*> owned;
    if (!owner) {
        return owned;
    }
    if (IsForm(owner) || IsFrame(owner)) {
        CollectOwned(owner, owned);
    }
    // An owner that is neither form nor frame yields only this list. Duplicates are not removed,
    // so a component found by both ways appears twice.
    if (const auto* explicitOwner = dynamic_cast<const TComponentOwner*>(owner)) {
        for (QObject* component : explicitOwner->OwnedComponents()) {
            owned.push_back(component);
        }
    }
    return owned;
}

std::string ComponentName(const QObject* object)
{
    if (!object) {
        return {};
    }
    QString name = object->objectName();
    if (name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_"))) {
        return {};
    }
    return name.toStdString();
}
