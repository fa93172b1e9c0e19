/*
 * Checks that the main form's stored settings survive a write and a read, and that odd registry
 * contents come back as usable values. Most tests store through TMainFormSettings and read into a
 * second, fresh object, so what is compared has passed through the registry. The damaged cases go
 * round the writer and put raw values in with TRegistry, under the same keys the reader opens.
 */
#include "shell/main/main_form_settings.h"

#include "platform/registry/registry.h"
#include "platform/testing/scoped_registry_dir.h"

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so FRegistry lives exactly as long as one test. The
// first test relies on this: its reads have to find no keys.
class MainFormSettingsTest : public ::testing::Test {
protected:
    // Creates the key when it is absent, so a test can plant a value before anything was saved. A
    // failed assertion in here ends the helper alone, not the calling test.
    static void WriteInteger(const char* key, const std::string& name, int value)
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(key, true));
        registry.WriteInteger(name, value);
    }

    ScopedRegistryDir FRegistry;
};

} // namespace

TEST_F(MainFormSettingsTest, WithoutTheKeyTheDesignStays)
{
    TMainWindowSettings settings;
    // A failed read leaves the struct at its built-in defaults, which is why the values can be
    // compared afterwards.
    EXPECT_FALSE(TMainFormSettings::ReadMainWindow(settings));
    EXPECT_EQ(settings.WindowState, wsMaximized);
    EXPECT_EQ(settings.LeftAreaWidth, TMainWindowSettings::DesignLeftAreaWidth);
    EXPECT_EQ(settings.BrowserHeight, 289);
    EXPECT_EQ(settings.BottomAreaHeight, 130);
    std::vector<std::string> files;
    EXPECT_FALSE(TMainFormSettings::ReadRecentFiles(files));
    std::array<TColor, 16> colors {};
    EXPECT_FALSE(TMainFormSettings::ReadCustomColors(colors));
    EXPECT_TRUE(TMainFormSettings::ReadBars().empty());
}

TEST_F(MainFormSettingsTest, MainWindowRoundTrip)
{
    TMainWindowSettings written;
    written.WindowState = wsNormal;
    written.Left = -20;
    written.Top = 40;
    written.Width = 1000;
    written.Height = 700;
    written.InspectorVisible = false;
    written.LeftAreaWidth = 310;
    written.BrowserHeight = 200;
    written.BottomAreaHeight = 90;
    written.InformationActivePage = 2;
    TMainFormSettings::WriteMainWindow(written);

    TMainWindowSettings read;
    ASSERT_TRUE(TMainFormSettings::ReadMainWindow(read));
    // The test does not set HasRectangle on the written struct; the reader reports it once the
    // whole position and size are stored. A negative Left is a valid position and must not be
    // clamped.
    EXPECT_TRUE(read.HasRectangle);
    EXPECT_EQ(read.WindowState, wsNormal);
    EXPECT_EQ(read.Left, -20);
    EXPECT_EQ(read.Width, 1000);
    EXPECT_TRUE(read.BrowserVisible);
    EXPECT_FALSE(read.InspectorVisible);
    EXPECT_EQ(read.LeftAreaWidth, 310);
    EXPECT_EQ(read.BrowserHeight, 200);
    EXPECT_EQ(read.BottomAreaHeight, 90);
    EXPECT_EQ(read.InformationActivePage, 2);
}

TEST_F(MainFormSettingsTest, DamagedValuesAreClampedOrIgnored)
{
    // 7 is no window state, so the default wsMaximized stands. The widths and heights are pulled
    // to the nearest limit instead: 2'000'000'000 down to MaxExtent, -50 up to 1, and a window
    // width of 3 up to 100.
    WriteInteger(TMainFormSettings::MainWindowKey, "WindowState", 7);
    WriteInteger(TMainFormSettings::MainWindowKey, "LeftAreaWidth", 2'000'000'000);
    WriteInteger(TMainFormSettings::MainWindowKey, "BottomAreaHeight", -50);
    WriteInteger(TMainFormSettings::MainWindowKey, "Width", 3);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(TMainFormSettings::MainWindowKey, true));
        // A string where an integer is expected counts as absent, hence the default 289 below.
        registry.WriteString("BrowserHeight", "tall");
    }
    TMainWindowSettings read;
    ASSERT_TRUE(TMainFormSettings::ReadMainWindow(read));
    EXPECT_EQ(read.WindowState, wsMaximized);
    EXPECT_EQ(read.LeftAreaWidth, TMainFormSettings::MaxExtent);
    EXPECT_EQ(read.BottomAreaHeight, 1);
    EXPECT_EQ(read.Width, 100);
    EXPECT_EQ(read.BrowserHeight, 289);
    // Width alone was stored; without Left, Top and Height there is no rectangle to restore.
    EXPECT_FALSE(read.HasRectangle);
}

TEST_F(MainFormSettingsTest, RecentFilesInStoredOrderWithAHugeCount)
{
    TMainFormSettings::WriteRecentFiles({ "/a.mvj", "/b.mvj", "/c.mvj" });
    std::vector<std::string> files;
    ASSERT_TRUE(TMainFormSettings::ReadRecentFiles(files));
    EXPECT_EQ(files, (std::vector<std::string> { "/a.mvj", "/b.mvj", "/c.mvj" }));

    // A count no loop should follow, and a missing entry in between.
    WriteInteger(TMainFormSettings::RecentFilesKey, "RecentFileCount", 2'147'483'647);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(TMainFormSettings::RecentFilesKey, false));
        registry.DeleteValue("RecentFiles[1]");
    }
    // The vector still holds three names from the first read, so this also shows that the reader
    // replaces the contents and does not append.
    ASSERT_TRUE(TMainFormSettings::ReadRecentFiles(files));
    EXPECT_EQ(files, (std::vector<std::string> { "/a.mvj", "/c.mvj" }));
}

TEST_F(MainFormSettingsTest, CustomColorsNeverSetReadBackWhite)
{
    std::array<TColor, 16> colors {};
    colors.fill(clWhite);
    colors[0] = clRed;
    colors[15] = RGBColor(1, 2, 3);
    TMainFormSettings::WriteCustomColors(colors);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKeyReadOnly(TMainFormSettings::ColorDialogKey));
        // White is stored by leaving the value out. The array read into starts zeroed, so the
        // white at index 1 has to come from the reader.
        EXPECT_FALSE(registry.ValueExists("CustomColor1"));
    }
    std::array<TColor, 16> read {};
    ASSERT_TRUE(TMainFormSettings::ReadCustomColors(read));
    EXPECT_EQ(read[0], clRed);
    EXPECT_EQ(read[1], clWhite);
    EXPECT_EQ(read[15], RGBColor(1, 2, 3));
}

TEST_F(MainFormSettingsTest, BarsAreOpaqueBytes)
{
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end: 3 bytes plus the 7 of " layout" make 10.
    const std::string bytes("\x00\x01\xff layout", 10);
    TMainFormSettings::WriteBars(bytes);
    EXPECT_EQ(TMainFormSettings::ReadBars(), bytes);
}
