#pragma once

#include "addins/cpp/reverse/codemodel/code_model_builder.h"
#include "addins/cpp/reverse/codemodel/cpp_code_model.h"
#include "addins/cpp/reverse/translate/model_translator.h"
#include "addins/kit/model_builder/overview_diagram_creator.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "automation/generated/client/view.h"
#include "platform/rtl/exceptions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrum {

// One C++ reverse engineering from start to end: the code model builder reads the files, the
// model translator makes the UML elements in the target package inside one update bracket of
// the program, and the overview diagram creator draws a class diagram per package. The driver
// writes nothing to the model itself; it reports the phases, forwards its workers' events and
// stops them when cancelled.
class PRevEngine {
public:
    // Phases reported through OnProgress, in the order started, analysing, creating,
    // revising, updating the browser, diagrams, then one of complete, cancelled, error.
    enum TState {
        Started = 0,
        Analysing = 1,
        Creating = 2,
        Revising = 3,
        Diagrams = 4,
        UpdatingBrowser = 5,
        Complete = 6,
        Cancelled = 7,
        Failed = 8,
    };

    PRevEngine();
    ~PRevEngine();
    PRevEngine(const PRevEngine&) = delete;
    PRevEngine& operator=(const PRevEngine&) = delete;

    void SetApplication(MORVANE::Client::MorvaneApplication application);
    const MORVANE::Client::MorvaneApplication& GetApplication() const { return FApplication; }
    void SetTargetPackage(MORVANE::Client::UMLPackage package);
    const MORVANE::Client::UMLPackage& GetTargetPackage() const { return FTargetPackage; }
    // Appends a path unless an equal one (letter case ignored) is there.
    void AddFile(const std::string& pathName);
    int FileCount() const { return static_cast<int>(FFiles.size()); }
    const std::string& FileAt(int index) const { return FFiles.at(static_cast<size_t>(index)); }
    // The texts of the add-in's message table the workers log.
    void SetParsingErrorText(std::string text);
    void SetTranslatorTexts(TTranslatorTexts texts);
    // Why a run fails when a script closed or replaced the project, or deleted the target
    // package, while the run served the window's events (ERR_PROJECT_GONE).
    void SetProjectGoneText(std::string text) { FProjectGoneText = std::move(text); }

    void SetCreatePublicMember(bool value) { FTranslator.CreatePublicMember = value; }
    void SetCreateProtectedMember(bool value) { FTranslator.CreateProtectedMember = value; }
    void SetCreatePrivateMember(bool value) { FTranslator.CreatePrivateMember = value; }
    void SetFieldAsAssociation(bool value) { FTranslator.FieldAsAssociation = value; }
    void SetOmitInitialValue(bool value) { FTranslator.OmitInitialValue = value; }
    void SetDiagramName(std::string nameTemplate) { FDiagramName = std::move(nameTemplate); }
    void SetSuppressAttributes(bool value) { FSuppressAttributes = value; }
    void SetSuppressOperations(bool value) { FSuppressOperations = value; }
    void SetHideOperationSignature(bool value) { FHideOperationSignature = value; }
    void SetInheritanceOnly(bool value) { FInheritanceOnly = value; }
    bool CreateOverview = false;

    bool IsInitialized() const { return FApplication && FTargetPackage && FRootNamespace; }
    bool IsRunning() const { return FRunning; }
    // The whole run; the outcome comes through OnProgress. ENotInitialized (nothing reported)
    // before the application and the target package are set.
    void Execute();
    // Safe from an event handler while Execute runs: takes effect at the next check of the
    // worker that runs.
    void Cancel();

    PCodeModelBuilder& GetBuilder() { return FBuilder; }
    PModelTranslator& GetTranslator() { return FTranslator; }
    PCppNamespace& GetRootNamespace() { return *FRootNamespace; }

    std::function<void(PRevEngine& sender, int state, const std::vector<std::string>& args)> OnProgress;
    std::function<void(PRevEngine& sender, int index, int count, const std::string& fileName)>
        OnFileAnalyzing;
    std::function<void(PRevEngine& sender, int index, int count, const std::string& fileName)> OnFileAnalyzed;
    std::function<void(PRevEngine& sender, int index, int count, const std::string& fileName)> OnFileFailed;
    // The file whose reading Cancel ended.
    std::function<void(PRevEngine& sender, int index, int count, const std::string& fileName)> OnFileStopped;
    std::function<void(PRevEngine& sender, const PCppElement& element, int done, int total)>
        OnTranslateProgress;
    std::function<void(PRevEngine& sender, const TTranslateItem& item, int done, int total)> OnReviseProgress;
    std::function<void(PRevEngine& sender, const MORVANE::Client::ExtensibleModel& element)> OnElementCreated;
    std::function<void(PRevEngine& sender, const MORVANE::Client::View& view, int done, int total)>
        OnViewCreated;
    std::function<void(
        PRevEngine& sender, const MORVANE::Client::UMLClassDiagram& diagram, int index, int count)>
        OnDiagramCreated;
    std::function<void(PRevEngine& sender, const std::string& text)> OnMessage;
    // Lets the window process pending events between opening a diagram and its layout.
    std::function<void()> PumpEvents;
    // Lets the window process pending events while one file is read, every few thousand
    // tokens: a large file neither freezes it nor outlasts a Stop.
    std::function<void()> PumpWhileReading;
    // How a finished overview diagram is opened: in the program's working area unless set.
    std::function<void(const MORVANE::Client::UMLClassDiagram& diagram)> OpenDiagram;

private:
    void Report(int state, std::vector<std::string> args = {});
    void Message(const std::string& text);
    // Raises the project-gone failure unless the run's project is still open with the target
    // package in it.
    void CheckProject() const;
    // A worker's failure: when the project went away, that is the reason and the run fails;
    // else a line of the log, and the run goes on.
    void WorkerFailed(const Exception& error);

    std::vector<std::string> FFiles;
    PCodeModelBuilder FBuilder;
    PModelTranslator FTranslator;
    std::unique_ptr<kit::POverviewDiagramCreator> FDiagramCreator;
    std::unique_ptr<PCppNamespace> FRootNamespace;
    MORVANE::Client::MorvaneApplication FApplication;
    MORVANE::Client::UMLPackage FTargetPackage;
    // The open project when the run started.
    MORVANE::Client::UMLProject FProject;
    std::string FProjectGoneText = "마법사를 연 뒤에 프로젝트가 닫히거나 다른 프로젝트로 바뀌었거나 선택한 "
                                   "패키지가 삭제되었으므로 실행하지 않습니다.";
    std::string FDiagramName;
    bool FSuppressAttributes = false;
    bool FSuppressOperations = false;
    bool FHideOperationSignature = false;
    bool FInheritanceOnly = false;
    bool FRunning = false;
};

} // namespace kestrum
