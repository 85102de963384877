// What main() does, callable from tests: parse the arguments, answer --help, reject a bad
// command line (message and usage, status 2), else run the shell.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class CommandLine {
public:
    CommandLine() = delete;
    static constexpr int kUsageError = 2;

    /// `args` are the arguments after the program name; returns the process exit status.
    static int run(const std::vector<std::string>& args, const std::string& exeDir, std::ostream& out,
                   std::ostream& err);
};
