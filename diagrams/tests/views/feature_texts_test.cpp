/*
 * Checks the one-line texts shown for class features: attributes, qualifiers, operations,
 * enumeration literals and template parameters. Each test builds model elements, sets their fields
 * and compares the resulting text with an exact string, spaces included. Flags switch parts such
 * as stereotype, visibility, signature and property on or off, and a blank type, multiplicity or
 * default value is left out together with its punctuation.
 */
#include "diagrams/testing/view_fixture.h"
#include "diagrams/views/feature_texts.h"

#include <gtest/gtest.h>

namespace {

class FeatureTextsTest : public UMLViewTest {
protected:
    PUMLClass* Type(const std::string& name) { return NewOwned<PUMLClass>(nullptr, "UMLClass", name); }

    // A type is given either as a classifier or as text in expression. Parameters join the
    // operation in call order, which the tests rely on, since the first return parameter gives the
    // operation's type.
    PUMLParameter* Parameter(PUMLOperation* operation, const std::string& name,
        UMLParameterDirectionKind kind, PUMLClassifier* type, const std::string& expression = {},
        const std::string& defaultValue = {})
    {
        auto* parameter = New<PUMLParameter>("UMLParameter");
        parameter->SetName(name);
        parameter->SetDirectionKind(kind);
        parameter->SetType_(type);
        parameter->SetTypeExpression(expression);
        parameter->SetDefaultValue(defaultValue);
        operation->AddParameter(parameter);
        return parameter;
    }
};

TEST_F(FeatureTextsTest, Attributes)
{
    auto* count = New<PUMLAttribute>("UMLAttribute");
    count->SetName("count");
    count->SetVisibility(vkPrivate);
    count->SetOwnerScope(skClassifier);
    count->SetType_(Type("Integer"));
    count->SetMultiplicity("0..*");
    count->SetOrdering(okOrdered);
    count->SetInitialValue("0");
    const PFeatureTextFlags all;
    // Private gives the minus sign, and the ordering goes inside the brackets after the
    // multiplicity. The classifier scope set above leaves no trace in the text.
    EXPECT_EQ(AttributeItemText(*count, all), "-count: Integer[0..* ordered] = 0");

    struct Case {
        const char* Expression;
        const char* Multiplicity;
        const char* Initial;
        bool Visibility;
        const char* Text;
    };
    // Blanks alone count as nothing, so type and multiplicity vanish with their colon or brackets.
    // Other text is not trimmed: " long " follows ": " and gives two spaces before the word and
    // one after it.
    const Case cases[] = {
        { "", "", "", true, "+name" },
        { "  ", " ", "", true, "+name" },
        { "long", "1", "", true, "+name: long[1]" },
        { " long ", "", "", false, "name:  long " },
        { "", "1..2", " 7", true, "+name[1..2] =  7" },
    };
    for (const Case& c : cases) {
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetName("name");
        attribute->SetTypeExpression(c.Expression);
        attribute->SetMultiplicity(c.Multiplicity);
        attribute->SetInitialValue(c.Initial);
        PFeatureTextFlags flags;
        flags.Visibility = c.Visibility;
        EXPECT_EQ(AttributeItemText(*attribute, flags), c.Text);
    }
    // Stereotype first, then the visibility; the qualifier form spaces its type separator.
    count->SetStereotypeName("id");
    EXPECT_EQ(AttributeItemText(*count, all), "<<id>>-count: Integer[0..* ordered] = 0");
    PFeatureTextFlags plain;
    plain.Stereotype = plain.Visibility = false;
    EXPECT_EQ(QualifierItemText(*count, plain), "count : Integer[0..* ordered] = 0");
    // The changeability shows as a property, only when properties are shown.
    count->SetChangeability(ckFrozen);
    plain.Property = true;
    EXPECT_EQ(AttributeItemText(*count, plain), "count: Integer[0..* ordered] = 0 {frozen}");
    // The qualifier form leaves the changeability out even with properties on.
    EXPECT_EQ(QualifierItemText(*count, plain), "count : Integer[0..* ordered] = 0");
    count->SetChangeability(ckAddOnly);
    EXPECT_EQ(AttributeItemText(*count, plain), "count: Integer[0..* ordered] = 0 {addOnly}");
}

TEST_F(FeatureTextsTest, Operations)
{
    auto* move = New<PUMLOperation>("UMLOperation");
    move->SetName("move");
    Parameter(move, "p", pdkInout, Type("Point"));
    Parameter(move, "dx", pdkIn, Type("Integer"), "", "1");
    Parameter(move, "result", pdkReturn, Type("Boolean"));
    const PFeatureTextFlags all;
    // An in parameter has no direction prefix, while inout has one. The return parameter is not
    // listed; its type follows the closing parenthesis and its name is dropped.
    EXPECT_EQ(OperationItemText(*move, all), "+move(inout p: Point, dx: Integer = 1): Boolean");

    // Signature off: "()" whatever the parameters.
    PFeatureTextFlags bare;
    bare.Signature = false;
    EXPECT_EQ(OperationItemText(*move, bare), "+move()");

    // Two return parameters: the first gives the type, the second is listed without a prefix.
    auto* pair = New<PUMLOperation>("UMLOperation");
    pair->SetName("pair");
    pair->SetVisibility(vkProtected);
    Parameter(pair, "first", pdkReturn, nullptr, "int");
    Parameter(pair, "second", pdkReturn, nullptr, "long");
    // The parameter is itself named out, so the text holds the prefix and then the name. Its blank
    // type and default add nothing.
    Parameter(pair, "out", pdkOut, nullptr, " ", " ");
    EXPECT_EQ(OperationItemText(*pair, all), "#pair(second: long, out out): int");

    // A parameter with nothing to show still takes its place in the list.
    auto* gap = New<PUMLOperation>("UMLOperation");
    gap->SetName("f");
    Parameter(gap, "", pdkIn, nullptr);
    Parameter(gap, "b", pdkIn, nullptr);
    Parameter(gap, "", pdkIn, nullptr);
    // Joining "", "b" and "" with a comma and a space gives ", b, ".
    EXPECT_EQ(OperationItemText(*gap, all), "+f(, b, )");

    auto* none = New<PUMLOperation>("UMLOperation");
    none->SetName("run");
    none->SetVisibility(vkPackage);
    none->SetStereotypeName("async");
    // Package visibility shows as a tilde, and without a return parameter nothing follows the
    // parentheses.
    EXPECT_EQ(OperationItemText(*none, all), "<<async>>~run()");
    PFeatureTextFlags noStereotype;
    noStereotype.Stereotype = false;
    EXPECT_EQ(OperationItemText(*none, noStereotype), "~run()");
}

TEST_F(FeatureTextsTest, LiteralsAndTemplateParameters)
{
    auto* literal = New<PUMLEnumerationLiteral>("UMLEnumerationLiteral");
    literal->SetName("Red");
    // No visibility was set, so the plus sign comes from the default of a new literal.
    EXPECT_EQ(LiteralItemText(*literal, {}), "+Red");
    PFeatureTextFlags hidden;
    hidden.Visibility = false;
    EXPECT_EQ(LiteralItemText(*literal, hidden), "Red");

    auto* parameter = New<PUMLTemplateParameter>("UMLTemplateParameter");
    parameter->SetName("T");
    EXPECT_EQ(TemplateParameterItemText(*parameter, true), "T");
    parameter->SetParameterType("class");
    // The type separator has a space on both sides, as in the qualifier form.
    EXPECT_EQ(TemplateParameterItemText(*parameter, false), "T : class");
    parameter->SetDefaultValue("int");
    EXPECT_EQ(TemplateParameterItemText(*parameter, false), "T : class = int");
}

} // namespace
