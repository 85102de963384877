// What the screen that waits for a Facebook login or share result is told: the answer's
// text ("LOGIN SUCCESS", "LOGIN FAIL", "SHARE SUCCESS", ...). Does nothing by default. A
// listener clears itself from the bridge when it is destroyed, so a late answer never
// reaches a dead object.
#pragma once

#include <string>

class KEPMsgListener {
public:
    KEPMsgListener() = default;
    KEPMsgListener(const KEPMsgListener&) = default;
    KEPMsgListener& operator=(const KEPMsgListener&) = default;
    virtual ~KEPMsgListener();

    virtual void receiveMsg(const std::string& message) { (void)message; }
};
