/*
 * Drives the editor dialogs against real model elements without entering a modal loop: a test
 * fills a form, calls its Prepare, Open, Refresh or Rebuild, then acts on it and reads the
 * widgets. The editors report a wanted change through callbacks, which the tests record in a list
 * of strings; a handler that should also change the model must do so itself and then refresh the
 * form. Where an editor would open a further dialog, an EditItem function takes its place.
 */
#include "framework/core/ordered_set.h"
#include "framework/extensions/constraint.h"
#include "framework/model/document.h"
#include "framework/model/meta_model.h"
#include "panels/editors/attachment_editor.h"
#include "panels/editors/attachment_item_edit_form.h"
#include "panels/editors/collection_editor_form.h"
#include "panels/editors/constraint_editor_form.h"
#include "panels/editors/constraint_item_edit_form.h"
#include "panels/editors/stereotype_selector_form.h"
#include "panels/editors/tag_definition_set_inspector.h"
#include "panels/editors/tagged_value_editor_form.h"
#include "panels/selectors/element_list_form.h"
#include "panels/tests/profile_fixture.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using EditorFormsTest = ProfileModelTest;

// OK follows the text at each change: off for the untouched start text, off for an empty one, on
// for a new address.
TEST_F(EditorFormsTest, TheAttachmentDialogOpensOnAnAddressWithOKOff)
{
    TAttachmentItemEditForm form;
    form.SetText("http://");
    form.Prepare();
    EXPECT_EQ(form.GetLocationEdit()->text(), "http://");
    EXPECT_FALSE(form.GetOKButton()->isEnabled());
    form.GetLocationEdit()->setText("");
    EXPECT_FALSE(form.GetOKButton()->isEnabled());
    form.GetLocationEdit()->setText("http://example.org");
    EXPECT_TRUE(form.GetOKButton()->isEnabled());
    EXPECT_EQ(form.GetText(), "http://example.org");
}

TEST_F(EditorFormsTest, AttachmentsListMissingFilesWholeAndReadOnlyAllowsOnlyOpen)
{
    TempDir dir;
    auto* cls = New<PUMLClass>("UMLClass");
    const std::string missing = (dir.Path() / "gone.txt").string();
    cls->AddAttachment(missing);
    cls->AddAttachment(dir.Write("here.txt", "x").string());
    cls->AddAttachment("http://example.org");
    TAttachmentEditor editor;
    editor.SetElement(cls);
    editor.Reload();
    ASSERT_EQ(editor.GetListView()->topLevelItemCount(), 3);
    EXPECT_EQ(editor.GetListView()->topLevelItem(0)->text(0).toStdString(), missing);
    EXPECT_EQ(editor.GetListView()->topLevelItem(1)->text(0), "here.txt");
    // Index 0 is both the missing file and the first entry, so opening and moving up are off for
    // different reasons.
    editor.SelectIndex(0);
    EXPECT_FALSE(editor.GetOpenItem()->isEnabled()); // a missing file cannot be opened
    EXPECT_FALSE(editor.GetMoveUpItem()->isEnabled());
    std::vector<std::string> events;
    // The handler only records and leaves the model alone, so the three entries keep their indices
    // through the moves that follow.
    editor.OnMoveAttachment = [&events](TAttachmentEditor&, PModel*, int from, int to) {
        events.push_back(std::to_string(from) + ">" + std::to_string(to));
    };
    editor.MoveAttachmentUp(); // the first: nothing
    editor.SelectIndex(2);
    editor.MoveAttachmentDown(); // the last: nothing
    editor.SelectIndex(1);
    editor.MoveAttachmentDown();
    // Of the three move calls only the middle entry's gets through, reported as from 1 to 2.
    EXPECT_EQ(events, std::vector<std::string> { "1>2" });
    // The selection is still index 1, an existing file, so opening stays possible while the
    // commands that change the list go off.
    editor.SetReadOnly(true);
    EXPECT_TRUE(editor.GetOpenItem()->isEnabled());
    for (QAction* item : { editor.GetAddItem(), editor.GetEditItem(), editor.GetDeleteItem(),
             editor.GetMoveUpItem(), editor.GetMoveDownItem() })
        EXPECT_FALSE(item->isEnabled());
    // Adding starts from "http://".
    editor.SetReadOnly(false);
    std::string started;
    // Returning false acts as a cancelled dialog: the start text is seen here, but nothing is
    // added.
    editor.EditItem = [&started](std::string& text) {
        started = text;
        return false;
    };
    editor.AddAttachment();
    EXPECT_EQ(started, "http://");
}

TEST_F(EditorFormsTest, TheCollectionEditorShowsThePagesOfTheKind)
{
    auto* cls = New<PUMLClass>("UMLClass");
    for (const char* name : { "a", "b", "c" }) {
        auto* attribute = New<PUMLAttribute>("UMLAttribute");
        attribute->SetName(name);
        cls->AddAttribute(attribute);
    }
    TCollectionEditorForm form;
    std::vector<std::string> events;
    form.OnItemCreate = [&events](TCollectionEditorForm&, PModel*, const std::string& collection,
                            const std::string& kind, int code) {
        events.push_back("create " + collection + " " + kind + " " + std::to_string(code));
    };
    // As the application would: the attribute leaves the class and the form is refreshed.
    form.OnItemDelete = [&](TCollectionEditorForm&, PModel*, const std::string& collection, PModel* element) {
        events.push_back("delete " + collection + " " + element->GetName());
        cls->RemoveAttribute(static_cast<PUMLAttribute*>(element));
        form.Refresh();
    };
    form.Open(cls, "Operations");
    EXPECT_EQ(form.GetActivePage(), 1);
    // Page numbers are fixed and count hidden pages too: a class shows 0, 1, 3 and 16, while 2
    // keeps its number although it is not shown.
    for (int page : { 0, 1, 3, 16 })
        EXPECT_TRUE(form.IsPageShown(page)) << page;
    EXPECT_FALSE(form.IsPageShown(2));
    // The title ends in a blank because the class has no name yet, and the name would follow the
    // kind.
    EXPECT_EQ(form.windowTitle(), "컬렉션 편집기 - (UMLClass) ");
    // Deleting the last of three attributes selects the new last one.
    form.Open(cls, "Attributes");
    ASSERT_EQ(form.GetList(0)->topLevelItemCount(), 3);
    form.SelectIndex(0, 2);
    form.DeleteItem();
    EXPECT_EQ(events.back(), "delete Attributes c");
    EXPECT_EQ(form.GetSelectedIndex(0), 1);
    // Move up on the first and move down on the last do nothing.
    form.SelectIndex(0, 0);
    form.MoveItemUp();
    EXPECT_EQ(events.size(), 1u);
}

// Follows one form through three elements' states: a state with action pages, a component whose
// residents are only referenced, and the same component after it has left the model.
TEST_F(EditorFormsTest, DoActionsResidentsAndTheElementsEnd)
{
    auto* state = New<PUMLCompositeState>("UMLCompositeState");
    TCollectionEditorForm form;
    std::vector<std::string> events;
    form.OnItemCreate
        = [&events](TCollectionEditorForm&, PModel*, const std::string& collection, const std::string& kind,
              int code) { events.push_back(collection + " " + kind + " " + std::to_string(code)); };
    form.Open(state, "");
    EXPECT_EQ(form.GetActivePage(), 8); // entry actions, the first shown
    form.Open(state, "DoActivities");
    // Inserting creates nothing by itself; it hands the collection, the kind to create and a code
    // to the callback.
    form.InsertItem();
    EXPECT_EQ(events, std::vector<std::string> { "DoActivities UninterpretedAction 1" });

    auto* component = New<PUMLComponent>("UMLComponent");
    auto* resident = New<PUMLClass>("UMLClass");
    resident->SetName("Part");
    component->AddResident(resident);
    // Residents have a callback of their own: DeleteItem on their page ends here and not in
    // OnItemDelete, because the class goes on existing outside the component's collection.
    form.OnItemRemove
        = [&events](TCollectionEditorForm&, PModel*, const std::string& collection, PModel* element) {
              events.push_back("remove " + collection + " " + element->GetName());
          };
    form.Open(component, "Residents");
    form.SelectIndex(7, 0);
    form.DeleteItem();
    EXPECT_EQ(events.back(), "remove Residents Part"); // removed from the collection, not deleted

    // The element taken out of the model between two refreshes: every page goes.
    component->Disconnect();
    // Refresh has to notice that the element is gone: no page stays active and the title falls
    // back to the text for no model.
    form.Refresh();
    EXPECT_EQ(form.GetActivePage(), -1);
    EXPECT_EQ(form.windowTitle(), "컬렉션 편집기 - (No Model)");
    // The component is freed only after the last refresh, as the form was still asked about it
    // until then.
    FreeObject(component);
}

// The read-only state comes from above: only the document is set read-only, and the class reaches
// it through the package that owns it.
TEST_F(EditorFormsTest, AReadOnlyElementDisablesEveryEditingControl)
{
    auto* package = New<PUMLPackage>("UMLPackage");
    auto* cls = New<PUMLClass>("UMLClass");
    package->AddOwnedElement(cls);
    cls->AddOperation(New<PUMLOperation>("UMLOperation"));
    // The package is given just the raw pointer, so it is detached again at the end, while the
    // document still lives.
    PObjectPtr<PDocument> document(new PDocument);
    package->SetDocument(document.get());
    document->SetReadOnly(true);
    TCollectionEditorForm form;
    form.Open(cls, "Operations");
    // An operation is selected so that delete and edit cannot be off merely for want of a
    // selection.
    form.SelectIndex(1, 0);
    EXPECT_TRUE(form.GetReadOnly());
    for (const char* name : { "InsertItem", "DeleteItem", "MoveUpItem", "MoveDownItem", "EditNameItem" })
        EXPECT_FALSE(form.GetAction(name)->isEnabled()) << name;
    package->SetDocument(nullptr);
}

TEST_F(EditorFormsTest, ConstraintEditorButtonsAndItemDialog)
{
    TConstraintEditorForm form;
    // A refresh before any element is set must work too: the list is disabled and the title says
    // that nothing is selected.
    form.Refresh();
    EXPECT_FALSE(form.GetListView()->isEnabled());
    EXPECT_EQ(form.windowTitle(), "제약사항 편집기 - (Nothing Selected)");
    auto* cls = New<PUMLClass>("UMLClass");
    cls->SetName("Order");
    // Owned by the class, which frees it: not made through the fixture.
    auto* constraint = static_cast<PConstraint*>(GlobalMetaModel()->CreateInstance("Constraint"));
    constraint->SetName("positive");
    // Three lines of text, of which the list shows a mark for several lines, the first line and
    // "...".
    constraint->SetBody("self.total > 0\nand more\nand more");
    cls->AddConstraint(constraint);
    form.SetElement(cls);
    form.Refresh();
    EXPECT_EQ(form.windowTitle(), "제약사항 편집기 - (UMLClass) Order");
    EXPECT_EQ(form.GetListView()->topLevelItem(0)->text(1), "(여러줄) self.total > 0...");
    form.SelectIndex(0);
    EXPECT_TRUE(form.GetEditButton()->isEnabled());
    EXPECT_FALSE(form.GetMoveUpButton()->isEnabled()); // one constraint: no moves
    EXPECT_FALSE(form.GetMoveDownButton()->isEnabled());
    std::vector<std::string> changes;
    form.OnConstraintChange
        = [&changes](TConstraintEditorForm&, PExtensibleModel*, PConstraint*, const std::string& name,
              const std::string& body) { changes.push_back(name + "|" + body); };
    // Stands in for the item dialog and changes the body through the reference. The name stays as
    // passed in, so the reported change carries the old name with the new body:
    // "positive|changed".
    form.EditItem = [](std::string&, std::string& body) {
        body = "changed";
        return true;
    };
    form.EditConstraint();
    EXPECT_EQ(changes, std::vector<std::string> { "positive|changed" });

    TConstraintItemEditForm item;
    item.SetConstraintName("positive");
    item.SetConstraintBody("x");
    // Prepare takes the name and body set before it as the starting point: OK is off while nothing
    // differs, on once the body is "y", and off again for an empty name although that is a change
    // as well.
    item.Prepare();
    EXPECT_FALSE(item.GetOKButton()->isEnabled());
    item.GetBodyMemo()->setPlainText("y");
    EXPECT_TRUE(item.GetOKButton()->isEnabled());
    item.GetNameEdit()->setText("");
    EXPECT_FALSE(item.GetOKButton()->isEnabled());
}

TEST_F(EditorFormsTest, TheElementListKeepsItsCandidatesAndNotSpecifiedGivesNone)
{
    auto* signal = New<PUMLSignal>("UMLSignal");
    signal->SetName("Ping");
    TElementListForm list;
    // The candidates are taken from the instances that live at this moment, so the signal has to
    // be created before this call.
    list.AddListElementsByClass("UMLSignal", true);
    list.Prepare("");
    // An empty title gives the default prompt.
    EXPECT_EQ(list.windowTitle(), "모델 요소를 선택하십시오.");
    ASSERT_EQ(list.GetListView()->count(), 1);
    EXPECT_FALSE(list.GetOKButton()->isEnabled());
    list.GetListView()->setCurrentRow(0);
    EXPECT_TRUE(list.GetOKButton()->isEnabled());
    EXPECT_EQ(list.GetSelectedModel(), signal);
    // Here a null model is a valid answer: OK is on, and the element selected just before is no
    // longer returned.
    list.SetNotSpecified(true);
    EXPECT_TRUE(list.GetOKButton()->isEnabled());
    EXPECT_EQ(list.GetSelectedModel(), nullptr);
    // Preparing again resets the tick but not the candidates, which stay until the caller clears
    // them.
    list.Prepare("again"); // a second run without clearing shows them again
    EXPECT_EQ(list.GetListView()->count(), 1);
    EXPECT_FALSE(list.GetNotSpecifiedBox()->isChecked());
}

TEST_F(EditorFormsTest, TheStereotypeSelectorCompletesTypingButNotDeleting)
{
    auto* cls = New<PUMLClass>("UMLClass");
    POrderedSet elements;
    elements.Add(cls);
    TStereotypeSelectorForm form;
    ASSERT_TRUE(form.Prepare(elements));
    EXPECT_EQ(form.GetTitleLabel()->text(), "(빈 스테레오타입)");
    EXPECT_FALSE(form.GetOKButton()->isEnabled());
    form.show();
    QLineEdit* edit = form.GetEdit();
    edit->setFocus();
    // Two typed letters are completed to "table". The added "ble" is left selected, so the next
    // typed letter replaces it and the user can type on to another name.
    QTest::keyClicks(edit, "ta");
    EXPECT_EQ(edit->text(), "table");
    EXPECT_EQ(edit->selectedText(), "ble");
    EXPECT_EQ(form.GetSelectedName(), "table");
    EXPECT_EQ(form.GetSelectedProfile(), "Base");
    EXPECT_TRUE(form.GetOKButton()->isEnabled());
    // The first Backspace removes the selected "ble" and the second the "a". If deleting also
    // completed, "ta" would turn back into "table" at once and the text could never be shortened.
    QTest::keyClick(edit, Qt::Key_Backspace); // removes the completion only
    EXPECT_EQ(edit->text(), "ta");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "t");
    // A name that no profile defines may still be entered: it has no profile, and the title label
    // marks it as undefined.
    edit->setText("zzz");
    EXPECT_EQ(form.GetSelectedProfile(), "");
    EXPECT_EQ(form.GetTitleLabel()->text(), "zzz (정의되지 않은 스테레오타입)");
    // No element, or one that is not extensible: not shown.
    EXPECT_FALSE(form.Prepare(POrderedSet()));
}

TEST_F(EditorFormsTest, TheTaggedValueEditorOpensOnTheStereotypesSetAndChecksNumbers)
{
    auto* cls = New<PUMLClass>("UMLClass");
    cls->SetName("Order");
    // The stereotype set here decides which tag definition set the editor opens on, so it must be
    // in place before Rebuild.
    cls->SetStereotypeProfile("Base");
    cls->SetStereotypeName("table");
    TTaggedValueEditorForm form;
    std::vector<std::string> events;
    form.OnTaggedValueChange = [&events](PExtensibleModel*, const std::string& profile,
                                   const std::string& set, const std::string& tag, const std::string& value) {
        events.push_back(profile + "/" + set + "/" + tag + "=" + value);
    };
    form.SetElement(cls);
    form.Rebuild(true);
    EXPECT_EQ(form.windowTitle(), "확장 속성 편집기 - (UMLClass) Order");
    ASSERT_EQ(form.GetTabs()->count(), 1);
    EXPECT_EQ(form.GetSetBox()->currentText(), "Table");
    TdxInspector* grid = form.GetInspector();
    std::vector<QString> categories;
    // Both stay null if the grid has no such row, so each is asserted before it is used.
    TdxInspectorRow* rows = nullptr;
    TdxInspectorRow* engine = nullptr;
    for (int i = 0; i < grid->GetRowCount(); ++i) {
        TdxInspectorRow* row = grid->GetRowAt(i);
        if (row->IsCategory())
            categories.push_back(row->GetCaption());
        if (row->GetCaption() == "rows")
            rows = row;
        if (row->GetCaption() == "engine")
            engine = row;
    }
    // The grid holds the rows of two sets, each under its own category, although the box above
    // names only "Table".
    EXPECT_EQ(categories, (std::vector<QString> { "Table", "Storage" }));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetText(), "10");
    EXPECT_TRUE(rows->GetGray()); // the default, no tagged value
    // Created just before the invalid entry, to receive the message that it causes.
    TRecordingMessagePort port;
    grid->CommitText(*rows, "abc");
    ASSERT_EQ(port.Requests.size(), 1u);
    EXPECT_EQ(port.Requests[0].Text, "유효하지 않은 값입니다.");
    // The refused text is not kept: the row shows the default of 10 again, and no change is
    // reported.
    EXPECT_EQ(rows->GetText(), "10");
    grid->CommitText(*rows, "12");
    // The change is filed under "Storage", the set that defines the tag, and not under "Table",
    // which the box shows. It is also the only event, so "abc" never got through.
    EXPECT_EQ(events, std::vector<std::string> { "Base/Storage/rows=12" });
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->GetReadOnly()); // locked
    // The button for the default follows the focused row, and a locked row leaves nothing to
    // reset.
    grid->SetFocusedRow(engine);
    EXPECT_FALSE(form.GetDefaultButton()->isEnabled());
    // Without applicable sets: no tabs, the caption still names the element.
    auto* attribute = New<PUMLAttribute>("UMLAttribute");
    attribute->SetName("total");
    form.SetElement(attribute);
    form.Rebuild(true);
    EXPECT_EQ(form.GetTabs()->count(), 0);
    EXPECT_EQ(form.windowTitle(), "확장 속성 편집기 - (UMLAttribute) total");
}

// As first opened: every tab of the collection editor whole, no sideways scrolling in the
// constraint list, and none of the floating editors over its owner's top left corner.
TEST_F(EditorFormsTest, TheFloatingEditorsOpenWholeAndPlaced)
{
    QWidget owner;
    owner.setGeometry(100, 100, 700, 500);
    auto* anchor = new QWidget(&owner);
    anchor->setGeometry(0, 200, 250, 300);
    owner.show();
    auto* cls = New<PUMLClass>("UMLClass");
    cls->SetName("Order");

    // Parented to the anchor, which belongs to the owner on the stack, so both editors are deleted
    // with the owner and need no delete here.
    auto* collections = new TCollectionEditorForm(anchor);
    collections->Open(cls, "");
    // The layout settles only when the pending events have run; before that the tab positions
    // would not yet be final.
    QApplication::processEvents();
    auto* pages = collections->findChild<QTabWidget*>("CollectionPageControl");
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->isTabVisible(page)) {
            EXPECT_TRUE(pages->tabBar()->rect().contains(pages->tabBar()->tabRect(page)))
                << pages->tabText(page).toStdString();
        }
    }
    // The expected place is the anchor's top right corner, computed from the widget so that it
    // holds wherever the owner really ends up. With the owner's inner area at (100, 100) it is
    // (100 + 250, 100 + 200) = (350, 300).
    const QPoint besideAnchor = anchor->mapToGlobal(QPoint(anchor->width(), 0));
    EXPECT_EQ(collections->pos(), besideAnchor) << "beside the anchor, level with its top";
    // Moved by the user, it stays there when opened again.
    collections->hide();
    // An offset of (40, 30) makes the new place differ from the computed one, so the check after
    // the second Open fails if the form is placed beside the anchor again.
    collections->move(besideAnchor + QPoint(40, 30));
    collections->Open(cls, "");
    EXPECT_EQ(collections->pos(), besideAnchor + QPoint(40, 30));

    auto* constraints = new TConstraintEditorForm(anchor);
    constraints->Open(cls);
    QApplication::processEvents();
    EXPECT_FALSE(constraints->GetListView()->horizontalScrollBar()->isVisible());
    const QRect screen = constraints->screen()->availableGeometry();
    // Two pixels are allowed, since the centres of the frame and the screen are whole numbers and
    // odd sizes are rounded.
    EXPECT_LE(std::abs(constraints->frameGeometry().center().x() - screen.center().x()), 2) << "centred";

    for (QWidget* editor : std::initializer_list<QWidget*> { collections, constraints }) {
        EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "under modal dialogs";
        EXPECT_TRUE(editor->windowFlags().testFlag(Qt::Tool));
    }
}

} // namespace
