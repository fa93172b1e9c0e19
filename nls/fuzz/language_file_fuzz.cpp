// Any bytes as a language file: a form with every kind of control takes its texts,
// positions and fonts from it, and the message table its texts, without a crash; what
// the form then shows exports to a template that a fresh form reads and exports alike.

#include "nls/control_localisers.h"
#include "nls/message_catalogue_loader.h"
#include "nls/messages/message_table.h"
#include "nls/nls_manager.h"
#include "nls/tests/test_form.h"
#include "platform/files/file_io.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/ini/ini_file.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "language_file_fuzz";
    static char* argv[] = { name, nullptr };
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}

// The form's values written into a new template.
std::string Export(TTestForm& form, const fs::path& file)
{
    fs::remove(file);
    IniFileFlushCache();
    TNLSManager manager;
    RegisterStandardControlClasses(manager);
    manager.SetLanguageFile(file);
    manager.SetWriteMode();
    manager.LocalizeComponent(&form);
    return fs::exists(file) ? ReadFileBytes(file) : std::string();
}

} // namespace

// Font look-ups keep caches of the system's font library alive for good.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Application();
    IniFileFlushCache();
    const fs::path file = WriteFuzzFile("NLS/TESTFORM.LNG", FuzzBytes(data, size));
    {
        TNLSManager manager;
        RegisterStandardControlClasses(manager);
        LoadMessageTable(manager, file);
        ResetMessageTable();
    }
    TTestForm form;
    TNLSManager manager;
    RegisterStandardControlClasses(manager);
    manager.SetLanguageFile(file);
    manager.LocalizeComponent(&form);

    const fs::path exported = FuzzFolder() / "NLS" / "EXPORTED.LNG";
    const std::string first = Export(form, exported);
    TTestForm fresh;
    {
        IniFileFlushCache();
        TNLSManager reader;
        RegisterStandardControlClasses(reader);
        reader.SetLanguageFile(exported);
        reader.LocalizeComponent(&fresh);
    }
    const std::string second = Export(fresh, exported);
    if (second != first) {
        std::fprintf(stderr, "exported differently after reading the export:\n%s\n---\n%s\n", first.c_str(),
            second.c_str());
        std::abort();
    }
    return 0;
}
