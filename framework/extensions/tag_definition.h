#pragma once

#include "framework/core/object.h"
#include "framework/extensions/tag_type_kind.h"

#include <string>
#include <string_view>
#include <vector>

class PTagDefinitionSet;

// One typed tag of a profile: what a tagged value of that tag holds and its default.
class PTagDefinition : public PObject {
    MORVANE_DECLARE_CLASS(PTagDefinition)
public:
    explicit PTagDefinition(std::string name)
        : FName(std::move(name))
    {
    }

    const std::string& GetName() const { return FName; }
    TagTypeKind GetTagType() const { return FTagType; }
    void SetTagType(TagTypeKind tagType) { FTagType = tagType; }
    // The meta-class name of the targets of reference and collection tags.
    const std::string& GetReferenceType() const { return FReferenceType; }
    void SetReferenceType(std::string referenceType) { FReferenceType = std::move(referenceType); }
    const std::string& GetDefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(std::string value) { FDefaultValue = std::move(value); }
    // Shown read-only by the tagged-value editor, without a reset to the default.
    bool GetLock() const { return FLock; }
    void SetLock(bool lock) { FLock = lock; }
    PTagDefinitionSet* GetTagDefinitionSet() const { return FTagDefinitionSet; }

    // The values of an enumeration tag, in order.
    int GetLiteralCount() const { return static_cast<int>(FLiterals.size()); }
    // Raises the list-index error out of range.
    const std::string& GetLiteralAt(int index) const;
    // Ignores letter case; -1 when absent.
    int IndexOfLiteral(std::string_view text) const;
    void AddLiteral(std::string literal) { FLiterals.push_back(std::move(literal)); }

private:
    friend class PTagDefinitionSet;

    std::string FName;
    TagTypeKind FTagType = tkInteger;
    std::string FReferenceType;
    std::string FDefaultValue;
    bool FLock = false;
    PTagDefinitionSet* FTagDefinitionSet = nullptr;
    std::vector<std::string> FLiterals;
};
