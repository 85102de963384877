// What logging out leaves behind: no access token in the bridge or the server client, no
// stored sign-in (mode, guest id, portal user, the nine per-chibi match counters), the Java
// layer told to log out of Facebook, and no cached picture of the signed-out player in the
// writable directory. Everything else there (settings, asset packs) stays.
#pragma once

#include <string>

namespace engine {
class UserDefault;
}

class KEPSignOut {
public:
    KEPSignOut() = delete;

    /// The cached pictures of the signed-in player, in the writable directory.
    static constexpr const char* kPlayerPictures[] = {"me.png", "me.jpg"};

    /// Clears the tokens, writes the signed-out keys, sends the Facebook log-out, flushes the
    /// store and removes the player's cached pictures.
    static void logOut();

    /// Writes the signed-out values of the sign-in keys (without flushing).
    static void clearStoredLogin(engine::UserDefault& store);
    /// Removes the player's cached pictures from `dir` (ending in '/'); absent ones are fine.
    static void removePlayerPictures(const std::string& dir);
};
