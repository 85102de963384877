// The main menu's sign-in decisions over the stored "loginState" ("none", "guest",
// "facebook"), kept apart from the scene so that every state and answer can be checked on
// its own: what a new menu does first, what it stores after the game server's login reply,
// and what a Facebook answer from the Java layer leads to.
#pragma once

#include <functional>
#include <string>

class SignInRules {
public:
    static constexpr const char* kNone = "none";
    static constexpr const char* kGuest = "guest";
    static constexpr const char* kFacebook = "facebook";

    /// The stored value as one of the three; anything else reads as "none", so a damaged
    /// value shows the login panel instead of an empty menu.
    static std::string known(const std::string& stored);

    /// What a new main menu does first.
    enum class Entry {
        LoginPanel,    ///< not signed in: the Facebook and guest buttons
        GuestLogin,    ///< clear the Facebook tokens, then dress list and guest login
        FacebookLogin, ///< dress list and Facebook login with the bridge's token
        AskJava,       ///< "facebook" without a token: ask the Java layer to log in first
    };
    static Entry onEntry(const std::string& stored, bool hasFacebookToken);

    /// After the game server's login reply.
    struct AfterLogin {
        std::string store; ///< the value written back to "loginState"
        bool rebuild;      ///< first sign-in on this device: a new menu logs in again
        bool operator==(const AfterLogin&) const = default;
    };
    /// `chosen` is the mode the login buttons chose in this menu ("" when none was pressed).
    static AfterLogin afterLogin(const std::string& stored, const std::string& chosen);

    /// What a message from the Java layer leads to.
    struct Answer {
        enum class Kind { Ignore, Rebuild, ResumeBackgrounds } kind = Kind::Ignore;
        std::string store; ///< Rebuild: the value written to "loginState" first
        bool operator==(const Answer&) const = default;
    };
    /// A "LOGIN SUCCESS" that left the bridge without an access token counts as a failed
    /// login: asking again would get the same answer without end.
    static Answer onMessage(const std::string& message, bool hasFacebookToken);

    /// The first chibi 1..9 who is not asleep (sleep time 0); 0 when all nine sleep.
    static int firstAwakeChibi(const std::function<int(int chibiId)>& sleepTime);
};
