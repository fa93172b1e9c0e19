/*
 * Saves elements into a map of names and texts and loads them from such a map, in place of a real
 * file. SlotWriter receives each value together with its default, and SlotReader is handed the
 * default to give back when a name is missing. The tests compare what a fresh element saves with
 * what another one holds after loading a map with few or no entries. Links to other elements are
 * passed over on both sides, so only plain values are covered.
 */
#include "framework/model/object_reader.h"
#include "framework/model/object_writer.h"
#include "platform/rtl/conversions.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <map>
#include <string>

// Declared defaults act in persistence only: a value equal to its default is not written,
// and a value missing from a file reads as the default.

namespace {

using Slots = std::map<std::string, std::string, std::less<>>;

// Keeps what a file would: the values that differ from their defaults, as text.
class SlotWriter : public PObjectWriter {
public:
    Slots Values;

    void WriteInteger(std::string_view name, int value, int defaultValue) override
    {
        Keep(name, IntToStr(value), IntToStr(defaultValue));
    }
    void WriteBoolean(std::string_view name, bool value, bool defaultValue) override
    {
        Keep(name, BoolToStr(value), BoolToStr(defaultValue));
    }
    void WriteReal(std::string_view name, double value, double defaultValue) override
    {
        // Reals are compared by their text, so two values that print alike count as equal.
        Keep(name, FloatToStr(value), FloatToStr(defaultValue));
    }
    void WriteString(
        std::string_view name, const std::string& value, const std::string& defaultValue) override
    {
        Keep(name, value, defaultValue);
    }
    // Objects and references are dropped, which keeps the expected maps down to plain values.
    void WriteObject(std::string_view, PElement*, PElement*) override { }
    void WriteReference(std::string_view, PElement*, PElement*) override { }
    void WriteUserDefined(std::string_view, std::string_view name, const std::string& value,
        const std::string& defaultValue) override
    {
        Keep(name, value, defaultValue);
    }

private:
    void Keep(std::string_view name, const std::string& value, const std::string& defaultValue)
    {
        // A name written twice keeps its first value, as emplace does not replace an entry.
        if (value != defaultValue)
            Values.emplace(name, value);
    }
};

class SlotReader : public PObjectReader {
public:
    explicit SlotReader(Slots values)
        : FValues(std::move(values))
    {
    }

    int ReadInteger(std::string_view name, int defaultValue) override
    {
        // The default goes through text and back, so a missing value takes the same path as a
        // stored one.
        return StrToInt(Read(name, IntToStr(defaultValue)));
    }
    bool ReadBoolean(std::string_view name, bool defaultValue) override
    {
        // Exactly "True" reads as true; any other text, "true" included, reads as false.
        return Read(name, BoolToStr(defaultValue)) == "True";
    }
    double ReadReal(std::string_view name, double defaultValue) override
    {
        return StrToFloat(Read(name, FloatToStr(defaultValue)));
    }
    std::string ReadString(std::string_view name, const std::string& defaultValue) override
    {
        return Read(name, defaultValue);
    }
    // Giving back the default keeps loading from following links that the map cannot hold.
    PElement* ReadObject(std::string_view, PElement* defaultObject) override { return defaultObject; }
    PElement* ReadReference(std::string_view, PElement* defaultTarget) override { return defaultTarget; }
    std::string ReadUserDefined(
        std::string_view, std::string_view name, const std::string& defaultValue) override
    {
        return Read(name, defaultValue);
    }
    int GetSlotCount() override { return static_cast<int>(FValues.size()); }

private:
    std::string Read(std::string_view name, const std::string& defaultValue) const
    {
        // The transparent comparison of Slots lets this look-up take a string_view without
        // building a string.
        auto found = FValues.find(name);
        return found == FValues.end() ? defaultValue : found->second;
    }

    Slots FValues;
};

using UMLPersistenceTest = UMLModelTest;

Slots Saved(PElement* element)
{
    SlotWriter writer;
    element->SaveObject(writer);
    return writer.Values;
}

TEST_F(UMLPersistenceTest, AFreshAssociationEndIsWrittenNotNavigableAndReadsBackNavigable)
{
    auto* fresh = New<PUMLAssociationEnd>("UMLAssociationEnd");
    EXPECT_FALSE(fresh->GetIsNavigable());
    // The one entry shows that a new end starts as not navigable while its declared default is
    // true. Its other plain values equal their defaults and are left out.
    EXPECT_EQ(Saved(fresh), (Slots { { "IsNavigable", "False" } }));

    auto* read = New<PUMLAssociationEnd>("UMLAssociationEnd");
    SlotReader empty(Slots {});
    // The map is empty, so IsNavigable takes the declared true and not the false that a new
    // element starts with.
    read->LoadObject(empty);
    EXPECT_TRUE(read->GetIsNavigable());
    EXPECT_EQ(read->GetAggregation(), akNone);
    EXPECT_EQ(read->GetVisibility(), vkPublic);
}

TEST_F(UMLPersistenceTest, DiagramFlagsDefaultToTrueInFilesOnly)
{
    auto* diagram = New<PUMLSequenceDiagram>("UMLSequenceDiagram");
    EXPECT_FALSE(diagram->GetShowSequenceNumber());
    EXPECT_FALSE(diagram->GetShowActivation());
    // Both flags start false against a default of true, so both are written.
    EXPECT_EQ(Saved(diagram), (Slots { { "ShowActivation", "False" }, { "ShowSequenceNumber", "False" } }));

    auto* read = New<PUMLSequenceDiagram>("UMLSequenceDiagram");
    // Only ShowActivation is stored. ShowSequenceNumber is missing and so changes from its
    // starting false to true on loading.
    SlotReader file(Slots { { "ShowActivation", "False" } });
    read->LoadObject(file);
    EXPECT_TRUE(read->GetShowSequenceNumber());
    EXPECT_FALSE(read->GetShowActivation());
    EXPECT_EQ(read->GetMessageSignature(), mskNone);
}

// The pseudostate kind has no declared default: its first literal is written, and a
// missing value reads as the empty text, which is literal 0 as well.
TEST_F(UMLPersistenceTest, PseudostateKindHasNoDeclaredDefault)
{
    auto* choice = New<PUMLPseudostate>("UMLPseudostate");
    EXPECT_EQ(Saved(choice), (Slots { { "PseudostateKind", "pkChoice" } }));
    auto* initial = New<PUMLPseudostate>("UMLPseudostate");
    initial->SetPseudostateKind(pkInitial);
    EXPECT_EQ(Saved(initial), (Slots { { "PseudostateKind", "pkInitial" } }));

    SlotReader empty(Slots {});
    // The element holds pkInitial at this point. The reader returns the empty text for the missing
    // kind, which becomes pkChoice, so loading replaces the old value and does not keep it.
    initial->LoadObject(empty);
    EXPECT_EQ(initial->GetPseudostateKind(), pkChoice);
}

} // namespace
