/*
 * Runs a three-page wizard that picks a pattern, fills in its parameters and applies it. Prepare
 * loads the repository into the tree; choosing a pattern there loads it and builds one grid row
 * for each parameter. Next on the second page validates the rows, which stores their values in the
 * pattern's own parameters, and the result page and ApplyPattern then work from that pattern. Rows
 * and tree items point into what the manager holds, so they have to be cleared before the
 * repository is loaded again. The project open at Prepare is remembered and compared again before
 * elements are picked, rows are validated or the pattern is applied.
 */
#include "addins/patterns/wizards/sorvik_form.h"

#include "addins/kit/client/open_project.h"
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/server/library_folder.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/patterns/pattern_script.h"
#include "addins/patterns/wizards/pattern_param_col_edit_form.h"
#include "addins/patterns/wizards/pattern_rows.h"
#include "addins/patterns/wizards/script_progress_form.h"
#include "automation/generated/client/element_selector.h"
#include "automation/generated/client/model.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace sorvik {

namespace MC = MORVANE::Client;

namespace {

// The item data under which a tree item carries its repository node as a void pointer. The item
// does not own the node.
enum TNodeRole { kNodeRole = Qt::UserRole + 1 };

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The "&" in a caption makes a shortcut that moves the focus to the buddy: with "(&P)", Alt+P
// lands in the widget given here.
QLabel* BuddyLabel(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(Text(text), parent);
    label->setBuddy(buddy);
    return label;
}

QPlainTextEdit* Memo(const char* name, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setMaximumHeight(80);
    return memo;
}

// The cursor goes to the start so that a text longer than the low memo shows its first lines.
void ShowText(QPlainTextEdit* memo, const std::string& text)
{
    memo->setPlainText(Text(text));
    memo->moveCursor(QTextCursor::Start);
}

// Whether `path` lies inside `folder` (after resolving "." and "..").
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    const std::filesystem::path a = std::filesystem::weakly_canonical(path);
    const std::filesystem::path b = std::filesystem::weakly_canonical(folder);
    // The paths are compared part by part, not as strings: /lib/repo/a/help.html runs through all
    // the parts of /lib/repo and is inside, while /lib/repo2/help.html differs at "repo2" and is
    // not.
    auto mismatch = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return mismatch.first == b.end();
}

} // namespace

// ---- rows -------------------------------------------------------------------------------------

PPatternItemRow::PPatternItemRow(
    TSorvikForm& form, QTreeWidgetItem* categoryRow, PPatternParameter& parameter)
    : FForm(form)
    , FParameter(parameter)
    , FRow(new QTreeWidgetItem(categoryRow, { Text(parameter.Caption) }))
{
    QTreeWidget* grid = form.GetInspector();
    // Elements of a kind that cannot be created have to be picked from the model: their text field
    // is read-only and the "..." button is the way to fill it. For other kinds a name may be typed
    // as well.
    const bool chooseOnly = !IsCreatableKind(parameter.ElementKind);
    switch (parameter.ParamType) {
    case TParamType::Integer:
    case TParamType::String: {
        auto* edit = new QLineEdit;
        edit->setFrame(false);
        FEditor = edit;
        break;
    }
    case TParamType::Boolean: {
        auto* check = new QCheckBox;
        // The value shows beside the box, as the grid's check rows read.
        QObject::connect(check, &QCheckBox::toggled, check,
            [check](bool on) { check->setText(on ? QStringLiteral("True") : QStringLiteral("False")); });
        // The toggled signal comes only on a change, so a box that starts unchecked and stays so
        // would show no text without this.
        check->setText(QStringLiteral("False"));
        FEditor = check;
        break;
    }
    case TParamType::Enumeration: {
        auto* combo = new QComboBox;
        for (const std::string& literal : parameter.Literals)
            combo->addItem(Text(literal));
        FEditor = combo;
        break;
    }
    case TParamType::Element:
    case TParamType::ElementList: {
        auto* box = new QWidget;
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* edit = new QLineEdit(box);
        edit->setObjectName("RowText");
        edit->setFrame(false);
        edit->setReadOnly(chooseOnly);
        auto* button = new QToolButton(box);
        button->setObjectName("RowButton");
        button->setText("...");
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        // Focus given to the box goes on to its text field, as the box itself has nothing to type
        // into.
        box->setFocusProxy(edit);
        // The lambda uses the row, not just the widget, so the row must live as long as the button
        // can be clicked. Failures are shown here because an exception must not leave a slot and
        // pass through Qt's event loop.
        QObject::connect(button, &QToolButton::clicked, box, [this] {
            try {
                ButtonClick();
            } catch (const std::exception& e) {
                FForm.ShowFailure(e);
            }
        });
        FEditor = box;
        break;
    }
    }
    FEditor->setObjectName(Text(parameter.Id));
    // The tree takes ownership of the editor here and deletes it when the grid is cleared; FEditor
    // and FRow are plain pointers that the row must not delete.
    grid->setItemWidget(FRow, 1, FEditor);
    // InitRow: the row starts from the default; an element list keeps its value.
    if ((parameter.ParamType == TParamType::Element || parameter.ParamType == TParamType::ElementList)
        && chooseOnly)
        SetText("");
    else
        SetText(parameter.DefaultValue);
    // Storing the text read back from the editor, not the default itself, keeps Value equal to
    // what is shown. A default of "TRUE" on a Boolean row, for instance, is stored as "True".
    if (parameter.ParamType != TParamType::ElementList)
        parameter.Value = GetText();
}

// The editor's type decides how the text is read. Element and list rows have a plain box as
// editor, so they match none of the casts and are read through the child named "RowText".
std::string PPatternItemRow::GetText() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(FEditor))
        return edit->text().toStdString();
    if (auto* check = qobject_cast<QCheckBox*>(FEditor))
        return check->isChecked() ? "True" : "False";
    if (auto* combo = qobject_cast<QComboBox*>(FEditor))
        return combo->currentText().toStdString();
    if (auto* edit = FEditor->findChild<QLineEdit*>("RowText"))
        return edit->text().toStdString();
    return {};
}

// The counterpart of GetText, with the same order of casts. Any text but "true", in whatever case,
// unchecks a Boolean row, and a text that is not among an enumeration's literals selects nothing,
// so GetText then returns an empty string. Parameter.Value is left alone here.
void PPatternItemRow::SetText(const std::string& text)
{
    // A long text shows from its start.
    if (auto* edit = qobject_cast<QLineEdit*>(FEditor)) {
        edit->setText(Text(text));
        edit->setCursorPosition(0);
    } else if (auto* check = qobject_cast<QCheckBox*>(FEditor))
        check->setChecked(QString::fromStdString(text).compare("true", Qt::CaseInsensitive) == 0);
    else if (auto* combo = qobject_cast<QComboBox*>(FEditor))
        combo->setCurrentIndex(combo->findText(Text(text)));
    else if (auto* edit = FEditor->findChild<QLineEdit*>("RowText")) {
        edit->setText(Text(text));
        edit->setCursorPosition(0);
    }
}

void PPatternItemRow::Validate()
{
    ValidateRow(FParameter, GetText(), FForm.App);
}

// Lets the person pick from the model and puts the choice in the parameter's elements and the
// row's text. Cancelling leaves both as they were. Value is not touched here: it follows when
// Validate runs on Next.
void PPatternItemRow::ButtonClick()
{
    // Either picks from the model: the project the values are chosen in, not one put in its place.
    FForm.CheckProjectOpen();
    if (FParameter.ParamType == TParamType::Element) {
        const MC::ElementSelector selector = FForm.App.GetElementSelector();
        selector.SetAllowNull(false);
        selector.Filter(static_cast<MORVANE::ElementFilteringKind>(FilterOfKind(FParameter.ElementKind)));
        // The list is emptied first, so that the metaclass of this parameter's kind is the one
        // added to it.
        selector.ClearSelectableModels();
        selector.AddSelectableModel(MetaClassOf(FParameter.ElementKind));
        if (!selector.Execute(FormatMsg(TSorvikMessage::TXT_SELECT_PARAM_ELEM, { FParameter.Caption })))
            return;
        // The old elements are cleared only after the new choice has proved usable, so a null
        // selection loses nothing.
        const MC::UMLElement chosen = selector.GetSelectedModel().As<MC::UMLElement>();
        if (!chosen)
            return;
        FParameter.ClearElements();
        FParameter.AddElement(chosen);
        SetText(chosen.As<MC::Model>().GetName());
    } else if (FParameter.ParamType == TParamType::ElementList) {
        TPatternParamColEditFrm editor(&FForm);
        editor.App = FForm.App;
        editor.Project = FForm.GetProject();
        editor.SetMessageBoxes(&FForm.Boxes());
        editor.ElementKind = FParameter.ElementKind;
        editor.ParamCaption = FParameter.Caption;
        // The editor works on its own list, filled from the parameter. The parameter changes only
        // after the editor is accepted with Modified set, so closing it otherwise drops the edits.
        for (int i = 0; i < FParameter.GetElementCount(); ++i)
            editor.AddItem(FParameter.GetElementAt(i));
        if (!editor.Execute() || !editor.Modified)
            return;
        // The project may have gone while the editor was open: its list is then of no use.
        FForm.CheckProjectOpen();
        SetText("");
        FParameter.ClearElements();
        for (int i = 0; i < editor.GetItemCount(); ++i)
            FParameter.AddElement(editor.GetItemAt(i));
        SetText(ElementNames(FParameter));
    }
}

// ---- the wizard -------------------------------------------------------------------------------

TSorvikForm::TSorvikForm(QWidget* parent)
    : TKitWizard(parent)
    , FManager(std::make_unique<PPatternManager>())
{
    setObjectName("SorvikForm");
    setWindowTitle(Text("패턴 적용"));
    resize(463, 408);
    // The pages come before LocalizeOrKeep, which is handed the form and needs their widgets to be
    // there.
    BuildPages();
    OpenDocument = [](const std::filesystem::path& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    };
    kit::LocalizeOrKeep(TNLSDeliverable::Sorvik, SorvikLanguageFileName, this);
    // The description of the row being edited follows the focus into the row's editor.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // An element row's focus sits in a child of its editor, so being an ancestor counts as
        // well as being the editor. Making the row current raises currentItemChanged, which puts
        // the parameter's description in the memo below.
        for (const auto& row : FRows)
            if (now && (row->GetEditor() == now || row->GetEditor()->isAncestorOf(now)))
                FInspector->setCurrentItem(row->GetRow());
    });
}

// The rows refer to parameters of the manager's patterns, so they go while the manager still
// exists; the handles on the project and the application are dropped after them.
TSorvikForm::~TSorvikForm()
{
    ClearRows();
    FProject = {};
    FManager->App = {};
}

// Boxes set from outside win and are not owned. Otherwise the Qt boxes are made on first use and
// kept, so the returned reference stays good between calls.
kit::IMessageBoxes& TSorvikForm::Boxes()
{
    if (FBoxes)
        return *FBoxes;
    if (!FOwnBoxes)
        FOwnBoxes = std::make_unique<kit::TQtMessageBoxes>(this);
    return *FOwnBoxes;
}

// Builds the pages in the order they are walked: selection at index 0, parameters at 1, result at
// 2. Prepare and HandlerFailed rely on this order, with the result page last.
void TSorvikForm::BuildPages()
{
    // Choosing the pattern.
    auto* select = new kit::TWizardPage(
        "SelectPatternPage", Text("패턴 종류 선택"), Text("적용할 패턴의 종류를 지정합니다."));
    select->SetButtons({ kit::TWizardButton::Next, kit::TWizardButton::Cancel });
    FTree = new QTreeWidget(select);
    FTree->setObjectName("PatternTreeView");
    FTree->setHeaderHidden(true);
    FTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FHelpButton = new QPushButton(Text("패턴도움말(&H)"), select);
    FHelpButton->setObjectName("PatternHelpButton");
    FDescriptionMemo = Memo("DescriptionMemo", select);
    auto* treeLine = new QHBoxLayout;
    treeLine->addWidget(BuddyLabel("패턴 종류(&P):", FTree, select));
    treeLine->addStretch();
    treeLine->addWidget(FHelpButton);
    auto* selectLayout = new QVBoxLayout(select);
    selectLayout->addLayout(treeLine);
    selectLayout->addWidget(FTree, 1);
    selectLayout->addWidget(BuddyLabel("패턴 설명(&D):", FDescriptionMemo, select));
    selectLayout->addWidget(FDescriptionMemo);
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this] {
        try {
            // Loading a pattern may fail on a broken file; the exception is shown here, as it must
            // not leave the slot.
            PatternTreeViewChange();
        } catch (const std::exception& e) {
            Boxes().Show(kit::TMessageKind::Error, e.what());
        }
    });
    connect(FTree, &QTreeWidget::itemExpanded, this,
        [this](QTreeWidgetItem* item) { item->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon)); });
    connect(FTree, &QTreeWidget::itemCollapsed, this,
        [this](QTreeWidgetItem* item) { item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon)); });
    connect(FHelpButton, &QPushButton::clicked, this, [this] { PatternHelpButtonClick(); });
    select->OnCancelButtonClick = [this] { return AskCancel(); };
    AddPage(select);

    // The parameters.
    auto* parameters = new kit::TWizardPage(
        "PatternParameterPage", Text("패턴 파라미터"), Text("패턴의 파라미터를 지정합니다."));
    parameters->SetButtons(
        { kit::TWizardButton::Back, kit::TWizardButton::Next, kit::TWizardButton::Cancel });
    FInspector = new QTreeWidget(parameters);
    FInspector->setObjectName("PatternInspector");
    FInspector->setColumnCount(2);
    FInspector->setHeaderHidden(true);
    FInspector->setColumnWidth(0, 225);
    FInspector->setAlternatingRowColors(true);
    FInspector->setRootIsDecorated(true);
    FPatternMemo = Memo("PatternMemo", parameters);
    auto* parameterLayout = new QVBoxLayout(parameters);
    parameterLayout->addWidget(BuddyLabel("파라미터(&P):", FInspector, parameters));
    parameterLayout->addWidget(FInspector, 1);
    parameterLayout->addWidget(BuddyLabel("파라미터 설명(&D):", FPatternMemo, parameters));
    parameterLayout->addWidget(FPatternMemo);
    connect(FInspector, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // The category line belongs to no row, and neither does a null current item; both leave
        // the memo as it is.
        for (const auto& row : FRows)
            if (row->GetRow() == current)
                ShowText(FPatternMemo, row->GetParameter().Description);
    });
    parameters->OnNextButtonClick = [this] {
        // The rows bind elements of the active diagram's owner, which a project put in place of
        // the wizard's would hand over.
        CheckProjectOpen();
        // Validation comes before the result page is filled, because it stores the values that the
        // page reads. False keeps the person on this page after the box has told what is wrong.
        if (!ValidateAll())
            return false;
        FillResultPage();
        return true;
    };
    parameters->OnCancelButtonClick = [this] { return AskCancel(); };
    AddPage(parameters);

    // The result.
    auto* result = new kit::TWizardPage(
        "PatternResultPage", Text("패턴 결과보기"), Text("생성될 패턴의 정보를 표시합니다."));
    result->SetButtons({ kit::TWizardButton::Back, kit::TWizardButton::Finish, kit::TWizardButton::Cancel });
    FPatternNameLabel = new QLabel(result);
    FPatternNameLabel->setObjectName("PatternNameLabel");
    QFont bold = FPatternNameLabel->font();
    bold.setBold(true);
    FPatternNameLabel->setFont(bold);
    FResult = new QTreeWidget(result);
    FResult->setObjectName("ResultInfoListView");
    FResult->setColumnCount(2);
    FResult->setHeaderLabels({ Text("파라미터"), Text("파라미터 값") });
    FResult->setColumnWidth(0, 150);
    FResult->setColumnWidth(1, 280);
    FResult->setRootIsDecorated(false);
    FResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* resultLayout = new QVBoxLayout(result);
    resultLayout->addWidget(new QLabel(Text("패턴 정보:"), result));
    resultLayout->addWidget(FPatternNameLabel);
    resultLayout->addWidget(FResult, 1);
    // Finish shows its own failures in a box, and the handler returns true whichever way it ended.
    result->OnFinishButtonClick = [this] {
        Finish();
        return true;
    };
    result->OnCancelButtonClick = [this] { return AskCancel(); };
    AddPage(result);
    SetButtonCaption(kit::TWizardButton::Back, Text("<뒤로(&B)"));
    SetButtonCaption(kit::TWizardButton::Next, Text("다음(&N)>"));
    SetButtonCaption(kit::TWizardButton::Finish, Text("적용(&A)"));
    SetButtonCaption(kit::TWizardButton::Cancel, Text("취소(&C)"));
}

// Can be called again on the same form: it starts from no pattern, no rows and an empty tree. The
// project is taken from App at this moment, and later checks compare against it; without an App it
// is empty.
void TSorvikForm::Prepare()
{
    FManager->App = App;
    FProject = App ? App.GetProject() : MC::UMLProject();
    const std::filesystem::path folder
        = LibraryFolder.empty() ? std::filesystem::path(kit::GetLibraryFolder()) : LibraryFolder;
    FCurrentPattern = nullptr;
    // Rows hold references to parameters and tree items hold node pointers, so both are removed
    // before Load reads the repository again. When Load fails, the box is shown and the tree stays
    // empty.
    ClearRows();
    FTree->clear();
    if (!FManager->Load(folder))
        Boxes().Show(kit::TMessageKind::Error, Msg(TSorvikMessage::ERR_PATTERN_REPO_NOT_FOUND));
    else
        FillTree();
    SetActivePage(0);
    // Next stays off until a pattern has been chosen and loaded, which PatternTreeViewChange sees
    // to.
    SetButtonEnabled(kit::TWizardButton::Next, false);
    FHelpButton->setEnabled(false);
}

// exec returns when the wizard closes. The rows and the project handle are dropped then, so the
// form keeps no hold on the project between runs; the next Prepare fetches it anew.
void TSorvikForm::Execute()
{
    Prepare();
    exec();
    FPatternMemo->clear();
    FDescriptionMemo->clear();
    ClearRows();
    FProject = {};
}

void TSorvikForm::FillTree()
{
    const PPatternFolder& root = FManager->GetRoot();
    auto* top = new QTreeWidgetItem(FTree, { Text(root.Name) });
    top->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    top->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(const_cast<PPatternFolder*>(&root))));
    AddFolderItems(top, root);
}

// Walks the folders depth first and keeps the order of Items. A folder A holding pattern X,
// followed by a pattern Y, gives the items A and Y, with X under A.
void TSorvikForm::AddFolderItems(QTreeWidgetItem* parent, const PPatternFolder& folder)
{
    for (const auto& node : folder.Items) {
        auto* item = new QTreeWidgetItem(parent, { Text(node->Name) });
        item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(node.get())));
        if (const auto* child = dynamic_cast<const PPatternFolder*>(node.get())) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
            AddFolderItems(item, *child);
        } else {
            item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        }
    }
}

// Choosing a folder turns Next and Help off but leaves the rows and FCurrentPattern of the last
// pattern in place. Choosing a pattern builds its rows afresh, so values typed earlier give way to
// the defaults.
void TSorvikForm::PatternTreeViewChange()
{
    QTreeWidgetItem* item = FTree->currentItem();
    if (!item)
        return;
    auto* node = static_cast<PPatternNode*>(item->data(0, kNodeRole).value<void*>());
    auto* pattern = dynamic_cast<PPattern*>(node);
    if (!pattern) {
        FDescriptionMemo->clear();
        SetButtonEnabled(kit::TWizardButton::Next, false);
        FHelpButton->setEnabled(false);
        return;
    }
    FDescriptionMemo->clear();
    FPatternMemo->clear();
    try {
        // Must come first: the description and the parameters used below are read from the loaded
        // pattern.
        pattern->EnsureLoaded();
        ShowText(FDescriptionMemo, pattern->Description);
        SetButtonEnabled(kit::TWizardButton::Next, true);
        FHelpButton->setEnabled(true);
        BuildRows(*pattern);
        FCurrentPattern = pattern;
    } catch (const std::exception& e) {
        // BuildRows can throw after both buttons were turned on, so they are turned off again
        // here.
        SetButtonEnabled(kit::TWizardButton::Next, false);
        FHelpButton->setEnabled(false);
        Boxes().Show(kit::TMessageKind::Error, e.what());
    }
}

// Works from the tree's current item, not from FCurrentPattern, which may still be an earlier
// pattern.
void TSorvikForm::PatternHelpButtonClick()
{
    QTreeWidgetItem* item = FTree->currentItem();
    auto* pattern = item
        ? dynamic_cast<PPattern*>(static_cast<PPatternNode*>(item->data(0, kNodeRole).value<void*>()))
        : nullptr;
    if (!pattern)
        return;
    const std::filesystem::path help = pattern->HelpPath();
    // With an error code, is_regular_file answers false for a file it cannot look at instead of
    // throwing. The conditions below stop at the first that fails, so OpenDocument is called last,
    // and each failure ends in the same box.
    std::error_code error;
    // Only a document of the repository itself is handed to the desktop's opener.
    if (pattern->HelpFile.empty() || !std::filesystem::is_regular_file(help, error)
        || !IsInside(help, FManager->GetRoot().Path) || !OpenDocument || !OpenDocument(help))
        Boxes().Show(kit::TMessageKind::Error, Msg(TSorvikMessage::ERR_HELPFILE_NOT_FOUND));
}

void TSorvikForm::ClearRows()
{
    // The rows go before the items: clearing the grid can set off the current-item and focus
    // handlers, which walk FRows and would meet pointers to deleted items and editors.
    FRows.clear();
    if (FInspector)
        FInspector->clear();
}

void TSorvikForm::BuildRows(PPattern& pattern)
{
    ClearRows();
    // The category is created inside the grid, so each row's item is already part of the tree when
    // its constructor calls setItemWidget, which needs that.
    auto* category = new QTreeWidgetItem(FInspector, { Text(pattern.Name) });
    QFont bold = category->font(0);
    bold.setBold(true);
    category->setFont(0, bold);
    category->setFirstColumnSpanned(true);
    // FRows follows the pattern's parameter order, which is also the order in which ValidateAll
    // checks them.
    for (int i = 0; i < pattern.GetParameterCount(); ++i)
        FRows.push_back(std::make_unique<PPatternItemRow>(*this, category, pattern.GetParameterAt(i)));
    FInspector->expandAll();
}

// Stops at the first bad row, so the person sees one box at a time: with three rows and the second
// one wrong, the first has its value stored and the third is not looked at. Exceptions of other
// types pass through to the page's handler.
bool TSorvikForm::ValidateAll()
{
    for (const auto& row : FRows) {
        try {
            row->Validate();
        } catch (const EInvalidParameterValue& e) {
            Boxes().Show(kit::TMessageKind::Error, e.what());
            return false;
        }
    }
    return true;
}

void TSorvikForm::FillResultPage()
{
    if (!FCurrentPattern)
        return;
    FPatternNameLabel->setText(Text(FormatMsg(TSorvikMessage::TXT_PATTERN_NAME, { FCurrentPattern->Name })));
    FResult->clear();
    for (int i = 0; i < FCurrentPattern->GetParameterCount(); ++i) {
        const PPatternParameter& p = FCurrentPattern->GetParameterAt(i);
        // The list owns the new item because it is given as its parent, and clear above deletes
        // those of an earlier visit.
        new QTreeWidgetItem(FResult, { Text(p.Caption), Text(ResultText(p)) });
    }
}

// The project is compared again because it may have changed while the result page was open. Here
// the failure is shown in a box, not thrown.
void TSorvikForm::Finish()
{
    if (!FCurrentPattern)
        return;
    // Applied to what a project put in place of the wizard's has active, the pattern would land
    // where it was never chosen.
    if (!kit::IsOpenProject(App, FProject)) {
        Boxes().Show(kit::TMessageKind::Error,
            FormatMsg(TSorvikMessage::ERR_APPLY_PATTERN_FAIL, { Msg(TSorvikMessage::ERR_PROJECT_GONE) }));
        return;
    }
    // A new window for each run, since its cancelled flag is never reset. It stays hidden until
    // the run calls into it.
    TScriptProgressForm progress(FCurrentPattern->Name, this);
    try {
        ApplyPattern(*FCurrentPattern, App, Boxes(), &progress);
    } catch (const std::exception& e) {
        Boxes().Show(kit::TMessageKind::Error, e.what());
    }
}

void TSorvikForm::CheckProjectOpen() const
{
    // The namespace is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    sorvik::CheckProjectOpen(App, FProject);
}

void TSorvikForm::ShowFailure(const std::exception& error)
{
    Boxes().Show(kit::TMessageKind::Error, FailureText(error, App, FProject));
}

bool TSorvikForm::HandlerFailed(const std::exception& error)
{
    // The last page offers Finish instead of Next, so of the three pages only indexes 0 and 1 have
    // a Next to refuse. It is turned off before the box shows.
    if (!kit::IsOpenProject(App, FProject) && GetActivePageIndex() < GetPageCount() - 1)
        SetButtonEnabled(kit::TWizardButton::Next, false);
    ShowFailure(error);
    return true;
}

// Shared by the Cancel buttons of all three pages; the person's answer is returned to the wizard
// as it is.
bool TSorvikForm::AskCancel()
{
    return Boxes().Show(kit::TMessageKind::Question, Msg(TSorvikMessage::QUERY_CANCEL_APPLY_PATTERN));
}

} // namespace sorvik
