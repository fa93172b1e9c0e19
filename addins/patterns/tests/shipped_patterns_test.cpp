// Every pattern shipped in the repository, applied with its default values to an active class
// diagram of the program: the classes, features and relationships it promises are made.
#include "addins/patterns/patterns/pattern_script.h"
#include "addins/patterns/tests/sorvik_test_support.h"
#include "automation/generated/client/model.h"
#include "automation/generated/client/uml_attribute.h"
#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_model_element.h"
#include "automation/generated/client/uml_operation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace sorvik {
namespace {

namespace MC = MORVANE::Client;

// Both lists are compared whole and in order with what the made element returns, so a name belongs
// here in the order the pattern adds it. An empty list is a claim too: Product must come out with
// no operation and no attribute.
struct TExpectedElement {
    std::string Name;
    std::string MetaClass;
    std::vector<std::string> Operations;
    std::vector<std::string> Attributes;
};

// One shipped pattern and the full result it must leave in the package. A relationship kind left
// out of the map must be absent from the model, so the empty map of Singleton means that it makes
// no relationship.
struct TShippedCase {
    std::string Pattern;
    std::vector<TExpectedElement> Elements;
    std::map<std::string, int> Relationships; // meta class → count in the owner
};

// Searches depth first and returns the first pattern whose name matches exactly, or null when no
// folder below holds one. The pointer stays owned by the folder's node, so it is good only while
// that tree lives.
PPattern* FindPattern(const PPatternFolder& folder, const std::string& name)
{
    for (const auto& node : folder.Items) {
        if (auto* pattern = dynamic_cast<PPattern*>(node.get()); pattern && pattern->Name == name)
            return pattern;
        if (const auto* child = dynamic_cast<const PPatternFolder*>(node.get()))
            if (PPattern* found = FindPattern(*child, name))
                return found;
    }
    return nullptr;
}

class ShippedPatternTest : public SorvikHostTest, public ::testing::WithParamInterface<TShippedCase> {
protected:
    // The pattern from the shipped repository, with its default values.
    PPattern& LoadPattern()
    {
        EXPECT_TRUE(Manager.Load(SORVIK_REPOSITORY_DIR));
        PPattern* pattern = FindPattern(Manager.GetRoot(), GetParam().Pattern);
        EXPECT_NE(pattern, nullptr);
        pattern->EnsureLoaded();
        // The defaults stand in for what a person would type in the wizard. BindByName later reads
        // the names of the made elements from these same values.
        for (int i = 0; i < pattern->GetParameterCount(); ++i)
            pattern->GetParameterAt(i).Value = pattern->GetParameterAt(i).DefaultValue;
        return *pattern;
    }

    // As the wizard binds names of the diagram owner's elements: they are chosen, not made.
    void BindByName(PPattern& pattern) const
    {
        // Turns names into bound elements, so that a second application reuses what the first one
        // made. With B in the package and A not, a list value naming both ends with B as a chosen
        // element and "A" as its value.
        for (int i = 0; i < pattern.GetParameterCount(); ++i) {
            PPatternParameter& p = pattern.GetParameterAt(i);
            if (p.ParamType != TParamType::Element && p.ParamType != TParamType::ElementList)
                continue;
            std::vector<std::string> names;
            SplitCommaList(p.Value, names);
            std::string unbound;
            // Earlier choices go first, or binding the same parameter again would hold its
            // elements twice.
            p.ClearElements();
            for (const std::string& name : names)
                if (const MC::Model found = Package.FindByName(name))
                    p.AddElement(found.As<MC::UMLElement>());
                else
                    unbound += (unbound.empty() ? "" : ", ") + name;
            // A list keeps in its value just the names still to be made, and the value becomes
            // empty when all were found. A single element keeps its name next to the binding.
            if (p.ParamType == TParamType::ElementList)
                p.Value = unbound;
        }
    }

    void ExpectTheElementsThePatternPromises() const
    {
        for (const TExpectedElement& expected : GetParam().Elements) {
            SCOPED_TRACE(expected.Name);
            const MC::Model found = Package.FindByName(expected.Name);
            // A missing element ends this helper but not the test that called it; the trace above
            // names the element in the failure.
            ASSERT_TRUE(found);
            EXPECT_EQ(found.GetClassName(), expected.MetaClass);
            const MC::UMLClassifier classifier = found.As<MC::UMLClassifier>();
            std::vector<std::string> operations;
            for (int i = 0; i < classifier.GetOperationCount(); ++i)
                operations.push_back(classifier.GetOperationAt(i).GetName());
            // Comparing whole vectors also catches an operation added twice, which looking up each
            // name would let through.
            EXPECT_EQ(operations, expected.Operations);
            std::vector<std::string> attributes;
            for (int i = 0; i < classifier.GetAttributeCount(); ++i)
                attributes.push_back(classifier.GetAttributeAt(i).GetName());
            EXPECT_EQ(attributes, expected.Attributes);
        }
        std::map<std::string, int> relationships;
        for (int i = 0; i < Package.GetOwnedElementCount(); ++i) {
            const std::string kind = Package.GetOwnedElementAt(i).GetClassName();
            // Whatever the package owns directly, other than classes, interfaces and class
            // diagrams, counts as a relationship, so an unexpected kind fails the comparison
            // below. For Composite the three classes are skipped, leaving two generalizations and
            // one association.
            if (kind != "UMLClass" && kind != "UMLInterface" && kind != "UMLClassDiagram")
                ++relationships[kind];
        }
        EXPECT_EQ(relationships, GetParam().Relationships);
    }

    // LoadPattern returns a reference into this manager's tree, so the manager is a member and
    // lasts as long as the test.
    PPatternManager Manager;
};

TEST_P(ShippedPatternTest, AppliesWithItsDefaults)
{
    PPattern& pattern = LoadPattern();
    EXPECT_FALSE(pattern.Description.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(pattern.HelpPath())) << pattern.HelpPath();
    TRecordingBoxes boxes;
    ApplyPattern(pattern, App, boxes);
    // A pattern that applies well shows no box, so any recorded one is a failure and its text
    // becomes the message. The first entry is read only when the assertion fails, never from an
    // empty list.
    ASSERT_TRUE(boxes.Shown.empty()) << boxes.Shown[0].Text;
    ExpectTheElementsThePatternPromises();
    // The whole application is the user's to undo.
    EXPECT_TRUE(App.CanUndo());
}

// Applied again with the same names, the pattern binds the elements it made the first time and
// adds none of their operations, attributes or relationships a second time; having changed
// nothing, the second application is no step of the history, so the next Undo takes back the
// first.
TEST_P(ShippedPatternTest, AppliedTwiceWithTheSameNamesAddsNothing)
{
    PPattern& pattern = LoadPattern();
    const int before = Package.GetOwnedElementCount();
    TRecordingBoxes boxes;
    ApplyPattern(pattern, App, boxes);
    ASSERT_TRUE(boxes.Shown.empty()) << boxes.Shown[0].Text;
    const int made = Package.GetOwnedElementCount();
    // Binding has to wait until the first application has made the elements, since names are
    // looked up in the package.
    BindByName(pattern);
    ApplyPattern(pattern, App, boxes);
    ASSERT_TRUE(boxes.Shown.empty()) << boxes.Shown[0].Text;
    // The count shows that no element or relationship was added; the check after it covers
    // operations and attributes, which this count does not see.
    EXPECT_EQ(Package.GetOwnedElementCount(), made);
    ExpectTheElementsThePatternPromises();
    // A single Undo must reach the count taken before the first application. Had the second one
    // left a step of its own, this would take back that step and the first result would remain.
    App.Undo();
    EXPECT_EQ(Package.GetOwnedElementCount(), before);
}

// Each of the six cases runs through both tests above, giving twelve. The pattern's name becomes
// the suffix of the test's name, so it must be unique here and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Repository, ShippedPatternTest,
    ::testing::Values(
        TShippedCase { "Singleton",
            { { "Singleton", "UMLClass", { "GetInstance", "Singleton" }, { "uniqueInstance" } } }, {} },
        TShippedCase { "FactoryMethod",
            { { "Creator", "UMLClass", { "FactoryMethod" }, {} },
                { "ConcreteCreator", "UMLClass", { "FactoryMethod" }, {} },
                { "Product", "UMLInterface", {}, {} }, { "ConcreteProduct", "UMLClass", {}, {} } },
            { { "UMLGeneralization", 1 }, { "UMLRealization", 1 }, { "UMLDependency", 1 } } },
        TShippedCase { "Adapter",
            { { "Target", "UMLInterface", { "Request" }, {} }, { "Adapter", "UMLClass", { "Request" }, {} },
                { "Adaptee", "UMLClass", { "SpecificRequest" }, {} } },
            { { "UMLRealization", 1 }, { "UMLAssociation", 1 } } },
        TShippedCase { "Composite",
            { { "Component", "UMLClass", { "Operation" }, {} },
                { "Composite", "UMLClass", { "Operation", "Add", "Remove", "GetChild" }, {} },
                { "Leaf", "UMLClass", { "Operation" }, {} } },
            { { "UMLGeneralization", 2 }, { "UMLAssociation", 1 } } },
        TShippedCase { "Observer",
            { { "Subject", "UMLClass", { "Attach", "Detach", "Notify" }, {} },
                { "Observer", "UMLInterface", { "Update" }, {} },
                { "ConcreteObserver", "UMLClass", { "Update" }, {} } },
            { { "UMLRealization", 1 }, { "UMLAssociation", 1 } } },
        TShippedCase { "Strategy",
            { { "Context", "UMLClass", { "ContextInterface" }, {} },
                { "Strategy", "UMLInterface", { "Execute" }, {} },
                { "ConcreteStrategyA", "UMLClass", { "Execute" }, {} },
                { "ConcreteStrategyB", "UMLClass", { "Execute" }, {} } },
            { { "UMLRealization", 2 }, { "UMLAssociation", 1 } } }),
    [](const ::testing::TestParamInfo<TShippedCase>& info) { return info.param.Pattern; });

// The wizard's tree shows the repository's folders as they are named on disk: in the language
// of the window, each holding its kind of pattern.
TEST(ShippedRepositoryTest, FoldersAreNamedInTheWindowsLanguage)
{
    PPatternManager manager;
    ASSERT_TRUE(manager.Load(SORVIK_REPOSITORY_DIR));
    std::map<std::string, std::vector<std::string>> folders;
    for (const auto& node : manager.GetRoot().Items) {
        const auto* folder = dynamic_cast<const PPatternFolder*>(node.get());
        ASSERT_NE(folder, nullptr) << node->Name << " lies outside every folder";
        for (const auto& item : folder->Items)
            folders[folder->Name].push_back(item->Name);
        // Sorting makes the result independent of the order in which the repository was read, so
        // the expected names stand in alphabetical order. Indexing the map also creates an entry
        // for a folder without items, so an empty folder fails the comparison too.
        std::sort(folders[folder->Name].begin(), folders[folder->Name].end());
    }
    // The maps must be equal, so a pattern or folder added to the repository has to be added here
    // as well. The parentheses around the expected map keep its commas from splitting the macro's
    // arguments.
    EXPECT_EQ(folders,
        (std::map<std::string, std::vector<std::string>> {
            { "생성 패턴", { "FactoryMethod", "Singleton" } },
            { "구조 패턴", { "Adapter", "Composite" } },
            { "행위 패턴", { "Observer", "Strategy" } },
        }));
}

} // namespace
} // namespace sorvik
