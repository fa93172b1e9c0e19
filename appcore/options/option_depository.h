#pragma once

#include "platform/mcom/com_ptr.h"
#include "platform/mcom/ole_variant.h"
#include "platform/rtl/colors.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct IOptionManager;

// How each kind of option of schema "ENVIRONMENT" is held.
namespace environment_option {
struct Integer {
    using Field = int32_t;
    using Result = int32_t;
};
struct Boolean {
    using Field = bool;
    using Result = bool;
};
struct Text {
    using Field = std::string;
    using Result = const std::string&;
};
struct Color {
    using Field = TColor;
    using Result = TColor;
};
} // namespace environment_option

// The main program's one option store. It creates the option manager server by its class
// ID, holds it for its whole life and keeps the options of schema "ENVIRONMENT" as typed
// fields, so the rest of the program reads plain fields (one Get/Set pair per option,
// named in environment_options.def). A field holds its fallback until the server gives a
// value for its key. Every failing server call raises EOleSysError (EOleException with the
// server's message).
class POptionDepository {
public:
    using OptionChangedEvent = std::function<void(POptionDepository& sender, const std::string& schemaID,
        const VARIANT& value, const std::string& key)>;

    // Initialises the component layer for this thread and creates the server; raises when
    // the server cannot be created (not registered, library missing), and the program
    // cannot start without it.
    POptionDepository();
    ~POptionDepository();
    POptionDepository(const POptionDepository&) = delete;
    POptionDepository& operator=(const POptionDepository&) = delete;

    // The stored values into the server, then every field from the server.
    void LoadOptions();
    void SaveOptions();
    // The server's options dialog; when the user confirmed it, the fields are read again.
    bool ShowOptionDialog();
    // The server's value for any schema's key, unchanged: null when it has none.
    OleVariant GetOptionValue(std::string_view schemaID, std::string_view key) const;

#define ENVIRONMENT_OPTION(key, name, kind, fallback)                                                        \
    environment_option::kind::Result Get##name() const                                                       \
    {                                                                                                        \
        return F##name;                                                                                      \
    }                                                                                                        \
    void Set##name(environment_option::kind::Field value);
#include "appcore/options/environment_options.def"
#undef ENVIRONMENT_OPTION

    // Raised by a setter that changes its field ("ENVIRONMENT"), and when the fields are
    // read for every changed item of the other schemas.
    OptionChangedEvent OnOptionChanged;

private:
    void ReadOptions();
    template <class Kind>
    void ReadOption(const char* key, void (POptionDepository::*setter)(typename Kind::Field));
    void ReadChangedItemsOfOtherSchemas();
    template <class T> void Assign(T& field, T value, const char* key);

    ComPtr<IOptionManager> FManager;
    bool FComInitialized = false;

#define ENVIRONMENT_OPTION(key, name, kind, fallback) environment_option::kind::Field F##name = fallback;
#include "appcore/options/environment_options.def"
#undef ENVIRONMENT_OPTION
};
