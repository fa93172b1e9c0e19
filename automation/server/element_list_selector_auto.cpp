/*
 * Lets an automation client fill the program's element list, run it as a picker and read the
 * choice. The methods forward to the one list that the host holds, so candidates and settings
 * carry over between calls and between wrappers. A client usually clears the list, adds candidates
 * by element, collection or class, calls Execute, and asks for the selected model once that has
 * returned true.
 */
#include "automation/server/element_list_selector_auto.h"

#include "automation/generated/sdk/model.h"
#include "automation/server/automation_host.h"
#include "automation/server/picker_settings.h"
#include "framework/model/model.h"
#include "panels/selectors/element_pickers.h"
#include "platform/mcom/bstr.h"
#include "platform/mcom/mcom_exceptions.h"
#include "umlmodel/generated/uml_generalizable_element.h"

namespace {

// Asked of the host on each call, so no reference to the list is kept here.
PElementListSelector& List()
{
    return AutomationHost().GetElementListSelector();
}

// The element a client passes; a null argument is the client's mistake, an element not found
// adds nothing (null).
PModel* Candidate(MORVANE::IModel* argument)
{
    if (!argument)
        throw EOleSysError("No element was given", E_UNEXPECTED);
    // The cast keeps null as null, so an element not found and one that is no PModel look the same
    // to the callers.
    return dynamic_cast<PModel*>(ResolveElement(argument, "Model"));
}

} // namespace

HRESULT PElementListSelectorAuto::get_AllowNull(VARIANT_BOOL* Value)
{
    return ReadAllowNull(Value, [] { return List().GetAllowNull(); });
}

HRESULT PElementListSelectorAuto::put_AllowNull(VARIANT_BOOL Value)
{
    // Compared with VARIANT_FALSE and not with VARIANT_TRUE, which is -1: a client that passes 1
    // still means true.
    return Guard([&] { List().SetAllowNull(Value != VARIANT_FALSE); });
}

HRESULT PElementListSelectorAuto::ClearListElements()
{
    return Guard([] { List().ClearListElements(); });
}

HRESULT PElementListSelectorAuto::AddListElement(MORVANE::IModel* AModel)
{
    return Guard([&] {
        if (PModel* element = Candidate(AModel))
            List().AddListElement(element);
    });
}

HRESULT PElementListSelectorAuto::AddListElementsByCollection(
    MORVANE::IModel* AModel, BSTR CollectionName, VARIANT_BOOL ShowInherited)
{
    return Guard([&] {
        PModel* element = Candidate(AModel);
        if (!element)
            return;
        // An element that is not generalizable passes with ShowInherited false; with it true the
        // call is refused before the list is touched.
        const bool inherited = ShowInherited != VARIANT_FALSE;
        // Ancestors exist only for generalizable elements; the list would quietly take the
        // element's own items instead.
        if (inherited && !dynamic_cast<PUMLGeneralizableElement*>(element))
            throw EOleSysError("Invalid class typecast", E_UNEXPECTED);
        List().AddListElementsByCollection(element, BstrToUtf8(CollectionName), inherited);
    });
}

HRESULT PElementListSelectorAuto::AddListElementsByClass(
    BSTR MetaClassName, VARIANT_BOOL IncludeChildInstances)
{
    return Guard([&] {
        List().AddListElementsByClass(BstrToUtf8(MetaClassName), IncludeChildInstances != VARIANT_FALSE);
    });
}

HRESULT PElementListSelectorAuto::Execute(BSTR Title, VARIANT_BOOL* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [&] {
        // Comes first so that, if it raises, the picker is not run.
        RefusePickerWhileHidden(BstrToUtf8(Title));
        return List().Execute(BstrToUtf8(Title)) ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT PElementListSelectorAuto::GetSelectedModel(MORVANE::IModel** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [] { return List().GetSelectedModel(); });
}
