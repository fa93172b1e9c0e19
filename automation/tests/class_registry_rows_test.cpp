/*
 * Checks the generated tables that tie class names to wrapper and interface names. Units gathers
 * six tables with their expected sizes. One test holds the rows against the naming rule and the
 * type library's interface ids, the other looks the class names up in a registry filled by the
 * registration functions.
 */
#include "automation/generated/class_registry_rows.h"
#include "automation/tests/type_library_rows.h"

#include "diagrams/views/uml_view_unit.h"
#include "framework/core/class_registry.h"
#include "framework/declarations/core_unit.h"
#include "framework/declarations/extension_unit.h"
#include "framework/declarations/view_unit.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_unit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace MORVANE;

namespace {

struct UnitRows {
    const char* Unit;
    std::span<const TClassRegistryRow> Rows;
    size_t Count;
};

std::vector<UnitRows> Units()
{
    return { { "CoreAuto", CoreAutoRows(), 18 }, { "ExtCoreAuto", ExtCoreAutoRows(), 9 },
        { "UMLModelsAuto", UMLModelsAutoRows(), 109 }, { "ViewCoreAuto", ViewCoreAutoRows(), 10 },
        { "UMLViewsAuto", UMLViewsAutoRows(), 76 }, { "UMLAuxAuto", UMLAuxAutoRows(), 3 } };
}

TEST(ClassRegistryRowsTest, EachUnitHasItsRowsNamedByOneRule)
{
    std::set<std::string> classes;
    for (const UnitRows& unit : Units()) {
        EXPECT_EQ(unit.Rows.size(), unit.Count) << unit.Unit;
        for (const TClassRegistryRow& row : unit.Rows) {
            // The names share the stem left after the first letter: PUMLClass gives UMLClass,
            // hence PUMLClassAuto and IUMLClass.
            const std::string stem = std::string(row.ClassName).substr(1);
            EXPECT_EQ(row.ClassName, "P" + stem);
            EXPECT_EQ(row.WrapperClassName, "P" + stem + "Auto");
            EXPECT_EQ(row.InterfaceName, "I" + stem);
            const TInterfaceRow* interface = FindInterface(row.InterfaceName);
            // Fatal, because the next check dereferences the row found.
            ASSERT_NE(interface, nullptr) << row.InterfaceName;
            EXPECT_EQ(*row.InterfaceId, *interface->Iid) << row.InterfaceName;
            // The set spans the units, so a class listed in two of them fails as well as one
            // repeated within a unit.
            EXPECT_TRUE(classes.insert(row.ClassName).second) << row.ClassName << " twice";
        }
    }
    // The sum of the unit counts: 18 + 9 + 109 + 10 + 76 + 3.
    EXPECT_EQ(classes.size(), 225u);
    EXPECT_STREQ(CoreAutoRows().front().ClassName, "PMetaElement");
    EXPECT_STREQ(UMLModelsAutoRows()[55].ClassName, "PUMLClass");
}

// Every row names a class the model units register. The abstract text view base may have no
// entry: it never has instances, so its row has no effect either way.
TEST(ClassRegistryRowsTest, RowsNameTheRegisteredClasses)
{
    PClassRegistry registry;
    RegisterCoreClasses(registry);
    RegisterViewClasses(registry);
    RegisterExtensionClasses(registry);
    RegisterUMLClasses(registry);
    RegisterUMLViewClasses(registry);
    RegisterUMLAuxClasses(registry);
    // Missing names are collected first, so that one failure shows them together.
    std::set<std::string> unregistered;
    for (const UnitRows& unit : Units())
        for (const TClassRegistryRow& row : unit.Rows)
            if (!registry.FindByName(row.ClassName))
                unregistered.insert(row.ClassName);
    // Erasing a name that is not in the set does nothing, so the test passes whether or not that
    // class is registered.
    unregistered.erase("PUMLCustomTextView");
    EXPECT_EQ(unregistered, std::set<std::string> {});
}

} // namespace
