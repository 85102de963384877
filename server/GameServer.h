// The game server: the game endpoints on the HTTP front, the access log, and the tuning that
// lets it answer fast (no Nagle delay, long keep-alive, a thread per connection, a wide
// backlog) and keeps slow or oversized clients from holding it (see ServerTuning).
#pragma once

#include <httplib.h>

#include <string>

#include "server/EndpointContext.h"
#include "server/LeaderboardEndpoint.h"
#include "server/MatchEndpoints.h"
#include "server/PlayerEndpoints.h"
#include "server/ShopEndpoints.h"
#include "server/http/HttpFront.h"
#include "server/http/ServerTuning.h"

class GameServer {
public:
    using Tuning = ServerTuning;

    explicit GameServer(EndpointContext ctx) : GameServer(std::move(ctx), Tuning()) {}
    GameServer(EndpointContext ctx, Tuning tuning);
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// The raw server, to mount more routes (the outside-service stand-ins) before listen().
    httplib::Server& http() { return http_; }

    /// Serves the files of dir (the asset packs) as GET /<file name>; false when dir is not there.
    bool servePacks(const std::string& dir) { return http_.set_mount_point("/", dir); }

    /// Binds to 127.0.0.1; port 0 picks a free one. The bound port, or -1.
    int bind(int port);
    /// Serves until stop(); handlers running at stop() finish first.
    void listen();
    void stop() { http_.stop(); }
    bool running() const { return http_.is_running(); }

private:
    void mountGameEndpoints();
    /// The handler gets the body and the client's address (for the unknown-guest limit).
    void post(const char* path, Reply (GameServer::*handler)(const std::string&, const std::string&));
    static void send(const Reply& reply, httplib::Response& res);

    Reply createPlayer(const std::string& b, const std::string& a) { return players_.createPlayer(b, a); }
    Reply login(const std::string& b, const std::string& a) { return players_.login(b, a); }
    Reply updatePlayer(const std::string& b, const std::string& a) { return players_.updatePlayer(b, a); }
    Reply updateChibi(const std::string& b, const std::string& a) { return players_.updateChibi(b, a); }
    Reply buyDress(const std::string& b, const std::string& a) { return shop_.buyDress(b, a); }
    Reply buyItem(const std::string& b, const std::string& a) { return shop_.buyItem(b, a); }
    Reply startMatch(const std::string& b, const std::string& a) { return matches_.startMatch(b, a); }
    Reply endMatch(const std::string& b, const std::string& a) { return matches_.endMatch(b, a); }
    Reply wakeChibi(const std::string& b, const std::string& a) { return matches_.wakeChibi(b, a); }
    Reply highscores(const std::string& b, const std::string& a) { return leaderboard_.highscores(b, a); }

    EndpointContext ctx_;
    Tuning tuning_;
    PlayerEndpoints players_{ctx_};
    ShopEndpoints shop_{ctx_};
    MatchEndpoints matches_{ctx_};
    LeaderboardEndpoint leaderboard_{ctx_};
    HttpFront http_{tuning_};
    socket_t listenFd_ = INVALID_SOCKET;
};
