// The names classifiers are written by: relative to the scope the code stands in, so that a
// reference across packages (namespaces) or into a class finds what the model means.
#include "addins/cpp/codegen/code_generator.h"

#include "addins/cpp/codegen/code_generator_internal.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/client/name_bearer.h"
#include "addins/kit/text/identifiers.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_operation.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace kestrum {

namespace MC = MORVANE::Client;
using M = TKestrumMessage;
using namespace codegen;

namespace {

// The words C++ reserves (C++20), the alternative spellings of operators among them. Sorted,
// for a binary search.
constexpr auto CppKeywords = std::to_array<std::string_view>({ "alignas", "alignof", "and", "and_eq", "asm",
    "auto", "bitand", "bitor", "bool", "break", "case", "catch", "char", "char16_t", "char32_t", "char8_t",
    "class", "co_await", "co_return", "co_yield", "compl", "concept", "const", "const_cast", "consteval",
    "constexpr", "constinit", "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline",
    "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
    "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires", "return", "short",
    "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
    "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq" });
static_assert(std::is_sorted(CppKeywords.begin(), CppKeywords.end()));

// The words C++ may put after "operator" in a function's name.
constexpr auto CppOperators = std::to_array<std::string_view>(
    { "new", "delete", "new[]", "delete[]", "co_await", "()", "[]", "->", "->*", "~", "!", "+", "-", "*", "/",
        "%", "^", "&", "|", "=", "+=", "-=", "*=", "/=", "%=", "^=", "&=", "|=", "==", "!=", "<", ">",
        "<=", ">=", "<=>", "&&", "||", "<<", ">>", "<<=", ">>=", "++", "--", "," });

} // namespace

bool PCodeGenerator::IsCppOperatorName(std::string_view name)
{
    constexpr std::string_view keyword = "operator";
    if (name.substr(0, keyword.size()) != keyword)
        return false;
    std::string_view symbol = name.substr(keyword.size());
    symbol.remove_prefix(std::min(symbol.find_first_not_of(' '), symbol.size()));
    return std::find(CppOperators.begin(), CppOperators.end(), symbol) != CppOperators.end();
}

std::string PCodeGenerator::OperatorName(std::string_view name)
{
    const bool word = !name.empty()
        && (std::isalnum(static_cast<unsigned char>(name.front())) || name.front() == '_'
            || static_cast<unsigned char>(name.front()) >= 0x80);
    return std::string(word ? "operator " : "operator") + std::string(name);
}

bool PCodeGenerator::IsConversion(const MC::UMLOperation& operation, const std::string& stereotype)
{
    return stereotype == "CppOperator" && !IsCppOperatorName("operator " + operation.GetName());
}

void PCodeGenerator::CheckCppName(const std::string& name, const MC::UMLModelElement& element)
{
    // Every name refused is told when the element fails, not only the first.
    if (std::binary_search(CppKeywords.begin(), CppKeywords.end(), name))
        FNameRefusals.Add(
            FormatMsg(M::ERR_RESERVED_NAME, { name, kit::NameBearer(element, name).GetPathname() }));
    else if (!kit::IsIdentifier(name, kit::TIdentifierLanguage::Cpp))
        FNameRefusals.Add(FormatMsg(M::ERR_INVALID_NAME,
            { kit::VisibleName(name), kit::VisibleName(kit::NameBearer(element, name).GetPathname()) }));
}

std::span<PCodeGenerator::TElementFacts* const> PCodeGenerator::Scopes(TElementFacts& element)
{
    if (element.ScopesRead)
        return element.FewScopeCount == TElementFacts::ManyScopes
            ? std::span<TElementFacts* const>(element.MoreScopes)
            : std::span<TElementFacts* const>(element.FewScopes.data(), element.FewScopeCount);
    std::vector<TElementFacts*> scopes;
    bool belowRoot = false;
    TElementFacts* current = &element;
    // Namespaces form a tree; the bound only guards against a model that says otherwise.
    for (int depth = 0; current && depth < 1000; ++depth) {
        if (current->Root) {
            belowRoot = true;
            break;
        }
        if (!current->Package && !current->Classifier)
            break;
        if (!current->Package || FOptions.PackageAsNamespace)
            scopes.push_back(current);
        current = NamespaceOf(*current);
    }
    // Only packages below the base package become namespaces.
    if (!belowRoot)
        std::erase_if(scopes, [](const TElementFacts* scope) { return scope->Package; });
    std::reverse(scopes.begin(), scopes.end());
    if (scopes.size() <= element.FewScopes.size()) {
        std::copy(scopes.begin(), scopes.end(), element.FewScopes.begin());
        element.FewScopeCount = static_cast<uint8_t>(scopes.size());
    } else {
        element.MoreScopes = std::move(scopes);
        element.FewScopeCount = TElementFacts::ManyScopes;
    }
    element.ScopesRead = true;
    return Scopes(element);
}

const std::vector<PCodeGenerator::TDeclaredName>& PCodeGenerator::DeclaredNames(TElementFacts& scope)
{
    if (!scope.Declared) {
        std::vector<TDeclaredName> names;
        std::vector<MC::UMLEnumeration> enumerations;
        if (const auto owner = scope.Element.As<MC::UMLNamespace>())
            for (const MC::UMLModelElement& owned : owner.OwnedElements()) {
                const bool package = owned.IsKindOf("UMLPackage");
                if (package ? FOptions.PackageAsNamespace : owned.IsKindOf("UMLClassifier"))
                    names.push_back({ owned.GetName(), owned, kit::IdentityOf(owned) });
                if (const auto enumeration = owned.As<MC::UMLEnumeration>())
                    enumerations.push_back(enumeration);
            }
        // An enumeration without a scope of its own declares its literals here.
        for (const MC::UMLEnumeration& enumeration : enumerations) {
            const int count = enumeration.GetLiteralCount();
            for (int i = 0; i < count; ++i) {
                const MC::UMLEnumerationLiteral literal = enumeration.GetLiteralAt(i);
                names.push_back(
                    { literal.GetName(), literal, kit::IdentityOf(literal), kit::IdentityOf(enumeration) });
            }
        }
        scope.Declared = std::move(names);
    }
    return *scope.Declared;
}

const std::vector<PCodeGenerator::TDeclaredName>& PCodeGenerator::InheritedNames(TElementFacts& scope)
{
    if (!scope.Inherited) {
        // Every base, however far, once: a name two of them declare for different classes
        // means neither for certain, which may name a class from the top where C++ would find
        // the nearer one, never the other way round.
        std::vector<TDeclaredName> names;
        std::vector<TElementFacts*> bases { &scope };
        const auto add = [&bases](const std::vector<TElementFacts*>& more) {
            for (TElementFacts* base : more)
                if (std::find(bases.begin(), bases.end(), base) == bases.end())
                    bases.push_back(base);
        };
        for (size_t next = 0; next < bases.size(); ++next) {
            TElementFacts& base = *bases[next];
            if (next > 0) {
                // A base's own name is declared in it too, and means the base.
                names.push_back({ base.Name, base.Element, base.Id });
                const std::vector<TDeclaredName>& declared = DeclaredNames(base);
                names.insert(names.end(), declared.begin(), declared.end());
            }
            if (base.ClassName != "UMLClass" && base.ClassName != "UMLInterface")
                continue;
            const TClassifierFacts& inheritance = Inheritance(base);
            add(inheritance.ParentClasses);
            add(inheritance.ParentInterfaces);
            add(inheritance.Realized);
        }
        scope.Inherited = std::move(names);
    }
    return *scope.Inherited;
}

bool PCodeGenerator::NameHidden(TElementFacts& scope, const std::string& name, const TElementFacts& meant)
{
    // Inside a class, its own name means the class.
    if (!scope.Package && scope.Name == name && &scope != &meant)
        return true;
    // What the scope declares itself comes before what a class inherits.
    const auto finds = [&](const std::vector<TDeclaredName>& names) -> std::optional<bool> {
        std::optional<bool> hidden;
        for (const TDeclaredName& declared : names)
            if (declared.Name == name)
                hidden = hidden.value_or(false) || declared.Id != meant.Id;
        return hidden;
    };
    if (const std::optional<bool> own = finds(DeclaredNames(scope)))
        return *own;
    if (scope.ClassName != "UMLClass" && scope.ClassName != "UMLInterface")
        return false;
    return finds(InheritedNames(scope)).value_or(false);
}

std::string PCodeGenerator::TypeName(const MC::UMLClassifier& type, const MC::UMLModelElement& scope,
    std::span<TElementFacts* const> definedIn)
{
    TElementFacts& typeFacts = FactsOf(type);
    // The classifiers the generator declares; any other (a data type, a typedef) is written by
    // its bare name, as the model names it.
    if (!typeFacts.NamedThroughScopes) {
        const std::string& kind = typeFacts.ClassName;
        typeFacts.NamedThroughScopes
            = (kind == "UMLClass" || kind == "UMLInterface" || kind == "UMLEnumeration")
            && StereotypeOf(typeFacts) != "CppTypedef";
    }
    if (!*typeFacts.NamedThroughScopes)
        return typeFacts.Name;
    const std::span<TElementFacts* const> target = Scopes(typeFacts);
    if (target.empty())
        return typeFacts.Name;
    const std::span<TElementFacts* const> context
        = scope ? Scopes(FactsOf(scope)) : std::span<TElementFacts* const>();
    // The scopes both share are left out; the type's own name always stays.
    size_t common = 0;
    while (common + 1 < target.size() && common < context.size() && target[common] == context[common])
        ++common;
    // A scope between names its first segment otherwise: then the name starts at the top.
    const std::string& first = target[common]->Name;
    bool hidden = false;
    for (size_t i = common; i < context.size() && !hidden; ++i)
        hidden = NameHidden(*context[i], first, *target[common]);
    std::string name;
    // Outside a template whose definition the code is in, the template and what is nested in
    // it are named with its arguments; a name found in such a template is a type only when
    // "typename" says so.
    bool dependent = false;
    for (size_t i = hidden ? 0 : common; i < target.size(); ++i) {
        if (hidden || i > common)
            name += "::";
        CheckCppName(target[i]->Name, target[i]->Element);
        name += target[i]->Name;
        if (std::find(definedIn.begin(), definedIn.end(), target[i]) == definedIn.end())
            continue;
        if (const std::string& arguments = TemplateOf(*target[i]).second; !arguments.empty()) {
            name += "<" + arguments + ">";
            dependent = dependent || i + 1 < target.size();
        }
    }
    return dependent ? "typename " + name : name;
}

std::string PCodeGenerator::ForwardDeclaration(const MC::UMLClassifier& type, const std::string& key)
{
    // At file level, inside the type's own namespaces.
    TElementFacts& facts = FactsOf(type);
    const std::span<TElementFacts* const> scopes = Scopes(facts);
    std::string text;
    for (size_t i = 0; i + 1 < scopes.size(); ++i)
        text += "namespace " + scopes[i]->Name + " { ";
    text += key + " " + facts.Name + ";";
    for (size_t i = 0; i + 1 < scopes.size(); ++i)
        text += " }";
    return text;
}

} // namespace kestrum
