// Any bytes as a registry file: whatever can be read goes into key trees as a hive reads
// it; the trees written out read back without a problem and write the same text again.

#include "platform/fuzz/fuzz_files.h"
#include "platform/registry/reg_key_node.h"
#include "platform/registry/reg_text.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using Trees = std::map<HKEY, RegKeyNode>;

Trees Read(std::string_view text, std::vector<std::string>& problems)
{
    RegTextDocument document = ParseRegText(text, "fuzz.reg");
    problems = document.Problems;
    Trees trees;
    for (RegTextEntry& entry : document.Entries) {
        RegOp op;
        op.Path = std::move(entry.Path);
        TakeRegTextEntry(op, entry);
        RegKeyNode& root = trees[entry.Root];
        root.Present = true;
        ApplyRegOp(root, op);
    }
    return trees;
}

std::string Write(const Trees& trees)
{
    RegTextWriter writer;
    for (const auto& [root, tree] : trees)
        WriteRegTree(tree, root, writer);
    return writer.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> problems;
    const std::string first = Write(Read(FuzzBytes(data, size), problems));
    const std::string second = Write(Read(first, problems));
    if (!problems.empty()) {
        std::fprintf(
            stderr, "a written file reads with problems: %s\n%s\n", problems.front().c_str(), first.c_str());
        std::abort();
    }
    if (second != first) {
        std::fprintf(stderr, "written again differently:\n%s\n---\n%s\n", first.c_str(), second.c_str());
        std::abort();
    }
    return 0;
}
