#pragma once

#include "addins/java/reverse/parser/java_parser.h"
#include "addins/java/reverse/translate/model_translator.h"
#include "addins/kit/model_builder/overview_diagram_creator.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "automation/generated/client/view.h"

#include <functional>
#include <string>
#include <vector>

namespace wendrel {

// The states of a run, in the order 0, 1, 2, 3, 5, 4 and then one of 6, 7 or 8: the browser is
// rebuilt (5) when the update lock is released, before the diagrams are drawn (4).
enum TReverseState : int {
    rsStarted = 0,
    rsParsing = 1,
    rsCreating = 2,
    rsRevising = 3,
    rsDiagrams = 4,
    rsUpdatingBrowser = 5,
    rsFinished = 6,
    rsCancelled = 7,
    rsFailed = 8,
};

// One Java reverse engineering from start to end: reads every chosen file with the in-process
// reader, lets the translator make the model below the target package inside the program's
// update lock, then lets the overview creator draw a class diagram per package. Writes its
// summary into the program's output panel and sends the translator's messages to the
// program's message list, linked to their elements. Everything runs on the caller's thread;
// Cancel comes from the caller's event handlers while Execute is on the stack.
class PJavaReverse {
public:
    explicit PJavaReverse(MORVANE::Client::MorvaneApplication application);
    ~PJavaReverse();
    PJavaReverse(const PJavaReverse&) = delete;
    PJavaReverse& operator=(const PJavaReverse&) = delete;

    // Appends a file unless it is listed already (letter case counts).
    void AddFile(const std::string& path);
    int FileCount() const { return static_cast<int>(FFiles.size()); }
    const std::string& FileAt(int index) const { return FFiles[static_cast<size_t>(index)]; }
    void SetTargetPackage(const MORVANE::Client::UMLPackage& package);

    void SetCreatePublicMember(bool value) { FTranslator.CreatePublicMember = value; }
    void SetCreatePackageMember(bool value) { FTranslator.CreatePackageMember = value; }
    void SetCreateProtectedMember(bool value) { FTranslator.CreateProtectedMember = value; }
    void SetCreatePrivateMember(bool value) { FTranslator.CreatePrivateMember = value; }
    void SetFieldAsAssociation(bool value) { FTranslator.FieldAsAssociation = value; }
    void SetOmitInitialValue(bool value) { FTranslator.OmitInitialValue = value; }
    void SetReverseJavaDoc(bool value) { FTranslator.ReverseJavaDoc = value; }
    void SetCreateOverview(bool value) { FCreateOverview = value; }
    void SetDiagramName(const std::string& nameTemplate) { FDiagrams.NameTemplate = nameTemplate; }
    void SetSuppressAttributes(bool value) { FDiagrams.SuppressAttributes = value; }
    void SetSuppressOperations(bool value) { FDiagrams.SuppressOperations = value; }
    void SetShowOperationSignature(bool value) { FDiagrams.HideOperationSignature = !value; }
    void SetInheritanceOnly(bool value) { FDiagrams.InheritanceOnly = value; }
    // How finished diagrams are opened (the program's working area unless set).
    void SetOpenDiagram(std::function<void(const MORVANE::Client::UMLClassDiagram&)> open)
    {
        FDiagrams.OpenDiagram = std::move(open);
    }

    // Where the translator's messages go: the program's message list unless set.
    void SetMessageSink(std::function<void(const MORVANE::Client::UMLModelElement&, const std::string&)> sink)
    {
        FMessageSink = std::move(sink);
    }

    void Execute();
    void Cancel();
    bool IsRunning() const { return FRunning; }

    std::function<void(int state)> OnStateChange;
    std::function<void(int state, int percent)> OnProgress;
    // (path, number from 1, number of files)
    std::function<void(const std::string& file, int index, int count)> OnFileAnalyzing;
    std::function<void(const std::string& file, int index, int count, bool success)> OnFileAnalyzed;
    // A file whose reading Cancel ended: it adds nothing.
    std::function<void(const std::string& file, int index, int count)> OnFileStopped;
    std::function<void(const MORVANE::Client::UMLModelElement& element)> OnElementCreated;
    std::function<void(const MORVANE::Client::View& view, int done, int total)> OnViewCreated;
    std::function<void(const MORVANE::Client::UMLClassDiagram& diagram, int index, int count)>
        OnDiagramCreated;
    // Lets the window process pending events while one file is read (every few thousand
    // tokens): a large file neither freezes it nor outlasts a Stop.
    std::function<void()> PumpEvents;

    // The model of the files read so far (empty outside Execute).
    const PJavaParser& GetParser() const { return FParser; }

private:
    void State(int state);
    void Progress(int state, int done, int total);
    void Clear();
    void Translate();
    void DrawDiagrams();
    // Whether the project open when the run started is still open, with the target package.
    bool IsProjectOpen() const;

    MORVANE::Client::MorvaneApplication FApplication;
    PJavaParser FParser;
    PModelTranslator FTranslator;
    kit::POverviewDiagramCreator FDiagrams;
    std::vector<std::string> FFiles;
    MORVANE::Client::UMLPackage FTarget;
    // The open project when the run started.
    MORVANE::Client::UMLProject FProject;
    std::vector<MORVANE::Client::UMLPackage> FCreatedPackages;
    std::function<void(const MORVANE::Client::UMLModelElement&, const std::string&)> FMessageSink;
    bool FRunning = false;
    bool FCreateOverview = false;
};

} // namespace wendrel
