/*
 * Formats a printf-style line in two passes and hands it to one process-wide sink, with stderr as
 * the fallback while that sink is empty.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up a va_list, so it gets the copy and args stays fresh for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

std::string maskSecret(const std::string& secret) {
    if (secret.empty()) return secret;
    // A value of up to 8 characters shows only the six stars; the nine of "abcdefghi" become
    // "ab******".
    const size_t keep = secret.size() > 8 ? 2 : 0;
    return secret.substr(0, keep) + std::string(6, '*');
}

} // namespace engine
