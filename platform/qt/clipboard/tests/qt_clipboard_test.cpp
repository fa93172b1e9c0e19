/*
 * Checks the clipboard port against the real QClipboard: naming of formats, exact bytes, picture
 * formats and change reports. The tests share the one clipboard of the application, so those that
 * read it put their own content there first. A QGuiApplication must exist before they run, since
 * the constructor throws without a clipboard.
 */
#include "platform/qt/clipboard/qt_clipboard.h"

#include "platform/metafile/metafile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

TEST(QtClipboard, FormatNamesBecomePrivateMimeTypes)
{
    EXPECT_EQ(TQtClipboard::MimeTypeOf("MORVANESOFTWARE_MORVANE_MODEL"),
        "application/x-morvanesoftware-morvane-model");
    TQtClipboard clipboard;
    EXPECT_TRUE(clipboard.RegisterFormat("MORVANESOFTWARE_MORVANE_VIEWS"));
    EXPECT_FALSE(clipboard.RegisterFormat(""));
}

// The bytes come back exactly, an inner and a final NUL included, and the change is reported
// once before SetContent returns.
TEST(QtClipboard, DataRoundTripsExactlyAndReportsTheChange)
{
    TQtClipboard clipboard;
    int changes = 0;
    clipboard.OnChanged = [&] { ++changes; };
    const char raw[] = "kind\rcontext\r<x>\xED\x95\x9C\0tail\0";
    // The explicit length drops only the terminator the compiler adds and keeps the written final
    // NUL, 25 bytes in all. Built from raw alone, the string would end at the first NUL, after 19
    // bytes.
    const std::string bytes(raw, sizeof raw - 1);
    clipboard.SetContent({ { "MORVANESOFTWARE_MORVANE_MODEL", bytes } }, nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(clipboard.HasFormat("MORVANESOFTWARE_MORVANE_MODEL"));
    EXPECT_FALSE(clipboard.HasFormat("MORVANESOFTWARE_MORVANE_VIEWS"));
    EXPECT_EQ(clipboard.GetData("MORVANESOFTWARE_MORVANE_MODEL"), bytes);
    EXPECT_EQ(clipboard.GetData("MORVANESOFTWARE_MORVANE_VIEWS"), "");
}

TEST(QtClipboard, PictureGoesAsSvgAndPng)
{
    TMetafile picture(40, 30, true);
    TMetafileCanvas canvas(picture);
    canvas.Rectangle(5, 5, 35, 25);
    TQtClipboard clipboard;
    clipboard.SetContent({ { "MORVANESOFTWARE_MORVANE_VIEWS", "data" } }, &picture);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->data("image/svg+xml").contains("<svg"));
    QImage image;
    // The pixel checks below need a decoded image, so a failure ends the test here.
    ASSERT_TRUE(image.loadFromData(mime->data("image/png"), "PNG"));
    EXPECT_EQ(image.size(), QSize(40, 30));
    // (1, 1) lies outside the rectangle and shows the white fill; (5, 10) lies on its left edge.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::black));
    EXPECT_EQ(clipboard.GetData("MORVANESOFTWARE_MORVANE_VIEWS"), "data");
}

// Another program's text replaces ours; the port hears of it.
TEST(QtClipboard, ForeignChangeIsReported)
{
    TQtClipboard clipboard;
    clipboard.SetContent({ { "MORVANESOFTWARE_MORVANE_MODEL", "x" } }, nullptr);
    int changes = 0;
    // Attached after SetContent, so the port's own change is not counted.
    clipboard.OnChanged = [&] { ++changes; };
    QGuiApplication::clipboard()->setText("plain text");
    // At least one, because the platform's signal and an activation may both report.
    EXPECT_GE(changes, 1);
    EXPECT_FALSE(clipboard.HasFormat("MORVANESOFTWARE_MORVANE_MODEL"));
}

} // namespace
