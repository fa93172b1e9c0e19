#pragma once

#include "addins/petal_import/convert/rose_adapter.h"
#include "addins/petal_import/petal/petal_objects.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The program without its window in this process, a new project made from the shipped approach
// "Rational", and the conversion driven as the import dialog drives it: the file read into a
// document, the options set, the log and the progress bound, the run bracketed as one update.
class RoseImportTest : public testing::Test {
protected:
    struct TOptions {
        bool InstanceToRole = true;
        bool MakeDiagramView = true;
        bool AddToAttachment = false;
    };

    void SetUp() override;
    void TearDown() override;

    static std::string ReadFixture(std::string_view name);
    static std::string FixturePath(std::string_view name);
    // Reads the text (as the file `fileName`) and converts it into the open project.
    void Import(const std::string& text, const TOptions& options, const std::string& fileName = "model.mdl");
    void Import(const std::string& text) { Import(text, TOptions {}); }

    // The element at the end of the names, each owned by the one before, from the project.
    MORVANE::Client::Model Find(std::initializer_list<std::string_view> names) const;
    template <class T> T Get(std::initializer_list<std::string_view> names) const
    {
        const MORVANE::Client::Model found = Find(names);
        EXPECT_TRUE(found) << "nothing is named " << *std::prev(names.end());
        const T typed = found.As<T>();
        EXPECT_TRUE(typed) << *std::prev(names.end()) << " is a "
                           << (found ? found.GetClassName() : std::string("nothing"));
        return typed;
    }
    static std::vector<std::string> OwnedNames(const MORVANE::Client::UMLNamespace& owner);
    // The class names of a diagram's views, in order.
    static std::vector<std::string> ViewKinds(const MORVANE::Client::Diagram& diagram);
    // Lines this run logged that hold `text`.
    std::vector<std::string> Logged(std::string_view text) const;

    std::unique_ptr<TAutomationTestHost> Host;
    MORVANE::Client::MorvaneApplication App;
    MORVANE::Client::UMLProject Project;
    std::unique_ptr<ilvaset::RPetalDocument> Document;
    std::unique_ptr<ilvaset::RoseMorvaneAdapter> Adapter;
    std::vector<std::string> Log;
    std::vector<std::string> ReadErrors;
    std::vector<std::string> Progress;
};
