#pragma once

#include <filesystem>

// The program's automation server: the wrapper classes in the class registry, the class
// factory of MorvaneApplication in the running class table, and the registration of the class
// and of the type library. Everything runs on the user-interface thread.
class TAutomationServer {
public:
    // At start-up, after the model units: the six automation units' registrations.
    static void Initialize();
    // At shut-down: the class factory revoked, the service wrappers released.
    static void Finalize();

    // The class (local server: `program`), its ProgID and the type library under its LIBID,
    // version 1.0, pointing at `typeLibrary` (the library's description beside the program), in
    // the user's classes. Raises on failure.
    static void RegisterServer(
        const std::filesystem::path& program, const std::filesystem::path& typeLibrary);
    // Removes what RegisterServer wrote; nothing registered is no failure.
    static void UnregisterServer();

    // Serves creations of MorvaneApplication in this process until Finalize.
    static void RegisterClassFactory();
};
