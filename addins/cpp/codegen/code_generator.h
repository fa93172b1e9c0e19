#pragma once

#include "addins/cpp/codegen/type_form.h"
#include "addins/kit/client/element_list.h"
#include "addins/kit/client/tag_reader.h"
#include "addins/kit/text/identifiers.h"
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
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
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
// parameter without kind is a class. A header includes only the headers of the classes it
// needs complete (bases, members by value, parameters with default arguments, classes that
// cannot be declared ahead) and declares the others ahead; classes whose headers would still
// include each other fail with ERR_INCLUDE_CYCLE. Guards and include lines tell files apart
// whatever their names' letters and folders. A create or destroy operation takes its class's
// name.
//
// Files are written whole (a failed write leaves the previous file), with CR LF line ends,
// in UTF-8, never through a symbolic link leading out of the target folder; the run flushes
// them to disk once, at its end. A model name that would make a path outside the
// target folder ("/", "\", "." or ".."), an empty one, or one holding a control character fails its
// element, which is logged and reported; the run goes on. So does an element whose file the run
// has written for another element already (two classes of one name in one folder).
//
// A classifier is named relative to the scope the code stands in, through the packages that
// are namespaces and the classes it is nested in, and fully qualified where a nearer name (one a
// class inherits from its bases too) would hide it. An interface's operations are pure virtual
// and it gets a virtual destructor. An inherited operation is matched as C++ matches it: by name,
// parameter types (however spelt) and const; an override whose result C++ would not take in
// place of the overridden one's fails its class (ERR_OVERRIDE_RESULT). A name C++ reserves fails
// its element (ERR_RESERVED_NAME), and so does a class that needs a class complete inside that
// class's own body (ERR_INCOMPLETE_TYPE), unless it is a nested class, which is then written after
// the outermost class, out of line.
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
    struct TDeclaredName;
    struct TMember;
    struct TClassifierFacts;
    struct TElementFacts;
    struct THeaderDraft;
    struct TRunCache;
    struct TNeeds;

private:
    void Log(const std::string& text);
    void ReplayLogs(const std::vector<std::string>& logs);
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
    // The file's element, its top-level classifier, its includes and the types it declares
    // ahead, before a file is written; a body includes every type it names.
    void StartFile(const MORVANE::Client::UMLModelElement& element, bool body);
    kit::PStringWriter HeaderFile(const MORVANE::Client::UMLModelElement& element);
    kit::PStringWriter BodyFile(const MORVANE::Client::UMLModelElement& element);
    // The declaration of a top-level classifier's header, its logs kept for its turn.
    THeaderDraft WriteHeaderDraft(TElementFacts& classifier);
    // The element's draft (written now unless an earlier walk wrote it), with its logs given
    // out; raises ERR_INCLUDE_CYCLE when its header and another include each other.
    THeaderDraft TakeHeaderDraft(const MORVANE::Client::UMLModelElement& element);
    const std::vector<TElementFacts*>& HeaderIncludes(TElementFacts& top);
    void FindIncludeCycles(TElementFacts& start);
    void WriteHeaderFrame(kit::PStringWriter& file, const MORVANE::Client::UMLModelElement& element,
        const std::string& guard, const std::vector<TElementFacts*>& includes);
    void WriteBodyFrame(kit::PStringWriter& file, const MORVANE::Client::UMLModelElement& element);
    void WriteIncludes(kit::PStringWriter& file, const std::vector<TElementFacts*>& includes,
        const std::filesystem::path& folder);
    // How a file in `folder` includes the header of the top-level classifier `top`.
    std::string IncludeText(TElementFacts& top, const std::filesystem::path& folder);
    std::filesystem::path HeaderFolder(const MORVANE::Client::UMLModelElement& element) const;
    void WriteMultiLine(kit::PStringWriter& file, const std::string& text) const;
    bool NeedsBody(const MORVANE::Client::UMLModelElement& element);
    // A classifier the file names: its header is included when the code needs it complete
    // (or it cannot be declared ahead), else it is declared ahead.
    void AddInclude(const MORVANE::Client::UMLModelElement& referenced,
        const MORVANE::Client::UMLModelElement& context, bool complete);
    bool ForwardDeclarable(TElementFacts& type);
    const std::pair<std::string, std::string>& TemplateOf(TElementFacts& classifier);
    const std::vector<TSignature>& InheritedOperations(const MORVANE::Client::UMLClass& element);

    // What the run has read of an element (an empty handle raises as the model's walk would).
    void StartRunCache();
    TElementFacts& FactsOf(const MORVANE::Client::UMLModelElement& element);
    TElementFacts* NamespaceOf(TElementFacts& element);
    TElementFacts& TopOf(TElementFacts& element);
    const std::string& StereotypeOf(TElementFacts& element);
    TClassifierFacts& Inheritance(TElementFacts& classifier);
    const std::vector<TSignature>& Signatures(TClassifierFacts& facts, bool interface);
    TSignature SignatureOf(const MORVANE::Client::UMLOperation& operation, bool fromInterface);
    bool Demands(TElementFacts& classifier);
    // The types as written, in the form two spellings of one type share.
    TTypeForm ParameterForm(const MORVANE::Client::UMLParameter& parameter);
    TTypeForm ResultForm(const MORVANE::Client::UMLOperation& operation);
    TTypeForm ClassifierForm(const MORVANE::Client::UMLClassifier& type, const std::string& declarators);
    // The result as the model gives it, for a message.
    std::string ResultText(const MORVANE::Client::UMLOperation& operation);
    // The classes and interfaces it derives from or realizes, however deep, each once.
    std::vector<TElementFacts*> Ancestors(TElementFacts& classifier);
    bool Derives(const void* derived, const void* base);
    // Whether C++ takes the function for virtual: declared so (abstract, "CppVirtual", or an
    // interface's), or overriding a virtual one of a class above its own.
    bool DeclaredVirtual(const TSignature& signature, bool ofInterface);
    bool Virtual(TElementFacts& owner, const TSignature& signature);

    // Declarations.
    void WriteDeclaration(kit::PStringWriter& out, const MORVANE::Client::UMLModelElement& element);
    // Out of line: after the outermost class of the file, its name qualified by the classes
    // around it.
    void WriteClass(
        kit::PStringWriter& out, const MORVANE::Client::UMLClass& element, bool outOfLine = false);
    void WriteInterface(
        kit::PStringWriter& out, const MORVANE::Client::UMLInterface& element, bool outOfLine = false);
    // The head with the base list, the members and the closing brace, then, after the outermost
    // class, the classes written out of line.
    void WriteBody(kit::PStringWriter& out, const MORVANE::Client::UMLClassifier& element,
        const std::string& name, bool withInherited, bool outermost);
    // The template heads of the classes around it, when out of line, and the name it is declared by.
    std::pair<std::string, std::string> DeclaredName(
        const MORVANE::Client::UMLClassifier& element, bool outOfLine);
    std::string TemplateHead(const MORVANE::Client::UMLClass& element);
    std::string ClassKey(const MORVANE::Client::UMLClassifier& element);
    // Whether a nested class needs a class complete (as a base, a member by value, a composite
    // part, or around a type it names) that is not yet where it stands: one whose body is open
    // (around a named type, that is enough), one written out of line or one not yet written.
    // Then it is written out of line.
    bool NeedsOpenClass(const MORVANE::Client::UMLModelElement& nested);
    const TNeeds& NeedsOf(TElementFacts& classifier);
    // Whether what the classifier needs is complete here (or open, around a type it names): the
    // one order of nested classes, in place and out of line.
    bool NeedsMet(TElementFacts& classifier);
    // Whether the header being written has closed the type's body, or does not declare it.
    bool CompleteHere(TElementFacts& type);
    // Whether the type is `owner` or nested in it.
    bool Within(TElementFacts& type, const TElementFacts& owner);
    void WriteOutOfLine(kit::PStringWriter& out);
    // Raises ERR_INCOMPLETE_TYPE when the member (or the class, for a base) needs the type
    // complete where it is not yet.
    void RequireComplete(
        const MORVANE::Client::UMLModelElement& member, const MORVANE::Client::UMLClassifier& type);
    // Raises ERR_INCOMPLETE_TYPE when the member's declaration names a type nested in a class
    // that is neither complete nor open there.
    void RequireScopesComplete(
        const MORVANE::Client::UMLModelElement& member, const MORVANE::Client::UMLClassifier& type);
    // An attribute of that "CppPointer" text.
    bool HeldByValue(const MORVANE::Client::UMLAttribute& attribute, const std::string& pointer);
    // Refuses a name C++ reserves (ERR_RESERVED_NAME) or one that is no C++ identifier
    // (ERR_INVALID_NAME), naming the element that bears it: `element` or the first of its
    // namespaces of that name. The element's header or body fails at its end with all of them.
    void CheckCppName(const std::string& name, const MORVANE::Client::UMLModelElement& element);
    // Refuses two operations of the class C++ cannot tell apart (ERR_SAME_SIGNATURE).
    void CheckOperationsApart(const MORVANE::Client::UMLClassifier& element);
    // Refuses a function the class declares (its own or one it implements for a base) that
    // overrides a virtual one of a class or interface above it with another result
    // (ERR_OVERRIDE_RESULT), and a static one with its name and parameter types
    // (ERR_STATIC_OVERRIDE); a pointer or reference to a derived class is taken as the result,
    // and its class then included complete.
    void CheckOverrides(const MORVANE::Client::UMLClassifier& element);
    // Refuses a literal of an enumeration declared in the class, or of one at namespace level,
    // whose name the scope around the enumeration declares otherwise (ERR_LITERAL_NAME_CLASH).
    void CheckLiteralNames(const MORVANE::Client::UMLClassifier& element);
    // Refuses a member type, static member or function other than a constructor named like its
    // class (ERR_NAMED_LIKE_CLASS), and a data member whose name another data member or a
    // function bears (ERR_MEMBER_NAME_CLASH).
    void CheckMemberNames(const MORVANE::Client::UMLClassifier& element);
    // "operator" and a symbol C++ overloads ("operator <", "operator new[]").
    static bool IsCppOperatorName(std::string_view name);
    // The function name of a "CppOperator" operation: "operator" and the model's name, a blank
    // between where they would run into one word ("operator int", "operator new", "operator+").
    static std::string OperatorName(std::string_view name);
    // A "CppOperator" operation named by a type, not a symbol: a conversion function, which
    // C++ declares without a result type.
    static bool IsConversion(const MORVANE::Client::UMLOperation& operation, const std::string& stereotype);
    void WriteEnumeration(kit::PStringWriter& out, const MORVANE::Client::UMLEnumeration& element);
    void WriteDelegate(kit::PStringWriter& out, const MORVANE::Client::UMLClass& element);
    int OpenNamespaces(kit::PStringWriter& out, const MORVANE::Client::UMLModelElement& element);
    static void CloseNamespaces(kit::PStringWriter& out, int count);
    void WriteHead(kit::PStringWriter& out, const std::string& head) const;
    std::vector<TMember> Members(const MORVANE::Client::UMLClassifier& element, bool withInherited);
    void WriteMembers(
        kit::PStringWriter& out, const MORVANE::Client::UMLClassifier& element, bool withInherited);
    void WriteMember(
        kit::PStringWriter& out, const TMember& member, const MORVANE::Client::UMLClassifier& scope);
    // Whether a nested type is a class that may be declared before its definition.
    bool MayDeclareAhead(const MORVANE::Client::UMLModelElement& nested);
    // The line declaring a nested class without its body ("class Part;").
    std::string NestedDeclaration(const MORVANE::Client::UMLModelElement& nested);
    void WriteAttribute(kit::PStringWriter& out, const MORVANE::Client::UMLAttribute& attribute);
    void WriteAssociationMember(kit::PStringWriter& out, const MORVANE::Client::UMLAssociationEnd& end,
        const MORVANE::Client::UMLAssociationEnd& other);
    bool IsOwnedByInterface(const MORVANE::Client::UMLOperation& operation);
    void WriteOperation(kit::PStringWriter& out, const MORVANE::Client::UMLOperation& operation,
        bool inherited, const MORVANE::Client::UMLModelElement& scope);
    std::string BaseList(const MORVANE::Client::UMLClassifier& element);
    std::string AttributeType(const MORVANE::Client::UMLAttribute& attribute, bool complete);
    // Types named by the code that stands in `scope` (a classifier, a package, or none for the
    // global namespace).
    // A parameter of an operation of `owner`, which includes its type's header. Before the
    // qualified name of a definition, `definedIn` holds the classes that qualify it.
    std::string ParameterType(const MORVANE::Client::UMLParameter& parameter,
        const MORVANE::Client::UMLClassifier& owner, bool result,
        const MORVANE::Client::UMLModelElement& scope, bool complete,
        std::span<TElementFacts* const> definedIn = {});
    std::string ResultType(const MORVANE::Client::UMLOperation& operation,
        const MORVANE::Client::UMLModelElement& scope, std::span<TElementFacts* const> definedIn = {});
    std::string ParameterList(const MORVANE::Client::UMLOperation& operation, bool withDefaults,
        const MORVANE::Client::UMLModelElement& scope);
    // A create operation is named as its class, a destroy operation "~" and its class's name.
    static std::string OperationName(const MORVANE::Client::UMLOperation& operation,
        const std::string& stereotype, const std::string& className);

    // Names of classifiers in the code.
    std::span<TElementFacts* const> Scopes(TElementFacts& element);
    bool NameHidden(TElementFacts& scope, const std::string& name, const TElementFacts& meant);
    const std::vector<TDeclaredName>& DeclaredNames(TElementFacts& scope);
    const std::vector<TDeclaredName>& InheritedNames(TElementFacts& scope);
    std::string TypeName(const MORVANE::Client::UMLClassifier& type,
        const MORVANE::Client::UMLModelElement& scope, std::span<TElementFacts* const> definedIn = {});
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

    // While one file is written: the top-level classifiers whose headers it includes, in order,
    // without duplicates, and the lines declaring the other types it names ahead.
    std::vector<TElementFacts*> FIncludes;
    std::vector<std::string> FForwards;
    std::vector<const TElementFacts*> FForwardTypes;
    bool FBodyFile = false;
    const void* FFileId = nullptr;
    // While a header's declaration is written: the classes whose bodies are open, innermost
    // last; the nested classes written out of line after the outermost one, those from
    // FOutOfLineNext on still to come.
    std::vector<const TElementFacts*> FOpenClasses;
    std::vector<TElementFacts*> FOutOfLine;
    size_t FOutOfLineNext = 0;
    // The classifiers of the header whose closing brace is written.
    std::vector<const TElementFacts*> FCompleted;
    bool FWritingOutOfLine = false;
    TElementFacts* FFileTopFacts = nullptr;
    // The names refused while one header or body is written.
    kit::TNameRefusals FNameRefusals;
    // While a header is written ahead of its turn: where its logs go.
    std::vector<std::string>* FHeldLogs = nullptr;
    // The next order of the walk for headers that include each other.
    int FCycleOrder = 0;
    // What the run has read of classifiers and namespaces, by identity.
    std::unique_ptr<TRunCache> FRunCache;
    const void* FRootId = nullptr;
    // The files the run has written, each with the element it wrote it for.
    std::unique_ptr<kit::TRunFiles> FRunFiles;
    // The names of the standard library the written code has in scope, from the default include.
    TTypeScope FTypeScope;
    // The functions whose result narrows the overridden one's, by the class they are written in
    // and the operation: their result's class is included complete.
    std::set<std::pair<const void*, const void*>> FCovariantResults;
    // Inherited operations by class identity, while one element is generated.
    std::vector<std::pair<const void*, std::vector<TSignature>>> FInheritedCache;
};

} // namespace kestrum
