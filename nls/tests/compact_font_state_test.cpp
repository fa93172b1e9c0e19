/*
 * Plays font choices into TCompactFontState directly, with no dialog open. A test stores a font,
 * and often the parts that are mixed, calls Prepare where an editing round is wanted, then feeds
 * input through the change methods. Results are read from the working font, the mixed flags and
 * CanConfirm, while GetFont shows what Accept stored.
 */
#include "nls/compact_font_state.h"

#include "nls/tests/test_font.h"

#include <gtest/gtest.h>

namespace {

TEST(CompactFontState, NothingCanBeConfirmedUntilAPartChanges)
{
    TCompactFontState state;
    state.SetFont(TestFont("Sans", 10, fsBold));
    state.Prepare();
    EXPECT_FALSE(state.CanConfirm());
    // Index 1 is the bold the font starts with, so 0 is a change and going back to 1 undoes it.
    // CanConfirm thus compares with the starting state and does not merely remember a touch.
    state.StyleChosen(0);
    EXPECT_TRUE(state.CanConfirm());
    state.StyleChosen(1);
    EXPECT_FALSE(state.CanConfirm());
    // A part made mixed is a change as well.
    state.NameTextChanged("", false);
    EXPECT_TRUE(state.IsMixed(fpFontName));
    EXPECT_TRUE(state.CanConfirm());
}

TEST(CompactFontState, SizeTextsFollowTheNumberAndTheLimits)
{
    // Text that is not wholly a positive number gives DefaultSize, "12pt" and "-4" included. The
    // limits 6 and 20 are set for every row but count only with foLimitSize: "72" stays 72 without
    // it and becomes 20 with it.
    struct Case {
        std::string text;
        bool limit;
        int size;
    } cases[] = {
        { "12", false, 12 },
        { "72", false, 72 },
        { "abc", false, TCompactFontState::DefaultSize },
        { "12pt", false, TCompactFontState::DefaultSize },
        { "0", false, TCompactFontState::DefaultSize },
        { "-4", false, TCompactFontState::DefaultSize },
        { "72", true, 20 },
        { "3", true, 6 },
        { "abc", true, TCompactFontState::DefaultSize },
        { "14", true, 14 },
    };
    for (const Case& c : cases) {
        TCompactFontState state;
        state.SetFont(TestFont("Sans", 10));
        state.SetIndeterminateParts(fpFontSize);
        state.SetMinFontSize(6);
        state.SetMaxFontSize(20);
        state.SetOptions(c.limit ? foLimitSize : 0);
        state.Prepare();
        state.SizeTextChanged(c.text);
        EXPECT_EQ(state.GetWorkFont().Size(), c.size) << c.text << (c.limit ? " limited" : "");
        EXPECT_FALSE(state.IsMixed(fpFontSize)) << c.text;
    }
    TCompactFontState state;
    state.SizeTextChanged("");
    EXPECT_TRUE(state.IsMixed(fpFontSize));
}

TEST(CompactFontState, StylesChangeBoldAndItalicOnly)
{
    // The index adds 1 for bold and 2 for italic. Each row starts from bold and underline, so
    // index 2 must drop bold, add italic and leave the underline alone.
    struct Case {
        int index;
        TFontStyles style;
    } cases[] = {
        { 0, fsUnderline },
        { 1, fsBold | fsUnderline },
        { 2, fsItalic | fsUnderline },
        { 3, fsBold | fsItalic | fsUnderline },
    };
    for (const Case& c : cases) {
        TCompactFontState state;
        state.SetFont(TestFont("Sans", 10, fsBold | fsUnderline));
        state.SetIndeterminateParts(fpFontStyle);
        state.Prepare();
        state.StyleChosen(c.index);
        EXPECT_EQ(state.GetWorkFont().Style(), c.style) << c.index;
        EXPECT_EQ(state.GetStyleIndex(), c.index);
        EXPECT_FALSE(state.IsMixed(fpFontStyle));
    }
    TCompactFontState state;
    state.SetFont(TestFont("Sans", 10, fsBold));
    // With index -1 the typed text leaves the style as it was. Empty text leaves no style
    // selected, so the index itself then reads -1.
    state.StyleTextChanged("굵은", -1);
    EXPECT_EQ(state.GetWorkFont().Style(), fsBold);
    state.StyleTextChanged("", -1);
    EXPECT_EQ(state.GetStyleIndex(), -1);
}

TEST(CompactFontState, MixedEffectsBecomeDeterminateFromTheClickedBox)
{
    TCompactFontState state;
    state.SetFont(TestFont("Sans", 10, fsUnderline));
    state.SetIndeterminateParts(fpFontEffect);
    state.Prepare();
    EXPECT_EQ(state.GetStrikeOutState(), TCheckState::Grey);
    EXPECT_EQ(state.GetUnderlineState(), TCheckState::Grey);
    // Both boxes share one mixed flag, so a click on either settles both. The underline box then
    // shows what the working font held all along, here fsUnderline.
    state.StrikeOutClicked(TCheckState::Checked);
    EXPECT_EQ(state.GetWorkIndeterminateParts(), 0);
    EXPECT_EQ(state.GetStrikeOutState(), TCheckState::Checked);
    EXPECT_EQ(state.GetUnderlineState(), TCheckState::Checked);
    state.UnderlineClicked(TCheckState::Unchecked);
    EXPECT_EQ(state.GetWorkFont().Style(), fsStrikeOut);
    state.UnderlineClicked(TCheckState::Grey);
    EXPECT_TRUE(state.IsMixed(fpFontEffect));
}

TEST(CompactFontState, NamesAndColoursChangeOnlyForListedOrChosenValues)
{
    TCompactFontState state;
    state.SetFont(TestFont("Sans", 10));
    state.NameTextChanged("Ser", false);
    EXPECT_EQ(state.GetWorkFont().Name(), "Sans");
    state.NameTextChanged("Serif", true);
    EXPECT_EQ(state.GetWorkFont().Name(), "Serif");
    // clNone is not stored as a colour but marks the part as mixed; a real colour such as clRed
    // clears the mark.
    state.ColorChanged(clNone);
    EXPECT_TRUE(state.IsMixed(fpFontColor));
    EXPECT_EQ(state.GetShownColor(), clNone);
    state.ColorChanged(clRed);
    EXPECT_EQ(state.GetShownColor(), clRed);
    EXPECT_FALSE(state.IsMixed(fpFontColor));
}

TEST(CompactFontState, CancelAfterApplyKeepsWhatApplyStored)
{
    TCompactFontState state;
    state.SetFont(TestFont("Sans", 10));
    state.SetIndeterminateParts(fpFontColor);
    state.Prepare();
    state.SizeTextChanged("14");
    // Accept makes size 14 the state to fall back to, so Cancel drops only the later blue and
    // brings back the mixed colour.
    state.Accept();
    state.ColorChanged(clBlue);
    state.Cancel();
    EXPECT_EQ(state.GetFont().Size(), 14);
    EXPECT_EQ(state.GetIndeterminateParts(), fpFontColor);
    EXPECT_EQ(state.GetWorkFont().Color(), clBlack);
    EXPECT_TRUE(state.IsMixed(fpFontColor));
    EXPECT_FALSE(state.CanConfirm());
}

TEST(CompactFontState, SameFontComparesFaceSizeStyleAndColour)
{
    const TFont base = TestFont("Sans", 10, fsBold, clRed);
    EXPECT_TRUE(TCompactFontState::SameFont(base, TestFont("Sans", 10, fsBold, clRed)));
    EXPECT_FALSE(TCompactFontState::SameFont(base, TestFont("sans", 10, fsBold, clRed)));
    EXPECT_FALSE(TCompactFontState::SameFont(base, TestFont("Sans", 11, fsBold, clRed)));
    EXPECT_FALSE(TCompactFontState::SameFont(base, TestFont("Sans", 10, fsItalic, clRed)));
    EXPECT_FALSE(TCompactFontState::SameFont(base, TestFont("Sans", 10, fsBold, clBlue)));
}

} // namespace
