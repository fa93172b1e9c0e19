/*
 * Lets an automation client choose which kinds of element the program's selector accepts, run it
 * and read the choice. Filter turns a filtering kind into a list of meta class names, while
 * AddSelectableModel and RemoveSelectableModel work on single names. Names to be added are checked
 * against the global meta model. The settings live in the host's selector and not in the wrapper,
 * so they stay in force for the next Execute, whichever wrapper calls it.
 */
#include "automation/server/element_selector_auto.h"

#include "automation/generated/sdk/model.h"
#include "automation/server/automation_host.h"
#include "automation/server/picker_settings.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/model.h"
#include "panels/selectors/element_pickers.h"
#include "platform/mcom/bstr.h"

#include <string>
#include <vector>

namespace {

PElementSelector& Selector()
{
    return AutomationHost().GetElementSelector();
}

// Names without an explorer kind are passed over by the form, so every meta class stands
// for "all kinds".
std::vector<std::string> AllKinds()
{
    std::vector<std::string> kinds;
    // Without a meta model the list stays empty, and Filter then changes nothing.
    if (const PMetaModel* metaModel = GlobalMetaModel())
        for (int i = 0; i < metaModel->GetMetaClassCount(); ++i)
            kinds.push_back(metaModel->GetMetaClassAt(i)->GetName());
    return kinds;
}

// Empty for a kind outside the enumeration.
std::vector<std::string> KindsOf(MORVANE::ElementFilteringKind filtering)
{
    // No default label: a number outside the enumeration, which a client can send, drops through
    // to the empty list below.
    switch (filtering) {
    case MORVANE::fkAll:
        return AllKinds();
    case MORVANE::fkPackages:
        return { "UMLModel", "UMLSubsystem", "UMLPackage" };
    case MORVANE::fkClassifiers:
        // The three names of fkPackages lead this list too, so packages also pass the classifier
        // filter; nine more kinds follow them.
        return { "UMLModel", "UMLSubsystem", "UMLPackage", "UMLClass", "UMLInterface", "UMLEnumeration",
            "UMLSignal", "UMLException", "UMLComponent", "UMLNode", "UMLUseCase", "UMLActor" };
    }
    return {};
}

bool IsMetaClassName(const std::string& name)
{
    // Also false while there is no meta model, so no name can be added then.
    const PMetaModel* metaModel = GlobalMetaModel();
    return metaModel && metaModel->FindMetaClass(name);
}

} // namespace

HRESULT PElementSelectorAuto::get_AllowNull(VARIANT_BOOL* Value)
{
    return ReadAllowNull(Value, [] { return Selector().GetAllowNull(); });
}

HRESULT PElementSelectorAuto::put_AllowNull(VARIANT_BOOL Value)
{
    return Guard([&] { Selector().SetAllowNull(Value != VARIANT_FALSE); });
}

HRESULT PElementSelectorAuto::Filter(MORVANE::ElementFilteringKind Filtering)
{
    return Guard([&] {
        // An empty result is held back, so an unknown filtering kind leaves the earlier filter as
        // it was.
        const std::vector<std::string> kinds = KindsOf(Filtering);
        if (!kinds.empty())
            Selector().Filter(kinds);
    });
}

HRESULT PElementSelectorAuto::ClearSelectableModels()
{
    return Guard([] { Selector().ClearSelectableModels(); });
}

HRESULT PElementSelectorAuto::AddSelectableModel(BSTR ClassName)
{
    return Guard([&] {
        const std::string name = BstrToUtf8(ClassName);
        // An unknown name is passed over without an error: "UMLClas" adds nothing, "UMLClass" is
        // added if the meta model has it.
        if (IsMetaClassName(name))
            Selector().AddSelectableModels({ name });
    });
}

HRESULT PElementSelectorAuto::RemoveSelectableModel(BSTR ClassName)
{
    // Unlike adding, removal needs no check against the meta model; the name goes to the selector
    // as it came.
    return Guard([&] { Selector().RemoveSelectableModel(BstrToUtf8(ClassName)); });
}

HRESULT PElementSelectorAuto::Execute(BSTR Title, VARIANT_BOOL* ReturnValue)
{
    // The data-type row serves only the user interface's type fields.
    return ValueResult(*this, ReturnValue, [&] {
        RefusePickerWhileHidden(BstrToUtf8(Title));
        return Selector().Execute(BstrToUtf8(Title), false) ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT PElementSelectorAuto::GetSelectedModel(MORVANE::IModel** ReturnValue)
{
    return ObjectResult(*this, ReturnValue, [] { return Selector().GetSelectedModel(); });
}
