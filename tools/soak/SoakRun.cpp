/*
 * Starts one server and a set of player processes, then judges the soak from the text lines the
 * players print and from how the processes exit. run() writes the config files, launches
 * everything, and polls the players' pipes in one thread. Match lines are counted there, while
 * each player's closing line goes through fields() into addPlayerLine(). All the counts meet in
 * one Totals, from which the result lines and the exit status are made. The server must start
 * before the players, because their config holds its port.
 */
#include "SoakRun.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "ChildProcess.h"
#include "ListeningServer.h"
#include "SoakPlayer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

/// A player that prints nothing for this long is taken for hung.
constexpr auto kStallLimit = std::chrono::seconds(300);

// Joins four random draws in hex without padding, so the length varies with the leading zeros
// dropped.
std::string secret() {
    std::random_device device;
    std::ostringstream text;
    for (int i = 0; i < 4; ++i) text << std::hex << device();
    return text.str();
}

// Splits on blanks and keeps the words holding '='. "player expected=120 server=100" gives
// expected 120 and server 100; "player" is skipped. Text that is no number reads as 0, and a
// repeated key keeps its last value.
std::map<std::string, long long> fields(const std::string& line) {
    std::map<std::string, long long> values;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const size_t eq = word.find('=');
        if (eq != std::string::npos) values[word.substr(0, eq)] = std::atoll(word.c_str() + eq + 1);
    }
    return values;
}

// A negative status is not a wait status, so both helpers answer false for it.
bool diedOfSignal(int status) { return status >= 0 && WIFSIGNALED(status); }
bool exitedWell(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Held by unique_ptr in run(), so the raw pointers the poll loop collects stay valid. lastLine
// starts at creation, so a player that never prints reaches the stall limit too.
struct Player {
    ChildProcess process;
    bool finished = false; ///< its player line arrived
    Clock::time_point lastLine = Clock::now();
};

} // namespace

SoakRun::SoakRun(Settings settings, std::ostream& out, std::ostream& err)
    : settings_(std::move(settings)), out_(out), err_(err) {}

// Totals stay untouched unless the line is accepted. The six needed keys must be present; wins,
// losses, rewards and charges count as 0 when absent.
bool SoakRun::addPlayerLine(const std::string& line, Totals& totals) {
    if (line.rfind("player ", 0) != 0) return false;
    auto f = fields(line);
    const char* needed[] = {"expected", "server", "reply_mismatches", "unanswered", "rss_warm_kib", "rss_end_kib"};
    for (const char* name : needed)
        if (!f.count(name)) return false;
    // One player adds at most one mismatch, however many of these checks fail.
    if (f["expected"] != f["server"] || f["reply_mismatches"] != 0 || f["unanswered"] != 0) ++totals.mismatches;
    totals.playersWarmKiB += long(f["rss_warm_kib"]);
    totals.playersEndKiB += long(f["rss_end_kib"]);
    totals.wins += int(f["wins"]);
    totals.losses += int(f["losses"]);
    totals.rewards += f["rewards"];
    totals.charges += f["charges"];
    return true;
}

int SoakRun::run() {
    const auto began = Clock::now();
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/plumette-soak-XXXXXX";
    std::vector<char> buffer(templ.begin(), templ.end());
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    if (!made) {
        err_ << "soak: cannot make a temporary folder\n";
        return 1;
    }
    const fs::path dir = made;
    // The same text goes into server.conf and client.conf, so both sides hold equal secrets.
    const std::string secrets = "PLUMETTE_GUEST_TOKEN=" + secret() + "\nPLUMETTE_MATCH_SALT=" + secret() + "\n";
    std::ofstream(dir / "server.conf") << secrets;

    Totals totals;
    ListeningServer server;
    std::string error;
    if (!server.start({settings_.serverExe, "--data", (dir / "server").string(), "--port", "0", "--config",
                       (dir / "server.conf").string()},
                      {{"PLUMETTE_MATCH_TIME_SCALE", std::to_string(settings_.timeScale)}},
                      (dir / "server.log").string(), error)) {
        err_ << "soak: the server did not start: " << error << "; see " << (dir / "server.log").string() << "\n";
        return 1;
    }
    const int port = server.port();
    ChildProcess& serverProcess = *server.process();
    std::ofstream(dir / "client.conf") << "PLUMETTE_SERVER_URL=http://127.0.0.1:" << port << "\n" << secrets;

    // No more players than matches, so that no share is 0: 4 players for 2 matches become 2.
    const int count = std::max(1, std::min(settings_.players, settings_.matches));
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < count; ++i) {
        // The first players take the remainder: 10 matches over 4 players give 3, 3, 2, 2.
        const int share = settings_.matches / count + (i < settings_.matches % count ? 1 : 0);
        const fs::path data = dir / ("player-" + std::to_string(i + 1));
        fs::create_directories(data);
        auto player = std::make_unique<Player>();
        if (!player->process.start({settings_.playerExe, "--player", "--matches", std::to_string(share), "--seed",
                                    std::to_string(settings_.seed * 1000 + i + 1), "--config",
                                    (dir / "client.conf").string(), "--data-dir", data.string(), "--content-dir",
                                    settings_.contentDir, "--hold"},
                                   {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}},
                                   (dir / ("player-" + std::to_string(i + 1) + ".log")).string(), error)) {
            // The other players go on, but this one's share is not handed to them, so the match
            // total falls short as well.
            err_ << "soak: a player did not start: " << error << "\n";
            ++totals.crashes;
            continue;
        }
        players.push_back(std::move(player));
    }

    // Follow the players until each has given its last line or died.
    const int warmUp = std::max(1, settings_.matches / 10);
    // Counts matches played or failed over all players; only the warm-up sample depends on it.
    int ended = 0;
    bool warmSampled = false;
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Player*> owners;
        for (auto& p : players)
            if (!p->finished && p->process.outputFd() >= 0) {
                fds.push_back({p->process.outputFd(), POLLIN, 0});
                owners.push_back(p.get());
            }
        if (fds.empty()) break;
        // The one-second timeout lets the stall and server checks below run even when no player
        // prints.
        poll(fds.data(), fds.size(), 1000);
        for (size_t i = 0; i < fds.size(); ++i) {
            Player& p = *owners[i];
            if (fds[i].revents && !p.process.readSome() && !p.finished) {
                err_ << "soak: player process " << p.process.pid() << " ended before its last line\n";
                ++totals.crashes;
            }
            // Takes every complete line now, since poll reports only what is still in the pipe,
            // not what was already read from it.
            while (auto line = p.process.nextLine()) {
                p.lastLine = Clock::now();
                if (*line == "match ok") ++totals.matches, ++ended;
                else if (line->rfind("match failed", 0) == 0) ++totals.crashes, ++ended;
                else if (addPlayerLine(*line, totals)) p.finished = true;
            }
            if (!p.finished && Clock::now() - p.lastLine > kStallLimit) {
                err_ << "soak: player process " << p.process.pid() << " stalled; killed\n";
                p.process.kill(SIGKILL); // counted as a crash when its exit is read below
                // Takes the player out of the polling, and lets the exit check after the loop
                // count its death by signal.
                p.finished = true;
            }
        }
        // With 45 matches the sample is taken once 4 have ended, so start-up memory does not count
        // as growth.
        if (!warmSampled && ended >= warmUp) {
            totals.serverWarmKiB = SoakPlayer::residentKiB(serverProcess.pid());
            warmSampled = true;
        }
        if (!serverProcess.running()) break;
    }
    // Must come before the server is stopped, while its process still has memory to measure.
    totals.serverEndKiB = SoakPlayer::residentKiB(serverProcess.pid());
    for (auto& p : players) {
        // Ends the wait that --hold asked for; waiting for the exit first would block on a player
        // still reading its input.
        p->process.closeInput();
        const int status = p->process.wait();
        // A player that died before its last line was already counted in the loop, so only
        // finished ones count here.
        if (diedOfSignal(status) && p->finished) ++totals.crashes; // died while being measured or shut down
    }
    if (!serverProcess.running()) {
        err_ << "soak: the server died; see " << (dir / "server.log").string() << "\n";
        ++totals.crashes;
    } else {
        if (!exitedWell(server.stop(SIGTERM))) {
            err_ << "soak: the server did not stop cleanly; see " << (dir / "server.log").string() << "\n";
            ++totals.crashes;
        }
    }
    // A server going from 20000 to 20500 and players from 80000 to 81000 give 1500. The figure is
    // reported but does not affect the exit status.
    totals.rssGrowthKiB = (totals.serverEndKiB - totals.serverWarmKiB) + (totals.playersEndKiB - totals.playersWarmKiB);

    const bool good = totals.crashes == 0 && totals.mismatches == 0 && totals.matches == settings_.matches;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began).count();
    out_ << "soak matches=" << totals.matches << " crashes=" << totals.crashes << " coins_mismatch=" << totals.mismatches
         << " rss_growth_kib=" << totals.rssGrowthKiB << std::endl;
    out_ << "soak detail players=" << count << " wins=" << totals.wins << " losses=" << totals.losses
         << " rewards=" << totals.rewards << " charges=" << totals.charges << " server_rss_kib=" << totals.serverWarmKiB
         << ".." << totals.serverEndKiB << " players_rss_kib=" << totals.playersWarmKiB << ".." << totals.playersEndKiB
         << " seconds=" << seconds << std::endl;
    if (good && !settings_.keep) fs::remove_all(dir);
    else err_ << "soak: logs and store kept in " << dir.string() << "\n";
    return good ? 0 : 1;
}
