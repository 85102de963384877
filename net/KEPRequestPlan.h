// One game-server or Quillo request as the wire format fixes it, before the base URL is put
// in front. The logged forms carry the same text with every secret masked.
#pragma once

#include <string>

#include "net/HttpClient.h"

struct KEPRequestPlan {
    enum class Base { GameServer, Quillo };

    engine::HttpRequest::Method method = engine::HttpRequest::Method::Get;
    Base base = Base::GameServer;
    std::string path;    ///< appended to the base URL
    std::string logPath; ///< the path as logged (a credential in it masked)
    std::string tag;     ///< names the request when its reply comes back
    std::string body;    ///< POST body, sent unchanged
    std::string logBody; ///< the body as logged (tokens and passwords masked)
};
