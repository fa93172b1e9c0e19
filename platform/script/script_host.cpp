/*
 * Runs one script in a process of its own for the program at the other end of a socket. A Start
 * frame brings the type library, the code, the limits and the objects the script may create; the
 * engine then runs the code against proxies of those objects. An automation call on a proxy
 * becomes a request frame, and the host blocks until the matching answer arrives, so requests and
 * answers strictly alternate on the one socket. The run ends with a Done frame, or with
 * kProgramGone when the conversation breaks down.
 */
#include "platform/script/script_host.h"

#include "platform/mcom/bstr.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/hresult.h"
#include "platform/mcom/variant.h"
#include "platform/script/script_channel.h"
#include "platform/script/script_engine.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <unordered_map>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace script {

namespace {

namespace ch = channel;

// Exit codes of a host that could not report: the program takes any end without a report for
// a failure of the run.
constexpr int kProgramGone = 3;
// What the host reads at most in one message of the program's; what a script holds of it is
// bounded by its own memory limit long before.
constexpr uint32_t kLargestFromProgram = uint32_t { 1 } << 30;
// The host's own time limit comes after the program's, which kills it then: it only ends a host
// whose program could not.
constexpr std::chrono::seconds kTimeGrace { 5 };

// Returns only once all bytes are handed over; any failure ends the process, so callers have
// nothing to check.
void SendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL a closed socket would raise SIGPIPE and kill the host before it
        // could choose its own exit code.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(kProgramGone);
        sent += static_cast<size_t>(n);
    }
}

// One recv may bring only a part: of 10 bytes wanted, 4 may arrive first, and the next round then
// asks for 6 at offset 4. Zero means that the other end has closed, which ends the host just as an
// error does.
void ReceiveAll(int fd, char* into, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = recv(fd, into + got, size - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(kProgramGone);
        got += static_cast<size_t>(n);
    }
}

std::string ReceiveFrame(int fd)
{
    uint32_t length = 0;
    ReceiveAll(fd, reinterpret_cast<char*>(&length), sizeof length);
    // Checked before the allocation, so a bad length cannot ask for gigabytes. Refusing 0 also
    // guarantees the kind byte that Exchange reads at reply[0].
    if (length == 0 || length > kLargestFromProgram)
        _exit(kProgramGone);
    std::string content(length, '\0');
    ReceiveAll(fd, content.data(), length);
    return content;
}

class TRemoteObject;

// The host's end of the socket and the proxies of the program's objects, one per handle.
class THostChannel {
public:
    explicit THostChannel(int fd)
        : FFd(fd)
    {
    }

    IDispatch* ProxyOf(uint32_t handle);
    HRESULT Call(uint32_t handle, DISPID member, WORD flags, const DISPPARAMS& params, VARIANT* result,
        EXCEPINFO* exception);
    bool Has(uint32_t handle, const IID& iid);
    // The program's answer to `request`, past its message kind.
    std::string Exchange(const std::string& request, ch::TMessage answer);

private:
    bool PutValue(ch::TFrameWriter& frame, const VARIANT& value);
    void TakeValue(ch::TFrameReader& frame, VARIANT& value);

    int FFd;
    // Holds a reference to each proxy for as long as the channel lives, so an object seen twice
    // under one handle is the same pointer both times.
    std::unordered_map<uint32_t, ComPtr<IDispatch>> FProxies;
    // The way back from a proxy to its handle, for objects passed as arguments. The keys hold no
    // reference; they stay valid because FProxies keeps the same objects alive and entries are not
    // removed.
    std::unordered_map<IUnknown*, uint32_t> FHandles;
};

// One object of the program as the engine sees it. Its interfaces other than IDispatch are
// asked of the object in the program; the engine only asks whether it has them, and calls it
// through IDispatch with the members' DISPIDs, so the proxy answers for them itself.
class TRemoteObject final : public ComObject<IDispatch> {
public:
    TRemoteObject(THostChannel& channel, uint32_t handle)
        : FChannel(channel)
        , FHandle(handle)
    {
    }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            return ComObject::QueryInterface(iid, object);
        *object = nullptr;
        // Each such question is a round trip to the program; the answer is not remembered.
        if (!FChannel.Has(FHandle, iid))
            return E_NOINTERFACE;
        return ComObject::QueryInterface(IID_IDispatch, object);
    }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Names are not resolved here: the engine takes the DISPIDs from the type library that came
    // with the Start frame.
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
        EXCEPINFO* exception, UINT*) override
    {
        if (!params)
            return E_POINTER;
        return FChannel.Call(FHandle, member, flags, *params, result, exception);
    }

private:
    THostChannel& FChannel;
    uint32_t FHandle;
};

IDispatch* THostChannel::ProxyOf(uint32_t handle)
{
    auto found = FProxies.find(handle);
    if (found == FProxies.end()) {
        ComPtr<IDispatch> proxy(new TRemoteObject(*this, handle));
        // Must come before the move below, which leaves `proxy` empty.
        FHandles[proxy.Get()] = handle;
        found = FProxies.emplace(handle, std::move(proxy)).first;
    }
    return found->second.Get();
}

std::string THostChannel::Exchange(const std::string& request, ch::TMessage answer)
{
    SendAll(FFd, request);
    std::string reply = ReceiveFrame(FFd);
    // An answer of another kind means the two ends are out of step, and no later answer could be
    // trusted to belong to its request.
    if (static_cast<ch::TMessage>(reply[0]) != answer)
        _exit(kProgramGone);
    return reply.substr(1);
}

// Writes a tag byte and then the payload that TakeValue reads back in the same layout. On false
// the frame may already hold earlier arguments, so the caller must drop it unsent.
bool THostChannel::PutValue(ch::TFrameWriter& frame, const VARIANT& value)
{
    switch (value.vt) {
    case VT_EMPTY:
        frame.U8(static_cast<uint8_t>(ch::TValue::Empty));
        return true;
    case VT_NULL:
        frame.U8(static_cast<uint8_t>(ch::TValue::Null));
        return true;
    case VT_BOOL:
        frame.U8(static_cast<uint8_t>(ch::TValue::Bool));
        frame.U8(value.boolVal != 0 ? 1 : 0);
        return true;
    case VT_I2:
        frame.U8(static_cast<uint8_t>(ch::TValue::Short));
        // The cast keeps the bit pattern: -1 travels as 65535 and TakeValue's cast makes it -1
        // again.
        frame.U16(static_cast<uint16_t>(value.iVal));
        return true;
    case VT_I4:
        frame.U8(static_cast<uint8_t>(ch::TValue::Long));
        frame.I32(value.lVal);
        return true;
    case VT_R8:
        frame.U8(static_cast<uint8_t>(ch::TValue::Double));
        frame.F64(value.dblVal);
        return true;
    case VT_BSTR:
        frame.U8(static_cast<uint8_t>(ch::TValue::Text));
        frame.Units(BstrView(value.bstrVal));
        return true;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        // Only the program's objects reach the engine, each as its proxy.
        ComPtr<IUnknown> identity;
        // COM promises one stable pointer per object only for IID_IUnknown, so the lookup goes by
        // that one and not by whichever interface pointer the argument holds. A null object is
        // refused.
        if (!value.punkVal || value.punkVal->QueryInterface(IID_IUnknown, identity.ReceiveVoid()) != S_OK)
            return false;
        const auto found = FHandles.find(identity.Get());
        if (found == FHandles.end())
            return false;
        frame.U8(static_cast<uint8_t>(ch::TValue::Object));
        frame.U32(found->second);
        return true;
    }
    default:
        return false;
    }
}

void THostChannel::TakeValue(ch::TFrameReader& frame, VARIANT& value)
{
    VariantInit(&value);
    switch (static_cast<ch::TValue>(frame.U8())) {
    case ch::TValue::Empty:
        break;
    case ch::TValue::Null:
        value.vt = VT_NULL;
        break;
    case ch::TValue::Bool:
        value.vt = VT_BOOL;
        value.boolVal = frame.U8() != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case ch::TValue::Short:
        value.vt = VT_I2;
        value.iVal = static_cast<int16_t>(frame.U16());
        break;
    case ch::TValue::Long:
        value.vt = VT_I4;
        value.lVal = frame.I32();
        break;
    case ch::TValue::Double:
        value.vt = VT_R8;
        value.dblVal = frame.F64();
        break;
    case ch::TValue::Text: {
        const std::u16string units = frame.Units();
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringLen(units.data(), static_cast<UINT>(units.size()));
        if (!value.bstrVal)
            throw std::bad_alloc();
        break;
    }
    case ch::TValue::Object: {
        const uint32_t handle = frame.U32();
        value.vt = VT_DISPATCH;
        value.pdispVal = nullptr;
        if (handle != 0) {
            value.pdispVal = ProxyOf(handle);
            // The VARIANT owns a reference of its own, which VariantClear releases; the one in
            // FProxies is separate.
            value.pdispVal->AddRef();
        }
        break;
    }
    default:
        throw ch::EChannelError("unknown value");
    }
}

// A value that cannot be sent fails the call before anything is written to the socket, so the
// channel stays in step and the script can go on.
HRESULT THostChannel::Call(uint32_t handle, DISPID member, WORD flags, const DISPPARAMS& params,
    VARIANT* result, EXCEPINFO* exception)
{
    if (params.cArgs > 0 && !params.rgvarg)
        return E_POINTER;
    ch::TFrameWriter frame(ch::TMessage::Call);
    frame.U32(handle);
    frame.I32(member);
    frame.U16(flags);
    frame.U8(result ? 1 : 0);
    frame.U32(params.cArgs);
    // In the script's order: the positional arguments come last first after the named one
    // (a put's value), which is the last.
    const UINT named = std::min(params.cNamedArgs, params.cArgs);
    // For a put like `o.Item(1, 2) = 5`, rgvarg holds 5, 2, 1 with one named argument. This loop
    // sends rgvarg[2] and rgvarg[1], the next one rgvarg[0], so the program reads 1, 2, 5.
    for (UINT i = params.cArgs; i > named; --i)
        if (!PutValue(frame, params.rgvarg[i - 1]))
            return DISP_E_TYPEMISMATCH;
    for (UINT i = 0; i < named; ++i)
        if (!PutValue(frame, params.rgvarg[i]))
            return DISP_E_TYPEMISMATCH;
    const std::string reply = Exchange(frame.Take(), ch::TMessage::Result);
    try {
        ch::TFrameReader answer(reply);
        if (answer.U8() != 0) {
            VARIANT value;
            // A success carries a value even when the caller wants none; it is read all the same
            // and then cleared, which frees a string or releases an object.
            TakeValue(answer, value);
            answer.End();
            if (result)
                *result = value;
            else
                VariantClear(&value);
            return S_OK;
        }
        const std::string_view message = answer.Text();
        answer.End();
        if (exception) {
            *exception = EXCEPINFO {};
            // The caller owns this string. Whatever went wrong in the program, the engine sees
            // DISP_E_EXCEPTION with this text.
            exception->bstrDescription = Utf8ToBstr(message);
            exception->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
    } catch (const ch::EChannelError&) {
        _exit(kProgramGone);
    }
}

bool THostChannel::Has(uint32_t handle, const IID& iid)
{
    ch::TFrameWriter frame(ch::TMessage::Query);
    frame.U32(handle);
    frame.Iid(iid);
    const std::string reply = Exchange(frame.Take(), ch::TMessage::Answer);
    if (reply.size() != 1)
        _exit(kProgramGone);
    return reply[0] != 0;
}

// Exit code 0 says that a report was delivered, not that the script succeeded; that is in the
// frame's first byte. _exit skips destructors, so the engine and the proxies are not torn down.
[[noreturn]] void Report(int fd, bool ok, std::string_view message, int line)
{
    ch::TFrameWriter frame(ch::TMessage::Done);
    frame.U8(ok ? 1 : 0);
    frame.Text(message);
    frame.I32(line);
    SendAll(fd, frame.Take());
    _exit(0);
}

} // namespace

// Does not return: each path ends in Report or _exit. The fields must be read in exactly the order
// the program wrote them.
void ServeScriptHost(int fd)
{
    // Ends with the program, whatever the script is doing then.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const std::string start = ReceiveFrame(fd);
    try {
        ch::TFrameReader frame(start);
        if (frame.Message() != ch::TMessage::Start)
            _exit(kProgramGone);
        const std::shared_ptr<const TScriptTypeLibrary> library = ch::TakeLibrary(frame);
        const std::string_view code = frame.Text();
        const std::string_view fileName = frame.Text();
        TScriptLimits limits;
        // A limit of 10000 ms from the program becomes 15000 ms here.
        limits.Time = std::chrono::milliseconds(frame.U64()) + kTimeGrace;
        limits.MemoryBytes = frame.U64();
        limits.GrowthBytes = 0; // the program's own growth is the program's to watch
        auto channel = new THostChannel(fd); // lives until the process ends, as the engine
        auto engine = new TScriptEngine(library, limits);
        for (uint32_t count = frame.U32(); count > 0; --count) {
            // Read into locals one by one, because the order in which call arguments are evaluated
            // is not fixed in C++ and the fields would get mixed up.
            const std::string_view progId = frame.Text();
            const uint32_t handle = frame.U32();
            const std::string_view interfaceName = frame.Text();
            engine->RegisterServer(progId, channel->ProxyOf(handle), interfaceName);
        }
        frame.End();
        engine->Run(code, fileName);
    } catch (const EScriptError& e) {
        // Has to stand before the std::exception handler, which would also catch this type and
        // lose the line number.
        Report(fd, false, e.what(), e.GetLine());
    } catch (const ch::EChannelError&) {
        _exit(kProgramGone);
    } catch (const std::exception& e) {
        Report(fd, false, e.what(), 0);
    }
    Report(fd, true, {}, 0);
}

} // namespace script
