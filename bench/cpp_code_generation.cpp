// C++ code generation (a header and a body for every class, all in the target folder as the
// default options have it) over the UML benchmark project, against writing the same files
// plainly and against the project's save; see bench/generation_bench.h.
//
// Usage: cpp_code_generation [class count] [processes] [runs per process] [folder for the files]

#include "addins/cpp/codegen/code_generator.h"
#include "automation/generated/client/uml_project.h"
#include "bench/generation_bench.h"

#include <memory>

namespace MC = MORVANE::Client;

int main(int argc, char** argv)
{
    TGenerationBench bench;
    bench.Language = "C++";
    bench.Stem = "morvane-cpp-generation";
    bench.Profile = "Cpp";
    bench.Prepare
        = [](const MC::MorvaneApplication& application, const std::vector<MC::UMLModelElement>& classes,
              const std::filesystem::path& target) {
              auto generator = std::make_shared<kestrum::PCodeGenerator>();
              generator->SetApplication(application);
              generator->SetRootPackage(application.GetProject());
              generator->SetTargetDirectory(target.string());
              return std::function<void()>([generator, classes] {
                  for (const MC::UMLModelElement& element : classes)
                      generator->AddElement(element);
                  generator->Generate();
              });
          };
    return RunGenerationBench(argc, argv, bench);
}
