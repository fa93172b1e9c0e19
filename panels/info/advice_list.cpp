/*
 * Reads the advice items of an XML file into a list in file order and finds them by a linear
 * search, so among duplicate keys the earliest item wins. A key that no item has still gets an
 * answer fit to show, built from the message table.
 */
#include "panels/info/advice_list.h"

#include "nls/messages/message_table.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_document.h"

void PAdviceList::LoadAdvices(const std::filesystem::path& file)
{
    if (!FileExists(file))
        return;
    FItems.clear();
    const XmlDocument document = XmlDocument::LoadFromFile(file);
    const XmlElement root = document.DocumentElement();
    if (root.LocalName() != "UMLADVISORCONTENTS")
        return;
    for (const XmlElement& item : root.LeadingChildElements()) {
        if (item.LocalName() != "ADVICEITEM")
            break;
        // A missing attribute becomes an empty string, so an item without a key is still kept and
        // counted.
        FItems.push_back({ item.AttributeOr("key", ""),
            { item.AttributeOr("title", ""),
                item.HoldsOnlyText() ? item.Text().value_or("") : std::string() } });
    }
}

PAdviceList::TAdvice PAdviceList::FindAdvice(const std::string& key) const
{
    for (const TItem& item : FItems)
        if (SameText(item.Key, key))
            return item.Advice;
    return { MessageText(TMessageKey::TXT_UML_ADV_NOT_FOUND_TITLE),
        FormatMessageText(TMessageKey::TXT_UML_ADV_NOT_FOUND_CONTENT, { key }) };
}
