/*
 * Checks the type table of the petal objects and the object model built on it. The names and rows
 * come from petal_types.def, included with a different PETAL_TYPE each time, while the sets below
 * state by hand which names belong to which branch of the class tree. The tests go from single
 * rows through the lists that hold children and references to a whole petal text, read so that the
 * table's classes are made by the reader itself.
 */
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/petal/petal_object_factory.h"
#include "addins/petal_import/tests/petal_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace ilvaset {
namespace {

using testing::PetalFile;
using testing::TRead;

// Each row of the .def file becomes one string, in the order of the table. The list is built at
// the first call and shared by the tests.
const std::vector<std::string>& AllTypeNames()
{
    static const std::vector<std::string> names {
#define PETAL_TYPE(name, cls, base) #name,
#include "addins/petal_import/petal/petal_types.def"
#undef PETAL_TYPE
    };
    return names;
}

// Written out by hand rather than derived from the table, so that a class moved to another base
// shows up as a difference. A new view type has to be added here as well, or it is expected to be
// a model.
const std::set<std::string> kViewTypes { "ActivityStateView", "AssocAttachView", "AssociationViewNew",
    "AttachView", "CategoryView", "ClassInstanceView", "ClassView", "Compartment", "ConnectionView",
    "DataFlowView", "DecisionView", "DependencyView", "Destruction_Marker", "DeviceView", "Focus_Of_Control",
    "ImportView", "InheritTreeView", "InheritView", "InterfaceView", "InterMessView", "InterObjView",
    "ItemLabel", "Label", "LinkSelfView", "LinkView", "MessView", "ModView", "ModVisView", "NoteView",
    "ObjectView", "ProcessorView", "RealizeView", "RoleView", "SegLabel", "SelfMessView", "SelfTransView",
    "StateView", "SubSysView", "Swimlane", "SynchronizationView", "TierView", "TransView", "UseCaseView",
    "UsesView" };
// A subset of kViewTypes: 18 of its 44 names. DataFlowView is in neither this set nor the node
// views, which leaves 25 node views.
const std::set<std::string> kEdgeViewTypes { "AssocAttachView", "AssociationViewNew", "AttachView",
    "ConnectionView", "DependencyView", "ImportView", "InheritTreeView", "InheritView", "InterMessView",
    "LinkSelfView", "LinkView", "ModVisView", "RealizeView", "RoleView", "SelfMessView", "SelfTransView",
    "TransView", "UsesView" };
const std::set<std::string> kLabelTypes { "ItemLabel", "Label", "SegLabel" };
// Neither views nor models. Design and Properties are still identifiers, as the first test checks.
const std::set<std::string> kPlainTypes { "Attribute", "defaults", "Design", "external_doc", "Font", "Petal",
    "Properties", "Semantic_Info" };
const std::set<std::string> kDiagramTypes { "ActivityDiagram", "ClassDiagram", "InteractionDiagram",
    "Module_Diagram", "ObjectDiagram", "Process_Diagram", "State_Diagram", "Tier_Diagram", "UseCaseDiagram" };
const std::set<std::string> kRelationshipTypes { "Connection_Relationship", "Dependency_Relationship",
    "Inheritance_Relationship", "Link", "Module_Visibility_Relationship", "Realize_Relationship", "Role",
    "State_Transition", "Uses_Relationship", "Visibility_Relationship" };
const std::set<std::string> kClassTypes { "Class", "Class_Utility", "Instantiated_Class",
    "Instantiated_Class_Utility", "Metaclass", "Parameterized_Class", "Parameterized_Class_Utility" };
const std::set<std::string> kVertexTypes { "ActivityState", "Decision", "State", "SynchronizationState" };

// Holds every class against the sets by dynamic_cast, in both directions: a name in a set must
// have that base, and a name outside it must not.
TEST(PetalTypeTableTest, EveryTypeNameGivesItsClassInTheTreeItBelongsTo)
{
    // The total guards the sets too: with 44 views and 8 plain types, the remaining 51 names are
    // expected to be models.
    ASSERT_EQ(AllTypeNames().size(), 103u);
    for (const std::string& name : AllTypeNames()) {
        SCOPED_TRACE(name);
        const TPetalClassInfo& row = ClassOfPetalType(name);
        EXPECT_EQ(row.TypeName, name);
        EXPECT_EQ(PetalTypeName(row.Type), name);
        const std::unique_ptr<RPetalObject> object = row.Create();
        EXPECT_EQ(object->GetPetalType(), row.Type);
        const bool view = dynamic_cast<RPetalView*>(object.get()) != nullptr;
        const bool model = dynamic_cast<RPetalModel*>(object.get()) != nullptr;
        EXPECT_EQ(view, kViewTypes.contains(name));
        // Models have no set of their own; whatever is neither view nor plain counts as one,
        // diagrams and relationships included.
        EXPECT_EQ(model, !view && !kPlainTypes.contains(name));
        EXPECT_EQ(dynamic_cast<RPetalEdgeView*>(object.get()) != nullptr, kEdgeViewTypes.contains(name));
        EXPECT_EQ(dynamic_cast<RPetalNodeView*>(object.get()) != nullptr,
            view && !kEdgeViewTypes.contains(name) && name != "DataFlowView");
        EXPECT_EQ(dynamic_cast<RPetalLabelView*>(object.get()) != nullptr, kLabelTypes.contains(name));
        EXPECT_EQ(dynamic_cast<RPetalDiagram*>(object.get()) != nullptr, kDiagramTypes.contains(name));
        EXPECT_EQ(dynamic_cast<RAbstractStateDiagaram*>(object.get()) != nullptr,
            name == "State_Diagram" || name == "ActivityDiagram");
        EXPECT_EQ(
            dynamic_cast<RPetalRelationship*>(object.get()) != nullptr, kRelationshipTypes.contains(name));
        EXPECT_EQ(dynamic_cast<RClass*>(object.get()) != nullptr, kClassTypes.contains(name));
        EXPECT_EQ(dynamic_cast<RPetalStateVertex*>(object.get()) != nullptr, kVertexTypes.contains(name));
        EXPECT_EQ(dynamic_cast<RPetalDeploymentNode*>(object.get()) != nullptr,
            name == "Device" || name == "Processor");
        EXPECT_EQ(dynamic_cast<RPetalIdentifier*>(object.get()) != nullptr,
            view || model || name == "Design" || name == "Properties");
    }
    // Two classes derive from another row's class instead of directly from a general base, which
    // the sets above cannot express.
    EXPECT_NE(
        dynamic_cast<RParameterized_Class*>(ClassOfPetalType("Parameterized_Class_Utility").Create().get()),
        nullptr);
    EXPECT_NE(dynamic_cast<RLinkView*>(ClassOfPetalType("LinkSelfView").Create().get()), nullptr);
}

// A row names its type, its class and the class's base; a name makes exactly the row's class.
template <class C, class Base> void ExpectRowClass(const char* name, TPetalType type)
{
    SCOPED_TRACE(name);
    // The base is checked while compiling, so a row with a wrong base breaks the build and not
    // just the test.
    static_assert(std::is_base_of_v<Base, C>);
    static_assert(std::is_same_v<typename TPetalRow<C>::Base, Base>);
    EXPECT_EQ(TPetalRow<C>::Type, type);
    const std::unique_ptr<RPetalObject> object = ClassOfPetalType(name).Create();
    // typeid of the dereferenced pointer gives the class actually made. A dynamic_cast would also
    // accept a class derived from C.
    EXPECT_EQ(typeid(*object), typeid(C));
    EXPECT_EQ(object->GetPetalType(), type);
    EXPECT_STREQ(PetalTypeName(type), name);
}

TEST(PetalTypeTableTest, EveryRowMakesItsClassOnItsBase)
{
// Expands to one call for each row, with the class and its base as template arguments and the name
// as both text and enumerator.
#define PETAL_TYPE(name, cls, base) ExpectRowClass<cls, base>(#name, TPetalType::name);
#include "addins/petal_import/petal/petal_types.def"
#undef PETAL_TYPE
}

TEST(PetalTypeTableTest, OtherNamesAreUnknownObjects)
{
    // Names match exactly and with case: "class" is unknown although "Class" is a type, and the
    // empty name is refused like the others.
    for (const char* name : { "class", "Module", "ACTION", "", "Bogus" }) {
        try {
            ClassOfPetalType(name);
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler and fails the test as well.
            ADD_FAILURE() << name;
        } catch (const EUnknownObject& error) {
            EXPECT_EQ(error.Message(), FormatMsg(TIlvasetMessage::ERR_UNKNOWN_OBJECT, { name }));
        }
    }
}

TEST(PetalObjectTest, ChildrenAndReferenceListsHoldEachObjectOnce)
{
    RClass_Category package;
    RClass cls;
    package.AddChild(&cls);
    package.AddChild(&cls);
    package.AddChild(nullptr);
    // Three calls leave one child: the repeated pointer and the null are ignored. Index 1 is
    // therefore already out of range.
    ASSERT_EQ(package.ChildCount(), 1);
    EXPECT_EQ(cls.GetParent(), &package);
    EXPECT_THROW(package.GetChild(1), EListError);

    RModule module;
    cls.AddToModules(&module);
    cls.AddToModules(&module);
    cls.AddToModules(nullptr);
    EXPECT_EQ(cls.ModulesCount(), 1);
    // Adding null gives null back and leaves the list empty, so the result has to be checked
    // before use.
    EXPECT_EQ(cls.AddToOperations(nullptr), nullptr);
    EXPECT_EQ(cls.OperationsCount(), 0);

    const RClassView view;
    EXPECT_EQ(view.GetLineColor(), -1);
    EXPECT_EQ(view.GetFillColor(), -1);
    EXPECT_EQ(view.GetIconStyle(), PetalIconStyle::None);
}

// Every class of the table made from a file: each model kind in a package's models, each view
// kind on a diagram, the plain objects in their fixed slots.
TEST(PetalTypeTableTest, EveryClassIsMadeFromAFile)
{
    // Sorts the names into two runs of object text, for the package's models and the diagram's
    // items. Views are numbered by tag from 1 to 44, and each model gets a quid made from its
    // name, such as "QClass", so no two share one. Plain types are left out, because they only fit
    // the fixed slots written below.
    std::string models;
    std::string views;
    int tag = 1;
    for (const std::string& name : AllTypeNames()) {
        if (kViewTypes.contains(name))
            views += "   (object " + name + " \"" + name + "\" @" + std::to_string(tag++) + ")\n";
        else if (!kPlainTypes.contains(name))
            models += "   (object " + name + " \"" + name + "\" quid \"Q" + name + "\")\n";
    }
    // Besides the two runs, the text fills the slots of the plain types: defaults, Font and
    // Properties under the design, and Semantic_Info and external_doc under an extra operation.
    const std::string design = "(object Design \"Logical View\"\n"
                               " defaults (object defaults defaultFont (object Font face \"Arial\"))\n"
                               " properties (object Properties)\n"
                               " root_category (object Class_Category \"Logical View\"\n"
                               "  logical_models (list unit_reference_list\n"
        + models
        + "   (object Operation \"op\" semantics (object Semantic_Info PDL \"x\")\n"
          "     external_docs (list (object external_doc external_doc_url \"u\"))))\n"
          "  logical_presentations (list unit_reference_list\n"
          "   (object ClassDiagram \"Views\" items (list diagram_item_list\n"
        + views + ")))))";
    TRead read(PetalFile(design));
    // Stops here when the read failed, since the walk below needs the design. The next check also
    // catches errors reported for single objects.
    ASSERT_TRUE(read.Ok) << read.AllErrors();
    EXPECT_EQ(read.AllErrors(), "");
    std::set<std::string> made;
    // Walks both trees with a stack, starting from two roots: the petal object and the design.
    // Every object reached adds its type name to the set, so repeated types, such as the second
    // Operation, count once.
    std::vector<const RPetalObject*> pending { read.Document.GetPetal(), &read.Design() };
    while (!pending.empty()) {
        const RPetalObject* object = pending.back();
        pending.pop_back();
        made.insert(PetalTypeName(object->GetPetalType()));
        EXPECT_EQ(object->GetTypeName(), PetalTypeName(object->GetPetalType()));
        EXPECT_EQ(object->GetNode(), nullptr); // unbound when the reader ended
        for (const RPetalObject* child : object->Children()) {
            // Checks the link upwards for every child, so a child listed under one object but
            // pointing to another parent fails.
            EXPECT_EQ(child->GetParent(), object);
            pending.push_back(child);
        }
    }
    // Comparing whole sets finds a type that was not made as well as one that was not expected:
    // 102 of the 103 names must turn up.
    std::set<std::string> expected(AllTypeNames().begin(), AllTypeNames().end());
    expected.erase("Attribute"); // no slot takes it
    EXPECT_EQ(made, expected);
}

} // namespace
} // namespace ilvaset
