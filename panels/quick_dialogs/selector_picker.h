#pragma once

#include "panels/quick_dialogs/quick_dialog_picker.h"

#include <string>
#include <vector>

class PElementListSelector;
class PElementSelector;

// The message dialogs' picker over the program's element list (a call's operation among the
// receiver's, inherited ones included) and element selector (a signal, or any classifier kind
// for a creation), "not specified" allowed, each opened just under the target button.
class TSelectorPicker : public PQuickDialogPicker {
public:
    TSelectorPicker(PElementSelector& selector, PElementListSelector& list);

    bool PickOperation(PUMLClassifier& receiver, TPoint at, PModel*& chosen) override;
    bool PickSignal(TPoint at, PModel*& chosen) override;
    bool PickInstantiation(TPoint at, PModel*& chosen) override;

private:
    bool PickFromTree(
        const std::vector<std::string>& selectable, const std::string& title, TPoint at, PModel*& chosen);

    PElementSelector& FSelector;
    PElementListSelector& FList;
};
