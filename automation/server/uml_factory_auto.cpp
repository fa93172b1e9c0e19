/*
 * Creates models, diagrams and views for clients through the application object and hands each
 * back as the interface the client's call names. The members at the end are stamped from the type
 * library's rows and forward to the templates in the class, which end in the three Create methods.
 * Each of these clears the result, requires its owner or diagram view, finds the real objects,
 * creates, and finishes in HandOutCreated. Views take one more step: their class and interface are
 * settled before creation.
 */
#include "automation/server/uml_factory_auto.h"

#include "appcore/application/morvane_application.h"
#include "appcore/factory/uml_factory.h"
#include "framework/core/class_registry.h"
#include "framework/model/model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/view.h"
#include "umlmodel/generated/uml_diagram.h"

namespace {

PModel* FindModel(MORVANE::IElement* argument)
{
    return dynamic_cast<PModel*>(ResolveElement(argument, "Model"));
}

// The new element's wrapper through the member's interface; a wrapper without it fails.
void HandOutCreated(PObject* created, REFIID iid, void** result)
{
    HandOutWrapper(created, iid, result);
    // An element without an automation object passes with a null result; the throw is for one that
    // has such an object but not the interface asked for.
    if (created && created->GetAutomationObject() && !*result)
        throw Exception("Interface not supported");
}

// Whether the wrapper class of that view meta class offers the interface; learnt from a
// wrapper made for the question and let go at once.
bool WrapperOffers(const std::string& viewClass, REFIID iid)
{
    const PClassRegistryEntry* entry = GlobalClassRegistry().FindByName("P" + viewClass);
    PAutoObject* made = entry && entry->GetAutomationClass()
        ? entry->GetAutomationClass()(entry->GetInterfaceID())
        : nullptr;
    auto* wrapper = dynamic_cast<PAutoWrapper*>(made);
    // False covers an unknown class, a class without an automation class and an object that is no
    // PAutoWrapper, so CreateViewElement refuses in each case.
    if (!wrapper)
        return false;
    // This reference keeps the wrapper alive through the probe; without it, releasing the probe
    // could destroy the wrapper before its own Release below.
    wrapper->AddRef();
    void* probe = nullptr;
    const bool offers = SUCCEEDED(wrapper->GetUnknown()->QueryInterface(iid, &probe));
    if (offers)
        static_cast<IUnknown*>(probe)->Release();
    wrapper->Release();
    return offers;
}

} // namespace

HRESULT PUMLFactoryAuto::CreateViewElement(REFIID iid, void** result, MORVANE::IElement* diagramView,
    MORVANE::IElement* model, const char* kind, MORVANE::IElement* tail, MORVANE::IElement* head)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guard([&] {
        if (!diagramView)
            throw Exception("The diagram view of a new view is required");
        auto* target = dynamic_cast<PDiagramView*>(ResolveElement(diagramView, "DiagramView"));
        // A diagram view that names nothing ends the call without failure and leaves the result
        // null.
        if (!target)
            return;
        PModel* shown = FindModel(model);
        // An empty kind marks a view of a model, so the model must be found; with a kind given,
        // shown may be null.
        const bool ofModel = *kind == '\0';
        if (ofModel && !shown)
            throw Exception("The model of a new view is required");
        // Decided before anything is made, so a refusal leaves the diagram as it was.
        const std::string viewClass = PUMLFactory::ViewClassFor(target, shown, kind);
        if (viewClass.empty())
            throw Exception("No view of this element can be made on this diagram");
        if (!WrapperOffers(viewClass, iid))
            throw Exception("Interface not supported");
        PView* created = AutoApplication().CreateView(target, shown, kind,
            dynamic_cast<PView*>(ResolveElement(tail, "View")),
            dynamic_cast<PView*>(ResolveElement(head, "View")));
        HandOutCreated(created, iid, result);
    });
}

HRESULT PUMLFactoryAuto::CreateModelElement(REFIID iid, void** result, MORVANE::IElement* owner,
    const char* kind, int code, MORVANE::IElement* tail, MORVANE::IElement* head, MORVANE::IElement* extra)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guard([&] {
        if (!owner)
            throw Exception("The owner of a new element is required");
        PModel* found = FindModel(owner);
        if (!found)
            return;
        // Tail, head and extra may be null here; only the owner has been checked.
        PModel* created = AutoApplication().CreateModel(
            found, kind, code, FindModel(tail), FindModel(head), -1, FindModel(extra));
        HandOutCreated(created, iid, result);
    });
}

HRESULT PUMLFactoryAuto::CreateDiagramElement(
    REFIID iid, void** result, MORVANE::IElement* owner, const char* kind)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guard([&] {
        if (!owner)
            throw Exception("The owner of a new diagram is required");
        if (PModel* found = FindModel(owner))
            HandOutCreated(AutoApplication().CreateDiagram(found, kind, false), iid, result);
    });
}

// Every member hands its arguments on as its row says.
#define MORVANE_UML_FACTORY_ARGUMENTS(...) __VA_ARGS__
// Arguments arrives with its own parentheses, which the helper macro strips: a row with Make Model
// and Arguments (Owner, 0) would become return Model(ReturnValue, Kind, Owner, 0).
#define MORVANE_UML_FACTORY_DEFINITION(Function, Make, Kind, Parameters, Arguments)                          \
    HRESULT PUMLFactoryAuto::Function Parameters                                                             \
    {                                                                                                        \
        return Make(ReturnValue, Kind, MORVANE_UML_FACTORY_ARGUMENTS Arguments);                             \
    }
MORVANE_UML_FACTORY_MEMBERS(MORVANE_UML_FACTORY_DEFINITION)
#undef MORVANE_UML_FACTORY_DEFINITION
#undef MORVANE_UML_FACTORY_ARGUMENTS
