/*
 * Copies views of a class diagram to the clipboard, pastes them back, and checks the payload text,
 * the picture and the state of the diagram afterwards. The fixture shows two classes joined by an
 * association. Most tests set a selection, call CopyViews, then read the payload through ViewsData
 * or the result through PasteViews. The second argument of CopyViews chooses between the selection
 * (true) and the whole diagram (false). PasteViews hands back owning pointers to views that belong
 * to no diagram, so the returned vector must live as long as the views are examined. The last test
 * asks CanCopyView directly, without touching the clipboard.
 */
#include "diagrams/clipboard/clipboard_payload.h"
#include "diagrams/tests/clipboard/clipboard_fixture.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_label_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Order and Customer shown on a class diagram of the package, joined by an association.
class ViewsClipboardTest : public ClipboardTest {
protected:
    void SetUp() override
    {
        // Shop, Order and Customer are inherited, so the base fixture is set up before they are
        // used below.
        ClipboardTest::SetUp();
        DiagramView = NewClassDiagram();
        OrderView = NodeOf(DiagramView, "UMLClassView", Order, 0, 0);
        CustomerView = NodeOf(DiagramView, "UMLClassView", Customer, 300, 0);
        Association = New<PUMLAssociation>("UMLAssociation");
        Shop->AddOwnedElement(Association);
        // The ends are added as Order, then Customer, the same order as the tail and head handed
        // to the edge view below.
        for (PUMLClass* participant : { Order, Customer }) {
            auto* end = New<PUMLAssociationEnd>("UMLAssociationEnd");
            end->SetParticipant(participant);
            Association->AddConnection(end);
        }
        AssociationView = EdgeOf(DiagramView, "UMLAssociationView", Association, OrderView, CustomerView);
    }

    // Replaces the selection instead of adding to it, so an empty list leaves nothing selected.
    // The order of the list matters to the tests that paste, because the views come back in that
    // order.
    void Select(std::initializer_list<PView*> views)
    {
        DiagramView->DeselectAll();
        for (PView* view : views)
            view->SetSelected(true);
    }

    // How many views the payload on the clipboard carries.
    int ViewsInPayload() const
    {
        // Payload objects are numbered from 0 without gaps, so the first number not found is the
        // count. The closing quote is part of the search text, otherwise VIEWDATA1 would also
        // match VIEWDATA10.
        int count = 0;
        while (ViewsData().find("name=\"VIEWDATA" + std::to_string(count) + "\"") != std::string::npos)
            ++count;
        return count;
    }

    // A snapshot of the diagram's views in their owned order. Comparing two snapshots shows a view
    // that was lost or added, and also one that was put back at the wrong index.
    std::vector<PView*> Owned() const
    {
        std::vector<PView*> views;
        for (int i = 0; i < DiagramView->GetOwnedViewCount(); ++i)
            views.push_back(DiagramView->GetOwnedViewAt(i));
        return views;
    }

    // Filled in by SetUp, which runs again for each test, so changes made by one test don't reach
    // the next.
    PDiagramView* DiagramView = nullptr;
    PNodeView* OrderView = nullptr;
    PNodeView* CustomerView = nullptr;
    PUMLAssociation* Association = nullptr;
    PEdgeView* AssociationView = nullptr;
};

TEST_F(ViewsClipboardTest, HeaderNamesTheDiagramKindAndItsOwner)
{
    Select({ OrderView });
    ASSERT_TRUE(Manager.CopyViews(DiagramView, true));
    // Carriage returns split the payload into the diagram view kind, the guid of the package that
    // owns the diagram, and the XML. GetElementKind and GetCopyContext below give back the first
    // two parts.
    EXPECT_TRUE(ViewsData().starts_with("UMLClassDiagramView\r" + Shop->GetGuid() + "\r<?xml"));
    // The payload ends in a null character. It is appended to a std::string because a plain
    // literal would be cut at the null and the check would pass without it.
    EXPECT_TRUE(ViewsData().ends_with(std::string("</KVR:CLIPBOARDDATA>\r\n") + '\0'));
    EXPECT_NE(ViewsData().find("<KVR:DATAKIND>MORVANE_VIEWS</KVR:DATAKIND>"), std::string::npos);
    EXPECT_EQ(Manager.GetContentKind(), PClipboardManager::ckViews);
    EXPECT_EQ(Manager.GetElementKind(), "UMLClassDiagramView");
    EXPECT_EQ(Manager.GetCopyContext(), Shop->GetGuid());
    EXPECT_TRUE(Clipboard.HasPicture);
}

// An edge goes only with both its ends; the picture still shows the whole selection.
TEST_F(ViewsClipboardTest, AssociationWithoutBothEndsIsNotCopied)
{
    Select({ OrderView, AssociationView });
    ASSERT_TRUE(Manager.CopyViews(DiagramView, true));
    // Only OrderView is left. The association's other end, CustomerView, isn't selected, so the
    // edge is dropped although it was selected itself.
    EXPECT_EQ(ViewsInPayload(), 1);
    EXPECT_NE(ViewsData().find("type=\"UMLClassView\""), std::string::npos);
    EXPECT_EQ(ViewsData().find("type=\"UMLAssociationView\""), std::string::npos);
    EXPECT_TRUE(Clipboard.HasPicture);
    EXPECT_GT(Clipboard.PictureWidth, 100 + 2 * 20);

    Select({ OrderView, AssociationView, CustomerView });
    ASSERT_TRUE(Manager.CopyViews(DiagramView, true));
    EXPECT_EQ(ViewsInPayload(), 3);
}

// A selection of which nothing can be copied leaves only the picture: nothing to paste.
TEST_F(ViewsClipboardTest, NothingCopiableGivesNoViewsPayload)
{
    // The label belongs to the edge both as its host and as its parent. Selected alone, neither
    // the edge without its ends nor the label can go into a payload.
    auto* label = New<PEdgeLabelView>("EdgeLabelView");
    label->SetHostEdge(AssociationView);
    AssociationView->AddSubView(label);
    label->SetLeft(150);
    label->SetTop(10);
    label->SetWidth(40);
    label->SetHeight(13);
    // The element type is spelled out because the two pointers have different static types and no
    // common one would be deduced.
    for (PView* only : std::initializer_list<PView*> { AssociationView, label }) {
        Select({ only });
        // The result speaks of the views payload, not of the picture: it is false here although a
        // picture is on the clipboard.
        EXPECT_FALSE(Manager.CopyViews(DiagramView, true));
        EXPECT_TRUE(Clipboard.HasPicture);
        EXPECT_EQ(ViewsData(), "");
        EXPECT_EQ(Manager.GetContentKind(), PClipboardManager::ckNone);
        EXPECT_TRUE(Manager.PasteViews().empty());
    }
}

TEST_F(ViewsClipboardTest, WithoutPictureNothingIsCopied)
{
    // Three ways to have nothing to draw: no diagram, an empty selection, and a diagram without
    // views. SetCount staying 0 at the end shows that none of them wrote to the clipboard.
    EXPECT_FALSE(Manager.CopyViews(nullptr, false));
    Select({});
    EXPECT_FALSE(Manager.CopyViews(DiagramView, true));
    PDiagramView* empty = NewClassDiagram();
    EXPECT_FALSE(Manager.CopyViews(empty, false));
    EXPECT_EQ(Clipboard.SetCount, 0);
}

// All views regardless of the selection; the diagram, its order and its selection stay.
TEST_F(ViewsClipboardTest, WholeDiagramIsCopiedAndLeftAsItWas)
{
    // Just one of three views is selected, so a payload of 3 proves that the selection was
    // ignored, and the selected count of 1 at the end proves that it was kept.
    Select({ CustomerView });
    const std::vector<PView*> owned = Owned();
    ASSERT_TRUE(Manager.CopyViews(DiagramView, false));
    EXPECT_EQ(ViewsInPayload(), 3);
    EXPECT_EQ(Owned(), owned);
    // Being in the list isn't enough: a view taken out for writing must also point to its diagram
    // again.
    for (PView* view : owned)
        EXPECT_EQ(view->GetOwnerDiagramView(), DiagramView);
    EXPECT_EQ(DiagramView->GetSelectedViewCount(), 1);
    EXPECT_TRUE(CustomerView->GetSelected());
    // Views name their models by identity and path name, never their diagram view.
    EXPECT_NE(ViewsData().find("pathname=\"Project::Shop::Order\""), std::string::npos);
    EXPECT_EQ(ViewsData().find("OwnerDiagramView"), std::string::npos);
}

// Pasted views are new, unattached, show the same models and keep their edges among
// themselves.
TEST_F(ViewsClipboardTest, PastedViewsAreFreshAndLinkedAmongThemselves)
{
    Select({ OrderView, AssociationView, CustomerView });
    ASSERT_TRUE(Manager.CopyViews(DiagramView, true));
    std::vector<PObjectPtr<PView>> pasted = Manager.PasteViews();
    ASSERT_EQ(pasted.size(), 3u);
    // Starts with the guids of the originals. Since insert reports false for a value already
    // present, the loop catches a pasted view that kept an old guid and also two pasted views
    // sharing one.
    std::set<std::string> guids { OrderView->GetGuid(), CustomerView->GetGuid(), AssociationView->GetGuid() };
    for (const PObjectPtr<PView>& view : pasted) {
        EXPECT_TRUE(guids.insert(view->GetGuid()).second);
        EXPECT_EQ(view->GetOwnerDiagramView(), nullptr);
    }
    // Pasted views come in the order they were selected, not the order in which the diagram owns
    // them, which has the association last.
    EXPECT_EQ(pasted[0]->GetModel(), Order);
    EXPECT_EQ(pasted[1]->GetModel(), Association);
    EXPECT_EQ(pasted[2]->GetModel(), Customer);
    auto* edge = dynamic_cast<PEdgeView*>(pasted[1].get());
    ASSERT_NE(edge, nullptr);
    // The ends must be the pasted nodes. An edge still tied to the original OrderView and
    // CustomerView would pass the model checks above and fail here.
    EXPECT_EQ(edge->GetTail(), pasted[0].get());
    EXPECT_EQ(edge->GetHead(), pasted[2].get());
    // A pasted view registers with its model at once: one original and one pasted make 2. Clearing
    // the vector destroys the pasted views, which brings the count back to 1.
    EXPECT_EQ(Order->GetViewCount(), 2);
    pasted.clear();
    EXPECT_EQ(Order->GetViewCount(), 1);
    EXPECT_EQ(AssociationView->GetTail(), OrderView);
}

// A selected view inside another selected one travels inside it, not beside it; both are
// back in place afterwards.
TEST_F(ViewsClipboardTest, NestedViewTravelsInsideItsContainer)
{
    auto* inner = NewOwned<PUMLPackage>(Shop, "UMLPackage", "Inner");
    auto* invoice = NewOwned<PUMLClass>(inner, "UMLClass", "Invoice");
    PNodeView* packageView = NodeOf(DiagramView, "UMLPackageView", inner, 0, 200);
    PNodeView* first = NodeOf(DiagramView, "UMLClassView", invoice, 10, 230);
    PNodeView* second = NodeOf(DiagramView, "UMLClassView", invoice, 120, 230);
    packageView->AddContainedView(first);
    packageView->AddContainedView(second);
    // Remembers all sub views, not just the contained ones, so that the comparison after copying
    // also covers their order among the other sub views.
    std::vector<PView*> subViews;
    for (int i = 0; i < packageView->GetSubViewCount(); ++i)
        subViews.push_back(packageView->GetSubViewAt(i));
    const std::vector<PView*> owned = Owned();

    // The contained view is listed before its container on purpose: it must be recognised as
    // nested even when it is met first.
    Select({ first, packageView, CustomerView });
    ASSERT_TRUE(Manager.CopyViews(DiagramView, true));
    // The package and Customer count; first is written within the package and gets no VIEWDATA
    // entry of its own.
    EXPECT_EQ(ViewsInPayload(), 2);
    EXPECT_EQ(Owned(), owned);
    EXPECT_EQ(packageView->IndexOfContainedView(first), 0);
    std::vector<PView*> after;
    for (int i = 0; i < packageView->GetSubViewCount(); ++i)
        after.push_back(packageView->GetSubViewAt(i));
    EXPECT_EQ(after, subViews);

    std::vector<PObjectPtr<PView>> pasted = Manager.PasteViews();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->GetModel(), inner);
    // Both contained views arrive, although second wasn't selected: a container takes its whole
    // content along.
    ASSERT_EQ(pasted[0]->GetContainedViewCount(), 2);
    EXPECT_EQ(pasted[0]->GetContainedViewAt(0)->GetModel(), invoice);
    EXPECT_EQ(pasted[1]->GetModel(), Customer);
}

// Copying the inner view alone takes it out of its container only while it is written.
TEST_F(ViewsClipboardTest, ContainedViewReturnsToItsPlace)
{
    auto* inner = NewOwned<PUMLPackage>(Shop, "UMLPackage", "Inner");
    PNodeView* packageView = NodeOf(DiagramView, "UMLPackageView", inner, 0, 200);
    std::vector<PNodeView*> contained;
    for (int i = 0; i < 3; ++i) {
        contained.push_back(NodeOf(DiagramView, "UMLClassView", Order, 10 + 110 * i, 230));
        packageView->AddContainedView(contained.back());
    }
    // The middle of three is copied, so putting it back at the front or at the end would shift its
    // neighbours and show up in the loop below.
    Select({ contained[1] });
    ASSERT_TRUE(Manager.CopyViews(DiagramView, true));
    EXPECT_EQ(ViewsInPayload(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(packageView->GetContainedViewAt(i), contained[static_cast<size_t>(i)]);
        EXPECT_EQ(contained[static_cast<size_t>(i)]->GetParent(), packageView);
    }
    // The contained views keep their places among the sub views too, where the last one added must
    // still be last.
    EXPECT_EQ(packageView->GetSubViewAt(packageView->GetSubViewCount() - 1), contained[2]);
    // The payload must not refer to the container, which isn't part of it.
    EXPECT_EQ(ViewsData().find("ContainerView"), std::string::npos);
}

// Data from elsewhere may make one pasted view the container of another: each still comes
// out on its own, in no container, as every pasted view does, and goes with its own pointer.
TEST_F(ViewsClipboardTest, PastedViewNamingAnotherAsContainerComesOutOnItsOwn)
{
    // Writes one class view entry by hand. An empty container leaves out the ContainerView
    // reference altogether.
    const auto view = [this](int index, const std::string& guid, const std::string& container) {
        std::string text = "<KVR:OBJ name=\"VIEWDATA" + std::to_string(index)
            + "\" type=\"UMLClassView\" guid=\"" + guid
            + "\">\r\n"
              "<KVR:REF name=\"Model\" pathname=\"Project::Shop::Order\">"
            + Order->GetGuid() + "</KVR:REF>\r\n";
        if (!container.empty())
            text += "<KVR:REF name=\"ContainerView\">" + container + "</KVR:REF>\r\n";
        return text + "</KVR:OBJ>\r\n";
    };
    const std::string inner = "innerAAAAAAAAAAAAAAAAAAA";
    const std::string outer = "outerAAAAAAAAAAAAAAAAAAA";
    // Both orders are tried because the reference to the container may point to an entry read
    // later or to one read earlier.
    const struct {
        const char* Name;
        std::string Body;
    } cases[] = {
        { "contained view first", view(0, inner, outer) + view(1, outer, "") },
        { "container first", view(0, outer, "") + view(1, inner, outer) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int views = Order->GetViewCount();
        // Puts the text on the clipboard without going through CopyViews, which wouldn't write
        // such a reference.
        Clipboard.ForeignCopy({ { std::string(PClipboardManager::ViewsFormat),
            "UMLClassDiagramView\rcontext\r<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<KVR:CLIPBOARDDATA xmlns:KVR=\"urn:morvane:model\" version=\"1\">\r\n"
            "<KVR:HEADER>\r\n<KVR:DATAKIND>MORVANE_VIEWS</KVR:DATAKIND>\r\n</KVR:HEADER>\r\n"
            "<KVR:BODY>\r\n"
                + c.Body + "</KVR:BODY>\r\n</KVR:CLIPBOARDDATA>\r\n" } });
        std::vector<PObjectPtr<PView>> pasted = Manager.PasteViews();
        ASSERT_EQ(pasted.size(), 2u);
        for (const PObjectPtr<PView>& view : pasted) {
            EXPECT_EQ(view->GetContainerView(), nullptr);
            EXPECT_EQ(view->GetContainedViewCount(), 0);
            EXPECT_EQ(view->GetParent(), nullptr);
            EXPECT_EQ(view->GetSubViewCount(), 0);
            EXPECT_EQ(view->GetModel(), Order);
        }
        EXPECT_EQ(Order->GetViewCount(), views + 2);
        // Each pointer must release its own view exactly once. A view still held by its container
        // would leave the count above the starting value.
        pasted.clear();
        EXPECT_EQ(Order->GetViewCount(), views);
    }
}

// The rule per view kind of what may go with a selection.
TEST_F(ViewsClipboardTest, CanCopyViewFollowsTheEnds)
{
    auto* seqObjectA = New<PNodeView>("UMLSeqObjectView");
    auto* seqObjectB = New<PNodeView>("UMLSeqObjectView");
    auto* lifeLineA = New<PNodeView>("UMLLifeLineView");
    auto* lifeLineB = New<PNodeView>("UMLLifeLineView");
    // The message ends on the lifelines, whose parents are the object views. It is those parents
    // that must be selected, so the lifelines themselves stay unselected throughout.
    seqObjectA->AddSubView(lifeLineA);
    seqObjectB->AddSubView(lifeLineB);
    auto* sequenceView = New<PDiagramView>("UMLSequenceDiagramView");
    for (PView* view : std::initializer_list<PView*> { seqObjectA, seqObjectB })
        sequenceView->AddOwnedView(view);
    auto* message = New<PEdgeView>("UMLSeqStimulusView");
    message->SetTail(lifeLineA);
    message->SetHead(lifeLineB);
    sequenceView->AddOwnedView(message);

    // Set directly, because Select works on DiagramView and these views are on another diagram.
    seqObjectA->SetSelected(true);
    EXPECT_FALSE(PClipboardManager::CanCopyView(message));
    seqObjectB->SetSelected(true);
    EXPECT_TRUE(PClipboardManager::CanCopyView(message));
    // Ends without a parent view count themselves.
    auto* loose = New<PEdgeView>("UMLSeqStimulusView");
    loose->SetTail(seqObjectA);
    loose->SetHead(seqObjectB);
    EXPECT_TRUE(PClipboardManager::CanCopyView(loose));
    // An edge with a missing end can't be copied, whatever is selected at its other end.
    loose->SetHead(nullptr);
    EXPECT_FALSE(PClipboardManager::CanCopyView(loose));

    auto* link = New<PEdgeView>("UMLLinkView");
    link->SetTail(OrderView);
    link->SetHead(CustomerView);
    auto* stimulus = New<PEdgeParasiticView>("UMLColStimulusView");
    EXPECT_FALSE(PClipboardManager::CanCopyView(stimulus)) << "without a link";
    // A stimulus has no ends of its own to check here, so the ends of its host link decide. The
    // link itself is not selected in either case below.
    stimulus->SetHostEdge(link);
    Select({ OrderView });
    EXPECT_FALSE(PClipboardManager::CanCopyView(stimulus));
    Select({ OrderView, CustomerView });
    EXPECT_TRUE(PClipboardManager::CanCopyView(stimulus));
    EXPECT_TRUE(PClipboardManager::CanCopyView(OrderView));
    EXPECT_FALSE(PClipboardManager::CanCopyView(nullptr));
}

} // namespace
