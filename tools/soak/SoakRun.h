// The whole soak: a reference game server on 127.0.0.1 (a free port, a temporary data
// folder, the headless match clock accepted) and several soak players in processes of their
// own, sharing the matches. It follows their lines, measures the resident memory of the
// server once a tenth of the matches are done and at the end (the players measure their own),
// and prints `soak matches=N crashes=K coins_mismatch=M rss_growth_kib=G`.
#pragma once

#include <ostream>
#include <string>

class SoakRun {
public:
    struct Settings {
        int matches = 10;
        int players = 4;
        long seed = 1;
        int timeScale = 100;    ///< PLUMETTE_MATCH_TIME_SCALE of the server
        std::string serverExe;  ///< plumette-server
        std::string playerExe;  ///< this program, run as a soak player
        std::string contentDir; ///< the game content
        bool keep = false;      ///< keep the temporary folder (logs, store) even when all went well
    };

    struct Totals {
        int matches = 0; ///< matches that finished with a result
        int crashes = 0; ///< processes that died, matches that could not finish
        int mismatches = 0; ///< players whose coins differ from their ledger
        long rssGrowthKiB = 0; ///< the server's growth plus every player's, after the warm-up
        long serverWarmKiB = 0, serverEndKiB = 0;
        long playersWarmKiB = 0, playersEndKiB = 0; ///< summed over the players
        int wins = 0, losses = 0;
        long long rewards = 0, charges = 0;
    };

    SoakRun(Settings settings, std::ostream& out, std::ostream& err);
    /// Runs it and prints the result lines; the process exit status (0: every match finished,
    /// nothing crashed, every player's coins agree).
    int run();

    /// A player's last line ("player KEY=VALUE ...") read into the totals; false when it is not one.
    static bool addPlayerLine(const std::string& line, Totals& totals);

private:
    Settings settings_;
    std::ostream& out_;
    std::ostream& err_;
};
