package com.orvane.plumette;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * The Java message bridge and the web view handle seen from a real JVM. Run with the test
 * library's path in -Dplumette.library and one group name as argument; exits 1 on a failure.
 */
public final class JvmBridgeTest {
    private static final List<String> failures = new ArrayList<>();

    private static final Map<String, Runnable> GROUPS = Map.of(
            "outgoing", JvmBridgeTest::outgoingMessages,
            "json", JvmBridgeTest::jsonTable,
            "text", JvmBridgeTest::textTable,
            "slot", JvmBridgeTest::pendingSlotAndListeners,
            "faults", JvmBridgeTest::faults,
            "webview", JvmBridgeTest::webView,
            "webview-bare", JvmBridgeTest::webViewWithoutMembers);

    public static void main(String[] args) {
        System.load(System.getProperty("plumette.library"));
        if (args.length != 1 || !GROUPS.containsKey(args[0])) {
            System.err.println("usage: JvmBridgeTest " + GROUPS.keySet());
            System.exit(2);
        }
        BridgeHooks.reset();
        GROUPS.get(args[0]).run();
        failures.forEach(f -> System.err.println("FAIL " + f));
        System.out.println(args[0] + ": " + (failures.isEmpty() ? "passed" : failures.size() + " failed"));
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void expect(String what, Object expected, Object actual) {
        if (!expected.equals(actual)) failures.add(what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    private static void expectTrue(String what, boolean condition) {
        if (!condition) failures.add(what);
    }

    /** Posts a message as the Java layer does and runs the next scheduler update; the listener calls. */
    private static String post(String message) {
        tiddlewick.sendMsgToNative(message);
        BridgeHooks.step();
        return BridgeHooks.takeCalls();
    }

    private static String json(String msg, String... members) {
        StringBuilder b = new StringBuilder("{\"msg\":\"" + msg + "\"");
        for (int i = 0; i + 1 < members.length; i += 2) b.append(",\"").append(members[i]).append("\":\"").append(members[i + 1]).append('"');
        return b.append('}').toString();
    }

    // Each outgoing operation sends exactly its message to receiveMsgFromNative; the answer is
    // logged, and a Java layer that throws or answers null leaves the bridge working.
    private static void outgoingMessages() {
        String[][] table = {
            {"loginFB", "LoginFB"}, {"logoutFB", "LogoutFB"}, {"inviteFB", "InviteFB"},
            {"buyItem1", "BuyItem1"}, {"buyItem2", "BuyItem2"}, {"buyItem3", "BuyItem3"},
            {"buyItem4", "BuyItem4"}, {"buyItem5", "BuyItem5"}, {"consumeAllItems", "ConsumeAllItems"},
            {"registerQuillo", "RegisterQuillo"}, {"registerVorrel", "RegisterVorrel"},
        };
        for (String[] row : table) {
            tiddlewick.received.clear();
            expectTrue("known operation " + row[0], BridgeHooks.send(row[0]));
            expect(row[0] + " sends", List.of(row[1]), tiddlewick.received);
        }
        expect("answer logged", "sendMsgToJava:RegisterVorrel result:ok", BridgeHooks.takeLog().lines().reduce((a, b) -> b).orElse(""));

        tiddlewick.answer = null;
        BridgeHooks.send("loginFB");
        expect("null answer", "sendMsgToJava:LoginFB result:", BridgeHooks.takeLog());
        tiddlewick.answer = "ok";
        tiddlewick.failing = true;
        BridgeHooks.send("inviteFB");
        tiddlewick.failing = false;
        expect("throwing Java layer", "sendMsgToJava:InviteFB result:(the Java layer threw)", BridgeHooks.takeLog());
        tiddlewick.received.clear();
        BridgeHooks.send("logoutFB");
        expect("works after a throw", List.of("LogoutFB"), tiddlewick.received);
    }

    // Every row of the JSON table, with the listener calls it makes and the login data it leaves.
    private static void jsonTable() {
        for (int item = 1; item <= 5; ++item)
            expect("BUY SUCCESS item " + item, "onSuccessBuyItem:" + item + ":purchase-token-" + item,
                    post(json("BUY SUCCESS", "token", "purchase-token-" + item, "sku", "plumette.item" + item)));
        expect("BUY SUCCESS, other sku", "", post(json("BUY SUCCESS", "token", "purchase-token-9", "sku", "plumette.item6")));
        expect("BUY SUCCESS, no sku", "", post(json("BUY SUCCESS", "token", "purchase-token-9")));
        expect("BUY FAIL", "onFailBuyItem", post(json("BUY FAIL")));

        expect("LOGIN SUCCESS", "receiveMsg:LOGIN SUCCESS",
                post(json("LOGIN SUCCESS", "userId", "100001", "userName", "Ada Plum", "accessToken", "plumette-dev-token-ada")));
        expect("LOGIN SUCCESS stores", "100001|Ada Plum|plumette-dev-token-ada", BridgeHooks.loginData());
        BridgeHooks.clearAccessToken();
        expect("clearAccessToken clears the token only", "100001|Ada Plum|", BridgeHooks.loginData());
        post(json("LOGIN SUCCESS", "userId", "100002"));
        expect("missing members read as empty", "100002||", BridgeHooks.loginData());
        post(json("LOGIN SUCCESS", "userId", "100001", "userName", "Ada Plum", "accessToken", "plumette-dev-token-ada"));
        expect("LOGIN FAIL", "receiveMsg:LOGIN FAIL", post(json("LOGIN FAIL")));
        expect("LOGIN FAIL clears", "||", BridgeHooks.loginData());

        expect("SHARE SUCCESS", "receiveMsg:SHARE SUCCESS", post(json("SHARE SUCCESS")));
        expect("SHARE FAIL", "receiveMsg:SHARE FAIL", post(json("SHARE FAIL")));
        expect("CONSUME ALL SUCCESS", "onConsumeAllItemsOver", post(json("CONSUME ALL SUCCESS")));
        expect("CONSUME ALL FAIL", "onConsumeAllItemsOver", post(json("CONSUME ALL FAIL")));
        expect("unknown msg ignored", "", post(json("Vorrel success")));
        expect("msg that is not text ignored", "", post("{\"msg\":42}"));
        expect("no msg ignored", "", post("{\"token\":\"x\"}"));
    }

    // Every row of the plain-text table; the first phrase found in the table's order decides.
    private static void textTable() {
        expect("Login success with token", "receiveMsg:Login success:EAAB-token-1234", post("Login success:EAAB-token-1234"));
        expect("token after the first colon", "||EAAB-token-1234", BridgeHooks.loginData());
        expect("Login success without colon", "receiveMsg:Login success", post("Login success"));
        expect("token kept without colon", "||EAAB-token-1234", BridgeHooks.loginData());
        expect("IAP ready!", "", post("IAP ready!"));
        expectTrue("IAP ready! logged", BridgeHooks.takeLog().contains("Google Play IAP OK!"));
        for (int item = 1; item <= 5; ++item)
            expect("Buy item " + item, "onSuccessBuyItem:" + item + ":", post("Buy item " + item));
        expect("Buy item 1 tested first", "onSuccessBuyItem:1:", post("Buy item 12"));
        expect("Buy fail!", "onFailBuyItem", post("Buy fail!"));
        expect("Buy fail! before Vorrel", "onFailBuyItem", post("Vorrel success after Buy fail!"));
        expect("Vorrel success", "onVorrelBuy:true", post("Vorrel success"));
        expect("Vorrel fail", "onVorrelBuy:false", post("Vorrel fail"));
        expect("anything else to the message listener", "receiveMsg:HELLO", post("HELLO"));
        expect("JSON that is not an object is text", "receiveMsg:[\"LOGIN FAIL\"]", post("[\"LOGIN FAIL\"]"));
        expect("the same word as JSON is ignored", "", post(json("HELLO")));
    }

    // Dispatch waits for the next update; an undispatched message is replaced; a message whose
    // listener slot is empty changes only the stored data.
    private static void pendingSlotAndListeners() {
        tiddlewick.sendMsgToNative(json("SHARE SUCCESS"));
        expect("nothing before the update", "", BridgeHooks.takeCalls());
        tiddlewick.sendMsgToNative(json("BUY FAIL"));
        BridgeHooks.step();
        expect("the later message replaces the pending one", "onFailBuyItem", BridgeHooks.takeCalls());
        BridgeHooks.step();
        expect("dispatched once", "", BridgeHooks.takeCalls());

        BridgeHooks.clearListeners();
        String[] messages = {
            json("BUY SUCCESS", "token", "purchase-token-1", "sku", "plumette.item1"), json("BUY FAIL"),
            json("SHARE SUCCESS"), json("CONSUME ALL FAIL"), "Buy item 3", "Vorrel fail", "HELLO",
            json("LOGIN SUCCESS", "userId", "100003", "userName", "Chloe Fern", "accessToken", "plumette-dev-token-chloe"),
        };
        for (String m : messages) expect("no listener: " + m, "", post(m));
        expect("stored data without a listener", "100003|Chloe Fern|plumette-dev-token-chloe", BridgeHooks.loginData());
        expect("message without a listener", "", post("Login success:EAAB-token-99"));
        expect("plain-text token without a listener", "100003|Chloe Fern|EAAB-token-99", BridgeHooks.loginData());
    }

    // Malformed JSON, text beyond the Basic Multilingual Plane, over-long messages and tokens in log lines.
    private static void faults() {
        expect("malformed JSON is text", "receiveMsg:{\"msg\":\"LOGIN FAIL\"", post("{\"msg\":\"LOGIN FAIL\""));
        String lone = "{\"msg\":\"LOGIN SUCCESS\",\"userId\":\"7\",\"userName\":\"x\uD800y\"}";
        expect("a lone surrogate is replaced, not refused", "receiveMsg:LOGIN SUCCESS", post(lone));
        expect("... as U+FFFD", "7|x\uFFFDy|", BridgeHooks.loginData());
        post(json("LOGIN SUCCESS", "userId", "100001", "userName", "Ada \uD83C\uDF38 Plum", "accessToken", "plumette-dev-token-ada"));
        expect("a name with an emoji round-trips", "100001|Ada \uD83C\uDF38 Plum|plumette-dev-token-ada", BridgeHooks.loginData());

        BridgeHooks.takeLog();
        String longest = "x".repeat(64 * 1024);
        expect("64 KiB is accepted", "receiveMsg:" + longest, post(longest));
        BridgeHooks.takeLog();
        tiddlewick.sendMsgToNative(json("SHARE FAIL"));
        tiddlewick.sendMsgToNative("x".repeat(64 * 1024 + 1));
        BridgeHooks.step();
        expect("a longer message is dropped, the pending one kept", "receiveMsg:SHARE FAIL", BridgeHooks.takeCalls());
        expectTrue("the drop is logged", BridgeHooks.takeLog().contains("dropped a message of 65537 bytes"));

        String[] secrets = {"purchase-token-secret", "plumette-dev-token-ada", "EAAB-secret-token"};
        post(json("BUY SUCCESS", "token", secrets[0], "sku", "plumette.item2"));
        post(json("LOGIN SUCCESS", "userId", "100001", "userName", "Ada Plum", "accessToken", secrets[1]));
        post("Login success:" + secrets[2]);
        post("{\"msg\":\"LOGIN SUCCESS\",\"accessToken\":\"" + secrets[1] + "\""); // malformed, still masked
        tiddlewick.answer = "Login success:" + secrets[2];
        BridgeHooks.send("loginFB");
        tiddlewick.answer = "ok";
        String log = BridgeHooks.takeLog();
        for (String secret : secrets) expectTrue("log shows no " + secret + ":\n" + log, !log.contains(secret));
        for (String line : List.of("token: pu******", "accessToken: pl******", "Access Token: EA******",
                "Receive msg from Java:Login success:EA******", "sendMsgToJava:LoginFB result:Login success:EA******"))
            expectTrue("log has " + line, log.lines().anyMatch(line::equals));
    }

    // Design rectangle to device pixels, and each call reaching the Java web view.
    private static void webView() {
        // 1080 x 1920 showing all of the 640 x 960 design: scale 1.6875, visible 640 x 1137.78, k = 2.
        BridgeHooks.setDeviceFrame(1080, 1920, 1.6875f, 1.6875f);
        BridgeHooks.showWebView("https://example.org/a", 10, 20, 300, 400);
        expect("show", List.of("displayWebView 20 217 600 800", "updateURL https://example.org/a"), KXWebView.calls);
        expect("show logs", List.of("jni:showWebView 1.", "jni:getKXWebView have.", "jni:showWebView 2."),
                BridgeHooks.takeLog().lines().toList());
        // Exactly the design size at scale 1: the rectangle is kept, truncated to integers.
        BridgeHooks.setDeviceFrame(640, 960, 1, 1);
        KXWebView.calls.clear();
        BridgeHooks.showWebView("u", 10.9f, 20.5f, 300, 400);
        expect("identity frame", List.of("displayWebView 10 20 300 400", "updateURL u"), KXWebView.calls);
        KXWebView.calls.clear();
        BridgeHooks.updateURL("https://example.org/b");
        BridgeHooks.removeWebView();
        BridgeHooks.destroyWebView();
        expect("update, remove, destroy", List.of("updateURL https://example.org/b", "removeWebView", "removeWebView"), KXWebView.calls);
    }

    // A Java web view class without the members: each call logs that its member is undefined.
    private static void webViewWithoutMembers() {
        BridgeHooks.showWebView("u", 0, 0, 10, 10);
        BridgeHooks.updateURL("u");
        BridgeHooks.removeWebView();
        expect("undefined members", List.of(
                "jni:showWebView 1.", "jni:getKXWebView have.", "jni:showWebView 2.", "jni:displayWebView is undefined.",
                "jni:updateURL is undefined.",
                "jni:getKXWebView have.", "jni:updateURL is undefined.",
                "jni:getKXWebView have.", "jni:removeWebView is undefined."), BridgeHooks.takeLog().lines().toList());
    }
}
