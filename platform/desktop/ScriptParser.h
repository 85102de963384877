// Reads a driver script (one step a line, '#' comment lines, blank lines) into steps,
// checking every line against the known step signatures. The whole text is parsed before
// anything runs, so a typo on the last line fails before the first step.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ScriptStep.h"
#include "StepSignature.h"

class ScriptParser {
public:
    using Signatures = std::map<std::string, StepSignature>;

    struct Error {
        int line = 0;
        std::string message;
        /// "script:LINE: message", the form every script failure is reported in.
        std::string describe() const;
    };

    struct Result {
        std::vector<ScriptStep> steps;
        std::optional<Error> error; ///< the first bad line; steps are then incomplete
    };

    explicit ScriptParser(Signatures signatures);
    Result parse(const std::string& text) const;

private:
    /// Fills `step` from one non-comment line; the message on failure.
    std::optional<std::string> parseLine(const std::string& line, ScriptStep& step) const;
    static std::optional<std::string> parseNumbers(const StepSignature& sig, const std::vector<std::string>& tokens,
                                                   ScriptStep& step);
    static std::optional<std::string> parseWords(const StepSignature& sig, const std::vector<std::string>& tokens,
                                                 ScriptStep& step);
    static std::optional<std::string> checkCount(const StepSignature& sig, size_t count);

    Signatures signatures_;
};
