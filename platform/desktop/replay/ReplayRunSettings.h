// What a bundle keeps of the run's settings and how a replay takes them back: the match
// options of the command line, the deployment's addresses (its shared values stay out), the
// settings store's file and the asset packs in the data folder.
#pragma once

#include <string>

#include "Options.h"
#include "ReplayBundle.h"

class DeploymentConfig;

class ReplayRunSettings {
public:
    ReplayRunSettings() = delete;

    static constexpr const char* kDeploymentPrefix = "deployment:";

    /// The header of a recording of this run; the settings file and packs are read from
    /// `dataDir` (the game's writable folder, ending in '/').
    static ReplayBundle::Header capture(const Options& options, const DeploymentConfig& deployment, const std::string& dataDir,
                                        long seed);
    /// The replay's options: the recorded seed and match options over `options` (which keeps
    /// the content folder and data folder); the problem, or empty.
    static std::string apply(const ReplayBundle::Header& header, Options& options);
    /// The recorded deployment addresses over `deployment`.
    static void applyDeployment(const ReplayBundle::Header& header, DeploymentConfig& deployment);
    /// The names of the asset pack files the game keeps in its data folder.
    static std::vector<std::string> packFileNames();
};
