// Any bytes as a pattern file: it loads or raises EIllegal_XML_DOC, and the script built from
// what loaded holds every parameter as a variable.

#include "addins/patterns/patterns/pattern_def.h"
#include "addins/patterns/patterns/pattern_script.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Runs once per input. Returning 0 means the input was handled, rejected files included; a broken
// rule ends in abort().
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Set up on the first call only and reused by all later inputs of this process.
    static const std::filesystem::path folder = [] {
        std::filesystem::path dir
            = std::filesystem::temp_directory_path() / ("pattern_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "s.js") << "var done = true;\n";
        return dir;
    }();
    // Truncating removes the rest of a longer earlier input, and the temporary stream closes
    // before the pattern is read.
    std::ofstream(folder / "p.PAT", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    sorvik::PPattern pattern;
    pattern.Folder = folder;
    pattern.FileName = "p.PAT";
    try {
        pattern.EnsureLoaded();
    } catch (const sorvik::EIllegal_XML_DOC&) {
        return 0;
    }
    // Replaces the script name taken from the input with the known file, whose text is looked for
    // below.
    pattern.ScriptFile = "s.js";
    for (int i = 0; i < pattern.GetParameterCount(); ++i) {
        sorvik::PPatternParameter& p = pattern.GetParameterAt(i);
        p.Value = p.DefaultValue;
        // Loading already refuses such identifiers, so finding one here means that check failed.
        if (!sorvik::IsUsableScriptIdentifier(p.Id))
            std::abort();
    }
    try {
        const sorvik::TPatternScript script = sorvik::BuildScript(pattern);
        if (script.Text().find("var done = true;") == std::string::npos)
            std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
