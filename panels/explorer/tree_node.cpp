/*
 * Turns model elements into the text and picture of tree items, and gives access to a node's
 * children, which the explorer makes on demand. CreateTreeNode picks the class for a
 * TTreeNodeClass value; once the node has its element, kind and explorer, Update stores what the
 * virtual GetText and GetPicture return. A change in the element therefore shows only after
 * another Update. The relation classes share one template that builds the text and leaves them the
 * two end names and, where it differs, the separator. Child access makes the children first,
 * except for HasChildren, which only asks the explorer.
 */
#include "panels/explorer/tree_node.h"

#include "framework/model/document.h"
#include "panels/explorer/meta_node.h"
#include "panels/explorer/model_explorer.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_association.h"
#include "umlmodel/generated/uml_association_class.h"
#include "umlmodel/generated/uml_association_end.h"
#include "umlmodel/generated/uml_attribute.h"
#include "umlmodel/generated/uml_class.h"
#include "umlmodel/generated/uml_classifier_role.h"
#include "umlmodel/generated/uml_dependency.h"
#include "umlmodel/generated/uml_extend.h"
#include "umlmodel/generated/uml_generalization.h"
#include "umlmodel/generated/uml_include.h"
#include "umlmodel/generated/uml_instance.h"
#include "umlmodel/generated/uml_link.h"
#include "umlmodel/generated/uml_link_end.h"
#include "umlmodel/generated/uml_message.h"
#include "umlmodel/generated/uml_operation.h"
#include "umlmodel/generated/uml_project.h"
#include "umlmodel/generated/uml_pseudostate.h"
#include "umlmodel/generated/uml_state_vertex.h"
#include "umlmodel/generated/uml_stimulus.h"
#include "umlmodel/generated/uml_transition.h"
#include "umlmodel/generated/uml_uninterpreted_action.h"
#include "umlmodel/generated/uml_use_case.h"

#include <array>
#include <utility>

namespace {

// The name of an element that may be missing.
std::string NameOf(const PModel* element)
{
    // A missing end gives an empty name instead of failing, so a half-connected relation still
    // gets a text such as "(A->)".
    return element ? element->GetName() : std::string();
}

// A node that shows its element with the explorer's stereotype prefix, its own name with a
// ":" when it has one, and "(" + one end + separator + the other end + ")".
template <class Element> class PRelationTreeNode : public PTreeNode {
public:
    std::string GetText() const override
    {
        // The cast gives nil both for a node without an element and for an element of another
        // type; either way the text is empty.
        const auto* element = dynamic_cast<const Element*>(GetModel());
        if (!element)
            return {};
        std::string text = GetStereotypePrefix();
        if (!element->GetName().empty())
            text += element->GetName() + ":";
        // With stereotype "use", name "d" and ends A and B the result is "<<use>> d:(A->B)"; with
        // neither stereotype nor name it is "(A->B)".
        const auto [first, second] = Ends(*element);
        return text + "(" + first + Separator() + second + ")";
    }

protected:
    // The two names in display order: the first goes before the separator, so for the default
    // arrow it must be the side the relation starts from.
    virtual std::pair<std::string, std::string> Ends(const Element& element) const = 0;
    virtual const char* Separator() const { return "->"; }
};

class PAssociationTreeNode : public PRelationTreeNode<PUMLAssociation> {
    std::pair<std::string, std::string> Ends(const PUMLAssociation& association) const override
    {
        return { Participant(association, 0), Participant(association, 1) };
    }
    const char* Separator() const override { return "-"; }

public:
    // Public and static because the association class node also names its association's ends with
    // it. An end that is missing, or has no participant, gives an empty name.
    static std::string Participant(const PUMLAssociation& association, int index)
    {
        const PUMLAssociationEnd* end = association.GetConnectionAt(index);
        return NameOf(end ? end->GetParticipant() : nullptr);
    }
};

class PAssociationClassTreeNode : public PRelationTreeNode<PUMLAssociationClass> {
    std::pair<std::string, std::string> Ends(const PUMLAssociationClass& element) const override
    {
        std::string association;
        // An unnamed association is named by its participants: between Order and Item, with class
        // side Line, the first part is "Order:Item" and the brackets hold "(Order:Item-Line)".
        // Without an association side the first part stays empty, giving "(-Line)".
        if (const PUMLAssociation* side = element.GetAssociationSide()) {
            association = side->GetName();
            if (association.empty())
                association = PAssociationTreeNode::Participant(*side, 0) + ":"
                    + PAssociationTreeNode::Participant(*side, 1);
        }
        return { association, NameOf(element.GetClassSide()) };
    }
    const char* Separator() const override { return "-"; }
};

class PDependencyTreeNode : public PRelationTreeNode<PUMLDependency> {
    std::pair<std::string, std::string> Ends(const PUMLDependency& dependency) const override
    {
        return { NameOf(dependency.GetClient()), NameOf(dependency.GetSupplier()) };
    }
};

class PLinkTreeNode : public PRelationTreeNode<PUMLLink> {
    std::pair<std::string, std::string> Ends(const PUMLLink& link) const override
    {
        return { Instance(link, 0), Instance(link, 1) };
    }
    const char* Separator() const override { return "-"; }
    static std::string Instance(const PUMLLink& link, int index)
    {
        const PUMLLinkEnd* end = link.GetConnectionAt(index);
        return NameOf(end ? end->GetInstance() : nullptr);
    }
};

class PGeneralizationTreeNode : public PRelationTreeNode<PUMLGeneralization> {
    std::pair<std::string, std::string> Ends(const PUMLGeneralization& generalization) const override
    {
        // Child first, so the arrow points at the parent: "(Dog->Animal)".
        return { NameOf(generalization.GetChild()), NameOf(generalization.GetParent()) };
    }
};

class PMessageTreeNode : public PRelationTreeNode<PUMLMessage> {
    std::pair<std::string, std::string> Ends(const PUMLMessage& message) const override
    {
        return { NameOf(message.GetSender()), NameOf(message.GetReceiver()) };
    }
};

class PStimulusTreeNode : public PRelationTreeNode<PUMLStimulus> {
    std::pair<std::string, std::string> Ends(const PUMLStimulus& stimulus) const override
    {
        return { NameOf(stimulus.GetSender()), NameOf(stimulus.GetReceiver()) };
    }
};

class PIncludeTreeNode : public PRelationTreeNode<PUMLInclude> {
    std::pair<std::string, std::string> Ends(const PUMLInclude& include) const override
    {
        return { NameOf(include.GetBase()), NameOf(include.GetAddition()) };
    }
};

class PExtendTreeNode : public PRelationTreeNode<PUMLExtend> {
    std::pair<std::string, std::string> Ends(const PUMLExtend& extend) const override
    {
        // The base comes second here but first in the include node, as the extension points at
        // what it extends.
        return { NameOf(extend.GetExtension()), NameOf(extend.GetBase()) };
    }
};

class PTransitionTreeNode : public PRelationTreeNode<PUMLTransition> {
    std::pair<std::string, std::string> Ends(const PUMLTransition& transition) const override
    {
        return { NameOf(transition.GetSource()), NameOf(transition.GetTarget()) };
    }
};

class PProjectTreeNode : public PTreeNode {
public:
    std::string GetText() const override
    {
        // Shows the title rather than the element's name, and without a stereotype prefix.
        const auto* project = dynamic_cast<const PUMLProject*>(GetModel());
        return project ? project->GetTitle() : std::string();
    }

protected:
    int GetPicture() const override
    {
        const PModel* project = GetModel();
        const PDocument* document = project ? project->GetDocument() : nullptr;
        // With no document there is no read-only state to show; -1 makes Update keep the picture
        // the item already has.
        if (!document)
            return -1;
        return document->IsReadOnly() ? 6 : 5;
    }
};

class PUMLDiagramTreeNode : public PTreeNode {
public:
    std::string GetText() const override { return NameOf(GetModel()); }

protected:
    int GetPicture() const override
    {
        // The first entry the diagram is a kind of wins, so order counts wherever a diagram
        // matches two entries; the role diagrams stand before the plain ones. The numbers repeat
        // those in the node kind table and must change with them.
        static const std::array<std::pair<const char*, int>, 10> Pictures = { {
            { "UMLUseCaseDiagram", 92 },
            { "UMLClassDiagram", 91 },
            { "UMLSequenceRoleDiagram", 94 },
            { "UMLSequenceDiagram", 93 },
            { "UMLCollaborationRoleDiagram", 96 },
            { "UMLCollaborationDiagram", 95 },
            { "UMLStatechartDiagram", 97 },
            { "UMLActivityDiagram", 98 },
            { "UMLComponentDiagram", 99 },
            { "UMLDeploymentDiagram", 100 },
        } };
        const PModel* diagram = GetModel();
        for (const auto& [kind, picture] : Pictures)
            if (diagram && diagram->IsKindOf(kind))
                return picture;
        return PTreeNode::GetPicture();
    }
};

// Models, subsystems and packages: a plain picture, or one of a unit of its own, writable
// or read-only.
class PUnitTreeNode : public PTreeNode {
public:
    explicit PUnitTreeNode(int plainPicture)
        : FPlainPicture(plainPicture)
    {
    }

protected:
    int GetPicture() const override
    {
        const PModel* package = GetModel();
        if (!package || !package->IsDocumentElement())
            return FPlainPicture;
        // The three pictures have to lie side by side in the image list. For a package they are 13
        // for a plain one, 14 for a writable unit and 15 for a read-only one.
        return package->GetDocument()->IsReadOnly() ? FPlainPicture + 2 : FPlainPicture + 1;
    }

private:
    int FPlainPicture;
};

// Attributes and operations: a picture per visibility.
class PFeatureTreeNode : public PTreeNode {
public:
    PFeatureTreeNode(int publicPicture, const char* suffix)
        : FPublicPicture(publicPicture)
        , FSuffix(suffix)
    {
    }

    std::string GetText() const override { return PTreeNode::GetText() + FSuffix; }

protected:
    int GetPicture() const override
    {
        const auto* feature = dynamic_cast<const PUMLModelElement*>(GetModel());
        // The visibility's number is the offset from the public picture, so the pictures must
        // follow the order of the enumeration: attributes use 46 to 49, operations 50 to 53. A
        // value outside 0 to 3, or an element that is no UML model element, falls back to the
        // public one.
        const int visibility = feature ? static_cast<int>(feature->GetVisibility()) : 0;
        return FPublicPicture + (visibility >= 0 && visibility <= 3 ? visibility : 0);
    }

private:
    int FPublicPicture;
    // Not owned; CreateTreeNode passes string literals, which outlive the node.
    const char* FSuffix;
};

class PPseudostateTreeNode : public PTreeNode {
protected:
    int GetPicture() const override
    {
        // By kind: choice, deep history, synchronization, initial, junction, shallow
        // history, decision.
        static constexpr int Pictures[] = { 40, 42, 38, 37, 39, 41, 36 };
        const auto* pseudostate = dynamic_cast<const PUMLPseudostate*>(GetModel());
        const int kind = pseudostate ? static_cast<int>(pseudostate->GetPseudostateKind()) : -1;
        // The kind indexes the table directly, so the limit 7 has to follow its length. An element
        // that is no pseudostate has kind -1 and takes the picture of its node kind.
        return kind >= 0 && kind < 7 ? Pictures[kind] : PTreeNode::GetPicture();
    }
};

class PUninterpretedActionTreeNode : public PTreeNode {
protected:
    int GetPicture() const override
    {
        const auto* action = dynamic_cast<const PUMLAction*>(GetModel());
        // Tested in the order entry, do, exit: the first state link that is set decides the
        // picture, and an action with none gets the plain 64.
        if (action && action->GetEntryState())
            return 65;
        if (action && action->GetDoActivityState())
            return 66;
        if (action && action->GetExitState())
            return 67;
        return 64;
    }
};

} // namespace

// Virtual because derived nodes are deleted through PTreeNode pointers. The children go with
// FChildren, so deleting a node frees its whole subtree.
PTreeNode::~PTreeNode() = default;

void PTreeNode::MakeChildren() const
{
    // The flag is not set here: that is left to the explorer, a friend that can reach the private
    // fields. Without an explorer nothing is made and the node counts as childless.
    if (!FChildrenMade && FPanel)
        FPanel->MakeChildren(const_cast<PTreeNode&>(*this));
}

int PTreeNode::GetChildCount() const
{
    MakeChildren();
    return static_cast<int>(FChildren.size());
}

PTreeNode* PTreeNode::GetChildAt(int index) const
{
    // A negative index is turned away before GetChildCount is called, so it makes no children. For
    // other indexes that call must come before FChildren is read, as the vector may be empty until
    // then.
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return FChildren[static_cast<size_t>(index)].get();
}

bool PTreeNode::HasChildren() const
{
    // Once the children are made the vector has the answer. Before that the explorer is asked
    // about the element's parts, which lets a collapsed item be marked as expandable at no cost in
    // nodes.
    if (FChildrenMade || !FPanel)
        return !FChildren.empty();
    return FPanel->HasShownParts(FModel);
}

std::string PTreeNode::GetText() const
{
    return FModel ? GetStereotypePrefix() + FModel->GetName() : std::string();
}

int PTreeNode::GetPicture() const
{
    return FMetaNode ? FMetaNode->GetImageIndex() : -1;
}

void PTreeNode::Update()
{
    FItemText = GetText();
    // The text is replaced even when empty, but a picture of -1 is skipped so that the last one
    // remains.
    if (const int picture = GetPicture(); picture >= 0)
        FImageIndex = picture;
}

std::string PTreeNode::GetStereotypePrefix() const
{
    const auto* element = dynamic_cast<const PUMLModelElement*>(FModel);
    if (!element || !FPanel || !FPanel->GetShowStereotype())
        return {};
    // Trimmed before the test, so a name of blanks gives no empty "<<>>"; " entity " becomes
    // "<<entity>> " with one space before what follows.
    const std::string stereotype = Trim(element->GetStereotypeName());
    return stereotype.empty() ? std::string() : "<<" + stereotype + ">> ";
}

std::unique_ptr<PTreeNode> CreateTreeNode(TTreeNodeClass nodeClass)
{
    switch (nodeClass) {
    case TTreeNodeClass::Default:
        return std::make_unique<PTreeNode>();
    case TTreeNodeClass::Project:
        return std::make_unique<PProjectTreeNode>();
    case TTreeNodeClass::UMLDiagram:
        return std::make_unique<PUMLDiagramTreeNode>();
    case TTreeNodeClass::Model:
        // The picture numbers passed here and below are the first of their groups and must equal
        // the image index of the same kinds in the node kind table: 7, 10 and 13 for units, 46 and
        // 50 for features.
        return std::make_unique<PUnitTreeNode>(7);
    case TTreeNodeClass::Subsystem:
        return std::make_unique<PUnitTreeNode>(10);
    case TTreeNodeClass::Package:
        return std::make_unique<PUnitTreeNode>(13);
    case TTreeNodeClass::Attribute:
        return std::make_unique<PFeatureTreeNode>(46, "");
    case TTreeNodeClass::Operation:
        return std::make_unique<PFeatureTreeNode>(50, "()");
    case TTreeNodeClass::Pseudostate:
        return std::make_unique<PPseudostateTreeNode>();
    case TTreeNodeClass::UninterpretedAction:
        return std::make_unique<PUninterpretedActionTreeNode>();
    case TTreeNodeClass::Association:
        return std::make_unique<PAssociationTreeNode>();
    case TTreeNodeClass::AssociationClass:
        return std::make_unique<PAssociationClassTreeNode>();
    case TTreeNodeClass::Dependency:
        return std::make_unique<PDependencyTreeNode>();
    case TTreeNodeClass::Link:
        return std::make_unique<PLinkTreeNode>();
    case TTreeNodeClass::Generalization:
        return std::make_unique<PGeneralizationTreeNode>();
    case TTreeNodeClass::Message:
        return std::make_unique<PMessageTreeNode>();
    case TTreeNodeClass::Stimulus:
        return std::make_unique<PStimulusTreeNode>();
    case TTreeNodeClass::Include:
        return std::make_unique<PIncludeTreeNode>();
    case TTreeNodeClass::Extend:
        return std::make_unique<PExtendTreeNode>();
    case TTreeNodeClass::Transition:
        return std::make_unique<PTransitionTreeNode>();
    }
    // Reached only for a value without a case above, which then gets a plain node instead of nil.
    // As the switch has no default label, compilers that check enum switches can report a class
    // added without a case.
    return std::make_unique<PTreeNode>();
}
