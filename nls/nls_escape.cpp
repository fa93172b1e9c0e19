/*
 * Converts texts between plain form and their one-line form in language files.
 */
#include "nls/nls_escape.h"

#include "platform/rtl/strings.h"

std::string NLSEscape(std::string_view text)
{
    // Backslashes go first; otherwise the ones added below for CR and LF would be doubled.
    std::string result = ReplaceAll(text, "\\", "\\\\");
    result = ReplaceAll(result, "\r", "\\r");
    return ReplaceAll(result, "\n", "\\n");
}

std::string NLSUnescape(std::string_view text)
{
    std::string result = ReplaceAll(text, "\\r", "\r");
    result = ReplaceAll(result, "\\n", "\n");
    return ReplaceAll(result, "\\\\", "\\");
}
