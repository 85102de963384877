/*
 * Wires the game's HTTP routes to the endpoint objects and answers them with JSON. A POST's body
 * and client address pass through post() to a member handler, and send() writes the Reply that
 * comes back. The constructor mounts the routes, bind() takes the port and widens the backlog, and
 * listen() then blocks while serving, so they run in that order.
 */
#include "server/GameServer.h"

#include "server/AccessLogPath.h"

#include <sys/socket.h>

#include <cstdio>

namespace {

/// One line a request: method, path (escaped, secrets cut), status, milliseconds. Never
/// bodies or queries, which carry tokens and receipts.
void accessLog(const httplib::Request& req, const httplib::Response& res, double ms) {
    std::fprintf(stderr, "%s %s %d %.1f\n", AccessLogPath::forLog(req.method).c_str(), AccessLogPath::forLog(req.path).c_str(),
                 res.status, ms);
}

} // namespace

GameServer::GameServer(EndpointContext ctx, Tuning tuning) : ctx_(std::move(ctx)), tuning_(tuning) {
    http_.set_tcp_nodelay(true);
    // Setting options replaces the library's defaults, so SO_REUSEADDR is set again here. The
    // callback also keeps the listening socket, which bind() needs later.
    http_.set_socket_options([this](socket_t fd) {
        const int yes = 1; // as cpp-httplib's own default options
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenFd_ = fd;
    });
    http_.setAccessLog(accessLog);
    mountGameEndpoints();
}

void GameServer::send(const Reply& reply, httplib::Response& res) {
    res.status = reply.status;
    res.set_content(reply.body.dump(), "application/json");
}

// The handler is a member pointer called on this server, possibly from several connection threads
// at once.
void GameServer::post(const char* path, Reply (GameServer::*handler)(const std::string&, const std::string&)) {
    http_.Post(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
        send((this->*handler)(req.body, req.remote_addr), res);
    });
}

void GameServer::mountGameEndpoints() {
    http_.Get("/version.php", [this](const httplib::Request&, httplib::Response& res) { send(players_.version(), res); });
    http_.Get("/listdress.php",
              [this](const httplib::Request&, httplib::Response& res) { send(players_.dressList(), res); });
    post("/createplayer.php", &GameServer::createPlayer);
    post("/login.php", &GameServer::login);
    post("/updateplayer.php", &GameServer::updatePlayer);
    post("/updatechibi.php", &GameServer::updateChibi);
    post("/updatedress.php", &GameServer::buyDress);
    post("/buyitem.php", &GameServer::buyItem);
    post("/startmatch.php", &GameServer::startMatch);
    post("/endmatch.php", &GameServer::endMatch);
    post("/reset.php", &GameServer::wakeChibi);
    post("/highscore.php", &GameServer::highscores);
}

int GameServer::bind(int port) {
    // Loopback only. bind_to_port reports just success, so the requested port is returned;
    // bind_to_any_port returns the port it picked.
    const int bound = port == 0 ? http_.bind_to_any_port("127.0.0.1") : (http_.bind_to_port("127.0.0.1", port) ? port : -1);
    // cpp-httplib listens with a backlog of 5; a burst of connections would overflow it.
    if (bound > 0) ::listen(listenFd_, tuning_.backlog);
    return bound;
}

void GameServer::listen() { http_.listen_after_bind(); }
