// The type declarations and their members.
#include "addins/csharp/codegen/code_generator.h"

#include "addins/csharp/codegen/type_naming.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/kit/client/operation_text.h"
#include "addins/kit/text/identifiers.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_namespace.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scoped_value.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace dellaq {

namespace MC = MORVANE::Client;
using M = TDellaqMessage;

namespace {

constexpr const char* CSharpProfile = "CSharp";
constexpr const char* NotImplemented = "throw new System.NotImplementedException();";

bool IsInterface(const MC::UMLModelElement& element)
{
    return element && element.IsKindOf("UMLInterface");
}

// An initializer as C# writes it after the colon: base(...) or this(...).
bool IsInitializerForm(const std::string& text)
{
    for (const char* keyword : { "base", "this" }) {
        const size_t length = std::char_traits<char>::length(keyword);
        if (text.compare(0, length, keyword) != 0)
            continue;
        size_t at = length;
        while (at < text.size() && text[at] == ' ')
            ++at;
        if (at < text.size() && text[at] == '(' && text.back() == ')')
            return true;
    }
    return false;
}

// Holds the scope a type's text is written in while the text is written, and restores the
// outer type's.
using TNamingContext = TScopedValue<MC::UMLModelElement>;

// Documentation goes into an XML comment: text that is well-formed markup with tags (as a
// reverse run reads it from a summary) stays as it is; other text has "&", "<" and ">"
// escaped, so that a name such as List<int> or a&b leaves the comment well-formed.
std::string DocumentationXml(const std::string& text)
{
    if (text.find('<') != std::string::npos) {
        try {
            XmlDocument::LoadFromBuffer("<summary>" + text + "</summary>");
            return text;
        } catch (const EXmlError&) {
        }
    }
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

// --- Braces ---------------------------------------------------------------------------------

void PCodeGenerator::OpenBrace()
{
    if (FOptions.BraceOnNewLine)
        FWriter.NewLine();
    FWriter.Write("{");
    FWriter.NewLine();
    FWriter.IncIndent();
}

void PCodeGenerator::CloseBrace()
{
    FWriter.DecIndent();
    FWriter.WriteLine("}");
}

void PCodeGenerator::Body(bool yieldsValue)
{
    OpenBrace();
    if (yieldsValue)
        FWriter.WriteLine(NotImplemented);
    CloseBrace();
}

// --- Types ----------------------------------------------------------------------------------

std::string PCodeGenerator::BaseList(const MC::UMLClassifier& element)
{
    const auto nameOf = [this](const MC::UMLModelElement& base) {
        const auto classifier = base.As<MC::UMLClassifier>();
        return classifier ? TypeText(classifier) : base.GetName();
    };
    std::vector<std::string> names;
    for (const MC::UMLGeneralization& generalization : element.Generalizations())
        if (const MC::UMLGeneralizableElement parent = generalization.GetParent())
            names.push_back(nameOf(parent));
    for (const MC::UMLDependency& dependency : element.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            if (const MC::UMLModelElement supplier = dependency.GetSupplier())
                names.push_back(nameOf(supplier));
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? ": " : ", ") + names[i];
    return text;
}

TTypeNaming& PCodeGenerator::Naming()
{
    if (!FNaming)
        FNaming = std::make_unique<TTypeNaming>(FRootPackage);
    return *FNaming;
}

std::string PCodeGenerator::TypeText(const MC::UMLClassifier& type)
{
    return Naming().TypeName(type, FContext);
}

std::string PCodeGenerator::DeclaredName(const MC::UMLClassifier& type)
{
    return Naming().DeclaredName(type);
}

std::string PCodeGenerator::MemberName(const MC::UMLOperation& operation)
{
    const std::string name = operation.GetName();
    if (operation.GetStereotypeName() == "CSharpIndexer")
        return name;
    const TGenericName split = SplitGenericName(name);
    if (!split.Generic)
        return CSharpIdentifier(name);
    std::string text = CSharpIdentifier(std::string(split.Name)) + "<";
    for (size_t i = 0; i < split.TypeParameters.size(); ++i)
        text += (i == 0 ? "" : ", ") + CSharpIdentifier(std::string(split.TypeParameters[i]));
    return text + ">";
}

void PCodeGenerator::WriteClass(const MC::UMLClass& element, bool nested)
{
    if (FCancelled)
        return;
    if (element.GetName().find_first_not_of(" \t\r\n") == std::string::npos) {
        Log(FormatMsg(M::MSG_CODE_GEN_NONAME, { element.GetMetaClass().GetName(), element.GetPathname() }));
        return;
    }
    const std::string stereotype = element.GetStereotypeName();
    if (stereotype == "CSharpDelegate") {
        WriteDelegate(element, nested);
        return;
    }
    EnsureWriter();
    if (!nested)
        WriteFileHead(element);
    // The base list is read in the class's scope, as its members are.
    const TNamingContext context(FContext, element);
    CheckDistinctOperations(element);
    std::vector<TAbstractOperation> inherited;
    std::vector<std::string> visited;
    CollectAbstractOperations(element, inherited, visited);
    const TScopedValue<std::vector<TOverridable>> overrides(FOverridable, CheckOverrides(element, inherited));
    UnsafeWord(element);
    FWriter.WriteFmt("%s %s %s %s %s %s %s %s", NewWord(element), AccessWord(element, false),
        element.GetIsAbstract() ? "abstract" : "", element.GetIsLeaf() ? "sealed" : "", "",
        stereotype == "CSharpStruct" ? "struct" : "class", DeclaredName(element), BaseList(element));
    OpenBrace();
    WriteMembers(element);
    WriteImplementations(element, std::move(inherited), std::move(visited));
    CloseBrace();
    if (!nested) {
        WriteFileEnd(element);
        FinishElement(element);
    }
}

void PCodeGenerator::WriteInterface(const MC::UMLInterface& element, bool nested)
{
    if (FCancelled)
        return;
    EnsureWriter();
    if (!nested)
        WriteFileHead(element);
    const TNamingContext context(FContext, element);
    CheckDistinctOperations(element);
    UnsafeWord(element);
    FWriter.WriteFmt("%s %s %s %s %s %s %s %s ", NewWord(element), AccessWord(element, false), "", "", "",
        "interface", DeclaredName(element), BaseList(element));
    OpenBrace();
    WriteMembers(element);
    CloseBrace();
    if (!nested) {
        WriteFileEnd(element);
        FinishElement(element);
    }
}

void PCodeGenerator::WriteEnumeration(const MC::UMLEnumeration& element, bool nested)
{
    if (FCancelled)
        return;
    EnsureWriter();
    if (!nested)
        WriteFileHead(element);
    const std::string base = ReadTagString(element, "CSharpEnumeration", "CSharpBasetype");
    FWriter.WriteFmt("%s %s enum %s %s", NewWord(element), AccessWord(element, false), DeclaredName(element),
        base.empty() ? std::string() : ": " + base);
    OpenBrace();
    const int count = element.GetLiteralCount();
    for (int i = 0; i < count; ++i) {
        const MC::UMLEnumerationLiteral literal = element.GetLiteralAt(i);
        FWriter.Write(CSharpIdentifier(literal.GetName()));
        const std::string value = ReadTagString(literal, "CSharpEnumerationLiteral", "CShapEnumLiteralValue");
        if (!value.empty())
            FWriter.Write(" = " + value);
        if (i + 1 < count)
            FWriter.Write(",");
        FWriter.NewLine();
    }
    CloseBrace();
    if (!nested) {
        WriteFileEnd(element);
        FinishElement(element);
    }
}

void PCodeGenerator::WriteDelegate(const MC::UMLClass& element, bool nested)
{
    EnsureWriter();
    if (!nested)
        WriteFileHead(element);
    if (element.GetOperationCount() == 0)
        throw Exception(element.GetName() + "는 Opration 없는 Deleagete입니다.");
    // A delegate declares no scope: its signature is read where it stands.
    const TNamingContext context(FContext, element.GetNamespace());
    const MC::UMLOperation operation = element.GetOperationAt(0);
    FWriter.WriteFmt(
        "%s %s %s %s ", NewWord(operation), AccessWord(operation, false), "delegate", ReturnType(operation));
    FWriter.Write(DeclaredName(element));
    FWriter.WriteFmt("(%s);", ParameterList(operation));
    if (nested) {
        // Inside a body the next member starts its own line.
        FWriter.NewLine();
    } else {
        WriteFileEnd(element);
        FinishElement(element);
    }
}

void PCodeGenerator::WriteMembers(const MC::UMLClassifier& element)
{
    for (const MC::UMLAttribute& attribute : element.Attributes())
        WriteAttribute(attribute);
    for (const MC::UMLAssociationEnd& nearEnd : element.Associations()) {
        const MC::UMLAssociationEnd farEnd = nearEnd.GetOtherSide();
        if (farEnd && farEnd.GetIsNavigable()
            && (!farEnd.GetName().empty() || FOptions.CreateUnnamedAssociationEnds))
            WriteAssociationEnd(element, nearEnd, farEnd);
    }
    for (const MC::UMLOperation& operation : element.Operations())
        WriteOperation(operation, TMode::Own);
    for (const MC::UMLModelElement& owned : element.OwnedElements()) {
        if (const auto nested = owned.As<MC::UMLClass>())
            WriteClass(nested, true);
        else if (const auto nestedInterface = owned.As<MC::UMLInterface>())
            WriteInterface(nestedInterface, true);
        else if (const auto nestedEnumeration = owned.As<MC::UMLEnumeration>())
            WriteEnumeration(nestedEnumeration, true);
    }
}

void PCodeGenerator::WriteImplementations(
    const MC::UMLClass& element, std::vector<TAbstractOperation> inherited, std::vector<std::string> visited)
{
    std::vector<TAbstractOperation> list;
    if (!element.GetIsAbstract())
        list = std::move(inherited);
    CollectInterfaceOperations(element, list, visited);
    for (const TAbstractOperation& record : list)
        if (!FindSameOperation(element, record.Operation)
            && (record.Classifier.IsKindOf("UMLInterface") || record.Classifier.IsKindOf("UMLClass")))
            WriteOperation(record.Operation, TMode::Implementation);
}

void PCodeGenerator::CollectAbstractOperations(const MC::UMLClassifier& classifier,
    std::vector<TAbstractOperation>& list, std::vector<std::string>& visited)
{
    for (const MC::UMLGeneralization& generalization : classifier.Generalizations()) {
        const auto parent = generalization.GetParent().As<MC::UMLClass>();
        if (!parent)
            continue;
        // A walk that met this class already (or a cycle of generalizations) stops here.
        const std::string path = parent.GetPathname();
        if (std::find(visited.begin(), visited.end(), path) != visited.end())
            continue;
        visited.push_back(path);
        if (!parent.GetIsAbstract())
            continue;
        for (const MC::UMLOperation& operation : parent.Operations())
            if (operation.GetIsAbstract())
                list.push_back({ parent, operation });
        CollectAbstractOperations(parent, list, visited);
    }
}

void PCodeGenerator::CollectInterfaceOperations(const MC::UMLClassifier& classifier,
    std::vector<TAbstractOperation>& list, std::vector<std::string>& visited)
{
    std::vector<MC::UMLInterface> interfaces;
    if (classifier.IsKindOf("UMLInterface")) {
        for (const MC::UMLGeneralization& generalization : classifier.Generalizations())
            if (const auto parent = generalization.GetParent().As<MC::UMLInterface>())
                interfaces.push_back(parent);
    } else {
        for (const MC::UMLDependency& dependency : classifier.ClientDependencies())
            if (dependency.IsKindOf("UMLRealization"))
                if (const auto supplier = dependency.GetSupplier().As<MC::UMLInterface>())
                    interfaces.push_back(supplier);
    }
    for (const MC::UMLInterface& interface : interfaces) {
        const std::string path = interface.GetPathname();
        if (std::find(visited.begin(), visited.end(), path) != visited.end())
            continue;
        visited.push_back(path);
        // A static member is the interface's own: no implementer has it to implement.
        for (const MC::UMLOperation& operation : interface.Operations())
            if (operation.GetOwnerScope() != MORVANE::skClassifier)
                list.push_back({ interface, operation });
        CollectInterfaceOperations(interface, list, visited);
    }
}

bool PCodeGenerator::FindSameOperation(const MC::UMLClass& element, const MC::UMLOperation& operation)
{
    // As C# matches members: ref and out told from a value but not from each other; a member
    // implements an interface's only with its very result, while it overrides an abstract one
    // whatever its result.
    const bool withResult = IsInterface(operation.GetOwner());
    const std::string name = operation.GetName();
    const std::string wanted = SignatureKey(operation, withResult, false);
    for (const MC::UMLOperation& own : element.Operations())
        if (SplitGenericName(own.GetName()).Name == SplitGenericName(name).Name
            && SignatureKey(own, withResult, false) == wanted)
            return true;
    return false;
}

std::string PCodeGenerator::SignatureKey(const MC::UMLOperation& operation, bool withResult, bool refOutApart)
{
    // Constructors are declared under their class's name, whatever their own.
    const std::string stereotype = operation.GetStereotypeName();
    const std::string name = operation.GetName();
    // A generic method is told by the number of its type parameters, which its parameters
    // name by their place: M<T>(T) and M<U>(U) are one signature, M(int) and M<T>(int) two.
    const TGenericName generic = SplitGenericName(name);
    std::string key = stereotype != "create"                 ? std::string(generic.Name)
        : operation.GetOwnerScope() == MORVANE::skClassifier ? ".cctor"
                                                             : ".ctor";
    if (generic.Generic)
        key += "`" + std::to_string(generic.TypeParameters.size());
    std::optional<std::string> result;
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        const MC::UMLClassifier type = parameter.GetType_();
        std::string text = type ? "#" + type.GetGuid() : parameter.GetTypeExpression();
        std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
        if (!type)
            for (size_t i = 0; i < generic.TypeParameters.size(); ++i)
                if (text == generic.TypeParameters[i])
                    text = "``" + std::to_string(i);
        text += ArraySuffix(parameter);
        const MORVANE::UMLParameterDirectionKind direction = parameter.GetDirectionKind();
        if (direction == MORVANE::pdkReturn) {
            if (!result)
                result = std::move(text);
            continue;
        }
        const char* mode = "";
        if (direction == MORVANE::pdkInout)
            mode = refOutApart ? "ref " : "&";
        else if (direction == MORVANE::pdkOut)
            mode = refOutApart ? "out " : "&";
        key += "|" + std::string(mode) + text;
    }
    return withResult ? key + "|" + result.value_or("void") : key;
}

namespace {

// The access word of a class member as C# reads it: none is private.
std::string AccessText(const std::string& word)
{
    return word.empty() ? "private" : word;
}

// Constructors, destructors and operators override nothing.
bool CanOverride(const MC::UMLOperation& operation)
{
    const std::string stereotype = operation.GetStereotypeName();
    return stereotype != "create" && stereotype != "destroy" && stereotype != "CSharpOperator";
}

std::string OperationText(const MC::UMLOperation& operation)
{
    const MC::UMLClassifier owner = operation.GetOwner();
    return kit::VisibleName(
        (owner ? owner.GetPathname() + "." : std::string()) + kit::ModelSignature(operation));
}

} // namespace

std::vector<PCodeGenerator::TOverridable> PCodeGenerator::CheckOverrides(
    const MC::UMLClass& element, const std::vector<TAbstractOperation>& inherited)
{
    kit::TNameRefusals refusals;
    // C# has no private abstract member: nothing could override it.
    for (const MC::UMLOperation& own : element.Operations())
        if (own.GetIsAbstract() && CanOverride(own) && AccessText(AccessWord(own, false)) == "private")
            refusals.Add(FormatMsg(M::ERR_PRIVATE_ABSTRACT, { OperationText(own) }));
    // The nearest abstract operation of a signature is the one an override meets.
    std::vector<TOverridable> overridable;
    std::vector<MC::UMLOperation> operations;
    for (const TAbstractOperation& record : inherited) {
        std::string key = SignatureKey(record.Operation, false, true);
        if (std::any_of(overridable.begin(), overridable.end(),
                [&](const TOverridable& known) { return known.Key == key; }))
            continue;
        overridable.push_back({ std::move(key), AccessWord(record.Operation, false) });
        operations.push_back(record.Operation);
    }
    std::vector<bool> overridden(operations.size(), !element.GetIsAbstract());
    const auto blankless = [](std::string text) {
        std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
        return text;
    };
    for (const MC::UMLOperation& own : element.Operations()) {
        if (overridable.empty())
            break;
        if (!CanOverride(own))
            continue;
        const std::string key = SignatureKey(own, false, true);
        size_t at = 0;
        while (at < overridable.size() && overridable[at].Key != key)
            ++at;
        if (at == overridable.size())
            continue;
        const MC::UMLOperation& meant = operations[at];
        overridden[at] = true;
        if (own.GetOwnerScope() == MORVANE::skClassifier) {
            refusals.Add(FormatMsg(M::ERR_STATIC_OVERRIDE, { OperationText(own), OperationText(meant) }));
            continue;
        }
        if (const std::string result = ReturnType(own), meantResult = ReturnType(meant);
            blankless(result) != blankless(meantResult))
            refusals.Add(FormatMsg(
                M::ERR_OVERRIDE_RESULT, { OperationText(own), result, OperationText(meant), meantResult }));
        // An operation left public, as the model makes it, takes the abstract one's access; one
        // the model sets to another cannot override it.
        const std::string access = AccessWord(own, false);
        if (access != overridable[at].Access && access != "public")
            refusals.Add(FormatMsg(M::ERR_OVERRIDE_ACCESS,
                { OperationText(own), AccessText(access), OperationText(meant),
                    AccessText(overridable[at].Access) }));
    }
    // An abstract class that leaves one to its subclasses does not override it.
    for (size_t i = 0; i < operations.size(); ++i)
        if (overridden[i] && AccessText(overridable[i].Access) == "private")
            refusals.Add(FormatMsg(M::ERR_PRIVATE_ABSTRACT, { OperationText(operations[i]) }));
    refusals.RaiseAny();
    return overridable;
}

void PCodeGenerator::CheckDistinctOperations(const MC::UMLClassifier& element)
{
    // C# tells overloads apart by their names and parameter types, a value from ref or out but
    // not those from each other; a result, "params" or a parameter's name makes no other.
    kit::TNameRefusals refusals;
    std::vector<std::pair<std::string, MC::UMLOperation>> seen;
    for (const MC::UMLOperation& operation : element.Operations()) {
        const std::string stereotype = operation.GetStereotypeName();
        if (stereotype == "CSharpProperty" || stereotype == "CSharpEvent" || stereotype == "CSharpOperator"
            || stereotype == "destroy")
            continue;
        std::string key = SignatureKey(operation, false, false);
        for (const auto& [otherKey, other] : seen) {
            if (otherKey != key)
                continue;
            if (SignatureKey(other, false, true) != SignatureKey(operation, false, true))
                refusals.Add(FormatMsg(M::ERR_REF_OUT_OVERLOADS,
                    { operation.GetPathname(), ParameterList(other), ParameterList(operation) }));
            else
                refusals.Add(FormatMsg(M::ERR_SAME_SIGNATURE,
                    { kit::VisibleName(element.GetPathname()), kit::VisibleName(kit::ModelSignature(other)),
                        kit::VisibleName(kit::ModelSignature(operation)) }));
        }
        seen.emplace_back(std::move(key), operation);
    }
    refusals.RaiseAny();
}

// --- Modifier words and type texts ----------------------------------------------------------

std::string PCodeGenerator::NewWord(const MC::ExtensibleModel& element)
{
    return ReadTagBoolean(element, "CSharpExtend", "CSharpNew") ? "new" : "";
}

std::string PCodeGenerator::AccessWord(const MC::UMLModelElement& element, bool ownedByInterface)
{
    if (ownedByInterface)
        return {};
    const MORVANE::UMLVisibilityKind visibility = element.GetVisibility();
    std::string word;
    switch (visibility) {
    case MORVANE::vkPublic:
        word = "public";
        break;
    case MORVANE::vkProtected:
        word = "protected";
        break;
    case MORVANE::vkPrivate:
        word = "private";
        break;
    default:
        break;
    }
    if (ReadTagBoolean(element, "CSharpClassMember", "CSharpInternal"))
        word = visibility == MORVANE::vkProtected ? "protected internal" : "internal";
    return word;
}

std::string PCodeGenerator::UnsafeWord(const MC::ExtensibleModel& element)
{
    // Read for the model's sake; the word itself is never written.
    ReadTagBoolean(element, "CSharpExtend", "CSharpUnsafe");
    return {};
}

std::string PCodeGenerator::VolatileWord(const MC::ExtensibleModel& element)
{
    return ReadTagBoolean(element, "CSharpField", "CSharpVolatile") ? "volatile" : "";
}

std::string PCodeGenerator::ConversionWord(const MC::UMLOperation& operation)
{
    if (ReadTagBoolean(operation, "CSharpOperation", "CSharpImplicit"))
        return "implicit";
    if (ReadTagBoolean(operation, "CSharpOperation", "CSharpExplicit"))
        return "explicit";
    return {};
}

std::string PCodeGenerator::ArraySuffix(const MC::ExtensibleModel& element)
{
    std::string suffix;
    for (int i = ReadTagInteger(element, "CSharpDimension", "CSharpDimension"); i > 0; --i)
        suffix += "[]";
    return suffix;
}

std::string PCodeGenerator::ParameterType(
    const MC::UMLParameter& parameter, MORVANE::UMLParameterDirectionKind direction)
{
    std::string prefix;
    switch (direction) {
    case MORVANE::pdkInout:
        prefix = "ref ";
        break;
    case MORVANE::pdkOut:
        prefix = "out ";
        break;
    default:
        if (ReadTagBoolean(parameter, "CSharpParameter", "CSharpParams"))
            prefix = "params ";
        break;
    }
    std::string name;
    if (const MC::UMLClassifier type = parameter.GetType_())
        name = TypeText(type);
    else
        name = parameter.GetTypeExpression();
    if (name.empty())
        throw Exception(FormatMsg(M::ERR_PARAMETER_NO_TYPE, { parameter.GetPathname() }));
    return prefix + name + ArraySuffix(parameter);
}

std::string PCodeGenerator::ReturnType(const MC::UMLOperation& operation)
{
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (const MORVANE::UMLParameterDirectionKind direction = parameter.GetDirectionKind();
            direction == MORVANE::pdkReturn)
            return ParameterType(parameter, direction);
    return ConversionWord(operation).empty() ? "void" : "";
}

std::string PCodeGenerator::ParameterList(const MC::UMLOperation& operation)
{
    std::string text;
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        const MORVANE::UMLParameterDirectionKind direction = parameter.GetDirectionKind();
        if (direction == MORVANE::pdkReturn)
            continue;
        if (!text.empty())
            text += ", ";
        text += ParameterType(parameter, direction) + " " + CSharpIdentifier(parameter.GetName());
        const std::string value = parameter.GetDefaultValue();
        if (!value.empty())
            text += " = " + value;
    }
    return text;
}

bool PCodeGenerator::HasOutParameter(const MC::UMLOperation& operation)
{
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() == MORVANE::pdkOut)
            return true;
    return false;
}

bool PCodeGenerator::HasOwnBody(const MC::UMLOperation& operation, bool ownedByInterface)
{
    // An interface's static member is no implementer's to implement, abstract or not.
    if (ownedByInterface ? operation.GetOwnerScope() != MORVANE::skClassifier : operation.GetIsAbstract())
        return false;
    return !ReadTagBoolean(operation, "CSharpOperation", "CSharpExtern");
}

// --- Members --------------------------------------------------------------------------------

void PCodeGenerator::WriteDocumentation(const MC::UMLModelElement& element)
{
    if (!FOptions.CreateCSharpDoc)
        return;
    const std::string documentation = DocumentationXml(element.GetDocumentation());
    if (!documentation.empty()) {
        FWriter.WriteLine("/// <summary>");
        size_t start = 0;
        while (start <= documentation.size()) {
            size_t end = documentation.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = documentation.size();
            FWriter.WriteLine("/// " + documentation.substr(start, end - start));
            if (end < documentation.size() && documentation[end] == '\r' && end + 1 < documentation.size()
                && documentation[end + 1] == '\n')
                ++end;
            start = end + 1;
        }
        FWriter.WriteLine("/// </summary>");
    } else if (FOptions.CreateEmptyCSharpDoc) {
        FWriter.WriteLine("/// <summary></summary>");
    }
}

void PCodeGenerator::WriteAttribute(const MC::UMLAttribute& attribute)
{
    WriteDocumentation(attribute);
    std::string type;
    if (const MC::UMLClassifier typed = attribute.GetType_())
        type = TypeText(typed);
    else
        type = attribute.GetTypeExpression();
    if (type.empty())
        type = "object";
    type += ArraySuffix(attribute);
    const std::string initial = attribute.GetInitialValue();
    const std::string initialText = initial.empty() ? std::string() : " = " + initial;
    if (ReadTagBoolean(attribute, "CSharpField", "CSharpConst")) {
        FWriter.WriteLineFmt("%s %s %s %s %s %s;", NewWord(attribute), AccessWord(attribute, false), "const",
            type, CSharpIdentifier(attribute.GetName()), initialText);
    } else {
        FWriter.WriteLineFmt("%s %s %s %s %s %s %s %s %s;", NewWord(attribute), AccessWord(attribute, false),
            UnsafeWord(attribute), attribute.GetOwnerScope() == MORVANE::skClassifier ? "static" : "",
            attribute.GetChangeability() == MORVANE::ckFrozen ? "readonly" : "", VolatileWord(attribute),
            type, CSharpIdentifier(attribute.GetName()), initialText);
    }
}

void PCodeGenerator::WriteAssociationEnd(
    const MC::UMLClassifier& owner, const MC::UMLAssociationEnd& nearEnd, const MC::UMLAssociationEnd& farEnd)
{
    WriteDocumentation(farEnd);
    std::string name = CSharpIdentifier(farEnd.GetName());
    if (name.empty())
        name = "UnspecifiedType" + std::to_string(owner.IndexOfAssociation(nearEnd) + 1);
    const MC::UMLClassifier participant = farEnd.GetParticipant();
    const std::string type = (participant ? TypeText(participant) : std::string()) + ArraySuffix(farEnd);
    if (ReadTagBoolean(farEnd, "CSharpField", "CSharpConst")) {
        FWriter.WriteLineFmt(
            "%s %s %s %s %s;", NewWord(farEnd), AccessWord(farEnd, false), "const", type, name);
    } else {
        FWriter.WriteLineFmt("%s %s %s %s %s %s %s %s;", NewWord(farEnd), AccessWord(farEnd, false),
            UnsafeWord(farEnd), ReadTagBoolean(farEnd, "CSharpExtend", "CSharpStatic") ? "static" : "",
            farEnd.GetChangeability() == MORVANE::ckFrozen ? "readonly" : "", VolatileWord(farEnd), type,
            name);
    }
}

std::string PCodeGenerator::WriteOperationHead(
    const MC::UMLOperation& operation, TMode mode, const char* keyword)
{
    const MC::UMLClassifier owner = operation.GetOwner();
    const bool ownedByInterface = IsInterface(owner);
    const std::string returnType = ReturnType(operation);
    const std::string type = keyword ? std::string(keyword) + " " + returnType : returnType;
    if (mode == TMode::Implementation) {
        if (ownedByInterface) {
            // An explicit member of the interface: no modifier at all.
            FWriter.WriteFmt("%s ", type);
            FWriter.Write(TypeText(owner) + "." + MemberName(operation));
        } else {
            FWriter.WriteFmt("%s %s %s ", AccessWord(operation, false), "override", type);
            FWriter.Write(MemberName(operation));
        }
        return returnType;
    }
    UnsafeWord(operation);
    const bool isStatic = operation.GetOwnerScope() == MORVANE::skClassifier;
    const bool isVirtual = ReadTagBoolean(operation, "CSharpOperation", "CSharpVirtual");
    const bool tagged = ReadTagBoolean(operation, "CSharpOperation", "CSharpOverride");
    // A class's own operation that an abstract one of its bases declares overrides it, tagged
    // or not, with that one's access: C# refuses it otherwise. An override is virtual of itself.
    const TOverridable* overridden = nullptr;
    if (!ownedByInterface && !isStatic && !FOverridable.empty()) {
        const std::string key = SignatureKey(operation, false, true);
        const auto found = std::find_if(FOverridable.begin(), FOverridable.end(),
            [&](const TOverridable& record) { return record.Key == key; });
        if (found != FOverridable.end())
            overridden = &*found;
    }
    const bool inherited = !tagged && overridden;
    const bool overrides = tagged || inherited;
    // Sealing stops further overriding: only an override can be sealed.
    FWriter.WriteFmt("%s %s %s %s %s %s %s %s %s %s ", NewWord(operation),
        overridden ? overridden->Access : AccessWord(operation, ownedByInterface), isStatic ? "static" : "",
        isVirtual && !inherited ? "virtual" : "", operation.GetIsLeaf() && overrides ? "sealed" : "",
        overrides ? "override" : "", operation.GetIsAbstract() && !ownedByInterface ? "abstract" : "",
        ReadTagBoolean(operation, "CSharpOperation", "CSharpExtern") ? "extern" : "", "", type);
    FWriter.Write(MemberName(operation));
    return returnType;
}

std::string PCodeGenerator::ConstructorInitializer(const MC::UMLOperation& operation)
{
    const std::string text = ReadTagString(operation, "CSharpOperation", "CSharpConstructorInitializer");
    if (text.empty())
        return {};
    if (!IsInitializerForm(text)) {
        Log(FormatMsg(M::ERR_CONSTRUCTOR_INITIALIZER, { operation.GetName(), text }));
        return {};
    }
    return ":" + text;
}

void PCodeGenerator::WriteOperation(const MC::UMLOperation& operation, TMode mode)
{
    WriteDocumentation(operation);
    const MC::UMLClassifier owner = operation.GetOwner();
    const bool ownedByInterface = IsInterface(owner);
    const bool isExtern = ReadTagBoolean(operation, "CSharpOperation", "CSharpExtern");
    const bool ownBody = mode == TMode::Own && HasOwnBody(operation, ownedByInterface);
    const std::string stereotype = operation.GetStereotypeName();
    if (stereotype == "CSharpProperty" || stereotype == "CSharpIndexer") {
        WriteProperty(operation, mode, stereotype == "CSharpIndexer");
        return;
    }
    if (stereotype == "CSharpEvent") {
        WriteEvent(operation, mode);
        return;
    }
    if (stereotype == "CSharpOperator") {
        UnsafeWord(operation);
        // C# operators are always static.
        FWriter.WriteFmt("%s %s %s %s %s %s %s ", "public", "static", isExtern ? "extern" : "", "",
            ConversionWord(operation), ReturnType(operation), "operator");
        FWriter.Write(operation.GetName());
        FWriter.WriteFmt("(%s)", ParameterList(operation));
        if (ownBody)
            Body(true);
        else
            FWriter.WriteLine(";");
        return;
    }
    // Constructors and destructors carry the name of the class they stand in, whatever their own.
    const auto className = [&] {
        const auto enclosing = FContext.As<MC::UMLClassifier>();
        return enclosing ? DeclaredName(enclosing) : CSharpIdentifier(operation.GetName());
    };
    if (stereotype == "create") {
        UnsafeWord(operation);
        FWriter.WriteFmt("%s %s %s %s %s ", AccessWord(operation, ownedByInterface),
            operation.GetOwnerScope() == MORVANE::skClassifier ? "static" : "",
            operation.GetIsAbstract() ? "abstract" : "", isExtern ? "extern" : "", "");
        FWriter.Write(className());
        FWriter.WriteFmt("(%s)", ParameterList(operation));
        FWriter.Write(ConstructorInitializer(operation));
        if (ownBody)
            Body(HasOutParameter(operation));
        else
            FWriter.WriteLine(";");
        return;
    }
    if (stereotype == "destroy") {
        UnsafeWord(operation);
        FWriter.WriteFmt("%s %s ", isExtern ? "extern" : "", "");
        FWriter.Write("~" + className());
        FWriter.Write("()");
        if (ownBody)
            Body(false);
        else
            FWriter.WriteLine(";");
        return;
    }
    const std::string returnType = WriteOperationHead(operation, mode, nullptr);
    FWriter.WriteFmt("(%s)", ParameterList(operation));
    if (mode == TMode::Implementation || ownBody)
        Body(returnType != "void" || HasOutParameter(operation));
    else
        FWriter.WriteLine(";");
}

void PCodeGenerator::WriteProperty(const MC::UMLOperation& operation, TMode mode, bool indexer)
{
    const bool hasBody
        = mode == TMode::Implementation || HasOwnBody(operation, IsInterface(operation.GetOwner()));
    WriteOperationHead(operation, mode, nullptr);
    if (indexer)
        FWriter.WriteFmt("[%s]", ParameterList(operation));
    bool getter = ReadTagBoolean(operation, "CSharpOperation", "CSharpGetter");
    bool setter = ReadTagBoolean(operation, "CSharpOperation", "CSharpSetter");
    // A property needs an accessor: without tags it has both.
    if (!getter && !setter)
        getter = setter = true;
    OpenBrace();
    if (getter) {
        FWriter.Write("get");
        if (hasBody)
            Body(true);
        else
            FWriter.WriteLine(";");
    }
    if (setter) {
        FWriter.Write("set");
        if (hasBody)
            Body(false);
        else
            FWriter.WriteLine(";");
    }
    CloseBrace();
}

void PCodeGenerator::WriteEvent(const MC::UMLOperation& operation, TMode mode)
{
    const bool ownedByInterface = IsInterface(operation.GetOwner());
    const bool explicitMember = mode == TMode::Implementation && ownedByInterface;
    const bool hasBody = mode == TMode::Implementation || HasOwnBody(operation, ownedByInterface);
    const bool accessors = ReadTagBoolean(operation, "CSharpOperation", "CSharpAdd")
        || ReadTagBoolean(operation, "CSharpOperation", "CSharpRemove");
    WriteOperationHead(operation, mode, "event");
    // An event with accessors has both; an explicit member of an interface must have them.
    if (hasBody && (accessors || explicitMember)) {
        OpenBrace();
        FWriter.Write("add");
        Body(false);
        FWriter.Write("remove");
        Body(false);
        CloseBrace();
    } else {
        FWriter.WriteLine(";");
    }
}

} // namespace dellaq
