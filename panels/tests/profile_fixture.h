#pragma once

#include "platform/testing/scoped_registry_dir.h"
#include "umlmodel/testing/uml_model_fixture.h"

// The UML model with the tests' profile "Base" (panels/tests/data/profiles/inspected.xml)
// registered in a registry folder of its own and included.
class ProfileModelTest : public UMLModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    ScopedRegistryDir FRegistry;
};
