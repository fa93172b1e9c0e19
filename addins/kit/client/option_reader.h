#pragma once

#include "automation/generated/client/morvane_application.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// Reads an add-in's options, never writes them. A value that cannot be read (the option
// manager fails, there is no value, or it does not convert) is logged through the program's
// output panel with the add-in's ERR_INVALID_OPTION text (its two "%s" are the schema and
// the key) and counts as false, 0 or empty.
class TOptionReader {
public:
    TOptionReader(MORVANE::Client::MorvaneApplication application, std::string schemaId,
        std::string invalidOptionFormat);

    bool ReadBoolean(std::string_view key) const;
    int32_t ReadInteger(std::string_view key) const;
    std::string ReadText(std::string_view key) const;

private:
    // The value, or nothing after logging why not.
    bool Read(std::string_view key, OleVariant& value) const;
    void LogInvalid(std::string_view key) const;

    MORVANE::Client::MorvaneApplication FApplication;
    std::string FSchemaId;
    std::string FInvalidOptionFormat;
};

} // namespace kit
