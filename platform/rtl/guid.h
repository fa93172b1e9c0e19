#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

// A GUID with the memory layout of the COM structure: the first three fields are
// stored little-endian when the GUID is taken as 16 bytes.
struct TGUID {
    uint32_t D1 = 0;
    uint16_t D2 = 0;
    uint16_t D3 = 0;
    uint8_t D4[8] = {};

    // As two words: the member-wise default went through D4 byte by byte, and every interface
    // asked of an object is compared with each of its interfaces.
    constexpr bool operator==(const TGUID& other) const
    {
        const auto mine = std::bit_cast<std::array<uint64_t, 2>>(*this);
        const auto theirs = std::bit_cast<std::array<uint64_t, 2>>(other);
        return mine[0] == theirs[0] && mine[1] == theirs[1];
    }
};

// A fresh random GUID (libuuid).
TGUID CreateGUID();
bool IsNullGUID(const TGUID& guid);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
std::string GUIDToString(const TGUID& guid);
// Accepts the form above in any letter case; raises EConvertError
// "'%s' is not a valid GUID value" otherwise.
TGUID StringToGUID(std::string_view text);
bool TryStringToGUID(std::string_view text, TGUID& guid);

// The 16 bytes in memory order (D1, D2, D3 little-endian, then D4).
std::array<uint8_t, 16> GUIDToBytes(const TGUID& guid);
TGUID GUIDFromBytes(const std::array<uint8_t, 16>& bytes);
