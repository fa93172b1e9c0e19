#include "platform/script/script_runner.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/hresult.h"
#include "platform/mcom/ole_variant.h"
#include "platform/script/dispatch_call.h"
#include "platform/script/process_memory.h"
#include "platform/script/script_channel.h"
#include "platform/script/stop_reason.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace script {

namespace {

namespace wire = channel;
using RunnerClock = std::chrono::steady_clock;

constexpr const char* kHostName = "morvane-script-host";
// What the host is started with as its end of the socket.
constexpr int kHostChannel = 3;
// How often the limits are looked at and the person running the script is asked, whatever the
// host does: well inside the tenth of a second in which Cancel must answer.
constexpr std::chrono::milliseconds kRunnerLook { 5 };
// How often the program's and the host's memory are read.
constexpr std::chrono::milliseconds kRunnerMemoryLook { 10 };
// The host's resident memory beyond the script's own limit: the engine's heap has its
// allocator's overhead, and a build with sanitizers keeps freed blocks a while.
constexpr size_t kHostOverhead = size_t { 512 } << 20;
// How long a host that closed its socket is given to end by itself.
constexpr std::chrono::milliseconds kHostEnding { 200 };
constexpr size_t kRunnerChunk = size_t { 64 } << 10;
constexpr const char* kRunnerUnsupported = "Object doesn't support this property or method";

// Something only this code's own shared object holds, to find that object by.
const char kRunnerAnchor = 0;

std::filesystem::path HostBeside(const std::filesystem::path& file)
{
    if (!file.is_absolute())
        return {};
    const std::filesystem::path host = file.parent_path() / kHostName;
    struct stat status;
    if (stat(host.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || access(host.c_str(), X_OK) != 0)
        return {};
    return host;
}

std::string HostEndedMessage(int status)
{
    std::string how;
    if (WIFSIGNALED(status))
        how = "signal " + std::to_string(WTERMSIG(status));
    else if (WIFEXITED(status))
        how = "exit status " + std::to_string(WEXITSTATUS(status));
    else
        how = "status " + std::to_string(status);
    return "The script's host program ended before the script did (" + how + ").";
}

constexpr const char* kHostRefused
    = "The script's host program sent a message the program does not take; the script was stopped.";

} // namespace

struct TScriptRunner::TState {
    std::filesystem::path Host;
    std::shared_ptr<const TScriptTypeLibrary> Library;
    TScriptLimits Limits;
    struct TServer {
        std::string ProgId;
        ComPtr<IDispatch> Object;
        std::string InterfaceName;
    };
    std::vector<TServer> Servers;
};

namespace {

// The objects of one run, each with its handle: the index in the table, plus one.
class TRunnerObjects {
public:
    uint32_t HandleOf(IUnknown* object)
    {
        ComPtr<IUnknown> identity;
        if (object->QueryInterface(IID_IUnknown, identity.ReceiveVoid()) != S_OK || !identity)
            identity = ComPtr<IUnknown>(object);
        const auto found = FHandles.find(identity.Get());
        if (found != FHandles.end())
            return found->second;
        TEntry entry;
        entry.Identity = identity;
        object->QueryInterface(IID_IDispatch, entry.Dispatch.ReceiveVoid());
        FEntries.push_back(std::move(entry));
        const auto handle = static_cast<uint32_t>(FEntries.size());
        FHandles.emplace(identity.Get(), handle);
        return handle;
    }
    // The object the host names; one it was never given is a refusal.
    IUnknown* Identity(uint32_t handle) const { return At(handle).Identity.Get(); }
    IDispatch* Dispatch(uint32_t handle) const { return At(handle).Dispatch.Get(); }
    void Clear()
    {
        FHandles.clear();
        FEntries.clear();
    }

private:
    struct TEntry {
        ComPtr<IUnknown> Identity;
        ComPtr<IDispatch> Dispatch;
    };
    const TEntry& At(uint32_t handle) const
    {
        if (handle == 0 || handle > FEntries.size())
            throw wire::EChannelError("unknown handle");
        return FEntries[handle - 1];
    }
    std::vector<TEntry> FEntries;
    std::unordered_map<IUnknown*, uint32_t> FHandles;
};

// One run: the host, its socket, what goes each way, and what ends the run.
class TRunnerRun {
public:
    TRunnerRun(TScriptRunner::TState& state)
        : FState(state)
    {
    }
    ~TRunnerRun()
    {
        EndHost();
        if (FSocket >= 0)
            close(FSocket);
        FObjects.Clear();
    }
    TRunnerRun(const TRunnerRun&) = delete;
    TRunnerRun& operator=(const TRunnerRun&) = delete;

    void Execute(std::string_view code, std::string_view fileName);

private:
    enum class TEnd { Running, Reported, HostGone, Refused };

    void Start(const std::filesystem::path& host);
    void SendStart(std::string_view code, std::string_view fileName);
    void Exchange();
    void Send();
    void Receive();
    void Serve(std::string_view content);
    void ServeCall(wire::TFrameReader& frame);
    OleVariant TakeArgument(wire::TFrameReader& frame);
    void PutResult(wire::TFrameWriter& frame, const VARIANT& value);
    // What StopDue looks at: what is due by its interval, the stop request too (after a call),
    // or everything (when the script ended).
    enum class TLook { Due, AfterCall, All };
    bool StopDue(TLook look);
    // Kills the host, once it had `grace` to end by itself.
    void EndHost(std::chrono::milliseconds grace = {});
    size_t LargestFromHost() const;

    TScriptRunner::TState& FState;
    TRunnerObjects FObjects;
    pid_t FHost = -1;
    int FHostStatus = 0;
    int FSocket = -1;
    std::string FIn;
    std::string FOut;
    size_t FOutSent = 0;
    bool FHostClosed = false;
    TEnd FEnd = TEnd::Running;
    bool FReportedOk = false;
    std::string FReportedMessage;
    int FReportedLine = 0;
    TStopReason FStopped = TStopReason::None;
    RunnerClock::time_point FDeadline;
    RunnerClock::time_point FNextAsk;
    RunnerClock::time_point FNextMemoryLook;
    size_t FResidentAtStart = 0;
};

size_t TRunnerRun::LargestFromHost() const
{
    // A script's text travels as UTF-16, twice its size at most in the engine.
    const size_t memory = std::clamp(FState.Limits.MemoryBytes, size_t { 8 } << 20, size_t { 1 } << 31);
    return std::min<size_t>(memory * 2 + (size_t { 1 } << 20), UINT32_MAX);
}

void TRunnerRun::Start(const std::filesystem::path& host)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw EScriptError(
            std::string("The script's host program could not be started: ") + std::strerror(errno), 0);
    FSocket = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kHostChannel);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Nothing else of the program's goes with it: its files, sockets and pipes.
    posix_spawn_file_actions_addclosefrom_np(&actions, kHostChannel + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : { SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT })
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string path = host.string();
    char* arguments[] = { path.data(), nullptr };
    const int failed = posix_spawn(&FHost, path.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) {
        FHost = -1;
        throw EScriptError(
            "The script's host program " + path + " could not be started: " + std::strerror(failed), 0);
    }
    fcntl(FSocket, F_SETFL, fcntl(FSocket, F_GETFL) | O_NONBLOCK);
}

void TRunnerRun::SendStart(std::string_view code, std::string_view fileName)
{
    wire::TFrameWriter frame(wire::TMessage::Start);
    wire::PutLibrary(frame, *FState.Library);
    frame.Text(code);
    frame.Text(fileName);
    frame.U64(static_cast<uint64_t>(std::max<int64_t>(FState.Limits.Time.count(), 0)));
    frame.U64(FState.Limits.MemoryBytes);
    frame.U32(static_cast<uint32_t>(FState.Servers.size()));
    for (const auto& server : FState.Servers) {
        frame.Text(server.ProgId);
        frame.U32(FObjects.HandleOf(server.Object.Get()));
        frame.Text(server.InterfaceName);
    }
    FOut = frame.Take();
    FOutSent = 0;
}

void TRunnerRun::Execute(std::string_view code, std::string_view fileName)
{
    const std::filesystem::path host = FState.Host.empty() ? ScriptHostPath() : FState.Host;
    if (host.empty())
        throw EScriptError(std::string("The script cannot run: its host program ") + kHostName
                + " is not beside the program.",
            0);
    const RunnerClock::time_point now = RunnerClock::now();
    FDeadline = now + FState.Limits.Time;
    FNextAsk = now;
    FNextMemoryLook = now + kRunnerMemoryLook;
    FResidentAtStart = FState.Limits.GrowthBytes > 0 ? ResidentPrivateBytes() : 0;
    Start(host);
    SendStart(code, fileName);
    while (FEnd == TEnd::Running && !StopDue(TLook::Due))
        Exchange();
    // A host that closed its socket is ending: what ended it is worth telling.
    EndHost(FEnd == TEnd::HostGone ? kHostEnding : std::chrono::milliseconds());
    FObjects.Clear();
    // A stop that became due while the script went to its end still stops it: the person who
    // pressed Cancel then never sees the run applied.
    if (FStopped != TStopReason::None || StopDue(TLook::All))
        throw EScriptError(StopMessage(FStopped, FState.Limits), 0);
    switch (FEnd) {
    case TEnd::Reported:
        if (!FReportedOk)
            throw EScriptError(FReportedMessage, FReportedLine);
        return;
    case TEnd::HostGone:
        throw EScriptError(HostEndedMessage(FHostStatus), 0);
    case TEnd::Refused:
    case TEnd::Running:
        break;
    }
    throw EScriptError(kHostRefused, 0);
}

// Waits a little for the host, sends and receives what it can, and serves what came whole.
void TRunnerRun::Exchange()
{
    pollfd watched { FSocket, POLLIN, 0 };
    if (FOutSent < FOut.size())
        watched.events |= POLLOUT;
    const int ready = poll(&watched, 1, static_cast<int>(kRunnerLook.count()));
    if (ready < 0 && errno != EINTR) {
        FEnd = TEnd::HostGone;
        return;
    }
    if (ready <= 0)
        return;
    try {
        if (watched.revents & POLLOUT)
            Send();
        if (watched.revents & (POLLIN | POLLHUP | POLLERR))
            Receive();
        while (FEnd == TEnd::Running && FStopped == TStopReason::None && FIn.size() >= wire::kLengthBytes) {
            uint32_t length = 0;
            std::memcpy(&length, FIn.data(), sizeof length);
            if (length == 0 || length > LargestFromHost())
                throw wire::EChannelError("message too long");
            if (FIn.size() < wire::kLengthBytes + length)
                break;
            const std::string content = FIn.substr(wire::kLengthBytes, length);
            FIn.erase(0, wire::kLengthBytes + length);
            Serve(content);
        }
    } catch (const wire::EChannelError&) {
        FEnd = TEnd::Refused;
        return;
    }
    if (FEnd == TEnd::Running && FHostClosed)
        FEnd = TEnd::HostGone;
}

void TRunnerRun::Send()
{
    while (FOutSent < FOut.size()) {
        const ssize_t sent = send(FSocket, FOut.data() + FOutSent, FOut.size() - FOutSent, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                FHostClosed = true;
            return;
        }
        FOutSent += static_cast<size_t>(sent);
    }
    FOut.clear();
    FOutSent = 0;
}

void TRunnerRun::Receive()
{
    char chunk[kRunnerChunk];
    for (;;) {
        const ssize_t got = recv(FSocket, chunk, sizeof chunk, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                FHostClosed = true;
            return;
        }
        if (got == 0) {
            FHostClosed = true;
            return;
        }
        FIn.append(chunk, static_cast<size_t>(got));
        // Bounded before it grows: the length is known from the first bytes.
        if (FIn.size() >= wire::kLengthBytes) {
            uint32_t length = 0;
            std::memcpy(&length, FIn.data(), sizeof length);
            if (length > LargestFromHost())
                throw wire::EChannelError("message too long");
        }
    }
}

void TRunnerRun::Serve(std::string_view content)
{
    wire::TFrameReader frame(content);
    // The host asks one thing at a time, and only after its answer came.
    if (FOutSent < FOut.size())
        throw wire::EChannelError("message before the answer");
    switch (frame.Message()) {
    case wire::TMessage::Call:
        ServeCall(frame);
        // Asked after every call, as the engine asks: a loop whose body is one slow call is
        // stopped between two calls, and Cancel pressed during the script's last call counts.
        StopDue(TLook::AfterCall);
        break;
    case wire::TMessage::Query: {
        const uint32_t handle = frame.U32();
        const IID iid = frame.Iid();
        frame.End();
        ComPtr<IUnknown> answered;
        const bool has = FObjects.Identity(handle)->QueryInterface(iid, answered.ReceiveVoid()) == S_OK;
        wire::TFrameWriter answer(wire::TMessage::Answer);
        answer.U8(has ? 1 : 0);
        FOut = answer.Take();
        FOutSent = 0;
        Send();
        break;
    }
    case wire::TMessage::Done: {
        const uint8_t ok = frame.U8();
        const std::string_view message = frame.Text();
        const int32_t line = frame.I32();
        frame.End();
        if (ok > 1 || line < 0)
            throw wire::EChannelError("unknown end");
        FReportedOk = ok == 1;
        FReportedMessage = message;
        FReportedLine = line;
        FEnd = TEnd::Reported;
        break;
    }
    default:
        throw wire::EChannelError("unknown message");
    }
}

OleVariant TRunnerRun::TakeArgument(wire::TFrameReader& frame)
{
    VARIANT value;
    VariantInit(&value);
    switch (static_cast<wire::TValue>(frame.U8())) {
    case wire::TValue::Empty:
        return OleVariant();
    case wire::TValue::Null:
        return OleVariant::Null();
    case wire::TValue::Bool: {
        const uint8_t flag = frame.U8();
        if (flag > 1)
            throw wire::EChannelError("unknown boolean");
        return OleVariant::FromBool(flag == 1);
    }
    case wire::TValue::Short:
        value.vt = VT_I2;
        value.iVal = static_cast<int16_t>(frame.U16());
        return OleVariant::Adopt(value);
    case wire::TValue::Long:
        return OleVariant::FromInt(frame.I32());
    case wire::TValue::Double:
        return OleVariant::FromDouble(frame.F64());
    case wire::TValue::Text: {
        const std::u16string units = frame.Units();
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringLen(units.data(), static_cast<UINT>(units.size()));
        if (!value.bstrVal)
            throw std::bad_alloc();
        return OleVariant::Adopt(value);
    }
    case wire::TValue::Object: {
        const uint32_t handle = frame.U32();
        IDispatch* dispatch = FObjects.Dispatch(handle);
        return OleVariant::FromObject(
            dispatch ? static_cast<IUnknown*>(dispatch) : FObjects.Identity(handle));
    }
    }
    throw wire::EChannelError("unknown value");
}

void TRunnerRun::PutResult(wire::TFrameWriter& frame, const VARIANT& value)
{
    switch (value.vt) {
    case VT_NULL:
        frame.U8(static_cast<uint8_t>(wire::TValue::Null));
        return;
    case VT_BOOL:
        frame.U8(static_cast<uint8_t>(wire::TValue::Bool));
        frame.U8(value.boolVal != 0 ? 1 : 0);
        return;
    case VT_I2:
        frame.U8(static_cast<uint8_t>(wire::TValue::Short));
        frame.U16(static_cast<uint16_t>(value.iVal));
        return;
    case VT_I4:
        frame.U8(static_cast<uint8_t>(wire::TValue::Long));
        frame.I32(value.lVal);
        return;
    case VT_R8:
        frame.U8(static_cast<uint8_t>(wire::TValue::Double));
        frame.F64(value.dblVal);
        return;
    case VT_BSTR:
        frame.U8(static_cast<uint8_t>(wire::TValue::Text));
        frame.Units(BstrView(value.bstrVal));
        return;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        frame.U8(static_cast<uint8_t>(wire::TValue::Object));
        frame.U32(value.punkVal ? FObjects.HandleOf(value.punkVal) : 0);
        return;
    default:
        // What the engine shows as undefined.
        frame.U8(static_cast<uint8_t>(wire::TValue::Empty));
        return;
    }
}

void TRunnerRun::ServeCall(wire::TFrameReader& frame)
{
    const uint32_t handle = frame.U32();
    const DISPID member = frame.I32();
    const WORD flags = frame.U16();
    const uint8_t wantsResult = frame.U8();
    const uint32_t count = frame.U32();
    // Every argument takes a byte at least.
    if (count > frame.Left() || wantsResult > 1)
        throw wire::EChannelError("bad call");
    if (flags != DISPATCH_METHOD && flags != DISPATCH_PROPERTYGET
        && flags != (DISPATCH_METHOD | DISPATCH_PROPERTYGET) && flags != DISPATCH_PROPERTYPUT)
        throw wire::EChannelError("bad call");
    if (flags == DISPATCH_PROPERTYPUT && count == 0)
        throw wire::EChannelError("bad call");
    std::vector<OleVariant> args;
    args.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        args.push_back(TakeArgument(frame));
    frame.End();
    IDispatch* dispatch = FObjects.Dispatch(handle);

    wire::TFrameWriter answer(wire::TMessage::Result);
    if (!dispatch) {
        answer.U8(0);
        answer.Text(kRunnerUnsupported);
    } else {
        OleVariant result;
        EXCEPINFO exception {};
        const HRESULT hr = InvokeWithArguments(
            *dispatch, member, flags, args, wantsResult ? result.Receive() : nullptr, exception);
        if (FAILED(hr)) {
            answer.U8(0);
            answer.Text(DispatchFailureMessage(hr, exception));
        } else {
            FreeExceptionTexts(exception);
            answer.U8(1);
            PutResult(answer, result.Get());
        }
    }
    FOut = answer.Take();
    FOutSent = 0;
    Send();
}

// Whether the run is to stop: its time is up, the host or the program grew past its bound, or
// the person running it asked. Memory is read and the person asked as often as their intervals
// say, unless `look` wants it at once. Once stopped, stays stopped.
bool TRunnerRun::StopDue(TLook look)
{
    if (FStopped != TStopReason::None)
        return true;
    const RunnerClock::time_point at = RunnerClock::now();
    TStopReason reason = TStopReason::None;
    if (at > FDeadline) {
        reason = TStopReason::Time;
    } else if (look == TLook::All || at >= FNextMemoryLook) {
        FNextMemoryLook = at + kRunnerMemoryLook;
        const size_t memory = FState.Limits.MemoryBytes;
        const size_t hostBound
            = memory > (SIZE_MAX - kHostOverhead) / 2 ? SIZE_MAX : memory * 2 + kHostOverhead;
        if (FHost > 0 && ResidentBytesOf(FHost) > hostBound) {
            reason = TStopReason::Memory;
        } else if (FState.Limits.GrowthBytes > 0 && FResidentAtStart > 0) {
            const size_t resident = ResidentPrivateBytes();
            if (resident > FResidentAtStart && resident - FResidentAtStart > FState.Limits.GrowthBytes)
                reason = TStopReason::Growth;
        }
    }
    if (reason == TStopReason::None && FState.Limits.StopRequested
        && (look != TLook::Due || at >= FNextAsk)) {
        FNextAsk = at + kRunnerLook;
        try {
            if (FState.Limits.StopRequested())
                reason = TStopReason::Cancel;
        } catch (...) {
            reason = TStopReason::Cancel;
        }
    }
    if (reason == TStopReason::None)
        return false;
    FStopped = reason;
    // At once: what the host is doing is of no use any more.
    EndHost();
    return true;
}

void TRunnerRun::EndHost(std::chrono::milliseconds grace)
{
    if (FHost <= 0)
        return;
    int status = 0;
    const RunnerClock::time_point until = RunnerClock::now() + grace;
    pid_t ended = 0;
    while ((ended = waitpid(FHost, &status, WNOHANG)) == 0 && RunnerClock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ended == 0) {
        kill(FHost, SIGKILL);
        while (waitpid(FHost, &status, 0) < 0 && errno == EINTR) { }
    }
    FHostStatus = status;
    FHost = -1;
}

} // namespace

TScriptRunner::TScriptRunner(std::shared_ptr<const TScriptTypeLibrary> library, TScriptLimits limits)
    : FState(std::make_unique<TState>())
{
    FState->Library = library ? std::move(library) : std::make_shared<TScriptTypeLibrary>();
    FState->Limits = std::move(limits);
}

TScriptRunner::~TScriptRunner() = default;

void TScriptRunner::RegisterServer(std::string_view progId, IDispatch* object, std::string_view interfaceName)
{
    FState->Servers.push_back({ std::string(progId), ComPtr<IDispatch>(object), std::string(interfaceName) });
}

void TScriptRunner::SetHost(std::filesystem::path host)
{
    FState->Host = std::move(host);
}

void TScriptRunner::Run(std::string_view code, std::string_view fileName)
{
    TRunnerRun run(*FState);
    run.Execute(code, fileName);
}

std::filesystem::path ScriptHostPath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        if (std::filesystem::path host = HostBeside(program); !host.empty())
            return host;
    Dl_info info {};
    if (dladdr(&kRunnerAnchor, &info) != 0 && info.dli_fname)
        return HostBeside(info.dli_fname);
    return {};
}

} // namespace script
