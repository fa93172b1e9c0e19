#pragma once

#include "addins/java/codegen/code_generator.h"
#include "addins/java/tests/java_host_fixture.h"
#include "automation/generated/client/uml_model.h"
#include "platform/testing/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

// A generator over the test host: base package Model (a model of the project), a fresh target
// folder, the log and the events recorded.
class CodeGeneratorTest : public JavaHostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Generates the elements; answers the log lines of the run.
    std::vector<std::string> Generate(const std::vector<MORVANE::Client::UMLModelElement>& elements);
    // A generated file's text (relative to the target folder), "" when it is missing.
    std::string File(const std::filesystem::path& relative) const;
    // Its lines without their CR LF ends.
    std::vector<std::string> Lines(const std::filesystem::path& relative) const;
    // The text of one element generated alone, as a file of its own.
    std::string TextOf(const MORVANE::Client::UMLClassifier& element);
    // The first line of a text that contains `piece`, "" when none.
    static std::string LineWith(const std::string& text, const std::string& piece);

    TempDir Target;
    MORVANE::Client::UMLModel Model;
    wendrel::PCodeGenerator Generator;
    std::vector<std::string> Logged;
    // "+name" for OnGenerating, "ok name" / "failed name" for OnGenerated.
    std::vector<std::string> Events;
};
