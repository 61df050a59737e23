// SPDX-License-Identifier: MIT
// One start of a program on the display: the time from its exec to the mapping of its
// first top-level window, and its peak resident memory, as one line
//   <milliseconds> <peak RSS in kB>
// The display must have no window manager and no other program starting windows.
//   velantro_startup_probe PROGRAM [ARG...]
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

// Waits for a MapNotify of a child of the root window; false after nTimeoutMs.
bool WaitForMap(Display* pDisplay, int nTimeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
    pollfd fd = {ConnectionNumber(pDisplay), POLLIN, 0};
    for (;;)
    {
        while (XPending(pDisplay))
        {
            XEvent event;
            XNextEvent(pDisplay, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(pDisplay))
                return true;
        }
        const auto nLeft = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (nLeft <= 0 || poll(&fd, 1, static_cast<int>(nLeft)) < 0)
            return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    // The display refuses connections for a moment while it resets after its last client.
    Display* pDisplay = XOpenDisplay(nullptr);
    for (int nTry = 0; !pDisplay && nTry < 100; ++nTry)
    {
        usleep(20 * 1000);
        pDisplay = XOpenDisplay(nullptr);
    }
    if (!pDisplay)
    {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    XSelectInput(pDisplay, DefaultRootWindow(pDisplay), SubstructureNotifyMask);
    XSync(pDisplay, False);

    const auto start = Clock::now();
    const pid_t nPid = fork();
    if (nPid == 0)
    {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const bool bMapped = nPid > 0 && WaitForMap(pDisplay, 20000);
    const auto mapped = Clock::now();
    // A moment for what follows the mapping (the first paint) to count in the peak.
    usleep(300 * 1000);
    if (nPid > 0)
        kill(nPid, SIGKILL);
    int nStatus = 0;
    rusage usage = {};
    if (nPid > 0)
        wait4(nPid, &nStatus, 0, &usage);
    XCloseDisplay(pDisplay);
    if (!bMapped)
    {
        std::fprintf(stderr, "%s: %s mapped no window\n", argv[0], argv[1]);
        return 1;
    }
    std::printf("%.1f %ld\n", std::chrono::duration<double, std::milli>(mapped - start).count(), usage.ru_maxrss);
    return 0;
}
