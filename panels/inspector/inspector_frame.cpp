/*
 * Builds the inspector panel and stands between its editors and the host. Requests travel outward:
 * editor callbacks are set to lambdas that call the frame's own event if the host has assigned
 * one. Elements travel inward: ClearInspection and AddInspectedElement hand them to the editors,
 * then Rebuild or RefreshValues makes the editors show them and ends in UpdateState, which derives
 * read-only, enabled state and strip text from the grid's selection. The property editor holds the
 * inspected elements, and the frame asks it for them instead of keeping a second list.
 * ConnectEditorEvents has to run before requests can reach the host.
 */
#include "panels/inspector/inspector_frame.h"

#include "framework/core/ordered_set.h"
#include "framework/extensions/constraint.h"
#include "framework/extensions/extensible_model.h"
#include "framework/model/model.h"
#include "nls/nls_startup.h"
#include "panels/common/shown_text.h"
#include "panels/editors/attachment_editor.h"
#include "panels/editors/attachment_rules.h"
#include "panels/editors/collection_editor_form.h"
#include "panels/editors/constraint_editor_form.h"
#include "panels/editors/documentation_editor.h"
#include "panels/editors/stereotype_selector_form.h"
#include "panels/editors/tagged_value_editor_form.h"
#include "panels/inspector/inspector_state.h"
#include "panels/inspector/property_editor.h"
#include "panels/inspector/uml_property_adaptor.h"
#include "panels/selectors/element_list_form.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/qt/controls/dx_page_control.h"
#include "platform/qt/controls/static_text.h"
#include "platform/qt/images/image_list.h"
#include "umlmodel/generated/uml_classes.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The result keeps the order of the arguments, so a picture is found by its position here and not
// by its number in the shared list: in { 59, 60, 63, 61, 62 } position 2 is picture 63. Reordering
// a call changes which value gets which picture.
QList<QIcon> SharedPictures(std::initializer_list<int> indexes)
{
    QList<QIcon> icons;
    for (int index : indexes)
        icons << SharedImageList().GetIcon(index);
    return icons;
}

// An empty strip two pixels high. The parent owns it, and the caller still has to place it in a
// layout.
QWidget* Gap(QWidget* parent)
{
    auto* gap = new QWidget(parent);
    gap->setFixedHeight(2);
    return gap;
}

} // namespace

// Members are initialised in the order the header declares them, so FClientPanel and FPageControl
// must stay declared ahead of the widgets that take them as parent. The widgets are given a Qt
// parent, while the adaptor alone is held by a unique_ptr, which matters in the destructor. Apart
// from application focus, no events are connected here; that is left to ConnectEditorEvents.
TInspectorFrame::TInspectorFrame(QWidget* parent)
    : TFrame(parent)
    , FClientPanel(new QWidget(this))
    , FTitleBar(new TAreaTitleBar(FClientPanel))
    , FSelectionText(new TStaticText(FClientPanel))
    , FPageControl(new TdxPageControl(FClientPanel))
    , FPropertyEditor(new TPropertyEditor(FPageControl))
    , FDocumentationEditor(new TDocumentationEditor(FPageControl))
    , FAttachmentEditor(new TAttachmentEditor(FPageControl))
    , FAdaptor(std::make_unique<PUMLPropertyAdaptor>())
    , FElementSelector(new TElementSelectorForm(this))
    , FElementList(new TElementListForm(this))
    , FStereotypeSelector(new TStereotypeSelectorForm(this))
    , FCollectionEditor(new TCollectionEditorForm(this))
    , FConstraintEditor(new TConstraintEditorForm(this))
    , FTaggedValueEditor(new TTaggedValueEditorForm(this))
{
    setObjectName("InspectorFrame");
    FClientPanel->setObjectName("ClientPanel");
    FTitleBar->setObjectName("InspectorTitleBar");
    FTitleBar->SetTitle(QStringLiteral("인스펙터"));
    // Never lower than 15 pixels, but higher when the size hint asks for it: a hint of 12 gives
    // 15, a hint of 22 gives 22.
    FTitleBar->setFixedHeight(std::max(15, FTitleBar->sizeHint().height()));
    FSelectionText->setObjectName("SelectionText");
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    FSelectionText->setFont(font);
    FSelectionText->setFrameShape(QFrame::Panel);
    FSelectionText->setFrameShadow(QFrame::Plain);
    // A label guesses the format by default, so a name that looks like markup would be rendered as
    // such. Plain text shows it literally.
    FSelectionText->setTextFormat(Qt::PlainText);
    FSelectionText->setWordWrap(true);
    FSelectionText->setText(QStringLiteral(" ( Nothing Selected )"));
    FPageControl->setObjectName("InspectorPageControl");
    FPageControl->setTabPosition(QTabWidget::South);
    FPageControl->setDocumentMode(true);
    FPageControl->addTab(FPropertyEditor, QStringLiteral("프로퍼티"));
    FPageControl->addTab(FDocumentationEditor, QStringLiteral("문서화"));
    FPageControl->addTab(FAttachmentEditor, QStringLiteral("첨부 파일"));
    // widget(0) is the property editor only because its tab is added first above. Adding another
    // tab ahead of it would move this name to the wrong page.
    FPageControl->widget(0)->setProperty("tabName", "PropertiesTab");
    FPropertyEditor->GetInspector()->SetDividerPos(167);

    auto* client = new QVBoxLayout(FClientPanel);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(FTitleBar);
    client->addWidget(Gap(FClientPanel));
    client->addWidget(FSelectionText);
    client->addWidget(Gap(FClientPanel));
    // The stretch of 1 gives the spare height to the pages, so the title bar, gaps and selection
    // strip do not grow with the panel.
    client->addWidget(FPageControl, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClientPanel);

    // The pictures of the grid's image rows and row icons, from the shared list.
    FPropertyEditor->SetImages(TPropertyImages::Visibility, SharedPictures({ 46, 47, 48, 49 }));
    FPropertyEditor->SetImages(TPropertyImages::Aggregation, SharedPictures({ 119, 121, 122 }));
    FPropertyEditor->SetImages(TPropertyImages::Pseudostate, SharedPictures({ 36, 37, 38, 39, 40, 41, 42 }));
    FPropertyEditor->SetImages(TPropertyImages::ActionKind, SharedPictures({ 59, 60, 63, 61, 62 }));
    FPropertyEditor->SetRowImages(SharedPictures({ 3, 105, 56, 1 }));

    // The application reports focus changes for all its widgets, so HandleFocusChanged has to sort
    // out the ones that concern this panel.
    connect(qApp, &QApplication::focusChanged, this,
        [this](QWidget* old, QWidget* now) { HandleFocusChanged(old, now); });
    LocalizeForm(this, "NLS\\INSPECTOR.LNG");
    UpdateState();
}

TInspectorFrame::~TInspectorFrame()
{
    // The child widgets are destroyed later, by the base class, and a focus change at that point
    // could still call HandleFocusChanged on a frame whose own members are already gone. Cutting
    // the connection first prevents that.
    disconnect(qApp, nullptr, this, nullptr);
    // FAdaptor is destroyed with the frame's members, before the base class deletes the child
    // widgets. The grid must let go of it here, or it would keep a pointer to a deleted adaptor
    // while it is being destroyed itself.
    FPropertyEditor->SetAdaptor(nullptr);
}

// Each lambda looks at the frame's event when it fires, not when it is connected, so the host may
// assign or replace handlers before or after this call. A request whose event is unset is dropped
// silently. The sender argument changes on the way: the host receives the frame, not the editor.
void TInspectorFrame::ConnectEditorEvents()
{
    FPropertyEditor->OnPropertySelect = [this](TPropertyEditor&, const std::string& caption) {
        if (OnPropertySelect)
            OnPropertySelect(*this, caption);
    };
    FDocumentationEditor->OnDocumentationChange
        = [this](TDocumentationEditor&, PModel* element, const std::string& text) {
              if (OnDocumentationChange)
                  OnDocumentationChange(*this, element, text);
          };
    FAttachmentEditor->OnOpenAttachment
        = [this](TAttachmentEditor&, const std::string& location, bool isURL) {
              if (OnOpenAttachment)
                  OnOpenAttachment(*this, location, isURL);
          };
    FAttachmentEditor->OnAddAttachment
        = [this](TAttachmentEditor&, PModel* element, const std::string& location) {
              if (OnAddAttachment)
                  OnAddAttachment(*this, element, location);
          };
    FAttachmentEditor->OnDeleteAttachment = [this](TAttachmentEditor&, PModel* element, int index) {
        if (OnDeleteAttachment)
            OnDeleteAttachment(*this, element, index);
    };
    FAttachmentEditor->OnChangeAttachment
        = [this](TAttachmentEditor&, PModel* element, int index, const std::string& location) {
              if (OnChangeAttachment)
                  OnChangeAttachment(*this, element, index, location);
          };
    FAttachmentEditor->OnMoveAttachment = [this](TAttachmentEditor&, PModel* element, int from, int to) {
        if (OnMoveAttachment)
            OnMoveAttachment(*this, element, from, to);
    };
    // Answered here and not forwarded: the selected row is one of the inputs that decide which
    // attachment commands are enabled.
    FAttachmentEditor->OnSelectAttachment = [this](TAttachmentEditor&, int) { UpdateAttachmentCommands(); };
    FAdaptor->SetPickers(FElementSelector, FElementList, FStereotypeSelector);
    ConnectAdaptor();
    // The grid gets the adaptor only after its pickers and events are set, so the adaptor is fully
    // wired from the grid's first use of it.
    FPropertyEditor->SetAdaptor(FAdaptor.get());
    ConnectFloatingEditors();
}

// Wires the collection, constraint and tagged-value editors in the same way as the tabs. It is the
// last step of ConnectEditorEvents.
void TInspectorFrame::ConnectFloatingEditors()
{
    TCollectionEditorForm& collections = *FCollectionEditor;
    // These are the same selector and list instances that the adaptor was given, so whatever state
    // a picker keeps is shared between the grid's rows and this editor.
    collections.SetPickers(FElementSelector, FElementList);
    collections.OnItemCreate = [this](TCollectionEditorForm&, PModel* owner, const std::string& collection,
                                   const std::string& kind, int code) {
        if (OnCreateCollectionItem)
            OnCreateCollectionItem(*this, owner, collection, kind, code);
    };
    // Delete and remove are separate requests: this one leaves as OnDeleteElement, while
    // OnItemRemove below leaves as OnRemoveCollectionItem. Both carry the same arguments, so
    // swapping them would still compile.
    collections.OnItemDelete
        = [this](TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element) {
              if (OnDeleteElement)
                  OnDeleteElement(*this, owner, collection, element);
          };
    collections.OnItemAdd
        = [this](TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element) {
              if (OnAddCollectionItem)
                  OnAddCollectionItem(*this, owner, collection, element);
          };
    collections.OnItemRemove
        = [this](TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element) {
              if (OnRemoveCollectionItem)
                  OnRemoveCollectionItem(*this, owner, collection, element);
          };
    collections.OnItemMove = [this](TCollectionEditorForm&, PModel* owner, const std::string& collection,
                                 PModel* element, int index) {
        if (OnMoveCollectionItem)
            OnMoveCollectionItem(*this, owner, collection, element, index);
    };
    collections.OnItemSelect
        = [this](TCollectionEditorForm&, PModel* owner, const std::string& collection, PModel* element) {
              if (OnSelectElement)
                  OnSelectElement(*this, owner, collection, element);
          };
    // Leaves through the same OnNameChange as a rename in the grid, so one host handler serves
    // both.
    collections.OnItemRename = [this](TCollectionEditorForm&, PModel* element, const std::string& name) {
        if (OnNameChange)
            OnNameChange(*this, element, name);
    };
    TConstraintEditorForm& constraints = *FConstraintEditor;
    constraints.OnConstraintAdd = [this](TConstraintEditorForm&, PExtensibleModel* element,
                                      const std::string& name, const std::string& body) {
        if (OnAddConstraint)
            OnAddConstraint(*this, element, name, body);
    };
    // The editor speaks of PExtensibleModel and PConstraint, the frame's event of PModel and
    // PElement. The pointers convert implicitly, which needs the full class definitions and
    // therefore the two extension headers included above.
    constraints.OnConstraintDelete
        = [this](TConstraintEditorForm&, PExtensibleModel* element, PConstraint* constraint) {
              if (OnDeleteConstraint)
                  OnDeleteConstraint(*this, element, constraint);
          };
    constraints.OnConstraintChange
        = [this](TConstraintEditorForm&, PExtensibleModel* element, PConstraint* constraint,
              const std::string& name, const std::string& body) {
              if (OnChangeConstraint)
                  OnChangeConstraint(*this, element, constraint, name, body);
          };
    constraints.OnConstraintMove
        = [this](TConstraintEditorForm&, PExtensibleModel* element, PConstraint* constraint, int index) {
              if (OnMoveConstraint)
                  OnMoveConstraint(*this, element, constraint, index);
          };
    TTaggedValueEditorForm& tags = *FTaggedValueEditor;
    tags.SetPicker(FElementList);
    // In this group p, s and t land in the profile, set and tag arguments of the frame's events.
    // All three are strings, so a changed order would compile without any warning and address the
    // wrong tag.
    tags.OnTaggedValueChange = [this](PExtensibleModel* e, const std::string& p, const std::string& s,
                                   const std::string& t, const std::string& v) {
        if (OnTaggedValueChange)
            OnTaggedValueChange(*this, e, p, s, t, v);
    };
    tags.OnTaggedValueReferenceChange = [this](PExtensibleModel* e, const std::string& p,
                                            const std::string& s, const std::string& t, PModel* m) {
        if (OnTaggedValueReferenceChange)
            OnTaggedValueReferenceChange(*this, e, p, s, t, m);
    };
    tags.OnTaggedValueItemAdd = [this](PExtensibleModel* e, const std::string& p, const std::string& s,
                                    const std::string& t, PModel* m) {
        if (OnTaggedValueItemAdd)
            OnTaggedValueItemAdd(*this, e, p, s, t, m);
    };
    tags.OnTaggedValueItemRemove = [this](PExtensibleModel* e, const std::string& p, const std::string& s,
                                       const std::string& t, PModel* m) {
        if (OnTaggedValueItemRemove)
            OnTaggedValueItemRemove(*this, e, p, s, t, m);
    };
    tags.OnTaggedValueItemMove = [this](PExtensibleModel* e, const std::string& p, const std::string& s,
                                     const std::string& t, PModel* m, int i) {
        if (OnTaggedValueItemMove)
            OnTaggedValueItemMove(*this, e, p, s, t, m, i);
    };
    tags.OnTaggedValueDefault
        = [this](PExtensibleModel* e, const std::string& p, const std::string& s, const std::string& t) {
              if (OnTaggedValueDefault)
                  OnTaggedValueDefault(*this, e, p, s, t);
          };
}

void TInspectorFrame::SetProject(PUMLProject* project)
{
    FElementSelector->SetProject(project);
}

// Returns nullptr for no element, for several, for one of another metaclass, and for one that is
// not a PModel. The count is checked first, so index 0 is asked for only when it exists.
PModel* TInspectorFrame::SingleInspected(const char* metaClass) const
{
    PElement* element = GetInspectedCount() == 1 ? GetInspectedAt(0) : nullptr;
    return element && element->IsKindOf(metaClass) ? dynamic_cast<PModel*>(element) : nullptr;
}

void TInspectorFrame::OpenCollectionEditor()
{
    if (PModel* element = SingleInspected("UMLModelElement"))
        FCollectionEditor->Open(element, "");
}

void TInspectorFrame::OpenConstraintEditor()
{
    if (auto* element = dynamic_cast<PExtensibleModel*>(SingleInspected("UMLModelElement")))
        FConstraintEditor->Open(element);
    // Runs even when nothing was opened, since it only derives the state again from the current
    // selection.
    UpdateState();
}

// Accepts a single extensible element without the metaclass test that the constraint editor needs.
// AddInspectedElement draws the same distinction when it hands elements to the two editors.
void TInspectorFrame::OpenTaggedValueEditor()
{
    PElement* element = GetInspectedCount() == 1 ? GetInspectedAt(0) : nullptr;
    if (auto* extensible = dynamic_cast<PExtensibleModel*>(element))
        FTaggedValueEditor->Open(extensible);
    UpdateState();
}

// Kept apart from ClearInspection, which leaves the collection editor alone. A host that wants
// this editor to let go of its owner has to call this as well.
void TInspectorFrame::DetachCollectionEditor()
{
    FCollectionEditor->Detach();
}

// Fills the adaptor's events, and must come before the grid receives the adaptor. Requests about
// one element carry that element, while attribute changes for several elements and stereotype
// changes carry the whole set.
void TInspectorFrame::ConnectAdaptor()
{
    PUMLPropertyAdaptor& adaptor = *FAdaptor;
    adaptor.OnNameChange = [this](PUMLPropertyAdaptor&, PElement* element, const std::string& name) {
        if (OnNameChange)
            OnNameChange(*this, element, name);
    };
    adaptor.OnAttributeChange
        = [this](PUMLPropertyAdaptor&, PElement* element, const std::string& name, const std::string& value) {
              if (OnAttributeChange)
                  OnAttributeChange(*this, element, name, value);
          };
    // The set is passed on by reference and not copied here.
    adaptor.OnElementsAttributeChange = [this](PUMLPropertyAdaptor&, const POrderedSet& elements,
                                            const std::string& name, const std::string& value) {
        if (OnElementsAttributeChange)
            OnElementsAttributeChange(*this, elements, name, value);
    };
    adaptor.OnReferenceChange
        = [this](PUMLPropertyAdaptor&, PElement* element, const std::string& name, PElement* target) {
              if (OnReferenceChange)
                  OnReferenceChange(*this, element, name, target);
          };
    adaptor.OnTypeChange = [this](PUMLPropertyAdaptor&, PElement* element, const std::string& key,
                               const std::string& text, PUMLClassifier* classifier) {
        if (OnTypeChange)
            OnTypeChange(*this, element, key, text, classifier);
    };
    adaptor.OnStereotypeChange = [this](PUMLPropertyAdaptor&, const POrderedSet& elements,
                                     const std::string& profile, const std::string& name) {
        if (OnStereotypeChange)
            OnStereotypeChange(*this, elements, profile, name);
    };
    adaptor.OnActionKindChange = [this](PUMLPropertyAdaptor&, PElement* element, const std::string& kind) {
        if (OnActionKindChange)
            OnActionKindChange(*this, element, kind);
    };
    // Answered here: the collection editor opens on the collection's page.
    adaptor.OnCollectionEdit
        = [this](PUMLPropertyAdaptor&, PElement* element, const std::string& collection) {
              // The adaptor reports a plain PElement, but the editor needs a PModel as owner; for
              // anything else nothing opens.
              if (auto* model = dynamic_cast<PModel*>(element))
                  FCollectionEditor->Open(model, collection);
          };
}

// The array order is a contract: position i is enabled by entry i of the table in
// UpdateAttachmentCommands. The actions are kept as plain pointers and are not owned, so they must
// stay alive as long as the frame may update them. The final update gives the new commands their
// proper state at once.
void TInspectorFrame::SetAttachmentCommands(const std::array<QAction*, 6>& commands, QMenu* menu)
{
    FAttachmentCommands = commands;
    FAttachmentEditor->SetContextMenu(menu);
    UpdateAttachmentCommands();
}

// Asked of the property editor each time, so the frame has no count of its own that could differ
// from the grid's.
int TInspectorFrame::GetInspectedCount() const
{
    return FPropertyEditor->GetElementCount();
}

PElement* TInspectorFrame::GetInspectedAt(int index) const
{
    return FPropertyEditor->GetElement(index);
}

// Empties the tabs and the two floating editors that are set from the selection. It does not call
// UpdateState, so the strip, the read-only flag and the enabled states still describe the old
// selection until Rebuild, RefreshValues or UpdateState runs.
void TInspectorFrame::ClearInspection()
{
    FPropertyEditor->ClearElements();
    FDocumentationEditor->SetElement(nullptr);
    FAttachmentEditor->SetElement(nullptr);
    FConstraintEditor->SetElement(nullptr);
    FTaggedValueEditor->SetElement(nullptr);
}

// Called once for each element, and each call decides again what the single-element editors show.
// When the first element brings the count to 1, they receive it; when a second brings it to 2,
// single becomes nullptr and they are emptied again, while the grid keeps both. As with
// ClearInspection, the caller has to finish with a rebuild or state update.
void TInspectorFrame::AddInspectedElement(PElement* element)
{
    FPropertyEditor->AddElement(element);
    PModel* single = GetInspectedCount() == 1 ? dynamic_cast<PModel*>(GetInspectedAt(0)) : nullptr;
    FDocumentationEditor->SetElement(single);
    FAttachmentEditor->SetElement(single);
    // Constraints are offered for UML model elements only, so this goes through the metaclass
    // test, while the tagged-value editor below takes any single extensible model.
    FConstraintEditor->SetElement(dynamic_cast<PExtensibleModel*>(SingleInspected("UMLModelElement")));
    FTaggedValueEditor->SetElement(dynamic_cast<PExtensibleModel*>(single));
}

// The fuller of the two refreshes for the grid and the tagged-value editor, which are rebuilt and
// not just given new values. It fits a changed set of elements. The collection editor is not
// touched.
void TInspectorFrame::Rebuild()
{
    FPropertyEditor->Rebuild();
    FDocumentationEditor->Reload();
    FAttachmentEditor->Reload();
    FConstraintEditor->Refresh();
    FTaggedValueEditor->Rebuild();
    // Comes last so that the enabled states and attachment commands are worked out after the
    // editors have reloaded.
    UpdateState();
}

// For changed values with the same elements inspected: the grid and the tagged-value editor
// refresh their values without a rebuild. Unlike Rebuild, this also refreshes the collection
// editor.
void TInspectorFrame::RefreshValues()
{
    FPropertyEditor->RefreshValues();
    FDocumentationEditor->Reload();
    FAttachmentEditor->Reload();
    UpdateSelectionText();
    FCollectionEditor->Refresh();
    FConstraintEditor->Refresh();
    FTaggedValueEditor->RefreshValues();
    UpdateState();
}

void TInspectorFrame::PostEdits()
{
    FPropertyEditor->PostEdit();
    FDocumentationEditor->PostEdit();
}

// Takes everything from the grid's current selection and nothing from earlier calls, so it can be
// repeated at any time.
void TInspectorFrame::UpdateState()
{
    const TInspectionState state = InspectionStateOf(FPropertyEditor->GetInspection().GetSelection());
    // Read-only first: the attachment commands that the selection state updates depend on it.
    SetReadOnly(state.ReadOnly);
    SetSelectionState(state.SelectionState);
    UpdateSelectionText();
}

// State 0 disables all three tabs and state 1 enables them all. Any other value leaves only the
// grid enabled, because documentation and attachments work on a single element.
void TInspectorFrame::SetSelectionState(int state)
{
    FSelectionState = state;
    FPropertyEditor->SetEnabled(state != 0);
    FDocumentationEditor->SetEnabled(state == 1);
    FAttachmentEditor->SetEnabled(state == 1);
    if (state == 1)
        UpdateAttachmentCommands();
}

void TInspectorFrame::SetReadOnly(bool readOnly)
{
    // Editors are told only about a change. FReadOnly starts as false, so this relies on the
    // editors starting out writable too.
    if (readOnly == FReadOnly)
        return;
    FReadOnly = readOnly;
    FPropertyEditor->SetReadOnly(readOnly);
    FDocumentationEditor->SetReadOnly(readOnly);
    FAttachmentEditor->SetReadOnly(readOnly);
    FConstraintEditor->SetReadOnly(readOnly);
    FTaggedValueEditor->SetReadOnly(readOnly);
}

void TInspectorFrame::UpdateSelectionText()
{
    // It is measured at every resize: a name of a million characters took seconds each time.
    const QString text
        = ShownText(SelectionText(FPropertyEditor->GetInspection().GetSelection()), kShownLineLimit).Text;
    FSelectionText->setText(text);
    const QFontMetrics metrics(FSelectionText->font());
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Passes the width the text would have on a single line together with the room there is for
    // it: a frame 300 wide with a label border of 1 leaves 298.
    const int height = SelectionTextHeight(metrics.horizontalAdvance(text), metrics.height(),
        width() - 2 * FSelectionText->frameWidth(), border);
    // A long name would make the strip taller than the window and push the grid out of it.
    constexpr int kMostLines = 4;
    // With a line height of 13 and a border of 1 the limit is 4 * 13 + 4 * 1 = 56, so a computed
    // height of 95 becomes 56 and one of 30 stays. A result of zero or less leaves the strip at
    // its previous height.
    if (height > 0)
        FSelectionText->setFixedHeight(std::min(height, kMostLines * metrics.height() + 4 * border));
}

// Works out the six command states afresh from the attachment editor, the read-only flag and the
// selected row. Without an element the attachment count is passed as 0, so the null pointer is
// never followed.
void TInspectorFrame::UpdateAttachmentCommands()
{
    PModel* element = FAttachmentEditor->GetElement();
    const TAttachmentCommandStates states
        = AttachmentCommandStatesOf(FAttachmentEditor->isEnabled(), FReadOnly, element != nullptr,
            FAttachmentEditor->GetSelectedIndex(), element ? element->GetAttachmentCount() : 0, true);
    // Same order as FAttachmentCommands: the loop pairs the two by index, so a command added to
    // one must be added at the same place in the other.
    const bool enabled[]
        = { states.Open, states.Add, states.Edit, states.Delete, states.MoveUp, states.MoveDown };
    // Null entries are skipped. The array holds only nulls until SetAttachmentCommands is called,
    // and the host may leave single commands out after that.
    for (size_t i = 0; i < FAttachmentCommands.size(); ++i)
        if (FAttachmentCommands[i])
            FAttachmentCommands[i]->setEnabled(enabled[i]);
}

void TInspectorFrame::resizeEvent(QResizeEvent* event)
{
    TFrame::resizeEvent(event);
    // The strip's height depends on the panel's width: a narrower panel wraps the same name onto
    // more lines.
    UpdateSelectionText();
}

// Only crossing the edge of the panel counts. Moving from the grid to the documentation has both
// widgets inside, so nothing happens. A null widget, as when the application gains or loses focus,
// counts as outside.
void TInspectorFrame::HandleFocusChanged(QWidget* old, QWidget* now)
{
    auto inside = [this](const QWidget* widget) {
        // The floating editors and pickers are children of the frame, not of FClientPanel, so
        // moving focus into one of them counts as leaving the panel.
        return widget && (widget == FClientPanel || FClientPanel->isAncestorOf(widget));
    };
    if (!inside(old) && inside(now)) {
        // The title bar changes before the event is raised, so a host handler already finds it in
        // its new state. Deactivation below keeps the same order.
        FTitleBar->SetActive(true);
        if (OnActivate)
            OnActivate(*this);
    } else if (inside(old) && !inside(now)) {
        FTitleBar->SetActive(false);
        if (OnDeactivate)
            OnDeactivate(*this);
    }
}
