/*
 * Tracks one active tool and its lock, which is never down while Select is active, across clicks
 * and finished actions.
 */
#include "shell/main/palette_tool_rule.h"

void TPaletteToolRule::ClickLock()
{
    FLocked = FActiveHandler == SelectHandler ? false : !FLocked;
}

void TPaletteToolRule::ClickTool(std::string_view handler)
{
    if (handler == SelectHandler) {
        Reset();
    } else if (handler != FActiveHandler) {
        FLocked = false;
        // The characters are copied, so the caller's view may expire after the call.
        FActiveHandler = handler;
    } else {
        FLocked = !FLocked;
    }
}

bool TPaletteToolRule::ToolFinished()
{
    if (FLocked) {
        return false;
    }
    Reset();
    return true;
}

void TPaletteToolRule::Reset()
{
    FLocked = false;
    FActiveHandler = SelectHandler;
}
