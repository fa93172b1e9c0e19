#pragma once

class QWidget;

// Where the inspector's floating editors first open. A window that has a place already (put
// there by an earlier call, or moved by its caller) is left where it is, so each opens where
// the user last had it. Both keep the window, with room for its title bar, on the free area
// of the screen.

// Beside the anchor: at its right, level with its top. Centred when the anchor is hidden.
void PlaceBeside(QWidget& window, const QWidget& anchor);
// Centred on the screen of the window's owner.
void PlaceCentred(QWidget& window);
