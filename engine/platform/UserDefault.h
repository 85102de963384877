// The player's settings: typed values by key, kept in memory and saved by flush() with
// an atomic replace, so a crash mid-save leaves the previous store intact. A missing,
// unreadable or corrupt store reads as defaults (with one log line). Changes are only
// saved by flush(); call it when the app pauses. The file is readable by its owner only
// (it holds a credential); each save also narrows an older, wider file. Main thread only.
#pragma once

#include "platform/SettingsCodec.h"

#include <string>

namespace engine {

class UserDefault {
public:
    /// The game's store, at <writable path>/settings.txt.
    static UserDefault& instance();

    explicit UserDefault(std::string filePath);

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    /// A key stored under another type reads as the default.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);

    /// Saves when something changed since the last save; false when the write failed
    /// (the changes stay pending and the old file is untouched).
    bool flush();

    /// Saves pending changes to the current file, then switches to and loads `path`.
    void setFilePath(const std::string& path);
    const std::string& filePath() const { return filePath_; }

private:
    void load();
    void removeStaleTemp() const;
    void set(const std::string& key, SettingValue value);
    template <typename T>
    T get(const std::string& key, const T& defaultValue) const;

    std::string filePath_;
    SettingsMap values_;
    bool dirty_ = false;
};

} // namespace engine
