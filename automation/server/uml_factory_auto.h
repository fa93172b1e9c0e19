#pragma once

#include "automation/generated/sdk/morvane.h"
#include "automation/generated/sdk/uml_factory_members.h"
#include "automation/wrappers/auto_frame.h"

#include <cstddef>

// IUMLFactory: every element a client creates goes through the application object's creation
// operations, one undo step each. Owners and ends are found by GUID among all models, so the
// factory's own checks decide what fits; an owner that names nothing creates nothing. A view
// member learns the view class first and refuses, with nothing made, when that class does not
// offer the member's result interface. The members themselves are the type library's rows
// (uml_factory_members.h): each hands its arguments to Model, Diagram or View below.
class PUMLFactoryAuto final : public PAutoFrame<MORVANE::IUMLFactory> {
public:
    using PAutoFrame::PAutoFrame;

#define MORVANE_UML_FACTORY_DECLARATION(Function, Make, Kind, Parameters, Arguments)                         \
    HRESULT Function Parameters override;
    MORVANE_UML_FACTORY_MEMBERS(MORVANE_UML_FACTORY_DECLARATION)
#undef MORVANE_UML_FACTORY_DECLARATION

private:
    // A model element of that kind made by the application object and handed out as R.
    template <class R>
    HRESULT Model(R** result, const char* kind, MORVANE::IElement* owner, int code,
        MORVANE::IElement* tail = nullptr, MORVANE::IElement* head = nullptr,
        MORVANE::IElement* extra = nullptr)
    {
        return CreateModelElement(
            IidOf<R>, reinterpret_cast<void**>(result), owner, kind, code, tail, head, extra);
    }
    template <class R> HRESULT Diagram(R** result, const char* kind, MORVANE::IElement* owner)
    {
        return CreateDiagramElement(IidOf<R>, reinterpret_cast<void**>(result), owner, kind);
    }
    HRESULT CreateModelElement(REFIID iid, void** result, MORVANE::IElement* owner, const char* kind,
        int code, MORVANE::IElement* tail, MORVANE::IElement* head, MORVANE::IElement* extra);
    HRESULT CreateDiagramElement(REFIID iid, void** result, MORVANE::IElement* owner, const char* kind);
    // A view of the element shown: its view class follows from the element, so no kind is named.
    template <class R>
    HRESULT View(R** result, const char*, MORVANE::IElement* diagramView, MORVANE::IElement* shown,
        MORVANE::IElement* tail = nullptr, MORVANE::IElement* head = nullptr)
    {
        return CreateViewElement(
            IidOf<R>, reinterpret_cast<void**>(result), diagramView, shown, "", tail, head);
    }
    // A view of no element (a note, a text, a note's link): of the kind named.
    template <class R>
    HRESULT View(R** result, const char* kind, MORVANE::IElement* diagramView, std::nullptr_t,
        MORVANE::IElement* tail = nullptr, MORVANE::IElement* head = nullptr)
    {
        return CreateViewElement(
            IidOf<R>, reinterpret_cast<void**>(result), diagramView, nullptr, kind, tail, head);
    }
    HRESULT CreateViewElement(REFIID iid, void** result, MORVANE::IElement* diagramView,
        MORVANE::IElement* model, const char* kind, MORVANE::IElement* tail, MORVANE::IElement* head);
};
