/*
 * Checks the drawing tools by worked values: pen modes bit by bit, font sizes against pixel
 * heights, fixed text metrics, and the buffer check of a graphic. The tests share no state and can
 * run in any order.
 */
#include "platform/device/drawing_tools.h"
#include "platform/device/fixed_text_metrics.h"
#include "platform/device/graphic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PenMode, EachModeIsItsTruthTable)
{
    // Pen bits 1100 and pixel bits 1010 give each mode's truth table as a nibble.
    const struct {
        TPenMode Mode;
        uint32_t Nibble;
    } cases[] = {
        { pmBlack, 0x0 },
        { pmNotMerge, 0x1 },
        { pmMaskNotPen, 0x2 },
        { pmNotCopy, 0x3 },
        { pmMaskPenNot, 0x4 },
        { pmNot, 0x5 },
        { pmXor, 0x6 },
        { pmNotMask, 0x7 },
        { pmMask, 0x8 },
        { pmNotXor, 0x9 },
        { pmNop, 0xA },
        { pmMergeNotPen, 0xB },
        { pmCopy, 0xC },
        { pmMergePenNot, 0xD },
        { pmMerge, 0xE },
        { pmWhite, 0xF },
    };
    for (const auto& c : cases) {
        // The low halves 0xC and 0xA of each colour byte hold the four pairs of pen and pixel
        // bits. For pmXor, 1100 with 1010 gives 0110, the 0x6 in the table.
        const uint32_t r = MixPenMode(c.Mode, 0xFF0C0C0C, 0xFF0A0A0A);
        // The factor repeats the nibble in the three colour bytes: 0x6 becomes 0x060606.
        EXPECT_EQ(r & 0x0F0F0F, c.Nibble * 0x010101) << PenModeName(c.Mode);
        // Both inputs have a top byte of 0xFF, so this shows that the result's is cleared, even
        // for pmWhite and pmCopy.
        EXPECT_EQ(r & 0xFF000000, 0u) << PenModeName(c.Mode);
    }
}

// Drawing twice with one pen must bring the pixel back: 0xABCDEF under pen 0x123456 turns into
// 0xB9F9B9 and back with pmXor. The pixels have a zero top byte, as results do, or they could not
// compare equal.
TEST(PenMode, ExclusiveOrModesUndoThemselves)
{
    for (const TPenMode mode : { pmXor, pmNotXor, pmNot })
        for (const uint32_t pen : { 0x000000u, 0xFFFFFFu, 0x123456u })
            for (const uint32_t dest : { 0x000000u, 0xFFFFFFu, 0xABCDEFu })
                EXPECT_EQ(MixPenMode(mode, pen, MixPenMode(mode, pen, dest)), dest) << PenModeName(mode);
}

// A height is the size times 96/72, rounded, with the sign turned: 8 gives 10.67, so -11, and
// going back 8.25 rounds to 8.
TEST(Font, SizeAndHeightAt96Dpi)
{
    TFont font;
    EXPECT_EQ(font.Name(), "Tahoma");
    EXPECT_EQ(font.Size(), 8);
    const struct {
        int32_t Size, Height;
    } cases[] = { { 8, -11 }, { 10, -13 }, { 12, -16 }, { 0, 0 }, { -8, 11 }, { 72, -96 } };
    for (const auto& c : cases) {
        font.SetSize(c.Size);
        EXPECT_EQ(font.Height(), c.Height) << c.Size;
        EXPECT_EQ(font.Size(), c.Size) << c.Size;
    }
    font.SetHeight(-14);
    EXPECT_EQ(font.Size(), 11); // 10.5 points, halves away from zero
}

// A font size read from a damaged file can be any 32-bit value.
TEST(Font, ExtremeSizesSaturate)
{
    // Scaling by 96/72 would take both extremes out of the 32-bit range. The height stops at the
    // largest value of either sign, from which the original size cannot be regained, so only the
    // sign of the size is checked.
    TFont font;
    font.SetSize(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(font.Height(), std::numeric_limits<int32_t>::max());
    EXPECT_LT(font.Size(), 0);
    font.SetSize(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(font.Height(), -std::numeric_limits<int32_t>::max());
    EXPECT_GT(font.Size(), 0);
}

// Six bytes that form two code points count as two advances of 7. Empty text has no width but
// keeps the full height.
TEST(FixedTextMetrics, CountsCodePoints)
{
    const TFixedTextMetrics metrics(7, 15);
    const TFont font;
    EXPECT_EQ(metrics.TextWidth(font, "abc"), 21);
    EXPECT_EQ(metrics.TextWidth(font, "\xED\x95\x9C\xEA\xB8\x80"), 14); // two Hangul syllables
    EXPECT_EQ(metrics.TextWidth(font, ""), 0);
    EXPECT_EQ(metrics.TextHeight(font, ""), 15);
}

// A 2 by 2 picture needs four pixels, so three leave it empty, as does a negative width.
TEST(Graphic, RefusesAMismatchedBuffer)
{
    EXPECT_TRUE(TGraphic(2, 2, { 1, 2, 3 }).Empty());
    EXPECT_TRUE(TGraphic(-1, 2, {}).Empty());
    const TGraphic g(2, 1, { 0xFF000000, 0xFFFFFFFF });
    EXPECT_FALSE(g.Empty());
    EXPECT_EQ(g.Width(), 2);
}

} // namespace
