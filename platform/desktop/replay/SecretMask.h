// Replaces the deployment's shared values (guest token, match salt, portal app id and
// secret) and the development Facebook token by their names wherever they appear in a
// request, so a bundle never holds them and a replay with the same deployment sends the
// same masked requests.
#pragma once

#include <string>
#include <utility>
#include <vector>

class DeploymentConfig;

class SecretMask {
public:
    SecretMask() = default;
    /// The values of `config` and $PLUMETTE_DEV_FACEBOOK_TOKEN when set.
    static SecretMask from(const DeploymentConfig& config, const char* facebookToken);

    void add(std::string value, std::string name);
    std::string apply(std::string text) const;

private:
    std::vector<std::pair<std::string, std::string>> secrets_; ///< value, "<NAME>"
};
