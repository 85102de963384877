/*
 * A small state machine over the current pack and its download count: the caller reports what it
 * found or received and gets the next step back.
 */
#include "startup/AssetPackCheck.h"

#include <algorithm>

#include "base/TextFormat.h"

int AssetPackCheck::start() {
    pack_ = 1;
    attempts_ = 0;
    return pack_;
}

AssetPackCheck::Step AssetPackCheck::examined(bool present) {
    if (present) {
        if (pack_ >= kPackCount) return Step::Done;
        ++pack_;
        attempts_ = 0;
        return Step::CheckNext;
    }
    // A missing pack is downloaded at counts 0, 1 and 2; found missing again at 3, it fails.
    if (attempts_ >= kMaxAttempts) return Step::Failed;
    ++attempts_;
    return Step::Download;
}

AssetPackCheck::Step AssetPackCheck::downloaded(bool arrived) { return arrived ? Step::Recheck : Step::Failed; }

int AssetPackCheck::percent(uint64_t received, uint64_t total) {
    if (total == 0) return 0;
    return int(std::min<uint64_t>(received, total) * 100 / total);
}

std::string AssetPackCheck::statusText(int percent, int pack) {
    return engine::format("downloading %i%%/100%%(%i/7)", std::clamp(percent, 0, 100), pack);
}
