// Any bytes as an INI file (a language file): every key it holds reads through the file
// object, and writing one key gives that key the value written and leaves every other
// key as it read before.

#include "platform/fuzz/fuzz_files.h"
#include "platform/ini/ini_data.h"
#include "platform/ini/ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& section, const std::string& key)
{
    std::fprintf(stderr, "%s: [%s] %s\n", what.c_str(), section.c_str(), key.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    IniFileFlushCache();
    TIniFile ini(WriteFuzzFile("strs.lng", bytes));
    const TIniData read = TIniData::Parse(bytes);
    std::string section = "Strings", key = "Fuzz";
    for (const auto& [sectionName, keys] : read.Sections) {
        for (const auto& [keyName, value] : keys) {
            if (ini.ReadString(sectionName, keyName, "\x01") != value)
                Fail("read differently", sectionName, keyName);
            ini.ReadInteger(sectionName, keyName, 0);
            section = sectionName;
            key = keyName;
        }
    }

    const std::string written = " a value with \"quotes\" and 한글 ";
    try {
        ini.WriteString(section, key, written);
    } catch (const EIniFileError&) {
        return 0; // a name that no line can hold
    }
    IniFileFlushCache();
    if (ini.ReadString(section, key, "") != written)
        Fail("the value written does not read back", section, key);
    for (const auto& [sectionName, keys] : read.Sections)
        for (const auto& [keyName, value] : keys)
            if ((sectionName != IniFoldName(section) || keyName != IniFoldName(key))
                && ini.ReadString(sectionName, keyName, "\x01") != value)
                Fail("another key changed", sectionName, keyName);
    return 0;
}
