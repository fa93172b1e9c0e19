#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// What a panel shows of a text that its control lays out whole and at once: a memo took seconds
// for a line of a hundred thousand characters and minutes for a million, inside the call that
// added it. Past `limit` characters the text is cut and a note says how many were left out.
struct TShownText {
    QString Text;
    bool Cut = false;
};

// A line of the output or message panel.
inline constexpr std::size_t kShownLineLimit = 10000;
// An element's documentation in its memo.
inline constexpr std::size_t kShownDocumentationLimit = 50000;

// `text` is UTF-8; characters are counted as code points.
TShownText ShownText(std::string_view text, std::size_t limit);
