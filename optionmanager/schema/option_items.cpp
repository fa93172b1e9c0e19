/*
 * Supplies the rules of each option type to the base item and maps element names to item classes.
 * The base calls ConvertValue and IsValidValue while it reads the default, so enumeration and
 * range items load their texts or bounds before they call the base ReadFromXML. Both inherit the
 * integer conversion and the type default 0, and narrow only the check.
 */
#include "optionmanager/schema/option_items.h"

#include "optionmanager/schema/option_colors.h"
#include "optionmanager/schema/option_value_checks.h"
#include "optionmanager/schema/schema_xml_text.h"
#include "platform/rtl/colors.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/xml/xml_element.h"

#include <array>

namespace {

// The position of a name is used as its OptionType number, both in the cast in OptionTypeFromTag
// and in the switch of CreateOptionItem. A new or moved name must therefore keep the order of the
// enumeration: "OPTIONITEM-BOOLEAN" at index 3 has to match otBoolean.
constexpr std::array<std::string_view, kOptionTypeCount> kItemTags
    = { "OPTIONITEM-INTEGER", "OPTIONITEM-REAL", "OPTIONITEM-STRING", "OPTIONITEM-BOOLEAN", "OPTIONITEM-TEXT",
          "OPTIONITEM-ENUMERATION", "OPTIONITEM-FILENAME", "OPTIONITEM-PATHNAME", "OPTIONITEM-COLOR",
          "OPTIONITEM-RANGE", "OPTIONITEM-FONTNAME" };

int TagIndex(std::string_view tag)
{
    for (size_t i = 0; i < kItemTags.size(); ++i)
        if (kItemTags[i] == tag)
            return static_cast<int>(i);
    return -1;
}

// A range bound; raises EConvertError for a text that is no integer.
int32_t RangeBound(const std::string& text)
{
    int32_t value;
    // The exception leaves the item's ReadFromXML and ends the load of the whole schema in
    // LoadOptionSchema, whereas a missing bound rejects just the item.
    if (!ParseOptionInteger(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

} // namespace

TOptionValue PIntegerOptionItem::ConvertValue(const TOptionValue& value) const
{
    // Enumeration and range items inherit this, and it does not look at their limits: 50 converts
    // to 50 even for a range of 1 to 10. Test with IsValidValue first.
    return TOptionValue::Integer(OptionValueToInteger(value));
}

TOptionValue PIntegerOptionItem::GetTypeDefault() const
{
    return TOptionValue::Integer(0);
}

bool PIntegerOptionItem::IsValidValue(const TOptionValue& value) const
{
    return IsIntegerValue(value);
}

TOptionValue PRealOptionItem::ConvertValue(const TOptionValue& value) const
{
    // Integers and texts become reals too, so 3 turns into 3.0 and "2,5" into 2.5. Values then
    // compare by number, since TOptionValue treats different kinds as unequal.
    return TOptionValue::Real(OptionValueToReal(value));
}

TOptionValue PRealOptionItem::GetTypeDefault() const
{
    return TOptionValue::Real(0.0);
}

bool PRealOptionItem::IsValidValue(const TOptionValue& value) const
{
    return IsRealValue(value);
}

TOptionValue PBooleanOptionItem::ConvertValue(const TOptionValue& value) const
{
    return TOptionValue::Boolean(OptionValueToBoolean(value));
}

TOptionValue PBooleanOptionItem::GetTypeDefault() const
{
    return TOptionValue::Boolean(false);
}

bool PBooleanOptionItem::IsValidValue(const TOptionValue& value) const
{
    return IsBooleanValue(value);
}

TOptionValue PColorOptionItem::ConvertValue(const TOptionValue& value) const
{
    // Gives names and numbers one spelling, so equal colours compare equal as texts: "x1F" becomes
    // "$0000001F".
    return TOptionValue::Text(ColorToText(ValueToColor(value)));
}

TOptionValue PColorOptionItem::GetTypeDefault() const
{
    return TOptionValue::Text(ColorToText(clWhite));
}

bool PColorOptionItem::IsValidValue(const TOptionValue& value) const
{
    return IsColorValue(value);
}

TOptionValue PTextualOptionItem::ConvertValue(const TOptionValue& value) const
{
    return TOptionValue::Text(OptionValueToString(value));
}

TOptionValue PTextualOptionItem::GetTypeDefault() const
{
    return TOptionValue::Text({});
}

bool PTextualOptionItem::IsValidValue(const TOptionValue& value) const
{
    // Numbers and booleans are refused here, not turned into text.
    return IsStringValue(value);
}

bool PEnumerationOptionItem::IsValidValue(const TOptionValue& value) const
{
    if (!IsIntegerValue(value))
        return false;
    const int32_t index = OptionValueToInteger(value);
    // With three texts, 0 to 2 pass while -1 and 3 fail. With no texts nothing passes.
    return index >= 0 && index < GetEnumerationCount();
}

bool PEnumerationOptionItem::ReadFromXML(const XmlElement& element)
{
    // Must run before the base reads the default, because the check needs the final count. An
    // element without text is kept as an empty entry, so the indexes after it do not shift.
    ForEachSchemaChild(element, "ENUMERATIONITEM",
        [this](const XmlElement& child) { FEnumerations.push_back(child.Text().value_or(std::string())); });
    // An item without texts ends here, as even the type default 0 is no valid index.
    if (!POptionItem::ReadFromXML(element))
        return false;
    return IsValidValue(GetValue());
}

const std::string& PEnumerationOptionItem::GetEnumerationAt(int index) const
{
    if (index < 0 || index >= GetEnumerationCount())
        RaiseListIndexError(index);
    return FEnumerations[static_cast<size_t>(index)];
}

int PEnumerationOptionItem::IndexOfEnumeration(std::string_view text) const
{
    for (size_t i = 0; i < FEnumerations.size(); ++i)
        if (SameText(FEnumerations[i], text))
            return static_cast<int>(i);
    return -1;
}

bool PRangeOptionItem::IsValidValue(const TOptionValue& value) const
{
    if (!IsIntegerValue(value))
        return false;
    const int32_t n = OptionValueToInteger(value);
    // A minimum above the maximum lets no value pass, so such an item is rejected when it is read.
    return n >= FMinValue && n <= FMaxValue;
}

bool PRangeOptionItem::ReadFromXML(const XmlElement& element)
{
    const std::optional<std::string> minText = SchemaChildText(element, "MINVALUE");
    const std::optional<std::string> maxText = SchemaChildText(element, "MAXVALUE");
    const std::optional<std::string> stepText = SchemaChildText(element, "STEP");
    if (!minText || !maxText || !stepText)
        return false;
    // The bounds must be set before the base checks the default against them. Without a
    // DEFAULTVALUE the type default 0 is tried, so a range of 5 to 10 must declare its own default
    // to be accepted.
    FMinValue = RangeBound(*minText);
    FMaxValue = RangeBound(*maxText);
    FStep = RangeBound(*stepText);
    return POptionItem::ReadFromXML(element);
}

std::unique_ptr<POptionItem> CreateOptionItem(std::string_view tag)
{
    // A name outside the table gives -1, which matches no case and ends in the null result.
    switch (TagIndex(tag)) {
    case otInteger:
        return std::make_unique<PIntegerOptionItem>();
    case otReal:
        return std::make_unique<PRealOptionItem>();
    case otString:
        return std::make_unique<PStringOptionItem>();
    case otBoolean:
        return std::make_unique<PBooleanOptionItem>();
    case otText:
        return std::make_unique<PTextOptionItem>();
    case otEnumeration:
        return std::make_unique<PEnumerationOptionItem>();
    case otFileName:
        return std::make_unique<PFileNameOptionItem>();
    case otPathName:
        return std::make_unique<PPathNameOptionItem>();
    case otColor:
        return std::make_unique<PColorOptionItem>();
    case otRange:
        return std::make_unique<PRangeOptionItem>();
    case otFontName:
        return std::make_unique<PFontNameOptionItem>();
    default:
        return nullptr;
    }
}

OptionType OptionTypeFromTag(std::string_view tag)
{
    const int index = TagIndex(tag);
    return index < 0 ? otString : static_cast<OptionType>(index);
}

bool IsOptionItemTag(std::string_view tag)
{
    return TagIndex(tag) >= 0;
}
