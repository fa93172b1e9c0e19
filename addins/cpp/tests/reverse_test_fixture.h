#pragma once

#include "addins/cpp/reverse/translate/rev_engine.h"
#include "addins/cpp/tests/kestrum_host_fixture.h"

#include "platform/testing/temp_dir.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A driver over the program without its window: the "Cpp" profile included, a target package
// "Target", and what the driver reports recorded.
class ReverseTest : public KestrumHostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the files below a fresh folder and reverse-engineers them into Target.
    void Reverse(const std::map<std::string, std::string>& files);
    // The element at a path below Target ("ns::Class"), or an empty handle.
    MORVANE::Client::UMLModelElement At(const std::string& path) const;
    // The recorded messages that contain `text`.
    std::vector<std::string> MessagesWith(const std::string& text) const;

    std::unique_ptr<kestrum::PRevEngine> Engine;
    MORVANE::Client::UMLPackage Target;
    std::unique_ptr<TempDir> Sources;
    std::vector<int> States;
    std::vector<std::string> Messages;
    std::vector<std::string> Failed;
    int Created = 0;
    int Opened = 0;
};
