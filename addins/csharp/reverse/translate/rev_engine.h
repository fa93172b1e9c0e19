#pragma once

#include "addins/csharp/reverse/codemodel/cs_code_model.h"
#include "addins/csharp/reverse/translate/uml_builder.h"
#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_package.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dellaq {

// File states of a run: taken up, being parsed, parsed and walked, failed to parse, its reading
// ended by Cancel (it adds nothing).
enum class TReverseFileState { Taken = 0, Parsing = 1, Parsed = 2, Failed = 3, Stopped = 4 };

// One C# reverse engineering: parses every source file into one code model, turns it into UML
// below the target package, and draws the overview diagrams when asked. It reports through its
// events and stops at fixed points once Cancel came: inside the reading of a file (which pumps
// the window's events as it goes), before each file, after the parse phase, before the model
// is touched, after the relationship pass and inside the overview step.
class PRevEngine {
public:
    PRevEngine();
    ~PRevEngine();

    MORVANE::Client::MorvaneApplication Application;
    MORVANE::Client::UMLPackage TargetPackage;
    std::vector<std::string> SourceFiles;
    TCSharpReverseOptions Options;
    TCSharpReverseTexts Texts;

    // (file, state, number of files, index from 0)
    std::function<void(const std::string& file, TReverseFileState state, int count, int index)>
        OnFileProgress;
    TElementProgress OnElementProgress;
    // The name of the element being placed on an overview diagram.
    std::function<void(const std::string& name)> OnDiagramProgress;
    // (total, position)
    std::function<void(int total, int position)> OnViewProgress;
    std::function<void(const std::string& text)> OnMessage;
    // Lets the window process pending events (between files, and every few thousand tokens
    // while one is read).
    std::function<void()> PumpEvents;
    // How a finished overview diagram is opened: in the program's working area unless set.
    std::function<void(const MORVANE::Client::UMLClassDiagram& diagram)> OpenDiagram;

    void Cancel() { FCancelled = true; }
    bool IsCancelled() const { return FCancelled; }
    int GetRelationTotal() const { return FRelationTotal; }
    const PCSharpNamespace* GetRootNamespace() const { return FRoot.get(); }

    // The whole run; returns when done or cancelled, raises on failure (the update bracket
    // closed first), running out of memory included.
    void Execute();

private:
    void Run();
    void Pump() const
    {
        if (PumpEvents)
            PumpEvents();
    }
    void CreateOverviewDiagrams();

    std::unique_ptr<PCSharpNamespace> FRoot;
    bool FCancelled = false;
    int FRelationTotal = 0;
};

} // namespace dellaq
