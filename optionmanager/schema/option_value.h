#pragma once

#include <cstdint>
#include <string>
#include <variant>

// A value as option items hold and exchange it: empty (never set), null (no value), or
// one typed value. Integers keep 64 bits so that a client's wide number is checked
// rather than cut; canonical integer values always fit 32 bits.
class TOptionValue {
public:
    enum TKind { vkEmpty, vkNull, vkInteger, vkReal, vkBoolean, vkText };

    TOptionValue() = default;
    static TOptionValue Null() { return TOptionValue(TNull {}); }
    static TOptionValue Integer(int64_t value) { return TOptionValue(value); }
    static TOptionValue Real(double value) { return TOptionValue(value); }
    static TOptionValue Boolean(bool value) { return TOptionValue(value); }
    static TOptionValue Text(std::string value) { return TOptionValue(std::move(value)); }

    TKind GetKind() const { return static_cast<TKind>(FData.index()); }
    bool IsEmpty() const { return GetKind() == vkEmpty; }
    bool IsNull() const { return GetKind() == vkNull; }
    bool IsNumber() const { return GetKind() == vkInteger || GetKind() == vkReal; }
    bool IsText() const { return GetKind() == vkText; }

    // The payload of a value of that kind (anything else is a programming error).
    int64_t AsInteger() const { return std::get<int64_t>(FData); }
    double AsReal() const { return std::get<double>(FData); }
    bool AsBoolean() const { return std::get<bool>(FData); }
    const std::string& AsText() const { return std::get<std::string>(FData); }

    // Same kind and same payload: 1 and 1.0 differ, as do "1" and 1.
    bool operator==(const TOptionValue&) const = default;

private:
    struct TNull {
        bool operator==(const TNull&) const = default;
    };
    template <typename T>
    explicit TOptionValue(T value)
        : FData(std::move(value))
    {
    }

    std::variant<std::monostate, TNull, int64_t, double, bool, std::string> FData;
};
