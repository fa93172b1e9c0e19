#pragma once

#include <QFont>

// The information pages' font: 굴림 at 12 pixels. Where 굴림 is missing, Hangul falls back to
// a Korean font while digits and brackets next to it follow the Hangul and the rest of the
// Latin text stays in the default font, so the same text looked different from line to
// line; the Korean font that Hangul gets anyway writes Latin too, and comes next.
QFont PanelFont(bool bold = false);
