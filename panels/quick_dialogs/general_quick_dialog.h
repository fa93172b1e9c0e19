#pragma once

#include "panels/quick_dialogs/abstract_quick_dialog.h"

#include <cstdint>

class PModel;
enum class TMessageKey : uint16_t;

// The base of every dialog but the note's, and the name dialog of elements without a more
// specific one: the element's notation text with its visibility. Enter, Ctrl+Enter and a
// loss of focus apply the text and close; a refused text keeps the dialog open.
class PGeneralQuickDialog : public PAbstractQuickDialog {
    Q_OBJECT
public:
    PGeneralQuickDialog(PQuickDialogManager& manager, QWidget* parent);

    // Nil once the element is freed.
    PModel* GetElement() const { return FElement.Get(); }
    int GetIndex() const { return FIndex; }
    int GetCurrentVisibility() const { return FCurrentVisibility; }

    void SetupControls() override;
    // Element := the element given, else the view's model; then the base.
    void Open(PView* view, PModel* element, int index) override;
    void PlaceControls() override;
    void LoadElement() override;
    void ResetControls() override;
    void BuildEditText() override;
    void ShowEditText() override;
    bool ApplyQuickDialog() override;
    void ApplyAndClose() override;
    void ApplyAndInsert() override;
    void LeftButton2Click() override;
    void VisibilityItemClick(int position) override;
    void NameEditKeyUp(int key, Qt::KeyboardModifiers shift) override;

protected:
    // Raises the expression event of the element's kind with the text.
    virtual void ApplyExpression(PModel* element, const std::string& text);
    void ShowVisibilityGlyph();
    // The screen point just under a button's row, where its popup opens.
    QPoint PointUnder(const QWidget* button) const;
    // Applies the text and hides the dialog before a model event, so that the loss of focus
    // the change causes applies nothing; false (nothing hidden) when the text is refused.
    bool ApplyAndHide();
    // The three-panel layout over a node's name compartment: the edit covers it, the left
    // panel sits just left of the node. `shift` is 1 for most node dialogs.
    void PlaceOverName(int shift);
    // The left panel with the visibility button, the edit of that size and the right panel
    // with the right buttons not hidden, side by side.
    void ShowPanels(int editWidth, int editHeight, Qt::Alignment alignment);
    // Resets the glyph and hint of one button.
    static void SetButton(QToolButton* button, int image, const std::string& hint);
    // Which keys the edit passes on when released.
    virtual bool IsDispatchedKey(int key) const;
    bool IsTargetAlive() const override;
    // The view's font face and style on the edit, and for a node its size at the zoom.
    void ApplyViewFont(bool withSize);
    // Asks for the name of a new element while the dialog waits, so the box taking the focus
    // applies nothing; false when cancelled or left empty.
    bool QueryNewName(TMessageKey prompt, std::string& name);

private:
    PObjectHandle<PModel> FElement;
    int FIndex = -1;
    int FCurrentVisibility = -1;
};
