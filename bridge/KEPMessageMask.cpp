#include "bridge/KEPMessageMask.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace {

const char* const kSecretMembers[] = {"token", "accessToken"};
const char* const kLoginSuccess = "Login success";

bool isSecretMember(const std::string& name) {
    for (const char* secret : kSecretMembers)
        if (name == secret) return true;
    return false;
}

// The log walks this many levels; a message nested deeper is not logged at all, since
// walking and writing it out recurse once per level (a thread's stack may be only 1 MiB)
// and the part not walked may hide a secret.
constexpr int kMaxLogDepth = 32;

/// Masks the secret members of value down to kMaxLogDepth levels; false when value nests deeper.
bool maskMembers(nlohmann::json& value, int depth) {
    if (!value.is_object() && !value.is_array()) return true;
    if (depth >= kMaxLogDepth) return false;
    if (value.is_array()) {
        for (auto& item : value)
            if (!maskMembers(item, depth + 1)) return false;
        return true;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (isSecretMember(it.key()) && it->is_string()) *it = engine::maskSecret(it->get<std::string>());
        else if (!maskMembers(*it, depth + 1)) return false;
    }
    return true;
}

/// Masks the quoted value after every `"name"` followed by a colon; a value without its
/// closing quote is masked to the end of the text.
void maskQuotedMember(std::string& text, const std::string& name) {
    const std::string key = "\"" + name + "\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        size_t i = text.find_first_not_of(" \t\r\n", at + key.size());
        if (i == std::string::npos || text[i] != ':') continue;
        i = text.find_first_not_of(" \t\r\n", i + 1);
        if (i == std::string::npos || text[i] != '"') continue;
        size_t end = i + 1;
        while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        end = std::min(end, text.size());
        text.replace(i + 1, end - i - 1, engine::maskSecret(text.substr(i + 1, end - i - 1)));
    }
}

std::string maskText(std::string text) {
    if (text.find(kLoginSuccess) != std::string::npos) {
        if (const size_t colon = text.find(':'); colon != std::string::npos)
            text = text.substr(0, colon + 1) + engine::maskSecret(text.substr(colon + 1));
    }
    for (const char* secret : kSecretMembers) maskQuotedMember(text, secret);
    return text;
}

} // namespace

std::string KEPMessageMask::forLog(const std::string& message) {
    nlohmann::json parsed = nlohmann::json::parse(message, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return maskText(message);
    if (!maskMembers(parsed, 0)) return KEPMessageMask::kTooDeep;
    return parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
