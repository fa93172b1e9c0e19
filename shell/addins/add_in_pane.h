#pragma once

#include "platform/mcom/unknown.h"

// The pane of a frame-window add-in: the object of its ProgID shows a widget of its own in a
// new tab of the explorer, inspector or information pane (registry value FrameWindowPlace).
// The program creates the object, asks it for this interface and calls CreatePane once; at
// deactivation and at program end it calls ClosePane and then deletes the tab with whatever
// is still under it. The object may also implement IMorvaneAddIn: its menu entries then reach
// DoMenuAction, and FinalizeAddIn comes at program end (InitializeAddIn never comes).
//
// Widgets cross as opaque pointers: both sides run in one process on the one Qt library, and
// only the user-interface thread calls. Nothing else of Qt, and no C++ exception, crosses.

namespace MORVANE {

inline constexpr IID IID_IMorvaneAddInPane { 0x89465DBB, 0x0580, 0x4824,
    { 0x9D, 0xE8, 0xAD, 0x00, 0x8D, 0x7B, 0xA2, 0xF2 } };

struct IMorvaneAddInPane : IUnknown {
    // `parent` is the tab's QWidget*. The object makes its widget as a child of it and answers
    // it in *pane; the program lays it out to fill the tab. A widget that is not a child of
    // `parent` is refused (the call fails and the tab goes).
    virtual HRESULT CreatePane(void* parent, void** pane) = 0;
    // The tab is about to be deleted: the object lets go of its widget and must not touch it
    // again. Deleting the widget itself here is allowed.
    virtual HRESULT ClosePane() = 0;

protected:
    ~IMorvaneAddInPane() = default;
};
MCOM_INTERFACE(IMorvaneAddInPane, IUnknown, IID_IMorvaneAddInPane);

} // namespace MORVANE
