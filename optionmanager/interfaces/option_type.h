#pragma once

#include <cstdint>

// The kinds of option item, as the option manager's type library numbers them.
enum OptionType : int32_t {
    otInteger = 0,
    otReal = 1,
    otString = 2,
    otBoolean = 3,
    otText = 4,
    otEnumeration = 5,
    otFileName = 6,
    otPathName = 7,
    otColor = 8,
    otRange = 9,
    otFontName = 10,
};

constexpr int kOptionTypeCount = 11;
