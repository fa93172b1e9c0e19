/*
 * Shows an element's tagged values in a tool window and passes the edits on to its host. Data
 * comes down one path: Rebuild finds the profiles for the tabs, FillSets the sets of the current
 * tab, ChooseSet hands one set to the set inspector, and RefreshValues fills in the values. Edits
 * go the other way, from the set inspector through the constructor's relays to the host's
 * handlers. FProfiles runs parallel to the tabs and FSets to the combo box, so a widget's index is
 * also the vector's.
 */
#include "panels/editors/tagged_value_editor_form.h"

#include "framework/core/html_help.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/profile.h"
#include "framework/extensions/tag_definition_set.h"
#include "nls/messages/message_table.h"
#include "nls/nls_startup.h"
#include "panels/editors/editor_placement.h"
#include "panels/editors/editor_texts.h"
#include "panels/editors/tag_definition_set_inspector.h"
#include "panels/editors/tagged_value_collection_editor_form.h"
#include "panels/editors/tagged_value_rules.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/qt/controls/help_topic.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

// FSetInspector takes references to the grid and the collection dialog, so the header must declare
// it after both: members are initialised in declaration order. It is also destroyed before QWidget
// deletes the child widgets, so the references hold for its whole life.
TTaggedValueEditorForm::TTaggedValueEditorForm(QWidget* parent)
    : QWidget(parent, Qt::Tool)
    , FTabs(new QTabBar(this))
    , FSetBox(new QComboBox(this))
    , FInspector(new TdxInspector(this))
    , FDefaultButton(new QPushButton(QStringLiteral("기본값으로 설정(&D)"), this))
    , FCloseButton(new QPushButton(QStringLiteral("닫기"), this))
    , FHelpButton(new QPushButton(QStringLiteral("도움말(&H)"), this))
    , FCollectionDialog(new TTaggedValueCollectionEditorForm(this))
    , FSetInspector(std::make_unique<PTagDefinitionSetInspector>(*FInspector, *FCollectionDialog))
{
    setObjectName("TaggedValueEditorForm");
    setWindowTitle(QStringLiteral("확장 속성 편집기"));
    resize(380, 420);
    FTabs->setObjectName("TaggedValueTabControl");
    auto* setLabel = new QLabel(QStringLiteral("속성 집합(&S):"), this);
    setLabel->setObjectName("TagDefinitionSetLabel");
    setLabel->setBuddy(FSetBox);
    FSetBox->setObjectName("TagDefinitionSetComboBox");
    auto* valueLabel = new QLabel(QStringLiteral("속성 값(&P):"), this);
    valueLabel->setObjectName("TaggedValueLabel");
    valueLabel->setBuddy(FInspector);
    FInspector->setObjectName("Inspector");
    FInspector->SetDividerPos(188);
    FDefaultButton->setObjectName("DefaultButton");
    FDefaultButton->setEnabled(false);
    FCloseButton->setObjectName("CloseButton");
    FHelpButton->setObjectName("HelpButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FCloseButton);
    buttons->addWidget(FHelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTabs);
    layout->addWidget(setLabel);
    layout->addWidget(FSetBox);
    layout->addWidget(valueLabel);
    layout->addWidget(FInspector, 1);
    layout->addWidget(FDefaultButton, 0, Qt::AlignRight);
    layout->addLayout(buttons);

    PTagDefinitionSetInspector& inspector = *FSetInspector;
    // The relays below test the public handler when the event comes, not now, so the host may
    // assign or replace its handlers at any time after construction; an unset one drops the event.
    inspector.OnStateChanged = [this] { UpdateDefaultButton(); };
    inspector.OnTaggedValueChange = [this](PExtensibleModel* e, const std::string& p, const std::string& s,
                                        const std::string& t, const std::string& v) {
        if (OnTaggedValueChange)
            OnTaggedValueChange(e, p, s, t, v);
    };
    inspector.OnTaggedValueReferenceChange = [this](PExtensibleModel* e, const std::string& p,
                                                 const std::string& s, const std::string& t, PModel* m) {
        if (OnTaggedValueReferenceChange)
            OnTaggedValueReferenceChange(e, p, s, t, m);
    };
    inspector.OnTaggedValueItemAdd = [this](PExtensibleModel* e, const std::string& p, const std::string& s,
                                         const std::string& t, PModel* m) {
        if (OnTaggedValueItemAdd)
            OnTaggedValueItemAdd(e, p, s, t, m);
    };
    inspector.OnTaggedValueItemRemove = [this](PExtensibleModel* e, const std::string& p,
                                            const std::string& s, const std::string& t, PModel* m) {
        if (OnTaggedValueItemRemove)
            OnTaggedValueItemRemove(e, p, s, t, m);
    };
    inspector.OnTaggedValueItemMove = [this](PExtensibleModel* e, const std::string& p, const std::string& s,
                                          const std::string& t, PModel* m, int i) {
        if (OnTaggedValueItemMove)
            OnTaggedValueItemMove(e, p, s, t, m, i);
    };
    inspector.OnTaggedValueDefault
        = [this](PExtensibleModel* e, const std::string& p, const std::string& s, const std::string& t) {
              if (OnTaggedValueDefault)
                  OnTaggedValueDefault(e, p, s, t);
          };
    connect(FTabs, &QTabBar::currentChanged, this, [this] {
        FillSets(nullptr);
        RefreshValues();
    });
    // activated comes only from the user's choice, not from the setCurrentIndex in FillSets, so
    // filling the box does not run this as well.
    connect(FSetBox, &QComboBox::activated, this, [this](int index) {
        ChooseSet(index);
        RefreshValues();
    });
    connect(FDefaultButton, &QPushButton::clicked, this, [this] { FSetInspector->SetDefault(); });
    connect(FCloseButton, &QPushButton::clicked, this, &QWidget::hide);
    SetHelpTopic(this, "ref_win_tagedit.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    LocalizeForm(this, "NLS\\TAGVALED.LNG");
    UpdateCaption();
}

// Defined here, where PTagDefinitionSetInspector is a complete type: the header only declares it,
// and unique_ptr needs the full type to delete it.
TTaggedValueEditorForm::~TTaggedValueEditorForm() = default;

PExtensibleModel* TTaggedValueEditorForm::GetElement() const
{
    return FElement.As<PExtensibleModel>();
}

void TTaggedValueEditorForm::SetElement(PExtensibleModel* element)
{
    FElement.Reset(element);
    FSetInspector->SetElement(element);
}

// show must come before Rebuild, which does nothing while the window is hidden. raise brings
// forward a window that was already open.
void TTaggedValueEditorForm::Open(PExtensibleModel* element)
{
    SetElement(element);
    PlaceCentred(*this);
    show();
    raise();
    Rebuild();
}

void TTaggedValueEditorForm::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    FSetInspector->SetReadOnly(readOnly);
}

void TTaggedValueEditorForm::SetPicker(PElementListSelector* list)
{
    FSetInspector->SetPicker(list);
    FCollectionDialog->SetPicker(list);
}

void TTaggedValueEditorForm::Rebuild(bool always)
{
    if (!isVisible() && !always)
        return;
    {
        // A removal can move the current tab and emit currentChanged, which would run FillSets on
        // the profiles of the previous element; FProfiles is replaced only further down.
        const QSignalBlocker blocker(FTabs);
        while (FTabs->count() > 0)
            FTabs->removeTab(0);
    }
    FSetBox->clear();
    FSets.clear();
    FSetInspector->SetSet(nullptr);
    FSetInspector->Rebuild();
    PExtensibleModel* element = GetElement();
    FProfiles = TaggedValueProfiles(element);
    if (!FProfiles.empty()) {
        // Blocked again, because the first addTab makes its tab current and setCurrentIndex may
        // change it: the handler would then call FillSets without the preferred set. FillSets is
        // called by hand instead. For profiles A, B, C and a stereotype with a set in B, start.Tab
        // is 1 and that set is preferred.
        const QSignalBlocker blocker(FTabs);
        for (PProfile* profile : FProfiles)
            FTabs->addTab(QString::fromStdString(profile->GetName()));
        const TTaggedValueStart start = TaggedValueStartOf(element, FProfiles);
        FTabs->setCurrentIndex(start.Tab);
        FillSets(start.PreferredSet);
    }
    RefreshValues(always);
}

// Without an element or a current tab (index -1) the list is empty. The preferred set is matched
// by name: sets X, Y, Z with Y preferred give chosen 1, no match gives 0, and an empty list gives
// -1, for which ChooseSet passes a null set.
void TTaggedValueEditorForm::FillSets(PTagDefinitionSet* preferred)
{
    FSetBox->clear();
    PExtensibleModel* element = GetElement();
    const int tab = FTabs->currentIndex();
    FSets = element && tab >= 0 && tab < static_cast<int>(FProfiles.size())
        ? ApplicableSets(FProfiles[static_cast<size_t>(tab)], element->GetClassName())
        : std::vector<PTagDefinitionSet*> {};
    int chosen = FSets.empty() ? -1 : 0;
    for (size_t i = 0; i < FSets.size(); ++i) {
        FSetBox->addItem(QString::fromStdString(FSets[i]->GetName()));
        if (preferred && FSets[i]->GetName() == preferred->GetName())
            chosen = static_cast<int>(i);
    }
    FSetBox->setCurrentIndex(chosen);
    ChooseSet(chosen);
}

void TTaggedValueEditorForm::ChooseSet(int index)
{
    FSetInspector->SetSet(
        index >= 0 && index < static_cast<int>(FSets.size()) ? FSets[static_cast<size_t>(index)] : nullptr);
    FSetInspector->Rebuild();
}

// Updates the values in the rows already built and leaves tabs and sets alone. An open collection
// dialog is reloaded too, so that its list keeps up with the model; caption and button follow
// because both depend on the element's present state.
void TTaggedValueEditorForm::RefreshValues(bool always)
{
    if (!isVisible() && !always)
        return;
    FSetInspector->RefreshValues();
    if (FCollectionDialog->isVisible())
        FCollectionDialog->Reload();
    UpdateCaption();
    UpdateDefaultButton();
}

void TTaggedValueEditorForm::UpdateCaption()
{
    setWindowTitle(QString::fromStdString(EditorCaption(
        MessageText(TMessageKey::TXT_TITLE_TAGGEDVALUEEDITORFORM), GetElement(), "Nothing Selected")));
}

void TTaggedValueEditorForm::UpdateDefaultButton()
{
    FDefaultButton->setEnabled(CanResetTag(GetElement(), FReadOnly, FSetInspector->FocusedTag()));
}
