#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ilvaset {

// The code page of a petal file's texts, from the "charSet" of its header (a Windows character
// set number): 0 and unknown numbers the western code page 1252, 129 Korean CP949, 134 GBK
// (over GB2312), 128 Shift-JIS, 136 Big5, and the other Windows code pages.
const char* PetalCodePageName(int32_t charSet);

// Decodes texts of one code page to UTF-8. ASCII passes unchanged; bytes the code page does not
// map become U+FFFD, one per byte. Not copyable: it holds one iconv descriptor.
class TPetalDecoder {
public:
    explicit TPetalDecoder(int32_t charSet = 0);
    ~TPetalDecoder();
    TPetalDecoder(const TPetalDecoder&) = delete;
    TPetalDecoder& operator=(const TPetalDecoder&) = delete;

    std::string Decode(std::string_view bytes) const;

private:
    void* FHandle;
};

} // namespace ilvaset
