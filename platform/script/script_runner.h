#pragma once

#include "platform/mcom/dispatch.h"
#include "platform/script/script_engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace script {

// Runs a script as TScriptEngine does, but in a process of its own, the script host
// (morvane-script-host), so that a stop that is due (the time limit, the memory limit, the
// program's growth, a stop request) ends the run within milliseconds whatever the engine is
// doing: no check inside the engine bounds a collection of a deep structure or one long
// built-in, and only a process can be ended safely at any moment. The host is killed then, and
// right after it reported the end of the script, so it never tears down its heap at our
// expense.
//
// The automation objects stay in this process: the script sees proxies whose calls come back
// here and are made on the thread that runs the script, one at a time, as TScriptEngine makes
// them (the same object is always the same proxy; a failing call throws the object's message).
// Meanwhile that thread looks at the limits every few milliseconds and asks StopRequested.
// Every object the script reached is held until the run ends.
class TScriptRunner {
public:
    explicit TScriptRunner(std::shared_ptr<const TScriptTypeLibrary> library, TScriptLimits limits = {});
    ~TScriptRunner();
    TScriptRunner(const TScriptRunner&) = delete;
    TScriptRunner& operator=(const TScriptRunner&) = delete;

    // `new ActiveXObject(progId)` answers `object`, described by the interface `interfaceName`.
    void RegisterServer(std::string_view progId, IDispatch* object, std::string_view interfaceName);

    // Starts `host` rather than the host ScriptHostPath() finds: a stand-in of a test's.
    void SetHost(std::filesystem::path host);

    // Runs `code` in a fresh host. Raises EScriptError as TScriptEngine::Run does, with the
    // stop's message for a run during which a stop became due, even when the script reached
    // its end meanwhile; and saying so when the host cannot be found or started, ends before
    // the script, or sends what it may not.
    void Run(std::string_view code, std::string_view fileName = "script");

    struct TState;

private:
    std::unique_ptr<TState> FState;
};

// The script host: beside the running program, or else beside the shared object that holds
// this code; empty when neither has it. Never looked for anywhere else (the search path, the
// environment), since the program runs what it finds.
std::filesystem::path ScriptHostPath();

} // namespace script
