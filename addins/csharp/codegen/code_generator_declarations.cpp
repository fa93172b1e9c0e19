// The type declarations and their members.
#include "addins/csharp/codegen/code_generator.h"

#include "addins/csharp/codegen/type_identity.h"
#include "addins/csharp/codegen/type_naming.h"
#include "addins/csharp/messages/dellaq_messages.h"
#include "addins/csharp/reverse/codemodel/cs_type_text.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/client/name_bearer.h"
#include "addins/kit/client/operation_text.h"
#include "addins/kit/text/identifiers.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_template_parameter.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scoped_value.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <optional>
#include <utility>

namespace dellaq {

namespace MC = MORVANE::Client;
using M = TDellaqMessage;

bool IsIndexer(const MC::UMLOperation& operation)
{
    const std::string stereotype = operation.GetStereotypeName();
    if (stereotype == "CSharpIndexer")
        return true;
    // No property has parameters.
    if (stereotype != "CSharpProperty" || operation.GetName() != "this")
        return false;
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() != MORVANE::pdkReturn)
            return true;
    return false;
}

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

// The name C# tells an operation by, without type parameters: an indexer's is "this".
std::string PlainMemberName(const MC::UMLOperation& operation)
{
    if (IsIndexer(operation))
        return "this";
    return std::string(SplitGenericName(operation.GetName()).Name);
}

bool IsNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@'
        || static_cast<unsigned char>(c) >= 0x80;
}

// `text` with each name in it (an identifier with its dots and "::", "global::System.Int32"
// whole) replaced by what `map` makes of it.
template <class F> std::string MapNames(const std::string& text, F&& map)
{
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (!IsNameCharacter(text[at])) {
            result += text[at++];
            continue;
        }
        size_t end = at;
        while (end < text.size() && (IsNameCharacter(text[end]) || text[end] == '.' || text[end] == ':'))
            ++end;
        result += map(std::string_view(text).substr(at, end - at));
        at = end;
    }
    return result;
}

std::string Substitute(const std::string& text, const std::vector<std::pair<std::string, std::string>>& map)
{
    if (map.empty())
        return text;
    return MapNames(text, [&](std::string_view name) {
        for (const auto& [parameter, argument] : map)
            if (name == parameter)
                return argument;
        return std::string(name);
    });
}

// Constructors, destructors and operators override nothing.
bool CanOverride(const MC::UMLOperation& operation)
{
    const std::string stereotype = operation.GetStereotypeName();
    return stereotype != "create" && stereotype != "destroy" && stereotype != "CSharpOperator";
}

enum class TMemberKind { Method, Property, Indexer, Event };

TMemberKind MemberKindOf(const MC::UMLOperation& operation)
{
    if (IsIndexer(operation))
        return TMemberKind::Indexer;
    const std::string stereotype = operation.GetStereotypeName();
    return stereotype == "CSharpProperty" ? TMemberKind::Property
        : stereotype == "CSharpEvent"     ? TMemberKind::Event
                                          : TMemberKind::Method;
}

std::string BlanksCollapsed(const std::string& text)
{
    std::string result;
    bool blank = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = !result.empty();
            continue;
        }
        if (blank)
            result += ' ';
        blank = false;
        result += c;
    }
    return result;
}

// "where" clauses that stay on their declaration's line and close nothing they did not open.
bool AreWhereClauses(const std::string& text)
{
    if (!text.starts_with("where") || text.size() < 6 || static_cast<unsigned char>(text[5]) > ' ')
        return false;
    if (text.find("//") != std::string::npos || text.find("/*") != std::string::npos)
        return false;
    int angle = 0, round = 0, square = 0;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < ' ' && c != '\t' && c != '\r' && c != '\n') || u == 0x7F || c == ';' || c == '{' || c == '}'
            || c == '"' || c == '\'' || c == '#')
            return false;
        angle += c == '<' ? 1 : c == '>' ? -1 : 0;
        round += c == '(' ? 1 : c == ')' ? -1 : 0;
        square += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (angle < 0 || round < 0 || square < 0)
            return false;
    }
    return angle == 0 && round == 0 && square == 0;
}

// Whether the walk over bases meets the base at `path`, named `text` (its type arguments
// included), for the first time; records it. A cycle of generic bases names one base with ever
// other arguments: a base is met under a bounded number of names.
bool FirstVisit(std::vector<std::string>& visited, const std::string& path, const std::string& text)
{
    constexpr ptrdiff_t MostNames = 16;
    const std::string prefix = path + "|";
    const std::string key = prefix + text;
    if (std::find(visited.begin(), visited.end(), key) != visited.end()
        || std::count_if(visited.begin(), visited.end(),
               [&](const std::string& known) { return known.starts_with(prefix); })
            >= MostNames)
        return false;
    visited.push_back(key);
    return true;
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
    const auto nameOf = [&](const MC::UMLModelElement& base, const MC::UMLModelElement& link) {
        const auto classifier = base.As<MC::UMLClassifier>();
        return classifier ? BaseArguments(classifier, link, element, {}).second : base.GetName();
    };
    std::vector<std::string> names;
    for (const MC::UMLGeneralization& generalization : element.Generalizations())
        if (const MC::UMLGeneralizableElement parent = generalization.GetParent())
            names.push_back(nameOf(parent, generalization));
    for (const MC::UMLDependency& dependency : element.ClientDependencies())
        if (dependency.IsKindOf("UMLRealization"))
            if (const MC::UMLModelElement supplier = dependency.GetSupplier())
                names.push_back(nameOf(supplier, dependency));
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
    // An indexer is declared as "this", whatever the operation is called.
    if (IsIndexer(operation))
        return "this";
    const std::string name = operation.GetName();
    const TGenericName split = SplitGenericName(name);
    if (!split.Generic)
        return CSharpIdentifier(name);
    std::string text = CSharpIdentifier(std::string(split.Name)) + "<";
    for (size_t i = 0; i < split.TypeParameters.size(); ++i)
        text += (i == 0 ? "" : ", ") + CSharpIdentifier(std::string(split.TypeParameters[i]));
    return text + ">";
}

// --- Generics -------------------------------------------------------------------------------

const PCodeGenerator::TTypeParameters& PCodeGenerator::TypeParametersOf(const MC::UMLClassifier& type)
{
    if (!FTypeParameters)
        FTypeParameters = std::make_unique<kit::TIdentityRecords<TTypeParameters>>();
    const void* const identity = kit::IdentityOf(type);
    if (const TTypeParameters* known = FTypeParameters->Find(identity))
        return *known;
    TTypeParameters read;
    if (const auto cls = type.As<MC::UMLClass>()) {
        if (cls.GetTemplateParameterCount() > 0) {
            // Only a delegate's type parameters have a variance, which their type holds.
            const bool delegate = cls.GetStereotypeName() == "CSharpDelegate";
            for (const MC::UMLTemplateParameter& parameter : cls.TemplateParameters()) {
                read.Names.push_back(parameter.GetName());
                std::string variance
                    = delegate ? BlanksCollapsed(parameter.GetParameterType()) : std::string();
                read.Variances.push_back(variance == "in" || variance == "out" ? variance : std::string());
            }
        }
    } else if (type && type.IsKindOf("UMLInterface")) {
        for (std::string item :
            SplitTypeArguments(ReadTagString(type, "CSharpInterface", "CSharpTypeParameters"))) {
            item = BlanksCollapsed(item);
            std::string variance;
            for (const char* word : { "in ", "out " })
                if (item.starts_with(word)) {
                    variance = std::string(word, std::char_traits<char>::length(word) - 1);
                    item.erase(0, variance.size() + 1);
                }
            read.Names.push_back(std::move(item));
            read.Variances.push_back(std::move(variance));
        }
    }
    return FTypeParameters->Add(identity, std::move(read));
}

std::string PCodeGenerator::TypeParameterList(const MC::UMLClassifier& type)
{
    const TTypeParameters& parameters = TypeParametersOf(type);
    std::string text;
    for (size_t i = 0; i < parameters.Names.size(); ++i)
        text += (i == 0 ? "<" : ", ") + (parameters.Variances[i].empty() ? "" : parameters.Variances[i] + " ")
            + CSharpIdentifier(parameters.Names[i]);
    return text.empty() ? text : text + ">";
}

std::string PCodeGenerator::ConstraintClauses(const MC::ExtensibleModel& element)
{
    const std::string text = BlanksCollapsed(ReadTagString(element, "CSharpGeneric", "CSharpConstraints"));
    return text.empty() ? text : " " + text;
}

void PCodeGenerator::CheckConstraints(
    const MC::UMLModelElement& element, bool generic, kit::TNameRefusals& refusals)
{
    // A declaration without type parameters has its tag read nowhere.
    if (!generic)
        return;
    const std::string text = ReadTagString(element, "CSharpGeneric", "CSharpConstraints");
    if (!BlanksCollapsed(text).empty() && !AreWhereClauses(BlanksCollapsed(text)))
        refusals.Add(FormatMsg(
            M::ERR_INVALID_CONSTRAINTS, { kit::VisibleName(text), kit::VisibleName(element.GetPathname()) }));
}

std::string PCodeGenerator::GenericReference(
    const MC::UMLClassifier& type, const std::string& arguments, const MC::UMLModelElement& bearer)
{
    std::vector<MC::UMLModelElement> outers;
    const std::string text = Naming().TypeName(type, FContext, &outers);
    const auto refuse = [&](const MC::UMLClassifier& generic) {
        return Exception(FormatMsg(M::ERR_TYPE_ARGUMENTS,
            { kit::VisibleName(bearer.GetPathname()), kit::VisibleName(generic.GetPathname()),
                std::to_string(TypeParametersOf(generic).Names.size()) }));
    };
    // Written from outside a generic class, a type nested in it needs that class's arguments,
    // which no reference in the model says.
    for (const MC::UMLModelElement& outer : outers)
        if (const auto cls = outer.As<MC::UMLClassifier>(); cls && !TypeParametersOf(cls).Names.empty())
            throw refuse(cls);
    const size_t count = TypeParametersOf(type).Names.size();
    if (count == 0)
        return text;
    if (SplitTypeArguments(arguments).size() != count)
        throw refuse(type);
    return text + "<" + arguments + ">";
}

std::string PCodeGenerator::ReferenceText(const MC::UMLClassifier& type, const MC::UMLModelElement& bearer)
{
    if (TypeParametersOf(type).Names.empty())
        return GenericReference(type, {}, bearer);
    // The type arguments stand in the type expression beside the classifier.
    std::string expression;
    if (const auto parameter = bearer.As<MC::UMLParameter>())
        expression = parameter.GetTypeExpression();
    else if (const auto feature = bearer.As<MC::UMLAttribute>())
        expression = feature.GetTypeExpression();
    return GenericReference(type, LastTypeArguments(expression), bearer);
}

std::string PCodeGenerator::Substituted(const std::string& text) const
{
    return Substitute(text, FSubstitution);
}

std::pair<PCodeGenerator::TSubstitution, std::string> PCodeGenerator::BaseArguments(
    const MC::UMLClassifier& base, const MC::UMLModelElement& link, const MC::UMLModelElement& bearer,
    const TSubstitution& outer)
{
    const TTypeParameters& parameters = TypeParametersOf(base);
    if (parameters.Names.empty())
        return { {}, GenericReference(base, {}, bearer) };
    std::string arguments;
    for (const std::string& argument :
        SplitTypeArguments(ReadTagString(link, "CSharpBase", "CSharpTypeArguments")))
        arguments += (arguments.empty() ? "" : ", ") + Substitute(argument, outer);
    std::string text = GenericReference(base, arguments, bearer);
    TSubstitution substitution;
    const std::vector<std::string> split = SplitTypeArguments(arguments);
    for (size_t i = 0; i < parameters.Names.size() && i < split.size(); ++i)
        substitution.emplace_back(parameters.Names[i], split[i]);
    return { std::move(substitution), std::move(text) };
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
    std::string bases = BaseList(element);
    if (!TypeParametersOf(element).Names.empty())
        bases += ConstraintClauses(element);
    CheckDistinctOperations(element);
    std::vector<TAbstractOperation> inherited;
    std::vector<std::string> visited;
    CollectAbstractOperations(element, inherited, visited);
    std::vector<TAbstractOperation> realized;
    CollectInterfaceOperations(element, realized, visited);
    const TScopedValue<std::vector<TOverridable>> overrides(
        FOverridable, CheckOverrides(element, inherited, realized));
    UnsafeWord(element);
    FWriter.WriteFmt("%s %s %s %s %s %s %s %s", NewWord(element), AccessWord(element, false),
        element.GetIsAbstract() ? "abstract" : "", element.GetIsLeaf() ? "sealed" : "", "",
        stereotype == "CSharpStruct" ? "struct" : "class", DeclaredName(element) + TypeParameterList(element),
        bases);
    OpenBrace();
    WriteMembers(element);
    WriteImplementations(element, std::move(inherited), std::move(realized));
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
    std::string bases = BaseList(element);
    if (!TypeParametersOf(element).Names.empty())
        bases += ConstraintClauses(element);
    CheckDistinctOperations(element);
    UnsafeWord(element);
    FWriter.WriteFmt("%s %s %s %s %s %s %s %s ", NewWord(element), AccessWord(element, false), "", "", "",
        "interface", DeclaredName(element) + TypeParameterList(element), bases);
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
    FWriter.Write(DeclaredName(element) + TypeParameterList(element));
    FWriter.WriteFmt("(%s)%s;", ParameterList(operation),
        TypeParametersOf(element).Names.empty() ? std::string() : ConstraintClauses(element));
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

void PCodeGenerator::WriteImplementations(const MC::UMLClass& element,
    std::vector<TAbstractOperation> inherited, std::vector<TAbstractOperation> realized)
{
    std::vector<TAbstractOperation> list;
    if (!element.GetIsAbstract())
        list = std::move(inherited);
    std::move(realized.begin(), realized.end(), std::back_inserter(list));
    // One override for each signature, however many abstract classes up the chain declare it.
    std::unordered_set<std::string> overridden;
    for (const TAbstractOperation& record : list)
        if (!FindSameOperation(element, record)
            && (record.Classifier.IsKindOf("UMLInterface") || record.Classifier.IsKindOf("UMLClass"))) {
            // Written with the type arguments the class gives its base.
            const TScopedValue<TSubstitution> arguments(FSubstitution, ArgumentsOf(record));
            std::optional<std::pair<bool, bool>> accessors;
            if (!IsInterface(record.Classifier)) {
                const std::string key = SignatureKey(record.Operation, true);
                if (!overridden.insert(key).second)
                    continue;
                // An abstract override with fewer accessors leaves the others abstract further up.
                accessors = Accessors(record.Operation);
                for (const TAbstractOperation& further : list)
                    if (&further != &record && !IsInterface(further.Classifier)
                        && PlainMemberName(further.Operation) == PlainMemberName(record.Operation)) {
                        const TScopedValue<TSubstitution> scope(FSubstitution, ArgumentsOf(further));
                        if (SignatureKey(further.Operation, true) != key)
                            continue;
                        const auto [get, set] = Accessors(further.Operation);
                        accessors->first = accessors->first || get;
                        accessors->second = accessors->second || set;
                    }
            }
            const TScopedValue<std::string> owner(FImplementedOwner, record.OwnerText);
            const TScopedValue<std::optional<std::pair<bool, bool>>> written(
                FImplementedAccessors, accessors);
            WriteOperation(record.Operation, TMode::Implementation);
        }
}

void PCodeGenerator::CollectAbstractOperations(const MC::UMLClassifier& classifier,
    std::vector<TAbstractOperation>& list, std::vector<std::string>& visited, const TSubstitution& outer)
{
    for (const MC::UMLGeneralization& generalization : classifier.Generalizations()) {
        const auto parent = generalization.GetParent().As<MC::UMLClass>();
        if (!parent)
            continue;
        auto [arguments, text] = BaseArguments(parent, generalization, classifier, outer);
        // A walk that met this class already (or a cycle of generalizations) stops here; a
        // generic one with other type arguments is another base.
        if (!FirstVisit(visited, parent.GetPathname(), text))
            continue;
        if (!parent.GetIsAbstract())
            continue;
        for (const MC::UMLOperation& operation : parent.Operations())
            if (operation.GetIsAbstract())
                list.push_back({ parent, operation, arguments, text });
        const auto further = static_cast<ptrdiff_t>(list.size());
        CollectAbstractOperations(parent, list, visited, arguments);
        // What the parent implements of what its bases leave abstract is left to no class below it
        // (C# refuses an override of a sealed one, and one it does not need is not the model's).
        list.erase(std::remove_if(list.begin() + further, list.end(),
                       [&](const TAbstractOperation& record) {
                           return ImplementsAbstract(parent, arguments, record);
                       }),
            list.end());
    }
}

bool PCodeGenerator::ImplementsAbstract(
    const MC::UMLClass& between, const TSubstitution& arguments, const TAbstractOperation& record)
{
    const std::string name = PlainMemberName(record.Operation);
    std::string key;
    {
        const TScopedValue<TSubstitution> scope(FSubstitution, ArgumentsOf(record));
        key = SignatureKey(record.Operation, true);
    }
    for (const MC::UMLOperation& candidate : between.Operations()) {
        // An abstract one of the signature is a record of its own; a static one overrides nothing.
        if (candidate.GetIsAbstract() || candidate.GetOwnerScope() == MORVANE::skClassifier
            || !CanOverride(candidate) || PlainMemberName(candidate) != name)
            continue;
        try {
            const TScopedValue<TSubstitution> scope(
                FSubstitution, ArgumentsOf({ between, candidate, arguments, {} }));
            if (SignatureKey(candidate, true) != key)
                continue;
        } catch (const Exception&) {
            // An operation its class cannot name fails that class.
            continue;
        }
        if (HasAccessorsOf(candidate, record.Operation))
            return true;
    }
    return false;
}

void PCodeGenerator::CollectInterfaceOperations(const MC::UMLClassifier& classifier,
    std::vector<TAbstractOperation>& list, std::vector<std::string>& visited, const TSubstitution& outer)
{
    std::vector<std::pair<MC::UMLInterface, MC::UMLModelElement>> interfaces;
    if (classifier.IsKindOf("UMLInterface")) {
        for (const MC::UMLGeneralization& generalization : classifier.Generalizations())
            if (const auto parent = generalization.GetParent().As<MC::UMLInterface>())
                interfaces.emplace_back(parent, generalization);
    } else {
        for (const MC::UMLDependency& dependency : classifier.ClientDependencies())
            if (dependency.IsKindOf("UMLRealization"))
                if (const auto supplier = dependency.GetSupplier().As<MC::UMLInterface>())
                    interfaces.emplace_back(supplier, dependency);
    }
    for (const auto& [interface, link] : interfaces) {
        auto [arguments, text] = BaseArguments(interface, link, classifier, outer);
        if (!FirstVisit(visited, interface.GetPathname(), text))
            continue;
        // A static member is the interface's own: no implementer has it to implement.
        for (const MC::UMLOperation& operation : interface.Operations())
            if (operation.GetOwnerScope() != MORVANE::skClassifier)
                list.push_back({ interface, operation, arguments, text });
        CollectInterfaceOperations(interface, list, visited, arguments);
    }
}

PCodeGenerator::TSubstitution PCodeGenerator::ArgumentsOf(const TAbstractOperation& record)
{
    // A generic method's own type parameters hide its owner's of the same names.
    TSubstitution arguments = record.Arguments;
    if (arguments.empty())
        return arguments;
    const std::string name = record.Operation.GetName();
    const TGenericName generic = SplitGenericName(name);
    std::erase_if(arguments, [&](const auto& argument) {
        return std::find(generic.TypeParameters.begin(), generic.TypeParameters.end(), argument.first)
            != generic.TypeParameters.end();
    });
    return arguments;
}

bool PCodeGenerator::FindSameOperation(const MC::UMLClass& element, const TAbstractOperation& record)
{
    // As C# matches members: ref and out told from a value but not from each other; a member
    // overrides an abstract one whatever its result, while it implements an interface's only where
    // CanImplement says so. Otherwise the explicit member is written beside it.
    const MC::UMLOperation& operation = record.Operation;
    const bool ofInterface = IsInterface(record.Classifier);
    const std::string name = PlainMemberName(operation);
    std::string wanted;
    TMemberFacts facts;
    {
        const TScopedValue<TSubstitution> arguments(FSubstitution, ArgumentsOf(record));
        wanted = SignatureKey(operation, false);
        if (ofInterface)
            facts = MemberFacts(operation);
    }
    for (const MC::UMLOperation& own : element.Operations()) {
        if (PlainMemberName(own) != name || SignatureKey(own, false) != wanted)
            continue;
        if (!ofInterface || CanImplement(own, OwnAccess(own), MemberFacts(own), operation, facts))
            return true;
    }
    return false;
}

TMemberFacts PCodeGenerator::MemberFacts(const MC::UMLOperation& operation)
{
    const std::string name = operation.GetName();
    const TGenericName generic = SplitGenericName(name);
    TMemberFacts facts { "void", {}, false };
    for (const MC::UMLParameter& parameter : operation.Parameters())
        if (parameter.GetDirectionKind() == MORVANE::pdkReturn) {
            facts.Result = TypeKey(parameter, generic.TypeParameters, &facts.ModelResult);
            break;
        }
    if (generic.Generic)
        facts.Constraints = CSharpTypeKey(Substituted(ConstraintClauses(operation)), generic.TypeParameters);
    return facts;
}

bool SameResult(const TMemberFacts& a, const TMemberFacts& b)
{
    // Two classes of the model are named alike from where the code stands only when they are one;
    // a text may name one of them shorter or longer.
    return a.ModelResult && b.ModelResult ? a.Result == b.Result : SameCSharpType(a.Result, b.Result);
}

bool PCodeGenerator::CanImplement(const MC::UMLOperation& candidate, const std::string& access,
    const TMemberFacts& candidateFacts, const MC::UMLOperation& member, const TMemberFacts& memberFacts)
{
    return candidate.GetOwnerScope() != MORVANE::skClassifier && access == "public"
        && SameResult(candidateFacts, memberFacts) && candidateFacts.Constraints == memberFacts.Constraints
        && HasAccessorsOf(candidate, member);
}

bool PCodeGenerator::HasAccessorsOf(const MC::UMLOperation& candidate, const MC::UMLOperation& member)
{
    const TMemberKind kind = MemberKindOf(member);
    if (MemberKindOf(candidate) != kind)
        return false;
    if (kind != TMemberKind::Property && kind != TMemberKind::Indexer)
        return true;
    const auto [get, set] = Accessors(member);
    const auto [hasGet, hasSet] = Accessors(candidate);
    return (hasGet || !get) && (hasSet || !set);
}

std::pair<bool, bool> PCodeGenerator::Accessors(const MC::UMLOperation& operation)
{
    const bool getter = ReadTagBoolean(operation, "CSharpOperation", "CSharpGetter");
    const bool setter = ReadTagBoolean(operation, "CSharpOperation", "CSharpSetter");
    // A property needs an accessor: without tags it has both.
    return getter || setter ? std::pair { getter, setter } : std::pair { true, true };
}

std::string PCodeGenerator::TypeKey(
    const MC::UMLParameter& parameter, const std::vector<std::string_view>& method, bool* model)
{
    const std::string written = WrittenType(parameter);
    const MC::UMLClassifier type = parameter.GetType_();
    // A class the model holds for a System type with a keyword is that type.
    const bool modelHead = IsNamedType(type) && written.starts_with(TypeText(type))
        && CSharpTypeKey("global::" + Naming().TypeName(type, {})).starts_with("::");
    if (model)
        *model = modelHead;
    return CSharpTypeKey(written, method, modelHead);
}

std::string PCodeGenerator::SignatureKey(const MC::UMLOperation& operation, bool refOutApart)
{
    // Constructors are declared under their class's name, whatever their own.
    const std::string stereotype = operation.GetStereotypeName();
    const std::string name = operation.GetName();
    // A generic method is told by the number of its type parameters, which its parameters
    // name by their place: M<T>(T) and M<U>(U) are one signature, M(int) and M<T>(int) two.
    const TGenericName generic = SplitGenericName(name);
    std::string key = IsIndexer(operation)                   ? std::string("this")
        : stereotype != "create"                             ? std::string(generic.Name)
        : operation.GetOwnerScope() == MORVANE::skClassifier ? ".cctor"
                                                             : ".ctor";
    if (generic.Generic)
        key += "`" + std::to_string(generic.TypeParameters.size());
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        // As it is written: a classifier and a type expression that both write int are one type.
        std::string text = TypeKey(parameter, generic.TypeParameters);
        const MORVANE::UMLParameterDirectionKind direction = parameter.GetDirectionKind();
        if (direction == MORVANE::pdkReturn)
            continue;
        const char* mode = "";
        if (direction == MORVANE::pdkInout)
            mode = refOutApart ? "ref " : "&";
        else if (direction == MORVANE::pdkOut)
            mode = refOutApart ? "out " : "&";
        key += "|" + std::string(mode) + text;
    }
    return key;
}

namespace {

// The access word of a class member as C# reads it: none is private.
std::string AccessText(const std::string& word)
{
    return word.empty() ? "private" : word;
}

std::string OperationText(const MC::UMLOperation& operation)
{
    const MC::UMLClassifier owner = operation.GetOwner();
    return kit::VisibleName(
        (owner ? owner.GetPathname() + "." : std::string()) + kit::ModelSignature(operation));
}

} // namespace

namespace {

// A property's accessors as C# writes them.
std::string AccessorsText(bool get, bool set)
{
    return get && set ? "get, set" : get ? "get" : set ? "set" : "";
}

// A class the walk over a class's bases meets, and the class it was met from (none for the class
// being written).
struct TClassNode {
    MC::UMLClass Class;
    size_t Child;
    bool Abstract;
    // What its type parameters stand for in the class being written.
    std::vector<std::pair<std::string, std::string>> Arguments;
};

// An operation of one of those classes, as the generator writes it.
struct TDeclaration {
    MC::UMLOperation Operation;
    size_t Node = 0;
    std::string Key;
    std::string Result;
    // As C# compares types: its result and, a generic method's, its constraints.
    TMemberFacts Facts;
    bool Abstract = false;
    bool Static = false;
    // Written "override": tagged so, or meeting an abstract one up a chain of abstract classes.
    bool Overrides = false;
    // Within such a chain: an override without the tag.
    bool Implicit = false;
    // What an override may meet: abstract, virtual or an override itself, not sealed.
    bool Overridable = false;
    // The access it is written with: an override's is that of what it overrides.
    std::string Access;
    // The nearest declaration of its signature in the classes above its own.
    std::optional<size_t> Target;
};

// Whether the walk met `upper` above `lower`; with `abstractWay`, through abstract classes only
// (`upper` included, `lower` not).
bool IsAbove(const std::vector<TClassNode>& nodes, size_t upper, size_t lower, bool abstractWay)
{
    if (upper == lower)
        return false;
    for (size_t at = upper; at != lower; at = nodes[at].Child) {
        if (at == std::string::npos || (abstractWay && !nodes[at].Abstract))
            return false;
    }
    return true;
}

} // namespace

std::vector<PCodeGenerator::TOverridable> PCodeGenerator::CheckOverrides(const MC::UMLClass& element,
    const std::vector<TAbstractOperation>& inherited, std::vector<TAbstractOperation>& realized)
{
    kit::TNameRefusals refusals;
    // C# has no private abstract or virtual member: nothing could override it.
    for (const MC::UMLOperation& own : element.Operations())
        if ((own.GetIsAbstract() || ReadTagBoolean(own, "CSharpOperation", "CSharpVirtual"))
            && CanOverride(own) && AccessText(AccessWord(own, false)) == "private")
            refusals.Add(FormatMsg(M::ERR_PRIVATE_ABSTRACT, { OperationText(own) }));

    // Only the names the class declares or has to implement can meet.
    std::unordered_set<std::string> names;
    for (const MC::UMLOperation& own : element.Operations())
        names.insert(PlainMemberName(own));
    for (const TAbstractOperation& record : inherited)
        names.insert(PlainMemberName(record.Operation));
    for (const TAbstractOperation& record : realized)
        names.insert(PlainMemberName(record.Operation));

    // The class and every class above it, nearest first, each with the type arguments the class
    // gives it.
    std::vector<TClassNode> nodes { { element, std::string::npos, element.GetIsAbstract(), {} } };
    std::vector<std::string> visited;
    std::function<void(size_t)> walk = [&](size_t node) {
        const MC::UMLClass child = nodes[node].Class;
        for (const MC::UMLGeneralization& generalization : child.Generalizations()) {
            const auto parent = generalization.GetParent().As<MC::UMLClass>();
            if (!parent)
                continue;
            std::pair<TSubstitution, std::string> named;
            try {
                named = BaseArguments(parent, generalization, child, nodes[node].Arguments);
            } catch (const Exception&) {
                // A base further up that its class cannot name fails that class, not this one.
                if (node == 0)
                    throw;
                continue;
            }
            if (!FirstVisit(visited, parent.GetPathname(), named.second))
                continue;
            nodes.push_back({ parent, node, parent.GetIsAbstract(), std::move(named.first) });
            walk(nodes.size() - 1);
        }
    };
    walk(0);
    // Their operations of those names.
    std::vector<TDeclaration> declarations;
    for (size_t node = 0; node < nodes.size() && nodes.size() > 1; ++node)
        for (const MC::UMLOperation& operation : nodes[node].Class.Operations()) {
            if (!names.contains(PlainMemberName(operation)))
                continue;
            TDeclaration declared;
            declared.Operation = operation;
            declared.Node = node;
            try {
                const TScopedValue<TSubstitution> scope(
                    FSubstitution, ArgumentsOf({ nodes[node].Class, operation, nodes[node].Arguments, {} }));
                declared.Key = SignatureKey(operation, true);
                declared.Result = ReturnType(operation);
                declared.Facts = MemberFacts(operation);
            } catch (const Exception&) {
                // A base's operation the class cannot name meets none of the class's.
                if (node == 0)
                    throw;
                continue;
            }
            declared.Abstract = operation.GetIsAbstract();
            declared.Static = operation.GetOwnerScope() == MORVANE::skClassifier;
            declarations.push_back(std::move(declared));
        }

    // From the top down, each operation as it is written: an override with the access of the
    // operation it overrides, however far up that one's own access comes from.
    for (size_t i = declarations.size(); i-- > 0;) {
        TDeclaration& declared = declarations[i];
        const MC::UMLOperation& operation = declared.Operation;
        for (size_t j = i + 1; j < declarations.size(); ++j) {
            const TDeclaration& upper = declarations[j];
            if (upper.Key != declared.Key || !IsAbove(nodes, upper.Node, declared.Node, false))
                continue;
            if (!declared.Target)
                declared.Target = j;
            if (upper.Abstract && IsAbove(nodes, upper.Node, declared.Node, true))
                declared.Implicit = true;
        }
        const bool virtualTag = ReadTagBoolean(operation, "CSharpOperation", "CSharpVirtual");
        const bool tagged = ReadTagBoolean(operation, "CSharpOperation", "CSharpOverride");
        declared.Implicit = declared.Implicit && !declared.Static && CanOverride(operation);
        declared.Overrides = declared.Implicit || (tagged && !declared.Static && CanOverride(operation));
        // A sealed override ends the chain.
        declared.Overridable = (declared.Abstract || virtualTag || declared.Overrides)
            && !(declared.Overrides && operation.GetIsLeaf());
        declared.Access = declared.Overrides && declared.Target && declarations[*declared.Target].Overridable
            ? declarations[*declared.Target].Access
            : AccessWord(operation, false);
    }

    // What the class's own operations override, and what C# cannot write so.
    for (const TDeclaration& declared : declarations) {
        if (declared.Node != 0 || !declared.Target)
            continue;
        const TDeclaration& meant = declarations[*declared.Target];
        if (declared.Static) {
            if (meant.Abstract && IsAbove(nodes, meant.Node, 0, true) && CanOverride(declared.Operation))
                refusals.Add(FormatMsg(M::ERR_STATIC_OVERRIDE,
                    { OperationText(declared.Operation), OperationText(meant.Operation) }));
            continue;
        }
        if (!declared.Overrides)
            continue;
        if (!meant.Overridable) {
            refusals.Add(FormatMsg(M::ERR_OVERRIDE_NOT_VIRTUAL,
                { OperationText(declared.Operation), OperationText(meant.Operation) }));
            continue;
        }
        if (!SameResult(declared.Facts, meant.Facts))
            refusals.Add(FormatMsg(M::ERR_OVERRIDE_RESULT,
                { OperationText(declared.Operation), declared.Result, OperationText(meant.Operation),
                    meant.Result }));
        // An operation left public, as the model makes it, takes the overridden one's access; one
        // the model sets to another cannot override it, nor can any override a private one (an
        // abstract one is told below).
        const std::string access = AccessWord(declared.Operation, false);
        if ((access != meant.Access && access != "public")
            || (AccessText(meant.Access) == "private" && !meant.Abstract))
            refusals.Add(FormatMsg(M::ERR_OVERRIDE_ACCESS,
                { OperationText(declared.Operation), AccessText(access), OperationText(meant.Operation),
                    AccessText(meant.Access) }));
        // A property or indexer overrides only accessors the overridden one has (declared by it or
        // by what it overrides in turn), and in a concrete class each the nearest declaration of it
        // leaves abstract.
        const TMemberKind kind = MemberKindOf(declared.Operation);
        if ((kind != TMemberKind::Property && kind != TMemberKind::Indexer)
            || MemberKindOf(meant.Operation) != kind)
            continue;
        const auto [get, set] = Accessors(declared.Operation);
        std::optional<bool> abstractGet, abstractSet; // the nearest declaration of each, whether abstract
        for (std::optional<size_t> at = declared.Target; at;) {
            const TDeclaration& upper = declarations[*at];
            if (MemberKindOf(upper.Operation) != kind)
                break;
            const auto [upperGet, upperSet] = Accessors(upper.Operation);
            if (upperGet && !abstractGet)
                abstractGet = upper.Abstract;
            if (upperSet && !abstractSet)
                abstractSet = upper.Abstract;
            at = upper.Overrides ? upper.Target : std::nullopt;
        }
        const bool concrete = !element.GetIsAbstract();
        if ((get && !abstractGet) || (set && !abstractSet)
            || (concrete && !get && abstractGet.value_or(false))
            || (concrete && !set && abstractSet.value_or(false)))
            refusals.Add(FormatMsg(M::ERR_OVERRIDE_ACCESSORS,
                { OperationText(declared.Operation), AccessorsText(get, set), OperationText(meant.Operation),
                    AccessorsText(abstractGet.has_value(), abstractSet.has_value()) }));
    }

    // The nearest declaration of each signature above the class is what an override of the class
    // meets; an abstract one up the chain of abstract bases is overridden without the tag.
    std::vector<TOverridable> overridable;
    for (const TDeclaration& declared : declarations) {
        if (declared.Node == 0)
            continue;
        auto known = std::find_if(overridable.begin(), overridable.end(),
            [&](const TOverridable& record) { return record.Key == declared.Key; });
        if (known == overridable.end()) {
            overridable.push_back({ declared.Key,
                declared.Overridable ? declared.Access : AccessWord(declared.Operation, false), false });
            known = overridable.end() - 1;
        }
        if (declared.Abstract && IsAbove(nodes, declared.Node, 0, true))
            known->Implicit = true;
    }

    // A concrete class overrides the nearest abstract operation of each signature it inherits, an
    // abstract one those it declares; none can be private.
    std::unordered_set<std::string> keys;
    for (const TAbstractOperation& record : inherited) {
        std::string key;
        {
            const TScopedValue<TSubstitution> arguments(FSubstitution, ArgumentsOf(record));
            key = SignatureKey(record.Operation, true);
        }
        if (!keys.insert(key).second || AccessText(AccessWord(record.Operation, false)) != "private")
            continue;
        if (!element.GetIsAbstract()
            || std::any_of(declarations.begin(), declarations.end(), [&](const TDeclaration& declared) {
                   return declared.Node == 0 && declared.Key == key && declared.Overrides;
               }))
            refusals.Add(FormatMsg(M::ERR_PRIVATE_ABSTRACT, { OperationText(record.Operation) }));
    }
    refusals.RaiseAny();

    // An interface a class above realizes has its members there, its own or those written for it;
    // a member a class above can implement one with implements it for the class too (C# finds
    // both where the class names the interface again). Neither is written into the class.
    if (nodes.size() > 1 && !realized.empty()) {
        std::vector<std::string> reached;
        for (size_t node = 1; node < nodes.size(); ++node) {
            std::vector<TAbstractOperation> members;
            try {
                CollectInterfaceOperations(nodes[node].Class, members, reached, nodes[node].Arguments);
            } catch (const Exception&) {
                // A realization its class cannot name fails that class.
            }
        }
        std::erase_if(realized, [&](const TAbstractOperation& record) {
            if (std::find(
                    reached.begin(), reached.end(), record.Classifier.GetPathname() + "|" + record.OwnerText)
                != reached.end())
                return true;
            std::string key;
            TMemberFacts facts;
            {
                const TScopedValue<TSubstitution> arguments(FSubstitution, ArgumentsOf(record));
                key = SignatureKey(record.Operation, true);
                facts = MemberFacts(record.Operation);
            }
            return std::any_of(declarations.begin(), declarations.end(), [&](const TDeclaration& declared) {
                return declared.Node != 0 && declared.Key == key
                    && CanImplement(
                        declared.Operation, declared.Access, declared.Facts, record.Operation, facts);
            });
        });
    }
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
        if ((stereotype == "CSharpProperty" && !IsIndexer(operation)) || stereotype == "CSharpEvent"
            || stereotype == "CSharpOperator" || stereotype == "destroy")
            continue;
        std::string key = SignatureKey(operation, false);
        for (const auto& [otherKey, other] : seen) {
            if (otherKey != key)
                continue;
            if (SignatureKey(other, true) != SignatureKey(operation, true))
                refusals.Add(FormatMsg(M::ERR_REF_OUT_OVERLOADS,
                    { operation.GetPathname(), ParameterList(other), ParameterList(operation) }));
            else
                refusals.Add(FormatMsg(M::ERR_SAME_SIGNATURE,
                    { kit::VisibleName(element.GetPathname()), kit::VisibleName(kit::ModelSignature(other)),
                        kit::VisibleName(kit::ModelSignature(operation)) }));
        }
        seen.emplace_back(std::move(key), operation);
    }
    CheckMemberNames(element, refusals);
    refusals.RaiseAny();
}

void PCodeGenerator::CheckMemberNames(const MC::UMLClassifier& element, kit::TNameRefusals& refusals)
{
    // C# gives a name of a type's body to one member, methods overloading each other aside; in a
    // class or struct none takes the type's own name. Constructors, destructors, operators and
    // indexers are named by C# itself.
    std::vector<std::pair<std::string, bool>> names; // with whether a method bears it
    for (const MC::UMLAttribute& attribute : element.Attributes())
        names.emplace_back(attribute.GetName(), false);
    for (const MC::UMLAssociationEnd& nearEnd : element.Associations()) {
        const MC::UMLAssociationEnd farEnd = nearEnd.GetOtherSide();
        if (farEnd && farEnd.GetIsNavigable() && !farEnd.GetName().empty())
            names.emplace_back(farEnd.GetName(), false);
    }
    for (const MC::UMLOperation& operation : element.Operations()) {
        const std::string stereotype = operation.GetStereotypeName();
        if (stereotype == "create" || stereotype == "destroy" || stereotype == "CSharpOperator"
            || IsIndexer(operation))
            continue;
        const bool method = stereotype != "CSharpProperty" && stereotype != "CSharpEvent";
        names.emplace_back(std::string(SplitGenericName(operation.GetName()).Name), method);
    }
    for (const MC::UMLModelElement& owned : element.OwnedElements())
        if (const auto nested = owned.As<MC::UMLClassifier>(); nested
            && (nested.IsKindOf("UMLClass") || nested.IsKindOf("UMLInterface")
                || nested.IsKindOf("UMLEnumeration"))) {
            std::string name = DeclaredName(nested);
            if (name.starts_with("@"))
                name.erase(0, 1);
            names.emplace_back(std::move(name), false);
        }
    std::string own = DeclaredName(element);
    if (own.starts_with("@"))
        own.erase(0, 1);
    const bool classOrStruct = element.IsKindOf("UMLClass");
    for (size_t i = 0; i < names.size(); ++i) {
        const auto& [name, method] = names[i];
        if (name.empty())
            continue;
        if (classOrStruct && name == own)
            refusals.Add(FormatMsg(M::ERR_MEMBER_NAMED_AS_TYPE,
                { kit::VisibleName(element.GetPathname()), kit::VisibleName(name) }));
        for (size_t j = 0; j < i; ++j)
            if (names[j].first == name && !(method && names[j].second)) {
                refusals.Add(FormatMsg(M::ERR_MEMBER_NAME_TAKEN,
                    { kit::VisibleName(element.GetPathname()), kit::VisibleName(name) }));
                break;
            }
    }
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
    return prefix + WrittenType(parameter);
}

std::string PCodeGenerator::WrittenType(const MC::UMLParameter& parameter)
{
    std::string name;
    if (const MC::UMLClassifier type = parameter.GetType_())
        name = ReferenceText(type, parameter);
    else
        name = parameter.GetTypeExpression();
    if (name.empty())
        throw Exception(FormatMsg(M::ERR_PARAMETER_NO_TYPE, { parameter.GetPathname() }));
    return Substituted(name) + ArraySuffix(parameter);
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
        type = ReferenceText(typed, attribute);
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
    // An association end says no type arguments: a generic participant fails the class.
    const MC::UMLClassifier participant = farEnd.GetParticipant();
    const std::string type
        = (participant ? GenericReference(participant, {}, farEnd) : std::string()) + ArraySuffix(farEnd);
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

std::string PCodeGenerator::OwnAccess(const MC::UMLOperation& operation)
{
    // As WriteOperationHead writes it: an override with the access of what it overrides.
    if (operation.GetOwnerScope() != MORVANE::skClassifier && !FOverridable.empty()) {
        const std::string key = SignatureKey(operation, true);
        const auto found = std::find_if(FOverridable.begin(), FOverridable.end(),
            [&](const TOverridable& record) { return record.Key == key; });
        if (found != FOverridable.end()
            && (found->Implicit || ReadTagBoolean(operation, "CSharpOperation", "CSharpOverride")))
            return found->Access;
    }
    return AccessWord(operation, false);
}

std::string PCodeGenerator::WriteOperationHead(
    const MC::UMLOperation& operation, TMode mode, const char* keyword, bool* overridesOut)
{
    if (overridesOut)
        *overridesOut = mode == TMode::Implementation;
    const MC::UMLClassifier owner = operation.GetOwner();
    const bool ownedByInterface = IsInterface(owner);
    const std::string returnType = ReturnType(operation);
    const std::string type = keyword ? std::string(keyword) + " " + returnType : returnType;
    if (mode == TMode::Implementation) {
        if (ownedByInterface) {
            // An explicit member of the interface: no modifier at all.
            FWriter.WriteFmt("%s ", type);
            FWriter.Write((FImplementedOwner.empty() ? TypeText(owner) : FImplementedOwner) + "."
                + MemberName(operation));
        } else {
            // With the access the abstract operation is written with, which may be that of one it
            // overrides in turn.
            const std::string key = SignatureKey(operation, true);
            const auto found = std::find_if(FOverridable.begin(), FOverridable.end(),
                [&](const TOverridable& record) { return record.Key == key; });
            FWriter.WriteFmt("%s %s %s ",
                found != FOverridable.end() ? found->Access : AccessWord(operation, false), "override", type);
            FWriter.Write(MemberName(operation));
        }
        return returnType;
    }
    UnsafeWord(operation);
    const bool isStatic = operation.GetOwnerScope() == MORVANE::skClassifier;
    const bool isVirtual = ReadTagBoolean(operation, "CSharpOperation", "CSharpVirtual");
    const bool tagged = ReadTagBoolean(operation, "CSharpOperation", "CSharpOverride");
    // A class's own operation that an abstract one of its bases declares overrides it, tagged
    // or not; C# refuses it otherwise. An override is virtual of itself.
    const TOverridable* overridden = nullptr;
    if (!ownedByInterface && !isStatic && !FOverridable.empty()) {
        const std::string key = SignatureKey(operation, true);
        const auto found = std::find_if(FOverridable.begin(), FOverridable.end(),
            [&](const TOverridable& record) { return record.Key == key; });
        if (found != FOverridable.end())
            overridden = &*found;
    }
    const bool inherited = !tagged && overridden && overridden->Implicit;
    const bool overrides = tagged || inherited;
    if (overridesOut)
        *overridesOut = overrides;
    // An override is written with the access of what it overrides, as that is written.
    const std::string access
        = overrides && overridden && !isStatic ? overridden->Access : AccessWord(operation, ownedByInterface);
    // Sealing stops further overriding: only an override can be sealed.
    FWriter.WriteFmt("%s %s %s %s %s %s %s %s %s %s ", NewWord(operation), access, isStatic ? "static" : "",
        isVirtual && !overrides ? "virtual" : "", operation.GetIsLeaf() && overrides ? "sealed" : "",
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
        WriteProperty(operation, mode, IsIndexer(operation));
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
    bool overrides = false;
    const std::string returnType = WriteOperationHead(operation, mode, nullptr, &overrides);
    FWriter.WriteFmt("(%s)", ParameterList(operation));
    // An override and an explicit member take their constraints from what they implement.
    if (!overrides && SplitGenericName(operation.GetName()).Generic)
        FWriter.Write(ConstraintClauses(operation));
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
    if (indexer) {
        const std::string parameters = ParameterList(operation);
        if (parameters.empty())
            throw Exception(
                FormatMsg(M::ERR_INDEXER_NO_PARAMETERS, { kit::VisibleName(operation.GetPathname()) }));
        FWriter.WriteFmt("[%s]", parameters);
    }
    const auto [getter, setter] = mode == TMode::Implementation && FImplementedAccessors
        ? *FImplementedAccessors
        : Accessors(operation);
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
