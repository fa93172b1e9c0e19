// Any bytes as a legacy file: the tokenizer, the object stream and the diagram, project and
// older class-diagram loaders read it without a crash, a hang or a leak, and a failure always has words.

#include "addins/legacy_import/legacy/kelmora_main.h"
#include "addins/legacy_import/legacy/legacy_classes.h"
#include "addins/legacy_import/stream/object_input_stream.h"
#include "addins/legacy_import/stream/object_pool.h"
#include "addins/legacy_import/stream/string_tokenizer.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/rtl/exceptions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    const std::string text = nuvrek::DecodeLegacyText(bytes);

    nuvrek::PStringTokenizer tokenizer(text);
    for (size_t i = 0; i <= text.size() && !tokenizer.NextToken().empty(); ++i) { }

    nuvrek::PObjectPool pool;
    nuvrek::PObjectStringInputStream stream(text, nuvrek::LegacyClasses(), pool);
    try {
        stream.SetDiagramSignature(stream.ReadToken());
        for (int i = 0; i < 16; ++i)
            (void)stream.ReadObject();
    } catch (const Exception& e) {
        if (e.Message().empty() && !text.empty())
            std::abort();
    }

    const std::filesystem::path file = WriteFuzzFile("legacy/input.mdg", bytes);
    nuvrek::PKelmoraMain diagram;
    if (!diagram.LoadDiagram(file) && diagram.GetErrorText().empty())
        std::abort();
    nuvrek::PKelmoraMain project;
    project.OnDiagramFailure = [](const std::string&) { return true; };
    if (!project.LoadProject(file) && project.GetErrorText().empty() && !project.IsCancelled())
        std::abort();
    nuvrek::PKelmoraMain older;
    if (!older.LoadClassDiagram(file) && older.GetErrorText().empty())
        std::abort();
    return 0;
}
