/*
 * Pins the exact text built for visibility symbols, for the signatures of operations, attributes
 * and template parameters, and for the display text of an element. Each test walks a table whose
 * rows pair inputs with one expected string, so a new case is a new row. The signature tests build
 * fresh model objects for each row, while the display test shares one small class set up
 * beforehand and varies four flags. Blanks are the main difference between the kinds: attribute
 * texts are trimmed, operation and template parameter texts keep theirs.
 */
#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/uml_text.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using UMLTextTest = UMLModelTest;

TEST(UMLVisibilitySymbol, OneSymbolPerLiteralAndNoneOutsideThem)
{
    // The visibility is held as a plain int so that the rows 4 and -1 can pass values that match
    // no literal; both expect an empty string.
    const struct {
        int Visibility;
        const char* Symbol;
    } cases[] = { { vkPublic, "+" }, { vkProtected, "#" }, { vkPrivate, "-" }, { vkPackage, "~" }, { 4, "" },
        { -1, "" } };
    for (const auto& c : cases)
        EXPECT_EQ(VisibilityToSymbol(c.Visibility), c.Symbol) << c.Visibility;
}

// One parameter of an operation under test; a type name makes a classifier of that name.
struct ParameterCase {
    std::string Name;
    UMLParameterDirectionKind Direction = pdkIn;
    // Without a value no classifier is created and the signature falls back to TypeExpression. An
    // empty string would still create a classifier, one with an empty name.
    std::optional<std::string> TypeName;
    std::string TypeExpression;
    std::string DefaultValue;
};

TEST_F(UMLTextTest, OperationSignatures)
{
    // In the second row x takes its classifier's name, y its expression, and z has neither, so its
    // default follows the name directly as "out z = 0". The return parameter r moves behind the
    // bracket as ": bool", without its name. The direction in gets no prefix.
    const struct {
        const char* Title;
        std::vector<ParameterCase> Parameters;
        const char* Signature;
    } cases[] = {
        { "no parameters", {}, "()" },
        { "directions, types, defaults and the result",
            { { "x", pdkIn, "int", "", "" }, { "y", pdkInout, {}, "long", "" }, { "z", pdkOut, {}, "", "0" },
                { "r", pdkReturn, "bool", "", "" } },
            "(x: int, inout y: long, out z = 0): bool" },
        { "only a return parameter", { { "result", pdkReturn, {}, "void", "" } }, "(): void" },
        { "a second return parameter is listed",
            { { "r1", pdkReturn, {}, "void", "" }, { "r2", pdkReturn, "int", "", "" } }, "(r2: int): void" },
        { "the return parameter may come first or last",
            { { "r", pdkReturn, {}, "char*", "" }, { "p", pdkIn, {}, "", "" } }, "(p): char*" },
        { "a return type is not trimmed", { { "r", pdkReturn, {}, " int ", "" } }, "():  int " },
        { "expressions and defaults keep their blanks", { { "p", pdkIn, {}, " int ", " 1 " } },
            "(p:  int  =  1 )" },
        { "blank-only texts are left out", { { "p", pdkOut, {}, " \t", "  " } }, "(out p)" },
        { "the type wins over the expression", { { "p", pdkIn, "Point", "int", "" } }, "(p: Point)" },
        { "an empty result type gives no colon",
            { { "r", pdkReturn, {}, "", "" }, { "q", pdkIn, {}, "", "" } }, "(q)" },
    };
    for (const auto& c : cases) {
        // The comparison below is one line shared by the whole table, so the title is what tells
        // which row failed.
        SCOPED_TRACE(c.Title);
        auto* operation = New<PUMLOperation>("UMLOperation");
        for (const ParameterCase& param : c.Parameters) {
            auto* parameter = New<PUMLParameter>("UMLParameter");
            parameter->SetName(param.Name);
            parameter->SetDirectionKind(param.Direction);
            parameter->SetTypeExpression(param.TypeExpression);
            parameter->SetDefaultValue(param.DefaultValue);
            // The expression above is set even when a classifier follows. The row with both
            // "Point" and "int" relies on this to show that the classifier takes precedence.
            if (param.TypeName) {
                auto* type = New<PUMLClass>("UMLClass");
                type->SetName(*param.TypeName);
                parameter->SetType_(type);
            }
            // Adding order matters: of two return parameters the first, r1, gives the result type,
            // and r2 is listed between the brackets like an ordinary parameter.
            operation->AddParameter(parameter);
        }
        EXPECT_EQ(GetOperationSignature(*operation), c.Signature);
    }
}

TEST_F(UMLTextTest, AttributeSignaturesTrimTheirTexts)
{
    // A text of blanks alone counts as empty after trimming, so "\t\r\n" gives no colon and " " no
    // equals sign. With no type, the initial value "0" still keeps the blank before its equals
    // sign.
    const struct {
        std::optional<std::string> TypeName;
        const char* TypeExpression;
        const char* InitialValue;
        const char* Signature;
    } cases[] = {
        { "Point", "", " origin ", ": Point = origin" },
        { {}, "", "", "" },
        { {}, " int ", "", ": int" },
        { {}, "\t\r\n", " ", "" },
        { {}, "", "0", " = 0" },
        { "Point", "int", "", ": Point" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Signature);
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetTypeExpression(c.TypeExpression);
        attribute->SetInitialValue(c.InitialValue);
        if (c.TypeName) {
            auto* type = New<PUMLClass>("UMLClass");
            type->SetName(*c.TypeName);
            attribute->SetType_(type);
        }
        EXPECT_EQ(GetAttributeSignature(*attribute), c.Signature);
    }
}

TEST_F(UMLTextTest, TemplateParameterSignaturesAreNotTrimmed)
{
    // Only an empty text drops its part. A single blank counts as text, so " int" and " " give ":
    // int =  " with both blanks kept.
    const struct {
        const char* ParameterType;
        const char* DefaultValue;
        const char* Signature;
    } cases[] = {
        { "class", "Object", ": class = Object" },
        { "", "Object", " = Object" },
        { "class", "", ": class" },
        { "", "", "" },
        { " int", " ", ":  int =  " },
    };
    for (const auto& c : cases) {
        auto* parameter = New<PUMLTemplateParameter>("UMLTemplateParameter");
        parameter->SetParameterType(c.ParameterType);
        parameter->SetDefaultValue(c.DefaultValue);
        EXPECT_EQ(GetTemplateParameterSignature(*parameter), c.Signature) << c.Signature;
    }
}

class UMLDisplayTextTest : public UMLModelTest {
protected:
    void SetUp() override
    {
        UMLModelTest::SetUp();
        Point = New<PUMLClass>("UMLClass");
        Point->SetName("Point");
        auto* intType = New<PUMLDataType>("UMLDataType");
        intType->SetName("int");

        // X alone gets a stereotype, so the rows for Draw and Point can show that the stereotype
        // flag adds nothing where none is set. Its visibility is left at the default, which the
        // table expects as "+".
        X = New<PUMLAttribute>("UMLAttribute");
        X->SetName("x");
        X->SetType_(intType);
        X->SetStereotypeName("entity");
        X->SetOwner(Point);

        Draw = New<PUMLOperation>("UMLOperation");
        Draw->SetName("draw");
        Draw->SetVisibility(vkPrivate);
        Draw->SetOwner(Point);
        auto* scale = New<PUMLParameter>("UMLParameter");
        scale->SetName("scale");
        scale->SetType_(intType);
        Draw->AddParameter(scale);

        T = New<PUMLTemplateParameter>("UMLTemplateParameter");
        T->SetName("T");
        T->SetParameterType("class");
        // T is tied to the class through SetTemplate, not SetOwner as X and Draw are, yet its
        // owner prefix must come out the same: "Point::T".
        T->SetTemplate(Point);
    }

    PUMLClass* Point = nullptr;
    PUMLAttribute* X = nullptr;
    PUMLOperation* Draw = nullptr;
    PUMLTemplateParameter* T = nullptr;
};

TEST_F(UMLDisplayTextTest, PartsFollowTheirFlags)
{
    auto* origin = New<PUMLClass>("UMLClass");
    origin->SetName("Origin");
    // The parts come in a fixed order: stereotype, visibility, owner, name, signature. An
    // operation keeps its empty brackets when the signature flag is off, an element without an
    // owner gets no "::" prefix, and a null element gives an empty string.
    const struct {
        const PExtensibleModel* Element;
        bool Stereotype, Visibility, Owner, Signature;
        const char* Text;
    } cases[] = {
        { X, true, true, true, true, "<<entity>> +Point::x: int" },
        { X, true, false, false, false, "<<entity>> x" },
        { X, false, false, false, false, "x" },
        { X, false, false, false, true, "x: int" },
        { Draw, false, false, false, false, "draw()" },
        { Draw, true, true, true, false, "-Point::draw()" },
        { Draw, false, false, false, true, "draw(scale: int)" },
        // Template parameters are no model elements: no visibility symbol.
        { T, false, true, false, false, "T" },
        { T, false, true, true, true, "Point::T: class" },
        { Point, true, true, true, true, "+Point" },
        { origin, false, false, true, false, "Origin" },
        { nullptr, true, true, true, true, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetElementDisplayText(c.Element, c.Stereotype, c.Visibility, c.Owner, c.Signature), c.Text)
            << c.Text;
}

} // namespace
