/*
 * Serves a small graph API over the fixed DevUsers table. The me and friends routes identify the
 * user by access token, while the picture routes take the id from the path and ask for no token. A
 * client gets a picture's address from pictureLocation, then fetches it from the picture route,
 * which generates the image on request. mount() must run before requests arrive, since it stores
 * the base path those addresses use.
 */
#include "GraphApi.h"

#include "DevUsers.h"
#include "JsonReply.h"
#include "PngPicture.h"

namespace devservices {

namespace {
constexpr int kPictureSize = 64;
// The group is non-capturing, so matches[1] stays the user id whether or not a version such as
// /v2.2 is present.
const std::string kVersion = R"((?:/v[0-9]+\.[0-9]+)?)";
} // namespace

void GraphApi::mount(httplib::Server& server, const std::string& base) {
    base_ = base;
    server.Get(base + kVersion + "/me", me);
    server.Get(base + kVersion + "/me/friends", friends);
    // This handler reads base_, so it keeps the object alive through a shared_ptr; the other
    // handlers are static and need none.
    server.Get(base + kVersion + "/([0-9]+)/picture",
               [self = shared_from_this()](const httplib::Request& req, httplib::Response& res) { self->pictureLocation(req, res); });
    server.Get(base + "/pictures/([0-9]+)\\.png", picture);
}

// When this returns null the 400 reply is already written, so the caller must return without
// sending another.
const DevUser* GraphApi::authorised(const httplib::Request& req, httplib::Response& res) {
    const DevUser* user = DevUsers::byToken(req.get_param_value("access_token"));
    if (user == nullptr) {
        JsonReply::send(res,
                        {{"error", {{"message", "Invalid OAuth access token."}, {"type", "OAuthException"}, {"code", 190}}}},
                        400);
    }
    return user;
}

void GraphApi::me(const httplib::Request& req, httplib::Response& res) {
    if (const DevUser* user = authorised(req, res)) JsonReply::send(res, {{"id", user->id}, {"name", user->name}});
}

void GraphApi::friends(const httplib::Request& req, httplib::Response& res) {
    const DevUser* user = authorised(req, res);
    if (user == nullptr) return;
    nlohmann::json data = nlohmann::json::array();
    for (const DevUser& other : DevUsers::all()) {
        if (other.id != user->id) data.push_back({{"id", other.id}, {"name", other.name}});
    }
    JsonReply::send(res, {{"data", data}});
}

void GraphApi::notFound(httplib::Response& res) {
    JsonReply::send(res, {{"error", {{"message", "Unknown user."}, {"type", "GraphMethodException"}, {"code", 100}}}},
                    404);
}

void GraphApi::pictureLocation(const httplib::Request& req, httplib::Response& res) const {
    const DevUser* user = DevUsers::byId(req.matches[1]);
    if (user == nullptr) {
        notFound(res);
        return;
    }
    // The address is absolute, on the host the client reached us by.
    const std::string url = "http://" + req.get_header_value("Host") + base_ + "/pictures/" + user->id + ".png";
    // A request without the parameter reads as empty and so is redirected; only the exact text
    // "false" gets the JSON form.
    if (req.get_param_value("redirect") != "false") {
        res.set_redirect(url);
        return;
    }
    JsonReply::send(res, {{"data", {{"url", url}, {"width", kPictureSize}, {"height", kPictureSize}, {"is_silhouette", false}}}});
}

void GraphApi::picture(const httplib::Request& req, httplib::Response& res) {
    const DevUser* user = DevUsers::byId(req.matches[1]);
    if (user == nullptr) {
        notFound(res);
        return;
    }
    res.set_content(PngPicture::generate(user->colour, kPictureSize), "image/png");
}

} // namespace devservices
