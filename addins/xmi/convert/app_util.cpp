#include "addins/xmi/convert/app_util.h"

#include "addins/xmi/messages/hulvern_messages.h"
#include "automation/generated/client/uml_model_element.h"
#include "automation/generated/client/uml_namespace.h"

#include <exception>
#include <string>

namespace hulvern {

namespace MC = MORVANE::Client;

PAppUtil& PAppUtil::Shared()
{
    static PAppUtil instance;
    return instance;
}

void PAppUtil::Log(std::string_view text) const
{
    if (!FApplication)
        return;
    try {
        FApplication.Log(text);
    } catch (const std::exception&) {
        // The log is a courtesy; the import goes on without it.
    }
}

std::string MakeUniqueName(const MC::Element& element, std::string_view name)
{
    try {
        // The program takes nameless elements side by side (anonymous roles, nameless actors).
        if (name.empty())
            return std::string();
        const MC::UMLNamespace owner = element.As<MC::UMLModelElement>().GetNamespace();
        const std::string& distinguisher = Msg(THulvernMessage::TXT_NAME_DISTINGUISHER);
        if (distinguisher.empty())
            return std::string(name);
        // The clashes are numbered from 2.
        std::string candidate(name);
        for (int number = 2; owner.ContainsName(candidate); ++number)
            candidate = std::string(name) + distinguisher + std::to_string(number);
        return candidate;
    } catch (const std::exception&) {
        return std::string(name);
    }
}

} // namespace hulvern
