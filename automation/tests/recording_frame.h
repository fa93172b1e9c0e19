/*
 * Lets a test see which operation a COM member was routed to, without a model behind it. Classes
 * derived from these templates call the protected operations. Each one funnels into Record,
 * directly or through Answer, which also empties the out value. Record keeps one line of text and
 * returns S_OK, and the test reads that line back through GetLastCall.
 */
#pragma once

#include "automation/generated/dispatch/dispatch_tables.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch_table.h"

#include <string>

// The member-template operations over Base, recording which one a call reaches
// ("CollectionAdd Comments UMLComment") and answering with S_OK and empty results. A member
// written by hand reaches Special, which records "special <function>".
template <class Base> class TRecordingOperations : public Base {
public:
    using Base::Base;

    const std::string& GetLastCall() const { return FLastCall; }

protected:
    HRESULT Special(const char* function) { return Record("special", function); }

    template <class T> HRESULT AttributeRead(const char* name, T* value)
    {
        return Answer("AttributeRead", name, value);
    }
    HRESULT ColourRead(const char* name, BSTR* value) { return Answer("ColourRead", name, value); }
    HRESULT FontStyleRead(const char* name, int32_t* value) { return Answer("FontStyleRead", name, value); }
    template <class T> HRESULT AttributeWrite(const char* name, T) { return Record("AttributeWrite", name); }
    template <class T> HRESULT ReferenceRead(const char* name, T** value)
    {
        return Answer("ReferenceRead", name, value);
    }
    template <class T> HRESULT ReferenceWrite(const char* name, const char* metaClass, T*)
    {
        return Record("ReferenceWrite", name, metaClass);
    }
    HRESULT CollectionCount(const char* name, int32_t* value)
    {
        return Answer("CollectionCount", name, value);
    }
    template <class T> HRESULT CollectionAt(const char* name, int32_t, T** value)
    {
        return Answer("CollectionAt", name, value);
    }
    // The out index is set by hand because Answer would store T {}, which for an int32_t is 0 and
    // would read as "found at the first place".
    template <class T> HRESULT CollectionIndexOf(const char* name, const char* metaClass, T*, int32_t* index)
    {
        *index = -1;
        return Record("CollectionIndexOf", name, metaClass);
    }
    template <class T> HRESULT CollectionAdd(const char* name, const char* metaClass, T*)
    {
        return Record("CollectionAdd", name, metaClass);
    }
    template <class T> HRESULT CollectionRemove(const char* name, const char* metaClass, T*)
    {
        return Record("CollectionRemove", name, metaClass);
    }
    template <class T> HRESULT CollectionInsert(const char* name, const char* metaClass, int32_t, T*)
    {
        return Record("CollectionInsert", name, metaClass);
    }
    HRESULT CollectionDelete(const char* name, int32_t) { return Record("CollectionDelete", name); }

private:
    HRESULT Record(const char* operation, const char* name, const char* metaClass = "")
    {
        // The second space is added only when a meta class is given, so an operation without one
        // leaves no trailing blank: AttributeRead on "Name" records "AttributeRead Name".
        FLastCall = std::string(operation) + " " + name + (*metaClass ? " " : "") + metaClass;
        return S_OK;
    }
    // Writes through value without a check, so callers must pass a valid pointer. T {} gives null
    // for interface pointers and BSTRs, and zero for numbers.
    template <class T> HRESULT Answer(const char* operation, const char* name, T* value)
    {
        *value = T {};
        return Record(operation, name);
    }

    // Holds the latest call alone, as each Record overwrites it. It is empty until the first call.
    std::string FLastCall;
};

// A whole COM object for interface I, served from its dispatch table, that records.
template <class I> class TRecordingFrame : public TRecordingOperations<DispatchImpl<I, ComObject<I>>> {
public:
    TRecordingFrame()
        : TRecordingOperations<DispatchImpl<I, ComObject<I>>>(MORVANE::DispatchTableOf<I>())
    {
    }
};
