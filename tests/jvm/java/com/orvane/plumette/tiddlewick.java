package com.orvane.plumette;

import java.util.ArrayList;
import java.util.List;

/** The test's Java layer: records what the native side sends and posts answers back. */
public class tiddlewick {
    static final List<String> received = new ArrayList<>();
    /** What receiveMsgFromNative answers. */
    static String answer = "ok";
    /** When set, receiveMsgFromNative throws instead of answering. */
    static boolean failing = false;

    public static String receiveMsgFromNative(String message) {
        received.add(message);
        if (failing) throw new IllegalStateException("the Java layer failed");
        return answer;
    }

    public static native void sendMsgToNative(String message);
}
