#pragma once

#include <functional>
#include <string>
#include <vector>

// The program's side of the component layer: the registrations of the automation server that
// "-RegServer" writes and "-UnregServer" removes. Each automation class adds one when it
// joins the program.
class TComServer {
public:
    // Writes (true) or removes (false) one registration; raises on failure.
    using TRegistration = std::function<void(bool install)>;

    static void AddRegistration(TRegistration registration);
    // Every registration in order; the first failure raises.
    static void RegisterServer();
    static void UnregisterServer();
    // A normal start refreshes the registrations; a failure is ignored.
    static void RefreshRegistration();

private:
    static std::vector<TRegistration>& Registrations();
};
