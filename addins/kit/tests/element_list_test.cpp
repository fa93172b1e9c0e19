/*
 * Checks that an element list keeps each element at its first place, skips empty handles and can
 * be filled again after Clear.
 */
#include "addins/kit/client/element_list.h"
#include "addins/kit/testing/model_maker.h"
#include "addins/kit/tests/kit_host_fixture.h"

namespace {

namespace MC = MORVANE::Client;

class ElementListTest : public KitHostTest { };

TEST_F(ElementListTest, HoldsEachElementOnceInTheOrderGivenAndNoEmptyHandle)
{
    const kit::TModelMaker make(Factory);
    const MC::UMLPackage geo = make.Package(Project, "Geo");
    const MC::UMLClass shape = make.Class(geo, "Shape");
    const MC::UMLClass circle = make.Class(geo, "Circle");
    kit::TElementList list;
    list.Add(shape);
    list.Add(MC::UMLModelElement());
    list.Add(circle);
    // Another handle of the same class, read from its package.
    list.Add(geo.GetOwnedElementAt(0));
    // Circle now stands last, so a list that compared only with its last entry would take shape
    // twice.
    list.Add(shape);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.GetElements()[0].IsSameObject(shape));
    EXPECT_TRUE(list.GetElements()[1].IsSameObject(circle));

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    // Circle was held before, so its return shows that Clear also forgets which elements were
    // seen.
    list.Add(circle);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.GetElements()[0].IsSameObject(circle));
}

} // namespace
