// The plumette command line: what the shell was asked to do, and the parser that fills it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "startup/KEPMatchEntryScene.h"

struct Options {
    /// Frames a headless run without a script runs when --frames is not given.
    static constexpr long kDefaultHeadlessFrames = 60;

    bool help = false;
    bool headless = false;
    std::string script;        ///< driver script file; empty for none
    std::optional<long> seed;  ///< fixed random seed
    std::string dataDir;       ///< writable directory for saves and settings
    std::string config;        ///< deployment settings file, kept for the game
    std::string server;        ///< server URL, kept for the server client
    std::string contentDir;    ///< resource root
    std::optional<long> frames; ///< stop after this many frames (no script)
    std::string screenshotDir; ///< where relative screenshot paths of a script land
    std::string record;        ///< replay bundle written while the game runs; empty for none
    std::string replay;        ///< replay bundle played back headless; empty for none
    long digestEvery = 60;     ///< frames between two digest lines of a recording or replay
    /// The arguments that shape the game itself (the match options, as flag and value), in
    /// their order: what a recording keeps so its replay starts the same game.
    std::vector<std::pair<std::string, std::string>> gameArgs;

    /// The match the game opens (--match region and level, chibi, dress, pet, monster,
    /// power-ups); what is not given comes from the player data or the level.
    MatchEntryChoice match;
    /// --match or one of the match options was given: open the match entry directly
    /// instead of the splash and the main menu.
    bool directMatch = false;

    struct Parsed;
    /// Parses the arguments after the program name. `exeDir` is the executable's folder,
    /// for the default content directory.
    static Parsed parse(const std::vector<std::string>& args, const std::string& exeDir);
    static std::string usage();
    /// $XDG_DATA_HOME/plumette, else ~/.local/share/plumette; empty when neither is known.
    static std::string defaultDataDir();
    /// Checks that the named files and folders exist; the problem, or empty.
    std::string checkPaths() const;
    /// What --replay does not go with; the problem, or empty.
    std::string checkReplay() const;
};

struct Options::Parsed {
    Options options;
    std::string error; ///< empty on success
    bool ok() const { return error.empty(); }
};
