#include "addins/cpp/codegen/code_generator.h"

#include "addins/cpp/codegen/code_generator_internal.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/text/file_frame.h"
#include "addins/kit/text/output_files.h"
#include "automation/generated/client/meta_class.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "platform/files/atomic_file_writer.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace kestrum {

namespace MC = MORVANE::Client;
using M = TKestrumMessage;

// ---------------------------------------------------------------------------------------------
// Shared helpers

namespace codegen {

int EffectiveVisibility(int visibility)
{
    return visibility == MORVANE::vkProtected || visibility == MORVANE::vkPrivate ? visibility
                                                                                  : MORVANE::vkPublic;
}

const char* VisibilityKeyword(int effectiveVisibility)
{
    switch (effectiveVisibility) {
    case MORVANE::vkProtected:
        return "protected";
    case MORVANE::vkPrivate:
        return "private";
    default:
        return "public";
    }
}

std::vector<int> SectionOrder(TMemberOrder order)
{
    if (order == TMemberOrder::PrivateFirst)
        return { MORVANE::vkPrivate, MORVANE::vkProtected, MORVANE::vkPublic };
    return { MORVANE::vkPublic, MORVANE::vkProtected, MORVANE::vkPrivate };
}

bool IsKind(const MC::Element& element, std::string_view className)
{
    return element && element.GetClassName() == className;
}

std::string Stereotype(const MC::ExtensibleModel& element)
{
    return element.GetStereotypeName();
}

std::string IncludeGuard(const std::string& name)
{
    std::string guard = "_";
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if ((c & 0xC0) == 0x80)
            continue; // the rest of a character already replaced
        if (std::isalnum(c) && c < 0x80)
            guard += static_cast<char>(std::toupper(c));
        else
            guard += '_';
    }
    return guard + "_H";
}

std::string TemplateParameterKind(const std::string& type)
{
    if (type == "Integer")
        return "int";
    if (type == "Boolean")
        return "bool";
    if (type == "Real")
        return "float";
    if (type == "String")
        return "char*";
    if (type == "Package" || type == "Class" || type == "Interface")
        return "class";
    if (type == "Type")
        return "typename";
    // No kind at all would leave a bare name in the template head.
    if (type.empty())
        return "class";
    return type;
}

std::vector<std::string> TextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

} // namespace codegen

using namespace codegen;

bool PCodeGenerator::TSignature::SameAs(const TSignature& other) const
{
    if (Name != other.Name || Parameters.size() != other.Parameters.size())
        return false;
    for (size_t i = 0; i < Parameters.size(); ++i) {
        const TParameter& a = Parameters[i];
        const TParameter& b = other.Parameters[i];
        if (a.Name != b.Name || a.Direction != b.Direction || a.TypeId != b.TypeId
            || a.TypeExpression != b.TypeExpression || a.DefaultValue != b.DefaultValue)
            return false;
    }
    return true;
}

PCodeGenerator::TSignature PCodeGenerator::TSignature::Of(
    const MC::UMLOperation& operation, bool fromInterface)
{
    TSignature signature;
    signature.Operation = operation;
    signature.Name = operation.GetName();
    signature.FromInterface = fromInterface;
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        TParameter& read = signature.Parameters.emplace_back();
        read.Name = parameter.GetName();
        read.Direction = static_cast<int>(parameter.GetDirectionKind());
        read.Type = parameter.GetType_();
        read.TypeId = kit::IdentityOf(read.Type);
        read.TypeExpression = parameter.GetTypeExpression();
        read.DefaultValue = parameter.GetDefaultValue();
    }
    return signature;
}

// ---------------------------------------------------------------------------------------------
// Set-up

PCodeGenerator::PCodeGenerator()
    : FRunCache(std::make_unique<TRunCache>())
    , FRunFiles(std::make_unique<kit::TRunFiles>())
{
}

PCodeGenerator::~PCodeGenerator() = default;

void PCodeGenerator::SetApplication(MC::MorvaneApplication application)
{
    FApplication = std::move(application);
    FTags.reset();
    if (FApplication)
        FTags = std::make_unique<kit::TTagReader>(FApplication, Profile,
            [this](kit::TTagReader::TFailure failure, const std::string& profile, const std::string& tag) {
                Log(FormatMsg(failure == kit::TTagReader::TFailure::CannotRead
                        ? M::ERR_CANNOT_READ_TAG_VALUE
                        : M::ERR_TAG_DEFINITION_NOT_DEFINED,
                    { profile, tag }));
            });
}

bool PCodeGenerator::IsInitialized() const
{
    return FApplication && !FTargetDirectory.empty() && FRootPackage;
}

void PCodeGenerator::Log(const std::string& text)
{
    if (OnLog)
        OnLog(*this, text);
}

kit::PStringWriter PCodeGenerator::CreateWriter(int level) const
{
    kit::TStringWriterOptions options = kit::TStringWriterOptions::Cpp(Msg(M::ERR_CANNOT_CREATE_DIRECTORY));
    options.UseTabs = FOptions.UseTabs;
    options.IndentWidth = FOptions.IndentWidth;
    kit::PStringWriter writer(options);
    writer.SetLevel(level);
    return writer;
}

std::string PCodeGenerator::TagText(
    const MC::ExtensibleModel& element, const char* set, const char* tag) const
{
    return FTags ? FTags->ReadString(element, set, tag) : std::string();
}

bool PCodeGenerator::TagFlag(const MC::ExtensibleModel& element, const char* set, const char* tag) const
{
    return FTags && FTags->ReadBoolean(element, set, tag);
}

int PCodeGenerator::TagNumber(const MC::ExtensibleModel& element, const char* set, const char* tag) const
{
    return FTags ? FTags->ReadInteger(element, set, tag) : 0;
}

// ---------------------------------------------------------------------------------------------
// File names and folders

std::string PCodeGenerator::ApplyFileNameCase(const std::string& name) const
{
    std::string result = name;
    for (char& c : result) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        switch (FOptions.FileNameCase) {
        case TFileNameCase::AsInModel:
            break;
        case TFileNameCase::UpperCase:
            if (lower)
                c = static_cast<char>(c - 'a' + 'A');
            break;
        case TFileNameCase::LowerCase:
        case TFileNameCase::LowerWithUnderscore:
            if (upper)
                c = static_cast<char>(c - 'A' + 'a');
            if (c == ' ' && FOptions.FileNameCase == TFileNameCase::LowerWithUnderscore)
                c = '_';
            break;
        }
    }
    return result;
}

namespace {

// A file or folder name from the model must stay one name inside the target folder.
void CheckNameSegment(const std::string& segment)
{
    if (kit::IsUnsafePathName(segment))
        throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { kit::VisibleText(segment) }));
}

// A sub-folder option as folder names; "\" separates as "/" does.
std::vector<std::string> SubDirectoryNames(const std::string& text)
{
    std::vector<std::string> names;
    std::string name;
    for (const char c : text + "/") {
        if (c == '/' || c == '\\') {
            if (!name.empty())
                names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

} // namespace

std::string PCodeGenerator::HeaderFileName(const std::string& name) const
{
    return ApplyFileNameCase(name) + FOptions.HeaderFileExt;
}

std::string PCodeGenerator::BodyFileName(const std::string& name) const
{
    return ApplyFileNameCase(name) + FOptions.BodyFileExt;
}

std::vector<std::string> PCodeGenerator::PackageNames(const MC::UMLModelElement& element) const
{
    const std::string path = element.GetPathname();
    const std::string root = FRootPackage ? FRootPackage.GetPathname() : std::string();
    if (path.size() < root.size() || path.compare(0, root.size(), root) != 0
        || path.compare(root.size(), 2, "::") != 0)
        throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { path }));
    std::vector<std::string> names;
    size_t at = root.size() + 2;
    while (true) {
        const size_t next = path.find("::", at);
        if (next == std::string::npos)
            break; // the element's own name
        names.push_back(path.substr(at, next - at));
        at = next + 2;
    }
    return names;
}

std::filesystem::path PCodeGenerator::FilePath(
    const MC::UMLModelElement& element, const std::string& subDirectory, const std::string& fileName) const
{
    std::filesystem::path path(FTargetDirectory);
    for (const std::string& name : SubDirectoryNames(subDirectory)) {
        if (name == "..")
            throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { subDirectory }));
        path /= name;
    }
    if (FOptions.NamespaceAsSubDirectory)
        for (const std::string& package : PackageNames(element)) {
            const std::string folder = ApplyFileNameCase(package);
            CheckNameSegment(folder);
            path /= folder;
        }
    CheckNameSegment(fileName);
    path /= fileName;
    // What the system is given, options included, not only the model's names.
    if (kit::HasControlCharacter(path.native()))
        throw Exception(FormatMsg(M::ERR_UNSAFE_FILE_NAME, { kit::VisibleText(path.native()) }));
    return path;
}

std::filesystem::path PCodeGenerator::HeaderPath(const MC::UMLModelElement& element) const
{
    // The name itself, before its extension makes "." or "" look like a name.
    const std::string name = element.GetName();
    CheckNameSegment(ApplyFileNameCase(name));
    return FilePath(element, FOptions.HeaderSubDirectory, HeaderFileName(name));
}

std::filesystem::path PCodeGenerator::BodyPath(const MC::UMLModelElement& element) const
{
    const std::string name = element.GetName();
    CheckNameSegment(ApplyFileNameCase(name));
    return FilePath(element, FOptions.BodySubDirectory, BodyFileName(name));
}

// ---------------------------------------------------------------------------------------------
// File frame

std::string PCodeGenerator::StampedComment(const std::string& fileName, const std::string& elementName) const
{
    return kit::StampFileHeader(
        FOptions.HeaderComment, [this] { return FApplication.GetProjectManager().GetProject(); }, FDateText,
        fileName, elementName);
}

void PCodeGenerator::WriteMultiLine(kit::PStringWriter& file, const std::string& text) const
{
    // Each line of its own, so that every line of the file ends with CR LF.
    for (const std::string& line : TextLines(text))
        file.WriteLine(line);
}

void PCodeGenerator::WriteHeaderFrame(
    kit::PStringWriter& file, const MC::UMLModelElement& element, const std::string& guard) const
{
    const std::string name = element.GetName();
    kit::WriteHeaderComment(file, StampedComment(HeaderFileName(name), name));
    file.WriteLine("#if !defined(" + guard + ")");
    file.WriteLine("#define " + guard);
    file.NewLine();
    if (!FOptions.DefaultHeaderInclude.empty())
        WriteMultiLine(file, FOptions.DefaultHeaderInclude);
    for (const std::string& include : FIncludes)
        file.WriteLine("#include \"" + include + "\"");
    if (FOptions.ManagedCpp)
        file.WriteLine("#using <mscorlib.dll>");
    file.NewLine();
}

void PCodeGenerator::WriteBodyFrame(kit::PStringWriter& file, const MC::UMLModelElement& element) const
{
    const std::string name = element.GetName();
    kit::WriteHeaderComment(file, StampedComment(BodyFileName(name), name));
    if (!FOptions.DefaultBodyInclude.empty())
        WriteMultiLine(file, FOptions.DefaultBodyInclude);
    file.WriteLine("#include \"" + HeaderFileName(name) + "\"");
    for (const std::string& include : FIncludes)
        file.WriteLine("#include \"" + include + "\"");
    if (FOptions.ManagedCpp)
        file.WriteLine("#using <mscorlib.dll>");
    file.NewLine();
}

void PCodeGenerator::AddInclude(const MC::UMLModelElement& referenced, const MC::UMLModelElement& context)
{
    const TElementFacts& top = TopOf(FactsOf(referenced));
    // The context is nearly always the file's own classifier, whose top is known.
    const bool fileContext = FFileTopFacts && context && kit::IdentityOf(context) == FFileId;
    if (&top == (fileContext ? FFileTopFacts : &TopOf(FactsOf(context))))
        return;
    const std::string include = HeaderFileName(top.Name);
    if (std::find(FIncludes.begin(), FIncludes.end(), include) == FIncludes.end())
        FIncludes.push_back(include);
}

// ---------------------------------------------------------------------------------------------
// What the run reads of elements

void PCodeGenerator::StartRunCache()
{
    *FRunCache = TRunCache();
    FInheritedCache.clear();
    FFileId = nullptr;
    FFileTopFacts = nullptr;
    FRootId = kit::IdentityOf(FRootPackage);
}

PCodeGenerator::TElementFacts& PCodeGenerator::FactsOf(const MC::UMLModelElement& element)
{
    if (!element)
        element.GetNamespace(); // raises, as the walk of an empty reference did
    const void* id = kit::IdentityOf(element);
    if (TElementFacts* known = FRunCache->Find(id))
        return *known;
    TElementFacts facts;
    facts.Element = element;
    facts.Id = id;
    facts.Name = element.GetName();
    facts.ClassName = element.GetClassName();
    facts.Package = element.IsKindOf("UMLPackage");
    facts.Classifier = element.IsKindOf("UMLClassifier");
    facts.Root = FRootId && id == FRootId;
    return FRunCache->Add(id, std::move(facts));
}

PCodeGenerator::TElementFacts* PCodeGenerator::NamespaceOf(TElementFacts& element)
{
    if (!element.NamespaceRead) {
        const MC::UMLNamespace owner = element.Element.GetNamespace();
        element.Namespace = owner ? &FactsOf(owner) : nullptr;
        element.NamespaceRead = true;
    }
    return element.Namespace;
}

PCodeGenerator::TElementFacts& PCodeGenerator::TopOf(TElementFacts& element)
{
    if (!element.Top) {
        TElementFacts* current = &element;
        // Namespaces form a tree; the bound only guards against a model that says otherwise.
        for (int depth = 0; depth < 1000; ++depth) {
            TElementFacts* owner = NamespaceOf(*current);
            if (!owner || !owner->Classifier || owner->Package)
                break;
            current = owner;
        }
        element.Top = current;
    }
    return *element.Top;
}

const std::string& PCodeGenerator::StereotypeOf(TElementFacts& element)
{
    if (!element.Stereotype)
        element.Stereotype = Stereotype(element.Element.As<MC::ExtensibleModel>());
    return *element.Stereotype;
}

// ---------------------------------------------------------------------------------------------
// Inherited operations

PCodeGenerator::TClassifierFacts& PCodeGenerator::Inheritance(TElementFacts& classifier)
{
    if (classifier.Inheritance)
        return *classifier.Inheritance;
    auto facts = std::make_unique<TClassifierFacts>();
    const auto element = classifier.Element.As<MC::UMLClassifier>();
    const bool interface = classifier.ClassName == "UMLInterface";
    for (const MC::UMLOperation& operation : element.Operations()) {
        facts->OperationList.push_back(operation);
        facts->Abstract.push_back(operation.GetIsAbstract());
    }
    for (const MC::UMLGeneralization& generalization : element.Generalizations()) {
        const MC::UMLGeneralizableElement parent = generalization.GetParent();
        if (interface) {
            if (const auto parentInterface = parent.As<MC::UMLInterface>())
                facts->ParentInterfaces.push_back(&FactsOf(parentInterface));
        } else if (const auto parentClass = parent.As<MC::UMLClass>()) {
            facts->ParentClasses.push_back(&FactsOf(parentClass));
        }
    }
    if (!interface)
        for (const MC::UMLDependency& dependency : element.ClientDependencies())
            if (dependency.IsKindOf("UMLRealization"))
                if (const auto supplier = dependency.GetSupplier().As<MC::UMLInterface>())
                    facts->Realized.push_back(&FactsOf(supplier));
    classifier.Inheritance = std::move(facts);
    return *classifier.Inheritance;
}

const std::vector<PCodeGenerator::TSignature>& PCodeGenerator::Signatures(
    TClassifierFacts& facts, bool interface)
{
    if (!facts.Operations) {
        std::vector<TSignature> signatures;
        for (const MC::UMLOperation& operation : facts.OperationList)
            signatures.push_back(TSignature::Of(operation, interface));
        facts.Operations = std::move(signatures);
    }
    return *facts.Operations;
}

bool PCodeGenerator::Demands(TElementFacts& classifier)
{
    using TDemand = TClassifierFacts::TDemand;
    // Depth first with a stack of its own: a long chain of bases must not exhaust the call
    // stack. A classifier met again while it is being asked (a cycle) counts as demanding,
    // which only costs the full walk.
    struct TFrame {
        TElementFacts* Classifier;
        size_t Next;
        bool Demand;
    };
    const auto children = [this](TElementFacts& facts) {
        const TClassifierFacts& inheritance = Inheritance(facts);
        std::vector<TElementFacts*> all = inheritance.ParentClasses;
        all.insert(all.end(), inheritance.ParentInterfaces.begin(), inheritance.ParentInterfaces.end());
        all.insert(all.end(), inheritance.Realized.begin(), inheritance.Realized.end());
        return all;
    };
    const auto own = [this](TElementFacts& facts) {
        const TClassifierFacts& inheritance = Inheritance(facts);
        return (facts.ClassName == "UMLInterface" && !inheritance.OperationList.empty())
            || std::find(inheritance.Abstract.begin(), inheritance.Abstract.end(), true)
            != inheritance.Abstract.end();
    };
    if (Inheritance(classifier).Demand == TDemand::Unknown) {
        std::vector<TFrame> stack { { &classifier, 0, own(classifier) } };
        std::vector<std::vector<TElementFacts*>> bases { children(classifier) };
        Inheritance(classifier).Demand = TDemand::Asking;
        while (!stack.empty()) {
            TFrame& frame = stack.back();
            if (frame.Next < bases.back().size()) {
                TElementFacts* base = bases.back()[frame.Next++];
                TClassifierFacts& facts = Inheritance(*base);
                if (facts.Demand == TDemand::Unknown) {
                    facts.Demand = TDemand::Asking;
                    const bool demand = own(*base);
                    std::vector<TElementFacts*> next = children(*base);
                    stack.push_back({ base, 0, demand });
                    bases.push_back(std::move(next));
                } else if (facts.Demand != TDemand::No) {
                    frame.Demand = true;
                }
                continue;
            }
            const bool demand = frame.Demand;
            Inheritance(*frame.Classifier).Demand = demand ? TDemand::Yes : TDemand::No;
            stack.pop_back();
            bases.pop_back();
            if (!stack.empty() && demand)
                stack.back().Demand = true;
        }
    }
    return Inheritance(classifier).Demand == TDemand::Yes;
}

const std::vector<PCodeGenerator::TSignature>& PCodeGenerator::InheritedOperations(
    const MC::UMLClass& element)
{
    TElementFacts& elementFacts = FactsOf(element);
    const void* id = elementFacts.Id;
    for (const auto& [key, operations] : FInheritedCache)
        if (key == id)
            return operations;

    std::vector<TSignature> result;
    TClassifierFacts& own = Inheritance(elementFacts);
    // Nothing to implement unless a base has an abstract operation or is an interface with some.
    const auto demanding = [this](const std::vector<TElementFacts*>& bases) {
        return std::any_of(
            bases.begin(), bases.end(), [this](TElementFacts* base) { return Demands(*base); });
    };
    if (demanding(own.ParentClasses) || demanding(own.ParentInterfaces) || demanding(own.Realized)) {
        std::vector<const TSignature*> pending;
        std::vector<const TSignature*> implemented;
        auto contains = [](const std::vector<const TSignature*>& list, const TSignature& signature) {
            return std::any_of(
                list.begin(), list.end(), [&](const TSignature* held) { return held->SameAs(signature); });
        };
        // Depth first as the recursion it replaces (a class's own operations, its base classes
        // each in full, then the interfaces it realizes), but with a stack of its own so that
        // a long chain of bases cannot overflow the call stack; each classifier is visited
        // once, so a cycle of generalizations ends.
        std::unordered_set<const TElementFacts*> visited { &elementFacts };
        std::vector<TElementFacts*> stack;
        auto pushBases = [&](const TClassifierFacts& facts) {
            for (auto it = facts.Realized.rbegin(); it != facts.Realized.rend(); ++it)
                stack.push_back(*it);
            for (auto it = facts.ParentInterfaces.rbegin(); it != facts.ParentInterfaces.rend(); ++it)
                stack.push_back(*it);
            for (auto it = facts.ParentClasses.rbegin(); it != facts.ParentClasses.rend(); ++it)
                stack.push_back(*it);
        };
        pushBases(own);
        while (!stack.empty()) {
            TElementFacts* classifier = stack.back();
            stack.pop_back();
            if (!visited.insert(classifier).second)
                continue;
            TClassifierFacts& facts = Inheritance(*classifier);
            const bool interface = classifier->ClassName == "UMLInterface";
            const std::vector<TSignature>& signatures = Signatures(facts, interface);
            for (size_t i = 0; i < signatures.size(); ++i) {
                const TSignature& signature = signatures[i];
                if (interface || facts.Abstract[i]) {
                    // Two bases asking for one signature ask for one operation.
                    if (!contains(implemented, signature) && !contains(pending, signature))
                        pending.push_back(&signature);
                } else {
                    const auto found = std::find_if(pending.begin(), pending.end(),
                        [&](const TSignature* held) { return held->SameAs(signature); });
                    if (found != pending.end())
                        pending.erase(found);
                    implemented.push_back(&signature);
                }
            }
            pushBases(facts);
        }
        // What the class declares itself it does not declare a second time.
        const std::vector<TSignature>& declared = Signatures(own, elementFacts.ClassName == "UMLInterface");
        for (const TSignature* signature : pending)
            if (std::none_of(declared.begin(), declared.end(),
                    [&](const TSignature& held) { return held.SameAs(*signature); }))
                result.push_back(*signature);
    }
    FInheritedCache.emplace_back(id, std::move(result));
    return FInheritedCache.back().second;
}

bool PCodeGenerator::NeedsBody(const MC::UMLModelElement& element)
{
    const auto cls = element.As<MC::UMLClass>();
    if (!cls)
        return false;
    const std::vector<bool>& abstract = Inheritance(FactsOf(cls)).Abstract;
    if (std::find(abstract.begin(), abstract.end(), false) != abstract.end())
        return true;
    for (const MC::UMLModelElement& owned : cls.OwnedElements())
        if (IsKind(owned, "UMLClass") && NeedsBody(owned))
            return true;
    return !InheritedOperations(cls).empty();
}

// ---------------------------------------------------------------------------------------------
// The run

void PCodeGenerator::StartFile(const MC::UMLModelElement& element)
{
    FFileTopFacts = &TopOf(FactsOf(element));
    FFileId = kit::IdentityOf(element);
    FIncludes.clear();
}

kit::PStringWriter PCodeGenerator::HeaderFile(const MC::UMLModelElement& element)
{
    StartFile(element);
    kit::PStringWriter content = CreateWriter(0);
    WriteDeclaration(content, element);
    kit::PStringWriter file = CreateWriter(0);
    const std::string guard = IncludeGuard(element.GetName());
    WriteHeaderFrame(file, element, guard);
    file.WriteLines(content);
    file.NewLine();
    file.WriteLine("#endif  //" + guard);
    return file;
}

kit::PStringWriter PCodeGenerator::BodyFile(const MC::UMLModelElement& element)
{
    StartFile(element);
    kit::PStringWriter content = CreateWriter(0);
    WriteDefinitions(content, element.As<MC::UMLClass>());
    kit::PStringWriter file = CreateWriter(0);
    WriteBodyFrame(file, element);
    file.WriteLines(content);
    return file;
}

std::string PCodeGenerator::HeaderText(const MC::UMLModelElement& element)
{
    StartRunCache();
    return HeaderFile(element).GetText();
}

std::string PCodeGenerator::BodyText(const MC::UMLModelElement& element)
{
    StartRunCache();
    return NeedsBody(element) ? BodyFile(element).GetText() : std::string();
}

void PCodeGenerator::GenerateElement(const MC::UMLModelElement& element)
{
    FInheritedCache.clear();
    // Every path first: an element whose names are refused, or whose file the run has
    // written for another element already, writes nothing.
    const std::filesystem::path headerPath = HeaderPath(element);
    const bool needsBody = NeedsBody(element);
    const std::filesystem::path bodyPath = needsBody ? BodyPath(element) : std::filesystem::path();
    for (const std::filesystem::path& path : { headerPath, bodyPath })
        if (!path.empty())
            if (const std::optional<std::string> owner = FRunFiles->OwnerOf(path))
                throw Exception(FormatMsg(M::ERR_FILE_NAME_CLASH, { path.string(), *owner }));
    const std::string pathname = element.GetPathname();
    // Replaced whole; the run flushes all its files to disk once, at its end.
    HeaderFile(element).SaveToFile(headerPath, true, kit::TSaveFlush::AtRunEnd);
    FRunFiles->Claim(headerPath, pathname);
    if (needsBody) {
        BodyFile(element).SaveToFile(bodyPath, true, kit::TSaveFlush::AtRunEnd);
        FRunFiles->Claim(bodyPath, pathname);
    }
}

void PCodeGenerator::Generate()
{
    if (!IsInitialized())
        throw kit::ENotInitialized(Msg(M::ERR_CODE_GEN_NOT_INITIALIZED));
    const int total = GetElementCount();
    // The model does not change while the wizard runs: what is read of a classifier once
    // serves every element of the run.
    StartRunCache();
    FRunFiles->Clear();
    const kit::TKeptTagDefaults keptTags(FTags.get());
    // What the run read holds elements of the model: it goes with the run, however the run ends.
    struct TRunEnd {
        PCodeGenerator& Generator;
        ~TRunEnd() { Generator.StartRunCache(); }
    } runEnd { *this };
    Log(FormatMsg(M::MSG_CODE_GEN_BEGIN, { total }));
    for (int index = 1; index <= total; ++index) {
        const MC::UMLModelElement element = FElements.GetElements()[static_cast<size_t>(index - 1)];
        if (OnGenerating)
            OnGenerating(*this, element, total, index);
        bool succeeded = true;
        try {
            GenerateElement(element);
        } catch (const Exception& error) {
            succeeded = false;
            std::string name;
            try {
                name = kit::VisibleText(element.GetName());
            } catch (const Exception&) {
                // The element's own failure is the one to tell.
            }
            Log(FormatMsg(M::ERR_CODE_GEN_ERROR, { name, error.Message() }));
        }
        FInheritedCache.clear();
        if (OnGenerated)
            OnGenerated(*this, element, succeeded, total, index);
    }
    std::function<void()> flushing;
    if (OnFlushing)
        flushing = [this] { OnFlushing(*this); };
    kit::FlushRunFiles(FTargetDirectory, flushing);
    Log(Msg(M::MSG_CODE_GEN_FINISH));
}

} // namespace kestrum
