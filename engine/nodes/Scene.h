// The root of what the director shows: a node the size of the design screen.
#pragma once

#include "nodes/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    const char* className() const override { return "Scene"; }
};

} // namespace engine
