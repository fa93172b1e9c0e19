#pragma once

#include "platform/device/drawing_tools.h"

#include <vector>

class PView;

// The parts of the font dialog, as the dialog numbers them.
enum TFontDialogPart : int {
    fdpName = 1,
    fdpSize = 2,
    fdpColor = 4,
    fdpStyle = 8, // bold and italic
    fdpEffect = 16, // underline and strike-out
};

// The parts the application object's SetSelectedFont takes, numbered its own way.
enum TSelectedFontPart : int {
    sfpFace = 1,
    sfpSize = 2,
    sfpStyle = 4,
    sfpEffect = 8,
    sfpColor = 16,
};

// What the font command asks of the dialog and what it answers: the font of the first
// selected view, the parts that differ among the views (shown undecided) and the parts that
// do not apply to every view (shown disabled). The dialog clears an indeterminate part the
// user set.
struct TFontDialogRequest {
    TFont Font;
    int DisabledParts = 0;
    int IndeterminateParts = 0;
};

// The request for the selected views, first view first: differing parts are indeterminate,
// and style and effect are disabled when a view is not a note or a text.
TFontDialogRequest FontRequestOfViews(const std::vector<PView*>& views);

// The parts to apply after the dialog was confirmed, in SetSelectedFont's numbering: those no
// longer indeterminate, style and effect only when enabled.
int SelectedFontPartsOf(int disabledParts, int indeterminateParts);
