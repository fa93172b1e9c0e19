#pragma once

#include "platform/rtl/colors.h"

#include <QColor>

// A colour as the screen shows it: system colours come from the application's
// palette (a QGuiApplication must exist for them), others from their low 24 bits.
QRgb ResolveColor(TColor color);
QColor ToQColor(TColor color);
