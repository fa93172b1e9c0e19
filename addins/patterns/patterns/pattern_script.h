#pragma once

#include "addins/kit/report/message_boxes.h"
#include "addins/patterns/patterns/pattern_def.h"
#include "platform/script/script_engine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sorvik {

// The generated script: items each followed by CR LF, and where the pattern's own script starts.
struct TPatternScript {
    std::vector<std::string> Items;
    int PatternScriptFirstLine = 0; // line of the whole text, from 1

    std::string Text() const;
};

// Splits "a, b" into its trimmed pieces (the wizard's lists of names). Empty text leaves the
// list as it was.
void SplitCommaList(std::string_view text, std::vector<std::string>& list);
// The content of a JavaScript string literal holding `text`.
std::string EscapeScriptString(std::string_view text);

// The script that applies `pattern` with its parameters' values and chosen elements. Raises
// std::runtime_error with ERR_JSCRIPT_NOT_FOUND when the pattern's script file is missing, and
// with ERR_JSCRIPT_OUTSIDE_REPOSITORY when it lies outside the pattern repository.
TPatternScript BuildScript(const PPattern& pattern);

// What shows a running script and lets the person stop it (a window with Cancel).
class IScriptProgress {
public:
    virtual ~IScriptProgress() = default;
    // The script is about to run.
    virtual void Started() { }
    // Asked after every automation call and now and then between them; true stops the script.
    virtual bool StopRequested() = 0;
    // The script failed or was stopped, and what it changed is being taken back.
    virtual void TakingBack() = 0;
    // The script has ended, however it ended, and what it did is kept or taken back.
    virtual void Finished() = 0;
};

// What one run may spend: a pattern makes a handful of elements, far below these. The
// program's growth bounds what a run makes, and so how long taking it back takes.
script::TScriptLimits PatternScriptLimits();

// Runs the script in a fresh script host where ActiveXObject("MORVANE.MorvaneApplication") is
// `app`. A script that does not compile, fails, passes a limit or is stopped through `progress`
// raises script::EScriptError, and so does one during which a stop became due.
void RunScript(const TPatternScript& script, const MORVANE::Client::MorvaneApplication& app,
    IScriptProgress* progress = nullptr, const script::TScriptLimits& limits = PatternScriptLimits());

// Builds (a missing script file, or one outside the repository, raises now) and runs the script
// inside the update bracket, with the log lines. Everything the run changes is one step of the
// program's undo history, none when it changed nothing. A run that fails or is stopped is taken
// back and dropped, so the history, redo included, is as it was; then it is logged and shown in
// `boxes`, not raised. A run whose project is closed or replaced while it runs fails so, with
// ERR_PROJECT_GONE for its reason.
void ApplyPattern(const PPattern& pattern, const MORVANE::Client::MorvaneApplication& app,
    kit::IMessageBoxes& boxes, IScriptProgress* progress = nullptr,
    const script::TScriptLimits& limits = PatternScriptLimits());

// The automation interfaces as scripts see them (the program's type library).
std::shared_ptr<const script::TScriptTypeLibrary> MorvaneScriptTypeLibrary();

} // namespace sorvik
