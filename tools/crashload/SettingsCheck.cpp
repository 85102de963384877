/*
 * Reads a settings file back and describes the first thing wrong with it, or returns an empty
 * string when the wanted key is there.
 */
#include "SettingsCheck.h"

#include <fstream>
#include <iterator>

#include "platform/SettingsCodec.h"

std::string SettingsCheck::problemWith(const std::string& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + " is missing";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto decoded = engine::SettingsCodec::decode(text);
    // The header is judged first, so an empty or foreign file isn't reported as a lost key.
    if (!decoded.headerOk) return path + " is not a settings file (" + std::to_string(text.size()) + " bytes)";
    if (decoded.badLines > 0) return path + " has " + std::to_string(decoded.badLines) + " malformed lines";
    if (!decoded.values.count(key)) return path + " lost the key " + key;
    return "";
}
