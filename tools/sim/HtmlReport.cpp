/*
 * Turns a list of match records into a folder of report files. The constructor keeps the records
 * and builds one BalanceTable from them. The charts and matches.csv go through the records again,
 * while the HTML tables, the summary paragraph and balance.csv come from that table. html() joins
 * the charts and tables into one page, and write() puts each piece on disk. The members used here
 * are const and build their text anew on each call, so they can be called in any order.
 */
#include "HtmlReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "SvgChart.h"
#include "match/BalancingTables.h"

namespace {
constexpr double kLengthBin = 20; ///< seconds per bar of the length chart

std::string chibiName(int chibi) {
    // The ability table is indexed from 0 and chibis from 1, so the range check must come before
    // the lookup. A number outside the table still gets a plain "Chibi n" label.
    const bool known = chibi >= 1 && chibi <= int(BalancingTables::kChibiAbility.size());
    return "Chibi " + std::to_string(chibi) + (known ? std::string(": ") + BalancingTables::kChibiAbility[size_t(chibi - 1)] : "");
}

std::string fixed(double v, int decimals) {
    char buf[48];
    // snprintf cuts the text at the buffer's end instead of running over it.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // flush() hands back the stream, which tests false if opening, writing or flushing failed, so
    // this one test covers all three.
    if (out.flush()) return true;
    error = "cannot write " + path.string();
    return false;
}
} // namespace

// The table is built from records_, not from the parameter, which has been moved from by then.
// This relies on records_ being declared before table_ in the class, since members are initialised
// in declaration order.
HtmlReport::HtmlReport(std::vector<MatchRecord> records) : records_(std::move(records)), table_(records_) {}

std::string HtmlReport::winRateChart() const {
    // Per chibi and overall level, over the pets played.
    std::map<int, std::map<int, BalanceTable::Row>> byChibi;
    // Both bounds start at the opposite end of 1..90, so the first record replaces them.
    int lowest = 90, highest = 1;
    for (const MatchRecord& r : records_) {
        byChibi[r.job.chibi][r.job.levelIndex()].add(r);
        lowest = std::min(lowest, r.job.levelIndex());
        highest = std::max(highest, r.job.levelIndex());
    }
    const bool fewLevels = highest - lowest <= 12;
    // With few levels the axis gets half a level of room on each side and a tick per level: levels
    // 1..10 give 0.5..10.5. A wide range starts one level lower and ticks every 10: levels 1..90
    // give 0..90, which puts the ticks on round numbers.
    const double low = fewLevels ? lowest - 0.5 : lowest - 1, high = fewLevels ? highest + 0.5 : highest;
    SvgChart chart("Win rate by level, for each chibi", {"Level (overall, 1..90)", low, high, fewLevels ? 1.0 : 10.0},
                   {"Matches won", -5, 105, 10, "%"}); // room for the stripes at 0 % and 100 %
    for (const auto& [chibi, levels] : byChibi) {
        // The colour follows the chibi's number rather than its place among those played, so a
        // chibi keeps its colour when others are left out of a run.
        SvgChart::Series s{chibiName(chibi), SvgChart::colour(size_t(chibi - 1)), {}};
        for (const auto& [level, row] : levels) s.points.emplace_back(level, row.winRate() * 100);
        chart.addLine(std::move(s));
    }
    return chart.svg();
}

std::string HtmlReport::lengthChart() const {
    std::map<int, int> clock, game;
    double longest = 0;
    for (const MatchRecord& r : records_) {
        // An unfinished match has no length to show: SimMatch leaves its clockSeconds at 0, which
        // would swell the first bar.
        if (!r.finished) continue;
        // The division is cut to a whole bin number: 95 s / 20 = 4.75 falls in bin 4, which covers
        // 80 s up to but not including 100 s.
        ++clock[int(r.clockSeconds / kLengthBin)];
        ++game[int(r.gameSeconds / kLengthBin)];
        longest = std::max(longest, r.gameSeconds);
    }
    // Starting at 1 keeps the count axis from having no height when no match finished.
    int most = 1;
    for (const auto& [bin, n] : clock) most = std::max(most, n);
    for (const auto& [bin, n] : game) most = std::max(most, n);
    // The extra second moves a match that ends exactly on a bin edge inside the axis: 100 s
    // belongs to bin 5, and ceil(101 / 20) = 6 bins gives an axis to 120 s. At least one bin is
    // shown.
    const double xHigh = std::max(1.0, std::ceil((longest + 1) / kLengthBin)) * kLengthBin;
    // A tick step of 1, 2 or 5 times a power of ten, for about eight ticks.
    const double raw = std::max(1.0, most / 8.0), power = std::pow(10.0, std::floor(std::log10(raw)));
    // For a highest bar of 130, raw is 16.25 and power 10, so the step is 20 and the axis ends at
    // 20 * ceil(6.5) = 140.
    const double yTick = raw <= power ? power : raw <= 2 * power ? 2 * power : raw <= 5 * power ? 5 * power : 10 * power;
    SvgChart chart("The spread of match lengths (every match played)",
                   {"Match length in seconds (bars of 20 s)", 0, xHigh, xHigh > 400 ? kLengthBin * 4 : kLengthBin * 2},
                   {"Matches", 0, yTick * std::ceil(most / yTick), yTick});
    auto series = [&](const std::string& name, size_t colour, const std::map<int, int>& bins) {
        SvgChart::Series s{name, SvgChart::colour(colour), {}};
        // Bars are placed by their middle: bin 4 is drawn at 4.5 * 20 = 90 s.
        for (const auto& [bin, n] : bins) s.points.emplace_back((bin + 0.5) * kLengthBin, n);
        chart.addBars(std::move(s), kLengthBin);
    };
    series("match clock", 0, clock);
    series("game time", 1, game);
    return chart.svg();
}

std::string HtmlReport::matchesCsv() const {
    std::string out = MatchRecord::csvHeader() + "\n";
    for (const MatchRecord& r : records_) out += r.toCsv() + "\n";
    return out;
}

// Serves both tables. With perLevel false the region, level and pet columns are left out. The same
// flag guards the header and the cells, so a column added to one must be added to the other at the
// same place. The cells hold numbers alone and are not escaped; a text column would need escaping.
std::string HtmlReport::tableHtml(const std::vector<BalanceTable::Row>& rows, bool perLevel) const {
    std::string out = "<table>\n<tr>";
    if (perLevel) out += "<th>region</th><th>level</th>";
    out += "<th>chibi</th>";
    if (perLevel) out += "<th>pet</th>";
    out += "<th>matches</th><th>win rate</th><th>score</th><th>clock s</th><th>game s</th><th>longest game s</th>"
           "<th>happy-time share</th><th>happy times</th><th>special beads</th><th>coins / hour</th><th>refused</th></tr>\n";
    for (const BalanceTable::Row& r : rows) {
        out += "<tr>";
        if (perLevel) out += "<td>" + std::to_string(r.region) + "</td><td>" + std::to_string(r.level) + "</td>";
        out += "<td>" + std::to_string(r.chibi) + "</td>";
        if (perLevel) out += "<td>" + std::to_string(r.pet) + "</td>";
        // The shares are fractions, shown as percentages: 0.5 becomes "50 %".
        out += "<td>" + std::to_string(r.matches) + "</td><td>" + fixed(r.winRate() * 100, 0) + " %</td><td>" +
               fixed(r.mean(double(r.score)), 0) + "</td><td>" + fixed(r.mean(r.clockSeconds), 1) + "</td><td>" +
               fixed(r.mean(r.gameSeconds), 1) + "</td><td>" + fixed(r.longestGameSeconds, 1) + "</td><td>" +
               fixed(r.happyShare() * 100, 0) + " %</td><td>" + fixed(r.mean(double(r.happyTimes)), 1) + "</td><td>" +
               fixed(r.mean(double(r.specialBeads)), 1) + "</td><td>" + fixed(r.coinsPerHour(), 0) + "</td><td>" +
               std::to_string(r.refused + r.unfinished) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

// The charts are embedded as SVG text made on the spot, so the page does not need the .svg files
// beside it.
std::string HtmlReport::html() const {
    const BalanceTable::Row& t = table_.total();
    std::string out =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Plumette balance report</title>\n"
        "<style>body{font-family:'DejaVu Sans',Arial,sans-serif;margin:24px;color:#222}"
        "table{border-collapse:collapse;margin:12px 0}td,th{border:1px solid #bbb;padding:3px 8px;text-align:right}"
        "th{background:#eee}svg{display:block;margin:12px 0}</style></head><body>\n"
        "<h1>Plumette balance report</h1>\n<p>" +
        std::to_string(t.matches) + " bot-played matches: " + std::to_string(t.wins) + " won, " +
        fixed(t.winRate() * 100, 1) + " % win rate; a match lasts " + fixed(t.mean(t.clockSeconds), 1) +
        " s of match clock and " + fixed(t.mean(t.gameSeconds), 1) + " s of game time on average, " +
        fixed(t.happyShare() * 100, 0) + " % of it in happy time.</p>\n"
        "<p><b>Match clock</b>: the seconds the time bar counted (it stands still in happy time, during combo "
        "waves and while a freeze holds it; a loss is the clock run out). <b>Game time</b>: the seconds of play "
        "from the end of the countdown to the result, everything included (happy time, combo waves, banners, the "
        "last attack). <b>Happy-time share</b>: the part of the game time in happy time. <b>Special beads</b>: "
        "bombs, tokens and colour removers that chains made. <b>Coins / hour</b>: the coins the game server's "
        "rules grant for the results, per hour of game time. <b>Refused</b>: results the server's rules would "
        "refuse, or matches that did not end.</p>\n" +
        winRateChart() + lengthChart() + "<h2>Per chibi</h2>\n" + tableHtml(table_.chibiRows(), false) +
        "<h2>Per region, level, chibi and pet</h2>\n" + tableHtml(table_.rows(), true) + "</body></html>\n";
    return out;
}

bool HtmlReport::write(const std::string& dir, std::string& error) const {
    // An existing folder is no error for create_directories, so a second run writes over the
    // earlier files.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    const std::filesystem::path d(dir);
    // The chain stops at the first failure, leaving error with that file's path and the files
    // before it on disk. index.html comes last, so it is rewritten only after the other four
    // succeeded.
    return writeFile(d / "balance.csv", table_.csv(), error) && writeFile(d / "matches.csv", matchesCsv(), error) &&
           writeFile(d / "win-rate.svg", winRateChart(), error) && writeFile(d / "match-lengths.svg", lengthChart(), error) &&
           writeFile(d / "index.html", html(), error);
}
