/*
 * Turns the argument words into an Options value or one error text. parse walks the words once and
 * stops at the first problem; applyFlag finds a flag's setter in valueFlags, while --match goes to
 * setMatch because it takes two words. A setter returns the problem, or an empty string. Rules
 * between flags are checked after the walk, when their order no longer matters, and checkPaths
 * looks at the disk in a separate call.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

using Setter = std::function<std::string(Options&, const std::string&)>; // the problem, or ""

// The whole text must be a number that fits a long: "-5" gives -5, but "12x" fails because ptr
// stops before the end, and "+5" because from_chars takes no plus sign.
std::optional<long> toInteger(const std::string& s) {
    long value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

Setter text(std::string Options::*field) {
    return [field](Options& o, const std::string& v) {
        // Stored before the test, so the field is overwritten even when the value, as in
        // "--script=", is refused.
        o.*field = v;
        return v.empty() ? std::string("needs a non-empty value") : std::string();
    };
}

std::string setSeed(Options& o, const std::string& v) {
    o.seed = toInteger(v);
    return o.seed ? "" : "'" + v + "' is not an integer";
}

std::string setFrames(Options& o, const std::string& v) {
    o.frames = toInteger(v);
    return o.frames && *o.frames >= 0 ? "" : "'" + v + "' is not a frame count (an integer >= 0)";
}

std::string setDigestEvery(Options& o, const std::string& v) {
    const auto n = toInteger(v);
    if (!n || *n < 1 || *n > 1000000) return "'" + v + "' is not a frame count from 1 to 1000000";
    o.digestEvery = *n;
    return "";
}

std::string setServer(Options& o, const std::string& v) {
    o.server = v;
    const bool web = v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
    return web && v.size() > 8 ? "" : "'" + v + "' is not an http:// or https:// URL";
}

/// An integer option that must lie in [lo, hi], stored through `store`.
Setter ranged(long lo, long hi, std::function<void(Options&, int)> store) {
    // The range is checked before store runs, so a refused value leaves the options as they were
    // and the cast to int gets a number within lo and hi.
    return [=](Options& o, const std::string& v) {
        auto n = toInteger(v);
        if (!n || *n < lo || *n > hi) return "'" + v + "' is not a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        store(o, int(*n));
        return std::string();
    };
}

/// Four 0/1 flags in the order freeze, remove colour, score booster, add time.
std::string setPowerUps(Options& o, const std::string& v) {
    MATCH_PARAMS& m = o.match.params;
    // These point into the options themselves, so flags are set while the text is being read and
    // some may have changed by the time a problem is returned.
    bool* flags[] = {&m.freeze, &m.removeColour, &m.scoreBooster, &m.addTime};
    size_t i = 0, start = 0;
    for (; i < 4; ++i) {
        size_t end = v.find(',', start);
        std::string item = v.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (item != "0" && item != "1") break;
        *flags[i] = item == "1";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    bool complete = i == 3 && v.find(',', start) == std::string::npos;
    return complete ? "" : "'" + v + "' is not four 0/1 flags F,R,S,A (freeze, remove colour, score booster, add time)";
}

const std::map<std::string, Setter>& valueFlags() {
    // Being in this map is what makes a flag take a value: parse gives it the following word, and
    // applyFlag refuses a value for flags outside it. The Chosen marks record that a number was
    // given on the command line. The map is built once, on the first call.
    static const std::map<std::string, Setter> flags = {
        {"--script", text(&Options::script)},        {"--seed", setSeed},
        {"--data-dir", text(&Options::dataDir)},     {"--config", text(&Options::config)},
        {"--server", setServer},                     {"--content-dir", text(&Options::contentDir)},
        {"--frames", setFrames},                     {"--screenshot-dir", text(&Options::screenshotDir)},
        {"--chibi", ranged(1, 9, [](Options& o, int n) { o.match.params.chibiId = n; o.match.chibiChosen = true; })},
        {"--dress", ranged(0, 30, [](Options& o, int n) { o.match.params.dressId = n; o.match.dressChosen = true; })},
        {"--pet", ranged(1, 100, [](Options& o, int n) { o.match.params.petId = n; o.match.petChosen = true; })},
        {"--monster", ranged(1, 100, [](Options& o, int n) { o.match.params.monsterId = n; o.match.monsterChosen = true; })},
        {"--powerups", setPowerUps},
        {"--record", text(&Options::record)},        {"--replay", text(&Options::replay)},
        {"--digest-every", setDigestEvery},
    };
    return flags;
}

/// The flags that describe the match of the direct entry; any of them opens it.
const std::set<std::string> kMatchFlags = {"--chibi", "--dress", "--pet", "--monster", "--powerups"};

/// --match REGION LEVEL: the two words after the flag.
std::string setMatch(Options& o, const std::vector<std::string>& args, size_t& i) {
    // i stands on the flag itself. With the words --match 3 7 and i = 0, 0 + 2 is below the size
    // 3, so both values exist; i is then left on the 7, and the caller's loop goes on behind it.
    if (i + 2 >= args.size()) return "--match needs two values: --match REGION LEVEL";
    const std::string region = args[++i], level = args[++i];
    auto problem = ranged(1, 9, [](Options& opt, int n) { opt.match.params.region = n; })(o, region);
    if (problem.empty()) problem = ranged(1, 10, [](Options& opt, int n) { opt.match.params.level = n; })(o, level);
    return problem.empty() ? "" : "--match: " + problem;
}

std::string applyFlag(Options& o, const std::string& flag, const std::optional<std::string>& value) {
    // The plain form never gets here, as parse handles it; this answers "--match=...".
    if (flag == "--match") return "--match takes two values: --match REGION LEVEL";
    if (flag == "--help" || flag == "-h") o.help = true;
    else if (flag == "--headless") o.headless = true;
    else if (valueFlags().count(flag) == 0) return "unknown option '" + flag + "'";
    else if (!value) return flag + " needs a value";
    else if (auto problem = valueFlags().at(flag)(o, *value); !problem.empty()) return flag + ": " + problem;
    // Catches forms such as "--headless=1", after the switch itself has been set.
    if (value && valueFlags().count(flag) == 0) return flag + " takes no value";
    return {};
}

} // namespace

Options::Parsed Options::parse(const std::vector<std::string>& args, const std::string& exeDir) {
    Parsed result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size() && result.ok(); ++i) {
        std::string flag = args[i];
        if (flag == "--match") {
            result.error = setMatch(o, args, i);
            o.directMatch = true;
            // Relies on setMatch having moved i to LEVEL, which makes REGION args[i - 1]. After an
            // error i may still be on the flag, hence the test.
            if (result.ok()) o.gameArgs.emplace_back(flag, args[i - 1] + " " + args[i]);
            continue;
        }
        std::optional<std::string> value;
        if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
        } else if (valueFlags().count(flag) && i + 1 < args.size()) {
            // The next word is taken whatever it looks like: "--script --headless" names a script
            // called "--headless". A flag at the very end gets no value, which applyFlag reports.
            value = args[++i];
        }
        result.error = applyFlag(o, flag, value);
        if (kMatchFlags.count(flag)) {
            o.directMatch = true;
            if (value) o.gameArgs.emplace_back(flag, *value);
        }
    }
    if (result.ok() && o.frames && !o.script.empty()) result.error = "--frames and --script do not go together";
    if (result.ok()) result.error = o.checkReplay();
    // The defaults are filled in last, so they apply only where no flag gave a folder, and also
    // when there is an error.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    // Worked out on the text alone, without touching the disk: an exeDir of /opt/game/bin gives
    // /opt/game/content.
    if (o.contentDir.empty()) o.contentDir = (std::filesystem::path(exeDir) / ".." / "content").lexically_normal().string();
    return result;
}

// Refuses what the bundle itself decides. The match options count through directMatch, so --pet is
// refused just like --match, while --data-dir, --server and --digest-every may stand beside
// --replay.
std::string Options::checkReplay() const {
    if (replay.empty()) return {};
    if (!record.empty()) return "--record and --replay do not go together";
    if (!script.empty() || frames) return "--replay runs the recorded frames: no --script or --frames with it";
    if (seed || directMatch) return "--replay takes the seed and the match from the bundle";
    return {};
}

// A relative or empty XDG_DATA_HOME is passed over in favour of HOME. With neither usable the
// result is empty, and the shell then leaves the writable path as it is.
std::string Options::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/plumette";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/plumette";
    return {};
}

std::string Options::checkPaths() const {
    namespace fs = std::filesystem;
    // With an error code the checks do not throw: a path that cannot be examined counts as
    // missing. --replay and --data-dir are not looked at here, so their problems show up later, in
    // the shell, with status 1 and not 2.
    std::error_code ec;
    if (!script.empty() && !fs::is_regular_file(script, ec)) return "--script: no such file '" + script + "'";
    if (!config.empty() && !fs::is_regular_file(config, ec)) return "--config: no such file '" + config + "'";
    if (!fs::is_directory(contentDir, ec)) return "--content-dir: no such folder '" + contentDir + "'";
    return {};
}

// The default frame count comes from its constant, but the ranges and the other defaults are
// written out by hand and have to be kept in step with valueFlags and setMatch.
std::string Options::usage() {
    return "usage: plumette [options]\n"
           "Runs Plumette in a window, or headless (no display, fixed 1/60 s frames).\n"
           "\n"
           "  --headless            run without a window, as fast as possible\n"
           "  --script FILE         run a driver script, then exit (0 passed, 1 a step failed)\n"
           "  --seed N              fix the random seed so a run repeats exactly\n"
           "  --data-dir DIR        writable folder for saves and settings\n"
           "                        (default $XDG_DATA_HOME/plumette or ~/.local/share/plumette)\n"
           "  --config FILE         deployment settings file, handed to the game\n"
           "  --server URL          game server (http:// or https://), handed to the game\n"
           "  --content-dir DIR     game content folder (default <executable folder>/../content)\n"
           "  --frames N            stop after N frames; headless without a script runs " +
           std::to_string(kDefaultHeadlessFrames) +
           " by default\n"
           "  --screenshot-dir DIR  folder for the script's relative screenshot paths\n"
           "                        (default the current folder)\n"
           "  --record FILE         write a replay bundle of the run (seed, settings, inputs,\n"
           "                        server replies) and print a digest line every N frames\n"
           "  --replay FILE         play a bundle back headless, without server or player, and\n"
           "                        check its digests (exit 3 at the first difference); the\n"
           "                        asset packs come from --data-dir's folder\n"
           "  --digest-every N      frames between two digest lines (default 60)\n"
           "\n"
           "The game opens on its splash, checks its version and asset packs with the game server\n"
           "and shows the main menu. A developer's direct entry skips all that: it signs in as a\n"
           "guest, starts a match and plays it (defaults: region 1 level 1, chibi 1 in her\n"
           "equipped dress, or the next awake chibi while she sleeps, the equipped pet, the level's\n"
           "random monster, no power-ups); any of these options opens it:\n"
           "  --match REGION LEVEL  region 1..9 and level 1..10 (a level the player has reached)\n"
           "  --chibi N             heroine 1..9, even while she sleeps (then the match is refused)\n"
           "  --dress N             dress 0..30\n"
           "  --pet N               pet 1..100 (one the player owns)\n"
           "  --monster N           monster 1..100\n"
           "  --powerups F,R,S,A    four 0/1 flags: freeze, remove colour, score booster, add time\n"
           "                        (paid with the player's coins)\n"
           "  -h, --help            show this help\n"
           "\n"
           "Facebook login, sharing, store purchases and the portals' pages are answered by a desktop\n"
           "stand-in of the phone's Java layer: the Facebook login signs in as the development user\n"
           "whose access token is in $PLUMETTE_DEV_FACEBOOK_TOKEN (e.g. plumette-dev-token-ada, checked\n"
           "with the graph API) and fails when it is unset; sharing succeeds; purchases fail; pages and\n"
           "the web view open in the browser (xdg-open), or are only logged without a display.\n"
           "\n"
           "Exit status: 0 success, 1 start-up failure, failing script step or unusable bundle,\n"
           "2 bad command line, 3 a replay that drifted from its recording.\n";
}
