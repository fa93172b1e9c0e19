/*
 * Builds the exceptions that carry a failed result code, the derived one handing message and code
 * to its base and keeping the source and help fields itself.
 */
#include "platform/mcom/mcom_exceptions.h"

EOleSysError::EOleSysError(std::string message, HRESULT errorCode)
    : Exception(std::move(message))
    , FErrorCode(errorCode)
{
}

EOleSysError::~EOleSysError() = default;

EOleException::EOleException(
    std::string message, HRESULT errorCode, std::string source, std::string helpFile, DWORD helpContext)
    : EOleSysError(std::move(message), errorCode)
    , FSource(std::move(source))
    , FHelpFile(std::move(helpFile))
    , FHelpContext(helpContext)
{
}

EOleException::~EOleException() = default;
