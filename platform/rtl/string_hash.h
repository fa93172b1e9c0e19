#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// Hashes std::string, std::string_view and C strings alike, so that a map keyed by
// std::string is searched with a view without building a string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view> {}(text); }
};

// Exact, case-sensitive keys; find() takes any string-like key.
template <class T> using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;
