#pragma once

#include "addins/kit/report/message_boxes.h"
#include "addins/patterns/patterns/pattern_def.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace script {
class TScriptTypeLibrary;
}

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
// std::runtime_error with ERR_JSCRIPT_NOT_FOUND when the pattern's script file is missing.
TPatternScript BuildScript(const PPattern& pattern);

// What shows a running script and lets the person stop it (a window with Cancel).
class IScriptProgress {
public:
    virtual ~IScriptProgress() = default;
    // Asked after every automation call and now and then between them; true stops the script.
    virtual bool StopRequested() = 0;
    // The script has ended, however it ended.
    virtual void Finished() = 0;
};

// Runs the script in a fresh engine where ActiveXObject("MORVANE.MorvaneApplication") is `app`.
// A script that does not compile, fails, runs too long or is stopped through `progress` raises
// script::EScriptError.
void RunScript(const TPatternScript& script, const MORVANE::Client::MorvaneApplication& app,
    IScriptProgress* progress = nullptr);

// Builds (a missing script file, or one outside the repository, raises now) and runs the script
// inside the update bracket, with the log lines. Everything the run changes is one step of the
// program's undo history; a run that fails or is stopped is undone as a whole, then logged and
// shown in `boxes`, not raised.
void ApplyPattern(const PPattern& pattern, const MORVANE::Client::MorvaneApplication& app,
    kit::IMessageBoxes& boxes, IScriptProgress* progress = nullptr);

// The automation interfaces as scripts see them (the program's type library).
std::shared_ptr<const script::TScriptTypeLibrary> MorvaneScriptTypeLibrary();

} // namespace sorvik
