#pragma once

#include "addins/cpp/reverse/codemodel/cpp_code_model.h"
#include "addins/cpp/reverse/translate/model_finder.h"
#include "addins/kit/model_builder/model_session.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_package.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace MORVANE::Client {
class UMLAttribute;
class UMLClass;
class UMLOperation;
} // namespace MORVANE::Client

namespace kestrum {

// A reference the first pass could not resolve yet: it needs another element found by name.
struct TTranslateItem {
    enum TKind : uint8_t {
        Bases = 0, // a class or interface with bases; Element: the classifier
        Attribute = 1, // a data member made as attribute; Element: the attribute
        Association = 2, // a data member to become an association; Element: the owner
        ReturnType = 3, // a function with a return type; Element: the operation
        Parameter = 4, // a function parameter; Element: the parameter
        Using = 5, // a using declaration; Element: the package of its namespace
        TypeDef = 6, // a typedef naming or defining a type; Element: the typedef's class
        Friend = 7, // a friend class; Element: the owner
    };
    TKind Kind;
    const PCppElement* CodeElement;
    MORVANE::Client::UMLModelElement Element;
};

// The texts the translator logs (from the add-in's message table).
struct TTranslatorTexts {
    std::string NotInitialized = "ModelTranslator component is not initialized.";
    std::string ElementNameChanged = "요소의 이름 중복으로 \"%s\" 요소의 이름이 \"%s\"으로 변경되었습니다.";
    std::string NoSuperClass
        = "Class \"%s\"의 SuperClass \"%s\"이(가) 존재하지 않으므로 Generalization을 만들지 못했습니다.";
    std::string NoSuperInterface = "Interface \"%s\"의 SuperInterface \"%s\"이(가) 존재하지 않으므로 "
                                   "Generalization을 만들지 못했습니다.";
};

// Turns the C++ code model into UML elements inside a target package through the program's
// automation interfaces, in two passes: the first makes packages, classifiers, features,
// template parameters and typedef classes with the "Cpp" stereotypes and tags; the second
// resolves by C++ name lookup what the first could not (bases, types, associations, typedef
// synonyms, friends). Each creation is an ordinary undoable change of the program.
class PModelTranslator {
public:
    PModelTranslator();
    ~PModelTranslator();
    PModelTranslator(const PModelTranslator&) = delete;
    PModelTranslator& operator=(const PModelTranslator&) = delete;

    void SetApplication(MORVANE::Client::MorvaneApplication application);
    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    void SetRootNamespace(PCppNamespace* root) { FRootNamespace = root; }
    void SetTargetPackage(MORVANE::Client::UMLPackage package);
    const MORVANE::Client::UMLPackage& GetTargetPackage() const { return FTargetPackage; }
    void SetTexts(TTranslatorTexts texts) { FTexts = std::move(texts); }

    bool CreatePublicMember = true;
    bool CreateProtectedMember = true;
    bool CreatePrivateMember = true;
    bool FieldAsAssociation = false;
    // Kept for the option page; no step reads it (initial values are never written).
    bool OmitInitialValue = false;

    bool IsInitialized() const { return FApplication && FRootNamespace && FTargetPackage; }
    // Both passes. ENotInitialized before the references are set; a cancel ends the run
    // quietly and what was made stays; any other error passes after the lists are freed.
    void Run();
    void Cancel();
    bool IsRunning() const { return FRunning; }
    int GetTotal() const { return FTotal; }
    int GetDone() const { return FDone; }

    std::function<void()> OnCreating;
    std::function<void()> OnRevising;
    std::function<void(const PCppElement& element, int done, int total)> OnTranslateProgress;
    std::function<void(const TTranslateItem& item, int done, int total)> OnReviseProgress;
    std::function<void(const MORVANE::Client::ExtensibleModel& element)> OnElementCreated;
    std::function<void(const std::string& text)> OnMessage;

    // UML visibility of a C++ access code (0 none, 1 private, 2 protected, 3 public).
    static MORVANE::UMLVisibilityKind MapVisibility(uint8_t access, MORVANE::UMLVisibilityKind fallback);

private:
    void CheckCancel() const;
    void Progress(const PCppElement& element);
    void Created(const MORVANE::Client::ExtensibleModel& element) const;
    void Message(const std::string& text) const;
    bool IsSelected(uint8_t access, MORVANE::UMLVisibilityKind fallback) const;
    MORVANE::UMLVisibilityKind DefaultVisibility(const MORVANE::Client::UMLModelElement& owner) const;
    void SetUniqueName(const MORVANE::Client::UMLModelElement& element, const std::string& name) const;
    void AddItem(
        TTranslateItem::TKind kind, const PCppElement& code, MORVANE::Client::UMLModelElement element);

    // --- first pass -------------------------------------------------------------------------
    void TranslateNamespace(const PCppNamespace& scope, const MORVANE::Client::UMLNamespace& owner);
    void TranslateType(const PCppType& type, const MORVANE::Client::UMLNamespace& owner);
    void TranslateClass(const PCppClassType& type, const MORVANE::Client::UMLNamespace& owner);
    void TranslateInterface(const PCppClassType& type, const MORVANE::Client::UMLNamespace& owner);
    void TranslateMembers(const PCppClassType& type, const MORVANE::Client::UMLClassifier& element);
    void TranslateEnumeration(const PCppEnumeration& type, const MORVANE::Client::UMLNamespace& owner);
    void TranslateDataMember(const PCppDataMember& member, const MORVANE::Client::UMLClassifier& owner);
    void TranslateFunctionMember(
        const PCppFunctionMember& member, const MORVANE::Client::UMLClassifier& owner);
    void TranslateTemplate(const PCppTemplate& form, const MORVANE::Client::UMLClass& owner);
    void TranslateTypeDef(const PCppTypeDef& typeDef, const MORVANE::Client::UMLNamespace& owner);
    void SetAttributeProperties(
        const MORVANE::Client::UMLAttribute& attribute, const PCppDataMember& member) const;

    // --- second pass ------------------------------------------------------------------------
    void Revise();
    void ReviseBases(const TTranslateItem& item);
    void ReviseAttribute(const TTranslateItem& item) const;
    void ReviseAssociation(const TTranslateItem& item);
    void ReviseReturnType(const TTranslateItem& item) const;
    void ReviseParameter(const TTranslateItem& item) const;
    void ReviseTypeDef(const TTranslateItem& item) const;
    void ReviseFriend(const TTranslateItem& item) const;

    MORVANE::Client::MorvaneApplication FApplication;
    std::optional<kit::PModelSession> FSession;
    PCppNamespace* FRootNamespace = nullptr;
    MORVANE::Client::UMLPackage FTargetPackage;
    PModelFinder FFinder;
    TTranslatorTexts FTexts;
    std::vector<TTranslateItem> FItems;
    std::unordered_map<const PCppType*, MORVANE::Client::UMLClassifier> FTypeTranslations;
    bool FRunning = false;
    int FTotal = 0;
    int FDone = 0;
};

} // namespace kestrum
