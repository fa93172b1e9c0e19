/*
 * Turns a parsed C# code model into UML elements in two passes. Build makes packages, classifiers,
 * operations, attributes and parameters, and queues in FItems whatever depends on a type name;
 * Translate then links imports and base types and works through that queue, when each classifier a
 * name could mean exists. Both passes share FScopes, where index 0 is the target package, and the
 * maps from code model nodes to scope indexes. Translate therefore needs a Build before it with
 * the same target and the same root, and the code model has to stay alive and in place between the
 * two. Failed tagged values are reported and skipped, so they do not end a run.
 */
#include "addins/csharp/reverse/translate/uml_builder.h"

#include "addins/csharp/reverse/codemodel/cs_type_text.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_behavioral_feature.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalizable_element.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_realization.h"
#include "automation/generated/client/uml_template_parameter.h"
#include "platform/mcom/mcom_exceptions.h"
#include "platform/rtl/format.h"

#include <optional>

namespace dellaq {

namespace MC = MORVANE::Client;

namespace {

constexpr std::string_view kProfile = "CSharp";

std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "A.B.C" with "." and "::" gives "A::B::C". The searched text
    // must not be empty, as an empty one is found at every position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The name a type text refers to: without array brackets, type arguments, the nullable mark and
// the "@" of verbatim identifiers.
std::string PlainTypeName(std::string_view text)
{
    // Only characters outside angle brackets are kept, so "A<int>.B[]" gives "A.B". The end marks
    // count at depth 0 alone: the brackets inside "List<int[]>" do not stop the scan, and the
    // result is "List". The cast to unsigned char keeps the bytes of non-ASCII identifiers, which
    // could otherwise compare as negative.
    std::string result;
    int depth = 0;
    for (const char c : text) {
        if (c == '<')
            ++depth;
        else if (c == '>')
            depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0 && (c == '[' || c == '?' || c == '*'))
            break;
        else if (depth == 0 && static_cast<unsigned char>(c) > ' ' && c != '@')
            result += c;
    }
    // Spaces are gone by now, so the prefix is found however it was spaced in the source; 8 is its
    // length.
    if (result.starts_with("global::"))
        result.erase(0, 8);
    return result;
}

// The text before the first "[" of an array type.
std::string WithoutRank(const std::string& typeName, int rank)
{
    // Without a rank the text is returned as it is, so a type that is no array keeps any bracket
    // it has.
    if (rank <= 0)
        return typeName;
    const size_t bracket = typeName.find('[');
    std::string cut = bracket == std::string::npos ? typeName : typeName.substr(0, bracket);
    // Blanks between the name and its bracket go too: "int [,]" with rank 2 gives "int".
    while (!cut.empty() && static_cast<unsigned char>(cut.back()) <= ' ')
        cut.pop_back();
    return cut;
}

// The number of type arguments of the last name of a type text: 2 for "A<int>.B<int, List<C>>[]",
// 0 for "A<int>.B".
int TypeArgumentCount(std::string_view text)
{
    int depth = 0;
    int count = 0;
    for (const char c : text) {
        if (c == '<') {
            // The first argument has no comma before it, so the opening bracket counts as 1 and
            // each comma at depth 1 adds one. In "B<int, List<C>>" the inner bracket opens at
            // depth 1 and leaves the count alone, which gives 2.
            if (depth++ == 0)
                count = 1;
        } else if (c == '>')
            depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 1 && c == ',')
            ++count;
        else if (depth == 0 && c == '.')
            count = 0;
        else if (depth == 0 && (c == '[' || c == '?' || c == '*'))
            break;
    }
    return count;
}

// Whether a name before the last of a type text has type arguments ("Outer<int>.Inner"): the
// model's classifier of the last name could not say them, so the text stays text.
bool HasOuterTypeArguments(std::string_view text)
{
    // The flag stays set once a "<" was seen, and the next dot at depth 0 decides.
    // "Outer<int>.Inner" reaches such a dot and gives true; in "List<A.B>" the dot lies at depth
    // 1, so the answer is false.
    int depth = 0;
    bool arguments = false;
    for (const char c : text) {
        if (c == '<') {
            ++depth;
            arguments = true;
        } else if (c == '>')
            depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0 && c == '.' && arguments)
            return true;
        else if (depth == 0 && (c == '[' || c == '?' || c == '*'))
            break;
    }
    return false;
}

// A type of `arity` type parameters declared under `name` in the scope `container`.
std::string ArityKey(int container, const std::string& name, size_t arity)
{
    // The container is a scope index, which keeps equal names in different namespaces apart:
    // "Box<T>" declared in scope 3 gives "3:Box`1".
    return std::to_string(container) + ":" + name + "`" + std::to_string(arity);
}

// An explicit interface member ("int IShape.Area()") is the class's part of its interface,
// which the realization says already; it is no member of the class by a name of its own, and
// the generator writes it again for the realization.
bool IsExplicitInterfaceMember(const PCSharpClassTypeMember& member)
{
    // The dot is looked for only in the kinds that can implement an interface member; the name of
    // any other kind is not examined.
    switch (member.Kind) {
    case TCsMemberKind::Method:
    case TCsMemberKind::Property:
    case TCsMemberKind::Indexer:
    case TCsMemberKind::Event:
        return member.Name.find('.') != std::string::npos;
    default:
        return false;
    }
}

bool IsClassifierKind(const std::string& kind)
{
    return kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration";
}

} // namespace

// Work that pass 1 leaves for pass 2. The kind decides which type Element and UMLElement are cast
// to in Translate, so the three must agree when an item is queued. Element points into the code
// model and does not own it.
struct PCSharpUMLBuilder::TTranslateItem {
    enum TKind { Attribute = 2, Field = 3, Operation = 4, Parameter = 5 } Kind;
    PCSharpElement* Element;
    // For a Field this is the owning classifier, since the field has no UML element of its own
    // yet; for the other kinds it is the element made in pass 1.
    MC::UMLModelElement UMLElement;
    // The classifier the element belongs to, where its type names are resolved.
    int Scope;
};

// A client dependency's supplier, as a scope's type look-ups read it.
struct PCSharpUMLBuilder::TSupplier {
    MC::UMLModelElement Element;
    bool IsPackage = false;
    // A class or an interface: found by its path below the target or by its name.
    bool IsClassOrInterface = false;
    // The pathname with the target package's own path cut off, in the form a type name has after
    // its dots became "::". It is filled, like Name, for classes and interfaces only.
    std::string Below;
    std::string Name;
};

// A package or classifier the run made or reuses. Pass 2 resolves many type names from the
// same few places ("int", "string", a sibling class from every member of a class); each
// scope keeps its answers, its suppliers and its parent, so that a name costs the program
// one look-up per scope it passes. Parents come before their children, so the walk ends.
struct PCSharpUMLBuilder::TScope {
    MC::UMLModelElement Element;
    // An index into FScopes; -1 marks the target package, where the outward walk ends.
    int Parent = -1;
    std::string Name;
    // Tells "not read yet" from "read, and there are none", which an empty list alone could not.
    bool SuppliersRead = false;
    std::vector<TSupplier> Suppliers;
    // Keyed by path and number of type arguments. An empty classifier is an answer too: the name
    // was looked for and not found.
    std::map<std::string, MC::UMLClassifier, std::less<>> Answers;
    // Who owns the associations of the classifier's fields, once asked.
    std::optional<MC::UMLNamespace> AssociationOwner;
    // A classifier the run made: its name in the source and its number of type parameters.
    std::string Declared;
    // Stays -1 for packages; CreateClassifier sets it for the types it makes.
    int Arity = -1;
};

// Members are initialised in the order of their declaration, so FSession has to be declared before
// FTexts: it reads a text from the parameter that FTexts then moves away.
PCSharpUMLBuilder::PCSharpUMLBuilder(
    MC::MorvaneApplication application, TCSharpReverseOptions options, TCSharpReverseTexts texts)
    : FSession(std::move(application), texts.NotInitialized)
    , FOptions(std::move(options))
    , FTexts(std::move(texts))
{
}

PCSharpUMLBuilder::~PCSharpUMLBuilder() = default;

// Each call reports one step. The flag picks the total the step counts against: elements created
// in pass 1, relations and type names handled in pass 2.
void PCSharpUMLBuilder::Progress(const std::string& name, bool created)
{
    if (OnElementProgress)
        OnElementProgress(name, 1, created, created ? ElementTotal : RelationTotal);
}

// --- tagged values -------------------------------------------------------------------------------

void PCSharpUMLBuilder::TagFailed(std::string_view set, std::string_view tag)
{
    // Called from the catch blocks of the tag writers, so nothing derived from Exception may leave
    // it: the look-up of the reason is guarded as well. A profile that is not included stays
    // silent, since otherwise tag after tag of a run would bring the same message.
    try {
        switch (FSession.ClassifyTagFailure(kProfile, set, tag)) {
        case kit::PModelSession::TTagFailure::ProfileNotIncluded:
            return;
        case kit::PModelSession::TTagFailure::NotDefined:
            if (OnMessage)
                OnMessage(FormatChecked(
                    FTexts.TagNotDefined, "%s %s", { std::string(kProfile), std::string(tag) }));
            return;
        case kit::PModelSession::TTagFailure::ValueRefused:
            if (OnMessage)
                OnMessage(FormatChecked(
                    FTexts.CannotWriteTag, "%s %s", { std::string(kProfile), std::string(tag) }));
            return;
        }
    } catch (const Exception&) {
        // The look-up itself failed: nothing more to say about the tag.
    }
}

void PCSharpUMLBuilder::TagString(
    const MC::ExtensibleModel& e, std::string_view set, std::string_view tag, std::string_view value)
{
    // A value that cannot be written costs only this tag: the failure is classified and reported,
    // and the caller goes on with the element. The other two tag writers keep the same rule.
    try {
        FSession.SetTaggedString(e, kProfile, set, tag, value);
    } catch (const Exception&) {
        TagFailed(set, tag);
    }
}

void PCSharpUMLBuilder::TagBoolean(
    const MC::ExtensibleModel& e, std::string_view set, std::string_view tag, bool value)
{
    try {
        FSession.SetTaggedBoolean(e, kProfile, set, tag, value);
    } catch (const Exception&) {
        TagFailed(set, tag);
    }
}

void PCSharpUMLBuilder::TagInteger(
    const MC::ExtensibleModel& e, std::string_view set, std::string_view tag, int value)
{
    try {
        FSession.SetTaggedInteger(e, kProfile, set, tag, value);
    } catch (const Exception&) {
        TagFailed(set, tag);
    }
}

void PCSharpUMLBuilder::Stereotype(
    const MC::ExtensibleModel& e, std::string_view profile, std::string_view name)
{
    // Unlike the tag writers this has no catch, so an exception from the session leaves the
    // builder and ends the run.
    FSession.SetStereotype(e, profile, name);
}

// --- pass 1 ----------------------------------------------------------------------------------------

bool PCSharpUMLBuilder::InFilter(TCsAccessibility accessibility) const
{
    // Protected internal members need both options: with protected switched on and internal
    // switched off they are left out.
    switch (accessibility) {
    case TCsAccessibility::Public:
        return FOptions.CreatePublicMember;
    case TCsAccessibility::Protected:
        return FOptions.CreateProtectedMember;
    case TCsAccessibility::Internal:
        return FOptions.CreateInternalMember;
    case TCsAccessibility::Private:
        return FOptions.CreatePrivateMember;
    case TCsAccessibility::ProtectedInternal:
        return FOptions.CreateProtectedMember && FOptions.CreateInternalMember;
    }
    // Reached only with a value outside the cases above, which is then left out of the model.
    return false;
}

void PCSharpUMLBuilder::ApplyVisibility(
    TCsAccessibility accessibility, const MC::UMLModelElement& element, TVisibilitySet set)
{
    // Internal alone leaves the visibility as it is and says so with the tag.
    bool internal = false;
    // Empty means that no visibility is written. Protected internal gives vkProtected and the tag,
    // internal gives an empty value and the tag.
    std::optional<MORVANE::UMLVisibilityKind> visibility;
    switch (accessibility) {
    case TCsAccessibility::Public:
        visibility = MORVANE::vkPublic;
        break;
    case TCsAccessibility::Protected:
        visibility = MORVANE::vkProtected;
        break;
    case TCsAccessibility::Internal:
        internal = true;
        break;
    case TCsAccessibility::Private:
        visibility = MORVANE::vkPrivate;
        break;
    case TCsAccessibility::ProtectedInternal:
        visibility = MORVANE::vkProtected;
        internal = true;
        break;
    }
    // Interface members count as public whatever was parsed. As a fresh element is public already,
    // the test below then writes nothing for them.
    if (set == TVisibilitySet::FreshInInterface)
        visibility = MORVANE::vkPublic;
    // A new element is public already: writing that again would only be another command.
    if (visibility && (set == TVisibilitySet::Existing || *visibility != MORVANE::vkPublic))
        element.SetVisibility(*visibility);
    // IsVisibleOutside reads this tag back when it decides whether a name may be taken from an
    // imported package.
    if (internal)
        TagBoolean(element, "CSharpClassMember", "CSharpInternal", true);
}

std::string PCSharpUMLBuilder::UniqueName(const std::string& name, const MC::UMLModelElement& container)
{
    // A name of blanks only is kept as it is, without a look-up or a suffix. An empty name does
    // not stop here and goes through the search like others.
    if (!name.empty() && name.find_first_not_of(' ') == std::string::npos)
        return name;
    std::string candidate = name;
    // Numbers are tried upward from 1 until the container has no such element: with "Shape" and
    // "Shape_1" taken the result is "Shape_2". The name has to be asked for before the new element
    // bears it, or the element would collide with itself.
    for (int n = 1; container.FindByName(candidate); ++n)
        candidate = name + "_" + std::to_string(n);
    if (candidate != name && OnMessage)
        OnMessage(FormatChecked(FTexts.ElementNameChanged, "%s %s", { name, candidate }));
    return candidate;
}

// Returns the index of the new scope. Indexes stay good while further scopes are added, which a
// reference into the list need not do, so the maps and items hold indexes.
int PCSharpUMLBuilder::AddScope(const MC::UMLModelElement& element, int parent, const std::string& name)
{
    FScopes.push_back({ element, parent, name, false, {}, {}, {}, {}, -1 });
    return static_cast<int>(FScopes.size()) - 1;
}

void PCSharpUMLBuilder::Build(PCSharpNamespace& root, const MC::UMLPackage& target)
{
    FTarget = target;
    // The path is read again on the next look-up that needs it, as it belongs to the former
    // target.
    FTargetPath.reset();
    FScopes.clear();
    FMadeTypes = {};
    FTypesByArity.clear();
    // This has to be the first scope added: index 0 ends the walk in ResolveType, and Translate
    // compares it with its own target.
    const int scope = AddScope(target, -1, target ? target.GetName() : std::string());
    BuildPackage(root, target, scope, true);
}

void PCSharpUMLBuilder::BuildPackage(
    PCSharpNamespace& ns, const MC::UMLPackage& package, int scope, bool isRoot)
{
    // The root stands for the target package, which exists already and keeps its name and
    // documentation.
    if (!isRoot) {
        package.SetName(ns.Name);
        if (FOptions.ReverseDocumentation && !ns.Documentation.empty())
            package.SetDocumentation(ns.Documentation);
    }
    // Pass 2 finds the package again by the address of the namespace node, so the nodes must not
    // be moved or replaced between the passes.
    FPackages[&ns] = scope;
    // Sub-packages come before the types so that a type whose name a namespace also has meets the
    // package in UniqueName and takes the suffix. In the other order the namespace would be the
    // one to be renamed.
    CreatePackages(ns, scope);
    CreateClassifiers(ns, scope);
}

void PCSharpUMLBuilder::CreatePackages(PCSharpNamespace& ns, int scope)
{
    const MC::UMLPackage package = FScopes[static_cast<size_t>(scope)].Element.As<MC::UMLPackage>();
    for (const auto& child : ns.Namespaces()) {
        const MC::Model existing = package.FindByName(child->Name);
        // An existing package is filled further and not duplicated. Its name and documentation
        // stay as they are, and no progress step is reported for it, since nothing was created.
        if (existing && existing.IsKindOf("UMLPackage")) {
            const int reused = AddScope(existing.As<MC::UMLPackage>(), scope, child->Name);
            FPackages[child] = reused;
            CreatePackages(*child, reused);
            CreateClassifiers(*child, reused);
            continue;
        }
        // A namespace whose name an element of another kind holds gets a package beside it,
        // named uniquely (and reported), so that nothing goes into that element.
        const MC::UMLPackage made = FSession.GetFactory().CreatePackage(package);
        const std::string name = existing ? UniqueName(child->Name, package) : child->Name;
        const std::string original = child->Name;
        // BuildPackage names the package after the node, so the node bears the unique name for the
        // length of that call and gets its source name back afterwards. A namespace "Util" beside
        // a class "Util" becomes the package "Util_1" while the code model still says "Util".
        child->Name = name;
        BuildPackage(*child, made, AddScope(made, scope, name), false);
        child->Name = original;
        Progress(child->Name, true);
    }
}

void PCSharpUMLBuilder::CreateClassifiers(PCSharpNamespace& ns, int scope)
{
    // Top-level types are taken whatever their accessibility; the member filter begins with nested
    // types.
    for (const auto& type : ns.Types())
        CreateClassifier(*type, scope);
}

void PCSharpUMLBuilder::CreateClassifier(PCSharpClassType& type, int containerScope)
{
    const MC::UMLNamespace container
        = FScopes[static_cast<size_t>(containerScope)].Element.As<MC::UMLNamespace>();
    // The source name is kept because the node is renamed for good below, while type names in the
    // source still use the old one. Pass 2 needs it to find a type that had to be renamed.
    const std::string declared = type.Name;
    const std::string name = UniqueName(type.Name, container);
    type.Name = name;
    const MC::UMLFactory& factory = FSession.GetFactory();
    MC::UMLClassifier classifier;
    // Structs and delegates have no element kind of their own here: they become classes and are
    // told apart by the stereotype set further down.
    if (type.Kind == TCsTypeKind::Enumeration)
        classifier = factory.CreateEnumeration(container);
    else if (type.Kind == TCsTypeKind::Interface)
        classifier = factory.CreateInterface(container);
    else
        classifier = factory.CreateClass(container);
    classifier.SetName(name);
    const int scope = AddScope(classifier, containerScope, name);
    // Pass 2 reaches the classifier through this map. A type that the filter left out has no entry
    // and is skipped there.
    FClassifiers[&type] = scope;
    FScopes[static_cast<size_t>(scope)].Declared = declared;
    FScopes[static_cast<size_t>(scope)].Arity = static_cast<int>(type.TypeParameters.size());
    // Leads from a classifier found by name back to its scope, where WithArity reads the declared
    // name and the number of type parameters.
    FMadeTypes.Set(kit::IdentityOf(classifier), static_cast<uint32_t>(scope));
    // Keyed by the source name, not the unique one. With Box and Box<T> in scope 3 the second is
    // named "Box_1" in the model, yet it is found under "3:Box`1".
    FTypesByArity.emplace(ArityKey(containerScope, declared, type.TypeParameters.size()), scope);
    ApplyVisibility(type.Accessibility, classifier, TVisibilitySet::Fresh);
    if (type.Kind == TCsTypeKind::Struct)
        Stereotype(classifier, kProfile, "CSharpStruct");
    else if (type.Kind == TCsTypeKind::Delegate)
        Stereotype(classifier, kProfile, "CSharpDelegate");
    // The factory's element is neither abstract nor a leaf and has no documentation: only
    // what differs from that is written.
    if (type.IsAbstract)
        classifier.SetIsAbstract(true);
    if (type.IsSealed)
        classifier.SetIsLeaf(true);
    // These two tags are written for false as well, unlike the properties above.
    TagBoolean(classifier, "CSharpExtend", "CSharpUnsafe", type.IsUnsafe);
    TagBoolean(classifier, "CSharpExtend", "CSharpNew", type.IsNew);
    // A class (a struct and a delegate too) holds its type parameters as template parameters,
    // a delegate's variance as their type; an interface, which holds none, in a tag.
    if (type.Kind == TCsTypeKind::Interface && !type.TypeParameters.empty()) {
        std::string list;
        for (size_t i = 0; i < type.TypeParameters.size(); ++i) {
            // The list of variances may be shorter than that of the parameters; a missing entry
            // counts as none. Parameters T and R with the variances "in" and "out" give "in T, out
            // R".
            const std::string& variance
                = i < type.TypeParameterVariances.size() ? type.TypeParameterVariances[i] : std::string();
            list += (i == 0 ? "" : ", ") + (variance.empty() ? "" : variance + " ") + type.TypeParameters[i];
        }
        TagString(classifier, "CSharpInterface", "CSharpTypeParameters", list);
    } else if (const auto cls = classifier.As<MC::UMLClass>()) {
        for (size_t i = 0; i < type.TypeParameters.size(); ++i) {
            const MC::UMLTemplateParameter parameter = factory.CreateTemplateParameter(cls);
            parameter.SetName(type.TypeParameters[i]);
            if (type.Kind == TCsTypeKind::Delegate && i < type.TypeParameterVariances.size()
                && !type.TypeParameterVariances[i].empty())
                parameter.SetParameterType(type.TypeParameterVariances[i]);
        }
    }
    if (!type.Constraints.empty())
        TagString(classifier, "CSharpGeneric", "CSharpConstraints", type.Constraints);
    if (FOptions.ReverseDocumentation && !type.Documentation.empty())
        classifier.SetDocumentation(type.Documentation);
    if (type.Kind == TCsTypeKind::Enumeration)
        TagString(classifier, "CSharpEnumeration", "CSharpBasetype", type.BaseName);
    // A nested type is placed in this classifier and has it as its parent scope, so names are
    // resolved through the enclosing type first and its package afterwards. Leaving one out leaves
    // out everything nested in it.
    for (const auto& nested : type.NestedTypes())
        if (InFilter(nested->Accessibility))
            CreateClassifier(*nested, scope);
    CreateFeatures(type, classifier, scope);
    Progress(type.Name, true);
}

void PCSharpUMLBuilder::CreateFeatures(PCSharpClassType& type, const MC::UMLClassifier& classifier, int scope)
{
    const MC::UMLFactory& factory = FSession.GetFactory();
    for (const auto& member : type.Members()) {
        // Members left out here are not queued either, so pass 2 does not see them and they add
        // nothing to RelationTotal.
        if (!InFilter(member->Accessibility) || IsExplicitInterfaceMember(*member))
            continue;
        FillOperation(
            *member, factory.CreateOperation(classifier), scope, type.Kind == TCsTypeKind::Interface);
        Progress(member->Name, true);
    }
    for (const auto& field : type.Fields()) {
        // Literals have no accessibility of their own: the option for public members decides for
        // all of them. They need no type name, so nothing is queued.
        if (type.Kind == TCsTypeKind::Enumeration) {
            if (!FOptions.CreatePublicMember)
                continue;
            const MC::UMLEnumerationLiteral literal
                = factory.CreateEnumerationLiteral(classifier.As<MC::UMLEnumeration>());
            literal.SetName(field->Name);
            TagString(literal, "CSharpEnumerationLiteral", "CShapEnumLiteralValue", field->InitialValue);
            continue;
        }
        if (!InFilter(field->Accessibility))
            continue;
        // Whether the field becomes an association or an attribute depends on whether its type is
        // found, which only pass 2 can tell. Nothing is created for it now, and the item carries
        // the owning classifier.
        if (FOptions.FieldAsAssociation) {
            FItems.push_back({ TTranslateItem::Field, field, classifier, scope });
            continue;
        }
        FillAttribute(*field, factory.CreateAttribute(classifier), scope, true);
        Progress(field->Name, true);
    }
}

void PCSharpUMLBuilder::FillOperation(
    PCSharpClassTypeMember& member, const MC::UMLOperation& operation, int scope, bool inInterface)
{
    // The return type waits for pass 2. The operation's item is queued ahead of those of its
    // parameters.
    FItems.push_back({ TTranslateItem::Operation, &member, operation, scope });
    // A generic method carries its type parameters as C# declares them, "Find<T, U>": they
    // tell it from a method of the same parameters, and its parameters name them.
    std::string name = member.Name;
    for (size_t i = 0; i < member.TypeParameters.size(); ++i)
        name += (i == 0 ? "<" : ", ") + member.TypeParameters[i];
    if (!member.TypeParameters.empty())
        name += ">";
    operation.SetName(name);
    ApplyVisibility(member.Accessibility, operation,
        inInterface ? TVisibilitySet::FreshInInterface : TVisibilitySet::Fresh);
    if (FOptions.ReverseDocumentation && !member.Documentation.empty())
        operation.SetDocumentation(member.Documentation);
    // The boolean tags of an operation that do not depend on its kind are written for false too,
    // while the accessor and conversion tags below are written only when true.
    TagBoolean(operation, "CSharpOperation", "CSharpOverride", member.IsOverride);
    TagBoolean(operation, "CSharpOperation", "CSharpVirtual", member.IsVirtual);
    if (member.IsAbstract)
        operation.SetIsAbstract(true);
    if (member.IsStatic)
        operation.SetOwnerScope(MORVANE::skClassifier);
    TagBoolean(operation, "CSharpExtend", "CSharpUnsafe", member.IsUnsafe);
    if (member.IsSealed)
        operation.SetIsLeaf(true);
    TagBoolean(operation, "CSharpOperation", "CSharpExtern", member.IsExtern);
    if (!member.Constraints.empty())
        TagString(operation, "CSharpGeneric", "CSharpConstraints", member.Constraints);
    switch (member.Kind) {
    case TCsMemberKind::Property:
    case TCsMemberKind::Indexer: {
        // An indexer keeps its kind: as a property named "this" it would be written back as one.
        Stereotype(
            operation, kProfile, member.Kind == TCsMemberKind::Indexer ? "CSharpIndexer" : "CSharpProperty");
        // The cast is unchecked and relies on Kind matching the class of the node. First stands
        // for the setter here and Second for the getter; Both passes both tests.
        const auto accessors = static_cast<PCSharpProperty&>(member).AccessorKind;
        if (accessors == TCsAccessorKind::First || accessors == TCsAccessorKind::Both)
            TagBoolean(operation, "CSharpOperation", "CSharpSetter", true);
        if (accessors == TCsAccessorKind::Second || accessors == TCsAccessorKind::Both)
            TagBoolean(operation, "CSharpOperation", "CSharpGetter", true);
        break;
    }
    case TCsMemberKind::Event: {
        Stereotype(operation, kProfile, "CSharpEvent");
        // For events First is the add accessor and Second the remove accessor, tested in the same
        // way as for properties.
        const auto accessors = static_cast<PCSharpEvent&>(member).AccessorKind;
        if (accessors == TCsAccessorKind::First || accessors == TCsAccessorKind::Both)
            TagBoolean(operation, "CSharpOperation", "CSharpAdd", true);
        if (accessors == TCsAccessorKind::Second || accessors == TCsAccessorKind::Both)
            TagBoolean(operation, "CSharpOperation", "CSharpRemove", true);
        break;
    }
    case TCsMemberKind::Operator: {
        Stereotype(operation, kProfile, "CSharpOperator");
        // An operator that is no conversion gets neither tag, and CompleteOperation later gives it
        // a return parameter.
        const auto conversion = static_cast<PCSharpOperator&>(member).ConversionKind;
        if (conversion == TCsConversionKind::Implicit)
            TagBoolean(operation, "CSharpOperation", "CSharpImplicit", true);
        else if (conversion == TCsConversionKind::Explicit)
            TagBoolean(operation, "CSharpOperation", "CSharpExplicit", true);
        break;
    }
    case TCsMemberKind::Constructor: {
        // Kept in the form the generator writes back: "base(a, b)" or "this(a, b)".
        const auto& constructor = static_cast<PCSharpConstructor&>(member);
        // Both tests are needed for a usable tag: a kind without text would leave an empty
        // initializer behind.
        if (constructor.InitializerKind != TCsInitializerKind::None && !constructor.InitializerText.empty())
            TagString(
                operation, "CSharpOperation", "CSharpConstructorInitializer", constructor.InitializerText);
        Stereotype(operation, "UMLStandard", "create");
        break;
    }
    case TCsMemberKind::Destructor:
        Stereotype(operation, "UMLStandard", "destroy");
        break;
    case TCsMemberKind::Method:
        break;
    }
    const MC::UMLFactory& factory = FSession.GetFactory();
    for (const auto& parameter : member.Parameters()) {
        const MC::UMLParameter made = factory.CreateParameter(operation);
        // The item shares the operation's scope, that of the classifier, because parameter types
        // are looked up from there.
        FItems.push_back({ TTranslateItem::Parameter, parameter, made, scope });
        made.SetName(parameter->Name);
        // A new parameter is "in" already.
        if (parameter->Kind == TCsParameterKind::Ref)
            made.SetDirectionKind(MORVANE::pdkInout);
        else if (parameter->Kind == TCsParameterKind::Out)
            made.SetDirectionKind(MORVANE::pdkOut);
        Progress(parameter->Name, true);
    }
}

// Fills in everything that needs no type name. Pass 1 calls it with defer set, and
// CompleteAttribute does the rest later. CompleteField calls it without, because Translate is
// iterating over FItems at that time and an added item could invalidate the loop.
void PCSharpUMLBuilder::FillAttribute(
    PCSharpField& field, const MC::UMLAttribute& attribute, int scope, bool defer)
{
    if (defer)
        FItems.push_back({ TTranslateItem::Attribute, &field, attribute, scope });
    attribute.SetName(field.Name);
    if (FOptions.ReverseDocumentation && !field.Documentation.empty())
        attribute.SetDocumentation(field.Documentation);
    ApplyVisibility(field.Accessibility, attribute, TVisibilitySet::Fresh);
    TagBoolean(attribute, "CSharpField", "CSharpVolatile", field.IsVolatile);
    // A readonly field is frozen; a constant is marked by its tag alone.
    if (field.IsReadOnly)
        attribute.SetChangeability(MORVANE::ckFrozen);
    if (field.IsStatic)
        attribute.SetOwnerScope(MORVANE::skClassifier);
    TagBoolean(attribute, "CSharpField", "CSharpConst", field.IsConst);
    TagBoolean(attribute, "CSharpExtend", "CSharpUnsafe", field.IsUnsafe);
}

// --- pass 2 ----------------------------------------------------------------------------------------

bool PCSharpUMLBuilder::IsVisibleOutside(const MC::UMLModelElement& element)
{
    // Decides whether an element reached through a dependency may answer a type name. Public and
    // protected pass at once; otherwise the internal tag must say so, and a tag that cannot be
    // read counts as not set.
    const MORVANE::UMLVisibilityKind visibility = element.GetVisibility();
    if (visibility == MORVANE::vkPublic || visibility == MORVANE::vkProtected)
        return true;
    try {
        return element.GetTaggedValueAsBoolean(kProfile, "CSharpClassMember", "CSharpInternal");
    } catch (const Exception&) {
        return false;
    }
}

// Walks from the given scope outward to the target package and returns the first classifier that
// fits in name and number of type arguments. An empty result means that the caller keeps the type
// as text.
MC::UMLClassifier PCSharpUMLBuilder::ResolveType(std::string_view name, int scope)
{
    const std::string plain = PlainTypeName(name);
    if (scope < 0 || plain.empty() || HasOuterTypeArguments(name))
        return {};
    // Pass 2 makes no classifiers, so an answer holds for the rest of the run.
    const std::string path = Replace(plain, ".", "::");
    const int arity = TypeArgumentCount(name);
    // The number of arguments is part of the key, so that "Box" and "Box<int>" asked from one
    // scope do not share an answer: their keys are "Box" and "Box`1".
    const std::string key = arity == 0 ? path : path + "`" + std::to_string(arity);
    std::vector<TScope*> asked;
    MC::UMLClassifier found;
    for (int at = scope; at >= 0;) {
        TScope& current = FScopes[static_cast<size_t>(at)];
        // A stored answer is the result of the whole walk from that scope outward. Even an empty
        // one ends the search, since the scopes beyond it were asked already.
        if (const auto known = current.Answers.find(key); known != current.Answers.end()) {
            found = known->second;
            break;
        }
        // The pointers stay valid until the loop below uses them, as neither FindInScope nor
        // WithArity adds a scope.
        asked.push_back(&current);
        // A hit with the wrong number of type parameters comes back empty, and the walk goes on
        // outward as if nothing had been found.
        found = WithArity(FindInScope(current, path), arity);
        // Outward through the namespaces up to the target package.
        if (found || at == 0)
            break;
        at = current.Parent;
    }
    // Each scope asked came up empty except perhaps the last, so the walk would end in the same
    // result from any of them, and all of them may store it.
    for (TScope* scopeAsked : asked)
        scopeAsked->Answers.emplace(key, found);
    return found;
}

MC::UMLClassifier PCSharpUMLBuilder::WithArity(const MC::UMLClassifier& found, int arity)
{
    const std::optional<uint32_t> made = found ? FMadeTypes.Find(kit::IdentityOf(found)) : std::nullopt;
    // A classifier that this run did not make has no recorded number of type parameters and is
    // accepted as found.
    if (!made)
        return found;
    const TScope& type = FScopes[*made];
    if (type.Arity == arity)
        return found;
    // The name look-up knows only model names, so "Box<int>" may find the plain Box. The key built
    // from its parent scope, its source name and the wanted number, such as "3:Box`1", leads to
    // the generic type even when that is called "Box_1".
    const auto sibling = FTypesByArity.find(ArityKey(type.Parent, type.Declared, static_cast<size_t>(arity)));
    // No type of that name and number is declared beside it; the empty result sends the caller to
    // the next scope.
    if (sibling == FTypesByArity.end())
        return {};
    return FScopes[static_cast<size_t>(sibling->second)].Element.As<MC::UMLClassifier>();
}

MC::UMLClassifier PCSharpUMLBuilder::FindInScope(TScope& scope, const std::string& path)
{
    // The scope's own element is compared first, so a class that names itself among its members is
    // found without a path look-up.
    MC::Model candidate
        = scope.Name == path ? MC::Model(scope.Element) : scope.Element.FindByRelativePathname(path);
    // A package or another element of that name is no type; the search then goes on among the
    // suppliers.
    if (candidate && IsClassifierKind(candidate.GetClassName()))
        return candidate.As<MC::UMLClassifier>();
    if (!scope.SuppliersRead) {
        // Imports come before pass 2 looks up any name, and a classifier's realizations
        // before a name is looked up from it or from a type nested in it.
        scope.SuppliersRead = true;
        // Read at most once for each pass and shared by all scopes, since asking for the pathname
        // costs the program a call.
        if (!FTargetPath)
            FTargetPath = FTarget ? FTarget.GetPathname() : std::string();
        const std::string& targetPath = *FTargetPath;
        for (const MC::UMLDependency& dependency : scope.Element.ClientDependencies()) {
            TSupplier supplier;
            supplier.Element = dependency.GetSupplier();
            if (!supplier.Element)
                continue;
            const std::string kind = supplier.Element.GetClassName();
            supplier.IsPackage = supplier.Element.IsKindOf("UMLPackage");
            supplier.IsClassOrInterface
                = !supplier.IsPackage && (kind == "UMLClass" || kind == "UMLInterface");
            if (supplier.IsClassOrInterface) {
                supplier.Below = supplier.Element.GetPathname();
                // The "::" belongs to the test so that only whole path parts match. With the
                // target "Model::Code" the path "Model::Code::Shapes::Circle" becomes
                // "Shapes::Circle", while "Model::Codec::Item" stays whole. The 2 is the length of
                // the separator.
                if (!targetPath.empty() && supplier.Below.starts_with(targetPath + "::"))
                    supplier.Below.erase(0, targetPath.size() + 2);
                supplier.Name = supplier.Element.GetName();
            }
            scope.Suppliers.push_back(std::move(supplier));
        }
    }
    // The first supplier that fits wins, in the order the dependencies were read. A package is
    // searched below itself; a class or interface answers only to its own path or plain name.
    for (const TSupplier& supplier : scope.Suppliers) {
        candidate = {};
        if (supplier.IsPackage)
            candidate = supplier.Element.FindByRelativePathname(path);
        else if (supplier.IsClassOrInterface && (supplier.Below == path || supplier.Name == path))
            candidate = supplier.Element;
        // Visibility matters only on this way in: what lies in the scope itself was accepted above
        // without the test.
        if (candidate && candidate.IsKindOf("UMLClassifier")
            && IsVisibleOutside(candidate.As<MC::UMLModelElement>()))
            return candidate.As<MC::UMLClassifier>();
    }
    return {};
}

void PCSharpUMLBuilder::Translate(PCSharpNamespace& root, const MC::UMLPackage& target)
{
    FTarget = target;
    FTargetPath.reset();
    // The caller has put the number of base references in beforehand; the queued items are added
    // before the first progress report of this pass, so that the total does not change while it is
    // shown.
    RelationTotal += static_cast<int>(FItems.size());
    // The links below start from scope 0 as the root's package. With no Build before, or one for
    // another target, the indexes would not belong to this package, so nothing is done.
    if (FScopes.empty() || !FScopes.front().Element.IsSameObject(target))
        return;
    // The order of these steps matters because a scope reads its suppliers once, at the first
    // look-up that needs them. An import or a realization made after that would not be seen by
    // later names.
    LinkImports(root, 0);
    LinkGeneralizations(root, 0);
    // The loop requires that nothing is added to FItems while it runs.
    for (const TTranslateItem& item : FItems) {
        Progress(item.Element->Name, false);
        switch (item.Kind) {
        case TTranslateItem::Attribute:
            CompleteAttribute(static_cast<PCSharpField&>(*item.Element),
                item.UMLElement.As<MC::UMLAttribute>(), item.Scope);
            break;
        case TTranslateItem::Field:
            CompleteField(static_cast<PCSharpField&>(*item.Element), item.UMLElement.As<MC::UMLClassifier>(),
                item.Scope);
            break;
        case TTranslateItem::Operation:
            CompleteOperation(static_cast<PCSharpClassTypeMember&>(*item.Element),
                item.UMLElement.As<MC::UMLOperation>(), item.Scope);
            break;
        case TTranslateItem::Parameter:
            CompleteParameter(static_cast<PCSharpParameter&>(*item.Element),
                item.UMLElement.As<MC::UMLParameter>(), item.Scope);
            break;
        }
    }
}

void PCSharpUMLBuilder::LinkImports(PCSharpNamespace& ns, int scope)
{
    const MC::UMLPackage package = FScopes[static_cast<size_t>(scope)].Element.As<MC::UMLPackage>();
    for (const auto& usingDirective : ns.Usings()) {
        // The path is looked up from the target package, so a namespace that has no counterpart
        // there, as is usual for library ones, gives no import.
        const std::string path = Replace(PlainTypeName(usingDirective->Target), ".", "::");
        const MC::Model found = path.empty() ? MC::Model() : FTarget.FindByRelativePathname(path);
        if (!found)
            continue;
        const MC::UMLModelElement supplier = found.As<MC::UMLModelElement>();
        // A using directive for the namespace it stands in would make the package depend on
        // itself.
        if (!supplier || supplier.IsSameObject(package))
            continue;
        MC::UMLDependency import;
        // An import already there is reused, whether it comes from the model or from a repeated
        // directive, so a second dependency is not made between the same two elements.
        for (const MC::UMLDependency& dependency : supplier.SupplierDependencies()) {
            const MC::UMLModelElement client = dependency.GetClient();
            if (client && client.IsSameObject(package) && dependency.GetStereotypeName() == "import") {
                import = dependency;
                break;
            }
        }
        if (!import) {
            import = FSession.GetFactory().CreateDependency(package, package, supplier);
            Stereotype(import, "UMLStandard", "import");
        }
        // Written without a test for empty text, so a reused import takes the documentation of the
        // directive handled last.
        if (FOptions.ReverseDocumentation)
            import.SetDocumentation(usingDirective->Documentation);
    }
    for (const auto& child : ns.Namespaces()) {
        // The index found is that of the package the namespace was put in, which may be a reused
        // or renamed one, so no name is looked up again here.
        const auto made = FPackages.find(child);
        if (made != FPackages.end())
            LinkImports(*child, made->second);
    }
}

void PCSharpUMLBuilder::LinkGeneralizations(PCSharpNamespace& ns, int scope)
{
    for (const auto& type : ns.Types()) {
        const auto made = FClassifiers.find(type);
        if (made == FClassifiers.end())
            continue;
        // The outer type is linked before its nested types. Their base names are looked up from
        // it, and that first look-up may fix its list of suppliers, which should hold its
        // realizations by then.
        LinkBases(*type, made->second, scope);
        for (const auto& nested : type->NestedTypes()) {
            const auto nestedMade = FClassifiers.find(nested);
            // A nested type without an entry was left out by the member filter in pass 1.
            if (nestedMade != FClassifiers.end())
                LinkBases(*nested, nestedMade->second, made->second);
        }
    }
    for (const auto& child : ns.Namespaces()) {
        const auto made = FPackages.find(child);
        if (made != FPackages.end())
            LinkGeneralizations(*child, made->second);
    }
}

void PCSharpUMLBuilder::LinkBases(PCSharpClassType& type, int scope, int contextScope)
{
    const MC::UMLClassifier classifier = FScopes[static_cast<size_t>(scope)].Element.As<MC::UMLClassifier>();
    const MC::UMLNamespace context
        = FScopes[static_cast<size_t>(contextScope)].Element.As<MC::UMLNamespace>();
    if (!type.BaseName.empty()) {
        // Base names are resolved from the scope around the type and not from the type itself.
        // Asking the type would read its suppliers before the links made here exist.
        const MC::UMLClassifier base = ResolveType(type.BaseName, contextScope);
        // The step is reported whether or not the base was found, because the total counts
        // references and not links. An unknown base simply gets no relationship.
        Progress(type.BaseName, false);
        if (base)
            Link(classifier, base, context, type.BaseName);
    }
    for (const std::string& name : type.InterfaceNames) {
        const MC::UMLClassifier base = ResolveType(name, contextScope);
        Progress(name, false);
        if (base)
            Link(classifier, base, context, name);
    }
}

void PCSharpUMLBuilder::Link(const MC::UMLClassifier& child, const MC::UMLClassifier& base,
    const MC::UMLNamespace& context, std::string_view name)
{
    // A name can resolve to the very type that bears it, and such a type must not become its own
    // base.
    if (child.IsSameObject(base))
        return;
    const std::string childKind = child.GetClassName();
    const std::string baseKind = base.GetClassName();
    MC::UMLModelElement link;
    // Class to class and interface to interface is inheritance; a class, struct or enumeration
    // with an interface gets a realization. Mind the order of the arguments: the generalization
    // takes the base before the child, the realization the child before the base.
    if (childKind == baseKind && (childKind == "UMLInterface" || childKind == "UMLClass"))
        link = FSession.GetFactory().CreateGeneralization(context, base, child);
    else
        link = FSession.GetFactory().CreateRealization(context, child, base);
    // A generic base's type arguments: the relationship is where the base is named.
    if (const std::string arguments = LastTypeArguments(name); !arguments.empty())
        TagString(link, "CSharpBase", "CSharpTypeArguments", arguments);
}

void PCSharpUMLBuilder::CompleteAttribute(PCSharpField& field, const MC::UMLAttribute& attribute, int scope)
{
    // The rank leaves the type name and is stored beside it: "int[,]" with rank 2 is resolved as
    // "int" and gets the multiplicity "*" and the dimension 2.
    const std::string typeName = WithoutRank(field.TypeName, field.Rank);
    const MC::UMLClassifier type = ResolveType(typeName, scope);
    // Three outcomes are possible: a known plain type is linked, an unknown one is kept as text,
    // and a known generic one such as "List<int>" gets both, as the link alone would lose the
    // "int".
    if (type)
        attribute.SetType_(type);
    // A generic type's arguments stay in the text beside it.
    if (!type || TypeArgumentCount(typeName) > 0)
        attribute.SetTypeExpression(typeName);
    if (field.Rank != 0) {
        attribute.SetMultiplicity("*");
        TagInteger(attribute, "CSharpDimension", "CSharpDimension", field.Rank);
    }
    // The attribute is the run's own, still without an initial value.
    if (!FOptions.OmitInitialValue && !field.InitialValue.empty())
        attribute.SetInitialValue(field.InitialValue);
}

void PCSharpUMLBuilder::CompleteField(PCSharpField& field, const MC::UMLClassifier& classifier, int scope)
{
    const std::string typeName = WithoutRank(field.TypeName, field.Rank);
    const MC::UMLClassifier type = ResolveType(typeName, scope);
    // An association end could not say a generic type's arguments: such a field stays an
    // attribute.
    if (!type || TypeArgumentCount(typeName) > 0) {
        // Pass 1 made nothing for this field, so the attribute is created here and both halves of
        // the work are done at once, without going through FItems.
        const MC::UMLAttribute attribute = FSession.GetFactory().CreateAttribute(classifier);
        FillAttribute(field, attribute, scope, false);
        CompleteAttribute(field, attribute, scope);
        return;
    }
    // The classifier owns the association where the program lets it; elsewhere its nearest
    // package does.
    TScope& made = FScopes[static_cast<size_t>(scope)];
    // The answer is kept in the classifier's scope, as it is the same for all its fields and the
    // question goes to the program.
    if (!made.AssociationOwner)
        made.AssociationOwner = classifier.CanContainKind("UMLAssociation")
            ? MC::UMLNamespace(classifier)
            : MC::UMLNamespace(kit::PModelSession::NearestPackage(classifier));
    const MC::UMLNamespace owner = *made.AssociationOwner;
    // Connection 0 is the end at the declaring classifier and connection 1 the end at the field's
    // type, following the order of the arguments. All that describes the field goes to connection
    // 1.
    const MC::UMLAssociation association = FSession.GetFactory().CreateAssociation(owner, classifier, type);
    if (FOptions.ReverseDocumentation && !field.Documentation.empty())
        association.SetDocumentation(field.Documentation);
    // The field leads from its class to the type and not back.
    association.GetConnectionAt(0).SetIsNavigable(false);
    const MC::UMLAssociationEnd end = association.GetConnectionAt(1);
    // An end without a field name takes the name of the type.
    end.SetName(field.Name.empty() ? type.GetName() : field.Name);
    // Existing makes even public be written, because the end was made along with its association
    // and is not taken to be public already.
    ApplyVisibility(field.Accessibility, end, TVisibilitySet::Existing);
    if (field.Rank != 0) {
        end.SetMultiplicity("*");
        TagInteger(end, "CSharpDimension", "CSharpDimension", field.Rank);
    }
    TagBoolean(end, "CSharpField", "CSharpVolatile", field.IsVolatile);
    if (field.IsReadOnly)
        end.SetChangeability(MORVANE::ckFrozen);
    // On an association end static is a tag, while an attribute says it by its owner scope.
    TagBoolean(end, "CSharpExtend", "CSharpStatic", field.IsStatic);
    TagBoolean(end, "CSharpField", "CSharpConst", field.IsConst);
    TagBoolean(end, "CSharpExtend", "CSharpUnsafe", field.IsUnsafe);
}

void PCSharpUMLBuilder::CompleteOperation(
    PCSharpClassTypeMember& member, const MC::UMLOperation& operation, int scope)
{
    // Constructors and destructors return nothing, so they get no return parameter.
    if (member.Kind == TCsMemberKind::Constructor || member.Kind == TCsMemberKind::Destructor)
        return;
    // The cast is made only after Kind was tested. Implicit and explicit conversions stop here and
    // stay without a return parameter.
    if (member.Kind == TCsMemberKind::Operator
        && static_cast<PCSharpOperator&>(member).ConversionKind != TCsConversionKind::None)
        return;
    // Created in pass 2, so the result comes after the declared parameters, all of which pass 1
    // has made.
    const MC::UMLParameter result = FSession.GetFactory().CreateParameter(operation);
    const std::string typeName = WithoutRank(member.TypeName, member.Rank);
    const MC::UMLClassifier type = ResolveType(typeName, scope);
    if (type)
        result.SetType_(type);
    result.SetName("return");
    result.SetDirectionKind(MORVANE::pdkReturn);
    if (!type || TypeArgumentCount(typeName) > 0)
        result.SetTypeExpression(typeName);
    // The rank was cut from the type name above, so this tag is the only place where the array is
    // still recorded.
    if (member.Rank != 0)
        TagInteger(result, "CSharpDimension", "CSharpDimension", member.Rank);
}

void PCSharpUMLBuilder::CompleteParameter(
    PCSharpParameter& parameter, const MC::UMLParameter& umlParameter, int scope)
{
    // The steps are those of the return parameter, on an element pass 1 has made. "params int[]
    // values" ends with the type "int", the dimension 1 and the tag set last.
    const std::string typeName = WithoutRank(parameter.TypeName, parameter.Rank);
    const MC::UMLClassifier type = ResolveType(typeName, scope);
    if (type)
        umlParameter.SetType_(type);
    if (!type || TypeArgumentCount(typeName) > 0)
        umlParameter.SetTypeExpression(typeName);
    if (parameter.Rank != 0)
        TagInteger(umlParameter, "CSharpDimension", "CSharpDimension", parameter.Rank);
    if (parameter.Kind == TCsParameterKind::Params)
        TagBoolean(umlParameter, "CSharpParameter", "CSharpParams", true);
}

} // namespace dellaq
