#pragma once

#include "platform/mcom/mcom_types.h"
#include "platform/rtl/exceptions.h"

#pragma GCC visibility push(default) // the runtime library exports what follows

// A failed call of a component interface, carrying its HRESULT.
class EOleSysError : public Exception {
public:
    EOleSysError(std::string message, HRESULT errorCode);
    ~EOleSysError() override;
    HRESULT GetErrorCode() const { return FErrorCode; }

private:
    HRESULT FErrorCode;
};

// A failed call that left error information: its description is the message.
class EOleException : public EOleSysError {
public:
    EOleException(
        std::string message, HRESULT errorCode, std::string source, std::string helpFile, DWORD helpContext);
    ~EOleException() override;
    const std::string& GetSource() const { return FSource; }
    const std::string& GetHelpFile() const { return FHelpFile; }
    DWORD GetHelpContext() const { return FHelpContext; }

private:
    std::string FSource;
    std::string FHelpFile;
    DWORD FHelpContext;
};

#pragma GCC visibility pop
