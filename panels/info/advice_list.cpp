#include "panels/info/advice_list.h"

#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_document.h"

void PAdviceList::LoadAdvices(const std::filesystem::path& file)
{
    if (!FileExists(file))
        return;
    FKeys.clear();
    FTitles.clear();
    FTexts.clear();
    const XmlDocument document = XmlDocument::LoadFromFile(file);
    const XmlElement root = document.DocumentElement();
    if (root.LocalName() != "UMLADVISORCONTENTS")
        return;
    for (const XmlElement& item : root.LeadingChildElements()) {
        if (item.LocalName() != "ADVICEITEM")
            break;
        FKeys.push_back(item.AttributeOr("key", ""));
        FTitles.push_back(item.AttributeOr("title", ""));
        FTexts.push_back(item.HoldsOnlyText() ? item.Text().value_or("") : std::string());
    }
}

PAdviceList::TAdvice PAdviceList::FindAdvice(const std::string& key) const
{
    for (size_t i = 0; i < FKeys.size(); ++i)
        if (SameText(FKeys[i], key))
            return { FTitles[i], FTexts[i] };
    return { MessageText(TMessageKey::TXT_UML_ADV_NOT_FOUND_TITLE),
        FormatMessageText(TMessageKey::TXT_UML_ADV_NOT_FOUND_CONTENT, { key }) };
}
