#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Row kinds of the property grid; a property of any other kind gets no row.
enum TPropertyKind : uint8_t {
    pkText = 0,
    pkTextButton = 1,
    pkImage = 2,
    pkCheck = 3,
    pkPick = 4,
};

// The picture lists an image row may show; the grid holds the pictures.
enum class TPropertyImages : uint8_t { None, Visibility, Aggregation, Pseudostate, ActionKind };

// One row as an adaptor specifies it.
struct PProperty {
    // Identifies the property to the adaptor.
    std::string Key;
    // Caption of the category row above; compared as exact text ("General" and "General "
    // are two categories).
    std::string Category;
    std::string Caption;
    uint8_t Kind = pkText;
    // False makes text, button, check and pick rows read-only; image rows ignore it.
    bool Editable = true;
    // Dropped when more than one element is inspected.
    bool SingleSelectionOnly = false;
    // Dropped when the inspected elements are not all of one meta class.
    bool SameKindOnly = false;
    // Row icon: 0 a plain value, 1 a reference, 2 an enumeration or multiplicity, 3 a
    // collection; -1 none.
    int ImageIndex = -1;
    // Values of pick rows; values (and descriptions) of image rows.
    std::vector<std::string> Items;
    TPropertyImages Images = TPropertyImages::None;
    // Picture index of each item of an image row; empty: the item's own index.
    std::vector<int> ImageIndexes;
};

// The ordered row specifications of one element, as an adaptor appends them.
class PPropertySpecifier {
public:
    // A property with the defaults of PProperty, appended; the caller adjusts it.
    PProperty& AddProperty(
        const std::string& key, const std::string& category, uint8_t kind, const std::string& caption);
    // A property with exactly that key (case-sensitive) is listed.
    bool HasKey(const std::string& key) const;
    int GetCount() const { return static_cast<int>(FProperties.size()); }
    const PProperty& GetAt(int index) const { return *FProperties[static_cast<size_t>(index)]; }
    // Hands every property over and forgets them.
    std::vector<std::unique_ptr<PProperty>> TakeAll();
    void FreeAll() { FProperties.clear(); }

private:
    std::vector<std::unique_ptr<PProperty>> FProperties;
};
