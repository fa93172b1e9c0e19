#pragma once

#include "umlmodel/generated/uml_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PMetaModel;

// The program's start-up up to the UML declaration, run afresh for each test, and shut
// down after it; elements made through New are freed before the meta-model goes.
class UMLModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new element of the meta class; freed after the test unless an owner frees it.
    PElement* NewElement(const std::string& metaClassName);
    template <class T> T* New(const std::string& metaClassName)
    {
        auto* element = dynamic_cast<T*>(NewElement(metaClassName));
        EXPECT_NE(element, nullptr) << metaClassName;
        return element;
    }

    PMetaModel& MetaModel() const;
    // Every meta class of the meta-model, in declaration order.
    std::vector<std::string> MetaClassNames() const;
    // Whether an element of that identity is still alive.
    bool IsAlive(const std::string& guid) const;

private:
    std::vector<std::string> FGuids;
};
