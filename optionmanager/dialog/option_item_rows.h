#pragma once

#include "optionmanager/dialog/option_item_row.h"

#include <vector>

// The rows of the eleven option types (see POptionItemRow).

// Decimal text; digits and a minus sign may be typed. Text that is no integer is refused
// with "Invalid Value : <caption>" and the row shows the value again.
class PIntegerOptionItemRow : public POptionItemRow {
public:
    using POptionItemRow::POptionItemRow;
    bool FilterKey(char32_t c) override;
    void CommitEdit() override;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;
};

// As the integer row, for reals: "." or "," separates the decimals.
class PRealOptionItemRow : public PIntegerOptionItemRow {
public:
    using PIntegerOptionItemRow::PIntegerOptionItemRow;
    bool FilterKey(char32_t c) override;
    void CommitEdit() override;
};

class PStringOptionItemRow : public POptionItemRow {
public:
    using POptionItemRow::POptionItemRow;
    void CommitEdit() override;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;
};

// A check box: toggling sets the value at once.
class PBooleanOptionItemRow : public POptionItemRow {
public:
    using POptionItemRow::POptionItemRow;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;
};

// A read-only cell ("(텍스트)" for text of several lines) whose memo edits the whole text.
class PTextOptionItemRow : public POptionItemRow {
public:
    using POptionItemRow::POptionItemRow;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;
    QString ValueText() const override;
};

// One of the enumeration texts; choosing one sets its index.
class PEnumerationOptionItemRow : public POptionItemRow {
public:
    using POptionItemRow::POptionItemRow;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;
    QString ValueText() const override;
};

// One of the installed font families.
class PFontNameOptionItemRow : public POptionItemRow {
public:
    using POptionItemRow::POptionItemRow;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;
};

// Typed text, or a file chosen with the button.
class PFileNameOptionItemRow : public PStringOptionItemRow {
public:
    using PStringOptionItemRow::PStringOptionItemRow;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;
    // The chooser the button runs.
    virtual bool Choose(std::string& text) const;
};

// Typed text, or a folder chosen with the button.
class PPathNameOptionItemRow : public PFileNameOptionItemRow {
public:
    using PFileNameOptionItemRow::PFileNameOptionItemRow;

protected:
    bool Choose(std::string& text) const override;
};

// A swatch list of the standard colours, the colours met so far, and "다른 색상..." that
// opens the colour dialog; a new colour gets a swatch of its own before that entry.
class PColorOptionItemRow : public POptionItemRow {
public:
    using POptionItemRow::POptionItemRow;
    void RefreshRow() override;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;

private:
    void FillEntries();
    void HandleChoice(const std::string& value);

    std::vector<std::string> FExtraColors;
};

// A spin box between the item's bounds.
class PRangeOptionItemRow : public POptionItemRow {
public:
    using POptionItemRow::POptionItemRow;
    void CommitEdit() override;

protected:
    TdxInspectorRow* MakeRow(TdxInspectorRow* heading) override;
};

// The row class of the item's type; an integer row for a type outside the eleven.
std::unique_ptr<POptionItemRow> CreateOptionItemRow(
    TdxInspector& grid, std::shared_ptr<POptionItem> item, const TOptionRowChoosers& choosers);
