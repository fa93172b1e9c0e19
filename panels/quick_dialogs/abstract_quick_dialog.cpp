/*
 * Runs the small edit window that opens over a view: it lays out its panels, turns keys and clicks
 * into handler calls and decides when the text is applied. Many handlers are empty here, so what a
 * key or button does to the model is not settled in this code. Losing the activation counts as
 * pressing Enter, unless the dialog is closing or a modal box or menu is up. A few flags steer
 * this: FModal counts open modal scopes, FConcealed marks a window on its way out, and FAbandoned
 * one whose view is gone.
 */
#include "panels/quick_dialogs/abstract_quick_dialog.h"

#include "framework/views/view.h"
#include "panels/quick_dialogs/quick_dialog_choice.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "platform/device/drawing_tools.h"
#include "platform/qt/device/qt_text_metrics.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegion>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <utility>

PAbstractQuickDialog::TModalScope::TModalScope(PAbstractQuickDialog& dialog)
    : FDialog(dialog)
{
    // Scopes may nest, so this is a count: a message box raised while a popup scope is open makes
    // it 2, and only the step back to 0 returns the focus.
    ++FDialog.FModal;
}

PAbstractQuickDialog::TModalScope::~TModalScope()
{
    if (--FDialog.FModal > 0)
        return;
    FDialog.ReturnFromModal();
    // Asked again from here, the deletion waits for the loop the scope was opened from.
    if (std::exchange(FDialog.FDeleteHeld, false))
        FDialog.deleteLater();
}

PAbstractQuickDialog::PAbstractQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : TQuickDialogForm(parent)
    , FManager(manager)
{
    // Needs the widgets, which the base form's constructor has to have made by now.
    ConnectControls();
    WatchTarget(FView);
}

PAbstractQuickDialog::~PAbstractQuickDialog() = default;

void PAbstractQuickDialog::ConnectControls()
{
    connect(LeftButton1, &QToolButton::clicked, this, [this] { LeftButton1Click(); });
    connect(LeftButton2, &QToolButton::clicked, this, [this] { LeftButton2Click(); });
    connect(RightButton1, &QToolButton::clicked, this, [this] { RightButton1Click(); });
    connect(RightButton2, &QToolButton::clicked, this, [this] { RightButton2Click(); });
    connect(RightButton3, &QToolButton::clicked, this, [this] { RightButton3Click(); });
    connect(RightButton4, &QToolButton::clicked, this, [this] { RightButton4Click(); });
    NameEdit->installEventFilter(this);
    connect(NameEdit, &QPlainTextEdit::textChanged, this, [this] { AdjustEditWidth(); });
    ComboBox->installEventFilter(this);
    // Only an editable combo box has a line edit. It receives the focus and keys itself, so it
    // needs the filter too.
    if (ComboBox->lineEdit())
        ComboBox->lineEdit()->installEventFilter(this);
    connect(ComboBox, &QComboBox::activated, this, [this](int) { ComboBoxClick(); });
    // A handler learns which item was chosen by its position in the group, so reordering the
    // actions changes the meaning of the index.
    const QList<QAction*> visibility = VisibilityGroup->actions();
    for (int i = 0; i < visibility.size(); ++i)
        connect(visibility[i], &QAction::triggered, this, [this, i] { VisibilityItemClick(i); });
    const QList<QAction*> association = AssociationGroup->actions();
    // Only the first three actions report an index, 0 to 2, so the group must hold at least three.
    // Navigable has its own handler.
    for (int i = 0; i < 3; ++i)
        connect(association[i], &QAction::triggered, this, [this, i] { AssociationItemClick(i); });
    connect(Navigable, &QAction::triggered, this, [this] { NavigableClick(); });
}

void PAbstractQuickDialog::WatchTarget(PObjectHandleBase& handle)
{
    // Told while the object is being freed: the window closes afterwards, from the loop.
    handle.OnFreed = [this] {
        QMetaObject::invokeMethod(
            this, [this] { Abandon(); }, Qt::QueuedConnection);
    };
}

// Returns the text as it would be stored: in a one-line edit each line break, for instance from a
// paste, becomes one blank, so two lines a and b read as "a b".
std::string PAbstractQuickDialog::GetShownText() const
{
    std::string text = NameEdit->toPlainText().toStdString();
    if (!EditTakesLineBreaks())
        std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Setting the text fires textChanged and thereby AdjustEditWidth. The flag is cleared last, so
// that only later typing counts as a modification.
void PAbstractQuickDialog::SetShownText(const std::string& text)
{
    NameEdit->setPlainText(QString::fromStdString(text));
    SetEditModified(false);
}

bool PAbstractQuickDialog::IsEditModified() const
{
    return NameEdit->document()->isModified();
}

void PAbstractQuickDialog::SetEditModified(bool modified)
{
    NameEdit->document()->setModified(modified);
}

void PAbstractQuickDialog::SetupControls() { }

void PAbstractQuickDialog::Open(PView* view, PModel*, int)
{
    // The view comes first, because IsTargetAlive and whatever the next two steps look up depend
    // on it.
    FView.Set(view);
    PlaceControls();
    LoadElement();
}

void PAbstractQuickDialog::PlaceControls() { }
void PAbstractQuickDialog::LoadElement() { }
void PAbstractQuickDialog::BuildEditText() { }
void PAbstractQuickDialog::ResetControls() { }
void PAbstractQuickDialog::ShowEditText() { }

// Measures the whole text as a single run; line breaks do not split it.
int PAbstractQuickDialog::MeasureEditText()
{
    return QFontMetrics(NameEdit->font()).horizontalAdvance(NameEdit->toPlainText());
}

// Selects the whole text, so that typing replaces it. TakeActivation leaves the selection alone,
// since it returns to a text already being edited.
void PAbstractQuickDialog::FocusEditor()
{
    ClipToPanels();
    activateWindow();
    raise();
    NameEdit->setFocus();
    NameEdit->selectAll();
}

void PAbstractQuickDialog::HandleDeactivate()
{
    // A box took the activation: one of the dialog's own gives it back when it closes; after
    // anyone else's, the dialog waits for the user.
    if (!IsOpen() || IsModal() || IsModalWindowUp())
        return;
    // The view may be gone while its queued notice is still waiting, so this is asked again before
    // anything is applied.
    if (!IsTargetAlive()) {
        Abandon();
        return;
    }
    ApplyOnDeactivate();
}

// Applies by the same route as the Enter key. A failure is known only through the flag that
// RaiseExpression sets, so it is cleared before the attempt.
void PAbstractQuickDialog::ApplyOnDeactivate()
{
    SetApplyFailed(false);
    DispatchKey(Qt::Key_Return, Qt::NoModifier);
    if (GetApplyFailed()) {
        // The text stays for correction.
        SetApplyFailed(false);
        // The error box ran an event loop, in which the view may have been freed and the dialog
        // abandoned.
        if (FAbandoned)
            return;
        show();
        TakeActivation();
    }
}

bool PAbstractQuickDialog::IsModalWindowUp()
{
    return QApplication::activeModalWidget() != nullptr;
}

void PAbstractQuickDialog::ReturnFromModal()
{
    if (IsOpen())
        TakeActivation();
}

void PAbstractQuickDialog::TakeActivation()
{
    activateWindow();
    QWidget::raise();
    NameEdit->setFocus();
}

void PAbstractQuickDialog::LeftButton1Click() { }
void PAbstractQuickDialog::LeftButton2Click() { }
void PAbstractQuickDialog::RightButton1Click() { }
void PAbstractQuickDialog::RightButton2Click() { }
void PAbstractQuickDialog::RightButton3Click() { }
void PAbstractQuickDialog::RightButton4Click() { }
void PAbstractQuickDialog::NameEditKeyDown(int, Qt::KeyboardModifiers) { }
void PAbstractQuickDialog::NameEditKeyUp(int, Qt::KeyboardModifiers) { }
void PAbstractQuickDialog::NameEditEnter() { }
void PAbstractQuickDialog::ComboBoxEnter() { }
void PAbstractQuickDialog::ComboBoxClick() { }
void PAbstractQuickDialog::ComboBoxKeyDown(int, Qt::KeyboardModifiers) { }
void PAbstractQuickDialog::VisibilityItemClick(int) { }
void PAbstractQuickDialog::AssociationItemClick(int) { }
void PAbstractQuickDialog::NavigableClick() { }

bool PAbstractQuickDialog::ApplyQuickDialog()
{
    return true;
}

void PAbstractQuickDialog::Cancel()
{
    close();
}

void PAbstractQuickDialog::ApplyAndClose() { }
void PAbstractQuickDialog::ApplyAndInsert() { }
void PAbstractQuickDialog::GoPrevious() { }
void PAbstractQuickDialog::MoveFeatureUp() { }
void PAbstractQuickDialog::GoNext() { }
void PAbstractQuickDialog::MoveFeatureDown() { }
void PAbstractQuickDialog::InsertFeature() { }
void PAbstractQuickDialog::DeleteFeature() { }

// Common entry for command keys. Escape passes even when the view is gone, since cancelling only
// closes the window; other keys give up the dialog then. Ctrl picks the second meaning: Up goes to
// the previous item, Ctrl+Up moves the feature itself.
void PAbstractQuickDialog::DispatchKey(int key, Qt::KeyboardModifiers shift)
{
    if (FAbandoned)
        return;
    if (key != Qt::Key_Escape && !IsTargetAlive()) {
        Abandon();
        return;
    }
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Escape:
        Cancel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl)
            ApplyAndInsert();
        else
            ApplyAndClose();
        break;
    case Qt::Key_Up:
        if (ctrl)
            MoveFeatureUp();
        else
            GoPrevious();
        break;
    case Qt::Key_Down:
        if (ctrl)
            MoveFeatureDown();
        else
            GoNext();
        break;
    case Qt::Key_Insert:
        // Shift+Insert pastes.
        if (!shift.testFlag(Qt::ShiftModifier))
            InsertFeature();
        break;
    case Qt::Key_Delete:
        // Plain Delete is left to the text edit; only Ctrl+Delete removes the feature.
        if (ctrl)
            DeleteFeature();
        break;
    default:
        break;
    }
}

QRegion PAbstractQuickDialog::PanelsRegion() const
{
    // Asked relative to the dialog, so the answer is right before the window itself is shown. The
    // bar and the three panels are alternatives: a visible bar hides the others from the result.
    if (BasePanel->isVisibleTo(this))
        return BasePanel->geometry();
    QRegion region;
    for (QFrame* panel : { LeftPanel, MiddlePanel, RightPanel })
        if (panel->isVisibleTo(this))
            region += panel->geometry();
    return region;
}

void PAbstractQuickDialog::ClipToPanels()
{
    setMask(PanelsRegion());
}

// With panels 40, 102 and 60 wide the sum is 202 and the window becomes 404 wide. The spare half
// must not be seen or catch clicks, hence the clipping at the end. The lower bound of 1 keeps the
// size valid when no panel is visible.
void PAbstractQuickDialog::FitFormToPanels()
{
    int width = 0, height = 0;
    if (BasePanel->isVisibleTo(this)) {
        width = BasePanel->width();
        height = BasePanel->height();
    } else {
        for (QFrame* panel : { LeftPanel, MiddlePanel, RightPanel })
            if (panel->isVisibleTo(this))
                width += panel->width();
        if (LeftPanel->isVisibleTo(this))
            height = LeftPanel->height();
        if (MiddlePanel->isVisibleTo(this))
            height = std::max(height, MiddlePanel->height());
    }
    // Twice as large, so that the edit grows without moving the window.
    setFixedSize(std::max(1, 2 * width), std::max(1, 2 * height));
    ClipToPanels();
}

void PAbstractQuickDialog::AdjustEditWidth()
{
    const int fontSize = std::max(0, QFontInfo(NameEdit->font()).pointSize());
    // Grows but does not shrink with the text: a text of 120 with font size 10 widens an edit of
    // 100 to 140, and deleting down to 60 keeps the 140. MaxEditWidth caps both.
    const int width = std::min(
        std::max(MeasureEditText() + 2 * fontSize, NameEdit->width()), static_cast<int>(MaxEditWidth));
    if (width == NameEdit->width())
        return;
    NameEdit->resize(width, NameEdit->height());
    if (BasePanel->isVisibleTo(this)) {
        // An empty list means the order given last time.
        LayoutBar({});
    } else {
        LayoutPanels();
    }
}

// Lines the controls up on the bar from left to right. Widths of 100 and 20 end at Border + 121,
// so the bar is 2 * Border + 122 wide.
void PAbstractQuickDialog::LayoutBar(std::initializer_list<QWidget*> order)
{
    if (order.size() > 0)
        FBarOrder.assign(order.begin(), order.end());
    BasePanel->move(0, 0);
    BasePanel->show();
    int x = Border + 1;
    for (QWidget* control : FBarOrder) {
        // A new parent hides the widget and resets its position, so move and show have to follow.
        control->setParent(BasePanel);
        control->move(x, Border + 1);
        control->show();
        x += control->width();
    }
    BasePanel->setFixedSize(x + Border + 1, BarHeight);
    FitFormToPanels();
}

void PAbstractQuickDialog::LayoutPanels()
{
    int x = 0;
    if (LeftPanel->isVisibleTo(this)) {
        LeftPanel->move(0, 0);
        x = LeftPanel->width();
    }
    // The edit sits one pixel inside its panel on each side: an edit of 100 by 20 makes a panel of
    // 102 by 22. The right panel then starts where this one ends, so it moves as the edit grows.
    NameEdit->move(1, 1);
    MiddlePanel->setFixedSize(NameEdit->width() + 2, NameEdit->height() + 2);
    MiddlePanel->move(x, 0);
    x += MiddlePanel->width();
    if (RightPanel->isVisibleTo(this))
        RightPanel->move(x, 0);
    FitFormToPanels();
}

QFont PAbstractQuickDialog::ViewFont(const PView& view, bool zoomedSize)
{
    TFont font;
    font.SetName(view.GetFontFace());
    font.SetStyle(view.GetFontStyle());
    // Size 9 at a zoom of 0.5 is 4.5 and becomes 4; very small zooms are held at 1, as a font
    // needs a positive size. Without zoomedSize the font keeps its default size.
    if (zoomedSize)
        font.SetSize(std::max(1, Truncated(view.GetFontSize() * ViewZoom(&view))));
    return ToQFont(font);
}

void PAbstractQuickDialog::PlaceAt(int left, int top)
{
    move(left, top);
}

// One popup menu serves three groups, so the others are hidden first. The position is in screen
// coordinates. The scope must enclose exec, or the activation lost to the menu would apply and
// close the dialog.
void PAbstractQuickDialog::PopupGroup(QActionGroup* group, int x, int y)
{
    for (QActionGroup* each : { VisibilityGroup, ActionGroup, AssociationGroup })
        SetGroupVisible(each, each == group);
    TModalScope modal(*this);
    QuickDialogPopup->exec(QPoint(x, y));
}

bool PAbstractQuickDialog::IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

// Returns whether the call went through. Only Exception is turned into a box; anything else thrown
// passes on to the caller, with the scope still closed on the way.
bool PAbstractQuickDialog::RaiseExpression(const std::function<void()>& raise)
{
    TModalScope modal(*this);
    try {
        raise();
        return true;
    } catch (const Exception& error) {
        SetApplyFailed(true);
        TMessageRequest request;
        request.Text = error.what();
        request.Kind = TMessageKind::Error;
        request.Buttons = mbOK;
        // Beside the dialog, leaving the text it complains about in sight, and the dialog's:
        // above it, and handing the activation back to it when it closes.
        const QRect shown = PanelsRegion().boundingRect().translated(mapToGlobal(QPoint(0, 0)));
        request.Beside = TScreenArea { shown.x(), shown.y(), shown.width(), shown.height() };
        request.OwnerWindow = winId();
        // The keys come back to the text for its correction when the box closes (the scope's
        // end), so that a click elsewhere tries it again and says why.
        ShowMessageBox(request);
        return false;
    }
}

// A view taken out of its diagram counts as gone, even though the object still exists.
bool PAbstractQuickDialog::IsTargetAlive() const
{
    const PView* view = FView.Get();
    return view && view->GetDiagramView();
}

void PAbstractQuickDialog::Abandon()
{
    // Both flags are set before the window hides, so the resulting loss of activation is not taken
    // for a wish to apply.
    FAbandoned = true;
    Conceal();
    close();
}

void PAbstractQuickDialog::Conceal()
{
    FConcealed = true;
    hide();
}

bool PAbstractQuickDialog::IsOpen() const
{
    return isVisible() && !FConcealed && !FAbandoned;
}

bool PAbstractQuickDialog::event(QEvent* event)
{
    // Deleting the dialog inside a nested loop would pull it from under the functions still
    // running on it. The event is swallowed and remembered, and the last scope to close asks
    // again.
    if (event->type() == QEvent::DeferredDelete && IsModal()) {
        FDeleteHeld = true;
        return true;
    }
    return TQuickDialogForm::event(event);
}

bool PAbstractQuickDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool inCombo = watched == ComboBox || (ComboBox->lineEdit() && watched == ComboBox->lineEdit());
    if (watched == NameEdit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!IsModifierKey(key->key())) {
                // Remembers the modifiers of each key held down, once per key; a repeat only
                // refreshes them. After Ctrl+Enter with Ctrl released first, the release of Enter
                // thus still counts as Ctrl+Enter.
                const auto held = std::ranges::find(FPressedKeys, key->key(), &TPressedKey::Key);
                if (held == FPressedKeys.end())
                    FPressedKeys.push_back({ key->key(), key->modifiers() });
                else
                    held->Shift = key->modifiers();
            }
            NameEditKeyDown(key->key(), key->modifiers());
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Ctrl+Enter never becomes a line break; Enter only in the note's edit.
            if (enter && (key->modifiers().testFlag(Qt::ControlModifier) || !EditTakesLineBreaks()))
                return true;
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // A modifier let go before the key must not end the stroke: the key is still to
            // come, with the modifiers it was pressed with.
            if (key->isAutoRepeat() || IsModifierKey(key->key()))
                break;
            const auto held = std::ranges::find(FPressedKeys, key->key(), &TPressedKey::Key);
            // A key pressed before the dialog had the focus, such as the Enter that opened it, is
            // released here without an entry and must not act.
            if (held == FPressedKeys.end())
                break;
            const Qt::KeyboardModifiers shift = held->Shift;
            // Removed before the handler runs, because the handler may move the focus, and
            // FocusOut clears the list.
            FPressedKeys.erase(held);
            NameEditKeyUp(key->key(), shift);
            break;
        }
        case QEvent::FocusIn:
            NameEditEnter();
            break;
        case QEvent::FocusOut:
            // The keys go elsewhere now (a box over the dialog): a key held down meanwhile is
            // let go there, or pressed again there, and its release here is not the dialog's.
            FPressedKeys.clear();
            break;
        default:
            break;
        }
    } else if (inCombo) {
        if (event->type() == QEvent::FocusIn && watched == ComboBox->lineEdit()) {
            ComboBoxEnter();
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            ComboBoxKeyDown(key->key(), key->modifiers());
            // These keys have been handled above and end here, so the combo box does not react to
            // them a second time.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
                return true;
        }
    }
    return TQuickDialogForm::eventFilter(watched, event);
}

void PAbstractQuickDialog::showEvent(QShowEvent* event)
{
    TQuickDialogForm::showEvent(event);
    FocusEditor();
}

void PAbstractQuickDialog::closeEvent(QCloseEvent* event)
{
    // Set before anything else, so that the activation lost by closing does not apply the text.
    FConcealed = true;
    TQuickDialogForm::closeEvent(event);
    // The keys go back to the window the dialog was opened over; without a window manager
    // nothing else would give them back.
    if (event->isAccepted() && isActiveWindow() && parentWidget())
        parentWidget()->window()->activateWindow();
}

void PAbstractQuickDialog::changeEvent(QEvent* event)
{
    TQuickDialogForm::changeEvent(event);
    // The event also comes when the window gains the activation; only the loss matters.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        HandleDeactivate();
}
