// The game endpoints the server-endpoint fuzzer calls, by the path the client posts to.
#pragma once

enum class Endpoint {
    Version,
    DressList,
    CreatePlayer,
    Login,
    UpdatePlayer,
    UpdateChibi,
    BuyDress,
    BuyItem,
    StartMatch,
    EndMatch,
    WakeChibi,
    Highscore,
};

inline constexpr int kEndpointCount = static_cast<int>(Endpoint::Highscore) + 1;

inline const char* endpointPath(Endpoint e) {
    static constexpr const char* kPaths[kEndpointCount] = {
        "/version.php",   "/listdress.php",   "/createplayer.php", "/login.php",
        "/updateplayer.php", "/updatechibi.php", "/updatedress.php", "/buyitem.php",
        "/startmatch.php", "/endmatch.php",    "/reset.php",        "/highscore.php"};
    return kPaths[static_cast<int>(e)];
}
