// Any bytes as a script run against one automation object: the engine compiles and runs it or
// reports an error, within its time and memory bounds, and never crashes whatever the script
// does with the object (wrong members, wrong argument types, identity games, recursion).

#include "platform/mcom/bstr.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch_table.h"
#include "platform/mcom/error_info.h"
#include "platform/script/script_engine.h"

#include <string>

namespace {

// The same id is spelled out as text in kLibrary, and the two must stay equal.
constexpr IID IID_IFuzzNode { 0x5C1B00F1, 0x2222, 0x4333, { 0x84, 0x44, 0, 0, 0, 0, 0, 1 } };

struct IFuzzNode : IDispatch {
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT get_Count(int32_t* value) = 0;
    virtual HRESULT put_Count(int32_t value) = 0;
    virtual HRESULT get_Next(IFuzzNode** value) = 0;
    virtual HRESULT Link(IFuzzNode* node, VARIANT_BOOL flag, VARIANT* value) = 0;
    virtual HRESULT Fail(BSTR message) = 0;

protected:
    // Protected, so nobody can delete a node through the interface; its lifetime goes by reference
    // counting.
    ~IFuzzNode() = default;
};
MCOM_INTERFACE(IFuzzNode, IDispatch, IID_IFuzzNode);

// The names and numbers here repeat those in kLibrary, which describes the same members to the
// script engine. A change to a member has to be made in the interface, in this table and in that
// text.
const DispatchMember kMembers[] = {
    DispPropertyGet<&IFuzzNode::get_Name>("Name", 1),
    DispPropertyPut<&IFuzzNode::put_Name>("Name", 1),
    DispPropertyGet<&IFuzzNode::get_Count>("Count", 2),
    DispPropertyPut<&IFuzzNode::put_Count>("Count", 2),
    DispPropertyGet<&IFuzzNode::get_Next>("Next", 3),
    DispMethod<&IFuzzNode::Link>("Link", 4),
    DispMethod<&IFuzzNode::Fail>("Fail", 5),
};
const DispatchTable kTable = MakeDispatchTable(kMembers);

constexpr const char* kLibrary = R"({"enumerations": [], "interfaces": [
  {"name": "IFuzzNode", "iid": "{5C1B00F1-2222-4333-8444-000000000001}", "parent": "IDispatch", "members": [
    {"name": "Name", "kind": "get", "dispid": 1, "params": [], "result": {"type": "BSTR"}},
    {"name": "Name", "kind": "put", "dispid": 1, "params": [{"type": "BSTR"}]},
    {"name": "Count", "kind": "get", "dispid": 2, "params": [], "result": {"type": "long"}},
    {"name": "Count", "kind": "put", "dispid": 2, "params": [{"type": "long"}]},
    {"name": "Next", "kind": "get", "dispid": 3, "params": [], "result": {"type": "IFuzzNode"}},
    {"name": "Link", "kind": "method", "dispid": 4, "params": [{"type": "IFuzzNode"}, {"type": "VARIANT_BOOL"}], "result": {"type": "VARIANT"}},
    {"name": "Fail", "kind": "method", "dispid": 5, "params": [{"type": "BSTR"}]}]}]})";

class TFuzzNode final : public DispatchImpl<IFuzzNode, ComObject<IFuzzNode>> {
public:
    explicit TFuzzNode(int depth)
        : DispatchImpl(kTable)
        , FDepth(depth)
    {
    }
    // The caller receives a new string and owns it. Its length is passed explicitly, so a NUL that
    // a script put into the name survives the round trip.
    HRESULT get_Name(BSTR* value) override
    {
        *value = SysAllocStringLen(FName.data(), static_cast<UINT>(FName.size()));
        return S_OK;
    }
    HRESULT put_Name(BSTR value) override
    {
        FName.assign(value, SysStringLen(value));
        return S_OK;
    }
    HRESULT get_Count(int32_t* value) override
    {
        *value = FCount;
        return S_OK;
    }
    HRESULT put_Count(int32_t value) override
    {
        FCount = value;
        return S_OK;
    }
    // The next node is made on first request and then kept, so repeated reads give the same
    // object. The copy is detached to hand the caller a reference of its own while FNext keeps its
    // one. A node at depth 63 still makes one at depth 64, which answers null.
    HRESULT get_Next(IFuzzNode** value) override
    {
        // A bounded chain: at most 64 objects per run.
        if (!FNext && FDepth < 64)
            FNext = ComPtr<IFuzzNode>(MakeComObject<TFuzzNode>(FDepth + 1).Get());
        *value = ComPtr<IFuzzNode>(FNext).Detach();
        return S_OK;
    }
    // The result shows which arguments arrived: 1 for a node plus 2 for a true flag, so a node
    // with a true flag gives 3 and a null node with a false flag gives 0. The node is not stored,
    // so a script cannot close the chain into a cycle that would never be released.
    HRESULT Link(IFuzzNode* node, VARIANT_BOOL flag, VARIANT* value) override
    {
        value->vt = VT_I4;
        value->lVal = (node ? 1 : 0) + (flag ? 2 : 0);
        return S_OK;
    }
    // Gives scripts a failing call whose error text they choose themselves.
    HRESULT Fail(BSTR message) override { return ErrorResult(E_FAIL, IID_IFuzzNode, BstrToUtf8(message)); }

private:
    // Steps from the first node, which has depth 0.
    int FDepth;
    std::u16string FName;
    int32_t FCount = 0;
    ComPtr<IFuzzNode> FNext;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Parsed once and shared by every run, while the node and the engine below are made anew so
    // that no state passes from one input to the next.
    static const auto library = script::TScriptTypeLibrary::FromJson(kLibrary);
    ComPtr<TFuzzNode> node = MakeComObject<TFuzzNode>(0);
    script::TScriptLimits limits;
    // An endless loop or a runaway allocation in the script has to end as an error and not stall
    // the fuzzer: 250 ms, and 16 shifted by 20 bits, which is 16 MiB.
    limits.Time = std::chrono::milliseconds(250);
    limits.MemoryBytes = size_t { 16 } << 20;
    script::TScriptEngine engine(library, limits);
    // The same object is reachable by two routes, as a registered server and as the global "node",
    // so a script can compare or mix the two.
    engine.RegisterServer("Fuzz.Node", node.Get(), "IFuzzNode");
    engine.SetGlobalObject("node", node.Get(), "IFuzzNode");
    // A script error is an ordinary outcome for arbitrary bytes. Other exceptions are left to
    // escape, so the fuzzer sees them as a crash.
    try {
        engine.Run(std::string(reinterpret_cast<const char*>(data), size), "fuzz.js");
    } catch (const script::EScriptError&) {
    }
    return 0;
}
