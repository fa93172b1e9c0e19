/*
 * Reads the view objects of a diagram from an object stream and keeps the point list that links
 * use. A reader calls a base class reader first, then takes its own fields in file order, so the
 * order of statements is the file format: moving one shifts what later reads receive. Values that
 * have no field are still read and dropped to keep the position. Where a record differs by format,
 * the diagram signature held by the stream decides.
 */
#include "addins/legacy_import/legacy/legacy_views.h"

#include "addins/legacy_import/legacy/legacy_file_kind.h"
#include "addins/legacy_import/stream/stream_exceptions.h"

#include <string>

namespace nuvrek {

namespace {

bool ViewV2(const PObjectInputStream& stream)
{
    return IsDiagramV2OrLater(stream.GetDiagramSignature());
}
bool ViewV3(const PObjectInputStream& stream)
{
    return IsDiagramV3OrLater(stream.GetDiagramSignature());
}
bool ViewV5(const PObjectInputStream& stream)
{
    return IsDiagramV5OrLater(stream.GetDiagramSignature());
}

// Consumes integers that have no field in the view; the count has to match the record, or the next
// read takes the wrong value.
void Skip(PObjectInputStream& stream, int integers)
{
    for (int i = 0; i < integers; ++i)
        (void)stream.ReadInteger();
}

} // namespace

// The point goes to the slot at the old count: with 255 points the new one lands in slot 255 and
// the count becomes 256, after which calls return false and change nothing.
bool PPoints::Add(int32_t x, int32_t y)
{
    if (FCount >= kMaxPoints)
        return false;
    FPoints[static_cast<size_t>(FCount++)] = { x, y };
    return true;
}

bool PPoints::Insert(int index, int32_t x, int32_t y)
{
    if (FCount >= kMaxPoints || index < 0 || index > FCount)
        return false;
    // Runs from the end down so that no point is overwritten before it is moved: inserting at 1
    // into A, B, C copies C to slot 3, then B to slot 2, and slot 1 is free.
    for (int i = FCount; i > index; --i)
        FPoints[static_cast<size_t>(i)] = FPoints[static_cast<size_t>(i - 1)];
    FPoints[static_cast<size_t>(index)] = { x, y };
    ++FCount;
    return true;
}

PPoints::TPoint PPoints::GetPoint(int index) const
{
    // The bound is the capacity and not the count, so callers walk 0 to Count() - 1; an index
    // outside the array gives the point 0, 0.
    return index >= 0 && index < kMaxPoints ? FPoints[static_cast<size_t>(index)] : TPoint {};
}

// The horizontal pair comes first, then the vertical pair. M2Loader reads left, top, right,
// bottom, so the two orders must not be mixed.
void PVRect::ReadRect(PObjectInputStream& stream)
{
    Left = stream.ReadInteger();
    Right = stream.ReadInteger();
    Top = stream.ReadInteger();
    Bottom = stream.ReadInteger();
}

void PVRect::ReadObject(PObjectInputStream& stream)
{
    PView::ReadObject(stream);
    ReadRect(stream);
}

void PVCompoundElement::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    // A second rectangle follows the base part and overwrites the first, so the view keeps the
    // later four values.
    ReadRect(stream);
    ReadCollection<PView>(stream, ChildViews, "PView");
}

void PVGeneralLink::ReadObject(PObjectInputStream& stream)
{
    PView::ReadObject(stream);
    Tail = ReadObjectAs<PView>(stream, "PView");
    Head = ReadObjectAs<PView>(stream, "PView");
    Oblique = stream.ReadBoolean();
    Points.Clear();
    const int32_t count = stream.ReadInteger();
    // A polyline holds at most 256 points; a file with more is damaged, and said so.
    if (count > PPoints::kMaxPoints)
        throw EObjectStreamLimit("A line of " + std::to_string(count) + " points, more than "
            + std::to_string(PPoints::kMaxPoints) + ", in " + std::to_string(stream.GetLineNumber())
            + " line");
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = stream.ReadInteger();
        const int32_t y = stream.ReadInteger();
        Points.Add(x, y);
    }
}

void PVLineEnd::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    Angle = stream.ReadReal();
    Distance = stream.ReadReal();
    Flag = stream.ReadBoolean();
}

void PVLineMiddle::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    Angle = stream.ReadReal();
    Distance = stream.ReadReal();
    Flag = stream.ReadBoolean();
}

void PVLinkTextLink::ReadObject(PObjectInputStream& stream)
{
    PVGeneralLink::ReadObject(stream);
    Label = ReadObjectAs<PVLinkText>(stream, "PVLinkText");
}

void PVUMLAttribute::ReadObject(PObjectInputStream& stream)
{
    PVCompartment::ReadObject(stream);
    // Only files from V5 on carry this boolean; for older ones nothing is read and Flag keeps its
    // default.
    if (ViewV5(stream))
        Flag = stream.ReadBoolean();
}

void PVUMLOperation::ReadObject(PObjectInputStream& stream)
{
    PVCompartment::ReadObject(stream);
    if (ViewV5(stream))
        Flag = stream.ReadBoolean();
}

void PVUMLTemplateParameter::ReadObject(PObjectInputStream& stream)
{
    // The attribute part already takes one boolean from V5 on, so such a record holds two in a
    // row: Flag, then Flag2.
    PVUMLAttribute::ReadObject(stream);
    if (ViewV5(stream))
        Flag2 = stream.ReadBoolean();
}

void PVUMLClass::AddAttributeView(PVUMLAttribute* view)
{
    // A null view is ignored, which lets M2Loader pass the result of a failed cast directly.
    if (!view)
        return;
    view->SetParent(this);
    AttributeViews.Add(view);
    // The class model must be set before this call; otherwise the view is listed but its model is
    // not attached to the class. ReadObject does not come through here, it fills the lists
    // directly.
    if (auto* owner = dynamic_cast<PMUMLClass*>(GetModel()))
        owner->AddAttribute(dynamic_cast<PMUMLAttribute*>(view->GetModel()));
}

void PVUMLClass::AddOperationView(PVUMLOperation* view)
{
    if (!view)
        return;
    view->SetParent(this);
    OperationViews.Add(view);
    if (auto* owner = dynamic_cast<PMUMLClass*>(GetModel()))
        owner->AddOperation(dynamic_cast<PMUMLOperation*>(view->GetModel()));
}

void PVUMLClass::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    ReadCollection<PVUMLAttribute>(stream, AttributeViews, "PVUMLAttribute");
    ReadCollection<PVUMLOperation>(stream, OperationViews, "PVUMLOperation");
    ReadCollection<PVUMLTemplateParameter>(stream, TemplateParameterViews, "PVUMLTemplateParameter");
    SuppressAttributes = stream.ReadBoolean();
    SuppressOperations = stream.ReadBoolean();
    // The tail of the record grows with the format: two booleans at first, one more from V2, two
    // integers from V3 and three dropped integers from V5. The tests have to stay in this order.
    if (ViewV2(stream))
        Flag = stream.ReadBoolean();
    if (ViewV3(stream)) {
        Integer1 = stream.ReadInteger();
        Integer2 = stream.ReadInteger();
    }
    if (ViewV5(stream))
        Skip(stream, 3);
}

void PVUMLAssociationName::ReadObject(PObjectInputStream& stream)
{
    PVLineMiddle::ReadObject(stream);
    Integer = stream.ReadInteger();
}

void PVUMLAssociation::ReadObject(PObjectInputStream& stream)
{
    PVGeneralLink::ReadObject(stream);
    // The name label comes first, then multiplicity before role name for the tail and again for
    // the head; M2Loader meets these labels in another order.
    NameLabel = ReadObjectAs<PVUMLAssociationName>(stream, "PVUMLAssociationName");
    TailMultiplicityLabel = ReadObjectAs<PVUMLAssociationEnd>(stream, "PVUMLAssociationEnd");
    TailRoleNameLabel = ReadObjectAs<PVUMLAssociationEnd>(stream, "PVUMLAssociationEnd");
    HeadMultiplicityLabel = ReadObjectAs<PVUMLAssociationEnd>(stream, "PVUMLAssociationEnd");
    HeadRoleNameLabel = ReadObjectAs<PVUMLAssociationEnd>(stream, "PVUMLAssociationEnd");
}

void PVUMLStaState::ReadObject(PObjectInputStream& stream)
{
    PVCompoundElement::ReadObject(stream);
    ReadCollection<PView>(stream, InternalTransitionViews, "PView");
    // Older files have no such boolean, so the state keeps the default true.
    if (ViewV2(stream))
        Flag = stream.ReadBoolean();
}

void PVUMLStaSyncBar::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    Flag = stream.ReadBoolean();
}

void PVUMLComInterface::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    // Here the older record is the longer one: before V5 a real and an integer follow the
    // rectangle and have to be consumed.
    if (!ViewV5(stream)) {
        (void)stream.ReadReal();
        (void)stream.ReadInteger();
    }
}

void PVUMLDepInterface::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    if (!ViewV5(stream)) {
        (void)stream.ReadReal();
        (void)stream.ReadInteger();
    }
}

void PVUMLLifeLine::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    Skip(stream, 2);
}

void PVUMLSeqObject::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    (void)stream.ReadBoolean();
    LifeLine = ReadObjectAs<PVUMLLifeLine>(stream, "PVUMLLifeLine");
}

void PVUMLActivation::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    LifeLine = ReadObjectAs<PVUMLLifeLine>(stream, "PVUMLLifeLine");
}

void PVUMLSubActivation::ReadObject(PObjectInputStream& stream)
{
    PVUMLActivation::ReadObject(stream);
    ParentActivation = ReadObjectAs<PVUMLActivation>(stream, "PVUMLActivation");
}

void PVUMLSeqMessage::ReadObject(PObjectInputStream& stream)
{
    // A message has no rectangle; four plain integers in the order x, y, x, y take its place.
    PView::ReadObject(stream);
    X1 = stream.ReadInteger();
    Y1 = stream.ReadInteger();
    X2 = stream.ReadInteger();
    Y2 = stream.ReadInteger();
    Skip(stream, 2);
    (void)stream.ReadBoolean();
    // Receiver is stored before Sender; both are read as PView, so swapping the two lines would
    // raise no type error.
    Receiver = ReadObjectAs<PView>(stream, "PView");
    Sender = ReadObjectAs<PView>(stream, "PView");
}

void PVUMLMultiLifeLine::ReadObject(PObjectInputStream& stream)
{
    PVUMLLifeLine::ReadObject(stream);
    Skip(stream, 2);
    (void)stream.ReadBoolean();
    (void)ReadObjectAs<PVUMLLifeLine>(stream, "PVUMLLifeLine");
}

void PVUMLSeqMessageText::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    Skip(stream, 2);
    (void)ReadObjectAs<PVUMLSeqMessage>(stream, "PVUMLSeqMessage");
}

void PVUMLColObject::ReadObject(PObjectInputStream& stream)
{
    PVCompoundElement::ReadObject(stream);
    (void)stream.ReadBoolean();
    ReadCollection<PView>(stream, StateStrings, "PView");
}

void PVUMLColMessage::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    PObject* link = stream.ReadObject();
    // An object of another class leaves Link null instead of ending the load. A PVUMLObjectLink is
    // an association view, but an ordinary PVUMLAssociation does not pass this test.
    if (dynamic_cast<PVUMLSelfLink*>(link) || dynamic_cast<PVUMLObjectLink*>(link))
        Link = static_cast<PView*>(link);
    Text = ReadObjectAs<PVUMLColMessageText>(stream, "PVUMLColMessageText");
    Angle = stream.ReadReal();
    Distance = stream.ReadReal();
    (void)stream.ReadBoolean();
    Skip(stream, 8);
}

void PVUMLColMessageText::ReadObject(PObjectInputStream& stream)
{
    PVRect::ReadObject(stream);
    Angle = stream.ReadReal();
    Distance = stream.ReadReal();
    Message = ReadObjectAs<PVUMLColMessage>(stream, "PVUMLColMessage");
}

void PVUMLSwimLane::ReadObject(PObjectInputStream& stream)
{
    PView::ReadObject(stream);
    LeftPosition = stream.ReadInteger();
}

} // namespace nuvrek
