// What a driver step accepts, so the parser can reject a bad line before anything runs.
#pragma once

#include <string>
#include <vector>

struct StepSignature {
    enum class Args {
        None,    ///< no arguments
        Numbers, ///< minCount..maxCount finite numbers
        Words,   ///< minCount..maxCount whitespace-separated words
        Text,    ///< the rest of the line, non-empty, inner spaces kept
    };
    static constexpr int kUnlimited = -1;

    Args args = Args::None;
    int minCount = 0;
    int maxCount = 0;            ///< kUnlimited for no upper bound
    bool pairs = false;          ///< Numbers: an even count (x y points)
    bool nonNegative = false;    ///< Numbers: every value >= 0
    std::vector<std::string> allowed; ///< Words: the only values accepted (empty: any)
    std::string suffix;          ///< Words: every word must end with this (".png")
    std::string usage;           ///< the step as written in help and errors: "wait SECONDS"
};
