#pragma once

#include "shell/addins/add_in.h"

// An add-in whose object (ProgID COMObj) implements IMorvaneAddIn. While active it holds the
// object: created and initialised on activation, finalised and released on deactivation and
// when freed. Without a ProgID its entries only open their scripts.
class PMorvaneAddIn : public PAddIn {
public:
    using PAddIn::PAddIn;
    ~PMorvaneAddIn() override;

    // The object while active; null otherwise.
    MORVANE::IMorvaneAddIn* GetAddInObject() const { return FAddInObject.Get(); }

protected:
    void ReadRegistryValues(TRegistry& key, const std::vector<std::string>& valueNames) override;
    void Connect(bool on) override;
    ComPtr<MORVANE::IMorvaneAddIn> GetMenuActionTarget() const override { return FAddInObject; }

private:
    ComPtr<MORVANE::IMorvaneAddIn> FAddInObject;
};
