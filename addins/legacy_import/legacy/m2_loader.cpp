/*
 * Parses the text of one class diagram in its own dialect into the view and model classes the
 * stream readers fill. Load takes the signature, then ReadObject makes an object through Create,
 * registers its id and lets ReadBody fill it, which calls ReadObject again for nested records.
 * Shared state is the tokenizer position, the id table for references and the signature, which
 * switches two optional parts. Values without a place in the model are read and dropped, since
 * skipping one would misalign what follows. Colours and fonts are set here by class, not taken
 * from the file.
 */
#include "addins/legacy_import/legacy/m2_loader.h"

#include "addins/legacy_import/legacy/legacy_model.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/stream/object_input_stream.h"
#include "addins/legacy_import/stream/object_pool.h"
#include "addins/legacy_import/stream/stream_exceptions.h"
#include "platform/rtl/conversions.h"

namespace nuvrek {

namespace {

// ReadObject and ReadBody call each other for nested records, so this bounds the use of the call
// stack: 400 objects may be open in ReadObject and the next one throws.
constexpr int kMaxDepth = 400;

// Every view of the dialect is drawn in this font.
const TLegacyFont kDialectFont { 0, "Tahoma", 10, 0 };

// Makes the two halves together and links them both ways: the view points to its model and the
// model lists the view. Only the view is returned; callers reach the model through GetModel.
template <class M, class V> PView* MakePair(PObjectPool& pool)
{
    auto* model = pool.Make<M>();
    auto* view = pool.Make<V>();
    view->SetModel(model);
    model->GetViews().Add(view);
    return view;
}

// The object a class name of the dialect stands for: a view with its model, or a model alone.
PObject* Create(PObjectPool& pool, const std::string& className)
{
    if (className == "PDiagram")
        return pool.Make<PDiagram>();
    if (className == "PUMLClass")
        return MakePair<PMUMLClass, PVUMLClass>(pool);
    if (className == "PUMLNote")
        return MakePair<PMUMLNote, PVUMLNote>(pool);
    if (className == "PUMLText")
        return MakePair<PMUMLText, PVUMLText>(pool);
    if (className == "PUMLAttribute")
        return MakePair<PMUMLAttribute, PVUMLAttribute>(pool);
    if (className == "PUMLOperation")
        return MakePair<PMUMLOperation, PVUMLOperation>(pool);
    if (className == "PUMLParameter")
        return pool.Make<PMUMLParameter>();
    if (className == "PUMLGeneralization")
        return MakePair<PMUMLGeneralization, PVUMLGeneralization>(pool);
    if (className == "PUMLRealization")
        return MakePair<PMUMLRealization, PVUMLRealization>(pool);
    if (className == "PUMLDependency")
        return MakePair<PMUMLDependency, PVUMLDependency>(pool);
    if (className == "PUMLAssociation") {
        PView* view = MakePair<PMUMLAssociation, PVUMLAssociation>(pool);
        // The label models must exist before the body is read, because ReadAssociation hands
        // RoleName1, Multiplicity1, Name and the others to the label readers.
        static_cast<PMUMLAssociation*>(view->GetModel())->MakeLabels();
        return view;
    }
    // The views from here on get no model of their own: a link text takes over its link's model in
    // ReadLinkText, and a note link keeps none.
    if (className == "PUMLNoteLink")
        return pool.Make<PVUMLNoteLink>();
    if (className == "PUMLLinkText")
        return pool.Make<PVLinkText>();
    if (className == "PUMLAssociationEnd")
        return pool.Make<PVUMLAssociationEnd>();
    if (className == "PUMLAssociationQualifier")
        return pool.Make<PVUMLAssociationName>();
    throw EObjectInputStreamInvalidSignature(className + " : invalid type");
}

} // namespace

M2Loader::M2Loader(std::string_view text, PObjectPool& pool)
    : FTokenizer(NormalizeLineEnds(text))
    , FPool(pool)
{
}

// The signature has to be read first, as later steps compare it. A nil root gives null and a root
// of another class throws. The kind is set to class diagram for whatever was read, since the
// record does not supply it.
PDiagram* M2Loader::Load()
{
    FSignature = Next();
    PObject* object = ReadObject();
    if (!object)
        return nullptr;
    auto* diagram = dynamic_cast<PDiagram*>(object);
    if (!diagram)
        throw EInvalidCast("An object of another class where PDiagram is needed in "
            + std::to_string(GetLineNumber()) + " line");
    diagram->SetKind(static_cast<int32_t>(TLegacyDiagramKind::Class));
    return diagram;
}

// A value is two tokens, the type word and the value: for integer 12 the first must equal the
// keyword and 12 is returned. A wrong word throws before the value is taken, with the caller's
// text on what was needed.
std::string M2Loader::Expect(std::string_view keyword, const std::string& needed)
{
    const std::string token = Next();
    if (token != keyword)
        throw EObjectInputStreamInvalidSignature(token + " : invalid type signature, " + needed);
    return Next();
}

int32_t M2Loader::ReadInteger()
{
    const std::string value
        = Expect("integer", "\"integer\" needed in " + std::to_string(GetLineNumber()) + " line");
    int result = 0;
    if (!TryStrToInt(value, result))
        throw EConvertError(
            "'" + value + "' is not a valid integer value in " + std::to_string(GetLineNumber()) + " line");
    return result;
}

std::string M2Loader::ReadString()
{
    return Expect("string", "\"string\" needed.");
}

bool M2Loader::ReadBoolean()
{
    // Only the exact word TRUE is true; another spelling gives false without an error.
    return Expect("boolean", "\"boolean\" needed.") == "TRUE";
}

double M2Loader::ReadReal()
{
    const std::string value = Expect("real", "\"real\" needed.");
    double result = 0;
    if (!TryStrToFloat(value, result))
        throw EConvertError("'" + value + "' is not a valid floating point value in "
            + std::to_string(GetLineNumber()) + " line");
    return result;
}

// Called before the body is read, so that nested records can refer back to the object around them.
// A repeated id replaces the earlier entry for later references. FRecord names the record last
// entered, for example PUMLClass 7.
void M2Loader::Enter(PObject& object, const std::string& className, int32_t id)
{
    FObjects[id] = &object;
    FRecord = className + " " + std::to_string(id);
}

PObject* M2Loader::ReadObject()
{
    const std::string token = Next();
    if (token == "nil")
        return nullptr;
    // Two tokens follow the word, and only the second, the id, is used. An id that is no number or
    // not yet seen gives null instead of an error, so a reference reaches only objects already
    // read or still being read.
    if (token == "reference") {
        (void)Next();
        int id = 0;
        if (!TryStrToInt(Next(), id))
            return nullptr;
        const auto found = FObjects.find(id);
        return found == FObjects.end() ? nullptr : found->second;
    }
    if (token != "object")
        throw EObjectInputStreamInvalidSignature(
            token + " : invalid type signature, \"object\" or \"reference\" needed.");
    const std::string className = Next();
    const std::string identity = Next();
    int id = 0;
    if (!TryStrToInt(identity, id))
        throw EConvertError("'" + identity + "' is not a valid integer value in "
            + std::to_string(GetLineNumber()) + " line");
    PObject* object = Create(FPool, className);
    if (FDepth >= kMaxDepth)
        throw EObjectStreamLimit("Objects nested deeper than " + std::to_string(kMaxDepth) + " in "
            + std::to_string(GetLineNumber()) + " line");
    Enter(*object, className, id);
    ++FDepth;
    ReadBody(*object);
    // The depth counts open records only, so siblings do not add up. The token dropped next closes
    // the record.
    --FDepth;
    (void)Next();
    return object;
}

void M2Loader::ReadBody(PObject& object)
{
    // In the order of the dialect's readers: subclasses before the classes they derive from.
    if (auto* diagram = dynamic_cast<PDiagram*>(&object)) {
        ReadDiagram(*diagram);
    } else if (auto* view = dynamic_cast<PVUMLClass*>(&object)) {
        ReadElementHeader(*view);
        // The order is left, top, right, bottom, not that of PVRect::ReadRect.
        view->Left = ReadInteger();
        view->Top = ReadInteger();
        view->Right = ReadInteger();
        view->Bottom = ReadInteger();
        auto* model = dynamic_cast<PMUMLClass*>(view->GetModel());
        // Only this signature has a visibility between the rectangle and the two flags. It is
        // consumed even when there is no model to take it.
        if (FSignature == "Morvane2ClassBeta3") {
            const int32_t visibility = ReadInteger();
            if (model)
                model->Visibility = visibility;
        }
        view->SuppressAttributes = ReadBoolean();
        view->SuppressOperations = ReadBoolean();
        // A nil or an object of another class becomes null in the cast, which the add methods
        // ignore, so a list may end up shorter than its count.
        const int32_t attributes = ReadInteger();
        for (int32_t i = 0; i < attributes; ++i)
            view->AddAttributeView(dynamic_cast<PVUMLAttribute*>(ReadObject()));
        const int32_t operations = ReadInteger();
        for (int32_t i = 0; i < operations; ++i)
            view->AddOperationView(dynamic_cast<PVUMLOperation*>(ReadObject()));
        view->SetLineColor(0);
        // Asked after the header, where ReadPieces stores the stereotype. In 0x00BBGGRR order
        // 0x6AE5D5 is red 213, green 229, blue 106, and 0x5ED8F9 is red 249, green 216, blue 94.
        view->SetFillColor(model && model->StereotypeText() == "Interface" ? 0x6AE5D5 : 0x5ED8F9);
        view->SetFonts(kDialectFont);
    } else if (auto* text = dynamic_cast<PVUMLText*>(&object)) {
        ReadElementHeader(*text);
        text->Left = ReadInteger();
        text->Top = ReadInteger();
        const std::string line = ReadString();
        if (auto* model = dynamic_cast<PMUMLText*>(text->GetModel())) {
            model->Text.Clear();
            model->Text.Add(line);
        }
        text->SetFonts(kDialectFont);
    } else if (auto* note = dynamic_cast<PVUMLNote*>(&object)) {
        ReadElementHeader(*note);
        note->Left = ReadInteger();
        note->Top = ReadInteger();
        note->Right = ReadInteger();
        note->Bottom = ReadInteger();
        auto* model = dynamic_cast<PMUMLNote*>(note->GetModel());
        if (model)
            model->Text.Clear();
        // This count is stored as a string record, not as an integer one, so it is converted here.
        const std::string count = ReadString();
        int lines = 0;
        if (!TryStrToInt(count, lines))
            throw EConvertError("'" + count + "' is not a valid integer value in "
                + std::to_string(GetLineNumber()) + " line");
        for (int i = 0; i < lines; ++i) {
            const std::string line = ReadString();
            if (model)
                model->Text.Add(line);
        }
        note->SetLineColor(0);
        note->SetFillColor(0xFFCFCF);
        note->SetFonts(kDialectFont);
    } else if (auto* label = dynamic_cast<PVLinkText*>(&object)) {
        ReadLinkText(*label);
    } else if (auto* attribute = dynamic_cast<PVUMLAttribute*>(&object)) {
        ReadElementHeader(*attribute);
        attribute->Left = ReadInteger();
        attribute->Top = ReadInteger();
        const int32_t visibility = ReadInteger();
        const std::string type = ReadString();
        const std::string initial = ReadString();
        if (auto* model = dynamic_cast<PMUMLAttribute*>(attribute->GetModel())) {
            model->Visibility = visibility;
            model->Type = type;
            model->InitialValue = initial;
        }
    } else if (auto* operation = dynamic_cast<PVUMLOperation*>(&object)) {
        ReadElementHeader(*operation);
        operation->Left = ReadInteger();
        operation->Top = ReadInteger();
        const int32_t visibility = ReadInteger();
        const std::string returnType = ReadString();
        auto* model = dynamic_cast<PMUMLOperation*>(operation->GetModel());
        if (model) {
            model->Visibility = visibility;
            model->ReturnType = returnType;
        }
        // Parameters are nested records; one that is nil or of another class is read and left out.
        const int32_t count = ReadInteger();
        for (int32_t i = 0; i < count; ++i) {
            auto* parameter = dynamic_cast<PMUMLParameter*>(ReadObject());
            if (model && parameter) {
                parameter->SetOwner(model);
                model->Parameters.Add(parameter);
            }
        }
    } else if (auto* parameter = dynamic_cast<PMUMLParameter*>(&object)) {
        (void)ReadInteger();
        (void)ReadObject();
        // A parameter is a model without a view, so the fields ReadViewHeader would take are read
        // by hand, and only the name is kept.
        parameter->SetName(ReadString());
        for (int i = 0; i < 3; ++i)
            (void)ReadBoolean();
        ReadPieces(parameter);
        parameter->Direction = ReadInteger();
        parameter->Type = ReadString();
        parameter->DefaultValue = ReadString();
    } else if (auto* association = dynamic_cast<PVUMLAssociation*>(&object)) {
        ReadAssociation(*association);
    } else if (auto* link = dynamic_cast<PVGeneralLink*>(&object)) {
        // Generalization, realization, dependency and note link.
        ReadLink(*link);
        // Replaces the line colour ReadLink has set, so it must come after that call: red 128,
        // green 0, blue 0.
        if (dynamic_cast<PVUMLDependency*>(link))
            link->SetLineColor(0x000080);
    }
}

// Common start of the element records: an integer, the parent, the name and three booleans. The
// name goes to the model and is dropped for a view that has none, such as a note link.
void M2Loader::ReadViewHeader(PView& view)
{
    (void)ReadInteger();
    view.SetParent(dynamic_cast<PView*>(ReadObject()));
    const std::string name = ReadString();
    if (view.GetModel())
        view.GetModel()->SetName(name);
    (void)ReadBoolean();
    view.SetSecondFlag(ReadBoolean());
    (void)ReadBoolean();
}

// Reads a whole nested record without ReadObject: three opening tokens, the body, one closing
// token. No object is made and the id is not registered, so a reference to it would not resolve.
// Either pointer may be null to drop that value.
void M2Loader::ReadTextPiece(std::string* name, std::string* text)
{
    for (int i = 0; i < 3; ++i)
        (void)Next();
    (void)ReadInteger();
    (void)ReadObject();
    const std::string pieceName = ReadString();
    for (int i = 0; i < 3; ++i)
        (void)ReadBoolean();
    const std::string pieceText = ReadString();
    (void)Next();
    if (name)
        *name = pieceName;
    if (text)
        *text = pieceText;
}

// Has the frame of ReadTextPiece but no text string before the closing token. An element gets a
// new tagged value with the name read, even an empty one; without an element the record is only
// consumed.
void M2Loader::ReadTaggedPiece(PMUMLElement* element)
{
    for (int i = 0; i < 3; ++i)
        (void)Next();
    (void)ReadInteger();
    (void)ReadObject();
    const std::string name = ReadString();
    for (int i = 0; i < 3; ++i)
        (void)ReadBoolean();
    (void)Next();
    if (element) {
        auto* tagged = FPool.Make<PMUMLTaggedValue>();
        tagged->SetName(name);
        tagged->SetOwner(element);
        element->TaggedValues.Add(tagged);
    }
}

// Stereotype, constraint and tagged value come in this order, and all three are read before the
// model is tested, so a null model or one that is no PMUMLElement still leaves the position right
// after them.
void M2Loader::ReadPieces(PModel* model)
{
    auto* element = dynamic_cast<PMUMLElement*>(model);
    std::string stereotypeName;
    std::string stereotypeText;
    std::string constraintName;
    std::string constraintText;
    ReadTextPiece(&stereotypeName, &stereotypeText);
    ReadTextPiece(&constraintName, &constraintText);
    ReadTaggedPiece(element);
    if (!element)
        return;
    // Values go only into a stereotype or constraint the element already has; none is made here.
    if (element->Stereotype) {
        element->Stereotype->SetName(stereotypeName);
        element->Stereotype->Text = stereotypeText;
    }
    if (element->Constraint) {
        element->Constraint->SetName(constraintName);
        element->Constraint->Text = constraintText;
    }
}

void M2Loader::ReadElementHeader(PView& view)
{
    ReadViewHeader(view);
    ReadPieces(view.GetModel());
}

void M2Loader::ReadDiagram(PDiagram& diagram)
{
    // Five strings, then a counted block of lines, are passed over before the diagram's own
    // fields. The count still has to be converted, as it tells how many strings to skip.
    for (int i = 0; i < 5; ++i)
        (void)ReadString();
    const std::string count = ReadString();
    int lines = 0;
    if (!TryStrToInt(count, lines))
        throw EConvertError(
            "'" + count + "' is not a valid integer value in " + std::to_string(GetLineNumber()) + " line");
    for (int i = 0; i < lines; ++i)
        (void)ReadString();
    (void)ReadInteger();
    // The same fields as in ReadViewHeader, read here because a diagram has no model and the name
    // must go to the diagram itself.
    diagram.SetParent(dynamic_cast<PView*>(ReadObject()));
    diagram.SetName(ReadString());
    (void)ReadBoolean();
    diagram.SetSecondFlag(ReadBoolean());
    (void)ReadBoolean();
    const int32_t views = ReadInteger();
    for (int32_t i = 0; i < views; ++i)
        diagram.GetChildren().Add(dynamic_cast<PView*>(ReadObject()));
}

void M2Loader::ReadLink(PView& view)
{
    ReadElementHeader(view);
    // The cast relies on the callers, ReadBody and ReadAssociation, which pass only views derived
    // from PVGeneralLink.
    auto& link = static_cast<PVGeneralLink&>(view);
    link.Tail = dynamic_cast<PView*>(ReadObject());
    link.Head = dynamic_cast<PView*>(ReadObject());
    link.Oblique = ReadBoolean();
    link.Points.Clear();
    const int32_t count = ReadInteger();
    // Tested before the loop so that no point is dropped by Add: 256 points are read in full, 257
    // throw.
    if (count > PPoints::kMaxPoints)
        throw EObjectStreamLimit("A line of " + std::to_string(count) + " points, more than "
            + std::to_string(PPoints::kMaxPoints) + ", in " + std::to_string(GetLineNumber()) + " line");
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = ReadInteger();
        const int32_t y = ReadInteger();
        link.Points.Add(x, y);
    }
    link.SetLineColor(0x9E7700);
    link.SetFonts(kDialectFont);
}

// Reads an end label without ReadObject, because the label has to show a model the association
// already has. A nil gives null, and a reference is not accepted. With a null model the values are
// still consumed and the view is kept.
PVLineEnd* M2Loader::ReadEndLabel(PModel* shown)
{
    const std::string token = Next();
    if (token == "nil")
        return nullptr;
    if (token != "object")
        throw EObjectInputStreamInvalidSignature(token + " : invalid type signature, \"object\" needed.");
    const std::string className = Next();
    if (className != "PUMLAssociationEnd")
        throw EObjectInputStreamInvalidSignature(className + " : invalid type");
    int id = 0;
    const std::string identity = Next();
    if (!TryStrToInt(identity, id))
        throw EConvertError("'" + identity + "' is not a valid integer value in "
            + std::to_string(GetLineNumber()) + " line");
    auto* label = FPool.Make<PVUMLAssociationEnd>();
    label->SetModel(shown);
    Enter(*label, className, id);
    (void)ReadInteger();
    label->SetParent(dynamic_cast<PView*>(ReadObject()));
    const std::string name = ReadString();
    if (shown)
        shown->SetName(name);
    (void)ReadBoolean();
    label->SetSecondFlag(ReadBoolean());
    (void)ReadBoolean();
    ReadPieces(shown);
    (void)ReadInteger();
    (void)ReadInteger();
    const std::string text = ReadString();
    // The model passed in decides whether the label is a role name or a multiplicity, and the text
    // goes to the one that matches.
    if (auto* role = dynamic_cast<PMUMLAssociationEndRoleName*>(shown))
        role->Text = text;
    else if (auto* multiplicity = dynamic_cast<PMUMLMultiplicity*>(shown))
        multiplicity->Text = text;
    label->Angle = ReadReal();
    label->Distance = ReadReal();
    label->Flag = ReadBoolean();
    label->SetFonts(kDialectFont);
    (void)Next();
    return label;
}

// The first token is passed in because ReadAssociation may already have taken it to see which kind
// of record follows. The rest works like ReadEndLabel, with eight more integers at the end, of
// which the second is kept.
PVLineMiddle* M2Loader::ReadNameLabel(const std::string& token, PModel* shown)
{
    if (token == "nil")
        return nullptr;
    if (token != "object")
        throw EObjectInputStreamInvalidSignature(token + " : invalid type signature, \"object\" needed.");
    const std::string className = Next();
    if (className != "PUMLAssociationQualifier")
        throw EObjectInputStreamInvalidSignature(className + " : invalid type");
    int id = 0;
    const std::string identity = Next();
    if (!TryStrToInt(identity, id))
        throw EConvertError("'" + identity + "' is not a valid integer value in "
            + std::to_string(GetLineNumber()) + " line");
    auto* label = FPool.Make<PVUMLAssociationName>();
    label->SetModel(shown);
    Enter(*label, className, id);
    (void)ReadInteger();
    label->SetParent(dynamic_cast<PView*>(ReadObject()));
    const std::string name = ReadString();
    if (shown)
        shown->SetName(name);
    (void)ReadBoolean();
    label->SetSecondFlag(ReadBoolean());
    (void)ReadBoolean();
    ReadPieces(shown);
    (void)ReadInteger();
    (void)ReadInteger();
    const std::string text = ReadString();
    if (auto* named = dynamic_cast<PMUMLAssociationEndRoleName*>(shown))
        named->Text = text;
    label->Angle = ReadReal();
    label->Distance = ReadReal();
    label->Flag = ReadBoolean();
    (void)ReadInteger();
    label->Integer = ReadInteger();
    for (int i = 0; i < 6; ++i)
        (void)ReadInteger();
    label->SetFonts(kDialectFont);
    (void)Next();
    return label;
}

void M2Loader::ReadAssociation(PView& view)
{
    ReadLink(view);
    auto& link = static_cast<PVUMLAssociation&>(view);
    auto* model = dynamic_cast<PMUMLAssociation*>(view.GetModel());
    const int32_t kind1 = ReadInteger();
    const int32_t kind2 = ReadInteger();
    if (model) {
        model->EndKind1 = kind1;
        model->EndKind2 = kind2;
    }
    // Both role names come before both multiplicities, unlike in PVUMLAssociation::ReadObject. The
    // casts hold because ReadEndLabel returns null or a PVUMLAssociationEnd.
    link.TailRoleNameLabel
        = static_cast<PVUMLAssociationEnd*>(ReadEndLabel(model ? model->RoleName1 : nullptr));
    link.HeadRoleNameLabel
        = static_cast<PVUMLAssociationEnd*>(ReadEndLabel(model ? model->RoleName2 : nullptr));
    link.TailMultiplicityLabel
        = static_cast<PVUMLAssociationEnd*>(ReadEndLabel(model ? model->Multiplicity1 : nullptr));
    link.HeadMultiplicityLabel
        = static_cast<PVUMLAssociationEnd*>(ReadEndLabel(model ? model->Multiplicity2 : nullptr));
    // Only this signature stores a name label here, before the counted qualifiers.
    if (FSignature == "Morvane2ClassDiagramV1")
        link.NameLabel
            = static_cast<PVUMLAssociationName*>(ReadNameLabel(Next(), model ? model->Name : nullptr));
    const int32_t qualifiers = ReadInteger();
    for (int32_t i = 0; i < qualifiers; ++i) {
        // A record that is no object is read as one and dropped.
        const PStringTokenizer before = FTokenizer;
        // The tokenizer copy lets one token be looked at and given back: after object the label
        // reader goes on from here, while for nil or reference the position is restored and
        // ReadObject starts again at that word.
        const std::string token = Next();
        if (token != "object") {
            FTokenizer = before;
            (void)ReadObject();
            continue;
        }
        // The qualifiers share the model's Name and one view field, so the last one read replaces
        // earlier ones, including the label read above.
        if (auto* name = ReadNameLabel(token, model ? model->Name : nullptr))
            link.NameLabel = static_cast<PVUMLAssociationName*>(name);
    }
}

// The record names its link where other records name their parent. The text takes over that link's
// model and becomes its Label, so the link has to be registered by then. Without a link the values
// are still consumed.
void M2Loader::ReadLinkText(PView& view)
{
    auto& label = static_cast<PVLinkText&>(view);
    (void)ReadInteger();
    auto* link = dynamic_cast<PView*>(ReadObject());
    label.SetParent(link);
    if (link) {
        label.SetModel(link->GetModel());
        if (auto* owner = dynamic_cast<PVLinkTextLink*>(link))
            owner->Label = &label;
    }
    (void)ReadString();
    (void)ReadBoolean();
    label.SetSecondFlag(ReadBoolean());
    (void)ReadBoolean();
    // The model is the link's, so stereotype, constraint and tagged value read with the text are
    // stored on the link.
    ReadPieces(label.GetModel());
    (void)ReadInteger();
    (void)ReadInteger();
    // The earlier string of the record is dropped; this one becomes the name of the link's model.
    const std::string name = ReadString();
    if (label.GetModel())
        label.GetModel()->SetName(name);
    label.Angle = ReadReal();
    label.Distance = ReadReal();
    label.SetFonts(kDialectFont);
}

} // namespace nuvrek
