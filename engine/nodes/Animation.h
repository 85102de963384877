// A frame animation: a list of sprite frames shown for `delayPerUnit` seconds each.
#pragma once

#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static RefPtr<Animation> create() { return makeRef<Animation>(); }
    /// Frames named by `pattern` with one %d, numbered first..last, from the sprite-frame cache;
    /// missing frames are skipped (and recorded as content misses).
    static RefPtr<Animation> createWithFramePattern(const std::string& pattern, int first, int last, float delay);
    /// Whole picture files named by `pattern` with one %d, numbered first..last, through the
    /// texture cache; missing files are skipped.
    static RefPtr<Animation> createWithFilePattern(const std::string& pattern, int first, int last, float delay);

    void addSpriteFrame(const RefPtr<SpriteFrame>& f) { frames_.push_back(f); }
    void addSpriteFrameWithName(const std::string& name);
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    void setDelayPerUnit(float d) { delay_ = d; }
    float delayPerUnit() const { return delay_; }
    float duration() const { return delay_ * static_cast<float>(frames_.size()); }
    /// Shows the sprite's original picture again when the animation ends.
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool restoreOriginalFrame() const { return restore_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned loops() const { return loops_; }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.1f;
    bool restore_ = false;
    unsigned loops_ = 1;
};

} // namespace engine
