#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text codecs: UTF-8, the program's own encoding, to and from UTF-16 (the component layer's
// strings, metafile texts) and the Korean ANSI code page 949 (language files, older files of
// Korean origin).

// UTF-8 and UTF-16 both ways. Well-formed text (supplementary characters, NULs) converts
// losslessly; ill-formed sequences (a lone surrogate, bad UTF-8 bytes) become U+FFFD, one for
// each maximal bad sequence.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Code page 949, with every Hangul syllable. Conversion goes through glibc iconv's "CP949",
// which covers the extended syllables that the EUC-KR subset lacks.

// Bytes that are no valid CP949 come out as U+FFFD, one per offending byte.
std::string Cp949ToUtf8(std::string_view bytes);

// False when `utf8` holds a character that CP949 cannot carry (or is no valid UTF-8);
// `bytes` is then unspecified.
bool TryUtf8ToCp949(std::string_view utf8, std::string& bytes);

// Invalid UTF-8 sequences replaced by U+FFFD, one per offending byte, everything else unchanged.
std::string SanitizeUtf8(std::string_view text);

// The longest prefix of at most `limit` bytes that does not split a character.
std::size_t Cp949PrefixLength(std::string_view bytes, std::size_t limit);
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit);
