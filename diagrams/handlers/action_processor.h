#pragma once

#include "diagrams/editing/mouse_input.h"
#include "diagrams/handlers/create_handler.h"
#include "diagrams/manipulators/select_handler_events.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PCanvas;
class PCustomDiagramEditor;
class PHandler;
class PSelectHandler;
struct PClassInfo;

// Hands the diagram editor's mouse actions to the one active handler and relays every request
// of the handlers to its host, which turns each into one operation of the application (so
// one user action is one undo step). It owns the select handler and one create handler per
// palette tool; none is active until the host names one.
class PActionProcessor : public PSelectHandlerEvents {
public:
    using CreateElementEvent = PCreateHandler::CreateElementEvent;
    using ToolFinishedEvent = std::function<void(PActionProcessor& sender)>;

    PActionProcessor();
    ~PActionProcessor();
    PActionProcessor(const PActionProcessor&) = delete;
    PActionProcessor& operator=(const PActionProcessor&) = delete;

    // A new tool's handler, after the others.
    void AddCreateHandler(const std::string& name, const std::string& kind, bool lineFeedback,
        std::vector<const PClassInfo*> highlightClasses, int32_t argument);

    int GetHandlerCount() const { return static_cast<int>(FHandlers.size()); }
    PHandler* GetHandlerAt(int index) const;
    PSelectHandler& GetSelectHandler() const;
    // Nil until the host activates one.
    PHandler* GetActiveHandler() const { return FActive; }
    // The first handler of that name (blanks around it ignored); another name leaves the active
    // handler as it is.
    void SetActiveHandler(std::string_view name);

    // To the active handler; nothing without one.
    void MouseDown(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button, TShiftState shift,
        int32_t x, int32_t y);
    void MouseMove(PCustomDiagramEditor& editor, PCanvas& canvas, TShiftState shift, int32_t x, int32_t y);
    void MouseUp(PCustomDiagramEditor& editor, PCanvas& canvas, TMouseButton button, TShiftState shift,
        int32_t x, int32_t y);

    CreateElementEvent OnCreateElement;
    ToolFinishedEvent OnToolFinished;

private:
    std::vector<std::unique_ptr<PHandler>> FHandlers;
    PHandler* FActive = nullptr;
};
