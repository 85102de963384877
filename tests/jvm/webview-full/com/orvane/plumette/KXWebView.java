package com.orvane.plumette;

import java.util.ArrayList;
import java.util.List;

/** The test's web view: records every call the native handle makes. */
public class KXWebView {
    static final List<String> calls = new ArrayList<>();
    private static final KXWebView instance = new KXWebView();

    public static Object getKXWebView() {
        return instance;
    }

    public void displayWebView(int x, int y, int width, int height) {
        calls.add("displayWebView " + x + " " + y + " " + width + " " + height);
    }

    public void updateURL(String url) {
        calls.add("updateURL " + url);
    }

    public void removeWebView() {
        calls.add("removeWebView");
    }
}
