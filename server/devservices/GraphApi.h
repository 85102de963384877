// Stand-in of the social graph API for the development users (optional version prefix such
// as /v2.2 on every path):
//   GET me?access_token=T          -> {"id","name"}: the token check the game server uses;
//   GET me/friends?access_token=T  -> {"data":[{"id","name"}, ...]};
//   GET <id>/picture?redirect=false -> {"data":{"url","width","height","is_silhouette"}}
//       (without redirect=false: a redirect to the picture);
//   GET pictures/<id>.png          -> the picture bytes.
// A bad token gets HTTP 400 with {"error":{"message","type","code":190}}.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include "DevUser.h"

namespace devservices {

class GraphApi : public std::enable_shared_from_this<GraphApi> {
public:
    /// The routes share ownership of this object, which must be held by a shared_ptr.
    void mount(httplib::Server& server, const std::string& base);

private:
    static const DevUser* authorised(const httplib::Request& req, httplib::Response& res);
    static void me(const httplib::Request& req, httplib::Response& res);
    static void friends(const httplib::Request& req, httplib::Response& res);
    void pictureLocation(const httplib::Request& req, httplib::Response& res) const;
    static void picture(const httplib::Request& req, httplib::Response& res);
    static void notFound(httplib::Response& res);

    std::string base_;
};

} // namespace devservices
