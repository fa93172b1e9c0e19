/*
 * Holds the data that the readers fill while an old diagram file is loaded, and that the repairs
 * then rewrite for early versions. Nearly all classes hang below PMUMLElement, which adds
 * stereotype, constraint, tagged values and documentation to PModel; thin layers for features,
 * compounds and relationships with two ends sit between it and the concrete kinds. A class with an
 * empty body is read by its parent's reader and differs by its type alone, which code tells apart
 * with dynamic_cast. Links between objects are plain pointers that own nothing; where an object
 * makes its own helpers, a private unique_ptr owns them.
 */
#pragma once

#include "addins/legacy_import/legacy/legacy_structure.h"
#include "addins/legacy_import/stream/object_input_stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The model classes of the earlier product's diagrams. Each reader runs its parent's reader
// first, then takes its own fields in the order the files hold them; fields whose meaning the
// import does not need are read and dropped so the stream stays in step.
namespace nuvrek {

class PMUMLTaggedValue : public PModel {
public:
    // Stays empty, as Flag stays false, for a value read from a file before the fifth version.
    std::vector<std::string> Values;
    bool Flag = false;
    // Files before the fifth version hold a bare record: not even the model fields.
    void ReadObject(PObjectInputStream& stream) override;
};

// Derives from PModel directly because each PMUMLElement has a stereotype of its own: were this an
// element too, making one would make another without end. The same holds for PMUMLConstraint.
class PMUMLStereotype : public PModel {
public:
    std::string Text;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLConstraint : public PModel {
public:
    std::string Text;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLElement : public PModel {
public:
    PMUMLElement();
    // The element's own empty stereotype and constraint until the file names others (or none).
    PMUMLStereotype* Stereotype = nullptr;
    // May be null once a file has been read, so test it before use, as StereotypeText does for the
    // stereotype.
    PMUMLConstraint* Constraint = nullptr;
    // Entries can move between elements: the pseudo-state repair adds them to the new model and
    // then clears this list, so that one element lists them.
    PVector TaggedValues;
    PStringList Documentation;
    void ReadObject(PObjectInputStream& stream) override;

    // A missing stereotype and one with empty text both give an empty string; test Stereotype
    // itself where the difference matters.
    std::string StereotypeText() const { return Stereotype ? Stereotype->Text : std::string(); }

private:
    // Owns the object that Stereotype starts out pointing to. Pointing Stereotype elsewhere frees
    // nothing, and the unique_ptr makes elements impossible to copy, so no copy can point into
    // another element.
    std::unique_ptr<PMUMLStereotype> FOwnStereotype;
    std::unique_ptr<PMUMLConstraint> FOwnConstraint;
};

class PMUMLParameter : public PMUMLElement {
public:
    // Starts at 1, while the other integer codes in this header start at 0.
    int32_t Direction = 1;
    std::string Type;
    std::string DefaultValue;
    void ReadObject(PObjectInputStream& stream) override;
};

// Common layer of two branches: attributes on the structural side, operations and messages on the
// behavioural side. A change to what this reader takes from the stream shifts the position for all
// of them.
class PMUMLFeature : public PMUMLElement {
public:
    int32_t Visibility = 0;
    int32_t Scope = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLStructuralFeature : public PMUMLFeature {
public:
    std::string Type;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLBehavioralFeature : public PMUMLFeature {
public:
    std::string ReturnType;
    // PVector keeps its entries as PObject pointers, so whoever walks the list has to cast each
    // one to the type it expects.
    PVector Parameters;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLCompoundElement : public PMUMLElement {
public:
    PVector OwnedElements;
    void ReadObject(PObjectInputStream& stream) override;
};

// A relationship between two elements, the first end being where it starts.
class PMUMLEndsElement : public PMUMLElement {
public:
    // Either end may be null. The use-case repair copies both pointers as they are, null included.
    PModel* End1 = nullptr;
    PModel* End2 = nullptr;
    void ReadObject(PObjectInputStream& stream) override;

protected:
    // Kept apart from ReadObject so that a subclass reader can decide for itself whether the ends
    // are there to be read.
    void ReadEnds(PObjectInputStream& stream);
};

// --- every diagram kind --------------------------------------------------------------------

class PMUMLNote : public PMUMLElement {
public:
    PStringList Text { "Note" };
    PView* View = nullptr;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLText : public PMUMLElement {
public:
    PStringList Text { "Text" };
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLPackage : public PMUMLElement {
public:
    int32_t Visibility = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLInterface : public PMUMLElement { };

// --- class diagrams ------------------------------------------------------------------------

class PMUMLAttribute : public PMUMLStructuralFeature {
public:
    std::string InitialValue;
    void ReadObject(PObjectInputStream& stream) override;
};

// Also passes a cast to PMUMLAttribute, so code that treats the two differently must test for this
// type first.
class PMUMLTemplateParameter : public PMUMLAttribute { };

class PMUMLOperation : public PMUMLBehavioralFeature { };

class PMUMLClass : public PMUMLElement {
public:
    PVector Attributes;
    PVector Operations;
    PVector TemplateParameters;
    int32_t Visibility = 0;
    bool IsAbstract = false;
    bool IsObject = false;
    bool Flag = false;
    // These two take typed pointers, whereas the lists behind them accept any PObject. A
    // PMUMLTemplateParameter is accepted here too, being an attribute by inheritance.
    void AddAttribute(PMUMLAttribute* attribute);
    void AddOperation(PMUMLOperation* operation);
    void ReadObject(PObjectInputStream& stream) override;
};

// Has no reader of its own, so reading a record of this class leaves Text alone; other code has to
// set it.
class PMUMLMultiplicity : public PMUMLElement {
public:
    std::string Text;
};

class PMUMLAssociationEnd : public PMUMLElement {
public:
    std::string Text;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLAssociationEndRoleName : public PMUMLElement {
public:
    std::string Text;
    int32_t Visibility = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLAssociationName : public PMUMLAssociationEndRoleName {
public:
    PModel* Model1 = nullptr;
    PModel* Model2 = nullptr;
    // The use-case repair sets this on the name it makes for a converted communicate line.
    bool Flag = false;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLAssociation : public PMUMLEndsElement {
public:
    int32_t EndKind1 = 0;
    int32_t EndKind2 = 0;
    // These label pointers, down to Name, are null until MakeLabels or a reader sets them. The
    // use-case repair calls MakeLabels before it touches Name for that reason.
    PMUMLAssociationEndRoleName* RoleName1 = nullptr;
    PMUMLAssociationEndRoleName* RoleName2 = nullptr;
    PMUMLMultiplicity* Multiplicity1 = nullptr;
    PMUMLMultiplicity* Multiplicity2 = nullptr;
    // An object with its own text, separate from the name string in PModel: the repair puts the
    // old line's GetName() into Name->Text.
    PMUMLAssociationName* Name = nullptr;
    // Gives the association its own two role names, two multiplicities and name object, as the
    // readers of older files make them.
    void MakeLabels();
    void ReadObject(PObjectInputStream& stream) override;

private:
    // PModel as element type lets one list own role names, multiplicities and the name together.
    // They die with the association, so a view that shows one must not outlive it.
    std::vector<std::unique_ptr<PModel>> FMade;
};

// An extends line from before the third version becomes a PMUMLDependency when its head is a use
// case, and a PMUMLGeneralization otherwise.
class PMUMLGeneralization : public PMUMLEndsElement { };
class PMUMLDependency : public PMUMLEndsElement { };
class PMUMLRealization : public PMUMLEndsElement { };

// --- use case diagrams ---------------------------------------------------------------------

class PMUMLActor : public PMUMLElement { };

class PMUMLUsecase : public PMUMLElement {
public:
    PStringList Texts;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLSystem : public PMUMLCompoundElement { };

// In diagrams before the third version this is replaced after reading by a PMUMLAssociation, which
// takes over its ends and texts.
class PMUMLCommunicate : public PMUMLEndsElement {
public:
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLExtends : public PMUMLEndsElement { };

// --- statechart diagrams -------------------------------------------------------------------

class PMUMLInternalTransition : public PMUMLElement {
public:
    // With "key", "c", "c>0" and "beep" in these four fields, the composed form is
    // key(c)[c>0]/beep.
    std::string EventName;
    std::string Arguments;
    std::string Condition;
    std::string Action;
    // event(arguments)[condition]/action, each part only when present.
    std::string ComposeText() const;
    // Splits `text` into the four parts, unless it is what they compose already.
    void SetText(const std::string& text);
    void ReadObject(PObjectInputStream& stream) override;
};

// Nested elements go into the inherited OwnedElements; internal transitions are kept apart in
// their own list.
class PMUMLStaState : public PMUMLCompoundElement {
public:
    std::string EntryAction;
    std::string ExitAction;
    std::string DoActivity;
    PVector InternalTransitions;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLStaPseudoState : public PMUMLElement {
public:
    // The repair of older diagrams writes 0 for a start state, 1 for a history indicator whose
    // Flag is false and 2 for one whose Flag is true.
    int32_t Kind = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLStaHistoryIndicator : public PMUMLElement {
public:
    bool Flag = false;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLStaStartState : public PMUMLElement { };
class PMUMLStaEndState : public PMUMLElement { };
class PMUMLStaSyncBar : public PMUMLElement { };
class PMUMLStaDecision : public PMUMLElement { };

// Not a PMUMLEndsElement, so the model has no End1 and End2 and cannot say by itself which states
// it joins.
class PMUMLStaStateTransition : public PMUMLElement {
public:
    std::string Event;
    std::string Arguments;
    std::string GuardCondition;
    std::string Action;
    std::string SendMessage;
    std::string SendArguments;
    std::string SendDestination;
    void ReadObject(PObjectInputStream& stream) override;
};

// Matches a cast to PMUMLStaStateTransition as well; test for the self transition first where it
// matters.
class PMUMLStaSelfTransition : public PMUMLStaStateTransition { };

// --- component and deployment diagrams -----------------------------------------------------

class PMUMLComComponent : public PMUMLElement { };
class PMUMLComInterface : public PMUMLElement { };

// Code that follows End1 and End2 must allow for null, which is what they stay at for a
// first-version file.
class PMUMLComDependency : public PMUMLEndsElement {
public:
    // The ends exist from the second version on.
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLNode : public PMUMLCompoundElement {
public:
    std::string Text;
    void ReadObject(PObjectInputStream& stream) override;
};

// Has the same fields as PMUMLNode and PMUMLDepObject but is only their sibling, so a cast to one
// does not match the others.
class PMUMLDepComponent : public PMUMLCompoundElement {
public:
    std::string Text;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLDepObject : public PMUMLCompoundElement {
public:
    std::string Text;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLDepInterface : public PMUMLElement { };
class PMUMLDepDependency : public PMUMLEndsElement { };
class PMUMLNodeLink : public PMUMLEndsElement { };

// --- sequence and collaboration diagrams ---------------------------------------------------

class PMUMLSeqObject : public PMUMLElement {
public:
    std::string ClassifierName;
    bool IsActive = false;
    bool IsMultiInstance = false;
    void ReadObject(PObjectInputStream& stream) override;
};

// Being a behavioural feature, a message carries visibility, scope, return type and parameters
// just as an operation does.
class PMUMLSeqMessage : public PMUMLBehavioralFeature {
public:
    int32_t Kind = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLColObject : public PMUMLElement {
public:
    std::string ClassifierName;
    bool IsActive = false;
    bool IsMultiInstance = false;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLColMessage : public PMUMLBehavioralFeature {
public:
    int32_t Kind = 0;
    void ReadObject(PObjectInputStream& stream) override;
};

// Inherits the labels as well, so the rule about calling MakeLabels before using them applies here
// too.
class PMUMLObjectLink : public PMUMLAssociation { };
class PMUMLSelfLink : public PMUMLAssociation { };
class PMUMLStateString : public PMUMLElement { };

// --- activity diagrams ---------------------------------------------------------------------

class PMUMLActionState : public PMUMLElement {
public:
    PStringList TextLines;
    void ReadObject(PObjectInputStream& stream) override;
};

class PMUMLSignal : public PMUMLElement { };
// Receipt and sending both pass a cast to PMUMLSignal; only the exact type tells the direction.
class PMUMLSignalReceipt : public PMUMLSignal { };
class PMUMLSignalSending : public PMUMLSignal { };
class PMUMLSwimLane : public PMUMLElement { };

// A collection as the readers store one: a count, then that many objects of T; null records
// are skipped.
template <class T> void ReadCollection(PObjectInputStream& stream, PVector& into, const char* className)
{
    // Appends to `into` without clearing it. A count of zero or less reads nothing more.
    const int32_t count = stream.ReadInteger();
    // The loop runs once per stored record, null or not, so the stream stays in step: a count of 3
    // with one null record reads three and adds two. There is no null test here; skipping is left
    // to Add.
    for (int32_t i = 0; i < count; ++i)
        into.Add(ReadObjectAs<T>(stream, className));
}

} // namespace nuvrek
