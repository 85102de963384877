// The desktop stand-in of what the phone's web view does for a Vorrel payment page: while
// the page of a transaction is open, it asks the portal's status route once a second and,
// when the payment is settled, posts "Vorrel success" or "Vorrel fail" to the bridge, as
// the Java layer does on a phone. Pages that are not the configured payment page are not
// watched. Render thread only.
#pragma once

#include <string>

#include "net/HttpClient.h"

class VorrelPaymentWatch {
public:
    static constexpr double kPollSeconds = 1.0;

    /// `payUrl` is the payment page without its query (deployment vorrelPayUrl).
    explicit VorrelPaymentWatch(std::string payUrl);
    ~VorrelPaymentWatch();
    VorrelPaymentWatch(const VorrelPaymentWatch&) = delete;
    VorrelPaymentWatch& operator=(const VorrelPaymentWatch&) = delete;

    /// Starts watching when `url` is a payment page ("<payUrl>?transaction_id=ID"); any
    /// other page stops the watch. True when watching.
    bool watch(const std::string& url);
    void stop();
    /// The payment page being watched, "" when none.
    const std::string& page() const { return page_; }
    const std::string& payUrl() const { return payUrl_; }

    /// The transaction id of a payment page URL, "" when it is not one.
    std::string transactionOf(const std::string& url) const;
    /// What a status reply says: "open", "paid", "cancelled", or "" when unreadable.
    static std::string stateOf(const engine::HttpResponse& response);

    /// The transport; nullptr (the default) is the engine's shared client.
    void setHttpClient(engine::HttpClient* client) { http_ = client; }

private:
    void onFrame();
    void onStatus(const engine::HttpResponse& response);
    engine::HttpClient& http() const { return http_ ? *http_ : engine::HttpClient::instance(); }

    std::string payUrl_;
    std::string page_;
    std::string transaction_;
    engine::HttpClient* http_ = nullptr;
    engine::HttpClient::RequestId inFlight_ = 0;
    double nextPoll_ = 0; ///< director time of the next status request
    int frameHook_ = 0;
};
