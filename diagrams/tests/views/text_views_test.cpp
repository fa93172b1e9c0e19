/*
 * Checks how text views split, keep, measure and draw their lines. The fixture puts each view at a
 * fixed place in the diagram with its text set. The tests then compare the lines read back, the
 * minimum sizes after arranging, or the recorded drawing calls.
 */
#include "diagrams/tests/views/view_drawing_test.h"
#include "diagrams/views/generated/uml_view_classes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TextViewsTest : public ViewDrawingTest {
protected:
    // The golden logs rest on this place: left 10 and top 20 put the first line of text at 15,24.
    template <class V> V* TextView(const std::string& viewClass, const std::string& text)
    {
        auto* view = New<V>(viewClass);
        view->SetLeft(10);
        view->SetTop(20);
        view->SetText(text);
        Diagram->AddOwnedView(view);
        return view;
    }
};

using Lines = std::vector<std::string>;

TEST_F(TextViewsTest, LinesBreakAtCarriageReturnsAndLineFeedsAndReadBackWithBoth)
{
    auto* view = TextView<PUMLTextView>("UMLTextView", "one\ntwo\r\nthree\rfour\r\n");
    // A carriage return with its line feed counts as one break, and a break at the end opens no
    // further line: four lines, not five.
    EXPECT_EQ(view->GetLines(), (Lines { "one", "two", "three", "four" }));
    EXPECT_EQ(view->GetText(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    EXPECT_EQ(view->MOF_GetAttribute("Text"), view->GetText());
    // Breaks at the start do count, each leaving an empty line before it.
    view->MOF_SetAttribute("Text", "\r\n\r\nlast");
    EXPECT_EQ(view->GetLines(), (Lines { "", "", "last" }));
    view->SetText("");
    EXPECT_TRUE(view->GetLines().empty());
    EXPECT_EQ(view->GetText(), "");
}

TEST_F(TextViewsTest, TheSameTextSetAgainChangesNothing)
{
    auto* view = TextView<PUMLNoteView>("UMLNoteView", "a\nb");
    const std::string text = view->GetText();
    // The three spellings split into the same two lines, with or without a break at the end.
    for (const std::string& again : { text, std::string("a\nb"), std::string("a\rb\r\n") }) {
        view->SetText(again);
        EXPECT_EQ(view->GetLines(), (Lines { "a", "b" })) << again;
        EXPECT_EQ(view->GetText(), text);
    }
}

TEST_F(TextViewsTest, EmptyViewsKeepTheirSmallestSize)
{
    auto* note = TextView<PUMLNoteView>("UMLNoteView", "");
    auto* text = TextView<PUMLTextView>("UMLTextView", "");
    Arrange(*note);
    Arrange(*text);
    EXPECT_EQ(note->GetMinWidth(), 50);
    EXPECT_EQ(note->GetMinHeight(), 20);
    EXPECT_EQ(text->GetMinWidth(), 10);
    EXPECT_EQ(text->GetMinHeight(), 8);
    // Lines of text: the widest line and 2 between lines, with the margins.
    note->SetText("a\nwide");
    text->SetText("a\nwide");
    Arrange(*note);
    Arrange(*text);
    // 4 x 7 + 20 = 48 stays under the least width of 50; the 6 letters of "widest" give 62 and
    // pass it.
    EXPECT_EQ(note->GetMinWidth(), 50);
    EXPECT_EQ(note->GetMinHeight(), 2 * 15 + 8);
    note->SetText("a\nwidest");
    Arrange(*note);
    EXPECT_EQ(note->GetMinWidth(), 6 * 7 + 20);
    EXPECT_EQ(text->GetMinWidth(), 4 * 7 + 10);
    EXPECT_EQ(text->GetMinHeight(), 2 * 15 + 8);
}

TEST_F(TextViewsTest, GoldenNoteWithoutMissingModelMark)
{
    auto* note = TextView<PUMLNoteView>("UMLNoteView", "Check\nlimits");
    // Above the minimum of 2 x 15 + 8 = 38, so the sheet's lower edge follows the set height,
    // while its width is the minimum of 42 + 20 = 62.
    note->SetHeight(60);
    // The sheet, its folded corner, and a line every 15 down from 4 below the top; no model, no mark.
    EXPECT_EQ(DrawLog(*note), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "Check" = 35
TextWidth "limits" = 42
TextHeight "^_" = 13
TextWidth "Check" = 35
TextWidth "limits" = 42
TextHeight "^_" = 13
Pen width=1 color=clBlack style=solid mode=copy
Brush color=clWhite style=solid
Polygon 10,20 60,20 70,30 70,78 10,78 10,20
Polygon 60,20 60,30 70,30
TextHeight "^_" = 13
TextOut 15,24 "Check"
TextOut 15,39 "limits"
)log");
    // A text view draws its lines alone.
    auto* text = TextView<PUMLTextView>("UMLTextView", "free");
    EXPECT_EQ(DrawLog(*text), R"log(Font name="Tahoma" height=-11 color=clBlack style=none
TextWidth "free" = 28
TextHeight "^_" = 13
TextHeight "^_" = 13
TextOut 15,24 "free"
)log");
}

} // namespace
