#pragma once

#include "automation/generated/client/morvane_application.h"

namespace kit {

// One BeginGroupAction / EndGroupAction bracket of the program, as one caller's: what changes
// meanwhile becomes one step of the undo history. A run that failed takes its step back; when the
// program refuses that (another client or the user changed the model within the group, or a save
// emptied the history meanwhile), the bracket is ended instead, so what the run made stays (as
// one step the user can undo where the history still holds it) rather than the group left open.
class TGroupBracket {
public:
    // What the destructor does with a bracket still open while an exception passes.
    enum class TOnError { Keep, TakeBack };

    TGroupBracket(MORVANE::Client::MorvaneApplication application, TOnError onError);
    // Ends (or, as `onError` says, takes back) a bracket still open, swallowing a failure: it may
    // run while another error passes.
    ~TGroupBracket();
    TGroupBracket(const TGroupBracket&) = delete;
    TGroupBracket& operator=(const TGroupBracket&) = delete;

    void End();
    void TakeBack();

private:
    MORVANE::Client::MorvaneApplication FApplication;
    TOnError FOnError;
    int FErrors;
    bool FOpen = false;
};

} // namespace kit
