#pragma once

#include <string>
#include <vector>

class QObject;

// Qt knows only parenthood; forms and frames own components the way the language
// files and the bar layout expect: a form owns everything placed on it, however
// deeply nested in panels and group boxes, a frame owns what is placed on the frame,
// and a component may own a form of its own (a dialog component owning its dialog
// form). A separate window inside another is a form of its own, not owned by it.

// A component that owns more than its Qt descendants show (implemented next to QObject).
class TComponentOwner {
public:
    virtual std::vector<QObject*> OwnedComponents() const = 0;

protected:
    ~TComponentOwner() = default;
};

// A window that is a form: a top-level widget other than a popup menu, a floating
// dock or tool bar, or a frame.
bool IsForm(const QObject* object);
bool IsFrame(const QObject* object);

// True for forms, frames and TComponentOwner implementations.
bool IsComponentOwner(const QObject* object);

// The components `owner` owns, in creation order; empty for a component that owns nothing.
std::vector<QObject*> OwnedComponents(const QObject* owner);

// The component's Name: its objectName, or "" for unnamed objects and Qt's own
// internal parts (names starting with "qt_" or "_q_").
std::string ComponentName(const QObject* object);
