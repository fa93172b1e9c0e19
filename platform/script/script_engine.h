#pragma once

#include "platform/mcom/dispatch.h"
#include "platform/script/script_type_library.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace script {

// What one run may spend before it is stopped: a script that loops or allocates without end
// must not hang or exhaust the program that runs it. The time counts from the start of the
// run, the time spent inside automation calls included.
struct TScriptLimits {
    std::chrono::milliseconds Time { 10000 };
    size_t MemoryBytes = size_t { 64 } << 20;
    // How much the process may grow during the run beyond the script's own memory: what a
    // script makes through automation objects lives in the program, where MemoryBytes does
    // not see it. Measured as the process's resident private memory, now and then; 0 for no
    // bound.
    size_t GrowthBytes = size_t { 256 } << 20;
    // Asked after every automation call and now and then between them (the person running the
    // script pressed Cancel); true stops the run. It may process window messages.
    std::function<bool()> StopRequested;
};

// A script that did not compile or stopped with an uncaught error. `Line` is the line of the
// script text where it happened (from 1), 0 when the engine could not tell.
class EScriptError : public std::runtime_error {
public:
    EScriptError(const std::string& message, int line)
        : std::runtime_error(message)
        , FLine(line)
    {
    }
    int GetLine() const { return FLine; }

private:
    int FLine;
};

// A JavaScript engine (Duktape) that sees nothing of the machine: no files, processes or
// modules, only the standard built-ins and the automation objects handed to it.
//
// Automation objects reach the script as proxies: property gets, puts and method calls are
// made late-bound through IDispatch, by the members the type library describes (names in any
// letter case); arguments are converted to the member's declared types, returned objects are
// wrapped again (one proxy per object, so identity compares hold), and a failing call throws
// an Error carrying the object's message.
//
// One engine is one fresh global environment; make a new one for each independent run.
class TScriptEngine {
public:
    explicit TScriptEngine(std::shared_ptr<const TScriptTypeLibrary> library, TScriptLimits limits = {});
    ~TScriptEngine();
    TScriptEngine(const TScriptEngine&) = delete;
    TScriptEngine& operator=(const TScriptEngine&) = delete;

    // `new ActiveXObject(progId)` answers `object` for `progId` (ASCII letter case ignored);
    // every other ProgID throws "Automation server can't create object". `interfaceName` names
    // the interface of the type library that describes the object.
    void RegisterServer(std::string_view progId, IDispatch* object, std::string_view interfaceName);
    // A global variable holding `object`.
    void SetGlobalObject(std::string_view name, IDispatch* object, std::string_view interfaceName);

    // Compiles `code` and runs its global code. Raises EScriptError when it does not compile,
    // throws, passes a limit or is stopped; a script that needs more memory than its limit even
    // after the engine collected its garbage has passed it. Once stopped, a run stays stopped:
    // the built-in it is in fails, every allocation and automation call it makes after that
    // fails at once, and catching the error does not help it.
    void Run(std::string_view code, std::string_view fileName = "script");

    struct TState;

private:
    std::unique_ptr<TState> FState;
};

} // namespace script
