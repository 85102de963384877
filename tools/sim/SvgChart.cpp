/*
 * Builds one SVG document as a string. The constructor, addLine and addBars only store data; svg()
 * then writes it in paint order, because later SVG elements cover earlier ones: background, grid
 * and axes, bars, lines with their markers, legend. px and py turn data values into pixels for the
 * whole plot, so axes and series stay aligned when a margin or axis range changes. Points outside
 * an axis range are not clipped to the plot.
 */
#include "SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// The 1040 by 520 picture leaves a plot of 656 by 408 pixels; the wide right margin holds the
// legend.
constexpr double kLeft = 84, kTop = 48, kRight = 300, kBottom = 64; ///< margins around the plot
constexpr const char* kFont = "font-family=\"DejaVu Sans, Arial, sans-serif\"";

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string tickText(double v, const std::string& suffix) {
    if (std::fabs(v) < 1e-9) v = 0; // no "-0"
    char buf[32];
    // Values within 1e-9 of a whole number lose their decimals: 20 prints as "20", 0.5 as "0.5".
    std::snprintf(buf, sizeof buf, std::fabs(v - std::round(v)) < 1e-9 ? "%.0f" : "%.1f", v);
    return buf + suffix;
}

// Quotes stay as they are, so the result suits element text, not attribute values.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// y is the text's baseline. extra goes into the tag unescaped and must begin with a space.
std::string text(double x, double y, const std::string& s, const char* anchor, int size, const char* extra = "") {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\" font-size=\"" +
           std::to_string(size) + "\" " + kFont + " fill=\"#222\"" + extra + ">" + escape(s) + "</text>\n";
}
} // namespace

std::string SvgChart::colour(size_t index) {
    static const char* const kPalette[] = {"#4e79a7", "#f28e2b", "#e15759", "#76b7b2", "#59a14f",
                                           "#edc948", "#b07aa1", "#ff9da7", "#9c755f", "#555555"};
    return kPalette[index % std::size(kPalette)];
}

SvgChart::SvgChart(std::string title, Axis x, Axis y) : title_(std::move(title)), x_(std::move(x)), y_(std::move(y)) {}

// All bar series share one width: the last call's value applies to the earlier ones too.
void SvgChart::addBars(Series series, double width) {
    barWidth_ = width;
    bars_.push_back(std::move(series));
}

// With an axis from 0 to 10, x = 5 gives 84 + 0.5 * 656 = 412. The axis's high must differ from
// its low, or this divides by zero.
double SvgChart::px(double x) const {
    return kLeft + (x - x_.low) / (x_.high - x_.low) * (kWidth - kLeft - kRight);
}

// SVG's y grows downwards, so the value is subtracted from the bottom edge: low lands at 456, high
// at 48.
double SvgChart::py(double y) const {
    return kHeight - kBottom - (y - y_.low) / (y_.high - y_.low) * (kHeight - kTop - kBottom);
}

void SvgChart::axes(std::string& out) const {
    const double left = px(x_.low), right = px(x_.high), top = py(y_.high), bottom = py(y_.low);
    // Starts at the first multiple of the tick not below low: low 5 with tick 10 starts at 10. The
    // 1e-9 slack keeps end ticks despite rounding: 0.1 added three times slightly exceeds 0.3. The
    // tick must be above zero.
    for (double y = std::ceil(y_.low / y_.tick - 1e-9) * y_.tick; y <= y_.high + 1e-9; y += y_.tick) {
        out += "<line x1=\"" + num(left) + "\" y1=\"" + num(py(y)) + "\" x2=\"" + num(right) + "\" y2=\"" +
               num(py(y)) + "\" stroke=\"#ddd\"/>\n";
        out += text(left - 8, py(y) + 4, tickText(y, y_.suffix), "end", 12);
    }
    for (double x = std::ceil(x_.low / x_.tick - 1e-9) * x_.tick; x <= x_.high + 1e-9; x += x_.tick) {
        out += "<line x1=\"" + num(px(x)) + "\" y1=\"" + num(bottom) + "\" x2=\"" + num(px(x)) + "\" y2=\"" +
               num(bottom + 5) + "\" stroke=\"#444\"/>\n";
        out += text(px(x), bottom + 20, tickText(x, x_.suffix), "middle", 12);
    }
    out += "<rect x=\"" + num(left) + "\" y=\"" + num(top) + "\" width=\"" + num(right - left) + "\" height=\"" +
           num(bottom - top) + "\" fill=\"none\" stroke=\"#444\"/>\n";
    out += text((left + right) / 2, kHeight - 16, x_.label, "middle", 14);
    const double midY = (top + bottom) / 2;
    // Turning the label about its own anchor point keeps it in place while it reads upwards.
    out += text(22, midY, y_.label, "middle", 14,
                (" transform=\"rotate(-90 22 " + num(midY) + ")\"").c_str());
    out += text(kWidth / 2.0, 28, title_, "middle", 17, " font-weight=\"bold\"");
}

void SvgChart::legend(std::string& out) const {
    double y = kTop + 10;
    const double x = kWidth - kRight + 20;
    auto entry = [&](const Series& s, bool bar) {
        out += bar ? "<rect x=\"" + num(x) + "\" y=\"" + num(y - 9) + "\" width=\"22\" height=\"12\" fill=\"" + s.colour +
                         "\"/>\n"
                   : "<line x1=\"" + num(x) + "\" y1=\"" + num(y - 3) + "\" x2=\"" + num(x + 22) + "\" y2=\"" +
                         num(y - 3) + "\" stroke=\"" + s.colour + "\" stroke-width=\"3\"/>\n";
        out += text(x + 30, y + 1, s.name, "start", 12);
        y += 22;
    };
    for (const Series& s : bars_) entry(s, true);
    for (const Series& s : lines_) entry(s, false);
}

std::string SvgChart::svg() const {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
                      std::to_string(kHeight) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
                      std::to_string(kHeight) + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    axes(out);
    // The scale is linear, so this difference is the width in pixels wherever the axis starts. On
    // an axis from 0 to 10, width 1 is 65.6 pixels, and the group takes 59.04 of them.
    const double groupWidth = (px(barWidth_) - px(0)) * 0.9;
    for (size_t b = 0; b < bars_.size(); ++b) {
        const double w = groupWidth / double(bars_.size());
        for (const auto& [x, y] : bars_[b].points) {
            // The group is centred on x and each series takes the next share: two series at x = 5
            // start at 382.48 and 412.
            const double left = px(x) - groupWidth / 2 + w * double(b);
            // One pixel is left free between neighbours, but a bar never gets thinner than one.
            // Bars stand on the axis's low end, so a smaller y would give a negative height.
            out += "<rect x=\"" + num(left) + "\" y=\"" + num(py(y)) + "\" width=\"" + num(std::max(1.0, w - 1)) +
                   "\" height=\"" + num(py(y_.low) - py(y)) + "\" fill=\"" + bars_[b].colour + "\"/>\n";
        }
    }
    // Lines that meet stay apart: each is drawn wider than the ones after it, so lines on the
    // same points show as nested stripes of their colours.
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Series& s = lines_[i];
        // Three lines get widths 6.5, 4.5 and 2.5, in drawing order.
        const double width = 2.5 + 2.0 * double(lines_.size() - 1 - i);
        std::string path;
        for (const auto& [x, y] : s.points) path += (path.empty() ? "" : " ") + num(px(x)) + "," + num(py(y));
        out += "<polyline points=\"" + path + "\" fill=\"none\" stroke=\"" + s.colour +
               "\" stroke-width=\"" + num(width) + "\" stroke-linejoin=\"round\"/>\n";
        // The radius grows with the line, so markers stand out 1.5 pixels on both sides of it.
        for (const auto& [x, y] : s.points)
            out += "<circle cx=\"" + num(px(x)) + "\" cy=\"" + num(py(y)) + "\" r=\"" + num(width / 2 + 1.5) + "\" fill=\"" +
                   s.colour + "\"/>\n";
    }
    legend(out);
    return out + "</svg>\n";
}
