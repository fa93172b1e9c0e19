/*
 * Keeps the current, default and saved values of an item in step, using the type's IsValidValue as
 * gate and ConvertValue for the stored form. ReadFromXML fixes the default first and copies it to
 * the other two. SetValue then tracks edits against the saved value, while AssignStoredText moves
 * that saved value itself.
 */
#include "optionmanager/schema/option_item.h"

#include "optionmanager/schema/gavrum_messages.h"
#include "optionmanager/schema/option_items.h"
#include "optionmanager/schema/schema_xml_text.h"
#include "platform/xml/xml_element.h"

bool POptionItem::ReadFromXML(const XmlElement& element)
{
    const std::string_view tag = element.LocalName();
    if (!IsOptionItemTag(tag))
        return false;
    FType = OptionTypeFromTag(tag);
    std::optional<std::string> key = element.Attribute("key");
    if (!key)
        return false;
    FKey = std::move(*key);
    FCaption = SchemaCaption(element);
    if (std::optional<std::string> text = SchemaChildText(element, "DEFAULTVALUE"))
        SetDefaultValue(TOptionValue::Text(std::move(*text)));
    else
        SetDefaultValue(GetTypeDefault());
    const TOptionValue defaultValue = GetDefaultValue();
    // A default text that failed the check was ignored, so GetDefaultValue converts an empty value
    // here: "abc" gives an integer item 0, but a range of 5 to 10 refuses 0 and the item is
    // rejected.
    if (!IsValidValue(defaultValue))
        return false;
    SetValue(defaultValue);
    FSavedValue = defaultValue;
    FChanged = false;
    FDescription = SchemaDescription(element);
    return true;
}

TOptionValue POptionItem::GetValue()
{
    if (!IsValidValue(FValue))
        SetValue(GetDefaultValue());
    return ConvertValue(FValue);
}

void POptionItem::SetValue(const TOptionValue& value)
{
    if (!IsValidValue(value))
        return;
    FValue = ConvertValue(value);
    // Both sides are in converted form, so "5" set on an integer item saved as 5 leaves it
    // unchanged.
    FChanged = FValue != FSavedValue;
}

TOptionValue POptionItem::GetDefaultValue() const
{
    return ConvertValue(FDefaultValue);
}

void POptionItem::SetDefaultValue(const TOptionValue& value)
{
    if (IsValidValue(value))
        FDefaultValue = ConvertValue(value);
}

void POptionItem::AssignStoredText(const TOptionValue& value)
{
    if (value.IsNull()) {
        ShowInvalidValueMessage(FCaption);
        return;
    }
    if (!IsValidValue(value)) {
        RejectStoredValue();
        return;
    }
    FValue = ConvertValue(value);
    FChanged = false;
    FSavedValue = FValue;
}

void POptionItem::RejectStoredValue()
{
    FValue = GetDefaultValue();
    // Set by hand, because the two values are equal here and a comparison as in SetValue would
    // give false.
    FChanged = true;
    FSavedValue = FValue;
}

void POptionItem::RestoreSavedValue()
{
    FValue = FSavedValue;
    FChanged = false;
}
