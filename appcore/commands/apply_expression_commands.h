#pragma once

#include "appcore/commands/abstract_change_models_command.h"
#include "appcore/commands/expression_name_parts.h"
#include "appcore/commands/item_places.h"
#include "nls/messages/message_table.h"

#include <functional>
#include <string>

class PExpressionParser;
class PUMLAction;
class PUMLClassifier;
class PUMLModelElement;

// Base of the commands that apply one line of notation text to one element: its stereotype
// (with the profile that offers it), visibility and name, in the subclasses their own
// values, and at most one reference (a role's base, an object's classifier, an attribute's
// type, the target of a message's action). Everything is decided while the command is set
// up; nothing in the model changes before it runs. A refusal empties the model set and leaves
// the reason in the error text (empty when the text would change nothing).
class PAbstractApplyExpressionCommand : public PAbstractChangeModelsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PAbstractApplyExpressionCommand)
public:
    // The common preparation: exactly one UML model element, whose present values become
    // the old and the new ones. Subclasses run it first and then parse the text.
    virtual void Initialize(const POrderedSet& elements, const std::string& text);

    // Something is to change.
    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

protected:
    ~PAbstractApplyExpressionCommand() override;

    // The subclass's own attribute values, written after the name parts and before the
    // reference.
    virtual bool OwnValuesChanged() const { return false; }
    virtual void WriteOwnValues(bool newValues) { (void)newValues; }

    void Refuse(const std::string& errorText);
    // Parses; false (refused) for a text that does not parse.
    bool ParseText(PExpressionParser& parser, const std::string& text);
    // The new stereotype (checked, with its profile), visibility and name (checked and,
    // for a classifier, free in its namespace).
    void TakeNameParts(const PExpressionParser& parser);
    // Runs a preparation step; an exception refuses the command with its message.
    void Guarded(const std::function<void()>& step);
    // The reference the text sets: `holder`'s `slot`, now `target` (old and new).
    void UseReference(PElement* holder, const std::string& slot, PElement* target);
    // The new target from a classifier name: none for an empty name, the old one when it has
    // exactly that name, else the classifier the name finds from the element; `missing`
    // raised when it finds nothing.
    void ResolveClassifier(const std::string& name, TMessageKey missing);
    // Roles and objects: the text's name parts and classifier name.
    void ApplyClassifierText(PExpressionParser& parser, const std::string& text,
        const std::function<std::string()>& classifierText, TMessageKey missing);

    PUMLModelElement* FElement = nullptr;
    TExpressionNameParts FParts;
    PElement* FOldTarget = nullptr;
    PElement* FNewTarget = nullptr;

private:
    bool ReferenceChanged() const { return FReferenceHolder && FNewTarget != FOldTarget; }

    PElement* FReferenceHolder = nullptr;
    std::string FReferenceSlot;
    // Where the reference goes back to on undo.
    TItemPlaces FReferencePlaces;
};

// Any element's "<<stereotype>> name"; a classifier's new name must be free in its namespace.
class PApplyGeneralNameExpressionCommand : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyGeneralNameExpressionCommand)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyGeneralNameExpressionCommand() override;
};

// A classifier role's text with the name of its base classifier.
class PApplyClassifierRoleExpressionCommand : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyClassifierRoleExpressionCommand)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyClassifierRoleExpressionCommand() override;
};

// An object's text with the name of its classifier.
class PApplyObjectExpressionCommand : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyObjectExpressionCommand)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyObjectExpressionCommand() override;
};

// An attribute's text: type, multiplicity, ordering and initial value besides the name.
class PApplyAttributeExpressionCommand : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyAttributeExpressionCommand)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyAttributeExpressionCommand() override;
    bool OwnValuesChanged() const override;
    void WriteOwnValues(bool newValues) override;

private:
    std::string FOldTypeExpression;
    std::string FNewTypeExpression;
    std::string FOldMultiplicity;
    std::string FNewMultiplicity;
    UMLOrderingKind FOldOrdering = okUnordered;
    UMLOrderingKind FNewOrdering = okUnordered;
    std::string FOldInitialValue;
    std::string FNewInitialValue;
};

// A message's or stimulus's text: iteration, branch, return and arguments, and the name,
// which names the operation, signal or classifier of its action when one is found there.
class PApplyMessageExpressionCommnad : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyMessageExpressionCommnad)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyMessageExpressionCommnad() override;
    bool OwnValuesChanged() const override;
    void WriteOwnValues(bool newValues) override;

private:
    // Whether the message name finds the action's target; sets the new one.
    bool ResolveActionTarget(const std::string& messageName);

    PUMLAction* FAction = nullptr;
    std::string FOldTexts[4]; // Iteration, Branch, Return, Arguments
    std::string FNewTexts[4];
};
