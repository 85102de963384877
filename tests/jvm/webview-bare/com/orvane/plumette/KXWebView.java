package com.orvane.plumette;

/** A web view class of an older Java layer: the object exists, its members do not. */
public class KXWebView {
    public static Object getKXWebView() {
        return new KXWebView();
    }
}
