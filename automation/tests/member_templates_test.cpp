/*
 * Checks that late-bound calls on the automation interfaces end in the right implementation. Probe
 * classes stack the generated member templates on stubs that record each call as a text, and the
 * first test invokes every member of a chain through IDispatch and compares that text with the one
 * built from its type library row. The second test compares such built texts with literals written
 * by hand, so the expectations do not rest on the rows alone.
 */
#include "automation/generated/impl/morvane_members.h"
#include "automation/generated/type_library_members.h"
#include "automation/tests/recording_frame.h"
#include "automation/tests/type_library_rows.h"

#include "platform/mcom/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace MORVANE;

namespace {

// Every member of an interface chain, answered by Special: the implementation templates put
// above it replace the template members.
#define MORVANE_SPECIAL_STUB(I, function, types, ...)                                                        \
    HRESULT function types override                                                                          \
    {                                                                                                        \
        return this->Special(#function);                                                                     \
    }
// I##Stubs overrides the whole chain with functions that record "special" and their name, and
// I##Members then overrides those that have a template. A member without a template falls through
// to its stub, which is how the test tells the two kinds apart.
#define MORVANE_PROBE(I)                                                                                     \
    class I##Stubs : public TRecordingFrame<I> {                                                             \
    public:                                                                                                  \
        MORVANE_CHAIN_##I(MORVANE_SPECIAL_STUB)                                                              \
    };                                                                                                       \
    using I##Probe = I##Members<I##Stubs>;

// A deep chain of each family: model elements, association ends, UML and framework views,
// diagrams, extensions.
MORVANE_PROBE(IUMLClass)
MORVANE_PROBE(IUMLAssociationEndRole)
MORVANE_PROBE(IUMLAssociationRoleView)
MORVANE_PROBE(IEdgeLabelView)
MORVANE_PROBE(IUMLSequenceDiagram)
MORVANE_PROBE(ITaggedValue)

struct ProbeCase {
    // Selects the dispatch table and the member rows, so it must name the interface that Make's
    // probe implements; otherwise the ids invoked would belong to another interface.
    const char* Interface;
    // Makes the probe; answers its IDispatch and the call it recorded last.
    std::function<IDispatch*(const std::string*&)> Make;
};

// AddRef gives the caller a reference that it must release. lastCall is pointed at a string held
// by the probe, so it is set once, shows the newest call after each Invoke, and must not be read
// after the release.
template <class P> std::function<IDispatch*(const std::string*&)> Maker()
{
    return [](const std::string*& lastCall) -> IDispatch* {
        P* probe = new P;
        probe->AddRef();
        lastCall = &probe->GetLastCall();
        return probe;
    };
}

// Calls a member late-bound with empty arguments, as a script would with missing values.
HRESULT InvokeEmpty(IDispatch* target, const TMemberRow& member, UINT argumentCount)
{
    // VariantInit makes each argument VT_EMPTY. With no arguments the vector is empty and cArgs is
    // 0, so its data pointer is not read.
    std::vector<VARIANT> args(argumentCount);
    for (VARIANT& v : args)
        VariantInit(&v);
    // IDispatch expects the new value of a property put as a named argument with this id. A put
    // with one argument thus has cArgs 1 and cNamedArgs 1, while other kinds of call pass no named
    // arguments.
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = member.Kind == DISPATCH_PROPERTYPUT;
    DISPPARAMS params { args.data(), put ? &named : nullptr, argumentCount, put ? 1u : 0u };
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr
        = target->Invoke(member.Id, IID_NULL, 0, member.Kind, &params, &result, nullptr, nullptr);
    // The result may own a string or an object reference, which is freed here because the test
    // compares the recorded text and not the value.
    VariantClear(&result);
    return hr;
}

// Walks from the interface's own table up through its parents and takes the first match. Kind is
// compared as well as Id because the getter and setter of a property share one id but can differ
// in their number of parameters.
UINT ArgumentCount(const TInterfaceRow& interface, const TMemberRow& member)
{
    for (const DispatchTable* table = interface.Table; table; table = table->Parent)
        for (size_t i = 0; i < table->Count; ++i)
            if (table->Members[i].Id == member.Id && table->Members[i].Kind == member.Kind)
                return table->Members[i].ParamCount;
    // Marks the test as failed but lets it go on, so the other members are still checked.
    ADD_FAILURE() << member.Function << " is in no dispatch table";
    return 0;
}

// Builds the text a probe should record. Operation "CollectionAdd" with Meta "ClientDependencies"
// and MetaClass "UMLDependency" gives all three, parted by spaces; an empty MetaClass gives two
// words, as in "CollectionAt Behaviors"; an empty Operation gives "special put_Tag".
std::string ExpectedCall(const TMemberRow& member)
{
    if (!*member.Operation)
        return std::string("special ") + member.Function;
    std::string call = std::string(member.Operation) + " " + member.Meta;
    if (*member.MetaClass)
        call += std::string(" ") + member.MetaClass;
    return call;
}

// Late-bound calls reach the slot their dispatch table names, and that slot is the template
// member the source declares (with its meta-model names) or the hand-written one.
TEST(MemberTemplatesTest, EveryMemberOfAChainReachesItsTemplateOrItsOwnCode)
{
    const ProbeCase cases[] = {
        { "IUMLClass", Maker<IUMLClassProbe>() },
        { "IUMLAssociationEndRole", Maker<IUMLAssociationEndRoleProbe>() },
        { "IUMLAssociationRoleView", Maker<IUMLAssociationRoleViewProbe>() },
        { "IEdgeLabelView", Maker<IEdgeLabelViewProbe>() },
        { "IUMLSequenceDiagram", Maker<IUMLSequenceDiagramProbe>() },
        { "ITaggedValue", Maker<ITaggedValueProbe>() },
    };
    for (const ProbeCase& c : cases) {
        const std::string* lastCall = nullptr;
        IDispatch* probe = c.Make(lastCall);
        const TInterfaceRow& interface = *FindInterface(c.Interface);
        for (const TMemberRow* member : ChainMembers(c.Interface)) {
            // EXPECT rather than ASSERT, so that one run reports each member that fails and the
            // loop still reaches the Release below.
            EXPECT_EQ(InvokeEmpty(probe, *member, ArgumentCount(interface, *member)), S_OK)
                << c.Interface << "::" << member->Function;
            EXPECT_EQ(*lastCall, ExpectedCall(*member)) << c.Interface << "::" << member->Function;
        }
        probe->Release();
    }
}

// The rows cover cases where a name cannot simply be derived from the function: put_Type_ keeps
// its underscore, GetBehaviorAt maps to the plural Behaviors, and LineColor is read by ColourRead
// but written by AttributeWrite.
TEST(MemberTemplatesTest, TemplateMembersCarryTheirMetaModelNames)
{
    const struct {
        const char* Interface;
        const char* Function;
        const char* Call;
    } cases[] = {
        { "IUMLModelElement", "AddClientDependency", "CollectionAdd ClientDependencies UMLDependency" },
        { "IUMLModelElement", "IndexOfComment", "CollectionIndexOf Comments UMLComment" },
        { "IUMLModelElement", "GetBehaviorAt", "CollectionAt Behaviors" },
        { "IUMLModelElement", "put_Container", "ReferenceWrite Container UMLComponent" },
        { "IUMLMessage", "InsertConformingStimulus", "CollectionInsert ConformingStimuli UMLStimulus" },
        { "IUMLObjectFlowState", "put_Type_", "ReferenceWrite Type_ UMLClassifier" },
        { "IView", "get_LineColor", "ColourRead LineColor" },
        { "IView", "put_LineColor", "AttributeWrite LineColor" },
        { "IView", "get_FontStyle", "FontStyleRead FontStyle" },
        { "IExtensibleModel", "GetConstraintAt", "CollectionAt Constraints" },
        { "IElement", "put_Tag", "special put_Tag" },
        { "IUMLStructuralFeature", "SetType", "special SetType" },
    };
    for (const auto& c : cases) {
        const auto members = OwnMembers(c.Interface);
        const auto found = std::find_if(members.begin(), members.end(),
            [&](auto* m) { return std::string_view(m->Function) == c.Function; });
        // ASSERT, because the iterator is dereferenced on the next line.
        ASSERT_NE(found, members.end()) << c.Interface << "::" << c.Function;
        EXPECT_EQ(ExpectedCall(**found), c.Call);
    }
}

} // namespace
