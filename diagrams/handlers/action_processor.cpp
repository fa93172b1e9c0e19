/*
 * Builds the handlers once, in the constructor, and wires their events to the processor's own
 * before the host can use them. After that a mouse call goes through FActive, a plain pointer into
 * FHandlers, and a handler's request comes back through the relays to the host's listener.
 * Handlers are added but not removed until destruction, so FActive stays valid while tools are
 * switched.
 */
#include "diagrams/handlers/action_processor.h"

#include "diagrams/handlers/create_handler.h"
#include "diagrams/handlers/create_handler_table.h"
#include "diagrams/handlers/select_handler.h"
#include "diagrams/views/generated/uml_state_view.h"
#include "platform/rtl/strings.h"

namespace {

// The source's event calls the target's listener of the same kind, when the host set one.
template <class Event> void Relay(Event& from, const Event& to)
{
    // Holds the target by reference and reads it when the event fires, so a listener the host sets
    // after construction is still reached. The target must outlive the source.
    from = [&to](auto&&... args) { Fire(to, std::forward<decltype(args)>(args)...); };
}

template <class... Members>
void RelayAll(PSelectHandlerEvents& from, const PSelectHandlerEvents& to, Members... members)
{
    (Relay(from.*members, to.*members), ...);
}

} // namespace

PActionProcessor::PActionProcessor()
{
    auto select = std::make_unique<PSelectHandler>();
    using E = PSelectHandlerEvents;
    RelayAll(*select, *this, &E::OnSelectView, &E::OnDeselectView, &E::OnSelectAdditionalView,
        &E::OnSelectArea, &E::OnQuickDialog, &E::OnMoveView, &E::OnMoveViewInto, &E::OnMoveSelectedViews,
        &E::OnMoveSelectedViewsInto, &E::OnMoveParasiticView, &E::OnResizeNode, &E::OnReshapeEdge,
        &E::OnReconnectEdge);
    // The select handler must be the first entry, since GetSelectHandler casts the front one
    // without a check.
    FHandlers.push_back(std::move(select));
    for (const TCreateHandlerRow& row : CreateHandlerTable()) {
        std::vector<const PClassInfo*> frames;
        // An empty list matches no class, so such a tool frames nothing.
        if (row.FramesStates)
            frames.push_back(&PUMLStateView::ClassInfo);
        AddCreateHandler(
            std::string(row.Name), std::string(row.Kind), row.LineFeedback, std::move(frames), row.Argument);
    }
}

PActionProcessor::~PActionProcessor()
{
    // Cleared first so that it never names a destroyed handler. The handlers then go newest first,
    // the select handler last, while the events their relays refer to still exist.
    FActive = nullptr;
    while (!FHandlers.empty())
        FHandlers.pop_back();
}

void PActionProcessor::AddCreateHandler(const std::string& name, const std::string& kind, bool lineFeedback,
    std::vector<const PClassInfo*> highlightClasses, int32_t argument)
{
    auto handler
        = std::make_unique<PCreateHandler>(name, kind, lineFeedback, std::move(highlightClasses), argument);
    Relay(handler->OnCreateElement, OnCreateElement);
    Relay(handler->OnQuickDialog, OnQuickDialog);
    // Not a plain relay, because the sender changes: the host gets the processor instead of the
    // create handler.
    handler->OnToolFinished = [this](PCreateHandler&) { Fire(OnToolFinished, *this); };
    FHandlers.push_back(std::move(handler));
}

PHandler* PActionProcessor::GetHandlerAt(int index) const
{
    return index >= 0 && index < GetHandlerCount() ? FHandlers[static_cast<size_t>(index)].get() : nullptr;
}

PSelectHandler& PActionProcessor::GetSelectHandler() const
{
    return static_cast<PSelectHandler&>(*FHandlers.front());
}

void PActionProcessor::SetActiveHandler(std::string_view name)
{
    const std::string trimmed = Trim(name);
    // The match is exact, including case. With duplicate names only the earliest handler can be
    // activated.
    for (const auto& handler : FHandlers)
        if (handler->GetName() == trimmed) {
            FActive = handler.get();
            return;
        }
}

void PActionProcessor::MouseDown(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button,
    TShiftState shift, int32_t x, int32_t y)
{
    if (FActive)
        FActive->MouseDown(editor, canvas, button, shift, x, y);
}

void PActionProcessor::MouseMove(
    PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y)
{
    if (FActive)
        FActive->MouseMove(editor, canvas, shift, x, y);
}

void PActionProcessor::MouseUp(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button,
    TShiftState shift, int32_t x, int32_t y)
{
    if (FActive)
        FActive->MouseUp(editor, canvas, button, shift, x, y);
}
