// Driver scripts through the parser, against a table of step signatures of every kind the
// driver has (the driver's own table needs the running game). Invariants: a parsed step
// carries exactly what its signature allows, in line order, and an error names a line of
// the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop/ScriptParser.h"
#include "support/FuzzScratch.h"

namespace {

using Args = StepSignature::Args;

// The parser and the checks share this one table, so a step is judged by the rules it was parsed
// with. The rows differ so that each rule has a user: wait refuses negatives, drag takes pairs
// without an upper limit, key has a word list and screenshot a suffix.
const ScriptParser::Signatures& signatures() {
    static const ScriptParser::Signatures table = {
        {"wait", {Args::Numbers, 1, 1, false, true, {}, {}, "wait SECONDS"}},
        {"wait-net", {Args::None, 0, 0, false, false, {}, {}, "wait-net"}},
        {"tap", {Args::Numbers, 2, 2, false, false, {}, {}, "tap X Y"}},
        {"drag", {Args::Numbers, 4, StepSignature::kUnlimited, true, false, {}, {}, "drag X1 Y1 X2 Y2 ..."}},
        {"key", {Args::Words, 1, 1, false, false, {"back", "return", "backspace"}, {}, "key back|return|backspace"}},
        {"tap-image", {Args::Words, 1, 1, false, false, {}, {}, "tap-image NAME"}},
        {"screenshot", {Args::Words, 1, 1, false, false, {}, ".png", "screenshot FILE.png"}},
        {"request", {Args::Words, 1, 3, false, false, {}, {}, "request NAME ..."}},
        {"expect-text", {Args::Text, 0, 0, false, false, {}, {}, "expect-text TEXT"}},
    };
    return table;
}

// Aborting is what makes the fuzzer report the input as a failure and keep it.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "script parser: %s\n", what.c_str());
    std::abort();
}

void check(const ScriptStep& step, const StepSignature& sig) {
    // For steps that take text or nothing this count is not used; they have tests of their own.
    const size_t count = sig.args == Args::Numbers ? step.numbers.size() : step.words.size();
    if (sig.args == Args::None && (!step.numbers.empty() || !step.words.empty() || !step.text.empty()))
        fail(step.name + ": arguments for a step that takes none");
    if (sig.args == Args::Numbers || sig.args == Args::Words) {
        if (int(count) < sig.minCount || (sig.maxCount != StepSignature::kUnlimited && int(count) > sig.maxCount))
            fail(step.name + ": an argument count outside its signature");
        // A drag of five numbers meets the minimum of four and is caught only here.
        if (sig.pairs && count % 2 != 0) fail(step.name + ": an odd count of a pair list");
    }
    for (double n : step.numbers) {
        // The finite test is needed as well, because NaN and positive infinity both pass a check
        // for n < 0.
        if (!std::isfinite(n) || (sig.nonNegative && n < 0)) fail(step.name + ": a number its signature refuses");
    }
    for (const std::string& w : step.words) {
        if (w.empty() || w.find_first_of(" \t\r\n") != std::string::npos) fail(step.name + ": a word with a space");
        if (!sig.allowed.empty() && std::find(sig.allowed.begin(), sig.allowed.end(), w) == sig.allowed.end())
            fail(step.name + ": a word its signature refuses");
        // A word must be longer than its suffix, so a bare ".png" fails. Testing the size first
        // also keeps the subtraction in compare from wrapping around.
        if (!sig.suffix.empty() && (w.size() <= sig.suffix.size() || w.compare(w.size() - sig.suffix.size(), sig.suffix.size(), sig.suffix) != 0))
            fail(step.name + ": a word without its suffix");
    }
    if (sig.args == Args::Text && step.text.empty()) fail(step.name + ": an empty text");
}

} // namespace

// Parses the input once, then walks the steps in order while previous holds the line of the last
// one. An error does not void the steps before it: they are checked in full, and the error is then
// held against the last of them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const ScriptParser parser(signatures());
    const ScriptParser::Result result = parser.parse(text);
    // Lines count from 1, and text after the last line break is a line even when empty, so
    // "a\nb\n" has three.
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    int previous = 0;
    for (const ScriptStep& step : result.steps) {
        const auto sig = signatures().find(step.name);
        if (sig == signatures().end()) fail("a step of an unknown name: " + step.name);
        // Lines must strictly rise, so two steps on the same line fail too.
        if (step.line <= previous || step.line > lines) fail("steps out of line order");
        previous = step.line;
        check(step, sig->second);
    }
    if (result.error) {
        // The error has to lie after the last parsed step, so no step may come from the failing
        // line or beyond it.
        if (result.error->line <= previous || result.error->line > lines) fail("an error on no line of the text");
        if (result.error->describe().rfind("script:" + std::to_string(result.error->line) + ": ", 0) != 0)
            fail("an error not in the script:LINE: form");
    }
    return 0;
}
