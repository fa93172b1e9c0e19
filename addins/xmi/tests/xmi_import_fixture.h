#pragma once

#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/xmi/xmi_tree.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The program without its window in this process, an import target in its open project, and the
// import adapter driven as the import dialog drives it: the document loaded and checked, the
// log bound, the run bracketed as one update.
class XmiImportTest : public testing::Test {
protected:
    struct TOptions {
        bool CreateDiagrams = true;
        bool NewProject = false;
        bool UseRationalApproach = false;
    };

    void SetUp() override;
    void TearDown() override;

    // A fixture of tests/data.
    static std::string ReadFixture(std::string_view name);
    // An XMI document around `model` (the content of a "UML:Model" with the id "M1") and
    // `extra`, what follows the model under "XMI.content".
    static std::string Wrap(std::string_view model, std::string_view extra = {});

    // Imports the text into `target` (Target when empty); the adapter stays for inspection.
    void Import(const std::string& xmi, const TOptions& options, const MORVANE::Client::Model& target = {});
    void Import(const std::string& xmi) { Import(xmi, TOptions {}); }

    // The element the file calls `xmiId`, of its kind; fails the test when there is none.
    template <class T> T Get(std::string_view xmiId) const
    {
        const MORVANE::Client::Element element = Adapter->FindElement(xmiId);
        EXPECT_TRUE(element) << "nothing was made of " << xmiId;
        T typed = element.As<T>();
        EXPECT_TRUE(typed) << xmiId << " is a "
                           << (element ? element.GetClassName() : std::string("nothing"));
        return typed;
    }
    // The view made of the diagram element `xmiId`.
    template <class T> T View(std::string_view xmiId) const
    {
        for (size_t i = 0; i < Adapter->GetViews().GetCount(); ++i)
            if (Adapter->GetViews().GetAt(i).XmiId == xmiId)
                return Adapter->GetViews().GetAt(i).Element.As<T>();
        ADD_FAILURE() << "no view was made of " << xmiId;
        return {};
    }
    static std::vector<std::string> OwnedNames(const MORVANE::Client::UMLNamespace& owner);
    std::vector<std::string> LogLinesWith(std::string_view text) const;

    std::unique_ptr<TAutomationTestHost> Host;
    MORVANE::Client::MorvaneApplication App;
    MORVANE::Client::UMLFactory Factory;
    MORVANE::Client::UMLProject Project;
    MORVANE::Client::UMLModel Target;
    hulvern::TXmiDocument Document;
    std::unique_ptr<hulvern::PXMIToMorvaneAdapter> Adapter;
    std::vector<std::string> Progress;
};
