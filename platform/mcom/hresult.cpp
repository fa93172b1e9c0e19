/*
 * Turns a result code into English text. The one function searches its own table from the top for
 * an exact match, and a code without a row is printed in hexadecimal, so the caller gets a
 * non-empty text for every input.
 */
#include "platform/mcom/hresult.h"

#include <cstdio>

std::string HResultMessage(HRESULT hr)
{
    struct Known {
        HRESULT Code;
        const char* Text;
    };
    // The table is a compile-time constant of string literals, so calls from several threads need
    // no lock. A code added to the header without a row here still gets its hexadecimal text.
    static constexpr Known kTexts[] = {
        { S_OK, "The operation completed successfully" },
        { S_FALSE, "The operation completed with a negative answer" },
        { E_UNEXPECTED, "Catastrophic failure" },
        { E_NOTIMPL, "Not implemented" },
        { E_NOINTERFACE, "No such interface supported" },
        { E_POINTER, "Invalid pointer" },
        { E_ABORT, "Operation aborted" },
        { E_FAIL, "Unspecified error" },
        { E_ACCESSDENIED, "Access is denied" },
        { E_OUTOFMEMORY, "Not enough memory" },
        { E_INVALIDARG, "The parameter is incorrect" },
        { DISP_E_UNKNOWNINTERFACE, "Unknown interface" },
        { DISP_E_MEMBERNOTFOUND, "Member not found" },
        { DISP_E_PARAMNOTFOUND, "Parameter not found" },
        { DISP_E_TYPEMISMATCH, "Type mismatch" },
        { DISP_E_UNKNOWNNAME, "Unknown name" },
        { DISP_E_NONAMEDARGS, "No named arguments" },
        { DISP_E_BADVARTYPE, "Bad variable type" },
        { DISP_E_EXCEPTION, "Exception occurred" },
        { DISP_E_OVERFLOW, "Out of present range" },
        { DISP_E_BADINDEX, "Invalid index" },
        { DISP_E_ARRAYISLOCKED, "Memory is locked" },
        { DISP_E_BADPARAMCOUNT, "Invalid number of parameters" },
        { DISP_E_PARAMNOTOPTIONAL, "Parameter not optional" },
        { CLASS_E_NOAGGREGATION, "Class does not support aggregation" },
        { CLASS_E_CLASSNOTAVAILABLE, "Class not available from this library" },
        { REGDB_E_CLASSNOTREG, "Class not registered" },
        { SELFREG_E_CLASS, "The class could not be registered" },
        { CO_E_NOTINITIALIZED, "The component layer has not been initialised on this thread" },
        { CO_E_CLASSSTRING, "Invalid class string" },
        { CO_E_OBJISREG, "The class is already registered" },
        { RPC_E_CHANGED_MODE, "Cannot change the threading mode after it has been set" },
        { RPC_E_WRONG_THREAD, "The object was called from a thread other than its apartment's" },
        { RPC_E_DISCONNECTED, "The object has disconnected from its clients" },
        { RPC_E_CALL_REJECTED, "The call was rejected by the callee" },
    };
    // The first match wins: a second row for the same code would never be reached.
    for (const Known& known : kTexts)
        if (known.Code == hr)
            return known.Text;
    // Large enough: "Error 0x" takes 8 characters, the digits 8 and the terminator 1, 17 in all.
    char text[32];
    // The cast keeps the bit pattern, as %X expects an unsigned argument: -1 prints as 0xFFFFFFFF,
    // and an unlisted positive 2 as 0x00000002.
    std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(hr));
    return text;
}
