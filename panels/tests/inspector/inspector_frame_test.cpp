/*
 * Places a TInspectorFrame in a shown window and checks what it displays, what it lets the user
 * edit and which changes it reports for one, several or no inspected elements. The fixture turns
 * the frame's two change callbacks into strings in FEvents, so a test can show that an edit was
 * reported, and also that nothing was. Each selection goes through Inspect(), and Row() finds a
 * grid row by its hint. Where leaving an editor is what commits it, the tests move the focus to a
 * second button and process events before they read FEvents.
 */
#include "framework/core/ordered_set.h"
#include "framework/model/document.h"
#include "panels/editors/attachment_editor.h"
#include "panels/editors/documentation_editor.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/inspector/property_editor.h"
#include "panels/inspector/uml_property_adaptor.h"
#include "platform/qt/controls/dx_inspector.h"
#include "platform/qt/controls/dx_page_control.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The frame in a shown window, with a button to take the focus away.
class InspectorFrameTest : public UMLModelTest {
protected:
    void SetUp() override
    {
        UMLModelTest::SetUp();
        auto* layout = new QVBoxLayout(&FWindow);
        FFrame = new TInspectorFrame(&FWindow);
        FOther = new QPushButton("other", &FWindow);
        layout->addWidget(FFrame);
        layout->addWidget(FOther);
        FWindow.resize(320, 480);
        FWindow.show();
        // Focus events reach only the active window's widgets; without this the setFocus calls in
        // the tests would commit nothing.
        QApplication::setActiveWindow(&FWindow);
        FFrame->ConnectEditorEvents();
        FFrame->OnElementsAttributeChange = [this](TInspectorFrame&, const POrderedSet& elements,
                                                const std::string& name, const std::string& value) {
            // The number is how many elements the change applies to, so one edit of two elements
            // reads "2 Multiplicity=0..1".
            FEvents.push_back(std::to_string(elements.GetCount()) + " " + name + "=" + value);
        };
        FFrame->OnDocumentationChange = [this](TInspectorFrame&, PModel*, const std::string& text) {
            FEvents.push_back("documentation " + text);
        };
    }
    void TearDown() override
    {
        // The frame is a child of the member FWindow and outlives this call, so it lets go of the
        // elements before the base fixture tears down.
        FFrame->ClearInspection();
        UMLModelTest::TearDown();
    }
    void Inspect(std::initializer_list<PElement*> elements)
    {
        // Pending edits are posted first, while the elements they belong to are still the
        // inspected ones.
        FFrame->PostEdits();
        FFrame->ClearInspection();
        for (PElement* element : elements)
            FFrame->AddInspectedElement(element);
        FFrame->Rebuild();
    }
    TdxInspectorRow* Row(const char* key) const
    {
        // The first row whose hint equals the key wins; null means that the grid shows no such
        // row.
        TdxInspector* grid = FFrame->GetPropertyEditor()->GetInspector();
        for (int i = 0; i < grid->GetRowCount(); ++i)
            if (grid->GetRowAt(i)->GetHint() == key)
                return grid->GetRowAt(i);
        return nullptr;
    }

    std::vector<std::string> FEvents;
    QWidget FWindow;
    TInspectorFrame* FFrame = nullptr;
    QPushButton* FOther = nullptr;
};

TEST_F(InspectorFrameTest, AnUntouchedCellOfAMultiSelectionWritesNothing)
{
    auto* a = New<PUMLAttribute>("UMLAttribute");
    auto* b = New<PUMLAttribute>("UMLAttribute");
    // The two values differ, so the shared cell has no common value to show and starts out empty.
    a->SetMultiplicity("1");
    b->SetMultiplicity("*");
    Inspect({ a, b });
    EXPECT_EQ(FFrame->GetSelectionText()->text(), " (Multiple Elements Selected)");
    TdxInspectorRow* multiplicity = Row("Multiplicity");
    ASSERT_NE(multiplicity, nullptr);
    EXPECT_EQ(multiplicity->GetText(), "");
    TdxInspector* grid = FFrame->GetPropertyEditor()->GetInspector();
    grid->setFocus();
    grid->SetFocusedRow(multiplicity);
    QApplication::processEvents();
    // Without an open editor the focus change below would have nothing to commit, and the test
    // would pass for the wrong reason.
    ASSERT_TRUE(grid->IsEditing());
    FOther->setFocus(); // the editor commits as the focus leaves
    QApplication::processEvents();
    EXPECT_TRUE(FEvents.empty());
    // A typed value goes to both.
    grid->SetFocusedRow(multiplicity);
    grid->CommitText(*multiplicity, "0..1");
    EXPECT_EQ(FEvents, std::vector<std::string> { "2 Multiplicity=0..1" });
}

TEST_F(InspectorFrameTest, AReadOnlyUnitMakesEverythingReadOnlyButCollectionsStillOpen)
{
    auto* package = New<PUMLPackage>("UMLPackage");
    auto* cls = New<PUMLClass>("UMLClass");
    cls->SetName("Order");
    package->AddOwnedElement(cls);
    // The document is set on the package alone, so the class can be read-only only through its
    // owner. This pointer goes out of scope with the test, which is why the package's link is
    // cleared at the end.
    PObjectPtr<PDocument> document(new PDocument);
    package->SetDocument(document.get());
    document->SetReadOnly(true);
    std::vector<std::string> opened;
    FFrame->GetAdaptor().OnCollectionEdit
        = [&opened](PUMLPropertyAdaptor&, PElement*, const std::string& name) { opened.push_back(name); };
    QAction commands[6];
    // The commands are told apart by their position in this list; the test looks at index 1 alone.
    FFrame->SetAttachmentCommands(
        { &commands[0], &commands[1], &commands[2], &commands[3], &commands[4], &commands[5] }, nullptr);

    Inspect({ cls });
    EXPECT_EQ(FFrame->GetSelectionText()->text(), " (UMLClass) Order");
    EXPECT_TRUE(FFrame->GetReadOnly());
    TdxInspectorRow* name = Row("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->GetReadOnly());
    EXPECT_TRUE(name->GetGray());
    EXPECT_TRUE(FFrame->GetDocumentationEditor()->GetMemo()->isReadOnly());
    EXPECT_FALSE(commands[1].isEnabled()); // add
    TdxInspectorRow* attributes = Row("Attributes");
    ASSERT_NE(attributes, nullptr);
    // The row's button still reaches the adaptor's OnCollectionEdit with the row's name, even
    // though the unit refuses changes.
    FFrame->GetPropertyEditor()->GetInspector()->ClickButton(*attributes);
    EXPECT_EQ(opened, std::vector<std::string> { "Attributes" });

    // The next selection decides alone: a class outside the unit is writable again.
    auto* free = New<PUMLClass>("UMLClass");
    Inspect({ free });
    EXPECT_FALSE(FFrame->GetReadOnly());
    EXPECT_FALSE(Row("Name")->GetReadOnly());
    EXPECT_TRUE(commands[1].isEnabled());
    FFrame->ClearInspection();
    package->SetDocument(nullptr);
}

TEST_F(InspectorFrameTest, DocumentationIsAppliedWhenTheMemoIsLeftChanged)
{
    auto* cls = New<PUMLClass>("UMLClass");
    // QPlainTextEdit gives its text back with "\n" between lines, so a plain comparison with this
    // "\r\n" text would see a change in an untouched memo.
    cls->SetDocumentation("first\r\nsecond");
    Inspect({ cls });
    QPlainTextEdit* memo = FFrame->GetDocumentationEditor()->GetMemo();
    // A widget on a hidden page cannot take the focus, so the page is switched before the memo is
    // focused.
    FFrame->GetPageControl()->setCurrentIndex(1);
    memo->setFocus();
    QApplication::processEvents();
    FOther->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(FEvents.empty()); // line ends alone are no change
    memo->setFocus();
    memo->setPlainText("changed");
    FOther->setFocus();
    QApplication::processEvents();
    // The single entry comes from the second visit to the memo; the first one added none.
    EXPECT_EQ(FEvents, std::vector<std::string> { "documentation changed" });
}

TEST_F(InspectorFrameTest, NothingInspectedDisablesTheEditors)
{
    Inspect({});
    EXPECT_EQ(FFrame->GetSelectionState(), 0);
    EXPECT_EQ(FFrame->GetSelectionText()->text(), " (Nothing Selected)");
    EXPECT_FALSE(FFrame->GetPropertyEditor()->isEnabled());
    EXPECT_FALSE(FFrame->GetDocumentationEditor()->isEnabled());
    EXPECT_FALSE(FFrame->GetAttachmentEditor()->GetAddItem()->isEnabled());
    Inspect({ NewElement("UMLClass"), NewElement("UMLClass") });
    EXPECT_EQ(FFrame->GetSelectionState(), 2);
    EXPECT_TRUE(FFrame->GetPropertyEditor()->isEnabled());
    // Several elements can share property edits, but the attachment editor is disabled for them.
    EXPECT_FALSE(FFrame->GetAttachmentEditor()->isEnabled());
}

} // namespace
