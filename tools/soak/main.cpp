// plumette-soak MATCHES [--players N] [--seed N] [--time-scale N] [--server-exe PATH]
//                       [--content-dir DIR] [--keep]
// plays MATCHES bot matches against a reference game server of its own and checks every
// player's coins against the rewards and charges the server acknowledged (SoakRun).
// plumette-soak --player --matches N --config FILE --data-dir DIR --content-dir DIR
//                        [--seed N] [--hold]
// is one of its players (SoakPlayer); --hold waits for standard input to close before exiting.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "SoakPlayer.h"
#include "SoakRun.h"

namespace {

// Returns 2 so that callers can return it directly; a soak that ran and failed gives 1.
int usage(const std::string& problem) {
    std::cerr << "plumette-soak: " << problem << "\n"
              << "usage: plumette-soak MATCHES [--players N] [--seed N] [--time-scale N] [--server-exe PATH]"
                 " [--content-dir DIR] [--keep]\n";
    return 2;
}

// The whole text must be a number within the bounds, both included. "12x" stops after two
// characters and is refused; text that stol cannot read or hold throws, and ends as nullopt too.
std::optional<long> number(const std::string& text, long low, long high) {
    try {
        size_t used = 0;
        const long value = std::stol(text, &used);
        if (used == text.size() && value >= low && value <= high) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Follows the link to the running program, so the default paths do not depend on the current
// directory. Falls back to "." when the link cannot be read.
std::string exeDir() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

} // namespace

// Fills the settings of both roles while reading the arguments, because --player may come after
// the options it concerns. The role is chosen only once all are read.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string dir = exeDir();
    SoakRun::Settings run;
    run.serverExe = dir + "/plumette-server";
    run.playerExe = dir + "/plumette-soak";
    run.contentDir = dir + "/../content";
    SoakPlayer::Settings player;
    player.contentDir = run.contentDir;
    bool isPlayer = false, hold = false, matchesGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Steps i past the value it reads, so call it once per option. With nothing left it
        // returns nullopt, which the callers report as a bad value.
        auto value = [&](long low, long high) -> std::optional<long> {
            return hasValue ? number(args[++i], low, high) : std::nullopt;
        };
        if (a == "--player") isPlayer = true;
        else if (a == "--hold") hold = true;
        else if (a == "--keep") run.keep = true;
        else if (a == "--players") {
            const auto v = value(1, 64);
            if (!v) return usage("--players takes 1..64");
            run.players = int(*v);
        } else if (a == "--seed") {
            const auto v = value(0, 1L << 30);
            if (!v) return usage("--seed takes a number");
            // Goes to both roles; a soak then derives a separate seed for each player from it.
            run.seed = player.seed = *v;
        } else if (a == "--time-scale") {
            const auto v = value(1, 10000);
            if (!v) return usage("--time-scale takes 1..10000");
            run.timeScale = int(*v);
        } else if (a == "--matches") {
            const auto v = value(1, 1000000);
            if (!v) return usage("--matches takes a positive number");
            // Sets a player's share only. The size of a whole soak is the bare number handled
            // further down.
            player.matches = int(*v);
        } else if (hasValue && (a == "--server-exe" || a == "--content-dir" || a == "--config" || a == "--data-dir")) {
            const std::string& v = args[++i];
            if (a == "--server-exe") run.serverExe = v;
            if (a == "--content-dir") run.contentDir = player.contentDir = v;
            if (a == "--config") player.configFile = v;
            if (a == "--data-dir") player.dataDir = v;
        } else if (!matchesGiven && number(a, 1, 1000000)) {
            // Only the first bare number is taken; a second one, or one out of range, ends as an
            // unknown argument.
            run.matches = int(*number(a, 1, 1000000));
            matchesGiven = true;
        } else
            return usage("unknown argument " + a);
    }
    if (isPlayer) {
        if (player.configFile.empty()) return usage("--player needs --config");
        int status = 0;
        {
            // The block keeps the player alive while it holds and destroys it before main returns.
            SoakPlayer soak(player, std::cout, std::cerr);
            status = soak.run();
            // Reads and drops input until it closes, which SoakRun does after its last
            // measurement. The status was settled before the wait.
            if (hold)
                for (std::string line; std::getline(std::cin, line);) {
                }
        }
        return status;
    }
    // The default in Settings is not used here: a soak must be told its size.
    if (!matchesGiven) return usage("how many matches?");
    SoakRun soak(run, std::cout, std::cerr);
    return soak.run();
}
