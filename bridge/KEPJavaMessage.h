// What one message from the Java layer asks of the game, read apart from the listeners it
// reaches: a JSON object by its "msg" member, any other text by the first phrase it holds
// ("Login success", "IAP ready!", "Buy item N", "Buy fail!", "Vorrel success", "Vorrel
// fail"; text with none of them goes to the message listener as it is). KEPManager applies
// the result. Reading logs the lines of the message (secrets masked).
#pragma once

#include <string>

struct KEPJavaMessage {
    enum class Action {
        None,        ///< nothing to tell (an unknown "msg", "IAP ready!", an unknown sku)
        Listener,    ///< text to the message listener
        BuySuccess,  ///< item (1..5) bought, with its purchase token ("" from a text message)
        BuyFail,
        ConsumeOver, ///< the consumption of every item has ended
        Vorrel,      ///< a Vorrel purchase ended, vorrelOk telling how
    };
    /// What becomes of the Facebook login data the bridge keeps.
    enum class Login {
        Keep,  ///< unchanged
        Set,   ///< userId, userName and accessToken from the message
        Clear, ///< all three emptied
        Token, ///< only accessToken, the text after the first colon
    };

    Action action = Action::None;
    Login login = Login::Keep;
    int item = 0;
    bool vorrelOk = false;
    std::string text;
    std::string token;
    std::string userId;
    std::string userName;
    std::string accessToken;

    static KEPJavaMessage read(const std::string& message);
};
