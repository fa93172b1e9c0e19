#pragma once

#include "platform/rtl/exceptions.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct TIniData;
class TIniLines;

// A name or value that an INI line cannot hold (a line break, "=" in a key, "]" in
// a section name).
class EIniFileError : public Exception {
public:
    using Exception::Exception;
};

// An INI file read by the private-profile rules of the language files:
// - section and key names match in any ASCII letter case, blanks around them ignored;
// - a value is the text after the first "=", trimmed, one pair of enclosing quotes
//   ("..." or '...') removed; lines starting with ";" are comments;
// - a key present with an empty value gives "", not the default;
// - a missing file, section or key gives the default without its trailing blanks;
// - a value is cut after 2047 bytes (of the file's encoding), never inside a character;
// - the first occurrence of a key wins.
// Files are CP949 unless they start with a UTF-8 byte-order mark. Lookups share one
// parse per file across the process; a file changed on disk is parsed again.
class TIniFile {
public:
    explicit TIniFile(std::filesystem::path fileName);
    ~TIniFile();

    const std::filesystem::path& FileName() const { return FFileName; }

    std::string ReadString(
        std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal with an optional sign, or hexadecimal after "0x", "0X" or "$"; any
    // other text gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // An integer, 0 being false.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // Sets the key's first occurrence, creating the section and key when missing;
    // everything else in the file stays as it was. The file keeps its encoding (a
    // character that CP949 cannot carry moves it to UTF-8 with a byte-order mark) and
    // is replaced atomically. Values with surrounding blanks or enclosing quotes are
    // written quoted so that they read back unchanged. Raises EIniFileError for a
    // name or value that a line cannot hold, EInOutError when the file cannot be written.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // Written as "0" or "1".
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Between BeginUpdate and the matching EndUpdate, writes collect in memory and
    // EndUpdate replaces the file once (an export writes thousands of keys). Reads
    // see the file as it was until then. EndUpdate raises what the write raises.
    void BeginUpdate();
    void EndUpdate();

private:
    std::shared_ptr<const TIniData> Data() const;

    std::filesystem::path FFileName;
    int FUpdateDepth = 0;
    std::unique_ptr<TIniLines> FPending;
    bool FPendingChanged = false;
};

// An update for the lifetime of the object. A failing final write is swallowed (an
// export ends silently); callers that must know call BeginUpdate/EndUpdate themselves.
class TIniFileUpdate {
public:
    explicit TIniFileUpdate(TIniFile& ini)
        : FIni(ini)
    {
        FIni.BeginUpdate();
    }
    ~TIniFileUpdate()
    {
        try {
            FIni.EndUpdate();
        } catch (...) {
        }
    }
    TIniFileUpdate(const TIniFileUpdate&) = delete;
    TIniFileUpdate& operator=(const TIniFileUpdate&) = delete;

private:
    TIniFile& FIni;
};

// Drops every cached parse (tests that rewrite files within one clock tick).
void IniFileFlushCache();
