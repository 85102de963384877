/*
 * Hands each URL to the payment watch before the browser opens it; removal ends the watch and
 * leaves the browser alone.
 */
#include "DesktopWebView.h"

#include "base/Log.h"

void DesktopWebView::showWebView(const std::string& url, const PixelRect&) {
    payments_.watch(url);
    browser_.open(url);
}

void DesktopWebView::updateURL(const std::string& url) {
    payments_.watch(url);
    browser_.open(url);
}

void DesktopWebView::removeWebView() {
    payments_.stop();
    engine::log("web view: closed (a page opened in the browser stays open)");
}
