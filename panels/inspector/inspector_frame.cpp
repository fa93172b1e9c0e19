#include "panels/inspector/inspector_frame.h"

#include "framework/core/ordered_set.h"
#include "framework/model/model.h"
#include "nls/nls_startup.h"
#include "panels/editors/attachment_editor.h"
#include "panels/editors/attachment_rules.h"
#include "panels/editors/documentation_editor.h"
#include "panels/inspector/inspector_state.h"
#include "panels/inspector/property_editor.h"
#include "panels/inspector/uml_property_adaptor.h"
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

namespace {

QList<QIcon> SharedPictures(std::initializer_list<int> indexes)
{
    QList<QIcon> icons;
    for (int index : indexes)
        icons << SharedImageList().GetIcon(index);
    return icons;
}

QWidget* Gap(QWidget* parent)
{
    auto* gap = new QWidget(parent);
    gap->setFixedHeight(2);
    return gap;
}

} // namespace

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
{
    setObjectName("InspectorFrame");
    FClientPanel->setObjectName("ClientPanel");
    FTitleBar->setObjectName("InspectorTitleBar");
    FTitleBar->SetTitle(QStringLiteral("인스펙터"));
    FTitleBar->setFixedHeight(std::max(15, FTitleBar->sizeHint().height()));
    FSelectionText->setObjectName("SelectionText");
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    font.setBold(true);
    FSelectionText->setFont(font);
    FSelectionText->setFrameShape(QFrame::Panel);
    FSelectionText->setFrameShadow(QFrame::Plain);
    FSelectionText->setTextFormat(Qt::PlainText);
    FSelectionText->setWordWrap(true);
    FSelectionText->setText(QStringLiteral(" ( Nothing Selected )"));
    FPageControl->setObjectName("InspectorPageControl");
    FPageControl->setTabPosition(QTabWidget::South);
    FPageControl->setDocumentMode(true);
    FPageControl->addTab(FPropertyEditor, QStringLiteral("프로퍼티"));
    FPageControl->addTab(FDocumentationEditor, QStringLiteral("문서화"));
    FPageControl->addTab(FAttachmentEditor, QStringLiteral("첨부 파일"));
    FPageControl->widget(0)->setProperty("tabName", "PropertiesTab");
    FPropertyEditor->GetInspector()->SetDividerPos(167);

    auto* client = new QVBoxLayout(FClientPanel);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(FTitleBar);
    client->addWidget(Gap(FClientPanel));
    client->addWidget(FSelectionText);
    client->addWidget(Gap(FClientPanel));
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

    connect(qApp, &QApplication::focusChanged, this,
        [this](QWidget* old, QWidget* now) { HandleFocusChanged(old, now); });
    LocalizeForm(this, "NLS\\INSPECTOR.LNG");
    UpdateState();
}

TInspectorFrame::~TInspectorFrame()
{
    disconnect(qApp, nullptr, this, nullptr);
    FPropertyEditor->SetAdaptor(nullptr);
}

void TInspectorFrame::ConnectEditorEvents(
    PElementSelector* selector, PElementListSelector* list, PStereotypeSelector* stereotypes)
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
    FAttachmentEditor->OnSelectAttachment = [this](TAttachmentEditor&, int) { UpdateAttachmentCommands(); };
    FAdaptor->SetPickers(selector, list, stereotypes);
    ConnectAdaptor();
    FPropertyEditor->SetAdaptor(FAdaptor.get());
}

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
}

void TInspectorFrame::SetAttachmentCommands(const std::array<QAction*, 6>& commands, QMenu* menu)
{
    FAttachmentCommands = commands;
    FAttachmentEditor->SetContextMenu(menu);
    UpdateAttachmentCommands();
}

int TInspectorFrame::GetInspectedCount() const
{
    return FPropertyEditor->GetElementCount();
}

PElement* TInspectorFrame::GetInspectedAt(int index) const
{
    return FPropertyEditor->GetElement(index);
}

void TInspectorFrame::ClearInspection()
{
    FPropertyEditor->ClearElements();
    FDocumentationEditor->SetElement(nullptr);
    FAttachmentEditor->SetElement(nullptr);
}

void TInspectorFrame::AddInspectedElement(PElement* element)
{
    FPropertyEditor->AddElement(element);
    PModel* single = GetInspectedCount() == 1 ? dynamic_cast<PModel*>(GetInspectedAt(0)) : nullptr;
    FDocumentationEditor->SetElement(single);
    FAttachmentEditor->SetElement(single);
}

void TInspectorFrame::Rebuild()
{
    FPropertyEditor->Rebuild();
    FDocumentationEditor->Reload();
    FAttachmentEditor->Reload();
    UpdateState();
}

void TInspectorFrame::RefreshValues()
{
    FPropertyEditor->RefreshValues();
    FDocumentationEditor->Reload();
    FAttachmentEditor->Reload();
    UpdateSelectionText();
    UpdateState();
}

void TInspectorFrame::PostEdits()
{
    FPropertyEditor->PostEdit();
    FDocumentationEditor->PostEdit();
}

void TInspectorFrame::UpdateState()
{
    const TInspectionState state = InspectionStateOf(FPropertyEditor->GetInspection().GetSelection());
    // Read-only first: the attachment commands that the selection state updates depend on it.
    SetReadOnly(state.ReadOnly);
    SetSelectionState(state.SelectionState);
    UpdateSelectionText();
}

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
    if (readOnly == FReadOnly)
        return;
    FReadOnly = readOnly;
    FPropertyEditor->SetReadOnly(readOnly);
    FDocumentationEditor->SetReadOnly(readOnly);
    FAttachmentEditor->SetReadOnly(readOnly);
}

void TInspectorFrame::UpdateSelectionText()
{
    const QString text
        = QString::fromStdString(SelectionText(FPropertyEditor->GetInspection().GetSelection()));
    FSelectionText->setText(text);
    const QFontMetrics metrics(FSelectionText->font());
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int height = SelectionTextHeight(metrics.horizontalAdvance(text), metrics.height(),
        width() - 2 * FSelectionText->frameWidth(), border);
    if (height > 0)
        FSelectionText->setFixedHeight(height);
}

void TInspectorFrame::UpdateAttachmentCommands()
{
    PModel* element = FAttachmentEditor->GetElement();
    const TAttachmentCommandStates states
        = AttachmentCommandStatesOf(FAttachmentEditor->isEnabled(), FReadOnly, element != nullptr,
            FAttachmentEditor->GetSelectedIndex(), element ? element->GetAttachmentCount() : 0, true);
    const bool enabled[]
        = { states.Open, states.Add, states.Edit, states.Delete, states.MoveUp, states.MoveDown };
    for (size_t i = 0; i < FAttachmentCommands.size(); ++i)
        if (FAttachmentCommands[i])
            FAttachmentCommands[i]->setEnabled(enabled[i]);
}

void TInspectorFrame::resizeEvent(QResizeEvent* event)
{
    TFrame::resizeEvent(event);
    UpdateSelectionText();
}

void TInspectorFrame::HandleFocusChanged(QWidget* old, QWidget* now)
{
    auto inside = [this](const QWidget* widget) {
        return widget && (widget == FClientPanel || FClientPanel->isAncestorOf(widget));
    };
    if (!inside(old) && inside(now) && OnActivate)
        OnActivate(*this);
    else if (inside(old) && !inside(now) && OnDeactivate)
        OnDeactivate(*this);
}
