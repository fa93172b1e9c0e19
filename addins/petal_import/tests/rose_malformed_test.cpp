// Inputs the conversion cannot use whole: each failure is one clear log line, the rest of the
// file is converted, and a file without design changes nothing but is reported.
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/tests/petal_test_support.h"
#include "addins/petal_import/tests/rose_import_fixture.h"

namespace MC = MORVANE::Client;
using ilvaset::testing::PetalFile;
using M = ilvaset::TIlvasetMessage;

TEST_F(RoseImportTest, AFileWithoutDesignIsReportedAndTheProjectKeepsItsModels)
{
    try {
        Import("this is no petal file", {});
        // Reached only if Import returns normally; without it, a conversion that wrongly accepts
        // the text would pass this part unnoticed.
        ADD_FAILURE() << "the conversion did not fail";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.Message(), Msg(M::ERR_EMPTY_DOC));
    }
    // The reader did complain about the text, but through its callback. The exception caught above
    // came later, from the conversion, which found no design in the document.
    EXPECT_FALSE(ReadErrors.empty());
    EXPECT_EQ(OwnedNames(Project),
        (std::vector<std::string> { "Use Case View", "Logical View", "Component View", "Deployment View" }));
    // The names alone would not show an element put inside one of the packages, so each is also
    // checked to own nothing.
    for (const char* name : { "Use Case View", "Logical View", "Component View", "Deployment View" })
        EXPECT_EQ(Get<MC::UMLModel>({ name }).GetOwnedElementCount(), 0) << name;
}

TEST_F(RoseImportTest, NoDocumentAndNoApplicationAreRefused)
{
    // The adapter is made directly, not through Import, since Import always passes a document that
    // exists.
    ilvaset::RoseMorvaneAdapter adapter(App);
    try {
        adapter.ConvertPetalDocument("x.mdl", nullptr);
        ADD_FAILURE() << "an empty document was converted";
    } catch (const Exception& failure) {
        // A null document is reported with the same message as a text without design, so a caller
        // sees one kind of failure for both.
        EXPECT_EQ(failure.Message(), Msg(M::ERR_EMPTY_DOC));
    }
    try {
        // A default-made application is an empty handle. The constructor itself throws, so no
        // adapter exists that could fail later, and the message names the type that was missing.
        ilvaset::RoseMorvaneAdapter none { MC::MorvaneApplication() };
        ADD_FAILURE() << "an adapter was made without application";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.Message(), FormatMsg(M::ERR_NULL_OBJECT, { "MorvaneApplication" }));
    }
}

// Failures of elements, views and properties are logged one by one; their neighbours are made.
TEST_F(RoseImportTest, BrokenObjectsAreLoggedAndTheirNeighboursConverted)
{
    // Each fault sits beside sound objects. Quids QZ, QL and QG belong to no object in the text,
    // the association has three roles where two are expected, and the views that depend on these
    // then have no element to show. Class C and its view come last, to prove that the work went on
    // after the failures.
    Import(PetalFile(R"((object Design "Logical View"
    root_category (object Class_Category "Logical View" quid "LV"
        logical_models (list unit_reference_list
            (object Class "A" quid "QA"
                superclasses (list inheritance_relationship_list
                    (object Inheritance_Relationship quid "IR" supplier "Nowhere" quidu "QZ")))
            (object Class "B" quid "QB"
                statemachine (object State_Machine "M"
                    objects (list x (object Object "o" quid "QO"))
                    states (list x
                        (object State "S" quid "QS"
                            transitions (list x (object State_Transition quid "QT" supplier "Lost" quidu "QL")))
                        (object ActivityState "T" quid "QAS"))))
            (object Association "three" quid "QAS3"
                roles (list role_list
                    (object Role "r1" supplier "A" quidu "QA")
                    (object Role "r2" supplier "B" quidu "QB")
                    (object Role "r3" supplier "B" quidu "QB")))
            (object Class "C" quid "QC"))
        logical_presentations (list unit_reference_list
            (object ClassDiagram "Main" quid "CD"
                items (list diagram_item_list
                    (object ClassView "Class" "A" @1 location (300, 300) quidu "QA")
                    (object ClassView "Class" "Ghost" @2 location (600, 300) quidu "QG")
                    (object InheritView "" @3 client @1 supplier @2)
                    (object AssociationViewNew "" @4 quidu "QAS3"
                        roleview_list (list RoleViews (object RoleView "" @5 client @4 supplier @1)))
                    (object ClassView "Class" "C" @6 location (900, 300) quidu "QC")))))))"));
    const std::string invalid = Msg(M::ERR_INVALID_PARAM);
    // The order is part of the check. The inheritance belongs to class A, which stands before B,
    // yet its line follows those of B's state machine: the elements are made first, then the
    // relations between them, whose ends may stand later in the file, and the views last.
    const std::vector<std::string> expected {
        FormatMsg(M::ERR_STATE_ACTIVITY_NOT_SUPPORT, { "M", "UMLStateMachine" }),
        FormatMsg(M::ERR_ELEM_CONVERSION, { "Object", "o", Msg(M::ERR_OBJECT_NOT_SUPPORT) }),
        // An activity state has no place in a statechart.
        FormatMsg(M::ERR_ELEM_CONVERSION, { "ActivityState", "T", invalid }),
        FormatMsg(M::ERR_ELEM_CONVERSION, { "Inheritance_Relationship", "", invalid }),
        FormatMsg(M::ERR_ELEM_CONVERSION, { "State_Transition", "", invalid }),
        FormatMsg(M::ERR_ELEM_CONVERSION, { "Association", "three", Msg(M::ERR_INVALID_ASSOC_ROLE) }),
        FormatMsg(M::ERR_VIEW_CONVERSION,
            { "UMLClassDiagram", "ClassDiagram1", "ClassView", Msg(M::ERR_MODEL_NOT_FOUND) }),
        // The generalization was not made: the line has nothing to draw.
        FormatMsg(M::ERR_VIEW_CONVERSION,
            { "UMLClassDiagram", "ClassDiagram1", "InheritView", Msg(M::ERR_MODEL_NOT_FOUND) }),
        FormatMsg(M::ERR_VIEW_CONVERSION,
            { "UMLClassDiagram", "ClassDiagram1", "AssociationViewNew", Msg(M::ERR_MODEL_NOT_FOUND) }),
    };
    // The whole log is compared, so a second line for the same failure would also fail. The role
    // view inside the failed association view, for instance, gets no line of its own.
    EXPECT_EQ(Log, expected);
    // The association "three" is missing from the names because it was not made, while its
    // neighbours A, B and C all are, in file order.
    EXPECT_EQ(
        OwnedNames(Get<MC::UMLModel>({ "Logical View" })), (std::vector<std::string> { "A", "B", "C" }));
    // Of the five items in the diagram, the views of A and C remain. Ghost, the inheritance line
    // and the association are the three view failures logged above.
    EXPECT_EQ(ViewKinds(Get<MC::UMLModel>({ "Logical View" }).GetOwnedDiagramAt(0)),
        (std::vector<std::string> { "UMLClassView", "UMLClassView" }));
}

// What the program has no place for in a statechart is named; an association class is drawn
// with its association.
TEST_F(RoseImportTest, NestedMachinesAndStatechartSwimlanesAreNamedAssociationClassesDrawn)
{
    // Class A's machine holds a swimlane and, inside the state Outer, a second machine with the
    // state Deep. The association "ab" names the class Link as its association class by quid QL,
    // and the diagram attaches Link's view @3 to the association's view @5.
    Import(PetalFile(R"((object Design "Logical View"
    root_category (object Class_Category "Logical View" quid "LV"
        logical_models (list unit_reference_list
            (object Class "A" quid "QA"
                statemachine (object State_Machine "M"
                    partitions (list x (object Partition "Lane" quid "QP"))
                    states (list x
                        (object State "Outer" quid "QS"
                            statemachine (object State_Machine "Inner"
                                states (list x (object State "Deep" quid "QD")))))
                    statediagrams (list x (object State_Diagram "Chart" quid "SD"))))
            (object Class "B" quid "QB")
            (object Class "Link" quid "QL")
            (object Class "I" quid "QI" stereotype "Interface")
            (object Association "ab" quid "QAB" AssociationClass "Logical View::Link" quidu "QL"
                roles (list role_list
                    (object Role "a" supplier "A" quidu "QA")
                    (object Role "b" supplier "B" quidu "QB"))))
        logical_presentations (list unit_reference_list
            (object ClassDiagram "Main" quid "CD" title "Main"
                items (list diagram_item_list
                    (object ClassView "Class" "A" @1 location (300, 300) quidu "QA")
                    (object ClassView "Class" "B" @2 location (900, 300) quidu "QB")
                    (object ClassView "Class" "Link" @3 location (600, 600) quidu "QL")
                    (object InterfaceView "I" @4 location (600, 900) quidu "QI")
                    (object AssociationViewNew "ab" @5 quidu "QAB"
                        roleview_list (list RoleViews
                            (object RoleView "a" @6 client @5 supplier @1)
                            (object RoleView "b" @7 client @5 supplier @2)))
                    (object AssocAttachView "" @8 client @5 supplier @3)))))))"));
    // One line for each thing without a place. The association, its class and the interface add
    // none, so their conversion has to succeed in full.
    const std::vector<std::string> expected {
        FormatMsg(M::ERR_STATE_ACTIVITY_NOT_SUPPORT, { "M", "UMLStateMachine" }),
        FormatMsg(M::ERR_ELEM_CONVERSION, { "Partition", "Lane", Msg(M::ERR_SWIMLANE_NOT_SUPPORT) }),
        FormatMsg(
            M::ERR_ELEM_CONVERSION, { "State_Machine", "Inner", Msg(M::ERR_STATE_MACHINE_NOT_SUPPORT) }),
    };
    EXPECT_EQ(Log, expected);
    // The nested machine's states go into the state that held it.
    const MC::UMLStateMachine machine = Get<MC::UMLClass>({ "Logical View", "A" }).GetBehaviorAt(0);
    // The machine's top state holds Outer as its first subvertex. Outer must be a composite state
    // to take in Deep; if it were another kind, the cast would give an empty handle and the
    // assertion below would stop the test before it is used.
    const MC::UMLCompositeState outer
        = machine.GetTop().As<MC::UMLCompositeState>().GetSubvertexAt(0).As<MC::UMLCompositeState>();
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer.GetSubvertexCount(), 1);
    EXPECT_EQ(outer.GetSubvertexAt(0).GetName(), "Deep");
    // The chart in the file is still made, although the nested machine and the swimlane were
    // reported.
    EXPECT_EQ(machine.GetOwnedDiagramCount(), 1);

    const MC::UMLAssociation ab = Get<MC::UMLAssociation>({ "Logical View", "ab" });
    ASSERT_TRUE(ab.GetAssociationClass());
    // The views follow the order of the items: three classes, the interface, the association, and
    // the attachment line @8 as the association class view. The role views @6 and @7 do not appear
    // on their own; they belong to the association's view.
    EXPECT_EQ(ViewKinds(Get<MC::UMLModel>({ "Logical View" }).GetOwnedDiagramAt(0)),
        (std::vector<std::string> { "UMLClassView", "UMLClassView", "UMLClassView", "UMLInterfaceView",
            "UMLAssociationView", "UMLAssociationClassView" }));
}

// What the file names but the run cannot bring in is told, one line each: a controlled unit
// whose contents stayed in its own file, and the tie of an instantiated class to its template.
TEST_F(RoseImportTest, UnloadedUnitsAndInstantiationsAreToldOneLineEach)
{
    // Four packages cover the cases: Orders and Parts are units that are not loaded and get a
    // line, Sales is a loaded unit and Plain is no unit, so both stay silent. The raw string holds
    // two backslashes in each file name, the escape of the petal text, while the expected messages
    // hold one.
    Import(PetalFile(R"((object Design "Logical View"
    root_category (object Class_Category "Logical View" quid "LV"
        logical_models (list unit_reference_list
            (object Class_Category "Orders" is_unit TRUE is_loaded FALSE file_name "$CURDIR\\Orders.cat" quid "P1")
            (object Class_Category "Sales" is_unit TRUE is_loaded TRUE quid "P2"
                logical_models (list unit_reference_list (object Class "Invoice" quid "C1")))
            (object Class_Category "Plain" quid "P3")
            (object Parameterized_Class "List" quid "C2")
            (object Instantiated_Class "IntList" quid "C3"
                instantiation_relationship (object Instantiation_Relationship quid "IR1"
                    supplier "Logical View::List" quidu "C2"))))
    root_subsystem (object SubSystem "Component View" quid "CV"
        physical_models (list unit_reference_list
            (object SubSystem "Parts" is_unit TRUE is_loaded FALSE file_name "$CURDIR\\Parts.sub" quid "S1")))))"));
    // The instantiation is told by the reader and so lands in ReadErrors, while the unloaded units
    // are told by the conversion and land in Log.
    ASSERT_EQ(ReadErrors.size(), 1u);
    const std::string instantiation = FormatMsg(M::ERR_INSTANTIATION_NOT_SUPPORT, { "IntList" });
    EXPECT_EQ(ReadErrors[0].rfind(instantiation, 0), 0u) << ReadErrors[0];
    // The line number counts the text that PetalFile returns, not the string above: that has 14
    // lines, so 15 includes lines put in front of it. Adding a line above the instantiated class
    // moves the number.
    EXPECT_NE(ReadErrors[0].find("(15행"), std::string::npos) << ReadErrors[0];
    EXPECT_EQ(Log,
        (std::vector<std::string> { FormatMsg(M::ERR_UNIT_NOT_LOADED, { "Orders", "$CURDIR\\Orders.cat" }),
            FormatMsg(M::ERR_UNIT_NOT_LOADED, { "Parts", "$CURDIR\\Parts.sub" }) }));
    // The packages are made all the same, and the instantiated class too.
    EXPECT_EQ(OwnedNames(Get<MC::UMLModel>({ "Logical View" })),
        (std::vector<std::string> { "Orders", "Sales", "Plain", "List", "IntList" }));
    // Get reports both a missing element and one of another type, so this also checks that the
    // unloaded unit became a subsystem.
    EXPECT_TRUE(Get<MC::UMLSubsystem>({ "Component View", "Parts" }));
}
