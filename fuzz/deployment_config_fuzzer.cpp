// The deployment settings file as the game reads it at start-up, with an empty environment:
// any bytes in the file give a configuration, each value trimmed and without a line break.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "net/DeploymentConfig.h"
#include "support/FuzzScratch.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "deployment settings: %s\n", what);
    std::abort();
}

const char* noEnvironment(const char*) { return nullptr; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::string path = fuzz::writeScratch("deployment.conf", data, size);
    const DeploymentConfig config = DeploymentConfig::load(path, noEnvironment);
    for (const std::string* value : {&config.serverUrl, &config.guestToken, &config.matchSalt, &config.vorrelUrl,
                                     &config.vorrelPayUrl, &config.vorrelAppId, &config.vorrelSecret, &config.quilloUrl,
                                     &config.graphUrl, &config.maintenance, &config.servedVersion, &config.matchTimeScale}) {
        if (value->find('\n') != std::string::npos) fail("a value with a line break");
        if (!value->empty() && (value->front() == ' ' || value->front() == '\t' || value->back() == ' ' || value->back() == '\t'))
            fail("a value not trimmed");
    }
    return 0;
}
