/*
 * Packs an element's guid into drag data and reads it back from drag and drop events.
 */
#include "diagrams/editor/element_drag.h"

#include <QDropEvent>
#include <QMimeData>

QMimeData* NewElementMimeData(const std::string& guid)
{
    auto* data = new QMimeData;
    data->setData(ElementMimeType, QByteArray::fromStdString(guid));
    return data;
}

std::optional<TElementDrag> ElementDragOf(const QDropEvent& event)
{
    // Qt names a source only for drags started in this process.
    const QMimeData* data = event.mimeData();
    // Qt returns empty data for a missing format, which would otherwise pass as an element with an
    // empty guid.
    if (!event.source() || !data || !data->hasFormat(ElementMimeType))
        return std::nullopt;
    return TElementDrag { event.source(), data->data(ElementMimeType).toStdString() };
}
