/*
 * Points the registry at a temporary folder for the length of a test, gathers the problems it
 * reports, and puts the environment variable and the handler back at the end.
 */
#include "registry_fixture.h"

#include "platform/files/file_io.h"

#include <cctype>
#include <cstdlib>

RegistryTest::RegistryTest()
{
    if (const char* previous = std::getenv("MORVANE_REGISTRY_DIR"))
        FPreviousDir = previous;
    setenv("MORVANE_REGISTRY_DIR", Dir.Path().c_str(), 1);
    FPrevious
        = SetRegistryProblemHandler([this](const std::string& problem) { Problems.push_back(problem); });
}

RegistryTest::~RegistryTest()
{
    // The installed handler captures `this`, so it has to be replaced before the object goes away.
    SetRegistryProblemHandler(std::move(FPrevious));
    if (FPreviousDir)
        setenv("MORVANE_REGISTRY_DIR", FPreviousDir->c_str(), 1);
    else
        unsetenv("MORVANE_REGISTRY_DIR");
}

void RegistryTest::ViewAsNewProcess()
{
    std::string alias = Dir.Path().string();
    // One more "/." per call gives a path not used before in this test: "dir/.", then "dir/./.".
    for (int i = 0; i <= FAliases; ++i)
        alias += "/.";
    ++FAliases;
    setenv("MORVANE_REGISTRY_DIR", alias.c_str(), 1);
}

std::string RegistryTest::ReadFile(std::string_view relative) const
{
    return ReadFileBytes(Dir.Path() / relative);
}

void RegistryTest::ReplaceFile(std::string_view relative, std::string_view content) const
{
    std::filesystem::path target = Dir.Path() / relative;
    std::filesystem::create_directories(target.parent_path());
    WriteFileAtomic(target, content);
}

std::string TestLabel(std::string_view text)
{
    std::string label;
    // The cast matters: isalnum is undefined for the negative values that UTF-8 bytes have where
    // char is signed.
    for (char c : text.substr(0, 40))
        label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return label;
}
