#pragma once

#include "addins/kit/client/element_list.h"
#include "addins/kit/client/tag_reader.h"
#include "addins/kit/text/string_writer.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_association_end.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_enumeration.h"
#include "automation/generated/client/uml_interface.h"
#include "automation/generated/client/uml_model_element.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_parameter.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kit {
class TNameRefusals;
class TRunFiles;
template <class T> class TIdentityRecords;
}

namespace dellaq {

class TTypeNaming;

// An operation written as an indexer: stereotyped CSharpIndexer, or a property "this" with
// parameters (as reverse engineering read indexers before it kept their kind).
bool IsIndexer(const MORVANE::Client::UMLOperation& operation);

// What the wizard hands the generator (options of the schema "MORVANESOFTWARE.CSharp").
struct TCSharpCodeGenOptions {
    bool CreateWithNoProfile = false; // CREATE_WITH_NO_PROFILE: tag failures are not logged
    bool OneFilePerElement = false; // CREATE_FILE_MEMBER
    bool CreateUnnamedAssociationEnds = false; // CREATE_EMPTY_ASSOC_END
    bool CreateCSharpDoc = false; // CREATE_CSHARP_DOC
    bool CreateEmptyCSharpDoc = false; // CREATE_CSHARP_DOC_EMPTY
    bool UseSpaces = false; // SPACE_INSTEAD_TAB
    int IndentWidth = 4; // SPACE_MAGNITUDE
    bool BraceOnNewLine = false; // BRACE_PUT_NEWLINE
    std::string HeaderComment; // HEADER_COMMENT, with its stamps
};

// What, beside its signature, decides whether a member implements an interface's or may override
// another: its result and a generic method's constraints, as C# compares types (CSharpTypeKey).
struct TMemberFacts {
    std::string Result;
    std::string Constraints;
    // The result is a class, interface or enumeration of the model: two such are one type only
    // where their texts are one.
    bool ModelResult = false;
};
// Whether the results are one type (SameCSharpType, or one text for two classes of the model).
bool SameResult(const TMemberFacts& a, const TMemberFacts& b);

// The steps of an element that OnProgress reports.
enum class TProgressState {
    Taken = 1,
    Producing = 2,
    Produced = 3,
    Finished = 4, // also for kinds that produce nothing
    Failed = 5,
};

// Writes C# for the selected classes, interfaces, enumerations and packages below a base
// package: one file per element, or one file named after the base package for all of them.
// A package becomes a folder. It reads the model only through the automation interfaces and
// never changes it.
//
// The generated code is meant to compile, so the generator departs from the historical output
// where that was broken: members of interfaces are never "abstract", and a static one has a
// body and is not implemented by others; an interface's operation is implemented explicitly
// (Interface.Member), an abstract class's as "override", and so is the class's own operation
// of its signature, none that a class above implements already; an override has the access of
// what it overrides as that is written, however far up, and only accessors it may override (a
// class C# cannot write so fails); a class's operation that is not public, is static, has other
// constraints or lacks an accessor gets the interface's explicit member beside it; types are
// compared as C# compares them;
// "sealed" goes only with "override"; two operations that differ only in ref against out fail
// their type; the types a class, struct or interface owns are written inside
// it; events carry the keyword "event" and have both accessors or none; a property or indexer
// without accessor tags gets both; a body that must yield a value (a result, a getter, an "out"
// parameter) throws NotImplementedException; operators are static; abstract and extern members
// have no body; documentation that is no XML markup is escaped. In the single-file layout
// the using lines of all elements stand at the top; no using alias takes a name the global
// namespace declares. A constructor initializer is written only in the form base(...) or
// this(...). Generic types are written with their type parameters and constraints and named
// with their type arguments, an element whose model does not say them failing.
// Classifiers are written by the name that reaches them from where the code stands (across
// namespaces, into outer classes, from the top where a nearer name would hide them; see
// TTypeNaming); names that are C# keywords get "@"; constructors and destructors carry the name
// of their class, whatever the operation's own.
//
// Files are written whole (a failed write leaves the previous file), CR LF, UTF-8. A model name
// that would make a path outside the target folder ("/", "\", "." or ".."), or that holds a
// control character, fails its element; so do names that are no C# identifiers (all of them
// told), and an element whose file the run has written for another element already.
//
// The generator owns its element list and its writer; the model elements belong to the program.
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
    const MORVANE::Client::UMLModelElement& GetRootPackage() const { return FRootPackage; }
    void SetRootPackage(MORVANE::Client::UMLModelElement package) { FRootPackage = std::move(package); }
    const TCSharpCodeGenOptions& GetOptions() const { return FOptions; }
    void SetOptions(TCSharpCodeGenOptions options) { FOptions = std::move(options); }
    const std::string& GetFileExtension() const { return FFileExtension; }
    bool IsCancelled() const { return FCancelled; }
    void SetCancelled(bool cancelled) { FCancelled = cancelled; }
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
    // The run over the element list; raises kit::ENotInitialized (ERR_CODE_GEN_NOT_INITIALIZED)
    // when not initialised. A failing element is logged and reported with state Failed.
    void Generate();
    void Log(const std::string& text);

    // The file of a classifier: the target folder, the names between the base package and
    // it as folders, its name and ".cs". Raises when a name is unsafe or empty.
    std::filesystem::path FilePath(const MORVANE::Client::UMLModelElement& classifier);
    // The names between the base package and the element, joined with ".".
    std::string NamespaceName(const MORVANE::Client::UMLModelElement& element);

    // Tags of the profile "CSharp": a failure counts as empty, false or 0 and
    // is logged only while the profile is included and CreateWithNoProfile is off.
    std::string ReadTagString(
        const MORVANE::Client::ExtensibleModel& element, const char* set, const char* tag);
    bool ReadTagBoolean(const MORVANE::Client::ExtensibleModel& element, const char* set, const char* tag);
    int ReadTagInteger(const MORVANE::Client::ExtensibleModel& element, const char* set, const char* tag);

    // Every message of the run.
    std::function<void(PCodeGenerator& sender, const std::string& text)> OnLog;
    // Each step of an element; the index counts from 1.
    std::function<void(PCodeGenerator& sender, const MORVANE::Client::UMLModelElement& element,
        TProgressState state, int total, int index)>
        OnProgress;
    // Every few tens of milliseconds while the run's files are flushed to disk at its end.
    std::function<void(PCodeGenerator& sender)> OnFlushing;

private:
    enum class TMode { Own, Implementation };
    // A generic base's type parameters with the type texts that stand for them where it is
    // inherited.
    using TSubstitution = std::vector<std::pair<std::string, std::string>>;
    struct TAbstractOperation {
        MORVANE::Client::UMLClassifier Classifier;
        MORVANE::Client::UMLOperation Operation;
        // What the class being written makes of the classifier's type parameters, and the
        // classifier's name there, its type arguments included.
        TSubstitution Arguments;
        std::string OwnerText;
    };
    // A classifier's type parameters: a class's (a struct's, a delegate's) template parameters,
    // an interface's from its tag; each with its variance, "in", "out" or empty (only an
    // interface's and a delegate's have one).
    struct TTypeParameters {
        std::vector<std::string> Names;
        std::vector<std::string> Variances;
    };
    // The nearest operation of a signature (SignatureKey, ref and out apart) above the class being
    // written, and the access its overrides are written with: its own as written, an override's
    // that of what it overrides.
    struct TOverridable {
        std::string Key;
        std::string Access;
        // An abstract one up the class's chain of abstract bases: the class's operation of the
        // signature overrides it without the tag.
        bool Implicit = false;
    };

    void Progress(
        const MORVANE::Client::UMLModelElement& element, TProgressState state, int total, int index);
    void GenerateElement(const MORVANE::Client::UMLModelElement& element, int total, int index);
    // The top-level type whose text holds the element: the element itself, or the outermost
    // class it is written inside.
    MORVANE::Client::UMLModelElement TextHolder(const MORVANE::Client::UMLModelElement& element);
    // The names from below the base package down to the element; empty names stay.
    std::vector<std::string> RelativeNames(const MORVANE::Client::UMLModelElement& element);
    std::string TypeNamespace(const MORVANE::Client::UMLModelElement& element);
    void CheckPathNames(const std::vector<std::string>& names) const;
    std::string Stamped(const std::string& fileName, const std::string& elementName);
    // Refuses every name the type's text declares or names that is no C# identifier
    // (ERR_INVALID_NAME): the type's own and its namespaces', its nested types', members',
    // parameters' and literals', and those of the types it names.
    void CheckNames(const MORVANE::Client::UMLModelElement& element, kit::TNameRefusals& refusals);
    void CheckTypeName(const MORVANE::Client::UMLModelElement& type, kit::TNameRefusals& refusals);
    static void CheckName(
        std::string_view name, const MORVANE::Client::UMLModelElement& bearer, kit::TNameRefusals& refusals);
    // An operation's name; a generic method's carries its type parameters ("Find<T, U>").
    static void CheckOperationName(
        std::string_view name, const MORVANE::Client::UMLModelElement& bearer, kit::TNameRefusals& refusals);
    // The names the element's qualified name is made of: its own and those of the classes and
    // packages around it, below the base package (a package's name with dots is as many).
    void CheckQualifiedName(const MORVANE::Client::UMLModelElement& element, kit::TNameRefusals& refusals);

    // File frame.
    void EnsureWriter();
    void WriteHeaderComment(const MORVANE::Client::UMLModelElement& element);
    void WriteFileHead(const MORVANE::Client::UMLModelElement& element);
    void CollectUsings(const MORVANE::Client::UMLModelElement& element, std::vector<std::string>& usings);
    const std::unordered_set<std::string>& GlobalNames();
    void WriteFileEnd(const MORVANE::Client::UMLModelElement& element);
    void FinishElement(const MORVANE::Client::UMLModelElement& element);
    void MakePackageFolder(const MORVANE::Client::UMLModelElement& package);
    void SaveSingleFile();

    // Types.
    void OpenBrace();
    void CloseBrace();
    void Body(bool yieldsValue);
    void WriteClass(const MORVANE::Client::UMLClass& element, bool nested);
    void WriteInterface(const MORVANE::Client::UMLInterface& element, bool nested);
    void WriteEnumeration(const MORVANE::Client::UMLEnumeration& element, bool nested);
    void WriteDelegate(const MORVANE::Client::UMLClass& element, bool nested);
    void WriteMembers(const MORVANE::Client::UMLClassifier& element);
    // Writes the inherited operations the class does not declare: the abstract ones its bases
    // leave to it (`inherited`, unless the class is abstract itself) and its interfaces'.
    void WriteImplementations(const MORVANE::Client::UMLClass& element,
        std::vector<TAbstractOperation> inherited, std::vector<TAbstractOperation> realized);
    // `outer` is what the classifier's own type parameters stand for (nothing for the class
    // being written).
    // Each abstract class's abstract operations but those a class between it and the class being
    // written implements (overrides, sealed or not, with each accessor).
    void CollectAbstractOperations(const MORVANE::Client::UMLClassifier& classifier,
        std::vector<TAbstractOperation>& list, std::vector<std::string>& visited,
        const TSubstitution& outer = {});
    void CollectInterfaceOperations(const MORVANE::Client::UMLClassifier& classifier,
        std::vector<TAbstractOperation>& list, std::vector<std::string>& visited,
        const TSubstitution& outer = {});
    // What a base's type parameters stand for, named by the relationship `link` from `bearer`
    // (raises ERR_TYPE_ARGUMENTS when the relationship does not say as many), `outer` applied;
    // and the base's name with them.
    std::pair<TSubstitution, std::string> BaseArguments(const MORVANE::Client::UMLClassifier& base,
        const MORVANE::Client::UMLModelElement& link, const MORVANE::Client::UMLModelElement& bearer,
        const TSubstitution& outer);
    // Whether `between`, an abstract class whose type parameters stand for `arguments`, implements
    // the record's operation.
    bool ImplementsAbstract(const MORVANE::Client::UMLClass& between, const TSubstitution& arguments,
        const TAbstractOperation& record);
    bool FindSameOperation(const MORVANE::Client::UMLClass& element, const TAbstractOperation& record);
    // What decides, beside the signature, whether a member implements an interface's or overrides
    // an operation, FSubstitution put in.
    TMemberFacts MemberFacts(const MORVANE::Client::UMLOperation& operation);
    // Whether `candidate`, written with `access`, implements the interface's `member` of its
    // signature: public, not static, of its result and constraints, and a member of its kind with
    // each of its accessors (HasAccessorsOf).
    bool CanImplement(const MORVANE::Client::UMLOperation& candidate, const std::string& access,
        const TMemberFacts& candidateFacts, const MORVANE::Client::UMLOperation& member,
        const TMemberFacts& memberFacts);
    // Whether `candidate` is a member of the kind of `member` (method, property, indexer, event)
    // and, a property or indexer, has each accessor `member` has.
    bool HasAccessorsOf(
        const MORVANE::Client::UMLOperation& candidate, const MORVANE::Client::UMLOperation& member);
    // A property's or indexer's get and set accessors: those its tags say, both without either tag.
    std::pair<bool, bool> Accessors(const MORVANE::Client::UMLOperation& operation);
    // What C# tells members apart by: the name with the number of its type parameters and the
    // parameter types (TypeKey: a generic method's own type parameters by their place, an
    // inherited one's with FSubstitution put in), ref and out told from a value (and from each
    // other with `refOutApart`).
    std::string SignatureKey(const MORVANE::Client::UMLOperation& operation, bool refOutApart);
    // A parameter's type as written, as C# compares types (CSharpTypeKey): no System type's keyword
    // stands for a class, interface or enumeration of the model (whether it is one goes to
    // `model`); `method`, a generic method's type parameters.
    std::string TypeKey(const MORVANE::Client::UMLParameter& parameter,
        const std::vector<std::string_view>& method, bool* model = nullptr);
    // The operations above the class (abstract, virtual or overrides, however far up) that its
    // own operations and the implementations of `inherited` (nearest first) override, each with
    // the access C# writes an override with: the overridden one's as written. Raises when C#
    // cannot write one: a private abstract operation (ERR_PRIVATE_ABSTRACT), a static operation of
    // an inherited abstract one's signature (ERR_STATIC_OVERRIDE), an override of one that is
    // neither abstract, virtual nor an override (ERR_OVERRIDE_NOT_VIRTUAL), of another result
    // (ERR_OVERRIDE_RESULT) or of an access the model sets apart from the overridden one's
    // (ERR_OVERRIDE_ACCESS); one left at the default (public) gets the overridden one's. Takes out
    // of `realized` (the interfaces' operations) those a class above implements: it realizes their
    // interface, or has a member that can implement one (CanImplement).
    std::vector<TOverridable> CheckOverrides(const MORVANE::Client::UMLClass& element,
        const std::vector<TAbstractOperation>& inherited, std::vector<TAbstractOperation>& realized);
    // Raises when two of the type's operations C# cannot tell apart: the same signature
    // (ERR_SAME_SIGNATURE), or one that differs only in ref against out (ERR_REF_OUT_OVERLOADS);
    // or when its members' names clash (CheckMemberNames).
    void CheckDistinctOperations(const MORVANE::Client::UMLClassifier& element);
    // Adds a refusal for each name two members of the type's body bear, methods overloading each
    // other aside (ERR_MEMBER_NAME_TAKEN), and for a member of a class named as the class
    // (ERR_MEMBER_NAMED_AS_TYPE).
    void CheckMemberNames(const MORVANE::Client::UMLClassifier& element, kit::TNameRefusals& refusals);
    std::string BaseList(const MORVANE::Client::UMLClassifier& element);

    // Names, as the code where they are written reaches them.
    TTypeNaming& Naming();
    // A classifier named from the scope the code stands in (FContext).
    std::string TypeText(const MORVANE::Client::UMLClassifier& type);
    // The name a declaration of the classifier carries.
    std::string DeclaredName(const MORVANE::Client::UMLClassifier& type);
    // An operation's name as its declaration writes it (an indexer is "this"; a generic method's
    // type parameters follow its name).
    std::string MemberName(const MORVANE::Client::UMLOperation& operation);

    // Generics.
    const TTypeParameters& TypeParametersOf(const MORVANE::Client::UMLClassifier& type);
    // The type parameter list a declaration of the classifier writes after its name ("<in T, U>"),
    // empty for one without.
    std::string TypeParameterList(const MORVANE::Client::UMLClassifier& type);
    // The "where" clauses of a generic type or method, with a blank in front; empty for none.
    std::string ConstraintClauses(const MORVANE::Client::ExtensibleModel& element);
    // Refuses type constraints that are no "where" clauses, or that stand where no type parameter
    // is declared (ERR_INVALID_CONSTRAINTS).
    void CheckConstraints(
        const MORVANE::Client::UMLModelElement& element, bool generic, kit::TNameRefusals& refusals);
    // A classifier named as a type from where the code stands, with `arguments`, the text of its
    // type arguments; raises ERR_TYPE_ARGUMENTS, naming `bearer`, when they are not as many as its
    // type parameters, or when the name passes through a generic class.
    std::string GenericReference(const MORVANE::Client::UMLClassifier& type, const std::string& arguments,
        const MORVANE::Client::UMLModelElement& bearer);
    // An attribute's or parameter's (`bearer`) type given by the classifier, with the type
    // arguments of its type expression ("IQuery<Order>") when the classifier is generic.
    std::string ReferenceText(
        const MORVANE::Client::UMLClassifier& type, const MORVANE::Client::UMLModelElement& bearer);
    // What the record's owner's type parameters stand for while its operation is written.
    static TSubstitution ArgumentsOf(const TAbstractOperation& record);
    // `text` with each name that stands for a type parameter in FSubstitution replaced.
    std::string Substituted(const std::string& text) const;

    // Members.
    std::string NewWord(const MORVANE::Client::ExtensibleModel& element);
    std::string AccessWord(const MORVANE::Client::UMLModelElement& element, bool ownedByInterface);
    std::string UnsafeWord(const MORVANE::Client::ExtensibleModel& element);
    std::string VolatileWord(const MORVANE::Client::ExtensibleModel& element);
    std::string ConversionWord(const MORVANE::Client::UMLOperation& operation);
    std::string ArraySuffix(const MORVANE::Client::ExtensibleModel& element);
    // A parameter's type as written, without ref, out or params; raises when it has none.
    std::string WrittenType(const MORVANE::Client::UMLParameter& parameter);
    std::string ParameterType(
        const MORVANE::Client::UMLParameter& parameter, MORVANE::UMLParameterDirectionKind direction);
    std::string ReturnType(const MORVANE::Client::UMLOperation& operation);
    std::string ParameterList(const MORVANE::Client::UMLOperation& operation);
    bool HasOutParameter(const MORVANE::Client::UMLOperation& operation);
    // In its own type: a class's operation unless abstract or extern; an interface's only when
    // it is static (and not extern).
    bool HasOwnBody(const MORVANE::Client::UMLOperation& operation, bool ownedByInterface);
    void WriteDocumentation(const MORVANE::Client::UMLModelElement& element);
    void WriteAttribute(const MORVANE::Client::UMLAttribute& attribute);
    void WriteAssociationEnd(const MORVANE::Client::UMLClassifier& owner,
        const MORVANE::Client::UMLAssociationEnd& nearEnd, const MORVANE::Client::UMLAssociationEnd& farEnd);
    void WriteOperation(const MORVANE::Client::UMLOperation& operation, TMode mode);
    // The access a class's own operation is written with (an override's is what it overrides').
    std::string OwnAccess(const MORVANE::Client::UMLOperation& operation);
    // Answers the return type it wrote; whether the head overrides goes to `overrides`.
    std::string WriteOperationHead(const MORVANE::Client::UMLOperation& operation, TMode mode,
        const char* keyword, bool* overrides = nullptr);
    void WriteProperty(const MORVANE::Client::UMLOperation& operation, TMode mode, bool indexer);
    void WriteEvent(const MORVANE::Client::UMLOperation& operation, TMode mode);
    std::string ConstructorInitializer(const MORVANE::Client::UMLOperation& operation);

    MORVANE::Client::MorvaneApplication FApplication;
    std::unique_ptr<kit::TTagReader> FTags;
    std::string FTargetDirectory;
    MORVANE::Client::UMLModelElement FRootPackage;
    kit::TElementList FElements;
    // The names of the last element asked for, by its GUID: its frame asks for them repeatedly.
    std::string FNamesId;
    std::vector<std::string> FNames;
    kit::PStringWriter FWriter;
    TCSharpCodeGenOptions FOptions;
    std::string FFileExtension = ".cs";
    std::string FDateText;
    bool FCancelled = false;
    // Single-file layout: the header comment and the using lines of all elements, written
    // above the elements' text when the file is saved.
    std::vector<std::string> FHeadLines;
    std::vector<std::string> FSingleFileUsings;
    std::vector<std::string> FBodyLines;
    // The files the run has written, each with the element it wrote it for.
    std::unique_ptr<kit::TRunFiles> FRunFiles;
    // The run's naming of classifiers, and the classifier (or namespace) whose text is being
    // written: types are named as the code there reaches them.
    std::unique_ptr<TTypeNaming> FNaming;
    MORVANE::Client::UMLModelElement FContext;
    // The abstract operations the class being written inherits: its own operation of one of
    // their signatures overrides it.
    std::vector<TOverridable> FOverridable;
    // While an inherited operation is written or compared: what its owner's type parameters
    // stand for, and its owner's name with its type arguments.
    TSubstitution FSubstitution;
    std::string FImplementedOwner;
    // While an abstract class's property or indexer is implemented: the accessors of every abstract
    // declaration of it the class inherits.
    std::optional<std::pair<bool, bool>> FImplementedAccessors;
    // The type parameters of the classifiers asked for in a run, by identity.
    std::unique_ptr<kit::TIdentityRecords<TTypeParameters>> FTypeParameters;
    // Whether the run has saved a file, which its end flushes to disk with the others.
    bool FRunSaved = false;
    // The outer classes the run wrote for a type nested in them, by identity.
    std::unordered_set<const void*> FHoldersWritten;
    // The names the global namespace declares (the base package's namespaces and types), once
    // asked in a run: a using alias of one of them is refused by C#.
    std::optional<std::unordered_set<std::string>> FGlobalNames;
};

} // namespace dellaq
