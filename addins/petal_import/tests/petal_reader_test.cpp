/*
 * Checks what becomes of a Petal file after parsing: a document of typed objects whose references
 * point straight at other objects. One group of tests shares a single document, loaded from a data
 * file by OrderModelTest, and looks objects up with Find and Get. The others read small inputs of
 * their own, many through TRead, and compare both the objects and the reported errors. Making the
 * objects and filling in their properties are separate passes, so a reference may name something
 * that is written later in the file. The last test covers the converters from texts and numbers to
 * enumerations.
 */
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/tests/petal_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace ilvaset {
namespace {

using testing::PetalFile;
using testing::TRead;

// The first object of class T below `root` (depth first along Children) with that name.
template <class T> T* Find(const RPetalObject& root, const std::string& name)
{
    // The root itself is not tested. A child is looked at before what lies below it, and its whole
    // branch before the next sibling, so among objects of equal class and name the first one on
    // that walk wins.
    for (RPetalObject* child : root.Children()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            // The name counts only for classes derived from RPetalIdentifier. For other classes it
            // is ignored and the first object of the class is returned, whatever name the caller
            // passes.
            if constexpr (std::is_base_of_v<RPetalIdentifier, T>) {
                if (found->GetName() == name)
                    return found;
            } else
                return found;
        }
        // Reached also when the child has the right class but another name, so an object nested in
        // one of its own kind is still found.
        if (T* below = Find<T>(*child, name))
            return below;
    }
    return nullptr;
}

std::string Position(int line, int column, const std::string& message)
{
    // The message text comes first here, then line and column, while ERR_PETAL_SYNTAX takes line
    // and column before its description. Swapping them would still compile.
    return FormatMsg(TIlvasetMessage::TXT_PETAL_POSITION, { message, line, column });
}

// Loads the order model once for the whole group, as a read for each test would only repeat the
// same work. The tests therefore share one document and must not change it.
class OrderModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Document = new RPetalDocument;
        // The handlers capture nothing and reach the lists through the static members, so they
        // look up Errors and Progress at the time of the call.
        Document->OnError = [](RPetalDocument&, const std::string& message) { Errors->push_back(message); };
        Document->OnProgress
            = [](RPetalDocument&, int32_t position, int32_t maximum, const std::string& message) {
                  // Loading reports other stages through the same handler, such as parsing and the
                  // release of the tree. Only the steps that make objects are kept, or the counts
                  // checked below would be mixed up.
                  if (message == Msg(TIlvasetMessage::MSG_MAKE_NODE))
                      Progress->emplace_back(position, maximum);
              };
        // Both lists must exist before Load runs, since the handlers write through these pointers
        // without a null check.
        Errors = new std::vector<std::string>;
        Progress = new std::vector<std::pair<int32_t, int32_t>>;
        // The directory macro must expand to a string literal: it is joined with the file name at
        // compile time.
        Document->Load(MORVANE_TEST_DATA_DIR "/order_model.mdl");
    }
    static void TearDownTestSuite()
    {
        // The document goes first, because its handlers refer to the two lists deleted after it.
        delete Document;
        delete Errors;
        delete Progress;
    }
    // Dereferences without a check, so a failed load has to be looked for first in the test that
    // asserts a non-null design.
    RDesign& Design() const { return *Document->GetDesign(); }
    template <class T> T& Get(const std::string& name) const
    {
        T* found = Find<T>(Design(), name);
        // Throwing lets the helper return a reference and makes the test fail with the name that
        // was looked for, instead of running on with a null pointer.
        if (!found)
            throw std::runtime_error("not found: " + name);
        return *found;
    }

    // These are static because SetUpTestSuite runs without a fixture object, while GoogleTest
    // makes a new fixture for each test.
    static inline RPetalDocument* Document = nullptr;
    static inline std::vector<std::string>* Errors = nullptr;
    static inline std::vector<std::pair<int32_t, int32_t>>* Progress = nullptr;
};

TEST_F(OrderModelTest, ReadsWithoutErrorAndCountsProgressPerObject)
{
    // The streamed part is evaluated only when the check fails, so indexing the first error does
    // no harm when the list is empty.
    EXPECT_TRUE(Errors->empty()) << (*Errors)[0];
    ASSERT_NE(Document->GetDesign(), nullptr);
    // One step per object in each pass, counted from 1 against the parser's object count; no
    // object failed, so both passes visit every one.
    ASSERT_FALSE(Progress->empty());
    // The first report supplies the total. With a total of 50, for example, there would be 100
    // reports: indexes 0 to 49 carry the positions 1 to 50, and index 50 starts again at 1.
    const int32_t total = Progress->front().second;
    ASSERT_EQ(Progress->size(), 2 * static_cast<size_t>(total));
    for (size_t i = 0; i < Progress->size(); ++i) {
        EXPECT_EQ((*Progress)[i].first, static_cast<int32_t>(i % static_cast<size_t>(total)) + 1);
        EXPECT_EQ((*Progress)[i].second, total);
    }
}

TEST_F(OrderModelTest, HeaderAndDesign)
{
    const RPetal& petal = *Document->GetPetal();
    EXPECT_EQ(petal.GetTypeName(), "Petal");
    EXPECT_EQ(petal.GetWritten(), "Morvane test fixture");
    EXPECT_EQ(petal.GetVersion(), 47);
    EXPECT_EQ(petal.GetCharSet(), 0);
    EXPECT_TRUE(Design().GetIsUnit());
    EXPECT_TRUE(Design().GetIsLoaded());
    EXPECT_EQ(Design().GetName(), "Logical View");
    // Margins are floating point, while the grid and the switch for message numbers are integers;
    // GetShowMessageNum gives 1 and not true.
    const RDefaults& defaults = *Design().GetDefaults();
    EXPECT_DOUBLE_EQ(defaults.GetRightMargin(), 0.25);
    EXPECT_DOUBLE_EQ(defaults.GetBottomMargin(), 0.5);
    EXPECT_EQ(defaults.GetGridY(), 20);
    EXPECT_EQ(defaults.GetNotation(), PetalNotation::OMT);
    EXPECT_EQ(defaults.GetShowMessageNum(), 1);
    EXPECT_TRUE(defaults.GetShowClassOfObject());
    // The font is a separate object behind a pointer, so its absence must end the test before the
    // next lines use it.
    ASSERT_NE(defaults.GetDefaultFont(), nullptr);
    EXPECT_EQ(defaults.GetDefaultFont()->GetFace(), "Arial");
    EXPECT_EQ(defaults.GetDefaultFont()->GetItalics(), true);
    EXPECT_EQ(defaults.GetDefaultFont()->GetColor(), 255);
    EXPECT_NE(Design().GetProperties(), nullptr);
    EXPECT_EQ(Design().GetRootUseCasePackage()->GetName(), "Use Case View");
    EXPECT_EQ(Design().GetRootCategory()->GetQuid(), "LV000001");
    // "subsystem" followed by its "quidu".
    EXPECT_EQ(Design().GetRootCategory()->GetSubsystem(), Design().GetRootSubsystem());
    EXPECT_TRUE(Design().GetRootCategory()->GetGlobal());
}

TEST_F(OrderModelTest, ClassesOperationsAttributes)
{
    const RClass& customer = Get<RClass>("Customer");
    // The documentation spans two lines in the file and reaches the document joined with CR LF.
    EXPECT_EQ(customer.GetDocumentation(), "A person who orders.\r\nPays on delivery.");
    EXPECT_EQ(customer.GetStereotype(), "entity");
    EXPECT_TRUE(customer.GetAbstract());
    EXPECT_EQ(customer.GetLanguage(), "C++");
    EXPECT_EQ(customer.GetPersistence(), PetalPersistence::Persistent);
    // The same word gives another result for an object: aCustomer in the next test keeps Static.
    // Classes and objects go through different converters, PetalClassPersistenceOf and
    // PetalPersistenceOf.
    EXPECT_EQ(Get<RClass>("Order").GetPersistence(), PetalPersistence::Transient); // "Static" of a class

    ASSERT_EQ(customer.OperationsCount(), 1);
    const ROperation& operation = *customer.GetOperations(0);
    EXPECT_EQ(operation.GetExportControl(), PetalExportControl::Public); // opExportControl wins
    EXPECT_EQ(operation.GetUid(), 7);
    EXPECT_EQ(operation.GetConcurrency(), PetalConcurrency::Guarded);
    // Compares addresses: the reference must lead to the very object that stands in the tree, not
    // to a copy with the same name. The result's text is kept beside it.
    EXPECT_EQ(operation.GetResultClass(), &Get<RClass>("Order"));
    EXPECT_EQ(operation.GetResult(), "Order");
    const RParameter& parameter = *operation.GetParameters(0);
    EXPECT_EQ(parameter.GetTypeClass(), &Get<RClass>("Item"));
    EXPECT_EQ(parameter.GetType(), "Item"); // the designated class's name, not "Goods"

    const RClassAttribute& attribute = *customer.GetClassAttributes(0);
    EXPECT_EQ(attribute.GetContainment(), PetalContainment::ByValue);
    EXPECT_EQ(attribute.GetInitialValue(), "\"none\"");
    EXPECT_TRUE(attribute.GetStatic());
    // A type without a class behind it keeps its text and has a null class. Users of the attribute
    // must test GetTypeClass before they follow it.
    EXPECT_EQ(attribute.GetType(), "String");
    EXPECT_EQ(attribute.GetTypeClass(), nullptr);
    // The rows' order: attributes, operations, ..., then external documents.
    EXPECT_EQ(customer.GetChild(0), &attribute);
    EXPECT_EQ(customer.GetChild(1), &operation);

    const RClass& item = Get<RClass>("Item");
    EXPECT_EQ(item.GetQuid(), "C0000002");
    ASSERT_EQ(item.ModulesCount(), 1);
    // A class and a module are both named "Order". The type given to Get keeps them apart, so the
    // name alone would not be enough.
    EXPECT_EQ(item.GetModules(0), &Get<RModule>("Order"));
    EXPECT_EQ(item.GetCardinality(), "0..n");
    const RInheritance_Relationship& generalization = *item.GetSuperclasses(0);
    EXPECT_EQ(generalization.GetSupplier(), &customer);
    EXPECT_TRUE(generalization.GetVirtual());
    ASSERT_EQ(item.NestedClassesCount(), 1);
    EXPECT_EQ(item.GetNestedClasses(0)->GetName(), "Inner");
    // Children follow a fixed order of kinds: the generalization comes before the nested class, as
    // attributes come before operations in Customer.
    EXPECT_EQ(item.GetChild(0), &generalization);
    EXPECT_EQ(item.GetChild(1), item.GetNestedClasses(0));
}

TEST_F(OrderModelTest, AssociationsAndInteractions)
{
    const RAssociation& association = Get<RAssociation>("buys");
    // AssociationClass gives a path such as "Logical View::Nowhere", used in a later test, and not
    // a quid, so this reference is resolved in a way of its own.
    EXPECT_EQ(association.GetAssociationClass(), &Get<RClass>("Item")); // by path
    ASSERT_EQ(association.RolesCount(), 2);
    const RRole& buyer = *association.GetRoles(0);
    EXPECT_EQ(buyer.GetName(), "buyer");
    EXPECT_EQ(buyer.GetSupplier(), &Get<RClass>("Customer"));
    EXPECT_EQ(buyer.GetClientCardinality(), "1");
    EXPECT_EQ(buyer.GetContainment(), PetalContainment::ByReference);
    EXPECT_TRUE(buyer.GetIsNavigable());
    EXPECT_TRUE(association.GetRoles(1)->GetIsAggregate());

    const RMechanism& mechanism = *Find<RMechanism>(Design(), "");
    EXPECT_EQ(mechanism.GetTag(), 40);
    const RObject& customer = Get<RObject>("aCustomer");
    EXPECT_EQ(customer.GetClass(), &Get<RClass>("Customer"));
    EXPECT_EQ(customer.GetPersistence(), PetalPersistence::Static);
    const RLink& link = *customer.GetCollaborators(0);
    EXPECT_EQ(link.GetSupplier(), &Get<RObject>("anItem"));
    // A link belongs to the object whose list of collaborators holds it, and it points at the
    // other end through its supplier.
    EXPECT_EQ(link.GetParent(), &customer);
    const RMessage& message = *link.GetMessages(0);
    // The message ends at the operation object of the class itself, so what is changed on that
    // operation is seen from both sides.
    EXPECT_EQ(message.GetOperation(), Get<RClass>("Customer").GetOperations(0));
    EXPECT_EQ(message.GetFrequency(), PetalMessageFrequency::Aperiodic);
    EXPECT_EQ(message.GetSynchronization(), PetalSynchronization::Asynchronous);
    EXPECT_EQ(message.GetDirection(), PetalMessageDirection::FromClientToSupplier);
}

TEST_F(OrderModelTest, DiagramsAndViews)
{
    const RClassDiagram& diagram = Get<RClassDiagram>("Main");
    EXPECT_EQ(diagram.GetTitle(), "Main");
    EXPECT_EQ(diagram.GetZoom(), 100);
    EXPECT_EQ(diagram.GetMaxHeight(), 28350);
    EXPECT_EQ(diagram.GetOriginY(), 20);
    ASSERT_EQ(diagram.ItemsCount(), 4);

    // A cast to a reference throws std::bad_cast when the item has another class, which fails the
    // test at once. No null check is needed after it.
    const auto& customerView = dynamic_cast<RClassView&>(*diagram.GetItems(0));
    EXPECT_EQ(customerView.GetNames(), (std::vector<std::string> { "Class", "Logical View::Customer" }));
    EXPECT_EQ(customerView.GetTag(), 10);
    EXPECT_EQ(customerView.GetModel(), &Get<RClass>("Customer"));
    EXPECT_EQ(customerView.GetFillColor(), 16777215);
    // This is -1, while the second view below has 0. The two must stay distinct, since 0 is a
    // colour value and -1 is what a fill colour reads as when it is absent.
    EXPECT_EQ(customerView.GetLineColor(), -1);
    EXPECT_EQ(customerView.GetLocation().X, 300);
    EXPECT_EQ(customerView.GetWidth(), 250);
    EXPECT_EQ(customerView.GetAnnotation(), 8);
    EXPECT_EQ(customerView.GetIconStyle(), PetalIconStyle::Label);
    EXPECT_TRUE(customerView.GetIncludeAttribute());
    EXPECT_TRUE(customerView.GetShowCompartmentStereotypes());
    const auto& stereotype = dynamic_cast<RItemLabel&>(*customerView.GetStereotypeLabel());
    EXPECT_EQ(stereotype.GetLabel(), "<<entity>>");
    // The label points back to the view it is attached to, as checked here for the stereotype
    // label.
    EXPECT_EQ(stereotype.GetParentView(), &customerView);
    const RCompartment& compartment = *customerView.GetCompartment();
    EXPECT_EQ(compartment.GetAnchor(), 2);
    EXPECT_EQ(compartment.GetNLines(), 3);
    EXPECT_EQ(compartment.GetIconStyle(), PetalIconStyle::Icon);
    EXPECT_EQ(compartment.GetFont()->GetFace(), "Tahoma");
    EXPECT_EQ(compartment.GetFont()->GetSize(), 9);
    EXPECT_EQ(dynamic_cast<RClassView&>(*diagram.GetItems(1)).GetLineColor(), 0);

    const auto& inherit = dynamic_cast<RInheritView&>(*diagram.GetItems(2));
    // The ends of an edge are views of the same diagram, not model elements: item 1 shows the
    // client and item 0 the supplier. The model of the edge is the generalization between the two
    // classes.
    EXPECT_EQ(inherit.GetClient(), diagram.GetItems(1));
    EXPECT_EQ(inherit.GetSupplier(), diagram.GetItems(0));
    EXPECT_EQ(inherit.GetModel(), Get<RClass>("Item").GetSuperclasses(0));
    EXPECT_EQ(inherit.GetLineStyle(), PetalLineStyle::RectilinearStyle);
    // The stereotype may be given as a switch or as a label object. Here it is the switch, so it
    // is shown while the label stays null.
    EXPECT_TRUE(inherit.GetStereotypeShown());
    EXPECT_EQ(inherit.GetStereotypeLabel(), nullptr);
    EXPECT_EQ(inherit.GetTerminalAttachment().X, 300);
    // Three points are kept in file order, so index 1 is the bend between the two ends, at (500,
    // 260).
    ASSERT_EQ(inherit.VerticesCount(), 3);
    EXPECT_EQ(inherit.GetVertices(1)->X, 500);
    EXPECT_EQ(inherit.GetVertices(1)->Y, 260);

    // Labels in reverse file order.
    const RPetalView& note = *diagram.GetItems(3);
    ASSERT_EQ(note.LabelsCount(), 2);
    EXPECT_EQ(dynamic_cast<RItemLabel&>(*note.GetLabels(0)).GetLabel(), "second");
    EXPECT_EQ(dynamic_cast<RItemLabel&>(*note.GetLabels(1)).GetLabel(), "first");

    const auto& useCaseView = *Find<RUseCaseView>(Design(), "Use Case View::Place Order");
    EXPECT_EQ(useCaseView.GetIconStyle(), PetalIconStyle::Icon);
    // The view is found by its path name, and its model is the use case whose plain name is the
    // last part of that path.
    EXPECT_EQ(useCaseView.GetModel(), &Get<RUseCase>("Place Order"));
    EXPECT_EQ(Get<RUseCase>("Place Order").GetRank(), "High");
}

TEST_F(OrderModelTest, CollaborationViewsAndEveryDataFlow)
{
    const RObjectDiagram& diagram = Get<RObjectDiagram>("Collaboration");
    EXPECT_EQ(diagram.GetMechanism(), Find<RMechanism>(Design(), ""));
    const auto& link = dynamic_cast<RLinkView&>(*diagram.GetItems(2));
    EXPECT_EQ(link.GetClient(), diagram.GetItems(0));
    const auto& message = dynamic_cast<RMessView&>(*diagram.GetItems(3));
    // The message view is tied to the link view it runs along, item 2 of this diagram.
    EXPECT_EQ(message.GetObjectArc(), &link);
    EXPECT_TRUE(message.GetReversed());
    EXPECT_DOUBLE_EQ(message.GetPctDist(), 0.4);
    EXPECT_EQ(message.GetOrigin().X, 250);
    // Both data flows, the one written last in the file included, in reverse file order.
    ASSERT_EQ(message.DataFlowsCount(), 2);
    EXPECT_EQ(message.GetDataFlows(0), diagram.GetItems(4));
    EXPECT_EQ(message.GetDataFlows(1), diagram.GetItems(5));
    EXPECT_FALSE(message.GetDataFlows(0)->GetReversed());
    EXPECT_EQ(message.GetDataFlows(0)->GetHeight(), 30);
    EXPECT_TRUE(message.GetDataFlows(1)->GetReversed());
    // For an object view x_offset is a fraction. For a TransView the same word is read as a
    // boolean, as a later test shows.
    EXPECT_DOUBLE_EQ(dynamic_cast<RObjectView&>(*diagram.GetItems(0)).GetXOffset(), 0.5);
}

TEST_F(OrderModelTest, ComponentsAndDeployment)
{
    const RModule& module = Get<RModule>("Order");
    EXPECT_EQ(module.GetNames().size(), 3u);
    EXPECT_EQ(module.GetDeclarations(), "#include <order.h>");
    EXPECT_EQ(Design().GetRootSubsystem()->PhysicalPresentationsCount(), 1);
    const RProcesses& processes = *Design().GetProcessStructure();
    // One list mixes kinds: the diagram is item 0, the processor item 1 and the device item 2.
    // Code that walks it has to test the class of an entry.
    ASSERT_EQ(processes.ProcsNDevsCount(), 3);
    EXPECT_NE(dynamic_cast<RProcess_Diagram*>(processes.GetProcsNDevs(0)), nullptr);
    const auto& server = dynamic_cast<RProcessor&>(*processes.GetProcsNDevs(1));
    EXPECT_EQ(server.GetScheduling(), PetalScheduling::Cyclic);
    EXPECT_EQ(server.GetCharacteristics(), "fast");
    EXPECT_EQ(server.GetProcesses(0)->GetPriority(), "high");
    // The connection leads to the device in the same list, and the flag beside it tells which kind
    // of end that is.
    EXPECT_EQ(server.GetConnections(0)->GetSupplier(), processes.GetProcsNDevs(2));
    EXPECT_TRUE(server.GetConnections(0)->GetSupplierIsDevice());
}

// Petal files come with CR LF line ends: they read as with LF, lines counted alike.
TEST(PetalReaderTest, CarriageReturnsAreBlanks)
{
    // Binary mode keeps the runtime from translating line ends, so the text built below holds
    // exactly the CR LF pairs put in.
    std::ifstream stream(MORVANE_TEST_DATA_DIR "/order_model.mdl", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::string crlf;
    // Puts a CR before each LF. This relies on the data file having LF ends; a file that already
    // has CR LF would get two CRs per line.
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    TRead read(crlf);
    ASSERT_TRUE(read.Ok) << read.AllErrors();
    EXPECT_EQ(read.AllErrors(), "");
    const RClass& customer = *Find<RClass>(read.Design(), "Customer");
    // A bar line ends before its CR. Were the CR kept as text, the joined result would have two
    // CRs before the LF.
    EXPECT_EQ(customer.GetDocumentation(), "A person who orders.\r\nPays on delivery.");

    TRead broken(PetalFile("(object Design\r\n  a 1\r\n  b #)"));
    EXPECT_FALSE(broken.Ok);
    // The two Korean words are the message's own terms for line and column. at() throws if there
    // is no error, where an index would be undefined behaviour.
    EXPECT_NE(broken.Errors.at(0).find("8행 5열"), std::string::npos) << broken.Errors.at(0);
}

// A large file's syntax tree goes after the read in steps, each reported (as the conversion's
// first message, which a dialog shows while it serves its window), so its release never holds
// a window for long; the document keeps its objects, none bound to the freed tree.
TEST(PetalReaderTest, TheSyntaxTreeGoesInReportedSteps)
{
    std::string classes;
    for (int i = 0; i < 2000; ++i)
        classes += "   (object Class \"C" + std::to_string(i) + "\")\n";
    // Load takes a path, so the generated text has to go through a real file in the temporary
    // directory.
    const std::string path = ::testing::TempDir() + "/released_in_steps.mdl";
    {
        // The inner block closes the stream before Load opens the file; otherwise the end of the
        // text could still sit in the stream's buffer.
        std::ofstream file(path, std::ios::binary);
        file << PetalFile("(object Design\n root_category (object Class_Category \"P\"\n"
                          "  logical_models (list x\n"
            + classes + ")))");
    }
    RPetalDocument document;
    std::vector<std::string> messages;
    document.OnProgress
        = [&](RPetalDocument&, int32_t, int32_t, const std::string& message) { messages.push_back(message); };
    document.Load(path);
    // The file is removed before the document is examined, so the objects must hold their data
    // without going back to it.
    std::filesystem::remove(path);
    ASSERT_NE(document.GetDesign(), nullptr);
    const RClass_Category& package = *document.GetDesign()->GetRootCategory();
    ASSERT_EQ(package.LogicalModelsCount(), 2000);
    EXPECT_EQ(package.GetLogicalModels(1999)->GetName(), "C1999");
    // The node belonged to the syntax tree, which is gone by now. A pointer kept here would
    // dangle, so null is required.
    EXPECT_EQ(package.GetLogicalModels(1999)->GetNode(), nullptr);
    // Everything from the first release report on is counted. The objects make 2,000 + 4 = 2,004
    // steps, and 2,004 / 256 gives 7 full groups. If no such message came, the search would end at
    // the end of the list and the count would be 0. No object may be made once the release has
    // begun.
    const auto firstStep
        = std::find(messages.begin(), messages.end(), Msg(TIlvasetMessage::MSG_PREPARE_PROCESS));
    // 2,000 classes, their list, package, design and header: a report every 256 of them.
    EXPECT_EQ(std::count(firstStep, messages.end(), Msg(TIlvasetMessage::MSG_PREPARE_PROCESS)), 7);
    EXPECT_EQ(std::count(firstStep, messages.end(), Msg(TIlvasetMessage::MSG_MAKE_NODE)), 0);
}

// A controlled unit's own file has a package where the design stands: nothing to import on its
// own, and no complaint of the reader's own checks about it.
TEST(PetalReaderTest, AUnitFileGivesADocumentWithoutDesign)
{
    RPetalDocument document;
    std::vector<std::string> errors;
    // The reader is used directly here to get its return value: a file without a design still
    // counts as read.
    RPetalReader reader(document);
    reader.OnError = [&](RPetalReader&, const std::string& message) { errors.push_back(message); };
    EXPECT_TRUE(reader.ReadPetalFile(MORVANE_TEST_DATA_DIR "/order_unit.cat"));
    ASSERT_NE(document.GetPetal(), nullptr);
    EXPECT_EQ(document.GetPetal()->GetVersion(), 47);
    EXPECT_EQ(document.GetDesign(), nullptr);
    // Comparing with an empty vector, instead of testing empty(), makes a failure print the
    // messages.
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST(PetalReaderTest, SyntaxErrorLeavesTheDocumentEmpty)
{
    // Three objects and properties are opened and nothing is closed, so the reader meets the end
    // of the text where a bracket or another property should stand.
    TRead read(PetalFile("(object Design\n  root_category (object Class_Category \"x\"\n"));
    EXPECT_FALSE(read.Ok);
    EXPECT_EQ(read.Document.GetPetal(), nullptr);
    EXPECT_EQ(read.Document.GetDesign(), nullptr);
    ASSERT_EQ(read.Errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. The first 20 bytes of the formatted message are enough to tell which message it
    // is; the position is checked below.
    EXPECT_EQ(
        read.Errors[0].rfind(FormatMsg(TIlvasetMessage::ERR_PETAL_SYNTAX, { 9, 1, "" }).substr(0, 20), 0), 0u)
        << read.Errors[0];
    EXPECT_NE(read.Errors[0].find("9행 1열"), std::string::npos) << read.Errors[0];
}

// One object of a type outside the table, or of a kind its slot does not take, is reported
// alone: its siblings and the package's later rows are made.
TEST(PetalReaderTest, UnknownTypeInAListIsIsolated)
{
    TRead read(PetalFile("(object Design\n"
                         " root_category (object Class_Category \"P\" quid \"QP\"\n"
                         "  logical_models (list x\n"
                         "   (object Class \"A\")\n"
                         "   (object Bogus \"B\")\n"
                         "   \"a string\" 12\n"
                         "   (object Association \"C\"))\n"
                         "  logical_presentations (list x\n"
                         "   (object ClassView \"V\" @1)\n"
                         "   (object ClassDiagram \"D\"))\n"
                         "  statemachine (object State_Machine)))"));
    ASSERT_TRUE(read.Ok);
    const RClass_Category& package = *read.Design().GetRootCategory();
    EXPECT_EQ(package.GetName(), "P");
    EXPECT_EQ(package.GetQuid(), "QP");
    // A and C remain and close ranks, so C has index 1. The string and the number in the list are
    // passed over without a report: the two errors belong to Bogus and to the ClassView.
    ASSERT_EQ(package.LogicalModelsCount(), 2);
    EXPECT_EQ(package.GetLogicalModels(0)->GetName(), "A");
    EXPECT_EQ(package.GetLogicalModels(1)->GetName(), "C");
    ASSERT_EQ(package.LogicalPresentationsCount(), 1);
    EXPECT_EQ(package.GetLogicalPresentations(0)->GetName(), "D");
    // The state machine is written after both faulty lists, which shows that the package's
    // remaining properties were still read.
    EXPECT_NE(package.GetStateMachine(), nullptr);
    ASSERT_EQ(read.Errors.size(), 2u) << read.AllErrors();
    EXPECT_EQ(read.Errors[0], Position(10, 4, FormatMsg(TIlvasetMessage::ERR_UNKNOWN_OBJECT, { "Bogus" })));
    EXPECT_NE(read.Errors[1].find("kind the slot does not take"), std::string::npos);
    EXPECT_NE(read.Errors[1].find("(14행 4열)"), std::string::npos);
}

TEST(PetalReaderTest, StateActionsAndStateDiagrams)
{
    // The State and the ActivityState get the same pair of actions, so that the difference below
    // can come only from the kind of state that holds them.
    TRead read(
        PetalFile("(object Design root_category (object Class_Category \"P\"\n"
                  " statemachine (object State_Machine\n"
                  "  states (list x\n"
                  "   (object State \"S\" type \"EndState\" actions (list x (object action \"a\")\n"
                  "      (object sendEvent \"e\")))\n"
                  "   (object ActivityState \"T\" actions (list x (object action \"a\")\n"
                  "      (object sendEvent \"e\" quid \"QE\"))))\n"
                  "  statediagrams (list x (object State_Diagram \"1\") (object ActivityDiagram \"2\")\n"
                  "   (object ClassDiagram \"3\")))))"));
    ASSERT_TRUE(read.Ok);
    const RState_Machine& machine = *read.Design().GetRootCategory()->GetStateMachine();
    const auto& state = dynamic_cast<RState&>(*machine.GetStates(0));
    EXPECT_EQ(state.GetStateType(), PetalStateType::EndState);
    // A plain state ends up with one action, while the activity state below has both, the second
    // with its name and quid.
    EXPECT_EQ(state.ActionsCount(), 1);
    const auto& activity = dynamic_cast<RActivityState&>(*machine.GetStates(1));
    ASSERT_EQ(activity.ActionsCount(), 2);
    EXPECT_EQ(activity.GetActions(1)->GetName(), "e");
    EXPECT_EQ(activity.GetActions(1)->GetQuid(), "QE");
    // The "sendEvent" fails its creation and property steps; the "ClassDiagram" made an
    // activity diagram fails its property step.
    ASSERT_EQ(read.Errors.size(), 3u) << read.AllErrors();
    EXPECT_NE(read.Errors[0].find("\"sendEvent\" where \"action\""), std::string::npos);
    EXPECT_NE(read.Errors[1].find("\"ClassDiagram\" where \"ActivityDiagram\""), std::string::npos);
    // All three diagrams keep their places. The ClassDiagram is made an activity diagram as well,
    // so an object's class may differ from the type name in the file.
    ASSERT_EQ(machine.StateDiagramsCount(), 3);
    EXPECT_NE(dynamic_cast<RState_Diagram*>(machine.GetStateDiagrams(0)), nullptr);
    EXPECT_NE(dynamic_cast<RActivityDiagram*>(machine.GetStateDiagrams(1)), nullptr);
    EXPECT_NE(dynamic_cast<RActivityDiagram*>(machine.GetStateDiagrams(2)), nullptr);
}

TEST(PetalReaderTest, ReferencesToNothingAreReportedAndLeaveTheFieldEmpty)
{
    // Each faulty reference sits in an object that also has valid data, to show how far a failure
    // reaches. The two views with tag 5 and the quidu that does not directly follow its supplier
    // are deliberate.
    TRead read(PetalFile(
        "(object Design root_category (object Class_Category \"P\"\n"
        " logical_models (list x\n"
        "  (object Class \"A\" quid \"QA\"\n"
        "   superclasses (list x (object Inheritance_Relationship supplier \"X\" quidu \"nothing\")\n"
        "     (object Inheritance_Relationship supplier \"A\" label \"l\" quidu \"QA\"))\n"
        "   class_attributes (list x (object ClassAttribute \"t\" type \"int\" quidu \"nothing\")))\n"
        "  (object Association \"As\" AssociationClass \"Logical View::Nowhere\"))\n"
        " logical_presentations (list x (object ClassDiagram \"D\" items (list x\n"
        "  (object ClassView \"V\" @5 quidu \"nothing\" Parent_View @77)\n"
        "  (object InheritView @6 client @5 supplier @99 vertices (list x (1, 2) 3 (4, 5)))\n"
        "  (object RoleView @7 location (1, 1) vertices (list x 3) line_style 4)\n"
        "  (object ClassView \"Q\" @5 quidu \"QA\"))))))"));
    ASSERT_TRUE(read.Ok);
    const auto& a = dynamic_cast<RClass&>(*read.Design().GetRootCategory()->GetLogicalModels(0));
    EXPECT_EQ(a.GetSuperclasses(0)->GetSupplier(), nullptr);
    // The label stands between supplier and quidu, so the quid is not taken as the supplier's,
    // although "QA" exists.
    EXPECT_EQ(a.GetSuperclasses(1)->GetSupplier(), nullptr); // "supplier" not followed by "quidu"
    EXPECT_EQ(a.GetClassAttributes(0)->GetType(), "int");
    EXPECT_EQ(a.GetClassAttributes(0)->GetTypeClass(), nullptr);
    const RPetalDiagram& diagram = *read.Design().GetRootCategory()->GetLogicalPresentations(0);
    EXPECT_EQ(diagram.GetItems(0)->GetModel(), nullptr);
    EXPECT_EQ(diagram.GetItems(0)->GetParentView(), nullptr);
    const auto& inherit = dynamic_cast<RPetalEdgeView&>(*diagram.GetItems(1));
    EXPECT_EQ(inherit.GetClient(), diagram.GetItems(0)); // the first view with tag 5
    EXPECT_EQ(inherit.GetSupplier(), nullptr);
    // Reading stops at the 3, so (1, 2) is stored and (4, 5) is not, although it is valid.
    EXPECT_EQ(inherit.VerticesCount(), 1); // the points before the bad item stay
    const auto& role = dynamic_cast<RRoleView&>(*diagram.GetItems(2));
    // The line style is set although the vertices fail, so it has been read before them. The
    // location is read later and keeps its default of 0 instead of 1.
    EXPECT_EQ(role.GetLineStyle(), PetalLineStyle::ObliqueStyle);
    EXPECT_EQ(role.GetLocation().X, 0); // the class step after the bad vertices did not run
    const std::vector<std::string> expected {
        Position(9, 25,
            FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "Inheritance_Relationship", "supplier" })),
        Position(10, 6,
            FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "Inheritance_Relationship", "supplier" })),
        Position(12, 3,
            FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "Association", "AssociationClass" })),
        Position(14, 3, FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "ClassView", "Parent_View" })),
        Position(14, 3, FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "ClassView", "quidu" })),
        Position(15, 3, FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "InheritView", "supplier" })),
        Position(
            15, 3, FormatMsg(TIlvasetMessage::ERR_INVALID_PROPERTY_STRUCT, { "InheritView", "vertices" })),
        Position(16, 3, FormatMsg(TIlvasetMessage::ERR_INVALID_PROPERTY_STRUCT, { "RoleView", "vertices" })),
    };
    EXPECT_EQ(read.Errors, expected) << read.AllErrors();
}

// A transition's end is found by its name's quid or by its own quid reference, whichever the file
// gives; it is told as not found only when no form the file gives finds it.
TEST(PetalReaderTest, ATransitionsEndIsToldOnlyWhenNoFormFindsIt)
{
    // The four transitions cover the mixtures: ends given by their own quid words, a quidu right
    // after the name, a wrong quidu beside a right supplier_quidu, and a single form that leads
    // nowhere.
    TRead read(
        PetalFile("(object Design root_category (object Class_Category \"P\"\n"
                  " statemachine (object State_Machine\n"
                  "  states (list x (object State \"A\" quid \"QA\") (object State \"B\" quid \"QB\"))\n"
                  "  transitions (list x\n"
                  "   (object State_Transition supplier \"B\" client \"A\"\n"
                  "     supplier_quidu \"QB\" client_quidu \"QA\")\n"
                  "   (object State_Transition supplier \"B\" quidu \"QB\" client_quidu \"QA\")\n"
                  "   (object State_Transition supplier \"B\" quidu \"nothing\" supplier_quidu \"QB\"\n"
                  "     client \"A\")\n"
                  "   (object State_Transition supplier_quidu \"nothing\" client \"A\" quidu \"QA\")))))"));
    ASSERT_TRUE(read.Ok);
    const RState_Machine& machine = *read.Design().GetRootCategory()->GetStateMachine();
    const RPetalObject* a = machine.GetStates(0);
    const RPetalObject* b = machine.GetStates(1);
    ASSERT_EQ(machine.TransitionsCount(), 4);
    for (int i = 0; i < 3; ++i) {
        // Adds the index to a failure message, since the same line checks three transitions.
        SCOPED_TRACE(i);
        EXPECT_EQ(machine.GetTransitions(i)->GetSupplier(), b);
    }
    EXPECT_EQ(machine.GetTransitions(0)->GetClient(), a);
    EXPECT_EQ(machine.GetTransitions(1)->GetClient(), a);
    // A name without any quid does not find the state, even though a state "A" exists.
    EXPECT_EQ(machine.GetTransitions(2)->GetClient(), nullptr);
    EXPECT_EQ(machine.GetTransitions(3)->GetSupplier(), nullptr);
    EXPECT_EQ(machine.GetTransitions(3)->GetClient(), a);
    // The third transition reports its client but not its supplier, whose wrong quidu is made good
    // by supplier_quidu. The error names the word that the file used: "client" for a bare name,
    // "supplier_quidu" where only that was given.
    const std::vector<std::string> expected {
        Position(
            13, 4, FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "State_Transition", "client" })),
        Position(15, 4,
            FormatMsg(TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "State_Transition", "supplier_quidu" })),
    };
    EXPECT_EQ(read.Errors, expected) << read.AllErrors();
}

TEST(PetalReaderTest, FirstQuidAndMechanismTagsWin)
{
    // The package's own quid is written after the operation that refers to it, so quids must be
    // collected from the whole file before references are resolved.
    TRead read(PetalFile("(object Design root_category (object Class_Category \"P\"\n"
                         " logical_models (list x\n"
                         "  (object Class \"First\" quid \"Q\")\n"
                         "  (object Class \"Second\" quid \"Q\")\n"
                         "  (object Class \"Twice\" quid \"Q1\" quid \"Q2\")\n"
                         "  (object Mechanism @3)\n"
                         "  (object Operation \"op\" result \"r\" quidu \"QP\" abstract TRUE)\n"
                         "  (object ObjectDiagram \"D\" mechanism_ref @3 items (list x\n"
                         "    (object ClassView \"V\" @3 quidu \"Q\")))\n"
                         "  (object InteractionDiagram \"I\" mechanism_ref @4 items (list x\n"
                         "    (object NoteView @4))))\n"
                         " quid \"QP\"))"));
    ASSERT_TRUE(read.Ok);
    const RClass_Category& package = *read.Design().GetRootCategory();
    const auto& objects = dynamic_cast<RPetalDiagram&>(*package.GetLogicalModels(5));
    // Two classes share the quid "Q" and the view gets the first one, index 0.
    EXPECT_EQ(objects.GetItems(0)->GetModel(), package.GetLogicalModels(0));
    // With two quids in one object the last written wins, since properties are stored in reverse
    // and a lookup takes the first match. Between objects it is the other way round.
    EXPECT_EQ(package.GetLogicalModels(2)->GetQuid(), "Q2");
    // Tag 3 belongs to a mechanism and also to a view. The reference asks for a mechanism and must
    // not be led astray by the view's equal tag.
    EXPECT_EQ(dynamic_cast<const RObjectDiagram&>(objects).GetMechanism(), package.GetLogicalModels(3));
    // A tag that names a view, not a mechanism.
    EXPECT_EQ(dynamic_cast<const RInteractionDiagram&>(*package.GetLogicalModels(6)).GetMechanism(), nullptr);
    // A typed reference that designates a package fails the operation's step there.
    const auto& operation = dynamic_cast<const ROperation&>(*package.GetLogicalModels(4));
    // The file says TRUE, but the operation's step ended at the wrong type of result, so the value
    // was not taken over and the default stays.
    EXPECT_FALSE(operation.GetAbstract());
    ASSERT_EQ(read.Errors.size(), 2u) << read.AllErrors();
    EXPECT_NE(
        read.Errors[0].find(FormatMsg(TIlvasetMessage::ERR_INALID_TYPE, { "Operation", "result", "Class" })),
        std::string::npos);
    EXPECT_NE(read.Errors[1].find(FormatMsg(
                  TIlvasetMessage::ERR_REFERENCE_NOT_FOUND, { "InteractionDiagram", "mechanism_ref" })),
        std::string::npos);
}

TEST(PetalReaderTest, LabelsStereotypeFormsAndSynchronization)
{
    // Uses the unusual forms of several properties, none of which may be reported.
    TRead read(PetalFile("(object Design root_category (object Class_Category \"P\"\n"
                         " logical_presentations (list x (object ActivityDiagram \"D\" items (list x\n"
                         "  (object SynchronizationView @1 sync_flow_direction 2 sync_is_horizontal TRUE)\n"
                         "  (object SynchronizationView @2 sync_flow_direction 1)\n"
                         "  (object TransView @3 stereotype TRUE x_offset TRUE\n"
                         "    label (object SegLabel @4 label \"L1\" pctDist 0.5 orientation 1)\n"
                         "    label (object SegLabel @5 label \"L2\"))\n"
                         "  (object LinkSelfView @6 location (3, 4))\n"
                         "  (object StateView @7 stereotype (object ItemLabel @8 label \"s\")\n"
                         "     fill_color \"red\"))))))"));
    ASSERT_TRUE(read.Ok) << read.AllErrors();
    EXPECT_EQ(read.AllErrors(), "");
    const RPetalDiagram& diagram = *read.Design().GetRootCategory()->GetLogicalPresentations(0);
    // The direction is written as a number and kept as a boolean: 2 gives true and 1 gives false.
    EXPECT_TRUE(dynamic_cast<RSynchronizationView&>(*diagram.GetItems(0)).GetSyncFlowDirection());
    EXPECT_TRUE(dynamic_cast<RSynchronizationView&>(*diagram.GetItems(0)).GetSyncIsHorizontal());
    EXPECT_FALSE(dynamic_cast<RSynchronizationView&>(*diagram.GetItems(1)).GetSyncFlowDirection());
    const auto& transition = dynamic_cast<RTransView&>(*diagram.GetItems(2));
    // Here stereotype is the word TRUE, so it sets the switch; in the last view it is an object
    // and becomes the label.
    EXPECT_TRUE(transition.GetStereotypeShown());
    EXPECT_TRUE(transition.GetXOffset());
    ASSERT_EQ(transition.LabelsCount(), 2);
    // The view has two properties named label. Both are kept, in reverse file order, so index 0 is
    // "L2" and the one with a distance of 0.5 is index 1.
    EXPECT_EQ(dynamic_cast<RSegLabel&>(*transition.GetLabels(0)).GetLabel(), "L2");
    EXPECT_DOUBLE_EQ(dynamic_cast<RSegLabel&>(*transition.GetLabels(1)).GetPctDist(), 0.5);
    EXPECT_EQ(dynamic_cast<RLinkSelfView&>(*diagram.GetItems(3)).GetLocation().Y, 4);
    const RPetalView& state = *diagram.GetItems(4);
    EXPECT_EQ(dynamic_cast<RItemLabel&>(*state.GetStereotypeLabel()).GetLabel(), "s");
    EXPECT_EQ(state.GetFillColor(), -1); // a colour of another kind counts as absent
}

TEST(PetalReaderTest, ReferenceListsHoldEachObjectOnce)
{
    // The message view names flow 1 twice and a tag 9 that no view has. The class names the same
    // module twice, each time with a quid directly behind it, and has its own quid last.
    TRead read(PetalFile(
        "(object Design root_category (object Class_Category \"P\"\n"
        " logical_presentations (list x (object ObjectDiagram \"D\" items (list x\n"
        "  (object DataFlowView @1) (object DataFlowView @2)\n"
        "  (object MessView @3 DataFlowView @1 DataFlowView @2 DataFlowView @1 DataFlowView @9)))))\n"
        " root_subsystem (object SubSystem physical_models (list x (object module \"M\" quid \"QM\")))\n"
        " root_usecase_package (object Class_Category \"U\" logical_models (list x\n"
        "  (object Class \"C\" module \"M\" quid \"QM\" module \"M\" quid \"QM\" quid \"QC\"))))"));
    ASSERT_TRUE(read.Ok);
    const RPetalDiagram& diagram = *read.Design().GetRootCategory()->GetLogicalPresentations(0);
    const auto& message = dynamic_cast<RMessView&>(*diagram.GetItems(2));
    // Read from the last to the first, the tags are 9, 1, 2, 1: 9 is not found, 1 and 2 are taken,
    // and the second 1 is already there.
    ASSERT_EQ(message.DataFlowsCount(), 2);
    EXPECT_EQ(message.GetDataFlows(0), diagram.GetItems(0)); // the last written first
    EXPECT_EQ(message.GetDataFlows(1), diagram.GetItems(1));
    const auto& cls = dynamic_cast<RClass&>(*read.Design().GetRootUseCasePackage()->GetLogicalModels(0));
    // A quid after a module belongs to the module, so the class must end up with "QC" and not with
    // "QM".
    EXPECT_EQ(cls.GetQuid(), "QC");
    ASSERT_EQ(cls.ModulesCount(), 1);
    // The repeated entries are dropped in silence; the one error is for tag 9.
    ASSERT_EQ(read.Errors.size(), 1u) << read.AllErrors();
    EXPECT_NE(read.Errors[0].find("(MessView.DataFlowView)"), std::string::npos);
}

TEST(PetalConvertersTest, TextsAndNumbersToEnumerations)
{
    EXPECT_EQ(PetalIconStyleOf("Icon"), PetalIconStyle::Icon);
    EXPECT_EQ(PetalIconStyleOf("None"), PetalIconStyle::None);
    // The texts are matched with their case, so "icon" falls back to Label, as "by value" further
    // down falls back to Unspecified.
    EXPECT_EQ(PetalIconStyleOf("icon"), PetalIconStyle::Label);
    EXPECT_EQ(PetalLineStyleOf(3), PetalLineStyle::RectilinearStyle);
    EXPECT_EQ(PetalLineStyleOf(4), PetalLineStyle::ObliqueStyle);
    // Only 3 and 4 stand for a style of their own among the numbers tried; the neighbours on both
    // sides give the default.
    for (int other : { 0, 1, 2, 5 })
        EXPECT_EQ(PetalLineStyleOf(other), PetalLineStyle::Default);
    EXPECT_EQ(PetalActionWhenOf("UponEvent"), PetalActionWhen::UponEvent);
    EXPECT_EQ(PetalPersistenceOf("Static"), PetalPersistence::Static);
    EXPECT_EQ(PetalPersistenceOf("other"), PetalPersistence::Transient);
    // The class converter treats "Static" as Transient, while the general one two lines above
    // keeps it.
    EXPECT_EQ(PetalClassPersistenceOf("Static"), PetalPersistence::Transient);
    EXPECT_EQ(PetalContainmentOf("By Value"), PetalContainment::ByValue);
    EXPECT_EQ(PetalContainmentOf("by value"), PetalContainment::Unspecified);
    EXPECT_EQ(PetalExportControlOf("Implementation"), PetalExportControl::Implementation);
    EXPECT_EQ(PetalLinkVisibilityOf("GLOBAL"), PetalLinkVisibility::Global);
    EXPECT_EQ(PetalSynchronizationOf("Return"), PetalSynchronization::Return);
    EXPECT_EQ(PetalSchedulingOf("Manual"), PetalScheduling::Manual);
    EXPECT_EQ(PetalStateTypeOf("HistoryAll"), PetalStateType::HistoryAll);
    EXPECT_EQ(PetalNotationOf("Booch"), PetalNotation::Booch);
    EXPECT_EQ(PetalConcurrencyOf("Active"), PetalConcurrency::Active);
    EXPECT_EQ(PetalMessageFrequencyOf("Aperiodic"), PetalMessageFrequency::Aperiodic);
    EXPECT_TRUE(IsMinusOne(-1));
    EXPECT_FALSE(IsMinusOne(1));
    EXPECT_TRUE(SyncFlowDirectionOf(2));
    EXPECT_FALSE(SyncFlowDirectionOf(1));

    // The vector starts with an old entry to prove that SplitString replaces the contents and does
    // not append to them.
    std::vector<std::string> pieces { "stale" };
    SplitString("a::b::c", "::", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string> { "a", "b", "c" }));
    SplitString("plain", "::", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string> { "plain" }));
    // Separators at the ends give empty pieces, which are kept: two separators make three pieces.
    // A path with a leading "::" therefore has an empty first part.
    SplitString("::x::", "::", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string> { "", "x", "" }));
}

} // namespace
} // namespace ilvaset
