#pragma once

#include "platform/mcom/variant.h"

#include <string>
#include <string_view>

#pragma GCC visibility push(default) // the runtime library exports what follows

struct IUnknown;

// Owns one VARIANT: cleared when destroyed, copied deeply when copied. The To...
// conversions follow VariantChangeType and raise EOleSysError when it fails.
class OleVariant {
public:
    OleVariant() { VariantInit(&FValue); }
    OleVariant(const OleVariant& other);
    OleVariant(OleVariant&& other) noexcept;
    ~OleVariant();
    OleVariant& operator=(const OleVariant& other);
    OleVariant& operator=(OleVariant&& other) noexcept;

    static OleVariant Null();
    static OleVariant FromInt(int32_t value);
    static OleVariant FromDouble(double value);
    static OleVariant FromBool(bool value);
    static OleVariant FromText(std::string_view utf8);
    // Takes one more reference; VT_DISPATCH when the object has IDispatch, else VT_UNKNOWN.
    static OleVariant FromObject(IUnknown* object);
    // A copy of a borrowed value.
    static OleVariant Copy(const VARIANT& value);
    // Takes over what `value` owns; `value` is left empty.
    static OleVariant Adopt(VARIANT& value);

    const VARIANT& Get() const { return FValue; }
    // For an out-parameter: clears what is held first.
    VARIANT* Receive();
    // What this object owned goes to the caller, who clears it.
    VARIANT Detach();

    VARTYPE GetType() const { return FValue.vt; }
    bool IsEmpty() const { return FValue.vt == VT_EMPTY; }
    bool IsNull() const { return FValue.vt == VT_NULL; }

    int32_t ToInt() const;
    double ToDouble() const;
    bool ToBool() const;
    std::string ToText() const;

private:
    VARIANT Converted(VARTYPE type) const;

    VARIANT FValue;
};

#pragma GCC visibility pop
