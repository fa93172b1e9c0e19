/*
 * Shows an element's name and visibility in a small editor over its view, and applies changes
 * through the manager. LoadElement clears the controls and fills them from the element, while
 * PlaceControls sizes and positions them. ApplyQuickDialog is the one way the text reaches the
 * model; closing, hiding and the visibility menu go through it and stop if it fails. Derived
 * dialogs change what is shown and raised by overriding BuildEditText, ApplyExpression and
 * ResetControls.
 */
#include "panels/quick_dialogs/general_quick_dialog.h"

#include "appcore/notation/notation_text.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "nls/messages/message_table.h"
#include "panels/quick_dialogs/input_box.h"
#include "panels/quick_dialogs/quick_dialog_choice.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "panels/quick_dialogs/quick_dialog_texts.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QToolButton>

#include <algorithm>

PGeneralQuickDialog::PGeneralQuickDialog(PQuickDialogManager& manager, QWidget* parent)
    : PAbstractQuickDialog(manager, parent)
{
    WatchTarget(FElement);
}

void PGeneralQuickDialog::SetupControls()
{
    LeftButton1->hide();
    ComboBox->hide();
    RightPanel->hide();
}

void PGeneralQuickDialog::Open(PView* view, PModel* element, int index)
{
    // Without an element the view's own model is edited. Both fields are set before the base Open
    // runs, so code called from there finds the new target and not the previous one.
    FElement.Set(element ? element : (view ? view->GetModel() : nullptr));
    FIndex = index;
    PAbstractQuickDialog::Open(view, element, index);
}

void PGeneralQuickDialog::PlaceControls()
{
    PView* view = GetView();
    if (dynamic_cast<PUMLGeneralNodeView*>(view)) {
        PlaceOverName(1);
        return;
    }
    // Edges, swimlanes and anything else: one bar whose top-left corner is at the click.
    NameEdit->setFixedHeight(ButtonSize);
    NameEdit->resize(BarEditWidth, ButtonSize);
    NameEdit->setMinimumWidth(0);
    NameEdit->setMaximumWidth(MaxEditWidth);
    NameEdit->document()->setDefaultTextOption(QTextOption(Qt::AlignLeft));
    LeftPanel->hide();
    MiddlePanel->hide();
    LayoutBar({ LeftButton2, NameEdit });
    PlaceAt(GetOrigin().x + GetClickPoint().x, GetOrigin().y + GetClickPoint().y);
}

// Positions the panels over the name compartment, or over the whole node if it has none; a view
// that is not a general node is left alone. At zoom 2, a node 120 wide with a name 20 high gives
// an editor of 2 * 120 - 3 = 237 by 40.
void PGeneralQuickDialog::PlaceOverName(int shift)
{
    auto* node = dynamic_cast<PUMLGeneralNodeView*>(GetView());
    if (!node)
        return;
    const double z = ViewZoom(node);
    const PUMLNameCompartmentView* name = node->GetNameCompartment();
    const int32_t nameLeft = name ? name->GetLeft() : node->GetLeft();
    const int32_t nameTop = name ? name->GetTop() : node->GetTop();
    const int32_t nameHeight = name ? name->GetHeight() : node->GetHeight();
    ShowPanels(
        Truncated(z * (node->GetRight() - node->GetLeft()) - 3), Truncated(z * nameHeight), Qt::AlignHCenter);
    // Components are placed by their own box, every other node by its name compartment.
    const int32_t x = dynamic_cast<PUMLCustomComponentView*>(node) ? node->GetLeft() : nameLeft;
    // LeftPanel's width is read after ShowPanels has fixed it; the window is moved left by that
    // much.
    PlaceAt(Truncated(z * x) + GetOrigin().x + shift - LeftPanel->width(),
        Truncated(z * nameTop) + GetOrigin().y);
}

// Switches from the single bar to separate panels. The controls may still belong to the bar from
// an earlier opening, so they are given their parents again each time.
void PGeneralQuickDialog::ShowPanels(int editWidth, int editHeight, Qt::Alignment alignment)
{
    BasePanel->hide();
    LeftPanel->setFixedSize(SidePanelSize, SidePanelSize);
    LeftPanel->show();
    LeftButton2->setParent(LeftPanel);
    LeftButton2->move(Border, Border);
    // Qt hides a widget when its parent is set, so it must be shown again afterwards; the same
    // holds for NameEdit below.
    LeftButton2->show();
    MiddlePanel->show();
    NameEdit->setParent(MiddlePanel);
    NameEdit->setMinimumWidth(0);
    NameEdit->setMaximumWidth(MaxEditWidth);
    // A very small node would give a size of zero or less: a width of 2 at zoom 1 makes 2 - 3 =
    // -1, which is raised to 1.
    NameEdit->resize(std::max(1, editWidth), std::max(1, editHeight));
    NameEdit->setFixedHeight(NameEdit->height());
    NameEdit->document()->setDefaultTextOption(QTextOption(alignment));
    NameEdit->show();
    // The right panel holds the visible right buttons side by side.
    int buttons = 0;
    // Tests isHidden and not isVisible, because a button in a panel that is not on screen yet is
    // not visible though it was never hidden. If only the first and third are left, they stand at
    // Border and Border + ButtonSize, and the panel is 2 * ButtonSize + 2 wide.
    for (QToolButton* button : { RightButton1, RightButton2, RightButton3, RightButton4 })
        if (!button->isHidden()) {
            button->move(Border + buttons * ButtonSize, Border);
            ++buttons;
        }
    if (buttons > 0 && !RightPanel->isHidden())
        RightPanel->setFixedSize(buttons * ButtonSize + 2, SidePanelSize);
    LayoutPanels();
}

// ResetControls must come first, since it wipes the icon, the text and the font that the later
// steps set. ShowEditText displays what BuildEditText has stored, so these two cannot be swapped
// either.
void PGeneralQuickDialog::LoadElement()
{
    ResetControls();
    ShowVisibilityGlyph();
    BuildEditText();
    ShowEditText();
}

void PGeneralQuickDialog::ResetControls()
{
    NameEdit->clear();
    NameEdit->setReadOnly(false);
    SetEditText({});
    LeftButton2->setIcon({});
    // Takes back the view font that ApplyViewFont may have set for the element before.
    NameEdit->setFont(font());
    LeftButton2->setToolTip(QStringLiteral("Visibility"));
    NameEdit->setToolTip(QString::fromStdString(NameEditHint(GetElement())));
}

void PGeneralQuickDialog::SetButton(QToolButton* button, int image, const std::string& hint)
{
    button->setIcon(Image(image));
    button->setToolTip(QString::fromStdString(hint));
}

void PGeneralQuickDialog::ShowVisibilityGlyph()
{
    const auto* element = dynamic_cast<const PUMLModelElement*>(GetElement());
    // -1 stands for an element that has no visibility; it fails the range test below and leaves
    // the button without an icon.
    FCurrentVisibility = element ? static_cast<int>(element->GetVisibility()) : -1;
    // The visibility is added to imPublic, so the four images must be consecutive and in the order
    // of the visibility values: value 2 shows imPublic + 2.
    LeftButton2->setIcon(
        FCurrentVisibility >= 0 && FCurrentVisibility <= 3 ? Image(imPublic + FCurrentVisibility) : QIcon());
}

void PGeneralQuickDialog::BuildEditText()
{
    const auto* element = dynamic_cast<const PUMLModelElement*>(GetElement());
    SetEditText(element ? GetNameExpressionText(*element) : std::string());
}

void PGeneralQuickDialog::ApplyViewFont(bool withSize)
{
    const PView* view = GetView();
    if (!view)
        return;
    QFont edit = ViewFont(*view, withSize);
    // Without the view's size the editor keeps the pixel size of the dialog's own font and takes
    // just the rest from the view.
    if (!withSize)
        edit.setPixelSize(font().pixelSize());
    NameEdit->setFont(edit);
}

void PGeneralQuickDialog::ShowEditText()
{
    NameEdit->clear();
    // With nothing to show, the editor stays empty in the font that ResetControls gave it.
    if (GetEditText().empty())
        return;
    // Only node views pass their font size on; over edges and other views the text has the
    // dialog's size.
    ApplyViewFont(dynamic_cast<PUMLGeneralNodeView*>(GetView()) != nullptr);
    SetShownText(GetEditText());
}

// Returns true when there is nothing to apply, so callers can go on without a model event for
// unchanged text. False means that the expression was not taken.
bool PGeneralQuickDialog::ApplyQuickDialog()
{
    if (!IsEditModified())
        return true;
    const std::string text = Trim(GetShownText());
    PModel* element = GetElement();
    // On failure the stored text and the modified flag stay as they were, so the user's input is
    // kept and can be applied again.
    if (!RaiseExpression([&] { ApplyExpression(element, text); }))
        return false;
    SetEditText(text);
    SetEditModified(false);
    return true;
}

// Roles and objects have an expression with a classifier part and need their own calls; anything
// else is applied as a name. Derived dialogs override this to add their own kinds.
void PGeneralQuickDialog::ApplyExpression(PModel* element, const std::string& text)
{
    if (dynamic_cast<PUMLClassifierRole*>(element))
        GetManager().ApplyClassifierRoleExpression(element, text);
    else if (dynamic_cast<PUMLObject*>(element))
        GetManager().ApplyObjectExpression(element, text);
    else
        GetManager().ApplyNameExpression(element, text);
}

void PGeneralQuickDialog::ApplyAndClose()
{
    if (ApplyQuickDialog())
        close();
}

void PGeneralQuickDialog::ApplyAndInsert()
{
    ApplyAndClose();
}

// On failure the dialog stays visible with its text, and the caller must give up its step.
bool PGeneralQuickDialog::ApplyAndHide()
{
    if (!ApplyQuickDialog())
        return false;
    Conceal();
    return true;
}

bool PGeneralQuickDialog::QueryNewName(TMessageKey prompt, std::string& name)
{
    // Lasts until the function returns, so it covers the whole time the input box is open.
    TModalScope modal(*this);
    return QueryElementName(MessageText(TMessageKey::TXT_INPUT_ELEM_NAME), MessageText(prompt), name, this)
        && !name.empty();
}

// In global coordinates, x is the button's left edge and y the bottom of the row that holds it, so
// a menu opens below the whole row. The button must have a parent widget.
QPoint PGeneralQuickDialog::PointUnder(const QWidget* button) const
{
    const QWidget* row = button->parentWidget();
    return QPoint(button->mapToGlobal(QPoint(0, 0)).x(), row->mapToGlobal(QPoint(0, row->height())).y());
}

void PGeneralQuickDialog::LeftButton2Click()
{
    // Pending text is applied before the menu opens; if that fails, no menu appears and the text
    // stays for correction.
    if (!IsTargetAlive() || !ApplyQuickDialog())
        return;
    const QPoint at = PointUnder(LeftButton2);
    PopupGroup(VisibilityGroup, at.x(), at.y());
}

void PGeneralQuickDialog::VisibilityItemClick(int position)
{
    if (position == FCurrentVisibility || !GetElement())
        return;
    LeftButton2->setIcon({});
    GetManager().ChangeVisibility(GetElement(), position);
    // Reads the visibility back from the element, so the icon and FCurrentVisibility show what the
    // model now holds and not merely what was asked for.
    ShowVisibilityGlyph();
}

// Both Return and Enter are listed because Qt reports the main key and the keypad key under
// different codes.
bool PGeneralQuickDialog::IsDispatchedKey(int key) const
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// Other keys are left to the editor and cause no command here.
void PGeneralQuickDialog::NameEditKeyUp(int key, Qt::KeyboardModifiers shift)
{
    if (IsDispatchedKey(key))
        DispatchKey(key, shift);
}

// The project is let through without an owner, as it is the one type for which a missing owner
// does not count as removed.
bool PGeneralQuickDialog::IsTargetAlive() const
{
    const PModel* element = GetElement();
    // An element taken out of the model (an undone creation) has no owner any more.
    return PAbstractQuickDialog::IsTargetAlive() && element
        && (element->GetOwner() || dynamic_cast<const PUMLProject*>(element));
}
