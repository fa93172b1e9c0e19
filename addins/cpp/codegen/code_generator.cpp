#include "addins/cpp/codegen/code_generator.h"

#include "addins/cpp/codegen/code_generator_internal.h"
#include "addins/cpp/messages/kestrum_messages.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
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
#include <ctime>
#include <locale>
#include <set>
#include <sstream>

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

MC::UMLModelElement TopLevel(const MC::UMLModelElement& element)
{
    MC::UMLModelElement current = element;
    // Namespaces form a tree; the bound only guards against a model that says otherwise.
    for (int depth = 0; depth < 1000; ++depth) {
        const MC::UMLNamespace owner = current.GetNamespace();
        if (!owner || !owner.IsKindOf("UMLClassifier") || owner.IsKindOf("UMLPackage"))
            break;
        current = owner;
    }
    return current;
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
        if (a.Name != b.Name || a.Direction != b.Direction || !a.Type.IsSameObject(b.Type)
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
    for (const MC::UMLParameter& parameter : operation.Parameters())
        signature.Parameters.push_back({ parameter.GetName(), static_cast<int>(parameter.GetDirectionKind()),
            parameter.GetType_(), parameter.GetTypeExpression(), parameter.GetDefaultValue() });
    return signature;
}

// ---------------------------------------------------------------------------------------------
// Set-up

PCodeGenerator::PCodeGenerator()
    : FRunCache(std::make_unique<TRunCache>())
    , FScopeNames(std::make_unique<TScopeNames>())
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

void PCodeGenerator::AddElement(const MC::UMLModelElement& element)
{
    const std::string id = element.GetGuid();
    if (id.empty()) {
        for (const MC::UMLModelElement& held : FElements)
            if (held.IsSameObject(element))
                return;
    } else if (!FElementIds.insert(id).second) {
        return;
    }
    FElements.push_back(element);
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
    if (segment.find_first_of("/\\") != std::string::npos || segment == "." || segment == ".."
        || segment.empty() || kit::HasControlCharacter(segment))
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

std::string PCodeGenerator::Today() const
{
    if (!FDateText.empty())
        return FDateText;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::ostringstream text;
    try {
        text.imbue(std::locale(""));
        text << std::put_time(&local, "%x");
    } catch (const std::exception&) {
        text.str({});
        text.imbue(std::locale::classic());
        text << std::put_time(&local, "%Y-%m-%d");
    }
    return text.str();
}

std::string PCodeGenerator::StampedComment(const std::string& fileName, const std::string& elementName) const
{
    const std::string& comment = FOptions.HeaderComment;
    if (comment.empty())
        return {};
    MC::UMLProject project;
    if (comment.find('@') != std::string::npos)
        project = FApplication.GetProjectManager().GetProject();
    std::string result;
    for (size_t i = 0; i < comment.size(); ++i) {
        if (comment[i] != '@' || i + 1 >= comment.size()) {
            result += comment[i];
            continue;
        }
        const char stamp = comment[i + 1];
        switch (stamp) {
        case '@':
            result += '@';
            break;
        case 'p':
            result += project ? project.GetTitle() : std::string();
            break;
        case 'd':
            result += Today();
            break;
        case 'c':
            result += project ? project.GetCompany() : std::string();
            break;
        case 'a':
            result += project ? project.GetAuthor() : std::string();
            break;
        case 'r':
            result += project ? project.GetCopyright() : std::string();
            break;
        case 'f':
            result += fileName;
            break;
        case 'e':
            result += elementName;
            break;
        default:
            result += '@';
            continue;
        }
        ++i;
    }
    return result;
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
    const std::string comment = StampedComment(HeaderFileName(name), name);
    if (!comment.empty()) {
        WriteMultiLine(file, comment);
        file.NewLine();
    }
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
    const std::string comment = StampedComment(BodyFileName(name), name);
    if (!comment.empty()) {
        WriteMultiLine(file, comment);
        file.NewLine();
    }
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
    const MC::UMLModelElement top = TopLevel(referenced);
    // The context is nearly always the file's own classifier, whose top is known.
    const bool fileContext = context.IsSameObject(FFileElement);
    if (top.IsSameObject(fileContext ? FFileTop : TopLevel(context)))
        return;
    const std::string include = HeaderFileName(top.GetName());
    if (std::find(FIncludes.begin(), FIncludes.end(), include) == FIncludes.end())
        FIncludes.push_back(include);
}

// ---------------------------------------------------------------------------------------------
// Inherited operations

const PCodeGenerator::TClassifierFacts& PCodeGenerator::Facts(const MC::UMLClassifier& classifier)
{
    std::string id = classifier.GetGuid();
    if (const auto found = FRunCache->find(id); found != FRunCache->end())
        return found->second;
    TClassifierFacts facts;
    const bool interface = IsKind(classifier, "UMLInterface");
    for (const MC::UMLOperation& operation : classifier.Operations()) {
        facts.Operations.push_back(TSignature::Of(operation, interface));
        facts.Abstract.push_back(operation.GetIsAbstract());
    }
    for (const MC::UMLGeneralization& generalization : classifier.Generalizations()) {
        const MC::UMLGeneralizableElement parent = generalization.GetParent();
        if (interface) {
            if (const auto parentInterface = parent.As<MC::UMLInterface>())
                facts.ParentInterfaces.push_back(parentInterface);
        } else if (const auto parentClass = parent.As<MC::UMLClass>()) {
            facts.ParentClasses.push_back(parentClass);
        }
    }
    if (!interface)
        for (const MC::UMLDependency& dependency : classifier.ClientDependencies())
            if (dependency.IsKindOf("UMLRealization"))
                if (const auto supplier = dependency.GetSupplier().As<MC::UMLInterface>())
                    facts.Realized.push_back(supplier);
    return FRunCache->emplace(std::move(id), std::move(facts)).first->second;
}

const std::vector<PCodeGenerator::TSignature>& PCodeGenerator::InheritedOperations(
    const MC::UMLClass& element)
{
    const std::string id = element.GetGuid();
    for (const auto& [key, operations] : FInheritedCache)
        if (key == id)
            return operations;

    std::vector<TSignature> pending;
    std::vector<TSignature> implemented;
    auto contains = [](const std::vector<TSignature>& list, const TSignature& signature) {
        return std::any_of(
            list.begin(), list.end(), [&](const TSignature& held) { return held.SameAs(signature); });
    };
    // Depth first as the recursion it replaces (a class's own operations, its base classes
    // each in full, then the interfaces it realizes), but with a stack of its own so that a
    // long chain of bases cannot overflow the call stack; each classifier is visited once, so
    // a cycle of generalizations ends.
    std::set<std::string> visited { id };
    std::vector<MC::UMLClassifier> stack;
    auto pushBases = [&](const TClassifierFacts& facts) {
        for (auto it = facts.Realized.rbegin(); it != facts.Realized.rend(); ++it)
            stack.push_back(*it);
        for (auto it = facts.ParentInterfaces.rbegin(); it != facts.ParentInterfaces.rend(); ++it)
            stack.push_back(*it);
        for (auto it = facts.ParentClasses.rbegin(); it != facts.ParentClasses.rend(); ++it)
            stack.push_back(*it);
    };
    pushBases(Facts(element));
    while (!stack.empty()) {
        const MC::UMLClassifier classifier = stack.back();
        stack.pop_back();
        if (!visited.insert(classifier.GetGuid()).second)
            continue;
        const TClassifierFacts& facts = Facts(classifier);
        const bool interface = IsKind(classifier, "UMLInterface");
        for (size_t i = 0; i < facts.Operations.size(); ++i) {
            const TSignature& signature = facts.Operations[i];
            if (interface || facts.Abstract[i]) {
                // Two bases asking for one signature ask for one operation.
                if (!contains(implemented, signature) && !contains(pending, signature))
                    pending.push_back(signature);
            } else {
                const auto found = std::find_if(pending.begin(), pending.end(),
                    [&](const TSignature& held) { return held.SameAs(signature); });
                if (found != pending.end())
                    pending.erase(found);
                implemented.push_back(signature);
            }
        }
        pushBases(facts);
    }

    // What the class declares itself it does not declare a second time.
    const std::vector<TSignature>& own = Facts(element).Operations;
    std::erase_if(pending, [&](const TSignature& signature) { return contains(own, signature); });

    FInheritedCache.emplace_back(id, std::move(pending));
    return FInheritedCache.back().second;
}

bool PCodeGenerator::NeedsBody(const MC::UMLModelElement& element)
{
    const auto cls = element.As<MC::UMLClass>();
    if (!cls)
        return false;
    for (const MC::UMLOperation& operation : cls.Operations())
        if (!operation.GetIsAbstract())
            return true;
    for (const MC::UMLModelElement& owned : cls.OwnedElements())
        if (IsKind(owned, "UMLClass") && NeedsBody(owned))
            return true;
    return !InheritedOperations(cls).empty();
}

// ---------------------------------------------------------------------------------------------
// The run

kit::PStringWriter PCodeGenerator::HeaderFile(const MC::UMLModelElement& element)
{
    FFileElement = element;
    FFileTop = TopLevel(element);
    FIncludes.clear();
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
    FFileElement = element;
    FFileTop = TopLevel(element);
    FIncludes.clear();
    kit::PStringWriter content = CreateWriter(0);
    WriteDefinitions(content, element.As<MC::UMLClass>());
    kit::PStringWriter file = CreateWriter(0);
    WriteBodyFrame(file, element);
    file.WriteLines(content);
    return file;
}

std::string PCodeGenerator::HeaderText(const MC::UMLModelElement& element)
{
    FRunCache->clear();
    FScopeNames->ByScope.clear();
    FInheritedCache.clear();
    return HeaderFile(element).GetText();
}

std::string PCodeGenerator::BodyText(const MC::UMLModelElement& element)
{
    FRunCache->clear();
    FScopeNames->ByScope.clear();
    FInheritedCache.clear();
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
    FRunCache->clear();
    FScopeNames->ByScope.clear();
    FRunFiles->Clear();
    const kit::TKeptTagDefaults keptTags(FTags.get());
    Log(FormatMsg(M::MSG_CODE_GEN_BEGIN, { total }));
    for (int index = 1; index <= total; ++index) {
        const MC::UMLModelElement element = FElements[static_cast<size_t>(index - 1)];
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
    FlushFileSystem(FTargetDirectory);
    FRunCache->clear();
    FScopeNames->ByScope.clear();
    Log(Msg(M::MSG_CODE_GEN_FINISH));
}

} // namespace kestrum
