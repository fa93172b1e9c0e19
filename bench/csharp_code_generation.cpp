// C# code generation (one file per class, a folder per package, documentation comments) over
// the UML benchmark project, against writing the same files plainly and against the project's
// save; see bench/generation_bench.h.
//
// Usage: csharp_code_generation [class count] [processes] [runs per process] [folder for the files]

#include "addins/csharp/codegen/code_generator.h"
#include "automation/generated/client/uml_project.h"
#include "bench/generation_bench.h"

#include <memory>

namespace MC = MORVANE::Client;

int main(int argc, char** argv)
{
    TGenerationBench bench;
    bench.Language = "C#";
    bench.Stem = "morvane-csharp-generation";
    bench.Profile = "CSharp";
    bench.Prepare
        = [](const MC::MorvaneApplication& application, const std::vector<MC::UMLModelElement>& classes,
              const std::filesystem::path& target) {
              auto generator = std::make_shared<dellaq::PCodeGenerator>();
              dellaq::TCSharpCodeGenOptions options;
              options.OneFilePerElement = true;
              options.CreateCSharpDoc = true;
              generator->SetOptions(options);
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
