/*
 * Joins an operation's name and its parameters into one line, with a direction word only for out
 * and inout.
 */
#include "addins/kit/client/operation_text.h"

#include "automation/generated/client/uml_classifier.h"
#include "automation/generated/client/uml_operation.h"
#include "automation/generated/client/uml_parameter.h"

namespace kit {

namespace MC = MORVANE::Client;

std::string ModelSignature(const MC::UMLOperation& operation)
{
    std::string text = operation.GetName() + "(";
    bool first = true;
    for (const MC::UMLParameter& parameter : operation.Parameters()) {
        const auto direction = parameter.GetDirectionKind();
        // Skipped before the separator is added, so a result listed first leaves no leading comma.
        if (direction == MORVANE::pdkReturn)
            continue;
        text += first ? "" : ", ";
        first = false;
        if (direction == MORVANE::pdkOut)
            text += "out ";
        else if (direction == MORVANE::pdkInout)
            text += "inout ";
        const MC::UMLClassifier type = parameter.GetType_();
        // A parameter not tied to a classifier shows its type expression instead.
        text += parameter.GetName() + " : " + (type ? type.GetName() : parameter.GetTypeExpression());
    }
    return text + ")";
}

} // namespace kit
