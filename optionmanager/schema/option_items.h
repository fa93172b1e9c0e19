#pragma once

#include "optionmanager/schema/option_item.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The typed option items, one class per option type. The five text types share their
// rules; the enumeration and range items add their own data and checks.

class PIntegerOptionItem : public POptionItem {
public:
    PIntegerOptionItem()
        : POptionItem(otInteger)
    {
    }
    TOptionValue ConvertValue(const TOptionValue& value) const override;
    TOptionValue GetTypeDefault() const override;
    bool IsValidValue(const TOptionValue& value) const override;

protected:
    explicit PIntegerOptionItem(OptionType type)
        : POptionItem(type)
    {
    }
};

class PRealOptionItem : public POptionItem {
public:
    PRealOptionItem()
        : POptionItem(otReal)
    {
    }
    TOptionValue ConvertValue(const TOptionValue& value) const override;
    TOptionValue GetTypeDefault() const override;
    bool IsValidValue(const TOptionValue& value) const override;
};

class PBooleanOptionItem : public POptionItem {
public:
    PBooleanOptionItem()
        : POptionItem(otBoolean)
    {
    }
    TOptionValue ConvertValue(const TOptionValue& value) const override;
    TOptionValue GetTypeDefault() const override;
    bool IsValidValue(const TOptionValue& value) const override;
};

class PColorOptionItem : public POptionItem {
public:
    PColorOptionItem()
        : POptionItem(otColor)
    {
    }
    TOptionValue ConvertValue(const TOptionValue& value) const override;
    TOptionValue GetTypeDefault() const override;
    bool IsValidValue(const TOptionValue& value) const override;
};

// Any text, kept as it is (line breaks included).
class PTextualOptionItem : public POptionItem {
public:
    TOptionValue ConvertValue(const TOptionValue& value) const override;
    TOptionValue GetTypeDefault() const override;
    bool IsValidValue(const TOptionValue& value) const override;

protected:
    using POptionItem::POptionItem;
};

template <OptionType Kind> class PTextualOptionItemOf : public PTextualOptionItem {
public:
    PTextualOptionItemOf()
        : PTextualOptionItem(Kind)
    {
    }
};

using PStringOptionItem = PTextualOptionItemOf<otString>;
using PTextOptionItem = PTextualOptionItemOf<otText>;
using PFileNameOptionItem = PTextualOptionItemOf<otFileName>;
using PPathNameOptionItem = PTextualOptionItemOf<otPathName>;
using PFontNameOptionItem = PTextualOptionItemOf<otFontName>;

// An index into the enumeration texts.
class PEnumerationOptionItem : public PIntegerOptionItem {
public:
    PEnumerationOptionItem()
        : PIntegerOptionItem(otEnumeration)
    {
    }
    bool IsValidValue(const TOptionValue& value) const override;
    // The enumeration texts come first, from the ENUMERATIONITEM children.
    bool ReadFromXML(const XmlElement& element) override;

    const std::vector<std::string>& Enumerations() const { return FEnumerations; }
    int GetEnumerationCount() const { return static_cast<int>(FEnumerations.size()); }
    // Raises EListError for an index outside the list.
    const std::string& GetEnumerationAt(int index) const;
    // The first text equal to `text` in any ASCII letter case; -1 when none.
    int IndexOfEnumeration(std::string_view text) const;

private:
    std::vector<std::string> FEnumerations;
};

// An integer between MinValue and MaxValue, both included; Step only paces the editor.
class PRangeOptionItem : public PIntegerOptionItem {
public:
    PRangeOptionItem()
        : PIntegerOptionItem(otRange)
    {
    }
    bool IsValidValue(const TOptionValue& value) const override;
    // MINVALUE, MAXVALUE and STEP are required; one that is no integer raises EConvertError.
    bool ReadFromXML(const XmlElement& element) override;

    int32_t GetMinValue() const { return FMinValue; }
    int32_t GetMaxValue() const { return FMaxValue; }
    int32_t GetStep() const { return FStep; }

private:
    int32_t FMinValue = 0;
    int32_t FMaxValue = 0;
    int32_t FStep = 0;
};

// The item class that an element name selects (one of the eleven "OPTIONITEM-..."
// names); null for any other name.
std::unique_ptr<POptionItem> CreateOptionItem(std::string_view tag);
// The option type of an item element name; otString for a name outside the eleven.
OptionType OptionTypeFromTag(std::string_view tag);
bool IsOptionItemTag(std::string_view tag);
