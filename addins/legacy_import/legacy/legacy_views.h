/*
 * Declares the views a legacy diagram is built from, on top of PView. Three bases carry the common
 * data: PVRect a rectangle, PVCompoundElement nested views as well, PVGeneralLink two ends and a
 * point list. Many classes add nothing and serve to be told apart by casts. A class overrides
 * ReadObject where its record differs from that of its base. Pointers to other views are plain,
 * start null and are set by the readers here or by M2Loader.
 */
#pragma once

#include "addins/legacy_import/legacy/legacy_model.h"

#include <array>
#include <cstdint>

// The view classes of the earlier product's diagrams; readers as in legacy_model.h.
namespace nuvrek {

// A link's points: at most kMaxPoints, more is refused.
class PPoints {
public:
    // Both link readers test a file's count against this limit before they read a point.
    static constexpr int kMaxPoints = 256;
    struct TPoint {
        int32_t X = 0;
        int32_t Y = 0;
        bool operator==(const TPoint&) const = default;
    };
    int Count() const { return FCount; }
    // Resets only the count; the old points stay in the array until they are overwritten.
    void Clear() { FCount = 0; }
    // False when the polyline is full.
    bool Add(int32_t x, int32_t y);
    // The index may run from 0 to Count(), the latter appending; false for another index or a full
    // list.
    bool Insert(int index, int32_t x, int32_t y);
    // Accepts an index up to the capacity, so compare with Count() first.
    TPoint GetPoint(int index) const;
    void Assign(const PPoints& other) { *this = other; }

private:
    // Stored inside the link: 256 points of two 32-bit integers are 2048 bytes for each link view,
    // however few are used.
    std::array<TPoint, kMaxPoints> FPoints {};
    int FCount = 0;
};

class PVRect : public PView {
public:
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    int32_t Bottom = 0;
    void ReadObject(PObjectInputStream& stream) override;

protected:
    // Separate from ReadObject because PVCompoundElement reads a second rectangle without a second
    // PView part.
    void ReadRect(PObjectInputStream& stream);
};

// Adds no data; attribute, operation, internal transition and state string views derive from it,
// so their records begin with the PVRect part.
class PVCompartment : public PVRect { };

class PVCompoundElement : public PVRect {
public:
    PVector ChildViews;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVGeneralLink : public PView {
public:
    // With M2Loader an end that is nil, unknown or no view becomes null, so code that follows a
    // link tests both ends.
    PView* Tail = nullptr;
    PView* Head = nullptr;
    bool Oblique = true;
    PPoints Points;
    void ReadObject(PObjectInputStream& stream) override;
};

// Has the same fields as PVLineMiddle but is a separate type, so a cast can tell an end label from
// a middle label.
class PVLineEnd : public PVRect {
public:
    double Angle = 0;
    double Distance = 0;
    bool Flag = false;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVLineMiddle : public PVRect {
public:
    double Angle = 0;
    double Distance = 0;
    bool Flag = false;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVLinkText : public PVLineMiddle { };

class PVLinkTextLink : public PVGeneralLink {
public:
    // ReadObject takes the label from the link record; M2Loader sets it from the other side, when
    // a text record names its link.
    PVLinkText* Label = nullptr;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVSelfLinkText : public PVRect {
public:
    // Calls the PView reader past PVRect, as the record holds no rectangle, and the four sides
    // stay 0. Going through PVRect would consume four integers of what follows.
    void ReadObject(PObjectInputStream& stream) override { PView::ReadObject(stream); }
};

// --- every diagram kind --------------------------------------------------------------------

class PVUMLNote : public PVRect { };
class PVUMLText : public PVRect { };
class PVUMLInterface : public PVRect { };
class PVUMLPackage : public PVCompoundElement { };
class PVUMLNoteLink : public PVGeneralLink { };
class PVUMLInterfaceLink : public PVGeneralLink { };

// --- class diagrams ------------------------------------------------------------------------

class PVUMLAttribute : public PVCompartment {
public:
    bool Flag = false;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLOperation : public PVCompartment {
public:
    bool Flag = false;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLTemplateParameter : public PVUMLAttribute {
public:
    bool Flag2 = false;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLClass : public PVRect {
public:
    PVector AttributeViews;
    PVector OperationViews;
    PVector TemplateParameterViews;
    bool SuppressAttributes = false;
    bool SuppressOperations = false;
    // Flag is filled from V2 on, Integer1 and Integer2 from V3 on; for older files they keep these
    // defaults.
    bool Flag = false;
    int32_t Integer1 = 0;
    int32_t Integer2 = 0;
    // The view becomes a compartment of this class view, and its model a feature of the class.
    void AddAttributeView(PVUMLAttribute* view);
    void AddOperationView(PVUMLOperation* view);
    void ReadObject(PObjectInputStream& stream) override;
};

// Serves multiplicities and role names alike; which one a label shows follows from the association
// member that holds it.
class PVUMLAssociationEnd : public PVLineEnd { };

class PVUMLAssociationName : public PVLineMiddle {
public:
    int32_t Integer = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLAssociation : public PVGeneralLink {
public:
    PVUMLAssociationName* NameLabel = nullptr;
    PVUMLAssociationEnd* TailMultiplicityLabel = nullptr;
    PVUMLAssociationEnd* TailRoleNameLabel = nullptr;
    PVUMLAssociationEnd* HeadMultiplicityLabel = nullptr;
    PVUMLAssociationEnd* HeadRoleNameLabel = nullptr;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLGeneralization : public PVLinkTextLink { };
class PVUMLDependency : public PVLinkTextLink { };
class PVUMLRealization : public PVLinkTextLink { };

// --- use case diagrams ---------------------------------------------------------------------

class PVUMLActor : public PVRect { };
class PVUMLUseCase : public PVRect { };
class PVUMLSystem : public PVCompoundElement { };
class PVUMLUseLineText : public PVLineMiddle { };
class PVUMLCommunicate : public PVLinkTextLink { };
class PVUMLExtends : public PVLinkTextLink { };

// --- statechart diagrams -------------------------------------------------------------------

class PVUMLStaState : public PVCompoundElement {
public:
    PVector InternalTransitionViews;
    // Files before V2 carry no value for this, and their states count as true.
    bool Flag = true;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLStaSyncBar : public PVRect {
public:
    bool Flag = true;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLInternalTransition : public PVCompartment { };
class PVUMLStaPseudoState : public PVRect { };
class PVUMLStaStartState : public PVRect { };
class PVUMLStaEndState : public PVRect { };
class PVUMLStaHistoryIndicator : public PVRect { };
class PVUMLStaDecision : public PVRect { };
class PVUMLStaStateTransition : public PVLinkTextLink { };
class PVUMLStaSelfTransition : public PVUMLStaStateTransition { };
class PVUMLStaStateTransitionText : public PVLinkText { };

// --- component and deployment diagrams -----------------------------------------------------

class PVUMLComComponent : public PVCompoundElement { };

class PVUMLComInterface : public PVRect {
public:
    // Overridden only to consume the real and the integer that files before V5 store after the
    // rectangle.
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLComInterfaceLink : public PVGeneralLink { };
class PVUMLComDependency : public PVLinkTextLink { };

class PVUMLNode : public PVCompoundElement { };
class PVUMLDepComponent : public PVCompoundElement { };
class PVUMLDepObject : public PVCompoundElement { };

class PVUMLDepInterface : public PVRect {
public:
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLDepLineText : public PVLineMiddle { };
class PVUMLDepDependency : public PVLinkTextLink { };
class PVUMLNodeLink : public PVLinkTextLink { };
class PVUMLDepInterfaceLink : public PVGeneralLink { };

// --- sequence diagrams ---------------------------------------------------------------------

class PVUMLLifeLine : public PVRect {
public:
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLSeqObject : public PVRect {
public:
    PVUMLLifeLine* LifeLine = nullptr;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLActivation : public PVRect {
public:
    PVUMLLifeLine* LifeLine = nullptr;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLSubActivation : public PVUMLActivation {
public:
    PVUMLActivation* ParentActivation = nullptr;
    void ReadObject(PObjectInputStream& stream) override;
};

// Derives from PView directly: it has neither a rectangle nor Tail and Head, so casts to PVRect or
// PVGeneralLink do not match it. Its position is in X1, Y1, X2, Y2 and its ends are Receiver and
// Sender.
class PVUMLSeqMessage : public PView {
public:
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
    PView* Receiver = nullptr;
    PView* Sender = nullptr;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLMultiLifeLine : public PVUMLLifeLine {
public:
    void ReadObject(PObjectInputStream& stream) override;
};

// The message named in the record is read and dropped, so the text keeps no pointer to it.
class PVUMLSeqMessageText : public PVRect {
public:
    void ReadObject(PObjectInputStream& stream) override;
};

// --- collaboration diagrams ----------------------------------------------------------------

class PVUMLColObject : public PVCompoundElement {
public:
    PVector StateStrings;
    void ReadObject(PObjectInputStream& stream) override;
};

// Inherits the name label and the four end labels of an association, and casts to PVUMLAssociation
// match it too.
class PVUMLObjectLink : public PVUMLAssociation { };
class PVUMLSelfLink : public PVGeneralLink { };
// Declared ahead because message and text hold pointers to each other.
class PVUMLColMessageText;

class PVUMLColMessage : public PVRect {
public:
    // Only a self link or an object link is kept.
    PView* Link = nullptr;
    PVUMLColMessageText* Text = nullptr;
    double Angle = 0;
    double Distance = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLColMessageText : public PVRect {
public:
    double Angle = 0;
    double Distance = 0;
    PVUMLColMessage* Message = nullptr;
    void ReadObject(PObjectInputStream& stream) override;
};

class PVUMLStateString : public PVCompartment { };
// The self link texts read no rectangle, as they take over the PVSelfLinkText reader.
class PVUMLSelfLinkHead : public PVSelfLinkText { };
class PVUMLSelfLinkTail : public PVSelfLinkText { };
class PVUMlSelfLinkMiddle : public PVSelfLinkText { };

// --- activity diagrams ---------------------------------------------------------------------

class PVUMLActionState : public PVCompoundElement { };
class PVUMLSignalReceipt : public PVRect { };
class PVUMLSignalSending : public PVRect { };

class PVUMLSwimLane : public PView {
public:
    int32_t LeftPosition = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

} // namespace nuvrek
