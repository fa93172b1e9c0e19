// Java code generation (a file per class in a folder per package, JavaDoc, a header comment)
// over the UML benchmark project, against writing the same files plainly and against the
// project's save; see bench/generation_bench.h.
//
// Usage: java_code_generation [class count] [processes] [runs per process] [folder for the files]

#include "addins/java/codegen/code_generator.h"
#include "automation/generated/client/uml_project.h"
#include "bench/generation_bench.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace MC = MORVANE::Client;

int main(int argc, char** argv)
{
    TGenerationBench bench;
    bench.Language = "Java";
    bench.Stem = "morvane-java-generation";
    bench.Profile = nullptr;
    bench.Prepare
        = [](const MC::MorvaneApplication& application, const std::vector<MC::UMLModelElement>& classes,
              const std::filesystem::path& target) {
              auto generator = std::make_shared<wendrel::PCodeGenerator>();
              generator->SetApplication(application);
              generator->SetRootPackage(application.GetProject());
              generator->SetUseTabs(false);
              generator->SetIndentWidth(4);
              generator->SetCreateJavaDoc(true);
              generator->SetHeaderComment("//\r\n// @f\r\n// @p, @d\r\n//\r\n");
              generator->SetTargetDirectory(target.string());
              generator->OnGenerated = [](const MC::UMLModelElement&, bool succeeded, int, int) {
                  if (!succeeded) {
                      std::fprintf(stderr, "a class failed\n");
                      std::_Exit(1);
                  }
              };
              return std::function<void()>([generator, classes] {
                  for (const MC::UMLModelElement& element : classes)
                      generator->AddElement(element);
                  generator->Generate();
              });
          };
    return RunGenerationBench(argc, argv, bench);
}
