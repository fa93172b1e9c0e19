/*
 * Compares the program's current project and the top of an element's namespaces with a remembered
 * project, and closes the open one, judging by the project left afterwards.
 */
#include "addins/kit/client/open_project.h"

#include "automation/generated/client/uml_namespace.h"
#include "platform/rtl/exceptions.h"

namespace kit {

namespace MC = MORVANE::Client;

bool IsOpenProject(const MC::MorvaneApplication& application, const MC::UMLProject& project,
    const MC::UMLModelElement& element)
{
    if (!application || !project)
        return false;
    try {
        const MC::UMLProject current = application.GetProject();
        if (!current || !current.IsSameObject(project))
            return false;
        if (!element)
            return true;
        // Up to the top: an element deleted since, or of another project, ends elsewhere.
        MC::UMLModelElement top = element;
        for (MC::UMLNamespace owner = top.GetNamespace(); owner; owner = owner.GetNamespace())
            top = owner;
        return top.IsSameObject(project);
    } catch (const Exception&) {
        return false;
    }
}

bool CloseOpenProject(const MC::ProjectManager& manager)
{
    if (!manager.GetProject())
        return true;
    try {
        manager.CloseProject();
    } catch (const Exception&) {
        // A refused close throws like any other failure; a project still there marks it as the
        // user's cancel, while none left means something else went wrong.
        if (!manager.GetProject())
            throw;
        return false;
    }
    // A close that returns without an error is checked too.
    return !manager.GetProject();
}

} // namespace kit
