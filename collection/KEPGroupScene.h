// The groups screen behind the main menu's group button: groups are coming soon. Under
// construction: the full screen lands with the groups work.
#pragma once

#include <string>

#include "base/RefPtr.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"

class KEPGroupScene : public engine::Layer {
public:
    static engine::RefPtr<KEPGroupScene> create();
    bool init() override;
    const char* className() const override { return "KEPGroupScene"; }

    void setGroupStatus(bool inGroup) { groupStatus_ = inGroup; }
    void setGroupName(const std::string& name) { groupName_ = name; }
    /// Builds the screen of a player without a group.
    void initGroupHome() {}

private:
    bool groupStatus_ = false;
    std::string groupName_;
};
