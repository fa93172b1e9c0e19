#pragma once

#include "platform/device/drawing_tools.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class PEdgeLabelView;
class PEdgeView;
class PLabelView;
class PModel;
class PNodeView;
class PUMLGeneralNodeView;
class PUMLTemplateParameterCompartmentView;
class PView;
enum EdgePositionKind : uint8_t;

// Small pieces the view families share: stacking compartments, the name label's style and
// creating sub-views.

// A node view's compartments from the top down; nil entries are passed over.
using PCompartments = std::initializer_list<PNodeView*>;

bool IsShown(const PNodeView* compartment);
// Each shown compartment's minimum height plus its gap of 2.
int32_t ShownStackHeight(PCompartments compartments);
// The view's minimum width: width grown to each shown compartment's minimum width.
void GrowMinWidth(PNodeView& view, PCompartments compartments, int32_t width);
// The view's bottom less the height and gap of each shown compartment: where the shape ends.
int32_t BottomAbove(const PNodeView& view, PCompartments compartments);
void Span(PNodeView& part, int32_t left, int32_t top, int32_t right);
// Compartments below the name, each under the last shown one above it; hidden ones keep
// their place.
void StackBelow(PNodeView& name, PCompartments compartments, int32_t left, int32_t right);
// From the bottom up: the shown compartments (last first), then the name above them; what
// is left above is the shape's (an icon, a circle, a stick figure).
void StackFromBottom(PNodeView& view, PNodeView& name, PCompartments compartments);

PLabelView* NameLabelOf(const PUMLGeneralNodeView& view);
// Sets or clears one style bit, keeping the others; nothing for nil.
void SetLabelStyle(PView* label, TFontStyle style, bool on);
// The name in italics exactly when the element is abstract.
void ShowAbstractness(const PUMLGeneralNodeView& view);
// The template box shows exactly when the element has template parameters, and then
// follows them; nothing for nil.
void ShowTemplateParameters(PUMLTemplateParameterCompartmentView* compartment, const PModel* model);
// "<<name>>", empty for an empty name.
std::string StereotypeText(const std::string& name);

// A new view of the meta class with the model.
PView* NewSubView(const char* metaClass, PModel* model);
template <class T> T* NewSubView(const char* metaClass, PModel* model)
{
    return static_cast<T*>(NewSubView(metaClass, model));
}
// Where an edge label sits: its anchor on the edge, its distance and angle (radians).
struct PEdgeLabelPlacement {
    EdgePositionKind Position;
    double Distance;
    double Alpha;
};
// A label on the host edge with the placement and the model.
PEdgeLabelView* NewEdgeLabel(PEdgeView& host, const PEdgeLabelPlacement& placement, PModel* model);
