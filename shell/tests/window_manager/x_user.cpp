// What a user does and sees on the X server of DISPLAY, for a test that drives the real program
// from outside: presses and keys through XTest, which the window manager sees first, and the
// windows it manages.
//   morvane_x_user windows        one line per managed window, bottom to top: id, process, kind
//                                 (NORMAL, DIALOG ...; - when it says none), its area (x y width
//                                 height), the frame around it (left right top bottom; -1 each
//                                 before the window manager has said), its title
//   morvane_x_user popups         one line per window on the screen that the window manager leaves
//                                 alone (a menu), bottom to top: id and area
//   morvane_x_user click X Y      a press at that point of the screen
//   morvane_x_user key NAME...    keys by their keysym names, one after another; "alt+f" holds
//                                 Alt about the key
// The exit status is 2 without an X server that takes XTest, or with arguments it does not take.
#include "shell/tests/window_manager/x_session.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

void ListWindows(const TXSession& session)
{
    for (const unsigned long window : session.Stacking()) {
        const auto area = session.Area(window);
        if (!area)
            continue;
        const std::vector<long> frame = session.FrameExtents(window).value_or(std::vector<long>(4, -1));
        const std::string kind = session.Kind(window);
        std::cout << window << ' ' << session.ProcessOf(window) << ' ' << (kind.empty() ? "-" : kind) << ' '
                  << area->X << ' ' << area->Y << ' ' << area->Width << ' ' << area->Height;
        for (const long side : frame)
            std::cout << ' ' << side;
        std::cout << ' ' << session.Title(window) << '\n';
    }
}

void ListPopups(const TXSession& session)
{
    for (const unsigned long window : session.Popups()) {
        if (const auto area = session.Area(window))
            std::cout << window << ' ' << area->X << ' ' << area->Y << ' ' << area->Width << ' '
                      << area->Height << '\n';
    }
}

void PressKey(TXSession& session, const std::string& name)
{
    const std::string alt = "alt+";
    if (name.rfind(alt, 0) == 0) {
        session.KeyDown("Alt_L");
        session.Key(name.substr(alt.size()));
        session.KeyUp("Alt_L");
        return;
    }
    session.Key(name);
}

} // namespace

int main(int argc, char** argv)
{
    // A window may go between the list naming it and the question about it: it is left out,
    // where Xlib would end the process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const std::vector<std::string> args(argv + 1, argv + argc);
    TXSession session;
    if (!session.IsOpen() || args.empty()) {
        std::cerr << "usage: morvane_x_user windows | popups | click X Y | key NAME... (on an X server with "
                     "XTest)\n";
        return 2;
    }
    if (args[0] == "windows" && args.size() == 1) {
        ListWindows(session);
    } else if (args[0] == "popups" && args.size() == 1) {
        ListPopups(session);
    } else if (args[0] == "click" && args.size() == 3) {
        session.Click(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()));
    } else if (args[0] == "key" && args.size() > 1) {
        for (size_t i = 1; i < args.size(); ++i)
            PressKey(session, args[i]);
    } else {
        std::cerr << "morvane_x_user: no such request\n";
        return 2;
    }
    return 0;
}
