#pragma once

#include "framework/tests/test_item.h"

#include <gtest/gtest.h>

#include <string>

class PMetaModel;

// The global meta-model with the item model (DeclareItemModel); freed, with every element
// still alive, after each test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new element of that meta class named `name`, joined to `owner` when given.
    TItem* NewItem(const std::string& name, TItem* owner = nullptr, const std::string& metaClass = "Item");

    PMetaModel* FMetaModel = nullptr;
};
