// The converters of the static-structure diagrams: class, use case, component and deployment.
#include "addins/kit/model_builder/factory_members.h"
#include "addins/legacy_import/convert/convert_util.h"
#include "addins/legacy_import/convert/diagram_converter.h"
#include "addins/legacy_import/convert/kelmora_converter.h"
#include "addins/legacy_import/legacy/legacy_model.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "automation/generated/client/morvane_client.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

namespace nuvrek {

namespace MC = MORVANE::Client;

namespace {

// The shared pattern of the simple node elements: the element of the kind in the owner (by the
// factory's own member for it), its name and extensions, its view with the legacy look and
// attachments.
class PStaticConverter : public PDiagramConverter {
public:
    using PDiagramConverter::PDiagramConverter;

protected:
    using TCreateView
        = std::function<MC::View(const MC::UMLFactory&, const MC::UMLDiagramView&, const MC::Model&)>;

    // Runs one legacy node through the whole pattern. The template argument names the legacy model
    // class that the view's model must have, while kind serves twice, as the factory's element
    // name and as the label in a failure report. Only the creation of the new view differs between
    // node kinds, so the caller passes it in as makeView.
    template <class Legacy> void ConvertNode(PView& view, const char* kind, const TCreateView& makeView)
    {
        // Taken outside the try because the handler needs the owner for its report; an exception
        // raised here goes to the caller instead.
        const MC::UMLNamespace owner = OwnerFor(view);
        // Declared before the try so that the handler can pass on whatever was created before the
        // failure. It is still empty if the legacy model has the wrong class or the factory call
        // fails.
        MC::Model made;
        try {
            const auto& legacy = RequireLegacy<Legacy>(view.GetModel());
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            // The member is looked up by name, so a kind of "Actor" asks for "UMLActor". A kind
            // must therefore be spelled as the new model spells it, not as the legacy class does.
            made = kit::FactoryMemberFor<MC::UMLNamespace, MC::Model>("UML" + std::string(kind))(
                factory, owner);
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            const MC::View created = makeView(factory, DiagramView(), made);
            CopyNodeLook(created, RequireLegacy<PVRect>(&view));
            CopyAttachments(made, view);
            // Recorded last, once the view has its look and attachments. The link conversions find
            // their ends through CounterpartView, so a node that failed earlier in this block has
            // not been registered here for them to join.
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, kind, owner, view.GetModel());
        }
    }
};

// --- class diagrams ---------------------------------------------------------------------------

class PClassDiagramConverter final : public PStaticConverter {
public:
    using PStaticConverter::PStaticConverter;

    // Fixes the kind of the new diagram by the factory call and leaves the rest to the inherited
    // Frame, as the other three converters of this file do.
    void Convert(PDiagram& legacy, const MC::Model& owner) override
    {
        Frame(legacy, owner, FMain.GetApplication().GetUMLFactory().CreateClassDiagram(owner));
    }

protected:
    // Only class views need their own path here, since they carry attributes, operations and
    // template parameters that the shared ConvertNode does not handle. Everything else is left to
    // the base converter.
    void ConvertView(PView& view) override
    {
        if (dynamic_cast<PVUMLClass*>(&view))
            ConvertClass(view);
        else
            PDiagramConverter::ConvertView(view);
    }

    // Separates two things that the legacy model draws with the same kind of link. A link between
    // two ordinary nodes is a plain association and goes to the base; a link with another
    // association's line at one end ties a class to that association and becomes an association
    // class.
    void ConvertAssociation(PView& view) override
    {
        const auto* link = dynamic_cast<const PVGeneralLink*>(&view);
        // The cast also yields null when the view has no model at all, so both a missing and a
        // foreign model end here with a report and nothing is created.
        if (!dynamic_cast<const PMUMLAssociation*>(view.GetModel())) {
            Report(FormatMsg(TNuvrekMessage::MSG_ASSOC_CONVERT_FAILED, { NameOrNone("") }));
            return;
        }
        // Either end may hold the association, as the link can have been drawn in either
        // direction. A view that is not a PVGeneralLink leaves link null and takes the base path.
        if (link
            && (dynamic_cast<const PVUMLAssociation*>(link->Head)
                || dynamic_cast<const PVUMLAssociation*>(link->Tail)))
            ConvertAssociationClass(view);
        else
            PDiagramConverter::ConvertAssociation(view);
    }

private:
    // Builds the class from the inside out: the element, its name and extensions, its members, its
    // own flags and finally its view. Each member method has its own handler, so a failure in one
    // attribute or operation is reported there with this class as the owner.
    void ConvertClass(PView& view)
    {
        const MC::UMLNamespace owner = OwnerFor(view);
        MC::UMLClass made;
        try {
            const auto& legacy = RequireLegacy<PMUMLClass>(view.GetModel());
            // Fetched before the class is created, so that a view of the wrong class fails while
            // there is still nothing in the new model.
            const auto& legacyView = RequireLegacy<PVUMLClass>(&view);
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateClass(owner);
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            // The three lists hold plain PObject pointers, so each item is tested for its class
            // and any other item is skipped without a report. Members are created in the order of
            // the legacy list.
            for (PObject* item : legacy.Attributes.Items())
                if (const auto* attribute = dynamic_cast<const PMUMLAttribute*>(item))
                    ConvertAttribute(made, *attribute);
            for (PObject* item : legacy.Operations.Items())
                if (const auto* operation = dynamic_cast<const PMUMLOperation*>(item))
                    ConvertOperation(made, *operation);
            for (PObject* item : legacy.TemplateParameters.Items())
                if (const auto* parameter = dynamic_cast<const PMUMLAttribute*>(item))
                    ConvertTemplateParameter(made, *parameter);
            // Zero is not mapped: the new class then keeps the visibility that the factory gave
            // it. Attributes and operations follow the same rule.
            if (legacy.Visibility != 0)
                made.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(MapVisibility(legacy.Visibility)));
            made.SetIsAbstract(legacy.IsAbstract);
            // The flag is not carried over, but the class itself is still converted; the report is
            // tied to the new class so that it can be found.
            if (legacy.IsObject)
                Report(
                    FormatMsg(TNuvrekMessage::MSG_CLASS_ISOBJECT_NOT_CONVERT, { NameOrNone(made.GetName()) }),
                    made);
            const MC::UMLClassView created = factory.CreateClassView(DiagramView(), made);
            CopyNodeLook(created, legacyView);
            CopyAttachments(made, view);
            // Suppression belongs to the drawing, not to the class, so both flags are read from
            // the legacy view and set on the new one.
            created.SetSuppressAttributes(legacyView.SuppressAttributes);
            created.SetSuppressOperations(legacyView.SuppressOperations);
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "Class", owner, view.GetModel());
        }
    }

    // Creates the attribute directly in the new class. It has no view of its own, so its
    // counterpart is recorded from legacy model to new model through FMain, not with
    // SetCounterparts as for nodes.
    void ConvertAttribute(const MC::UMLClass& owner, const PMUMLAttribute& legacy)
    {
        MC::UMLAttribute made;
        try {
            made = FMain.GetApplication().GetUMLFactory().CreateAttribute(owner);
            made.SetName(legacy.GetName());
            CopyExtensions(made, legacy);
            if (legacy.Visibility != 0)
                made.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(MapVisibility(legacy.Visibility)));
            made.SetTargetScope(static_cast<MORVANE::UMLScopeKind>(MapScope(legacy.Scope)));
            SetTypeReference(made, legacy.Type, true);
            made.SetInitialValue(legacy.InitialValue);
            FMain.SetCounterpart(&legacy, made);
        } catch (const Exception&) {
            ReportModelFailure(made, "Attribute", owner, &legacy);
        }
    }

    // Converts the operation with its parameters. The legacy side keeps the return type as a text
    // beside the parameter list, whereas the new side wants it as one more parameter, so the two
    // are joined here.
    void ConvertOperation(const MC::UMLClass& owner, const PMUMLOperation& legacy)
    {
        MC::UMLOperation made;
        try {
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateOperation(owner);
            made.SetName(legacy.GetName());
            CopyExtensions(made, legacy);
            if (legacy.Visibility != 0)
                made.SetVisibility(static_cast<MORVANE::UMLVisibilityKind>(MapVisibility(legacy.Visibility)));
            made.SetOwnerScope(static_cast<MORVANE::UMLScopeKind>(MapScope(legacy.Scope)));
            for (PObject* item : legacy.Parameters.Items())
                if (const auto* parameter = dynamic_cast<const PMUMLParameter*>(item))
                    ConvertParameter(made, *parameter);
            // Done after the ordinary parameters, which puts the result at the end: with two
            // legacy parameters and a return type of "int", the result is created third, with the
            // direction pdkReturn. An empty return type adds no parameter.
            if (!legacy.ReturnType.empty()) {
                const MC::UMLParameter result = factory.CreateParameter(made);
                result.SetDirectionKind(MORVANE::pdkReturn);
                SetTypeReference(result, legacy.ReturnType, false);
            }
            made.SetIsAbstract(false);
            FMain.SetCounterpart(&legacy, made);
        } catch (const Exception&) {
            ReportModelFailure(made, "Operation", owner, &legacy);
        }
    }

    // Template parameters are stored as PMUMLAttribute on the legacy side but become an element of
    // their own kind. Stereotype, constraint and tagged values are reported here instead of being
    // copied with CopyExtensions, and only the documentation is taken over from that group.
    void ConvertTemplateParameter(const MC::UMLClass& owner, const PMUMLAttribute& legacy)
    {
        MC::UMLTemplateParameter made;
        try {
            made = FMain.GetApplication().GetUMLFactory().CreateTemplateParameter(owner);
            made.SetName(legacy.GetName());
            if (legacy.Stereotype)
                Report(
                    FormatMsg(TNuvrekMessage::MSG_TEMPL_STEREO_NOT_CONVERT, { NameOrNone(legacy.GetName()) }),
                    made);
            if (legacy.Constraint)
                ReportConstraint(made, legacy);
            if (legacy.TaggedValues.Count() > 0)
                ReportProperties(made);
            made.SetDocumentation(JoinLines(legacy.Documentation.Lines()));
            // Type and default value pass as plain text. Unlike an attribute's type, this one does
            // not go through SetTypeReference.
            made.SetParameterType(legacy.Type);
            made.SetDefaultValue(legacy.InitialValue);
            FMain.SetCounterpart(&legacy, made);
        } catch (const Exception&) {
            ReportModelFailure(made, "TemplateParameter", owner, &legacy);
        }
    }

    // Joins an already converted class to an already converted association. Both are found through
    // the counterparts of the link's ends, so this must run after the two have been converted;
    // otherwise a Require below fails and the link is reported.
    void ConvertAssociationClass(PView& view)
    {
        const MC::UMLNamespace owner = OwnerFor(view);
        MC::UMLAssociationClass made;
        try {
            const auto& link = RequireLegacy<PVGeneralLink>(&view);
            // Finds which end is the association, trying Head first. With an association at Tail
            // and a class at Head, associationEnd becomes Tail, and the comparison further down
            // then picks Head as classEnd.
            const PView* associationEnd = dynamic_cast<const PVUMLAssociation*>(link.Head) ? link.Head
                : dynamic_cast<const PVUMLAssociation*>(link.Tail)                         ? link.Tail
                                                                                           : nullptr;
            // ConvertAssociation has already seen an association at one end; the test keeps the
            // choice of classEnd below from resting on a null pointer.
            if (!associationEnd)
                throw EDiagramConversion();
            const PView* classEnd = associationEnd == link.Head ? link.Tail : link.Head;
            // Both ends associations: no class to join.
            if (dynamic_cast<const PVUMLAssociation*>(classEnd))
                throw EDiagramConversion();
            // Views come first and the models are read from them, which guarantees that the
            // association class and its view refer to the same pair. An end that is not a class in
            // the new model, such as another kind of node, stops the conversion here, before
            // anything is created.
            const auto classView = Require<MC::UMLClassView>(CounterpartView(classEnd));
            const auto associationView = Require<MC::UMLAssociationView>(CounterpartView(associationEnd));
            const auto target = Require<MC::UMLClass>(classView.GetModel());
            const auto association = Require<MC::UMLAssociation>(associationView.GetModel());
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateAssociationClass(owner, association, target);
            const MC::UMLAssociationClassView created
                = factory.CreateAssociationClassView(DiagramView(), made, associationView, classView);
            CopyEdgeLook(created, link);
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "AssociationClass", owner, view.GetModel());
        }
    }
};

// --- use case diagrams -------------------------------------------------------------------------

class PUseCaseDiagramConverter final : public PStaticConverter {
public:
    using PStaticConverter::PStaticConverter;

    void Convert(PDiagram& legacy, const MC::Model& owner) override
    {
        Frame(legacy, owner, FMain.GetApplication().GetUMLFactory().CreateUseCaseDiagram(owner));
    }

protected:
    // Sorts the views into four outcomes: actors and use cases become nodes, a system boundary is
    // only reported, old line kinds are dropped in silence, and the rest goes to the base
    // converter.
    void ConvertView(PView& view) override
    {
        if (dynamic_cast<PVUMLActor*>(&view)) {
            ConvertNode<PMUMLActor>(
                view, "Actor", [](const MC::UMLFactory& f, const MC::UMLDiagramView& d, const MC::Model& m) {
                    // ConvertNode holds the new element as a general Model, so the lambda narrows
                    // it to the type that this view factory takes.
                    return f.CreateActorView(d, Require<MC::UMLActor>(m));
                });
        } else if (dynamic_cast<PVUMLUseCase*>(&view)) {
            // The legacy class is spelled "Usecase", but the kind must read "UseCase" because the
            // factory member is looked up from it.
            ConvertNode<PMUMLUsecase>(view, "UseCase",
                [](const MC::UMLFactory& f, const MC::UMLDiagramView& d, const MC::Model& m) {
                    return f.CreateUseCaseView(d, Require<MC::UMLUseCase>(m));
                });
        } else if (dynamic_cast<PVUMLSystem*>(&view)) {
            // The view may lack a model, hence the test before its name is read. No new element
            // exists for the boundary, so the report is tied to the owner instead.
            const PModel* system = view.GetModel();
            Report(FormatMsg(TNuvrekMessage::MSG_USECASE_DGM_SYSTEM_NOT_CONVERT,
                       { NameOrNone(system ? system->GetName() : "") }),
                OwnerFor(view));
        } else if (dynamic_cast<PVUMLCommunicate*>(&view) || dynamic_cast<PVUMLExtends*>(&view)
            || dynamic_cast<PVUMLUseLineText*>(&view)) {
            // Lines of the earliest files, rewritten when they were read; what is left is dropped.
        } else {
            PDiagramConverter::ConvertView(view);
        }
    }

    // Chooses the kind of element by the stereotype's text, since the legacy model stores include
    // and extend as dependencies with a stereotype. Anything else, including a dependency without
    // a stereotype, goes to the base conversion.
    void ConvertDependency(PView& view) override
    {
        std::string stereotype;
        bool special = false;
        try {
            const auto& legacy = RequireLegacy<PMUMLDependency>(view.GetModel());
            if (legacy.Stereotype) {
                stereotype = legacy.Stereotype->Text;
                // Trims blanks and tabs at both ends. For two blanks, "Include" and a tab, first
                // is 2 and last is 8, so 7 characters remain. A text of blanks alone gives npos,
                // which must not reach substr because it would throw, so it becomes empty.
                const auto first = stereotype.find_first_not_of(" \t");
                const auto last = stereotype.find_last_not_of(" \t");
                stereotype = first == std::string::npos ? "" : stereotype.substr(first, last - first + 1);
                // The lambda takes an unsigned char because std::tolower is undefined for negative
                // values, which bytes above 127 would have as a signed char.
                std::transform(stereotype.begin(), stereotype.end(), stereotype.begin(),
                    [](unsigned char c) { return std::tolower(c); });
                // Whole words only: "extend" and "extends" both count as an extend, while a text
                // such as "includes" stays an ordinary dependency.
                special = stereotype == "extends" || stereotype == "extend" || stereotype == "include";
            }
        } catch (const Exception&) {
            // The base conversion says what is wrong.
        }
        if (!special)
            PDiagramConverter::ConvertDependency(view);
        else
            ConvertIncludeOrExtend(view, stereotype == "include");
    }

private:
    // Turns the dependency into a real include or extend from the tail's use case to the head's.
    // Once the stereotype has chosen this path there is no way back to a plain dependency: if
    // either end is not a converted use case, the link is reported as a failure.
    void ConvertIncludeOrExtend(PView& view, bool include)
    {
        const MC::UMLNamespace owner = OwnerFor(view);
        // Held by a common base type, because one variable has to serve both kinds for the naming,
        // the reports and the handler.
        MC::UMLModelElement made;
        try {
            const auto& legacy = RequireLegacy<PMUMLDependency>(view.GetModel());
            const auto& link = RequireLegacy<PVLinkTextLink>(&view);
            const auto tail = Require<MC::UMLUseCaseView>(CounterpartView(link.Tail));
            const auto head = Require<MC::UMLUseCaseView>(CounterpartView(link.Head));
            const auto tailCase = Require<MC::UMLUseCase>(tail.GetModel());
            const auto headCase = Require<MC::UMLUseCase>(head.GetModel());
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            // Both results are wrapped explicitly, since the two branches of the conditional must
            // have one type.
            made = include ? MC::UMLModelElement(factory.CreateInclude(owner, tailCase, headCase))
                           : MC::UMLModelElement(factory.CreateExtend(owner, tailCase, headCase));
            AssignName(made, legacy);
            // The extensions are treated one by one here. The stereotype needs no report, as it
            // has already decided the kind of the element; constraint and tagged values are
            // reported, and the documentation is copied.
            if (legacy.Constraint)
                ReportConstraint(made, legacy);
            if (legacy.TaggedValues.Count() > 0)
                ReportProperties(made);
            made.SetDocumentation(JoinLines(legacy.Documentation.Lines()));
            MC::UMLGeneralEdgeView created;
            // Goes back to the exact type for the view factory. The cast fits because the same
            // include flag chose the element above.
            if (include)
                created = factory.CreateIncludeView(DiagramView(), made.As<MC::UMLInclude>(), tail, head);
            else
                created = factory.CreateExtendView(DiagramView(), made.As<MC::UMLExtend>(), tail, head);
            CopyEdgeLook(created, link);
            CopyAttachments(made, view);
            // The label is optional. Without one, the new name label stays where the view factory
            // put it.
            if (link.Label)
                PlaceLabel(created.GetNameLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, include ? "Include" : "Extend", owner, view.GetModel());
        }
    }
};

// --- component diagrams -------------------------------------------------------------------------

class PComponentDiagramConverter final : public PStaticConverter {
public:
    using PStaticConverter::PStaticConverter;

    void Convert(PDiagram& legacy, const MC::Model& owner) override
    {
        Frame(legacy, owner, FMain.GetApplication().GetUMLFactory().CreateComponentDiagram(owner));
    }

protected:
    // Only the component itself uses the node pattern of this file. Interfaces, their links and
    // dependencies have legacy view classes particular to this diagram, and are sent here to the
    // inherited conversions.
    void ConvertView(PView& view) override
    {
        if (dynamic_cast<PVUMLComInterface*>(&view))
            ConvertInterface(view);
        else if (dynamic_cast<PVUMLComInterfaceLink*>(&view))
            ConvertInterfaceLink(view);
        else if (dynamic_cast<PVUMLComComponent*>(&view))
            ConvertNode<PMUMLComComponent>(view, "Component",
                [](const MC::UMLFactory& f, const MC::UMLDiagramView& d, const MC::Model& m) {
                    return f.CreateComponentView(d, Require<MC::UMLComponent>(m));
                });
        else if (dynamic_cast<PVUMLComDependency*>(&view))
            ConvertDependency(view);
        else
            PDiagramConverter::ConvertView(view);
    }
};

// --- deployment diagrams ------------------------------------------------------------------------

class PDeploymentDiagramConverter final : public PStaticConverter {
public:
    using PStaticConverter::PStaticConverter;

    void Convert(PDiagram& legacy, const MC::Model& owner) override
    {
        Frame(legacy, owner, FMain.GetApplication().GetUMLFactory().CreateDeploymentDiagram(owner));
    }

protected:
    // Maps the deployment views onto nodes, components, interfaces, objects and their links. Line
    // texts return without a report, so they leave no trace in the new diagram.
    void ConvertView(PView& view) override
    {
        if (dynamic_cast<PVUMLNode*>(&view))
            ConvertNode<PMUMLNode>(
                view, "Node", [](const MC::UMLFactory& f, const MC::UMLDiagramView& d, const MC::Model& m) {
                    return f.CreateNodeView(d, Require<MC::UMLNode>(m));
                });
        else if (dynamic_cast<PVUMLDepComponent*>(&view))
            ConvertNode<PMUMLDepComponent>(view, "Component",
                [](const MC::UMLFactory& f, const MC::UMLDiagramView& d, const MC::Model& m) {
                    // The legacy component of this diagram is a class of its own,
                    // PMUMLDepComponent, but it uses the same kind and view factory as one from a
                    // component diagram.
                    return f.CreateComponentView(d, Require<MC::UMLComponent>(m));
                });
        else if (dynamic_cast<PVUMLDepInterface*>(&view))
            ConvertInterface(view);
        else if (dynamic_cast<PVUMLDepObject*>(&view))
            ConvertDeployedObject(view);
        else if (dynamic_cast<PVUMLDepDependency*>(&view))
            ConvertDependency(view);
        else if (dynamic_cast<PVUMLDepInterfaceLink*>(&view))
            ConvertInterfaceLink(view);
        else if (dynamic_cast<PVUMLDepLineText*>(&view))
            return;
        else if (dynamic_cast<PVUMLNodeLink*>(&view))
            ConvertNodeLink(view);
        else
            PDiagramConverter::ConvertView(view);
    }

private:
    // Follows the steps of ConvertNode, with one more in the middle that the shared pattern has no
    // place for: the object's text is read as the name of its classifier and resolved to a model
    // element.
    void ConvertDeployedObject(PView& view)
    {
        const MC::UMLNamespace owner = OwnerFor(view);
        MC::UMLObject made;
        try {
            const auto& legacy = RequireLegacy<PMUMLDepObject>(view.GetModel());
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateObject2(owner);
            AssignName(made, legacy);
            CopyExtensions(made, legacy);
            // An object without this text is complete as it stands, so it gets neither a
            // classifier nor a report.
            if (!legacy.Text.empty()) {
                // The search goes by name alone, so a hit may be any kind of element; only a
                // classifier is accepted. With the text "Server", a class of that name is linked,
                // while a package of that name counts as not found.
                const MC::Model found = FOwner.FindByName(legacy.Text);
                if (found && found.IsKindOf("UMLClassifier")) {
                    made.SetClassifier(found.As<MC::UMLClassifier>());
                    // A successful link is reported too, with the path of the element found,
                    // because a match by name may have picked another element than the user meant.
                    Report(FormatMsg(TNuvrekMessage::MSG_OBJ_CLASSI_REF_LINKED,
                               { NameOrNone(made.GetName()), legacy.Text, found.GetPathname() }),
                        made);
                } else {
                    // The object is kept without a classifier; the report preserves the text that
                    // could not be resolved.
                    Report(FormatMsg(TNuvrekMessage::MSG_OBJ_CLASSI_REF_LINKED_FAILED,
                               { NameOrNone(made.GetName()), legacy.Text }),
                        made);
                }
            }
            const MC::View created = factory.CreateObjectView(DiagramView(), made);
            CopyNodeLook(created, RequireLegacy<PVRect>(&view));
            CopyAttachments(made, view);
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "Object", owner, view.GetModel());
        }
    }

    // Converts the line between two nodes into an association. Both ends must already have node
    // views as counterparts, so the nodes have to be converted before their links.
    void ConvertNodeLink(PView& view)
    {
        const MC::UMLNamespace owner = OwnerFor(view);
        MC::UMLAssociation made;
        try {
            const auto& legacy = RequireLegacy<PMUMLNodeLink>(view.GetModel());
            const auto& link = RequireLegacy<PVLinkTextLink>(&view);
            const auto tail = Require<MC::UMLNodeView>(CounterpartView(link.Tail));
            const auto head = Require<MC::UMLNodeView>(CounterpartView(link.Head));
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            // The association is made between the models behind the two views, taken as
            // classifiers, with the tail as the first end and the head as the second. The view
            // below keeps the same order.
            made = factory.CreateAssociation(owner, Require<MC::UMLClassifier>(tail.GetModel()),
                Require<MC::UMLClassifier>(head.GetModel()));
            CopyExtensions(made, legacy);
            const MC::UMLAssociationView created
                = factory.CreateAssociationView(DiagramView(), made, tail, head);
            CopyEdgeLook(created, link);
            CopyAttachments(made, view);
            // A node link's name lives on its label.
            if (link.Label && link.Label->GetModel())
                AssignName(made, *link.Label->GetModel());
            // The one legacy label gives its place to two new labels, name and stereotype, with
            // the same angle and distance. It may exist without a model, in which case it is
            // placed but the association gets no name from it.
            if (link.Label) {
                PlaceLabel(created.GetNameLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
                PlaceLabel(
                    created.GetStereotypeLabel(), *link.Label, link.Label->Angle, link.Label->Distance);
            }
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "NodeLink", owner, view.GetModel());
        }
    }
};

} // namespace

// Picks the converter for the diagram's kind and runs it. False means that no converter took the
// kind and nothing was done; true means that the conversion ran, not that each element succeeded,
// since the element methods report their failures themselves.
bool ConvertDiagramOfKind(PKelmoraTo2003Converter& main, PDiagram& diagram, const MC::Model& owner)
{
    // The converter lives for this one diagram and is destroyed on return, so nothing kept in it
    // can pass to the next diagram. What must outlast it, such as the counterparts of attributes,
    // is recorded in main.
    std::unique_ptr<PDiagramConverter> converter;
    switch (static_cast<TLegacyDiagramKind>(diagram.GetKind())) {
    case TLegacyDiagramKind::Class:
        converter = std::make_unique<PClassDiagramConverter>(main);
        break;
    case TLegacyDiagramKind::UseCase:
        converter = std::make_unique<PUseCaseDiagramConverter>(main);
        break;
    case TLegacyDiagramKind::Component:
        converter = std::make_unique<PComponentDiagramConverter>(main);
        break;
    case TLegacyDiagramKind::Deployment:
        converter = std::make_unique<PDeploymentDiagramConverter>(main);
        break;
    default:
        // Kinds outside this file are offered to the interaction converters first and then to the
        // behaviour converters; a null result means that the kind was not taken.
        converter = MakeInteractionConverter(main, diagram.GetKind());
        if (!converter)
            converter = MakeBehaviourConverter(main, diagram.GetKind());
        if (!converter)
            return false;
        break;
    }
    converter->Convert(diagram, owner);
    return true;
}

} // namespace nuvrek
