#pragma once

#include "platform/mcom/unknown.h"
#include "platform/rtl/exceptions.h"

#pragma GCC visibility push(default) // the runtime library exports what follows

// A failed call of a component interface, carrying its HRESULT.
class EOleSysError : public Exception {
public:
    EOleSysError(std::string message, HRESULT errorCode);
    ~EOleSysError() override;
    HRESULT ErrorCode() const { return FErrorCode; }

private:
    HRESULT FErrorCode;
};

// A failed call that left error information: its description is the message.
class EOleException : public EOleSysError {
public:
    EOleException(
        std::string message, HRESULT errorCode, std::string source, std::string helpFile, DWORD helpContext);
    ~EOleException() override;
    const std::string& Source() const { return FSource; }
    const std::string& HelpFile() const { return FHelpFile; }
    DWORD HelpContext() const { return FHelpContext; }

private:
    std::string FSource;
    std::string FHelpFile;
    DWORD FHelpContext;
};

// Raises when `hr` is a failure: EOleException with the thread's error information
// (which it takes), or EOleSysError with HResultMessage(hr) when there is none.
// Returns `hr` otherwise (S_FALSE passes).
HRESULT OleCheck(HRESULT hr);
// The same, but takes the error information only when `object` says through
// ISupportErrorInfo that it set it for interface `iid`.
HRESULT OleCheck(HRESULT hr, IUnknown* object, REFIID iid);

#pragma GCC visibility pop
