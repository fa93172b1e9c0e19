#pragma once

#include <optional>
#include <string>

class QMimeData;
class QDropEvent;
class QObject;

// A model element dragged from a panel of this program onto a diagram: its identity travels in
// a MIME type of our own. Drags that come from another program never carry an element.
inline constexpr char ElementMimeType[] = "application/x-morvane-element";

// The drag's data for the element of that identity; the caller (the drag) owns it.
QMimeData* NewElementMimeData(const std::string& guid);

struct TElementDrag {
    // The widget the drag started from; never nil.
    QObject* Source = nullptr;
    std::string Guid;
};

// The element a drag or drop carries: none when it started outside this program or carries
// no element.
std::optional<TElementDrag> ElementDragOf(const QDropEvent& event);
