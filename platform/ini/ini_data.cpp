/*
 * Parses INI text for lookups and edits the same text line by line. Both jobs split it with
 * ForEachLine and sort lines with ClassifyLine, so a written key is found by the rules that reads
 * use. Parse makes one pass and fills the UTF-8 maps that Find searches. TIniLines keeps raw lines
 * in the file's encoding: Set changes or inserts a line through an index of one section, Encode
 * may move the whole file to UTF-8 on the way, and Bytes joins the lines again.
 */
#include "platform/ini/ini_data.h"

#include "platform/rtl/strings.h"
#include "platform/rtl/text_codecs.h"

#include <algorithm>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool HasBom(std::string_view bytes)
{
    return bytes.substr(0, kBom.size()) == kBom;
}

// Calls `line` for every line without its end ("\n", "\r\n" or a lone "\r").
template <class F> void ForEachLine(std::string_view text, F&& line)
{
    // A line end that closes the text adds no empty line: "a\n" gives one line, "a\n\n" gives two.
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line(text);
            return;
        }
        line(text.substr(0, end));
        size_t next = end + 1;
        if (text[end] == '\r' && next < text.size() && text[next] == '\n') {
            ++next;
        }
        text.remove_prefix(next);
    }
}

// Bytes up to 0x20 count as blank, tabs and control characters included. The cast matters where
// char is signed: lead bytes of Korean text would compare as negative and be trimmed away.
std::string_view TrimView(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// What a line holds; names and values are still raw bytes of the file's encoding.
struct TLine {
    enum { Other, Section, Entry } Kind = Other;
    std::string_view Name;
    std::string_view Value;
};

// Structure characters are all ASCII and never a trail byte of a CP949 character,
// so a line can be split before it is decoded.
TLine ClassifyLine(std::string_view raw)
{
    std::string_view line = TrimView(raw);
    TLine result;
    if (line.empty() || line.front() == ';') {
        return result;
    }
    if (line.front() == '[') {
        size_t close = line.find(']');
        result.Kind = TLine::Section;
        // For "[ab]" close is 3 and the name has length 2. Without a "]" the name runs to the end
        // of the line, since substr accepts npos as a length.
        result.Name = TrimView(line.substr(1, close == std::string_view::npos ? close : close - 1));
        return result;
    }
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return result;
    }
    result.Kind = TLine::Entry;
    result.Name = TrimView(line.substr(0, eq));
    std::string_view value = TrimView(line.substr(eq + 1));
    // Trimming comes before the quotes go, so blanks inside them survive. The size check keeps a
    // lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    result.Value = value;
    return result;
}

// True when ClassifyLine would alter the bare value on reading it back. Text that already has
// enclosing quotes gets an outer pair, because reading removes just one.
bool NeedsQuotes(std::string_view value)
{
    if (value.empty()) {
        return false;
    }
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front();
    return blank(value.front()) || blank(value.back()) || quoted;
}

} // namespace

std::string IniFoldName(std::string_view name)
{
    return LowerCase(TrimView(name));
}

TIniData TIniData::Parse(std::string_view bytes)
{
    TIniData data;
    data.Utf8 = HasBom(bytes);
    if (data.Utf8) {
        bytes.remove_prefix(kBom.size());
    }
    auto decode = [&](std::string_view raw) { return data.Utf8 ? SanitizeUtf8(raw) : Cp949ToUtf8(raw); };
    // Null before the first header and inside a repeated section, so entries there are dropped.
    // The pointer survives later insertions because unordered_map does not move its elements on a
    // rehash.
    std::unordered_map<std::string, std::string>* section = nullptr;
    ForEachLine(bytes, [&](std::string_view raw) {
        TLine line = ClassifyLine(raw);
        if (line.Kind == TLine::Section) {
            // A repeated section is not searched: its entries are skipped, as the
            // profile functions look only at the first copy.
            auto [it, inserted] = data.Sections.try_emplace(IniFoldName(decode(line.Name)));
            section = inserted ? &it->second : nullptr;
        } else if (line.Kind == TLine::Entry && section) {
            std::string key = IniFoldName(decode(line.Name));
            if (section->find(key) == section->end()) {
                std::string_view value = line.Value;
                // The cut is made on raw bytes, as the limit counts the file's encoding; Korean
                // text from CP949 can be longer than that once decoded.
                value = value.substr(0,
                    data.Utf8 ? Utf8PrefixLength(value, kIniMaxValueBytes)
                              : Cp949PrefixLength(value, kIniMaxValueBytes));
                section->emplace(std::move(key), decode(value));
            }
        }
    });
    return data;
}

// The pointer refers into Sections and must not outlive this object. A key with an empty value
// gives a pointer to an empty string, not null.
const std::string* TIniData::Find(std::string_view section, std::string_view key) const
{
    auto s = Sections.find(IniFoldName(section));
    if (s == Sections.end()) {
        return nullptr;
    }
    auto k = s->second.find(IniFoldName(key));
    return k == s->second.end() ? nullptr : &k->second;
}

TIniLines::TIniLines(std::string_view bytes)
{
    FUtf8 = HasBom(bytes);
    if (FUtf8) {
        bytes.remove_prefix(kBom.size());
    }
    // The first line end found is the one Bytes puts after each line; text without any keeps the
    // default.
    size_t firstEnd = bytes.find_first_of("\r\n");
    if (firstEnd != std::string_view::npos && bytes.substr(firstEnd, 2) != "\r\n") {
        FLineEnd = bytes.substr(firstEnd, 1);
    }
    ForEachLine(bytes, [&](std::string_view line) { FLines.emplace_back(line); });
}

std::string TIniLines::Decode(std::string_view bytes) const
{
    return FUtf8 ? SanitizeUtf8(bytes) : Cp949ToUtf8(bytes);
}

// Converts in place, so the line numbers in FIndex stay right. It must not run twice, since a
// second pass would decode UTF-8 as CP949; Encode calls it only while FUtf8 is false.
void TIniLines::SwitchToUtf8()
{
    for (std::string& line : FLines) {
        line = Cp949ToUtf8(line);
    }
    FUtf8 = true;
}

// Can rewrite FLines and set FUtf8 as a side effect. Bytes from an earlier call that are not yet
// in FLines are then still CP949 and have to be encoded again.
std::string TIniLines::Encode(std::string_view utf8)
{
    if (FUtf8) {
        return std::string(utf8);
    }
    std::string bytes;
    if (TryUtf8ToCp949(utf8, bytes)) {
        return bytes;
    }
    // A character outside the code page: the whole file moves to UTF-8 so nothing is lost.
    SwitchToUtf8();
    return SanitizeUtf8(utf8);
}

// Section is set even when no header matches; Set relies on that when it appends the section and
// marks the index valid.
void TIniLines::IndexSection(const std::string& folded)
{
    FIndex = TSectionIndex();
    FIndex.Section = folded;
    for (size_t i = 0; i < FLines.size(); ++i) {
        TLine parsed = ClassifyLine(FLines[i]);
        if (parsed.Kind == TLine::Section) {
            if (FIndex.Valid) {
                break;
            }
            FIndex.Valid = IniFoldName(Decode(parsed.Name)) == folded;
            FIndex.InsertAfter = i;
            continue;
        }
        if (!FIndex.Valid) {
            continue;
        }
        if (parsed.Kind == TLine::Entry) {
            // emplace leaves an existing entry alone, so a duplicate key maps to its first line.
            FIndex.Keys.emplace(IniFoldName(Decode(parsed.Name)), i);
        }
        // Comments move the insertion point too, but blank lines do not: in "[A]", "X=1", "",
        // "[B]" a new key goes right after "X=1" and the gap before [B] stays.
        if (!TrimView(FLines[i]).empty()) {
            FIndex.InsertAfter = i;
        }
    }
}

void TIniLines::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string quoted = NeedsQuotes(value) ? "\"" + std::string(value) + "\"" : std::string(value);
    std::string entry = std::string(TrimView(key)) + "=" + quoted;
    std::string wantedSection = IniFoldName(section);
    std::string wantedKey = IniFoldName(key);

    if (!FIndex.Valid || FIndex.Section != wantedSection) {
        IndexSection(wantedSection);
    }
    if (FIndex.Valid) {
        auto found = FIndex.Keys.find(wantedKey);
        if (found != FIndex.Keys.end()) {
            // The key keeps the spelling the file gave it.
            std::string name = Decode(ClassifyLine(FLines[found->second]).Name);
            FLines[found->second] = Encode(name + "=" + quoted);
            return;
        }
        // Lines after the insertion move down; the section's own lines all lie before it.
        const size_t at = FIndex.InsertAfter + 1;
        std::string line = Encode(entry);
        FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        FIndex.Keys.emplace(std::move(wantedKey), at);
        FIndex.InsertAfter = at;
        return;
    }
    std::string headerText = "[" + std::string(TrimView(section)) + "]";
    bool wasUtf8 = FUtf8;
    std::string header = Encode(headerText);
    std::string line = Encode(entry);
    if (FUtf8 != wasUtf8) {
        header = Encode(headerText); // the entry moved the file to UTF-8
    }
    // Puts one blank line before the new section unless the file is empty or already ends in one.
    if (!FLines.empty() && !TrimView(FLines.back()).empty()) {
        FLines.emplace_back();
    }
    FLines.push_back(std::move(header));
    FLines.push_back(std::move(line));
    FIndex.Valid = true;
    FIndex.InsertAfter = FLines.size() - 1;
    FIndex.Keys.emplace(std::move(wantedKey), FLines.size() - 1);
}

std::string TIniLines::Bytes() const
{
    std::string out = FUtf8 ? std::string(kBom) : std::string();
    for (const std::string& line : FLines) {
        out += line;
        out += FLineEnd;
    }
    return out;
}
