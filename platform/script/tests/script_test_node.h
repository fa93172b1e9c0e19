/*
 * Gives the script tests a COM object whose members are declared in three matching forms: C++
 * interfaces, dispatch tables that tie names and numbers to their methods, and a JSON text
 * describing the same members. TNode implements the interfaces and hands kNodeTable to
 * DispatchImpl when it is constructed. The JSON writes the dispatch numbers in decimal, so 0x200
 * in a table is 512 there, and a change to a member has to be made in all three forms. The node's
 * state lies in public fields, which a test can set or inspect without a call through the
 * interface.
 */
#pragma once

// Objects of the component runtime for the script tests, described by a small type library of
// their own: a node with properties of every kind, an ancestor interface, and calls that fail.
#include "platform/mcom/bstr.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch_table.h"
#include "platform/mcom/error_info.h"

#include <functional>
#include <string>

namespace {

// The same numbers stand in the JSON literals, and put_Shape relies on them running without a gap
// from tsCircle to tsTriangle.
enum TestShape : int32_t { tsCircle = 0, tsSquare = 1, tsTriangle = 2 };

// Must agree with the iid strings in the JSON; the last byte tells the two interfaces apart.
constexpr IID IID_ITestBase { 0x5C1B0001, 0x1111, 0x4222, { 0x83, 0x33, 0, 0, 0, 0, 0, 1 } };
constexpr IID IID_ITestNode { 0x5C1B0002, 0x1111, 0x4222, { 0x83, 0x33, 0, 0, 0, 0, 0, 2 } };

// The protected destructor keeps callers from deleting through the interface: an object goes away
// by its reference count.
struct ITestBase : IDispatch {
    virtual HRESULT get_Title(BSTR* value) = 0;

protected:
    ~ITestBase() = default;
};
MCOM_INTERFACE(ITestBase, IDispatch, IID_ITestBase);

// Results come back through the last pointer argument, since the HRESULT is taken up by success or
// failure.
struct ITestNode : ITestBase {
    virtual HRESULT get_Name(BSTR* value) = 0;
    virtual HRESULT put_Name(BSTR value) = 0;
    virtual HRESULT get_Count(int32_t* value) = 0;
    virtual HRESULT put_Count(int32_t value) = 0;
    virtual HRESULT get_Flag(VARIANT_BOOL* value) = 0;
    virtual HRESULT put_Flag(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Shape(TestShape* value) = 0;
    virtual HRESULT put_Shape(TestShape value) = 0;
    virtual HRESULT get_Child(ITestNode** value) = 0;
    virtual HRESULT AsBase(ITestBase** value) = 0;
    virtual HRESULT Add(int32_t a, int32_t b, int32_t* sum) = 0;
    virtual HRESULT Adopt(ITestNode* node, BSTR* name) = 0;
    virtual HRESULT IsChild(ITestNode* node, VARIANT_BOOL* answer) = 0;
    virtual HRESULT Describe(VARIANT value, BSTR* text) = 0;
    virtual HRESULT Fail(BSTR message) = 0;
    virtual HRESULT Nothing(ITestNode** value) = 0;

protected:
    ~ITestNode() = default;
};
MCOM_INTERFACE(ITestNode, ITestBase, IID_ITestNode);

const DispatchMember kBaseMembers[] = {
    DispPropertyGet<&ITestBase::get_Title>("Title", 0x100),
};
const DispatchTable kBaseTable = MakeDispatchTable(kBaseMembers);
// A getter and its setter share one name and one number, so only the kind of access tells them
// apart.
const DispatchMember kNodeMembers[] = {
    DispPropertyGet<&ITestNode::get_Name>("Name", 0x200),
    DispPropertyPut<&ITestNode::put_Name>("Name", 0x200),
    DispPropertyGet<&ITestNode::get_Count>("Count", 0x201),
    DispPropertyPut<&ITestNode::put_Count>("Count", 0x201),
    DispPropertyGet<&ITestNode::get_Flag>("Flag", 0x202),
    DispPropertyPut<&ITestNode::put_Flag>("Flag", 0x202),
    DispPropertyGet<&ITestNode::get_Shape>("Shape", 0x203),
    DispPropertyPut<&ITestNode::put_Shape>("Shape", 0x203),
    DispPropertyGet<&ITestNode::get_Child>("Child", 0x204),
    DispMethod<&ITestNode::AsBase>("AsBase", 0x205),
    DispMethod<&ITestNode::Add>("Add", 0x206),
    DispMethod<&ITestNode::Adopt>("Adopt", 0x207),
    DispMethod<&ITestNode::IsChild>("IsChild", 0x208),
    DispMethod<&ITestNode::Describe>("Describe", 0x209),
    DispMethod<&ITestNode::Fail>("Fail", 0x20A),
    DispMethod<&ITestNode::Nothing>("Nothing", 0x20B),
};
// Title is missing from kNodeMembers, so the base table goes along here for the inherited member.
const DispatchTable kNodeTable = MakeDispatchTable(kNodeMembers, &kBaseTable);

// The description the bridge works from, in the generator's JSON form.
constexpr const char* kLibraryJson = R"({
  "enumerations": [{"name": "TestShape", "literals": {"tsCircle": 0, "tsSquare": 1, "tsTriangle": 2}}],
  "interfaces": [
    {"name": "ITestBase", "iid": "{5C1B0001-1111-4222-8333-000000000001}", "parent": "IDispatch", "members": [
      {"name": "Title", "kind": "get", "dispid": 256, "params": [], "result": {"type": "BSTR"}}]},
    {"name": "ITestNode", "iid": "{5C1B0002-1111-4222-8333-000000000002}", "parent": "ITestBase", "members": [
      {"name": "Name", "kind": "get", "dispid": 512, "params": [], "result": {"type": "BSTR"}},
      {"name": "Name", "kind": "put", "dispid": 512, "params": [{"name": "", "type": "BSTR"}]},
      {"name": "Count", "kind": "get", "dispid": 513, "params": [], "result": {"type": "long"}},
      {"name": "Count", "kind": "put", "dispid": 513, "params": [{"name": "", "type": "long"}]},
      {"name": "Flag", "kind": "get", "dispid": 514, "params": [], "result": {"type": "VARIANT_BOOL"}},
      {"name": "Flag", "kind": "put", "dispid": 514, "params": [{"name": "", "type": "VARIANT_BOOL"}]},
      {"name": "Shape", "kind": "get", "dispid": 515, "params": [], "result": {"type": "TestShape"}},
      {"name": "Shape", "kind": "put", "dispid": 515, "params": [{"name": "", "type": "TestShape"}]},
      {"name": "Child", "kind": "get", "dispid": 516, "params": [], "result": {"type": "ITestNode"}},
      {"name": "AsBase", "kind": "method", "dispid": 517, "params": [], "result": {"type": "ITestBase"}},
      {"name": "Add", "kind": "method", "dispid": 518, "params": [{"name": "A", "type": "long"}, {"name": "B", "type": "long"}], "result": {"type": "long"}},
      {"name": "Adopt", "kind": "method", "dispid": 519, "params": [{"name": "Node", "type": "ITestNode"}], "result": {"type": "BSTR"}},
      {"name": "IsChild", "kind": "method", "dispid": 520, "params": [{"name": "Node", "type": "ITestNode"}], "result": {"type": "VARIANT_BOOL"}},
      {"name": "Describe", "kind": "method", "dispid": 521, "params": [{"name": "Value", "type": "VARIANT"}], "result": {"type": "BSTR"}},
      {"name": "Fail", "kind": "method", "dispid": 522, "params": [{"name": "Message", "type": "BSTR"}]},
      {"name": "Nothing", "kind": "method", "dispid": 523, "params": [], "result": {"type": "ITestNode"}}]}
  ]})";

// Reference counted, and created with MakeComObject as get_Child does.
class TNode final : public DispatchImpl<ITestNode, ComObject<ITestNode>> {
public:
    TNode()
        : DispatchImpl(kNodeTable)
    {
    }

    // Kept in UTF-16, the form of a BSTR, so that it passes in and out without conversion.
    std::u16string Name = u"root";
    int32_t Count = 0;
    VARIANT_BOOL Flag = VARIANT_FALSE;
    TestShape Shape = tsCircle;
    // Empty until get_Child is first called, so IsChild answers VARIANT_FALSE for every node
    // before that.
    ComPtr<ITestNode> ChildNode;
    // Holds a reference to the last node given to Adopt: a node that adopts itself stays alive
    // until this is cleared.
    ComPtr<ITestNode> Adopted;
    // Counts the refused calls of Add as well.
    int Adds = 0;
    // Runs in every Add; false makes it fail.
    std::function<bool()> OnAdd;

    HRESULT get_Title(BSTR* value) override
    {
        *value = Utf8ToBstr("Node");
        return S_OK;
    }
    // The length is passed along, so a name with a null character inside comes back whole. The
    // caller frees the string.
    HRESULT get_Name(BSTR* value) override
    {
        *value = SysAllocStringLen(Name.data(), static_cast<UINT>(Name.size()));
        return S_OK;
    }
    HRESULT put_Name(BSTR value) override
    {
        // A null BSTR counts as a string of length 0 and leaves the name empty.
        Name.assign(value, SysStringLen(value));
        return S_OK;
    }
    HRESULT get_Count(int32_t* value) override
    {
        *value = Count;
        return S_OK;
    }
    HRESULT put_Count(int32_t value) override
    {
        Count = value;
        return S_OK;
    }
    HRESULT get_Flag(VARIANT_BOOL* value) override
    {
        *value = Flag;
        return S_OK;
    }
    HRESULT put_Flag(VARIANT_BOOL value) override
    {
        // Stored as it comes: 1 reads back as 1, not as VARIANT_TRUE, which is -1.
        Flag = value;
        return S_OK;
    }
    HRESULT get_Shape(TestShape* value) override
    {
        *value = Shape;
        return S_OK;
    }
    HRESULT put_Shape(TestShape value) override
    {
        // An enum argument can carry any 32-bit number, so 3 or -1 is refused here and the old
        // shape stays.
        if (value < tsCircle || value > tsTriangle)
            return ErrorResult(E_INVALIDARG, IID_ITestNode, "No such shape");
        Shape = value;
        return S_OK;
    }
    HRESULT get_Child(ITestNode** value) override
    {
        // The child is made on first request and kept, so later calls return the same object. The
        // copy that is detached carries a reference of its own for the caller, while ChildNode
        // keeps the node's.
        if (!ChildNode)
            ChildNode = ComPtr<ITestNode>(MakeComObject<TNode>().Get());
        *value = ComPtr<ITestNode>(ChildNode).Detach();
        return S_OK;
    }
    HRESULT AsBase(ITestBase** value) override
    {
        // The caller receives a reference it must release, to this same object under its ancestor
        // interface.
        AddRef();
        *value = this;
        return S_OK;
    }
    HRESULT Add(int32_t a, int32_t b, int32_t* sum) override
    {
        // Counted before OnAdd runs, so the hook already sees the new number. With no hook set the
        // call goes ahead; on refusal the sum is left untouched.
        ++Adds;
        if (OnAdd && !OnAdd())
            return ErrorResult(E_FAIL, IID_ITestNode, "Add refused");
        *sum = a + b;
        return S_OK;
    }
    HRESULT Adopt(ITestNode* node, BSTR* name) override
    {
        // The new reference replaces the one held before, and a null node just drops it.
        Adopted = ComPtr<ITestNode>(node);
        *name = nullptr;
        // With a node, its own get_Name fills the result and supplies the HRESULT; without one the
        // text is "none" and the comma expression yields S_OK.
        return node ? node->get_Name(name) : (*name = Utf8ToBstr("none"), S_OK);
    }
    HRESULT IsChild(ITestNode* node, VARIANT_BOOL* answer) override
    {
        // Two interface pointers to one object may differ, but COM promises the same IUnknown
        // pointer each time, so identity is compared on that.
        ComPtr<IUnknown> a, b;
        if (node)
            node->QueryInterface(IID_IUnknown, a.ReceiveVoid());
        // With neither a node nor a child both pointers are null and equal, which is why the
        // answer below also asks for a node.
        if (ChildNode)
            ChildNode->QueryInterface(IID_IUnknown, b.ReceiveVoid());
        *answer = node && a.Get() == b.Get() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    // Answers the type number of the VARIANT in decimal, "3" for VT_I4 or "8" for VT_BSTR, so a
    // test can tell how a script value was passed.
    HRESULT Describe(VARIANT value, BSTR* text) override
    {
        *text = Utf8ToBstr(std::to_string(value.vt));
        return S_OK;
    }
    HRESULT Fail(BSTR message) override
    {
        // The text comes from the caller, so a test can check that its own message arrives with
        // the error.
        return ErrorResult(E_FAIL, IID_ITestNode, BstrToUtf8(message), "Test.Node");
    }
    // Success with a null object: S_OK alone does not promise a node.
    HRESULT Nothing(ITestNode** value) override
    {
        *value = nullptr;
        return S_OK;
    }
};

} // namespace
