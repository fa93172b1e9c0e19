// Byte-exact documents of a small model holding every element family the writer knows.
#include "addins/xmi/tests/xmi_export_support.h"
#include "platform/files/file_io.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace MC = MORVANE::Client;

namespace {

// The data directory comes from a macro this code does not define, so the build has to supply it
// as a string; "small_rose.xmi" then resolves to export/small_rose.xmi below that directory.
std::filesystem::path GoldenFile(const std::string& name)
{
    return std::filesystem::path(HULVERN_TEST_DATA_DIR) / "export" / name;
}

// Compares byte for byte; MORVANE_UPDATE_GOLDEN=1 writes the file first.
void ExpectGolden(const std::string& actual, const std::string& name)
{
    // getenv answers null for an unset variable, so the pointer is tested before a string is made
    // of it. Only the exact value "1" rewrites the file; "true" or "0" leaves it alone. An
    // updating run still goes on to the comparison, now against what it has just written.
    const char* update = std::getenv("MORVANE_UPDATE_GOLDEN");
    if (update && std::string(update) == "1")
        WriteFileAtomic(GoldenFile(name), actual);
    // A fatal assertion leaves only this function, not the test that called it, so a caller that
    // did more work after ExpectGolden would still run it.
    ASSERT_TRUE(FileExists(GoldenFile(name))) << name;
    const std::string golden = ReadFileBytes(GoldenFile(name));
    if (golden == actual)
        return;
    // Finds the first differing byte. When one text is the beginning of the other, the loop stops
    // at the shorter length, which is then the reported position.
    size_t at = 0;
    while (at < golden.size() && at < actual.size() && golden[at] == actual[at])
        ++at;
    // Shows up to 160 bytes starting 80 before the difference: for 200 the window starts at 120,
    // for 30 it starts at 0. The position never exceeds either length, so substr cannot throw. The
    // cut counts bytes and may split a multi-byte character.
    ADD_FAILURE() << name << " differs at byte " << at
                  << ":\n  golden: " << golden.substr(at > 80 ? at - 80 : 0, 160)
                  << "\n  actual: " << actual.substr(at > 80 ? at - 80 : 0, 160);
}

} // namespace

// Fills the new project with the small model before each test. The base SetUp has to run first,
// because it provides the Project and Factory used here.
class XmiExportGoldenTest : public XmiExportTest {
protected:
    void SetUp() override
    {
        XmiExportTest::SetUp();
        Project.SetTitle("Small.Model");
        Project.SetAuthor("Kim <kim@example.org>");
        Project.SetCompany("Tulvo & Co");
        Project.SetCopyright("(c) \"Tulvo\"");
        BuildSmallModel();
    }

    // All four tests export this one model and compare bytes, so a changed name, value or order of
    // creation here can alter each golden file.
    void BuildSmallModel()
    {
        for (const char* name : { "Use Case View", "Logical View", "Component View", "Deployment View" })
            Factory.CreateModel(Project).SetName(name);
        // The loop above keeps no handles, so the four top models are fetched again by the names
        // it gave them; both lists of names have to agree.
        const MC::UMLModel useCases = Project.FindByName("Use Case View").As<MC::UMLModel>();
        const MC::UMLModel logical = Project.FindByName("Logical View").As<MC::UMLModel>();
        const MC::UMLModel components = Project.FindByName("Component View").As<MC::UMLModel>();
        const MC::UMLModel deployment = Project.FindByName("Deployment View").As<MC::UMLModel>();

        // Classes, features, types, stereotypes, constraints, documentation and attachments.
        const MC::UMLPackage shop = Factory.CreatePackage(logical);
        shop.SetName("Shop");
        const MC::UMLClass order = Factory.CreateClass(shop);
        order.SetName("Order");
        // Markup characters and a line break within one text value.
        order.SetDocumentation("An order <of goods>\nin two lines");
        order.AddAttachment("https://example.org/order");
        order.AddAttachment("/srv/docs/order.txt");
        order.SetStereotype("entity");
        order.AddConstraint("positive", "total > 0");
        const MC::UMLClass customer = Factory.CreateClass(shop);
        // A name outside ASCII makes the golden depend on the text encoding as well.
        customer.SetName("고객");
        customer.SetStereotype("entity");
        const MC::UMLAttribute total = Factory.CreateAttribute(order);
        total.SetName("total");
        total.SetTypeExpression("int");
        // The blanks around the dots are deliberate input, in contrast to the compact ranges on
        // the association ends below.
        total.SetMultiplicity("0 .. 1");
        total.SetInitialValue("0");
        const MC::UMLAttribute count = Factory.CreateAttribute(order);
        count.SetName("count");
        // Repeats the type text of the attribute before it, so the writer meets the same type name
        // twice.
        count.SetTypeExpression("int");
        const MC::UMLAttribute buyer = Factory.CreateAttribute(order);
        buyer.SetName("buyer");
        // The type is a model element here, whereas the other two attributes give theirs as plain
        // text.
        buyer.SetType(customer);
        const MC::UMLOperation place = Factory.CreateOperation(order);
        place.SetName("place");
        const MC::UMLParameter when = Factory.CreateParameter(place);
        when.SetName("when");
        when.SetTypeExpression("Date");
        when.SetDefaultValue("today");
        const MC::UMLTemplateParameter item = Factory.CreateTemplateParameter(order);
        item.SetName("T");
        item.SetParameterType("class");
        item.SetDefaultValue("Object");
        const MC::UMLInterface payable = Factory.CreateInterface(shop);
        payable.SetName("Payable");
        const MC::UMLEnumeration status = Factory.CreateEnumeration(shop);
        status.SetName("Status");
        Factory.CreateEnumerationLiteral(status).SetName("open");
        const MC::UMLSignal placed = Factory.CreateSignal(shop);
        placed.SetName("Placed");
        const MC::UMLException failed = Factory.CreateException(shop);
        failed.SetName("Failed");

        // Relationships, one left out because it joins a package.
        const MC::UMLAssociation places = Factory.CreateAssociation(shop, customer, order);
        places.GetConnectionAt(0).SetName("buyer");
        places.GetConnectionAt(0).SetMultiplicity("1");
        places.GetConnectionAt(1).SetName("orders");
        // A list of a range and a single number, so the writer has more than one range to handle
        // for this end.
        places.GetConnectionAt(1).SetMultiplicity("0..*, 5");
        const MC::UMLClass vip = Factory.CreateClass(shop);
        vip.SetName("Vip");
        Factory.CreateGeneralization(shop, customer, vip);
        Factory.CreateDependency(shop, order, placed);
        Factory.CreateRealization(shop, order, payable);
        const MC::UMLPackage other = Factory.CreatePackage(logical);
        other.SetName("Other");
        Factory.CreateAssociation(shop, other, shop);

        // Behaviour: a state machine with a guard, an effect and a trigger.
        const MC::UMLStateMachine life = Factory.CreateStateMachine(order);
        life.SetName("Life");
        // The state machine already has its top state; the states below are created inside that
        // one.
        const MC::UMLCompositeState top = life.GetTop().As<MC::UMLCompositeState>();
        const MC::UMLPseudostate start = Factory.CreatePseudostate(top);
        const MC::UMLCompositeState open = Factory.CreateCompositeState(top);
        open.SetName("Open");
        const MC::UMLFinalState done = Factory.CreateFinalState(top);
        // Gets no guard, effect or trigger, so the document holds a bare transition beside the
        // full one.
        const MC::UMLTransition first = Factory.CreateTransition(life, start, open);
        const MC::UMLTransition last = Factory.CreateTransition(life, open, done);
        last.SetGuardCondition("paid");
        Factory.CreateEffect(last).SetName("ship");
        Factory.CreateSignalEvent(last).SetName("closed");
        (void)first;

        // Use cases and actors.
        const MC::UMLActor actor = Factory.CreateActor(useCases);
        actor.SetName("Clerk");
        const MC::UMLUseCase buy = Factory.CreateUseCase(useCases);
        buy.SetName("Buy");
        const MC::UMLUseCase pay = Factory.CreateUseCase(useCases);
        pay.SetName("Pay");
        Factory.CreateInclude(useCases, buy, pay);
        Factory.CreateAssociation(useCases, actor, buy);

        // Components and nodes.
        const MC::UMLComponent module = Factory.CreateComponent(components);
        module.SetName("shop.so");
        const MC::UMLNode server = Factory.CreateNode(deployment);
        server.SetName("Server");

        // A class diagram with a class, a package and an association.
        const MC::UMLClassDiagram diagram = Factory.CreateClassDiagram(shop);
        diagram.SetName("Main");
        // Views are created under the diagram's view, not under the diagram itself.
        const MC::UMLDiagramView view = diagram.GetDiagramView().As<MC::UMLDiagramView>();
        // The order box spans 10 to 110 across and the customer box 200 to 280, both from 20 down,
        // which leaves a gap of 90 between them. The association view takes both boxes as its
        // ends, so they must exist first.
        const MC::UMLClassView orderView = Factory.CreateClassView(view, order);
        orderView.SetLeft(10);
        orderView.SetTop(20);
        orderView.SetWidth(100);
        orderView.SetHeight(50);
        const MC::UMLClassView customerView = Factory.CreateClassView(view, customer);
        customerView.SetLeft(200);
        customerView.SetTop(20);
        customerView.SetWidth(80);
        customerView.SetHeight(40);
        Factory.CreateAssociationView(view, places, customerView, orderView);
        Factory.CreatePackageView(view, other);
    }
};

TEST_F(XmiExportGoldenTest, PlainForm)
{
    ExpectGolden(Export(false, false), "small_plain.xmi");
}

// Asks for views too, still in the plain form. Identifiers and time can be compared byte for byte
// only because TFixedExporter supplies fixed ones.
TEST_F(XmiExportGoldenTest, PlainFormWithIdentifiersAndTimestamp)
{
    ExpectGolden(Export(false, true, true, true), "small_plain_uuid_timestamp.xmi");
}

TEST_F(XmiExportGoldenTest, RoseFormWithoutViews)
{
    ExpectGolden(Export(true, false), "small_rose.xmi");
}

TEST_F(XmiExportGoldenTest, RoseFormWithViewsIdentifiersAndTimestamp)
{
    ExpectGolden(Export(true, true, true, true), "small_rose_views_uuid_timestamp.xmi");
}
