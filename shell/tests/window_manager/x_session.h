#pragma once

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

// A connection of its own to the X server the program runs on, which presses buttons and keys
// there through XTest, as a user does (the window manager sees them first), and reads what the
// window manager says of the windows.
class TXSession {
public:
    struct TRect {
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Height = 0;
    };

    TXSession();
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    bool IsOpen() const { return FDisplay != nullptr; }
    // Whether a window manager that keeps the window lists runs on the display.
    bool HasWindowManager() const;

    // Presses at a point of the screen: once, or twice within the double-click time.
    void Click(int x, int y, int count = 1);
    // A key by its keysym name ("Return", "Escape", "a"), with Shift or Control held when asked.
    void Key(const std::string& name, bool shift = false, bool control = false);
    // A key held down and, in a later call, let go: a user holds a key for a moment, in which
    // the program may act on its press.
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    // Letters and digits, as typed.
    void Type(const std::string& text);

    // The windows the window manager manages, bottom to top.
    std::vector<unsigned long> Stacking() const;
    // The windows on the screen the window manager leaves alone (menus, tooltips), bottom to top.
    std::vector<unsigned long> Popups() const;
    // The managed window of that title; 0 when there is none.
    unsigned long FindWindow(const std::string& title) const;
    // The window's area on the screen, without the window manager's frame.
    std::optional<TRect> Area(unsigned long window) const;
    // The window the window manager is told owns the window (stays under it); 0 for none.
    unsigned long TransientOwner(unsigned long window) const;
    // The window's title as the window manager shows it (UTF-8).
    std::string Title(unsigned long window) const;
    // The process that made the window; 0 when it does not say.
    long ProcessOf(unsigned long window) const;
    // What kind of window it says it is, by the name's end ("NORMAL", "DIALOG", "SPLASH" ...);
    // empty when it does not say.
    std::string Kind(unsigned long window) const;
    // The window manager's frame around the window: left, right, top, bottom; none when it has
    // not said.
    std::optional<std::vector<long>> FrameExtents(unsigned long window) const;
    // Asks the window manager for something it does at once, after what the server handed it
    // before; its answer tells that it has dealt with those (the presses sent, say).
    void AskWindowManager();
    bool WindowManagerAnswered() const;

private:
    std::vector<unsigned long> WindowList(const char* property) const;
    // The 32-bit items of a window's property of that type.
    std::vector<long> Longs(unsigned long window, const char* property, unsigned long type) const;

    _XDisplay* FDisplay = nullptr;
    // An unmapped window whose frame extents the window manager is asked for.
    unsigned long FProbe = 0;
};
