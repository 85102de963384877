// What a scene that talks to the game server is told when its reply arrives. Both
// operations do nothing by default. A listener clears itself from the server client when it
// is destroyed, so a reply that arrives later never reaches a dead object.
#pragma once

#include <string>

class KEPConnectListener {
public:
    KEPConnectListener() = default;
    KEPConnectListener(const KEPConnectListener&) = default;
    KEPConnectListener& operator=(const KEPConnectListener&) = default;
    virtual ~KEPConnectListener();

    virtual void onRequestError(const std::string& message) { (void)message; }
    virtual void onRequestSuccess() {}
};
