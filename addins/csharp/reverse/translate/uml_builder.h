#pragma once

#include "addins/csharp/reverse/codemodel/cs_code_model.h"
#include "addins/kit/client/element_identity.h"
#include "addins/kit/model_builder/model_session.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_package.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace MORVANE::Client {
class UMLAttribute;
class UMLOperation;
class UMLParameter;
} // namespace MORVANE::Client

namespace dellaq {

// The options of one C# reverse engineering that shape the model.
struct TCSharpReverseOptions {
    bool ReverseDocumentation = true;
    bool OmitInitialValue = false;
    bool CreatePublicMember = true;
    bool CreateInternalMember = true;
    bool CreateProtectedMember = true;
    bool CreatePrivateMember = true;
    bool FieldAsAssociation = false;
    bool CreateOverview = false;
    std::string DiagramName;
    bool SuppressAttributes = false;
    bool SuppressOperations = false;
    bool HideOperationSignature = false;
    bool InheritanceOnly = false;
};

// The message texts the reverse engineering logs (from the add-in's message table).
struct TCSharpReverseTexts {
    std::string ParsingError = "구문 오류(%s)\r\n 설명 : %s\r\n 위치 : %d행 %d열";
    std::string ElementNameChanged = "요소의 이름 중복으로 \"%s\" 요소의 이름이 \"%s\"으로 변경되었습니다.";
    std::string CannotWriteTag = "프로파일 \"%s\"의 \"%s\" 태그값을 설정할 수 없습니다.";
    std::string TagNotDefined = "프로파일 \"%s\"에 \"%s\" 태그가 정의 되어 있지 않습니다.";
    std::string NotInitialized = "Model builder is not initialized.";
};

// (name of the subject, step, created, total): an element made (created) or a relationship or
// deferred item handled.
using TElementProgress = std::function<void(const std::string& name, int step, bool created, int total)>;

// Turns the code model into UML elements below the target package, in two passes through the
// program's factory: pass 1 (Build) packages, classifiers and features; pass 2 (Translate)
// imports, generalizations and realizations, types, return parameters and associations.
class PCSharpUMLBuilder {
public:
    PCSharpUMLBuilder(MORVANE::Client::MorvaneApplication application, TCSharpReverseOptions options,
        TCSharpReverseTexts texts);
    ~PCSharpUMLBuilder();

    int ElementTotal = 0;
    int RelationTotal = 0;
    TElementProgress OnElementProgress;
    std::function<void(const std::string&)> OnMessage;

    void Build(PCSharpNamespace& root, const MORVANE::Client::UMLPackage& target);
    void Translate(PCSharpNamespace& root, const MORVANE::Client::UMLPackage& target);

    static bool IsVisibleOutside(const MORVANE::Client::UMLModelElement& element);
    std::string UniqueName(const std::string& name, const MORVANE::Client::UMLModelElement& container);

private:
    struct TTranslateItem;
    struct TSupplier;
    struct TScope;

    // Registers a package or classifier the run made or reuses, below scope `parent` (-1 for
    // the target); answers its index in FScopes.
    int AddScope(const MORVANE::Client::UMLModelElement& element, int parent, const std::string& name);
    // The classifier a dotted C# type name denotes seen from scope `scope`, one of as many type
    // parameters as the name has type arguments where the run made it; empty when none.
    MORVANE::Client::UMLClassifier ResolveType(std::string_view name, int scope);
    // The classifier of `arity` type parameters `found` stands for: itself, or the one the run
    // made beside it under the same name in the source ("IQuery<T, TResult>" beside
    // "IQuery<T>", made IQuery_1); none when there is none. A classifier the run
    // did not make stands for itself.
    MORVANE::Client::UMLClassifier WithArity(const MORVANE::Client::UMLClassifier& found, int arity);
    // The classifier at `path` ("a::b") found in the scope itself or through its client
    // dependencies, without looking further out.
    MORVANE::Client::UMLClassifier FindInScope(TScope& scope, const std::string& path);

    void BuildPackage(
        PCSharpNamespace& ns, const MORVANE::Client::UMLPackage& package, int scope, bool isRoot);
    void CreatePackages(PCSharpNamespace& ns, int scope);
    void CreateClassifiers(PCSharpNamespace& ns, int scope);
    void CreateClassifier(PCSharpClassType& type, int containerScope);
    void CreateFeatures(PCSharpClassType& type, const MORVANE::Client::UMLClassifier& classifier, int scope);
    void FillOperation(PCSharpClassTypeMember& member, const MORVANE::Client::UMLOperation& operation,
        int scope, bool inInterface);
    void FillAttribute(
        PCSharpField& field, const MORVANE::Client::UMLAttribute& attribute, int scope, bool defer);
    bool InFilter(TCsAccessibility accessibility) const;
    // How the visibility is written: on an element as the factory made it (public), on one
    // that must end public whatever the accessibility (a member of an interface), or on an
    // element whose visibility is not known.
    enum class TVisibilitySet { Fresh, FreshInInterface, Existing };
    void ApplyVisibility(
        TCsAccessibility accessibility, const MORVANE::Client::UMLModelElement& element, TVisibilitySet set);

    void LinkImports(PCSharpNamespace& ns, int scope);
    void LinkGeneralizations(PCSharpNamespace& ns, int scope);
    void LinkBases(PCSharpClassType& type, int scope, int contextScope);
    // Generalizes or realizes `base`, named `name` in the source (its type arguments kept).
    void Link(const MORVANE::Client::UMLClassifier& child, const MORVANE::Client::UMLClassifier& base,
        const MORVANE::Client::UMLNamespace& context, std::string_view name);
    void CompleteAttribute(PCSharpField& field, const MORVANE::Client::UMLAttribute& attribute, int scope);
    void CompleteField(PCSharpField& field, const MORVANE::Client::UMLClassifier& classifier, int scope);
    void CompleteOperation(
        PCSharpClassTypeMember& member, const MORVANE::Client::UMLOperation& operation, int scope);
    void CompleteParameter(
        PCSharpParameter& parameter, const MORVANE::Client::UMLParameter& umlParameter, int scope);

    // Tagged values and stereotypes: a failure is logged (while the profile counts) and the
    // run goes on.
    void TagString(const MORVANE::Client::ExtensibleModel& e, std::string_view set, std::string_view tag,
        std::string_view value);
    void TagBoolean(
        const MORVANE::Client::ExtensibleModel& e, std::string_view set, std::string_view tag, bool value);
    void TagInteger(
        const MORVANE::Client::ExtensibleModel& e, std::string_view set, std::string_view tag, int value);
    void TagFailed(std::string_view set, std::string_view tag);
    void Stereotype(
        const MORVANE::Client::ExtensibleModel& e, std::string_view profile, std::string_view name);
    void Progress(const std::string& name, bool created);

    kit::PModelSession FSession;
    TCSharpReverseOptions FOptions;
    TCSharpReverseTexts FTexts;
    MORVANE::Client::UMLPackage FTarget;
    std::vector<TTranslateItem> FItems;
    // What pass 1 made of each namespace and type, for pass 2.
    std::map<const PCSharpNamespace*, int> FPackages;
    std::map<const PCSharpClassType*, int> FClassifiers;
    std::vector<TScope> FScopes;
    // The classifiers the run made, by identity, to their scopes; and by their container's
    // scope, their name in the source and their number of type parameters (ArityKey).
    kit::TIdentityIndex FMadeTypes;
    std::map<std::string, int> FTypesByArity;
    // The target's path name, read once.
    std::optional<std::string> FTargetPath;
};

} // namespace dellaq
