// The balance report's files: balance.csv (one row per region, level, chibi and pet),
// matches.csv (one row per match), the charts as SVG files (win rate by level for each chibi,
// the spread of match lengths) and index.html with the charts inline, the definitions and
// the tables. Every file depends on the records alone, so a run repeats byte for byte.
#pragma once

#include <string>
#include <vector>

#include "BalanceTable.h"
#include "MatchRecord.h"

class HtmlReport {
public:
    explicit HtmlReport(std::vector<MatchRecord> records);

    std::string winRateChart() const;
    std::string lengthChart() const;
    std::string matchesCsv() const;
    std::string html() const;
    const BalanceTable& table() const { return table_; }

    /// Writes every file into dir (created when missing); false with error set on failure.
    bool write(const std::string& dir, std::string& error) const;

private:
    std::string tableHtml(const std::vector<BalanceTable::Row>& rows, bool perLevel) const;

    std::vector<MatchRecord> records_;
    BalanceTable table_;
};
