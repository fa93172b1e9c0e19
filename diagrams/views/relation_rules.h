#pragma once

#include <string>
#include <string_view>

class PDiagramView;
class PEdgeView;
class PView;

// Which relationships may join the elements under two views, and the refusal texts the
// editor shows. They read the model only; none of them raises.

// ERR_CANNOT_CREATE_RELATION with the relation word, a carriage return, then "[ " + the first
// label + " , " + the second label + " ]". A view's label is its model's name, else
// "(" + the model's meta class + ")", or "(" + the view's meta class + ")" without a model.
// Empty when either view is nil.
std::string FormatConnectionError(const PView* first, const PView* second, std::string_view relationWord);

// Whether a relationship of the kind ("NoteLink", "Transition", ... exact text) may join the
// models of the two views on that diagram; when not, the message is set as the kind's rule
// says (or left as it was).
bool CanConnectViews(const PDiagramView* diagramView, std::string_view relationKind, const PView* first,
    const PView* second, std::string& message);

// Whether the edge view may take these views as its new tail (first) and head (second).
bool CanReconnectEdgeView(const PEdgeView* edgeView, const PView* first, const PView* second);
