/*
 * Runs one Java reverse engineering: parses the listed files, has the translator build the model
 * inside the program's update lock, then draws the class diagrams if asked for. Execute fixes that
 * order, and a phase begins only while FRunning is still set. Cancel clears that flag from an
 * event handler, and the parser's poll and the checks between phases read it. The callbacks wired
 * in the constructor pass events on to the caller and gather the packages that DrawDiagrams goes
 * through later.
 */
#include "addins/java/reverse/translate/java_reverse.h"

#include "addins/java/messages/wendrel_messages.h"
#include "addins/kit/client/open_project.h"
#include "addins/kit/parse/parse_exceptions.h"
#include "platform/mcom/hresult.h"
#include "platform/rtl/exceptions.h"

#include <filesystem>
#include <new>

namespace MC = MORVANE::Client;

namespace wendrel {

// The callbacks capture this, so the object must stay where it is; the header deletes copying for
// that. FParser is declared before FTranslator and therefore exists when the translator is handed
// it.
PJavaReverse::PJavaReverse(MC::MorvaneApplication application)
    : FApplication(std::move(application))
    , FTranslator(FParser, FApplication)
    , FDiagrams(FApplication, kit::TOverviewStyle::Java())
{
    FTranslator.OnTranslateBegin = [this] { State(rsCreating); };
    FTranslator.OnReviseBegin = [this] { State(rsRevising); };
    FTranslator.OnTranslateProgress = [this](int done, int total) { Progress(rsCreating, done, total); };
    FTranslator.OnReviseProgress = [this](int done, int total) { Progress(rsRevising, done, total); };
    FTranslator.OnElementCreated = [this](const MC::UMLModelElement& element) {
        if (element.IsKindOf("UMLPackage"))
            FCreatedPackages.push_back(element.As<MC::UMLPackage>());
        if (OnElementCreated)
            OnElementCreated(element);
    };
    // A reused package can receive new types as well, so it joins the created ones in the list for
    // the diagrams.
    FTranslator.OnPackageReused
        = [this](const MC::UMLPackage& package) { FCreatedPackages.push_back(package); };
    FTranslator.OnMessage = [this](const MC::UMLModelElement& element, const std::string& text) {
        if (FMessageSink)
            FMessageSink(element, text);
        else
            FApplication.AddMessageItem(MORVANE::mkGeneral, text, element);
    };
    FDiagrams.OnViewCreated = [this](const MC::View& view, int done, int total) {
        Progress(rsDiagrams, done, total);
        if (OnViewCreated)
            OnViewCreated(view, done, total);
    };
    FDiagrams.OnDiagramCreated = [this](const MC::UMLClassDiagram& diagram, int index, int count) {
        if (OnDiagramCreated)
            OnDiagramCreated(diagram, index, count);
    };
    // Events are served before FRunning is read, so a Cancel made by one of their handlers already
    // stops this poll.
    FParser.SetPoll(kit::TParsePoll([this] {
        if (PumpEvents)
            PumpEvents();
        return FRunning;
    }));
}

PJavaReverse::~PJavaReverse()
{
    Clear();
}

// Paths are compared by spelling, without asking the disk: src/./A.java equals src/A.java, while a
// relative and an absolute path to one file stay two entries.
void PJavaReverse::AddFile(const std::string& path)
{
    // Letter case counts: A.java and a.java are two files here.
    const std::filesystem::path wanted = std::filesystem::path(path).lexically_normal();
    for (const std::string& file : FFiles)
        if (std::filesystem::path(file).lexically_normal() == wanted)
            return;
    FFiles.push_back(path);
}

void PJavaReverse::SetTargetPackage(const MC::UMLPackage& package)
{
    FTarget = package;
    FTranslator.SetTargetPackage(package);
}

void PJavaReverse::State(int state)
{
    if (OnStateChange)
        OnStateChange(state);
}

void PJavaReverse::Progress(int state, int done, int total)
{
    // One of three steps gives 33; a total of zero counts as complete and avoids the division.
    if (OnProgress)
        OnProgress(state, total > 0 ? done * 100 / total : 100);
}

void PJavaReverse::Cancel()
{
    FRunning = false;
    FTranslator.Cancel();
    FDiagrams.Cancel();
}

// The file list goes too, so another run needs its files added again; the target package is kept.
void PJavaReverse::Clear()
{
    FFiles.clear();
    FCreatedPackages.clear();
    FParser.Clear();
    FDiagrams.Clear();
    FTranslator.Clear();
}

void PJavaReverse::Translate()
{
    // The lock must be released on failure as well, hence the same closing steps in the handler
    // before the exception travels on to Execute.
    FApplication.BeginUpdate();
    try {
        FTranslator.Execute();
    } catch (...) {
        State(rsUpdatingBrowser);
        FApplication.EndUpdate2(true, true);
        Progress(rsUpdatingBrowser, 1, 1);
        throw;
    }
    State(rsUpdatingBrowser);
    FApplication.EndUpdate2(true, true);
    Progress(rsUpdatingBrowser, 1, 1);
}

void PJavaReverse::DrawDiagrams()
{
    State(rsDiagrams);
    if (FDiagrams.HasClassifiers(FTarget))
        FDiagrams.AddPackage(FTarget);
    for (const MC::UMLPackage& package : FCreatedPackages)
        if (FDiagrams.HasClassifiers(package))
            FDiagrams.AddPackage(package);
    FDiagrams.Run(FTarget);
}

bool PJavaReverse::IsProjectOpen() const
{
    return kit::IsOpenProject(FApplication, FProject, FTarget);
}

void PJavaReverse::Execute()
{
    FRunning = true;
    // Destroyed after the catch blocks below have run, so IsProjectOpen can still compare against
    // FProject while an error is being reported.
    struct TFinally {
        PJavaReverse& R;
        ~TFinally()
        {
            R.Clear();
            R.FProject = {};
            R.FRunning = false;
        }
    } finally { *this };
    try {
        FProject = FApplication.GetProject();
        State(rsStarted);
        FApplication.Log(FormatMsg(TWendrelMessage::MSG_REVERSE_BEGIN, { FileCount() }));
        State(rsParsing);
        const int count = FileCount();
        for (int index = 1; index <= count; ++index) {
            if (!FRunning)
                continue;
            // Copied, since a handler that calls AddFile may move the strings of FFiles. Such a
            // late file is not read: count was taken before the loop.
            const std::string file = FFiles[static_cast<size_t>(index - 1)];
            if (OnFileAnalyzing)
                OnFileAnalyzing(file, index, count);
            bool success = false;
            try {
                success = FParser.ParseFile(file);
            } catch (const kit::EParseStopped&) {
                // Stopped halfway: the file adds nothing, and the run ends as cancelled.
                if (OnFileStopped)
                    OnFileStopped(file, index, count);
                continue;
            }
            // A file that cannot be parsed is logged and the run goes on with the next one.
            if (!success)
                FApplication.Log(FormatMsg(TWendrelMessage::ERR_PARSING_ERROR,
                    { file, FParser.GetErrorText(), FParser.GetErrorLine(), FParser.GetErrorColumn() }));
            else if (!FParser.GetNotice().empty())
                FApplication.Log(FormatMsg(TWendrelMessage::MSG_MODULE_SKIPPED, { file }));
            if (OnFileAnalyzed)
                OnFileAnalyzed(file, index, count, success);
            Progress(rsParsing, index, count);
        }
        // A cancelled translation returns normally, so FRunning is asked again before the
        // diagrams.
        if (FRunning)
            Translate();
        if (FRunning && FCreateOverview)
            DrawDiagrams();
        // A script may close the project while the run serves the window's events.
        if (!IsProjectOpen())
            throw Exception(Msg(TWendrelMessage::ERR_PROJECT_GONE));
        if (FRunning) {
            State(rsFinished);
            Progress(rsFinished, 1, 1);
            FApplication.Log(Msg(TWendrelMessage::MSG_REVERSE_FINISH));
        } else {
            State(rsCancelled);
            FApplication.Log(Msg(TWendrelMessage::MSG_REVERSE_CANCEL));
        }
    } catch (const Exception& error) {
        // A call on the elements of a project gone fails with the program's words for an ended
        // object: the reason is the project.
        const std::string reason = IsProjectOpen() ? error.Message() : Msg(TWendrelMessage::ERR_PROJECT_GONE);
        FApplication.Log(FormatMsg(TWendrelMessage::ERR_REVERSE_ERROR, { reason }));
        State(rsFailed);
    } catch (const std::bad_alloc&) {
        // What was being built is gone with the stack: the run fails, the program goes on.
        FApplication.Log(FormatMsg(TWendrelMessage::ERR_REVERSE_ERROR, { HResultMessage(E_OUTOFMEMORY) }));
        State(rsFailed);
    }
}

} // namespace wendrel
