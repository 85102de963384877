/*
 * Replaces known secret values in a text with their names in angle brackets, working through them
 * in the order from() added them.
 */
#include "SecretMask.h"

#include "net/DeploymentConfig.h"

SecretMask SecretMask::from(const DeploymentConfig& config, const char* facebookToken) {
    SecretMask mask;
    mask.add(config.guestToken, "PLUMETTE_GUEST_TOKEN");
    mask.add(config.matchSalt, "PLUMETTE_MATCH_SALT");
    mask.add(config.vorrelAppId, "PLUMETTE_VORREL_APP_ID");
    mask.add(config.vorrelSecret, "PLUMETTE_VORREL_SECRET");
    if (facebookToken) mask.add(facebookToken, "PLUMETTE_DEV_FACEBOOK_TOKEN");
    return mask;
}

void SecretMask::add(std::string value, std::string name) {
    // This also drops unset, empty values, which would match at every position and keep apply()
    // inserting without end.
    if (value.size() < 4) return; // too short to find without masking ordinary text
    secrets_.emplace_back(std::move(value), "<" + name + ">");
}

std::string SecretMask::apply(std::string text) const {
    for (const auto& [value, name] : secrets_) {
        // The search resumes after the inserted name, so a value that occurs inside its own
        // placeholder is not replaced again.
        for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + name.size()))
            text.replace(at, value.size(), name);
    }
    return text;
}
