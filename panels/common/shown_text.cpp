/*
 * Cuts a UTF-8 text at a code point boundary in one pass, so that a long text is shown in part
 * with a note of how much was left out.
 */
#include "panels/common/shown_text.h"

#include "nls/messages/message_table.h"

TShownText ShownText(std::string_view text, std::size_t limit)
{
    // A byte starts a character unless it continues one (10xxxxxx).
    std::size_t characters = 0;
    std::size_t cutAt = text.size();
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // With limit 3 and "abcde", cutAt becomes 3, counting goes on to 5, and the note
            // reports 2.
            if (characters == limit)
                cutAt = i;
            ++characters;
        }
    if (characters <= limit)
        return { QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), false };
    const std::string note
        = FormatMessageText(TMessageKey::TXT_TEXT_CUT, { static_cast<long long>(characters - limit) });
    return { QString::fromUtf8(text.data(), static_cast<qsizetype>(cutAt)) + QString::fromStdString(note),
        true };
}
