#include "automation/generated/impl/uml_attribute_members.h"
#include "automation/generated/impl/uml_class_members.h"
#include "automation/generated/impl/uml_operation_members.h"
#include "automation/generated/impl/uml_parameter_members.h"
#include "automation/wrappers/wrapper_class.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace MORVANE;

namespace {

// A walk over a large model (an export's count pass) makes a wrapper for every object it is
// handed, and each wrapper is fresh memory that walk pays for: the wrappers of the most
// numerous elements fit in one cache line, the piece of line memory each wrapper takes.
TEST(WrapperFootprintTest, WrappersOfTheCommonestElementsFitInSixtyFourBytes)
{
    struct TCase {
        const char* Name;
        std::size_t Size;
    };
    const TCase cases[] = {
        { "IUMLClass", sizeof(IUMLClassMembers<PWrapperBase<IUMLClass>>) },
        { "IUMLAttribute", sizeof(IUMLAttributeMembers<PWrapperBase<IUMLAttribute>>) },
        { "IUMLOperation", sizeof(IUMLOperationMembers<PWrapperBase<IUMLOperation>>) },
        { "IUMLParameter", sizeof(IUMLParameterMembers<PWrapperBase<IUMLParameter>>) },
    };
    for (const TCase& wrapper : cases)
        EXPECT_LE(wrapper.Size, std::size_t { 64 }) << wrapper.Name;
}

} // namespace
