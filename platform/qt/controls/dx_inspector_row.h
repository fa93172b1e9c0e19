#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QTreeWidgetItem;
class TdxInspector;

// What a row shows and how its value is edited.
// - Category: a heading the other rows sit under; no value.
// - Text: typed text. ButtonText: typed text (unless read-only) and a button.
// - ImagePick: one of Items, shown with its picture and its description.
// - Check: a check box whose text is "True" when ticked and "False" when clear.
// - Pick: one of Items, or (unless DropDownOnly) typed text.
// - Popup: a read-only cell whose button opens a memo for the whole text.
// - Spin: an integer between MinValue and MaxValue in steps of Step.
enum class TdxRowKind { Category, Text, ButtonText, ImagePick, Check, Pick, Popup, Spin };

// One row of a TdxInspector, owned by it; setters show the change at once.
class TdxInspectorRow {
public:
    TdxInspectorRow(TdxInspector& grid, TdxRowKind kind, TdxInspectorRow* category, QTreeWidgetItem* item);
    TdxInspectorRow(const TdxInspectorRow&) = delete;
    TdxInspectorRow& operator=(const TdxInspectorRow&) = delete;

    TdxInspector& GetGrid() const { return FGrid; }
    TdxRowKind GetKind() const { return FKind; }
    bool IsCategory() const { return FKind == TdxRowKind::Category; }
    // The category row above; null for a category and for a row at the top.
    TdxInspectorRow* GetCategory() const { return FCategory; }
    QTreeWidgetItem* GetItem() const { return FItem; }

    const QString& GetCaption() const { return FCaption; }
    void SetCaption(const QString& caption);
    // Not shown; callers keep their key here.
    const QString& GetHint() const { return FHint; }
    void SetHint(const QString& hint) { FHint = hint; }
    const QString& GetText() const { return FText; }
    void SetText(const QString& text);
    bool IsChecked() const { return FText == QLatin1String("True"); }
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    // Index into the grid's row pictures; -1 for none.
    int GetImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    bool GetBoldCaption() const { return FBoldCaption; }
    void SetBoldCaption(bool bold);
    // Caption and value drawn in the grey text colour.
    bool GetGray() const { return FGray; }
    void SetGray(bool gray);

    // Pick and image rows.
    const QStringList& GetItems() const { return FItems; }
    void SetItems(const QStringList& items);
    bool GetDropDownOnly() const { return FDropDownOnly; }
    void SetDropDownOnly(bool dropDownOnly) { FDropDownOnly = dropDownOnly; }
    // Image rows: the shown text of each item (the item itself where missing), the pictures,
    // and the picture index of each item (the item's own index where missing).
    const QStringList& GetDescriptions() const { return FDescriptions; }
    void SetDescriptions(const QStringList& descriptions);
    const QList<QIcon>& GetImages() const { return FImages; }
    void SetImages(const QList<QIcon>& images);
    void SetImageIndexes(const QList<int>& indexes);
    QIcon ItemImage(int itemIndex) const;
    QString ItemDescription(int itemIndex) const;

    // Spin rows.
    int GetMinValue() const { return FMinValue; }
    int GetMaxValue() const { return FMaxValue; }
    int GetStep() const { return FStep; }
    void SetRange(int minValue, int maxValue, int step);

    // Popup rows.
    QSize GetPopupSize() const { return FPopupSize; }
    void SetPopupSize(QSize size) { FPopupSize = size; }
    const QString& GetPopupFontFamily() const { return FPopupFontFamily; }
    void SetPopupFontFamily(const QString& family) { FPopupFontFamily = family; }
    const QString& GetPopupCaption() const { return FPopupCaption; }
    void SetPopupCaption(const QString& caption) { FPopupCaption = caption; }

    // Typed characters of text rows pass through it; false discards one.
    std::function<bool(QChar)> KeyFilter;

    // Button rows: the button was pressed (also on a read-only row).
    std::function<void(TdxInspectorRow& row)> OnButtonClick;
    // Check rows: the box was clicked; the text is already the new one.
    std::function<void(TdxInspectorRow& row)> OnToggleClick;
    // Pick and image rows: a value was chosen from the drop-down; the text is already the chosen one.
    std::function<void(TdxInspectorRow& row)> OnCloseUp;
    // Popup rows: the memo opens with `text` (the row's text unless the handler changes it) ...
    std::function<void(TdxInspectorRow& row, QString& text)> OnPopup;
    // ... and closes with its text.
    std::function<void(TdxInspectorRow& row, const QString& text)> OnPopupClose;

private:
    void Changed();

    TdxInspector& FGrid;
    TdxRowKind FKind;
    TdxInspectorRow* FCategory;
    QTreeWidgetItem* FItem;
    QString FCaption;
    QString FHint;
    QString FText;
    bool FReadOnly = false;
    int FImageIndex = -1;
    bool FBoldCaption = false;
    bool FGray = false;
    QStringList FItems;
    bool FDropDownOnly = false;
    QStringList FDescriptions;
    QList<QIcon> FImages;
    QList<int> FImageIndexes;
    int FMinValue = 0;
    int FMaxValue = 100;
    int FStep = 1;
    QSize FPopupSize { 300, 200 };
    QString FPopupFontFamily;
    QString FPopupCaption;
};
