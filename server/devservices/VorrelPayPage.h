// The portal stand-in's payment page, where a desktop player really pays:
//   GET  pay?transaction_id=ID         -> the product, its price in points and the portal
//                                          user, with "Pay N VP" and "Cancel" buttons;
//   POST pay (form transaction_id, choice=pay|cancel)
//                                       -> settles the transaction and says so;
//   GET  pay/status?transaction_id=ID  -> {"state":"open"|"paid"|"cancelled"}, polled by the
//                                          desktop stand-in of the Java layer.
// An unknown transaction answers 404, a settled one 409, and neither changes anything.
// Every value on a page is HTML-escaped: the product description comes from the client.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include "VorrelPortal.h"

namespace devservices {

class VorrelPayPage {
public:
    explicit VorrelPayPage(std::shared_ptr<VorrelPortal> portal) : portal_(std::move(portal)) {}
    /// The routes share ownership of this object, which must be held by a shared_ptr.
    static void mount(const std::shared_ptr<VorrelPayPage>& page, httplib::Server& server, const std::string& base);

    /// Text made safe to place in HTML text and in quoted attribute values.
    static std::string escape(const std::string& text);

private:
    void show(const httplib::Request& req, httplib::Response& res);
    void settle(const httplib::Request& req, httplib::Response& res);
    void status(const httplib::Request& req, httplib::Response& res);

    static std::string formValue(const httplib::Request& req, const std::string& name);
    /// A whole page around inner (already HTML).
    static void sendPage(httplib::Response& res, int status, const std::string& title, const std::string& inner);
    static void sendNotice(httplib::Response& res, int status, const std::string& title, const std::string& text);

    std::shared_ptr<VorrelPortal> portal_;
    std::string action_; ///< the form's target, base + "/pay"
};

} // namespace devservices
