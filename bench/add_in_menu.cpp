// Starting with an add-in whose menu file lists many entries (100,000 by default, all in the
// Tools menu, all in one availability group): the time to read the file and build the entries
// into the main window, and to take them out again when the add-in is freed, for the count
// given and for a tenth of it. Both grow in proportion with the entries once nothing walks
// every entry built so far for each new one.
//
// Usage: add_in_menu [entry count]

#include "platform/mcom/activation.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"
#include "shell/addins/add_in_manager.h"
#include "shell/main/main_form.h"
#include "shell/main/main_form_add_in_host.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void Run(int entries)
{
    ScopedRegistryDir registry;
    TempDir files;
    std::string menu = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADDINMENU><BODY><MAINMENU>";
    for (int i = 0; i < entries; ++i)
        menu += "<MAINITEM caption=\"Entry " + std::to_string(i) + "\"/>";
    menu += "</MAINMENU></BODY></ADDINMENU>";
    files.Write("menu.xml", menu);
    std::filesystem::create_directories(registry.Path() / "machine.d");
    std::ofstream(registry.Path() / "machine.d" / "10-Many.reg")
        << "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns\\Many]\n"
        << "\"InstalledDir\"=\"" << files.Path().string()
        << "\"\n\"MenuFile\"=\"menu.xml\"\n\"IsActive\"=\"yes\"\n";

    TMainForm form;
    TMainFormAddInHost host(form);
    auto manager = std::make_unique<PAddInManager>(host);
    const auto start = Clock::now();
    manager->Initialize();
    const double load = Seconds(start);
    const auto freeing = Clock::now();
    manager.reset();
    const double free = Seconds(freeing);
    std::printf("%7d entries: built in %.3f s, taken out in %.3f s\n", entries, load, free);
}

} // namespace

int main(int argc, char** argv)
{
    const int entries = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CoInitialize(nullptr);
    Run(entries / 10);
    Run(entries);
    CoUninitialize();
    return 0;
}
