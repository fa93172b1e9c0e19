/*
 * Checks the rows that describe a type library against the layout rules they must follow. The
 * expected vtable slots and DISPIDs are counted afresh from the interface rows and their parents,
 * then compared with the row values, the slots the compiler really assigned and the dispatch
 * tables used for lookup by name. Other tests pin literal counts, GUIDs, DISPIDs and enumeration
 * values, so a change that stays consistent with itself but breaks existing clients still shows.
 * The tests read constant data and can run in any order.
 */
#include "automation/tests/type_library_rows.h"

#include "platform/mcom/wide_string.h"
#include "platform/rtl/guid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

using namespace MORVANE;

namespace {

// QueryInterface, AddRef and Release take slots 0 to 2, so a callback interface's own members
// begin at 3.
constexpr int kIUnknownSlots = 3;
// IDispatch adds four methods in slots 3 to 6 after the IUnknown ones, so members of its direct
// children begin at 7.
constexpr int kIDispatchSlots = 7;

// The first slot of an interface's own members: right after its parent's last one.
int FirstSlot(const TInterfaceRow& interface)
{
    if (std::string_view(interface.Parent) == "IDispatch")
        return kIDispatchSlots;
    if (std::string_view(interface.Parent) == "IUnknown")
        return kIUnknownSlots;
    // The recursion climbs until it meets one of the two roots, so an ancestor below them must
    // have a row of its own. A parent directly under IDispatch with 2 members gives its child 7 +
    // 2 = 9.
    return FirstSlot(*FindInterface(interface.Parent))
        + static_cast<int>(OwnMembers(interface.Parent).size());
}

DISPID IdOfName(const DispatchTable& table, const std::string& name)
{
    // Owns the characters that the names array points to, so it has to outlive the lookup.
    WideString wide(name);
    OLECHAR* names[] = { wide.Get() };
    DISPID id = DISPID_UNKNOWN;
    // A failed lookup is reported without ending the test, so the caller's comparison of the id
    // still runs and names the interface.
    EXPECT_EQ(DispatchGetIDsOfNames(table, IID_NULL, names, 1, &id), S_OK) << name;
    return id;
}

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(TypeLibraryLayoutTest, TheLibraryHasItsInterfacesAndMembers)
{
    const auto& interfaces = AllInterfaces();
    EXPECT_EQ(std::count_if(interfaces.begin(), interfaces.end(), [](auto& i) { return i.Dual; }), 234);
    EXPECT_EQ(std::count_if(interfaces.begin(), interfaces.end(), [](auto& i) { return !i.Dual; }), 3);
    EXPECT_EQ(AllMembers().size(), 1601u);
    std::set<std::string> iids;
    // A set refuses a duplicate and returns false in second, so two interfaces sharing an IID are
    // caught here with the name of the later one.
    for (const TInterfaceRow& interface : interfaces)
        EXPECT_TRUE(iids.insert(GUIDToString(*interface.Iid)).second) << interface.Name;
}

// Slots: the parent's last slot, then one per get, put and method in declaration order.
TEST(TypeLibraryLayoutTest, EveryMemberSitsInTheSlotTheRuleGives)
{
    for (const TInterfaceRow& interface : AllInterfaces()) {
        int slot = FirstSlot(interface);
        for (const TMemberRow* member : OwnMembers(interface.Name)) {
            // The compiled slot and the slot in the row are held to the same count separately, so
            // a failure tells whether the C++ declaration or the row has moved.
            EXPECT_EQ(member->CompiledSlot(), slot) << interface.Name << "::" << member->Function;
            EXPECT_EQ(member->Slot, slot) << interface.Name << "::" << member->Function;
            ++slot;
        }
    }
}

// DISPIDs: 0x100 * (depth + 1) + k, k counting own members with a property's get and put once.
TEST(TypeLibraryLayoutTest, EveryMemberHasTheDispidTheRuleGives)
{
    for (const TInterfaceRow& interface : AllInterfaces()) {
        // Starts below zero because the first member has no predecessor, counts as new and so
        // brings k to 0.
        int k = -1;
        const TMemberRow* previous = nullptr;
        for (const TMemberRow* member : OwnMembers(interface.Name)) {
            // A put shares the number of the get just before it. At depth 1, get A, put A and
            // method B receive 0x200, 0x200 and 0x201, though they fill three slots. The names are
            // compared as text, not as pointers.
            const bool putOfPrevious = member->Kind == DISPATCH_PROPERTYPUT && previous
                && previous->Kind == DISPATCH_PROPERTYGET && std::string_view(previous->Name) == member->Name;
            if (!putOfPrevious)
                ++k;
            EXPECT_EQ(member->Id, 0x100 * (interface.Depth + 1) + k)
                << interface.Name << "::" << member->Function;
            previous = member;
        }
    }
}

TEST(TypeLibraryLayoutTest, EveryPutFollowsItsGet)
{
    for (const TInterfaceRow& interface : AllInterfaces()) {
        const auto members = OwnMembers(interface.Name);
        for (size_t i = 0; i < members.size(); ++i)
            if (members[i]->Kind == DISPATCH_PROPERTYPUT) {
                // Must end the test here, because i - 1 would wrap around for an unsigned zero and
                // index far outside the vector.
                ASSERT_GT(i, 0u) << interface.Name;
                EXPECT_EQ(members[i - 1]->Kind, DISPATCH_PROPERTYGET)
                    << interface.Name << "::" << members[i]->Name;
                EXPECT_STREQ(members[i - 1]->Name, members[i]->Name);
            }
    }
}

// Each dual interface's table holds its own members in slot order and chains to its parent's.
TEST(TypeLibraryLayoutTest, DispatchTablesHoldTheOwnMembersInSlotOrder)
{
    for (const TInterfaceRow& interface : AllInterfaces()) {
        if (!interface.Dual) {
            EXPECT_EQ(interface.Table, nullptr) << interface.Name;
            continue;
        }
        ASSERT_NE(interface.Table, nullptr) << interface.Name;
        const TInterfaceRow* parent = FindInterface(interface.Parent);
        // A parent without a row of its own gives null, which marks the end of the chain.
        EXPECT_EQ(interface.Table->Parent, parent ? parent->Table : nullptr) << interface.Name;
        const auto members = OwnMembers(interface.Name);
        // Equal counts are a condition for the loop below, which indexes the table and the rows
        // with the same i.
        ASSERT_EQ(interface.Table->Count, members.size()) << interface.Name;
        for (size_t i = 0; i < members.size(); ++i) {
            const DispatchMember& entry = interface.Table->Members[i];
            EXPECT_STREQ(entry.Name, members[i]->Name) << interface.Name;
            EXPECT_EQ(entry.Id, members[i]->Id) << interface.Name << "::" << members[i]->Function;
            EXPECT_EQ(entry.Kind, members[i]->Kind) << interface.Name << "::" << members[i]->Function;
        }
    }
}

// A late-bound client finds every member of an interface and of its ancestors by name, in any
// letter case, with the DISPID of the interface that declares it.
TEST(TypeLibraryLayoutTest, EveryNameIsFoundThroughEveryInterfaceThatInheritsIt)
{
    for (const TInterfaceRow& interface : AllInterfaces()) {
        if (!interface.Dual)
            continue;
        // The get and put rows of a property look up the same name and expect the same id. A name
        // declared at two levels with different ids would fail for one of them, as the lookup can
        // return just one.
        for (const TMemberRow* member : ChainMembers(interface.Name))
            EXPECT_EQ(IdOfName(*interface.Table, Lower(member->Name)), member->Id)
                << interface.Name << " " << member->Name;
    }
}

struct NamedDispid {
    const char* Interface;
    const char* Name;
    DISPID Id;
};

TEST(TypeLibraryLayoutTest, InheritedMembersKeepTheDispidOfTheirInterface)
{
    // The expected ids are literals, independent of the rows. The part above the low byte gives
    // the declaring depth: 0x408 is 0x100 * (3 + 1) + 8, the ninth counted member at depth 3,
    // whichever descendant is asked.
    const NamedDispid cases[] = {
        { "IUMLClass", "Tag", 0x200 },
        { "IUMLAttribute", "Tag", 0x200 },
        { "IUMLClassView", "Tag", 0x200 },
        { "IUMLClass", "Name", 0x300 },
        { "IUMLTransition", "Name", 0x300 },
        { "IUMLClass", "Visibility", 0x600 },
        { "IUMLSubactivityState", "Visibility", 0x600 },
        { "IUMLClass", "GetStereotype", 0x408 },
        { "IUMLClass", "IsActive", 0xA00 },
        // One level nearer IDispatch than the model elements.
        { "IUMLTemplateParameter", "ParameterType", 0x600 },
        { "IUMLObjectFlowState", "IsSynch", 0xA00 },
        { "IUMLSubactivityState", "IsDynamic", 0xB00 },
        // The tail's property label comes before the head's.
        { "IUMLAssociationRoleView", "TailPropertyLabel", 0x606 },
        { "IUMLAssociationRoleView", "HeadPropertyLabel", 0x607 },
        // Siblings with the same option: equal DISPIDs, no shared parent.
        { "IUMLSequenceDiagram", "ShowSequenceNumber", 0x600 },
        { "IUMLCollaborationDiagram", "ShowSequenceNumber", 0x600 },
        { "IUMLSequenceRoleDiagram", "ShowActivation", 0x602 },
        { "IUMLFactory", "CreateTransitionView", 0x273 },
        { "IExtensibleModel", "GetTaggedValue", 0x423 },
    };
    for (const NamedDispid& c : cases) {
        const TInterfaceRow* interface = FindInterface(c.Interface);
        ASSERT_NE(interface, nullptr) << c.Interface;
        EXPECT_EQ(IdOfName(*interface->Table, c.Name), c.Id) << c.Interface << " " << c.Name;
    }
}

TEST(TypeLibraryLayoutTest, SlotNineOfEveryElementInterfaceIsGetGuid)
{
    int elementInterfaces = 0;
    for (const TInterfaceRow& interface : AllInterfaces()) {
        const auto chain = ChainMembers(interface.Name);
        // The chain starts with the topmost ancestor that has members, so its first entry tells
        // whether the interface belongs to the IElement family. The emptiness test must come
        // first, since front() needs an element.
        if (chain.empty() || std::string_view(chain.front()->Interface) != "IElement")
            continue;
        ++elementInterfaces;
        const auto slotNine = std::find_if(chain.begin(), chain.end(), [](auto* m) { return m->Slot == 9; });
        ASSERT_NE(slotNine, chain.end()) << interface.Name;
        EXPECT_STREQ((*slotNine)->Function, "GetGuid") << interface.Name;
        EXPECT_EQ((*slotNine)->CompiledSlot(), 9) << interface.Name;
    }
    // Keeps the test from passing without having checked anything, should the filter above stop
    // matching.
    EXPECT_GT(elementInterfaces, 200);
}

// An interface without members of its own adds an empty table over its parent's: same
// DISPIDs, and its children's slots continue where the parent's ended.
TEST(TypeLibraryLayoutTest, InterfacesWithoutOwnMembersRepeatTheirParent)
{
    int empty = 0;
    for (const TInterfaceRow& interface : AllInterfaces()) {
        if (!OwnMembers(interface.Name).empty())
            continue;
        ++empty;
        // Ends the test before the null table of a callback interface could be dereferenced below.
        ASSERT_TRUE(interface.Dual) << interface.Name;
        EXPECT_EQ(interface.Table->Count, 0u) << interface.Name;
        EXPECT_EQ(interface.Table->Parent, FindInterface(interface.Parent)->Table) << interface.Name;
        EXPECT_EQ(FirstSlot(interface),
            FirstSlot(*FindInterface(interface.Parent))
                + static_cast<int>(OwnMembers(interface.Parent).size()))
            << interface.Name;
    }
    EXPECT_EQ(empty, 95);
}

TEST(TypeLibraryLayoutTest, CallbackInterfacesDeriveFromIUnknown)
{
    // Checked while compiling, so giving one of these interfaces an IDispatch base stops the
    // build.
    static_assert(!std::is_base_of_v<IDispatch, IEventSubscriber>);
    static_assert(!std::is_base_of_v<IDispatch, IMorvaneAddIn>);
    static_assert(!std::is_base_of_v<IDispatch, IMorvaneAddInPane>);
    // Keyed by function name alone, so the names must differ across the three interfaces. A member
    // missing from the map makes at() throw and fails the test, so a new callback has to be
    // entered here.
    const std::map<std::string, int> slots { { "NotifyEvent", 3 }, { "InitializeAddIn", 3 },
        { "FinalizeAddIn", 4 }, { "DoMenuAction", 5 }, { "CreatePane", 3 }, { "ClosePane", 4 } };
    for (const char* name : { "IEventSubscriber", "IMorvaneAddIn", "IMorvaneAddInPane" })
        for (const TMemberRow* member : OwnMembers(name))
            EXPECT_EQ(member->CompiledSlot(), slots.at(member->Function)) << member->Function;
}

TEST(TypeLibraryLayoutTest, GuidsAreTheLibrarys)
{
    // Clients and registrations identify the library and its interfaces by these values, so they
    // are compared with literal text.
    EXPECT_EQ(GUIDToString(LIBID_MORVANE), "{4DDF767D-D515-44DA-B05E-1EA0FE73FBC7}");
    EXPECT_EQ(GUIDToString(CLSID_MorvaneApplication), "{0F6753BD-9775-4011-90B2-594B2E71CC6D}");
    EXPECT_EQ(GUIDToString(IID_IElement), "{6BF1C43B-C90E-4E10-AEA9-AAE19D4FA5AF}");
    EXPECT_EQ(GUIDToString(IidOf<IMorvaneAddIn>), "{0F84CF65-8944-4ED4-8C57-49C96616FEBA}");
    EXPECT_EQ(GUIDToString(IidOf<IMorvaneAddInPane>), "{89465DBB-0580-4824-9DE8-AD008D7BA2F2}");
    EXPECT_EQ(GUIDToString(IidOf<IUMLStatechartDiagram>), "{398285B1-8C5B-4299-8F50-961C3CDC6B03}");
    EXPECT_EQ(MORVANE_MajorVersion, 1);
    EXPECT_EQ(MORVANE_MinorVersion, 0);
}

TEST(TypeLibraryLayoutTest, EnumerationsAre32BitOrdinals)
{
    static_assert(sizeof(EventKind) == sizeof(int32_t));
    static_assert(sizeof(UMLVisibilityKind) == sizeof(int32_t));
    // The numbers are part of the binary contract with clients. Pinning values beyond the first
    // catches an enumerator inserted ahead of them, which would shift the ordinals.
    EXPECT_EQ(EVK_APPLICATION_ACTIVATE, 0);
    EXPECT_EQ(EVK_VIEWS_CHANGED, 20);
    EXPECT_EQ(pdkReturn, 3);
    EXPECT_EQ(pkDecision, 6);
    EXPECT_EQ(mkVerificationResult, 2);
    EXPECT_EQ(sdkNone, 2);
}

} // namespace
