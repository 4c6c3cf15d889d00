// Starts a program and reports how long it took until its first top-level window was mapped
// (the X server's MapNotify), and its peak resident memory once the window is up:
//   map_timer PROGRAM [ARGS...]   prints "<milliseconds> <peak KiB>"
// The program is then ended. Needs DISPLAY; meant for a bare X server (Xvfb), where no window
// manager reparents the window.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

long peakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("exec");
        _exit(127);
    }

    // Wait for the map, for 10 s at most.
    const int fd = ConnectionNumber(display);
    double elapsed = -1;
    while (elapsed < 0 && Clock::now() - start < std::chrono::seconds(10)) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
        if (elapsed >= 0)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval wait{0, 10000};
        select(fd + 1, &fds, nullptr, nullptr, &wait);
    }

    // Let the first paint happen before reading the memory high-water mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long peak = peakKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (elapsed < 0) {
        std::fprintf(stderr, "no window was mapped within 10 s\n");
        return 1;
    }
    std::printf("%.1f %ld\n", elapsed, peak);
    return 0;
}
