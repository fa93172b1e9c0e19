// An add-in library for the tests, made as an add-in maker would make one.
#include "fixture_add_in.h"

#include "automation/generated/sdk/morvane_add_in.h"
#include "automation/generated/sdk/morvane_add_in_pane.h"
#include "platform/mcom/com_guard.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/server_module.h"
#include "platform/mcom/wide_string.h"

#include <QLabel>
#include <QPointer>
#include <stdexcept>
#include <string>

namespace {

using MORVANE::IMorvaneAddIn;
using MORVANE::IMorvaneAddInPane;

// Says which interfaces an object admits to and how it misbehaves, since one class plays all the
// fixture add-ins.
enum class TKind { AddIn, ThrowingAddIn, PaneAddIn, PaneOnly, StrayPane };

// Built on first use and shared by all the objects of the library, so lines of several add-ins
// stand in the order of their calls.
std::string& Log()
{
    static std::string log;
    return log;
}

void Write(const std::string& line)
{
    Log() += line + "\n";
}

// One row per add-in class. CreateComObject gets Kind and ProgId from here, and ProgId becomes the
// first word of that object's log lines.
struct TFixtureClass {
    CLSID ClassId;
    const char* ProgId;
    TKind Kind;
};

constexpr TFixtureClass kFixtureClasses[] = {
    { CLSID_FixtureAddIn, kFixtureAddInProgId, TKind::AddIn },
    { CLSID_FixtureOtherAddIn, kFixtureOtherAddInProgId, TKind::AddIn },
    { CLSID_FixtureThrowingAddIn, kFixtureThrowingAddInProgId, TKind::ThrowingAddIn },
    { CLSID_FixturePaneAddIn, kFixturePaneAddInProgId, TKind::PaneAddIn },
    { CLSID_FixturePaneOnly, kFixturePaneOnlyProgId, TKind::PaneOnly },
    { CLSID_FixtureStrayPane, kFixtureStrayPaneProgId, TKind::StrayPane },
};

// Declared ahead because the class table takes their addresses, while their bodies need
// FixtureAddIn and FixtureLog, which in turn need the ServerModule built from that table.
template <size_t Index> HRESULT Create(REFIID iid, void** object);
HRESULT CreateLog(REFIID iid, void** object);

// A creation function receives just an interface id and an out pointer, so it cannot be told which
// class is wanted. Making the row number a template argument gives each row a function of its own:
// ServerClass<2>() pairs the throwing add-in's CLSID with Create<2>.
template <size_t Index> constexpr MComServerClass ServerClass()
{
    return { kFixtureClasses[Index].ClassId, kFixtureClasses[Index].ProgId, "Fixture Add-In",
        &Create<Index> };
}

// The indexes follow the rows of kFixtureClasses. A row added there stays unknown to the module
// until it gets its ServerClass line here.
const MComServerClass kClasses[] = {
    ServerClass<0>(),
    ServerClass<1>(),
    ServerClass<2>(),
    ServerClass<3>(),
    ServerClass<4>(),
    ServerClass<5>(),
    { CLSID_FixtureLog, kFixtureLogProgId, "Fixture Log", &CreateLog },
};

MComServerModule ServerModule(kClasses);

class FixtureAddIn final : public ComObject<IMorvaneAddIn, IMorvaneAddInPane> {
public:
    FixtureAddIn(TKind kind, const char* progId)
        : FKind(kind)
        , FProgId(progId)
    {
    }

    // The C++ type has both interfaces, so the kind must hide the one the object should not offer.
    // PaneOnly asked for IID_IMorvaneAddIn answers null and E_NOINTERFACE; any other id goes on to
    // ComObject.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        const bool addIn
            = FKind == TKind::AddIn || FKind == TKind::ThrowingAddIn || FKind == TKind::PaneAddIn;
        const bool pane = FKind == TKind::PaneAddIn || FKind == TKind::PaneOnly || FKind == TKind::StrayPane;
        if ((iid == MORVANE::IID_IMorvaneAddIn && !addIn)
            || (iid == MORVANE::IID_IMorvaneAddInPane && !pane)) {
            if (object) {
                *object = nullptr;
            }
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(iid, object);
    }

    HRESULT InitializeAddIn() override
    {
        // Logged before the throw, so the call shows in the log even when it fails.
        Write(FProgId + " InitializeAddIn");
        if (FKind == TKind::ThrowingAddIn) {
            // A faulty add-in: nothing guards this member.
            throw std::runtime_error("the fixture refuses to start");
        }
        return S_OK;
    }

    HRESULT FinalizeAddIn() override
    {
        Write(FProgId + " FinalizeAddIn");
        return S_OK;
    }

    HRESULT DoMenuAction(int32_t actionID) override
    {
        // Written first, so action 98 leaves its line although it ends in an exception. Action 99
        // answers S_FALSE, and another number such as 5 answers S_OK.
        Write(FProgId + " DoMenuAction " + std::to_string(actionID));
        if (actionID == 98) {
            throw std::runtime_error("the fixture fails its action");
        }
        return actionID == 99 ? S_FALSE : S_OK;
    }

    HRESULT CreatePane(void* parent, void** pane) override
    {
        // Runs inside ComGuard, unlike InitializeAddIn and DoMenuAction, whose exceptions are
        // meant to get out.
        return ComGuard(MORVANE::IID_IMorvaneAddInPane, [&] {
            Write(FProgId + " CreatePane");
            if (!pane) {
                return E_POINTER;
            }
            // Success with a non-null pointer that is no widget. The int is static so that its
            // address stays valid after the return.
            if (FKind == TKind::StrayPane) {
                static int notAWidget = 0;
                *pane = &notAWidget;
                return S_OK;
            }
            // The parent arrives as a bare pointer and must really be a QWidget. A parent deletes
            // its child label, and the QPointer then turns null by itself. The label goes out as a
            // QWidget pointer too, so that the caller can cast it back to that type.
            FPane = new QLabel(QStringLiteral("Fixture pane"), static_cast<QWidget*>(parent));
            FPane->setObjectName(QStringLiteral("FixturePane"));
            *pane = static_cast<QWidget*>(FPane.data());
            return S_OK;
        });
    }

    HRESULT ClosePane() override
    {
        Write(FProgId + " ClosePane");
        // Just forgets the label; deleting it is left to its parent.
        FPane = nullptr;
        return S_OK;
    }

private:
    ~FixtureAddIn() override { Write(FProgId + " released"); }

    // Declared first, so it is destroyed after the other members.
    MComModuleLock FLock { ServerModule };
    TKind FKind;
    std::string FProgId;
    QPointer<QLabel> FPane;
};

class FixtureLog final : public ComObject<IFixtureLog> {
public:
    // Hands out a copy of the whole log, which the caller must free. Reading does not empty it;
    // Clear does.
    HRESULT Read(BSTR* text) override
    {
        if (!text) {
            return E_POINTER;
        }
        *text = WideString(Log()).Detach();
        return S_OK;
    }
    HRESULT Clear() override
    {
        Log().clear();
        return S_OK;
    }

private:
    MComModuleLock FLock { ServerModule };
};

template <size_t Index> HRESULT Create(REFIID iid, void** object)
{
    const TFixtureClass& fixture = kFixtureClasses[Index];
    // Binds the row's kind and ProgID, which the caller of the creation function never passes.
    return ComGuard(
        iid, [&] { return CreateComObject<FixtureAddIn>(iid, object, fixture.Kind, fixture.ProgId); });
}

HRESULT CreateLog(REFIID iid, void** object)
{
    return ComGuard(iid, [&] { return CreateComObject<FixtureLog>(iid, object); });
}

} // namespace

MCOM_SERVER_LIBRARY(ServerModule)
