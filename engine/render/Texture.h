// A picture uploaded to a renderer. Backends subclass it with their own handle.
#pragma once

#include <string>

#include "base/Ref.h"

namespace engine {

class Texture : public Ref {
public:
    Texture(int width, int height) : width_(width), height_(height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    /// The file name it was loaded from, for logs and tests; empty for generated textures.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

private:
    int width_, height_;
    std::string name_;
};

} // namespace engine
