// A chart drawn as SVG text: a plot area with labelled axes and grid lines, lines with markers
// or grouped bars, a title and a legend beside the plot. Enough for the balance report's
// charts, with nothing to install.
#pragma once

#include <string>
#include <utility>
#include <vector>

class SvgChart {
public:
    struct Series {
        std::string name;
        std::string colour; ///< CSS colour, e.g. "#4e79a7"
        std::vector<std::pair<double, double>> points; ///< (x, y), x ascending
    };
    struct Axis {
        std::string label;
        double low = 0, high = 1, tick = 0.1; ///< range and step of the labelled ticks
        std::string suffix;                   ///< after each tick's number, e.g. "%"
    };

    /// Readable, distinct colours for up to ten series (then they repeat).
    static std::string colour(size_t index);

    SvgChart(std::string title, Axis x, Axis y);
    void addLine(Series series) { lines_.push_back(std::move(series)); }
    /// Bars of `width` in x units, centred on each point; several bar series share each x.
    void addBars(Series series, double width);
    std::string svg() const;

    static constexpr int kWidth = 1040, kHeight = 520;

private:
    double px(double x) const;
    double py(double y) const;
    void axes(std::string& out) const;
    void legend(std::string& out) const;

    std::string title_;
    Axis x_, y_;
    std::vector<Series> lines_, bars_;
    double barWidth_ = 1;
};
