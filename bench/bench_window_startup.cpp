// Start-up to a shown main window: the median wall time of 10 starts of the program without
// parameters, from the spawn to the moment the X server maps its window, over a default prefix
// in a temp folder. Needs an X display (run it under Xvfb: xvfb-run -a bench_window_startup).
//
//   bench_window_startup [PATH-TO-KEHRWISCH]   (default: kehrwisch beside this program)

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHome.h"

namespace {

constexpr int kRuns = 10;
using Clock = std::chrono::steady_clock;

/// Whether a window's title names the program ("Kehrwisch 1.6.1 Beta 6").
bool IsMainWindow(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return false;
    const std::string title(static_cast<const char*>(xcb_get_property_value(reply)),
                            static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    free(reply);
    return title.rfind("Kehrwisch 1.", 0) == 0;
}

/// Waits until the server maps the program's main window; false when the program ended (or the
/// connection broke) first.
bool WaitForMappedWindow(xcb_connection_t* connection, pid_t pid) {
    while (true) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) return false;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return false;
            // Sleep on the connection's socket rather than spin.
            fd_set read;
            FD_ZERO(&read);
            FD_SET(xcb_get_file_descriptor(connection), &read);
            timeval wait{0, 2000};
            select(xcb_get_file_descriptor(connection) + 1, &read, nullptr, nullptr, &wait);
            continue;
        }
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window =
            mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        free(event);
        if (mapped && IsMainWindow(connection, window)) return true;
    }
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (!getenv("DISPLAY")) {
        std::fprintf(stderr, "no X display: run it under Xvfb (xvfb-run -a %s)\n", argv[0]);
        return 1;
    }
    const std::string kehrwisch =
        argc > 1 ? argv[1]
                 : (fs::read_symlink("/proc/self/exe").parent_path() / "kehrwisch").string();
    const std::string work = MakeBenchHome();
    if (work.empty()) return 1;

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    // The first start creates the default prefix and is not measured.
    std::vector<double> times;
    bool failed = false;
    for (int i = 0; i <= kRuns && !failed; ++i) {
        const auto start = Clock::now();
        const pid_t pid = SpawnProgram(kehrwisch, {});
        failed = pid < 0 || !WaitForMappedWindow(connection, pid);
        const auto shown = Clock::now();
        if (pid > 0) Stop(pid);
        if (i > 0)
            times.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
    }
    xcb_disconnect(connection);
    std::error_code error;
    fs::remove_all(work, error);
    if (failed) {
        std::fprintf(stderr, "%s did not show its window\n", kehrwisch.c_str());
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "start-up to a shown main window, median of %d starts: %.1f ms (fastest %.1f, "
        "slowest %.1f)\n",
        kRuns, (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2, times.front(), times.back());
    return 0;
}
