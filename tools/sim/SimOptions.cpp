/*
 * Reads the command line into SimOptions and expands the options into a list of jobs. parse()
 * looks each option up in a map from its name to a setter and a hint; the setter checks the value
 * and stores it, and the hint completes the error message. The defaults in the struct stand for
 * whatever is not given. jobs() then multiplies the lists out.
 */
#include "SimOptions.h"

#include <charconv>
#include <functional>
#include <map>
#include <sstream>

namespace {

std::optional<long> whole(const std::string& text) {
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that doesn't fit and reports overflow through ec.
    // Comparing end with the text's end refuses "20x"; a leading space or plus sign is refused as
    // well.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

/// "1,3-5" as 1, 3, 4, 5; every number within low..high.
std::optional<std::vector<int>> list(const std::string& text, int low, int high) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const size_t dash = part.find('-');
        // Without a dash, substr(0, npos) takes the whole part, and b equals a. "-3" has nothing
        // before its dash and "1-" nothing after it, so both are refused.
        const auto a = whole(part.substr(0, dash));
        const auto b = dash == std::string::npos ? a : whole(part.substr(dash + 1));
        // With a <= b, testing a against low and b against high bounds the whole range. "5-3" is
        // refused rather than turned round.
        if (!a || !b || *a < low || *b > high || *a > *b) return std::nullopt;
        // Order and duplicates are kept: "2,2" plays level 2 twice.
        for (long v = *a; v <= *b; ++v) out.push_back(int(v));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

} // namespace

std::vector<SimJob> SimOptions::jobs() const {
    std::vector<SimJob> out;
    // The seed changes fastest, so the matches of one level, chibi and pet stand together. The
    // defaults give 1 * 10 * 9 * 1 * 20 = 1800 jobs.
    for (int region : regions)
        for (int level : levels)
            for (int chibi : chibis)
                for (int pet : pets)
                    for (int i = 0; i < seeds; ++i) out.push_back({region, level, chibi, pet, firstSeed + i});
    return out;
}

std::optional<SimOptions> SimOptions::parse(int argc, const char* const* argv, std::string& error) {
    SimOptions o;
    using Setter = std::function<bool(const std::string&)>;
    // Each setter holds a reference to a field of o, so the setters must not outlive it.
    auto listOf = [](std::vector<int>& into, int low, int high) -> Setter {
        return [&into, low, high](const std::string& v) {
            auto l = list(v, low, high);
            if (l) into = *l;
            return bool(l);
        };
    };
    auto number = [](auto& into, long low, long high) -> Setter {
        return [&into, low, high](const std::string& v) {
            auto n = whole(v);
            // The range is tested before the cast, so a value too large for an int field is
            // refused instead of cut short.
            if (n && *n >= low && *n <= high) into = static_cast<std::remove_reference_t<decltype(into)>>(*n);
            return n && *n >= low && *n <= high;
        };
    };
    auto text = [](std::string& into) -> Setter {
        return [&into](const std::string& v) {
            into = v;
            return !v.empty();
        };
    };
    // An explicit --workers 0 is refused; the value 0 arises by leaving the option out.
    const std::map<std::string, std::pair<Setter, const char*>> withValue{
        {"--regions", {listOf(o.regions, 1, 9), "a list of regions 1..9, e.g. 1,3-5"}},
        {"--levels", {listOf(o.levels, 1, 10), "a list of levels 1..10"}},
        {"--chibis", {listOf(o.chibis, 1, 9), "a list of chibis 1..9"}},
        {"--pets", {listOf(o.pets, 1, 100), "a list of pets 1..100"}},
        {"--seeds", {number(o.seeds, 1, 100000), "a count 1..100000"}},
        {"--first-seed", {number(o.firstSeed, 0, 1L << 40), "a seed 0 or more"}},
        {"--workers", {number(o.workers, 1, 1024), "a count 1..1024"}},
        {"--out", {text(o.outDir), "a folder"}},
        {"--content-dir", {text(o.contentDir), "a folder"}},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still gives an
            // error.
            o.help = true;
        } else if (arg == "--all") {
            // Options apply from left to right: "--all --levels 1" plays level 1 of all nine
            // regions, while "--levels 1 --all" plays everything.
            o.regions = {1, 2, 3, 4, 5, 6, 7, 8, 9};
            o.levels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        } else if (auto it = withValue.find(arg); it != withValue.end()) {
            // The test for a following argument must come first, since the setter reads argv[i +
            // 1].
            if (i + 1 >= argc || !it->second.first(argv[i + 1])) {
                error = arg + " needs " + it->second.second;
                return std::nullopt;
            }
            // Steps over the value just used, so that it isn't read as an option.
            ++i;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return o;
}

// The defaults named here are plain text and must be kept in step with SimOptions by hand.
std::string SimOptions::usage() {
    return "usage: plumette-sim [options]\n"
           "Plays seeded bot matches headless and offline on every core and writes the balance report.\n"
           "  --regions LIST     regions to play, e.g. 1,3-5 (default 1)\n"
           "  --levels LIST      levels 1..10 of each region (default all ten)\n"
           "  --all              every region and level (the whole game, 90 levels)\n"
           "  --chibis LIST      chibis 1..9 (default all nine)\n"
           "  --pets LIST        pets 1..100 (default 1)\n"
           "  --seeds N          seeds per level, chibi and pet (default 20)\n"
           "  --first-seed S     the first seed (default 1): seeds S .. S+N-1\n"
           "  --workers N        matches at once (default: one per core)\n"
           "  --out DIR          the report's folder (default sim-report)\n"
           "  --content-dir DIR  game content (default <executable folder>/../content)\n";
}
