/*
 * Drives an X display as a user would and reads back what the window manager made of it. Input
 * goes out as XTest fake events; state comes back from properties on the root and client windows,
 * through WindowList for window ids and Longs for other 32-bit items. All of it shares one
 * connection, opened in the constructor and closed in the destructor, so the other methods need
 * that open to have succeeded. AskWindowManager and WindowManagerAnswered form a pair: ask first,
 * then poll for the reply.
 */
#include "shell/tests/window_manager/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cctype>

TXSession::TXSession()
    : FDisplay(XOpenDisplay(nullptr))
{
    int event = 0, error = 0, major = 0, minor = 0;
    // A display without XTest is treated like no display at all: the connection is closed and the
    // pointer nulled, which also keeps the destructor from closing it twice.
    if (FDisplay && !XTestQueryExtension(FDisplay, &event, &error, &major, &minor)) {
        XCloseDisplay(FDisplay);
        FDisplay = nullptr;
    }
}

TXSession::~TXSession()
{
    if (FDisplay)
        XCloseDisplay(FDisplay);
}

bool TXSession::HasWindowManager() const
{
    return !WindowList("_NET_SUPPORTING_WM_CHECK").empty();
}

void TXSession::Click(int x, int y, int count)
{
    // The pointer has to move first, because a fake button event lands wherever the pointer is. A
    // count of 2 sends press, release, press, release with no delay between them.
    XTestFakeMotionEvent(FDisplay, DefaultScreen(FDisplay), x, y, CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(FDisplay, Button1, True, CurrentTime);
        XTestFakeButtonEvent(FDisplay, Button1, False, CurrentTime);
    }
    // Waits until the server has processed the requests, not until the clients have reacted to
    // them.
    XSync(FDisplay, False);
}

void TXSession::Key(const std::string& name, bool shift, bool control)
{
    std::vector<KeyCode> held;
    if (shift)
        held.push_back(XKeysymToKeycode(FDisplay, XK_Shift_L));
    if (control)
        held.push_back(XKeysymToKeycode(FDisplay, XK_Control_L));
    // Modifiers go down before the key and come up after it, so the key is seen with them held.
    // The keycode names a physical key without its shift level, so a capital needs the shift flag.
    for (const KeyCode modifier : held)
        XTestFakeKeyEvent(FDisplay, modifier, True, CurrentTime);
    const KeyCode code = XKeysymToKeycode(FDisplay, XStringToKeysym(name.c_str()));
    XTestFakeKeyEvent(FDisplay, code, True, CurrentTime);
    XTestFakeKeyEvent(FDisplay, code, False, CurrentTime);
    for (const KeyCode modifier : held)
        XTestFakeKeyEvent(FDisplay, modifier, False, CurrentTime);
    XSync(FDisplay, False);
}

// The key stays down on the server until KeyUp is called with the same name.
void TXSession::KeyDown(const std::string& name)
{
    XTestFakeKeyEvent(FDisplay, XKeysymToKeycode(FDisplay, XStringToKeysym(name.c_str())), True, CurrentTime);
    XSync(FDisplay, False);
}

void TXSession::KeyUp(const std::string& name)
{
    XTestFakeKeyEvent(
        FDisplay, XKeysymToKeycode(FDisplay, XStringToKeysym(name.c_str())), False, CurrentTime);
    XSync(FDisplay, False);
}

void TXSession::Type(const std::string& text)
{
    // "Ab" becomes Key("a", true) and then Key("b", false). Each character is passed as a keysym
    // name, which fits letters and digits; a space, for instance, is named "space" and has to go
    // through Key.
    for (const char c : text) {
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        Key(std::string(1, upper ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c),
            upper);
    }
}

std::vector<unsigned long> TXSession::WindowList(const char* property) const
{
    std::vector<unsigned long> windows;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so at most 4096 windows are read.
    if (XGetWindowProperty(FDisplay, DefaultRootWindow(FDisplay), XInternAtom(FDisplay, property, False), 0,
            4096, False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && data) {
        // Xlib hands back format 32 items as an array of long, even where long is 64 bits wide,
        // hence the cast to unsigned long rather than to a 32-bit type.
        if (type == XA_WINDOW && format == 32) {
            const auto* list = reinterpret_cast<const unsigned long*>(data);
            windows.assign(list, list + count);
        }
        XFree(data);
    }
    return windows;
}

std::vector<unsigned long> TXSession::Stacking() const
{
    // The window manager keeps this list from bottom to top, so the last entry is the topmost
    // window.
    return WindowList("_NET_CLIENT_LIST_STACKING");
}

std::vector<unsigned long> TXSession::Popups() const
{
    std::vector<unsigned long> popups;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(FDisplay, DefaultRootWindow(FDisplay), &root, &parent, &children, &count))
        return popups;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Override-redirect windows, such as menus and tooltips, bypass the window manager, so
        // they are sought among the root's children instead of in its client lists. Unmapped ones
        // are skipped.
        if (XGetWindowAttributes(FDisplay, children[i], &attributes) && attributes.override_redirect
            && attributes.map_state == IsViewable)
            popups.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return popups;
}

unsigned long TXSession::FindWindow(const std::string& title) const
{
    for (const unsigned long window : WindowList("_NET_CLIENT_LIST")) {
        char* name = nullptr;
        // XFetchName reads WM_NAME, whereas Title reads _NET_WM_NAME. The match is exact, the
        // first window in list order wins, and 0 means none matched.
        const bool found = XFetchName(FDisplay, window, &name) && name && title == name;
        if (name)
            XFree(name);
        if (found)
            return window;
    }
    return 0;
}

std::optional<TXSession::TRect> TXSession::Area(unsigned long window) const
{
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to root coordinates. A borderless client at 4,24
    // inside a borderless frame at 100,100 gives 104,124.
    if (!XGetWindowAttributes(FDisplay, window, &attributes)
        || !XTranslateCoordinates(FDisplay, window, DefaultRootWindow(FDisplay), 0, 0, &x, &y, &child))
        return std::nullopt;
    return TRect { x, y, attributes.width, attributes.height };
}

unsigned long TXSession::TransientOwner(unsigned long window) const
{
    Window owner = 0;
    return XGetTransientForHint(FDisplay, window, &owner) ? owner : 0;
}

void TXSession::AskWindowManager()
{
    const Window root = DefaultRootWindow(FDisplay);
    // The probe is created once, never mapped, and reused by later calls.
    if (!FProbe)
        FProbe = XCreateSimpleWindow(FDisplay, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom extents = XInternAtom(FDisplay, "_NET_FRAME_EXTENTS", False);
    // Deleting the old answer before sending the request keeps WindowManagerAnswered from taking
    // an earlier reply for a new one.
    XDeleteProperty(FDisplay, FProbe, extents);
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = FProbe;
    request.xclient.message_type = XInternAtom(FDisplay, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // The substructure masks on the root are what route the message to the window manager. The
    // XSync after it does not wait for the reply.
    XSendEvent(FDisplay, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XSync(FDisplay, False);
}

bool TXSession::WindowManagerAnswered() const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Without a probe the query is skipped and the answer is false. A reply counts only when all
    // four extents are there.
    const bool answered = FProbe
        && XGetWindowProperty(FDisplay, FProbe, XInternAtom(FDisplay, "_NET_FRAME_EXTENTS", False), 0, 4,
               False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && count == 4;
    if (data)
        XFree(data);
    return answered;
}

std::vector<long> TXSession::Longs(unsigned long window, const char* property, unsigned long type) const
{
    std::vector<long> items;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 items. A missing property, another type or another format all give an empty
    // vector.
    if (XGetWindowProperty(FDisplay, window, XInternAtom(FDisplay, property, False), 0, 64, False, type,
            &actual, &format, &count, &after, &data)
            == Success
        && data) {
        if (actual == type && format == 32) {
            const auto* list = reinterpret_cast<const long*>(data);
            items.assign(list, list + count);
        }
        XFree(data);
    }
    return items;
}

std::string TXSession::Title(unsigned long window) const
{
    std::string title;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom utf8 = XInternAtom(FDisplay, "UTF8_STRING", False);
    // 1024 units of 32 bits allow 4096 bytes of title; with format 8 the count is in bytes.
    if (XGetWindowProperty(FDisplay, window, XInternAtom(FDisplay, "_NET_WM_NAME", False), 0, 1024, False,
            utf8, &actual, &format, &count, &after, &data)
            == Success
        && data) {
        if (actual == utf8 && format == 8)
            title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

long TXSession::ProcessOf(unsigned long window) const
{
    const std::vector<long> pid = Longs(window, "_NET_WM_PID", XA_CARDINAL);
    return pid.empty() ? 0 : pid.front();
}

std::string TXSession::Kind(unsigned long window) const
{
    // The property lists types in order of preference, so only the first is used.
    const std::vector<long> kinds = Longs(window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    if (kinds.empty())
        return {};
    char* name = XGetAtomName(FDisplay, static_cast<Atom>(kinds.front()));
    std::string kind = name ? name : "";
    if (name)
        XFree(name);
    const std::string prefix = "_NET_WM_WINDOW_TYPE_";
    // rfind with position 0 tests for a leading prefix: _NET_WM_WINDOW_TYPE_DIALOG gives DIALOG,
    // while a name without the prefix is returned whole.
    return kind.rfind(prefix, 0) == 0 ? kind.substr(prefix.size()) : kind;
}

std::optional<std::vector<long>> TXSession::FrameExtents(unsigned long window) const
{
    // The order is left, right, top, bottom.
    std::vector<long> extents = Longs(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    return extents;
}
