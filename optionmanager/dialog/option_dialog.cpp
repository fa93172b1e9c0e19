/*
 * Runs the options dialog modally over a POptionManager and ties the form's signals to it.
 * Selecting a category makes HandleTreeChange post the open edit, drop the old rows and build one
 * POptionItemRow per item; the grid's OnEdited then leads back to that row's CommitEdit. Edits
 * land in the manager's items at once, so OK only has to save them, while a rejection has to
 * restore them. Grid rows carry callbacks into the objects in FRows, so the grid is cleared before
 * FRows. The language file has to be set before a dialog is constructed, because only the
 * constructor reads it.
 */
#include "optionmanager/dialog/option_dialog.h"

#include "nls/nls_manager.h"
#include "nls/nls_startup.h"
#include "optionmanager/dialog/option_dialog_form.h"
#include "optionmanager/dialog/option_item_rows.h"
#include "optionmanager/manager/option_manager.h"
#include "optionmanager/schema/option_category.h"
#include "optionmanager/schema/option_classification.h"
#include "optionmanager/schema/option_colors.h"
#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_schema.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/qt/device/qt_colors.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// One path shared by SetOptionDialogLanguageFile and the constructor. While it is empty the form
// keeps its built-in texts.
std::filesystem::path& LanguageFile()
{
    static std::filesystem::path file;
    return file;
}

// What a tree node stands for.
constexpr int kSchemaRole = Qt::UserRole;
// Set on category nodes only, as kSchemaRole is set on schema nodes only. The role a node lacks
// reads back as a null pointer, and that is how HandleTreeChange tells the two kinds apart.
constexpr int kCategoryRole = Qt::UserRole + 1;

POptionSchema* SchemaOf(const QTreeWidgetItem* node)
{
    return static_cast<POptionSchema*>(node->data(0, kSchemaRole).value<void*>());
}

POptionCategory* CategoryOf(const QTreeWidgetItem* node)
{
    return static_cast<POptionCategory*>(node->data(0, kCategoryRole).value<void*>());
}

// The tree's three pictures: a schema, the selected schema and the selected category.
QIcon TreeIcon(QColor colour, bool folder)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(colour.darker());
    painter.setBrush(colour);
    if (folder)
        painter.drawRect(1, 4, 13, 10);
    else
        painter.drawEllipse(4, 4, 8, 8);
    return QIcon(pixmap);
}

// The choosers keep the bare owner pointer, so they may be called only while that widget exists.
TOptionRowChoosers SystemChoosers(QWidget* owner)
{
    TOptionRowChoosers choosers;
    choosers.ChooseColor = [owner](int32_t& color) {
        QColor chosen = QColorDialog::getColor(ToQColor(static_cast<TColor>(color)), owner);
        if (!chosen.isValid())
            return false;
        // Packs red into the low byte, the order TColor uses: red 0xD8, green 0xB0, blue 0x50
        // gives 0x50B0D8.
        color = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
        return true;
    };
    choosers.ChooseFile = [owner](std::string& fileName) {
        QString chosen = QFileDialog::getOpenFileName(owner, {}, QString::fromStdString(fileName));
        // The string is overwritten even on cancel, when it becomes empty. Callers must use it
        // only after a true result and pass a copy, not the value they want to keep.
        fileName = chosen.toStdString();
        return !chosen.isEmpty();
    };
    choosers.ChooseFolder = [owner](std::string& folder) {
        QString chosen = QFileDialog::getExistingDirectory(owner, {}, QString::fromStdString(folder));
        folder = chosen.toStdString();
        return !chosen.isEmpty();
    };
    return choosers;
}

} // namespace

POptionDialog::POptionDialog(POptionManager& manager)
    : FManager(manager)
    , FForm(std::make_unique<TOptionDialogForm>())
{
    FChoosers = SystemChoosers(FForm.get());
    if (!LanguageFile().empty()) {
        InitializeNLS();
        NLSManager().SetLanguageFile(LanguageFile());
        NLSManager().LocalizeComponent(FForm.get());
    }
    TdxInspector* grid = FForm->GetOptionInspector();
    // Headings are grid rows too, but they have no option row, so RowOf gives null for them and
    // nothing is committed.
    grid->OnEdited = [this](TdxInspectorRow& row) {
        if (POptionItemRow* optionRow = RowOf(&row))
            optionRow->CommitEdit();
    };
    grid->OnChangeNode = [this](TdxInspectorRow*, TdxInspectorRow* row) { HandleRowFocus(row); };
    QObject::connect(FForm->GetOptionTreeView(), &QTreeWidget::currentItemChanged, FForm.get(),
        [this](QTreeWidgetItem* node, QTreeWidgetItem*) { HandleTreeChange(node); });
    QObject::connect(
        FForm->GetAcceptButton(), &QPushButton::clicked, FForm.get(), [this] { AcceptButtonClick(); });
    QObject::connect(
        FForm->GetCancelButton(), &QPushButton::clicked, FForm.get(), [this] { CancelButtonClick(); });
    QObject::connect(FForm->GetLoadDefaultButton(), &QPushButton::clicked, FForm.get(),
        [this] { LoadDefaultButtonClick(); });
    QObject::connect(FForm->GetRestoreValueButton(), &QPushButton::clicked, FForm.get(),
        [this] { RestoreValueButtonClick(); });
    // Esc and the window's close button end here too: they cancel like the button.
    QObject::connect(FForm.get(), &QDialog::rejected, FForm.get(), [this] { HandleRejected(); });
}

// FRows is declared after FForm and would be destroyed first, leaving grid rows with callbacks
// into dead option rows. Clearing here keeps the order right.
POptionDialog::~POptionDialog()
{
    ClearRows();
}

bool POptionDialog::Execute()
{
    FillTree();
    const bool confirmed = FForm->exec() == QDialog::Accepted;
    // The exchange empties the member before the throw, so one failure is raised once and a later
    // Execute does not see it again.
    if (FSaveFailure)
        std::rethrow_exception(std::exchange(FSaveFailure, nullptr));
    return confirmed;
}

void POptionDialog::FillTree()
{
    QTreeWidget* tree = FForm->GetOptionTreeView();
    tree->clear();
    const QIcon schemaIcon = TreeIcon(QColor(0xd8, 0xb0, 0x50), true);
    const QIcon categoryIcon = TreeIcon(QColor(0x50, 0x80, 0xd0), false);
    POptionSchema* defaultSchema = FManager.FindOptionSchema(FManager.GetDefaultSchemaID());
    std::vector<POptionSchema*> schemas;
    if (defaultSchema)
        schemas.push_back(defaultSchema);
    // The default schema is already at the front and is skipped here. If its ID finds no schema,
    // the list is simply in load order and no node gets selected below.
    for (int i = 0; i < FManager.GetOptionSchemaCount(); ++i)
        if (POptionSchema* schema = FManager.GetOptionSchemaAt(i).get(); schema != defaultSchema)
            schemas.push_back(schema);
    QTreeWidgetItem* first = nullptr;
    for (POptionSchema* schema : schemas) {
        auto* node = new QTreeWidgetItem(tree, { QString::fromStdString(schema->GetCaption()) });
        node->setIcon(0, schemaIcon);
        node->setData(0, kSchemaRole, QVariant::fromValue(static_cast<void*>(schema)));
        for (int c = 0; c < schema->GetOptionCategoryCount(); ++c) {
            POptionCategory* category = schema->GetOptionCategoryAt(c).get();
            auto* child = new QTreeWidgetItem(node, { QString::fromStdString(category->GetCaption()) });
            child->setData(0, kCategoryRole, QVariant::fromValue(static_cast<void*>(category)));
            child->setIcon(0, categoryIcon);
        }
        if (schema == defaultSchema) {
            node->setExpanded(true);
            // A default schema without categories is selected itself, so that its description
            // still shows.
            first = node->childCount() > 0 ? node->child(0) : node;
        }
    }
    // The form makes the items non-expandable for the user, so a branch left closed here could not
    // be opened.
    tree->expandAll();
    // Fires currentItemChanged, which builds the first set of rows. This works because the
    // constructor has already connected the signal.
    if (first)
        tree->setCurrentItem(first);
}

// Shows what the node stands for. A category fills the grid, a schema with categories passes the
// selection on to its first one, and a schema without any empties the grid and shows only its
// description.
void POptionDialog::HandleTreeChange(QTreeWidgetItem* node)
{
    if (!node)
        return;
    QTreeWidget* tree = FForm->GetOptionTreeView();
    // FillTree gets here before the form is shown, when there is no focus to move.
    if (FForm->isVisible() && tree->isVisible())
        tree->setFocus();
    if (POptionCategory* category = CategoryOf(node)) {
        // The open edit has to reach its item now, since BuildRows discards the row that would
        // take it.
        CommitFocusedRow();
        BuildRows(category);
        ShowDescription(category->GetCaption(), category->GetDescription());
        return;
    }
    POptionSchema* schema = SchemaOf(node);
    if (!schema)
        return;
    if (node->childCount() > 0) {
        // The selection change re-enters this handler with the category node, which does the
        // commit and the rebuild; doing them here as well would repeat the work.
        tree->setCurrentItem(node->child(0));
        return;
    }
    CommitFocusedRow();
    ClearRows();
    ShowDescription(schema->GetCaption(), schema->GetDescription());
}

void POptionDialog::ClearRows()
{
    if (FForm)
        FForm->GetOptionInspector()->ClearRows();
    FRows.clear();
}

void POptionDialog::BuildRows(POptionCategory* category)
{
    ClearRows();
    TdxInspector* grid = FForm->GetOptionInspector();
    // Keeps the grid in one update while rows are added; it must be matched by the EndUpdate
    // below.
    grid->BeginUpdate();
    for (int c = 0; c < category->GetOptionClassificationCount(); ++c) {
        const auto& classification = category->GetOptionClassificationAt(c);
        TdxInspectorRow* heading = grid->AddCategory(QString::fromStdString(classification->GetCaption()));
        for (int i = 0; i < classification->GetOptionItemCount(); ++i) {
            // The row keeps a reference to FChoosers, so choosers replaced later through
            // Choosers() also apply to rows already built.
            auto row = CreateOptionItemRow(*grid, classification->GetOptionItemAt(i), FChoosers);
            row->CreateRow(heading);
            // Only the pointer moves when the vector grows. The row object stays where it is, as
            // its callbacks have captured its address.
            FRows.push_back(std::move(row));
        }
    }
    grid->FullExpand();
    grid->EndUpdate();
}

void POptionDialog::ShowDescription(const std::string& caption, const std::string& description)
{
    FForm->GetDesciptionLabel()->setText(QStringLiteral(": ") + QString::fromStdString(caption));
    FForm->GetDescriptionMemo()->setPlainText(QString::fromStdString(description));
}

void POptionDialog::CommitFocusedRow()
{
    FForm->GetOptionInspector()->PostEditor();
}

POptionItemRow* POptionDialog::RowOf(const TdxInspectorRow* row) const
{
    for (const auto& optionRow : FRows)
        if (optionRow->GetRow() == row)
            return optionRow.get();
    return nullptr;
}

// Focus on a heading finds no option row and leaves the previous description in place.
void POptionDialog::HandleRowFocus(TdxInspectorRow* row)
{
    if (POptionItemRow* optionRow = RowOf(row))
        ShowDescription(optionRow->GetItem().GetCaption(), optionRow->GetItem().GetDescription());
}

void POptionDialog::AcceptButtonClick()
{
    CommitFocusedRow();
    // An exception must not pass through Qt's event loop, so it is parked until exec has returned.
    // The dialog closes either way.
    try {
        FManager.SaveOptionValues();
    } catch (...) {
        // Execute raises it to the caller; the values stay as edited.
        FSaveFailure = std::current_exception();
    }
    FForm->accept();
}

void POptionDialog::CancelButtonClick()
{
    FForm->reject();
}

void POptionDialog::HandleRejected()
{
    // The editor goes unsaved, then every value is the saved one again.
    FForm->GetOptionInspector()->ClearRows();
    // Cleared after the grid and without PostEditor, so an unfinished edit cannot reach an item
    // around the restore that follows.
    FRows.clear();
    FManager.RestoreAllSavedValues();
}

// The open edit is committed first so that the reset covers it too. The current node does not
// change, so no signal would come; the tree handler is called directly to rebuild the rows from
// the new values.
void POptionDialog::LoadDefaultButtonClick()
{
    CommitFocusedRow();
    FManager.ResetAllToDefaults();
    HandleTreeChange(FForm->GetOptionTreeView()->currentItem());
}

void POptionDialog::RestoreValueButtonClick()
{
    TdxInspector* grid = FForm->GetOptionInspector();
    POptionItemRow* row = RowOf(grid->GetFocusedRow());
    if (!row)
        return;
    // Posting first closes the pending edit, which could otherwise overwrite the restored value
    // later. The commit refreshes rows but does not rebuild them, so the row pointer stays valid.
    grid->PostEditor();
    row->GetItem().RestoreSavedValue();
    row->RefreshRow();
}

bool RunOptionDialog(POptionManager& manager)
{
    POptionDialog dialog(manager);
    return dialog.Execute();
}

// Affects dialogs constructed afterwards; one that already exists keeps its texts.
void SetOptionDialogLanguageFile(const std::filesystem::path& fileName)
{
    LanguageFile() = fileName;
}
