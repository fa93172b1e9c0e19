#pragma once

#include "appcore/commands/abstract_change_models_command.h"
#include "appcore/commands/expression_name_parts.h"
#include "appcore/commands/item_places.h"
#include "nls/messages/message_table.h"

#include <functional>
#include <string>

class PExpressionParser;
class PModel;
class PUMLAction;
class PUMLClassifier;
class PUMLModelElement;
class PUMLOperation;
class PUMLSignal;

// Base of the commands that apply one line of notation text to one element: its stereotype
// (with the profile that offers it), visibility and name, and in the subclasses their own
// values. Everything is decided while the command is set up; nothing in the model changes
// before it runs. A refusal empties the model set and leaves the reason in the error text
// (empty when the text would change nothing).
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

    // The subclass's own values.
    virtual bool OwnValuesChanged() const { return false; }
    // Before the first run: where the own references are to go back to.
    virtual void RecordOwnPlaces() { }
    virtual void WriteOwnValues(bool newValues) { (void)newValues; }

    void Refuse(const std::string& errorText);
    // Parses; false (refused) for a text that does not parse.
    bool ParseText(PExpressionParser& parser, const std::string& text);
    // The new stereotype (checked, with its profile), visibility and name (checked and,
    // for a classifier, free in its namespace).
    void TakeNameParts(const PExpressionParser& parser);
    // Runs a preparation step; an exception refuses the command with its message.
    void Guarded(const std::function<void()>& step);
    // The element's own classifier reference from a classifier name: none for an empty
    // name, the old one when it has exactly that name, else the classifier the name finds
    // from the element; `missing` raised when it finds nothing.
    PUMLClassifier* ResolveClassifier(const std::string& name, PUMLClassifier* old, TMessageKey missing);

    PUMLModelElement* FElement = nullptr;
    TExpressionNameParts FParts;
    // Where the subclass's one reference goes back to on undo.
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

// A classifier role's text with its base classifier's name.
class PApplyClassifierRoleExpressionCommand : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyClassifierRoleExpressionCommand)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyClassifierRoleExpressionCommand() override;
    bool OwnValuesChanged() const override { return FNewBase != FOldBase; }
    void RecordOwnPlaces() override;
    void WriteOwnValues(bool newValues) override;

private:
    PUMLClassifier* FOldBase = nullptr;
    PUMLClassifier* FNewBase = nullptr;
};

// An object's text with its classifier's name.
class PApplyObjectExpressionCommand : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyObjectExpressionCommand)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyObjectExpressionCommand() override;
    bool OwnValuesChanged() const override { return FNewClassifier != FOldClassifier; }
    void RecordOwnPlaces() override;
    void WriteOwnValues(bool newValues) override;

private:
    PUMLClassifier* FOldClassifier = nullptr;
    PUMLClassifier* FNewClassifier = nullptr;
};

// An attribute's text: type, multiplicity, ordering and initial value besides the name.
class PApplyAttributeExpressionCommand : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyAttributeExpressionCommand)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyAttributeExpressionCommand() override;
    bool OwnValuesChanged() const override;
    void RecordOwnPlaces() override;
    void WriteOwnValues(bool newValues) override;

private:
    std::string FOldTypeExpression;
    std::string FNewTypeExpression;
    PUMLClassifier* FOldType = nullptr;
    PUMLClassifier* FNewType = nullptr;
    std::string FOldMultiplicity;
    std::string FNewMultiplicity;
    UMLOrderingKind FOldOrdering = okUnordered;
    UMLOrderingKind FNewOrdering = okUnordered;
    std::string FOldInitialValue;
    std::string FNewInitialValue;
};

// A message's or stimulus's text: iteration, branch, return and arguments, and the name,
// which names the operation, signal or classifier of its action when one is found.
class PApplyMessageExpressionCommnad : public PAbstractApplyExpressionCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyMessageExpressionCommnad)
public:
    void Initialize(const POrderedSet& elements, const std::string& text) override;

protected:
    ~PApplyMessageExpressionCommnad() override;
    bool OwnValuesChanged() const override;
    void RecordOwnPlaces() override;
    void WriteOwnValues(bool newValues) override;

private:
    // Whether the message name found the action's target; sets the new one.
    bool ResolveActionTarget(const std::string& messageName);
    // The action's reference that the name sets, "" for an action of another kind.
    std::string TargetSlot() const;
    PElement* OldTarget() const;
    PElement* NewTarget() const;

    PUMLAction* FAction = nullptr;
    std::string FOldTexts[4]; // Iteration, Branch, Return, Arguments
    std::string FNewTexts[4];
    PUMLOperation* FOldOperation = nullptr;
    PUMLOperation* FNewOperation = nullptr;
    PUMLSignal* FOldSignal = nullptr;
    PUMLSignal* FNewSignal = nullptr;
    PUMLClassifier* FOldInstantiation = nullptr;
    PUMLClassifier* FNewInstantiation = nullptr;
};
