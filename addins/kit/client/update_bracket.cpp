/*
 * Holds the program's updates from construction until Close or the destructor, whichever comes
 * first.
 */
#include "addins/kit/client/update_bracket.h"

#include "platform/rtl/exceptions.h"

namespace kit {

TUpdateBracket::TUpdateBracket(MORVANE::Client::MorvaneApplication application)
    : FApplication(std::move(application))
{
    FApplication.BeginUpdate();
    FOpen = true;
}

TUpdateBracket::~TUpdateBracket()
{
    if (!FOpen)
        return;
    try {
        Close();
    } catch (const Exception&) {
    }
}

void TUpdateBracket::Close()
{
    if (!FOpen)
        return;
    // Cleared first, so the destructor does not repeat an EndUpdate2 that failed.
    FOpen = false;
    FApplication.EndUpdate2(true, true);
}

} // namespace kit
