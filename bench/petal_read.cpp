// A generated petal file of many classes (10,000 by default), each with documentation,
// attributes, operations with typed parameters, a superclass and an association, and class
// diagrams showing them: how fast the petal reader parses it into the syntax tree, and parses
// and reads it into the object model, in MB/s. Each figure is the best of a few runs.
//
// Usage: petal_read [class count]

#include "addins/petal_import/petal/petal_ast_builder.h"
#include "addins/petal_import/petal/petal_objects.h"
#include "addins/petal_import/petal/petal_reader.h"
#include "bench/petal_bench_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <class Run> double BestSeconds(int runs, Run run)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best
            = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const int classCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const std::string text = petal_bench::GeneratePetal(classCount);
    const double megabytes = static_cast<double>(text.size()) / 1e6;

    int32_t objects = 0;
    const double parse = BestSeconds(3, [&] {
        ilvaset::RPetalASTBuilder builder;
        if (!builder.BuildSyntaxTreeFromText(text))
            std::abort();
        objects = builder.GetObjectCount();
    });
    size_t errors = 0;
    const double read = BestSeconds(3, [&] {
        ilvaset::RPetalDocument document;
        ilvaset::RPetalReader reader(document);
        errors = 0;
        reader.OnError = [&](ilvaset::RPetalReader&, const std::string&) { ++errors; };
        if (!reader.ReadPetalText(text))
            std::abort();
    });
    std::printf("petal file: %d classes, %.1f MB, %d objects, %zu reader messages\n", classCount, megabytes,
        static_cast<int>(objects), errors);
    std::printf("parse:          %7.3f s  %7.1f MB/s\n", parse, megabytes / parse);
    std::printf("parse and read: %7.3f s  %7.1f MB/s (target at least 20 MB/s)\n", read, megabytes / read);
    return 0;
}
