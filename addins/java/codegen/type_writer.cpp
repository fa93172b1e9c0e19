// The types and members of the Java code generator: heads with their modifiers, extends and
// implements clauses, fields, methods, the stubs of inherited operations and nested types.
#include "addins/java/codegen/code_generator.h"

#include "addins/java/codegen/generator_run_cache.h"
#include "addins/java/codegen/result_types.h"
#include "addins/java/messages/wendrel_messages.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/client/operation_text.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"
#include "automation/generated/client/uml_template_parameter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace wendrel {

namespace MC = MORVANE::Client;

namespace {

// Profile name handed to the tag reads of this code, together with a tag set and a tag. A changed
// spelling would make those reads look elsewhere, so modifiers, dimensions and throws clauses
// would go missing from the written source.
constexpr std::string_view JavaProfile = "Java";
// Java allows no more dimensions; a larger tag must not make a huge text.
constexpr int MaxDimensions = 255;

// Empty text counts as blank too, since all_of over no characters is true. The type writers ask
// this before they write a head, as a type without a name cannot be declared.
bool IsBlank(const std::string& text)
{
    // The cast matters where char is signed: a byte of a letter beyond ASCII would be negative
    // there, so below the blank, and a name made of such letters would pass for blank.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The separator goes in as soon as the text holds something, not by position. {"a", "b"} gives "a,
// b" and an empty list gives "", while empty items at the start leave no separator behind.
std::string Joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty())
            text += separator;
        text += item;
    }
    return text;
}

// Constructors are the operations with the stereotype reverse engineering gives them.
bool IsConstructor(const MC::UMLOperation& operation, const MC::UMLClassifier& type)
{
    // The stereotype counts on classes and enumerations alone. An interface's operation that bears
    // it is treated as an ordinary method, with a result and its own name.
    return (type.IsKindOf("UMLClass") || type.IsKindOf("UMLEnumeration"))
        && operation.GetStereotypeName() == "create";
}

// Used to leave a word alone before it is looked up as a class. "void" and "var" stand in the list
// beside the eight primitive types because they name no class either, so a lookup for them could
// only mislead.
bool IsPrimitiveName(std::string_view name)
{
    for (const std::string_view primitive :
        { "boolean", "byte", "short", "char", "int", "long", "float", "double", "void", "var" })
        if (name == primitive)
            return true;
    return false;
}

// Splits a type text into names: a dot, bracket, angle bracket, comma, question mark or blank ends
// one. "Map<String,int[]>" falls into Map, String and int. Bytes from 0x80 up belong to names, so
// that a letter of several bytes is not cut apart.
bool IsTypeNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
        || static_cast<unsigned char>(c) >= 0x80;
}

// A name as type variables are named: a capital first, no small letter (T, E, T_NODE, K2).
bool NamedLikeTypeVariable(std::string_view name)
{
    // The empty test comes first because front() needs a character. Digits, underscores and
    // letters beyond ASCII pass, and so does a class named in capitals such as URL. The answer is
    // therefore a hint only, and CheckTypeVariables still tries to resolve the name before it
    // refuses anything.
    return !name.empty() && name.front() >= 'A' && name.front() <= 'Z'
        && std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// What a method body returns so that it compiles: nothing for void.
std::string DefaultReturnValue(const std::string& returnType)
{
    // Compared with the whole text ReturnType gives, so "int" takes 0 but "int[]" is not in the
    // set and falls through to null. The constant 0 also suits byte, short and char, since Java
    // narrows a constant that fits.
    static const std::unordered_set<std::string> Numbers
        = { "byte", "short", "int", "long", "float", "double", "char" };
    if (returnType == "void")
        return {};
    if (returnType == "boolean")
        return "false";
    if (Numbers.contains(returnType))
        return "0";
    return "null";
}

} // namespace

namespace {

// A type's name after its last dot, with its dimensions.
std::string_view ShortTypeName(std::string_view type)
{
    // "java.util.Date[]" gives "Date[]", and a name without a dot comes back whole. The result is
    // a view into the argument, which has to outlive it.
    const size_t dot = type.rfind('.');
    return dot == std::string_view::npos ? type : type.substr(dot + 1);
}

} // namespace

// Builds the text the signature maps look up by. An operation add with the types int and
// java.util.Date gives "3:add|3:int|4:Date". Since the packages are dropped, a Date of another
// package has the same key: an equal key means "perhaps the same", and SameParameterTypes must
// confirm it.
std::string TOperationSignature::Key() const
{
    // Lengths first: no text can run into the next.
    std::string key = std::to_string(Name.size()) + ':' + Name;
    for (const std::string& type : ParameterTypes) {
        const std::string_view name = ShortTypeName(type);
        key += '|' + std::to_string(name.size()) + ':';
        key += name;
    }
    return key;
}

// Compares position by position, so the order of the parameters counts, and two empty lists are
// the same. The size test has to come first, because the loop indexes both lists by the length of
// one.
bool SameParameterTypes(const std::vector<std::string>& one, const std::vector<std::string>& other)
{
    if (one.size() != other.size())
        return false;
    for (size_t i = 0; i < one.size(); ++i)
        if (!SameTypeName(one[i], other[i]))
            return false;
    return true;
}

namespace {

// A type text as Java compares parameter types: without blanks and type arguments (their
// erasure), a variable arity as an array, a class of java.lang by its short name.
std::string ErasedTypeText(std::string_view text)
{
    // Example: "java.util.Map<K, List<V>> ..." loses everything between the outer angle brackets
    // and its blanks, which leaves "java.util.Map...", and then becomes "java.util.Map[]". The
    // depth counter is what lets nested type arguments vanish as a whole; it stops at 0, so a
    // stray ">" does not hide the text that follows it.
    std::string erased;
    int depth = 0;
    for (const char c : text) {
        if (c == '<')
            ++depth;
        else if (c == '>')
            depth = std::max(0, depth - 1);
        else if (depth == 0 && static_cast<unsigned char>(c) > ' ')
            erased += c;
    }
    // Done after the loop, because only then are blanks gone: "String ..." ends with the three
    // dots by now as "String..." does.
    if (erased.ends_with("..."))
        erased.replace(erased.size() - 3, 3, "[]");
    // A class of java.lang is one type by its short name and its qualified one.
    constexpr std::string_view Lang = "java.lang.";
    // The character after the prefix decides: "java.lang.String" becomes "String", while
    // "java.lang.reflect.Method" keeps its full name, because a small letter starts a subpackage
    // there. The length test guards the index against a text that is the bare prefix.
    if (erased.starts_with(Lang) && erased.size() > Lang.size() && erased[Lang.size()] >= 'A'
        && erased[Lang.size()] <= 'Z')
        erased.erase(0, Lang.size());
    return erased;
}

using TOperation = TClassifierData::TOperation;

// Both operations must have been through Keep. One whose signature was not read has an empty key
// and an empty type list, and two such operations would compare as equal whatever they are. The
// key comparison comes first as the cheaper test.
bool SameSignature(const TOperation& one, const TOperation& other)
{
    return one.SignatureKey == other.SignatureKey
        && SameParameterTypes(one.ParameterTypes, other.ParameterTypes);
}

// Whether one of the operations has the signature of `operation`.
bool HasSignatureOf(const std::vector<const TOperation*>& operations, const TOperation& operation)
{
    return std::any_of(operations.begin(), operations.end(),
        [&](const TOperation* other) { return SameSignature(*other, operation); });
}

// The pending and implemented operations of the walk, by signature.
struct TCollection {
    // Kept in the order the walk finds them, which becomes the order of the stubs. The entries
    // point to operation records of the classifier cache, so those records must stay in place as
    // long as a collection or its result is in use. PendingAt holds indexes instead of pointers
    // because this vector grows.
    std::vector<TImplementation> Pending;
    // The pending entries and the implemented operations under each key.
    std::unordered_map<std::string, std::vector<size_t>> PendingAt;
    // A list under each key, not one operation, since methods that differ only in the package of a
    // parameter type share a key.
    std::unordered_map<std::string, std::vector<const TOperation*>> Implemented;
    // Identities of the classifiers already handled. An interface reached over two paths then adds
    // its operations once, and a cycle of generalizations comes to an end.
    std::unordered_set<const void*> Visited;

    // Takes an operation the class might have to implement. It is dropped if an implementation was
    // met earlier in the walk, joined to a pending entry of the same signature if there is one,
    // and otherwise starts an entry. The result depends on the order of the calls: Implement
    // affects later additions and does not take back what is already pending.
    void Add(TOperation& operation)
    {
        if (const auto found = Implemented.find(operation.SignatureKey);
            found != Implemented.end() && HasSignatureOf(found->second, operation))
            return;
        std::vector<size_t>& entries = PendingAt[operation.SignatureKey];
        for (const size_t entry : entries)
            if (SameSignature(*Pending[entry].Alike.front(), operation)) {
                // Operations of one signature share a single stub. They are all kept, because
                // their results may differ and ChooseImplemented needs to compare them.
                Pending[entry].Alike.push_back(&operation);
                return;
            }
        // The size before the push is the index the new entry is about to get, so these two lines
        // cannot be swapped.
        entries.push_back(Pending.size());
        Pending.push_back({ { &operation } });
    }
    // What a superclass implements is implemented for what lies beyond it; an abstract
    // declaration nearer the class, met before, declares it abstract again and stays pending.
    void Implement(const TOperation& operation) { Implemented[operation.SignatureKey].push_back(&operation); }
};

// Keeps what the walks compare of an operation's signature.
void Keep(TOperation& operation, TOperationSignature signature)
{
    // The key must be built before the types are moved out. In the other order it would be made of
    // the name alone, and all overloads would fall together.
    operation.SignatureKey = signature.Key();
    operation.ParameterTypes = std::move(signature.ParameterTypes);
}

} // namespace

// Gives the name and the parameter types of an operation in a form that can be compared between
// types of different packages; return parameters are left out. TypeReference would not do here,
// because the text it gives depends on the place where a type is written.
TOperationSignature PCodeGenerator::SignatureOf(const MC::UMLOperation& operation) const
{
    TOperationSignature signature;
    signature.Name = operation.GetName();
    // Read at most when a parameter needs it and then reused for the parameters that follow, as
    // many operations have no simple name to look up.
    MC::UMLClassifier owner;
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn)
            continue;
        // As the parameter's type is written: an element by its Java name (a type the generator
        // does not write by its own name), else its text, else Object.
        std::string type;
        if (const MC::UMLClassifier classifier = parameter.GetType_()) {
            if (classifier.IsKindOf("UMLClass") || classifier.IsKindOf("UMLInterface")
                || classifier.IsKindOf("UMLEnumeration")) {
                // Outside a run TypeInfoOf fills this scratch record and returns a reference to
                // it. The qualified name is therefore copied into the type text before the scratch
                // goes out of scope.
                TTypeInfo scratch;
                TNamespaceNumbers scratchNamespaces;
                type = TypeInfoOf(classifier, scratch, FRun ? FRun->NamespaceNumbers : scratchNamespaces)
                           .QualifiedName;
            } else {
                type = ErasedTypeText(classifier.GetName());
            }
        } else {
            type = ErasedTypeText(parameter.GetTypeExpression());
            // A simple name means the type its owner's source names so (its package's, one it
            // imports): "Date" under an import of java.util.Date is no java.sql.Date.
            const std::string_view simple = std::string_view(type).substr(0, type.find('['));
            // Skips the lookup for names that are qualified already, for primitive types and
            // outside a run. In a run the parameter text "Date[]" is looked up as "Date"; if that
            // means java.util.Date to the owner's source, the type becomes "java.util.Date[]",
            // with the brackets taken over from the old text.
            if (FRun && !simple.empty() && simple.find('.') == std::string_view::npos
                && !IsPrimitiveName(simple)) {
                if (!owner)
                    owner = operation.GetOwner().As<MC::UMLClassifier>();
                if (owner)
                    if (const std::optional<TNamedType> named = NamedTypeIn(simple, owner))
                        type = ErasedTypeText(named->JavaName) + type.substr(simple.size());
            }
        }
        // Set before the dimensions are added, so that a parameter with no type at all but one
        // dimension compares as "Object[]".
        if (type.empty())
            type = "Object";
        // Dimensions by tag add to those in the text. A variable arity counts as one dimension at
        // least: the type int tagged as variable arity gives "int[]", the same as the text
        // "int..." does, since Java sees one signature in both.
        for (int i = DimensionCount(parameter, VariableArity(parameter)); i > 0; --i)
            type += "[]";
        signature.ParameterTypes.push_back(type);
    }
    return signature;
}

// A keyword brings its trailing blank along, and package visibility adds nothing. Callers can thus
// append the next modifier directly without asking whether there was a keyword.
std::string PCodeGenerator::VisibilityKeyword(const MC::UMLModelElement& element) const
{
    // Package visibility has no keyword in Java (reverse engineering reads none as package).
    switch (element.GetVisibility()) {
    case MORVANE::vkProtected:
        return "protected ";
    case MORVANE::vkPrivate:
        return "private ";
    case MORVANE::vkPackage:
        return {};
    default:
        // Any other value counts as public. ReadOperationKinds has the same default, and the two
        // have to agree, or the checks of overriding would judge another access than the one
        // written.
        return "public ";
    }
}

// Collects both imported types and imported packages, without telling them apart. Imports asks the
// set for a type's own GUID and for that of its package, so an import of a whole package covers
// its types. Dependencies without a supplier are passed over.
std::unordered_set<std::string> PCodeGenerator::ImportedGuids(const MC::UMLModelElement& client) const
{
    std::unordered_set<std::string> suppliers;
    for (const MC::UMLDependency& dependency : client.ClientDependencies()) {
        if (dependency.GetStereotypeName() != "import")
            continue;
        if (const MC::UMLModelElement supplier = dependency.GetSupplier())
            suppliers.insert(supplier.GetGuid());
    }
    return suppliers;
}

// Tells whether one client, a classifier or a package, imports the type or its package. The
// client's GUID is the key under which a run remembers the answer, so it must belong to the client
// passed with it.
bool PCodeGenerator::Imports(const MC::UMLModelElement& client, const std::string& clientGuid,
    const std::string& typeGuid, const std::string& typePackageGuid) const
{
    // A client without imports (the most) is answered without reading the type's texts.
    const auto holds = [&](const std::unordered_set<std::string>& suppliers) {
        // The test for an empty package GUID keeps a type that lies in no package from being
        // looked up under an empty key.
        return !suppliers.empty()
            && (suppliers.contains(typeGuid)
                || (!typePackageGuid.empty() && suppliers.contains(typePackageGuid)));
    };
    if (!FRun)
        return holds(ImportedGuids(client));
    // An entry is made even when the client imports nothing. The empty set then stands for "read,
    // nothing found", and the dependencies are not gone through again for the next type. Outside a
    // run they are read at each call.
    const auto [entry, made] = FRun->Imports.try_emplace(clientGuid);
    if (made)
        entry->second = ImportedGuids(client);
    return holds(entry->second);
}

// Gives what naming needs to know of an element. The reference returned leads either into the
// scratch record or into the run's cache, so a caller has to keep its scratch alive while it uses
// the result. TypeReference holds two such references at once, which the cache must allow by
// leaving its records in place.
TTypeInfo& PCodeGenerator::TypeInfoOf(
    const MC::UMLModelElement& element, TTypeInfo& scratch, TNamespaceNumbers& namespaces) const
{
    const auto make = [&](TTypeInfo& info) {
        // The namespace number stands in for comparing GUIDs. The first namespace gets 1, the next
        // new one 2, and a known one keeps its number; 0 remains for an element without a
        // namespace. Numbers can only be compared if both came from the same map.
        info.Guid = element.GetGuid();
        info.Name = element.GetName();
        info.Namespace = element.GetNamespace();
        if (info.Namespace)
            info.NamespaceNumber
                = namespaces
                      .try_emplace(info.Namespace.GetGuid(), static_cast<uint32_t>(namespaces.size() + 1))
                      .first->second;
        info.Package = EnclosingPackage(element);
        if (info.Package)
            info.PackageGuid = info.Package.GetGuid();
        info.IsClassifier = element.IsKindOf("UMLClassifier");
        info.QualifiedName = JavaName(RelativePath(element));
    };
    if (!FRun) {
        // The record is cleared first because some fields are set on a condition. A namespace
        // number or package GUID left from an earlier element would otherwise be taken for this
        // one's.
        scratch = TTypeInfo();
        make(scratch);
        return scratch;
    }
    const void* const identity = kit::IdentityOf(element);
    if (TTypeInfo* known = FRun->Types.Find(identity))
        return *known;
    TTypeInfo info;
    make(info);
    info.Element = element;
    info.Id = identity;
    return FRun->Types.Add(identity, std::move(info));
}

// Chooses between the simple and the qualified name of a type used inside the context. A class C
// of package a.b is "C" for a neighbour in a.b or a context that imports it, and "a.b.C"
// elsewhere. While a file is being written, NameFromSite decides for Java types. The head flag is
// passed as true by the extends and implements clauses.
std::string PCodeGenerator::TypeReference(
    const MC::UMLModelElement& type, const MC::UMLClassifier& context, bool head) const
{
    // Two records, as both infos are in use at the same time; with a shared one outside a run, the
    // context would overwrite the type. The namespace map below is shared for the opposite reason:
    // the numbers of the two must be comparable.
    TTypeInfo typeScratch, contextScratch;
    TNamespaceNumbers scratchNamespaces;
    TNamespaceNumbers& namespaces = FRun ? FRun->NamespaceNumbers : scratchNamespaces;
    TTypeInfo& typeInfo = TypeInfoOf(type, typeScratch, namespaces);
    TTypeInfo& contextInfo = TypeInfoOf(context, contextScratch, namespaces);
    // Imported by the context itself, else by its package: the type or its package.
    const bool nearby
        = (typeInfo.NamespaceNumber != 0 && typeInfo.NamespaceNumber == contextInfo.NamespaceNumber)
        || (typeInfo.IsClassifier
            && (Imports(context, contextInfo.Guid, typeInfo.Guid, typeInfo.PackageGuid)
                || (contextInfo.Package
                    && Imports(
                        contextInfo.Package, contextInfo.PackageGuid, typeInfo.Guid, typeInfo.PackageGuid))));
    // In a file being written, a name is checked against what it means where it stands; other
    // classifiers (data types) are written as the model names them.
    if (!FRun || !FRun->Site || !typeInfo.IsClassifier || !IsJavaType(typeInfo))
        return nearby ? typeInfo.Name : typeInfo.QualifiedName;
    // The nearness found above is handed on as one input to the decision and not as the answer,
    // because a simple name may mean something else at this place in the file.
    std::string name = NameFromSite(typeInfo, contextInfo, nearby, head);
    CheckJavaName(name, type, TJavaName::Dotted);
    return name;
}

// Asks whether a name is a type variable visible inside the type. The walk goes outward through
// the enclosing classes and ends at the first namespace that is not a class, such as a package.
bool PCodeGenerator::HasTypeParameter(const MC::UMLModelElement& type, std::string_view name) const
{
    // An inner class (not static) has the type parameters of the classes around it too.
    for (MC::UMLModelElement at = type; at && at.IsKindOf("UMLClass");) {
        if (at.GetTemplateParameterCount() > 0)
            for (const MC::UMLTemplateParameter& parameter : at.TemplateParameters())
                if (parameter.GetName() == name)
                    return true;
        // The class's own parameters were looked at before this test, so a static class still
        // finds its own. It stops here because Java gives a static nested class no access to the
        // type variables around it.
        if (ReadTagBoolean(at, JavaProfile, "JavaClass", "JavaStatic"))
            break;
        at = at.GetNamespace();
    }
    return false;
}

// Rewrites a type text taken from one class so that it means the same in the file of another.
// Names are looked up as the declaring class sees them and written as the file needs them; what is
// between them is copied character by character. It reads the run and its site without asking, so
// both must be set.
std::string PCodeGenerator::TextInFile(
    std::string_view text, const MC::UMLClassifier& declaring, const MC::UMLClassifier& context) const
{
    const TFileSite& site = *FRun->Site;
    std::string written;
    for (size_t at = 0; at < text.size();) {
        if (!IsTypeNameCharacter(text[at])) {
            written += text[at++];
            continue;
        }
        size_t end = at;
        while (end < text.size() && IsTypeNameCharacter(text[end]))
            ++end;
        const std::string_view name = text.substr(at, end - at);
        // A part of a qualified name is left as it is, since the whole already says which type is
        // meant. In "java.util.List<Item>" only Item is looked up.
        const bool dotted = (at > 0 && text[at - 1] == '.') || (end < text.size() && text[end] == '.');
        at = end;
        std::optional<TNamedType> named;
        if (!dotted && name != "extends" && name != "super" && !IsPrimitiveName(name)
            && !HasTypeParameter(context, name))
            named = NamedTypeIn(name, declaring);
        if (!named) {
            written += name;
        } else if (named->Element) {
            // These records stay unused in a run, where the infos come from the cache, but
            // TypeInfoOf asks for them.
            TTypeInfo typeScratch, contextScratch;
            written += NameFromSite(TypeInfoOf(named->Element, typeScratch, FRun->NamespaceNumbers),
                TypeInfoOf(context, contextScratch, FRun->NamespaceNumbers), true, false);
        } else {
            // The short name of a library type is used only if the file gives that name to the
            // very same type. If Date is java.util.Date for the declaring class but java.sql.Date
            // in this file, "java.util.Date" is written out.
            const auto imported = site.LibraryTypes.find(name);
            written += imported != site.LibraryTypes.end() && imported->second == named->JavaName
                ? std::string(name)
                : named->JavaName;
        }
    }
    return written;
}

// Refuses a type text that uses a type variable the class being written does not have. A member of
// Node<T> with the type T, written as a stub into a class Leaf without T, would not compile there.
// It changes no text, and outside the writing of a file it does nothing.
void PCodeGenerator::CheckTypeVariables(std::string_view text, const MC::UMLModelElement& member,
    const MC::UMLClassifier& declaring, const MC::UMLClassifier& context) const
{
    if (!FRun || !FRun->Site)
        return;
    TFileSite& site = *FRun->Site;
    // Found out at the first name that needs it and then kept for the rest of the text, as texts
    // of primitive types never get that far.
    std::optional<bool> sameClass;
    for (size_t at = 0; at < text.size();) {
        if (!IsTypeNameCharacter(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && IsTypeNameCharacter(text[end]))
            ++end;
        const std::string_view name = text.substr(at, end - at);
        // Blanks on both sides are stepped over, because "java . util" is a qualified name to Java
        // as well.
        size_t before = at;
        while (before > 0 && text[before - 1] == ' ')
            --before;
        size_t after = end;
        while (after < text.size() && text[after] == ' ')
            ++after;
        const bool dotted
            = (before > 0 && text[before - 1] == '.') || (after < text.size() && text[after] == '.');
        at = end;
        // Names the context declares itself end here. Whatever passes this line is no variable of
        // the class being written, which both tests below rely on.
        if (dotted || name == "extends" || name == "super" || IsPrimitiveName(name)
            || (name.front() >= '0' && name.front() <= '9') || HasTypeParameter(context, name))
            continue;
        // Certain where the class declaring the member has it; else a name that reaches no type
        // from the file and is named as type variables are.
        if (!sameClass)
            sameClass = declaring && kit::IdentityOf(declaring) == kit::IdentityOf(context);
        // The certain case: the member comes from another class, and that class has the name as a
        // type parameter. No lookup is needed then.
        bool variable = declaring && !*sameClass && HasTypeParameter(declaring, name);
        // The uncertain case, ordered from the cheap test to the costly ones. A name such as E is
        // refused only if neither the file, the types around the context nor the declaring class
        // knows it; a class called URL is found on the way and accepted. If the site opens
        // something unknown, the name might come from there, so nothing is refused.
        if (!variable && NamedLikeTypeVariable(name) && !site.OpensUnknown
            && !site.StaticNames.contains(std::string(name)) && !ResolveInFile(name)) {
            TTypeInfo scratch;
            variable = !ResolveInTypes(name, TypeInfoOf(context, scratch, FRun->NamespaceNumbers))
                && !(declaring && NamedTypeIn(name, declaring));
        }
        if (variable)
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_TYPE_VARIABLE,
                { kit::VisibleName(member.GetPathname()), kit::VisibleName(std::string(text)),
                    std::string(name), kit::VisibleName(context.GetPathname()) }));
    }
}

int PCodeGenerator::DimensionCount(const MC::ExtensibleModel& element, bool variableArity) const
{
    // The tag is forced into range from both sides: -1 counts as 0, 300 as 255, and 0 on a
    // parameter of variable arity as 1, because the three dots are a dimension themselves.
    return std::clamp(ReadTagInteger(element, JavaProfile, "JavaDimensions", "JavaDimensions"),
        variableArity ? 1 : 0, MaxDimensions);
}

std::string PCodeGenerator::Dimensions(const MC::ExtensibleModel& element) const
{
    std::string text;
    for (int i = DimensionCount(element); i > 0; --i)
        text += "[]";
    return text;
}

bool PCodeGenerator::VariableArity(const MC::UMLParameter& parameter) const
{
    return ReadTagBoolean(parameter, JavaProfile, "JavaParameter", "JavaVarArgs");
}

// The element the model links as type goes before the typed text, and Object stands in when there
// is neither. Dimensions come last, so the text "int" with a tag of 2 gives "int[][]".
std::string PCodeGenerator::AttributeType(
    const MC::UMLAttribute& attribute, const MC::UMLClassifier& context) const
{
    std::string name;
    if (const MC::UMLClassifier type = attribute.GetType_()) {
        name = TypeReference(type, context);
    } else {
        name = attribute.GetTypeExpression();
        CheckTypeVariables(name, attribute, attribute.GetOwner().As<MC::UMLClassifier>(), context);
    }
    if (name.empty())
        name = "Object";
    return name + Dimensions(attribute);
}

// Writes a parameter's type, and for ReturnType also that of a result. A linked type is named by
// TypeReference. A text is taken as it stands, unless it belongs to a stub whose declaring type
// has its source elsewhere, in which case TextInFile translates it.
std::string PCodeGenerator::ParameterType(
    const MC::UMLParameter& parameter, const MC::UMLClassifier& context, bool variableArity) const
{
    std::string name;
    if (const MC::UMLClassifier type = parameter.GetType_()) {
        name = TypeReference(type, context);
    } else {
        name = parameter.GetTypeExpression();
        if (FRun && FRun->Site && !name.empty())
            if (const MC::UMLModelElement feature = parameter.GetBehavioralFeature()) {
                const MC::UMLClassifier declaring
                    = feature.As<MC::UMLOperation>().GetOwner().As<MC::UMLClassifier>();
                // Has to see the text before TextInFile rewrites it, since the refusal shows the
                // text as the model has it.
                CheckTypeVariables(name, parameter, declaring, context);
                // A stub's types are written as its declaring type's source names them.
                if (declaring
                    && kit::IdentityOf(TopClassifier(declaring))
                        != kit::IdentityOf(TopClassifier(FRun->Site->Element)))
                    name = TextInFile(name, declaring, context);
            }
    }
    if (name.empty())
        name = "Object";
    // Counts down so that the three dots come last. Two dimensions with variable arity give
    // "int[]...", and without it "int[][]".
    for (int i = DimensionCount(parameter, variableArity); i > 0; --i)
        name += (i > 1 || !variableArity) ? "[]" : "...";
    return name;
}

// Takes the first return parameter that has a type or a text; one with neither is passed over, and
// without any the method is void. ResultOf selects by the same rule, and the two must stay alike,
// or the result checked would not be the result written.
std::string PCodeGenerator::ReturnType(
    const MC::UMLOperation& operation, const MC::UMLClassifier& context) const
{
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn
            && (parameter.GetType_() || !parameter.GetTypeExpression().empty()))
            return ParameterType(parameter, context);
    return "void";
}

std::string PCodeGenerator::ParameterList(
    const MC::UMLOperation& operation, const MC::UMLClassifier& context) const
{
    // Java takes a variable arity on the last parameter only (and a result has none).
    const auto refuse = [&](const MC::UMLParameter& parameter) {
        // A refusal is collected and the writing goes on, so that one run can report several of
        // them.
        FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_VARIABLE_ARITY_NOT_LAST,
            { kit::VisibleName(operation.GetOwner().GetPathname()),
                kit::VisibleName(kit::ModelSignature(operation)), kit::VisibleName(parameter.GetName()) }));
    };
    // Gathered before anything is written, because whether a parameter is the last one can only be
    // told once their number without the return parameters is known.
    std::vector<MC::UMLParameter> parameters;
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        if (parameter.GetDirectionKind() != MORVANE::pdkReturn)
            parameters.push_back(parameter);
        else if (VariableArity(parameter))
            refuse(parameter);
    }
    std::vector<std::string> items;
    for (const MC::UMLParameter& parameter : parameters) {
        std::string item
            = ReadTagBoolean(parameter, JavaProfile, "JavaParameter", "JavaFinal") ? "final " : "";
        const std::string name = parameter.GetName();
        if (!name.empty())
            CheckJavaName(name, parameter);
        const bool variableArity = VariableArity(parameter);
        // The items written so far plus this one give its position. The second of three parameters
        // has 1 + 1 = 2, less than 3, and is refused; the third has 3 and may have a variable
        // arity.
        if (variableArity && items.size() + 1 < parameters.size())
            refuse(parameter);
        item += ParameterType(parameter, context, variableArity) + " " + name;
        items.push_back(std::move(item));
    }
    return Joined(items, ", ");
}

// Ends the line of a head. The head must therefore be written with Write and not WriteLine, or the
// brace in the first style would follow an empty line and in the second stand apart from its head.
void PCodeGenerator::WriteOpeningBrace(kit::PStringWriter& writer) const
{
    if (FBraceOnNewLine) {
        writer.NewLine();
        writer.WriteLine("{");
    } else {
        writer.WriteLine(" {");
    }
}

// Writes one class with everything in it. WriteBody calls back here for nested classes, so the
// nesting in the model becomes recursion with one more indent at each level.
void PCodeGenerator::WriteClass(kit::PStringWriter& writer, const MC::UMLClass& element) const
{
    const std::string name = element.GetName();
    if (IsBlank(name)) {
        // A class without a name is logged and left out whole: its members and nested types go
        // with it, as there would be no head to put them under.
        Log(FormatMsg(TWendrelMessage::MSG_CODE_GEN_NONAME,
            { element.GetMetaClass().GetName(), element.GetPathname() }));
        return;
    }
    CheckJavaName(name, element, TJavaName::Type);
    // Puts the blank line before a type instead of after it. The first type in a writer gets none,
    // and neither does the end of the text.
    if (writer.HasText())
        writer.NewLine();
    if (FCreateJavaDoc)
        FDocWriter.WriteElementJavaDoc(writer, element);
    // Modifiers are added in a fixed order, each with its blank: visibility, static, abstract,
    // final, strictfp. A public static abstract class Node starts as "public static abstract class
    // Node".
    std::string head = VisibilityKeyword(element);
    if (ReadTagBoolean(element, JavaProfile, "JavaClass", "JavaStatic"))
        head += "static ";
    if (element.GetIsAbstract())
        head += "abstract ";
    if (element.GetIsLeaf())
        head += "final ";
    if (ReadTagBoolean(element, JavaProfile, "JavaStrictfp", "JavaStrictfp"))
        head += "strictfp ";
    head += "class " + name;
    // The type parameters the model gives the class.
    if (element.GetTemplateParameterCount() > 0) {
        // Type parameters are checked as type names, and the refusal is tied to the class. The
        // list is written by names alone, as in "<K, V>".
        std::vector<std::string> names;
        for (const MC::UMLTemplateParameter& parameter : element.TemplateParameters()) {
            names.push_back(parameter.GetName());
            CheckJavaName(names.back(), element, TJavaName::Type);
        }
        head += "<" + Joined(names, ", ") + ">";
    }
    std::vector<std::string> parents;
    // A generalization without a parent is passed over. The last argument tells TypeReference that
    // the name stands in the head of the type and not inside its body.
    for (const MC::UMLGeneralization& generalization : element.Generalizations())
        if (const MC::UMLGeneralizableElement parent = generalization.GetParent())
            parents.push_back(TypeReference(parent, element, true));
    if (!parents.empty())
        head += " extends " + Joined(parents, ", ");
    head += ImplementsClause(element);
    writer.Write(head);
    WriteOpeningBrace(writer);
    writer.IncIndent();
    WriteBody(writer, element, true);
    writer.DecIndent();
    writer.WriteLine("}");
}

// Returns the clause with its leading blank, or nothing at all, so that classes and enumerations
// can append it unconditionally. Plain dependencies are passed over; a realization counts if it
// has a supplier.
std::string PCodeGenerator::ImplementsClause(const MC::UMLClassifier& element) const
{
    std::vector<std::string> interfaces;
    for (const MC::UMLDependency& dependency : element.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            if (const MC::UMLModelElement supplier = dependency.GetSupplier())
                interfaces.push_back(TypeReference(supplier, element, true));
    return interfaces.empty() ? std::string() : " implements " + Joined(interfaces, ", ");
}

void PCodeGenerator::WriteEnumeration(kit::PStringWriter& writer, const MC::UMLEnumeration& element) const
{
    if (IsBlank(element.GetName())) {
        Log(FormatMsg(TWendrelMessage::MSG_CODE_GEN_NONAME,
            { element.GetMetaClass().GetName(), element.GetPathname() }));
        return;
    }
    CheckJavaName(element.GetName(), element, TJavaName::Type);
    if (writer.HasText())
        writer.NewLine();
    if (FCreateJavaDoc)
        FDocWriter.WriteElementJavaDoc(writer, element);
    // An enum is static and final of itself, and extends nothing.
    writer.Write(VisibilityKeyword(element) + "enum " + element.GetName() + ImplementsClause(element));
    WriteOpeningBrace(writer);
    writer.IncIndent();
    // The members are written first, apart: whether any follows decides how the literals end.
    kit::PStringWriter members = CreateWriter(0);
    // Passed as a class, since an enumeration's fields are no interface constants and it gets
    // stubs for the interfaces it implements. Refusals of the members are thereby added before
    // those of the literals.
    WriteBody(members, element, true);
    // A constant calls a constructor: one without parameters when it passes nothing (the
    // implicit one when the enum declares none, or one whose only parameter is of variable
    // arity), one with parameters when it passes arguments.
    bool constructors = false;
    // Only whether a constant passes arguments is compared with the constructors, not how many or
    // of what type. With Color(int) alone, RED is refused and RED(1) accepted; without any
    // constructor it is the other way round.
    bool withoutParameters = false;
    bool withParameters = false;
    for (const MC::UMLOperation& operation : element.Operations()) {
        if (!IsConstructor(operation, element))
            continue;
        std::vector<MC::UMLParameter> parameters;
        for (const MC::UMLParameter& parameter : operation.Parameters())
            if (parameter.GetDirectionKind() != MORVANE::pdkReturn)
                parameters.push_back(parameter);
        constructors = true;
        withParameters = withParameters || !parameters.empty();
        // A single parameter of variable arity counts on both sides, because Java lets the call
        // pass nothing or something.
        withoutParameters = withoutParameters || parameters.empty()
            || (parameters.size() == 1 && VariableArity(parameters.front()));
    }
    // The implicit constructor exists only where none is declared, which is why this waits until
    // all operations were seen.
    withoutParameters = withoutParameters || !constructors;
    const int count = element.GetLiteralCount();
    // A constant is a field of its enum: Java takes no other constant or field of its name.
    std::vector<std::pair<std::string, std::string>> fields;
    // The attributes go in first and each literal after its own check, so a constant is compared
    // with all fields and with the constants before it, but not with itself.
    for (const MC::UMLAttribute& attribute : element.Attributes())
        fields.emplace_back(attribute.GetName(), attribute.GetPathname());
    for (int index = 0; index < count; ++index) {
        const MC::UMLEnumerationLiteral literal = element.GetLiteralAt(index);
        CheckJavaName(literal.GetName(), literal);
        for (const auto& [name, shown] : fields)
            if (name == literal.GetName())
                FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_ENUM_CONSTANT_NAME_CLASH,
                    { kit::VisibleName(literal.GetPathname()), kit::VisibleName(shown) }));
        fields.emplace_back(literal.GetName(), literal.GetPathname());
        // The arguments are put between the parentheses as the tag holds them. The constant is
        // built once, for the line as well as for the refusal.
        const std::string arguments
            = ReadTagString(literal, JavaProfile, "JavaEnumLiteral", "JavaEnumLiteralArguments");
        const std::string constant = literal.GetName() + (arguments.empty() ? "" : "(" + arguments + ")");
        if (!(arguments.empty() ? withoutParameters : withParameters))
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_ENUM_CONSTANT_CONSTRUCTOR,
                { kit::VisibleName(element.GetPathname()), kit::VisibleName(constant) }));
        if (FCreateJavaDoc)
            FDocWriter.WriteElementJavaDoc(writer, literal);
        // A comma follows every constant but the last. The last ends with a semicolon if members
        // follow and with nothing otherwise: A and B give "A," and "B;" before a method, or "A,"
        // and "B" alone.
        writer.WriteLine(constant + (index + 1 < count ? "," : members.HasText() ? ";" : ""));
    }
    if (members.HasText()) {
        // Java wants the semicolon between constants and members even where there are no
        // constants, so it gets a line to itself.
        if (count == 0)
            writer.WriteLine(";");
        writer.NewLine();
        writer.WriteLines(members);
    }
    writer.DecIndent();
    writer.WriteLine("}");
}

// Differs from a class in its head: parents follow extends as a list, which Java allows for
// interfaces, and there is no implements clause. The body is written with the class flag off, so
// its members follow the rules for interfaces and no stubs are made.
void PCodeGenerator::WriteInterface(kit::PStringWriter& writer, const MC::UMLInterface& element) const
{
    CheckJavaName(element.GetName(), element, TJavaName::Type);
    if (writer.HasText())
        writer.NewLine();
    if (FCreateJavaDoc)
        FDocWriter.WriteElementJavaDoc(writer, element);
    std::string head = VisibilityKeyword(element);
    if (ReadTagBoolean(element, JavaProfile, "JavaStrictfp", "JavaStrictfp"))
        head += "strictfp ";
    head += "interface " + element.GetName();
    std::vector<std::string> parents;
    for (const MC::UMLGeneralization& generalization : element.Generalizations())
        if (const MC::UMLGeneralizableElement parent = generalization.GetParent())
            parents.push_back(TypeReference(parent, element, true));
    if (!parents.empty())
        head += " extends " + Joined(parents, ", ");
    writer.Write(head);
    WriteOpeningBrace(writer);
    writer.IncIndent();
    WriteBody(writer, element, false);
    writer.DecIndent();
    writer.WriteLine("}");
}

// Writes the members in a fixed order: attributes, association ends, the type's own operations,
// stubs, nested types. Checks that concern several members at once run from here, while those of a
// single member lie in the methods that write it. Blank lines are steered by what those methods
// return.
void PCodeGenerator::WriteBody(kit::PStringWriter& writer, const MC::UMLClassifier& type, bool isClass) const
{
    // Once a member had a comment or a body, every member after it stands apart.
    bool separate = false;
    // Works as a latch: once true it stays true. Plain fields at the top stand close together
    // until the first comment or body appears.
    const auto member = [&](bool separates) { separate = separate || separates; };
    // A field's name is its own in its type (the generated names of unnamed ends are apart).
    std::vector<std::pair<std::string, MC::UMLModelElement>> fields;
    // Compares a new field with all before it and then adds it, so three fields of one name give
    // three refusals: one for the second and two for the third.
    const auto field = [&](std::string name, const MC::UMLModelElement& element) {
        for (const auto& [other, otherElement] : fields)
            if (other == name)
                FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_FIELD_NAME_CLASH,
                    { kit::VisibleName(otherElement.GetPathname()),
                        kit::VisibleName(element.GetPathname()) }));
        fields.emplace_back(std::move(name), element);
    };
    for (const MC::UMLAttribute& attribute : type.Attributes()) {
        if (separate)
            writer.NewLine();
        member(WriteAttribute(writer, attribute, !isClass));
        field(attribute.GetName(), attribute);
    }
    for (const MC::UMLAssociationEnd& nearEnd : type.Associations()) {
        // A type bears the field for the end opposite its own, and only if that end can be
        // navigated to. An end without a name is written or left out by option.
        const MC::UMLAssociationEnd farEnd = nearEnd.GetOtherSide();
        if (!farEnd || !farEnd.GetIsNavigable())
            continue;
        std::string name = farEnd.GetName();
        if (name.empty() && !FCreateUnnamedAssociationEnds)
            continue;
        if (separate)
            writer.NewLine();
        member(WriteAssociationField(writer, nearEnd, farEnd, type));
        if (!name.empty())
            field(std::move(name), farEnd);
    }
    // Compares the type's own operations with each other. It is called once per type, ahead of the
    // loop that writes them.
    CheckOperationsApart(type);
    for (const MC::UMLOperation& operation : type.Operations()) {
        if (separate)
            writer.NewLine();
        member(WriteMethod(writer, operation, type, false));
    }
    if (!isClass)
        CheckOverriding(type, false);
    if (isClass) {
        // A stub for what an interface asks is public, as every interface method is.
        const std::unordered_set<std::string> asked = CheckOverriding(type, true);
        for (const MC::UMLOperation& operation : StubsToWrite(type)) {
            if (separate)
                writer.NewLine();
            // Matters where an abstract superclass declares the method protected and an interface
            // asks for it as well: written as protected, the stub would give the interface's
            // method less access than Java accepts.
            const bool asPublic = !asked.empty() && asked.contains(SignatureOf(operation).Key());
            member(WriteMethod(writer, operation, type, true, asPublic));
        }
    }
    // Nested types come last and set themselves apart with their own blank line, so the flag for
    // blank lines is not asked here. Owned elements of other kinds convert to none of the three
    // and are passed over.
    for (const MC::UMLModelElement& owned : type.OwnedElements()) {
        if (const MC::UMLClass nested = owned.As<MC::UMLClass>())
            WriteClass(writer, nested);
        else if (const MC::UMLInterface nestedInterface = owned.As<MC::UMLInterface>())
            WriteInterface(writer, nestedInterface);
        else if (const MC::UMLEnumeration nestedEnumeration = owned.As<MC::UMLEnumeration>())
            WriteEnumeration(writer, nestedEnumeration);
    }
}

void PCodeGenerator::CheckOperationsApart(const MC::UMLClassifier& type) const
{
    // Java tells methods apart by their names and the erasures of their parameter types only:
    // "out" against "inout", a result or a parameter's name makes no other. The types are
    // compared as written, so that a class and a text naming it, or a dimension tag and "[]",
    // are one. A constructor bears its class's name whatever the operation is called.
    std::vector<MC::UMLOperation> operations;
    // An empty name stands for a constructor. Constructors called differently in the model are
    // thus compared with each other, though their operation names would keep them apart.
    std::vector<std::string> names;
    for (const MC::UMLOperation& operation : type.Operations()) {
        names.push_back(IsConstructor(operation, type) ? std::string() : operation.GetName());
        operations.push_back(operation);
    }
    // Parameter types are read only for operations that share a name. Only what is certainly
    // one type is refused: the same text.
    std::vector<std::optional<std::vector<std::string>>> parameterTypes(operations.size());
    // Reads the types at the first request and keeps them. The optional tells "not read yet" from
    // "no parameters". The vector has its full size from the start, so a reference returned for
    // one operation stays valid while another one is read.
    const auto key = [&](size_t index) -> const std::vector<std::string>& {
        if (!parameterTypes[index]) {
            std::vector<std::string>& types = parameterTypes[index].emplace();
            for (const MC::UMLParameter& parameter : operations[index].Parameters())
                if (parameter.GetDirectionKind() != MORVANE::pdkReturn)
                    types.push_back(ErasedTypeText(ParameterType(parameter, type, VariableArity(parameter))));
        }
        return *parameterTypes[index];
    };
    // Starting at i + 1 reports a pair once and compares no operation with itself. The names are
    // compared first, which is what spares the reading of types for most pairs.
    for (size_t i = 0; i < operations.size(); ++i)
        for (size_t j = i + 1; j < operations.size(); ++j)
            if (names[i] == names[j] && key(i) == key(j))
                FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_SAME_SIGNATURE,
                    { kit::VisibleName(type.GetPathname()),
                        kit::VisibleName(kit::ModelSignature(operations[i])),
                        kit::VisibleName(kit::ModelSignature(operations[j])) }));
}

// Writes one field as a single line. Its answer tells WriteBody whether a comment was written and
// the following members should stand apart.
bool PCodeGenerator::WriteAttribute(
    kit::PStringWriter& writer, const MC::UMLAttribute& attribute, bool inInterface) const
{
    const bool documented = FCreateJavaDoc && FDocWriter.WriteElementJavaDoc(writer, attribute);
    // An interface's fields are public constants: Java takes no other access, nor one without
    // its value.
    if (inInterface) {
        // Public and package visibility pass here; the two others are refused, with the keyword
        // named in the message. The line is still written after a refusal.
        const auto visibility = attribute.GetVisibility();
        if (visibility == MORVANE::vkProtected || visibility == MORVANE::vkPrivate)
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_INTERFACE_MEMBER_ACCESS,
                { kit::VisibleName(attribute.GetPathname()),
                    visibility == MORVANE::vkPrivate ? "private" : "protected" }));
        if (attribute.GetInitialValue().empty())
            FNameRefusals.Add(FormatMsg(
                TWendrelMessage::ERR_INTERFACE_FIELD_VALUE, { kit::VisibleName(attribute.GetPathname()) }));
    }
    std::string line = VisibilityKeyword(attribute);
    if (attribute.GetOwnerScope() == MORVANE::skClassifier)
        line += "static ";
    if (attribute.GetChangeability() == MORVANE::ckFrozen)
        line += "final ";
    if (ReadTagBoolean(attribute, JavaProfile, "JavaField", "JavaTransient"))
        line += "transient ";
    if (ReadTagBoolean(attribute, JavaProfile, "JavaField", "JavaVolatile"))
        line += "volatile ";
    const std::string name = attribute.GetName();
    CheckJavaName(name, attribute);
    // The type is named as the attribute's owner sees it, which is the type being written. The
    // initial value follows as the model's text, unchanged.
    line += AttributeType(attribute, attribute.GetOwner()) + " " + name;
    const std::string initialValue = attribute.GetInitialValue();
    if (!initialValue.empty())
        line += " = " + initialValue;
    writer.WriteLine(line + ";");
    return documented;
}

// Near is the end at the type being written, far the one the field leads to. Visibility,
// modifiers, dimensions and name are all read from the far end. A far end without a participant
// gets the type Object.
bool PCodeGenerator::WriteAssociationField(kit::PStringWriter& writer, const MC::UMLAssociationEnd& nearEnd,
    const MC::UMLAssociationEnd& farEnd, const MC::UMLClassifier& type) const
{
    const bool documented = FCreateJavaDoc && FDocWriter.WriteElementJavaDoc(writer, farEnd);
    std::string line = VisibilityKeyword(farEnd);
    if (farEnd.GetChangeability() == MORVANE::ckFrozen)
        line += "final ";
    if (ReadTagBoolean(farEnd, JavaProfile, "JavaField", "JavaTransient"))
        line += "transient ";
    if (ReadTagBoolean(farEnd, JavaProfile, "JavaField", "JavaVolatile"))
        line += "volatile ";
    const MC::UMLClassifier participant = farEnd.GetParticipant();
    line += (participant ? TypeReference(participant, type) : std::string("Object")) + Dimensions(farEnd)
        + " ";
    std::string name = farEnd.GetName();
    // The number comes from the association's place in the type, so an index of 0 gives
    // "Unnamed1". Taking it from the place and not from a counter keeps the name the same when
    // another end becomes named or is no longer written.
    if (name.empty())
        name = "Unnamed" + std::to_string(1 + type.IndexOfAssociation(nearEnd));
    else
        CheckJavaName(name, farEnd);
    writer.WriteLine(line + name + ";");
    return documented;
}

// Writes a method, a constructor or, with asImplementation, a stub for an inherited operation. The
// type is the one being written, which for a stub is not the operation's owner. The answer is true
// after a comment or a body, and WriteBody then sets the next member apart.
bool PCodeGenerator::WriteMethod(kit::PStringWriter& writer, const MC::UMLOperation& operation,
    const MC::UMLClassifier& type, bool asImplementation, bool asPublic) const
{
    const bool documented = FCreateJavaDoc && FDocWriter.WriteOperationJavaDoc(writer, operation);
    // Types are named as the class being written sees them: a stub may come from another package.
    const bool constructor = !asImplementation && IsConstructor(operation, type);
    // An enum's operations are written concrete, and its constructors private or of the
    // package: Java allows no other.
    const bool inEnumeration = type.IsKindOf("UMLEnumeration");
    // An interface's static and private methods are not inherited and need a body. Its other
    // methods are public: Java takes no protected one there.
    const bool inInterface = !asImplementation && type.IsKindOf("UMLInterface");
    // A stub never counts here, since it goes into a class or an enumeration even if its operation
    // belongs to an interface.
    const bool ownBody = inInterface
        && (operation.GetOwnerScope() == MORVANE::skClassifier
            || operation.GetVisibility() == MORVANE::vkPrivate);
    if (inInterface && operation.GetVisibility() == MORVANE::vkProtected)
        FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_INTERFACE_MEMBER_ACCESS,
            { kit::VisibleName(type.GetPathname() + "::" + kit::ModelSignature(operation)), "protected" }));
    std::string head = asPublic ? std::string("public ") : VisibilityKeyword(operation);
    // An empty head is package access, so a constructor the model marks public is written without
    // a keyword. A private one keeps its keyword.
    if (constructor && inEnumeration && operation.GetVisibility() != MORVANE::vkPrivate)
        head.clear();
    std::string returnType;
    bool isNative = false;
    if (!constructor) {
        // The abstract flag of the model is dropped where a body follows: in stubs, in
        // enumerations and for an interface's own static and private methods. The checks of
        // modifiers below use this value and not the flag.
        const bool isAbstract = operation.GetIsAbstract() && !asImplementation && !inEnumeration && !ownBody;
        if (isAbstract)
            head += "abstract ";
        // The modifiers an abstract method cannot take with it, and those an interface's
        // methods cannot take at all (strictfp but with a body).
        std::string apart;
        std::string notInInterface;
        // Adds a modifier and notes at the same time whether it fits. The second argument marks a
        // word that cannot go with abstract, the third one that an interface accepts. An abstract
        // method that is static and final collects "static final" and is refused once, with both
        // words.
        const auto modifier = [&](const char* word, bool withAbstract, bool inInterfaceToo) {
            head += std::string(word) + " ";
            if (withAbstract && isAbstract)
                apart += (apart.empty() ? "" : " ") + std::string(word);
            if (inInterface && !inInterfaceToo)
                notInInterface += (notInInterface.empty() ? "" : " ") + std::string(word);
        };
        if (operation.GetOwnerScope() == MORVANE::skClassifier)
            modifier("static", true, true);
        if (operation.GetIsLeaf())
            modifier("final", true, false);
        isNative = ReadTagBoolean(operation, JavaProfile, "JavaOperation", "JavaNative");
        if (isNative)
            modifier("native", true, false);
        if (ReadTagBoolean(operation, JavaProfile, "JavaStrictfp", "JavaStrictfp"))
            modifier("strictfp", true, ownBody);
        if (operation.GetConcurrency() == MORVANE::cckGuarded)
            modifier("synchronized", true, false);
        // Put in front, because the access keyword stands first in the head too. It is handled
        // apart from the others as the head already holds it.
        if (isAbstract && !asPublic && operation.GetVisibility() == MORVANE::vkPrivate)
            apart = "private" + (apart.empty() ? "" : " " + apart);
        const std::string path = type.GetPathname() + "::" + kit::ModelSignature(operation);
        if (!apart.empty())
            FNameRefusals.Add(
                FormatMsg(TWendrelMessage::ERR_ABSTRACT_MODIFIER, { kit::VisibleName(path), apart }));
        if (!notInInterface.empty())
            FNameRefusals.Add(FormatMsg(
                TWendrelMessage::ERR_INTERFACE_MEMBER_ACCESS, { kit::VisibleName(path), notInInterface }));
        // A class that is not abstract cannot have an abstract method.
        if (isAbstract && !inInterface && type.IsKindOf("UMLClass") && !type.GetIsAbstract())
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_ABSTRACT_IN_CONCRETE_CLASS,
                { kit::VisibleName(path), kit::VisibleName(type.GetPathname()) }));
        returnType = ReturnType(operation, type);
        head += returnType + " ";
    }
    if (!constructor)
        CheckJavaName(operation.GetName(), operation);
    // A constructor bears its class's name, whatever the operation is called (a class renamed
    // for a clash keeps its constructors' old name).
    head += (constructor ? type.GetName() : operation.GetName()) + "(" + ParameterList(operation, type) + ")";
    // The list of exceptions is taken over as the tag's text and follows the closing parenthesis,
    // where Java expects it.
    const std::string throws = ReadTagString(operation, JavaProfile, "JavaOperation", "JavaThrows");
    if (!throws.empty())
        head += " throws " + throws;
    writer.Write(head);
    // A native method is implemented elsewhere: Java allows it no body.
    const bool hasBody = !isNative
        && (asImplementation || constructor || inEnumeration || ownBody
            || (operation.GetOwner().IsKindOf("UMLClass") && !operation.GetIsAbstract()));
    // Abstract, native and ordinary interface methods end as a declaration. Together with the
    // modifiers above this keeps Java's rule that a method has either a body or one of abstract
    // and native.
    if (!hasBody) {
        writer.WriteLine(";");
        return documented;
    }
    WriteOpeningBrace(writer);
    // An empty body, or one that returns the type's default value so that the file compiles.
    const std::string value = constructor ? std::string() : DefaultReturnValue(returnType);
    // A method returning int gets "return 0;", and one returning a class "return null;". A void
    // method or a constructor gets an empty line between its braces.
    writer.IncIndent();
    if (value.empty())
        writer.NewLine();
    else
        writer.WriteLineFmt("return %s;", value);
    writer.DecIndent();
    writer.WriteLine("}");
    return true;
}

// Adds names and the package to what ReadOperationKinds finds, once per record. CheckOverriding
// and SamePackage need it before they look at either. Without an enclosing package the GUID stays
// as it was, so two classifiers outside all packages count as neighbours.
void PCodeGenerator::ReadOperationAccess(TClassifierData& data, bool isClass) const
{
    if (data.AccessRead)
        return;
    ReadOperationKinds(data, isClass);
    for (TClassifierData::TOperation& operation : data.Operations)
        operation.Name = operation.Operation.GetName();
    if (const MC::UMLPackage package = EnclosingPackage(data.Classifier))
        data.PackageGuid = package.GetGuid();
    data.AccessRead = true;
}

// Compares the enclosing packages of two classes, as a method with package access is inherited
// only within one. Asking for the second record may add to the cache while the first is in use, so
// records must not move there.
bool PCodeGenerator::SamePackage(
    TClassifierData& data, const MC::UMLClassifier& other, TClassifierCache& cache) const
{
    TClassifierData& otherData = ClassifierData(other, true, cache);
    ReadOperationAccess(data, true);
    ReadOperationAccess(otherData, true);
    return data.PackageGuid == otherData.PackageGuid;
}

namespace {

// The methods every class inherits from Object, and an enum also from Enum; an interface declares
// Object's public ones. Access from private (0) to public (3).
struct TImplicitMethod {
    // The declaring class, spelled out, because the model need not contain it. It is shown in
    // refusals in the place where a modelled owner would stand.
    const char* Owner;
    const char* Name;
    std::vector<std::string_view> Parameters; // "" for the enum itself
    const char* Shown; // as the model writes a signature
    // Parsed by JavaResultText when a result is compared, so it has to be a type as Java writes
    // it.
    const char* Result;
    // The same scale ReadOperationKinds uses, which makes the two directly comparable.
    int Access;
    bool Final;
    // Every reaches classes, interfaces and enumerations; Classes leaves interfaces out but still
    // holds for an enumeration; Enums holds for enumerations alone.
    enum TFor { Every, Classes, Enums } For;
};

const std::vector<TImplicitMethod>& ImplicitMethods()
{
    // Built at the first call and shared from then on. The methods of Enum that repeat one of
    // Object's are listed because they are final there: a class may override hashCode, an
    // enumeration may not.
    static const std::vector<TImplicitMethod> Methods = {
        { "java.lang.Object", "equals", { "Object" }, "equals(obj : Object)", "boolean", 3, false,
            TImplicitMethod::Every },
        { "java.lang.Object", "hashCode", {}, "hashCode()", "int", 3, false, TImplicitMethod::Every },
        { "java.lang.Object", "toString", {}, "toString()", "String", 3, false, TImplicitMethod::Every },
        { "java.lang.Object", "getClass", {}, "getClass()", "Class<?>", 3, true, TImplicitMethod::Every },
        { "java.lang.Object", "notify", {}, "notify()", "void", 3, true, TImplicitMethod::Every },
        { "java.lang.Object", "notifyAll", {}, "notifyAll()", "void", 3, true, TImplicitMethod::Every },
        { "java.lang.Object", "wait", {}, "wait()", "void", 3, true, TImplicitMethod::Every },
        { "java.lang.Object", "wait", { "long" }, "wait(timeoutMillis : long)", "void", 3, true,
            TImplicitMethod::Every },
        { "java.lang.Object", "wait", { "long", "int" }, "wait(timeoutMillis : long, nanos : int)", "void", 3,
            true, TImplicitMethod::Every },
        { "java.lang.Object", "clone", {}, "clone()", "Object", 2, false, TImplicitMethod::Classes },
        { "java.lang.Object", "finalize", {}, "finalize()", "void", 2, false, TImplicitMethod::Classes },
        { "java.lang.Enum", "equals", { "Object" }, "equals(other : Object)", "boolean", 3, true,
            TImplicitMethod::Enums },
        { "java.lang.Enum", "hashCode", {}, "hashCode()", "int", 3, true, TImplicitMethod::Enums },
        { "java.lang.Enum", "clone", {}, "clone()", "Object", 2, true, TImplicitMethod::Enums },
        { "java.lang.Enum", "finalize", {}, "finalize()", "void", 2, true, TImplicitMethod::Enums },
        { "java.lang.Enum", "name", {}, "name()", "String", 3, true, TImplicitMethod::Enums },
        { "java.lang.Enum", "ordinal", {}, "ordinal()", "int", 3, true, TImplicitMethod::Enums },
        { "java.lang.Enum", "compareTo", { "" }, "compareTo(o : E)", "int", 3, true, TImplicitMethod::Enums },
        { "java.lang.Enum", "getDeclaringClass", {}, "getDeclaringClass()", "Class<E>", 3, true,
            TImplicitMethod::Enums },
        { "java.lang.Enum", "describeConstable", {}, "describeConstable()", "Optional<EnumDesc<E>>", 3, true,
            TImplicitMethod::Enums },
    };
    return Methods;
}

// The implicit method of that name and parameter types the type has; for an enum Enum's before
// Object's.
const TImplicitMethod* ImplicitMethodOf(std::string_view name, const std::vector<std::string>& parameters,
    bool isInterface, bool isEnum, std::string_view enumName)
{
    // Two passes, with Enum's methods first. For an enumeration, hashCode is found as the final
    // one of Enum before Object's comes up; toString is not among Enum's entries and is found as
    // Object's, which may be overridden. Other types skip the first pass.
    for (const bool enumOnes : { true, false }) {
        if (enumOnes && !isEnum)
            continue;
        for (const TImplicitMethod& method : ImplicitMethods()) {
            // An interface gets only what is listed for every type with public access, so clone
            // and finalize mean nothing to it. The equal number of parameters tested here is what
            // lets the loop below index both lists together.
            if ((method.For == TImplicitMethod::Enums) != enumOnes || method.Name != name
                || method.Parameters.size() != parameters.size()
                || (isInterface && (method.For != TImplicitMethod::Every || method.Access < 3)))
                continue;
            bool same = true;
            // An empty entry is replaced by the enumeration's own name. For an enumeration
            // a.b.Color, compareTo with a parameter a.b.Color thus matches Enum's method, while
            // one with a String is an overload and none of its business.
            for (size_t i = 0; i < parameters.size() && same; ++i)
                same = SameTypeName(
                    parameters[i], method.Parameters[i].empty() ? enumName : method.Parameters[i]);
            if (same)
                return &method;
        }
    }
    return nullptr;
}

} // namespace

// Holds the type's own methods against those that Object and Enum give it, which the walk through
// the model would miss where the model has no such classes. The record must have its names and
// access read already; CheckOverriding sees to that.
void PCodeGenerator::CheckImplicitMethods(
    const MC::UMLClassifier& type, TClassifierData& own, bool isClass) const
{
    const bool isEnum = type.IsKindOf("UMLEnumeration");
    std::optional<std::string> enumName;
    // Object's own methods override nothing (a model may hold java.lang's classes).
    const auto isObject = [&] {
        TTypeInfo scratch;
        TNamespaceNumbers scratchNamespaces;
        return TypeInfoOf(type, scratch, FRun ? FRun->NamespaceNumbers : scratchNamespaces).QualifiedName
            == "java.lang.Object";
    };
    std::optional<bool> object;
    for (TOperation& operation : own.Operations) {
        if (operation.IsConstructor)
            continue;
        const std::string& name = operation.Name;
        // Sorted out by name alone at first. Most operations share no name with the table, and for
        // them no signature has to be read.
        if (std::none_of(ImplicitMethods().begin(), ImplicitMethods().end(),
                [&](const TImplicitMethod& method) { return name == method.Name; }))
            continue;
        if (operation.SignatureKey.empty())
            Keep(operation, SignatureOf(operation.Operation));
        if (isEnum && !enumName) {
            TTypeInfo scratch;
            TNamespaceNumbers scratchNamespaces;
            enumName
                = TypeInfoOf(type, scratch, FRun ? FRun->NamespaceNumbers : scratchNamespaces).QualifiedName;
        }
        const TImplicitMethod* method
            = ImplicitMethodOf(name, operation.ParameterTypes, !isClass, isEnum, enumName.value_or(""));
        if (!method)
            continue;
        // Asked once, and only when a method matches. If the type is java.lang.Object itself, the
        // whole check ends, since these are its own methods and not overrides.
        if (!object)
            object = isObject();
        if (*object)
            return;
        const std::string owner = kit::VisibleName(operation.Operation.GetOwner().GetPathname());
        const std::string signature = kit::VisibleName(kit::ModelSignature(operation.Operation));
        if (method->Final)
            FNameRefusals.Add(FormatMsg(
                TWendrelMessage::ERR_FINAL_OVERRIDDEN, { owner, signature, method->Owner, method->Shown }));
        // A static method is reported as such whatever its access, so one cause gives one message.
        // For a protected toString the access is 2 against 3, which is reported as weaker.
        if (operation.IsStatic || operation.Access < method->Access)
            FNameRefusals.Add(FormatMsg(operation.IsStatic ? TWendrelMessage::ERR_STATIC_MISMATCH
                                                           : TWendrelMessage::ERR_WEAKER_ACCESS,
                { owner, signature, method->Owner, method->Shown }));
        if (!operation.Result)
            operation.Result = ResultOf(operation.Operation);
        const TJavaResult inherited = JavaResultText(method->Result);
        if (ResultRefused(*operation.Result, inherited))
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_RESULT_MISMATCH,
                { owner, signature, kit::VisibleName(operation.Result->Shown), method->Owner, method->Shown,
                    method->Result }));
    }
}

// Tells whether an interface's operation is met by a public method of Object, which every class
// has. It asks as if for an interface, so that the protected clone and finalize do not count.
// Besides its answer it may add a refusal, so calling it twice would report twice.
bool PCodeGenerator::ImplementedByObject(
    const MC::UMLOperation& operation, const std::vector<std::string>& parameterTypes) const
{
    const TImplicitMethod* method = ImplicitMethodOf(operation.GetName(), parameterTypes, true, false, {});
    if (!method || method->Final)
        return false;
    const TJavaResult asked = ResultOf(operation);
    // The roles are turned round here: Object's method is the implementing one and the interface's
    // operation the one implemented. An interface asking for toString with the result int is
    // refused, as String cannot stand for it.
    if (ResultRefused(JavaResultText(method->Result), asked))
        FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_RESULT_MISMATCH,
            { method->Owner, method->Shown, method->Result,
                kit::VisibleName(operation.GetOwner().GetPathname()),
                kit::VisibleName(kit::ModelSignature(operation)), kit::VisibleName(asked.Shown) }));
    return true;
}

// Checks what the type declares or inherits against Java's rules for overriding, and returns the
// keys of what its interfaces ask for. WriteBody uses these to make stubs public. The walk first
// gathers the inherited methods by name; the comparisons follow, the type's own methods before the
// inherited ones.
std::unordered_set<std::string> PCodeGenerator::CheckOverriding(
    const MC::UMLClassifier& type, bool isClass) const
{
    TClassifierCache local;
    TClassifierCache& cache = FRun ? FRun->Classifiers : local;
    // In a run the record is shared with the walk for stubs, so a signature or result read by one
    // is there for the other. Outside a run the cache lives only as long as this call.
    TClassifierData& own = ClassifierData(type, isClass, cache);
    ReadOperationAccess(own, isClass);
    CheckImplicitMethods(type, own, isClass);
    if (own.ClassParents.empty() && own.Interfaces.empty())
        return {};
    const std::string& package = own.PackageGuid;
    // Signatures and results are read only under a name an inherited method shares: reading
    // every parameter's type and tags again would cost a large share of the run.
    const auto key = [this](TOperation& operation) -> const std::string& {
        if (operation.SignatureKey.empty())
            Keep(operation, SignatureOf(operation.Operation));
        return operation.SignatureKey;
    };
    const auto same = [&](TOperation& one, TOperation& other) {
        return key(one) == key(other) && SameParameterTypes(one.ParameterTypes, other.ParameterTypes);
    };
    // Keeps the result in the record, where ChooseImplemented finds it again. The reference can be
    // changed, because ResultRefusedFor adds the supertypes to it later.
    const auto result = [this](TOperation& operation) -> TJavaResult& {
        if (!operation.Result)
            operation.Result = ResultOf(operation.Operation);
        return *operation.Result;
    };
    // What the type inherits, by name, in the order of the walk for stubs: a superclass's
    // methods but those of the package of another package, which do not reach it; an
    // interface's instance methods. The records stay where the cache keeps them.
    struct TInherited {
        TOperation* Operation;
        bool FromInterface;
    };
    // The keys are views of the names held in the cached records, so they depend on those records
    // staying in place for the whole call.
    std::unordered_map<std::string_view, std::vector<TInherited>> inherited;
    std::vector<TOperation*> classOrder;
    std::vector<TOperation*> interfaceOperations;
    // Starts with the type itself, so that a cycle in the model cannot make it inherit its own
    // methods.
    std::unordered_set<const void*> visited { kit::IdentityOf(type) };
    std::vector<std::pair<MC::UMLClassifier, bool>> stack;
    // A stack gives back last what was pushed first, hence the reversed order and the interfaces
    // before the classes. Superclasses then come off first, in the model's order, and the nearer
    // ones before those above them.
    const auto push = [&stack](const TClassifierData& data) {
        for (auto it = data.Interfaces.rbegin(); it != data.Interfaces.rend(); ++it)
            stack.emplace_back(*it, false);
        for (auto it = data.ClassParents.rbegin(); it != data.ClassParents.rend(); ++it)
            stack.emplace_back(*it, true);
    };
    push(own);
    while (!stack.empty()) {
        const auto [classifier, isClass] = std::move(stack.back());
        stack.pop_back();
        if (!visited.insert(kit::IdentityOf(classifier)).second)
            continue;
        TClassifierData& data = ClassifierData(classifier, isClass, cache);
        ReadOperationAccess(data, isClass);
        for (TOperation& operation : data.Operations) {
            // Private methods are out through IsInherited already, so the access test concerns
            // package access. The parents are still pushed below: a class of another package may
            // hide its own methods and yet pass on those of its superclasses.
            if (!operation.IsInherited || operation.IsConstructor
                || (isClass && operation.Access <= 1 && data.PackageGuid != package))
                continue;
            inherited[operation.Name].push_back({ &operation, !isClass });
            (isClass ? classOrder : interfaceOperations).push_back(&operation);
        }
        push(data);
    }
    std::unordered_set<std::string> asked;
    for (TOperation* operation : interfaceOperations)
        asked.insert(key(*operation));
    const auto visible = [](const TOperation& operation) {
        return kit::VisibleName(operation.Operation.GetOwner().GetPathname());
    };
    // Java takes an override or implementation of a method that is not final, with as much
    // access at least, static alike, and a result that is the other's or a subtype of it.
    const auto check = [&](TOperation& implementing, TOperation& implemented, bool fromInterface) {
        // Final is asked of class methods only; the flag on an interface's operation is refused
        // where the interface is written. The tests that follow still run, so a method can be
        // refused for several reasons.
        if (!fromInterface && implemented.Operation.GetIsLeaf())
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_FINAL_OVERRIDDEN,
                { visible(implementing), kit::VisibleName(kit::ModelSignature(implementing.Operation)),
                    visible(implemented), kit::VisibleName(kit::ModelSignature(implemented.Operation)) }));
        if (implementing.IsStatic != implemented.IsStatic || implementing.Access < implemented.Access)
            FNameRefusals.Add(FormatMsg(implementing.IsStatic != implemented.IsStatic
                    ? TWendrelMessage::ERR_STATIC_MISMATCH
                    : TWendrelMessage::ERR_WEAKER_ACCESS,
                { visible(implementing), kit::VisibleName(kit::ModelSignature(implementing.Operation)),
                    visible(implemented), kit::VisibleName(kit::ModelSignature(implemented.Operation)) }));
        // The first result is passed on as changeable, since supertypes may have to be read into
        // it. The second is only compared.
        TJavaResult& implementingResult = result(implementing);
        const TJavaResult& implementedResult = result(implemented);
        if (ResultRefusedFor(implementingResult, implementing.Operation, implementedResult, cache))
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_RESULT_MISMATCH,
                { visible(implementing), kit::VisibleName(kit::ModelSignature(implementing.Operation)),
                    kit::VisibleName(implementingResult.Shown), visible(implemented),
                    kit::VisibleName(kit::ModelSignature(implemented.Operation)),
                    kit::VisibleName(implementedResult.Shown) }));
    };
    // The type's own methods against every one of that signature they override or implement.
    for (TOperation& operation : own.Operations) {
        if (operation.IsConstructor)
            continue;
        if (const auto found = inherited.find(operation.Name); found != inherited.end())
            for (const TInherited& item : found->second)
                if (same(operation, *item.Operation))
                    check(operation, *item.Operation, item.FromInterface);
    }
    // An interface inherits every method of a signature its superinterfaces declare and it
    // does not: one result must stand for the others. (A class gets a stub, chosen alike.)
    if (!isClass) {
        // Groups the inherited operations of each name by signature and lets ChooseImplemented
        // judge each group the interface does not declare itself. The choice it makes has no use
        // here; what counts is the refusal when no result fits all.
        for (auto& [name, items] : inherited) {
            std::vector<TImplementation> signatures;
            for (const TInherited& item : items) {
                const auto alike = std::find_if(
                    signatures.begin(), signatures.end(), [&](const TImplementation& signature) {
                        return same(*signature.Alike.front(), *item.Operation);
                    });
                if (alike != signatures.end())
                    alike->Alike.push_back(item.Operation);
                else
                    signatures.push_back({ { item.Operation } });
            }
            for (TImplementation& signature : signatures)
                if (std::none_of(own.Operations.begin(), own.Operations.end(),
                        [&](TOperation& operation) { return same(operation, *signature.Alike.front()); }))
                    ChooseImplemented(type, signature, cache);
        }
        return asked;
    }
    // What the type does not declare, the nearest superclass's method implements for its
    // interfaces when it is not abstract.
    if (asked.empty())
        return asked;
    // A method the type declares was compared with the interfaces above. Asking this avoids
    // reporting an inherited one that it hides.
    const auto declares = [&](TOperation& inheritedOne) {
        return std::any_of(own.Operations.begin(), own.Operations.end(), [&](TOperation& operation) {
            return !operation.IsConstructor && operation.Name == inheritedOne.Name
                && same(operation, inheritedOne);
        });
    };
    // Finds the case where no method is written and Java would still complain. If Job extends Base
    // and implements an interface asking for run, and Base has a protected run, then that method
    // has to serve the interface with access 2 instead of 3 and is refused.
    for (size_t at = 0; at < classOrder.size(); ++at) {
        TOperation& operation = *classOrder[at];
        if (operation.IsAbstract)
            continue;
        // The name is certain to be there, as the walk entered each class method under its name as
        // well. The test for an interface of the same name comes before the key, so that
        // signatures are not read in vain.
        const std::vector<TInherited>& named = inherited.at(operation.Name);
        if (std::none_of(
                named.begin(), named.end(), [](const TInherited& item) { return item.FromInterface; }))
            continue;
        const std::string& signature = key(operation);
        // The list runs from near to far, so an earlier entry of the same signature hides this
        // one, even if that entry is abstract.
        if (!asked.contains(signature) || declares(operation)
            || std::any_of(classOrder.begin(), classOrder.begin() + static_cast<std::ptrdiff_t>(at),
                [&](TOperation* nearer) {
                    return nearer->Name == operation.Name && same(*nearer, operation);
                }))
            continue;
        for (const TInherited& wanted : named)
            if (wanted.FromInterface && same(*wanted.Operation, operation))
                check(operation, *wanted.Operation, true);
    }
    return asked;
}

// Gives the operations a class needs a stub for: collected by the walk, then reduced to one for
// each signature, then freed of what Object provides. The choice comes before the filter, and both
// can add refusals, so this belongs in the writing of a type and is not a mere question.
std::vector<MC::UMLOperation> PCodeGenerator::StubsToWrite(const MC::UMLClassifier& type) const
{
    TClassifierCache local;
    TClassifierCache& cache = FRun ? FRun->Classifiers : local;
    std::vector<TImplementation> found;
    CollectImplementations(type, cache, found);
    std::vector<MC::UMLOperation> stubs;
    for (TImplementation& implementation : found) {
        // May reorder the entry so that the operation whose result suits all others is at the
        // front, which is the one taken as the stub below.
        ChooseImplemented(type, implementation, cache);
        // What Object implements public (equals, hashCode, toString) needs no stub, which would
        // take its behaviour away.
        if (std::any_of(
                implementation.Alike.begin(), implementation.Alike.end(), [&](const TOperation* operation) {
                    return ImplementedByObject(operation->Operation, operation->ParameterTypes);
                }))
            continue;
        stubs.push_back(implementation.Alike.front()->Operation);
    }
    return stubs;
}

// Picks, among inherited operations of one signature, the one whose result can stand for all the
// others. Of copy with the result Object and copy with the result String, the second is chosen, as
// a String is an Object. If none fits, the order stays and a refusal is added.
void PCodeGenerator::ChooseImplemented(
    const MC::UMLClassifier& type, TImplementation& implementation, TClassifierCache& cache) const
{
    std::vector<TOperation*>& alike = implementation.Alike;
    if (alike.size() < 2)
        return;
    // All results are read beforehand, because the comparisons below take them out of their
    // optionals without asking.
    for (TOperation* operation : alike)
        if (!operation->Result)
            operation->Result = ResultOf(operation->Operation);
    const auto refused = [&](TOperation& one, const TOperation& other) {
        return ResultRefusedFor(*one.Result, one.Operation, *other.Result, cache);
    };
    // An operation is not compared with itself. The search takes the first that fits, so with
    // equal results the one met first in the walk is kept.
    const auto standsForAll = [&](TOperation* one) {
        return std::none_of(alike.begin(), alike.end(),
            [&](const TOperation* other) { return other != one && refused(*one, *other); });
    };
    if (const auto chosen = std::find_if(alike.begin(), alike.end(), standsForAll); chosen != alike.end()) {
        // Moves the chosen one to the front and keeps the order of the rest: with C chosen, A, B,
        // C becomes C, A, B.
        std::rotate(alike.begin(), chosen, chosen + 1);
        return;
    }
    TOperation& first = *alike.front();
    // The search is bound to find one: had the first operation been refused against no other, it
    // would have been chosen above. The two make the example shown in the message.
    TOperation& second = **std::find_if(
        alike.begin() + 1, alike.end(), [&](const TOperation* other) { return refused(first, *other); });
    const auto owner = [](const TOperation& operation) {
        return kit::VisibleName(operation.Operation.GetOwner().GetPathname());
    };
    FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_INHERITED_RESULTS_CLASH,
        { kit::VisibleName(type.GetPathname()), owner(first),
            kit::VisibleName(kit::ModelSignature(first.Operation)), kit::VisibleName(first.Result->Shown),
            owner(second), kit::VisibleName(kit::ModelSignature(second.Operation)),
            kit::VisibleName(second.Result->Shown) }));
}

// Describes an operation's result for comparison, apart from any place in a file. Classes,
// interfaces and enumerations of the model become elements with an identity; everything else is
// parsed from its text. A default result comes back where ReturnType writes void.
TJavaResult PCodeGenerator::ResultOf(const MC::UMLOperation& operation) const
{
    // The parameter ReturnType writes the result from.
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        if (parameter.GetDirectionKind() != MORVANE::pdkReturn)
            continue;
        const MC::UMLClassifier type = parameter.GetType_();
        const std::string text = type ? type.GetName() : parameter.GetTypeExpression();
        if (!type && text.empty())
            continue;
        const int dimensions = DimensionCount(parameter);
        // Other classifiers (data types) are written by their names, as text is.
        if (!type
            || !(type.IsKindOf("UMLClass") || type.IsKindOf("UMLInterface")
                || type.IsKindOf("UMLEnumeration")))
            return JavaResultText(text, dimensions);
        TJavaResult result;
        result.Kind = TJavaResult::TKind::Element;
        // The identity lets two results of the same element be recognized without comparing names.
        // The names are kept beside it for comparison with a result known only by its text.
        result.Id = kit::IdentityOf(type);
        result.SimpleName = text;
        result.Name = JavaName(RelativePath(type));
        result.Enumeration = type.IsKindOf("UMLEnumeration");
        result.Dimensions = dimensions;
        // What a message shows: the simple name with its brackets, so the class Item with two
        // dimensions appears as "Item[][]".
        result.Shown = text;
        for (int i = 0; i < dimensions; ++i)
            result.Shown += "[]";
        return result;
    }
    return {};
}

// Fills in everything above the result's type, which is needed to tell whether it may replace
// another result. The work is put off until two results differ, and done once for each record.
void PCodeGenerator::ReadSupertypes(
    TJavaResult& result, const MC::UMLOperation& operation, TClassifierCache& cache) const
{
    if (result.Kind != TJavaResult::TKind::Element || result.SupertypesRead)
        return;
    MC::UMLClassifier type;
    // The assignment inside the condition is meant: the loop ends at the first return parameter
    // that has a type and leaves that type in the variable.
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn && (type = parameter.GetType_()))
            break;
    // Everything the model puts above the type: the generalizations and realizations written
    // for it are the only supertypes it has besides Object.
    std::vector<MC::UMLClassifier> stack;
    // Holds the type itself from the start, so that a cycle does not list it as its own supertype.
    // A parent reached on two paths is entered once.
    std::unordered_set<const void*> seen { result.Id };
    const auto push = [&](const MC::UMLClassifier& classifier) {
        if (classifier)
            stack.push_back(classifier);
    };
    push(type);
    while (!stack.empty()) {
        const MC::UMLClassifier classifier = std::move(stack.back());
        stack.pop_back();
        const TClassifierData& data = ClassifierData(classifier, !classifier.IsKindOf("UMLInterface"), cache);
        for (const auto* parents : { &data.ClassParents, &data.Interfaces })
            for (const MC::UMLClassifier& parent : *parents)
                if (seen.insert(kit::IdentityOf(parent)).second) {
                    result.Supertypes.push_back(
                        { kit::IdentityOf(parent), JavaName(RelativePath(parent)), parent.GetName() });
                    push(parent);
                }
    }
    result.SupertypesRead = true;
}

// The way to compare results if the overriding one may be an element: ResultRefused alone would
// judge it without its supertypes. For the same element on both sides they are not read, as the
// identity already answers.
bool PCodeGenerator::ResultRefusedFor(TJavaResult& overriding, const MC::UMLOperation& overridingOperation,
    const TJavaResult& overridden, TClassifierCache& cache) const
{
    if (overriding.Kind == TJavaResult::TKind::Element && overriding.Id != overridden.Id)
        ReadSupertypes(overriding, overridingOperation, cache);
    return ResultRefused(overriding, overridden);
}

// Returns the cached record of a classifier, making it at first need. The record is found by
// identity alone, so the class flag of the first call decides how it was filled; callers must pass
// the same flag for a classifier each time.
TClassifierData& PCodeGenerator::ClassifierData(
    const MC::UMLClassifier& classifier, bool isClass, TClassifierCache& cache) const
{
    const void* const identity = kit::IdentityOf(classifier);
    if (TClassifierData* known = cache.Find(identity))
        return *known;
    TClassifierData data;
    data.Classifier = classifier;
    // Only the operation and its abstract flag are read at this point. Kinds, access and
    // signatures have their own reading steps, and the fields for them say nothing until those
    // have run.
    for (const MC::UMLOperation& operation : classifier.Operations())
        data.Operations.push_back({ operation, operation.GetIsAbstract(), false, true, {} });
    // Parents of the other kind are passed over. What an interface extends goes into the list of
    // interfaces, so that the walks can treat it like a realized one.
    const char* parentKind = isClass ? "UMLClass" : "UMLInterface";
    for (const MC::UMLGeneralization& generalization : classifier.Generalizations()) {
        const MC::UMLGeneralizableElement parent = generalization.GetParent();
        if (parent && parent.IsKindOf(parentKind))
            (isClass ? data.ClassParents : data.Interfaces).push_back(parent.As<MC::UMLClassifier>());
    }
    if (isClass) {
        for (const MC::UMLDependency& dependency : classifier.ClientDependencies()) {
            if (!dependency.IsKindOf("UMLRealization"))
                continue;
            const MC::UMLModelElement supplier = dependency.GetSupplier();
            if (supplier && supplier.IsKindOf("UMLInterface"))
                data.Interfaces.push_back(supplier.As<MC::UMLClassifier>());
        }
    }
    return cache.Add(identity, std::move(data));
}

// Fills in constructor, static, access and inheritance for each operation, once per record. Access
// runs from 0 for private over 1 for package and 2 for protected to 3 for public, so that "weaker"
// becomes a plain comparison.
void PCodeGenerator::ReadOperationKinds(TClassifierData& data, bool isClass) const
{
    if (data.KindsRead)
        return;
    for (TClassifierData::TOperation& operation : data.Operations) {
        operation.IsConstructor = isClass && operation.Operation.GetStereotypeName() == "create";
        operation.IsStatic = operation.Operation.GetOwnerScope() == MORVANE::skClassifier;
        // Package visibility has no keyword: Java's package access, below protected. An
        // interface's methods are public but for its private ones.
        switch (operation.Operation.GetVisibility()) {
        case MORVANE::vkPrivate:
            operation.Access = 0;
            break;
        case MORVANE::vkPackage:
            operation.Access = isClass ? 1 : 3;
            break;
        case MORVANE::vkProtected:
            operation.Access = isClass ? 2 : 3;
            break;
        default:
            operation.Access = 3;
        }
        // Private methods are not inherited, nor an interface's static ones: they are no
        // class's to implement, and a superclass's implements nothing.
        operation.IsInherited = operation.Access > 0 && (isClass || !operation.IsStatic);
    }
    data.KindsRead = true;
}

// Reads the signatures of all operations, which the walk for stubs needs since it compares every
// one. CheckOverriding goes without this step and reads signatures one at a time; those it has
// read already are kept here.
void PCodeGenerator::ReadOperationDetails(TClassifierData& data, bool isClass) const
{
    if (data.Detailed)
        return;
    ReadOperationKinds(data, isClass);
    for (TClassifierData::TOperation& operation : data.Operations)
        if (operation.SignatureKey.empty())
            Keep(operation, SignatureOf(operation.Operation));
    data.Detailed = true;
}

// A cheap question asked before the full walk: can anything above this classifier call for a stub?
// A yes may be too much, for example when a nearer class implements the operation. A no has to be
// certain, because CollectImplementations then skips the walk.
bool PCodeGenerator::MayListOperations(
    const MC::UMLClassifier& classifier, bool isClass, TClassifierCache& cache) const
{
    using TLists = TClassifierData::TLists;
    // Depth first with a stack of its own, as the walk itself. A classifier met again while it
    // is being asked (a cycle) counts as listing, which only costs the full walk.
    struct TFrame {
        TClassifierData* Data;
        // One counter for both lists: with two class parents, 0 and 1 mean those and 2 the first
        // interface.
        size_t Next; // its class parents, then its interfaces
        bool Lists;
    };
    std::vector<TFrame> stack;
    // Answers what is known of the classifier, or starts asking it.
    const auto ask = [&](const MC::UMLClassifier& asked, bool askedIsClass) -> std::optional<bool> {
        TClassifierData& data = ClassifierData(asked, askedIsClass, cache);
        if (data.Lists != TLists::Unknown)
            return data.Lists != TLists::No;
        // Set before any parent is asked, so that a cycle leading back here finds an answer and
        // does not start over.
        data.Lists = TLists::Asking;
        // Constructors are not inherited; only an abstract operation's stereotype matters.
        const bool own = askedIsClass
            ? std::any_of(data.Operations.begin(), data.Operations.end(),
                [](const TClassifierData::TOperation& operation) {
                    return operation.IsAbstract && operation.Operation.GetStereotypeName() != "create";
                })
            : !data.Operations.empty();
        stack.push_back({ &data, 0, own });
        return std::nullopt;
    };
    if (const std::optional<bool> known = ask(classifier, isClass))
        return *known;
    bool lists = false;
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        const TClassifierData& data = *frame.Data;
        const size_t parents = data.ClassParents.size();
        // Once something is found, the remaining parents are not asked. They stay unknown and are
        // answered when someone else needs them.
        if (!frame.Lists && frame.Next < parents + data.Interfaces.size()) {
            const size_t next = frame.Next++;
            const std::optional<bool> known = next < parents ? ask(data.ClassParents[next], true)
                                                             : ask(data.Interfaces[next - parents], false);
            // The stack is asked again because ask may have pushed a frame, after which the
            // reference taken above must not be used. Where an answer was known nothing was
            // pushed, so the top is still the frame that asked.
            if (known && *known)
                stack.back().Lists = true;
            continue;
        }
        lists = frame.Lists;
        // The answer is stored in the record before the frame goes, so that other classes with the
        // same base get it without a walk. Only a yes is handed up; a no leaves the frame below as
        // it was.
        frame.Data->Lists = lists ? TLists::Yes : TLists::No;
        stack.pop_back();
        if (!stack.empty() && lists)
            stack.back().Lists = true;
    }
    return lists;
}

// The bare list of what the class would have to implement. Unlike StubsToWrite it takes the first
// operation found for each signature, leaves in what Object implements, and adds no refusals.
std::vector<MC::UMLOperation> PCodeGenerator::ImplementationList(const MC::UMLClassifier& element) const
{
    // Outside a run the model may change between two calls: nothing is kept.
    TClassifierCache local;
    std::vector<TImplementation> found;
    CollectImplementations(element, FRun ? FRun->Classifiers : local, found);
    std::vector<MC::UMLOperation> result;
    for (const TImplementation& implementation : found)
        result.push_back(implementation.Alike.front()->Operation);
    return result;
}

void PCodeGenerator::CollectImplementations(
    const MC::UMLClassifier& element, TClassifierCache& cache, std::vector<TImplementation>& found) const
{
    // In a run, a class whose bases list nothing is answered without walking them all again:
    // below a deep tree of concrete classes the walks would grow with the depth.
    if (FRun) {
        const TClassifierData& data = ClassifierData(element, true, cache);
        const std::vector<MC::UMLClassifier> parents = data.ClassParents;
        const std::vector<MC::UMLClassifier> interfaces = data.Interfaces;
        const auto lists = [&](const MC::UMLClassifier& base, bool isClass) {
            return MayListOperations(base, isClass, cache);
        };
        // Looks at the bases and not at the class itself, since its own abstract operations ask
        // for no stub in it.
        if (std::none_of(parents.begin(), parents.end(), [&](const auto& base) { return lists(base, true); })
            && std::none_of(
                interfaces.begin(), interfaces.end(), [&](const auto& base) { return lists(base, false); }))
            return;
    }
    TCollection collection;
    // Depth first as a walk of the generalizations and realizations would go, with a stack of
    // its own: a long chain of superclasses must not exhaust the call stack. A classifier is
    // handled when it is taken from the stack and not seen before, which keeps the order of
    // the walk.
    struct TItem {
        // What is still to be visited. The class flag selects the rules for inheritance. The last
        // field is false for the starting class, whose operations are put aside as its own, and
        // for interfaces, where it is not asked.
        MC::UMLClassifier Classifier;
        bool IsClass;
        bool WithOwnOperations;
    };
    // Starts with the class itself. Enumerations come this way too and are walked as classes.
    std::vector<TItem> stack { { element, true, false } };
    std::vector<const TOperation*> own;
    while (!stack.empty()) {
        const TItem item = std::move(stack.back());
        stack.pop_back();
        if (!collection.Visited.insert(kit::IdentityOf(item.Classifier)).second)
            continue;
        TClassifierData& data = ClassifierData(item.Classifier, item.IsClass, cache);
        ReadOperationDetails(data, item.IsClass);
        if (!item.IsClass) {
            for (TClassifierData::TOperation& operation : data.Operations)
                if (operation.IsInherited)
                    collection.Add(operation);
        } else if (item.WithOwnOperations) {
            // The first of concrete and abstract along the way decides. A concrete method met here
            // covers what superclasses and interfaces further on ask for; an abstract one met
            // before it remains to be implemented.
            for (TClassifierData::TOperation& operation : data.Operations) {
                // Constructors are not inherited, nor private methods, nor a method of the
                // package by a class of another package.
                if (operation.IsConstructor || !operation.IsInherited
                    || (operation.Access == 1 && !SamePackage(data, element, cache)))
                    continue;
                if (operation.IsAbstract)
                    collection.Add(operation);
                else
                    collection.Implement(operation);
            }
        } else {
            // Own operations are set aside and not counted as implemented, since they are compared
            // with the pending ones at the end. An abstract one counts as well: what the class
            // declares itself gets no second declaration as a stub.
            for (const TClassifierData::TOperation& operation : data.Operations)
                own.push_back(&operation);
        }
        // Parents first, then the interfaces: pushed in reverse, taken in order.
        for (auto it = data.Interfaces.rbegin(); it != data.Interfaces.rend(); ++it)
            stack.push_back({ *it, false, false });
        // Pushed last and so taken first: the whole chain of superclasses is walked before the
        // interfaces. If Base has a concrete run and the class also realizes an interface asking
        // for run, the implementation is known by the time the interface is reached, and no stub
        // would hide it.
        for (auto it = data.ClassParents.rbegin(); it != data.ClassParents.rend(); ++it)
            stack.push_back({ *it, true, true });
    }
    // What the class declares itself it implements itself, whatever is inherited.
    for (TImplementation& implementation : collection.Pending)
        if (!HasSignatureOf(own, *implementation.Alike.front()))
            found.push_back(std::move(implementation));
}

} // namespace wendrel
