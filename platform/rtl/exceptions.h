#pragma once

#include <exception>
#include <string>
#include <utility>

// Root of every failure the system raises: one message text, shown to the user as it stands.
class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : FMessage(std::move(message))
    {
    }
    const std::string& Message() const noexcept { return FMessage; }
    void SetMessage(std::string message) { FMessage = std::move(message); }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// A text that is not a valid number, boolean, colour or GUID.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list: "List index out of bounds (%d)".
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A value outside the range an operation allows.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

// An object that is not of the class an operation needs.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// Input/output failure on a file; the message names the file. The file and the system's error
// number (0 when none) come along, for a caller that tells the failure in its own words.
class EInOutError : public Exception {
public:
    explicit EInOutError(std::string message, std::string fileName = {}, int errorCode = 0)
        : Exception(std::move(message))
        , FFileName(std::move(fileName))
        , FErrorCode(errorCode)
    {
    }
    const std::string& GetFileName() const { return FFileName; }
    int GetErrorCode() const { return FErrorCode; }

private:
    std::string FFileName;
    int FErrorCode;
};

// Raises EListError with the run-time library's text for the index.
[[noreturn]] void RaiseListIndexError(long long index);
