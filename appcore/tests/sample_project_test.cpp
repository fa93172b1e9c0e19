// The demonstration project: a small online shop drawn on all ten kinds of diagram, with at
// least one view of every notation view class a diagram can hold. It is built here the way a
// user builds it, through the program's factory, and kept as a file that the diagram tests
// draw. This test checks that the file is what the builder makes; with MORVANE_UPDATE_SAMPLE
// set it writes the file instead.

#include "appcore/factory/uml_factory.h"
#include "appcore/tests/command_fixture.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/label_view.h"
#include "platform/testing/temp_dir.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_project_document_output_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Built from the source folder fixed at compile time, so the same file is found whatever folder
// the test runs in.
const fs::path SampleFile = fs::path(MORVANE_SOURCE_DIR) / "data" / "samples" / "OnlineShop.mvj";

// Read as binary so that line ends are compared as they are stored. A file that cannot be opened
// gives an empty text, so an absent sample shows up as a difference in the test.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Identities are new at every build, so they are numbered in the order they are written.
std::string NumberIdentities(const std::string& text)
{
    // Maps each identity to its number. emplace ignores an identity it already holds, so the first
    // occurrence decides: guid="X", guid="Y", guid="X" gives X the number #1 and Y #2, and the
    // third adds nothing.
    std::map<std::string, std::string> numbers;
    const std::string_view key = "guid=\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        at += key.size();
        const size_t end = text.find('"', at);
        numbers.emplace(text.substr(at, end - at), "#" + std::to_string(numbers.size() + 1));
    }
    // A second pass replaces each identity wherever it occurs, not only after the key, so
    // references to an element get the same number as the element itself. Two files then match
    // only if their references lead to the same places.
    std::string result = text;
    for (const auto& [identity, number] : numbers)
        for (size_t at = result.find(identity); at != std::string::npos; at = result.find(identity, at))
            result.replace(at, identity.size(), number);
    return result;
}

// Builds the shop inside the project and package of the base fixture. The helpers come first, then
// one builder for each group of diagrams; BuildClasses leaves the elements that later builders
// share in the members at the end.
class SampleProjectTest : public DiagramCommandTest {
protected:
    void SetUp() override
    {
        // Has to come first: the lines below use the Project and Package of the base fixture. The
        // texts set here are part of the saved file, so changing one calls for a new sample.
        DiagramCommandTest::SetUp();
        Project->SetName("OnlineShop");
        auto* project = static_cast<PUMLProject*>(Project);
        project->SetTitle("Online shop");
        project->SetAuthor("Morvane");
        Package->SetName("Shop");
    }

    // A new element of the kind with its view, as the palette makes them, named and resized.
    PNodeView* Place(PDiagramView* diagram, std::string_view kind, const std::string& name, int32_t x,
        int32_t y, int32_t width = 0, int32_t height = 0, int code = 0)
    {
        // The two corners stand for a drag on the diagram; with width and height left at 0 they
        // coincide, as in a plain click. The code picks a variant within the kind, such as the
        // sort of pseudostate.
        auto* view = dynamic_cast<PNodeView*>(
            UMLFactory().CreateModelAndView(diagram, x, y, x + width, y + height, kind, code));
        // EXPECT is used because ASSERT works only in functions that return void. The run goes on
        // and the caller gets the null view.
        EXPECT_NE(view, nullptr) << kind << " " << name;
        // Notes and texts have no element.
        if (view && view->GetModel())
            Rename(view->GetModel(), name);
        return view;
    }

    // Another view of an existing element.
    PNodeView* Show(
        PDiagramView* diagram, PModel* model, int32_t x, int32_t y, int32_t width = 0, int32_t height = 0)
    {
        // The view kind is left empty, so the factory has to find the view class from the element.
        return dynamic_cast<PNodeView*>(
            UMLFactory().CreateViewByKind(diagram, model, {}, nullptr, nullptr, x, y, x + width, y + height));
    }

    // A relationship of the kind from one view's element to the other's, with its view.
    PView* Connect(PDiagramView* diagram, std::string_view kind, PView* from, PView* to, int code = 0)
    {
        // The owner of the diagram also owns the new relationship. The ends are taken from the
        // views' elements, which need not be nodes: for an association class, one end is the view
        // of an association.
        PModel* owner = diagram->GetDiagram()->GetDiagramOwner();
        PModel* model = Model(owner, std::string(kind), from->GetModel(), to->GetModel(), code);
        return UMLFactory().CreateViewByKind(diagram, model, {}, from, to, 0, 0, 0, 0);
    }

    // A message or stimulus at height y from one lifeline to another.
    PView* Send(PDiagramView* diagram, std::string_view kind, PView* from, PView* to, int32_t y, int code,
        const std::string& name)
    {
        // Only the height matters here: both x values are 0 and the same y serves for both ends. A
        // stimulus from a lifeline to itself goes through the same call.
        PModel* owner = diagram->GetDiagram()->GetDiagramOwner();
        PModel* model = Model(owner, std::string(kind), from->GetModel(), to->GetModel(), code);
        Rename(model, name);
        return UMLFactory().CreateViewByKind(diagram, model, {}, from, to, 0, y, 0, y);
    }

    // A message or stimulus along a link or association role, from its tail to its head.
    PView* SendAlong(
        PDiagramView* diagram, std::string_view kind, PEdgeView* host, int code, const std::string& name)
    {
        // The host's element is handed to Model as well, which ties the message to its link or
        // role. For the view, the host takes the place of the first end and there is no second
        // one.
        PModel* owner = diagram->GetDiagram()->GetDiagramOwner();
        PModel* model = Model(owner, std::string(kind), host->GetTail()->GetModel(),
            host->GetHead()->GetModel(), code, host->GetModel());
        Rename(model, name);
        return UMLFactory().CreateViewByKind(diagram, model, {}, host, nullptr, 0, 0, 0, 0);
    }

    // Names an element and refreshes its views in one step. It also serves elements that are not
    // drawn yet, such as the collaborations that are named before they are shown.
    static void Rename(PModel* model, const std::string& name)
    {
        model->SetName(name);
        model->UpdateViews();
    }

    // T is the class the caller needs to work with. PModel will do where only the name is set, as
    // for literals and template parameters. The code tells apart variants of one kind, such as the
    // three actions of the state Open.
    template <class T>
    T* Feature(PModel* owner, const std::string& kind, const std::string& name, int code = 0)
    {
        auto* feature = dynamic_cast<T*>(Model(owner, kind, nullptr, nullptr, code));
        EXPECT_NE(feature, nullptr) << kind;
        feature->SetName(name);
        return feature;
    }

    // A type element takes precedence, and the expression is used only without one. So status
    // refers to the OrderStatus enumeration itself, while name just carries the text "String".
    PUMLAttribute* Attribute(PModel* owner, const std::string& name, PUMLClassifier* type = nullptr,
        const std::string& typeExpression = {})
    {
        auto* attribute = Feature<PUMLAttribute>(owner, "Attribute", name);
        attribute->SetVisibility(vkPrivate);
        if (type)
            attribute->SetType_(type);
        else
            attribute->SetTypeExpression(typeExpression);
        return attribute;
    }

    // An empty parameter name means no parameter: pay gets amount, total gets none. The parameter
    // belongs to the operation, not to the class.
    PUMLOperation* Operation(PModel* owner, const std::string& name, const std::string& parameter = {})
    {
        auto* operation = Feature<PUMLOperation>(owner, "Operation", name);
        if (!parameter.empty())
            Feature<PUMLParameter>(operation, "Parameter", parameter);
        return operation;
    }

    // Drawn twice on the measuring canvas, so views take the sizes their texts need.
    void Settle(PDiagramView* diagram)
    {
        // Belongs at the end of each diagram, once its features and names are set, because texts
        // added later would not count in the sizes. Only those sizes are wanted, so what was drawn
        // is cleared afterwards.
        diagram->Update();
        for (int pass = 0; pass < 2; ++pass)
            diagram->Draw(Canvas);
        Device.Clear();
    }

    // The name is set on the diagram element behind the view, not on the view.
    PDiagramView* NamedDiagram(PModel* owner, const std::string& kind, const std::string& name)
    {
        PDiagramView* diagram = Diagram(owner, kind);
        diagram->GetDiagram()->SetName(name);
        return diagram;
    }

    void Build();
    void BuildClasses();
    void BuildUseCases();
    void BuildComponents();
    void BuildInteractions();
    void BuildStates();
    void BuildActivities();

    TempDir Dir;
    // These are null until BuildClasses has run, and the builders after it use them without
    // checking.
    PUMLClass* Customer = nullptr;
    PUMLClass* Order = nullptr;
    PUMLClass* OrderLine = nullptr;
    PUMLInterface* Payable = nullptr;
    PUMLOperation* Pay = nullptr;
    PUMLOperation* Total = nullptr;
};

void SampleProjectTest::BuildClasses()
{
    PDiagramView* d = NamedDiagram(Package, "ClassDiagram", "Domain");
    // A text has no element to hold its content, so it is set on the view. The note further down
    // is treated the same way.
    Place(d, "Text", "", 40, 10, 200, 20)->MOF_SetAttribute("Text", "Orders of the online shop");

    auto* customer = Place(d, "Class", "Customer", 40, 60, 150, 90);
    // The static casts here and below rest on the kind name passed to Place: if the kind changes,
    // the cast has to change with it.
    Customer = static_cast<PUMLClass*>(customer->GetModel());
    auto* order = Place(d, "Class", "Order", 380, 60, 170, 120);
    Order = static_cast<PUMLClass*>(order->GetModel());
    auto* line = Place(d, "Class", "OrderLine", 720, 60, 140, 70);
    OrderLine = static_cast<PUMLClass*>(line->GetModel());
    auto* product = Place(d, "Class", "Product", 720, 260, 140, 70);
    auto* payment = Place(d, "Class", "Payment", 220, 230, 110, 60);
    auto* vip = Place(d, "Class", "VipCustomer", 40, 260, 120, 60);
    auto* status = Place(d, "Enumeration", "OrderStatus", 40, 400, 120, 80);
    auto* placed = Place(d, "Signal", "OrderPlaced", 220, 400, 110, 50);
    auto* failed = Place(d, "Exception", "PaymentFailed", 380, 400, 120, 50);
    auto* map = Place(d, "Class", "Map", 560, 410, 110, 60);
    auto* payable = Place(d, "Interface", "Payable", 420, 250, 100, 60);
    Payable = static_cast<PUMLInterface*>(payable->GetModel());
    // Payable gets its own display settings while Shippable keeps the defaults, so the diagram
    // shows interfaces drawn in more than one way.
    payable->MOF_SetAttribute("StereotypeDisplay", "sdkLabel");
    payable->MOF_SetAttribute("SuppressOperations", "False");
    auto* shippable = Place(d, "Interface", "Shippable", 600, 280, 45, 45);
    auto* catalog = Place(d, "Package", "Catalog", 920, 60, 120, 70);
    auto* billing = Place(d, "Subsystem", "Billing", 920, 180, 130, 80);
    auto* archive = Place(d, "Model", "Archive", 920, 320, 120, 70);

    Attribute(Customer, "name", nullptr, "String");
    Attribute(Customer, "email", nullptr, "String");
    Operation(Customer, "placeOrder");
    // The enumeration serves as the type of an attribute below and as the owner of its literals.
    auto* statusType = static_cast<PUMLClassifier*>(status->GetModel());
    Attribute(Order, "number", nullptr, "Integer");
    Attribute(Order, "status", statusType);
    Attribute(Order, "count", nullptr, "Integer")->SetOwnerScope(skClassifier);
    // Both operations are kept because BuildInteractions makes stimuli on the sequence diagram
    // call them.
    Pay = Operation(Order, "pay", "amount");
    Total = Operation(Order, "total");
    Attribute(OrderLine, "quantity", nullptr, "Integer");
    Attribute(product->GetModel(), "price", nullptr, "Real");
    Attribute(payment->GetModel(), "amount", nullptr, "Real");
    Operation(Payable, "pay", "amount");
    Operation(billing->GetModel(), "charge");
    // An abstract operation, the class-level attribute count, the active class VipCustomer and a
    // stereotype on Payment each bring a different text style or decoration into the drawing.
    Operation(failed->GetModel(), "retry")->SetIsAbstract(true);
    for (const char* literal : { "Open", "Paid", "Shipped" })
        Feature<PModel>(statusType, "EnumerationLiteral", literal);
    for (const char* parameter : { "K", "V" })
        Feature<PModel>(map->GetModel(), "TemplateParameter", parameter);
    static_cast<PUMLClass*>(vip->GetModel())->SetIsActive(true);
    static_cast<PUMLClass*>(payment->GetModel())->SetStereotypeName("entity");

    // The view is kept for the association class below, which joins this line to Payment.
    auto* buys = Connect(d, "Association", customer, order);
    auto* association = static_cast<PUMLAssociation*>(buys->GetModel());
    // Connection 0 is the end at the first view passed to Connect and connection 1 the end at the
    // second: one buyer at Customer, any number of orders at Order.
    association->GetConnectionAt(0)->SetName("buyer");
    association->GetConnectionAt(0)->SetMultiplicity("1");
    association->GetConnectionAt(1)->SetName("orders");
    association->GetConnectionAt(1)->SetMultiplicity("0..*");
    auto* lines = static_cast<PUMLAssociation*>(Connect(d, "Association", order, line, 3)->GetModel());
    lines->GetConnectionAt(1)->SetMultiplicity("1..*");
    // The attribute belongs to the association end at Order, not to the class, which makes it a
    // qualifier of that end.
    Feature<PModel>(lines->GetConnectionAt(0), "Attribute", "lineNo");
    Connect(d, "Association", line, product, 1);
    Connect(d, "AssociationClass", buys, payment);
    Connect(d, "Generalization", vip, customer);
    Connect(d, "Dependency", order, placed)->GetModel()->MOF_SetAttribute("StereotypeName", "send");
    Connect(d, "Realization", order, payable);
    Connect(d, "Realization", order, shippable);
    Connect(d, "Dependency", billing, catalog);
    Connect(d, "Dependency", archive, catalog);
    auto* note = Place(d, "Note", "", 600, 160, 150, 40);
    note->MOF_SetAttribute("Text", "Paid before shipping");
    // Connect cannot be used here, as it takes both ends from elements and a note has none. With
    // no element to go by, the factory is told the view class by name.
    UMLFactory().CreateViewByKind(d, nullptr, "NoteLinkView", note, order, 0, 0, 0, 0);
    Settle(d);
}

void SampleProjectTest::BuildUseCases()
{
    PDiagramView* d = NamedDiagram(Package, "UseCaseDiagram", "Ordering");
    auto* buyer = Place(d, "Actor", "Buyer", 40, 60, 50, 80);
    auto* clerk = Place(d, "Actor", "Clerk", 40, 260, 50, 80);
    auto* placeOrder = Place(d, "UseCase", "Place order", 220, 60, 120, 50);
    auto* pay = Place(d, "UseCase", "Pay", 460, 60, 110, 50);
    auto* track = Place(d, "UseCase", "Track order", 220, 260, 120, 50);
    auto* voucher = Place(d, "UseCase", "Apply voucher", 460, 180, 130, 50);
    Connect(d, "Association", buyer, placeOrder);
    Connect(d, "Association", buyer, track);
    Connect(d, "Association", clerk, track);
    // The two relationships run in opposite directions: the base case Place order comes first for
    // Include, but second for Extend, where Apply voucher adds to it.
    Connect(d, "Include", placeOrder, pay);
    Connect(d, "Extend", voucher, placeOrder);
    Settle(d);
}

// Makes two diagrams, so d is reused and the first is settled before it is replaced.
void SampleProjectTest::BuildComponents()
{
    PDiagramView* d = NamedDiagram(Package, "ComponentDiagram", "Components");
    auto* web = Place(d, "Component", "WebShop", 40, 60, 120, 60);
    auto* billing = Place(d, "Component", "Payments", 300, 60, 120, 60);
    // A second view of the interface from the class diagram, not a new element, which is why
    // BuildClasses has to run earlier.
    auto* payable = Show(d, Payable, 520, 70, 45, 45);
    auto* instance = Place(d, "ComponentInstance", "shop1", 40, 220, 130, 60);
    // Setting the classifier links the elements but draws no line; the instanceOf dependency below
    // is what shows the relation on the diagram.
    static_cast<PUMLInstance*>(instance->GetModel())
        ->SetClassifier(static_cast<PUMLClassifier*>(web->GetModel()));
    Connect(d, "Dependency", web, billing);
    Connect(d, "Realization", billing, payable);
    Connect(d, "Dependency", instance, web)->GetModel()->MOF_SetAttribute("StereotypeName", "instanceOf");
    Settle(d);

    d = NamedDiagram(Package, "DeploymentDiagram", "Deployment");
    auto* server = Place(d, "Node", "Server", 40, 60, 120, 70);
    auto* web1 = Place(d, "NodeInstance", "web1", 40, 240, 130, 70);
    auto* db1 = Place(d, "NodeInstance", "db1", 320, 240, 130, 70);
    for (PNodeView* node : { web1, db1 })
        static_cast<PUMLInstance*>(node->GetModel())
            ->SetClassifier(static_cast<PUMLClassifier*>(server->GetModel()));
    Connect(d, "Link", web1, db1);
    auto* order1 = Place(d, "Object", "order1", 320, 70, 110, 40);
    static_cast<PUMLInstance*>(order1->GetModel())->SetClassifier(Order);
    // Made without a view, since the same element is needed again: BuildInteractions fetches it as
    // the first collaboration of Order. Another collaboration added to Order before this one would
    // take that place.
    auto* checkout = Model(Order, "Collaboration");
    Rename(checkout, "Checkout");
    Feature<PModel>(checkout, "TemplateParameter", "T");
    Show(d, checkout, 560, 60, 140, 60);
    auto* run = Model(Order, "CollaborationInstanceSet");
    Rename(run, "checkout1");
    Show(d, run, 560, 230, 140, 60);
    Settle(d);
}

void SampleProjectTest::BuildInteractions()
{
    // One instance set owns both interactions below, so the objects placed on the first diagram
    // can be shown again on the second.
    PModel* instances = Model(Customer, "CollaborationInstanceSet");
    Rename(instances, "shopping");
    // Objects and stimuli on a sequence diagram.
    PModel* placing = Model(instances, "InteractionInstanceSet");
    Rename(placing, "placing");
    PDiagramView* d = NamedDiagram(placing, "SequenceDiagram", "Placing an order");
    // The boxes cover whole lifelines. Buyer and order reach from y 40 to 360 and line from 120 to
    // 320, so the stimuli to line at 140 and 290 fall within its span.
    auto* buyer = Place(d, "Object", "buyer", 40, 40, 90, 320);
    auto* order = Place(d, "Object", "order", 240, 40, 90, 320);
    auto* line = Place(d, "Object", "line", 440, 120, 90, 200);
    static_cast<PUMLInstance*>(buyer->GetModel())->SetClassifier(Customer);
    static_cast<PUMLInstance*>(order->GetModel())->SetClassifier(Order);
    static_cast<PUMLInstance*>(line->GetModel())->SetClassifier(OrderLine);
    static_cast<PUMLInstance*>(line->GetModel())->SetIsMultiInstance(true);
    // Left unnamed because the stimulus gets an operation to call instead. The cast to a call
    // action rests on code 0, and the stimulus for Total below relies on the same.
    auto* pay = Send(d, "Stimulus", buyer, order, 100, 0, "");
    static_cast<PUMLCallAction*>(pay->GetModel()->MOF_GetReference("Action"))->SetOperation(Pay);
    Send(d, "Stimulus", order, line, 140, 3, "add");
    auto* total = Send(d, "Stimulus", order, order, 190, 0, "");
    static_cast<PUMLCallAction*>(total->GetModel()->MOF_GetReference("Action"))->SetOperation(Total);
    // The codes differ on purpose of coverage: 0, 2, 3 and 4 occur on this diagram and 1 on the
    // next, so five variants of stimulus are drawn.
    Send(d, "Stimulus", order, buyer, 250, 2, "done");
    Send(d, "Stimulus", order, line, 290, 4, "remove");
    Settle(d);

    // The same objects linked, with stimuli along the links, on a collaboration diagram.
    PModel* shipping = Model(instances, "InteractionInstanceSet");
    Rename(shipping, "shipping");
    d = NamedDiagram(shipping, "CollaborationDiagram", "Shipping an order");
    // New views of the elements placed above, so the classifiers and the multiple instance mark
    // set there hold here too.
    auto* buyerObject = Show(d, buyer->GetModel(), 40, 60, 110, 40);
    auto* orderObject = Show(d, order->GetModel(), 300, 60, 110, 40);
    auto* lineObject = Show(d, line->GetModel(), 300, 240, 110, 40);
    // Cast to an edge because SendAlong reads the tail and head of its host to find sender and
    // receiver.
    auto* buyerLink = static_cast<PEdgeView*>(Connect(d, "Link", buyerObject, orderObject));
    auto* lineLink = static_cast<PEdgeView*>(Connect(d, "Link", orderObject, lineObject));
    SendAlong(d, "Stimulus", buyerLink, 1, "ship");
    SendAlong(d, "Stimulus", lineLink, 0, "pack");
    Settle(d);

    // Roles and messages of the collaboration, on the role diagrams.
    PModel* checkout = Order->GetOwnedCollaborationAt(0);
    // The collaboration is the one BuildComponents made. A failed ASSERT leaves only this method;
    // Build would still go on to the next builder.
    ASSERT_NE(checkout, nullptr);
    PModel* paying = Model(checkout, "Interaction");
    Rename(paying, "paying");
    d = NamedDiagram(paying, "SequenceRoleDiagram", "Paying");
    auto* payer = Place(d, "ClassifierRole", "payer", 40, 40, 100, 260);
    auto* payee = Place(d, "ClassifierRole", "payee", 260, 40, 100, 260);
    // A role refers to its class through a base, where the objects above use a classifier.
    static_cast<PUMLClassifierRole*>(payer->GetModel())->SetBase(Customer);
    static_cast<PUMLClassifierRole*>(payee->GetModel())->SetBase(Order);
    Send(d, "Message", payer, payee, 110, 0, "pay");
    Send(d, "Message", payee, payer, 150, 1, "receipt");
    Send(d, "Message", payee, payer, 210, 2, "ok");
    Settle(d);

    PModel* confirming = Model(checkout, "Interaction");
    Rename(confirming, "confirming");
    d = NamedDiagram(confirming, "CollaborationRoleDiagram", "Confirming");
    // The roles belong to the same collaboration, so both interactions can draw them, as with the
    // objects above.
    auto* payerRole = Show(d, payer->GetModel(), 40, 60, 110, 40);
    auto* payeeRole = Show(d, payee->GetModel(), 320, 60, 110, 40);
    auto* role = static_cast<PEdgeView*>(Connect(d, "AssociationRole", payerRole, payeeRole));
    SendAlong(d, "Message", role, 0, "confirm");
    Settle(d);
}

void SampleProjectTest::BuildStates()
{
    PModel* life = Model(Order, "StateMachine");
    Rename(life, "OrderLife");
    // This machine gets no diagram; it is there for the submachine state to refer to.
    PModel* delivery = Model(Order, "StateMachine");
    Rename(delivery, "DeliveryLife");
    PDiagramView* d = NamedDiagram(life, "StatechartDiagram", "Order states");
    // The last argument picks the sort of pseudostate. The codes 0 to 6 are each used once on this
    // diagram, so removing one of these lines takes a whole symbol out of the sample.
    auto* initial = Place(d, "Pseudostate", "", 40, 70, 0, 0, 1);
    auto* open = Place(d, "State", "Open", 120, 40, 130, 80);
    auto* choice = Place(d, "Pseudostate", "", 330, 72, 0, 0, 4);
    auto* paid = Place(d, "State", "Paid", 430, 50, 90, 50);
    // Covers x 120 to 450 and y 200 to 370. History, Packing, the deep history and Moving are
    // placed inside these bounds, so moving or shrinking it means moving them too.
    auto* shipping = Place(d, "State", "Shipping", 120, 200, 330, 170);
    auto* history = Place(d, "Pseudostate", "", 140, 250, 0, 0, 6);
    auto* packing = Place(d, "State", "Packing", 200, 240, 90, 50);
    auto* deep = Place(d, "Pseudostate", "", 340, 310, 0, 0, 5);
    auto* moving = Place(d, "State", "Moving", 320, 240, 90, 50);
    auto* submachine = Place(d, "SubmachineState", "Delivery", 520, 220, 140, 90);
    auto* fork = Place(d, "Pseudostate", "", 560, 130, 80, 6, 2);
    auto* junction = Place(d, "Pseudostate", "", 720, 150, 0, 0, 3);
    auto* decision = Place(d, "Pseudostate", "", 690, 250, 60, 40, 0);
    auto* refused = Place(d, "FinalState", "", 324, 140);
    auto* final = Place(d, "FinalState", "", 760, 400);
    // The inner views were placed on the diagram like the others; this call is what makes them
    // contents of Shipping.
    for (PNodeView* inner : { history, packing, deep, moving })
        static_cast<PUMLStateView*>(shipping)->AddContainedView(inner);
    static_cast<PUMLSubmachineState*>(submachine->GetModel())
        ->SetSubmachine(static_cast<PUMLStateMachine*>(delivery));
    auto* state = static_cast<PUMLState*>(open->GetModel());
    // The codes 0, 1 and 2 give the state one action of each of three sorts.
    Feature<PModel>(state, "UninterpretedAction", "reserve", 0);
    Feature<PModel>(state, "UninterpretedAction", "wait", 1);
    Feature<PModel>(state, "UninterpretedAction", "release", 2);

    // Empty texts leave parts out: no trigger means no event, no effect means no action, while the
    // guard is set in any case. For example, open to choice gets the event pay, the action charge
    // and an empty guard. The view exists before these parts are added, so it is updated at the
    // end.
    const auto transition = [&](PView* from, PView* to, const std::string& trigger, const std::string& guard,
                                const std::string& effect) {
        auto* t = static_cast<PUMLTransition*>(Connect(d, "Transition", from, to)->GetModel());
        if (!trigger.empty())
            Feature<PModel>(t, "SignalEvent", trigger);
        t->SetGuardCondition(guard);
        if (!effect.empty())
            Feature<PModel>(t, "UninterpretedAction", effect);
        t->UpdateViews();
    };
    transition(initial, open, "", "", "");
    transition(open, choice, "pay", "", "charge");
    // The two ways out of the choice differ only by their guards, paid and refused.
    transition(choice, paid, "", "paid", "");
    transition(choice, refused, "", "refused", "");
    transition(paid, fork, "", "", "");
    // The fork has one way in and two out, and both paths meet again at the decision before the
    // final state. The deep history is drawn without a transition.
    transition(fork, shipping, "", "", "");
    transition(fork, junction, "", "", "");
    transition(history, packing, "", "", "");
    transition(packing, moving, "packed", "", "");
    transition(shipping, submachine, "handOver", "", "");
    transition(junction, decision, "", "", "");
    transition(submachine, decision, "", "", "");
    transition(decision, final, "", "", "");
    Settle(d);
}

void SampleProjectTest::BuildActivities()
{
    PModel* fulfil = Model(Order, "ActivityGraph");
    Rename(fulfil, "Fulfilment");
    // Exists only as the target of the Invoice state below and is not drawn.
    PModel* invoicing = Model(Order, "ActivityGraph");
    Rename(invoicing, "Invoicing");
    PDiagramView* d = NamedDiagram(fulfil, "ActivityDiagram", "Fulfilment");
    // Each lane's name stands left of its line: the lines close the columns.
    Place(d, "Swimlane", "Warehouse", 260, 0);
    Place(d, "Swimlane", "Office", 520, 0);
    Place(d, "Swimlane", "Courier", 780, 0);
    auto* initial = Place(d, "Pseudostate", "", 130, 40, 0, 0, 1);
    // The lines at 260, 520 and 780 bound the lanes, and the steps are set to match: Pick items at
    // x 80 to 190 lies in Warehouse, Invoice at 320 to 460 in Office and Ship at 600 to 700 in
    // Courier.
    auto* pick = Place(d, "ActionState", "Pick items", 80, 100, 110, 40);
    // The bar runs from x 60 to 480 and so crosses the first two lanes. The join below has the
    // same width and sits at y 330, under both Pack, which ends at 270, and Invoice, which ends at
    // 290.
    auto* fork = Place(d, "Pseudostate", "", 60, 180, 420, 6, 2);
    auto* pack = Place(d, "ActionState", "Pack", 80, 230, 110, 40);
    auto* invoice = Place(d, "SubactivityState", "Invoice", 320, 220, 140, 70);
    static_cast<PUMLSubactivityState*>(invoice->GetModel())
        ->SetSubmachine(static_cast<PUMLStateMachine*>(invoicing));
    auto* join = Place(d, "Pseudostate", "", 60, 330, 420, 6, 2);
    auto* decision = Place(d, "Pseudostate", "", 360, 380, 60, 40, 0);
    auto* ship = Place(d, "ActionState", "Ship", 600, 470, 100, 40);
    auto* soldOut = Place(d, "FinalState", "", 122, 470);
    auto* final = Place(d, "FinalState", "", 637, 560);
    // Simpler than the transitions of the state diagram: a flow here has at most a guard, and an
    // empty one stands for none.
    const auto flow = [&](PView* from, PView* to, const std::string& guard) {
        auto* t = static_cast<PUMLTransition*>(Connect(d, "Transition", from, to)->GetModel());
        t->SetGuardCondition(guard);
        t->UpdateViews();
    };
    flow(initial, pick, "");
    flow(pick, fork, "");
    flow(fork, pack, "");
    flow(fork, invoice, "");
    flow(pack, join, "");
    flow(invoice, join, "");
    flow(join, decision, "");
    // The guards split the path after the join: "in stock" leads on to Ship, "sold out" to a final
    // state of its own.
    flow(decision, ship, "in stock");
    flow(decision, soldOut, "sold out");
    flow(ship, final, "");
    Settle(d);
}

// The order matters. BuildClasses sets the shared members, and BuildInteractions needs the
// collaboration that BuildComponents adds to Order. Changing the order can also change the saved
// file, and then the sample no longer matches.
void SampleProjectTest::Build()
{
    BuildClasses();
    BuildUseCases();
    BuildComponents();
    BuildInteractions();
    BuildStates();
    BuildActivities();
}

TEST_F(SampleProjectTest, TheSampleIsWhatTheBuilderMakes)
{
    Build();
    const fs::path written = Dir.Path() / "OnlineShop.mvj";
    // The document only wraps the fixture's project for saving. It is made with new and handed to
    // FreeObject once the file is written.
    auto* document = new PUMLProjectDocument;
    document->SetFileName(written.string());
    document->SetDocumentElement(Project);
    PUMLProjectDocumentOutputStream(written.string()).SaveToFile(*document);
    FreeObject(document);
    // Only the presence of the variable counts, so a value of 0 also writes the sample.
    if (std::getenv("MORVANE_UPDATE_SAMPLE")) {
        // Without overwrite_existing the copy would fail as soon as a sample exists.
        fs::copy_file(written, SampleFile, fs::copy_options::overwrite_existing);
        // Ends the test before the comparison and reports it as skipped, so a run that writes the
        // sample does not look like one that checked it.
        GTEST_SKIP() << "wrote " << SampleFile;
    }
    // Both texts are numbered, since the stored file has the identities of an earlier build.
    // Everything else has to match exactly, including positions and sizes.
    EXPECT_EQ(NumberIdentities(ReadFile(written)), NumberIdentities(ReadFile(SampleFile)))
        << "the builder no longer makes " << SampleFile
        << "; write it again with MORVANE_UPDATE_SAMPLE=1 and the diagram goldens with "
           "MORVANE_UPDATE_GOLDEN=1";
}

} // namespace
