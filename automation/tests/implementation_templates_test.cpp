#include "automation/generated/impl/morvane_members.h"
#include "automation/generated/type_library_members.h"
#include "automation/tests/recording_frame.h"
#include "automation/tests/type_library_rows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Every implementation template compiled in full against the SDK: each body calls a member
// template with the types of its slot.
#define MORVANE_INSTANTIATE(I) template class MORVANE::I##OwnMembers<TRecordingOperations<MORVANE::I>>;
MORVANE_OWN_MEMBERS(MORVANE_INSTANTIATE)

namespace {

TEST(ImplementationTemplatesTest, EveryInterfaceWithTemplateMembersHasATemplate)
{
    std::set<std::string> withOperations;
    for (const TMemberRow& member : AllMembers())
        if (*member.Operation)
            withOperations.insert(member.Interface);
#define MORVANE_NAME(I) #I,
    const std::set<std::string> templates { MORVANE_OWN_MEMBERS(MORVANE_NAME) };
#undef MORVANE_NAME
    EXPECT_EQ(templates, withOperations);
    EXPECT_GT(templates.size(), 100u);
}

} // namespace
