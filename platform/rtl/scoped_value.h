#pragma once

#include <utility>

// Gives a variable another value for as long as a scope lasts, and its own back at the end,
// also when an exception leaves the scope: for state that nested calls each set for themselves.
template <class T> class TScopedValue {
public:
    TScopedValue(T& value, T inner)
        : FValue(value)
        , FOuter(std::exchange(value, std::move(inner)))
    {
    }
    ~TScopedValue() { FValue = std::move(FOuter); }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& FValue;
    T FOuter;
};
