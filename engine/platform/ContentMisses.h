// Records content the game asked for but could not find (a picture, frame, font or
// sound), so a run can list every gap in its assets instead of failing on the first.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ContentMisses {
public:
    struct Miss {
        std::string kind; ///< "picture", "frame", "font", "sound", ...
        std::string name; ///< the name as the game asked for it
        bool operator==(const Miss&) const = default;
    };

    static ContentMisses& instance();

    /// Notes a miss. The first miss of a kind+name logs one line
    /// "missing <kind> <name>" (with the reason appended when given); repeats are silent.
    void record(const std::string& kind, const std::string& name, const std::string& reason = {});

    /// Every distinct miss since the last clear(), in the order first seen.
    std::vector<Miss> all() const;
    bool contains(const std::string& kind, const std::string& name) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<Miss> misses_;
    std::set<std::pair<std::string, std::string>> seen_;
};

} // namespace engine
