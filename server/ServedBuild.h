// What the version request answers: the build version the server announces and whether it
// is under maintenance. Both come from the deployment settings, so an operator can switch
// maintenance on or require a newer build without a new server.
#pragma once

#include <optional>
#include <string>

#include "net/DeploymentConfig.h"
#include "server/Economy.h"

struct ServedBuild {
    int version = economy::kVersion;
    bool maintenance = false;

    /// From PLUMETTE_SERVED_VERSION (a positive decimal number) and PLUMETTE_MAINTENANCE ("0"
    /// or "1"); nothing, with error naming the setting, for any other value.
    static std::optional<ServedBuild> from(const DeploymentConfig& config, std::string& error);
};
