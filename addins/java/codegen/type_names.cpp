// The names types are written by in the file being generated: what a simple name or the first
// name of a qualified one means where the code stands, as Java resolves it (the member types of
// the classes around the code, innermost first; the file's own type; its single-type imports;
// the types of its package; those of the packages it imports on demand). A package is hidden
// by any type of its name in scope, and Java's unnamed package cannot be named at all.
#include "addins/java/codegen/code_generator.h"

#include "addins/java/codegen/generator_run_cache.h"
#include "addins/java/messages/wendrel_messages.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/client/name_bearer.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_generalizable_element.h"
#include "automation/generated/client/uml_generalization.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace wendrel {

namespace MC = MORVANE::Client;

namespace {

std::string_view FirstJavaName(std::string_view qualified)
{
    return qualified.substr(0, qualified.find('.'));
}

std::string_view LastJavaName(std::string_view qualified)
{
    const size_t dot = qualified.rfind('.');
    return dot == std::string_view::npos ? qualified : qualified.substr(dot + 1);
}

std::string TrimmedText(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// Where a name is declared twice, it means neither for certain.
void DeclareTypeName(StringMap<const void*>& names, std::string name, const void* type)
{
    const auto [entry, made] = names.try_emplace(std::move(name), type);
    if (!made && entry->second != type)
        entry->second = AmbiguousType;
}

// The words Java reserves, its literals among them, and "_"; then the words that name no type.
const std::unordered_set<std::string_view>& ReservedWords()
{
    static const std::unordered_set<std::string_view> Words = [] {
        std::unordered_set<std::string_view> words { "_" };
#define JAVA_KEYWORD(word, kind) words.insert(word);
#include "addins/java/reverse/parser/java_keywords.def"
#undef JAVA_KEYWORD
        return words;
    }();
    return Words;
}

bool IsRestrictedTypeName(std::string_view name)
{
    for (const std::string_view word : { "var", "yield", "record", "sealed", "permits" })
        if (name == word)
            return true;
    return false;
}

} // namespace

void PCodeGenerator::CheckJavaName(
    std::string_view name, const MC::UMLModelElement& element, TJavaName kind) const
{
    const std::unordered_set<std::string_view>& reserved = ReservedWords();
    for (size_t at = 0; at <= name.size();) {
        const size_t end
            = kind == TJavaName::Dotted ? std::min(name.find('.', at), name.size()) : name.size();
        const std::string_view part = name.substr(at, end - at);
        at = end + 1;
        if (reserved.contains(part) || (kind == TJavaName::Type && IsRestrictedTypeName(part)))
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_RESERVED_NAME,
                { std::string(part), kit::NameBearer(element, part).GetPathname() }));
        else if (!kit::IsIdentifier(part, kit::TIdentifierLanguage::Java))
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_INVALID_NAME,
                { kit::VisibleName(part), kit::VisibleName(kit::NameBearer(element, part).GetPathname()) }));
    }
}

bool PCodeGenerator::IsJavaType(TTypeInfo& info) const
{
    ReadTop(info);
    return info.JavaType;
}

void PCodeGenerator::ReadTop(TTypeInfo& info) const
{
    if (info.TopRead)
        return;
    // Outward to the first one known or standing in a package, without recursion: a model
    // may nest classes deeply.
    TNamespaceNumbers& namespaces = FRun->NamespaceNumbers;
    std::vector<TTypeInfo*> chain;
    // Namespaces form a tree; the bound only guards against a model that says otherwise.
    for (TTypeInfo* at = &info; at && !at->TopRead && chain.size() < 1000;) {
        TTypeInfo scratch;
        const MC::UMLModelElement& element = at->Element;
        at->JavaType = element.IsKindOf("UMLClass") || element.IsKindOf("UMLInterface")
            || element.IsKindOf("UMLEnumeration");
        at->Nested
            = at->Namespace && !at->Namespace.As<MC::UMLPackage>() && at->Namespace.IsKindOf("UMLClassifier");
        chain.push_back(at);
        at = at->Nested ? &TypeInfoOf(at->Namespace, scratch, namespaces) : nullptr;
        if (at)
            chain.back()->Outer = at;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TTypeInfo& at = **it;
        if (at.Outer) {
            at.TopId = at.Outer->TopId;
            at.TopName = at.Outer->TopName;
            at.TopLength = at.Outer->TopLength;
            at.InUnnamedPackage = at.Outer->InUnnamedPackage;
        } else {
            at.TopId = at.Id;
            at.TopName = at.Name;
            at.TopLength = at.QualifiedName.size();
            at.InUnnamedPackage = at.Namespace && FRootPackage && at.Namespace.IsSameObject(FRootPackage);
        }
        at.TopRead = true;
    }
}

const TScopeTypes& PCodeGenerator::ScopeTypes(const MC::UMLNamespace& scope) const
{
    const void* const identity = kit::IdentityOf(scope);
    if (const TScopeTypes* known = FRun->Scopes.Find(identity))
        return *known;
    TScopeTypes types;
    types.Holder = scope;
    if (scope)
        for (const MC::UMLModelElement& owned : scope.OwnedElements())
            if (owned.IsKindOf("UMLClass") || owned.IsKindOf("UMLInterface")
                || owned.IsKindOf("UMLEnumeration")) {
                DeclareTypeName(types.Types, owned.GetName(), kit::IdentityOf(owned));
                types.Elements.emplace(kit::IdentityOf(owned), owned);
            }
    return FRun->Scopes.Add(identity, std::move(types));
}

const TScopeTypes& PCodeGenerator::InheritedTypes(TTypeInfo& info) const
{
    if (const TScopeTypes* known = FRun->InheritedScopes.Find(info.Id))
        return *known;
    TScopeTypes types;
    types.Holder = info.Element;
    // Every supertype, however far, once: a name two of them declare for different types means
    // neither for certain, which may name a type in full where Java would find the nearer one,
    // never the other way round. Private member types are not inherited, nor those of package
    // access from another package.
    const auto supertypes = [](const MC::UMLModelElement& element) {
        std::vector<MC::UMLModelElement> found;
        if (const auto generalizable = element.As<MC::UMLGeneralizableElement>())
            for (const MC::UMLGeneralization& generalization : generalizable.Generalizations())
                if (const MC::UMLGeneralizableElement parent = generalization.GetParent())
                    found.push_back(parent);
        for (const MC::UMLDependency& dependency : element.ClientDependencies())
            if (dependency.IsKindOf("UMLRealization"))
                if (const MC::UMLModelElement supplier = dependency.GetSupplier())
                    found.push_back(supplier);
        return found;
    };
    std::vector<MC::UMLModelElement> pending = supertypes(info.Element);
    std::unordered_set<const void*> visited { info.Id };
    for (size_t next = 0; next < pending.size(); ++next) {
        const MC::UMLModelElement supertype = pending[next];
        if (!visited.insert(kit::IdentityOf(supertype)).second || !supertype.IsKindOf("UMLClassifier"))
            continue;
        // An interface's members are public whatever the model says.
        const bool inInterface = supertype.IsKindOf("UMLInterface");
        std::optional<bool> samePackage;
        for (const MC::UMLModelElement& owned : supertype.As<MC::UMLNamespace>().OwnedElements()) {
            if (!owned.IsKindOf("UMLClass") && !owned.IsKindOf("UMLInterface")
                && !owned.IsKindOf("UMLEnumeration"))
                continue;
            const MORVANE::UMLVisibilityKind visibility
                = inInterface ? MORVANE::vkPublic : owned.GetVisibility();
            if (visibility == MORVANE::vkPackage && !samePackage) {
                const MC::UMLPackage package = EnclosingPackage(supertype);
                samePackage = package && info.Package && package.IsSameObject(info.Package);
            }
            if (visibility == MORVANE::vkPrivate || (visibility == MORVANE::vkPackage && !*samePackage))
                continue;
            DeclareTypeName(types.Types, owned.GetName(), kit::IdentityOf(owned));
            types.Elements.emplace(kit::IdentityOf(owned), owned);
        }
        for (MC::UMLModelElement& further : supertypes(supertype))
            pending.push_back(std::move(further));
    }
    return FRun->InheritedScopes.Add(info.Id, std::move(types));
}

const void* PCodeGenerator::ResolveInTypes(std::string_view name, TTypeInfo& context) const
{
    const TFileSite& site = *FRun->Site;
    ReadTop(context);
    for (TTypeInfo* at = &context; at; at = at->Outer) {
        if (!at->Members)
            at->Members = &ScopeTypes(at->Element.As<MC::UMLNamespace>());
        const TScopeTypes& scope = *at->Members;
        if (const auto found = scope.Types.find(name); found != scope.Types.end())
            return found->second;
        // Then the member types it inherits, before those of the classes around it.
        if (!at->Inherited)
            at->Inherited = &InheritedTypes(*at);
        if (const auto found = at->Inherited->Types.find(name); found != at->Inherited->Types.end())
            return found->second;
        // The file's type is the outermost the code stands in.
        if (at->Id == site.ElementId)
            break;
    }
    return nullptr;
}

const void* PCodeGenerator::ResolveInFile(std::string_view name) const
{
    const TFileSite& site = *FRun->Site;
    if (site.ElementName == name)
        return site.ElementId;
    if (const auto imported = site.SingleImports.find(name); imported != site.SingleImports.end())
        return imported->second;
    const TScopeTypes& package = ScopeTypes(site.PackageScope);
    if (const auto found = package.Types.find(name); found != package.Types.end())
        return found->second;
    const void* onDemand = nullptr;
    for (const MC::UMLNamespace& imported : site.OnDemandImports) {
        const TScopeTypes& types = ScopeTypes(imported);
        if (const auto found = types.Types.find(name); found != types.Types.end()) {
            if (onDemand && onDemand != found->second)
                return AmbiguousType;
            onDemand = found->second;
        }
    }
    return onDemand;
}

std::string PCodeGenerator::NameFromSite(TTypeInfo& type, TTypeInfo& context, bool nearby, bool head) const
{
    TFileSite& site = *FRun->Site;
    // Member types, declared or inherited, are in scope in the body of their class only: its
    // extends and implements clauses stand in the class around it, or at the file's level.
    TTypeInfo* scope = &context;
    if (head) {
        ReadTop(context);
        scope = context.Id == site.ElementId ? nullptr : context.Outer;
    }
    const auto inTypes
        = [&](std::string_view name) { return scope ? ResolveInTypes(name, *scope) : nullptr; };
    const auto resolve = [&](std::string_view name) {
        const void* found = inTypes(name);
        return found ? found : ResolveInFile(name);
    };
    if (nearby && resolve(type.Name) == type.Id)
        return type.Name;
    if (type.InUnnamedPackage) {
        if (!site.PackageName.empty())
            throw Exception(FormatMsg(TWendrelMessage::ERR_TYPE_IN_UNNAMED_PACKAGE,
                { type.Element.GetPathname(), site.PackageName }));
        if (resolve(type.TopName) == type.TopId)
            return type.QualifiedName;
    } else {
        const std::string_view first = FirstJavaName(type.QualifiedName);
        if (!resolve(first)) {
            site.QualifiedFirstNames.emplace(first);
            return type.QualifiedName;
        }
        // A type of that name hides the package: the outermost class of the type is imported
        // and named by its simple name, unless that name means another type in the file, is
        // hidden where the code stands, or starts a qualified name written before.
        if (!site.QualifiedFirstNames.contains(type.TopName) && !inTypes(type.TopName)) {
            const void* inFile = ResolveInFile(type.TopName);
            if (!inFile) {
                std::string imported = type.QualifiedName.substr(0, type.TopLength);
                CheckJavaName(imported, type.Element, TJavaName::Dotted);
                site.SingleImports.emplace(type.TopName, type.TopId);
                site.AddedImports.push_back(std::move(imported));
            }
            if (!inFile || inFile == type.TopId)
                return type.QualifiedName.substr(type.TopLength - type.TopName.size());
        }
    }
    throw Exception(FormatMsg(TWendrelMessage::ERR_TYPE_NAME_HIDDEN,
        { type.Element.GetPathname(), context.Element.GetPathname() }));
}

void PCodeGenerator::BeginFile(const MC::UMLModelElement& element) const
{
    TFileSite& site = FRun->Site.emplace();
    site.Element = element;
    site.ElementId = kit::IdentityOf(element);
    site.ElementName = element.GetName();
    const MC::UMLNamespace owner = element.GetNamespace();
    const MC::UMLPackage package = owner ? owner.As<MC::UMLPackage>() : MC::UMLPackage();
    // A class directly in the base package, or a nested one in a file of its own, has no
    // package line.
    site.PackageScope = FRootPackage;
    if (package && !package.IsSameObject(FRootPackage)) {
        TTypeInfo scratch;
        site.PackageName = TypeInfoOf(package, scratch, FRun->NamespaceNumbers).QualifiedName;
        site.PackageScope = package;
    }
    // The imports WriteImports writes: the package's (the same for every file of the
    // package), then the element's own.
    const auto take = [&](const TClientImports& imports) {
        for (const auto& [name, type] : imports.Types)
            DeclareTypeName(site.SingleImports, name, kit::IdentityOf(type));
        site.OnDemandImports.insert(
            site.OnDemandImports.end(), imports.Packages.begin(), imports.Packages.end());
    };
    if (package)
        take(ClientImportsOf(package));
    take(ReadClientImports(element));
    TakeKeptImports(site);
}

MC::UMLModelElement PCodeGenerator::TopClassifier(const MC::UMLModelElement& element)
{
    MC::UMLModelElement top = element;
    for (MC::UMLNamespace owner = element.GetNamespace();
         owner && !owner.As<MC::UMLPackage>() && owner.IsKindOf("UMLClassifier");
         owner = owner.GetNamespace())
        top = owner;
    return top;
}

const TKeptImports& PCodeGenerator::KeptImportsOf(const MC::UMLModelElement& top) const
{
    const void* const identity = kit::IdentityOf(top);
    if (const TKeptImports* known = FRun->KeptImports.Find(identity))
        return *known;
    TKeptImports kept;
    kept.Holder = top;
    const std::string text = ReadTagString(top, "Java", "JavaCompilationUnit", "JavaImports");
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(',', at), text.size());
        std::string line = TrimmedText(std::string_view(text).substr(at, end - at));
        at = end + 1;
        if (line.empty())
            continue;
        TKeptImports::TImport import;
        if (line.starts_with("static ") || line.starts_with("static\t")) {
            import.Static = true;
            line = TrimmedText(std::string_view(line).substr(7));
        }
        import.Name = line;
        if (import.Name.ends_with(".*")) {
            import.OnDemand = true;
            import.Name.resize(import.Name.size() - 2);
        }
        import.Line = (import.Static ? "static " : "") + import.Name + (import.OnDemand ? ".*" : "");
        if (std::any_of(kept.Imports.begin(), kept.Imports.end(),
                [&](const TKeptImports::TImport& other) { return other.Line == import.Line; }))
            continue;
        std::string path;
        for (const char c : import.Name)
            path += c == '.' ? std::string("::") : std::string(1, c);
        const MC::Model found
            = FRootPackage && !import.Static ? FRootPackage.FindByRelativePathname(path) : MC::Model();
        const bool type = found
            && (found.IsKindOf("UMLClass") || found.IsKindOf("UMLInterface")
                || found.IsKindOf("UMLEnumeration"));
        if (type || (import.OnDemand && found && found.IsKindOf("UMLPackage")))
            import.Element = found.As<MC::UMLModelElement>();
        // What a static import or one on demand of a library brings in is unknown here.
        if (import.OnDemand && !import.Element)
            kept.OpensUnknown = true;
        kept.Imports.push_back(std::move(import));
    }
    return FRun->KeptImports.Add(identity, std::move(kept));
}

void PCodeGenerator::TakeKeptImports(TFileSite& site) const
{
    const MC::UMLModelElement top = TopClassifier(site.Element);
    const TKeptImports& kept = KeptImportsOf(top);
    site.OpensUnknown = kept.OpensUnknown;
    for (const TKeptImports::TImport& import : kept.Imports) {
        CheckJavaName(import.Name, top, TJavaName::Dotted);
        site.KeptImports.push_back(import.Line);
        const std::string_view simple = LastJavaName(import.Name);
        if (import.Static) {
            if (!import.OnDemand)
                site.StaticNames.emplace(simple);
            continue;
        }
        if (import.OnDemand) {
            if (import.Element)
                site.OnDemandImports.push_back(import.Element.As<MC::UMLNamespace>());
            continue;
        }
        const void* type = import.Element ? kit::IdentityOf(import.Element) : ExternalType;
        // Java takes no second type of one simple name in a file: the file's own, or one
        // imported by name.
        const auto taken = site.SingleImports.find(simple);
        if ((simple == site.ElementName && type != site.ElementId)
            || (taken != site.SingleImports.end() && taken->second != type)) {
            FNameRefusals.Add(FormatMsg(TWendrelMessage::ERR_IMPORT_CLASH,
                { kit::VisibleName(top.GetPathname()), kit::VisibleName("import " + import.Line + ";"),
                    std::string(simple) }));
            continue;
        }
        site.SingleImports.emplace(std::string(simple), type);
        if (!import.Element)
            site.LibraryTypes.emplace(std::string(simple), import.Name);
    }
}

std::optional<TNamedType> PCodeGenerator::NamedTypeIn(
    std::string_view name, const MC::UMLClassifier& context) const
{
    if (!FRun)
        return std::nullopt;
    TTypeInfo scratch;
    TTypeInfo& info = TypeInfoOf(context, scratch, FRun->NamespaceNumbers);
    ReadTop(info);
    const auto named = [&](const TScopeTypes& scope) -> std::optional<std::optional<TNamedType>> {
        const auto found = scope.Types.find(name);
        if (found == scope.Types.end())
            return std::nullopt;
        if (found->second == AmbiguousType)
            return std::optional<TNamedType>();
        const MC::UMLModelElement& element = scope.Elements.at(found->second);
        TTypeInfo elementScratch;
        return std::optional<TNamedType>(TNamedType {
            TypeInfoOf(element, elementScratch, FRun->NamespaceNumbers).QualifiedName, element });
    };
    TTypeInfo* top = &info;
    for (TTypeInfo* at = &info; at; at = at->Outer) {
        top = at;
        if (!at->Members)
            at->Members = &ScopeTypes(at->Element.As<MC::UMLNamespace>());
        if (auto found = named(*at->Members))
            return *found;
        if (!at->Inherited)
            at->Inherited = &InheritedTypes(*at);
        if (auto found = named(*at->Inherited))
            return *found;
    }
    if (top->Name == name)
        return TNamedType { top->QualifiedName, top->Element };
    // The source's imports by name, then its package's types, then the imports on demand.
    const TKeptImports& kept = KeptImportsOf(top->Element);
    for (const TKeptImports::TImport& import : kept.Imports)
        if (!import.Static && !import.OnDemand && LastJavaName(import.Name) == name) {
            if (!import.Element)
                return TNamedType { import.Name, {} };
            TTypeInfo elementScratch;
            return TNamedType {
                TypeInfoOf(import.Element, elementScratch, FRun->NamespaceNumbers).QualifiedName,
                import.Element
            };
        }
    std::vector<MC::UMLNamespace> onDemand;
    const auto client = [&](const MC::UMLModelElement& holder) -> std::optional<TNamedType> {
        for (const auto& [typeName, type] : ClientImportsOf(holder).Types)
            if (typeName == name) {
                TTypeInfo elementScratch;
                return TNamedType { TypeInfoOf(type, elementScratch, FRun->NamespaceNumbers).QualifiedName,
                    type };
            }
        return std::nullopt;
    };
    if (auto found = client(top->Element))
        return found;
    const MC::UMLNamespace scope = top->Namespace && top->Namespace.As<MC::UMLPackage>()
        ? top->Namespace
        : MC::UMLNamespace(FRootPackage);
    if (top->Package)
        if (auto found = client(top->Package))
            return found;
    if (auto found = named(ScopeTypes(scope)))
        return *found;
    if (kept.OpensUnknown)
        return std::nullopt;
    std::optional<TNamedType> answer;
    const auto open = [&](const MC::UMLNamespace& opened) {
        if (auto found = named(ScopeTypes(opened))) {
            if (!*found || (answer && answer->JavaName != (*found)->JavaName))
                return false;
            answer = **found;
        }
        return true;
    };
    for (const TKeptImports::TImport& import : kept.Imports)
        if (!import.Static && import.OnDemand && import.Element
            && !open(import.Element.As<MC::UMLNamespace>()))
            return std::nullopt;
    for (const MC::UMLModelElement& holder : { top->Element, MC::UMLModelElement(top->Package) })
        if (holder)
            for (const MC::UMLNamespace& package : ClientImportsOf(holder).Packages)
                if (!open(package))
                    return std::nullopt;
    return answer;
}

const TClientImports& PCodeGenerator::ClientImportsOf(const MC::UMLModelElement& client) const
{
    const void* const identity = kit::IdentityOf(client);
    const TClientImports* known = FRun->PackageImports.Find(identity);
    return known ? *known : FRun->PackageImports.Add(identity, ReadClientImports(client));
}

TClientImports PCodeGenerator::ReadClientImports(const MC::UMLModelElement& client) const
{
    TClientImports imports;
    imports.Holder = client;
    for (const MC::UMLModelElement& supplier : ImportedElements(client)) {
        if (const MC::UMLPackage imported = supplier.As<MC::UMLPackage>())
            imports.Packages.push_back(imported);
        else
            imports.Types.emplace_back(supplier.GetName(), supplier);
    }
    return imports;
}

std::vector<MC::UMLModelElement> PCodeGenerator::ImportedElements(const MC::UMLModelElement& client)
{
    std::vector<MC::UMLModelElement> imported;
    for (const MC::UMLDependency& dependency : client.ClientDependencies()) {
        if (dependency.GetStereotypeName() != "import")
            continue;
        const MC::UMLModelElement supplier = dependency.GetSupplier();
        if (supplier && (supplier.As<MC::UMLPackage>() || supplier.IsKindOf("UMLClassifier")))
            imported.push_back(supplier);
    }
    return imported;
}

} // namespace wendrel
