// Any bytes as a model file: the load either makes a document or raises one of the
// system's exceptions, and afterwards no element is left alive (a failed load frees what
// it read). A document that loads saves a text that loads again and saves the same text.

#include "framework/model/document.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/document_input_stream.h"
#include "framework/persistence/document_output_stream.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/tests/test_item.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

class TFuzzInputStream : public PDocumentInputStream {
public:
    using PDocumentInputStream::PDocumentInputStream;
    PObjectPtr<PDocument> CreateDocument() override { return PObjectPtr<PDocument>(new PDocument); }
};

int LiveElements(const PMetaModel& metaModel)
{
    int count = 0;
    for (int c = 0; c < metaModel.GetMetaClassCount(); ++c)
        count += metaModel.GetMetaClassAt(c)->GetInstanceCount();
    return count;
}

// Loads the text, links it, and answers what the document saves (nothing when the load
// failed); every element is freed again.
std::optional<std::string> LoadAndSave(std::string_view text)
{
    const std::string file = WriteFuzzFile("model.mvj", text).string();
    PReferenceResolver resolver;
    PObjectPtr<PDocument> document;
    try {
        TFuzzInputStream stream(file, &resolver);
        document = stream.Load();
    } catch (const Exception&) {
        return std::nullopt; // a clear failure is a right answer to a bad file
    }
    resolver.Resolve();
    PElement* root = document->GetDocumentElement();
    std::optional<std::string> saved;
    try {
        PDocumentOutputStream stream(file);
        stream.Save(*document);
        saved = stream.GetText();
    } catch (const Exception& error) {
        std::fprintf(stderr, "a loaded document does not save: %s\n", error.what());
        std::abort();
    }
    document.reset();
    FreeObject(root);
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PMetaModel& metaModel = []() -> PMetaModel& {
        PMetaModel& m = CreateGlobalMetaModel();
        DeclareItemModel(m);
        return m;
    }();

    const std::optional<std::string> saved = LoadAndSave(FuzzBytes(data, size));
    if (LiveElements(metaModel) != 0)
        std::abort();
    if (!saved)
        return 0;
    const std::optional<std::string> again = LoadAndSave(*saved);
    if (again != saved) {
        std::fprintf(stderr, "saved differently the second time:\n%s\n---\n%s\n", saved->c_str(),
            again ? again->c_str() : "(does not load)");
        std::abort();
    }
    if (LiveElements(metaModel) != 0)
        std::abort();
    return 0;
}
