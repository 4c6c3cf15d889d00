// Checks that a window's program is responsive the way a window manager does: sends it a
// _NET_WM_PING and waits for the program's reply on the root window.
//   wm_ping WINDOW-ID [TIMEOUT-MS]
// Prints the reply time. Exit code 0: answered in time; 1: no answer in time; 2: bad use.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// A server timestamp, which a window manager's ping carries: the time of a property change on
// a window of our own. A made-up one could run ahead of the server's clock.
Time serverTime(Display* display, Window root) {
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    const Atom name = XInternAtom(display, "WM_NAME", False);
    XChangeProperty(display, probe, name, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, probe, PropertyChangeMask, &event);
    XDestroyWindow(display, probe);
    return event.xproperty.time;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s WINDOW-ID [TIMEOUT-MS]\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const long timeoutMs = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 100;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    // The program sends its reply to the root window for the window manager, to the clients
    // that listen there for structure changes (or redirect them, as the manager itself does).
    XSelectInput(display, root, StructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    const Time stamp = serverTime(display, root);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(ping);
    event.xclient.data.l[1] = static_cast<long>(stamp);
    event.xclient.data.l[2] = static_cast<long>(window);
    using Clock = std::chrono::steady_clock;
    const auto sent = Clock::now();
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);

    const auto deadline = sent + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (XPending(display)) {
            XEvent reply;
            XNextEvent(display, &reply);
            const XClientMessageEvent& message = reply.xclient;
            if (reply.type == ClientMessage && message.message_type == protocols &&
                static_cast<Atom>(message.data.l[0]) == ping &&
                static_cast<Time>(message.data.l[1]) == stamp &&
                static_cast<Window>(message.data.l[2]) == window) {
                const auto took =
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                std::printf("answered in %.1f ms\n", took);
                XCloseDisplay(display);
                return took <= static_cast<double>(timeoutMs) ? 0 : 1;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left) + 1);
    }
    std::printf("no answer within %ld ms\n", timeoutMs);
    XCloseDisplay(display);
    return 1;
}
