#include "platform/script/script_engine.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/hresult.h"
#include "platform/mcom/ole_variant.h"
#include "platform/rtl/scoped_value.h"
#include "platform/script/dispatch_call.h"
#include "platform/script/process_memory.h"
#include "platform/script/stop_reason.h"

#include <duktape.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

// Has the executor run its interrupt check (and so the stop check) at its next instruction.
extern "C" void morvane_script_request_interrupt(duk_context* ctx);
// Holds the collector off (1) unless it is running (0), and lets it run again.
extern "C" int morvane_script_hold_collector(duk_context* ctx);
extern "C" void morvane_script_release_collector(duk_context* ctx);
// Whether the collector is running.
extern "C" int morvane_script_collecting(duk_context* ctx);

namespace script {

namespace {

constexpr const char* kUnsupportedMember = "Object doesn't support this property or method";
constexpr const char* kCannotCreate = "Automation server can't create object";
// Each allocation carries its size in front, so the heap's total is known.
constexpr size_t kHeader = 16;

struct TResolved {
    TScriptMemberSet Members;
};

// One automation object the script holds: the same object always reaches the script as the
// same proxy.
struct TWrapped {
    ComPtr<IUnknown> Identity;
    ComPtr<IDispatch> Dispatch;
    const TScriptInterface* Known = nullptr;
    std::map<std::string, TResolved, std::less<>> Resolved; // by lower-case name
};

class EBridgeFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace

struct TScriptEngine::TState {
    std::shared_ptr<const TScriptTypeLibrary> Library;
    TScriptLimits Limits;
    duk_context* Ctx = nullptr;
    size_t MemoryUsed = 0;
    // The script's last allocation was refused for the memory limit.
    bool MemoryRefused = false;
    bool Running = false;
    TStopReason Stopped = TStopReason::None;
    // A stopped run unwinds without the collector, which is held off until the run has ended.
    bool CollectorHeld = false;
    std::chrono::steady_clock::time_point Deadline;
    // The process's private resident memory when the run began, and when it is next looked at.
    size_t ResidentAtStart = 0;
    std::chrono::steady_clock::time_point NextGrowthCheck;
    // When the engine's hooks next look at the limits, and how many native checks until one
    // looks at the clock.
    std::chrono::steady_clock::time_point NextLook;
    int NativeChecksUntilLook = 0;
    std::map<std::string, std::pair<ComPtr<IDispatch>, const TScriptInterface*>, std::less<>> Servers;
    std::unordered_map<IUnknown*, std::unique_ptr<TWrapped>> Objects;
    std::unordered_map<void*, TWrapped*> ByProxy;
};

namespace {

// Often enough that a loop making elements passes a bound by little, seldom enough to cost it
// nothing.
constexpr std::chrono::milliseconds kGrowthCheckInterval { 10 };
// How often an allocation or a native check looks at the limits and the stop request: well
// inside the tenth of a second in which Cancel must answer.
constexpr std::chrono::milliseconds kLookInterval { 5 };
// The matcher of a regular expression makes tens of millions of native checks a second: only
// every so many of them reads the clock.
constexpr int kNativeChecksPerLook = 256;

// The run on this thread, for the native check, which is given nothing to find it by.
thread_local TScriptEngine::TState* tRunning = nullptr;

// The program's code that a run calls (an automation call, the window's events) may run engines
// of its own: meanwhile the native checks are not this run's.
class TOutsideRun : TScopedValue<TScriptEngine::TState*> {
public:
    TOutsideRun()
        : TScopedValue(tRunning, nullptr)
    {
    }
};

// Whether the process grew past the bound since the run began, the script's own heap aside.
bool Overgrown(const TScriptEngine::TState& state) noexcept
{
    const size_t resident = ResidentPrivateBytes();
    if (resident == 0 || state.ResidentAtStart == 0)
        return false;
    const size_t grown = resident > state.ResidentAtStart ? resident - state.ResidentAtStart : 0;
    return grown > state.MemoryUsed && grown - state.MemoryUsed > state.Limits.GrowthBytes;
}

// A run that is to stop ends as soon as it can: the executor checks at its next instruction,
// and the collector is held off, so that a built-in fails at its next allocation or native check
// and the run unwinds at once.
void Stop(TScriptEngine::TState& state, TStopReason reason) noexcept
{
    if (state.Stopped == TStopReason::None)
        state.Stopped = reason;
    if (!state.Ctx)
        return;
    morvane_script_request_interrupt(state.Ctx);
    if (!state.CollectorHeld)
        state.CollectorHeld = morvane_script_hold_collector(state.Ctx) != 0;
}

// Whether the run is to stop: its time is up, the process grew too much, the person running it
// asked, or it needed more memory than it may have. Once stopped, stays stopped: a script that
// catches the error is stopped again.
bool StopDue(TScriptEngine::TState& state) noexcept
{
    if (!state.Running)
        return false;
    if (state.Stopped != TStopReason::None) {
        Stop(state, state.Stopped);
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    TStopReason reason = TStopReason::None;
    if (now > state.Deadline) {
        reason = TStopReason::Time;
    } else if (state.Limits.GrowthBytes > 0 && now >= state.NextGrowthCheck) {
        state.NextGrowthCheck = now + kGrowthCheckInterval;
        if (Overgrown(state))
            reason = TStopReason::Growth;
    }
    if (reason == TStopReason::None && state.Limits.StopRequested) {
        try {
            TOutsideRun outside;
            if (state.Limits.StopRequested())
                reason = TStopReason::Cancel;
        } catch (...) {
            reason = TStopReason::Cancel;
        }
    }
    if (reason == TStopReason::None)
        return false;
    Stop(state, reason);
    return true;
}

// Built-ins (a join, JSON, a regular expression) may run long between two of the executor's
// checks, but they allocate or make native checks as they go: the limits and a stop request are
// looked at there too, now and then.
bool LookAtLimits(TScriptEngine::TState& state) noexcept
{
    if (!state.Running || !state.Ctx)
        return false;
    if (state.Stopped != TStopReason::None)
        return StopDue(state);
    const auto now = std::chrono::steady_clock::now();
    if (now < state.NextLook)
        return false;
    state.NextLook = now + kLookInterval;
    return StopDue(state);
}

std::string StopMessage(const TScriptEngine::TState& state)
{
    return script::StopMessage(state.Stopped, state.Limits);
}

} // namespace

} // namespace script

extern "C" int morvane_script_timeout_check(void* udata)
{
    auto* state = static_cast<script::TScriptEngine::TState*>(udata);
    return state && script::StopDue(*state) ? 1 : 0;
}

// Failing it fails the built-in that made it, with an error the script may catch; the executor's
// check then stops the script for good.
extern "C" int morvane_script_native_check(void)
{
    script::TScriptEngine::TState* state = script::tRunning;
    if (!state)
        return 0;
    if (state->Stopped != script::TStopReason::None)
        return 1;
    if (--state->NativeChecksUntilLook > 0)
        return 0;
    state->NativeChecksUntilLook = script::kNativeChecksPerLook;
    return script::LookAtLimits(*state) ? 1 : 0;
}

namespace script {

namespace {

using TState = TScriptEngine::TState;

// Whether the script's heap may grow by `growth`. A run that is to stop is refused every
// allocation, so that a built-in fails at once. The engine retries an allocation refused for the
// limit after collecting its garbage; refused again, the script needs more than it may have and
// is stopped: otherwise a built-in at the limit (a parse) would go on for minutes from one
// collection to the next, each freeing a little.
bool Refuses(TState& state, size_t growth)
{
    const bool fits
        = growth <= state.Limits.MemoryBytes - std::min(state.MemoryUsed, state.Limits.MemoryBytes);
    if (!state.Running || !state.Ctx)
        return !fits;
    if (LookAtLimits(state))
        return true;
    if (fits && !state.MemoryRefused)
        return false;
    // The collector does without what it is refused, and what it gets says nothing of the
    // script's needs.
    if (morvane_script_collecting(state.Ctx))
        return !fits;
    if (fits) {
        state.MemoryRefused = false;
        return false;
    }
    if (state.MemoryRefused) {
        Stop(state, TStopReason::Memory);
        return true;
    }
    state.MemoryRefused = true;
    return true;
}

void* Allocate(void* udata, duk_size_t size)
{
    auto* state = static_cast<TState*>(udata);
    if (Refuses(*state, size))
        return nullptr;
    auto* block = static_cast<char*>(std::malloc(size + kHeader));
    if (!block)
        return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    state->MemoryUsed += size;
    return block + kHeader;
}

void Free(void* udata, void* pointer)
{
    if (!pointer)
        return;
    auto* state = static_cast<TState*>(udata);
    char* block = static_cast<char*>(pointer) - kHeader;
    state->MemoryUsed -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

void* Reallocate(void* udata, void* pointer, duk_size_t size)
{
    if (!pointer)
        return Allocate(udata, size);
    if (size == 0) {
        Free(udata, pointer);
        return nullptr;
    }
    auto* state = static_cast<TState*>(udata);
    char* block = static_cast<char*>(pointer) - kHeader;
    const size_t old = *reinterpret_cast<size_t*>(block);
    if (size > old && Refuses(*state, size - old))
        return nullptr;
    auto* grown = static_cast<char*>(std::realloc(block, size + kHeader));
    if (!grown)
        return nullptr;
    *reinterpret_cast<size_t*>(grown) = size;
    state->MemoryUsed = state->MemoryUsed - old + size;
    return grown + kHeader;
}

[[noreturn]] void Fatal(void*, const char* message)
{
    // Only reached through an engine fault: every run is a protected call.
    std::fprintf(stderr, "script engine: fatal error: %s\n", message ? message : "");
    std::abort();
}

TState& StateOf(duk_context* ctx)
{
    duk_memory_functions functions;
    duk_get_memory_functions(ctx, &functions);
    return *static_cast<TState*>(functions.udata);
}

[[noreturn]] void ThrowError(duk_context* ctx, const std::string& message)
{
    duk_push_error_object_raw(ctx, DUK_ERR_ERROR, nullptr, 0, "%s", message.c_str());
    // Blamed on the script's line that made the call, not on this source.
    duk_inspect_callstack_entry(ctx, -2);
    if (duk_is_object(ctx, -1)) {
        duk_get_prop_string(ctx, -1, "lineNumber");
        duk_push_string(ctx, "lineNumber");
        duk_swap_top(ctx, -2);
        duk_def_prop(ctx, -4,
            DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE | DUK_DEFPROP_SET_WRITABLE
                | DUK_DEFPROP_SET_CONFIGURABLE);
    }
    duk_pop(ctx);
    duk_throw(ctx);
    __builtin_unreachable(); // duk_throw unwinds (C++ exceptions); its declaration does not say so
}

// One call of the object. A run that is to stop makes no further call, and a call after which
// it is to stop fails: a loop whose body is one slow call is stopped between two calls.
void Invoke(TState& state, TWrapped& object, const TScriptMember& member, WORD flags,
    const std::vector<OleVariant>& args, VARIANT* result)
{
    if (state.Stopped != TStopReason::None)
        throw EBridgeFailure(StopMessage(state));
    if (!object.Dispatch)
        throw EBridgeFailure(kUnsupportedMember);
    EXCEPINFO exception {};
    HRESULT hr = S_OK;
    {
        TOutsideRun outside;
        hr = InvokeWithArguments(*object.Dispatch.Get(), member.Id, flags, args, result, exception);
    }
    if (FAILED(hr)) {
        std::string message = DispatchFailureMessage(hr, exception);
        if (StopDue(state))
            message = StopMessage(state);
        throw EBridgeFailure(message);
    }
    FreeExceptionTexts(exception);
    if (StopDue(state)) {
        if (result)
            VariantClear(result);
        throw EBridgeFailure(StopMessage(state));
    }
}

const TScriptMemberSet& ResolveMember(TState& state, TWrapped& object, std::string_view name)
{
    std::string lower = LowerAscii(name);
    auto found = object.Resolved.find(lower);
    if (found != object.Resolved.end())
        return found->second.Members;
    TScriptMemberSet members;
    if (object.Known)
        members = state.Library->Resolve(*object.Known, name);
    if (!members && object.Identity) {
        // Declared as an ancestor (an element found by GUID): ask the object which of the
        // interfaces naming the member it has.
        for (const TScriptInterface* candidate : state.Library->Declaring(name)) {
            ComPtr<IUnknown> answered;
            if (object.Identity->QueryInterface(candidate->Iid, answered.ReceiveVoid()) == S_OK && answered) {
                members = state.Library->Resolve(*candidate, name);
                if (members)
                    break;
            }
        }
    }
    return object.Resolved.emplace(std::move(lower), TResolved { members }).first->second.Members;
}

void PushHandler(duk_context* ctx);

// Pushes the proxy of `object` (null for none).
void PushObject(duk_context* ctx, IUnknown* object, std::string_view declared)
{
    if (!object) {
        duk_push_null(ctx);
        return;
    }
    TState& state = StateOf(ctx);
    ComPtr<IUnknown> identity;
    if (object->QueryInterface(IID_IUnknown, identity.ReceiveVoid()) != S_OK || !identity)
        identity = ComPtr<IUnknown>(object);
    auto existing = state.Objects.find(identity.Get());
    char key[32];
    std::snprintf(key, sizeof key, "%p", static_cast<void*>(identity.Get()));
    if (existing != state.Objects.end()) {
        duk_push_global_stash(ctx);
        duk_get_prop_string(ctx, -1, "objects");
        duk_get_prop_string(ctx, -1, key);
        duk_remove(ctx, -2);
        duk_remove(ctx, -2);
        return;
    }
    auto wrapped = std::make_unique<TWrapped>();
    wrapped->Identity = identity;
    object->QueryInterface(IID_IDispatch, wrapped->Dispatch.ReceiveVoid());
    wrapped->Known = state.Library->FindInterface(declared);
    TWrapped* raw = wrapped.get();
    state.Objects.emplace(identity.Get(), std::move(wrapped));

    duk_push_object(ctx); // the target holds nothing the script can reach
    PushHandler(ctx);
    duk_push_proxy(ctx, 0);
    state.ByProxy[duk_get_heapptr(ctx, -1)] = raw;
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, "objects");
    duk_dup(ctx, -3);
    duk_put_prop_string(ctx, -2, key);
    duk_pop_2(ctx);
}

TWrapped* WrappedAt(duk_context* ctx, duk_idx_t index)
{
    if (!duk_is_object(ctx, index))
        return nullptr;
    TState& state = StateOf(ctx);
    const auto found = state.ByProxy.find(duk_get_heapptr(ctx, index));
    return found == state.ByProxy.end() ? nullptr : found->second;
}

[[noreturn]] void TypeMismatch(size_t position, const TScriptMember& member)
{
    throw EBridgeFailure("Type mismatch: argument " + std::to_string(position + 1) + " of " + member.Name);
}

OleVariant NaturalVariant(duk_context* ctx, duk_idx_t index, size_t position, const TScriptMember& member)
{
    if (TWrapped* wrapped = WrappedAt(ctx, index))
        return OleVariant::FromObject(wrapped->Dispatch ? wrapped->Dispatch.Get() : wrapped->Identity.Get());
    switch (duk_get_type(ctx, index)) {
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NONE:
        return OleVariant();
    case DUK_TYPE_NULL:
        return OleVariant::Null();
    case DUK_TYPE_BOOLEAN:
        return OleVariant::FromBool(duk_get_boolean(ctx, index) != 0);
    case DUK_TYPE_NUMBER: {
        const double number = duk_get_number(ctx, index);
        if (std::trunc(number) == number && number >= std::numeric_limits<int32_t>::min()
            && number <= std::numeric_limits<int32_t>::max())
            return OleVariant::FromInt(static_cast<int32_t>(number));
        return OleVariant::FromDouble(number);
    }
    case DUK_TYPE_STRING:
        return OleVariant::FromText(duk_get_string(ctx, index));
    default:
        TypeMismatch(position, member);
    }
}

// The argument at `index` as the member's parameter `position` declares it.
OleVariant ArgumentVariant(duk_context* ctx, duk_idx_t index, size_t position, const TScriptMember& member)
{
    const TScriptTypeLibrary& library = *StateOf(ctx).Library;
    const std::string type = position < member.ParamTypes.size() ? member.ParamTypes[position] : "VARIANT";
    if (library.IsInterfaceType(type)) {
        if (duk_is_null_or_undefined(ctx, index))
            return OleVariant();
        if (!WrappedAt(ctx, index))
            TypeMismatch(position, member);
        return NaturalVariant(ctx, index, position, member);
    }
    if (type == "BSTR") {
        if (WrappedAt(ctx, index))
            TypeMismatch(position, member);
        if (duk_is_null_or_undefined(ctx, index) || duk_is_string(ctx, index))
            return NaturalVariant(ctx, index, position, member);
        return OleVariant::FromText(duk_safe_to_string(ctx, index));
    }
    if (type == "VARIANT_BOOL") {
        if (WrappedAt(ctx, index))
            TypeMismatch(position, member);
        return OleVariant::FromBool(duk_to_boolean(ctx, index) != 0);
    }
    // Numbers, enumerations and VARIANT: as they are, converted by the object's own rules.
    return NaturalVariant(ctx, index, position, member);
}

void PushResult(duk_context* ctx, VARIANT& value, std::string_view declared)
{
    OleVariant held = OleVariant::Adopt(value);
    const VARIANT& v = held.Get();
    switch (v.vt) {
    case VT_NULL:
        duk_push_null(ctx);
        break;
    case VT_I2:
        duk_push_int(ctx, v.iVal);
        break;
    case VT_I4:
        duk_push_int(ctx, v.lVal);
        break;
    case VT_R8:
        duk_push_number(ctx, v.dblVal);
        break;
    case VT_BOOL:
        duk_push_boolean(ctx, v.boolVal != 0);
        break;
    case VT_BSTR: {
        const std::string text = v.bstrVal ? BstrToUtf8(v.bstrVal) : std::string();
        duk_push_lstring(ctx, text.data(), text.size());
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
        PushObject(ctx, v.punkVal, declared);
        break;
    default:
        duk_push_undefined(ctx);
        break;
    }
}

// this: the function object; its hidden properties name the object and the member.
duk_ret_t CallMember(duk_context* ctx)
{
    std::string failure;
    try {
        const duk_idx_t count = duk_get_top(ctx);
        duk_push_current_function(ctx);
        duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("object"));
        auto* object = static_cast<TWrapped*>(duk_get_pointer(ctx, -1));
        duk_get_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("member"));
        auto* member = static_cast<const TScriptMember*>(duk_get_pointer(ctx, -1));
        duk_get_prop_string(ctx, -3, DUK_HIDDEN_SYMBOL("flags"));
        const auto flags = static_cast<WORD>(duk_get_uint(ctx, -1));
        duk_pop_n(ctx, 4);
        if (!object || !member)
            throw EBridgeFailure(kUnsupportedMember);
        std::vector<OleVariant> args;
        for (duk_idx_t i = 0; i < count; ++i)
            args.push_back(ArgumentVariant(ctx, i, static_cast<size_t>(i), *member));
        VARIANT result;
        VariantInit(&result);
        Invoke(StateOf(ctx), *object, *member, flags, args, &result);
        PushResult(ctx, result, member->ResultType);
        return 1;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ThrowError(ctx, failure);
}

void PushMemberFunction(duk_context* ctx, TWrapped& object, const TScriptMember& member, WORD flags)
{
    duk_push_c_function(ctx, CallMember, DUK_VARARGS);
    duk_push_pointer(ctx, &object);
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("object"));
    duk_push_pointer(ctx, const_cast<TScriptMember*>(&member));
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("member"));
    duk_push_uint(ctx, flags);
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("flags"));
}

bool IsLanguageProbe(std::string_view name)
{
    // Asked by the language itself (conversions, JSON, promises): answered with nothing
    // rather than an error when the object lacks them.
    return name == "toString" || name == "valueOf" || name == "toJSON" || name == "then"
        || name == "constructor" || name == "inspect";
}

// get(target, key, receiver) of the proxies.
duk_ret_t GetTrap(duk_context* ctx)
{
    std::string failure;
    try {
        if (duk_is_symbol(ctx, 1) || !duk_is_string(ctx, 1))
            return 0;
        const std::string name = duk_get_string(ctx, 1);
        TWrapped* object = WrappedAt(ctx, 2);
        if (!object)
            return 0;
        const TScriptMemberSet& members = ResolveMember(StateOf(ctx), *object, name);
        if (members.Get && members.Get->ParamTypes.empty() && !members.Method) {
            std::vector<OleVariant> none;
            VARIANT result;
            VariantInit(&result);
            Invoke(StateOf(ctx), *object, *members.Get, DISPATCH_PROPERTYGET, none, &result);
            PushResult(ctx, result, members.Get->ResultType);
            return 1;
        }
        if (members.Method) {
            PushMemberFunction(ctx, *object, *members.Method, DISPATCH_METHOD);
            return 1;
        }
        if (members.Get) {
            PushMemberFunction(ctx, *object, *members.Get, DISPATCH_PROPERTYGET);
            return 1;
        }
        if (members.Put)
            return 0;
        if (IsLanguageProbe(name))
            return 0;
        failure = std::string(kUnsupportedMember) + ": " + name;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ThrowError(ctx, failure);
}

// set(target, key, value, receiver) of the proxies.
duk_ret_t SetTrap(duk_context* ctx)
{
    std::string failure;
    try {
        TWrapped* object = WrappedAt(ctx, 3);
        const std::string name
            = duk_is_string(ctx, 1) && !duk_is_symbol(ctx, 1) ? duk_get_string(ctx, 1) : "";
        const TScriptMemberSet* members = object ? &ResolveMember(StateOf(ctx), *object, name) : nullptr;
        if (members && members->Put) {
            std::vector<OleVariant> args;
            args.push_back(ArgumentVariant(ctx, 2, 0, *members->Put));
            Invoke(StateOf(ctx), *object, *members->Put, DISPATCH_PROPERTYPUT, args, nullptr);
            duk_push_true(ctx);
            return 1;
        }
        failure = std::string(kUnsupportedMember) + ": " + name;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ThrowError(ctx, failure);
}

// Nothing may be defined on or deleted from an automation object.
duk_ret_t RefuseTrap(duk_context* ctx)
{
    ThrowError(ctx, kUnsupportedMember);
}

duk_ret_t NoKeysTrap(duk_context* ctx)
{
    duk_push_array(ctx);
    return 1;
}

void PushHandler(duk_context* ctx)
{
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, "handler");
    duk_remove(ctx, -2);
}

duk_ret_t CreateActiveXObject(duk_context* ctx)
{
    std::string failure;
    try {
        TState& state = StateOf(ctx);
        const std::string progId = duk_is_string(ctx, 0) ? LowerAscii(duk_get_string(ctx, 0)) : std::string();
        const auto found = state.Servers.find(progId);
        if (found == state.Servers.end())
            throw EBridgeFailure(kCannotCreate);
        PushObject(ctx, found->second.first.Get(), found->second.second ? found->second.second->Name : "");
        return 1;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ThrowError(ctx, failure);
}

struct TSource {
    std::string_view Code;
    std::string_view FileName;
};

// Pushed inside the protected call: a run may be refused any allocation.
duk_ret_t Compile(duk_context* ctx, void* udata)
{
    const auto& source = *static_cast<const TSource*>(udata);
    duk_push_lstring(ctx, source.Code.data(), source.Code.size());
    duk_push_lstring(ctx, source.FileName.data(), source.FileName.size());
    duk_compile(ctx, 0);
    return 1;
}

duk_ret_t RunCompiled(duk_context* ctx, void*)
{
    duk_call(ctx, 0);
    return 1;
}

// The error value at the top: its message, and the line it names (0 when none).
std::pair<std::string, int> DescribeError(duk_context* ctx)
{
    int line = 0;
    std::string message;
    if (duk_is_error(ctx, -1)) {
        duk_get_prop_string(ctx, -1, "lineNumber");
        if (duk_is_number(ctx, -1))
            line = duk_get_int(ctx, -1);
        duk_pop(ctx);
        duk_get_prop_string(ctx, -1, "message");
        if (duk_is_string(ctx, -1))
            message = duk_get_string(ctx, -1);
        duk_pop(ctx);
        // The compiler adds the line to its messages; it is reported apart.
        const std::string suffix = " (line " + std::to_string(line) + ")";
        if (line > 0 && message.size() > suffix.size()
            && message.compare(message.size() - suffix.size(), suffix.size(), suffix) == 0)
            message.erase(message.size() - suffix.size());
        if (message.empty())
            message = duk_safe_to_string(ctx, -1);
    } else {
        message = duk_safe_to_string(ctx, -1);
    }
    return { message, line };
}

} // namespace

TScriptEngine::TScriptEngine(std::shared_ptr<const TScriptTypeLibrary> library, TScriptLimits limits)
    : FState(std::make_unique<TState>())
{
    FState->Library = library ? std::move(library) : std::make_shared<TScriptTypeLibrary>();
    FState->Limits = limits;
    FState->Ctx = duk_create_heap(Allocate, Reallocate, Free, FState.get(), Fatal);
    if (!FState->Ctx)
        throw EScriptError("The script engine could not start: not enough memory.", 0);
    duk_context* ctx = FState->Ctx;

    // A global environment of the standard built-ins only.
    duk_push_global_object(ctx);
    duk_del_prop_string(ctx, -1, "Duktape");
    duk_push_c_function(ctx, CreateActiveXObject, 1);
    duk_put_prop_string(ctx, -2, "ActiveXObject");
    duk_pop(ctx);

    duk_push_global_stash(ctx);
    duk_push_object(ctx);
    duk_put_prop_string(ctx, -2, "objects");
    duk_push_object(ctx);
    duk_push_c_function(ctx, GetTrap, 3);
    duk_put_prop_string(ctx, -2, "get");
    duk_push_c_function(ctx, SetTrap, 4);
    duk_put_prop_string(ctx, -2, "set");
    duk_push_c_function(ctx, RefuseTrap, 3);
    duk_put_prop_string(ctx, -2, "deleteProperty");
    duk_push_c_function(ctx, RefuseTrap, 3);
    duk_put_prop_string(ctx, -2, "defineProperty");
    duk_push_c_function(ctx, NoKeysTrap, 1);
    duk_put_prop_string(ctx, -2, "ownKeys");
    duk_put_prop_string(ctx, -2, "handler");
    duk_pop(ctx);
}

TScriptEngine::~TScriptEngine()
{
    duk_destroy_heap(FState->Ctx);
    FState->ByProxy.clear();
    FState->Objects.clear(); // releases every object the script held
}

void TScriptEngine::RegisterServer(std::string_view progId, IDispatch* object, std::string_view interfaceName)
{
    FState->Servers[LowerAscii(progId)]
        = { ComPtr<IDispatch>(object), FState->Library->FindInterface(interfaceName) };
}

void TScriptEngine::SetGlobalObject(std::string_view name, IDispatch* object, std::string_view interfaceName)
{
    duk_context* ctx = FState->Ctx;
    duk_push_global_object(ctx);
    PushObject(ctx, object, interfaceName);
    duk_put_prop_lstring(ctx, -2, name.data(), name.size());
    duk_pop(ctx);
}

void TScriptEngine::Run(std::string_view code, std::string_view fileName)
{
    duk_context* ctx = FState->Ctx;
    const auto now = std::chrono::steady_clock::now();
    FState->Stopped = TStopReason::None;
    FState->MemoryRefused = false;
    FState->Deadline = now + FState->Limits.Time;
    FState->ResidentAtStart = FState->Limits.GrowthBytes > 0 ? ResidentPrivateBytes() : 0;
    FState->NextGrowthCheck = now + kGrowthCheckInterval;
    FState->NextLook = {};
    FState->NativeChecksUntilLook = kNativeChecksPerLook;
    // While it lasts the engine's hooks look at the run's limits; once it has ended the engine
    // allocates, collects and calls as it pleases.
    struct TRunning {
        TState& State;
        TState* Outer;
        explicit TRunning(TState& state)
            : State(state)
            , Outer(tRunning)
        {
            State.Running = true;
            tRunning = &State;
        }
        ~TRunning()
        {
            State.Running = false;
            tRunning = Outer;
            if (State.CollectorHeld)
                morvane_script_release_collector(State.Ctx);
            State.CollectorHeld = false;
        }
    };

    const duk_idx_t top = duk_get_top(ctx);
    TSource source { code, fileName };
    duk_int_t rc = DUK_EXEC_ERROR;
    {
        TRunning running(*FState);
        rc = duk_safe_call(ctx, Compile, &source, 0, 1);
        if (rc == DUK_EXEC_SUCCESS)
            rc = duk_safe_call(ctx, RunCompiled, nullptr, 1, 1);
    }
    if (rc == DUK_EXEC_SUCCESS) {
        duk_set_top(ctx, top);
        return;
    }
    auto [message, line] = DescribeError(ctx);
    duk_set_top(ctx, top);
    if (FState->Stopped != TStopReason::None)
        message = StopMessage(*FState);
    throw EScriptError(message, line);
}

} // namespace script
