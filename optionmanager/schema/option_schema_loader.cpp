#include "optionmanager/schema/option_schema_loader.h"

#include "optionmanager/schema/gavrum_messages.h"
#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_schema.h"
#include "platform/rtl/exceptions.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"

#include <set>
#include <string>
#include <system_error>

namespace {

// Only the first item of a key is ever found, and every one of them stores its value under that
// key: the schema still loads, but its author hears of the slip.
void ReportDuplicateKeys(POptionSchema& schema, const std::filesystem::path& fileName)
{
    std::set<std::string> seen;
    std::set<std::string> reported;
    std::string keys;
    schema.ForEachOptionItem([&](POptionItem& item) {
        if (!seen.insert(item.GetKey()).second && reported.insert(item.GetKey()).second)
            keys += (keys.empty() ? "" : ", ") + item.GetKey();
    });
    if (!keys.empty())
        ShowDuplicateKeyMessage(fileName.string(), keys);
}

} // namespace

std::shared_ptr<POptionSchema> LoadOptionSchema(const std::filesystem::path& fileName)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        return nullptr;
    try {
        const XmlDocument document = XmlDocument::LoadFromFile(fileName);
        const XmlElement root = document.DocumentElement();
        if (root.LocalName() != "OPTIONSCHEMA")
            return nullptr;
        auto schema = std::make_shared<POptionSchema>();
        if (!schema->ReadFromXML(root))
            return nullptr;
        ReportDuplicateKeys(*schema, fileName);
        return schema;
    } catch (const EXmlParseError&) {
    } catch (const EInOutError&) {
    } catch (const EConvertError&) {
    }
    ShowInvalidXMLFileMessage(fileName.string());
    return nullptr;
}
