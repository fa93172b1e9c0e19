#pragma once

#include "platform/mcom/bstr.h"
#include "platform/mcom/unknown.h"

// The classes of the fixture add-in library, as the tests see them. Every add-in object writes
// what the program asks of it ("<ProgID> <call>") to one log in the library, which the tests
// read through the log class.

// An add-in object: InitializeAddIn, FinalizeAddIn and DoMenuAction are logged. DoMenuAction
// answers S_FALSE for 99 and lets an exception out for 98 (a faulty add-in).
inline constexpr const char* kFixtureAddInProgId = "MorvaneFixture.AddIn";
inline constexpr CLSID CLSID_FixtureAddIn { 0x07143DA0, 0xD945, 0x4BD8,
    { 0x8C, 0x2C, 0x82, 0x86, 0x98, 0xFF, 0xB2, 0x32 } };
// The same behaviour under another name.
inline constexpr const char* kFixtureOtherAddInProgId = "MorvaneFixture.OtherAddIn";
inline constexpr CLSID CLSID_FixtureOtherAddIn { 0xF1B35C3E, 0x76DA, 0x443A,
    { 0xB5, 0xCB, 0x03, 0x6E, 0x0E, 0xE3, 0xF1, 0xD1 } };
// Its InitializeAddIn lets an exception out.
inline constexpr const char* kFixtureThrowingAddInProgId = "MorvaneFixture.ThrowingAddIn";
inline constexpr CLSID CLSID_FixtureThrowingAddIn { 0x0E1D7B32, 0x37C7, 0x42C9,
    { 0x8B, 0xB6, 0x60, 0xC9, 0xA2, 0xF0, 0xD4, 0xD4 } };
// A pane (a label named "FixturePane") and an add-in object.
inline constexpr const char* kFixturePaneAddInProgId = "MorvaneFixture.PaneAddIn";
inline constexpr CLSID CLSID_FixturePaneAddIn { 0x56FAC80C, 0x2446, 0x47D0,
    { 0x83, 0xDD, 0x32, 0x19, 0x78, 0x36, 0x24, 0xF8 } };
// A pane only.
inline constexpr const char* kFixturePaneOnlyProgId = "MorvaneFixture.PaneOnly";
inline constexpr CLSID CLSID_FixturePaneOnly { 0x4F3417EF, 0x7914, 0x4880,
    { 0xB8, 0x29, 0xB8, 0xCA, 0xF4, 0x32, 0x76, 0x14 } };
// A pane whose CreatePane answers something that is no child of the tab.
inline constexpr const char* kFixtureStrayPaneProgId = "MorvaneFixture.StrayPane";
inline constexpr CLSID CLSID_FixtureStrayPane { 0x726BE784, 0x1B73, 0x4AC8,
    { 0xA2, 0x69, 0x9E, 0x34, 0x9A, 0xBA, 0xA3, 0x94 } };

inline constexpr const char* kFixtureLogProgId = "MorvaneFixture.Log";
inline constexpr CLSID CLSID_FixtureLog { 0x4C1A7267, 0xF703, 0x47C3,
    { 0xAB, 0x53, 0xB1, 0x52, 0x81, 0xB5, 0x7D, 0x4B } };
inline constexpr IID IID_IFixtureLog { 0x186ADD36, 0xDF4E, 0x434A,
    { 0xBF, 0x1B, 0x79, 0x8B, 0xA0, 0xD8, 0x6B, 0x52 } };

struct IFixtureLog : IUnknown {
    // The lines written since the last Clear, each ended by "\n".
    virtual HRESULT Read(BSTR* text) = 0;
    virtual HRESULT Clear() = 0;

protected:
    ~IFixtureLog() = default;
};
MCOM_INTERFACE(IFixtureLog, IUnknown, IID_IFixtureLog);
