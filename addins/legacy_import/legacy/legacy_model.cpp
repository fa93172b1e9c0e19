/*
 * Fills the UML model objects from an object stream, where a ReadObject lets its base class read
 * first and then takes its own fields. The order and number of reads are the file layout, so a
 * value nobody needs is still read and dropped; leaving one out would shift everything after it.
 * The stream's diagram signature decides through V2, V3, V5 and V6 which fields are present, and
 * must be set before the objects are read. Objects from the stream are held by plain pointers,
 * while parts an element makes for itself sit in its own smart pointers.
 */
#include "addins/legacy_import/legacy/legacy_model.h"

#include "addins/legacy_import/legacy/legacy_file_kind.h"

namespace nuvrek {

namespace {

// For a signature that is no diagram's, this and the three tests below are false, so such a stream
// is read in the oldest layout.
bool V2(const PObjectInputStream& stream)
{
    return IsDiagramV2OrLater(stream.GetDiagramSignature());
}
bool V3(const PObjectInputStream& stream)
{
    return IsDiagramV3OrLater(stream.GetDiagramSignature());
}
bool V5(const PObjectInputStream& stream)
{
    return IsDiagramV5OrLater(stream.GetDiagramSignature());
}
bool V6(const PObjectInputStream& stream)
{
    return IsDiagramV6(stream.GetDiagramSignature());
}

} // namespace

void PMUMLTaggedValue::ReadObject(PObjectInputStream& stream)
{
    // Before version 5 nothing is read, not even the base part.
    if (!V5(stream))
        return;
    PModel::ReadObject(stream);
    Flag = stream.ReadBoolean();
    const int32_t count = stream.ReadInteger();
    for (int32_t i = 0; i < count; ++i)
        Values.push_back(stream.ReadString());
}

void PMUMLStereotype::ReadObject(PObjectInputStream& stream)
{
    PModel::ReadObject(stream);
    Text = stream.ReadString();
}

void PMUMLConstraint::ReadObject(PObjectInputStream& stream)
{
    PModel::ReadObject(stream);
    Text = stream.ReadString();
}

PMUMLElement::PMUMLElement()
    : FOwnStereotype(std::make_unique<PMUMLStereotype>())
    , FOwnConstraint(std::make_unique<PMUMLConstraint>())
{
    // An element made in code starts with a stereotype and a constraint of its own, so both
    // pointers are usable before any reading.
    FOwnStereotype->SetOwner(this);
    Stereotype = FOwnStereotype.get();
    Constraint = FOwnConstraint.get();
}

void PMUMLElement::ReadObject(PObjectInputStream& stream)
{
    PModel::ReadObject(stream);
    // From here on the pointers lead to the file's objects and may be null; the element's own two
    // stay allocated but are no longer pointed to.
    Stereotype = ReadObjectAs<PMUMLStereotype>(stream, "PMUMLStereotype");
    Constraint = ReadObjectAs<PMUMLConstraint>(stream, "PMUMLConstraint");
    TaggedValues.Clear();
    // Older files have a single object in the place of the tagged values; it is read and dropped
    // to reach the documentation.
    if (V5(stream))
        ReadCollection<PMUMLTaggedValue>(stream, TaggedValues, "PMUMLTaggedValue");
    else
        (void)stream.ReadObject();
    Documentation.ReadObject(stream);
}

void PMUMLParameter::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    Direction = stream.ReadInteger();
    Type = stream.ReadString();
    DefaultValue = stream.ReadString();
}

void PMUMLFeature::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    Visibility = stream.ReadInteger();
    // Files before version 6 have no scope, and the member keeps the value it had.
    if (V6(stream))
        Scope = stream.ReadInteger();
}

void PMUMLStructuralFeature::ReadObject(PObjectInputStream& stream)
{
    PMUMLFeature::ReadObject(stream);
    Type = stream.ReadString();
}

void PMUMLBehavioralFeature::ReadObject(PObjectInputStream& stream)
{
    PMUMLFeature::ReadObject(stream);
    ReturnType = stream.ReadString();
    const int32_t count = stream.ReadInteger();
    for (int32_t i = 0; i < count; ++i) {
        // A null entry still uses up one of the count: three entries with one null add two
        // parameters.
        if (auto* parameter = ReadObjectAs<PMUMLParameter>(stream, "PMUMLParameter")) {
            parameter->SetOwner(this);
            Parameters.Add(parameter);
        }
    }
}

void PMUMLCompoundElement::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    OwnedElements.Clear();
    const int32_t count = stream.ReadInteger();
    for (int32_t i = 0; i < count; ++i) {
        // Asked for by the base class, so elements of different classes can share one list.
        if (auto* element = ReadObjectAs<PModel>(stream, "PModel")) {
            element->SetOwner(this);
            OwnedElements.Add(element);
        }
    }
}

// Apart from ReadObject, so that a class can read the ends where its own layout has them:
// PMUMLAssociation does so after its labels, PMUMLComDependency only from version 2.
void PMUMLEndsElement::ReadEnds(PObjectInputStream& stream)
{
    End1 = ReadObjectAs<PModel>(stream, "PModel");
    End2 = ReadObjectAs<PModel>(stream, "PModel");
}

void PMUMLEndsElement::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    ReadEnds(stream);
}

void PMUMLNote::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    Text.ReadObject(stream);
    if (V2(stream))
        View = ReadObjectAs<PView>(stream, "PView");
}

void PMUMLText::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    Text.ReadObject(stream);
}

void PMUMLPackage::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    if (V5(stream))
        Visibility = stream.ReadInteger();
}

void PMUMLAttribute::ReadObject(PObjectInputStream& stream)
{
    PMUMLStructuralFeature::ReadObject(stream);
    InitialValue = stream.ReadString();
}

void PMUMLClass::AddAttribute(PMUMLAttribute* attribute)
{
    // Null is ignored, so the list gets no empty entries from here, and an attribute added this
    // way has this class as owner.
    if (!attribute)
        return;
    attribute->SetOwner(this);
    Attributes.Add(attribute);
}

void PMUMLClass::AddOperation(PMUMLOperation* operation)
{
    if (!operation)
        return;
    operation->SetOwner(this);
    Operations.Add(operation);
}

void PMUMLClass::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    ReadCollection<PMUMLAttribute>(stream, Attributes, "PMUMLAttribute");
    ReadCollection<PMUMLOperation>(stream, Operations, "PMUMLOperation");
    ReadCollection<PMUMLTemplateParameter>(stream, TemplateParameters, "PMUMLTemplateParameter");
    Visibility = stream.ReadInteger();
    Flag = stream.ReadBoolean();
    // Each flag was added at the end of the record: a version 2 file stops before this one, a
    // version 4 file after it, a version 6 file has both.
    if (V3(stream))
        IsObject = stream.ReadBoolean();
    if (V6(stream))
        IsAbstract = stream.ReadBoolean();
}

void PMUMLAssociationEnd::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    Text = stream.ReadString();
}

void PMUMLAssociationEndRoleName::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    // The visibility stands before the text, so the version has to be tested before the text is
    // read.
    if (V5(stream))
        Visibility = stream.ReadInteger();
    Text = stream.ReadString();
}

void PMUMLAssociationName::ReadObject(PObjectInputStream& stream)
{
    PMUMLAssociationEndRoleName::ReadObject(stream);
    Model1 = ReadObjectAs<PModel>(stream, "PModel");
    Model2 = ReadObjectAs<PModel>(stream, "PModel");
    Flag = stream.ReadBoolean();
}

void PMUMLAssociation::MakeLabels()
{
    auto make = [this](auto made) {
        // Taken before the move, which leaves `made` empty. FMade owns the label, and the member
        // set from the result only points to it.
        auto* raw = made.get();
        raw->SetOwner(this);
        FMade.push_back(std::move(made));
        return raw;
    };
    RoleName1 = make(std::make_unique<PMUMLAssociationEndRoleName>());
    RoleName2 = make(std::make_unique<PMUMLAssociationEndRoleName>());
    Multiplicity1 = make(std::make_unique<PMUMLMultiplicity>());
    Multiplicity2 = make(std::make_unique<PMUMLMultiplicity>());
    Name = make(std::make_unique<PMUMLAssociationName>());
}

void PMUMLAssociation::ReadObject(PObjectInputStream& stream)
{
    // Calls PMUMLElement directly, because PMUMLEndsElement would read the ends at once, and here
    // they come last.
    PMUMLElement::ReadObject(stream);
    EndKind1 = stream.ReadInteger();
    EndKind2 = stream.ReadInteger();
    Name = ReadObjectAs<PMUMLAssociationName>(stream, "PMUMLAssociationName");
    if (V5(stream)) {
        Multiplicity1 = ReadObjectAs<PMUMLMultiplicity>(stream, "PMUMLMultiplicity");
        RoleName1 = ReadObjectAs<PMUMLAssociationEndRoleName>(stream, "PMUMLAssociationEndRoleName");
        Multiplicity2 = ReadObjectAs<PMUMLMultiplicity>(stream, "PMUMLMultiplicity");
        RoleName2 = ReadObjectAs<PMUMLAssociationEndRoleName>(stream, "PMUMLAssociationEndRoleName");
    } else {
        // Older files keep four plain ends: multiplicity, role name, multiplicity, role name.
        std::string texts[4];
        for (std::string& text : texts) {
            // A null end gives an empty text, so the other three keep their places.
            const auto* end = ReadObjectAs<PMUMLAssociationEnd>(stream, "PMUMLAssociationEnd");
            text = end ? end->Text : std::string();
        }
        // MakeLabels also makes a new name, which would replace the one just read, so that one is
        // saved and put back, null included.
        PMUMLAssociationName* name = Name;
        MakeLabels();
        Name = name;
        // Ends with the texts "1", "owner", "*" and "item" give the first side "1" and "owner",
        // the second "*" and "item".
        Multiplicity1->Text = texts[0];
        RoleName1->Text = texts[1];
        Multiplicity2->Text = texts[2];
        RoleName2->Text = texts[3];
    }
    ReadEnds(stream);
}

void PMUMLUsecase::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    if (V5(stream))
        Texts.ReadObject(stream);
}

void PMUMLCommunicate::ReadObject(PObjectInputStream& stream)
{
    // Two numbers follow the ends; they are dropped, but must be read for the next object to start
    // in the right place.
    PMUMLEndsElement::ReadObject(stream);
    (void)stream.ReadInteger();
    (void)stream.ReadInteger();
}

std::string PMUMLInternalTransition::ComposeText() const
{
    // Empty parts leave out their marks too: "key", "c", "c>0" and "add" give "key(c)[c>0]/add",
    // and without arguments and condition "key/add".
    std::string text = EventName;
    if (!Arguments.empty())
        text += "(" + Arguments + ")";
    if (!Condition.empty())
        text += "[" + Condition + "]";
    if (!Action.empty())
        text += "/" + Action;
    return text;
}

void PMUMLInternalTransition::SetText(const std::string& text)
{
    // Text that already matches leaves the parts alone. An event name "a/b" would otherwise be
    // split into the event "a" and the action "b".
    if (text == ComposeText())
        return;
    EventName.clear();
    Arguments.clear();
    Condition.clear();
    Action.clear();
    std::size_t at = text.find_first_of("([/");
    // Without any mark `at` is npos, and the whole text becomes the event name.
    EventName = text.substr(0, at);
    if (at == std::string::npos)
        return;
    if (text[at] == '(') {
        const std::size_t close = text.find(')', at + 1);
        // An unclosed bracket takes the rest: "key(c" gives the arguments "c", and `at` moves to
        // the end so that the steps below find nothing.
        Arguments = text.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
        at = close == std::string::npos ? text.size() : close + 1;
    }
    // A part has to follow directly on the one before: in "a(b) /c" the blank matches neither
    // mark, and only "a" and "b" are kept.
    if (at < text.size() && text[at] == '[') {
        const std::size_t close = text.find(']', at + 1);
        Condition = text.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
        at = close == std::string::npos ? text.size() : close + 1;
    }
    // All after the slash is the action, marks included: "a/b[c]" has the action "b[c]" and no
    // condition.
    if (at < text.size() && text[at] == '/')
        Action = text.substr(at + 1);
}

void PMUMLInternalTransition::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    // The file holds the transition as one text, which SetText splits into its parts.
    SetText(stream.ReadString());
}

void PMUMLStaState::ReadObject(PObjectInputStream& stream)
{
    PMUMLCompoundElement::ReadObject(stream);
    // The three actions lie between the owned elements and the transitions, so the test cannot
    // move below the collection.
    if (V5(stream)) {
        EntryAction = stream.ReadString();
        ExitAction = stream.ReadString();
        DoActivity = stream.ReadString();
    }
    InternalTransitions.Clear();
    ReadCollection<PMUMLInternalTransition>(stream, InternalTransitions, "PMUMLInternalTransition");
}

void PMUMLStaPseudoState::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    Kind = stream.ReadInteger();
}

void PMUMLStaHistoryIndicator::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    Flag = stream.ReadBoolean();
}

void PMUMLStaStateTransition::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    // Seven strings in a row with nothing to tell them apart: swapping two reads would raise no
    // error and only fill the wrong fields.
    Action = stream.ReadString();
    Arguments = stream.ReadString();
    GuardCondition = stream.ReadString();
    Event = stream.ReadString();
    SendMessage = stream.ReadString();
    SendArguments = stream.ReadString();
    SendDestination = stream.ReadString();
}

void PMUMLComDependency::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    // Version 1 files store no ends for a dependency, so End1 and End2 stay as they were.
    if (V2(stream))
        ReadEnds(stream);
}

void PMUMLNode::ReadObject(PObjectInputStream& stream)
{
    PMUMLCompoundElement::ReadObject(stream);
    Text = stream.ReadString();
}

void PMUMLDepComponent::ReadObject(PObjectInputStream& stream)
{
    PMUMLCompoundElement::ReadObject(stream);
    // Here the newest version has less, not more: from version 6 on the text is no longer in the
    // file.
    if (!V6(stream))
        Text = stream.ReadString();
}

void PMUMLDepObject::ReadObject(PObjectInputStream& stream)
{
    PMUMLCompoundElement::ReadObject(stream);
    Text = stream.ReadString();
}

void PMUMLSeqObject::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    ClassifierName = stream.ReadString();
    (void)stream.ReadBoolean();
    // These two flags come with version 6 here, but already with version 5 in PMUMLColObject.
    if (V6(stream)) {
        IsActive = stream.ReadBoolean();
        IsMultiInstance = stream.ReadBoolean();
    }
}

void PMUMLSeqMessage::ReadObject(PObjectInputStream& stream)
{
    PMUMLBehavioralFeature::ReadObject(stream);
    (void)stream.ReadString();
    // Of the message's own fields only the kind is kept. Version 5 puts a string and a flag
    // between it and the two closing objects.
    Kind = stream.ReadInteger();
    if (V5(stream)) {
        (void)stream.ReadString();
        (void)stream.ReadBoolean();
    }
    (void)stream.ReadObject();
    (void)stream.ReadObject();
}

void PMUMLColObject::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    ClassifierName = stream.ReadString();
    if (V5(stream)) {
        IsActive = stream.ReadBoolean();
        IsMultiInstance = stream.ReadBoolean();
    }
    // The listed objects are not kept, but each is read to get past it.
    const int32_t count = stream.ReadInteger();
    for (int32_t i = 0; i < count; ++i)
        (void)stream.ReadObject();
}

void PMUMLColMessage::ReadObject(PObjectInputStream& stream)
{
    PMUMLBehavioralFeature::ReadObject(stream);
    (void)stream.ReadString();
    (void)stream.ReadBoolean();
    (void)stream.ReadBoolean();
    // Before version 6 a flag ahead of the kind marks a return and wins over the number read: with
    // the flag set, a stored kind of 0 becomes 3. From version 6 the kind stays as stored.
    bool isReturn = false;
    if (!V6(stream))
        isReturn = stream.ReadBoolean();
    Kind = stream.ReadInteger();
    if (isReturn)
        Kind = 3;
    (void)stream.ReadString();
    // The closing list of strings is read only to leave the stream at the end of this message.
    const int32_t count = stream.ReadInteger();
    for (int32_t i = 0; i < count; ++i)
        (void)stream.ReadString();
}

void PMUMLActionState::ReadObject(PObjectInputStream& stream)
{
    PMUMLElement::ReadObject(stream);
    TextLines.ReadObject(stream);
}

} // namespace nuvrek
