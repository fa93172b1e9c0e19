#include "addins/csharp/codegen/type_naming.h"

#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_generalizable_element.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_operation.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <array>

namespace dellaq {

namespace MC = MORVANE::Client;

namespace {

// Sorted, for a binary search. The four double-underscore words are keywords of the compilers.
constexpr auto CSharpKeywords = std::to_array<std::string_view>(
    { "__arglist", "__makeref", "__reftype", "__refvalue", "abstract", "as", "base", "bool", "break", "byte",
        "case", "catch", "char", "checked", "class", "const", "continue", "decimal", "default", "delegate",
        "do", "double", "else", "enum", "event", "explicit", "extern", "false", "finally", "fixed", "float",
        "for", "foreach", "goto", "if", "implicit", "in", "int", "interface", "internal", "is", "lock",
        "long", "namespace", "new", "null", "object", "operator", "out", "override", "params", "private",
        "protected", "public", "readonly", "ref", "return", "sbyte", "sealed", "short", "sizeof",
        "stackalloc", "static", "string", "struct", "switch", "this", "throw", "true", "try", "typeof",
        "uint", "ulong", "unchecked", "unsafe", "ushort", "using", "virtual", "void", "volatile", "while" });
static_assert(std::is_sorted(CSharpKeywords.begin(), CSharpKeywords.end()));

// The parts of a dotted name; a name without dots, an empty one too, is one part.
std::vector<std::string> DottedParts(const std::string& name)
{
    std::vector<std::string> parts = SplitString(name, '.');
    if (parts.empty())
        parts.emplace_back();
    return parts;
}

} // namespace

bool IsCSharpKeyword(std::string_view name)
{
    return std::binary_search(CSharpKeywords.begin(), CSharpKeywords.end(), name);
}

std::string CSharpIdentifier(const std::string& name)
{
    return IsCSharpKeyword(name) ? "@" + name : name;
}

std::string CSharpDottedName(const std::string& name)
{
    std::string text;
    bool first = true;
    for (const std::string& part : DottedParts(name)) {
        if (!first)
            text += ".";
        text += CSharpIdentifier(part);
        first = false;
    }
    return text;
}

bool IsNamedType(const MC::UMLModelElement& element)
{
    return element
        && (element.IsKindOf("UMLClass") || element.IsKindOf("UMLInterface")
            || element.IsKindOf("UMLEnumeration"));
}

TGenericName SplitGenericName(std::string_view name)
{
    TGenericName split { name, {}, false };
    const size_t open = name.find('<');
    if (open == 0 || open == std::string_view::npos || !name.ends_with('>'))
        return split;
    const auto trimmed = [](std::string_view text) {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        return text;
    };
    split.Name = name.substr(0, open);
    split.Generic = true;
    const std::string_view list = name.substr(open + 1, name.size() - open - 2);
    for (size_t from = 0; from <= list.size();) {
        const size_t end = std::min(list.find(',', from), list.size());
        split.TypeParameters.push_back(trimmed(list.substr(from, end - from)));
        from = end + 1;
    }
    return split;
}

TTypeNaming::TTypeNaming(MC::UMLModelElement root)
    : FRoot(std::move(root))
{
}

TTypeNaming::TFacts& TTypeNaming::FactsOf(const MC::UMLModelElement& element)
{
    const void* const identity = kit::IdentityOf(element);
    if (TFacts* known = FFacts.Find(identity))
        return *known;
    TFacts facts;
    facts.Element = element;
    facts.Root = FRoot && element.IsSameObject(FRoot);
    facts.ModelName = element.GetName();
    // Packages are classifiers of the model, but namespaces of the code.
    facts.Classifier = element.IsKindOf("UMLClassifier") && !element.IsKindOf("UMLPackage");
    if (facts.Classifier) {
        facts.Named = IsNamedType(element);
        std::string declared = facts.ModelName;
        if (const auto cls = element.As<MC::UMLClass>();
            cls && cls.GetStereotypeName() == "CSharpDelegate" && cls.GetOperationCount() > 0)
            declared = cls.GetOperationAt(0).GetName();
        facts.Parts.push_back(CSharpIdentifier(declared));
    } else {
        for (const std::string& part : DottedParts(facts.ModelName))
            facts.Parts.push_back(CSharpIdentifier(part));
    }
    return FFacts.Add(identity, std::move(facts));
}

TTypeNaming::TFacts* TTypeNaming::ParentOf(TFacts& facts)
{
    if (!facts.ParentRead) {
        if (const MC::UMLNamespace parent = facts.Element.GetNamespace())
            facts.Parent = &FactsOf(parent);
        facts.ParentRead = true;
    }
    return facts.Parent;
}

const std::vector<TTypeNaming::TEntry>& TTypeNaming::Chain(TFacts& facts)
{
    if (facts.Chain)
        return *facts.Chain;
    std::vector<TEntry> entries;
    bool belowRoot = false;
    size_t topParts = 0;
    TFacts* current = &facts;
    // Namespaces form a tree; the bound only guards against a model that says otherwise.
    for (int depth = 0; current && depth < 1000; ++depth) {
        if (current->Root) {
            belowRoot = true;
            break;
        }
        for (size_t part = current->Parts.size(); part > 0; --part)
            entries.push_back({ current, part - 1 });
        topParts = current->Parts.size();
        current = ParentOf(*current);
    }
    // Outside the base package the names start below the project, as the namespaces do.
    if (!belowRoot)
        entries.resize(entries.size() - std::min(topParts, entries.size()));
    std::reverse(entries.begin(), entries.end());
    facts.Chain = std::move(entries);
    return *facts.Chain;
}

const std::vector<TTypeNaming::TDeclared>& TTypeNaming::OwnNested(TFacts& facts)
{
    if (facts.OwnNested)
        return *facts.OwnNested;
    std::vector<TDeclared> nested;
    // As the generator writes them: the classes, interfaces and enumerations owned by a class,
    // a struct or an interface.
    if (const auto space = facts.Element.As<MC::UMLNamespace>();
        space && (facts.Element.IsKindOf("UMLClass") || facts.Element.IsKindOf("UMLInterface")))
        for (const MC::UMLModelElement& owned : space.OwnedElements())
            if (owned.IsKindOf("UMLClass") || owned.IsKindOf("UMLInterface")
                || owned.IsKindOf("UMLEnumeration")) {
                TFacts& ownedFacts = FactsOf(owned);
                nested.push_back({ ownedFacts.Parts.front(), { &ownedFacts, 0 } });
            }
    facts.OwnNested = std::move(nested);
    return *facts.OwnNested;
}

const std::vector<TTypeNaming::TDeclared>& TTypeNaming::Declared(TFacts& facts)
{
    if (facts.Declared)
        return *facts.Declared;
    std::vector<TDeclared> names;
    if (facts.Classifier) {
        // A class body sees its own nested types, then those its bases declare, unless a nearer
        // one has the name already.
        std::vector<TFacts*> visited { &facts };
        for (size_t next = 0; next < visited.size(); ++next) {
            for (const TDeclared& nested : OwnNested(*visited[next]))
                if (next == 0 || std::none_of(names.begin(), names.end(), [&](const TDeclared& nearer) {
                        return nearer.Name == nested.Name;
                    }))
                    names.push_back(nested);
            const auto generalizable = visited[next]->Element.As<MC::UMLGeneralizableElement>();
            if (!generalizable)
                continue;
            for (const MC::UMLGeneralization& generalization : generalizable.Generalizations())
                if (const MC::UMLGeneralizableElement parent = generalization.GetParent()) {
                    TFacts* parentFacts = &FactsOf(parent);
                    if (std::find(visited.begin(), visited.end(), parentFacts) == visited.end())
                        visited.push_back(parentFacts);
                }
        }
    } else if (const auto space = facts.Element.As<MC::UMLNamespace>()) {
        // What the namespace of the name's last part holds: packages and classifiers.
        for (const MC::UMLModelElement& owned : space.OwnedElements()) {
            if (!owned.IsKindOf("UMLNamespace"))
                continue;
            TFacts& ownedFacts = FactsOf(owned);
            names.push_back({ ownedFacts.Parts.front(), { &ownedFacts, 0 } });
        }
    }
    std::stable_sort(
        names.begin(), names.end(), [](const TDeclared& a, const TDeclared& b) { return a.Name < b.Name; });
    facts.Declared = std::move(names);
    return *facts.Declared;
}

bool TTypeNaming::Hides(const TEntry& scope, const std::string& name, const TEntry& meant)
{
    TFacts& facts = *scope.Facts;
    // An inner part of a dotted package name declares only the next part.
    if (!facts.Classifier && scope.Part + 1 < facts.Parts.size())
        return facts.Parts[scope.Part + 1] == name && !(meant == TEntry { &facts, scope.Part + 1 });
    const std::vector<TDeclared>& declared = Declared(facts);
    const auto [begin, end] = std::equal_range(declared.begin(), declared.end(), TDeclared { name, {} },
        [](const TDeclared& a, const TDeclared& b) { return a.Name < b.Name; });
    return std::any_of(begin, end, [&](const TDeclared& found) { return !(found.Entry == meant); });
}

std::string TTypeNaming::DeclaredName(const MC::UMLClassifier& type)
{
    return FactsOf(type).Parts.front();
}

std::string TTypeNaming::TypeName(const MC::UMLClassifier& type, const MC::UMLModelElement& context,
    std::vector<MC::UMLModelElement>* outers)
{
    TFacts& typeFacts = FactsOf(type);
    if (!typeFacts.Named)
        return typeFacts.ModelName;
    const std::vector<TEntry>& target = Chain(typeFacts);
    if (target.empty())
        return typeFacts.Parts.front();
    static const std::vector<TEntry> Global;
    const std::vector<TEntry>& from = context ? Chain(FactsOf(context)) : Global;
    // The scopes both share are left out; the type's own name always stays.
    size_t common = 0;
    while (common + 1 < target.size() && common < from.size() && target[common] == from[common])
        ++common;
    // A nearer scope that declares the first name otherwise: the name starts at the top.
    const std::string& first = NameOf(target[common]);
    bool hidden = false;
    for (size_t i = common; i < from.size() && !hidden; ++i)
        hidden = Hides(from[i], first, target[common]);
    std::string name = hidden ? "global::" : "";
    for (size_t i = hidden ? 0 : common; i < target.size(); ++i) {
        if (i > (hidden ? 0 : common))
            name += ".";
        name += NameOf(target[i]);
        if (outers && i + 1 < target.size() && target[i].Facts->Classifier)
            outers->push_back(target[i].Facts->Element);
    }
    return name;
}

} // namespace dellaq
