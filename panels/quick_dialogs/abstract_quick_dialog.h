#pragma once

#include "framework/core/object_handle.h"
#include "panels/quick_dialogs/quick_dialog_form.h"
#include "platform/device/rect.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class PModel;
class PQuickDialogManager;
class PView;
class QFont;
class QRegion;

// The base of every quick dialog: the operations the dialog kinds override, the key
// dispatch, the window shape, the growing edit and the focus rules. A dialog is made hidden
// for one view, opened, shown, and frees itself when it closes. It holds its view weakly:
// once the view is freed or leaves its diagram, the dialog closes without applying.
class PAbstractQuickDialog : public TQuickDialogForm {
    Q_OBJECT
public:
    PAbstractQuickDialog(PQuickDialogManager& manager, QWidget* parent);
    ~PAbstractQuickDialog() override;

    PQuickDialogManager& GetManager() const { return FManager; }
    PView* GetView() const { return FView.Get(); }
    TPoint GetOrigin() const { return FOrigin; }
    void SetOrigin(TPoint origin) { FOrigin = origin; }
    TPoint GetClickPoint() const { return FClickPoint; }
    void SetClickPoint(TPoint point) { FClickPoint = point; }
    const std::string& GetEditText() const { return FEditText; }
    bool GetApplyFailed() const { return FApplyFailed; }
    // The text the edit shows now, as one text.
    std::string GetShownText() const;

    // Builds the controls for the dialog's kind; the manager calls it once, right after
    // making the dialog.
    virtual void SetupControls();
    // Base: View := view, then PlaceControls and LoadElement.
    virtual void Open(PView* view, PModel* element, int index);

    virtual void PlaceControls();
    virtual void LoadElement();
    virtual void BuildEditText();
    virtual void ResetControls();
    virtual void ShowEditText();
    // Width in pixels of the edit's text in the edit's font.
    virtual int MeasureEditText();
    virtual void FocusEditor();
    // The dialog lost the activation: a click elsewhere, which applies as ApplyOnDeactivate says.
    // Not while a modal window is up (a box of the dialog's or of anyone's): the dialog then
    // neither applies nor closes, and waits for the user.
    void HandleDeactivate();
    virtual void LeftButton1Click();
    virtual void LeftButton2Click();
    virtual void RightButton1Click();
    virtual void RightButton2Click();
    virtual void RightButton3Click();
    virtual void RightButton4Click();
    virtual void NameEditKeyDown(int key, Qt::KeyboardModifiers shift);
    // Only for a key whose press the edit saw since it last had the focus, with the modifiers
    // held then: a release whose press went to another window (the Esc that closed a box over
    // the dialog, the Enter that opened it) is no key stroke of the dialog's.
    virtual void NameEditKeyUp(int key, Qt::KeyboardModifiers shift);
    virtual void NameEditEnter();
    virtual void ComboBoxEnter();
    virtual void ComboBoxClick();
    virtual void ComboBoxKeyDown(int key, Qt::KeyboardModifiers shift);
    virtual void VisibilityItemClick(int position);
    virtual void AssociationItemClick(int position);
    virtual void NavigableClick();
    virtual bool ApplyQuickDialog();
    void Cancel();
    virtual void ApplyAndClose();
    virtual void ApplyAndInsert();
    virtual void GoPrevious();
    virtual void MoveFeatureUp();
    virtual void GoNext();
    virtual void MoveFeatureDown();
    virtual void InsertFeature();
    virtual void DeleteFeature();

    // Esc, Enter, Up, Down, Insert and Delete with their Ctrl and Shift states.
    void DispatchKey(int key, Qt::KeyboardModifiers shift);
    // Hides the dialog for good: a loss of focus from now on applies nothing.
    void Conceal();
    // Shown, neither hidden for good nor closing.
    bool IsOpen() const;
    // The window shows only its visible panels, and is twice as large as they are.
    void ClipToPanels();
    // The edit widens with its text (never narrower, at most MaxEditWidth), the panels
    // with it.
    void AdjustEditWidth();

protected:
    // While the dialog waits on a modal box or picker of its own, losing the focus to it
    // applies nothing, and the dialog is not deleted under it: a close meanwhile (its target
    // freed) deletes it once the outermost scope has ended.
    class TModalScope {
    public:
        explicit TModalScope(PAbstractQuickDialog& dialog);
        ~TModalScope();
        TModalScope(const TModalScope&) = delete;
        TModalScope& operator=(const TModalScope&) = delete;

    private:
        PAbstractQuickDialog& FDialog;
    };

    void SetEditText(const std::string& text) { FEditText = text; }
    void SetApplyFailed(bool failed) { FApplyFailed = failed; }
    bool IsModal() const { return FModal > 0; }
    // Whether a modal window of the program (a box of the dialog's or of anyone's) is up.
    static bool IsModalWindowUp();
    // Runs an expression event; a refusal is shown in an error box beside the dialog,
    // ApplyFailed is set and the answer is false.
    bool RaiseExpression(const std::function<void()>& raise);
    // Whether the view (and the element, where the dialog has one) are still part of the
    // model; a dialog whose target is gone closes without applying.
    virtual bool IsTargetAlive() const;
    // Closes at once, applying nothing.
    void Abandon();
    // The edit shows this text (replacing it) and is marked as not modified.
    void SetShownText(const std::string& text);
    bool IsEditModified() const;
    void SetEditModified(bool modified);
    // The form's height and width from the visible panels, then the window's shape.
    void FitFormToPanels();
    // Moves the window so that its top-left corner is at the screen point.
    void PlaceAt(int left, int top);
    // Pops the menu up at the screen point with only that group's items.
    void PopupGroup(QActionGroup* group, int x, int y);
    // The view's font face and style; with zoomedSize also its size at the view's zoom.
    static QFont ViewFont(const PView& view, bool zoomedSize);
    // What a click elsewhere does once HandleDeactivate lets it: Enter (ApplyAndClose); a
    // refused text stays for correction.
    virtual void ApplyOnDeactivate();
    // Whether Enter is a line break in the edit (the note dialog).
    virtual bool EditTakesLineBreaks() const { return false; }
    // Ctrl, Shift, Alt and the like: no key stroke of their own.
    static bool IsModifierKey(int key);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // A target freed under the dialog closes it, applying nothing.
    void WatchTarget(PObjectHandleBase& handle);
    // The one-bar layout: the controls named (the first call names them; an empty list
    // keeps them) side by side from the left on the bar, which takes their width.
    void LayoutBar(std::initializer_list<QWidget*> order);
    // Places the left, middle and right panels side by side around the edit's size.
    void LayoutPanels();

private:
    void ConnectControls();
    // What the window shows, in its own coordinates.
    QRegion PanelsRegion() const;
    // A box or picker of the dialog's own has closed: the activation comes back to the dialog.
    // On its way it may pass through the window the box was opened over, which is no click
    // elsewhere; once the dialog has it again, its next deactivation is the user's.
    void ReturnFromModal();
    // The activation back to the dialog, the keys to its edit.
    void TakeActivation();

    PQuickDialogManager& FManager;
    PObjectHandle<PView> FView;
    TPoint FOrigin {};
    TPoint FClickPoint {};
    std::string FEditText;
    bool FApplyFailed = false;
    int FModal = 0;
    // Deleted while a modal scope was open: deleted when the last one ends.
    bool FDeleteHeld = false;
    bool FAbandoned = false;
    // Hidden or closing: the window's own deactivation follows and must apply nothing.
    bool FConcealed = false;
    std::vector<QWidget*> FBarOrder;
    // The keys pressed in the edit and not yet released, with the modifiers held then, which
    // their releases report: Ctrl let go a moment before Enter still makes Ctrl+Enter.
    struct TPressedKey {
        int Key = 0;
        Qt::KeyboardModifiers Shift;
    };
    std::vector<TPressedKey> FPressedKeys;
};
