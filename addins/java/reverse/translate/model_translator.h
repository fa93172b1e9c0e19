#pragma once

#include "addins/java/reverse/codemodel/java_code_model.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_package.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrel {

class PJavaParser;

// Which UML class or interface a type name written in a Java source means: searched in the
// model (the referring classifier, the classifiers around it and their supertypes, the types
// the source imports by name, its package, the types it may use of the packages it imports on
// demand and of the default imports), not in the read sources. Only a class or an interface
// is an answer. Type arguments do not take part in the search
// ("List<String>" is looked up as List).
class PModelFinder {
public:
    void SetTargetPackage(MORVANE::Client::UMLPackage package) { FRoot = std::move(package); }

    // `type` is the Java type in whose source the name is written, `context` the UML
    // classifier made for it. Empty when nothing fits.
    MORVANE::Client::UMLClassifier FindClassifier(
        const PJavaType& type, const MORVANE::Client::UMLModelElement& context, std::string_view name) const;
    // The package an import names (java.util.List and java.util.* both name java::util).
    MORVANE::Client::UMLPackage FindImportedPackage(std::string_view importName) const;

private:
    using TVisited = std::vector<MORVANE::Client::UMLModelElement>;
    MORVANE::Client::Model FindInherited(const MORVANE::Client::UMLModelElement& classifier,
        std::string_view name, bool qualified, TVisited& visited) const;
    MORVANE::Client::Model FindBySingleImport(const PJavaType& type, std::string_view name) const;
    static bool ImportsByName(const PJavaType& type, std::string_view name);
    // Through the imports on demand, the default ones last, of types `package` may use.
    MORVANE::Client::Model FindByImports(
        const PJavaType& type, std::string_view name, const MORVANE::Client::UMLModelElement& package) const;
    MORVANE::Client::Model FindQualifiedByImports(const PJavaType& type, std::string_view name) const;
    MORVANE::Client::Model FromRoot(const std::string& path) const;

    MORVANE::Client::UMLPackage FRoot;
};

// Turns what the Java reader made into UML elements below a root package, through the
// program's factory (every change an undoable command), in two passes: the creation pass
// makes packages, classes, interfaces, attributes, operations and parameters and queues what
// refers to other elements by name; the revision pass then makes generalizations,
// realizations, associations, return parameters and import dependencies and sets types.
// A package that already exists under its owner is used again rather than doubled.
class PModelTranslator {
public:
    PModelTranslator(const PJavaParser& parser, MORVANE::Client::MorvaneApplication application);
    ~PModelTranslator();
    PModelTranslator(const PModelTranslator&) = delete;
    PModelTranslator& operator=(const PModelTranslator&) = delete;

    void SetTargetPackage(const MORVANE::Client::UMLPackage& package);

    bool CreatePublicMember = false;
    bool CreatePackageMember = false;
    bool CreateProtectedMember = false;
    bool CreatePrivateMember = false;
    bool FieldAsAssociation = false;
    bool OmitInitialValue = false;
    bool ReverseJavaDoc = false;

    std::function<void()> OnTranslateBegin;
    std::function<void()> OnReviseBegin;
    std::function<void(const MORVANE::Client::UMLModelElement& element)> OnElementCreated;
    // A package of the sources that existed already and receives elements.
    std::function<void(const MORVANE::Client::UMLPackage& package)> OnPackageReused;
    std::function<void(int done, int total)> OnTranslateProgress;
    std::function<void(int done, int total)> OnReviseProgress;
    std::function<void(const MORVANE::Client::UMLModelElement& element, const std::string& text)> OnMessage;

    // The whole translation. A cancel ends it quietly at the next element or item; the
    // elements made so far stay. Any other error passes on.
    void Execute();
    void Cancel() { FRunning = false; }
    bool IsRunning() const { return FRunning; }
    void Clear() { FPending.clear(); }

private:
    enum class TItemKind : uint8_t {
        Generalizations,
        Realizations,
        AttributeType,
        FieldAssociation,
        ReturnType,
        ParameterType,
        Imports,
        OperationJavaDoc,
        UnitImports,
    };
    struct TPendingItem {
        TItemKind Kind;
        MORVANE::Client::UMLModelElement Element;
        const PJavaType* Type = nullptr;
        const PJavaField* Field = nullptr;
        const PJavaMethod* Method = nullptr;
        const PJavaParameter* Parameter = nullptr;
        const PJavaPackage* Package = nullptr;
        // The classifier whose source names the type (return and parameter types).
        MORVANE::Client::UMLModelElement Context;
    };

    void CheckRunning() const;
    bool Passes(const PJavaMember& member) const;
    int PackageWork(const PJavaPackage& package) const;
    int TypeWork(const PJavaType& type) const;
    void ElementCreated(const MORVANE::Client::UMLModelElement& element);
    void ElementTranslated();
    void Message(const MORVANE::Client::UMLModelElement& element, const std::string& text);
    std::string SetUniqueName(const MORVANE::Client::UMLModelElement& element, const std::string& name);
    std::string DocText(const std::string& javaDoc) const;

    void TranslateAll();
    void TranslatePackage(const PJavaPackage& package, const MORVANE::Client::UMLNamespace& owner);
    void TranslateType(const PJavaType& type, const MORVANE::Client::UMLNamespace& owner);
    void TranslateClass(const PJavaType& type, const MORVANE::Client::UMLNamespace& owner);
    void TranslateInterface(const PJavaType& type, const MORVANE::Client::UMLNamespace& owner);
    void TranslateEnumeration(const PJavaType& type, const MORVANE::Client::UMLNamespace& owner);
    // A type of a package keeps the imports of its source that no «import» dependency holds.
    void QueueUnitImports(const PJavaType& type, const MORVANE::Client::UMLModelElement& made,
        const MORVANE::Client::UMLNamespace& owner);
    void TranslateField(const PJavaField& field, const MORVANE::Client::UMLClassifier& owner);
    void MakeAttribute(const PJavaField& field, const MORVANE::Client::UMLClassifier& owner, bool typeNow);
    void TranslateMethod(const PJavaMethod& method, const MORVANE::Client::UMLClassifier& owner);
    void TranslateParameter(const PJavaParameter& parameter, const MORVANE::Client::UMLOperation& operation,
        const MORVANE::Client::UMLClassifier& owner);

    void Revise();
    MORVANE::Client::UMLNamespace OwnerOfRelationship(const MORVANE::Client::UMLModelElement& element) const;
    void ResolveGeneralizations(const TPendingItem& item);
    void ResolveRealizations(const TPendingItem& item);
    void ResolveAttributeType(const TPendingItem& item);
    void ResolveFieldAssociation(const TPendingItem& item);
    void ResolveReturnType(const TPendingItem& item);
    void ResolveParameterType(const TPendingItem& item);
    void ResolveImports(const TPendingItem& item);
    void KeepUnitImports(const TPendingItem& item);
    void ApplyOperationJavaDoc(const TPendingItem& item);
    void SetDimensions(const MORVANE::Client::ExtensibleModel& element, int32_t dimensions) const;

    const PJavaParser& FParser;
    MORVANE::Client::MorvaneApplication FApplication;
    MORVANE::Client::UMLFactory FFactory;
    MORVANE::Client::UMLPackage FRoot;
    PModelFinder FFinder;
    std::vector<TPendingItem> FPending;
    int FTotal = 0;
    int FDone = 0;
    bool FRunning = false;
};

} // namespace wendrel
