/*
 * Collects binary output in a string: numbers are appended low byte first, the wider ones built
 * from the narrower, and the Patch methods later overwrite fields whose value was not known when
 * they were written.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Little-endian binary output, as the metafile formats store their numbers.
class TByteBuffer {
public:
    const std::string& Bytes() const { return FBytes; }
    size_t Size() const { return FBytes.size(); }

    void U8(uint8_t v) { FBytes.push_back(static_cast<char>(v)); }
    void U16(uint16_t v)
    {
        // 0x1234 is stored as 34 12.
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Raw(std::string_view bytes) { FBytes.append(bytes); }
    // Zero bytes up to a multiple of `alignment`.
    void Pad(size_t alignment)
    {
        // Counts from the start of the buffer; `alignment` must not be 0. With 6 bytes held,
        // Pad(4) adds two.
        while (FBytes.size() % alignment)
            U8(0);
    }
    // Overwrites four bytes already in the buffer and never grows it, so offset + 4 must not
    // exceed Size().
    void PatchU32(size_t offset, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            FBytes[offset + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    void PatchU16(size_t offset, uint16_t v)
    {
        FBytes[offset] = static_cast<char>(v);
        FBytes[offset + 1] = static_cast<char>(v >> 8);
    }

private:
    std::string FBytes;
};
