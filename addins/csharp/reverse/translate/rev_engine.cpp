/*
 * Takes C# source files to a finished UML model. One element builder parses the files in turn into
 * a single root namespace, and a PCSharpUMLBuilder then carries that tree through Build and
 * Translate, in this order and inside one update bracket. Overview diagrams come last because they
 * show what those two passes made. A Cancel can arrive during an event or a Pump, so the flag is
 * read again after them.
 */
#include "addins/csharp/reverse/translate/rev_engine.h"

#include "addins/csharp/reverse/codemodel/element_builder.h"
#include "addins/kit/client/update_bracket.h"
#include "addins/kit/model_builder/overview_diagram_creator.h"
#include "addins/kit/parse/parse_exceptions.h"
#include "automation/generated/client/uml_model_element.h"
#include "platform/mcom/hresult.h"
#include "platform/rtl/exceptions.h"

#include <new>

namespace dellaq {

namespace MC = MORVANE::Client;

PRevEngine::PRevEngine() = default;
PRevEngine::~PRevEngine() = default;

void PRevEngine::Execute()
{
    try {
        Run();
    } catch (const std::bad_alloc&) {
        // What was being built is gone with the stack: the run fails as on any other error,
        // and the program goes on.
        throw Exception(HResultMessage(E_OUTOFMEMORY));
    }
}

void PRevEngine::Run()
{
    FRoot = std::make_unique<PCSharpNamespace>();
    FRoot->Name = ".";
    PCSharpElementBuilder elements;
    elements.SetParsingErrorText(Texts.ParsingError);
    elements.OnMessage = OnMessage;
    // A large file is read with the window served as it goes, and given up at a Stop.
    elements.SetPoll(kit::TParsePoll([this] {
        // Pumping comes first so that a Stop handled by the window is seen by this same poll and
        // not one poll later.
        Pump();
        return !FCancelled;
    }));
    const int count = static_cast<int>(SourceFiles.size());
    for (int i = 0; i < count; ++i) {
        if (FCancelled)
            return;
        const std::string& file = SourceFiles[static_cast<size_t>(i)];
        elements.ClearErrorInfo();
        elements.SetFileName(file);
        if (OnFileProgress) {
            OnFileProgress(file, TReverseFileState::Taken, count, i);
            OnFileProgress(file, TReverseFileState::Parsing, count, i);
        }
        bool parsed = false;
        try {
            parsed = elements.BuildFile(*FRoot);
        } catch (const kit::EParseStopped&) {
            if (OnFileProgress)
                OnFileProgress(file, TReverseFileState::Stopped, count, i);
            // FRoot keeps what the earlier files gave, but the model has not been touched yet.
            return;
        }
        if (OnFileProgress)
            OnFileProgress(file, parsed ? TReverseFileState::Parsed : TReverseFileState::Failed, count, i);
        Pump();
    }
    if (FCancelled)
        return;
    PCSharpUMLBuilder uml(Application, Options, Texts);
    uml.OnMessage = OnMessage;
    uml.OnElementProgress = OnElementProgress;
    uml.ElementTotal = elements.GetElementCount();
    Pump();
    if (FCancelled)
        return;
    // Opened after the last early return, so a run cancelled up to here opens no bracket at all.
    kit::TUpdateBracket bracket(Application);
    uml.Build(*FRoot, TargetPackage);
    Pump();
    // The parsing phase supplies the number of base references; Translate adds its deferred items,
    // and the sum is read back below. With 5 base references and 40 items the total ends at 45.
    FRelationTotal = elements.GetBaseReferenceCount();
    uml.RelationTotal = FRelationTotal;
    uml.Translate(*FRoot, TargetPackage);
    FRelationTotal = uml.RelationTotal;
    if (!FCancelled && Options.CreateOverview)
        CreateOverviewDiagrams();
    bracket.Close();
}

void PRevEngine::CreateOverviewDiagrams()
{
    kit::POverviewDiagramCreator creator(Application, kit::TOverviewStyle::CSharp());
    creator.NameTemplate = Options.DiagramName;
    creator.SuppressAttributes = Options.SuppressAttributes;
    creator.SuppressOperations = Options.SuppressOperations;
    creator.HideOperationSignature = Options.HideOperationSignature;
    creator.InheritanceOnly = Options.InheritanceOnly;
    creator.OnElementVisited = [this, &creator](const MC::UMLModelElement& element) {
        if (OnDiagramProgress)
            OnDiagramProgress(element.GetName());
        if (FCancelled)
            creator.Cancel();
    };
    // The creator gives (done, total) while OnViewProgress takes (total, position), so the two are
    // swapped on the way.
    creator.OnViewCreated = [this, &creator](const MC::View&, int done, int total) {
        if (OnViewProgress)
            OnViewProgress(total, done);
        if (FCancelled)
            creator.Cancel();
    };
    creator.PumpEvents = PumpEvents;
    if (OpenDiagram)
        creator.OpenDiagram = OpenDiagram;
    creator.Run(TargetPackage);
}

} // namespace dellaq
