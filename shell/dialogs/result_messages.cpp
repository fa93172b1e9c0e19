/*
 * Builds the result lines by putting a bracketed name before a path or a rule text.
 */
#include "shell/dialogs/result_messages.h"

#include "appcore/verifier/uml_verifier.h"
#include "framework/model/model.h"

std::string FoundElementText(const PModel& model)
{
    return "(" + model.GetClassName() + ") " + model.GetPathname();
}

std::string FailedElementText(const PUMLVerifyItem& rule, const PElement* element)
{
    if (!element) {
        return rule.Message;
    }
    // An element that is not a PModel has no name to show here, so its text starts with empty
    // brackets.
    const auto* model = dynamic_cast<const PModel*>(element);
    return "(" + (model ? model->GetName() : std::string()) + ") " + rule.Message;
}
