/*
 * Checks a URL, then the display, and only then starts xdg-open as a child process. A true result
 * means the child was started, not that a page appeared. Messages that contain the URL pass it
 * through forLog() first.
 */
#include "SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "base/Log.h"

extern char** environ;

namespace {
bool isWebUrl(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    return web && url.find_first_of(" \t\r\n") == std::string::npos;
}
} // namespace

bool SystemBrowser::hasDisplay() const {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return !headless_ && ((x11 && *x11) || (wayland && *wayland));
}

std::string SystemBrowser::forLog(const std::string& url) {
    const size_t query = url.find_first_of("?#");
    // "page?id=7" becomes "page?" and the masked "id=7"; a "#" is cut the same way and shown as
    // "?".
    return query == std::string::npos ? url : url.substr(0, query) + "?" + engine::maskSecret(url.substr(query + 1));
}

bool SystemBrowser::open(const std::string& url) const {
    if (!isWebUrl(url)) {
        engine::log("browser: refused to open '%s' (not an http:// or https:// URL)", forLog(url).c_str());
        return false;
    }
    if (!hasDisplay()) {
        engine::log("browser: no display, not opening %s", forLog(url).c_str());
        return false;
    }
    // The URL is one argv element of xdg-open: no shell ever sees it.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not read.
    if (const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
        engine::log("browser: cannot start xdg-open: %s", std::strerror(error));
        return false;
    }
    engine::log("browser: opening %s", forLog(url).c_str());
    // Waiting on its own thread lets open() return at once.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach(); // reaps it whenever it ends
    return true;
}
