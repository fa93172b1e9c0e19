#include "optionmanager/schema/option_schema_loader.h"

#include "optionmanager/schema/gavrum_messages.h"
#include "optionmanager/schema/option_schema.h"
#include "platform/rtl/exceptions.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_error.h"

#include <system_error>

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
        return schema;
    } catch (const EXmlParseError&) {
    } catch (const EInOutError&) {
    } catch (const EConvertError&) {
    }
    ShowInvalidXMLFileMessage(fileName.string());
    return nullptr;
}
