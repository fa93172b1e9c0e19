/*
 * Saves model elements as XML text, reads them back and checks what survives. SaveAndLoad is the
 * path the round-trip tests share: it writes an element, frees it, parses the text and resolves
 * the references, so a test can compare the copy only with values it noted before the save. The
 * written text matters too, because it shows whether an attribute was stored or left to its
 * default. Two further tests use no file and check how attributes answer by name.
 */
#include "framework/model/meta_exceptions.h"
#include "framework/persistence/object_xml_reader.h"
#include "framework/persistence/object_xml_writer.h"
#include "framework/persistence/reference_resolver.h"
#include "platform/xml/xml_document.h"
#include "umlmodel/testing/uml_model_fixture.h"
#include "umlmodel/tests/top_state.h"

#include <string>

// Behaviour elements written as a file body holds them and read back: nested parts, the
// references between them, and the attributes of the interaction diagrams, whose declared
// defaults act in files only.

namespace {

class BehaviourPersistenceTest : public UMLModelTest {
protected:
    // The element written as a file body holds it, freed, and read back under its identity.
    PElement* SaveAndLoad(PElement* element, std::string& text)
    {
        // Tests pass the same string to several saves; clearing it keeps earlier text out of the
        // parse and out of the searches made by the caller.
        text.clear();
        PXMLObjectWriter writer(text);
        writer.WriteObject("DocumentElement", element, nullptr);
        // Freed before the read, so that the copy can take over the identity without two live
        // elements sharing it. The pointer passed in is dead from here on, and callers go on with
        // the returned one.
        FreeObject(element);
        // The wrapper gives the fragment a single root element and declares the KVR prefix which
        // that root uses.
        FXml = XmlDocument::LoadFromBuffer("<KVR:BODY xmlns:KVR=\"urn:x\">" + text + "</KVR:BODY>");
        PXMLObjectReader reader(FXml.DocumentElement(), &FResolver);
        PElement* copy = reader.ReadObject("DocumentElement", nullptr);
        // Resolved once the whole tree has been read, since a reference can name an element that
        // comes later in the text.
        FResolver.Resolve();
        return copy;
    }

private:
    PReferenceResolver FResolver;
    XmlDocument FXml;
};

// HasActivation marks the kinds that carry ShowActivation; on the other two, asking for it by name
// throws instead of answering False.
const struct {
    const char* Kind;
    bool HasActivation;
} InteractionDiagrams[] {
    { "UMLSequenceDiagram", true },
    { "UMLSequenceRoleDiagram", true },
    { "UMLCollaborationDiagram", false },
    { "UMLCollaborationRoleDiagram", false },
};

TEST_F(BehaviourPersistenceTest, InteractionDiagramAttributesDefaultToTrueInFilesOnly)
{
    for (const auto& row : InteractionDiagrams) {
        SCOPED_TRACE(row.Kind);
        PElement* fresh = NewElement(row.Kind);
        EXPECT_EQ(fresh->MOF_GetAttribute("ShowSequenceNumber"), "False");
        EXPECT_EQ(fresh->MOF_GetAttribute("MessageSignature"), "mskNone");
        if (row.HasActivation) {
            EXPECT_EQ(fresh->MOF_GetAttribute("ShowActivation"), "False");
        } else {
            EXPECT_THROW(fresh->MOF_GetAttribute("ShowActivation"), EMetaAttributeNotExist);
        }

        // False differs from the default and is written; mskNone is the default and is not.
        std::string text;
        PElement* copy = SaveAndLoad(fresh, text);
        // The quotes are part of the search, so it matches the whole name and not a piece of a
        // longer one.
        EXPECT_NE(text.find("\"ShowSequenceNumber\""), std::string::npos);
        EXPECT_EQ(text.find("\"MessageSignature\""), std::string::npos);
        EXPECT_EQ(copy->MOF_GetAttribute("ShowSequenceNumber"), "False");
        EXPECT_EQ(copy->MOF_GetAttribute("MessageSignature"), "mskNone");
        if (row.HasActivation) {
            EXPECT_EQ(copy->MOF_GetAttribute("ShowActivation"), "False");
        }

        // True is the default: left out, and a missing value reads true.
        copy->MOF_SetAttribute("ShowSequenceNumber", "True");
        if (row.HasActivation)
            copy->MOF_SetAttribute("ShowActivation", "True");
        copy->MOF_SetAttribute("MessageSignature", "mskNameOnly");
        copy = SaveAndLoad(copy, text);
        EXPECT_EQ(text.find("\"ShowSequenceNumber\""), std::string::npos);
        // Holds for both groups in the table: the sequence kinds leave out a True, and the
        // collaboration kinds have no such attribute to write.
        EXPECT_EQ(text.find("\"ShowActivation\""), std::string::npos);
        EXPECT_EQ(copy->MOF_GetAttribute("ShowSequenceNumber"), "True");
        EXPECT_EQ(copy->MOF_GetAttribute("MessageSignature"), "mskNameOnly");
        if (row.HasActivation) {
            EXPECT_EQ(copy->MOF_GetAttribute("ShowActivation"), "True");
        }
    }
}

// A text that is no literal of the attribute's type neither throws nor leaves the old value in
// place. Each attribute is first given another value, so a setter that ignored the bad text would
// fail here: mskTypeOnly must fall back to mskNone, and True to False. Literals are matched with
// their case, which is why "TRUE" counts as unknown.
TEST_F(BehaviourPersistenceTest, AttributeTextsThatAreNoLiteralSetTheZeroValue)
{
    PElement* diagram = NewElement("UMLSequenceRoleDiagram");
    diagram->MOF_SetAttribute("MessageSignature", "mskTypeOnly");
    EXPECT_EQ(diagram->MOF_GetAttribute("MessageSignature"), "mskTypeOnly");
    diagram->MOF_SetAttribute("MessageSignature", "NameOnly");
    EXPECT_EQ(diagram->MOF_GetAttribute("MessageSignature"), "mskNone");
    diagram->MOF_SetAttribute("ShowActivation", "True");
    diagram->MOF_SetAttribute("ShowActivation", "TRUE");
    EXPECT_EQ(diagram->MOF_GetAttribute("ShowActivation"), "False");
    // An unknown name, unlike an unknown value, throws; names are matched with their case as well.
    EXPECT_THROW(diagram->MOF_SetAttribute("showActivation", "True"), EMetaAttributeNotExist);
}

// The other six kinds, and the plain UML diagram, have none of the three.
TEST_F(BehaviourPersistenceTest, OtherDiagramKindsHaveNoneOfTheAttributes)
{
    for (const char* kind : { "UMLDiagram", "UMLClassDiagram", "UMLUseCaseDiagram", "UMLStatechartDiagram",
             "UMLActivityDiagram", "UMLComponentDiagram", "UMLDeploymentDiagram" }) {
        SCOPED_TRACE(kind);
        PElement* diagram = NewElement(kind);
        for (const char* name : { "ShowSequenceNumber", "MessageSignature", "ShowActivation" })
            EXPECT_THROW(diagram->MOF_GetAttribute(name), EMetaAttributeNotExist);
        // These kinds do have this attribute, which shows that the throws above come from the
        // names and not from the element.
        EXPECT_EQ(diagram->MOF_GetAttribute("DefaultDiagram"), "False");
    }
}

// Parts are written nested in their owner, every other end as a reference, the
// back-references included; reading links them all again.
TEST_F(BehaviourPersistenceTest, AStateMachineAndAnInstanceComeBackWhole)
{
    auto* machine = New<PUMLStateMachine>("UMLStateMachine");
    // The top state has to be set before TopState is used, because the subvertices are added
    // through the pointer it returns.
    machine->SetTop(New<PUMLCompositeState>("UMLCompositeState"));
    auto* idle = New<PUMLSimpleState>("UMLSimpleState");
    auto* busy = New<PUMLCompositeState>("UMLCompositeState");
    TopState(machine)->AddSubvertex(idle);
    TopState(machine)->AddSubvertex(busy);
    auto* transition = New<PUMLTransition>("UMLTransition");
    machine->AddTransition(transition);
    transition->SetSource(idle);
    transition->SetTarget(busy);
    transition->AddTrigger(New<PUMLTimeEvent>("UMLTimeEvent"));
    // Copied as strings because the old states cannot be used once the machine is freed; the GUIDs
    // are what ties the old parts to the new ones.
    const std::string idleGuid = idle->GetGuid();
    const std::string busyGuid = busy->GetGuid();

    std::string text;
    auto* copy = dynamic_cast<PUMLStateMachine*>(SaveAndLoad(machine, text));
    ASSERT_NE(copy, nullptr);
    PUMLCompositeState* top = TopState(copy);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetStateMachine(), copy);
    EXPECT_EQ(top->PModel::GetOwner(), copy);
    ASSERT_EQ(top->GetSubvertexCount(), 2);
    EXPECT_EQ(top->GetSubvertexAt(0)->GetGuid(), idleGuid);
    EXPECT_EQ(top->GetSubvertexAt(1)->GetContainerState(), top);
    ASSERT_EQ(copy->GetTransitionCount(), 1);
    PUMLTransition* read = copy->GetTransitionAt(0);
    // Comparing pointers shows that the reference leads to the very state nested under the top
    // state, not to a second object with the same GUID.
    EXPECT_EQ(read->GetSource(), top->GetSubvertexAt(0));
    EXPECT_EQ(read->GetTarget()->GetGuid(), busyGuid);
    EXPECT_EQ(read->GetTarget()->GetIncomingAt(0), read);
    EXPECT_EQ(read->GetTriggerCount(), 1);

    auto* instance = New<PUMLObject>("UMLObject");
    instance->AddSlot(New<PUMLAttributeLink>("UMLAttributeLink"));
    auto* object = dynamic_cast<PUMLObject*>(SaveAndLoad(instance, text));
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->GetSlotCount(), 1);
    EXPECT_EQ(object->GetSlotAt(0)->GetInstance(), object);
    // A count of one shows that linking the slot again from its back-reference did not enter it
    // twice.
    EXPECT_EQ(object->GetOwnedModelCount(), 1);
}

} // namespace
