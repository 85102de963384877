/*
 * Serves registration, login and token checks from two in-memory maps guarded by one mutex.
 * Registration stores a salted hash under the user name, login checks the digest from the URL
 * against it and hands out a random token, and the token check maps that token back to its user.
 * Accounts and tokens last only as long as the object.
 */
#include "QuilloUsers.h"

#include "JsonReply.h"
#include "SecretHash.h"

namespace devservices {

namespace {
constexpr size_t kMaxUserName = 20;
}

void QuilloUsers::mount(httplib::Server& server, const std::string& base) {
    // Only lowercase hex matches, the form SecretHash::md5Hex writes; an uppercase digest would
    // not reach login().
    server.Get(base + R"(/login/([^/]+)/([0-9a-f]{32})/0/412)",
               [self = shared_from_this()](const httplib::Request& req, httplib::Response& res) { self->login(req, res); });
    server.Post(base + "/register_post/",
                [self = shared_from_this()](const httplib::Request& req, httplib::Response& res) { self->registerUser(req, res); });
    server.Post(base + "/check_token/",
                [self = shared_from_this()](const httplib::Request& req, httplib::Response& res) { self->checkToken(req, res); });
}

// Decodes a form body and returns one field. A missing field reads as an empty string, which the
// callers treat like an empty one.
std::string QuilloUsers::formValue(const std::string& body, const std::string& name) {
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

void QuilloUsers::login(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    const std::string passwordMd5 = req.matches[2];
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = passwordHashes_.find(name);
    // An unknown name and a wrong digest share one reply, which does not tell them apart.
    if (it == passwordHashes_.end() || !SecretHash::matches(passwordMd5, it->second)) {
        res.set_content("login failed", "text/plain");
        return;
    }
    const std::string token = SecretHash::randomHex(16);
    // The map holds the token's digest while the client gets the token itself. Another login adds
    // another entry, so the user's earlier tokens keep working.
    tokenOwners_[SecretHash::sha256Hex(token)] = name;
    JsonReply::send(res, {{"code", 100}, {"username", name}, {"token", token}});
}

void QuilloUsers::registerUser(const httplib::Request& req, httplib::Response& res) {
    const std::string name = formValue(req.body, "username");
    const std::string password = formValue(req.body, "password");
    const std::string email = formValue(req.body, "email");
    // The limit counts bytes, not characters. A slash is refused because the name is one path
    // segment in the login route, whose pattern stops at a slash.
    if (name.empty() || name.size() > kMaxUserName || name.find('/') != std::string::npos || password.empty() ||
        email.find('@') == std::string::npos) {
        res.status = 400;
        res.set_content("username, password and email are required", "text/plain");
        return;
    }
    // Held from the lookup to the insertion, so two simultaneous requests cannot both take the
    // same name.
    std::lock_guard<std::mutex> lock(mutex_);
    if (passwordHashes_.count(name) > 0) {
        res.status = 400;
        res.set_content("username already taken", "text/plain");
        return;
    }
    // The login path carries the password's MD5 digest, so that is what gets salted.
    passwordHashes_[name] = SecretHash::salted(SecretHash::md5Hex(password));
    JsonReply::send(res, {{"code", 201}, {"message", "registered"}});
}

void QuilloUsers::checkToken(const httplib::Request& req, httplib::Response& res) {
    const std::string token = formValue(req.body, "token");
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = token.empty() ? tokenOwners_.end() : tokenOwners_.find(SecretHash::sha256Hex(token));
    if (it == tokenOwners_.end()) {
        JsonReply::send(res, {{"code", 404}}, 404);
        return;
    }
    JsonReply::send(res, {{"code", 100}, {"username", it->second}});
}

} // namespace devservices
