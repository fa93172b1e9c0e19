#pragma once

#include "automation/generated/client/diagram.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/view.h"
#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace MORVANE::Client {
class EdgeView;
class NodeView;
class UMLAssociationView;
class UMLBehavioralFeature;
class UMLClass;
class UMLDiagramView;
class UMLNamespace;
class UMLOperation;
class UMLParameter;
class UMLStructuralFeature;
class EdgeLabelView;
} // namespace MORVANE::Client

namespace nuvrek {

class PDiagram;
class PKelmoraTo2003Converter;
class PMUMLElement;
class PMUMLParameter;
class PModel;
class PObject;
class PPoints;
class PVGeneralLink;
class PVLineEnd;
class PVLineMiddle;
class PVRect;
class PView;

// A legacy element that cannot be placed; ends in the guard of its element's conversion.
class EDiagramConversion : public Exception {
public:
    EDiagramConversion()
        : Exception("")
    {
    }
};

// The frame every per-kind converter shares: the new diagram, the walk over the legacy views
// and the conversions of the kinds several diagram kinds hold. Each element conversion runs
// under its own guard: a failure deletes what was made for that element, is reported, and
// the walk goes on.
class PDiagramConverter {
public:
    explicit PDiagramConverter(PKelmoraTo2003Converter& main);
    virtual ~PDiagramConverter() = default;
    PDiagramConverter(const PDiagramConverter&) = delete;
    PDiagramConverter& operator=(const PDiagramConverter&) = delete;

    // Creates the diagram of the kind in `owner`, then runs the frame.
    virtual void Convert(PDiagram& legacy, const MORVANE::Client::Model& owner) = 0;

    // Value maps of the legacy codes.
    static int32_t MapVisibility(int32_t code);
    static int32_t MapScope(int32_t code);
    static int32_t MapDirection(int32_t code);
    static int32_t MapFontStyle(int32_t style);
    static int32_t MapLineStyle(bool oblique);
    static bool IsBuiltinTypeName(const std::string& text);
    // "$" and the eight hexadecimal digits of the colour value.
    static std::string ColorText(int32_t color);

protected:
    // The frame: name, documentation, attachment, then every legacy view in order.
    void Frame(
        PDiagram& legacy, const MORVANE::Client::Model& owner, const MORVANE::Client::Diagram& diagram);

    virtual void ConvertView(PView& view);
    virtual void ConvertPackage(PView& view);
    virtual void ConvertInterface(PView& view);
    virtual void ConvertInterfaceLink(PView& view);
    virtual void ConvertAssociation(PView& view);
    virtual void ConvertGeneralization(PView& view);
    virtual void ConvertDependency(PView& view);
    virtual void ConvertRealization(PView& view);
    virtual void ConvertParameter(
        const MORVANE::Client::UMLOperation& operation, const PMUMLParameter& legacy);
    virtual void ConvertAssociationName(
        const MORVANE::Client::UMLAssociationView& view, const PVLineMiddle& label);
    virtual void ConvertRoleName(const MORVANE::Client::EdgeLabelView& view, const PVLineEnd& label);
    virtual void ConvertMultiplicity(const MORVANE::Client::EdgeLabelView& view, const PVLineEnd& label);
    void ConvertNote(PView& view);
    void ConvertNoteLink(PView& view);
    void ConvertText(PView& view);

    // The namespace that receives the element of a view: the converted parent view's element
    // when it is a namespace, else the owner.
    MORVANE::Client::UMLNamespace OwnerFor(const PView& view) const;
    bool HasConvertedParent(const PView& view) const;
    void AssignName(const MORVANE::Client::Model& element, const PModel& legacy) const;
    void CopyExtensions(const MORVANE::Client::Model& element, const PMUMLElement& legacy) const;
    void ReportConstraint(const MORVANE::Client::Model& element, const PMUMLElement& legacy) const;
    void ReportProperties(const MORVANE::Client::Model& element) const;
    void CopyNodeLook(const MORVANE::Client::View& view, const PVRect& legacy) const;
    void CopyEdgeLook(const MORVANE::Client::View& view, const PVGeneralLink& legacy) const;
    void CopyPoints(const PPoints& points, const MORVANE::Client::EdgeView& view) const;
    void CopyAttachments(const MORVANE::Client::Model& element, const PView& legacy) const;
    // A label's look and its place on the line.
    void PlaceLabel(
        const MORVANE::Client::View& label, const PVRect& legacy, double angle, double distance) const;
    // The type of a typed element: a built-in name stays text; a classifier of that name in the
    // owner becomes the type; anything else stays text and is reported.
    void SetTypeReference(
        const MORVANE::Client::Model& element, const std::string& type, bool attribute) const;

    void Report(const std::string& text, const MORVANE::Client::Element& element = {}) const;
    void ReportViewFailure(const MORVANE::Client::View& created, const std::string& kind,
        const MORVANE::Client::Element& link, const PModel* legacy) const;
    void ReportModelFailure(const MORVANE::Client::Model& created, const std::string& kind,
        const MORVANE::Client::Element& link, const PModel* legacy) const;
    // A name for the messages: the text of "no name" for an empty one.
    static std::string NameOrNone(const std::string& name);

    // The new view of a legacy view, or of its element; raises when there is none.
    MORVANE::Client::View CounterpartView(const PView* view) const;
    void SetCounterparts(const PView& view, const MORVANE::Client::Element& made);
    MORVANE::Client::UMLDiagramView DiagramView() const;

    PKelmoraTo2003Converter& FMain;
    MORVANE::Client::Model FOwner;
    MORVANE::Client::Diagram FDiagram;
    PDiagram* FLegacyDiagram = nullptr;
};

// The sequence and collaboration converters by the legacy kind code; none for another kind.
std::unique_ptr<PDiagramConverter> MakeInteractionConverter(PKelmoraTo2003Converter& main, int32_t kind);

// The statechart and activity converters by the legacy kind code; none for another kind.
std::unique_ptr<PDiagramConverter> MakeBehaviourConverter(PKelmoraTo2003Converter& main, int32_t kind);

// The converter of the legacy kind code converts the diagram; false for a kind that has none.
bool ConvertDiagramOfKind(
    PKelmoraTo2003Converter& main, PDiagram& diagram, const MORVANE::Client::Model& owner);

} // namespace nuvrek
