#pragma once

class PModel;
class PUMLClassifier;
struct TPoint;

// Where a message dialog picks the target of its message's action: the program's element
// list and element selector. Each asks modally with its top-left corner at the screen point
// and answers false on Cancel; a true answer with nil is "not specified".
class PQuickDialogPicker {
public:
    virtual ~PQuickDialogPicker() = default;
    // One of the classifier's operations, inherited ones included.
    virtual bool PickOperation(PUMLClassifier& receiver, TPoint at, PModel*& chosen) = 0;
    // A signal from the model tree.
    virtual bool PickSignal(TPoint at, PModel*& chosen) = 0;
    // A classifier from the model tree.
    virtual bool PickInstantiation(TPoint at, PModel*& chosen) = 0;
};
