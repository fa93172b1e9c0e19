// Packages, classes, features, use cases, components and nodes of a petal file made in the
// project's four view models.
#include "addins/petal_import/tests/petal_test_support.h"
#include "addins/petal_import/tests/rose_import_fixture.h"

namespace MC = MORVANE::Client;
using ilvaset::testing::PetalFile;

TEST_F(RoseImportTest, ClassesOfTheOrderModelLandInTheLogicalView)
{
    Import(ReadFixture("order_model.mdl"));
    EXPECT_EQ(OwnedNames(Get<MC::UMLModel>({ "Logical View" })).size() > 0, true);
    const MC::UMLClass customer = Get<MC::UMLClass>({ "Logical View", "Customer" });
    ASSERT_TRUE(customer);
    EXPECT_TRUE(customer.GetIsAbstract());
    EXPECT_EQ(customer.GetStereotypeName(), "entity");
    const MC::UMLInterface order = Get<MC::UMLInterface>({ "Logical View", "Order" });
    EXPECT_TRUE(order);
    // The two data tokens of the collaboration are the only objects left out.
    EXPECT_EQ(Logged("\"Data Token\"").size(), 2u);
    EXPECT_EQ(Logged("(이유:").size(), 2u) << ::testing::PrintToString(Log);
}
