#pragma once

#include "automation/generated/sdk/morvane.h"
#include "automation/testing/automation_test_host.h"
#include "platform/mcom/com_ptr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

class PMorvaneApplication;
class PModel;
class PObject;
class PUMLProject;

// The automation testing host for each test (the program without its window, holding a new empty
// project), with the server's own objects at hand: the application and its project, elements
// made directly and the wrappers handed out for them.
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
    ComPtr<MORVANE::IMorvaneApplication> NewApplicationObject() const;
    // The object a wrapper of this program wraps; null for null.
    static PObject* ObjectOf(IUnknown* wrapper);
    // The project's wrapper's identity.
    ComPtr<IUnknown> WrappedProject() const;
    int UndoCount() const;
    // The thread's error information's description and GUID, then cleared.
    static std::string ErrorText(IID* guid = nullptr);

    // The test profile "Tagging" installed and included: for classes the set "Tags" with the
    // tags count (integer), persistent (Boolean), note (string), ratio (real), colour
    // (enumeration), owner (reference) and friends (collection).
    void IncludeTaggingProfile();

    // Where every registry hive reads while the test runs.
    const std::filesystem::path& RegistryDir() const { return Host->GetRegistryDir(); }

    std::optional<TAutomationTestHost> Host;
    PMorvaneApplication* App = nullptr;
    PUMLProject* Project = nullptr;

private:
    static void HandOutTo(PObject* element, REFIID iid, void** result);
};
