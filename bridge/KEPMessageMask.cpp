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

void maskMembers(nlohmann::json& value) {
    if (value.is_array()) {
        for (auto& item : value) maskMembers(item);
        return;
    }
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (isSecretMember(it.key()) && it->is_string()) *it = engine::maskSecret(it->get<std::string>());
        else maskMembers(*it);
    }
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
    maskMembers(parsed);
    return parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
