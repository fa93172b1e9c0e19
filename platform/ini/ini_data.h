#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The parsed form of one INI file as lookups see it, and the line-level edits that
// writes make. Private to the INI layer.

// A value read is cut after this many bytes of the file's own encoding.
constexpr std::size_t kIniMaxValueBytes = 2047;

// Lookup names: blanks around them dropped, ASCII letters folded.
std::string IniFoldName(std::string_view name);

struct TIniData {
    bool Utf8 = false;
    // Folded section name -> folded key -> value (UTF-8, final). The first occurrence of a
    // key wins, and only the first copy of a section counts.
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> Sections;

    static TIniData Parse(std::string_view bytes);
    const std::string* Find(std::string_view section, std::string_view key) const;
};

// A file as lines in its own encoding, for writes that keep everything else as it was.
class TIniLines {
public:
    explicit TIniLines(std::string_view bytes);

    // Sets the first occurrence of the key, or adds it (and the section) when missing.
    // Names and value are UTF-8.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Bytes() const;

private:
    std::string Encode(std::string_view utf8);
    std::string Decode(std::string_view bytes) const;
    void SwitchToUtf8();
    void IndexSection(const std::string& folded);

    std::vector<std::string> FLines;
    bool FUtf8 = false;
    std::string FLineEnd = "\r\n";

    // The keys of the section written last, so that an export writing a whole section
    // does not scan the file once per key.
    struct TSectionIndex {
        bool Valid = false;
        std::string Section; // folded
        std::size_t InsertAfter = 0; // last non-blank line of the section
        // Folded key -> its first line.
        std::unordered_map<std::string, std::size_t> Keys;
    };
    TSectionIndex FIndex;
};
