#pragma once

#include "optionmanager/interfaces/option_type.h"
#include "optionmanager/schema/option_value.h"

#include <string>

class XmlElement;

// One declared option: its key, texts, and three values in the canonical form of its type.
// - Value: the current value; DefaultValue: the schema's default (empty until one passes
//   the check); SavedValue: what was last read from or written to the option store.
// - Changed: Value differs from SavedValue, or a stored text failed its check and the
//   default stands in for it until the next save.
// Values that fail the type's check are ignored without a message.
class POptionItem {
public:
    explicit POptionItem(OptionType type)
        : FType(type)
    {
    }
    virtual ~POptionItem() = default;
    POptionItem(const POptionItem&) = delete;
    POptionItem& operator=(const POptionItem&) = delete;

    OptionType GetType() const { return FType; }
    const std::string& GetKey() const { return FKey; }
    const std::string& GetCaption() const { return FCaption; }
    const std::string& GetDescription() const { return FDescription; }
    const TOptionValue& GetSavedValue() const { return FSavedValue; }
    bool GetChanged() const { return FChanged; }

    // The value in the canonical form of the type; a value that fails the check gives the
    // type's empty value (for a colour the no-colour number).
    virtual TOptionValue ConvertValue(const TOptionValue& value) const = 0;
    // The default when the schema gives none.
    virtual TOptionValue GetTypeDefault() const = 0;
    virtual bool IsValidValue(const TOptionValue& value) const = 0;
    // Fills the item from its schema element; false rejects the item.
    virtual bool ReadFromXML(const XmlElement& element);

    // The current value; one that fails the check is first replaced by the default.
    TOptionValue GetValue();
    void SetValue(const TOptionValue& value);
    TOptionValue GetDefaultValue() const;
    void SetDefaultValue(const TOptionValue& value);
    void SetCaption(std::string caption) { FCaption = std::move(caption); }
    void SetDescription(std::string description) { FDescription = std::move(description); }

    // A value read from the option store or just written to it. Null: the invalid-value
    // message, nothing changes. Valid: it becomes Value and SavedValue, Changed clears.
    // Invalid: the default becomes Value and SavedValue and Changed is set, so that the
    // next save writes the default over the unusable stored text.
    void AssignStoredText(const TOptionValue& value);
    // A stored value that is no text at all: treated like an invalid text.
    void RejectStoredValue();
    void RestoreSavedValue();

private:
    OptionType FType;
    std::string FKey;
    std::string FCaption;
    std::string FDescription;
    TOptionValue FValue;
    TOptionValue FDefaultValue;
    TOptionValue FSavedValue;
    bool FChanged = false;
};
