#pragma once

#include "platform/rtl/colors.h"

#include <array>
#include <string>
#include <vector>

// What the main form keeps of itself in the user's registry, under
// "\SOFTWARE\MORVANE SOFTWARE\MORVANE\": "Main Window", "Recent Files", "Color Dialog" and
// "Bars". A missing or mistyped value reads as its design value, and every number is clamped
// to a sane range, so a damaged or hand-edited file can neither fail the start nor make the
// window unusable.

enum TWindowStateValue { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

struct TMainWindowSettings {
    static constexpr int DesignWidth = 875;
    static constexpr int DesignHeight = 702;
    // Wide enough for the inspector's captions and values, arrows and buttons in the program's
    // fonts (the first design's 250 cut them).
    static constexpr int DesignLeftAreaWidth = 320;
    static constexpr int DesignBrowserHeight = 289;
    static constexpr int DesignBottomAreaHeight = 130;

    int WindowState = wsMaximized;
    // The restored (normal) window rectangle; HasRectangle false: centred at the design size.
    bool HasRectangle = false;
    int Left = 0;
    int Top = 0;
    int Width = DesignWidth;
    int Height = DesignHeight;
    bool BrowserVisible = true;
    bool InspectorVisible = true;
    bool InformationVisible = true;
    int LeftAreaWidth = DesignLeftAreaWidth;
    int BrowserHeight = DesignBrowserHeight;
    int BottomAreaHeight = DesignBottomAreaHeight;
    int BrowserActivePage = 0;
    int InspectorActivePage = 0;
    int InformationActivePage = 0;
};

class TMainFormSettings {
public:
    static constexpr const char* MainWindowKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Main Window";
    // The model explorer keeps its own values there.
    static constexpr const char* BrowserWindowKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Browser Window";
    static constexpr const char* RecentFilesKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Recent Files";
    static constexpr const char* ColorDialogKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Color Dialog";
    static constexpr const char* BarsKey = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Bars";
    static constexpr int CustomColorCount = 16;
    // Panel sizes and window extents beyond this are taken for damage.
    static constexpr int MaxExtent = 16384;

    // False when the key "Main Window" does not exist (settings keep the design values).
    static bool ReadMainWindow(TMainWindowSettings& settings);
    static void WriteMainWindow(const TMainWindowSettings& settings);

    // False when the key does not exist. The files in their stored order (index 0, the most
    // recent, first); a missing or mistyped entry is skipped.
    static bool ReadRecentFiles(std::vector<std::string>& files);
    // The key is written anew.
    static void WriteRecentFiles(const std::vector<std::string>& files);

    // False when the key does not exist; a colour that was never written reads as white.
    static bool ReadCustomColors(std::array<TColor, CustomColorCount>& colors);
    // The key is written anew with the colours that are not white (white is the unset colour).
    static void WriteCustomColors(const std::array<TColor, CustomColorCount>& colors);

    // The bar layout as the bars' own opaque bytes; empty when none is stored.
    static std::string ReadBars();
    static void WriteBars(const std::string& state);
};
