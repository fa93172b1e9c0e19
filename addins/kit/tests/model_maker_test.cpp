/*
 * Makes model elements through the kit's model maker and reads them back through the generated
 * client interfaces. Each test first makes a package under the fixture's Project, and the other
 * elements are owned by it, directly or through a class or operation. Single elements are checked
 * for name, type, visibility and order, relationships for the elements they join and the side that
 * records them.
 */
#include "addins/kit/testing/model_maker.h"
#include "addins/kit/tests/kit_host_fixture.h"

#include "automation/generated/client/uml_association.h"
#include "automation/generated/client/uml_dependency.h"
#include "automation/generated/client/uml_enumeration_literal.h"
#include "automation/generated/client/uml_generalization.h"
#include "automation/generated/client/uml_template_parameter.h"

namespace {

namespace MC = MORVANE::Client;

class ModelMakerTest : public KitHostTest { };

TEST_F(ModelMakerTest, ElementsAreMadeNamedAndTypedInOneCall)
{
    const kit::TModelMaker make(Factory);
    const MC::UMLPackage geo = make.Package(Project, "Geo");
    const MC::UMLClass shape = make.Class(geo, "Shape");
    make.Interface(geo, "Drawable");
    const MC::UMLEnumeration colour = make.Enumeration(geo, "Colour", { "Red", "Green" });
    // Names come back in the order of making, whatever the kind of element. Drawable is among them
    // although its returned handle was dropped, so the package keeps the element, not the handle.
    EXPECT_EQ(OwnedNames(geo), (std::vector<std::string> { "Shape", "Drawable", "Colour" }));
    std::vector<std::string> literals;
    for (const MC::UMLEnumerationLiteral& literal : colour.Literals())
        literals.push_back(literal.GetName());
    EXPECT_EQ(literals, (std::vector<std::string> { "Red", "Green" }));

    const MC::UMLAttribute size = make.Attribute(shape, "size", "int", MORVANE::vkPrivate);
    EXPECT_EQ(size.GetTypeExpression(), "int");
    EXPECT_EQ(size.GetVisibility(), MORVANE::vkPrivate);
    // A type given as text reads back as a type expression; one given as an element reads back as
    // a reference to that same element.
    EXPECT_TRUE(make.Attribute(shape, "fill", colour).GetType_().IsSameObject(colour));

    const MC::UMLOperation area = make.Operation(shape, "Area", MORVANE::vkProtected, true);
    EXPECT_EQ(area.GetVisibility(), MORVANE::vkProtected);
    EXPECT_TRUE(area.GetIsAbstract());
    const MC::UMLParameter scale = make.Parameter(area, "scale", "double", MORVANE::pdkInout);
    EXPECT_EQ(scale.GetTypeExpression(), "double");
    EXPECT_EQ(scale.GetDirectionKind(), MORVANE::pdkInout);
    // The result of an operation is a parameter too, told from the others by its direction.
    EXPECT_EQ(make.Result(area, "double").GetDirectionKind(), MORVANE::pdkReturn);

    make.TemplateParameter(shape, "T", "class");
    ASSERT_EQ(shape.GetTemplateParameterCount(), 1);
    EXPECT_EQ(shape.GetTemplateParameterAt(0).GetName(), "T");
    EXPECT_EQ(shape.GetTemplateParameterAt(0).GetParameterType(), "class");
}

TEST_F(ModelMakerTest, RelationshipsJoinTheirEnds)
{
    const kit::TModelMaker make(Factory);
    const MC::UMLPackage geo = make.Package(Project, "Geo");
    const MC::UMLClass shape = make.Class(geo, "Shape");
    const MC::UMLClass circle = make.Class(geo, "Circle");
    const MC::UMLInterface drawable = make.Interface(geo, "Drawable");
    // The parent comes before the child, and the generalization is counted at the child. Swapped
    // arguments would still compile, since both are classes.
    make.Generalize(geo, shape, circle);
    ASSERT_EQ(circle.GetGeneralizationCount(), 1);
    EXPECT_TRUE(circle.GetGeneralizationAt(0).GetParent().IsSameObject(shape));
    make.Realize(geo, circle, drawable);
    // The count of 1 is the realization alone; the generalization made above is not a client
    // dependency.
    ASSERT_EQ(circle.GetClientDependencyCount(), 1);
    make.Import(geo, geo, drawable);
    ASSERT_EQ(geo.GetClientDependencyCount(), 1);
    EXPECT_EQ(geo.GetClientDependencyAt(0).GetStereotypeName(), "import");
}

TEST_F(ModelMakerTest, AnAssociationIsNavigableToItsNamedEndAndComposedOnRequest)
{
    struct Case {
        const char* Package;
        bool Composite;
        MORVANE::UMLAggregationKind Near;
    };
    // Both cases work under the same Project, so each makes a package with a name of its own.
    for (const Case& c :
        { Case { "Plain", false, MORVANE::akNone }, Case { "Whole", true, MORVANE::akComposite } }) {
        SCOPED_TRACE(c.Package);
        const kit::TModelMaker make(Factory);
        const MC::UMLPackage geo = make.Package(Project, c.Package);
        const MC::UMLClass canvas = make.Class(geo, "Canvas");
        const MC::UMLClass point = make.Class(geo, "Point");
        const MC::UMLAssociationEnd far = c.Composite
            ? make.Compose(geo, canvas, point, "origin", MORVANE::vkPublic)
            : make.Associate(geo, canvas, point, "origin", MORVANE::vkPublic);
        // The call returns the far end, so the near one is reached through the association, as
        // connection 0. The composite mark is expected there, on the whole (canvas), and not on
        // the part.
        const MC::UMLAssociationEnd near = far.GetAssociation().GetConnectionAt(0);
        EXPECT_TRUE(near.GetParticipant().IsSameObject(canvas));
        EXPECT_FALSE(near.GetIsNavigable());
        EXPECT_EQ(near.GetAggregation(), c.Near);
        EXPECT_TRUE(far.GetParticipant().IsSameObject(point));
        EXPECT_TRUE(far.GetIsNavigable());
        EXPECT_EQ(far.GetName(), "origin");
        EXPECT_EQ(far.GetVisibility(), MORVANE::vkPublic);
    }
}

} // namespace
