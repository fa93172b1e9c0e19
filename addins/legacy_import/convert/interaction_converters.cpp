// The converters of sequence and collaboration diagrams: objects, links and stimuli in a new
// collaboration instance set and its interaction instance set.
#include "addins/legacy_import/convert/convert_util.h"
#include "addins/legacy_import/convert/diagram_converter.h"
#include "addins/legacy_import/convert/kelmora_converter.h"
#include "addins/legacy_import/legacy/legacy_model.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "automation/generated/client/morvane_client.h"

namespace nuvrek {

namespace MC = MORVANE::Client;

namespace {

// One message key for each kind of element that an interaction diagram cannot hold. All members
// have the same type and the two tables below fill them by position, so a swapped pair would still
// compile and report the wrong text; a new member needs its key at the same place in both tables.
struct TNotConverted {
    TNuvrekMessage Package;
    TNuvrekMessage Interface;
    TNuvrekMessage InterfaceLink;
    TNuvrekMessage Association;
    TNuvrekMessage Generalization;
    TNuvrekMessage Dependency;
    TNuvrekMessage Realization;
};

// Filled in the member order of TNotConverted: package, interface, interface link, association,
// generalization, dependency, realization.
constexpr TNotConverted kSequenceNotConverted { TNuvrekMessage::MSG_SEQ_DGM_PACK_NOT_CONVERT,
    TNuvrekMessage::MSG_SEQ_DGM_INTF_NOT_CONVERT, TNuvrekMessage::MSG_SEQ_DGM_INTFLINK_NOT_CONVERT,
    TNuvrekMessage::MSG_SEQ_DGM_ASSOC_NOT_CONVERT, TNuvrekMessage::MSG_SEQ_DGM_GEN_NOT_CONVERT,
    TNuvrekMessage::MSG_SEQ_DGM_DEPEND_NOT_CONVERT, TNuvrekMessage::MSG_SEQ_DGM_REAL_NOT_CONVERT };
constexpr TNotConverted kCollaborationNotConverted { TNuvrekMessage::MSG_COL_DGM_PACK_NOT_CONVERT,
    TNuvrekMessage::MSG_COL_DGM_INTF_NOT_CONVERT, TNuvrekMessage::MSG_COL_DGM_INTFLINK_NOT_CONVERT,
    TNuvrekMessage::MSG_COL_DGM_ASSOC_NOT_CONVERT, TNuvrekMessage::MSG_COL_DGM_GEN_NOT_CONVERT,
    TNuvrekMessage::MSG_COL_DGM_DEPEND_NOT_CONVERT, TNuvrekMessage::MSG_COL_DGM_REAL_NOT_CONVERT };

// Maps the legacy message kind to the factory's: 2 gives a send action, 3 a return action, and
// whatever else the file holds, such as 0 or 17, becomes a call action instead of failing. Only a
// call action can later be linked to an operation, see LinkOperation.
MORVANE::UMLFactoryMessageKind StimulusKind(int32_t legacyKind)
{
    switch (legacyKind) {
    case 2:
        return MORVANE::mkSendAction;
    case 3:
        return MORVANE::mkReturnAction;
    default:
        return MORVANE::mkCallAction;
    }
}

// What both interaction converters share: the two instance sets, the objects and the stimuli's
// operation links, and the reports of what such diagrams cannot hold.
class PInteractionConverter : public PDiagramConverter {
public:
    // Keeps a reference to the table, not a copy, so the table must outlive the converter; the two
    // constants above do, having static storage.
    PInteractionConverter(PKelmoraTo2003Converter& main, const TNotConverted& notConverted)
        : PDiagramConverter(main)
        , FNotConverted(notConverted)
    {
    }

protected:
    // Has to run first in Convert: the diagram is created in the interaction instance set, objects
    // and links go into the collaboration instance set, and the reports are attached to it.
    // Nothing here or in Convert catches, so a failure leaves the converter instead of being
    // reported for a single view.
    void MakeInstanceSets(const MC::Model& owner)
    {
        const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
        FCollaborationInstanceSet = factory.CreateCollaborationInstanceSet(Require<MC::UMLClassifier>(owner));
        FInteractionInstanceSet = factory.CreateInteractionInstanceSet(FCollaborationInstanceSet);
    }

    // The report is linked to the collaboration instance set because no element was made for the
    // view. A view without a model is still reported, with the empty name passed through
    // NameOrNone.
    void ReportNotConverted(TNuvrekMessage key, const PView& view) const
    {
        const PModel* element = view.GetModel();
        Report(FormatMsg(key, { NameOrNone(element ? element->GetName() : "") }), FCollaborationInstanceSet);
    }

    // This override and the six after it replace a conversion by a report. They create no element
    // and record no counterpart for the view.
    void ConvertPackage(PView& view) override { ReportNotConverted(FNotConverted.Package, view); }
    void ConvertInterface(PView& view) override { ReportNotConverted(FNotConverted.Interface, view); }
    void ConvertInterfaceLink(PView& view) override { ReportNotConverted(FNotConverted.InterfaceLink, view); }
    void ConvertAssociation(PView& view) override { ReportNotConverted(FNotConverted.Association, view); }
    void ConvertGeneralization(PView& view) override
    {
        ReportNotConverted(FNotConverted.Generalization, view);
    }
    void ConvertDependency(PView& view) override { ReportNotConverted(FNotConverted.Dependency, view); }
    void ConvertRealization(PView& view) override { ReportNotConverted(FNotConverted.Realization, view); }

    // The object of a legacy object view; `sequence` picks the view kind.
    void ConvertObject(PView& view, bool sequence)
    {
        // Declared outside the try so that the handler can tell how far the conversion came: still
        // empty when the failure came before CreateObject, otherwise the object already made.
        MC::UMLObject made;
        try {
            std::string classifierName;
            bool active = false;
            bool multiple = false;
            const PMUMLElement* legacy = nullptr;
            // The sequence and collaboration objects are read as separate legacy types, so each
            // branch copies the same three properties into locals and the rest of the method
            // serves both.
            if (sequence) {
                const auto& object = RequireLegacy<PMUMLSeqObject>(view.GetModel());
                classifierName = object.ClassifierName;
                active = object.IsActive;
                multiple = object.IsMultiInstance;
                legacy = &object;
            } else {
                const auto& object = RequireLegacy<PMUMLColObject>(view.GetModel());
                classifierName = object.ClassifierName;
                active = object.IsActive;
                multiple = object.IsMultiInstance;
                legacy = &object;
            }
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateObject(FCollaborationInstanceSet);
            // Named before the reports further down, since they quote the name of the new object.
            AssignName(made, *legacy);
            CopyExtensions(made, *legacy);
            if (!classifierName.empty()) {
                // The legacy object knows its classifier only by name, so it is looked up from the
                // owner. A match that is not a classifier, for instance a package of the same
                // name, counts as not found: the object stays without a classifier and the user is
                // told. The link matters later, because LinkOperation searches the receiver's
                // classifier for the operation.
                const MC::Model found = FOwner.FindByName(classifierName);
                if (found && found.IsKindOf("UMLClassifier")) {
                    made.SetClassifier(found.As<MC::UMLClassifier>());
                    Report(FormatMsg(TNuvrekMessage::MSG_OBJ_CLASSI_REF_LINKED,
                               { NameOrNone(made.GetName()), classifierName, found.GetPathname() }),
                        made);
                } else {
                    Report(FormatMsg(TNuvrekMessage::MSG_OBJ_CLASSI_REF_LINKED_FAILED,
                               { NameOrNone(made.GetName()), classifierName }),
                        made);
                }
            }
            made.SetIsMultiInstance(multiple);
            // The active flag is not carried over to the new object, only reported.
            if (active)
                Report(
                    FormatMsg(TNuvrekMessage::MSG_OBJ_ACTIVEOBJ_NOT_CONVERT, { NameOrNone(made.GetName()) }),
                    made);
            MC::View created;
            if (sequence)
                created
                    = factory.CreateSeqObjectView(Require<MC::UMLSequenceDiagramView>(DiagramView()), made);
            else
                created = factory.CreateObjectView(DiagramView(), made);
            CopyNodeLook(created, RequireLegacy<PVRect>(&view));
            CopyAttachments(made, view);
            // Only a sequence object with a life line gets here. The height is the difference of
            // its edges: Top 120 and Bottom 400 give 280. The inner try keeps a failure local, so
            // the object, its look and its counterpart remain and only the life line is reported.
            if (const auto* object = dynamic_cast<const PVUMLSeqObject*>(&view); object && object->LifeLine) {
                try {
                    Require<MC::UMLCustomSeqObjectView>(created).GetLifeLine().SetHeight(
                        object->LifeLine->Bottom - object->LifeLine->Top);
                } catch (const Exception&) {
                    Report(FormatMsg(
                               TNuvrekMessage::MSG_LIFELINE_CONVERT_FAILED, { NameOrNone(made.GetName()) }),
                        created);
                }
            }
            // State strings of a collaboration object are not converted; a single report covers
            // them, however many there are.
            if (const auto* object = dynamic_cast<const PVUMLColObject*>(&view);
                object && object->StateStrings.Count() > 0)
                Report(FormatMsg(TNuvrekMessage::MSG_OBJ_STATE_NOT_CONVERT, { NameOrNone(made.GetName()) }),
                    made);
            // Messages and links find their ends through these counterparts, so objects have to be
            // converted before whatever connects them. It comes last in the try, so an object that
            // failed earlier is not registered.
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "Object", FCollaborationInstanceSet, view.GetModel());
        }
    }

    // The operation a call stimulus names on its receiver's classifier; empty when there is none.
    static MC::UMLOperation LinkOperation(const MC::UMLStimulus& stimulus, const MC::UMLInstance& receiver,
        MORVANE::UMLFactoryMessageKind kind, const std::string& name)
    {
        // Each check that fails returns an empty operation, which is a normal outcome and not an
        // error: the stimulus then takes the legacy name as its own in FinishStimulus.
        if (kind != MORVANE::mkCallAction || name.empty())
            return {};
        const MC::UMLClassifier classifier = receiver.GetClassifier();
        if (!classifier)
            return {};
        // The name may belong to another member of the classifier, so the kind is checked before
        // the cast.
        const MC::Model found = classifier.FindByName(name);
        if (!found || !found.IsKindOf("UMLOperation"))
            return {};
        // The operation is held by the stimulus's action, not by the stimulus, so the action must
        // be a call action before anything is set.
        const MC::UMLCallAction action = stimulus.GetAction().As<MC::UMLCallAction>();
        if (!action)
            return {};
        action.SetOperation(found.As<MC::UMLOperation>());
        return found.As<MC::UMLOperation>();
    }

    // Line colour and the first font of a legacy message view.
    void CopyMessageLook(const MC::View& view, const PView& legacy) const
    {
        view.SetLineColor(ColorText(legacy.GetLineColor()));
        const TLegacyFont& font = legacy.GetFontAt(0);
        view.SetFontFace(font.Name);
        view.SetFontColor(ColorText(font.Color));
        // A size of zero or less is not applied, and the view keeps the size it was created with.
        if (font.Size > 0)
            view.SetFontSize(font.Size);
        view.SetFontStyle(MapFontStyle(font.Style));
    }

    // Naming, extensions and the asynchronous send of a stimulus.
    void FinishStimulus(const MC::UMLStimulus& stimulus, const PMUMLBehavioralFeature& legacy,
        int32_t legacyKind, bool operationLinked)
    {
        // With an operation linked, the operation already carries the legacy name, so the stimulus
        // keeps the name it was created with. Callers must therefore run LinkOperation first and
        // pass on its result.
        if (!operationLinked)
            AssignName(stimulus, legacy);
        CopyExtensions(stimulus, legacy);
        // Kind 2 is the one StimulusKind turns into a send action; it is also marked asynchronous,
        // on the action and not on the stimulus.
        if (legacyKind == 2)
            stimulus.GetAction().SetIsAsynchronous(true);
    }

    // Both sets are empty until MakeInstanceSets has run. Objects and links are created in the
    // first, stimuli and the diagram in the second, and the failure reports name the same set as
    // the one the element was meant for.
    MC::UMLCollaborationInstanceSet FCollaborationInstanceSet;
    MC::UMLInteractionInstanceSet FInteractionInstanceSet;

private:
    const TNotConverted& FNotConverted;
};

// Converts a sequence diagram: objects with their life lines first, then the messages that join
// them as stimuli. Messages reach their objects only through the recorded counterparts.
class PSequenceDiagramConverter final : public PInteractionConverter {
public:
    explicit PSequenceDiagramConverter(PKelmoraTo2003Converter& main)
        : PInteractionConverter(main, kSequenceNotConverted)
    {
    }

    // Creates the sets, then the diagram inside the interaction instance set, and hands it to
    // Frame. Activations are switched off on the new diagram because ConvertView drops the legacy
    // activation views.
    void Convert(PDiagram& legacy, const MC::Model& owner) override
    {
        MakeInstanceSets(owner);
        const MC::UMLSequenceDiagram diagram
            = FMain.GetApplication().GetUMLFactory().CreateSequenceDiagram(FInteractionInstanceSet);
        Frame(legacy, owner, diagram);
        diagram.SetShowActivation(false);
    }

protected:
    // Picks the conversion by the run-time type of the view. Multiple life lines are reported as
    // not converted, while activations and message texts are skipped without a report; views of
    // other types go to the base class.
    void ConvertView(PView& view) override
    {
        if (dynamic_cast<PVUMLSeqMessage*>(&view))
            ConvertSeqMessage(view);
        else if (dynamic_cast<PVUMLSeqObject*>(&view))
            ConvertObject(view, true);
        else if (dynamic_cast<PVUMLMultiLifeLine*>(&view))
            ReportNotConverted(TNuvrekMessage::MSG_MULTILINE_NOT_CONVERT, view);
        else if (dynamic_cast<PVUMLActivation*>(&view) || dynamic_cast<PVUMLSeqMessageText*>(&view))
            return;
        else
            PDiagramConverter::ConvertView(view);
    }

private:
    // Builds the stimulus from the two object views the message joins. Both ends must have been
    // converted already; if one is missing, the exception ends in the handler below and the
    // message is reported as failed.
    void ConvertSeqMessage(PView& view)
    {
        MC::UMLStimulus made;
        try {
            const auto& legacy = RequireLegacy<PMUMLSeqMessage>(view.GetModel());
            const auto& message = RequireLegacy<PVUMLSeqMessage>(&view);
            if (!message.Sender || !message.Receiver)
                throw EDiagramConversion();
            // The ends of a legacy message are not the object views themselves but views whose
            // parent is the object view, so the counterpart is looked up for the parent.
            const auto senderView
                = Require<MC::UMLSeqObjectView>(CounterpartView(message.Sender->GetParent()));
            const auto receiverView
                = Require<MC::UMLSeqObjectView>(CounterpartView(message.Receiver->GetParent()));
            // The objects are taken from the new views, so the stimulus joins the very elements
            // that the diagram shows.
            const auto sender = Require<MC::UMLObject>(senderView.GetModel());
            const auto receiver = Require<MC::UMLObject>(receiverView.GetModel());
            const MORVANE::UMLFactoryMessageKind kind = StimulusKind(legacy.Kind);
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateStimulus(FInteractionInstanceSet, sender, receiver, kind);
            // Must precede FinishStimulus, which gives the stimulus the legacy name only when no
            // operation was linked.
            const MC::UMLOperation operation = LinkOperation(made, receiver, kind, legacy.GetName());
            if (operation) {
                const std::string none = Msg(TNuvrekMessage::MSG_ELEM_NO_NAME);
                const std::string stimulusName = made.GetName();
                const std::string actionName = made.GetAction().GetName();
                Report("Stimulus 요소 (" + (stimulusName.empty() ? none : stimulusName) + ")의 Call Action("
                        + (actionName.empty() ? none : actionName) + ")의 Operation 레퍼런스를 "
                        + operation.GetPathname() + " 요소와 연결했습니다.",
                    made);
            }
            FinishStimulus(made, legacy, legacy.Kind, static_cast<bool>(operation));
            const MC::UMLSeqStimulusView created = factory.CreateSeqStimulusView(
                Require<MC::UMLSequenceDiagramView>(DiagramView()), made, senderView, receiverView);
            CopyMessageLook(created, message);
            // Exactly the two points of the file, the second first; in one change, since a line
            // never holds fewer than two.
            const MC::Points points = created.GetPoints();
            // With X1,Y1 = 80,200 and X2,Y2 = 240,200 in the file, the view ends up with 240,200
            // followed by 80,200. Clearing and both additions stay between BeginUpdate and
            // EndUpdate so that the emptied list is never taken as a finished change.
            points.BeginUpdate();
            points.ClearPoints();
            points.AddPoint(message.X2, message.Y2);
            points.AddPoint(message.X1, message.Y1);
            points.EndUpdate();
            CopyAttachments(made, view);
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "Stimuls", FInteractionInstanceSet, view.GetModel());
        }
    }
};

// Converts a collaboration diagram: objects, the links between them, and messages as stimuli that
// run along a link. Each step relies on the counterparts of the one before, so a message needs its
// link converted and a link needs both of its objects.
class PCollaborationDiagramConverter final : public PInteractionConverter {
public:
    explicit PCollaborationDiagramConverter(PKelmoraTo2003Converter& main)
        : PInteractionConverter(main, kCollaborationNotConverted)
    {
    }

    // The sets come first here too, because the diagram is created inside the interaction instance
    // set.
    void Convert(PDiagram& legacy, const MC::Model& owner) override
    {
        MakeInstanceSets(owner);
        Frame(legacy, owner,
            FMain.GetApplication().GetUMLFactory().CreateCollaborationDiagram(FInteractionInstanceSet));
    }

protected:
    // State strings and the text views are skipped without a report: ConvertObject reports the
    // states, and ConvertColMessage takes the label position from the message's own text. Object
    // links and self links share one method, and the flag tells them apart.
    void ConvertView(PView& view) override
    {
        if (dynamic_cast<PVUMLColObject*>(&view))
            ConvertObject(view, false);
        else if (dynamic_cast<PVUMLColMessage*>(&view))
            ConvertColMessage(view);
        else if (dynamic_cast<PVUMLStateString*>(&view) || dynamic_cast<PVUMLColMessageText*>(&view))
            return;
        else if (dynamic_cast<PVUMLObjectLink*>(&view))
            ConvertLink(view, true);
        else if (dynamic_cast<PVUMLSelfLink*>(&view))
            ConvertLink(view, false);
        else if (dynamic_cast<PVSelfLinkText*>(&view))
            return;
        else
            PDiagramConverter::ConvertView(view);
    }

private:
    // Makes a link between the objects at the two ends and copies name, visibility and end names
    // from the legacy association. `objectLink` only decides whether properties that a link cannot
    // hold are looked for and reported.
    void ConvertLink(PView& view, bool objectLink)
    {
        MC::UMLLink made;
        try {
            const auto& legacy = RequireLegacy<PMUMLAssociation>(view.GetModel());
            // The model is read as an association, the type that holds the names and roles, but
            // only object links and self links are accepted; a plain association is treated as a
            // failure.
            if (!dynamic_cast<const PMUMLObjectLink*>(&legacy)
                && !dynamic_cast<const PMUMLSelfLink*>(&legacy))
                throw EDiagramConversion();
            const auto& link = RequireLegacy<PVGeneralLink>(&view);
            // Tail goes first and head second, both for the link and for its view below, so the
            // two agree on direction.
            const auto tail = Require<MC::UMLColObjectView>(CounterpartView(link.Tail));
            const auto head = Require<MC::UMLColObjectView>(CounterpartView(link.Head));
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateLink(FCollaborationInstanceSet, Require<MC::UMLInstance>(tail.GetModel()),
                Require<MC::UMLInstance>(head.GetModel()));
            // Clears whatever name the new link came with, so a legacy link without a name stays
            // unnamed.
            made.SetName("");
            CopyExtensions(made, legacy);
            if (legacy.Name) {
                made.SetName(legacy.Name->Text);
                // Visibility 0 is left alone, and the link keeps the visibility it was created
                // with; other values go through MapVisibility.
                if (legacy.Name->Visibility != 0)
                    made.SetVisibility(
                        static_cast<MORVANE::UMLVisibilityKind>(MapVisibility(legacy.Name->Visibility)));
            }
            // Names one end of the link: RoleName1 goes to connection 0 and RoleName2 to
            // connection 1. A missing role leaves its end untouched, and visibility 0 is skipped
            // as for the link itself.
            auto nameEnd = [&](int index, const PMUMLAssociationEndRoleName* role) {
                if (!role)
                    return;
                const MC::UMLLinkEnd end = made.GetConnectionAt(index);
                end.SetName(role->Text);
                if (role->Visibility != 0)
                    end.SetVisibility(
                        static_cast<MORVANE::UMLVisibilityKind>(MapVisibility(role->Visibility)));
            };
            nameEnd(1, legacy.RoleName2);
            nameEnd(0, legacy.RoleName1);
            if (objectLink) {
                auto hasText = [](const PMUMLMultiplicity* multiplicity) {
                    return multiplicity && !multiplicity->Text.empty();
                };
                if (legacy.EndKind2 != 0 || hasText(legacy.Multiplicity2))
                    Report(FormatMsg(TNuvrekMessage::MSG_LINK_PROP_NOT_CONVERT,
                               { NameOrNone(made.GetConnectionAt(0).GetName()) }),
                        made);
                if (legacy.EndKind1 != 0 || hasText(legacy.Multiplicity1))
                    Report(FormatMsg(TNuvrekMessage::MSG_LINK_PROP_NOT_CONVERT,
                               { NameOrNone(made.GetConnectionAt(1).GetName()) }),
                        made);
            }
            const MC::UMLLinkView created = factory.CreateLinkView(DiagramView(), made, tail, head);
            CopyEdgeLook(created, link);
            CopyAttachments(made, view);
            // ConvertColMessage finds the new link through this counterpart.
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "Link", FCollaborationInstanceSet, view.GetModel());
        }
    }

    // A collaboration message has no ends of its own: it refers to a link view, whose tail becomes
    // the sender and whose head the receiver. The link and both objects must therefore have been
    // converted before.
    void ConvertColMessage(PView& view)
    {
        MC::UMLStimulus made;
        try {
            const auto& legacy = RequireLegacy<PMUMLColMessage>(view.GetModel());
            const auto& message = RequireLegacy<PVUMLColMessage>(&view);
            const auto& link = RequireLegacy<PVGeneralLink>(message.Link);
            const auto senderView = Require<MC::UMLColObjectView>(CounterpartView(link.Tail));
            const auto receiverView = Require<MC::UMLColObjectView>(CounterpartView(link.Head));
            const auto sender = Require<MC::UMLInstance>(senderView.GetModel());
            const auto receiver = Require<MC::UMLInstance>(receiverView.GetModel());
            const MC::View linkView = CounterpartView(&link);
            const MORVANE::UMLFactoryMessageKind kind = StimulusKind(legacy.Kind);
            const MC::UMLFactory factory = FMain.GetApplication().GetUMLFactory();
            made = factory.CreateStimulus(FInteractionInstanceSet, sender, receiver, kind);
            // Ties the stimulus to the link it travels along; without a converted link the message
            // cannot be completed and goes to the handler.
            made.SetCommunicationLink(Require<MC::UMLLink>(linkView.GetModel()));
            // Comes before FinishStimulus, which needs to know whether an operation carries the
            // name.
            const MC::UMLOperation operation = LinkOperation(made, receiver, kind, legacy.GetName());
            if (operation)
                Report(FormatMsg(TNuvrekMessage::MSG_STIMU_ACTION_OP_REF_LINKED,
                           { NameOrNone(made.GetName()), NameOrNone(made.GetAction().GetName()),
                               operation.GetPathname() }),
                    made);
            FinishStimulus(made, legacy, legacy.Kind, static_cast<bool>(operation));
            const MC::UMLColStimulusView created = factory.CreateStimulusView(
                Require<MC::UMLCollaborationDiagramView>(DiagramView()), made, linkView);
            CopyMessageLook(created, message);
            // The message is placed relative to its link by angle and distance, not by points as
            // in a sequence diagram.
            const auto placed = Require<MC::ParasiticView>(created);
            placed.SetAlpha(message.Angle);
            placed.SetDistance(message.Distance);
            // The legacy message has one text where the new view has separate name and stereotype
            // labels, so both get the same angle and distance. Without a text they stay where the
            // program put them.
            if (message.Text) {
                const auto labels = Require<MC::UMLCustomColMessageView>(created);
                PlaceLabel(labels.GetNameLabel(), *message.Text, message.Text->Angle, message.Text->Distance);
                PlaceLabel(
                    labels.GetStereotypeLabel(), *message.Text, message.Text->Angle, message.Text->Distance);
            }
            CopyAttachments(made, view);
            SetCounterparts(view, created);
        } catch (const Exception&) {
            ReportModelFailure(made, "Stimulus", FInteractionInstanceSet, view.GetModel());
        }
    }
};

} // namespace

// Gives the converter for the two interaction kinds and null for any other value, including
// numbers that match no enumerator, so the caller must test the result before use.
std::unique_ptr<PDiagramConverter> MakeInteractionConverter(PKelmoraTo2003Converter& main, int32_t kind)
{
    switch (static_cast<TLegacyDiagramKind>(kind)) {
    case TLegacyDiagramKind::Sequence:
        return std::make_unique<PSequenceDiagramConverter>(main);
    case TLegacyDiagramKind::Collaboration:
        return std::make_unique<PCollaborationDiagramConverter>(main);
    default:
        return nullptr;
    }
}

} // namespace nuvrek
