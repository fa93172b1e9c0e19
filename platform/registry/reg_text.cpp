/*
 * Turns the text of a registry file into a list of entries, and keys and values back into such
 * text. ParseRegText runs a Parser that goes line by line: a key line sets the current key, and
 * the value lines after it are filed under that key. Bad input is noted as a problem and reading
 * goes on, so one mistake doesn't lose the rest of the file. RegTextWriter appends in call order,
 * so a key has to be written before its values. ParseRegValueData and FormatRegValueData handle
 * the data syntax for the two directions and must be changed together.
 */
#include "platform/registry/reg_text.h"

#include <charconv>
#include <cstdio>

namespace {

// Written first by RegTextWriter. The parser skips this line wherever it stands and doesn't insist
// on it.
const char kHeader[] = "MORVANE REGISTRY 1";
const size_t kHexBytesPerLine = 24;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The whole of `text` as a hexadecimal number of 1 to `maxDigits` digits.
bool ParseHex(std::string_view text, size_t maxDigits, uint32_t& value)
{
    // Callers pass at most 8 digits, which always fit in 32 bits.
    if (text.empty() || text.size() > maxDigits)
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is no digit, so the end is compared too: "1f"
    // gives 31, while "1g" is refused.
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads a quoted text starting at s[pos] == '"'; on success pos is just past the
// closing quote.
bool ParseQuoted(std::string_view s, size_t& pos, std::string& out, std::string& error)
{
    out.clear();
    for (size_t i = pos + 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape and ends up as a missing closing
        // quote.
        if (++i >= s.size())
            break;
        c = s[i];
        if (c == '\\' || c == '"') {
            out += c;
        } else if (uint32_t code; c == 'x' && i + 2 < s.size() && ParseHex(s.substr(i + 1, 2), 2, code)) {
            out += static_cast<char>(code);
            // `i` stands on the "x"; two steps bring it to the last digit and the loop's own step
            // goes past it. "\x0a" thus gives the single byte 10.
            i += 2;
        } else {
            error = std::string("unknown escape \"\\") + c + "\" (write \"\\\\\" for a backslash)";
            return false;
        }
    }
    error = "missing closing quote";
    return false;
}

bool ParseHexList(std::string_view list, std::string& bytes)
{
    bytes.clear();
    // No bytes at all is valid: it is how empty binary data is written.
    if (TrimBlanks(list).empty())
        return true;
    size_t start = 0;
    // The "<=" lets an empty item after a last comma be seen and refused. For "01," start becomes
    // 3, equal to the size, and the empty item fails in ParseHex.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string_view item = TrimBlanks(
            list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        uint32_t byte;
        if (!ParseHex(item, 2, byte))
            return false;
        bytes += static_cast<char>(byte);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return true;
}

std::string JoinPath(HKEY root, const std::vector<std::string>& path)
{
    std::string text = RegRootKeyName(root);
    for (const std::string& name : path)
        text += "\\" + name;
    return text;
}

// Keeps the key that value lines belong to in FState, FRoot and FPath. Meant for one Run, which
// moves the document out.
class Parser {
public:
    Parser(std::string_view text, std::string_view fileName)
        : FText(text)
        , FFileName(fileName)
    {
    }

    RegTextDocument Run()
    {
        std::string_view line;
        while (NextLine(line)) {
            std::string_view t = TrimBlanks(line);
            if (t.empty() || t.front() == ';' || t == kHeader)
                continue;
            if (t.front() == '[')
                KeyLine(t);
            else if (t.front() == '"' || t.front() == '@')
                ValueLine(t);
            else
                Problem("unreadable line");
        }
        return std::move(FDoc);
    }

private:
    // What the last key line left for the values after it. Only Key accepts them; NoKey and
    // DeletedKey report each one, and BadKey drops readable ones silently.
    enum class State { NoKey, BadKey, Key, DeletedKey };

    bool NextLine(std::string_view& line)
    {
        if (FPos >= FText.size())
            return false;
        size_t end = FText.find('\n', FPos);
        if (end == std::string_view::npos)
            end = FText.size();
        line = FText.substr(FPos, end - FPos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // May end up one past the size when the last line has no newline, which is why the test
        // above is ">=". A newline at the very end adds no empty line.
        FPos = end + 1;
        ++FLine;
        return true;
    }

    void Problem(const std::string& what)
    {
        // FLine is the last line taken, so bad data in a continued hex value is reported at its
        // last line, while an entry's Line holds the first.
        FDoc.Problems.push_back(std::string(FFileName) + ":" + std::to_string(FLine) + ": " + what);
    }

    void KeyLine(std::string_view t)
    {
        // Set before anything is checked, so every early return below leaves the values that
        // follow without a key instead of adding them to the previous one.
        FState = State::BadKey;
        if (t.back() != ']' || t.size() < 2) {
            Problem("a key line must end with \"]\"");
            return;
        }
        std::string_view inner = t.substr(1, t.size() - 2);
        bool deleted = !inner.empty() && inner.front() == '-';
        if (deleted)
            inner.remove_prefix(1);
        size_t sep = inner.find('\\');
        // Without a backslash `sep` is npos, the whole text is the root name and the path stays
        // empty: the line means the root itself.
        std::string_view rootName = inner.substr(0, sep);
        HKEY root;
        if (!RegRootKeyFromName(rootName, root)) {
            Problem("unknown root \"" + std::string(rootName) + "\"");
            return;
        }
        std::vector<std::string> path;
        // In "HKEY_LOCAL_MACHINE\Soft\App" sep is 18 and next is 23, so the name takes 23 - 18 - 1
        // = 4 characters, "Soft". The last name has no next separator and runs to the end.
        while (sep != std::string_view::npos) {
            size_t next = inner.find('\\', sep + 1);
            std::string_view name
                = inner.substr(sep + 1, next == std::string_view::npos ? next : next - sep - 1);
            // A doubled or trailing backslash gives an empty name and is refused here.
            if (!IsValidRegKeyName(name)) {
                Problem("empty or invalid key name in \"" + std::string(inner) + "\"");
                return;
            }
            // Tested before the name is added, so a path may reach the limit but not pass it.
            if (path.size() == MaxRegKeyDepth(root)) {
                Problem("keys nested more than " + std::to_string(MaxRegKeyDepth(root)) + " deep");
                return;
            }
            path.emplace_back(name);
            sep = next;
        }
        RegTextEntry entry;
        entry.EntryKind = deleted ? RegTextEntry::DeletedKey : RegTextEntry::Key;
        entry.Root = root;
        entry.Path = path;
        entry.Line = FLine;
        FDoc.Entries.push_back(std::move(entry));
        FRoot = root;
        FPath = std::move(path);
        FState = deleted ? State::DeletedKey : State::Key;
    }

    void ValueLine(std::string_view t)
    {
        RegTextEntry entry;
        entry.Line = FLine;
        size_t pos = 1; // past "@", the default value's name
        std::string error;
        if (t.front() == '"') {
            pos = 0;
            // Leaves `pos` just past the closing quote. A quoted empty name is the same as "@",
            // since both leave Name empty.
            if (!ParseQuoted(t, pos, entry.Name, error)) {
                Problem("value name: " + error);
                return;
            }
        }
        std::string_view rest = TrimBlanks(t.substr(pos));
        if (rest.empty() || rest.front() != '=') {
            Problem("\"=\" expected after the value name");
            return;
        }
        rest = TrimBlanks(rest.substr(1));
        std::string joined;
        if (rest.starts_with("hex:")) {
            // A long binary value continues on the next lines after a trailing "\".
            joined = rest;
            // The line has been trimmed, so blanks after the backslash don't stop the
            // continuation.
            while (!joined.empty() && joined.back() == '\\') {
                joined.pop_back();
                // A key or value line never continues binary data: left to be read
                // as itself, it cannot carry the values after it into the wrong key.
                size_t pos = FPos;
                int line = FLine;
                std::string_view more;
                if (!NextLine(more))
                    break;
                more = TrimBlanks(more);
                if (!more.empty() && (more.front() == '[' || more.front() == '"' || more.front() == '@')) {
                    // Going back one line lets Run read it as itself. "hex:01,\" followed by a key
                    // line leaves "hex:01,", which is reported for its empty last item, and the
                    // key still takes effect.
                    FPos = pos;
                    FLine = line;
                    break;
                }
                joined += more;
            }
            // `rest` now points into `joined`, which is therefore declared outside this block and
            // must not change before the data is parsed.
            rest = joined;
        }
        if (!ValueData(rest, entry, error)) {
            Problem("value \"" + entry.Name + "\": " + error);
            return;
        }
        // Checked only after the data was read, so that the continuation lines are used up and
        // faulty data is reported even under a bad key.
        if (FState == State::BadKey)
            return; // reported with the key line
        if (FState != State::Key) {
            Problem("value outside a key");
            return;
        }
        entry.Root = FRoot;
        entry.Path = FPath;
        FDoc.Entries.push_back(std::move(entry));
    }

    static bool ValueData(std::string_view data, RegTextEntry& entry, std::string& error)
    {
        entry.EntryKind = RegTextEntry::Value;
        // Only a bare dash deletes; a string consisting of a dash is quoted and goes on to
        // ParseRegValueData.
        if (data == "-") {
            entry.EntryKind = RegTextEntry::DeletedValue;
            return true;
        }
        return ParseRegValueData(data, entry.Data, error);
    }

    // Both views point at the caller's text, which must outlive the parser. The entries hold their
    // own copies.
    std::string_view FText;
    std::string_view FFileName;
    size_t FPos = 0;
    int FLine = 0;
    RegTextDocument FDoc;
    State FState = State::NoKey;
    HKEY FRoot = HKEY_LOCAL_MACHINE;
    std::vector<std::string> FPath;
};

} // namespace

const char* RegRootKeyName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
        return "HKEY_USERS";
    case HKEY_CURRENT_CONFIG:
        return "HKEY_CURRENT_CONFIG";
    }
    return "";
}

bool RegRootKeyFromName(std::string_view name, HKEY& root)
{
    // The match is exact, including case, and `root` is left alone when nothing fits.
    for (HKEY candidate :
        { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG }) {
        if (name == RegRootKeyName(candidate)) {
            root = candidate;
            return true;
        }
    }
    return false;
}

RegTextDocument ParseRegText(std::string_view text, std::string_view fileName)
{
    // A UTF-8 byte order mark would otherwise stick to the first line and make it unreadable.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return Parser(text, fileName).Run();
}

RegTextWriter::RegTextWriter()
    : FText(std::string(kHeader) + "\n")
{
}

void RegTextWriter::Key(HKEY root, const std::vector<std::string>& path)
{
    FText += "\n[" + JoinPath(root, path) + "]\n";
}

void RegTextWriter::DeletedKey(HKEY root, const std::vector<std::string>& path)
{
    FText += "\n[-" + JoinPath(root, path) + "]\n";
}

void RegTextWriter::Value(std::string_view name, const RegValue& value)
{
    FText += (name.empty() ? std::string("@") : QuoteRegText(name)) + "=" + FormatRegValueData(value) + "\n";
}

void RegTextWriter::DeletedValue(std::string_view name)
{
    FText += (name.empty() ? std::string("@") : QuoteRegText(name)) + "=-\n";
}

// No blanks are skipped after a prefix, so the quote must follow "expand:" directly. On failure
// `value` may be partly filled and should not be used.
bool ParseRegValueData(std::string_view data, RegValue& value, std::string& error)
{
    value = RegValue {};
    TRegDataType type = rdString;
    if (data.starts_with("expand:")) {
        type = rdExpandString;
        data.remove_prefix(7);
    }
    if (data.starts_with("\"")) {
        size_t pos = 0;
        if (!ParseQuoted(data, pos, value.Data, error))
            return false;
        if (pos != data.size()) {
            error = "text after the closing quote";
            return false;
        }
        value.Type = type;
        return true;
    }
    // After "expand:" only quoted text is allowed; the test on `type` makes "expand:dword:1" an
    // unknown kind.
    if (type == rdString && data.starts_with("dword:")) {
        value.Type = rdInteger;
        if (ParseHex(data.substr(6), 8, value.Dword))
            return true;
        error = "a dword takes 1 to 8 hexadecimal digits";
        return false;
    }
    if (type == rdString && data.starts_with("hex:")) {
        value.Type = rdBinary;
        if (ParseHexList(data.substr(4), value.Data))
            return true;
        error = "binary data must be hexadecimal bytes separated by \",\"";
        return false;
    }
    error = "unknown kind of value";
    return false;
}

std::string QuoteRegText(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they go out unchanged, which keeps UTF-8 text readable.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char buf[8];
            // The parser splits at newlines before it looks at quotes, so a raw one would cut the
            // value in two. Always two digits, as ParseQuoted expects: a newline becomes "\x0a".
            std::snprintf(buf, sizeof buf, "\\x%02x", byte);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string FormatRegValueData(const RegValue& value)
{
    char buf[16];
    switch (value.Type) {
    case rdString:
        return QuoteRegText(value.Data);
    case rdExpandString:
        return "expand:" + QuoteRegText(value.Data);
    case rdInteger:
        // Padded to eight digits, so 31 is written as "dword:0000001f".
        std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(value.Dword));
        return buf;
    case rdBinary:
    // Data of unknown type is written as bytes too, and so reads back as rdBinary.
    case rdUnknown:
        break;
    }
    std::string out = "hex:";
    for (size_t i = 0; i < value.Data.size(); ++i) {
        // Breaks the line before bytes 24, 48 and so on. The comma stands before the backslash, so
        // the parser can drop the backslash and the indent and join the pieces into one list.
        if (i > 0)
            out += (i % kHexBytesPerLine == 0) ? ",\\\n  " : ",";
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(value.Data[i]));
        out += buf;
    }
    return out;
}

size_t MaxRegKeyDepth(HKEY root)
{
    // Classes paths get a prefix in RegSession::View, so their own part is held to a lower limit.
    return root == HKEY_CLASSES_ROOT ? 510 : 512;
}

bool IsValidRegKeyName(std::string_view name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        // Key names are written without escapes: a backslash would split the name and a newline
        // would break the key line. A "]" is fine, as KeyLine looks only at the last character for
        // the end.
        if (c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}
