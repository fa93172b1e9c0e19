#pragma once

#include "automation/generated/sdk/morvane.h"
#include "framework/drawing/canvas.h"
#include "platform/device/recording_canvas.h"
#include "platform/mcom/com_ptr.h"
#include "platform/testing/scoped_registry_dir.h"

#include <gtest/gtest.h>

#include <string>

class PMorvaneApplication;
class PModel;
class PObject;
class PUMLProject;

// The program's start-up up to the application object and its event publisher, the
// automation units registered, and a new empty project; torn down in reverse after each test.
class AutomationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new model element of that kind in the owner (the project when none), through the
    // application object.
    PModel* Create(const std::string& kind, const std::string& name, PModel* owner = nullptr);
    // The element's wrapper through I.
    template <class I> ComPtr<I> Wrap(PObject* element)
    {
        ComPtr<I> wrapper;
        HandOutTo(element, IidOf<I>, wrapper.ReceiveVoid());
        return wrapper;
    }
    // A new application object, as a client creates one.
    static ComPtr<MORVANE::IMorvaneApplication> NewApplicationObject();
    // The object a wrapper of this program wraps; null for null.
    static PObject* ObjectOf(IUnknown* wrapper);
    // The project's wrapper's identity.
    ComPtr<IUnknown> WrappedProject() const;
    int UndoCount() const;
    // The thread's error information's description and GUID, then cleared.
    static std::string ErrorText(IID* guid = nullptr);

    ScopedRegistryDir Registry;
    // What new views are measured on.
    TRecordingCanvas Device;
    PCanvas Canvas { &Device };
    PMorvaneApplication* App = nullptr;
    PUMLProject* Project = nullptr;

private:
    static void HandOutTo(PObject* element, REFIID iid, void** result);
};
