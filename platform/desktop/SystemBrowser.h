// Opens web pages in the user's browser for the desktop stand-ins of the Java layer and the
// web view: xdg-open with the URL as its one argument, started without a shell. Without a
// display (headless runs, tests) the page is only logged.
#pragma once

#include <string>

class SystemBrowser {
public:
    /// `headless` true never starts a browser; otherwise one starts only when $DISPLAY or
    /// $WAYLAND_DISPLAY is set.
    explicit SystemBrowser(bool headless) : headless_(headless) {}

    /// Opens an http:// or https:// URL; any other text is refused. True when a browser was
    /// started.
    bool open(const std::string& url) const;
    /// The URL as it may be logged: its query (tokens, transaction ids) masked.
    static std::string forLog(const std::string& url);

private:
    bool hasDisplay() const;
    bool headless_;
};
