/*
 * Lays out Korean message texts and looks at the glyph indexes chosen, to prove that the machine
 * running the tests can display them. One test goes through QTextLayout, where other fonts may
 * fill in for missing characters; the other asks the Korean font directly.
 */
#include "nls/messages/message_table.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace {

// Every glyph the layout chose, across the fonts it fell back to.
std::vector<quint32> LaidOutGlyphs(const QString& text, const QFont& font)
{
    // Glyph runs exist only after a line has been created between beginLayout() and endLayout().
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            glyphs.push_back(index);
        }
    }
    return glyphs;
}

// Without a Korean font the texts would show as boxes: glyph 0 is the missing glyph.
TEST(KoreanGlyphs, MessagesRenderWithRealGlyphs)
{
    const QString texts[] = {
        QString::fromStdString(MessageDefault(TMessageKey::ERR_NAME_CONFLICT)),
        QString::fromStdString(MessageDefault(TMessageKey::TXT_REL_ASSOCIATION_ROLE)),
        QStringLiteral("똠햏 뷁 쀍"),
    };
    for (const QFont& font : { QFont(), QFont(QStringLiteral("NanumGothic")) }) {
        for (const QString& text : texts) {
            std::vector<quint32> glyphs = LaidOutGlyphs(text, font);
            // An empty glyph list would let the loop below pass without checking anything.
            ASSERT_FALSE(glyphs.empty()) << text.toStdString();
            for (quint32 glyph : glyphs) {
                EXPECT_NE(glyph, 0u) << text.toStdString() << " in " << font.family().toStdString();
            }
        }
    }
}

TEST(KoreanGlyphs, AKoreanFontIsInstalled)
{
    // A QRawFont is one physical font with no fallback, so an index of 0 here means that this very
    // font lacks the character. The family name is checked as well, because font matching may
    // return a substitute.
    QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("NanumGothic")));
    ASSERT_TRUE(raw.isValid());
    EXPECT_TRUE(raw.familyName().contains(QStringLiteral("Nanum")));
    for (quint32 glyph : raw.glyphIndexesForString(QStringLiteral("똠햏확인취소"))) {
        EXPECT_NE(glyph, 0u);
    }
}

} // namespace
