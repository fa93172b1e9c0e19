/*
 * Writes a C++ code model into a UML model in two passes. Run counts the elements, then
 * TranslateNamespace walks the code tree and creates packages, classifiers and members, while
 * AddItem queues in FItems what still needs a type lookup. Revise then works through that queue
 * and resolves the names with FFinder, now that the classifiers exist. SetApplication and
 * SetTargetPackage come before Run. FTypeTranslations leads from a code type to its element for
 * typedefs, and Run empties it and the queue on leaving. Cancel lowers FRunning, which CheckCancel
 * turns into an exception that Run catches.
 */
#include "addins/cpp/reverse/translate/model_translator.h"

#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_realization.h"
#include "automation/generated/client/uml_template_parameter.h"
#include "platform/rtl/format.h"
#include "platform/rtl/strings.h"

#include <charconv>

namespace kestrum {

namespace MC = MORVANE::Client;

namespace {

constexpr const char* kProfile = "Cpp";

// The calls whose failure the translation passes over (a property the program refuses, a tag
// the project's profile lacks): the element stays as it is and the run goes on.
template <class F> void Quietly(F&& call)
{
    try {
        call();
    } catch (const Exception&) {
    }
}

// A refused tag raises from here to the caller, and Run catches only ETranslatingAborted.
// FlagQuietly is the variant that lets the run go on.
void Flag(const MC::ExtensibleModel& element, const char* set, const char* tag)
{
    element.SetTaggedValueAsBoolean(kProfile, set, tag, true);
}

void FlagQuietly(const MC::ExtensibleModel& element, const char* set, const char* tag)
{
    Quietly([&] { Flag(element, set, tag); });
}

void TextQuietly(
    const MC::ExtensibleModel& element, const char* set, const char* tag, const std::string& value)
{
    // An empty text writes no tag at all, so the element keeps whatever the profile gives by
    // default.
    if (!value.empty())
        Quietly([&] { element.SetTaggedValueAsString(kProfile, set, tag, value); });
}

// The storage words of a data member, kept alike on an attribute and on an association's end.
void FlagStorageWords(const MC::ExtensibleModel& element, const PCppDataMember& member)
{
    if (member.IsMutable())
        Flag(element, "CppMemberData", "CppMutable");
    if (member.IsVolatile())
        Flag(element, "CppMemberData", "CppVolatile");
    if (member.IsGc())
        Flag(element, "VCppGc", "Cpp__Gc");
    if (member.IsNoGc())
        Flag(element, "VCppGc", "Cpp__Nogc");
}

void StereotypeQuietly(const MC::ExtensibleModel& element, const char* profile, const char* name)
{
    Quietly([&] { element.SetStereotype2(profile, name); });
}

// The model names an operator by its symbol ("==") and marks it CppOperator; the generator
// writes "operator" before the name again.
std::string OperatorSymbol(const std::string& name)
{
    constexpr std::string_view keyword = "operator";
    if (name.compare(0, keyword.size(), keyword) != 0)
        return name;
    // "operator==" becomes "==" and "operator new" becomes "new", since blanks after the keyword
    // are skipped. With nothing behind the keyword the name is returned unchanged.
    const size_t start = name.find_first_not_of(" \t", keyword.size());
    return start == std::string::npos ? name : name.substr(start);
}

// A name as the model can hold it: the program keeps "::" for paths, and C++ writes it inside
// the names of specializations ("QTypeInfo<std::pair<T1, T2>>"); there it becomes ".".
std::string ModelName(const std::string& name)
{
    return name.find("::") == std::string::npos ? name : ReplaceAll(name, "::", ".");
}

int32_t IntegerOf(const std::string& text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one decimal number. "3" gives 3; "0x10" stops at the x, a named
    // constant has no digits and a value beyond 32 bits is out of range, so all of these give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

PModelTranslator::PModelTranslator() = default;
PModelTranslator::~PModelTranslator() = default;

void PModelTranslator::SetApplication(MC::MorvaneApplication application)
{
    FApplication = std::move(application);
    // The old session is dropped first, so an empty application leaves no session behind that
    // still belongs to the previous one.
    FSession.reset();
    if (FApplication)
        FSession.emplace(FApplication);
}

void PModelTranslator::SetTargetPackage(MC::UMLPackage package)
{
    FTargetPackage = std::move(package);
    // The finder's root has to be the package that receives the global namespace, because "::a::b"
    // is resolved as a path below it.
    FFinder.SetRoot(FTargetPackage);
}

MORVANE::UMLVisibilityKind PModelTranslator::MapVisibility(
    uint8_t access, MORVANE::UMLVisibilityKind fallback)
{
    // 0 means no access was written, and the caller's fallback decides. 2 is protected and 3
    // public; 1 and any other number end as private.
    switch (access) {
    case 0:
        return fallback;
    case 2:
        return MORVANE::vkProtected;
    case 3:
        return MORVANE::vkPublic;
    default:
        return MORVANE::vkPrivate;
    }
}

MORVANE::UMLVisibilityKind PModelTranslator::DefaultVisibility(const MC::UMLModelElement& owner) const
{
    if (owner.IsKindOf("UMLClass")) {
        // Struct and union are recognised by the stereotype in the model, not by the code type.
        // TranslateClass therefore has to set the stereotype before it translates members, or
        // unlabelled members of a struct would count as private.
        const std::string stereotype = owner.GetStereotypeName();
        return stereotype == "CppStruct" || stereotype == "CppUnion" ? MORVANE::vkPublic : MORVANE::vkPrivate;
    }
    return MORVANE::vkPublic;
}

bool PModelTranslator::IsSelected(uint8_t access, MORVANE::UMLVisibilityKind fallback) const
{
    // By the visibility the element gets: a class member without an access label is private
    // and goes with the private members (a namespace-level type counts as public).
    if (access > 3)
        return false;
    // Access 0 in a class maps to private and obeys CreatePrivateMember; the same 0 in a struct
    // maps to public and obeys CreatePublicMember.
    switch (MapVisibility(access, fallback)) {
    case MORVANE::vkPublic:
        return CreatePublicMember;
    case MORVANE::vkProtected:
        return CreateProtectedMember;
    default:
        return CreatePrivateMember;
    }
}

void PModelTranslator::Cancel()
{
    // Only a flag: the walk stops at the next CheckCancel, and what was created until then stays.
    // Run raises the flag again at its start, so a call made before Run has no effect on it.
    FRunning = false;
}

void PModelTranslator::CheckCancel() const
{
    if (!FRunning)
        throw kit::ETranslatingAborted();
}

void PModelTranslator::Progress(const PCppElement& element)
{
    // Types and members that IsSelected turns down do not come through here.
    ++FDone;
    if (OnTranslateProgress)
        OnTranslateProgress(element, FDone, FTotal);
}

void PModelTranslator::Created(const MC::ExtensibleModel& element) const
{
    if (OnElementCreated)
        OnElementCreated(element);
}

void PModelTranslator::Message(const std::string& text) const
{
    if (OnMessage)
        OnMessage(text);
}

void PModelTranslator::SetUniqueName(const MC::UMLModelElement& element, const std::string& name) const
{
    const std::string wanted = ModelName(name);
    const std::string given = FSession->SetUniqueName(element, wanted);
    // Compared with the converted name, so turning "::" into "." is not reported. A message
    // appears only when the session had to pick another name than the one wanted.
    if (given != wanted)
        Message(Format(FTexts.ElementNameChanged, { wanted, given }));
}

void PModelTranslator::AddItem(
    TTranslateItem::TKind kind, const PCppElement& code, MC::UMLModelElement element)
{
    // The item keeps a plain pointer to the code element and owns nothing, so the code model must
    // stay alive and in place until Run has finished.
    FItems.push_back({ kind, &code, std::move(element) });
}

void PModelTranslator::Run()
{
    // Checked before any state changes, so a refused run leaves the queue and the flag as they
    // were.
    if (!IsInitialized())
        throw kit::ENotInitialized(FTexts.NotInitialized);
    FRunning = true;
    FItems.clear();
    // The destructor runs on every way out: normal end, cancellation or another exception. The
    // queue and the map hold pointers into the code tree, and none of them may outlast the run.
    struct TCleanUp {
        PModelTranslator& Self;
        ~TCleanUp()
        {
            Self.FItems.clear();
            Self.FTypeTranslations.clear();
            Self.FRunning = false;
        }
    } cleanUp { *this };
    try {
        PElementCounter counter;
        FRootNamespace->Accept(counter);
        // Counted ahead of the first pass, so that OnTranslateProgress gets a total from its first
        // call on.
        FTotal = counter.GetCount();
        FDone = 0;
        CheckCancel();
        if (OnCreating)
            OnCreating();
        TranslateNamespace(*FRootNamespace, FTargetPackage);
        // A Cancel that arrives after the last CheckCancel of the first pass raises nothing; this
        // test is what keeps the second pass from starting.
        if (FRunning)
            Revise();
    } catch (const kit::ETranslatingAborted&) {
        // Cancelled: what was made stays.
    }
}

// --- first pass ---------------------------------------------------------------------------------

void PModelTranslator::TranslateNamespace(const PCppNamespace& scope, const MC::UMLNamespace& owner)
{
    CheckCancel();
    MC::UMLNamespace element = owner;
    // The global namespace gets no package of its own: its contents go straight into the owner,
    // which for the tree's root is the target package. A namespace "a" inside it becomes a package
    // below that one.
    if (!scope.IsGlobal()) {
        const MC::UMLPackage package = FSession->GetFactory().CreatePackage(owner);
        SetUniqueName(package, scope.GetName());
        Created(package);
        element = package;
    }
    for (const PCppNamespace* inner : scope.Namespaces())
        TranslateNamespace(*inner, element);
    // A type in a namespace normally carries no access, so the public fallback puts it under
    // CreatePublicMember.
    for (const PCppType* type : scope.Types())
        if (IsSelected(type->GetAccess(), MORVANE::vkPublic))
            TranslateType(*type, element);
    // Queued for the progress count only. The lookup reads using declarations from the code model
    // itself, in FindThroughUsings.
    for (const PCppUsingDeclaration* used : scope.UsingDeclarations())
        AddItem(TTranslateItem::Using, *used, element);
    // Typedefs are not filtered by the Create...Member switches, here or inside a class.
    for (const PCppTypeDef* typeDef : scope.TypeDefs())
        TranslateTypeDef(*typeDef, element);
    Progress(scope);
}

void PModelTranslator::TranslateType(const PCppType& type, const MC::UMLNamespace& owner)
{
    CheckCancel();
    // Class key 3 marks an interface, and other keys go to TranslateClass. A type that is neither
    // a class nor an enumeration produces nothing.
    if (const auto* cls = dynamic_cast<const PCppClassType*>(&type)) {
        if (cls->GetClassKey() == 3)
            TranslateInterface(*cls, owner);
        else
            TranslateClass(*cls, owner);
    } else if (const auto* enumeration = dynamic_cast<const PCppEnumeration*>(&type)) {
        TranslateEnumeration(*enumeration, owner);
    }
}

void PModelTranslator::TranslateClass(const PCppClassType& type, const MC::UMLNamespace& owner)
{
    const MC::UMLClass element = FSession->GetFactory().CreateClass(owner);
    SetUniqueName(element, type.GetName());
    Created(element);
    // ReviseTypeDef looks up a typedef's inline type by this pointer. A type without an entry,
    // such as one that was not selected, leaves the typedef without a target.
    FTypeTranslations[&type] = element;
    // Key 1 is a struct and key 2 a union. This comes before TranslateMembers, whose default
    // visibility is read back from the stereotype.
    if (type.GetClassKey() == 1)
        StereotypeQuietly(element, kProfile, "CppStruct");
    else if (type.GetClassKey() == 2)
        StereotypeQuietly(element, kProfile, "CppUnion");
    // A nested type takes its default from the class around it: without an access label it is
    // public inside a struct and private inside a class. Directly in a package the default is
    // public.
    const MORVANE::UMLVisibilityKind fallback
        = FFinder.IsClassifier(owner) ? DefaultVisibility(owner) : MORVANE::vkPublic;
    Quietly([&] { element.SetVisibility(MapVisibility(type.GetAccess(), fallback)); });
    if (type.IsAbstract())
        Quietly([&] { element.SetIsAbstract(true); });
    if (type.IsSealed())
        Quietly([&] { element.SetIsLeaf(true); });
    if (type.IsGc())
        Flag(element, "VCppGc", "Cpp__Gc");
    if (type.IsNoGc())
        Flag(element, "VCppGc", "Cpp__Nogc");
    if (type.IsValue())
        Flag(element, "VCppValue", "Cpp__Value");
    // Only queued, because the base may be declared further on in the walk and have no element
    // yet.
    if (type.Bases().GetCount() > 0)
        AddItem(TTranslateItem::Bases, type, element);
    TranslateMembers(type, element);
    // Template parameters are translated for classes only; TranslateInterface has no such step.
    if (const PCppTemplate* form = type.GetTemplate())
        TranslateTemplate(*form, element);
    for (const PCppTypeDef* typeDef : type.TypeDefs())
        TranslateTypeDef(*typeDef, element);
    for (const PCppFriendClass* friendClass : type.Friends()) {
        CheckCancel();
        AddItem(TTranslateItem::Friend, *friendClass, element);
    }
    Progress(type);
}

void PModelTranslator::TranslateInterface(const PCppClassType& type, const MC::UMLNamespace& owner)
{
    const MC::UMLInterface element = FSession->GetFactory().CreateInterface(owner);
    SetUniqueName(element, type.GetName());
    Created(element);
    // Registered like a class, so a typedef that defines the interface can find it in the second
    // pass.
    FTypeTranslations[&type] = element;
    const MORVANE::UMLVisibilityKind fallback
        = FFinder.IsClassifier(owner) ? DefaultVisibility(owner) : MORVANE::vkPublic;
    Quietly([&] { element.SetVisibility(MapVisibility(type.GetAccess(), fallback)); });
    if (type.IsGc())
        Flag(element, "VCppGc", "Cpp__Gc");
    if (type.IsNoGc())
        Flag(element, "VCppGc", "Cpp__Nogc");
    if (type.IsEvent())
        Flag(element, "VCppEvent", "Cpp__Event");
    // The second pass turns these into generalizations between interfaces; a base that resolves to
    // a class is reported instead.
    if (type.Bases().GetCount() > 0)
        AddItem(TTranslateItem::Bases, type, element);
    TranslateMembers(type, element);
    for (const PCppTypeDef* typeDef : type.TypeDefs())
        TranslateTypeDef(*typeDef, element);
    for (const PCppFriendClass* friendClass : type.Friends()) {
        CheckCancel();
        AddItem(TTranslateItem::Friend, *friendClass, element);
    }
    Progress(type);
}

void PModelTranslator::TranslateMembers(const PCppClassType& type, const MC::UMLClassifier& element)
{
    // An interface gives public here, a struct or union public and a class private. Each member is
    // selected by this default and later gets its visibility from the same one.
    const MORVANE::UMLVisibilityKind fallback = DefaultVisibility(element);
    for (const PCppDataMember* member : type.DataMembers())
        if (IsSelected(member->GetAccess(), fallback))
            TranslateDataMember(*member, element);
    for (const PCppFunctionMember* member : type.FunctionMembers())
        if (IsSelected(member->GetAccess(), fallback))
            TranslateFunctionMember(*member, element);
    // Nested types go back through TranslateType, so the recursion handles nested classes,
    // interfaces and enumerations to any depth. Turning one down also drops everything inside it.
    for (const PCppType* nested : type.NestedTypes())
        if (IsSelected(nested->GetAccess(), fallback))
            TranslateType(*nested, element);
}

void PModelTranslator::TranslateEnumeration(const PCppEnumeration& type, const MC::UMLNamespace& owner)
{
    const MC::UMLFactory& factory = FSession->GetFactory();
    const MC::UMLEnumeration element = factory.CreateEnumeration(owner);
    SetUniqueName(element, type.GetName());
    Created(element);
    FTypeTranslations[&type] = element;
    // A nested enumeration keeps the visibility it was declared with, as a nested class does.
    const MORVANE::UMLVisibilityKind fallback
        = FFinder.IsClassifier(owner) ? DefaultVisibility(owner) : MORVANE::vkPublic;
    Quietly([&] { element.SetVisibility(MapVisibility(type.GetAccess(), fallback)); });
    for (const PCppEnumerationItem* item : type.Items()) {
        const MC::UMLEnumerationLiteral literal = factory.CreateEnumerationLiteral(element);
        // Set directly rather than through SetUniqueName, so no renaming and no message happen for
        // literals.
        literal.SetName(ModelName(item->GetName()));
        // The value is kept as the text from the source; an item without one gets no tag.
        TextQuietly(literal, "CppEnumLiteral", "CppEnumLiteralValue", item->GetValue());
    }
}

void PModelTranslator::TranslateDataMember(const PCppDataMember& member, const MC::UMLClassifier& owner)
{
    CheckCancel();
    // Whether a member becomes an association depends on finding its type, so nothing is created
    // yet. The item carries the owning class here, whereas an attribute's item carries the
    // attribute itself.
    if (FieldAsAssociation) {
        AddItem(TTranslateItem::Association, member, owner);
        return;
    }
    const MC::UMLAttribute attribute = FSession->GetFactory().CreateAttribute(owner);
    attribute.SetName(ModelName(member.GetName()));
    Created(attribute);
    AddItem(TTranslateItem::Attribute, member, attribute);
    SetAttributeProperties(attribute, member);
    Progress(member);
}

void PModelTranslator::SetAttributeProperties(
    const MC::UMLAttribute& attribute, const PCppDataMember& member) const
{
    // The owner is read back from the model because this runs in both passes: for attributes made
    // at once and for those ReviseAssociation makes when a type is not found.
    const MC::UMLClassifier owner = attribute.GetOwner();
    const MORVANE::UMLVisibilityKind fallback = owner ? DefaultVisibility(owner) : MORVANE::vkPublic;
    Quietly([&] { attribute.SetVisibility(MapVisibility(member.GetAccess(), fallback)); });
    if (member.IsConst())
        Quietly([&] { attribute.SetChangeability(MORVANE::ckFrozen); });
    if (member.IsStatic())
        Quietly([&] { attribute.SetOwnerScope(MORVANE::skClassifier); });
    FlagStorageWords(attribute, member);
    if (member.IsEvent())
        Flag(attribute, "VCppEvent", "Cpp__Event");
    if (!member.GetBitWidth().empty())
        Quietly([&] {
            // The tag is an integer while the code model holds text, so "3" is stored as 3 and a
            // width that is not a plain decimal number as 0.
            attribute.SetTaggedValueAsInteger(
                kProfile, "CppBitField", "CppBitField", IntegerOf(member.GetBitWidth()));
        });
    TextQuietly(attribute, "VCppBased", "Cpp__Based", member.GetBased());
    TextQuietly(attribute, "VCppDeclspec", "Cpp__Declspec", member.GetDeclspec());
}

void PModelTranslator::TranslateFunctionMember(
    const PCppFunctionMember& member, const MC::UMLClassifier& owner)
{
    CheckCancel();
    const MC::UMLFactory& factory = FSession->GetFactory();
    const MC::UMLOperation operation = factory.CreateOperation(owner);
    // Set directly rather than through SetUniqueName, since overloads share one name and must keep
    // it. An operator goes in by its symbol, so "operator==" is named "==".
    operation.SetName(ModelName(member.IsOperator() ? OperatorSymbol(member.GetName()) : member.GetName()));
    Created(operation);
    // Each replaces the one before: a friend operator ends as a friend.
    if (member.IsMacro())
        operation.SetStereotype2(kProfile, "CppMacro");
    if (member.IsOperator())
        operation.SetStereotype2(kProfile, "CppOperator");
    if (member.IsConstructor())
        operation.SetStereotype2("UMLStandard", "create");
    if (member.IsDestructor())
        operation.SetStereotype2("UMLStandard", "destroy");
    if (member.IsFriend())
        operation.SetStereotype2(kProfile, "CppFriend");
    // Without a return type nothing is queued, and the operation ends up without a "return"
    // parameter.
    if (!member.GetReturnType().empty())
        AddItem(TTranslateItem::ReturnType, member, operation);
    // The owner's kind decides for a member without a label: public in a struct, union or
    // interface, private in a class.
    Quietly([&] { operation.SetVisibility(MapVisibility(member.GetAccess(), DefaultVisibility(owner))); });
    if (member.IsVirtual())
        Flag(operation, "CppVirtual", "CppVirtual");
    if (member.IsPureVirtual())
        Quietly([&] { operation.SetIsAbstract(true); });
    if (member.IsStatic())
        Quietly([&] { operation.SetOwnerScope(MORVANE::skClassifier); });
    if (member.IsInline())
        Flag(operation, "CppMemberFunction", "CppInline");
    if (member.IsConst())
        Flag(operation, "CppConst", "CppConst");
    if (member.IsEvent())
        Flag(operation, "VCppEvent", "Cpp__Event");
    // 1 is cdecl, 2 stdcall and 3 fastcall. Any other number leaves the operation without a
    // convention tag.
    switch (member.GetCallingConvention()) {
    case 1:
        Flag(operation, "VCppMemberFunction", "Cpp__Cdecl");
        break;
    case 2:
        Flag(operation, "VCppMemberFunction", "Cpp__Stdcall");
        break;
    case 3:
        Flag(operation, "VCppMemberFunction", "Cpp__Fastcall");
        break;
    default:
        break;
    }
    if (member.IsForceInline())
        Flag(operation, "VCppMemberFunction", "Cpp__ForceInline");
    if (member.IsMsInline())
        Flag(operation, "VCppMemberFunction", "Cpp__Inline");
    if (member.IsProperty())
        Flag(operation, "VCppMemberFunction", "Cpp__Property");
    TextQuietly(operation, "CppMemberFunction", "CppThrow", member.GetThrowList());
    TextQuietly(operation, "VCppDeclspec", "Cpp__Declspec", member.GetDeclspec());
    if (member.IsSealed())
        Quietly([&] { operation.SetIsLeaf(true); });
    // Parameters are created now, in source order, and only their types wait for the second pass.
    // The "return" parameter is created in that pass, hence after them.
    for (const PCppParameter* parameter : member.Parameters()) {
        CheckCancel();
        const MC::UMLParameter made = factory.CreateParameter(operation);
        made.SetName(ModelName(parameter->GetName()));
        Created(made);
        AddItem(TTranslateItem::Parameter, *parameter, made);
        if (parameter->IsConst())
            FlagQuietly(made, "CppConst", "CppConst");
        if (!parameter->GetDefaultValue().empty())
            made.SetDefaultValue(parameter->GetDefaultValue());
        Progress(*parameter);
    }
    Progress(member);
}

void PModelTranslator::TranslateTemplate(const PCppTemplate& form, const MC::UMLClass& owner)
{
    const MC::UMLFactory& factory = FSession->GetFactory();
    for (const PCppAbstractParameter* parameter : form.Parameters()) {
        const MC::UMLTemplateParameter made = factory.CreateTemplateParameter(owner);
        made.SetName(ModelName(parameter->GetName()));
        Created(made);
        // A template has value and type parameters. For "template <class T, int N = 4>", N gets
        // the type "int" and the default "4", while T gets the word "class". Types stay text here;
        // no lookup is made for them.
        if (const auto* value = dynamic_cast<const PCppParameter*>(parameter)) {
            Quietly([&] { made.SetParameterType(value->GetTypeName()); });
            if (!value->GetDefaultValue().empty())
                Quietly([&] { made.SetDefaultValue(value->GetDefaultValue()); });
            Progress(*value);
        } else if (const auto* type = dynamic_cast<const PCppTypeParameter*>(parameter)) {
            Quietly([&] { made.SetParameterType(type->GetKey() == 1 ? "typename" : "class"); });
        }
    }
}

void PModelTranslator::TranslateTypeDef(const PCppTypeDef& typeDef, const MC::UMLNamespace& owner)
{
    // A typedef becomes a class of its own, told apart by the CppTypedef stereotype. Its link to
    // the aliased type is a dependency that ReviseTypeDef adds once that type can be found.
    const MC::UMLClass element = FSession->GetFactory().CreateClass(owner);
    SetUniqueName(element, typeDef.GetName());
    Created(element);
    StereotypeQuietly(element, kProfile, "CppTypedef");
    TextQuietly(element, "CppTypedef", "CppTypedefPointer", typeDef.GetPointerForm());
    // Either an inline definition or a type name gives the second pass something to resolve; with
    // neither, the class stays without a target.
    if (typeDef.GetDefinedType() || !typeDef.GetTypeName().empty())
        AddItem(TTranslateItem::TypeDef, typeDef, element);
    Progress(typeDef);
}

// --- second pass --------------------------------------------------------------------------------

void PModelTranslator::Revise()
{
    if (OnRevising)
        OnRevising();
    // Each item counts once: bases in the first loop, the rest in the second. With 2 bases and 3
    // others, done goes to 2 and then to 5, the total.
    const int total = static_cast<int>(FItems.size());
    int done = 0;
    // Every generalization and realization first, so that lookups through bases see them.
    for (const TTranslateItem& item : FItems) {
        // Also tested between items, so a Cancel from a progress callback takes effect before the
        // next one is touched.
        CheckCancel();
        if (item.Kind != TTranslateItem::Bases)
            continue;
        ReviseBases(item);
        ++done;
        if (OnReviseProgress)
            OnReviseProgress(item, done, total);
    }
    for (const TTranslateItem& item : FItems) {
        CheckCancel();
        switch (item.Kind) {
        case TTranslateItem::Bases:
        // Nothing to resolve for a using declaration, but it still reaches the count below,
        // without which done would stay short of the total.
        case TTranslateItem::Using:
            break;
        case TTranslateItem::Attribute:
            ReviseAttribute(item);
            break;
        case TTranslateItem::Association:
            ReviseAssociation(item);
            break;
        case TTranslateItem::ReturnType:
            ReviseReturnType(item);
            break;
        case TTranslateItem::Parameter:
            ReviseParameter(item);
            break;
        case TTranslateItem::TypeDef:
            ReviseTypeDef(item);
            break;
        case TTranslateItem::Friend:
            ReviseFriend(item);
            break;
        }
        // Bases were counted in the first loop and would be counted twice without this.
        if (item.Kind == TTranslateItem::Bases)
            continue;
        ++done;
        if (OnReviseProgress)
            OnReviseProgress(item, done, total);
    }
}

void PModelTranslator::ReviseBases(const TTranslateItem& item)
{
    // The static_cast relies on the item's kind: Bases items are queued only by TranslateClass and
    // TranslateInterface, both with a PCppClassType. The other Revise methods depend on their
    // kinds in the same way.
    const auto& type = static_cast<const PCppClassType&>(*item.CodeElement);
    const MC::UMLModelElement& element = item.Element;
    // The relation is stored in a package, so for a nested class the walk goes past the enclosing
    // classes to the package around them.
    const MC::UMLPackage package = PModelFinder::NearestPackage(element.GetNamespace());
    const MC::UMLFactory& factory = FSession->GetFactory();
    const bool isClass = element.IsKindOf("UMLClass");
    for (const PCppBase* base : type.Bases()) {
        // The class itself is the context, so nested and enclosing classes are tried first, and
        // the bases resolved so far can lead to further ones.
        MC::UMLClassifier found = FFinder.Find(&type, element, base->GetName());
        // A class is never its own base, however the lookup ends.
        if (found && found.IsSameObject(element))
            found = {};
        MC::UMLModelElement made;
        // The pair decides the relation: class to class is a generalization, class to interface a
        // realization, interface to interface a generalization. An interface with a class as base
        // fits none of them and is reported like a name that was not found.
        if (isClass && found && found.IsKindOf("UMLClass")) {
            made = factory.CreateGeneralization(package, found, element.As<MC::UMLGeneralizableElement>());
        } else if (isClass && found && found.IsKindOf("UMLInterface")) {
            made = factory.CreateRealization(package, element, found);
        } else if (!isClass && found && found.IsKindOf("UMLInterface")) {
            made = factory.CreateGeneralization(package, found, element.As<MC::UMLGeneralizableElement>());
        } else {
            Message(Format(isClass ? FTexts.NoSuperClass : FTexts.NoSuperInterface,
                { element.GetName(), base->GetName() }));
            continue;
        }
        // A base without an access word follows the deriving type, as in C++: private for a class,
        // public for a struct.
        const MORVANE::UMLVisibilityKind fallback = isClass ? DefaultVisibility(element) : MORVANE::vkPublic;
        Quietly([&] { made.SetVisibility(MapVisibility(base->GetAccess(), fallback)); });
        if (base->IsVirtual())
            Flag(made, "CppVirtual", "CppVirtual");
        Created(made);
    }
}

void PModelTranslator::ReviseAttribute(const TTranslateItem& item) const
{
    const auto& member = static_cast<const PCppDataMember&>(*item.CodeElement);
    const auto attribute = item.Element.As<MC::UMLAttribute>();
    if (!member.GetTypeName().empty()) {
        // The model element and the code class are both passed on: the first serves the search
        // through classes and packages, the second the using declarations and lookup scopes.
        const MC::UMLClassifier found
            = FFinder.Find(member.GetOwnerClass(), attribute.GetOwner(), member.GetTypeName());
        // A type the model does not hold, typically a built-in such as int, stays as text; one
        // that is found becomes a real link.
        if (found)
            Quietly([&] { attribute.SetType_(found); });
        else
            Quietly([&] { attribute.SetTypeExpression(member.GetTypeName()); });
    }
    TextQuietly(attribute, "CppPointer", "CppPointer", member.GetPointerForm());
}

void PModelTranslator::ReviseAssociation(const TTranslateItem& item)
{
    const auto& member = static_cast<const PCppDataMember&>(*item.CodeElement);
    if (member.GetTypeName().empty())
        return;
    const auto owner = item.Element.As<MC::UMLClassifier>();
    const MC::UMLFactory& factory = FSession->GetFactory();
    const MC::UMLClassifier found = FFinder.Find(member.GetOwnerClass(), owner, member.GetTypeName());
    // An association needs a classifier at both ends. When the type is not in the model the member
    // becomes an attribute with the type as text, much as the first pass makes it when
    // FieldAsAssociation is off.
    if (!found) {
        const MC::UMLAttribute attribute = factory.CreateAttribute(owner);
        attribute.SetName(ModelName(member.GetName()));
        Quietly([&] { attribute.SetTypeExpression(member.GetTypeName()); });
        TextQuietly(attribute, "CppPointer", "CppPointer", member.GetPointerForm());
        Created(attribute);
        SetAttributeProperties(attribute, member);
        return;
    }
    const MC::UMLAssociation association
        = factory.CreateAssociation(PModelFinder::NearestPackage(owner), owner, found);
    // The ends follow the order of the arguments above: 0 is the owning class and 1 the member's
    // type. The member's name, visibility and tags all go on end 1, as that is the role the owner
    // sees.
    const MC::UMLAssociationEnd near = association.GetConnectionAt(0);
    const MC::UMLAssociationEnd far = association.GetConnectionAt(1);
    // With the owner's end closed, navigation runs from the class to the type of its member, as a
    // field can be followed in the code.
    Quietly([&] { near.SetIsNavigable(false); });
    far.SetName(ModelName(member.GetName()));
    Quietly([&] { far.SetVisibility(MapVisibility(member.GetAccess(), DefaultVisibility(owner))); });
    TextQuietly(far, "CppPointer", "CppPointer", member.GetPointerForm());
    Created(association);
    if (member.IsConst())
        Quietly([&] { far.SetChangeability(MORVANE::ckFrozen); });
    // A static member is marked by a tag on the association end, while an attribute shows it
    // through its owner scope.
    if (member.IsStatic())
        Flag(far, "CppStatic", "CppStatic");
    FlagStorageWords(far, member);
    TextQuietly(far, "VCppDeclspec", "Cpp__Declspec", member.GetDeclspec());
}

void PModelTranslator::ReviseReturnType(const TTranslateItem& item) const
{
    const auto& member = static_cast<const PCppFunctionMember&>(*item.CodeElement);
    // Constructors and destructors get no "return" parameter, even if the reader recorded a return
    // type for them.
    if (member.IsConstructor() || member.IsDestructor())
        return;
    const auto operation = item.Element.As<MC::UMLOperation>();
    const MC::UMLParameter result = FSession->GetFactory().CreateParameter(operation);
    result.SetName("return");
    // The direction sets this parameter apart from the ordinary ones; the name alone would not.
    Quietly([&] { result.SetDirectionKind(MORVANE::pdkReturn); });
    // The lookup starts at the class that owns the operation, so a return type nested in that
    // class is found by its short name.
    const MC::UMLClassifier found
        = FFinder.Find(member.GetOwnerClass(), operation.GetOwner(), member.GetReturnType());
    if (found)
        Quietly([&] { result.SetType_(found); });
    else
        Quietly([&] { result.SetTypeExpression(member.GetReturnType()); });
    TextQuietly(result, "CppPointer", "CppPointer", member.GetReturnPointerForm());
    Created(result);
}

void PModelTranslator::ReviseParameter(const TTranslateItem& item) const
{
    const auto& parameter = static_cast<const PCppParameter&>(*item.CodeElement);
    const auto made = item.Element.As<MC::UMLParameter>();
    if (!parameter.GetTypeName().empty()) {
        // The context is reached upward through the model, from the parameter to its operation and
        // on to the class.
        const MC::UMLBehavioralFeature operation = made.GetBehavioralFeature();
        // A parameter that belongs to no function has no owner class. Find accepts null and then
        // leaves out the using declarations and lookup scopes.
        const PCppClassType* ownerClass
            = parameter.GetFunction() ? parameter.GetFunction()->GetOwnerClass() : nullptr;
        const MC::UMLClassifier found
            = FFinder.Find(ownerClass, operation.As<MC::UMLOperation>().GetOwner(), parameter.GetTypeName());
        if (found)
            made.SetType_(found);
        else
            made.SetTypeExpression(parameter.GetTypeName());
    }
    if (!parameter.GetPointerForm().empty())
        made.SetTaggedValueAsString(kProfile, "CppPointer", "CppPointer", parameter.GetPointerForm());
}

void PModelTranslator::ReviseTypeDef(const TTranslateItem& item) const
{
    const auto& typeDef = static_cast<const PCppTypeDef&>(*item.CodeElement);
    const MC::UMLModelElement& element = item.Element;
    MC::UMLClassifier target;
    if (const PCppType* defined = typeDef.GetDefinedType()) {
        // A type defined inside the typedef is found by its address and not by name, so it works
        // even if SetUniqueName gave the element another name.
        const auto it = FTypeTranslations.find(defined);
        if (it != FTypeTranslations.end())
            target = it->second;
    } else if (!typeDef.GetTypeName().empty()) {
        // Without a code type the using declarations and lookup scopes do not apply.
        target = FFinder.Find(nullptr, element, typeDef.GetTypeName());
    }
    // The lookup also matches the context's own name, so "typedef struct Node Node" can lead back
    // to the typedef's own class. Such a hit makes no dependency.
    if (target && !target.IsSameObject(element)) {
        const MC::UMLDependency dependency
            = FSession->GetFactory().CreateDependency(element.GetNamespace(), element, target);
        StereotypeQuietly(dependency, kProfile, "CppSynonym");
        Created(dependency);
    }
    // The source text is kept whether or not a target was found, so an alias of a type outside the
    // model still shows what it stands for.
    TextQuietly(element, "CppTypedef", "CppTypedefDefinition", typeDef.GetTypeName());
}

void PModelTranslator::ReviseFriend(const TTranslateItem& item) const
{
    const auto& friendClass = static_cast<const PCppFriendClass&>(*item.CodeElement);
    if (friendClass.GetName().empty())
        return;
    const MC::UMLModelElement& element = item.Element;
    // The search starts at the class that declares the friend and goes outward from there, like
    // the lookup of a member's type.
    const MC::UMLClassifier found = FFinder.Find(friendClass.GetOwnerClass(), element, friendClass.GetName());
    // An unknown friend is passed over without a message, unlike an unknown base, which
    // ReviseBases reports.
    if (!found)
        return;
    const MC::UMLDependency dependency
        = FSession->GetFactory().CreateDependency(element.GetNamespace(), element, found);
    StereotypeQuietly(dependency, kProfile, "CppFriend");
}

} // namespace kestrum
