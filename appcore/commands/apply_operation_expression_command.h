#pragma once

#include "appcore/commands/abstract_create_delete_elements_command.h"
#include "appcore/commands/expression_name_parts.h"
#include "appcore/commands/item_places.h"

#include <functional>
#include <string>
#include <vector>

class PUMLClassifier;
class PUMLOperation;
class PUMLParameter;

// An operation's text: its stereotype, visibility and name, and its parameters, which the
// text gives in full, the return type as a nameless return parameter first.
//
// A parameter of the text named like one of the operation's parameters (the first of that
// name not taken yet, in order) is that parameter: it keeps its identity, documentation,
// tagged values and constraints and takes the text's kind, type and default. The others
// are made anew; old ones the text no longer names are taken out.
//
// The parameters outside the operation are the command's: those taken out while it is
// executed, the new ones while it is not. It frees them when it is freed. Outside, they are
// in no type's list of typed parameters.
class PApplyOperationExpressionCommnad : public PAbstractCreateDeleteElementsCommand {
    MORVANE_DECLARE_CLASS_REFERENCE(PApplyOperationExpressionCommnad)
public:
    using ModelsEvent = std::function<void(PCommand* command, POrderedSet& models)>;

    // Refused ("Internal Error") unless the set holds exactly one operation; refused with the
    // message of a text that does not parse or a name that is not allowed.
    void Initialize(const POrderedSet& elements, const std::string& text);

    // Something changes: a part of the name, or the parameters, their order or their values.
    bool CanExecute() override;
    void BeforeExecute() override;
    void Reexecute() override;
    void Unexecute() override;

    // The operation's parameters before and after, in order.
    const POrderedSet& GetOldParameters() const { return FOldParameters; }
    const POrderedSet& GetNewParameters() const { return FNewParameters; }

    ModelsEvent OnModelsChanged;

protected:
    ~PApplyOperationExpressionCommnad() override;

private:
    struct TParameterText {
        std::string Kind;
        std::string Name;
        std::string Type;
        std::string Default;
    };
    // An old parameter the text names again, with its values before and after.
    struct TKeptParameter {
        PUMLParameter* Parameter;
        UMLParameterDirectionKind OldKind;
        UMLParameterDirectionKind NewKind;
        std::string OldTypeExpression;
        std::string NewTypeExpression;
        PUMLClassifier* OldType;
        PUMLClassifier* NewType;
        std::string OldDefault;
        std::string NewDefault;
    };

    void Refuse(const std::string& errorText);
    // The old parameter of that name not taken yet, else a new one; appended to the new set.
    void TakeParameter(const TParameterText& text);
    // The parameters of one side in, those of the other out, with the events.
    void ReplaceParameters(bool newValues);
    void WriteKept(bool newValues);
    bool ParametersChange() const;
    void Notify(const ElementsEvent& event, const POrderedSet& parameters);

    PUMLOperation* FOperation = nullptr;
    TExpressionNameParts FParts;
    POrderedSet FOldParameters;
    POrderedSet FNewParameters;
    POrderedSet FRemoved; // old ones not taken again
    POrderedSet FMade; // new ones made for the text
    std::vector<PUMLClassifier*> FMadeTypes; // the type of each new one, nil for none
    std::vector<TKeptParameter> FKept;
    TItemPlaces FTypePlaces;
};
