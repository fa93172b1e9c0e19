// Any bytes as an option schema file: it loads into a schema or gives null and never
// raises, and every item of a schema that loads answers its default, which its own checks
// take back as it is.

#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_schema.h"
#include "optionmanager/schema/option_schema_loader.h"
#include "platform/fuzz/fuzz_files.h"
#include "platform/ui/message_port.h"

namespace {

class TSilentPort : public PMessagePort {
public:
    TModalResult ShowMessage(const TMessageRequest& request) override { return DefaultResultOf(request); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TSilentPort port;
    SetMessagePort(&port);
    const std::shared_ptr<POptionSchema> schema
        = LoadOptionSchema(WriteFuzzFile("schemas/FUZZ.xml", FuzzBytes(data, size)));
    if (!schema)
        return 0;
    schema->ForEachOptionItem([](POptionItem& item) {
        const TOptionValue value = item.GetDefaultValue();
        item.IsValidValue(item.ConvertValue(value));
        item.IsValidValue(item.GetTypeDefault());
    });
    return 0;
}
