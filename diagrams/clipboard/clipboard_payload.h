#pragma once

#include "framework/core/object.h"

#include <string>
#include <string_view>
#include <vector>

class PDiagramView;
class PModel;
class PView;

// The clipboard payload: one 8-bit text ended by a NUL,
//   element kind CR
//   copy context CR
//   an XML document (UTF-8), every line ended by CR LF, root KVR:CLIPBOARDDATA with a
//   header (data kind "MORVANE_MODEL" or "MORVANE_VIEWS", element kind, copy context) and a
//   body of objects: "MODELDATA", or "VIEWDATA0", "VIEWDATA1", ...
// The element kind is the copied model's meta class, or the views' diagram view's; the copy
// context is the identity of the model's owner, or of the owner of the views' diagram.

inline constexpr std::string_view ModelDataKind = "MORVANE_MODEL";
inline constexpr std::string_view ViewsDataKind = "MORVANE_VIEWS";

// The two header lines and the XML part of a payload.
struct TClipboardPayload {
    std::string ElementKind;
    std::string CopyContext;
    std::string Content;
};

// The model and everything it owns. While it is written the model is out of its owner (so the
// payload carries no link to it); afterwards it is back in the same place, also when writing
// fails.
std::string WriteModelPayload(PModel& model);
// The views (owned or contained views of the diagram view, none nested in another) with
// everything they own, in that order. Each is out of its container and its diagram view
// while they are written, and back in its place afterwards.
std::string WriteViewsPayload(PDiagramView& diagramView, const std::vector<PView*>& views);

// Reads clipboard bytes up to the first NUL or their end, whichever comes first; lines end at
// CR, LF or CR LF. With fewer than two lines everything is empty; otherwise the first two
// are the header and the rest, each ended by CR LF, the content.
TClipboardPayload ReadPayload(std::string_view bytes);

// The pasted model, attached to nothing, with fresh identities; references to elements
// outside the payload are linked to the live elements of that identity, else of that path
// name, except those that would take an existing element's ownership or its one-to-one
// partner. None when the content is empty, not model data or without a body. Raises
// EClipboardDataError for content that is not well-formed XML, objects that cannot be
// read, or a model that is not of the element kind named; nothing read stays alive then.
PObjectPtr<PModel> ReadModelPayload(std::string_view content, std::string_view elementKind);
// The pasted views in payload order, each attached to nothing, read and linked likewise;
// none when the content is empty, not views data, without a body or without views.
std::vector<PObjectPtr<PView>> ReadViewsPayload(std::string_view content);
