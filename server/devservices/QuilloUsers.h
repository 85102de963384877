// Stand-in of the Quillo portal's user API:
//   GET  login/<user name>/<MD5 of the password, hex>/0/412 -> {"code":100,"username","token"},
//        or the plain text "login failed" (the client reads a non-JSON reply as a refusal);
//   POST register_post/ (form: username, password, email)    -> {"code":201,"message"},
//        or a plain-text error with HTTP 400;
//   POST check_token/ (form: token), for the game server      -> {"code":100,"username"},
//        or {"code":404} with HTTP 404.
// Passwords are kept as salted hashes of their MD5 digest, tokens as SHA-256 digests.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <memory>
#include <string>

namespace devservices {

class QuilloUsers : public std::enable_shared_from_this<QuilloUsers> {
public:
    /// The routes share ownership of this object, which must be held by a shared_ptr.
    void mount(httplib::Server& server, const std::string& base);

private:
    void login(const httplib::Request& req, httplib::Response& res);
    void registerUser(const httplib::Request& req, httplib::Response& res);
    void checkToken(const httplib::Request& req, httplib::Response& res);
    static std::string formValue(const std::string& body, const std::string& name);

    std::mutex mutex_;
    std::map<std::string, std::string> passwordHashes_; ///< user name -> salted hash of the MD5 hex
    std::map<std::string, std::string> tokenOwners_;    ///< SHA-256 of a token -> user name
};

} // namespace devservices
