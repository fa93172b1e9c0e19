/*
 * Drives one reverse run in fixed order: the builder parses the listed files into a code model,
 * the translator turns that model into elements of the target package, and the diagram creator
 * optionally draws the result. The builder and translator share one root namespace owned here,
 * which is how parsed data passes from one to the other. Workers report through callbacks wired
 * here that forward to the engine's own handlers. A single running flag links the phases:
 * cancelling clears it, later phases are then skipped, and the final report depends on it.
 */
#include "addins/cpp/reverse/translate/rev_engine.h"

#include "addins/kit/client/open_project.h"
#include "addins/kit/client/update_bracket.h"
#include "addins/kit/model_builder/model_builder_exceptions.h"
#include "addins/kit/parse/parse_exceptions.h"
#include "platform/mcom/hresult.h"
#include "platform/rtl/strings.h"

#include <filesystem>
#include <new>

namespace kestrum {

namespace MC = MORVANE::Client;

PRevEngine::PRevEngine()
{
    // The forwarding callbacks test the engine's handler when the event fires, so handlers may be
    // assigned or replaced after construction. They capture this, which holds because the engine
    // cannot be copied.
    FBuilder.OnFileAnalyzing = [this](int index, int count, const std::string& fileName) {
        if (OnFileAnalyzing)
            OnFileAnalyzing(*this, index, count, fileName);
    };
    FBuilder.OnFileAnalyzed = [this](int index, int count, const std::string& fileName) {
        if (OnFileAnalyzed)
            OnFileAnalyzed(*this, index, count, fileName);
    };
    FBuilder.OnFileFailed = [this](int index, int count, const std::string& fileName) {
        if (OnFileFailed)
            OnFileFailed(*this, index, count, fileName);
    };
    FBuilder.OnFileStopped = [this](int index, int count, const std::string& fileName) {
        if (OnFileStopped)
            OnFileStopped(*this, index, count, fileName);
    };
    FBuilder.OnMessage = [this](const std::string& text) { Message(text); };
    FBuilder.SetPoll(kit::TParsePoll([this] {
        if (PumpWhileReading)
            PumpWhileReading();
        // Read after pumping, so a Cancel issued by an event handled just above already counts in
        // this same poll.
        return FRunning;
    }));

    FTranslator.OnCreating = [this] { Report(Creating); };
    FTranslator.OnRevising = [this] { Report(Revising); };
    FTranslator.OnTranslateProgress = [this](const PCppElement& element, int done, int total) {
        if (OnTranslateProgress)
            OnTranslateProgress(*this, element, done, total);
    };
    FTranslator.OnReviseProgress = [this](const TTranslateItem& item, int done, int total) {
        if (OnReviseProgress)
            OnReviseProgress(*this, item, done, total);
    };
    FTranslator.OnElementCreated = [this](const MC::ExtensibleModel& element) {
        if (OnElementCreated)
            OnElementCreated(*this, element);
    };
    FTranslator.OnMessage = [this](const std::string& text) { Message(text); };

    // The workers get plain pointers to this one object, so it must not be replaced without
    // setting it on both again.
    FRootNamespace = std::make_unique<PCppNamespace>();
    FRootNamespace->SetGlobal(true);
    FBuilder.SetRootNamespace(FRootNamespace.get());
    FTranslator.SetRootNamespace(FRootNamespace.get());
}

// Members are destroyed in reverse order of declaration, so the namespace would go while both
// workers still exist.
PRevEngine::~PRevEngine()
{
    // The workers point into the code model: they forget it before it goes.
    FBuilder.SetRootNamespace(nullptr);
    FTranslator.SetRootNamespace(nullptr);
}

void PRevEngine::SetApplication(MC::MorvaneApplication application)
{
    FApplication = std::move(application);
    FTranslator.SetApplication(FApplication);
    FDiagramCreator.reset();
    if (!FApplication)
        return;
    // A creator is bound to one application, so a new one is made on each change and its callbacks
    // must be wired again. With a null application there is none, and Execute refuses to start.
    FDiagramCreator
        = std::make_unique<kit::POverviewDiagramCreator>(FApplication, kit::TOverviewStyle::Cpp());
    FDiagramCreator->OnViewCreated = [this](const MC::View& view, int done, int total) {
        if (OnViewCreated)
            OnViewCreated(*this, view, done, total);
    };
    FDiagramCreator->OnDiagramCreated = [this](const MC::UMLClassDiagram& diagram, int index, int count) {
        if (OnDiagramCreated)
            OnDiagramCreated(*this, diagram, index, count);
    };
    FDiagramCreator->PumpEvents = [this] {
        if (PumpEvents)
            PumpEvents();
    };
    FDiagramCreator->OpenDiagram = [this](const MC::UMLClassDiagram& diagram) {
        if (OpenDiagram)
            OpenDiagram(diagram);
        else
            FApplication.OpenDiagram(diagram);
    };
}

void PRevEngine::SetTargetPackage(MC::UMLPackage package)
{
    FTargetPackage = std::move(package);
    FTranslator.SetTargetPackage(FTargetPackage);
}

void PRevEngine::AddFile(const std::string& pathName)
{
    // File names here tell letter case apart: Shape.h and shape.h are two files.
    const std::filesystem::path normal = std::filesystem::path(pathName).lexically_normal();
    // The comparison is on text alone, without touching the disk: "src/./a.h" equals "src/a.h",
    // but a relative and an absolute path to one file both stay. The path is kept as it was given.
    for (const std::string& file : FFiles)
        if (std::filesystem::path(file).lexically_normal() == normal)
            return;
    FFiles.push_back(pathName);
}

void PRevEngine::SetParsingErrorText(std::string text)
{
    FBuilder.SetParsingErrorText(std::move(text));
}

void PRevEngine::SetTranslatorTexts(TTranslatorTexts texts)
{
    FTranslator.SetTexts(std::move(texts));
}

void PRevEngine::Report(int state, std::vector<std::string> args)
{
    if (OnProgress)
        OnProgress(*this, state, args);
}

void PRevEngine::Message(const std::string& text)
{
    if (OnMessage)
        OnMessage(*this, text);
}

void PRevEngine::CheckProject() const
{
    if (!kit::IsOpenProject(FApplication, FProject, FTargetPackage))
        throw Exception(FProjectGoneText);
}

// Called from inside the catch blocks of Execute. If the project check throws, its exception
// replaces the worker's error and reaches the outer handler, which reports Failed.
void PRevEngine::WorkerFailed(const Exception& error)
{
    CheckProject();
    Message(error.Message());
}

void PRevEngine::Cancel()
{
    FRunning = false;
    FBuilder.Cancel();
    FTranslator.Cancel();
    if (FDiagramCreator)
        FDiagramCreator->Cancel();
}

void PRevEngine::Execute()
{
    // Thrown before the running flag and the clean-up exist, so a refused call changes no state.
    if (!IsInitialized())
        throw kit::ENotInitialized("Reverse engine is not initialized.");
    FRunning = true;
    // Declared outside the try block, so it runs after the catch handlers: IsRunning can still be
    // true while a handler receives Complete or Failed.
    struct TCleanUp {
        PRevEngine& Self;
        ~TCleanUp()
        {
            Self.FBuilder.Clear();
            Self.FProject = {};
            Self.FRunning = false;
        }
    } cleanUp { *this };
    try {
        FProject = FApplication.GetProject();
        Report(Started);
        // The engine keeps its own list between runs and hands it over anew each time, since the
        // clean-up clears the builder.
        for (const std::string& file : FFiles)
            FBuilder.AddFile(file);
        if (FRunning) {
            Report(Analysing);
            try {
                FBuilder.Build();
            } catch (const kit::EParseStopped&) {
                // Stopped while a file was read: the run ends as cancelled.
            } catch (const Exception& error) {
                // Any other reading error is only logged; the run goes on to translate what the
                // model holds.
                Message(error.Message());
            }
        }
        // The files were read while the window was served: a script may have closed the
        // project meanwhile, and nothing is to be made then.
        CheckProject();
        if (FRunning) {
            kit::TUpdateBracket bracket(FApplication);
            try {
                FTranslator.Run();
            } catch (const Exception& error) {
                WorkerFailed(error);
            }
            // The translator passes over calls the program refuses: those of a project gone too.
            CheckProject();
            // The lock is released whatever happened, and the window refreshes once.
            Report(UpdatingBrowser);
            // Closed before the diagrams start, so they are drawn outside the bracket.
            bracket.Close();
        }
        if (FRunning && CreateOverview) {
            Report(Diagrams);
            try {
                // The options live in the engine and are copied for each run, because
                // SetApplication may have replaced the creator since they were set.
                FDiagramCreator->NameTemplate = FDiagramName;
                FDiagramCreator->SuppressAttributes = FSuppressAttributes;
                FDiagramCreator->SuppressOperations = FSuppressOperations;
                FDiagramCreator->HideOperationSignature = FHideOperationSignature;
                FDiagramCreator->InheritanceOnly = FInheritanceOnly;
                FDiagramCreator->Run(FTargetPackage);
            } catch (const Exception& error) {
                WorkerFailed(error);
            }
        }
        // Checked even after a cancel, so a project that went away is reported as Failed, not as
        // Cancelled or Complete.
        CheckProject();
        Report(FRunning ? Complete : Cancelled);
    } catch (const Exception& error) {
        // Only Failed carries an argument, the error text. A full run with diagrams reports 0, 1,
        // 2, 3, 5, 4, 6, so the state numbers do not rise steadily.
        Report(Failed, { error.Message() });
    } catch (const std::bad_alloc&) {
        // What was being built is gone with the stack: the run fails, the program goes on.
        Report(Failed, { HResultMessage(E_OUTOFMEMORY) });
    }
}

} // namespace kestrum
