/*
 * Fetches each option of one schema as a variant and converts it to the type asked for. The public
 * methods share Read, which fetches and rejects a missing value, and then convert under a catch of
 * their own. Either step logs its own failure, so a bad option gives at most one line in the log
 * and the fallback value.
 */
#include "addins/kit/client/option_reader.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

namespace kit {

TOptionReader::TOptionReader(
    MORVANE::Client::MorvaneApplication application, std::string schemaId, std::string invalidOptionFormat)
    : FApplication(std::move(application))
    , FSchemaId(std::move(schemaId))
    , FInvalidOptionFormat(std::move(invalidOptionFormat))
{
}

void TOptionReader::LogInvalid(std::string_view key) const
{
    try {
        FApplication.Log(FormatChecked(FInvalidOptionFormat, "%s - %s", { FSchemaId, key }));
    } catch (const Exception&) {
        // Nowhere to tell it: the fallback value stands all the same.
    }
}

bool TOptionReader::Read(std::string_view key, OleVariant& value) const
{
    try {
        value = FApplication.GetOptionValue(FSchemaId, key);
        // A null or empty variant falls through to the same log call as a failed fetch.
        if (!value.IsNull() && !value.IsEmpty())
            return true;
    } catch (const Exception&) {
    }
    LogInvalid(key);
    return false;
}

bool TOptionReader::ReadBoolean(std::string_view key) const
{
    OleVariant value;
    // Read has logged already, so nothing is logged here.
    if (!Read(key, value))
        return false;
    try {
        return value.ToBool();
    } catch (const Exception&) {
        LogInvalid(key);
        return false;
    }
}

int32_t TOptionReader::ReadInteger(std::string_view key) const
{
    OleVariant value;
    if (!Read(key, value))
        return 0;
    try {
        return value.ToInt();
    } catch (const Exception&) {
        LogInvalid(key);
        return 0;
    }
}

std::string TOptionReader::ReadText(std::string_view key) const
{
    OleVariant value;
    if (!Read(key, value))
        return {};
    try {
        return value.ToText();
    } catch (const Exception&) {
        LogInvalid(key);
        return {};
    }
}

} // namespace kit
