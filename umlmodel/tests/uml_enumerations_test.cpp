/*
 * Checks the functions that convert UML enumerations to text and back against the literals
 * declared in the meta model. A table brings the differently typed converter pairs to one shape,
 * so that a single loop can test them all. A second test pins a few texts and ordinals as fixed
 * values, which the loop can't do because it takes its expectations from the meta model.
 */
#include "framework/model/meta_model.h"
#include "umlmodel/generated/uml_enumerations.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <string>
#include <string_view>

namespace {

// One row of the table: the name under which the meta model knows the enumeration, and its two
// converters reduced to int.
struct Converters {
    const char* Enumeration;
    std::string (*ToText)(int);
    int (*FromText)(std::string_view);
};

// Each text converter returns its own enumeration type, which a pointer to a function returning
// int can't hold. Passing the converter as a template argument makes a plain function for it with
// the common signature.
template <class E, E (*Convert)(std::string_view)> int Ordinal(std::string_view text)
{
    return Convert(text);
}

// Only enumerations with a row here are covered by the loop test.
const Converters AllConverters[] = {
    { "UMLAggregationKind", AggregationKindToText, Ordinal<UMLAggregationKind, TextToAggregationKind> },
    { "UMLCallConcurrencyKind", CallConcurrencyKindToText,
        Ordinal<UMLCallConcurrencyKind, TextToCallConcurrencyKind> },
    { "UMLChangeableKind", ChangeableKindToText, Ordinal<UMLChangeableKind, TextToChangeableKind> },
    { "UMLOrderingKind", OrderingKindToText, Ordinal<UMLOrderingKind, TextToOrderingKind> },
    { "UMLParameterDirectionKind", ParameterDirectionKindToText,
        Ordinal<UMLParameterDirectionKind, TextToParameterDirectionKind> },
    { "UMLScopeKind", ScopeKindToText, Ordinal<UMLScopeKind, TextToScopeKind> },
    { "UMLVisibilityKind", VisibilityKindToText, Ordinal<UMLVisibilityKind, TextToVisibilityKind> },
    { "UMLPseudostateKind", PseudostateKindToText, Ordinal<UMLPseudostateKind, TextToPseudostateKind> },
    { "UMLMessageSignatureKind", MessageSignatureKindToText,
        Ordinal<UMLMessageSignatureKind, TextToMessageSignatureKind> },
};

using UMLEnumerationTest = UMLModelTest;

// Each converter pair against the declared literals, and what it makes of texts and
// ordinals that have no literal.
TEST_F(UMLEnumerationTest, ConvertersFollowTheDeclaredLiterals)
{
    for (const Converters& converters : AllConverters) {
        SCOPED_TRACE(converters.Enumeration);
        // A name unknown to the meta model ends the test here, so the rows after it are not
        // checked.
        const PMetaEnumeration* enumeration = MetaModel().FindMetaEnumeration(converters.Enumeration);
        ASSERT_NE(enumeration, nullptr);
        const int count = enumeration->GetMetaLiteralCount();
        for (int ordinal = 0; ordinal < count; ++ordinal) {
            const std::string& name = enumeration->GetMetaLiteralAt(ordinal)->GetName();
            EXPECT_EQ(converters.ToText(ordinal), name);
            EXPECT_EQ(converters.FromText(name), ordinal);
        }
        const std::string first = enumeration->GetMetaLiteralAt(0)->GetName();
        const std::string last = enumeration->GetMetaLiteralAt(count - 1)->GetName();
        // The values just outside the range on both sides, and 255. All of them fall back to the
        // text of the first literal.
        for (int ordinal : { -1, count, 255 })
            EXPECT_EQ(converters.ToText(ordinal), first) << ordinal;
        // Matching is exact: spaces aren't trimmed. Unknown text gives 0, which is also the
        // ordinal of the first literal, so a caller can't tell the two apart.
        for (const std::string& text :
            { std::string(), last + " ", " " + last, std::string("akNonexistent") })
            EXPECT_EQ(converters.FromText(text), 0) << text;
    }
}

TEST(UMLEnumerationCases, NamedCases)
{
    EXPECT_EQ(TextToVisibilityKind("vkPackage"), vkPackage);
    EXPECT_EQ(TextToVisibilityKind("vkPackage"), 3);
    for (const char* text : { "vkpackage", "VKPACKAGE", "", "package" })
        EXPECT_EQ(TextToVisibilityKind(text), 0) << text;
    EXPECT_EQ(PseudostateKindToText(6), "pkDecision");
    EXPECT_EQ(PseudostateKindToText(7), "pkChoice");
    EXPECT_EQ(OrderingKindToText(1), "okOrdered");
    // Here 2 is already past the last literal, so the answer is the text of ordinal 0.
    EXPECT_EQ(OrderingKindToText(2), "okUnordered");
    static_assert(sizeof(UMLPseudostateKind) == 1, "an enumeration attribute holds one byte");
}

} // namespace
