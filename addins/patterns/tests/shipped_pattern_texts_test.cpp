// The shipped patterns speak the language of the rest of the window: what the pattern wizard
// shows of them (description, parameter captions and descriptions, help page) is Korean.
#include "addins/patterns/patterns/pattern_def.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sorvik {
namespace {

// True when the UTF-8 text holds a Hangul syllable (U+AC00..U+D7A3: lead bytes EA..ED).
bool HasHangul(const std::string& text)
{
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xEA && lead <= 0xED) {
            const unsigned code = ((lead & 0x0Fu) << 12)
                | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6)
                | (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            if (code >= 0xAC00 && code <= 0xD7A3)
                return true;
        }
    }
    return false;
}

void CollectPatterns(const PPatternFolder& folder, std::vector<PPattern*>& patterns)
{
    for (const auto& node : folder.Items) {
        if (auto* pattern = dynamic_cast<PPattern*>(node.get()))
            patterns.push_back(pattern);
        else if (const auto* child = dynamic_cast<const PPatternFolder*>(node.get()))
            CollectPatterns(*child, patterns);
    }
}

TEST(ShippedPatternTextsTest, EveryTextTheWizardShowsIsKorean)
{
    PPatternManager manager;
    ASSERT_TRUE(manager.Load(SORVIK_REPOSITORY_DIR));
    std::vector<PPattern*> patterns;
    CollectPatterns(manager.GetRoot(), patterns);
    ASSERT_FALSE(patterns.empty());
    for (PPattern* pattern : patterns) {
        pattern->EnsureLoaded();
        EXPECT_TRUE(HasHangul(pattern->Description)) << pattern->Name << ": " << pattern->Description;
        for (int i = 0; i < pattern->GetParameterCount(); ++i) {
            const PPatternParameter& parameter = pattern->GetParameterAt(i);
            EXPECT_TRUE(HasHangul(parameter.Caption)) << pattern->Name << "." << parameter.Id;
            EXPECT_TRUE(HasHangul(parameter.Description)) << pattern->Name << "." << parameter.Id;
        }
        std::ifstream help(pattern->HelpPath(), std::ios::binary);
        std::ostringstream page;
        page << help.rdbuf();
        EXPECT_TRUE(HasHangul(page.str())) << pattern->HelpPath();
        EXPECT_NE(page.str().find("lang=\"ko\""), std::string::npos) << pattern->HelpPath();
    }
}

} // namespace
} // namespace sorvik
