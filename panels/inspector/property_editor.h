#pragma once

#include "panels/inspector/property_inspection.h"
#include "platform/qt/controls/frame.h"

#include <QIcon>
#include <QList>

#include <functional>
#include <map>
#include <string>
#include <vector>

class PAbstractPropertyAdaptor;
class PElement;
class TFlatPanel;
class TdxInspector;
class TdxInspectorRow;

// The property grid of the inspector: the rows of the inspected elements (merged when there
// are several, see PPropertyInspection) in a grid, under category rows in the order in which
// each category first occurs. Edits go to the adaptor as (key, text); a cell left as it was
// sends nothing. Rows are rebuilt from scratch at every Rebuild.
class TPropertyEditor : public TFrame {
    Q_OBJECT
public:
    explicit TPropertyEditor(QWidget* parent = nullptr);
    ~TPropertyEditor() override;

    TdxInspector* GetInspector() const { return FInspector; }
    PPropertyInspection& GetInspection() { return FInspection; }

    // Not owned; the previous adaptor is let go.
    void SetAdaptor(PAbstractPropertyAdaptor* adaptor) { FInspection.SetAdaptor(adaptor); }
    void ClearElements() { FInspection.ClearElements(); }
    void AddElement(PElement* element) { FInspection.AddElement(element); }
    int GetElementCount() const { return FInspection.GetElementCount(); }
    PElement* GetElement(int index) const { return FInspection.GetElement(index); }
    bool GetReadOnly() const { return FInspection.GetReadOnly(); }
    // Also the adaptor's; then Rebuild.
    void SetReadOnly(bool readOnly);
    void Rebuild();
    // Rereads every row's value; rebuilds rows collected for an element freed since.
    void RefreshValues();
    // Commits the edit in progress.
    void PostEdit();
    void SetEnabled(bool enabled);

    // The pictures of image rows and the row icons (0 plain value, 1 reference, 2
    // enumeration, 3 collection).
    void SetImages(TPropertyImages list, const QList<QIcon>& images);
    void SetRowImages(const QList<QIcon>& images);

    // The user moved to another value row (its caption).
    std::function<void(TPropertyEditor& sender, const std::string& caption)> OnPropertySelect;
    // The grid got the focus.
    std::function<void(TPropertyEditor& sender)> OnEnter;

private:
    void BuildRows();
    void ApplyRowValue(TdxInspectorRow& row);
    int IndexOfRow(const TdxInspectorRow* row) const;

    TFlatPanel* FClientPanel;
    TdxInspector* FInspector;
    PPropertyInspection FInspection;
    // The value rows, in the order of the properties, and the text each showed last.
    std::vector<TdxInspectorRow*> FRows;
    std::vector<std::string> FShownTexts;
    std::map<TPropertyImages, QList<QIcon>> FImages;
};
