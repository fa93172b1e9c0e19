// Any bytes as the registry's files (the user file, the machine file and a drop-in, split
// at "--8<--" lines): every key and value that reads can be listed and read by its type,
// writes are saved, and a file the registry saved reads back without a problem.

#include "platform/files/file_io.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& RegistryFolder()
{
    static const fs::path folder = [] {
        fs::path made = FuzzFolder() / "registry";
        fs::create_directories(made / "machine.d");
        setenv("MORVANE_REGISTRY_DIR", made.c_str(), 1);
        SetRegistryProblemHandler([](const std::string&) {});
        return made;
    }();
    return folder;
}

void Walk(TRegistry& registry, const std::string& path, int& budget)
{
    if (--budget < 0 || !registry.OpenKeyReadOnly("\\" + path))
        return;
    for (const std::string& name : registry.GetValueNames()) {
        switch (registry.GetDataType(name)) {
        case rdString:
        case rdExpandString:
            registry.ReadString(name);
            break;
        case rdInteger:
            registry.ReadInteger(name);
            break;
        case rdBinary:
            registry.ReadBinaryData(name);
            break;
        case rdUnknown:
            std::abort(); // a listed value has a type
        }
    }
    for (const std::string& key : registry.GetKeyNames())
        Walk(registry, path.empty() ? key : path + "\\" + key, budget);
}

void WriteAndCheck(HKEY root, const fs::path& file)
{
    {
        TRegistry registry(root);
        if (registry.OpenKey("\\Fuzz\\Written", true)) {
            registry.WriteString("Text", "a \"quoted\" \\ text\r\n");
            registry.WriteInteger("Number", -1);
            registry.WriteBinaryData("Bytes", std::string("\0\xFF", 2));
        }
        registry.CloseKey();
    }
    const RegTextDocument saved = ParseRegText(ReadFileBytes(file), file.string());
    if (!saved.Problems.empty()) {
        std::fprintf(stderr, "a saved file reads with problems: %s\n", saved.Problems.front().c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& folder = RegistryFolder();
    const std::vector<std::string_view> parts = SplitFuzzInput(FuzzBytes(data, size), 3);
    const char* const files[] = { "user.reg", "machine.reg", "machine.d/a.reg" };
    for (size_t i = 0; i < 3; ++i)
        WriteFuzzFile(fs::path("registry") / files[i], i < parts.size() ? parts[i] : std::string_view());
    for (const HKEY root : { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT }) {
        TRegistry registry(root);
        int budget = 2000;
        Walk(registry, "", budget);
    }
    WriteAndCheck(HKEY_CURRENT_USER, folder / "user.reg");
    WriteAndCheck(HKEY_LOCAL_MACHINE, folder / "machine.reg");
    // Copies of files with unreadable lines, kept before such a file is rewritten.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".bak")
            fs::remove(entry.path());
    return 0;
}
