/*
 * Keeps typed settings in a map that load() fills from the store file and flush() writes back,
 * with SettingsCodec converting between map and text. The typed setters funnel into set(), which
 * marks the map dirty when an entry is new or its value differs. The typed getters share get(),
 * which falls back to the caller's default. While dirty_ is false, flush() returns without
 * touching the disk.
 */
#include "platform/UserDefault.h"

#include "base/Log.h"
#include "platform/FileIo.h"
#include "platform/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace engine {

UserDefault& UserDefault::instance() {
    static UserDefault store(FileUtils::instance().writablePath() + "settings.txt");
    return store;
}

UserDefault::UserDefault(std::string filePath) : filePath_(std::move(filePath)) { load(); }

template <typename T>
T UserDefault::get(const std::string& key, const T& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // std::get_if yields null when the variant holds another type, and nothing is converted: a key
    // stored as int 1 and asked for as bool gives the default.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const { return get(key, defaultValue); }
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const { return get(key, defaultValue); }
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const { return get(key, defaultValue); }
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    return get(key, defaultValue);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool UserDefault::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void UserDefault::deleteValueForKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void UserDefault::set(const std::string& key, SettingValue value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // Variants compare type before value, so int 1 over bool true counts as a change, while
        // storing 5 over 5 leaves dirty_ as it was.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

bool UserDefault::flush() {
    if (!dirty_) return true;
    const std::string text = SettingsCodec::encode(values_);
    // Owner-only: the store holds the guest id, a guest's only credential on the server.
    if (!writeFileAtomic(filePath_, std::vector<uint8_t>(text.begin(), text.end()), FileAccess::OwnerOnly))
        return false;
    // Cleared after the write succeeded, so a failed save is tried again by the next flush().
    dirty_ = false;
    return true;
}

void UserDefault::setFilePath(const std::string& path) {
    // Must come before the path changes: flush() writes to filePath_, and load() then empties the
    // map.
    flush();
    filePath_ = path;
    load();
}

void UserDefault::load() {
    // Starting empty and clean means each early return below leaves the defaults in force, and an
    // unreadable file is not overwritten until a setting changes.
    values_.clear();
    dirty_ = false;
    removeStaleTemp();
    const auto bytes = readWholeFile(filePath_);
    if (!bytes) return;
    const auto decoded = SettingsCodec::decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!decoded.headerOk) {
        log("settings: %s is not a settings file; using defaults", filePath_.c_str());
        return;
    }
    if (decoded.badLines > 0) {
        log("settings: skipped %zu malformed lines in %s", decoded.badLines, filePath_.c_str());
    }
    values_ = decoded.values;
}

// A temp file left behind means a save died before its rename; the store itself is
// still the last complete save, so the leftover is only clutter.
void UserDefault::removeStaleTemp() const {
    for (const std::string& tmp : removeStaleTemps(filePath_)) log("settings: removed unfinished save %s", tmp.c_str());
}

} // namespace engine
