#pragma once

#include "addins/kit/client/element_list.h"
#include "addins/kit/client/tag_reader.h"
#include "addins/kit/text/string_writer.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_model_element.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_package.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace kit {
class TRunFiles;
}

namespace kestrum {

// The values are the indexes of the option MEMBER_ORDER.
enum class TMemberOrder { PublicFirst = 0, PrivateFirst = 1, ModelOrder = 2 };
// The values are the indexes of the option FILE_NAME_FORMAT.
enum class TFileNameCase { AsInModel = 0, LowerCase = 1, UpperCase = 2, LowerWithUnderscore = 3 };

// What the wizard's option page hands the generator.
struct TCppCodeGenOptions {
    bool UseTabs = false;
    int IndentWidth = 2;
    bool MsSpecific = false;
    bool ManagedCpp = false;
    TMemberOrder MemberOrder = TMemberOrder::PublicFirst;
    bool BraceOnNewLine = false;
    std::string HeaderFileExt = ".h";
    std::string BodyFileExt = ".cpp";
    std::string HeaderSubDirectory;
    std::string BodySubDirectory;
    bool PackageAsNamespace = false;
    bool NamespaceAsSubDirectory = false;
    TFileNameCase FileNameCase = TFileNameCase::AsInModel;
    std::string HeaderComment;
    std::string DefaultHeaderInclude;
    std::string DefaultBodyInclude;
};

// Writes C++ for classes, interfaces and enumerations of the model: a header file per
// classifier and a body file for a class with something to define. It reads the model only
// through the automation interfaces and never changes it.
//
// The generated code is meant to compile, so the generator departs from the historical
// output where that was broken: include guards are identifiers; an inherited operation is
// not declared again when the class declares it or another base already brought it;
// definitions keep " const" and the throw list and drop default arguments;
// package visibility counts as public; operations of template classes are defined in the
// template form; function templates keep their template head in the definition; a template
// parameter without kind is a class; the classes that pointer members of the same namespace
// name are declared ahead, so that two classes pointing at each other compile.
//
// Files are written whole (a failed write leaves the previous file), with CR LF line ends,
// in UTF-8; the run flushes them to disk once, at its end. A model name that would make a path outside the
// target folder ("/", "\", "." or ".."), an empty one, or one holding a control character fails its
// element, which is logged and reported; the run goes on. So does an element whose file the run
// has written for another element already (two classes of one name in one folder).
//
// A classifier is named relative to the scope the code stands in, through the packages that
// are namespaces and the classes it is nested in, and fully qualified where a nearer name would
// hide it. An interface's operations are pure virtual and it gets a virtual destructor.
//
// The generator owns its element list; the model elements belong to the program.
class PCodeGenerator {
public:
    PCodeGenerator();
    ~PCodeGenerator();
    PCodeGenerator(const PCodeGenerator&) = delete;
    PCodeGenerator& operator=(const PCodeGenerator&) = delete;

    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    void SetApplication(MORVANE::Client::MorvaneApplication application);
    const std::string& GetTargetDirectory() const { return FTargetDirectory; }
    void SetTargetDirectory(std::string directory) { FTargetDirectory = std::move(directory); }
    const MORVANE::Client::UMLPackage& GetRootPackage() const { return FRootPackage; }
    void SetRootPackage(MORVANE::Client::UMLPackage package) { FRootPackage = std::move(package); }
    const TCppCodeGenOptions& GetOptions() const { return FOptions; }
    void SetOptions(TCppCodeGenOptions options) { FOptions = std::move(options); }
    // The text of the stamp "@d"; empty (the default) means today's date in the system's
    // short date format.
    void SetDateText(std::string text) { FDateText = std::move(text); }

    // Appends the element unless the list holds it already.
    void AddElement(const MORVANE::Client::UMLModelElement& element) { FElements.Add(element); }
    void ClearElements() { FElements.Clear(); }
    int GetElementCount() const { return FElements.GetCount(); }
    const MORVANE::Client::UMLModelElement& GetElement(int index) const
    {
        return FElements.GetElements().at(static_cast<size_t>(index));
    }

    // The application, a target folder and a base package are set.
    bool IsInitialized() const;
    // Writes every element's files; raises ENotInitialized (ERR_CODE_GEN_NOT_INITIALIZED)
    // when not initialised. A failing element is logged and reported through OnGenerated.
    void Generate();

    // The file names and paths the run writes for a classifier (ECodeGen when a name is unsafe).
    std::string HeaderFileName(const std::string& name) const;
    std::string BodyFileName(const std::string& name) const;
    std::filesystem::path HeaderPath(const MORVANE::Client::UMLModelElement& element) const;
    std::filesystem::path BodyPath(const MORVANE::Client::UMLModelElement& element) const;
    // The text of the header and of the body of one element (the body empty when the element
    // needs none), as Generate writes them.
    std::string HeaderText(const MORVANE::Client::UMLModelElement& element);
    std::string BodyText(const MORVANE::Client::UMLModelElement& element);

    // Log lines (ERR_... texts) of the run.
    std::function<void(PCodeGenerator& sender, const std::string& text)> OnLog;
    // Before an element; the index counts from 1.
    std::function<void(
        PCodeGenerator& sender, const MORVANE::Client::UMLModelElement& element, int total, int index)>
        OnGenerating;
    // After an element, whether its files were written.
    std::function<void(PCodeGenerator& sender, const MORVANE::Client::UMLModelElement& element,
        bool succeeded, int total, int index)>
        OnGenerated;
    // Every few tens of milliseconds while the run's files are flushed to disk at its end.
    std::function<void(PCodeGenerator& sender)> OnFlushing;

private:
public:
    // Internal records of the three parts of the generator (code_generator_internal.h).
    struct TSignature;
    struct TMember;
    struct TClassifierFacts;
    struct TElementFacts;
    struct TRunCache;

private:
    void Log(const std::string& text);
    kit::PStringWriter CreateWriter(int level) const;
    std::string ApplyFileNameCase(const std::string& name) const;
    std::vector<std::string> PackageNames(const MORVANE::Client::UMLModelElement& element) const;
    std::filesystem::path FilePath(const MORVANE::Client::UMLModelElement& element,
        const std::string& subDirectory, const std::string& fileName) const;
    std::string StampedComment(const std::string& fileName, const std::string& elementName) const;

    // Tags of the profile "Cpp".
    std::string TagText(
        const MORVANE::Client::ExtensibleModel& element, const char* set, const char* tag) const;
    bool TagFlag(const MORVANE::Client::ExtensibleModel& element, const char* set, const char* tag) const;
    int TagNumber(const MORVANE::Client::ExtensibleModel& element, const char* set, const char* tag) const;

    // Run, files and file frame.
    void GenerateElement(const MORVANE::Client::UMLModelElement& element);
    // The file's element, its top-level classifier and its includes, before a file is written.
    void StartFile(const MORVANE::Client::UMLModelElement& element);
    kit::PStringWriter HeaderFile(const MORVANE::Client::UMLModelElement& element);
    kit::PStringWriter BodyFile(const MORVANE::Client::UMLModelElement& element);
    void WriteHeaderFrame(kit::PStringWriter& file, const MORVANE::Client::UMLModelElement& element,
        const std::string& guard) const;
    void WriteBodyFrame(kit::PStringWriter& file, const MORVANE::Client::UMLModelElement& element) const;
    void WriteMultiLine(kit::PStringWriter& file, const std::string& text) const;
    bool NeedsBody(const MORVANE::Client::UMLModelElement& element);
    void AddInclude(
        const MORVANE::Client::UMLModelElement& referenced, const MORVANE::Client::UMLModelElement& context);
    const std::vector<TSignature>& InheritedOperations(const MORVANE::Client::UMLClass& element);

    // What the run has read of an element (an empty handle raises as the model's walk would).
    void StartRunCache();
    TElementFacts& FactsOf(const MORVANE::Client::UMLModelElement& element);
    TElementFacts* NamespaceOf(TElementFacts& element);
    TElementFacts& TopOf(TElementFacts& element);
    const std::string& StereotypeOf(TElementFacts& element);
    TClassifierFacts& Inheritance(TElementFacts& classifier);
    const std::vector<TSignature>& Signatures(TClassifierFacts& facts, bool interface);
    bool Demands(TElementFacts& classifier);

    // Declarations.
    void WriteDeclaration(kit::PStringWriter& out, const MORVANE::Client::UMLModelElement& element);
    void WriteClass(kit::PStringWriter& out, const MORVANE::Client::UMLClass& element);
    void WriteInterface(kit::PStringWriter& out, const MORVANE::Client::UMLInterface& element);
    void WriteEnumeration(kit::PStringWriter& out, const MORVANE::Client::UMLEnumeration& element);
    void WriteDelegate(kit::PStringWriter& out, const MORVANE::Client::UMLClass& element);
    void WriteForwardDeclarations(kit::PStringWriter& out, const MORVANE::Client::UMLClassifier& element);
    void CollectForwardDeclarations(
        const MORVANE::Client::UMLClassifier& element, std::vector<std::string>& declarations);
    int OpenNamespaces(kit::PStringWriter& out, const MORVANE::Client::UMLModelElement& element);
    static void CloseNamespaces(kit::PStringWriter& out, int count);
    void WriteHead(kit::PStringWriter& out, const std::string& head) const;
    std::vector<TMember> Members(const MORVANE::Client::UMLClassifier& element, bool withInherited);
    void WriteMembers(
        kit::PStringWriter& out, const MORVANE::Client::UMLClassifier& element, bool withInherited);
    void WriteMember(
        kit::PStringWriter& out, const TMember& member, const MORVANE::Client::UMLClassifier& scope);
    void WriteAttribute(kit::PStringWriter& out, const MORVANE::Client::UMLAttribute& attribute);
    void WriteAssociationMember(kit::PStringWriter& out, const MORVANE::Client::UMLAssociationEnd& end,
        const MORVANE::Client::UMLAssociationEnd& other);
    bool IsOwnedByInterface(const MORVANE::Client::UMLOperation& operation);
    void WriteOperation(kit::PStringWriter& out, const MORVANE::Client::UMLOperation& operation,
        bool inherited, const MORVANE::Client::UMLModelElement& scope);
    std::string BaseList(const MORVANE::Client::UMLClassifier& element);
    std::string AttributeType(const MORVANE::Client::UMLAttribute& attribute);
    // Types named by the code that stands in `scope` (a classifier, a package, or none for the
    // global namespace).
    // A parameter of an operation of `owner`, which includes its type's header.
    std::string ParameterType(const MORVANE::Client::UMLParameter& parameter,
        const MORVANE::Client::UMLClassifier& owner, bool result,
        const MORVANE::Client::UMLModelElement& scope);
    std::string ResultType(
        const MORVANE::Client::UMLOperation& operation, const MORVANE::Client::UMLModelElement& scope);
    std::string ParameterList(const MORVANE::Client::UMLOperation& operation, bool withDefaults,
        const MORVANE::Client::UMLModelElement& scope);
    static std::string OperationName(const MORVANE::Client::UMLOperation& operation);

    // Names of classifiers in the code.
    std::span<TElementFacts* const> Scopes(TElementFacts& element);
    bool NameHidden(TElementFacts& scope, const std::string& name, const TElementFacts& meant);
    std::string TypeName(
        const MORVANE::Client::UMLClassifier& type, const MORVANE::Client::UMLModelElement& scope);
    std::string ForwardDeclaration(const MORVANE::Client::UMLClassifier& type, const std::string& key);

    // Definitions.
    void WriteDefinitions(kit::PStringWriter& out, const MORVANE::Client::UMLClass& element);
    void WriteClassDefinitions(kit::PStringWriter& out, const MORVANE::Client::UMLClass& element);
    void WriteDefinition(kit::PStringWriter& out, const MORVANE::Client::UMLOperation& operation,
        const MORVANE::Client::UMLClassifier& qualifyingOwner);

    MORVANE::Client::MorvaneApplication FApplication;
    std::unique_ptr<kit::TTagReader> FTags;
    std::string FTargetDirectory;
    MORVANE::Client::UMLPackage FRootPackage;
    kit::TElementList FElements;
    TCppCodeGenOptions FOptions;
    std::string FDateText;

    // While one file is written: the headers to include, in order, without duplicates.
    std::vector<std::string> FIncludes;
    const void* FFileId = nullptr;
    TElementFacts* FFileTopFacts = nullptr;
    // What the run has read of classifiers and namespaces, by identity.
    std::unique_ptr<TRunCache> FRunCache;
    const void* FRootId = nullptr;
    // The files the run has written, each with the element it wrote it for.
    std::unique_ptr<kit::TRunFiles> FRunFiles;
    // Inherited operations by class identity, while one element is generated.
    std::vector<std::pair<const void*, std::vector<TSignature>>> FInheritedCache;
};

} // namespace kestrum
