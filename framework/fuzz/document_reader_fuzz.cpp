// Any bytes as a model file: the load either makes a document or raises one of the
// system's exceptions, and afterwards no element is left alive (a failed load frees what
// it read; a good one is freed here after its references are linked).

#include "framework/model/document.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/persistence/document_input_stream.h"
#include "framework/persistence/reference_resolver.h"
#include "framework/tests/test_item.h"
#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PMetaModel& metaModel = []() -> PMetaModel& {
        PMetaModel& m = CreateGlobalMetaModel();
        DeclareItemModel(m);
        return m;
    }();
    static const std::string file = "/dev/shm/morvane-fuzz-" + std::to_string(getpid()) + ".mvj";

    WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(data), size));
    PReferenceResolver resolver;
    try {
        TFuzzInputStream stream(file, &resolver);
        PObjectPtr<PDocument> document = stream.Load();
        resolver.Resolve();
        PElement* root = document->GetDocumentElement();
        document.reset();
        FreeObject(root);
    } catch (const Exception&) {
        // A clear failure is a right answer to a bad file.
    }
    if (LiveElements(metaModel) != 0)
        std::abort();
    return 0;
}
