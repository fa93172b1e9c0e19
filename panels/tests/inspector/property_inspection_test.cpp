/*
 * Checks how PPropertyInspection merges the rows and values of several elements into one list, and
 * when an edit is passed on. TableAdaptor stands in for a real adaptor: tests fill its tables per
 * element, and it logs edits and button clicks as text. Inspect() sets the adaptor, replaces the
 * elements and then collects the rows, which the tests read through Keys() and GetValue(). Freeing
 * an inspected element marks the collected rows as outdated until they are collected again.
 */
#include "panels/inspector/abstract_property_adaptor.h"
#include "panels/inspector/property_inspection.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <map>

namespace {

// An adaptor whose rows and values are set per element by the test; it records edits.
class TableAdaptor : public PAbstractPropertyAdaptor {
public:
    struct TRowSpec {
        std::string Key;
        // The defaults let a test write { "Visibility" } for a plain row; the third and fourth
        // values of a longer list are Single and SameKind.
        std::string Category = "General";
        bool Single = false;
        bool SameKind = false;
    };
    void SpecifyProperties(PElement* element, PPropertySpecifier& specifier) override
    {
        for (const TRowSpec& row : Rows[element]) {
            // The "!" makes the caption differ from the key, so a test notices if one is used for
            // the other.
            PProperty& property = specifier.AddProperty(row.Key, row.Category, pkText, row.Key + "!");
            property.SingleSelectionOnly = row.Single;
            property.SameKindOnly = row.SameKind;
        }
    }
    std::string GetPropertyValue(PElement* element, const std::string& key) override
    {
        // An element or key the test did not set gets an empty entry here and so reads as "".
        return Values[element][key];
    }
    void SetPropertyValue(
        const POrderedSet& elements, const std::string& key, const std::string& text) override
    {
        // The edit is only logged; Values stays as it was, so a value read afterwards is still the
        // old one.
        Edits.push_back(std::to_string(elements.GetCount()) + ":" + key + "=" + text);
    }
    void PropertyButtonClick(const POrderedSet&, const std::string& key) override
    {
        Edits.push_back("button " + key);
    }

    std::map<PElement*, std::vector<TRowSpec>> Rows;
    std::map<PElement*, std::map<std::string, std::string>> Values;
    std::vector<std::string> Edits;
};

class PropertyInspectionTest : public UMLModelTest {
protected:
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (int i = 0; i < FInspection.GetPropertyCount(); ++i)
            keys.push_back(FInspection.GetProperty(i).Key);
        return keys;
    }
    void Inspect(std::initializer_list<PElement*> elements)
    {
        FInspection.SetAdaptor(&FAdaptor);
        FInspection.ClearElements();
        for (PElement* element : elements)
            FInspection.AddElement(element);
        FInspection.CollectProperties();
    }

    // Declared before FInspection and so destroyed after it, because the inspection is given a
    // pointer to it.
    TableAdaptor FAdaptor;
    PPropertyInspection FInspection;
};

TEST_F(PropertyInspectionTest, NoElementGivesNoRowsAndNoValues)
{
    Inspect({});
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(FInspection.GetValue("Name"), "");
}

TEST_F(PropertyInspectionTest, DifferentMetaClassesDropSameKindRowsAndKeepTheFirstOrder)
{
    PElement* cls = NewElement("UMLClass");
    PElement* interface = NewElement("UMLInterface");
    // Name is for single selections and the interface lacks it; Stereotype is in both but needs
    // equal metaclasses. Visibility and IsAbstract remain, in the order of the class, although the
    // interface lists them the other way round.
    FAdaptor.Rows[cls] = { { "Name", "General", true }, { "Stereotype", "General", false, true },
        { "Visibility" }, { "IsAbstract" } };
    FAdaptor.Rows[interface]
        = { { "IsAbstract" }, { "Visibility" }, { "Stereotype", "General", false, true } };
    Inspect({ cls, interface });
    EXPECT_EQ(Keys(), (std::vector<std::string> { "Visibility", "IsAbstract" }));
    EXPECT_EQ(FInspection.GetProperty(0).Caption, "Visibility!");
}

TEST_F(PropertyInspectionTest, SameMetaClassDropsSingleSelectionRowsAndMergesValues)
{
    PElement* a = NewElement("UMLClass");
    PElement* b = NewElement("UMLClass");
    // Both elements offer the same three rows, so Name can only go because it is for single
    // selections, while Stereotype stays because the metaclasses match.
    for (PElement* e : { a, b })
        FAdaptor.Rows[e]
            = { { "Name", "General", true }, { "Stereotype", "General", false, true }, { "Visibility" } };
    FAdaptor.Values[a] = { { "Visibility", "PUBLIC" }, { "Stereotype", "entity" } };
    FAdaptor.Values[b] = { { "Visibility", "PRIVATE" }, { "Stereotype", "entity" } };
    Inspect({ a, b });
    EXPECT_EQ(Keys(), (std::vector<std::string> { "Stereotype", "Visibility" }));
    EXPECT_EQ(FInspection.GetValue("Stereotype"), "entity");
    // PUBLIC and PRIVATE have no common value, which reads as "", just as an unset value does.
    EXPECT_EQ(FInspection.CommonValue("Visibility"), "");
}

TEST_F(PropertyInspectionTest, AKeyMissingFromTheSecondElementGoesEvenIfTheThirdHasIt)
{
    PElement* a = NewElement("UMLClass");
    PElement* b = NewElement("UMLClass");
    PElement* c = NewElement("UMLClass");
    // The row has to be in every element: a and c both have IsActive, but b ends it.
    FAdaptor.Rows[a] = { { "Visibility" }, { "IsActive" } };
    FAdaptor.Rows[b] = { { "Visibility" } };
    FAdaptor.Rows[c] = { { "Visibility" }, { "IsActive" } };
    Inspect({ a, b, c });
    EXPECT_EQ(Keys(), (std::vector<std::string> { "Visibility" }));
}

TEST_F(PropertyInspectionTest, AnUnchangedCellWritesNothing)
{
    PElement* a = NewElement("UMLClass");
    PElement* b = NewElement("UMLClass");
    FAdaptor.Rows[a] = FAdaptor.Rows[b] = { { "Multiplicity" } };
    FAdaptor.Values[a] = { { "Multiplicity", "1" } };
    FAdaptor.Values[b] = { { "Multiplicity", "*" } };
    Inspect({ a, b });
    const std::string shown = FInspection.GetValue("Multiplicity");
    EXPECT_EQ(shown, "");
    // The second argument is what the cell showed and the third what it holds now. Equal texts
    // return false and leave the adaptor alone, which keeps the "1" and "*" from being overwritten
    // with "".
    EXPECT_FALSE(FInspection.ApplyRowValue("Multiplicity", shown, ""));
    EXPECT_TRUE(FAdaptor.Edits.empty());
    EXPECT_TRUE(FInspection.ApplyRowValue("Multiplicity", shown, "0..1"));
    EXPECT_EQ(FAdaptor.Edits, (std::vector<std::string> { "2:Multiplicity=0..1" }));
}

// A batch of changes may free an inspected element before the host says what to inspect:
// it leaves the inspection at once, and the rows collected with it are outdated.
TEST_F(PropertyInspectionTest, AFreedElementLeavesAndOutdatesTheRows)
{
    PElement* kept = NewElement("UMLClass");
    PElement* freed = NewElement("UMLClass");
    FAdaptor.Rows[kept] = FAdaptor.Rows[freed] = { { "Visibility" } };
    FAdaptor.Values[kept] = { { "Visibility", "PUBLIC" } };
    // The element to be freed goes first, so the one kept has to move up to index 0.
    Inspect({ freed, kept });
    EXPECT_FALSE(FInspection.GetRowsOutdated());
    FreeObject(freed);
    ASSERT_EQ(FInspection.GetElementCount(), 1);
    EXPECT_EQ(FInspection.GetElement(0), kept);
    EXPECT_TRUE(FInspection.GetRowsOutdated());
    // The freed element had no Visibility value, which would have made the common value ""; PUBLIC
    // shows that only the kept one is read now.
    EXPECT_EQ(FInspection.GetValue("Visibility"), "PUBLIC");
    // Outdated rows do not block an edit; it goes to the elements that are left.
    EXPECT_TRUE(FInspection.ApplyRowValue("Visibility", "PUBLIC", "PRIVATE"));
    EXPECT_EQ(FAdaptor.Edits, std::vector<std::string> { "1:Visibility=PRIVATE" }) << "only the one left";
    FInspection.CollectProperties();
    EXPECT_FALSE(FInspection.GetRowsOutdated());
    // Letting go of an element stops hearing of it.
    FInspection.ClearElements();
    // Were the inspection still listening, this would mark the rows as outdated again.
    FreeObject(kept);
    EXPECT_EQ(FInspection.GetElementCount(), 0);
    EXPECT_FALSE(FInspection.GetRowsOutdated());
}

TEST_F(PropertyInspectionTest, ReadOnlyIsCopiedToTheAdaptor)
{
    // Set before there is an adaptor, the flag has to be handed over by SetAdaptor; the later
    // change has to reach the adaptor already set.
    FInspection.SetReadOnly(true);
    FInspection.SetAdaptor(&FAdaptor);
    EXPECT_TRUE(FAdaptor.GetReadOnly());
    FInspection.SetReadOnly(false);
    EXPECT_FALSE(FAdaptor.GetReadOnly());
}

TEST(PropertySpecifierTest, KeysAreExactAndTakingForgetsThem)
{
    PPropertySpecifier specifier;
    specifier.AddProperty("Name", "General", pkText, "Name");
    EXPECT_TRUE(specifier.HasKey("Name"));
    EXPECT_FALSE(specifier.HasKey("name"));
    // Taking the rows empties the specifier and its record of keys together, so HasKey no longer
    // finds the name.
    auto taken = specifier.TakeAll();
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_EQ(specifier.GetCount(), 0);
    EXPECT_FALSE(specifier.HasKey("Name"));
}

} // namespace
