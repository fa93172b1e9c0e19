#pragma once

#include "addins/java/codegen/java_doc_writer.h"
#include "addins/kit/client/element_list.h"
#include "addins/kit/client/tag_reader.h"
#include "addins/kit/text/identifiers.h"
#include "addins/kit/text/string_writer.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_package.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace MORVANE::Client {
class UMLAssociationEnd;
class UMLAttribute;
class UMLOperation;
class UMLParameter;
} // namespace MORVANE::Client

namespace wendrel {

struct TClassifierData;
struct TGeneratorRunCache;
struct TTypeInfo;
struct TClassifierCache;
struct TScopeTypes;
struct TClientImports;
struct TKeptImports;
struct TNamedType;
struct TFileSite;
struct TOperationSignature;
struct TJavaResult;
struct TImplementation;
// Namespaces' GUIDs numbered from 1 as met: two types share a namespace when their numbers are
// equal, found without reading another type's GUID text again.
using TNamespaceNumbers = std::unordered_map<std::string, uint32_t>;

// The Java code generator: one source file per chosen class, interface or enumeration, in
// folders named after the packages between the base package and the element. It reads the model through the
// automation interfaces only and never changes it. The wizard sets it up (application, base
// package, target folder, options, elements), wires its events and calls Generate; every
// failure of one element is logged and reported through OnGenerated, and the run goes on.
//
// Files are written atomically with CR LF line ends, in UTF-8, and flushed to disk together at
// the end of the run. A name that would leave the target folder or is no file name ("/",
// "\", "." or "..", a control character) fails its element, and so do names Java reserves
// (ERR_RESERVED_NAME) or that are no Java identifiers (ERR_INVALID_NAME), and two operations of
// a type Java cannot tell apart (ERR_SAME_SIGNATURE), all of them told, and an element whose
// file the run has written for another element already.
class PCodeGenerator {
public:
    PCodeGenerator();
    ~PCodeGenerator();
    PCodeGenerator(const PCodeGenerator&) = delete;
    PCodeGenerator& operator=(const PCodeGenerator&) = delete;

    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    void SetApplication(MORVANE::Client::MorvaneApplication application);
    const std::string& GetTargetDirectory() const { return FTargetDirectory; }
    void SetTargetDirectory(std::string folder) { FTargetDirectory = std::move(folder); }
    const MORVANE::Client::UMLPackage& GetRootPackage() const { return FRootPackage; }
    void SetRootPackage(MORVANE::Client::UMLPackage package) { FRootPackage = std::move(package); }

    bool GetCreateUnnamedAssociationEnds() const { return FCreateUnnamedAssociationEnds; }
    void SetCreateUnnamedAssociationEnds(bool value) { FCreateUnnamedAssociationEnds = value; }
    bool GetUseTabs() const { return FUseTabs; }
    void SetUseTabs(bool value) { FUseTabs = value; }
    int GetIndentWidth() const { return FIndentWidth; }
    void SetIndentWidth(int value) { FIndentWidth = value; }
    bool GetBraceOnNewLine() const { return FBraceOnNewLine; }
    void SetBraceOnNewLine(bool value) { FBraceOnNewLine = value; }
    const std::string& GetHeaderComment() const { return FHeaderComment; }
    void SetHeaderComment(std::string value) { FHeaderComment = std::move(value); }
    bool GetCreateJavaDoc() const { return FCreateJavaDoc; }
    void SetCreateJavaDoc(bool value) { FCreateJavaDoc = value; }
    bool GetCreateEmptyJavaDoc() const { return FDocWriter.GetCreateEmptyJavaDoc(); }
    void SetCreateEmptyJavaDoc(bool value) { FDocWriter.SetCreateEmptyJavaDoc(value); }

    // The elements to generate, without duplicates, in the order added.
    void AddElement(const MORVANE::Client::UMLModelElement& element) { FElements.Add(element); }
    void ClearElements() { FElements.Clear(); }
    int GetElementCount() const { return FElements.GetCount(); }
    const MORVANE::Client::UMLModelElement& GetElement(int index) const;

    // The application and the base package are set and the target folder is not empty.
    bool IsInitialized() const;
    // The run; raises only when not initialised ("Code generator is not initialized").
    void Generate();

    // Events, one listener each: every progress and error line; before an element (index
    // from 1); after it, with its outcome.
    std::function<void(const std::string& text)> OnLog;
    std::function<void(const MORVANE::Client::UMLModelElement& element, int total, int index)> OnGenerating;
    std::function<void(const MORVANE::Client::UMLModelElement& element, bool succeeded, int total, int index)>
        OnGenerated;
    // Every few tens of milliseconds while the run's files are flushed to disk at its end.
    std::function<void()> OnFlushing;

    // A writer for one file, with the indentation settings, at `level`.
    kit::PStringWriter CreateWriter(int level) const;
    void Log(const std::string& text) const;

    // Tagged values; a value that cannot be read counts as empty, false or 0 and is logged only
    // while the profile is included in the project.
    std::string ReadTagString(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag) const;
    bool ReadTagBoolean(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag) const;
    int32_t ReadTagInteger(const MORVANE::Client::ExtensibleModel& element, std::string_view profile,
        std::string_view set, std::string_view tag) const;

    // Paths. RelativePath: "::" and the names from below the base package down to the element
    // joined by "::" ("::util::List"); for an element outside the base package, its names from
    // below the project. JavaName: the path without a leading "::", every "::" a ".".
    std::string RelativePath(const MORVANE::Client::UMLModelElement& element) const;
    static std::string JavaName(std::string_view path);
    // The names of the namespaces between the base package and the element, outermost first;
    // nothing when the element is not below the base package.
    std::optional<std::vector<std::string>> PackageFolders(
        const MORVANE::Client::UMLModelElement& element) const;
    // The file of a classifier: target folder, package folders, Name + ".java".
    std::filesystem::path FilePath(const MORVANE::Client::UMLClassifier& classifier) const;
    // The package that holds the element, through enclosing classifiers; none when another
    // kind of namespace is met first or there is none.
    static MORVANE::Client::UMLPackage EnclosingPackage(const MORVANE::Client::UMLModelElement& element);

    // File prologue.
    void WriteHeaderComment(
        kit::PStringWriter& writer, const MORVANE::Client::UMLModelElement& element) const;
    void WritePackage(kit::PStringWriter& writer, const MORVANE::Client::UMLModelElement& element) const;
    void WriteImports(kit::PStringWriter& writer, const MORVANE::Client::UMLModelElement& element) const;

    // Type declarations with their bodies (nested types included).
    void WriteClass(kit::PStringWriter& writer, const MORVANE::Client::UMLClass& element) const;
    void WriteInterface(kit::PStringWriter& writer, const MORVANE::Client::UMLInterface& element) const;
    // A Java enum: the literals, then the members as a class has them.
    void WriteEnumeration(kit::PStringWriter& writer, const MORVANE::Client::UMLEnumeration& element) const;

    // The inherited operations a class (or an enumeration) implements: abstract operations of
    // its superclasses not implemented on the way, and the operations of the interfaces it
    // realizes, less those it declares itself; every classifier is visited once and a signature
    // listed once. Signatures are matched as Java matches them (TOperationSignature).
    std::vector<MORVANE::Client::UMLOperation> ImplementationList(
        const MORVANE::Client::UMLClassifier& element) const;

private:
    // A reader of the profile's tags that logs its failures.
    kit::TTagReader TagReader(std::string_view profile) const;
    template <class Read> auto ReadTag(std::string_view profile, Read read) const;

    // Why an element is refused before its file is written, or nothing.
    std::optional<std::string> Refusal(const MORVANE::Client::UMLModelElement& element) const;
    void GenerateElement(const MORVANE::Client::UMLModelElement& element);
    void SaveFile(const kit::PStringWriter& writer, const std::filesystem::path& path,
        const MORVANE::Client::UMLModelElement& element) const;

    std::string VisibilityKeyword(const MORVANE::Client::UMLModelElement& element) const;
    // The type's name as the code in the context's body reaches it, or with `head` as the
    // context's extends and implements clauses do.
    std::string TypeReference(const MORVANE::Client::UMLModelElement& type,
        const MORVANE::Client::UMLClassifier& context, bool head = false) const;
    // Name, owners and Java name of an element, once per run.
    TTypeInfo& TypeInfoOf(const MORVANE::Client::UMLModelElement& element, TTypeInfo& scratch,
        TNamespaceNumbers& namespaces) const;

    // The names of types as the code of the file being written reaches them (type_names.cpp).
    // The file's compilation unit: its package, its own type and the types it imports.
    void BeginFile(const MORVANE::Client::UMLModelElement& element) const;
    TClientImports ReadClientImports(const MORVANE::Client::UMLModelElement& client) const;
    const TClientImports& ClientImportsOf(const MORVANE::Client::UMLModelElement& client) const;
    // The outermost classifier around the element (itself when it lies in a package): the type
    // its compilation unit is named after.
    static MORVANE::Client::UMLModelElement TopClassifier(const MORVANE::Client::UMLModelElement& element);
    // The imports reverse engineering kept on a top-level type ("JavaImports"), read once.
    const TKeptImports& KeptImportsOf(const MORVANE::Client::UMLModelElement& top) const;
    // The file's kept imports: written after the model's, a type imported by name in scope (one
    // that another type of the file's level already takes is refused, ERR_IMPORT_CLASH).
    void TakeKeptImports(TFileSite& site) const;
    // What a simple type name means in the source of `context` (its member types, inherited
    // ones, its outer classes', the file's own type, its imports by name, its package, its
    // imports on demand); nothing where the model does not tell.
    std::optional<TNamedType> NamedTypeIn(
        std::string_view name, const MORVANE::Client::UMLClassifier& context) const;
    // What the client's «import» dependencies bring in: packages and classifiers, in order.
    static std::vector<MORVANE::Client::UMLModelElement> ImportedElements(
        const MORVANE::Client::UMLModelElement& client);
    // Where a type stands among its outer classes, once per run; whether it is a class,
    // interface or enumeration, which the generator writes.
    void ReadTop(TTypeInfo& info) const;
    bool IsJavaType(TTypeInfo& info) const;
    const TScopeTypes& ScopeTypes(const MORVANE::Client::UMLNamespace& scope) const;
    // The member types a classifier inherits from its superclasses and interfaces.
    const TScopeTypes& InheritedTypes(TTypeInfo& info) const;
    // What a simple name means inside the context's body: the types its classes declare,
    // innermost first; then at the file's level. Null for nothing, AmbiguousType for more than
    // one type.
    const void* ResolveInTypes(std::string_view name, TTypeInfo& context) const;
    const void* ResolveInFile(std::string_view name) const;
    // The type's name as written in the context: short when `nearby` asks for it and it means
    // the type there, else qualified, else through an import of its outermost class; raises
    // when no name reaches it from there. In the context's `head` the names resolve in the
    // scope around the context, where its own and inherited member types do not reach.
    std::string NameFromSite(TTypeInfo& type, TTypeInfo& context, bool nearby, bool head) const;
    // A member's or parameter's own name, a type's own name (which must name a type too), or a
    // dotted name (a package, a type named through its package or class).
    enum class TJavaName { Member, Type, Dotted };
    // Refuses a name, or a part of a dotted name, that Java reserves (for a type's own name also
    // a word that names no type) or that is no Java identifier, naming the element that bears
    // it: `element` or the first of its namespaces of that name. The element fails at the end
    // of its file with every name refused.
    void CheckJavaName(std::string_view name, const MORVANE::Client::UMLModelElement& element,
        TJavaName kind = TJavaName::Member) const;
    // The "[]" pairs the element's "JavaDimensions" asks for; a variable-arity parameter's type
    // is an array, of one dimension at least.
    int DimensionCount(const MORVANE::Client::ExtensibleModel& element, bool variableArity = false) const;
    // Whether the class, or a class around it that is not static, has a type parameter of the name.
    bool HasTypeParameter(const MORVANE::Client::UMLModelElement& type, std::string_view name) const;
    // A type text of a member of `declaring`, written in the file of `context`: each simple name
    // the declaring type's source gives a meaning named so that it means that type here.
    std::string TextInFile(std::string_view text, const MORVANE::Client::UMLClassifier& declaring,
        const MORVANE::Client::UMLClassifier& context) const;
    // Refuses a type written as text for a member of `declaring` in `context` that names a type
    // variable `context` has not (ERR_TYPE_VARIABLE): one of `declaring`'s type parameters, or a
    // name no type of the file reaches, named as type variables are, where no import opens
    // what the model does not hold.
    void CheckTypeVariables(std::string_view text, const MORVANE::Client::UMLModelElement& member,
        const MORVANE::Client::UMLClassifier& declaring, const MORVANE::Client::UMLClassifier& context) const;
    std::string Dimensions(const MORVANE::Client::ExtensibleModel& element) const;
    // Whether the parameter's "JavaVarArgs" is set: its last dimension is written "...".
    bool VariableArity(const MORVANE::Client::UMLParameter& parameter) const;
    std::string AttributeType(
        const MORVANE::Client::UMLAttribute& attribute, const MORVANE::Client::UMLClassifier& context) const;
    std::string ParameterType(const MORVANE::Client::UMLParameter& parameter,
        const MORVANE::Client::UMLClassifier& context, bool variableArity = false) const;
    std::string ReturnType(
        const MORVANE::Client::UMLOperation& operation, const MORVANE::Client::UMLClassifier& context) const;
    // The parameters, results left out. A variable arity anywhere but on the last one is refused
    // (ERR_VARIABLE_ARITY_NOT_LAST).
    std::string ParameterList(
        const MORVANE::Client::UMLOperation& operation, const MORVANE::Client::UMLClassifier& context) const;
    void WriteOpeningBrace(kit::PStringWriter& writer) const;
    // The implements clause: the suppliers of the element's realizations.
    std::string ImplementsClause(const MORVANE::Client::UMLClassifier& element) const;
    void WriteBody(
        kit::PStringWriter& writer, const MORVANE::Client::UMLClassifier& type, bool isClass) const;
    // Refuses two operations of the type Java cannot tell apart (ERR_SAME_SIGNATURE).
    void CheckOperationsApart(const MORVANE::Client::UMLClassifier& type) const;
    // Refuses a method of a type that overrides or implements an inherited one that is final
    // (ERR_FINAL_OVERRIDDEN), with less access (ERR_WEAKER_ACCESS), not static as it is
    // (ERR_STATIC_MISMATCH) or with a result that cannot stand for its result
    // (ERR_RESULT_MISMATCH): one the type declares, or one a superclass gives a class or enum
    // for an interface's; and an interface inheriting methods of one signature whose results
    // no one result stands for. Answers the signatures a class's interfaces ask for, whose
    // stubs are public.
    std::unordered_set<std::string> CheckOverriding(
        const MORVANE::Client::UMLClassifier& type, bool isClass) const;
    // The stubs a class writes: of the inherited operations it must implement, for each
    // signature the one whose result stands for every other's.
    std::vector<MORVANE::Client::UMLOperation> StubsToWrite(const MORVANE::Client::UMLClassifier& type) const;
    // Refuses a method of the type that overrides one of Object's (an enum's also one of Enum's;
    // an interface's one of Object's public ones) as Java takes no override: final, with less
    // access, static, or with a result that cannot stand for Object's.
    void CheckImplicitMethods(
        const MORVANE::Client::UMLClassifier& type, TClassifierData& own, bool isClass) const;
    // Whether Object's public method implements an inherited operation for a class (it gets no
    // stub); one whose result Object's cannot stand for fails the class (ERR_RESULT_MISMATCH).
    bool ImplementedByObject(
        const MORVANE::Client::UMLOperation& operation, const std::vector<std::string>& parameterTypes) const;
    // Puts first the one of the inherited operations of one signature whose result stands for
    // every other's; where none does the type is refused (ERR_INHERITED_RESULTS_CLASH).
    void ChooseImplemented(const MORVANE::Client::UMLClassifier& type, TImplementation& implementation,
        TClassifierCache& cache) const;
    // An operation's result as Java compares results; the types above a result the model
    // declares, read once; whether javac refuses the first result for the second.
    TJavaResult ResultOf(const MORVANE::Client::UMLOperation& operation) const;
    void ReadSupertypes(
        TJavaResult& result, const MORVANE::Client::UMLOperation& operation, TClassifierCache& cache) const;
    bool ResultRefusedFor(TJavaResult& overriding, const MORVANE::Client::UMLOperation& overridingOperation,
        const TJavaResult& overridden, TClassifierCache& cache) const;
    // Refuses a field of an interface that is not public or has no value.
    bool WriteAttribute(
        kit::PStringWriter& writer, const MORVANE::Client::UMLAttribute& attribute, bool inInterface) const;
    bool WriteAssociationField(kit::PStringWriter& writer, const MORVANE::Client::UMLAssociationEnd& nearEnd,
        const MORVANE::Client::UMLAssociationEnd& farEnd, const MORVANE::Client::UMLClassifier& type) const;
    // Answers whether the member separates the ones after it (a comment or a body written).
    // A stub `asPublic` is public whatever the operation's visibility.
    bool WriteMethod(kit::PStringWriter& writer, const MORVANE::Client::UMLOperation& operation,
        const MORVANE::Client::UMLClassifier& type, bool asImplementation, bool asPublic = false) const;

    // The suppliers' GUIDs of the «import» dependencies of a classifier or package.
    std::unordered_set<std::string> ImportedGuids(const MORVANE::Client::UMLModelElement& client) const;
    bool Imports(const MORVANE::Client::UMLModelElement& client, const std::string& clientGuid,
        const std::string& typeGuid, const std::string& typePackageGuid) const;
    // The operations, parents and interfaces of a classifier, once per run.
    TClassifierData& ClassifierData(
        const MORVANE::Client::UMLClassifier& classifier, bool isClass, TClassifierCache& cache) const;
    // An operation's signature as Java matches it.
    TOperationSignature SignatureOf(const MORVANE::Client::UMLOperation& operation) const;
    // Which of its operations are constructors, their access and scope; with their signatures
    // when a walk lists them.
    void ReadOperationKinds(TClassifierData& data, bool isClass) const;
    void ReadOperationDetails(TClassifierData& data, bool isClass) const;
    // Its operations' names, access and scope and its package, read when overriding is checked.
    void ReadOperationAccess(TClassifierData& data, bool isClass) const;
    // Whether a class lies in the Java package of another.
    bool SamePackage(
        TClassifierData& data, const MORVANE::Client::UMLClassifier& other, TClassifierCache& cache) const;
    // The walk of ImplementationList over the cache's records: for each signature listed, every
    // inherited operation of it met on the way, in the order met.
    void CollectImplementations(const MORVANE::Client::UMLClassifier& element, TClassifierCache& cache,
        std::vector<TImplementation>& found) const;
    // Whether the walk for inherited operations, passing through the classifier, may list one:
    // it or a classifier the walk reaches from it has an abstract operation other than a
    // constructor, or is an interface with operations. Known once per classifier and run.
    bool MayListOperations(
        const MORVANE::Client::UMLClassifier& classifier, bool isClass, TClassifierCache& cache) const;

    MORVANE::Client::MorvaneApplication FApplication;
    std::string FTargetDirectory;
    MORVANE::Client::UMLPackage FRootPackage;
    kit::TElementList FElements;
    bool FCreateUnnamedAssociationEnds = false;
    bool FUseTabs = false;
    int FIndentWidth = 0;
    bool FBraceOnNewLine = false;
    std::string FHeaderComment;
    bool FCreateJavaDoc = false;
    PJavaDocWriter FDocWriter;
    // Only while Generate runs.
    std::unique_ptr<TGeneratorRunCache> FRun;
    // The names refused while one element is written.
    mutable kit::TNameRefusals FNameRefusals;
};

} // namespace wendrel
