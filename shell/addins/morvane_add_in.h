#pragma once

#include "automation/generated/sdk/morvane_add_in.h"
#include "platform/mcom/com_ptr.h"
#include "shell/addins/add_in.h"

// An add-in whose object (ProgID COMObj) implements IMorvaneAddIn. While active it holds the
// object: created and initialised on activation, finalised and released on deactivation and
// when freed. Without a ProgID its entries only open their scripts.
class PMorvaneAddIn : public PAddIn {
public:
    using PAddIn::PAddIn;
    ~PMorvaneAddIn() override;

    void Load(const std::string& keyName) override;
    void SetActive(bool on) override;
    void MenuClick(QAction* sender) override;

    // The object while active; null otherwise.
    MORVANE::IMorvaneAddIn* GetAddInObject() const { return FAddInObject.Get(); }

protected:
    void ReadRegistryValues(TRegistry& key, const std::vector<std::string>& valueNames) override;

private:
    // Raises EAddInLoadingValuesException when the object cannot be created.
    void ConnectAddInObject(bool on);

    ComPtr<MORVANE::IMorvaneAddIn> FAddInObject;
};

// Sends an action ID to an add-in's object; a failure or an escaping exception is logged with
// the ProgID. `alive` tells whether the sender still exists afterwards (the call may run a
// message loop in which the add-in goes away).
void SendMenuAction(const ComPtr<MORVANE::IMorvaneAddIn>& object, int actionID, const std::string& progId,
    const std::weak_ptr<bool>& alive, const std::function<void(const std::string&)>& log);
