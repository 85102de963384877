// plumette-crashload: the crash test's tool (scripts/crash-test.sh runs it).
//   plumette-crashload server SERVER_EXE DIR KILLS [SEED]
//     kills the server KILLS times under load and checks every acknowledged write after each
//     restart; prints "server kills=N acknowledged=M lost=L corrupt=C".
//   plumette-crashload settings FILE KEY
//     checks a settings file left by a killed game; prints "settings whole" or the fault.
// Exit status: 0 nothing lost or corrupt, 1 something was, 2 the test could not run.
#include <cstdlib>
#include <iostream>
#include <string>

#include "ServerCrashLoop.h"
#include "SettingsCheck.h"

namespace {

int usage() {
    std::cerr << "usage: plumette-crashload server SERVER_EXE DIR KILLS [SEED]\n"
                 "       plumette-crashload settings FILE KEY\n";
    return 2;
}

int server(int argc, char** argv) {
    ServerCrashLoop::Options options;
    options.serverExe = argv[2];
    options.dir = argv[3];
    options.kills = std::atoi(argv[4]);
    if (argc > 5) options.seed = std::strtoull(argv[5], nullptr, 10);
    if (options.kills < 0) return usage();
    ServerCrashLoop::Tally tally;
    std::string problem;
    const bool ran = ServerCrashLoop(options).run(tally, problem);
    std::cout << "server kills=" << tally.kills << " acknowledged=" << tally.acknowledged << " lost=" << tally.lost
              << " corrupt=" << tally.corrupt << std::endl;
    if (!ran) {
        std::cerr << "crash test: " << problem << "\n";
        return 2;
    }
    return tally.lost + tally.corrupt > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "server" && (argc == 5 || argc == 6)) return server(argc, argv);
    if (command == "settings" && argc == 4) {
        const std::string problem = SettingsCheck::problemWith(argv[2], argv[3]);
        std::cout << (problem.empty() ? "settings whole" : "settings corrupt: " + problem) << std::endl;
        return problem.empty() ? 0 : 1;
    }
    return usage();
}
