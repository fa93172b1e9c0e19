/*
 * Parses C++ sources file by file and turns the parse trees into a model of namespaces, classes
 * and other types. Build sends each file through directive removal and the parser, and ReadProgram
 * then walks the tree from the root namespace down. A class defined under a qualified name whose
 * owner is not known yet waits in FPendingTypes under its full name, where later definitions can
 * still find it. ResolvePendingTypes moves the waiting classes to their owners after the last
 * file, or when the run is cut short.
 */
#include "addins/cpp/reverse/codemodel/code_model_builder.h"

#include "addins/cpp/reverse/codemodel/code_model_exceptions.h"
#include "addins/cpp/reverse/parser/cpp_names.h"
#include "addins/cpp/reverse/parser/parser_exceptions.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/parse/tree_helpers.h"
#include "platform/files/file_io.h"
#include "platform/rtl/format.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrum {

using kit::ExpectNode;
using kit::FindValue;
using kit::HasNode;
using kit::SymbolNameOf;

// Throws when the condition fails, with the path cut to the part after its last slash. Inside a
// parse the exception reaches ParsePreprocessed, which fails that one file.
void CheckConsistency(bool condition, const char* file, int line)
{
    if (condition)
        return;
    std::string name = file;
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    throw EConsistencyError("Assertion failed (" + name + ", line " + std::to_string(line) + ").");
}

namespace {

// The scope operators of a name outside template arguments and brackets: a specialization
// names its arguments with scopes of their own ("QTypeInfo<std::pair<T1, T2>>").
std::vector<size_t> ScopeOperators(std::string_view name)
{
    std::vector<size_t> found;
    int angles = 0;
    int brackets = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        switch (name[i]) {
        case '(':
        case '[':
        case '{':
            ++brackets;
            break;
        case ')':
        case ']':
        case '}':
            // The depth stops at zero, so a stray closing bracket cannot make it negative and hide
            // the scope operators after it.
            brackets = std::max(brackets - 1, 0);
            break;
        case '<':
            ++angles;
            break;
        case '>':
            // The ">" of an arrow "->" closes no argument list.
            if (i == 0 || name[i - 1] != '-')
                angles = std::max(angles - 1, 0);
            break;
        case ':':
            if (i + 1 < name.size() && name[i + 1] == ':') {
                // Records the index of the first colon. In "std::pair<a::b,c>::d" the result is 3
                // and 17, while the operator at 11 lies inside the angle brackets.
                if (angles == 0 && brackets == 0)
                    found.push_back(i);
                // Steps over the second colon, which would otherwise be tested as the start of
                // another operator.
                ++i;
            }
            break;
        default:
            break;
        }
    }
    return found;
}

// The plain search spares most simple names the full scan; the scan then rules out names such as
// "Box<a::b>", whose only scope operator is in an argument.
bool IsQualified(std::string_view name)
{
    return name.find("::") != std::string_view::npos && !ScopeOperators(name).empty();
}

bool IsFullyQualified(std::string_view name)
{
    return name.starts_with("::");
}

// Joins with "::" even when the path is empty, as it is for the root namespace: "X" there becomes
// "::X", a fully qualified name.
std::string Qualify(const std::string& name, const std::string& path)
{
    return IsFullyQualified(name) ? name : path + "::" + name;
}

// Cuts after the last operator outside arguments, so "Outer::Box<a::b>" gives "Box<a::b>" and not
// "b>".
std::string LastSegment(const std::string& name)
{
    if (name.find("::") == std::string::npos)
        return name;
    const std::vector<size_t> scopes = ScopeOperators(name);
    return scopes.empty() ? name : name.substr(scopes.back() + 2);
}

// First segment and the rest of a name that is not fully qualified.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view name)
{
    // Both views point into the caller's text, which must outlive them. "A::B<c::d>::E" splits
    // into "A" and "B<c::d>::E"; an unscoped name comes back whole with an empty rest.
    if (name.find("::") == std::string_view::npos)
        return { name, {} };
    const std::vector<size_t> scopes = ScopeOperators(name);
    if (scopes.empty())
        return { name, {} };
    const size_t at = scopes.front();
    return { name.substr(0, at), name.substr(at + 2) };
}

// The whole text must be a number that fits an int: "12" gives 12, while "12x", an empty text or
// an overflow gives the fallback.
int ToInt(std::string_view text, int fallback)
{
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

} // namespace

// The root, the one namespace without a parent, adds no segment: its path is empty, and b inside a
// gives "::a::b". A null scope also gives an empty path.
std::string NamespacePath(const PCppNamespace* scope)
{
    std::vector<const PCppNamespace*> chain;
    for (; scope && scope->GetParent(); scope = scope->GetParent())
        chain.push_back(scope);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += "::" + (*it)->GetName();
    return path;
}

std::string TypePath(const PCppType* type)
{
    std::string path = type->GetName();
    for (; type->GetOuterType(); type = type->GetOuterType())
        path = type->GetOuterType()->GetName() + "::" + path;
    // After the loop `type` is the outermost type, the one asked for its namespace. Without a
    // namespace the path has no leading "::", which is why ScopePathOf handles waiting classes
    // itself.
    if (type->GetNamespace())
        return NamespacePath(type->GetNamespace()) + "::" + path;
    return path;
}

PCppType* PCodeModelBuilder::TypeNamed(const kit::TOwnedList<PCppType>& types, std::string_view name)
{
    return FTypeIndex.Find(types, name);
}

PCppNamespace* PCodeModelBuilder::NamespaceNamed(const PCppNamespace* scope, std::string_view name)
{
    return FNamespaceIndex.Find(scope->Namespaces(), name);
}

// Descends one segment per turn and gives null as soon as a segment is not found among the nested
// types.
PCppType* PCodeModelBuilder::LookupInType(PCppType* type, std::string_view path)
{
    while (type) {
        const auto [head, rest] = SplitFirst(path);
        PCppType* nested = TypeNamed(type->NestedTypes(), head);
        if (rest.empty() || !nested)
            return nested;
        type = nested;
        path = rest;
    }
    return nullptr;
}

PCppType* PCodeModelBuilder::LookupInNamespace(const PCppNamespace* scope, std::string_view path)
{
    while (scope) {
        const auto [head, rest] = SplitFirst(path);
        PCppType* type = TypeNamed(scope->Types(), head);
        const PCppNamespace* child = NamespaceNamed(scope, head);
        if (rest.empty())
            return type;
        // A type wins over a namespace of the same name: once the head names a type, the rest is
        // sought only inside it. A path that ends at a namespace gives null.
        if (type)
            return LookupInType(type, rest);
        scope = child;
        path = rest;
    }
    return nullptr;
}

// The parser, the directive remover and the tree-walking loops share one poll object.
PCodeModelBuilder::PCodeModelBuilder()
{
    FParser.SetGrammar(&FGrammar);
    FParser.SetPoll(&FPoll);
    FDirectiveRemover.SetPoll(&FPoll);
}

PCodeModelBuilder::~PCodeModelBuilder() = default;

// Compares paths after lexical normalization, so "src/./a.h" and "src/a.h" count as one file and
// the first spelling is kept. The disk is not consulted: a relative and an absolute path to one
// file stay two entries.
void PCodeModelBuilder::AddFile(const std::string& pathName)
{
    // File names here tell letter case apart: Shape.h and shape.h are two files.
    const std::filesystem::path normal = std::filesystem::path(pathName).lexically_normal();
    for (const std::string& file : FFiles)
        if (std::filesystem::path(file).lexically_normal() == normal)
            return;
    FFiles.push_back(pathName);
}

// Drops the file list and the classes still waiting for an owner, destroying the latter; the root
// namespace and what is already placed in it are not touched here.
void PCodeModelBuilder::Clear()
{
    FTypeIndex.Reset();
    FNamespaceIndex.Reset();
    FFiles.clear();
    FPendingTypes.clear();
    FUnplacedTypes.clear();
}

// Reports each file with a 1-based index. A file that is missing or fails to parse raises
// OnFileFailed and the run goes on, while a stop ends the run and reaches the caller.
void PCodeModelBuilder::Build()
{
    if (!IsInitialized())
        throw kit::ENotInitialized("CodeModelBuilder component is not initialized.");
    // The model may have changed since the last run.
    FTypeIndex.Reset();
    FNamespaceIndex.Reset();
    FRunning = true;
    try {
        const int count = GetFileCount();
        for (int index = 1; index <= count && FRunning; ++index) {
            // A copy, so the name stays valid through the callbacks even if the file list changes.
            const std::string fileName = FFiles[static_cast<size_t>(index - 1)];
            if (OnFileAnalyzing)
                OnFileAnalyzing(index, count, fileName);
            bool parsed = false;
            try {
                parsed = ParseFile(fileName);
            } catch (const kit::EParseStopped&) {
                if (OnFileStopped)
                    OnFileStopped(index, count, fileName);
                throw;
            } catch (const Exception&) {
                parsed = false;
            }
            const TFileEvent& event = parsed ? OnFileAnalyzed : OnFileFailed;
            if (event)
                event(index, count, fileName);
        }
    } catch (...) {
        FRunning = false;
        // Even an aborted run hands its waiting classes to their owners, so what was read before
        // the stop is part of the model.
        ResolvePendingTypes();
        throw;
    }
    ResolvePendingTypes();
    FRunning = false;
}

// Clears the last file's error, so that -1 in code, line and column means no position is known.
void PCodeModelBuilder::ResetError()
{
    FErrorCode = -1;
    FErrorLine = -1;
    FErrorColumn = -1;
    FErrorLength = 0;
    FErrorText.clear();
}

bool PCodeModelBuilder::ParseFile(const std::string& fileName)
{
    if (!FileExists(fileName))
        throw EFileNotFound("File not found.");
    ResetError();
    return ParsePreprocessed(fileName, FDirectiveRemover.Run(fileName));
}

// Takes text in place of a file and runs the same steps as ParseFile. It places no waiting classes
// itself; they remain in FPendingTypes.
bool PCodeModelBuilder::ParseText(const std::string& fileName, std::string text)
{
    ResetError();
    return ParsePreprocessed(fileName, FDirectiveRemover.RunText(std::move(text)));
}

bool PCodeModelBuilder::ParsePreprocessed(const std::string& fileName, std::string text)
{
    FParser.SetInputString(std::move(text));
    try {
        FParser.Parse();
        bool success = FParser.Status() == ParseStatus::Complete;
        // A complete parse may still carry errors; only those of severity 3 are tolerated, and any
        // other fails the file before its tree is read.
        for (int n = 0; success && n < FParser.GetNumErrors(); ++n)
            success = FParser.GetErrorSeverity(n) == 3;
        if (success) {
            ReadProgram(FParser.GetChild(FParser.GetRoot(), 0));
            return true;
        }
        ReadErrorPosition();
        if (OnMessage)
            OnMessage(FormatChecked(
                FParsingErrorText, kParsingErrorText, { fileName, FErrorText, FErrorLine, FErrorColumn }));
        return false;
    } catch (const kit::EParseStopped&) {
        throw;
    } catch (const Exception&) {
        // A tree of another shape or a failed check: the file fails, what it added stays.
        return false;
    }
}

// Takes the first error only. The column is the offset from the start of its line: a start of 57
// in a line beginning at 50 gives 7. With no recorded error the values of ResetError stay.
void PCodeModelBuilder::ReadErrorPosition()
{
    if (FParser.GetNumErrors() == 0)
        return;
    FErrorCode = FParser.GetErrorCode(0);
    FErrorText = FParser.GetErrorDescription(0);
    const int start = ToInt(FParser.GetErrorDetail(0, "StartPos"), -1);
    FErrorLine = FParser.GetInputLineNumber(start);
    FErrorColumn = start - FParser.GetInputLinePos(FErrorLine);
    FErrorLength = ToInt(FParser.GetErrorDetail(0, "NumChars"), 0);
}

// --- namespace level ---------------------------------------------------------------------

void PCodeModelBuilder::ReadProgram(ParseNodeId node)
{
    ExpectNode(FParser, node, "program");
    for (int n = 0, count = FParser.GetNumChildren(node); n < count; ++n) {
        FPoll.Step();
        const ParseNodeId child = FParser.GetChild(node, n);
        ExpectNode(FParser, child, "file_scope_decl");
        ReadFileScopeDecl(child, FRootNamespace);
    }
}

// Namespace bodies recurse with the child namespace as scope. Declarations of a kind not named
// here are passed over without an error.
void PCodeModelBuilder::ReadFileScopeDecl(ParseNodeId node, PCppNamespace* scope)
{
    ExpectNode(FParser, node, "file_scope_decl");
    if (FParser.GetNumChildren(node) == 0)
        return;
    const ParseNodeId c = FParser.GetChild(node, 0);
    const std::string& symbol = SymbolNameOf(FParser, c);
    if (symbol == "using_directive" || symbol == "using_decl") {
        FFactory.NewUsing(scope)->SetName(FindValue(FParser, c, ".scoped_name"));
    } else if (symbol == "namespace_def") {
        // A namespace opened again, in this file or a later one, resolves to the same object, so
        // its contents accumulate.
        PCppNamespace* child = GetOrCreateNamespace(scope, FindValue(FParser, c, ".namespace_name"));
        const ParseNodeId body = FParser.Find(".namespace_body", c);
        for (int n = 0, count = FParser.GetNumChildren(body); n < count; ++n) {
            FPoll.Step();
            ReadFileScopeDecl(FParser.GetChild(body, n), child);
        }
    } else if (symbol == "namespace_alias_def") {
        FFactory.NewNamespaceAlias(scope)->SetName(FindValue(FParser, c, ".namespace_alias"));
    } else if (symbol == "declarator") {
        // The declarator's own parts: a nested class body has typedefs of its own.
        if (HasNode(FParser, c, ".typedef_tag"))
            ReadTypeDefs(c, scope, nullptr);
        else if (HasNode(FParser, c, ".class_form"))
            DefineClass(c, scope);
        else if (HasNode(FParser, c, ".enum_form"))
            ReadEnumeration(c, scope, nullptr);
    } else if (symbol == "declarator_ext") {
        if (FParser.Find(".declarator_ext_body.class_form", c))
            DefineClassExt(c, scope);
        if (FParser.Find(".declarator_ext_body.enum_form", c))
            ReadEnumerationExt(c, scope, nullptr);
    }
}

PCppNamespace* PCodeModelBuilder::GetOrCreateNamespace(PCppNamespace* scope, const std::string& name)
{
    if (PCppNamespace* found = NamespaceNamed(scope, name))
        return found;
    PCppNamespace* child = FFactory.NewNamespace(scope);
    child->SetName(name);
    return child;
}

// Falls back to the name found in a macro use when the class form has no direct one. An empty
// result means an unnamed class, for which a new object is made each time.
std::string PCodeModelBuilder::ClassNameOf(ParseNodeId classForm) const
{
    std::string name = FindValue(FParser, classForm, ".scoped_name");
    if (name.empty())
        name = FindValue(FParser, classForm, ".macro_using_list.macro_using.scoped_name");
    // A specialization's arguments may spread over lines, with comments between.
    return NormalizedName(name);
}

// Finds or creates the class before reading its body, so a definition can fill a class that
// already exists or still waits for its owner. The other three Define methods differ only in where
// the form sits and in whether the owner is a namespace or a class.
PCppClassType* PCodeModelBuilder::DefineClass(ParseNodeId declarator, PCppNamespace* scope)
{
    const ParseNodeId form = FParser.Find(".class_form", declarator);
    KESTRUM_CHECK(form != 0);
    PCppClassType* cls = GetOrCreateClass(scope, ClassNameOf(form));
    ReadClass(declarator, cls);
    return cls;
}

PCppClassType* PCodeModelBuilder::DefineClassExt(ParseNodeId declarator, PCppNamespace* scope)
{
    const ParseNodeId form = FParser.Find(".declarator_ext_body.class_form", declarator);
    KESTRUM_CHECK(form != 0);
    PCppClassType* cls = GetOrCreateClass(scope, ClassNameOf(form));
    ReadClassExt(declarator, cls);
    return cls;
}

PCppClassType* PCodeModelBuilder::DefineNestedClass(ParseNodeId declarator, PCppClassType* outer)
{
    const ParseNodeId form = FParser.Find(".class_form", declarator);
    KESTRUM_CHECK(form != 0);
    PCppClassType* cls = GetOrCreateNestedClass(outer, ClassNameOf(form));
    ReadClass(declarator, cls);
    return cls;
}

PCppClassType* PCodeModelBuilder::DefineNestedClassExt(ParseNodeId declarator, PCppClassType* outer)
{
    const ParseNodeId form = FParser.Find(".declarator_ext_body.class_form", declarator);
    KESTRUM_CHECK(form != 0);
    PCppClassType* cls = GetOrCreateNestedClass(outer, ClassNameOf(form));
    ReadClassExt(declarator, cls);
    return cls;
}

// Needs the leading "::" and removes it before searching from the root: "::a::B" is looked up as
// "a::B". Waiting classes are not found here; callers ask PendingType for them.
PCppType* PCodeModelBuilder::GlobalLookup(const std::string& qualifiedName)
{
    KESTRUM_CHECK(IsFullyQualified(qualifiedName));
    return LookupInNamespace(FRootNamespace, std::string_view(qualifiedName).substr(2));
}

PCppClassType* PCodeModelBuilder::PendingType(const std::string& qualifiedName) const
{
    for (const auto& [name, type] : FPendingTypes)
        if (name == qualifiedName)
            return type.get();
    return nullptr;
}

// Leaves the new class at the back of FUnplacedTypes, which owns it; a caller that registers it
// must move that last element out before adding another. The returned pointer stays valid through
// the move. "A::B" is named just "B", since the owner supplies the rest.
PCppClassType* PCodeModelBuilder::NewPendingClass(const std::string& name, std::string lookupScope)
{
    std::unique_ptr<PCppClassType> cls = FFactory.NewDetachedClass();
    cls->SetName(LastSegment(name));
    cls->LookupScopes().push_back(std::move(lookupScope));
    PCppClassType* raw = cls.get();
    FUnplacedTypes.push_back(std::move(cls));
    return raw;
}

// Looks among placed types first, then among waiting ones. "Outer::Inner" written in namespace ns
// is sought as "::ns::Outer::Inner"; if no class has that name, a new one waits under it rather
// than being attached to ns.
PCppClassType* PCodeModelBuilder::GetOrCreateClass(PCppNamespace* scope, const std::string& name)
{
    if (name.empty())
        return FFactory.NewClass(scope);
    const std::string path = NamespacePath(scope);
    const std::string qualified = Qualify(name, path);
    if (IsQualified(name)) {
        PCppType* found = GlobalLookup(qualified);
        if (!found)
            found = PendingType(qualified);
        if (auto* cls = dynamic_cast<PCppClassType*>(found)) {
            cls->LookupScopes().push_back(qualified);
            return cls;
        }
        PCppClassType* cls = NewPendingClass(name, path);
        // A type that is no class, found by the lookup above, keeps PendingType from being asked,
        // so the name may already be taken there. The new class then stays in FUnplacedTypes, and
        // no name is entered twice.
        if (!PendingType(qualified)) {
            FPendingTypes.emplace_back(qualified, std::move(FUnplacedTypes.back()));
            FUnplacedTypes.pop_back();
        }
        return cls;
    }
    PCppType* found = TypeNamed(scope->Types(), name);
    // A type of that name that is no class does not count. The waiting list matters when "class
    // A::B" was read before namespace A: B inside A then has the same full name "::A::B" and gets
    // the same object.
    if (!dynamic_cast<PCppClassType*>(found))
        found = PendingType(qualified);
    if (auto* cls = dynamic_cast<PCppClassType*>(found))
        return cls;
    PCppClassType* cls = FFactory.NewClass(scope);
    cls->SetName(name);
    return cls;
}

std::string PCodeModelBuilder::ScopePathOf(const PCppType* type) const
{
    // A type inside a class that waits for its owner is qualified by the name that class
    // waits under, so that its own name is a full one too.
    const PCppType* top = type;
    std::string inner;
    while (top->GetOuterType()) {
        inner = "::" + top->GetName() + inner;
        top = top->GetOuterType();
    }
    if (top->GetNamespace())
        return TypePath(type);
    for (const auto& [name, pending] : FPendingTypes)
        if (pending.get() == top)
            return name + inner;
    // Reached by a class kept in FUnplacedTypes. The leading "::" keeps the result fully
    // qualified, as ResolvePendingTypes requires of the names it receives.
    return "::" + top->GetName() + inner;
}

// Works as GetOrCreateClass does, but qualifies names by the outer type: "B::C" inside class A of
// the root is sought and stored as "::A::B::C".
PCppClassType* PCodeModelBuilder::GetOrCreateNestedClass(PCppType* outer, const std::string& name)
{
    if (name.empty())
        return FFactory.NewNestedClass(outer);
    const std::string path = ScopePathOf(outer);
    const std::string qualified = Qualify(name, path);
    if (IsQualified(name)) {
        PCppType* found = IsFullyQualified(qualified) ? GlobalLookup(qualified) : nullptr;
        if (!found)
            found = PendingType(qualified);
        if (auto* cls = dynamic_cast<PCppClassType*>(found)) {
            cls->LookupScopes().push_back(path);
            return cls;
        }
        PCppClassType* cls = NewPendingClass(name, path);
        FPendingTypes.emplace_back(qualified, std::move(FUnplacedTypes.back()));
        FUnplacedTypes.pop_back();
        return cls;
    }
    PCppType* found = TypeNamed(outer->NestedTypes(), name);
    if (!dynamic_cast<PCppClassType*>(found))
        found = PendingType(qualified);
    if (auto* cls = dynamic_cast<PCppClassType*>(found))
        return cls;
    PCppClassType* cls = FFactory.NewNestedClass(outer);
    cls->SetName(name);
    return cls;
}

void PCodeModelBuilder::ResolvePendingTypes()
{
    // Sorted by name, an outer type comes before the types qualified below it.
    std::stable_sort(FPendingTypes.begin(), FPendingTypes.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, std::unique_ptr<PCppClassType>>> pending;
    // Empties the member list before any class is moved out, so it never holds entries whose class
    // is gone.
    pending.swap(FPendingTypes);
    for (auto& [name, type] : pending) {
        KESTRUM_CHECK(IsFullyQualified(name));
        std::vector<std::string_view> segments;
        std::string_view rest = std::string_view(name).substr(2);
        while (true) {
            const auto [head, tail] = SplitFirst(rest);
            segments.push_back(head);
            // An empty tail alone does not end the loop: a name ending in "::" still has an
            // operator to consume, and yields an empty last segment.
            if (tail.empty() && !IsQualified(rest))
                break;
            rest = tail;
        }
        PCppNamespace* scope = FRootNamespace;
        PCppType* outer = nullptr;
        // Walks every segment but the last, which is the class's own name. Once a segment resolves
        // to a type, the remaining ones are sought, or created, as its nested classes.
        for (size_t n = 0; n + 1 < segments.size(); ++n) {
            const std::string segment(segments[n]);
            if (outer) {
                PCppType* nested = TypeNamed(outer->NestedTypes(), segment);
                if (!nested) {
                    nested = FFactory.NewNestedClass(outer);
                    nested->SetName(segment);
                }
                outer = nested;
            } else if (PCppNamespace* child = NamespaceNamed(scope, segment)) {
                scope = child;
            } else if (PCppType* found = TypeNamed(scope->Types(), segment)) {
                outer = found;
            } else {
                // A segment known neither as a namespace nor as a type becomes a namespace. With
                // nothing else known, "::A::B::C" creates A and B as namespaces; had "::A::B" also
                // been waiting, B would already be a class and C would go inside it.
                scope = GetOrCreateNamespace(scope, segment);
            }
        }
        KESTRUM_CHECK(outer != nullptr || scope != nullptr);
        // Ownership passes to the model here; pointers handed out while the class was waiting
        // still refer to the same object.
        if (outer)
            outer->AddNestedType(std::move(type));
        else
            scope->AddType(std::move(type));
    }
}

} // namespace kestrum
