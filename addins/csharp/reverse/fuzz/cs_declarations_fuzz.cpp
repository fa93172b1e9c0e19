// Any bytes as a C# source file through the declaration grammar and the element builder: the
// parse ends, every node lies inside the text and inside its parent after its earlier
// siblings, and walking the tree into the code model raises nothing.

#include "addins/csharp/reverse/codemodel/element_builder.h"
#include "addins/csharp/reverse/parser/tree_check.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    dellaq::PCSharpNamespace root;
    dellaq::PCSharpElementBuilder builder;
    builder.SetFileName("fuzz.cs");
    const bool parsed = builder.BuildText(root, input);
    if (!dellaq::IsWellNested(builder.GetParser().GetTree()))
        std::abort();
    if (!parsed && builder.GetParser().GetNumErrors() == 0)
        std::abort();
    return 0;
}
