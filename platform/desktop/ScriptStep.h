// One parsed line of a driver script: the step name and its arguments, already checked
// against the step's signature.
#pragma once

#include <string>
#include <vector>

struct ScriptStep {
    int line = 0;               ///< 1-based line in the script file
    std::string name;           ///< the step, e.g. "tap"
    std::vector<double> numbers; ///< numeric arguments (StepSignature::Args::Numbers)
    std::vector<std::string> words; ///< word arguments (StepSignature::Args::Words)
    std::string text;           ///< the rest of the line (StepSignature::Args::Text)
};
