/*
 * Builds UML elements from the parsed Java types and finds the model elements that Java type names
 * mean. The work takes two passes: the first creates packages, types and members and puts whatever
 * depends on a name lookup into FPending, the second works through that queue. Inheritance is
 * resolved before the rest, because the finder follows generalizations and realizations to reach
 * inherited nested types. Queue items point into the parser's tree, so the parsed files must
 * outlive Execute. A cancelled run leaves either pass by an exception that Execute swallows.
 */
#include "addins/java/reverse/translate/model_translator.h"

#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/reverse/parser/java_doc_reader.h"
#include "addins/java/reverse/parser/java_parser.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_realization.h"

#include <algorithm>

namespace MC = MORVANE::Client;

namespace wendrel {

namespace {

constexpr std::string_view Java = "Java";

// "Map.Entry<K, V>" is looked up as Map.Entry: type arguments take no part in the search.
std::string Erasure(std::string_view name)
{
    std::string plain;
    // Counts nested brackets: "Map<String, List<K>>.Entry" returns to depth 0 after the second '>'
    // and yields "Map.Entry". A stray '>' leaves the depth at 0 instead of making it negative,
    // which would drop the rest of the name.
    int depth = 0;
    for (const char c : name) {
        if (c == '<')
            ++depth;
        else if (c == '>')
            depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0 && c != ' ')
            plain += c;
    }
    return plain;
}

// Turns a Java name into a model path: "java.util.Map" becomes "java::util::Map".
std::string NamePath(std::string_view name)
{
    std::string path;
    for (const char c : name) {
        if (c == '.')
            path += "::";
        else
            path += c;
    }
    return path;
}

// Cuts the last segment, be it a type or the star: "java.util.List" and "java.util.*" both give
// "java::util". A name without a dot comes back whole.
std::string QualifierPath(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string(name) : NamePath(name.substr(0, dot));
}

// The model's kinds that a Java type name can mean: enums come back as enumerations.
bool IsFoundType(const MC::Model& element)
{
    return element
        && (element.IsKindOf("UMLClass") || element.IsKindOf("UMLInterface")
            || element.IsKindOf("UMLEnumeration"));
}

// Looks directly below one element, by path for a dotted name and by plain name otherwise. A hit
// of another kind, such as a package of that name, counts as nothing found, and so does an empty
// starting element.
MC::Model Candidate(const MC::Model& from, std::string_view name, bool qualified)
{
    if (!from)
        return {};
    const MC::Model found = qualified ? from.FindByRelativePathname(NamePath(name)) : from.FindByName(name);
    return IsFoundType(found) ? found : MC::Model();
}

// Tried after the source's own on-demand imports; QualifierPath removes the star, so these search
// java, java::lang and java::io below the target package.
constexpr std::string_view DefaultImports[] = { "java.*", "java.lang.*", "java.io.*" };

} // namespace

// --- type lookup -----------------------------------------------------------------------------

MC::Model PModelFinder::FromRoot(const std::string& path) const
{
    // FindClassifier gives up early when there is no target package, so FRoot is set by the time a
    // lookup gets here.
    const MC::Model found = FRoot.FindByRelativePathname(path);
    return IsFoundType(found) ? found : MC::Model();
}

// Depth first over generalizations, then realizations; each classifier once per lookup, since
// erroneous sources can make supertypes a cycle.
MC::Model PModelFinder::FindInherited(
    const MC::UMLModelElement& classifier, std::string_view name, bool qualified, TVisited& visited) const
{
    // With A extends B and B extends A, the second visit to A ends here instead of recursing
    // without end. FindClassifier hands the same list to the search of the enclosing types, so a
    // supertype already searched in vain is not searched again.
    for (const MC::UMLModelElement& seen : visited)
        if (seen.IsSameObject(classifier))
            return {};
    visited.push_back(classifier);
    // Looks among the parent's own members before going up to its parents, so along one line of
    // inheritance the nearest declaration wins.
    auto step = [&](const MC::UMLModelElement& parent) -> MC::Model {
        if (!parent)
            return {};
        if (const MC::Model found = Candidate(parent, name, qualified))
            return found;
        if (parent.IsKindOf("UMLClassifier"))
            return FindInherited(parent, name, qualified, visited);
        return {};
    };
    if (const MC::UMLGeneralizableElement general = classifier.As<MC::UMLGeneralizableElement>())
        for (const MC::UMLGeneralization& generalization : general.Generalizations())
            if (const MC::Model found = step(generalization.GetParent()))
                return found;
    // A realization hangs on its client, the implementing type, with the interface as supplier;
    // ResolveRealizations creates it that way round.
    for (const MC::UMLDependency& dependency : classifier.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            if (const MC::Model found = step(dependency.GetSupplier()))
                return found;
    return {};
}

// An import a.b.Foo answers the name Foo with the element a::b::Foo below the target package.
// Static and on-demand imports are passed over here.
MC::Model PModelFinder::FindBySingleImport(const PJavaType& type, std::string_view name) const
{
    if (type.Unit)
        for (const PJavaImport& import : type.Unit->Imports)
            if (!import.Static && !import.OnDemand && !import.Segments.empty()
                && import.Segments.back() == name)
                if (const MC::Model found = FromRoot(NamePath(import.Text)))
                    return found;
    return {};
}

// Applies the same test as FindBySingleImport but without asking the model. FindClassifier needs
// the difference between a name that is not imported and one imported from a library the model
// does not hold.
bool PModelFinder::ImportsByName(const PJavaType& type, std::string_view name)
{
    return type.Unit
        && std::any_of(type.Unit->Imports.begin(), type.Unit->Imports.end(), [&](const PJavaImport& import) {
               return !import.Static && !import.OnDemand && !import.Segments.empty()
                   && import.Segments.back() == name;
           });
}

// The source's on-demand imports are tried in written order, then the default ones, and the first
// hit wins.
MC::Model PModelFinder::FindByImports(
    const PJavaType& type, std::string_view name, const MC::UMLModelElement& package) const
{
    // An import on demand brings in the types the source may use: a type of the package only
    // into its own package.
    const auto reached = [&](const std::string& qualifier) -> MC::Model {
        const MC::Model found = FromRoot(qualifier + "::" + std::string(name));
        if (!found || found.As<MC::UMLModelElement>().GetVisibility() == MORVANE::vkPublic)
            return found;
        const MC::UMLModelElement owner = found.As<MC::UMLModelElement>().GetNamespace();
        // Without a package to compare with, a type that is not public is refused.
        return package && owner && owner.IsSameObject(package) ? found : MC::Model();
    };
    if (type.Unit)
        for (const PJavaImport& import : type.Unit->Imports)
            if (!import.Static && import.OnDemand)
                if (const MC::Model found = reached(QualifierPath(import.Text)))
                    return found;
    for (std::string_view import : DefaultImports)
        if (const MC::Model found = reached(QualifierPath(import)))
            return found;
    return {};
}

// Covers a dotted name whose first part is imported: Map.Entry under either "import java.util.Map"
// or "import java.util.*" is searched as java::util::Map::Entry. Cutting the last import segment
// makes both forms work alike.
MC::Model PModelFinder::FindQualifiedByImports(const PJavaType& type, std::string_view name) const
{
    if (type.Unit)
        for (const PJavaImport& import : type.Unit->Imports)
            if (!import.Static)
                if (const MC::Model found = FromRoot(QualifierPath(import.Text) + "::" + NamePath(name)))
                    return found;
    for (std::string_view import : DefaultImports)
        if (const MC::Model found = FromRoot(QualifierPath(import) + "::" + NamePath(name)))
            return found;
    return {};
}

// Searches from the inside out: the context and its members, then the enclosing types with their
// supertypes, then imports and package. The order decides which of several types with one name is
// meant, so moving a step can link members to the wrong type. An empty result tells the caller
// that the model holds no such type; callers then keep the written text or send a message.
MC::UMLClassifier PModelFinder::FindClassifier(
    const PJavaType& type, const MC::UMLModelElement& context, std::string_view writtenName) const
{
    const std::string name = Erasure(writtenName);
    if (name.empty() || !FRoot || !context)
        return {};
    const bool qualified = name.find('.') != std::string::npos;
    TVisited visited;
    auto answer = [&]() -> MC::Model {
        // Lets class Node { Node next; } find itself without a search.
        if (!qualified && context.GetName() == name)
            return context;
        if (const MC::Model found = Candidate(context, name, qualified))
            return found;
        // Climbs through the enclosing types. After the loop, at is the first namespace that is
        // not a class, interface or enumeration, usually the package, or is empty.
        MC::UMLModelElement at = context;
        while (IsFoundType(at)) {
            if (const MC::Model found = Candidate(at, name, qualified))
                return found;
            if (const MC::Model found = FindInherited(at, name, qualified, visited))
                return found;
            at = at.GetNamespace();
        }
        // A type imported by its name comes before those of the package, which come before
        // those imported on demand; one the model does not hold is no type of the model.
        if (!qualified && ImportsByName(type, name))
            return FindBySingleImport(type, name);
        // Dotted names get here too: they are tried relative to the package, then from the target
        // package, and last behind the imports.
        const bool inPackage = at && at.IsKindOf("UMLPackage");
        if (inPackage)
            if (const MC::Model found = Candidate(at, name, qualified))
                return found;
        if (!qualified)
            return FindByImports(type, name, inPackage ? at : MC::UMLModelElement());
        if (const MC::Model found = FromRoot(NamePath(name)))
            return found;
        return FindQualifiedByImports(type, name);
    };
    const MC::Model found = answer();
    return found ? found.As<MC::UMLClassifier>() : MC::UMLClassifier();
}

// Takes an import as written, so a.b.C and a.b.* both ask for package a::b. For an import of a
// nested type, a.Outer.Inner, the path leads to a class and the result is empty.
MC::UMLPackage PModelFinder::FindImportedPackage(std::string_view importName) const
{
    if (!FRoot)
        return {};
    const MC::Model found = FRoot.FindByRelativePathname(QualifierPath(importName));
    return found && found.IsKindOf("UMLPackage") ? found.As<MC::UMLPackage>() : MC::UMLPackage();
}

// --- translator ------------------------------------------------------------------------------

PModelTranslator::PModelTranslator(const PJavaParser& parser, MC::MorvaneApplication application)
    : FParser(parser)
    , FApplication(std::move(application))
{
}

PModelTranslator::~PModelTranslator() = default;

// The finder needs the same root as the translator: names must be looked up below the package in
// which the elements are created.
void PModelTranslator::SetTargetPackage(const MC::UMLPackage& package)
{
    FRoot = package;
    FFinder.SetTargetPackage(package);
}

// Cancellation ends here quietly, with the elements made so far left in the model; the caller
// knows of it from its own flag. Other exceptions pass through to the caller after the cleanup.
void PModelTranslator::Execute()
{
    FRunning = true;
    // Runs however the passes end, so that a failed run does not leave FRunning set.
    struct TFinally {
        PModelTranslator& T;
        ~TFinally()
        {
            T.Clear();
            T.FRunning = false;
        }
    } finally { *this };
    // Fetched on the first run and kept for later ones.
    if (!FFactory)
        FFactory = FApplication.GetUMLFactory();
    try {
        Clear();
        if (OnTranslateBegin)
            OnTranslateBegin();
        TranslateAll();
        if (OnReviseBegin)
            OnReviseBegin();
        Revise();
    } catch (const kit::ETranslatingAborted&) {
    }
}

// Throws rather than returns, since the translation may be several packages and nested types deep.
// Called before an element is created and before a queued item is handled, so these are the points
// at which a run can stop.
void PModelTranslator::CheckRunning() const
{
    if (!FRunning)
        throw kit::ETranslatingAborted();
}

// Types go through this filter as well as fields and methods. The final return covers a value
// outside the four cases.
bool PModelTranslator::Passes(const PJavaMember& member) const
{
    switch (member.Visibility) {
    case TJavaVisibility::Public:
        return CreatePublicMember;
    case TJavaVisibility::Package:
        return CreatePackageMember;
    case TJavaVisibility::Protected:
        return CreateProtectedMember;
    case TJavaVisibility::Private:
        return CreatePrivateMember;
    }
    return false;
}

// Counts what lies below the package, not the package itself: the one added for a subpackage
// stands for that subpackage. TranslateAll adds the top packages.
int PModelTranslator::PackageWork(const PJavaPackage& package) const
{
    int work = 0;
    for (const auto& sub : package.SubPackages)
        work += PackageWork(*sub) + 1;
    for (const auto& type : package.Types)
        if (Passes(*type))
            work += TypeWork(*type) + 1;
    return work;
}

int PModelTranslator::TypeWork(const PJavaType& type) const
{
    int work = 0;
    for (const auto& field : type.Fields)
        work += Passes(*field) ? 1 : 0;
    // A method with two parameters weighs three, because TranslateMethod and TranslateParameter
    // report one step apiece.
    for (const auto& method : type.Methods)
        if (Passes(*method))
            work += static_cast<int>(method->Parameters.size()) + 1;
    for (const auto& nested : type.NestedTypes)
        if (Passes(*nested))
            work += TypeWork(*nested) + 1;
    return work;
}

void PModelTranslator::ElementCreated(const MC::UMLModelElement& element)
{
    if (OnElementCreated)
        OnElementCreated(element);
}

// Called when an element is finished, so the contents of a type are counted before the type.
void PModelTranslator::ElementTranslated()
{
    ++FDone;
    if (OnTranslateProgress)
        OnTranslateProgress(FDone, FTotal);
}

void PModelTranslator::Message(const MC::UMLModelElement& element, const std::string& text)
{
    if (OnMessage)
        OnMessage(element, text);
}

// Finds a free name in the owner. With Node and Node_1 taken, the candidates run Node, Node_1,
// Node_2, and the last is set. The element already belongs to the owner, so a hit on the element
// itself is no clash. Used for packages and types; operations keep their plain name, as overloads
// must share it.
std::string PModelTranslator::SetUniqueName(const MC::UMLModelElement& element, const std::string& name)
{
    const MC::UMLNamespace owner = element.GetNamespace();
    std::string candidate = name;
    for (int counter = 1;; ++counter) {
        const MC::Model other = owner ? owner.FindByName(candidate) : MC::Model();
        if (!other || other.IsSameObject(element))
            break;
        candidate = name + "_" + std::to_string(counter);
    }
    // Later lookups go by the name in the source, so the user is told when an element ends up
    // under another one.
    if (candidate != name)
        Message(element, FormatMsg(TWendrelMessage::MSG_ELEMENT_NAME_CHANGED, { name, candidate }));
    element.SetName(candidate);
    return candidate;
}

// Serves packages, types, fields and literals. An operation's Javadoc goes through
// ApplyOperationJavaDoc instead, because its tags belong to the parameters.
std::string PModelTranslator::DocText(const std::string& javaDoc) const
{
    return JavaDocDescription(javaDoc);
}

void PModelTranslator::TranslateAll()
{
    // PackageWork leaves out the package it is called on, so the top packages are put in here.
    FTotal = static_cast<int>(FParser.Packages().size());
    for (const auto& package : FParser.Packages())
        FTotal += PackageWork(*package);
    FDone = 0;
    CheckRunning();
    for (const auto& package : FParser.Packages())
        TranslatePackage(*package, FRoot);
}

void PModelTranslator::TranslatePackage(const PJavaPackage& package, const MC::UMLNamespace& owner)
{
    CheckRunning();
    // The unnamed package has no element of its own: its types go straight into the owner, and its
    // imports are recorded on the target package.
    if (package.IsUnnamed) {
        for (const auto& type : package.Types)
            TranslateType(*type, owner);
        if (!package.Units.empty())
            FPending.push_back({ .Kind = TItemKind::Imports, .Element = FRoot, .Package = &package });
    } else {
        // A package of that name is used again, as the other languages' reverse engineering does.
        MC::UMLPackage made;
        // Something else of that name, say a class util, does not stop the translation: a new
        // package is made, and SetUniqueName calls it util_1.
        if (const MC::Model existing = owner.FindByName(package.Name))
            if (existing.IsKindOf("UMLPackage"))
                made = existing.As<MC::UMLPackage>();
        if (made) {
            // A reused package may already carry documentation, which a source without Javadoc
            // must not wipe out. A new package has nothing to lose.
            if (ReverseJavaDoc && !package.JavaDoc.empty())
                made.SetDocumentation(DocText(package.JavaDoc));
            if (OnPackageReused)
                OnPackageReused(made);
        } else {
            made = FFactory.CreatePackage(owner);
            SetUniqueName(made, package.Name);
            if (ReverseJavaDoc)
                made.SetDocumentation(DocText(package.JavaDoc));
            ElementCreated(made);
        }
        for (const auto& sub : package.SubPackages)
            TranslatePackage(*sub, made);
        for (const auto& type : package.Types)
            if (Passes(*type))
                TranslateType(*type, made);
        // Queued because the imported package may be created only later in this pass.
        if (!package.Units.empty())
            FPending.push_back({ .Kind = TItemKind::Imports, .Element = made, .Package = &package });
    }
    ElementTranslated();
}

// The enum test comes first, so the result does not depend on what IsClass says of an enum.
// Whatever is neither enum nor class becomes an interface.
void PModelTranslator::TranslateType(const PJavaType& type, const MC::UMLNamespace& owner)
{
    CheckRunning();
    if (type.Kind == TJavaTypeKind::Enum)
        TranslateEnumeration(type, owner);
    else if (type.IsClass())
        TranslateClass(type, owner);
    else
        TranslateInterface(type, owner);
}

void PModelTranslator::TranslateClass(const PJavaType& type, const MC::UMLNamespace& owner)
{
    CheckRunning();
    const MC::UMLClass made = FFactory.CreateClass(owner);
    SetUniqueName(made, type.Name);
    // A plain cast between two enumerations: their numbers must agree for each visibility, so
    // neither can be reordered alone. The same holds for the casts on enumerations, attributes,
    // operations and association ends.
    made.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(type.Visibility));
    if (type.IsStrictfp)
        made.SetTaggedValueAsBoolean(Java, "JavaStrictfp", "JavaStrictfp", true);
    if (type.IsStatic)
        made.SetTaggedValueAsBoolean(Java, "JavaClass", "JavaStatic", true);
    made.SetIsLeaf(type.IsFinal);
    made.SetIsAbstract(type.IsAbstract);
    if (ReverseJavaDoc)
        made.SetDocumentation(DocText(type.JavaDoc));
    // The superclass may stand in a file translated later, so its name is resolved when the first
    // pass is over.
    if (!type.SuperClass.empty())
        FPending.push_back({ .Kind = TItemKind::Generalizations, .Element = made, .Type = &type });
    if (!type.Implements.empty())
        FPending.push_back({ .Kind = TItemKind::Realizations, .Element = made, .Type = &type });
    QueueUnitImports(type, made, owner);
    // Announced before its members, so a listener hears of an owner ahead of what it contains.
    ElementCreated(made);
    for (const auto& field : type.Fields)
        if (Passes(*field))
            TranslateField(*field, made);
    for (const auto& method : type.Methods)
        if (Passes(*method))
            TranslateMethod(*method, made);
    for (const auto& nested : type.NestedTypes)
        if (Passes(*nested))
            TranslateType(*nested, made);
    ElementTranslated();
}

void PModelTranslator::TranslateInterface(const PJavaType& type, const MC::UMLNamespace& owner)
{
    CheckRunning();
    const MC::UMLInterface made = FFactory.CreateInterface(owner);
    SetUniqueName(made, type.Name);
    if (type.IsStrictfp)
        made.SetTaggedValueAsBoolean(Java, "JavaStrictfp", "JavaStrictfp", true);
    if (ReverseJavaDoc)
        made.SetDocumentation(DocText(type.JavaDoc));
    // For an interface, Implements holds the interfaces it extends. They become generalizations
    // here, whereas for a class or an enum the same list becomes realizations.
    if (!type.Implements.empty())
        FPending.push_back({ .Kind = TItemKind::Generalizations, .Element = made, .Type = &type });
    QueueUnitImports(type, made, owner);
    ElementCreated(made);
    for (const auto& method : type.Methods)
        if (Passes(*method))
            TranslateMethod(*method, made);
    for (const auto& nested : type.NestedTypes)
        if (Passes(*nested))
            TranslateType(*nested, made);
    ElementTranslated();
}

// An enum becomes an enumeration: its constants its literals (with what each passes to the
// constructor), its methods its operations. The model's enumeration holds no attribute and no
// nested type, and its literals no body: the fields and types declared in the enum's body, and
// what a constant declares in its own body, are told and left out.
void PModelTranslator::TranslateEnumeration(const PJavaType& type, const MC::UMLNamespace& owner)
{
    CheckRunning();
    const MC::UMLEnumeration made = FFactory.CreateEnumeration(owner);
    SetUniqueName(made, type.Name);
    made.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(type.Visibility));
    if (type.IsStrictfp)
        made.SetTaggedValueAsBoolean(Java, "JavaStrictfp", "JavaStrictfp", true);
    if (ReverseJavaDoc)
        made.SetDocumentation(DocText(type.JavaDoc));
    if (!type.Implements.empty())
        FPending.push_back({ .Kind = TItemKind::Realizations, .Element = made, .Type = &type });
    QueueUnitImports(type, made, owner);
    ElementCreated(made);
    // Names the enumeration by its name in the model, which SetUniqueName may have changed from
    // the one in the source.
    const auto omitted = [&](const std::string& member) {
        Message(made, FormatMsg(TWendrelMessage::MSG_ENUM_MEMBER_OMITTED, { made.GetName(), member }));
    };
    for (const auto& field : type.Fields) {
        // Constants are translated without asking the visibility filter; for the other fields it
        // decides whether the omission is worth a message.
        if (field->IsEnumConstant) {
            CheckRunning();
            const MC::UMLEnumerationLiteral literal = FFactory.CreateEnumerationLiteral(made);
            literal.SetName(field->Name);
            if (ReverseJavaDoc)
                literal.SetDocumentation(DocText(field->JavaDoc));
            // Generated again, the constant must call the constructor it called.
            if (!field->ConstantArguments.empty())
                literal.SetTaggedValueAsString(
                    Java, "JavaEnumLiteral", "JavaEnumLiteralArguments", field->ConstantArguments);
            ElementCreated(literal);
            if (field->HasConstantBody)
                Message(literal,
                    FormatMsg(
                        TWendrelMessage::MSG_ENUM_CONSTANT_BODY_OMITTED, { made.GetName(), field->Name }));
            ElementTranslated();
        } else if (Passes(*field)) {
            omitted(field->Name);
        }
    }
    for (const auto& method : type.Methods)
        if (Passes(*method))
            TranslateMethod(*method, made);
    for (const auto& nested : type.NestedTypes)
        if (Passes(*nested))
            omitted(nested->Name);
    ElementTranslated();
}

// Only a type placed directly in a package gets the item. Nested types share the file's imports
// with their outer type and would just repeat them. Two top-level types of one file both keep the
// list.
void PModelTranslator::QueueUnitImports(
    const PJavaType& type, const MC::UMLModelElement& made, const MC::UMLNamespace& owner)
{
    if (type.Unit && !type.Unit->Imports.empty() && owner.IsKindOf("UMLPackage"))
        FPending.push_back({ .Kind = TItemKind::UnitImports, .Element = made, .Type = &type });
}

void PModelTranslator::TranslateField(const PJavaField& field, const MC::UMLClassifier& owner)
{
    CheckRunning();
    // Whether the field can be an association depends on finding its type, so the whole field
    // waits for ResolveFieldAssociation, which falls back to an attribute.
    if (FieldAsAssociation)
        FPending.push_back({ .Kind = TItemKind::FieldAssociation,
            .Element = owner,
            .Type = field.DeclaringType,
            .Field = &field });
    else
        MakeAttribute(field, owner, false);
    ElementTranslated();
}

// The attribute of a field; its type is resolved later (creation pass) or given as text now
// (a field kept as attribute by the revision pass).
void PModelTranslator::MakeAttribute(const PJavaField& field, const MC::UMLClassifier& owner, bool typeNow)
{
    const MC::UMLAttribute attribute = FFactory.CreateAttribute(owner);
    attribute.SetName(field.Name);
    // The revision pass has already looked for the type in vain, so the text is final. It must
    // also not queue anything: Revise is walking FPending at that moment, and adding to it could
    // break the walk.
    if (typeNow) {
        attribute.SetTypeExpression(field.TypeName);
        if (field.Dimensions > 0) {
            attribute.SetMultiplicity("*");
            SetDimensions(attribute, field.Dimensions);
        }
    } else {
        FPending.push_back({ .Kind = TItemKind::AttributeType,
            .Element = attribute,
            .Type = field.DeclaringType,
            .Field = &field });
    }
    attribute.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(field.Visibility));
    // A static field belongs to the class and not to its instances, which the model expresses as
    // classifier scope; a final one becomes frozen.
    if (field.IsStatic)
        attribute.SetOwnerScope(MORVANE::skClassifier);
    if (field.IsFinal)
        attribute.SetChangeability(MORVANE::ckFrozen);
    if (field.IsTransient)
        attribute.SetTaggedValueAsBoolean(Java, "JavaField", "JavaTransient", true);
    if (field.IsVolatile)
        attribute.SetTaggedValueAsBoolean(Java, "JavaField", "JavaVolatile", true);
    if (!OmitInitialValue)
        attribute.SetInitialValue(field.Initializer);
    if (ReverseJavaDoc)
        attribute.SetDocumentation(DocText(field.JavaDoc));
    ElementCreated(attribute);
}

// Creates the operation and its parameters at once but leaves the types, the return parameter and
// the Javadoc to the revision pass.
void PModelTranslator::TranslateMethod(const PJavaMethod& method, const MC::UMLClassifier& owner)
{
    CheckRunning();
    const MC::UMLOperation operation = FFactory.CreateOperation(owner);
    operation.SetName(method.Name);
    // Context carries the owning type, because the lookup of the type name must start there and
    // not at the operation.
    if (!method.ResultType.empty())
        FPending.push_back({ .Kind = TItemKind::ReturnType,
            .Element = operation,
            .Type = method.DeclaringType,
            .Method = &method,
            .Context = owner });
    operation.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(method.Visibility));
    operation.SetIsAbstract(method.IsAbstract);
    if (method.IsStatic)
        operation.SetOwnerScope(MORVANE::skClassifier);
    operation.SetIsLeaf(method.IsFinal);
    if (method.IsNative)
        operation.SetTaggedValueAsBoolean(Java, "JavaOperation", "JavaNative", true);
    if (method.IsStrictfp)
        operation.SetTaggedValueAsBoolean(Java, "JavaStrictfp", "JavaStrictfp", true);
    if (method.IsSynchronized)
        operation.SetConcurrency(MORVANE::cckGuarded);
    // Exceptions are kept as text and not looked up: IOException and SQLException are stored as
    // "IOException, SQLException".
    if (!method.Throws.empty()) {
        std::string throws;
        for (const std::string& name : method.Throws)
            throws += (throws.empty() ? "" : ", ") + name;
        operation.SetTaggedValueAsString(Java, "JavaOperation", "JavaThrows", throws);
    }
    if (method.IsConstructor)
        operation.SetStereotype2("UMLStandard", "create");
    ElementCreated(operation);
    for (const auto& parameter : method.Parameters)
        TranslateParameter(*parameter, operation, owner);
    // Must be queued after the return type above. Revise keeps the queue order for these items,
    // and the return tag can only be applied once ResolveReturnType has created its parameter.
    if (ReverseJavaDoc)
        FPending.push_back({ .Kind = TItemKind::OperationJavaDoc,
            .Element = operation,
            .Type = method.DeclaringType,
            .Method = &method });
    ElementTranslated();
}

void PModelTranslator::TranslateParameter(
    const PJavaParameter& parameter, const MC::UMLOperation& operation, const MC::UMLClassifier& owner)
{
    CheckRunning();
    const MC::UMLParameter made = FFactory.CreateParameter(operation);
    made.SetName(parameter.Name);
    // The type stays unset until ResolveParameterType runs, since a class named here may not exist
    // yet.
    FPending.push_back({ .Kind = TItemKind::ParameterType,
        .Element = made,
        .Type = parameter.Method ? parameter.Method->DeclaringType : nullptr,
        .Method = parameter.Method,
        .Parameter = &parameter,
        .Context = owner });
    if (parameter.IsFinal)
        made.SetTaggedValueAsBoolean(Java, "JavaParameter", "JavaFinal", true);
    // Its dimensions count the one it spreads; written again, it must take as many arguments.
    if (parameter.IsVarArgs)
        made.SetTaggedValueAsBoolean(Java, "JavaParameter", "JavaVarArgs", true);
    ElementCreated(made);
    ElementTranslated();
}

// --- revision pass ---------------------------------------------------------------------------

void PModelTranslator::Revise()
{
    // The total is fixed before the walks, which relies on no resolver adding items.
    const int total = static_cast<int>(FPending.size());
    int handled = 0;
    auto progress = [&] {
        ++handled;
        if (OnReviseProgress)
            OnReviseProgress(handled, total);
    };
    // Inheritance goes first because FindInherited follows these very relations: a field whose
    // type is nested in a superclass is found only after the generalization exists. During this
    // walk itself a lookup sees just the relations made so far.
    for (const TPendingItem& item : FPending) {
        CheckRunning();
        if (item.Kind == TItemKind::Generalizations) {
            ResolveGeneralizations(item);
            progress();
        } else if (item.Kind == TItemKind::Realizations) {
            ResolveRealizations(item);
            progress();
        }
    }
    for (const TPendingItem& item : FPending) {
        CheckRunning();
        switch (item.Kind) {
        // Already handled and counted by the first walk. The continue skips the progress call
        // below, so with two such items out of five the count goes 2, then 3 to 5.
        case TItemKind::Generalizations:
        case TItemKind::Realizations:
            continue;
        case TItemKind::AttributeType:
            ResolveAttributeType(item);
            break;
        case TItemKind::FieldAssociation:
            ResolveFieldAssociation(item);
            break;
        case TItemKind::ReturnType:
            ResolveReturnType(item);
            break;
        case TItemKind::ParameterType:
            ResolveParameterType(item);
            break;
        case TItemKind::Imports:
            ResolveImports(item);
            break;
        case TItemKind::OperationJavaDoc:
            ApplyOperationJavaDoc(item);
            break;
        case TItemKind::UnitImports:
            KeepUnitImports(item);
            break;
        }
        progress();
    }
}

// Relations are stored in the nearest package around the element, so one that starts at a nested
// class lands in the package and not in the outer class. Without any package around it, the target
// package takes it.
MC::UMLNamespace PModelTranslator::OwnerOfRelationship(const MC::UMLModelElement& element) const
{
    for (MC::UMLModelElement at = element.GetNamespace(); at; at = at.GetNamespace())
        if (at.IsKindOf("UMLPackage"))
            return at.As<MC::UMLNamespace>();
    return FRoot;
}

void PModelTranslator::ResolveGeneralizations(const TPendingItem& item)
{
    const PJavaType& type = *item.Type;
    const MC::UMLGeneralizableElement child = item.Element.As<MC::UMLGeneralizableElement>();
    // A class has one superclass, an interface any number of parents. A parent the model does not
    // hold is no failure: the element gets a message and the remaining names are still tried.
    if (type.IsClass()) {
        const MC::UMLClassifier parent = FFinder.FindClassifier(type, item.Element, type.SuperClass);
        if (parent)
            ElementCreated(FFactory.CreateGeneralization(OwnerOfRelationship(item.Element), parent, child));
        else
            Message(item.Element,
                FormatMsg(TWendrelMessage::ERR_REVERSE_NO_SUPER_CLASS,
                    { item.Element.GetName(), type.SuperClass }));
        return;
    }
    for (const std::string& name : type.Implements) {
        const MC::UMLClassifier parent = FFinder.FindClassifier(type, item.Element, name);
        if (parent)
            ElementCreated(FFactory.CreateGeneralization(OwnerOfRelationship(item.Element), parent, child));
        else
            Message(item.Element,
                FormatMsg(TWendrelMessage::ERR_REVERSE_NO_SUPER_INTERFACE, { item.Element.GetName(), name }));
    }
}

// Serves classes and enums. Here the implementing type comes before the interface in the factory
// call, while a generalization takes the parent before the child.
void PModelTranslator::ResolveRealizations(const TPendingItem& item)
{
    const PJavaType& type = *item.Type;
    for (const std::string& name : type.Implements) {
        const MC::UMLClassifier supplier = FFinder.FindClassifier(type, item.Element, name);
        if (supplier)
            ElementCreated(
                FFactory.CreateRealization(OwnerOfRelationship(item.Element), item.Element, supplier));
        else
            Message(item.Element,
                FormatMsg(
                    TWendrelMessage::ERR_REVERSE_NO_SUPER_INTERFACE2, { item.Element.GetName(), name }));
    }
}

// Keeps the exact number, which the multiplicity "*" of a field cannot tell: int[][] stores 2.
void PModelTranslator::SetDimensions(const MC::ExtensibleModel& element, int32_t dimensions) const
{
    element.SetTaggedValueAsInteger(Java, "JavaDimensions", "JavaDimensions", dimensions);
}

// Links the attribute to a classifier if one is found and otherwise keeps the type as written, as
// for an int. The search starts at the attribute's owner, so types nested there are seen first.
void PModelTranslator::ResolveAttributeType(const TPendingItem& item)
{
    const PJavaField& field = *item.Field;
    const MC::UMLAttribute attribute = item.Element.As<MC::UMLAttribute>();
    const MC::UMLClassifier type = field.DeclaringType
        ? FFinder.FindClassifier(*field.DeclaringType, attribute.GetOwner(), field.TypeName)
        : MC::UMLClassifier();
    if (type)
        attribute.SetType_(type);
    else
        attribute.SetTypeExpression(field.TypeName);
    if (field.Dimensions > 0) {
        attribute.SetMultiplicity("*");
        SetDimensions(attribute, field.Dimensions);
    }
}

void PModelTranslator::ResolveFieldAssociation(const TPendingItem& item)
{
    const PJavaField& field = *item.Field;
    const MC::UMLClassifier owner = item.Element.As<MC::UMLClassifier>();
    const MC::UMLClassifier type = field.DeclaringType
        ? FFinder.FindClassifier(*field.DeclaringType, owner, field.TypeName)
        : MC::UMLClassifier();
    // A type outside the model gives an association nothing to point to, so the field becomes an
    // attribute with its type as text.
    if (!type) {
        MakeAttribute(field, owner, true);
        return;
    }
    const MC::UMLAssociation association
        = FFactory.CreateAssociation(OwnerOfRelationship(owner), owner, type);
    // End 0 is the declaring type and end 1 the type of the field, following the order of the
    // arguments above. Navigation is switched off towards the owner, as the field leads one way.
    // Name, visibility and array details belong on end 1.
    association.GetConnectionAt(0).SetIsNavigable(false);
    const MC::UMLAssociationEnd end = association.GetConnectionAt(1);
    end.SetName(field.Name);
    end.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(field.Visibility));
    if (field.Dimensions > 0) {
        end.SetMultiplicity("*");
        SetDimensions(end, field.Dimensions);
    }
    if (field.IsFinal)
        end.SetChangeability(MORVANE::ckFrozen);
    if (field.IsTransient)
        end.SetTaggedValueAsBoolean(Java, "JavaField", "JavaTransient", true);
    if (field.IsVolatile)
        end.SetTaggedValueAsBoolean(Java, "JavaField", "JavaVolatile", true);
    if (ReverseJavaDoc)
        end.SetDocumentation(DocText(field.JavaDoc));
    ElementCreated(association);
}

void PModelTranslator::ResolveReturnType(const TPendingItem& item)
{
    const PJavaMethod& method = *item.Method;
    // Neither gets a return parameter, so a return tag in the Javadoc finds nothing to document
    // there.
    if (method.IsConstructor || method.ResultType == "void")
        return;
    const MC::UMLOperation operation = item.Element.As<MC::UMLOperation>();
    const MC::UMLClassifier type = method.DeclaringType
        ? FFinder.FindClassifier(*method.DeclaringType, item.Context, method.ResultType)
        : MC::UMLClassifier();
    const MC::UMLParameter result = FFactory.CreateParameter(operation);
    result.SetName("return");
    // ApplyOperationJavaDoc recognises the return parameter by this direction, not by its name.
    result.SetDirectionKind(MORVANE::pdkReturn);
    if (type)
        result.SetType_(type);
    else
        result.SetTypeExpression(method.ResultType);
    if (method.Dimensions > 0)
        SetDimensions(result, method.Dimensions);
    ElementCreated(result);
}

// The parameter exists since the first pass and is completed here. Unlike an attribute, an array
// parameter gets no multiplicity, just the tagged dimensions.
void PModelTranslator::ResolveParameterType(const TPendingItem& item)
{
    const PJavaParameter& parameter = *item.Parameter;
    const MC::UMLParameter made = item.Element.As<MC::UMLParameter>();
    const MC::UMLClassifier type = item.Type
        ? FFinder.FindClassifier(*item.Type, item.Context, parameter.TypeName)
        : MC::UMLClassifier();
    if (type)
        made.SetType_(type);
    else
        made.SetTypeExpression(parameter.TypeName);
    if (parameter.Dimensions > 0)
        SetDimensions(made, parameter.Dimensions);
}

// Gives the package one import dependency per imported package, however many of its files import
// from it. Imports whose package the model does not hold are passed over here and stay in the text
// that KeepUnitImports stores.
void PModelTranslator::ResolveImports(const TPendingItem& item)
{
    const MC::UMLModelElement package = item.Element;
    for (const auto& unit : item.Package->Units)
        for (const PJavaImport& import : unit->Imports) {
            if (import.Static)
                continue;
            const MC::UMLPackage supplier = FFinder.FindImportedPackage(import.Text);
            if (!supplier)
                continue;
            const std::string guid = supplier.GetGuid();
            bool present = false;
            // Read afresh for each import, so a dependency made a moment ago is seen: after a.b.C,
            // the import a.b.* adds nothing. The same check keeps a reused package from collecting
            // duplicates over several runs.
            for (const MC::UMLDependency& dependency : package.ClientDependencies()) {
                const MC::UMLModelElement other = dependency.GetSupplier();
                // A project without the standard profile keeps the stereotype by its name alone.
                const std::string profile = dependency.GetStereotypeProfile();
                if (other && other.GetGuid() == guid && (profile == "UMLStandard" || profile.empty())
                    && dependency.GetStereotypeName() == "import") {
                    present = true;
                    break;
                }
            }
            if (present)
                continue;
            const MC::UMLDependency dependency
                = FFactory.CreateDependency(package.As<MC::UMLNamespace>(), package, supplier);
            dependency.SetStereotype2("UMLStandard", "import");
            ElementCreated(dependency);
        }
}

// The model holds an import on demand of one of its packages as an «import» dependency; every
// other import (of a type, of a library's package, a static one) is kept as written on the type,
// so that its code, generated again, names what the source named.
void PModelTranslator::KeepUnitImports(const TPendingItem& item)
{
    // Unit can be used unchecked, since QueueUnitImports queues only types that have one. Written
    // order is kept: a static import of a.B.c followed by one of java.util.List gives "static
    // a.B.c, java.util.List".
    std::string kept;
    for (const PJavaImport& import : item.Type->Unit->Imports) {
        if (!import.Static && import.OnDemand && FFinder.FindImportedPackage(import.Text))
            continue;
        kept += (kept.empty() ? "" : ", ") + std::string(import.Static ? "static " : "") + import.Text;
    }
    if (!kept.empty())
        item.Element.SetTaggedValueAsString(Java, "JavaCompilationUnit", "JavaImports", kept);
}

// Puts the description on the operation and spreads the tags over its parameters: a param tag goes
// to the parameter of the same name, a return tag to the one with return direction. Other tags,
// and names that match no parameter, change nothing. If a name is tagged twice, the later text
// replaces the earlier.
void PModelTranslator::ApplyOperationJavaDoc(const TPendingItem& item)
{
    const std::unique_ptr<PJavaDocComment> comment = PJavaDocReader::Read(item.Method->JavaDoc);
    // Without a comment to read, the operation's documentation is left untouched.
    if (!comment)
        return;
    const MC::UMLOperation operation = item.Element.As<MC::UMLOperation>();
    operation.SetDocumentation(comment->Description);
    for (int i = 0; i < comment->TagCount(); ++i) {
        const PJavaDocTag& tag = comment->TagAt(i);
        for (const MC::UMLParameter& parameter : operation.Parameters()) {
            const bool isReturn = parameter.GetDirectionKind() == MORVANE::pdkReturn;
            if (const auto* param = dynamic_cast<const PParamTag*>(&tag)) {
                if (!isReturn && parameter.GetName() == param->ParamName)
                    parameter.SetDocumentation(param->Description);
            } else if (const auto* result = dynamic_cast<const PReturnTag*>(&tag)) {
                if (isReturn)
                    parameter.SetDocumentation(result->Description);
            }
        }
    }
}

} // namespace wendrel
