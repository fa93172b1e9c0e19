#pragma once

#include "panels/common/element_handle.h"
#include "platform/qt/controls/frame.h"

#include <functional>
#include <string>

class PModel;
class QPlainTextEdit;
class TFlatPanel;

// The inspector's documentation tab: one memo with the inspected element's documentation.
// Leaving the memo (or PostEdit) with a text other than the element's raises
// OnDocumentationChange; the editor changes nothing itself.
class TDocumentationEditor : public TFrame {
    Q_OBJECT
public:
    explicit TDocumentationEditor(QWidget* parent = nullptr);

    // Null when none or gone.
    PModel* GetElement() const;
    // Set directly by the inspector frame; nil detaches.
    void SetElement(PModel* element);
    // The memo shows the element's documentation; without an element it keeps its text. A
    // documentation longer than kShownDocumentationLimit characters is shown cut, read only.
    void Reload();
    void PostEdit();
    bool GetReadOnly() const { return FReadOnly; }
    // Whether the memo shows the documentation cut.
    bool IsCut() const { return FCut; }
    void SetReadOnly(bool readOnly);
    void SetEnabled(bool enabled);
    QPlainTextEdit* GetMemo() const { return FMemo; }

    std::function<void(TDocumentationEditor& sender, PModel* element, const std::string& text)>
        OnDocumentationChange;
    std::function<void(TDocumentationEditor& sender)> OnEnter;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TFlatPanel* FClientPanel;
    QPlainTextEdit* FMemo;
    TElementHandle FElement;
    bool FReadOnly = false;
    bool FCut = false;
};
