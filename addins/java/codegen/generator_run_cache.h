#pragma once

#include "addins/java/codegen/code_generator.h"
#include "addins/java/codegen/result_types.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/client/tag_reader.h"
#include "addins/kit/text/output_files.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_package.h"
#include "platform/rtl/string_hash.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace wendrel {

// Two operations have the same signature when Java takes one for the other: equal names and,
// parameter by parameter (results left out, so a narrower result overrides), one type: the
// type's name without its type arguments (its erasure) with as many dimensions, an element by
// its Java name, a class of java.lang by its short name; a qualified name and a shorter one it
// ends with are taken for one type (SameTypeName), names that differ otherwise are not.
// Parameter names, directions and defaults play no part.
struct TOperationSignature {
    std::string Name;
    std::vector<std::string> ParameterTypes;
    // The signature as one text that signatures of one type share (the types by their short
    // names); SameParameterTypes then tells them apart.
    std::string Key() const;
};
bool SameParameterTypes(const std::vector<std::string>& one, const std::vector<std::string>& other);

// What the walk for inherited operations needs of one class or interface.
struct TClassifierData {
    struct TOperation {
        MORVANE::Client::UMLOperation Operation;
        bool IsAbstract = false;
        // Read when a walk lists the classifier's operations or checks them (KindsRead): its
        // Java access from private (0) to public (3), whether it is static.
        bool IsConstructor = false;
        int Access = 3;
        bool IsStatic = false;
        // Whatever implements or extends the classifier inherits it.
        bool IsInherited = true;
        std::string SignatureKey; // empty until read
        std::vector<std::string> ParameterTypes;
        // Read when what overrides it is checked (AccessRead).
        std::string Name;
        // Its result, read when a method of its signature overrides or implements it.
        std::optional<TJavaResult> Result;
    };
    MORVANE::Client::UMLClassifier Classifier; // held, so that its identity stays its key
    std::vector<TOperation> Operations;
    bool KindsRead = false;
    bool Detailed = false;
    bool AccessRead = false;
    // The GUID of its enclosing package, read with the access; empty when it has none.
    std::string PackageGuid;
    // Classes: parents that are classes, then realized interfaces; interfaces: parents that
    // are interfaces. In model order.
    std::vector<MORVANE::Client::UMLClassifier> ClassParents;
    std::vector<MORVANE::Client::UMLClassifier> Interfaces;
    // Whether a walk through it may list an operation to implement (see MayListOperations).
    enum class TLists { Unknown, Asking, No, Yes } Lists = TLists::Unknown;
};

// An operation a class must implement: the inherited operations of one signature the walk
// met, the first first. The records stay where the cache keeps them.
struct TImplementation {
    std::vector<TClassifierData::TOperation*> Alike;
};

// Classifiers by their identity (kit::IdentityOf).
struct TClassifierCache : kit::TIdentityRecords<TClassifierData> { };

struct TScopeTypes;

// What a type reference needs of a referenced or referring element. What every reference
// reads comes first, in one line of the processor's cache: in a large model each type
// referenced lies elsewhere in memory.
struct alignas(64) TTypeInfo {
    // Its namespace's GUID by number (TNamespaceNumbers); 0 when it has none.
    uint32_t NamespaceNumber = 0;
    bool IsClassifier = false;
    std::string Name;
    // The Java name of its relative path.
    std::string QualifiedName;
    std::string Guid;
    // The GUID of its enclosing package; empty when it has none.
    std::string PackageGuid;
    MORVANE::Client::UMLPackage Package;
    MORVANE::Client::UMLModelElement Element; // held, so that its identity stays its key
    const void* Id = nullptr;
    // Its namespace, and where it stands in a compilation unit: read when a name is checked
    // against what the code around it declares (TopRead).
    MORVANE::Client::UMLNamespace Namespace;
    bool TopRead = false;
    // A class, interface or enumeration: a type the generator writes.
    bool JavaType = false;
    // Its namespace is a classifier, whose member type it is; Outer is that classifier's.
    bool Nested = false;
    TTypeInfo* Outer = nullptr;
    // The types it declares, once asked; and those it inherits from its supertypes.
    const TScopeTypes* Members = nullptr;
    const TScopeTypes* Inherited = nullptr;
    // The outermost classifier it lies in (itself when it lies in a package): its identity and
    // the length of its Java name, which QualifiedName starts with.
    const void* TopId = nullptr;
    size_t TopLength = 0;
    std::string TopName;
    // That classifier lies directly in the base package: in Java's unnamed package.
    bool InUnnamedPackage = false;
};

// The types a namespace declares by name (its classifiers other than packages); a name two of
// them share means neither for certain (AmbiguousType).
struct TScopeTypes {
    MORVANE::Client::UMLModelElement Holder; // held, so that its identity stays its key
    StringMap<const void*> Types;
    // The elements named, by their identity.
    std::unordered_map<const void*, MORVANE::Client::UMLModelElement> Elements;
};

// The «import» dependencies of a classifier or package: the types imported one by one, by
// their names, and the packages imported on demand.
struct TClientImports {
    MORVANE::Client::UMLModelElement Holder; // held, so that its identity stays its key
    std::vector<std::pair<std::string, MORVANE::Client::UMLModelElement>> Types;
    std::vector<MORVANE::Client::UMLNamespace> Packages;
};

// A name that means more than one type where it is written.
inline const void* const AmbiguousType = &AmbiguousType;
// A name a kept import brings in from outside the model.
inline const void* const ExternalType = &ExternalType;

// The imports of a type's source the model holds no «import» dependency for, kept on the type
// by reverse engineering ("JavaImports"), as they are written again.
struct TKeptImports {
    MORVANE::Client::UMLModelElement Holder; // held, so that its identity stays its key
    // Each as written after "import", with the names read from it.
    struct TImport {
        std::string Line;
        std::string Name; // without "static" and ".*"
        bool Static = false;
        bool OnDemand = false;
        // What it names in the model (a type, or what an import on demand opens); empty for a
        // library's.
        MORVANE::Client::UMLModelElement Element;
    };
    std::vector<TImport> Imports;
    // Some import on demand opens what the model does not hold: any name may come from it.
    bool OpensUnknown = false;
};

// What a simple type name means in a classifier's source: a type of the model, or one a kept
// import names by its Java name.
struct TNamedType {
    std::string JavaName;
    MORVANE::Client::UMLModelElement Element; // empty for a library's type
};

// The compilation unit being written: what a simple name means at its level (its own type,
// the types it imports, the types of its package, those of the packages it imports on
// demand) and the imports its references need beyond those the model asks for.
struct TFileSite {
    MORVANE::Client::UMLModelElement Element;
    const void* ElementId = nullptr;
    std::string ElementName;
    std::string ElementPath;
    // The Java name of its package; empty for the unnamed package.
    std::string PackageName;
    // The namespace whose types are those of its package.
    MORVANE::Client::UMLNamespace PackageScope;
    StringMap<const void*> SingleImports;
    std::vector<MORVANE::Client::UMLNamespace> OnDemandImports;
    // Import lines for types no other name reaches from the code, in the order they were needed.
    std::vector<std::string> AddedImports;
    // The first names of the qualified names written: a type imported by one of them would
    // hide the package that name starts.
    std::unordered_set<std::string> QualifiedFirstNames;
    // The kept imports it writes, the Java names of the library types they import by name, the
    // names static imports bring in, and whether an import opens what the model does not hold.
    std::vector<std::string> KeptImports;
    StringMap<std::string> LibraryTypes;
    std::unordered_set<std::string> StaticNames;
    bool OpensUnknown = false;
};

// The header's stamps that are the same in every file of a run.
struct THeaderStamps {
    std::string Title, Date, Company, Author, Copyright;
};

// What a run of the generator reads again and again, kept while it runs: the model does not
// change then (code generation only reads it).
struct TGeneratorRunCache {
    explicit TGeneratorRunCache(kit::TTagReader javaTags)
        : JavaTags(std::move(javaTags))
    {
    }
    // The profile "Java"'s tags, the defaults kept.
    kit::TTagReader JavaTags;
    // A file was written: the run flushes the file system at its end.
    bool Written = false;
    // The files written, each with the element it was written for.
    kit::TRunFiles Files;
    // The header's stamps that are the same in every file of the run, once read.
    std::optional<THeaderStamps> Stamps;
    // The suppliers of the «import» dependencies of a classifier or package.
    std::unordered_map<std::string, std::unordered_set<std::string>> Imports;
    TClassifierCache Classifiers;
    // The types met, by their element's identity (kit::IdentityOf), each holding its element.
    kit::TIdentityRecords<TTypeInfo> Types;
    TNamespaceNumbers NamespaceNumbers;
    // The types each namespace declares, by the namespace's identity; the types each
    // classifier inherits, by its identity.
    kit::TIdentityRecords<TScopeTypes> Scopes;
    kit::TIdentityRecords<TScopeTypes> InheritedScopes;
    // The «import» dependencies of packages and classifiers, by the client's identity.
    kit::TIdentityRecords<TClientImports> PackageImports;
    // The kept imports of top-level types, by the type's identity.
    kit::TIdentityRecords<TKeptImports> KeptImports;
    // The file being written, while its text is made.
    std::optional<TFileSite> Site;
};

} // namespace wendrel
