#pragma once

#include <functional>
#include <memory>
#include <string>

class POptionItem;
class QString;
class TOptionValue;
class TdxInspector;
class TdxInspectorRow;

// What rows ask of the user besides typing: the system colour, file and folder dialogs.
// Each answers false when the user cancels; the value passed in is the starting point.
struct TOptionRowChoosers {
    std::function<bool(int32_t& color)> ChooseColor;
    std::function<bool(std::string& fileName)> ChooseFile;
    std::function<bool(std::string& folder)> ChooseFolder;
};

// One option item shown as one row of the options dialog's grid. The grid owns the row it
// shows; this object edits the item through it. Edits change the item at once; the caption
// is bold while the item differs from its saved value.
class POptionItemRow {
public:
    POptionItemRow(TdxInspector& grid, std::shared_ptr<POptionItem> item, const TOptionRowChoosers& choosers);
    virtual ~POptionItemRow();
    POptionItemRow(const POptionItemRow&) = delete;
    POptionItemRow& operator=(const POptionItemRow&) = delete;

    POptionItem& GetItem() const { return *FItem; }
    TdxInspectorRow* GetRow() const { return FRow; }

    // Makes the grid row under the heading, sets it up and shows the item.
    void CreateRow(TdxInspectorRow* heading);
    // Caption, text and boldness from the item.
    virtual void RefreshRow();
    // False discards a typed character.
    virtual bool FilterKey(char32_t c);
    // Takes the row's edited text into the item.
    virtual void CommitEdit();

protected:
    // Makes the grid row of the row's kind under the heading and sets it up.
    virtual TdxInspectorRow* MakeRow(TdxInspectorRow* heading) = 0;
    // The row's text for the item's value.
    virtual QString ValueText() const;
    // The item takes the value when it differs and passes the item's check; then the row
    // shows the item again.
    void Assign(const TOptionValue& value);
    TdxInspector& Grid() const { return FGrid; }
    const TOptionRowChoosers& Choosers() const { return FChoosers; }

private:
    TdxInspector& FGrid;
    std::shared_ptr<POptionItem> FItem;
    const TOptionRowChoosers& FChoosers;
    TdxInspectorRow* FRow = nullptr;
};
