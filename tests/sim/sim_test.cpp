// The balance simulator: seeded runs repeat exactly on one worker and on several, the report's
// counts are the matches run, and its record lines and command line are read strictly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "HtmlReport.h"
#include "SimOptions.h"
#include "SimPool.h"

namespace {

/// A record line without its job (region, level, chibi, pet, seed): what the match did.
std::string withoutJob(const std::string& line) {
    // Each pass moves `at` just past the next comma, so after five passes it stands on the sixth
    // field: "a,b,c,d,e,f,g" gives "f,g". With fewer than five commas npos + 1 wraps to 0 and the
    // search starts again from the front, so pass only whole record lines.
    size_t at = 0;
    for (int field = 0; field < 5; ++field) at = line.find(',', at) + 1;
    return line.substr(at);
}

// Region and pet keep their defaults of one each, so two levels, one chibi and two seeds make 4
// jobs.
std::vector<SimJob> smallRun() {
    SimOptions o;
    o.levels = {1, 4};
    o.chibis = {1};
    o.seeds = 2;
    return o.jobs();
}

TEST(SimRun, SameSeedsGiveTheSameReportOnOneOrSeveralWorkers) {
    const auto jobs = smallRun();
    // Four jobs cannot be split evenly over three workers, so a result that hung on which worker
    // ran a match, or on the order they finished, can show up in the texts compared below.
    const HtmlReport one(SimPool(PLUMETTE_CONTENT_DIR, 1).run(jobs));
    const HtmlReport three(SimPool(PLUMETTE_CONTENT_DIR, 3).run(jobs));
    EXPECT_EQ(one.matchesCsv(), three.matchesCsv());
    EXPECT_EQ(one.table().csv(), three.table().csv());
    EXPECT_EQ(one.html(), three.html());

    // The summary counts are the matches played; every match reached a result the server's
    // rules accept, and a loss ran the whole clock.
    const BalanceTable& table = one.table();
    EXPECT_EQ(table.total().matches, int(jobs.size()));
    int rowMatches = 0, rowWins = 0, recordWins = 0;
    for (const auto& row : table.rows()) {
        rowMatches += row.matches;
        rowWins += row.wins;
    }
    std::istringstream lines(one.matchesCsv());
    std::string line;
    // The first line is not a record; it is dropped so that the loop's count can equal the number
    // of jobs.
    std::getline(lines, line);
    std::set<std::string> distinct;
    size_t records = 0;
    while (std::getline(lines, line)) {
        const auto r = MatchRecord::fromCsv(line);
        // Stops the test on an unreadable line, because r is dereferenced from here on.
        ASSERT_TRUE(r) << line;
        ++records;
        recordWins += r->won ? 1 : 0;
        EXPECT_TRUE(r->finished && r->accepted) << line;
        EXPECT_GE(r->gameSeconds, r->clockSeconds) << line;
        // A win can end before the time is up, so the full 60 seconds is required of losses alone.
        if (!r->won) {
            EXPECT_DOUBLE_EQ(r->clockSeconds, 60.0) << line;
        }
        EXPECT_GT(r->chains, 0) << line;
        // The seed is written in the line itself, so whole lines would differ even if two seeds
        // played the same match.
        distinct.insert(withoutJob(line));
    }
    EXPECT_EQ(records, jobs.size());
    // Matches and wins are each reached by separate routes, the table's rows, its total and the
    // parsed record lines, and these must agree.
    EXPECT_EQ(rowMatches, int(jobs.size()));
    EXPECT_EQ(rowWins, recordWins);
    EXPECT_EQ(table.total().wins, recordWins);
    EXPECT_EQ(table.rows().size(), 2u); // two levels, one chibi, one pet
    EXPECT_EQ(distinct.size(), jobs.size()) << "each seed plays a match of its own";

    // The files on disk are the same text.
    const auto dir = std::filesystem::temp_directory_path() / "plumette-sim-test";
    std::string error;
    ASSERT_TRUE(one.write(dir.string(), error)) << error;
    std::ifstream csv(dir / "balance.csv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(csv), {}), table.csv());
    // file_size throws when the file is absent, so this checks that each one exists as well as
    // that it has content.
    for (const char* name : {"index.html", "win-rate.svg", "match-lengths.svg", "matches.csv"})
        EXPECT_TRUE(std::filesystem::file_size(dir / name) > 0) << name;
    std::filesystem::remove_all(dir);
}

TEST(SimRecord, LinesRoundTripAndForeignLinesAreRefused) {
    MatchRecord r;
    r.job = {3, 7, 6, 12, 99};
    r.monster = 24;
    r.finished = r.won = r.accepted = true;
    r.score = 12345;
    r.clockSeconds = 41.5;
    r.gameSeconds = 233.25;
    r.happySeconds = 150.125;
    r.happyTimes = 11;
    r.specialBeads = 30;
    r.chains = 200;
    r.coins = 351;
    const auto back = MatchRecord::fromCsv(r.toCsv());
    ASSERT_TRUE(back);
    // Comparing the two texts covers every written field at once.
    EXPECT_EQ(back->toCsv(), r.toCsv());
    const std::string line = r.toCsv();
    // In order: empty, one field too many, the last field missing, a letter before the first
    // number, a letter after the last, and an empty field in a short line.
    for (const std::string& bad : {std::string(), line + ",1", line.substr(0, line.rfind(',')), "a" + line,
                                   line + "x", std::string("1,,2")})
        EXPECT_FALSE(MatchRecord::fromCsv(bad)) << bad;
}

TEST(SimCommandLine, ListsAndCountsAreCheckedAndJobsFollowThem) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        size_t jobs;
    };
    // The count is the product of the lists: regions 2,4-5 are three regions, times one level, one
    // chibi, one pet and two seeds, which gives 6.
    const Case cases[] = {
        {{}, true, 10 * 9 * 20},
        {{"--all"}, true, 90 * 9 * 20},
        {{"--regions", "2,4-5", "--levels", "1", "--chibis", "3", "--seeds", "2"}, true, 6},
        {{"--pets", "1-3", "--levels", "10", "--chibis", "9", "--seeds", "1"}, true, 3},
        {{"--regions", "10"}, false, 0},
        {{"--levels", "3-1"}, false, 0},
        {{"--chibis", "1,x"}, false, 0},
        {{"--seeds", "0"}, false, 0},
        {{"--workers"}, false, 0},
        {{"--frobnicate"}, false, 0},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program name. No null closes the array, so for
        // "--workers" with no value the parser has only argc to tell it that nothing follows.
        std::vector<const char*> argv{"plumette-sim"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string error;
        const auto o = SimOptions::parse(int(argv.size()), argv.data(), error);
        // An assert, since o is dereferenced next when parsing succeeded.
        ASSERT_EQ(bool(o), c.ok) << (c.args.empty() ? "" : c.args[0]) << " " << error;
        if (o) {
            EXPECT_EQ(o->jobs().size(), c.jobs);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

} // namespace
