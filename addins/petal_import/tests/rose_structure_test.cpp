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

// A Rose name the program gave the element itself by default is its own, not a clash.
TEST_F(RoseImportTest, NamesAreMadeUniqueAgainstOtherElementsOnly)
{
    Import(PetalFile(R"((object Design "Logical View"
    root_category (object Class_Category "Logical View" quid "LV"
        logical_models (list unit_reference_list
            (object Class "Class1" quid "Q1")
            (object Class "Class2" quid "Q2")
            (object Class "Class1" quid "Q3")
            (object Class "A::B" quid "Q4")
            (object Class "A::C" quid "Q5")
            (object Class_Category "Package1" quid "Q6")))))"));
    EXPECT_EQ(OwnedNames(Get<MC::UMLModel>({ "Logical View" })),
        (std::vector<std::string> {
            "Class1", "Class2", "Class1_", "name-changed", "name-changed_", "Package1" }));
    EXPECT_TRUE(Log.empty()) << ::testing::PrintToString(Log);
}
