/*
 * Opens a group action on construction and closes it once, through End, TakeBack or the
 * destructor, with FOpen telling whether that is still due.
 */
#include "addins/kit/client/group_bracket.h"

#include "platform/rtl/exceptions.h"

#include <exception>

namespace kit {

TGroupBracket::TGroupBracket(MORVANE::Client::MorvaneApplication application, TOnError onError)
    : FApplication(std::move(application))
    , FOnError(onError)
    , FErrors(std::uncaught_exceptions())
{
    FApplication.BeginGroupAction();
    FOpen = true;
}

TGroupBracket::~TGroupBracket()
{
    if (!FOpen)
        return;
    try {
        // FErrors is the count at construction: a bracket made while one exception passes is taken
        // back only at two.
        if (FOnError == TOnError::TakeBack && std::uncaught_exceptions() > FErrors)
            TakeBack();
        else
            End();
    } catch (const Exception&) {
        // Another error is on its way, or the program is gone.
    }
}

void TGroupBracket::End()
{
    if (!FOpen)
        return;
    // Cleared before the call, so that a failing EndGroupAction is not tried again by the
    // destructor.
    FOpen = false;
    FApplication.EndGroupAction();
}

void TGroupBracket::TakeBack()
{
    if (!FOpen)
        return;
    FOpen = false;
    try {
        FApplication.CancelGroupAction();
    } catch (const Exception&) {
        FApplication.EndGroupAction();
    }
}

} // namespace kit
