/*
 * Checks that registering the UML document classes adds four entries in a fixed order and that a
 * repeat adds none, first on a local registry and then on the global one.
 */
#include "framework/core/class_info.h"
#include "framework/core/class_registry.h"
#include "umlmodel/uml_aux_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const PClassRegistry& registry)
{
    std::vector<std::string> names;
    for (int i = 0; i < registry.GetCount(); ++i)
        names.push_back(registry.GetAt(i)->GetClass().Name);
    return names;
}

TEST(UMLAuxUnit, RegistersTheFourDocumentClassesInOrderOnce)
{
    const std::vector<std::string> expected
        = { "PUMLDocument", "PUMLModelFragmentDocument", "PUMLProjectDocument", "PUMLUnitDocument" };
    PClassRegistry registry;
    RegisterUMLAuxClasses(registry);
    EXPECT_EQ(Names(registry), expected);
    RegisterUMLAuxClasses(registry);
    EXPECT_EQ(Names(registry), expected);
}

TEST(UMLAuxUnit, StartUpUsesTheGlobalRegistry)
{
    InitializeUMLAux();
    // Counted after the first call, not compared with four, since the global registry may hold
    // other classes as well; the four are then looked up by name.
    const int count = GlobalClassRegistry().GetCount();
    InitializeUMLAux();
    EXPECT_EQ(GlobalClassRegistry().GetCount(), count);
    for (const char* name :
        { "PUMLDocument", "PUMLModelFragmentDocument", "PUMLProjectDocument", "PUMLUnitDocument" })
        EXPECT_NE(GlobalClassRegistry().FindByName(name), nullptr) << name;
}

} // namespace
