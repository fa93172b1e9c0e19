// Any bytes as a C++ source file through the directive remover: it never fails, and every line
// it gives back is empty or the line of the same number in the input, so positions hold.

#include "addins/cpp/reverse/parser/columned_text.h"
#include "addins/cpp/reverse/parser/directive_remover.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kestrum::PDirectiveRemover remover;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string output = remover.RunText(input);
    const auto in = kestrum::SplitLines(input);
    const auto out = kestrum::SplitLines(output);
    if (out.size() > in.size() + 1)
        std::abort();
    for (size_t n = 0; n < out.size(); ++n)
        if (!out[n].empty() && (n >= in.size() || out[n] != in[n]))
            std::abort();
    return 0;
}
