/*
 * Registers or unregisters a server library's classes from the command line. The words are parsed
 * in full before anything is loaded, so a wrong one changes nothing. The library is then loaded,
 * its register or unregister export chosen and called with the scope, and success is reported on
 * `out`. Load and call failures go to `err` through Describe, which takes the thread's error
 * information and so must run before another call replaces it.
 */
#include "platform/mcom/tool/regsvr_tool.h"

#include "platform/mcom/class_registration.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/server_library.h"
#include "platform/mcom/wide_string.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace {

const char* const kUsage = "usage: morvane-regsvr LIBRARY [-u] [--machine]\n"
                           "Registers the classes of a server library (-u: unregisters them) in the user's\n"
                           "classes, or with --machine in the machine's.\n";

// The failure's own description when it left one, else the code's text.
std::string Describe(HRESULT hr)
{
    ComPtr<IErrorInfo> info;
    WideString description;
    if (GetErrorInfo(0, info.Receive()) == S_OK)
        info->GetDescription(description.Receive());
    char code[16];
    // "0x" and eight digits with the terminator need 11 characters. The cast makes a negative
    // HRESULT print as its bit pattern, so E_FAIL reads 0x80004005.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    return (description.IsEmpty() ? HResultMessage(hr) : description.ToUtf8()) + " (" + code + ")";
}

} // namespace

int RunRegsvrTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool unregister = false;
    MComScope scope = MCOM_SCOPE_USER;
    std::string library;
    for (const std::string& arg : args) {
        if (arg == "-u") {
            unregister = true;
        } else if (arg == "--machine") {
            // One library is accepted: a second name, an empty word or an unknown option falls
            // through to the usage.
            scope = MCOM_SCOPE_MACHINE;
        } else if (!arg.empty() && arg.front() != '-' && library.empty()) {
            library = arg;
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (library.empty()) {
        err << kUsage;
        return 2;
    }
    // The library records the path it was loaded from, so load it by its absolute name.
    std::error_code ec;
    // For example, ./x.so run from /opt/a becomes /opt/a/x.so. With the error code the call
    // reports failure instead of throwing, and the name is then used as given.
    const std::string path = std::filesystem::absolute(library, ec).lexically_normal().string();
    ServerLibrary server;
    if (const HRESULT hr = LoadServerLibrary(ec ? library : path, server); FAILED(hr)) {
        err << "morvane-regsvr: " << Describe(hr) << "\n";
        return 1;
    }
    const auto entry = unregister ? server.UnregisterServer : server.RegisterServer;
    // A library can load and still lack this export, so the pointer is tested before the call.
    if (!entry) {
        err << "morvane-regsvr: '" << path << "' does not export "
            << (unregister ? "MComUnregisterServer" : "MComRegisterServer") << "\n";
        return 1;
    }
    if (const HRESULT hr = entry(scope); FAILED(hr)) {
        err << "morvane-regsvr: " << Describe(hr) << "\n";
        return 1;
    }
    out << (unregister ? "Unregistered " : "Registered ") << path << (unregister ? " from " : " in ")
        << (scope == MCOM_SCOPE_MACHINE ? "the machine's classes" : "the user's classes") << "\n";
    return 0;
}
