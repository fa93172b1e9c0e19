#include "platform/device/drawing_tools.h"
#include "platform/qt/device/qt_text_metrics.h"

#include <gtest/gtest.h>

#include <QFontInfo>

// Stored geometry is measured in Tahoma; a silent fallback would change every size.
TEST(QtFonts, TahomaIsTheRealFace)
{
    TFont font;
    font.SetName("Tahoma");
    const QFontInfo info(ToQFont(font));
    EXPECT_EQ(info.family().toStdString(), "Tahoma");
}
